/*
 * Tests how MatchBoard loads and saves one match's orders in the team file's [MatchN] section.
 * Cases cover defaults and key order for a missing section, a full round trip, reading markers,
 * derbies, the SW-2-2-5 Positive option, blank keys and teams given by the fixture list. Loading
 * also checks the squad, adding loan players when there is no keeper or too few fit players.
 * SectionKeys reads the raw file and Key reads through the INI layer. The tests set globals such
 * as gMatchNo, gSessionNo, gFixtures and gFixturesLoaded, and some tests reset them at their end.
 */
#include "core/LoadSaveIni.h"
#include "fixtures/FixtureFile.h"
#include "match/MatchBoard.h"
#include "match/MatchTestEnv.h"
#include "support/ScriptedModal.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace match;

namespace {

// The squad list as a board place, used as the source or destination of a move.
constexpr BoardPlace kList{kSquadList, 0};

// The keys of a section of the team file, in file order.
QStringList SectionKeys(const QByteArray& file, const QString& section)
{
    QStringList keys;
    bool inside = false;
    // Splits on '\n' only; trimmed() removes the '\r' of CRLF lines, so the header compare still
    // matches.
    for (const QByteArray& raw : file.split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        // Every header ends the current section; inside is true only for an exact match with the
        // brackets.
        if (line.startsWith('[')) {
            inside = line == "[" + section + "]";
            continue;
        }
        // Only lines with '=' count as keys, and a repeated key is listed each time it appears.
        if (inside && line.contains('='))
            keys << line.left(line.indexOf('='));
    }
    return keys;
}

// Reads through the INI layer. A fallback such as "absent" tells a missing key apart from one
// saved with an empty value.
QString Key(const QString& section, const QString& key, const QString& fallback = QString())
{
    // The file and section must be set before IniReadKey, which reads from whatever was set last.
    IniSetFile(gTeamFile, section);
    return IniReadKey(key, fallback);
}

// Each environment starts from the standard squad. Team replaces the team file with the common
// header plus the given sections.
struct OrdersEnv : MatchEnv {
    OrdersEnv() { StandardSquad(); }
    void Team(const QString& extra) { WriteFile("team.Vyd", QString(kTeam) + extra); }
};

TEST(MatchOrders, MissingSectionLoadsDefaultsAndSavesEveryKeyInOrder)
{
    OrdersEnv env;
    ScriptedModal none;
    MatchBoard b;
    b.Load();
    EXPECT_EQ(b.txtOpponent.Text, "");
    EXPECT_EQ(b.cboWhere.Text(), "HOME");
    EXPECT_EQ(b.cboComp.Index, -1);
    EXPECT_EQ(b.cboPos.Index, -1);
    EXPECT_EQ(b.GetTeamString(), "");
    EXPECT_EQ(b.PickedCount, 0);
    EXPECT_EQ(b.labFormation.Text, "0-0-0");
    EXPECT_EQ(b.labFormation.Back, Orange());
    EXPECT_FALSE(b.chkOffSide.Checked);
    EXPECT_FALSE(b.chkZonal.Checked);
    for (int row = 1; row <= 2; ++row) {
        EXPECT_EQ(b.cboMarker[row].Text(), "  None");
        EXPECT_EQ(b.txtMarked[row].Text, "");
        EXPECT_EQ(b.cboMarkType[row].Index, -1);
    }
    for (int line = 0; line < 5; ++line) {
        EXPECT_EQ(b.txtAgg[line].Text, "0");
        EXPECT_EQ(b.txtMP[line].Text, "0");
    }
    EXPECT_EQ(b.txtHAD[kMF].Text, "0");
    EXPECT_EQ(b.labWeather.Text, "Mild and Calm");
    EXPECT_EQ(b.labAggAvail.Text, "10");
    EXPECT_EQ(b.labMpAvail.Text, "10");
    // The HAD/PD allowance changes with the standing chosen: it reads 5 here and 6 after POSITION
    // 9 in the round trip.
    EXPECT_EQ(b.labHadAvail.Text, "5");  // no standing chosen, session 4
    EXPECT_EQ(b.labMessage.Text, "Captain not playing. Penalty taker not playing. ");
    // Our own position and division are not offered as the opponent's.
    EXPECT_FALSE(b.cboPos.Items.contains("POSITION 5"));
    EXPECT_FALSE(b.cboPos.Items.contains("DIVISION 2"));
    // Without our own entries, sixteen choices remain, with OTHER LEAGUE last.
    EXPECT_EQ(b.cboPos.Items.size(), 11 + 3 + 2);
    EXPECT_EQ(b.cboPos.Items.last(), "OTHER LEAGUE");

    // A save with nothing chosen still writes every key of the section.
    b.SaveMatchOrders();
    const QStringList expected{
        "Opponent", "Venue", "LeaguePos", "PlayingStyle", "Competition", "Offside", "Sw225Positive",
        "ZonalMarking", "Marker1", "Marking1", "MarkType1", "Marker2", "Marking2", "MarkType2",
        "Aggression0", "MPs0", "Aggression1", "MPs1",
        "HAD/PD2", "Captain2", "Aggression2", "MPs2", "HAD/PD3", "Captain3", "Aggression3", "MPs3",
        "HAD/PD4", "Captain4", "Aggression4", "MPs4", "Team"};
    EXPECT_EQ(SectionKeys(env.ReadFile("team.Vyd"), "Match1"), expected);
    EXPECT_EQ(Key("Match1", "Venue"), "HOME");
    EXPECT_EQ(Key("Match1", "Offside"), "No");
    EXPECT_EQ(Key("Match1", "Marker1"), "None");
    EXPECT_EQ(Key("Match1", "MarkType2"), "-1");
    // The Team key is written with an empty value, so the "absent" fallback is not returned.
    EXPECT_EQ(Key("Match1", "Team", "absent"), "");
}

TEST(MatchOrders, RoundTripShowsTheSameTeamAndOrders)
{
    OrdersEnv env;
    ScriptedModal none;
    QString team;
    {
        MatchBoard b;
        b.Load();
        PickEleven(b, "4-4-2", 15);
        b.txtOpponent.Text = "united";
        // Each change is followed by its own validate or click handler, as the window would call
        // it; validating the opponent upper-cases it.
        b.txtOpponent_Validate();
        MatchBoard::SelectByText(b.cboWhere, "AWAY");
        MatchBoard::SelectByText(b.cboComp, "CUP");
        MatchBoard::SelectByText(b.cboPos, "POSITION 9");
        b.cboPos_Click();
        b.chkOffSide.Checked = true;
        b.chkOffSide_Click();
        // The marker choices are the squad list's text cut to twenty characters.
        b.cboMarker[1].Index = b.cboMarker[1].Items.indexOf(MatchEnv::LongText(3).left(20));
        b.cboMarker_Click(1);
        b.txtMarked[1].Text = "BLOGGS";
        b.cboMarker[2].Index = b.cboMarker[2].Items.indexOf(MatchEnv::LongText(11).left(20));
        b.cboMarker_Click(2);
        b.cboMarkType[2].Index = 2;
        b.cboMarkType_Click(2);
        b.txtMarked[2].Text = "SMITH";
        b.txtAgg[kDF].Text = "4";
        b.ValidateAggression(kDF, true);
        b.txtMP[kGK].Text = "2";
        b.ValidateMPs(kGK, true);
        b.txtHAD[kMF].Text = "1";
        b.txtHAD_Validate(kMF);
        b.txtCapt[kFW].Text = "1";
        b.txtCapt_Validate(kFW);
        team = b.GetTeamString();
        b.SaveMatchOrders();
    }
    EXPECT_EQ(Key("Match1", "Opponent"), "UNITED");
    // The test never sets the playing style directly; the save derives it from the choices above.
    EXPECT_EQ(Key("Match1", "PlayingStyle"), "Negative");
    EXPECT_EQ(Key("Match1", "Marker1"), "3   DEFENDER1");  // the leading blank is lost on reading
    // Stored as every other reference to a player, without the list's padding.
    IniFlushCache();
    const QByteArray file = env.ReadFile("team.Vyd");
    // Lines end in CRLF, and the marker is stored as number and name without the list's padding.
    EXPECT_TRUE(file.contains("\r\nMarker1=3   DEFENDER1\r\n")) << file.toStdString();
    EXPECT_TRUE(file.contains("\r\nMarker2=11   MIDFIELD4\r\n")) << file.toStdString();
    EXPECT_EQ(Key("Match1", "Team"), team);

    MatchBoard b;
    b.Load();
    EXPECT_EQ(b.GetTeamString(), team);
    EXPECT_EQ(b.txtOpponent.Text, "UNITED");
    // UNITED is one of the team file's derbies, so the reload marks the match and sets the
    // aggression minimum to gMinAggression.
    EXPECT_TRUE(b.Derby);
    EXPECT_EQ(b.DerbyMinimum, gMinAggression);
    EXPECT_EQ(b.labMessage.Text, "**DERBY MATCH** Captain not playing. Penalty taker not playing. ");
    EXPECT_EQ(b.cboWhere.Text(), "AWAY");
    EXPECT_EQ(b.cboComp.Text(), "CUP");
    EXPECT_EQ(b.cboPos.Text(), "POSITION 9");
    EXPECT_EQ(b.labHadAvail.Text, "6");
    EXPECT_TRUE(b.chkOffSide.Checked);
    EXPECT_EQ(b.cboMarker[1].Text(), MatchEnv::LongText(3).left(20));
    EXPECT_EQ(b.txtMarked[1].Text, "BLOGGS");
    // Row 1's type was never chosen, yet it reads back as the first type.
    EXPECT_EQ(b.cboMarkType[1].Index, 0);
    EXPECT_EQ(b.cboMarker[2].Text(), MatchEnv::LongText(11).left(20));
    EXPECT_EQ(b.cboMarkType[2].Index, 2);
    EXPECT_EQ(b.txtMarked[2].Text, "SMITH");
    EXPECT_EQ(b.BonusText[2], "-3 DF,-6 MF estimated marking effects");
    EXPECT_EQ(b.txtAgg[kDF].Text, "4");
    EXPECT_EQ(b.txtMP[kGK].Text, "2");
    EXPECT_EQ(b.txtHAD[kMF].Text, "1");
    EXPECT_EQ(b.txtCapt[kFW].Text, "1");
    // The line strengths shown on the tab include the entries made above.
    EXPECT_EQ(b.labST2[kDF].Text, "34");
    EXPECT_EQ(b.labST2[kGK].Text, "11");
    EXPECT_EQ(b.labFormation.Text, "4-4-2");
}

TEST(MatchOrders, MarkerRule)
{
    OrdersEnv env;
    ScriptedModal none;
    struct Case {
        const char* marker;
        const char* markType;
        int row1Index;  // into [None, 3, 11]
        const char* marked;
        int typeIndex;
    };
    const Case cases[] = {
        {"3   DEFENDER1", "1", 1, "A", 1},   // one digit: found with its leading blank
        {"3C  DEFENDER1", "1", 1, "A", 1},   // stored while he was captain: found by his number
        {"11C  MIDFIELD4", "1", 2, "A", 1},
        {"3", "2", 1, "A", 2},
        {"11   MIDFIELD4", "7", 2, "A", 0},  // a type out of range shows the first
        {"None", "2", 0, "", -1},           // "  None": the marking keys are not read
        {"", "2", 0, "", -1},
        {"9 MIDFIELD2", "1", -1, "", -1},   // not picked: no choice, keys not read
    };
    for (const Case& c : cases) {
        // The team string is a two-digit player number followed by a line digit: 032113 puts
        // player 3 in defence (2) and player 11 in midfield (3).
        env.Team(QString("[Match1]\nTeam=032113\nMarker1=%1\nMarking1=A\nMarkType1=%2\nZonalMarking=No\n")
                     .arg(c.marker, c.markType));
        MatchBoard b;
        b.Load();
        EXPECT_EQ(b.cboMarker[1].Index, c.row1Index) << c.marker;
        EXPECT_EQ(b.txtMarked[1].Text, c.marked) << c.marker;
        EXPECT_EQ(b.cboMarkType[1].Index, c.typeIndex) << c.marker;
    }

    // Zonal marking: the marker keys are not read and the rows are off.
    env.Team("[Match1]\nTeam=032113\nMarker1=3\nMarking1=A\nMarkType1=1\nZonalMarking=Yes\n");
    MatchBoard b;
    b.Load();
    EXPECT_TRUE(b.chkZonal.Checked);
    EXPECT_EQ(b.cboMarker[1].Index, -1);
    EXPECT_FALSE(b.cboMarker[1].Enabled);
    EXPECT_EQ(b.txtMarked[1].Text, "N/A");
}

TEST(MatchOrders, DerbyIsFoundInUpperCase)
{
    OrdersEnv env;
    ScriptedModal none;
    MatchBoard b;
    b.Load();
    struct Case { const char* typed; bool derby; };
    // A derby must match the whole name: CITY ROVERS does not match, and an empty opponent is
    // never a derby.
    for (const Case& c : {Case{"city", true}, Case{"United", true}, Case{"CITY ROVERS", false}, Case{"", false}}) {
        b.txtOpponent.Text = c.typed;
        b.txtOpponent_Validate();
        EXPECT_EQ(b.txtOpponent.Text, QString(c.typed).toUpper());
        EXPECT_EQ(b.Derby, c.derby) << c.typed;
        // A derby raises the aggression minimum to 4; otherwise it is 0.
        EXPECT_EQ(b.DerbyMinimum, c.derby ? 4 : 0) << c.typed;
        EXPECT_EQ(b.labMessage.Text.startsWith("**DERBY MATCH** "), c.derby) << c.typed;
    }
}

// A typed opponent whose capital Windows-1252 lacks ("µ" gives a Greek capital, "ß" gives "SS") is
// kept as typed: the save writes no "?", the name reads back the same and still finds its derby.
TEST(MatchOrders, OpponentBeyondTheCodePageSurvivesASaveAndFindsItsDerby)
{
    struct Case {
        const char* typed;    // UTF-8
        const char* derby;    // as the team file holds it, Latin-1
        const char* stored;   // Latin-1
    };
    const Case cases[] = {
        {"\u00b5nchen", "\xb5nchen", "\xb5NCHEN"},
        {"stra\u00dfe", "STRA\xdf" "E", "STRA\xdf" "E"},
        {"\u00e9lan", "\xc9LAN", "\xc9LAN"},
    };
    for (const Case& c : cases) {
        OrdersEnv env;
        ScriptedModal none;
        // The second derby is replaced by the case's Latin-1 name, so the typed opponent has to
        // match it.
        env.WriteFile("team.Vyd",
                      QString(MatchEnv::kTeam).replace("Derby2=City", "Derby2=" + QString::fromLatin1(c.derby)));
        const QString stored = QString::fromLatin1(c.stored);
        {
            MatchBoard b;
            b.Load();
            b.txtOpponent.Text = QString::fromUtf8(c.typed);
            b.txtOpponent_Validate();
            EXPECT_EQ(b.txtOpponent.Text, stored) << c.typed;
            EXPECT_TRUE(b.Derby) << c.typed;
            b.SaveMatchOrders();
        }
        // The raw file is compared as Latin-1 bytes, so a character written as "?" would fail
        // here.
        EXPECT_TRUE(env.ReadFile("team.Vyd").contains("Opponent=" + QByteArray(c.stored) + "\r\n")) << c.typed;
        MatchBoard again;
        again.Load();
        EXPECT_EQ(again.txtOpponent.Text, stored) << c.typed;
        EXPECT_TRUE(again.Derby) << c.typed;
    }
}

TEST(MatchOrders, PositiveOptionOnlyForSw225)
{
    OrdersEnv env;
    ScriptedModal none;
    // Nine groups: keeper 01, sweeper 02, two in defence, two in midfield, three forwards, giving
    // SW-2-2-3.
    env.Team("[Match1]\nTeam=010021032042083093134144154\nSw225Positive=yes\n");
    {
        MatchBoard b;
        b.Load();
        EXPECT_EQ(b.labFormation.Text, "SW-2-2-3");
        EXPECT_FALSE(b.chkPositive.Visible);
        // Box hidden, so the file's "yes" is not kept and the save writes No.
        b.SaveMatchOrders();
    }
    EXPECT_EQ(Key("Match1", "Sw225Positive"), "No");

    // Forwards 16 and 12 are added, giving SW-2-2-5, the only formation that shows the box.
    env.Team("[Match1]\nTeam=010021032042083093134144154164124\nSw225Positive=yes\n");
    MatchBoard b;
    b.Load();
    EXPECT_EQ(b.labFormation.Text, "SW-2-2-5");
    EXPECT_TRUE(b.chkPositive.Visible);
    EXPECT_TRUE(b.chkPositive.Checked);
    // The offside box is hidden for this formation.
    EXPECT_FALSE(b.chkOffSide.Visible);
    EXPECT_EQ(b.PlayingStyle, "Positive");
    EXPECT_EQ(b.BonusText[1], "+5 FW, Positive Style");
    b.chkPositive.Checked = false;
    b.chkPositive_Click();
    EXPECT_EQ(b.PlayingStyle, "");
    EXPECT_EQ(b.BonusText[1], "");
    b.chkPositive.Checked = true;
    b.chkPositive_Click();
    b.SaveMatchOrders();
    EXPECT_EQ(Key("Match1", "Sw225Positive"), "Yes");
    // A changed formation hides the box: the option is then written as "No".
    MatchEnv::Move(b, {kFW, 4}, kList);
    EXPECT_FALSE(b.chkPositive.Visible);
    b.SaveMatchOrders();
    EXPECT_EQ(Key("Match1", "Sw225Positive"), "No");
}

// A section whose fixture keys and markers are blank (as a list built where none was leaves the
// sections it empties) shows the list's fixture and "  None"; left untouched, it writes none of
// them back. A line-up with blank keys is given its fixture's, and a section without the keys
// still gets every one.
TEST(MatchOrders, AVisitOfASectionWithBlanksWritesNothing)
{
    struct Case {
        const char* name;
        bool list;
        const char* team;
        const char* competition;  // the key after the visit, as read back
    };
    const Case cases[] = {
        {"emptied by the list", true, "", ""},
        {"blank markers, no list", false, "032113", ""},
        {"a line-up with blank keys", true, "032113", "CUP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrdersEnv env;
        ScriptedModal none;
        // The first and third cases have a fixture list, whose only fixture is at session 4 (the
        // session the tests run in), with competition CUP.
        gFixturesLoaded = c.list;
        gFixtures.assign(17, SessionFixturesRec{});
        FixtureRec f;
        f.Competition = "CUP";
        gFixtures[4].Fixtures.push_back(f);
        env.Team(QString("[Match1]\nTeam=%1\n").arg(c.team));
        {
            // A first visit writes the full section, which the next step then blanks.
            MatchBoard first;
            first.Load();
            first.SaveMatchOrders();
            IniFlushCache();
        }
        QString blanks = QString::fromLatin1(env.ReadFile("team.Vyd"));
        // Only the values are removed; the '\r' before each line break stays, so the file keeps
        // its line endings.
        for (const char* key : {"Opponent", "Venue", "Competition", "Marker1", "Marker2"})
            blanks.replace(QRegularExpression(QString("\\n%1=[^\\r\\n]*").arg(key)), QString("\n%1=").arg(key));
        env.WriteFile("team.Vyd", blanks);
        MatchBoard b;
        b.Load();
        EXPECT_EQ(b.cboComp.Text(), c.list ? "CUP" : "");
        EXPECT_EQ(b.cboMarker[1].Text(), "  None");
        b.SaveMatchOrders();
        IniFlushCache();
        const QByteArray after = env.ReadFile("team.Vyd");
        // When no key should be filled in, the second save must leave the file unchanged byte for
        // byte.
        if (*c.competition == '\0')
            EXPECT_EQ(QString::fromLatin1(after), blanks);
        // Only the line-up with blank keys gets the fixture's competition written back.
        EXPECT_EQ(Key("Match1", "Competition", "absent"), c.competition);
        EXPECT_EQ(Key("Match1", "Marker2", "absent"), "");
    }
    // The flag is global and is reset so later tests start without a fixture list.
    gFixturesLoaded = false;
}

TEST(MatchOrders, FixtureListGivesTheMatch)
{
    OrdersEnv env;
    ScriptedModal none;
    env.Team("[Match1]\nOpponent=OTHER\nVenue=AWAY\nCompetition=BOWL\n");
    gFixturesLoaded = true;
    gFixtures.assign(17, SessionFixturesRec{});
    FixtureRec f;
    // The fixture's opponent is padded to fifteen characters; the board shows it trimmed.
    f.Opponent = QString("City").leftJustified(15);
    f.Venue = "NEUT";
    f.Competition = "CUP";
    gFixtures[4].Fixtures.push_back(f);

    MatchBoard b;
    b.Load();
    EXPECT_EQ(b.txtOpponent.Text, "City");
    // The fixture's NEUT is shown and saved as NEUTRAL.
    EXPECT_EQ(b.cboWhere.Text(), "NEUTRAL");
    EXPECT_EQ(b.cboComp.Text(), "CUP");
    EXPECT_TRUE(b.Derby);
    // While the fixture list gives the match, its three fields are locked and the opponents button
    // is enabled.
    EXPECT_TRUE(b.cmdGetOpponentsEnabled);
    EXPECT_FALSE(b.txtOpponent.Enabled);
    EXPECT_FALSE(b.cboWhere.Enabled);
    EXPECT_FALSE(b.cboComp.Enabled);
    b.SaveMatchOrders();
    EXPECT_EQ(Key("Match1", "Venue"), "NEUTRAL");
    EXPECT_EQ(Key("Match1", "Competition"), "CUP");

    // No fixture for this match in the list: empty, and the window goes on.
    gMatchNo = 3;
    MatchBoard none3;
    none3.Load();
    EXPECT_EQ(none3.txtOpponent.Text, "");
    EXPECT_EQ(none3.cboWhere.Index, -1);
    EXPECT_EQ(none3.cboComp.Index, -1);
    // A session past the seventeen entries also loads, with an empty opponent.
    gSessionNo = 40;
    MatchBoard noSession;
    noSession.Load();
    EXPECT_EQ(noSession.txtOpponent.Text, "");

    // The globals are restored. Without a list, the fields show what the last save wrote and can
    // be edited.
    gFixturesLoaded = false;
    gSessionNo = 4;
    gMatchNo = 1;
    MatchBoard typed;
    typed.Load();
    EXPECT_EQ(typed.txtOpponent.Text, "City");  // what the last save wrote
    EXPECT_TRUE(typed.cmdGetOpponentsEnabled == false);
    EXPECT_TRUE(typed.txtOpponent.Enabled);
}

// ---------------------------------------------------------------- the squad for the match

struct SquadCase : MatchEnv {
    // n fit outfield players (DF and MF), keepers as given.
    void Squad(int outfield, int keepers, int discovered)
    {
        // Slot 0 is a placeholder; players start at slot 1.
        gSquad.assign(1, PlayerRec{});
        // Keepers take numbers 1 and 2 and outfield players start at 3, so the numbers never
        // clash.
        for (int k = 0; k < keepers; ++k)
            Add(1 + k, QString("KEEPER%1").arg(k), "GK", 8, "---");
        for (int i = 0; i < outfield; ++i)
            Add(3 + i, QString("PLAYER%1").arg(i), i % 2 ? "MF" : "DF", 7);
        // The Discovered count in the header limits how many schoolboys can still be discovered.
        WriteFile("team.Vyd", QString(kTeam).replace("Discovered=0", QString("Discovered=%1").arg(discovered)));
    }
    // Counts loan players by their name, N/L followed by the position.
    static int Loans(const QString& code)
    {
        int n = 0;
        for (std::size_t i = 1; i < gSquad.size(); ++i)
            n += gSquad[i].Name == "N/L " + code ? 1 : 0;
        return n;
    }
};

const char* const kKeeperMessage =
    "WE HAVEN'T GOT A GOALKEEPER\r\rBoss, looks like we have a major problem. We do not have a goalkeeper available "
    "for this fixture!!\r\rAs I could see that you were really busy I rang around the local non-league teams and "
    "have managed to find a loan keeper. I have paid the non-league team 240k and confirmed that he is available to "
    "play on Saturday. \r\rHe's not brilliant but I think he will do OK. I figure he's about a level one.\r\rWe could "
    "discover a schoolboy but remember VY rules mean you don't need to do this.";

TEST(MatchSquad, NoKeeperBringsALoanKeeper)
{
    SquadCase env;
    env.Squad(11, 0, 8);  // nothing left to discover
    ScriptedModal modal;
    modal.MsgBox(kKeeperMessage);
    MatchBoard b;
    b.Load();
    // The loan keeper brings the count to twelve, so no shortage message follows.
    ASSERT_EQ(modal.seen.size(), 1u);  // no shortage message: twelve counted
    EXPECT_EQ(modal.seen[0].text, kKeeperMessage);
    EXPECT_EQ(modal.seen[0].title, "Message from assistant manager");
    EXPECT_EQ(modal.seen[0].style, platform::vbExclamation);
    // The loan keeper is given number 80.
    const PlayerRec& loan = gSquad[DataGetPlayerDim(80)];
    EXPECT_EQ(loan.Name, "N/L GK");
    EXPECT_EQ(loan.Position, "GK");
    EXPECT_EQ(loan.Level, 1);
    EXPECT_EQ(loan.Age, 19);
    EXPECT_EQ(loan.ContractLength, 16);
    EXPECT_EQ(loan.Nation, "N/A");
    EXPECT_EQ(loan.BWCR, "--/--");
    // The loan is appended to the board's squad unpicked and is shown in the list.
    EXPECT_EQ(b.Squad.back().PlayerNo, 80);
    EXPECT_FALSE(b.Squad.back().Picked);
    EXPECT_EQ(b.Squad.back().Line, -1);
    EXPECT_TRUE(b.lstSquad.contains(loan.LongText));

    // The next window of the session finds him as an ordinary player.
    ScriptedModal quiet;
    // A second load finds the loan already in the squad and adds no other.
    MatchBoard next;
    next.Load();
    EXPECT_EQ(SquadCase::Loans("GK"), 1);
}

TEST(MatchSquad, ShortagesTable)
{
    struct Case {
        const char* what;
        int outfield, keepers, discovered;
        const char* message;  // start of the one box shown, "" for none
        int gk, ut, sw;       // loans added
    };
    // The allowance is 8 minus the discovered count, and never below none. For example, fit 8 with
    // allowance 2 makes 10, one short, so one UT and one SW loan are added.
    const Case cases[] = {
        {"keeper can be discovered", 11, 0, 0, "", 0, 0, 0},
        {"a second keeper does not count", 10, 2, 8, "", 0, 0, 0},
        {"fit 8, allowance 3", 7, 1, 5, "", 0, 0, 0},
        {"fit 8, allowance 2", 7, 1, 6,
         "WE HAVEN'T GOT ENOUGH PLAYERS\r\rBoss, looks like we have a major problem. We don't have enough players "
         "for this match!!! We only have 8 fit players available and can only discover 2 players. \r\rAs I could see "
         "that you were really busy I rang around the local non-league teams and have managed to find some loan "
         "players to fill the gap. I took 120k from the safe to pay for the player's services.",
         0, 1, 1},
        {"fit 9, allowance 1", 8, 1, 7, "WE HAVEN'T GOT ENOUGH PLAYERS\r\rBoss, looks like we have a major problem. "
         "We don't have enough players for this match!!! We only have 9 fit players available and can only discover "
         "one player. ", 0, 1, 1},
        {"more discovered than allowed counts as none", 9, 1, 10,
         "WE HAVEN'T GOT ENOUGH PLAYERS\r\rBoss, looks like we have a major problem. We don't have enough players "
         "for this match!!! We only have 10 fit players available and can't discover any players. \r\rAs I could "
         "see that you were really busy I rang around the local non-league teams and have managed to find some loan "
         "players to fill the gap. I took 120k from",
         0, 1, 1},
    };
    for (const Case& c : cases) {
        SquadCase env;
        env.Squad(c.outfield, c.keepers, c.discovered);
        ScriptedModal modal;
        // The box text is scripted only when the case expects one.
        if (*c.message)
            modal.MsgBox(c.message);
        MatchBoard b;
        b.Load();
        EXPECT_EQ(modal.seen.size(), *c.message ? 1u : 0u) << c.what;
        // The guard keeps the check from indexing an empty list when the count check above has
        // already failed.
        if (*c.message && !modal.seen.empty()) {
            EXPECT_TRUE(modal.seen[0].text.endsWith("We only have to pay for the players that you pick.\r\rWe could "
                                                    "discover a schoolboy but remember VY rules mean you don't need "
                                                    "to do this."))
                << c.what;
        }
        EXPECT_EQ(SquadCase::Loans("GK"), c.gk) << c.what;
        EXPECT_EQ(SquadCase::Loans("UT"), c.ut) << c.what;
        EXPECT_EQ(SquadCase::Loans("SW"), c.sw) << c.what;
        // The board's squad, without slot 0, holds the given players plus the loans.
        EXPECT_EQ(static_cast<int>(b.Squad.size()) - 1, c.outfield + c.keepers + c.gk + c.ut + c.sw) << c.what;
    }
}

TEST(MatchSquad, LoanNumbersStayTwoDigits)
{
    SquadCase env;
    env.Squad(7, 0, 8);
    // Number 99 is taken, yet the loans still start at 80 and stay two digits.
    MatchEnv::Add(99, "VETERAN", "FW", 9);  // fit 8, no keeper, nothing to discover
    ScriptedModal modal;
    // Both boxes are expected, the keeper's first.
    modal.MsgBox("WE HAVEN'T GOT A GOALKEEPER").MsgBox("WE HAVEN'T GOT ENOUGH PLAYERS");
    MatchBoard b;
    b.Load();
    QStringList loans;
    for (std::size_t i = 1; i < gSquad.size(); ++i) {
        if (gSquad[i].Name.startsWith("N/L")) {
            EXPECT_LE(gSquad[i].PlayerNo, 99);
            // The display text starts with the number, two digits wide.
            EXPECT_EQ(gSquad[i].DisplayText.left(2), QString::number(gSquad[i].PlayerNo));
            loans << QString::number(gSquad[i].PlayerNo);
        }
    }
    EXPECT_EQ(loans, (QStringList{"80", "81", "82", "83"}));  // GK, two UT, SW
    // Each can be picked and written as a two-digit group.
    b.lstSquadTag = 83;
    b.MovePlayer(kList, {kSW, 0});
    // Loan 83 on the sweeper line (1) is written as the group 831.
    EXPECT_EQ(b.GetTeamString(), "831");
}

TEST(MatchSquad, AvailabilityCaptainGamesAndMPs)
{
    MatchEnv env;
    MatchEnv::StandardSquad();
    // Player 9 is out for one match: he is missing from match 1's squad but present for match 2.
    gSquad[DataGetPlayerDim(9)].OutLeft = 1;
    gCaptainNo = 8;
    gSquad[DataGetPlayerDim(8)].CaptainGames = 4;
    // Total MPs 12. Match 1 spends 5, and match 3 spends 4 + 5 = 9.
    env.WriteFile("team.Vyd", QString(MatchEnv::kTeam).replace("MPS=30", "MPS=12") +
                                  "[Match1]\nOpponent=UNITED\nTeam=010083\nMPs3=5\n[Match2]\n[Match3]\nMPs0=4\nMPs4=5\n");
    ScriptedModal none;
    gMatchNo = 1;
    MatchBoard first;
    first.Load();
    EXPECT_EQ(first.SquadIndexOf(9), 0);
    // The board's own match is not counted: 12 - 9 = 3.
    EXPECT_EQ(first.labMpAvail.Text, "3");  // 12 - 9 of match 3

    gMatchNo = 2;
    MatchBoard second;
    second.Load();
    EXPECT_NE(second.SquadIndexOf(9), 0);
    // For match 2, 12 - 5 - 9 = -2, shown as 0.
    EXPECT_EQ(second.labMpAvail.Text, "0");  // 12 - 5 - 9: not -2
    // Match 1's team (010083) includes captain 8, so his captain games rise from 4 to 5.
    EXPECT_EQ(second.CaptainGames, 5);       // he captained match 1
    MatchEnv::Drop(second, 8, kMF, 0);
    EXPECT_EQ(second.labCaptainAvail.Text, QString::number(DataCaptBonus(8, 5)));
    // The two bonuses differ, so the check above shows that the count of five was used.
    EXPECT_NE(DataCaptBonus(8, 5), DataCaptBonus(8, 4));
}

// A cup tie beyond the league's matches is sent with the session's orders, so its MPs are spent
// from the same allowance as the others'.
TEST(MatchSquad, AFourthMatchSpendsFromTheSameMPs)
{
    MatchEnv env;
    MatchEnv::StandardSquad();
    env.WriteFile("team.Vyd", QString(MatchEnv::kTeam).replace("MPS=30", "MPS=12") +
                                  "[Match1]\n[Match2]\nMPs1=2\n[Match3]\n[Match4]\nMPs0=7\n");
    // One fixture list per session, indexed by session number.
    gFixtures.assign(static_cast<std::size_t>(gNoSessions) + 1, SessionFixturesRec{});
    auto& session = gFixtures[static_cast<std::size_t>(gSessionNo)].Fixtures;
    // Four fixtures this session, so four matches share the allowance.
    for (const char* competition : {"LEAGUE", "CUP", "BOWL", "LEAGUE CUP"})
        session.push_back(FixtureRec{.Competition = competition});
    gFixturesLoaded = true;
    ASSERT_EQ(GetSessionMatchCount(gSessionNo), 4);
    ScriptedModal none;
    gMatchNo = 1;
    MatchBoard b;
    b.Load();
    EXPECT_EQ(b.labMpAvail.Text, "3");  // 12 - 2 of match 2 - 7 of match 4
    // The fixture list is cleared so later tests do not see these fixtures.
    ClearFixtureList();
}

} // namespace
