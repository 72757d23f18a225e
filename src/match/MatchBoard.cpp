#include "match/MatchBoard.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/Qualification.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "platform/Modal.h"

#include <algorithm>

namespace match {

namespace {

QString Read(const QString& section, const QString& key, const QString& fallback = QString())
{
    return IniRead(gTeamFile, section, key, fallback);
}

const char* const kAssistantTitle = "Message from assistant manager";

QString SchoolboySentence(bool noNewSchoolboy)
{
    return noNewSchoolboy
               ? QStringLiteral("\r\rWe could discover a schoolboy but remember VY rules mean you don't need to do this.")
               : QString();
}

} // namespace

MatchBoard::MatchBoard()
{
    txtOpponent.Text.clear();
    cboWhere.Items = {QStringLiteral("HOME"), QStringLiteral("AWAY"), QStringLiteral("NEUTRAL")};
    labPitchMods.Visible = false;
    labPitchMods.Text = QStringLiteral("Pitch Modifications");
    labMessage.Back = QColor();
    for (int row = 1; row <= 2; ++row)
        txtMarked[row].Text.clear();
}

QString MatchBoard::MatchSection(int matchNo) { return QStringLiteral("Match") + QString::number(matchNo); }

void MatchBoard::SelectByText(ComboState& combo, const QString& text)
{
    combo.Index = -1;
    if (text.isEmpty())
        return;
    for (int i = 0; i < combo.Items.size(); ++i) {
        if (combo.Items[i].startsWith(text, Qt::CaseInsensitive)) {
            combo.Index = i;
            return;
        }
    }
}

void MatchBoard::Load()
{
    cboTypes.Index = -1;
    cboComp.Items.clear();
    for (std::size_t i = 1; i < gCompetitions.size(); ++i)
        cboComp.Items << gCompetitions[i].Name;

    OwnLeaguePos = Read(QStringLiteral("Team"), QStringLiteral("LeaguePos"));
    OwnDivision = Read(QStringLiteral("Team"), QStringLiteral("Division"));
    SessionText = Read(QStringLiteral("Team"), QStringLiteral("SessionNo"));

    cboPos.Items.clear();
    const int ownPos = static_cast<int>(vb::Val(OwnLeaguePos));
    for (int n = 1; n <= gNoTeams; ++n)
        if (n != ownPos)
            cboPos.Items << QStringLiteral("POSITION ") + QString::number(n);
    const int ownDiv = static_cast<int>(vb::Val(OwnDivision.right(2)));
    for (int n = 1; n <= gNoDivisions; ++n)
        if (n != ownDiv)
            cboPos.Items << QStringLiteral("DIVISION ") + QString::number(n);
    cboPos.Items << QStringLiteral("NON-LEAGUE") << QStringLiteral("OTHER LEAGUE");

    PickedCount = 0;
    BuildMatchSquad();

    cmdGetOpponentsEnabled = gFixturesLoaded;
    txtOpponent.Enabled = cboWhere.Enabled = cboComp.Enabled = !gFixturesLoaded;
    LoadMatchOrders();
}

// ---------------------------------------------------------------- the squad for this match

int MatchBoard::AddLoanPlayer(const QString& positionCode)
{
    PlayerRec p;
    p.PlayerNo = LoanPlayerNumber(gSquad);
    p.Name = QStringLiteral("N/L ") + positionCode;
    p.Age = 19;
    p.Level = p.BaseLevel = 1;
    p.Category = p.PlayerType = QStringLiteral("---");
    p.Position = positionCode;
    p.ContractLength = 16;
    p.Nation = QStringLiteral("N/A");
    p.BWCR = QStringLiteral("--/--");
    p.Discovered = p.XMarker = QStringLiteral("No");
    p.RiseFade = QStringLiteral("N");
    DataPlayerText(p);
    DataPlayerAdd(p);

    PlayerRec copy = p;
    copy.Index = static_cast<int>(Squad.size());
    copy.Picked = false;
    copy.Line = -1;
    Squad.push_back(copy);
    return p.PlayerNo;
}

void MatchBoard::BuildMatchSquad()
{
    AutoSelecting = true;

    double mps = vb::Val(Read(QStringLiteral("Team"), QStringLiteral("MPS"), QStringLiteral("0")));
    for (int m = 1; m <= gNoMatches; ++m) {
        if (m == gMatchNo)
            continue;
        for (int i = 0; i < 5; ++i)
            mps -= vb::Val(Read(MatchSection(m), QStringLiteral("MPs") + QString::number(i), QStringLiteral("0")));
    }
    const int mpsLeft = std::max(0, static_cast<int>(vb::RoundHalfEven(mps)));
    labAggAvail.Text = QString::number(gMaxAggression);
    labMpAvail.Text = QString::number(std::min(mpsLeft, gMaxMP));

    for (int row = 1; row <= 2; ++row) {
        cboMarker[row].Items = {QStringLiteral("  None")};
        cboMarker[row].Index = 0;
        cboMarkType[row].Items = {QStringLiteral("Normal player"), QStringLiteral("MF/A,MF/D,MF/G"),
                                  QStringLiteral("MF/A/D")};
        cboMarkType[row].Index = -1;
    }

    Squad.assign(1, PlayerRec{});
    AutoSelecting = false;

    int fit = 0;
    bool keeper = false;
    for (std::size_t i = 1; i < gSquad.size(); ++i) {
        PlayerRec p = gSquad[i];
        const QString type = p.PlayerType.trimmed().toUpper();
        bool available = true;
        if (type == QLatin1String("SBY")) {
            if (p.Level == 0) {
                int level = 0;
                DataCheckSchoolboy(p, gMatchNo, available, level);
                p.Level = level;
                DataPlayerText(p);
            }
        } else if (type == QLatin1String("APP")) {
            if (p.Level == 0) {
                int level = 0;
                PlayerRec check = p;
                DataCheckApprentice(check, gMatchNo, level);
                p.Level = level;
                if (level != 0)
                    DataPlayerText(p);
            }
        } else if (p.OopPoints != 0.0f) {
            QString position = p.Position;
            DataCheckOOP(p, gMatchNo, position);
            if (position != p.Position) {
                p.Position = position;
                DataPlayerText(p);
            }
        }
        if (p.OutLeft >= gMatchNo)
            available = false;
        if (!available)
            continue;
        p.Index = static_cast<int>(Squad.size());
        p.Picked = false;
        p.Line = -1;
        Squad.push_back(p);
        if (type == QLatin1String("SBY") && p.Level == 0)
            continue;
        if (p.Position == QLatin1String("GK")) {
            if (!keeper) {
                keeper = true;
                ++fit;
            }
        } else {
            ++fit;
        }
    }
    auto hasSweeper = [this] {
        for (std::size_t i = 1; i < Squad.size(); ++i)
            if (Squad[i].Position == QLatin1String("SW"))
                return true;
        return false;
    };

    CaptainGames = -1;
    PlayerRec captain;
    if (DataGetPlayer(gCaptainNo, captain)) {
        CaptainGames = captain.CaptainGames;
        for (int m = 1; m < gMatchNo; ++m) {
            const QString team = Read(MatchSection(m), QStringLiteral("Team"));
            const QString opponent = Read(MatchSection(m), QStringLiteral("Opponent"));
            if (!team.isEmpty() && !opponent.isEmpty() && DataDidHePlay(gCaptainNo, team) != 0)
                ++CaptainGames;
        }
    }

    LineCount = {};
    LineContributors = {};
    BWSum = {};
    CRSum = {};

    // Without an open team there is no squad to field and nobody to ask.
    if ((fit >= 11 && keeper) || gTeamFile.isEmpty()) {
        SelectFilter(0);
        return;
    }

    int unqualifiedApps = 0;
    bool newSchoolboy = false;
    for (std::size_t i = 1; i < gSquad.size(); ++i) {
        const QString type = gSquad[i].PlayerType.trimmed().toUpper();
        if (type == QLatin1String("APP") && gSquad[i].BaseLevel == 0)
            ++unqualifiedApps;
        if (type == QLatin1String("SBY") && gSquad[i].BaseLevel == 0)
            newSchoolboy = true;
    }
    const int discovered = static_cast<int>(vb::Val(Read(QStringLiteral("Team"), QStringLiteral("Discovered"), "0")));
    // More discovered or unqualified than the league allows leaves nothing to discover.
    const int allowance = std::max(0, std::min(gMaxApp - discovered, gMaxUnqualApp - unqualifiedApps));

    if (allowance > 0 && fit + allowance >= 11) {
        SelectFilter(0);
        return;
    }
    if (!keeper) {
        platform::MsgBox(
            QStringLiteral("WE HAVEN'T GOT A GOALKEEPER\r\r"
                           "Boss, looks like we have a major problem. We do not have a goalkeeper available for this "
                           "fixture!!\r\r"
                           "As I could see that you were really busy I rang around the local non-league teams and have "
                           "managed to find a loan keeper. I have paid the non-league team 240k and confirmed that he is "
                           "available to play on Saturday. \r\r"
                           "He's not brilliant but I think he will do OK. I figure he's about a level one.") +
                SchoolboySentence(!newSchoolboy),
            platform::vbExclamation, QString::fromLatin1(kAssistantTitle));
        AddLoanPlayer(QStringLiteral("GK"));
        ++fit;
        keeper = true;
    }
    if (fit + allowance >= 11) {
        SelectFilter(0);
        return;
    }

    QString discover;
    if (allowance == 0)
        discover = QStringLiteral("and can't discover any players. ");
    else if (allowance == 1)
        discover = QStringLiteral("and can only discover one player. ");
    else
        discover = QStringLiteral("and can only discover ") + QString::number(allowance) + QStringLiteral(" players. ");
    const int cost = (11 - fit - allowance) * 120;
    platform::MsgBox(
        QStringLiteral("WE HAVEN'T GOT ENOUGH PLAYERS\r\r"
                       "Boss, looks like we have a major problem. We don't have enough players for this match!!! "
                       "We only have ") +
            QString::number(fit) + QStringLiteral(" fit players available ") + discover +
            QStringLiteral("\r\rAs I could see that you were really busy I rang around the local non-league teams and "
                           "have managed to find some loan players to fill the gap. I took ") +
            QString::number(cost) +
            QStringLiteral("k from the safe to pay for the player's services.\r\r"
                           "Obviously, they are not up to the calibre of our normal players but I think that they will "
                           "do OK. I have watched them in training and think that they are around level one. \r\r"
                           "We only have to pay for the players that you pick.") +
            SchoolboySentence(!newSchoolboy),
        platform::vbExclamation, QString::fromLatin1(kAssistantTitle));
    while (fit + allowance < 11) {
        AddLoanPlayer(QStringLiteral("UT"));
        ++fit;
    }
    ++fit;
    if (!hasSweeper())
        AddLoanPlayer(QStringLiteral("SW"));
    SelectFilter(0);
}

// ---------------------------------------------------------------- the match section

void MatchBoard::LoadMatchOrders()
{
    WeatherTemp = Read(QStringLiteral("Team"), QStringLiteral("WeatherTemp"));
    WeatherWind = Read(QStringLiteral("Team"), QStringLiteral("WeatherWind"));
    PitchModsActive = Read(QStringLiteral("ThisSession"), QStringLiteral("PitchMods"), QStringLiteral("No")) ==
                          QLatin1String("Yes") ||
                      Read(QStringLiteral("Financial"), QStringLiteral("PitchModifications"), QStringLiteral("No")) ==
                          QLatin1String("Yes");
    if (!WeatherTemp.isEmpty() && !WeatherWind.isEmpty()) {
        labWeather.Text = WeatherTemp + QStringLiteral(" and ") + WeatherWind;
    } else {
        labWeather.Text = WeatherTemp.isEmpty() && WeatherWind.isEmpty() ? QStringLiteral("Not Specified")
                                                                         : WeatherTemp + WeatherWind;
        labWeather.Back = Orange();
    }

    const QString section = MatchSection(gMatchNo);
    if (gFixturesLoaded) {
        // A list without this match shows nothing rather than another match's fixture.
        const FixtureRec* fixture = nullptr;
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
        txtOpponent.Text = Read(section, QStringLiteral("Opponent"));
        SelectByText(cboWhere, Read(section, QStringLiteral("Venue"), QStringLiteral("HOME")).toUpper());
        SelectByText(cboComp, Read(section, QStringLiteral("Competition")).toUpper());
    }

    SelectByText(cboPos, Read(section, QStringLiteral("LeaguePos")).toUpper());
    cboPos_Click();
    labPitchMods.Visible = PitchModsActive && cboWhere.Text() == QLatin1String("HOME");
    if (chkOffSide.Enabled)
        chkOffSide.Checked = Read(section, QStringLiteral("Offside"), QStringLiteral("No")) == QLatin1String("Yes");
    for (int i = 0; i < 5; ++i)
        txtAgg[i].Back = txtMP[i].Back = SystemWindow();

    const bool positive =
        Read(section, QStringLiteral("Sw225Positive"), QStringLiteral("NO")).toUpper() == QLatin1String("YES");
    PositiveChosen = positive;
    chkPositive.Checked = positive;

    const QString team = Read(section, QStringLiteral("Team"));
    if (!team.isEmpty())
        PickTeamFromString(team);

    if (Read(section, QStringLiteral("ZonalMarking"), QStringLiteral("No")) == QLatin1String("Yes")) {
        chkZonal.Checked = true;
        chkZonal_Click();
    } else {
        chkZonal.Checked = false;
        for (int i = 1; i <= 2; ++i) {
            const QString n = QString::number(i);
            const QString v = Read(section, QStringLiteral("Marker") + n);
            if (v.isEmpty()) {
                txtMarked[i].Text.clear();
                cboMarkType[i].Index = -1;
                continue;
            }
            QString search;
            if (v == QLatin1String("None"))
                search = QStringLiteral("  None");
            else if (vb::Val(v.left(2)) < 10)
                search = QLatin1Char(' ') + v;
            else
                search = v;
            SelectByText(cboMarker[i], search);
            if (cboMarker[i].Index <= 0)
                continue;
            txtMarked[i].Text = Read(section, QStringLiteral("Marking") + n);
            const int t = static_cast<int>(vb::Val(Read(section, QStringLiteral("MarkType") + n, QStringLiteral("-1"))));
            cboMarkType[i].Index = (t >= 0 && t < cboMarkType[i].Items.size()) ? t : 0;
        }
    }

    for (int line = 0; line < 5; ++line) {
        const QString n = QString::number(line);
        if (line >= kDF) {
            txtHAD[line].Text = Read(section, QStringLiteral("HAD/PD") + n, QStringLiteral("0"));
            txtCapt[line].Text = Read(section, QStringLiteral("Captain") + n, QStringLiteral("0"));
        }
        txtAgg[line].Text = Read(section, QStringLiteral("Aggression") + n, QStringLiteral("0"));
        ValidateAggression(line, false);
        txtMP[line].Text = Read(section, QStringLiteral("MPs") + n, QStringLiteral("0"));
        ValidateMPs(line, false);
        CalcLineTotals(line);
    }
    CalcTypeBonus();
    CalcStyleBonus();
    CalcMarkingEffects();
    CalcWeatherPitch();
    CheckDerby();
    CheckThreeTimeRule();
    ShowMatchMessage();
    for (int line = 0; line < 5; ++line) {
        if (line >= kDF) {
            txtHAD_Validate(line);
            txtCapt_Validate(line);
        }
        ValidateAggression(line, true);
        ValidateMPs(line, true);
    }
}

void MatchBoard::SaveMatchOrders()
{
    if (gTeamFile.isEmpty())
        return;
    const IniSection match(gTeamFile, MatchSection(gMatchNo));
    auto yesNo = [](bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); };
    match.Write(QStringLiteral("Opponent"), txtOpponent.Text);
    match.Write(QStringLiteral("Venue"), cboWhere.Text());
    match.Write(QStringLiteral("LeaguePos"), cboPos.Text());
    match.Write(QStringLiteral("PlayingStyle"), PlayingStyle);
    match.Write(QStringLiteral("Competition"), cboComp.Text());
    match.Write(QStringLiteral("Offside"), yesNo(chkOffSide.Checked));
    match.Write(QStringLiteral("Sw225Positive"), yesNo(PositiveChosen && chkPositive.Visible));
    match.Write(QStringLiteral("ZonalMarking"), yesNo(chkZonal.Checked));
    for (int i = 1; i <= 2; ++i) {
        const QString n = QString::number(i);
        match.Write(QStringLiteral("Marker") + n, cboMarker[i].Text());
        match.Write(QStringLiteral("Marking") + n, txtMarked[i].Text);
        match.Write(QStringLiteral("MarkType") + n, QString::number(cboMarkType[i].Index));
    }
    for (int line = 0; line < 5; ++line) {
        const QString n = QString::number(line);
        if (line >= kDF) {
            match.Write(QStringLiteral("HAD/PD") + n, txtHAD[line].Text);
            match.Write(QStringLiteral("Captain") + n, txtCapt[line].Text);
        }
        match.Write(QStringLiteral("Aggression") + n, txtAgg[line].Text);
        match.Write(QStringLiteral("MPs") + n, txtMP[line].Text);
    }
    match.Write(QStringLiteral("Team"), GetTeamString());
}

QString MatchBoard::PreviousMatchTeam() const
{
    return gMatchNo > 1 ? Read(MatchSection(gMatchNo - 1), QStringLiteral("Team")) : QString();
}

// ---------------------------------------------------------------- opponent and message

void MatchBoard::CheckDerby()
{
    Derby = false;
    DerbyMinimum = 0;
    const QString opponent = txtOpponent.Text.toUpper();
    for (int i = 1; i <= 2; ++i) {
        const QString derby = Read(QStringLiteral("Team"), QStringLiteral("Derby") + QString::number(i));
        if (!derby.isEmpty() && derby.toUpper() == opponent) {
            Derby = true;
            DerbyMinimum = gMinAggression;
            break;
        }
    }
    if (!AutoSelecting)
        ShowMatchMessage();
}

void MatchBoard::ShowMatchMessage()
{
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
    txtOpponent.Text = txtOpponent.Text.toUpper();
    CheckDerby();
}

void MatchBoard::cboPos_Click()
{
    labPitchMods.Visible = VenueText() == QLatin1String("HOME") && PitchModsActive;
    labHadAvail.Text = QString::number(HadAllowance(cboPos.Text(), OwnLeaguePos, OwnDivision, SessionText));
    txtHAD_Validate(kFW);
}

} // namespace match
