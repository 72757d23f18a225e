/*
 * Loads and saves the "Match<n>" section of the team file and keeps the match controls and their
 * derived figures current. Load fills the competition and standing lists from the globals, builds
 * the squad copy for the match and enables opponent editing only when no fixture list is loaded.
 * It then calls LoadMatchOrders, which reads the weather, the fixture or stored opponent, venue
 * and competition, the team string, and the marking and entries. After that it recomputes
 * formation, bonuses, effects, derby and message in a fixed order. SaveMatchOrders writes the same
 * keys back, but leaves blank fixture keys alone in a section that has no team picked while a list
 * is loaded.
 */
#include "match/MatchBoard.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/Qualification.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "match/TeamTemplates.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"

#include <algorithm>

namespace match {

namespace {

QString Read(const QString& section, const QString& key, const QString& fallback = QString())
{
    return IniRead(gTeamFile, section, key, fallback);
}

} // namespace

MatchBoard::MatchBoard()
{
    txtOpponent.Text.clear();
    // These three words are what SelectByText matches; a fixture's "NEUT" is shown as NEUTRAL to
    // fit them.
    cboWhere.Items = {QStringLiteral("HOME"), QStringLiteral("AWAY"), QStringLiteral("NEUTRAL")};
    labPitchMods.Visible = false;
    labPitchMods.Text = QStringLiteral("Pitch Modifications");
    labMessage.Back = QColor();
    // Only rows 1 and 2 of the marked boxes are cleared; element 0 is not used.
    for (int row = 1; row <= 2; ++row)
        txtMarked[row].Text.clear();
}

QString MatchBoard::MatchSection(int matchNo) { return QStringLiteral("Match") + QString::number(matchNo); }

void MatchBoard::Load()
{
    cboTypes.Index = -1;
    cboComp.Items.clear();
    // The list starts at element 1 of gCompetitions; element 0 is not offered.
    for (std::size_t i = 1; i < gCompetitions.size(); ++i)
        cboComp.Items << gCompetitions[i].Name;

    OwnLeaguePos = Read(QStringLiteral("Team"), QStringLiteral("LeaguePos"));
    OwnDivision = Read(QStringLiteral("Team"), QStringLiteral("Division"));
    SessionText = Read(QStringLiteral("Team"), QStringLiteral("SessionNo"));

    cboPos.Items.clear();
    // The team's own position is left out of the list: with gNoTeams 4 and LeaguePos "2" the
    // entries are POSITION 1, 3 and 4.
    const int ownPos = vb::ClampToInt(vb::Val(OwnLeaguePos));
    for (int n = 1; n <= gNoTeams; ++n)
        if (n != ownPos)
            cboPos.Items << QStringLiteral("POSITION ") + QString::number(n);
    // The division number comes from the last two characters, so "DIV 12" gives 12.
    const int ownDiv = vb::ClampToInt(vb::Val(OwnDivision.right(2)));
    for (int n = 1; n <= gNoDivisions; ++n)
        if (n != ownDiv)
            cboPos.Items << QStringLiteral("DIVISION ") + QString::number(n);
    cboPos.Items << QStringLiteral("NON-LEAGUE") << QStringLiteral("OTHER LEAGUE");

    // The pick count is reset before the squad copy is built and the stored team is picked again.
    PickedCount = 0;
    BuildMatchSquad();

    cmdGetOpponentsEnabled = gFixturesLoaded;
    // With a fixture list, the opponent, venue and competition come from the list and cannot be
    // edited; the button that fetches opponents is enabled instead.
    txtOpponent.Enabled = cboWhere.Enabled = cboComp.Enabled = !gFixturesLoaded;
    LoadMatchOrders();
}

// ---------------------------------------------------------------- the squad for this match

void MatchBoard::BuildMatchSquad() { PrepareMatchSquad(true); }

// ---------------------------------------------------------------- the match section

void MatchBoard::LoadMatchOrders()
{
    bool weatherComplete = false;
    // ReadWeather reports through weatherComplete whether the weather is complete; when it is not,
    // the label turns orange.
    labWeather.Text = ReadWeather(weatherComplete);
    if (!weatherComplete)
        labWeather.Back = Orange();

    const QString section = MatchSection(gMatchNo);
    // Nothing is written to the section while its orders are read.
    const IniSectionReader match(gTeamFile, section);
    if (gFixturesLoaded) {
        // A list without this match shows nothing rather than another match's fixture.
        const FixtureRec* fixture = nullptr;
        // Both indices are bounds-checked against the 1-based fixture arrays before one is used.
        if (gSessionNo >= 1 && gSessionNo < static_cast<int>(gFixtures.size()) && gMatchNo >= 1 &&
            gMatchNo < static_cast<int>(gFixtures[gSessionNo].Fixtures.size()))
            fixture = &gFixtures[gSessionNo].Fixtures[gMatchNo];
        if (fixture) {
            txtOpponent.Text = fixture->Opponent.trimmed();
            SelectByText(cboWhere, fixture->Venue == QLatin1String("NEUT") ? QStringLiteral("NEUTRAL")
                                                                           : fixture->Venue);
            SelectByText(cboComp, fixture->Competition);
        } else {
            txtOpponent.Text.clear();
            cboWhere.Index = -1;
            cboComp.Index = -1;
        }
    } else {
        // Without a list, the section's own values are used; the venue defaults to HOME, and venue
        // and competition are upper-cased so they match the list items.
        txtOpponent.Text = match.Read(QStringLiteral("Opponent"));
        SelectByText(cboWhere, platform::ToUpperCp1252(match.Read(QStringLiteral("Venue"), QStringLiteral("HOME"))));
        SelectByText(cboComp, platform::ToUpperCp1252(match.Read(QStringLiteral("Competition"))));
    }

    // cboPos_Click follows the selection so that the HAD/PD allowance and the pitch label match
    // the stored standing.
    SelectByText(cboPos, platform::ToUpperCp1252(match.Read(QStringLiteral("LeaguePos"))));
    cboPos_Click();
    labPitchMods.Visible = PitchModsActive && cboWhere.Text() == QLatin1String("HOME");
    // A disabled offside box keeps its current state instead of the stored one.
    if (chkOffSide.Enabled)
        chkOffSide.Checked = match.Read(QStringLiteral("Offside"), QStringLiteral("No")) == QLatin1String("Yes");
    // The five lines' aggression and MP boxes go back to the normal colour before validation marks
    // any of them.
    for (int i = 0; i < 5; ++i)
        txtAgg[i].Back = txtMP[i].Back = SystemWindow();

    // Any letter case of "yes" counts as chosen.
    const bool positive =
        platform::ToUpperCp1252(match.Read(QStringLiteral("Sw225Positive"), QStringLiteral("NO"))) ==
        QLatin1String("YES");
    PositiveChosen = positive;
    chkPositive.Checked = positive;

    const QString team = match.Read(QStringLiteral("Team"));
    // An empty team string picks nobody, and the pick count stays at the zero set by Load.
    if (!team.isEmpty())
        PickTeamFromString(team);

    // Marking and entries are read after the team is picked, and every calculation below runs only
    // once both are in place.
    LoadMarkingAndEntries(section);
    CalcFormation();  // an empty team picks nobody, and its "0-0-0" must show as not allowed
    CalcTypeBonus();
    CalcStyleBonus();
    CalcMarkingEffects();
    CalcWeatherPitch();
    CheckDerby();
    CheckThreeTimeRule();
    ShowMatchMessage();
    ValidateAllEntries();
}

void MatchBoard::SaveMatchOrders()
{
    // Without a team file nothing is written.
    if (gTeamFile.isEmpty())
        return;
    const IniSection match(gTeamFile, MatchSection(gMatchNo));
    auto yesNo = [](bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); };
    // With a list these keys name the fixture the orders were made for, shown from the list: a
    // section the list emptied keeps its blanks until the manager picks a team for it. A section
    // without the keys is given them.
    const bool untagged = gFixturesLoaded && GetTeamString().isEmpty() &&
                          match.Read(QStringLiteral("Opponent"), QStringLiteral("-")).trimmed().isEmpty() &&
                          match.Read(QStringLiteral("Venue")).trimmed().isEmpty() &&
                          match.Read(QStringLiteral("Competition")).trimmed().isEmpty();
    // An untagged section keeps its blank Opponent and Venue, and its blank Competition below.
    if (!untagged) {
        match.Write(QStringLiteral("Opponent"), txtOpponent.Text);
        match.Write(QStringLiteral("Venue"), cboWhere.Text());
    }
    match.Write(QStringLiteral("LeaguePos"), cboPos.Text());
    match.Write(QStringLiteral("PlayingStyle"), PlayingStyle);
    if (!untagged)
        match.Write(QStringLiteral("Competition"), cboComp.Text());
    match.Write(QStringLiteral("Offside"), yesNo(chkOffSide.Checked));
    // Positive is saved as Yes only when it is chosen and its box is visible.
    match.Write(QStringLiteral("Sw225Positive"), yesNo(PositiveChosen && chkPositive.Visible));
    SaveMarkingEntriesAndTeam(match.Name());
}

QString MatchBoard::PreviousMatchTeam() const
{
    // Match 1 has no earlier match, so it gets an empty team.
    return gMatchNo > 1 ? Read(MatchSection(gMatchNo - 1), QStringLiteral("Team")) : QString();
}

// ---------------------------------------------------------------- team templates

// ---------------------------------------------------------------- opponent and message

void MatchBoard::CheckDerby()
{
    // Both values are reset first, so changing the opponent away from a derby side clears them.
    Derby = false;
    DerbyMinimum = 0;
    const QString opponent = platform::ToUpperCp1252(txtOpponent.Text);
    // The team's Derby1 and Derby2 are compared with the opponent in upper case. A blank derby
    // entry never matches, so a blank opponent is never a derby.
    for (int i = 1; i <= 2; ++i) {
        const QString derby = Read(QStringLiteral("Team"), QStringLiteral("Derby") + QString::number(i));
        if (!derby.isEmpty() && platform::ToUpperCp1252(derby) == opponent) {
            Derby = true;
            // A derby raises the aggression minimum to gMinAggression.
            DerbyMinimum = gMinAggression;
            break;
        }
    }
    // The message line is left alone during auto-selection.
    if (!AutoSelecting)
        ShowMatchMessage();
}

void MatchBoard::ShowMatchMessage()
{
    // Each part ends with a space, so a derby without the captain reads "**DERBY MATCH** Captain
    // not playing. ".
    QString message;
    if (Derby)
        message = QStringLiteral("**DERBY MATCH** ");
    if (!CaptainPlaying)
        message += QStringLiteral("Captain not playing. ");
    if (!PenaltyTakerPlaying)
        message += QStringLiteral("Penalty taker not playing. ");
    labMessage.Text = message;
}

void MatchBoard::txtOpponent_Validate()
{
    // The opponent is stored in upper case before the derby check.
    txtOpponent.Text = platform::ToUpperCp1252(txtOpponent.Text);
    CheckDerby();
}

void MatchBoard::cboPos_Click()
{
    labPitchMods.Visible = VenueText() == QLatin1String("HOME") && PitchModsActive;
    // Example: standing "POSITION 5", own position "2" and session "6" give distance base 0 plus
    // session band 6, an allowance of 6.
    labHadAvail.Text = QString::number(HadAllowance(cboPos.Text(), OwnLeaguePos, OwnDivision, SessionText));
    // The kFW HAD entry is checked again against the new allowance.
    txtHAD_Validate(kFW);
}

} // namespace match
