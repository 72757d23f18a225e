// The figures beside a picked team: line totals, formation and style, squad-type, weather and
// marking adjustments, and the entry boxes with their allowances.
#include "match/SelectionBoard.h"

#include "core/Globals.h"
#include "core/VbConv.h"
#include "platform/WindowServices.h"

#include <cmath>

namespace match {

namespace {
// Rounds half to even and then clamps to the int range, so 2.5 becomes 2 and 3.5 becomes 4.
int Whole(double value) { return vb::ClampToInt(vb::RoundHalfEven(value)); }
} // namespace

// ---------------------------------------------------------------- totals and bonuses

void SelectionBoard::CalcLineTotals(int line)
{
    if (line < 0 || line > 4)
        return;
    const int st1 = LineStrength(line, Squad, LineContributors[line]);
    labST1[line].Text = QString::number(st1);
    const bool outfield = line >= kDF;
    // ST2 is ST1 after the line's entries. Keeper and sweeper lines have no HAD or captain boxes,
    // so empty text is passed for those two.
    const int st2 = LineStrengthAfterEntries(line, st1, txtAgg[line].Text, txtMP[line].Text,
                                             outfield ? txtHAD[line].Text : QString(),
                                             outfield ? txtCapt[line].Text : QString());
    labST2[line].Text = QString::number(st2);
}

void SelectionBoard::CheckThreeTimeRule()
{
    // The keeper and sweeper totals are their ST2 as it stands. Outfield totals add the five
    // adjustment sources; for example, an ST2 of "30" with adjustments +2 and -1 gives labAdjust
    // "+1" and a total of 31.
    for (int line = 0; line < 5; ++line) {
        if (line < kDF) {
            labTotal[line].Text = labST2[line].Text;
            continue;
        }
        int adj = 0;
        for (int k = 0; k < 5; ++k)
            adj += LineAdjust[k][line];
        // A zero shows as "0", and a negative sum keeps its own minus sign.
        labAdjust[line].Text = adj >= 1 ? QStringLiteral("+") + QString::number(adj) : QString::number(adj);
        labTotal[line].Text = QString::number(Whole(vb::Val(labST2[line].Text) + adj));
    }
    QString bonus;
    // The bonus lines follow source order 0-4, and each non-empty text ends with CRLF.
    for (const QString& t : BonusText)
        if (!t.isEmpty())
            bonus += t + QStringLiteral("\r\n");
    labBonus.Text = bonus;
    // With fewer than eleven picked, the rule is not tested and the line colours stay as last set.
    if (PickedCount < 11)
        return;
    // ST1 and ST2 are each tested on their outfield lines, and all three labels of a row turn
    // orange together. The warning is appended to the status, so it has to come after any check
    // that replaces the status.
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
    // Only "SW-2-2-5" swaps the offside check for the Positive check, whose tick is restored from
    // PositiveChosen.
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
    // The style bonus is worked from ST2 plus the type adjustment only (source 0), so
    // CalcTypeBonus must run first. The result goes into source 1.
    auto strength = [this](int line) { return Whole(vb::Val(labST2[line].Text) + LineAdjust[0][line]); };
    const LineBonus b = StyleBonus(PlayingStyle, strength(kDF), strength(kMF), strength(kFW));
    LineAdjust[1] = b.Adjust;
    BonusText[1] = b.Text;
}

void SelectionBoard::CalcTypeBonus()
{
    // SquadType is set here and read by TemperatureEffect, so this has to run before
    // CalcWeatherPitch.
    const TypeBonusResult r = TypeBonus(SkillCount, PowerCount, PowerSkillCount, TypeBonusCapsAtTen);
    LineAdjust[0] = r.Bonus.Adjust;
    BonusText[0] = r.Bonus.Text;
    SquadType = r.SquadType;
}

void SelectionBoard::CalcWeatherPitch()
{
    // With no weather, or nobody picked, sources 3 and 4 keep their last values.
    if (!WeatherApplies || PickedCount == 0)
        return;
    // Both sources are cleared first, so a temperature that is not found leaves zero rather than
    // an older figure.
    LineAdjust[3] = {};
    LineAdjust[4] = {};
    const TemperatureResult t = TemperatureEffect(WeatherTemp, SquadType);
    BonusText[3] = t.Text;
    if (t.Found)
        LineAdjust[3][kDF] = LineAdjust[3][kMF] = LineAdjust[3][kFW] = t.Points;
    // The pitch and wind effect uses the strength after type, style and marking (sources 0-2) but
    // before temperature.
    auto strength = [this](int line) {
        return Whole(vb::Val(labST2[line].Text) + LineAdjust[0][line] + LineAdjust[1][line] + LineAdjust[2][line]);
    };
    const LineBonus b =
        PitchOrWindEffect(strength(kMF), strength(kFW), WeatherTemp, WeatherWind, VenueText(), PitchModsActive,
                          PitchWindTextNamesLine);
    LineAdjust[4] = b.Adjust;
    BonusText[4] = b.Text;
}

void SelectionBoard::CalcMarkingEffects()
{
    // Only the DF and MF figures are reset; the forward entry of source 2 is never written here.
    LineAdjust[2][kDF] = 0;
    LineAdjust[2][kMF] = 0;
    for (int k = 1; k <= 2; ++k) {
        // Index 0 is the "  None" entry and -1 means no choice; both rows are skipped in either
        // case.
        if (cboMarker[k].Index <= 0)
            continue;
        if (k == 2 && cboMarker[2].Text() == cboMarker[1].Text())
            break;  // the same marker counts once
        const QString text = cboMarker[k].Text();
        const PlayerRec* marker = nullptr;
        // The marker is found by matching the first 20 characters of LongText against the combo's
        // text; element 0 of the copy is empty, so the search starts at 1.
        for (std::size_t i = 1; i < Squad.size() && !marker; ++i)
            if (Squad[i].LongText.left(20) == text)
                marker = &Squad[i];
        if (!marker || !marker->Picked)
            continue;
        // The cost comes off the marker's own line. For example, a defender whose cost is 3 makes
        // LineAdjust[2][kDF] equal -3. A marker of any other line costs nothing.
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
    // Each step reads what the earlier ones wrote: style reads type, weather reads the type, style
    // and marking sources and SquadType, and the three-time rule sums all five.
    CalcTypeBonus();
    CalcStyleBonus();
    CalcMarkingEffects();
    CalcWeatherPitch();
    CheckThreeTimeRule();
}

void SelectionBoard::chkOffSide_Click()
{
    // With any style other than none or "Diamond", the offside click changes nothing here. The
    // type bonus is left alone because the player counts have not changed.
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
    // The click is ignored while the check is hidden. The formation is not recalculated because
    // only the style follows from the tick.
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
    // AutoSelecting doubles as a guard. While a row is being reset, cboMarkType_Click skips its
    // recalculation, and during automatic selection this handler does nothing.
    if (AutoSelecting)
        return;
    AutoSelecting = true;
    const int index = cboMarker[row].Index;
    // "  None" (index 0) clears the marked text and the type. No choice (-1) clears only the type
    // and skips the recalculation. A real marker starts on the first mark type.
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
        // Zonal marking disables both rows, clears their choices and shows "N/A". Turning it off
        // clears the text and then re-chooses "  None".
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
            // An empty marker list gets -1, so cboMarker_Click skips the recalculation for that
            // row.
            cboMarker[row].Index = cboMarker[row].Items.isEmpty() ? -1 : 0;
            cboMarker_Click(row);
        }
    }
}

// ---------------------------------------------------------------- line entries

void SelectionBoard::HadOrCaptainCheck(std::array<BoxState, 5>& boxes, const LabelState& allowance,
                                       const QString& message, bool colourOnlyAtHome, int line)
{
    // An empty outfield box counts as 0. A keeper or sweeper line argument leaves the boxes as
    // they are.
    if (line >= kDF && line <= kFW && boxes[line].Text.isEmpty())
        boxes[line].Text = QStringLiteral("0");
    const int sum = Whole(vb::Val(boxes[kDF].Text) + vb::Val(boxes[kMF].Text) + vb::Val(boxes[kFW].Text));
    const double available = vb::Val(allowance.Text);
    // The HAD boxes are told apart from the captain's boxes by their address, because both go
    // through this one routine.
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
    // Within the allowance, orange marks points left unspent and the window colour means the
    // allowance is used exactly. For example, an allowance of 5 against 2+1+1 is orange, while
    // 2+2+1 is not. HAD boxes are coloured like this only at home or when HadColourAlways is set.
    if (!colourOnlyAtHome || HadColourAlways || VenueText() == QLatin1String("HOME")) {
        for (int i = kDF; i <= kFW; ++i)
            boxes[i].Back = available > sum ? Orange() : SystemWindow();
    } else if (had && m_hadErrorShown) {
        // Away the free points are not marked, but the error colour must not outlive the error.
        for (int i = kDF; i <= kFW; ++i)
            boxes[i].Back = SystemWindow();
    }
    // Any check that stays within the allowance ends the HAD error state.
    if (had)
        m_hadErrorShown = false;
}

void SelectionBoard::CheckHad(int line)
{
    HadOrCaptainCheck(txtHAD, labHadAvail, QStringLiteral("Invalid HAD/PD figures entered..."), true, line);
}

void SelectionBoard::CheckCaptain(int line)
{
    HadOrCaptainCheck(txtCapt, labCaptainAvail, QStringLiteral("Invalid captain's bonus entered..."), false, line);
}

void SelectionBoard::txtHAD_Validate(int line)
{
    // Colours and status are set first, then the line total, then the chain. The chain ends with
    // the three-time rule, which may add to the status.
    CheckHad(line);
    CalcLineTotals(line);
    RecalculateChain();
}

void SelectionBoard::txtCapt_Validate(int line)
{
    CheckCaptain(line);
    CalcLineTotals(line);
    RecalculateChain();
}

void SelectionBoard::ValidateAggression(int line, bool recalculate)
{
    if (txtAgg[line].Text.isEmpty())
        txtAgg[line].Text = QStringLiteral("0");
    double total = 0;
    // All five boxes count towards the allowance, keeper and sweeper included.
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
            // A value that is odd or fractional fails: 3 gives 1 against 1.5 and is flagged, while
            // 4 passes.
            if (std::floor(v / 2) != v / 2) {
                SetStatus(QStringLiteral("GK and SW require two points to raise one level..."));
                txtAgg[i].Back = Orange();
            } else {
                // The keeper is checked before the sweeper, so with this flag an odd keeper entry
                // and an even sweeper entry end with the status cleared.
                if (KeeperChecksClearStatus)
                    SetStatus(QString());
                txtAgg[i].Back = SystemWindow();
            }
        }
    }
    // Passing false lets a caller check the entries without working out totals.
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
        // An outfield line with nobody in it turns orange when it has any MPs.
        for (int i = kDF; i <= kFW; ++i)
            if (LineCount[i] == 0)
                txtMP[i].Back = vb::Val(txtMP[i].Text) != 0 ? Orange() : SystemWindow();
        for (int i = kGK; i <= kSW; ++i) {
            const double v = vb::Val(txtMP[i].Text);
            if (std::floor(v / 2) != v / 2) {
                SetStatus(QStringLiteral("GK and SW require two points to raise one level..."));
                txtMP[i].Back = Orange();
            } else {
                if (KeeperChecksClearStatus)
                    SetStatus(QString());
                txtMP[i].Back = SystemWindow();
            }
            // This comes after the parity check, so it overrides the window colour set there.
            if (MPsMarkEmptyKeeperLines && LineCount[i] == 0 && v != 0)
                txtMP[i].Back = Orange();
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
        // The HAD colours are reset directly rather than through CheckHad. The captain's boxes go
        // through txtCapt_Validate, which recalculates each time.
        txtHAD[line].Text = QStringLiteral("0");
        txtHAD[line].Back = SystemWindow();
        txtCapt[line].Text = QStringLiteral("0");
        txtCapt_Validate(line);
    }
    // The HAD boxes were reset to the window colour above, so no error colour remains for this
    // flag to track.
    m_hadErrorShown = false;
    for (int line = 0; line < 5; ++line) {
        txtAgg[line].Text = txtMP[line].Text = QStringLiteral("0");
        txtAgg[line].Back = txtMP[line].Back = SystemWindow();
        CalcLineTotals(line);
    }
    RecalculateChain();
}

} // namespace match
