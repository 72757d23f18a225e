/*
 * Runs the representative squad's selection board from the team file's one match section. Load
 * resets the picking state, prepares the squad and sets the HAD/PD allowance. It then reads the
 * stored orders, picks the stored team and runs the chain, message and entry checks, in that
 * order. SaveMatchOrders writes the style and the offside choice and leaves marking, entries and
 * team to the base board. The unpick and auto-select commands move players through the base board
 * with AutoSelecting raised, and both end by refreshing the message.
 */
#include "international/IntSquadBoard.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/VbConv.h"

#include <vector>

using namespace match;

namespace intl {

namespace {

// The squad plays one match a session, always kept in the first match section.
const char* const kSection = "Match1";

QString Read(const QString& section, const QString& key, const QString& fallback = QString())
{
    return IniRead(gTeamFile, section, key, fallback);
}

} // namespace

int RepHadAllowance(int ownLeaguePos, const QString& opponentStanding, int sessionNo)
{
    // Only a standing that begins with POSITION is read, from its tenth character on: own position
    // 3 against "POSITION 7" gives HadDistanceBase(-4) plus the session's band.
    const int opponent =
        opponentStanding.left(8) == QLatin1String("POSITION") ? vb::ClampToInt(vb::Val(opponentStanding.mid(9))) : 1;
    return HadDistanceBase(ownLeaguePos - opponent) + HadSessionBand(sessionNo);
}

IntSquadBoard::IntSquadBoard()
{
    // Sets the base board's options for this tab. The bench gets as many slots as a line, the
    // message and opponent labels start with an unset colour, and both marking rows start empty.
    SubSlots = kLineSlots;
    TracksUsage = false;
    AutoSelectToggles = false;  // a button of its own unpicks
    MPsMarkEmptyKeeperLines = true;
    KeeperChecksClearStatus = true;
    TypeBonusCapsAtTen = true;
    PitchWindTextNamesLine = false;
    labMessage.Back = QColor();
    labOpponent.Back = QColor();
    for (int row = 1; row <= 2; ++row)
        txtMarked[row].Text.clear();
}

void IntSquadBoard::Load()
{
    // Clears the type choice and the picked count before the squad is rebuilt, so nothing from an
    // earlier load is counted again.
    cboTypes.Index = -1;
    PickedCount = 0;
    BuildMatchSquad();
    LoadMatchOrders();
}

void IntSquadBoard::BuildMatchSquad()
{
    PrepareMatchSquad(false);
    const int own = vb::ClampToInt(vb::Val(Read(QStringLiteral("Team"), QStringLiteral("LeaguePos"), "1")));
    const QString standing = Read(QString::fromLatin1(kSection), QStringLiteral("LeaguePos"), "POSITION 1");
    // The allowance label is filled before the HAD check runs, so the check sees this session's
    // figure.
    labHadAvail.Text = QString::number(RepHadAllowance(own, standing, gSessionNo));
    txtHAD_Validate(kFW);
}

void IntSquadBoard::LoadMatchOrders()
{
    const QString section = QString::fromLatin1(kSection);
    LineCount = {};
    const QString opponent = Read(section, QStringLiteral("Opponent"), QStringLiteral("Unknown"));
    Venue = Read(section, QStringLiteral("Venue"), QStringLiteral("Unknown"));
    labOpponent.Text = opponent + QStringLiteral("  (") + Venue + QLatin1Char(')');

    bool weatherComplete = false;
    labWeather.Text = ReadWeather(weatherComplete);
    labWeather.Back = weatherComplete ? LightYellow() : Orange();

    if (chkOffSide.Enabled)
        chkOffSide.Checked = Read(section, QStringLiteral("Offside"), QStringLiteral("No")) == QLatin1String("Yes");
    // The file keeps only the style: it is the manager's positive choice when the sheet turns
    // out to be SW-2-2-5, and every other formation works its own style out again.
    PositiveChosen = Read(section, QStringLiteral("PlayingStyle")) == QLatin1String("Positive");
    const QString team = Read(section, QStringLiteral("Team"));
    if (!team.isEmpty())
        PickTeamFromString(team);
    LoadMarkingAndEntries(section);
    RecalculateChain();
    ShowMatchMessage();
    ValidateAllEntries();
}

void IntSquadBoard::SaveMatchOrders() const
{
    if (gTeamFile.isEmpty())
        return;
    const IniSection match(gTeamFile, QString::fromLatin1(kSection));
    // The working PlayingStyle is written, not PositiveChosen; LoadMatchOrders turns the stored
    // style back into that flag.
    match.Write(QStringLiteral("PlayingStyle"), PlayingStyle);
    match.Write(QStringLiteral("Offside"), chkOffSide.Checked ? QStringLiteral("Yes") : QStringLiteral("No"));
    SaveMarkingEntriesAndTeam(match.Name());
}

void IntSquadBoard::ShowMatchMessage()
{
    QString message;
    if (!CaptainPlaying)
        message += QStringLiteral("Captain not playing. ");
    if (!PenaltyTakerPlaying)
        message += QStringLiteral("Penalty taker not playing. ");
    labMessage.Text = message;
}

bool IntSquadBoard::SheetEmpty() const
{
    for (const BoardPlace& place : Slots())
        if (!SlotAt(place).Caption.isEmpty())
            return false;
    return true;
}

void IntSquadBoard::cmdUnpick_Click()
{
    // AutoSelecting is raised only for the duration of UnpickAll and cleared before the message is
    // rebuilt.
    AutoSelecting = true;
    UnpickAll();
    AutoSelecting = false;
    ShowMatchMessage();
}

void IntSquadBoard::cmdAutoSelect_Click()
{
    cmdUnpick_Click();
    AutoSelecting = true;
    auto finish = [this] {
        AutoSelecting = false;
        ShowMatchMessage();
    };
    SelectFilter(0);
    const BoardPlace list{kSquadList, 0};
    // Sets lstSquadTag to the entry's player number before moving him from the squad list, then
    // reports whether the move left him picked.
    auto moveFromList = [&](int index, const BoardPlace& target) {
        lstSquadTag = Squad[index].PlayerNo;
        MovePlayer(list, target);
        return Squad[index].Picked;
    };

    // The squad plays one match a session: there is no earlier team to take over.
    AutoScore.assign(Squad.size(), 0);
    int available = 0;
    for (std::size_t i = 0; i < Squad.size(); ++i) {
        AutoScore[i] = match::AutoScore(Squad[i].Position, Squad[i].Level, true);
        if (i > 0 && !Squad[i].Picked)
            ++available;
    }

    if (LineCount[kGK] == 0) {
        // Takes the highest-level GK, the first one at equal level; a keeper of level 0 never
        // beats the starting mark and is not placed here.
        int best = 0, bestLevel = 0;
        for (std::size_t i = 1; i < Squad.size(); ++i)
            if (Squad[i].Position == QLatin1String("GK") && Squad[i].Level > bestLevel) {
                best = static_cast<int>(i);
                bestLevel = Squad[i].Level;
            }
        if (best > 0 && moveFromList(best, BoardPlace{kGK, 0}))
            --available;
    }

    for (;;) {
        // Stops at eleven only while unpicked players remain. With the list used up, the next scan
        // finds nobody and the method returns without filling the bench.
        if (PickedCount >= 11 && available != 0)
            break;
        // Only a score above 0 can be chosen, so each pass either places a player or marks him -1
        // and drops him from the running, which ends the loop.
        int best = 0, bestScore = 0;
        for (std::size_t i = 1; i < Squad.size(); ++i)
            if (!Squad[i].Picked && AutoScore[i] > bestScore) {
                best = static_cast<int>(i);
                bestScore = AutoScore[i];
            }
        if (best == 0) {
            finish();  // the players run out: no substitutes
            return;
        }
        // A position without a line of its own is set aside rather than sent to the line of
        // whoever came before him.
        const int line = AutoSelectLine(Squad[best].Position, LineCount, false);
        // SW always takes slot 0, and DF to FW take their first empty slot. Any other line, or a
        // full one, keeps slot -1, so the player is set aside with score -1.
        BoardPlace target{line, -1};
        if (line == kSW) {
            target.Slot = 0;
        } else if (line >= kDF && line <= kFW) {
            for (int s = 0; s < kLineSlots && target.Slot < 0; ++s)
                if (SlotAt(BoardPlace{line, s}).Caption.isEmpty())
                    target.Slot = s;
        }
        if (target.Slot >= 0 && SlotAt(target).Caption.isEmpty() && moveFromList(best, target))
            --available;
        else
            AutoScore[best] = -1;
    }

    // Each empty bench slot gets the highest-level unpicked player of any position, players set
    // aside above included, since the bench ranks by level rather than by score.
    for (int s = 0; s < SubSlots; ++s) {
        const BoardPlace bench{kSub, s};
        if (!SlotAt(bench).Caption.isEmpty())
            continue;
        int best = 0, bestLevel = 0;
        for (std::size_t i = 1; i < Squad.size(); ++i)
            if (!Squad[i].Picked && Squad[i].Level > bestLevel) {
                best = static_cast<int>(i);
                bestLevel = Squad[i].Level;
            }
        if (best > 0)
            moveFromList(best, bench);
    }
    finish();
}

} // namespace intl
