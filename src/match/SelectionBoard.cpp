#include "match/SelectionBoard.h"

#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LineFactors.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "platform/Modal.h"
#include "platform/System.h"
#include "platform/WindowServices.h"

#include <algorithm>
#include <cmath>

namespace match {

namespace {

const char* const kFullTeam = "But you already have a full team...";
const char* const kNeedKeeper = "A Goalkeeper would be a good plan...";

int Whole(double value) { return static_cast<int>(vb::RoundHalfEven(value)); }

// The squad list keeps its entries in text order, as a sorted list box does.
bool ListBefore(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }

QString TwoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

} // namespace

SelectionBoard::SelectionBoard()
{
    Squad.assign(1, PlayerRec{});
    cboTypes.Items = {QStringLiteral("All Players"),     QStringLiteral("All Goalkeepers"),
                      QStringLiteral("All Sweepers"),    QStringLiteral("All Defenders"),
                      QStringLiteral("All Midfielders"), QStringLiteral("All Forwards")};
    for (int line = 0; line < 5; ++line) {
        labST1[line].Text = labST2[line].Text = labTotal[line].Text = QStringLiteral("0");
        labAdjust[line].Text = QStringLiteral("0");
        labBWCR[line].Text = QStringLiteral("[00/00]");
    }
    labBonus.Text.clear();
    labFormation.Text = FormationText(LineCount);
    labPicked.Text = QStringLiteral("0 Picked");
    labCaptainAvail.Text = QStringLiteral("0");
    labHadAvail.Text = QStringLiteral("0");
    labAggAvail.Text = QStringLiteral("0");
    labMpAvail.Text = QStringLiteral("0");
    chkPositive.Visible = false;
    DraggedPlayer.PlayerNo = 0;
}

// ---------------------------------------------------------------- slots and the list

SlotState& SelectionBoard::SlotAt(const BoardPlace& place)
{
    return const_cast<SlotState&>(static_cast<const SelectionBoard*>(this)->SlotAt(place));
}

const SlotState& SelectionBoard::SlotAt(const BoardPlace& place) const
{
    const int s = std::clamp(place.Slot, 0, kLineSlots - 1);
    switch (place.Line) {
    case kGK: return labGK;
    case kSW: return labSW;
    case kDF: return labDF[s];
    case kMF: return labMF[s];
    case kFW: return labFW[s];
    default: return labSub;
    }
}

std::vector<BoardPlace> SelectionBoard::AllSlots()
{
    std::vector<BoardPlace> all{{kGK, 0}, {kSW, 0}};
    for (int line = kDF; line <= kFW; ++line)
        for (int s = 0; s < kLineSlots; ++s)
            all.push_back({line, s});
    all.push_back({kSub, 0});
    return all;
}

int SelectionBoard::SquadIndexOf(int playerNo) const
{
    for (std::size_t i = 1; i < Squad.size(); ++i)
        if (Squad[i].PlayerNo == playerNo)
            return static_cast<int>(i);
    return 0;
}

PlayerRec SelectionBoard::GetSquadPlayer(int playerNo) const
{
    const int i = SquadIndexOf(playerNo);
    return i > 0 ? Squad[i] : PlayerRec{};
}

bool SelectionBoard::PassesFilter(const PlayerRec& player) const
{
    const int line = cboTypes.Index - 1;
    return line < 0 || PositionLineFactor(line, player) == 1;
}

void SelectionBoard::ReturnToList(const PlayerRec& player)
{
    if (!PassesFilter(player))
        return;
    const auto at = std::upper_bound(lstSquad.begin(), lstSquad.end(), player.LongText, ListBefore);
    lstSquad.insert(at, player.LongText);
}

void SelectionBoard::SelectFilter(int index)
{
    cboTypes.Index = index;
    cboTypes_Click();
}

void SelectionBoard::cboTypes_Click()
{
    lstSquad.clear();
    for (std::size_t i = 1; i < Squad.size(); ++i)
        if (!Squad[i].Picked && PassesFilter(Squad[i]))
            lstSquad << Squad[i].LongText;
    std::stable_sort(lstSquad.begin(), lstSquad.end(), ListBefore);
}

// ---------------------------------------------------------------- status bar

void SelectionBoard::SetStatus(const QString& text) { platform::SetStatusText(text); }

QString SelectionBoard::Status() const { return platform::StatusText(); }

// ---------------------------------------------------------------- drag and drop

void SelectionBoard::StartDrag(const BoardPlace& control, const QString& text)
{
    const int no = control.IsList() ? static_cast<int>(vb::Val(text.left(2))) : SlotAt(control).Tag;
    DraggedPlayer = GetSquadPlayer(no);
    SetStatus(QString());
    if (!AutoSelecting)
        DragIconShown = DragIcon::Good;
}

void SelectionBoard::DragOverIcon(const BoardPlace&, int line)
{
    if (DraggedPlayer.PlayerNo == 0 || AutoSelecting)
        return;
    const int fit = line == kSquadList ? 1 : PositionLineFactor(line, DraggedPlayer);
    DragIconShown = fit == 0 ? DragIcon::Bad : DragIcon::Good;
}

void SelectionBoard::DragOverSlot(const BoardPlace&, const BoardPlace& slot, int line)
{
    DragIconShown = DragIcon::Bad;
    if (line == kSquadList)
        return;
    SlotState& s = SlotAt(slot);
    const bool outOfPosition =
        !s.Caption.isEmpty() && PositionLineFactor(line, GetSquadPlayer(s.Tag)) == 2;
    s.Back = outOfPosition ? PaleCyan() : LightYellow();
}

void SelectionBoard::DragEnter(const BoardPlace& source, const BoardPlace& target)
{
    DragOverIcon(source, target.Line);
    if (!target.IsList())
        SlotAt(target).Back = HoverYellow();
}

void SelectionBoard::DragLeave(const BoardPlace& source, const BoardPlace& target)
{
    DragOverSlot(source, target, target.Line);
}

void SelectionBoard::Refuse(const BoardPlace& target, const QString& text)
{
    if (!text.isEmpty())
        SetStatus(text);
    if (!target.IsList())
        SlotAt(target).Back = LightYellow();
    platform::Beep();
}

void SelectionBoard::DropPlayer(const BoardPlace& source, const BoardPlace& target)
{
    const int line = target.Line;
    auto finish = [this] {
        DraggedPlayer.PlayerNo = 0;
        DragIconShown = DragIcon::None;
    };
    if (DraggedPlayer.PlayerNo == 0) {
        finish();
        return;
    }
    int fit = 0;
    if (!target.IsList()) {
        fit = PositionLineFactor(line, DraggedPlayer);
        if (fit == 0) {
            Refuse(target, QString());
            finish();
            return;
        }
    }
    if (source.Line == target.Line) {
        if (source.IsList()) {
            finish();
            return;
        }
        if (SlotAt(source).Caption == SlotAt(target).Caption) {
            SlotAt(target).Back = fit == 2 ? PaleCyan() : LightYellow();
            finish();
            return;
        }
    }
    SetStatus(QString());

    SlotState* targetSlot = target.IsList() ? nullptr : &SlotAt(target);
    const bool targetEmpty = targetSlot && targetSlot->Caption.isEmpty();
    if (!source.IsList()) {
        SlotState& from = SlotAt(source);
        if (source.Line == kSub && PickedCount >= 11 && targetEmpty) {
            Refuse(target, QString::fromLatin1(kFullTeam));
            finish();
            return;
        }
        if (!from.Caption.isEmpty()) {
            UnpickPlayer(GetSquadPlayer(from.Tag));
            from.Caption.clear();
            from.Tag = 0;
            from.Back = LightYellow();
        }
        if (target.IsList()) {
            ReturnToList(GetSquadPlayer(DraggedPlayer.PlayerNo));
            finish();
            return;
        }
    } else {
        if (line != kSub && PickedCount >= 11 && targetEmpty) {
            Refuse(target, QString::fromLatin1(kFullTeam));
            finish();
            return;
        }
        if (line != kSub && PickedCount == 10 && line != kGK && labGK.Caption.isEmpty()) {
            Refuse(target, QString::fromLatin1(kNeedKeeper));
            finish();
            return;
        }
        const int entry = lstSquad.indexOf(DraggedPlayer.LongText);
        if (entry < 0) {
            finish();
            return;
        }
        lstSquad.removeAt(entry);
    }

    if (!targetSlot->Caption.isEmpty()) {
        const PlayerRec occupant = GetSquadPlayer(targetSlot->Tag);
        ReturnToList(occupant);
        UnpickPlayer(occupant);
        targetSlot->Caption.clear();
        targetSlot->Tag = 0;
    }
    PickPlayer(DraggedPlayer, line, fit);
    targetSlot->Caption = DraggedPlayer.DisplayText;
    targetSlot->Tag = DraggedPlayer.PlayerNo;
    targetSlot->Back = fit == 2 ? PaleCyan() : LightYellow();
    finish();
}

void SelectionBoard::MovePlayer(const BoardPlace& source, const BoardPlace& target)
{
    const int no = source.IsList() ? lstSquadTag : SlotAt(source).Tag;
    const int idx = SquadIndexOf(no);
    if (idx == 0)
        return;
    const PlayerRec player = Squad[idx];
    if (source.IsList()) {
        const int entry = lstSquad.indexOf(player.LongText);
        if (entry < 0)
            return;
        lstSquad.removeAt(entry);
        if (target.IsList()) {
            ReturnToList(player);
            return;
        }
    } else {
        SlotState& from = SlotAt(source);
        if (!from.Caption.isEmpty()) {
            UnpickPlayer(player);
            from.Caption.clear();
            from.Tag = 0;
            from.Back = LightYellow();
        }
        if (target.IsList()) {
            ReturnToList(Squad[idx]);
            return;
        }
    }
    // A slot holds one player: whoever is in it goes back, so nobody stays picked without a slot.
    SlotState& to = SlotAt(target);
    if (!to.Caption.isEmpty()) {
        const PlayerRec occupant = GetSquadPlayer(to.Tag);
        ReturnToList(occupant);
        UnpickPlayer(occupant);
        to.Caption.clear();
        to.Tag = 0;
    }
    const int fit = PositionLineFactor(target.Line, Squad[idx]);
    PickPlayer(Squad[idx], target.Line, fit);
    to.Caption = Squad[idx].DisplayText;
    to.Tag = no;
    to.Back = fit == 2 ? PaleCyan() : LightYellow();
}

// ---------------------------------------------------------------- picking

void SelectionBoard::SetUsage(int playerNo, QChar code)
{
    const int i = DataGetPlayerDim(playerNo);
    if (i == 0 || gMatchNo < 1)
        return;
    QString& usage = gSquad[i].MatchUsage;
    // A player added during the session may carry a shorter text; the match's place must exist.
    if (usage.size() < gMatchNo)
        usage = usage.leftJustified(gMatchNo, QLatin1Char(' '));
    usage[gMatchNo - 1] = code;
}

void SelectionBoard::ShowAutoSelectCaption()
{
    cmdAutoSelectCaption = PickedCount > 0 ? QStringLiteral("&Unpick-all") : QStringLiteral("&Auto-select");
}

void SelectionBoard::RecalculateLinesOf(const PlayerRec& player, int line, int fit, int delta)
{
    PositionRec pos;
    const bool weighted = fit != 0 && line >= 0 && line <= 4 && DataGetPosition(player.Position, pos) &&
                          pos.WeightTotal > 0.0f && pos.LineFit[line] == 1;
    if (weighted) {
        for (int k = 0; k < 5; ++k) {
            if (pos.LineWeight[k] != 0.0f) {
                LineContributors[k] += delta;
                CalcLineTotals(k);
            }
        }
    } else {
        LineContributors[line] += delta;
        CalcLineTotals(line);
    }
    RecalculateChain();
}

bool SelectionBoard::PickPlayer(const PlayerRec& player, int line, int fit)
{
    int idx = player.Index;
    if (idx <= 0 || idx >= static_cast<int>(Squad.size()) || Squad[idx].PlayerNo != player.PlayerNo)
        idx = SquadIndexOf(player.PlayerNo);
    if (idx == 0)
        return true;
    PlayerRec& p = Squad[idx];
    p.Picked = true;
    p.Line = line;
    TeamChanged = true;

    if (line == kSub) {
        SetUsage(p.PlayerNo, fit == 1 ? QLatin1Char('S') : QLatin1Char(' '));
        ShowAutoSelectCaption();
        return true;
    }
    ++LineCount[line];
    ++PickedCount;
    labPicked.Text = QString::number(PickedCount) + QStringLiteral(" Picked");
    if (line == kDF || line == kMF) {
        cboMarker[1].Items << p.LongText.left(20);
        cboMarker[2].Items << p.LongText.left(20);
    }
    SetUsage(p.PlayerNo, fit == 1 ? QLatin1Char('P') : fit == 2 ? QLatin1Char('O') : QLatin1Char(' '));
    if (line == kSW) {
        chkOffSide.Checked = false;
        chkOffSide.Enabled = false;
    }
    if (p.Category == QLatin1String("S"))
        ++SkillCount;
    else if (p.Category == QLatin1String("P"))
        ++PowerCount;
    else if (p.Category == QLatin1String("P/S"))
        ++PowerSkillCount;
    if (line >= kDF && line <= kFW)
        UpdateLineBWCR(line, p.BWCR, +1);
    if (p.PlayerNo == gCaptainNo) {
        labCaptainAvail.Text = QString::number(CaptainGames >= 0 ? DataCaptBonus(gCaptainNo, CaptainGames)
                                                                  : DataCaptBonus(gCaptainNo));
        HadOrCaptainCheck(txtCapt, labCaptainAvail, QStringLiteral("Invalid captain's bonus entered..."), false, kFW);
        CaptainPlaying = true;
        if (!AutoSelecting)
            ShowMatchMessage();
    }
    if (p.PlayerNo == gPenaltyTakerNo) {
        PenaltyTakerPlaying = true;
        if (!AutoSelecting)
            ShowMatchMessage();
    }
    CalcFormation();
    RecalculateLinesOf(p, line, fit, +1);
    ShowAutoSelectCaption();
    return true;
}

bool SelectionBoard::UnpickPlayer(const PlayerRec& player)
{
    const int idx = SquadIndexOf(player.PlayerNo);
    if (idx == 0)
        return true;
    PlayerRec& p = Squad[idx];
    const int line = p.Line;
    if (line >= 0 && line != kSub) {
        const int fit = PositionLineFactor(line, p);
        --LineCount[line];
        --PickedCount;
        labPicked.Text = QString::number(PickedCount) + QStringLiteral(" Picked");
        if (line == kDF || line == kMF) {
            const int i = cboMarker[1].Items.indexOf(p.LongText.left(20));
            if (i >= 0) {
                for (int row = 1; row <= 2; ++row) {
                    ComboState& c = cboMarker[row];
                    if (c.Index == i) {
                        txtMarked[row].Text.clear();
                        cboMarkType[row].Index = -1;
                    }
                    if (i < c.Items.size())
                        c.Items.removeAt(i);
                    if (c.Index == i)
                        c.Index = -1;
                    else if (c.Index > i)
                        --c.Index;
                }
            }
        }
        if (line == kSW)
            chkOffSide.Enabled = true;
        if (p.Category == QLatin1String("S"))
            --SkillCount;
        else if (p.Category == QLatin1String("P"))
            --PowerCount;
        else if (p.Category == QLatin1String("P/S"))
            --PowerSkillCount;
        if (line >= kDF && line <= kFW)
            UpdateLineBWCR(line, p.BWCR, -1);
        if (p.PlayerNo == gCaptainNo) {
            labCaptainAvail.Text = QStringLiteral("0");
            HadOrCaptainCheck(txtCapt, labCaptainAvail, QStringLiteral("Invalid captain's bonus entered..."), false,
                              kFW);
            CaptainPlaying = false;
            if (!AutoSelecting)
                ShowMatchMessage();
        }
        if (p.PlayerNo == gPenaltyTakerNo) {
            PenaltyTakerPlaying = false;
            if (!AutoSelecting)
                ShowMatchMessage();
        }
        CalcFormation();
        p.Picked = false;
        p.Line = -1;
        RecalculateLinesOf(p, line, fit, -1);
    }
    SetUsage(p.PlayerNo, QLatin1Char(' '));
    p.Picked = false;
    p.Line = -1;
    TeamChanged = true;
    ShowAutoSelectCaption();
    return true;
}

void SelectionBoard::UpdateLineBWCR(int line, const QString& bwcr, int sign)
{
    int bw = 0, cr = 0;
    DataGetBWCR(bwcr, bw, cr);
    BWSum[line] += sign * bw;
    CRSum[line] += sign * cr;
    const int n = LineCount[line];
    labBWCR[line].Text = n == 0 ? QStringLiteral("[00/00]")
                                : QStringLiteral("[") + TwoDigits(Whole(double(BWSum[line]) / n)) + QLatin1Char('/') +
                                      TwoDigits(Whole(double(CRSum[line]) / n)) + QLatin1Char(']');
}

// ---------------------------------------------------------------- team string

QString SelectionBoard::GetTeamString() const
{
    QString s;
    for (const BoardPlace& place : AllSlots()) {
        const SlotState& slot = SlotAt(place);
        if (!slot.Caption.isEmpty())
            s += TeamGroupText(slot.Tag, place.Line);
    }
    return s;
}

void SelectionBoard::PickTeamFromString(const QString& teamString)
{
    AutoSelecting = true;
    std::array<int, 5> placed{};
    for (const TeamGroup& g : ParseTeamString(teamString)) {
        if (SquadIndexOf(g.PlayerNo) == 0) {
            platform::MsgBox(QStringLiteral("PLAYER UNAVAILABLE\r\rPlayer #") + QString::number(g.PlayerNo) +
                                 QStringLiteral(" is unavailable for this match..."),
                             platform::vbInformation, gAppTitle);
        } else {
            BoardPlace target{g.Line, 0};
            bool place = false;
            if (g.Line == kGK || g.Line == kSW || g.Line == kSub) {
                // A second keeper, sweeper or substitute is ignored like a sixth defender.
                place = SlotAt(target).Caption.isEmpty();
            } else if (g.Line >= kDF && g.Line <= kFW && placed[g.Line] < kLineSlots) {
                target.Slot = placed[g.Line]++;
                place = true;
            }
            if (place) {
                lstSquadTag = g.PlayerNo;
                MovePlayer(BoardPlace{kSquadList, 0}, target);
            }
        }
        if (!labSub.Caption.isEmpty() && PickedCount == 11)
            break;
    }
    AutoSelecting = false;
}

// ---------------------------------------------------------------- totals and bonuses

void SelectionBoard::CalcLineTotals(int line)
{
    if (line < 0 || line > 4)
        return;
    const int st1 = LineStrength(line, Squad, LineContributors[line]);
    labST1[line].Text = QString::number(st1);
    const bool outfield = line >= kDF;
    const int st2 = LineStrengthAfterEntries(line, st1, txtAgg[line].Text, txtMP[line].Text,
                                             outfield ? txtHAD[line].Text : QString(),
                                             outfield ? txtCapt[line].Text : QString());
    labST2[line].Text = QString::number(st2);
}

void SelectionBoard::CheckThreeTimeRule()
{
    for (int line = 0; line < 5; ++line) {
        if (line < kDF) {
            labTotal[line].Text = labST2[line].Text;
            continue;
        }
        int adj = 0;
        for (int k = 0; k < 5; ++k)
            adj += LineAdjust[k][line];
        labAdjust[line].Text = adj >= 1 ? QStringLiteral("+") + QString::number(adj) : QString::number(adj);
        labTotal[line].Text = QString::number(Whole(vb::Val(labST2[line].Text) + adj));
    }
    QString bonus;
    for (const QString& t : BonusText)
        if (!t.isEmpty())
            bonus += t + QStringLiteral("\r\n");
    labBonus.Text = bonus;
    if (PickedCount < 11)
        return;
    auto test = [](std::array<LabelState, 5>& labels) {
        const bool ok = ThreeTimeRuleHolds(Whole(vb::Val(labels[kDF].Text)), Whole(vb::Val(labels[kMF].Text)),
                                           Whole(vb::Val(labels[kFW].Text)));
        for (int line = kDF; line <= kFW; ++line)
            labels[line].Back = ok ? LightYellow() : Orange();
        return ok;
    };
    const bool st1 = test(labST1);
    const bool st2 = test(labST2);
    if (!st1 || !st2)
        SetStatus(Status() + QStringLiteral(" You are breaking the three time rule..."));
}

void SelectionBoard::CalcFormation()
{
    const QString text = FormationText(LineCount);
    labFormation.Text = text;
    PlayingStyle = FormationStyle(text, chkOffSide.Checked, PositiveChosen);
    if (text == QLatin1String("SW-2-2-5")) {
        chkOffSide.Visible = false;
        chkPositive.Visible = true;
        chkPositive.Checked = PositiveChosen;
    } else {
        chkOffSide.Visible = true;
        chkPositive.Visible = false;
    }
    labFormation.Back = FormationLegal(text, gLeagueName) ? LightYellow() : Orange();
}

void SelectionBoard::CalcStyleBonus()
{
    auto strength = [this](int line) { return Whole(vb::Val(labST2[line].Text) + LineAdjust[0][line]); };
    const LineBonus b = StyleBonus(PlayingStyle, strength(kDF), strength(kMF), strength(kFW));
    LineAdjust[1] = b.Adjust;
    BonusText[1] = b.Text;
}

void SelectionBoard::CalcTypeBonus()
{
    const TypeBonusResult r = TypeBonus(SkillCount, PowerCount, PowerSkillCount);
    LineAdjust[0] = r.Bonus.Adjust;
    BonusText[0] = r.Bonus.Text;
    SquadType = r.SquadType;
}

void SelectionBoard::CalcWeatherPitch()
{
    if (!WeatherApplies || PickedCount == 0)
        return;
    LineAdjust[3] = {};
    LineAdjust[4] = {};
    const TemperatureResult t = TemperatureEffect(WeatherTemp, SquadType);
    BonusText[3] = t.Text;
    if (t.Found)
        LineAdjust[3][kDF] = LineAdjust[3][kMF] = LineAdjust[3][kFW] = t.Points;
    auto strength = [this](int line) {
        return Whole(vb::Val(labST2[line].Text) + LineAdjust[0][line] + LineAdjust[1][line] + LineAdjust[2][line]);
    };
    const LineBonus b =
        PitchOrWindEffect(strength(kMF), strength(kFW), WeatherTemp, WeatherWind, VenueText(), PitchModsActive);
    LineAdjust[4] = b.Adjust;
    BonusText[4] = b.Text;
}

void SelectionBoard::CalcMarkingEffects()
{
    LineAdjust[2][kDF] = 0;
    LineAdjust[2][kMF] = 0;
    for (int k = 1; k <= 2; ++k) {
        if (cboMarker[k].Index <= 0)
            continue;
        if (k == 2 && cboMarker[2].Text() == cboMarker[1].Text())
            break;  // the same marker counts once
        const QString text = cboMarker[k].Text();
        const PlayerRec* marker = nullptr;
        for (std::size_t i = 1; i < Squad.size() && !marker; ++i)
            if (Squad[i].LongText.left(20) == text)
                marker = &Squad[i];
        if (!marker || !marker->Picked)
            continue;
        const int cost = MarkingCost(marker->Level, marker->Line, cboMarkType[k].Index);
        if (marker->Line == kDF)
            LineAdjust[2][kDF] -= cost;
        else if (marker->Line == kMF)
            LineAdjust[2][kMF] -= cost;
    }
    BonusText[2] = MarkingText(LineAdjust[2][kDF], LineAdjust[2][kMF]);
}

void SelectionBoard::RecalculateChain()
{
    CalcTypeBonus();
    CalcStyleBonus();
    CalcMarkingEffects();
    CalcWeatherPitch();
    CheckThreeTimeRule();
}

void SelectionBoard::chkOffSide_Click()
{
    if (!PlayingStyle.isEmpty() && PlayingStyle != QLatin1String("Diamond"))
        return;
    CalcFormation();
    CalcStyleBonus();
    CalcMarkingEffects();
    CalcWeatherPitch();
    CheckThreeTimeRule();
}

void SelectionBoard::chkPositive_Click()
{
    if (!chkPositive.Visible)
        return;
    PositiveChosen = chkPositive.Checked;
    PlayingStyle = chkPositive.Checked ? QStringLiteral("Positive") : QString();
    CalcStyleBonus();
    CalcMarkingEffects();
    CalcWeatherPitch();
    CheckThreeTimeRule();
}

// ---------------------------------------------------------------- marking

void SelectionBoard::cboMarker_Click(int row)
{
    if (AutoSelecting)
        return;
    AutoSelecting = true;
    const int index = cboMarker[row].Index;
    if (index == 0) {
        txtMarked[row].Text.clear();
        cboMarkType[row].Index = -1;
    } else if (index < 0) {
        cboMarkType[row].Index = -1;
    } else {
        cboMarkType[row].Index = 0;
    }
    AutoSelecting = false;
    if (index >= 0)
        RecalculateChain();
}

void SelectionBoard::cboMarkType_Click(int)
{
    if (!AutoSelecting)
        RecalculateChain();
}

void SelectionBoard::chkZonal_Click()
{
    const bool zonal = chkZonal.Checked;
    MarkerLabelsGrey = zonal;
    for (int row = 1; row <= 2; ++row) {
        cboMarker[row].Enabled = !zonal;
        cboMarkType[row].Enabled = !zonal;
        txtMarked[row].Enabled = !zonal;
        txtMarked[row].Grey = zonal;
        if (zonal) {
            cboMarker[row].Index = -1;
            cboMarkType[row].Index = -1;
            txtMarked[row].Text = QStringLiteral("N/A");
        } else {
            txtMarked[row].Text.clear();
        }
    }
    if (!zonal) {
        // Choosing "  None" again is a marker choice: it clears the row and recalculates.
        for (int row = 1; row <= 2; ++row) {
            cboMarker[row].Index = cboMarker[row].Items.isEmpty() ? -1 : 0;
            cboMarker_Click(row);
        }
    }
}

// ---------------------------------------------------------------- line entries

void SelectionBoard::HadOrCaptainCheck(std::array<BoxState, 5>& boxes, const LabelState& allowance,
                                       const QString& message, bool colourOnlyAtHome, int line)
{
    if (line >= kDF && line <= kFW && boxes[line].Text.isEmpty())
        boxes[line].Text = QStringLiteral("0");
    const int sum = Whole(vb::Val(boxes[kDF].Text) + vb::Val(boxes[kMF].Text) + vb::Val(boxes[kFW].Text));
    const double available = vb::Val(allowance.Text);
    const bool had = &boxes == &txtHAD;
    if (available < sum) {
        SetStatus(message);
        for (int i = kDF; i <= kFW; ++i)
            boxes[i].Back = Orange();
        if (had)
            m_hadErrorShown = true;
        return;
    }
    SetStatus(QString());
    if (!colourOnlyAtHome || VenueText() == QLatin1String("HOME")) {
        for (int i = kDF; i <= kFW; ++i)
            boxes[i].Back = available > sum ? Orange() : SystemWindow();
    } else if (had && m_hadErrorShown) {
        // Away the free points are not marked, but the error colour must not outlive the error.
        for (int i = kDF; i <= kFW; ++i)
            boxes[i].Back = SystemWindow();
    }
    if (had)
        m_hadErrorShown = false;
}

void SelectionBoard::txtHAD_Validate(int line)
{
    HadOrCaptainCheck(txtHAD, labHadAvail, QStringLiteral("Invalid HAD/PD figures entered..."), true, line);
    CalcLineTotals(line);
    RecalculateChain();
}

void SelectionBoard::txtCapt_Validate(int line)
{
    HadOrCaptainCheck(txtCapt, labCaptainAvail, QStringLiteral("Invalid captain's bonus entered..."), false, line);
    CalcLineTotals(line);
    RecalculateChain();
}

void SelectionBoard::ValidateAggression(int line, bool recalculate)
{
    if (txtAgg[line].Text.isEmpty())
        txtAgg[line].Text = QStringLiteral("0");
    double total = 0;
    for (const BoxState& b : txtAgg)
        total += vb::Val(b.Text);
    const int sum = Whole(total);
    const QString invalid = QStringLiteral("Invalid aggression entered...");
    if (vb::Val(labAggAvail.Text) < sum) {
        SetStatus(invalid);
        for (BoxState& b : txtAgg)
            b.Back = vb::Val(b.Text) != 0 ? Orange() : SystemWindow();
    } else if (sum < DerbyMinimum) {
        SetStatus(invalid);
        for (int i = 0; i < 5; ++i)
            txtAgg[i].Back = LineCount[i] >= 1 ? Orange() : SystemWindow();
    } else {
        SetStatus(QString());
        for (int i = kDF; i <= kFW; ++i)
            txtAgg[i].Back = SystemWindow();
        for (int i = kGK; i <= kSW; ++i) {
            const double v = vb::Val(txtAgg[i].Text);
            if (std::floor(v / 2) != v / 2) {
                SetStatus(QStringLiteral("GK and SW require two points to raise one level..."));
                txtAgg[i].Back = Orange();
            } else {
                txtAgg[i].Back = SystemWindow();
            }
        }
    }
    if (recalculate) {
        CalcLineTotals(line);
        RecalculateChain();
    }
}

void SelectionBoard::ValidateMPs(int line, bool recalculate)
{
    if (txtMP[line].Text.isEmpty())
        txtMP[line].Text = QStringLiteral("0");
    double total = 0;
    for (const BoxState& b : txtMP)
        total += vb::Val(b.Text);
    const int sum = Whole(total);
    if (vb::Val(labMpAvail.Text) < sum) {
        SetStatus(QStringLiteral("Invalid MPs entered..."));
        for (BoxState& b : txtMP)
            b.Back = vb::Val(b.Text) != 0 ? Orange() : SystemWindow();
    } else {
        SetStatus(QString());
        for (int i = kDF; i <= kFW; ++i)
            if (LineCount[i] == 0)
                txtMP[i].Back = vb::Val(txtMP[i].Text) != 0 ? Orange() : SystemWindow();
        for (int i = kGK; i <= kSW; ++i) {
            const double v = vb::Val(txtMP[i].Text);
            if (std::floor(v / 2) != v / 2) {
                SetStatus(QStringLiteral("GK and SW require two points to raise one level..."));
                txtMP[i].Back = Orange();
            } else {
                txtMP[i].Back = SystemWindow();
            }
        }
    }
    if (recalculate) {
        CalcLineTotals(line);
        RecalculateChain();
    }
}

void SelectionBoard::cmdZap_Click()
{
    for (int line = kDF; line <= kFW; ++line) {
        txtHAD[line].Text = QStringLiteral("0");
        txtHAD[line].Back = SystemWindow();
        txtCapt[line].Text = QStringLiteral("0");
        txtCapt_Validate(line);
    }
    m_hadErrorShown = false;
    for (int line = 0; line < 5; ++line) {
        txtAgg[line].Text = txtMP[line].Text = QStringLiteral("0");
        txtAgg[line].Back = txtMP[line].Back = SystemWindow();
        CalcLineTotals(line);
    }
    RecalculateChain();
}

} // namespace match
