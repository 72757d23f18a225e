// The Coaching & Scouting orders read from and written back to the team file by the tab.
#include "ClubTestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// One expected key: the section, the key and the text the file should hold for it.
struct KeyCase {
    const char *section, *key, *value;
};

// Checks each listed key against the given file, which is the team file unless another is passed.
// A failure names its section and key, so one call can check many keys and still show which one
// failed.
void ExpectKeys(std::initializer_list<KeyCase> keys, const QString& file = gTeamFile)
{
    // The expected value is read as Latin-1 text. Where a key should be missing, the later tests
    // pass "<absent>" as its value.
    for (const KeyCase& k : keys)
        EXPECT_EQ(ClubEnv::Key(k.section, k.key, file), QString::fromLatin1(k.value)) << k.section << " " << k.key;
}

// Loads the unchanged orders and checks that each control shows what the file holds. It then
// leaves and checks that every key is written back as it was. A second load and leave must give a
// byte-identical squad file.
TEST(Tab1Orders, EveryOrderIsShownAndWrittenBackAsItWas)
{
    ClubEnv env;
    env.Open();
    frmTab1* tab = env.Load();

    EXPECT_EQ(tab->Tag, "Loaded");
    EXPECT_EQ(tab->cmdSession->text(), "4...");
    // The 3.5 comes from the orders' SPS key, the same key that SpsToCashWithAndWithoutConversion
    // replaces.
    EXPECT_EQ(tab->labSpAvail->text(), "3.5");
    EXPECT_EQ(tab->fmePP->title(), "Physio department - 4 points");
    EXPECT_EQ(tab->cboCoach[1]->currentText(), ClubEnv::No(4).DisplayText);
    EXPECT_EQ(tab->labCoachResult[1]->text(), "Level 8 to 10");
    // Row 2 is P/S coaching, so its label names the kind of coaching instead of a level change.
    EXPECT_EQ(tab->labCoachResult[2]->text(), "P/S Coaching");
    EXPECT_EQ(tab->cboCoachPS[2]->currentText(), "P/S");
    EXPECT_EQ(tab->txtCoachSP[3]->text(), "");
    // Used SPs are the rows' sum: 2.00 for row 1 plus 1.00 for row 2 gives 3.00.
    EXPECT_EQ(tab->labSpUsed->text(), "3.00");
    // What is left for cash is the available less the used: 3.5 - 3.00 = 0.5.
    EXPECT_EQ(tab->labSP2Cash->text(), "0.5");
    EXPECT_TRUE(tab->chkConvertToCash->isChecked());
    EXPECT_EQ(ClubEnv::No(4).Level, 10);
    EXPECT_EQ(ClubEnv::No(2).Level, 11);
    EXPECT_EQ(tab->txtTactical->text(), "20");
    EXPECT_TRUE(tab->chkPitch->isChecked());
    EXPECT_TRUE(tab->chkPhysio->isChecked());
    // Index 1 is HURT, the player the saved PhysioPlayerNo names.
    EXPECT_EQ(tab->cboPhysio->currentIndex(), 1);
    EXPECT_EQ(ClubEnv::No(3).Level, 4);
    EXPECT_EQ(ClubEnv::No(3).OutLeft, 0);
    EXPECT_EQ(tab->cboYouthPos->currentText(), "MF");
    EXPECT_EQ(tab->txtCash->text(), "12.50");
    EXPECT_EQ(tab->cboCaptain->currentText(), ClubEnv::No(7).DisplayText);
    EXPECT_EQ(tab->txtCaptGame->text(), "15");
    EXPECT_EQ(tab->labCaptBonus->text(), "5");  // 15 games: 3, aged 31: 2
    EXPECT_EQ(tab->cboPenalties->currentText(), ClubEnv::No(2).DisplayText);
    EXPECT_EQ(tab->cmdScout[1]->text(), "#1 - Scout a team");
    EXPECT_EQ(tab->cboScoutTeam[1]->currentText(), "UNITED");
    EXPECT_EQ(tab->cboScoutOpp[1]->currentText(), "CITY");
    EXPECT_EQ(tab->cboScoutVenue[1]->currentText(), "Away");
    EXPECT_EQ(tab->cmdScout[2]->text(), "#2 - European scouting");
    // A European trip hides the team list and uses the free-text boxes for both teams.
    EXPECT_TRUE(tab->cboScoutTeam[2]->isHidden());
    EXPECT_EQ(tab->txtScout[2]->text(), "AJAX");
    EXPECT_EQ(tab->txtScoutAt[2]->text(), "PORTO");
    // The session button stays enabled because the file's LastSessionInfo is No;
    // SessionButtonFollowsTheFile shows Yes disabling it.
    EXPECT_TRUE(tab->cmdSession->isEnabled());
    EXPECT_EQ(tab->labStat[0]->text(), "8");

    env.Leave();
    // Every key comes back as loaded, including SupportersClub, YouthInvest and NewSeats. The None
    // row 6 is written with an empty SP and "No". ScoutNo1 3 and ScoutOppNo1 5 are the team
    // numbers of UNITED and CITY, and the European trip keeps 49 for both numbers.
    ExpectKeys({
        {"Team", "SessionNo", "4"}, {"Team", "CashSent", "12.50"}, {"Team", "CaptainPlayerNo", "7CF SMITH"},
        {"Team", "PenaltyPlayerNo", "2 R*BAKER"}, {"Team", "CaptainChanged", "No"},
        {"Coaching", "CoachPlayerNo1", "4  *CLARKE"}, {"Coaching", "CoachPlayerSP1", "2.00"},
        {"Coaching", "CoachPlayerPS1", "No"}, {"Coaching", "CoachPlayerNo2", "2 R*BAKER"},
        {"Coaching", "CoachPlayerSP2", "1.00"}, {"Coaching", "CoachPlayerPS2", "P/S"},
        {"Coaching", "CoachPlayerNo6", "None"}, {"Coaching", "CoachPlayerSP6", ""}, {"Coaching", "CoachPlayerPS6", "No"},
        {"Coaching", "ConvertToCash", "Yes"}, {"Coaching", "SPS2Cash", "0.5"},
        {"Financial", "TacticalPloys", "20"}, {"Financial", "SupportersClub", "5"}, {"Financial", "YouthInvest", "10"},
        {"Financial", "NewSeats", "300"}, {"Financial", "PitchModifications", "Yes"},
        {"Physio", "UsePhysio", "Yes"}, {"Physio", "PhysioPlayerNo", "3   HURT"},
        {"YouthPlayer", "YouthPlayerName", "KEANE"}, {"YouthPlayer", "YouthPlayerPos", "MF"},
        {"YouthPlayer", "YouthPlayerNat", "IRL"},
        {"Scouting", "ScoutType1", "Team"}, {"Scouting", "ScoutNo1", "3"}, {"Scouting", "ScoutName1", "UNITED"},
        {"Scouting", "ScoutOppNo1", "5"}, {"Scouting", "ScoutOppName1", "CITY"}, {"Scouting", "ScoutVenue1", "Away"},
        {"Scouting", "ScoutInfo1", "15"}, {"Scouting", "ScoutType2", "Europe"}, {"Scouting", "ScoutNo2", "49"},
        {"Scouting", "ScoutName2", "AJAX"}, {"Scouting", "ScoutOppNo2", "49"}, {"Scouting", "ScoutOppName2", "PORTO"},
        {"Scouting", "ScoutVenue2", "Neutral"}, {"Scouting", "ScoutInfo2", "0"},
    });
    // Nothing changed, yet the backup holds what a next session's file may lack.
    ExpectKeys({{"Backup Settings", "PenaltyPlayerNo", "2 R*BAKER"}, {"Backup Settings", "YouthPlayerName", "KEANE"}},
               gAuxFile);
    // The squad carries the coached and the treated levels; the matches out stay as saved.
    const QByteArray first = env.ReadFile("Files/ROVERS.Vyd");
    // CLARKE's squad row is saved at his coached level 10 instead of the 8 he had.
    EXPECT_TRUE(first.contains("\r\n4,CLARKE,19,10,8,"));
    EXPECT_TRUE(first.contains("\r\n3,HURT,26,4,6,P,MF,----,99,I,"));

    // Coming back reads the same orders, and leaving again writes the same file.
    env.Load();
    env.Leave();
    // Byte equality shows the second visit neither coaches CLARKE again from 10 nor treats HURT
    // again from 4.
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), first);
}

// Without a [Coaching] section every row loads empty. A squad that still holds CLARKE's coached 10
// goes back to 8, so a previous visit's coaching is undone.
TEST(Tab1Orders, AFileWithoutCoachingKeysLoadsEmptyRowsAndUndoesOldCoaching)
{
    ClubEnv env;
    QString orders = QString::fromLatin1(kClubOrders);
    // The pattern removes "[Coaching]" and everything up to the next "[", which is the whole
    // section up to the next header.
    orders.replace(QRegularExpression("\\[Coaching\\][^\\[]*"), QString());
    QString squad = QString::fromLatin1(kClubSquad);
    squad.replace("4,CLARKE,19,8,8,", "4,CLARKE,19,10,8,");  // coached in an earlier visit
    env.Open(orders, squad);
    frmTab1* tab = env.Load();
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(tab->cboCoach[i]->currentText(), "None") << i;
        EXPECT_EQ(tab->cboCoachPS[i]->currentText(), "No") << i;
        EXPECT_EQ(tab->txtCoachSP[i]->text(), "") << i;
    }
    // The load brings CLARKE back to 8 even though no coaching key names him.
    EXPECT_EQ(ClubEnv::No(4).Level, 8);
    // With nothing coached, all 3.5 SPs are left over, and the convert box starts unticked as the
    // file holds no ConvertToCash.
    EXPECT_EQ(tab->labSP2Cash->text(), "3.5");
    EXPECT_FALSE(tab->chkConvertToCash->isChecked());

    env.Leave();
    ExpectKeys({{"Coaching", "CoachPlayerNo1", "None"}, {"Coaching", "CoachPlayerPS1", "No"},
                {"Coaching", "CoachPlayerSP1", ""}, {"Coaching", "ConvertToCash", "No"},
                {"Coaching", "SPS2Cash", "3.5"}});
    // An empty SP is written as "CoachPlayerSP1= " with a trailing space, yet ExpectKeys above
    // reads it as empty.
    EXPECT_TRUE(env.ReadFile("Files/ROVERS.Vyd").contains("CoachPlayerSP1= \r\n"));
}

// Keys naming players the lists do not offer load as None and are written back as None. WOOD,
// number 10 GONE, not in the squad, and HURT, injured and missing from the coaching lists, are the
// examples.
TEST(Tab1Orders, CoachingKeysNamingNobodyCoachableLoadAsNone)
{
    ClubEnv env;
    QString orders = QString::fromLatin1(kClubOrders);
    orders.replace("CoachPlayerNo1=4  *CLARKE", "CoachPlayerNo1=4");  // a bare number names him too
    // The three rows land in slots 3 to 5, which hold None in the default orders.
    orders.replace("CoachPlayerNo3=None", "CoachPlayerNo3=10 WOOD\nCoachPlayerNo4=55 GONE\nCoachPlayerNo5=3   HURT");
    env.Open(orders);
    frmTab1* tab = env.Load();
    EXPECT_EQ(tab->cboCoach[1]->currentText(), ClubEnv::No(4).DisplayText);
    for (int i : {3, 4, 5})
        EXPECT_EQ(tab->cboCoach[i]->currentText(), "None") << i;
    // WOOD keeps his level 9, so his refused row gives him nothing.
    EXPECT_EQ(ClubEnv::No(10).Level, 9);
    env.Leave();
    // Rows are written as the lists show them, so row 1's bare "4" comes back in the list's full
    // "4  *CLARKE" form.
    ExpectKeys({{"Coaching", "CoachPlayerNo1", "4  *CLARKE"}, {"Coaching", "CoachPlayerNo3", "None"},
                {"Coaching", "CoachPlayerNo4", "None"}, {"Coaching", "CoachPlayerNo5", "None"}});
}

// Each case replaces the coaching rows and the available SPs. It then checks the left-over label,
// the convert box and the two keys written on leave.
TEST(Tab1Orders, SpsToCashWithAndWithoutConversion)
{
    struct Case {
        const char* available;
        const char* coaching;  // replaces the coached rows
        const char* convertInFile;
        const char* leftOver;
        bool enabled, ticked;
        const char *convertWritten, *sps2Cash;
    };
    // First case: 3.5 available less 2.00 used leaves 1.5. Third and fourth cases: 2.00 + 1.00 =
    // 3.00 used leaves 0.5, and only the ticked case writes that 0.5 as SPS2Cash.
    const Case cases[] = {
        {"3.5", "CoachPlayerNo1=4\nCoachPlayerSP1=2.00", "No", "1.5", true, false, "No", "1.5"},
        {"3.5", "CoachPlayerNo1=4\nCoachPlayerSP1=2.00", "Yes", "1.5", true, true, "Yes", "1.5"},
        {"3.5", "CoachPlayerNo1=4\nCoachPlayerSP1=2.00\nCoachPlayerNo2=2\nCoachPlayerSP2=1.00\nCoachPlayerPS2=P/S",
         "No", "0.5", true, false, "No", "0"},
        {"3.5", "CoachPlayerNo1=4\nCoachPlayerSP1=2.00\nCoachPlayerNo2=2\nCoachPlayerSP2=1.00\nCoachPlayerPS2=P/S",
         "Yes", "0.5", true, true, "Yes", "0.5"},
        // Nothing left: the box cannot be ticked.
        {"3", "CoachPlayerNo1=4\nCoachPlayerSP1=2.00\nCoachPlayerNo2=5\nCoachPlayerSP2=1.00", "Yes", "0", false,
         false, "No", "0"},
    };
    for (const Case& c : cases) {
        // The trace names a failing case by its coaching rows and the file's convert choice.
        SCOPED_TRACE(std::string(c.coaching) + " convert " + c.convertInFile);
        ClubEnv env;
        QString orders = QString::fromLatin1(kClubOrders);
        // Replaces the whole Coaching section with the case's rows and its ConvertToCash. The
        // blank line that follows keeps it apart from the next section.
        orders.replace(QRegularExpression("\\[Coaching\\][^\\[]*"),
                       QStringLiteral("[Coaching]\n") + c.coaching + "\nConvertToCash=" + c.convertInFile + "\n\n");
        // The SPS key sets the SPs available to the case.
        orders.replace("SPS=3.5", QStringLiteral("SPS=") + c.available);
        env.Open(orders);
        frmTab1* tab = env.Load();
        EXPECT_EQ(tab->labSP2Cash->text(), c.leftOver);
        EXPECT_EQ(tab->chkConvertToCash->isEnabled(), c.enabled);
        EXPECT_EQ(tab->chkConvertToCash->isChecked(), c.ticked);
        env.Leave();
        ExpectKeys({{"Coaching", "ConvertToCash", c.convertWritten}, {"Coaching", "SPS2Cash", c.sps2Cash}});
    }
}

// The physio points set the frame's caption, with "point" singular for 1. They also decide whether
// the checkbox and the list are enabled, how many entries the list holds and which player is
// saved.
TEST(Tab1Orders, PhysioPointsSetTheFrameAndTheList)
{
    struct Case {
        const char* pps;
        const char* caption;
        bool physioEnabled, listEnabled;
        int listCount;
        const char* written;
    };
    // 0 points disables both controls. 1 point enables only the checkbox and leaves the list empty
    // and saved as nobody. 2 points fill the list with two entries and keep HURT.
    const Case cases[] = {
        {"0", "Physio department - 0 points", false, false, 0, ""},
        {"1", "Physio department - 1 point", true, false, 0, ""},
        {"2", "Physio department - 2 points", true, true, 2, "3   HURT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pps);
        ClubEnv env;
        QString orders = QString::fromLatin1(kClubOrders);
        orders.replace("PPS=4", QStringLiteral("PPS=") + c.pps);
        env.Open(orders);
        frmTab1* tab = env.Load();
        EXPECT_EQ(tab->fmePP->title(), c.caption);
        EXPECT_EQ(tab->chkPhysio->isEnabled(), c.physioEnabled);
        EXPECT_EQ(tab->cboPhysio->isEnabled(), c.listEnabled);
        EXPECT_EQ(tab->cboPhysio->count(), c.listCount);
        env.Leave();
        ExpectKeys({{"Physio", "PhysioPlayerNo", c.written}});
    }

    // Two points and nobody out for the season: an empty, disabled list, saved as nobody.
    ClubEnv env;
    QString squad = QString::fromLatin1(kClubSquad);
    // HURT's 99 matches out become 40, so he no longer counts as out for the season and the list
    // has nobody to offer.
    squad.replace("3,HURT,26,6,6,P,MF,----,99,I,", "3,HURT,26,6,6,P,MF,----,40,I,");
    QString orders = QString::fromLatin1(kClubOrders);
    orders.replace("PPS=4", "PPS=2");
    env.Open(orders, squad);
    frmTab1* tab = env.Load();
    EXPECT_FALSE(tab->cboPhysio->isEnabled());
    EXPECT_EQ(tab->cboPhysio->count(), 0);
    env.Leave();
    ExpectKeys({{"Physio", "PhysioPlayerNo", ""}});
}

// The button shows the session number followed by "...", and LastSessionInfo=Yes disables it. The
// number is written back unchanged.
TEST(Tab1Orders, SessionButtonFollowsTheFile)
{
    ClubEnv env;
    QString orders = QString::fromLatin1(kClubOrders);
    orders.replace("SessionNo=4", "SessionNo=12");
    orders.replace("LastSessionInfo=No", "LastSessionInfo=Yes");
    env.Open(orders);
    frmTab1* tab = env.Load();
    EXPECT_EQ(tab->cmdSession->text(), "12...");
    EXPECT_FALSE(tab->cmdSession->isEnabled());
    env.Leave();
    ExpectKeys({{"Team", "SessionNo", "12"}});
}

// An unknown trip type ("Bus") loads as a team trip, and a team not in the league list (WANDERERS)
// loads as " None". That trip is written with number 0 and the name "None". A player trip keeps
// CITY with its number 5 and its free-text opponent PORTO with number 0, and its venue is fixed to
// a disabled "Home".
TEST(Tab1Orders, UnknownTripTypesAndTeamsLoadAsTeamTripsWithNone)
{
    ClubEnv env;
    QString orders = QString::fromLatin1(kClubOrders);
    orders.replace("ScoutType1=Team", "ScoutType1=Bus");
    orders.replace("ScoutName1=UNITED", "ScoutName1=WANDERERS");
    orders.replace("ScoutType2=Europe", "ScoutType2=Player");
    orders.replace("ScoutName2=AJAX", "ScoutName2=CITY");
    env.Open(orders);
    frmTab1* tab = env.Load();
    EXPECT_EQ(tab->cboScoutTeam[1]->currentText(), " None");
    EXPECT_EQ(tab->cmdScout[2]->text(), "#2 - Scout a player");
    EXPECT_EQ(tab->labScoutDesc[2]->text(), "Player's name :");
    EXPECT_EQ(tab->cboScoutVenue[2]->currentText(), "Home");
    EXPECT_FALSE(tab->cboScoutVenue[2]->isEnabled());
    // The team lists are sorted, " None" first, each entry with its team number.
    EXPECT_EQ(tab->cboScoutOpp[1]->itemText(1), "ATHLETIC");
    // Each list entry carries its team number as item data: 8 for ATHLETIC.
    EXPECT_EQ(tab->cboScoutOpp[1]->itemData(1).toInt(), 8);
    env.Leave();
    ExpectKeys({{"Scouting", "ScoutType1", "Team"}, {"Scouting", "ScoutNo1", "0"}, {"Scouting", "ScoutName1", "None"},
                {"Scouting", "ScoutType2", "Player"}, {"Scouting", "ScoutNo2", "5"}, {"Scouting", "ScoutName2", "CITY"},
                {"Scouting", "ScoutOppNo2", "0"}, {"Scouting", "ScoutOppName2", "PORTO"},
                {"Scouting", "ScoutVenue2", "Home"}});
}

// A league list holding only the empty slot at index 0 puts the tab in free-text scouting. The
// load shows one information box, disables the scout buttons and leaves the team lists hidden and
// empty. The names come from the file into the text boxes, and the team numbers from the file are
// written back as they were.
TEST(Tab1Orders, FreeTextScoutingWarnsAndKeepsTheTeamNumbers)
{
    ClubEnv env;
    gLeagueTeamNames = {QString()};
    gLeagueTeamNos = {0};
    env.Open();
    // Queues the message box that the load is expected to show, matched by its text.
    env.modal.MsgBox("Please note that this mode of using Gafferly is not 100% compatible with Brackenfold Ledgeron. "
                     "If you are not using supplied .vyd files then you should ensure that you also enter any "
                     "details of scouting in the messages to GM section.");
    frmTab1* tab = env.Load();
    // Exactly one box is shown, with the title and the style checked next.
    ASSERT_EQ(env.modal.seen.size(), 1u);
    EXPECT_EQ(env.modal.seen[0].title, "Scouting warning");
    EXPECT_EQ(env.modal.seen[0].style, platform::vbInformation);
    EXPECT_FALSE(tab->cmdScout[1]->isEnabled());
    EXPECT_TRUE(tab->cboScoutTeam[1]->isHidden());
    EXPECT_EQ(tab->cboScoutTeam[1]->count(), 0);
    EXPECT_EQ(tab->labScoutDesc[2]->text(), "Versus ( or Player Name ) :");
    EXPECT_EQ(tab->txtScout[1]->text(), "UNITED");
    EXPECT_EQ(tab->txtScoutAt[2]->text(), "PORTO");
    env.Leave();
    // The European trip of slot 2 is written as a team trip, while its number 49 is kept.
    ExpectKeys({{"Scouting", "ScoutType1", "Team"}, {"Scouting", "ScoutName1", "UNITED"},
                {"Scouting", "ScoutOppName1", "CITY"}, {"Scouting", "ScoutVenue1", "Away"},
                {"Scouting", "ScoutType2", "Team"}, {"Scouting", "ScoutName2", "AJAX"},
                {"Scouting", "ScoutNo2", "49"}, {"Scouting", "ScoutOppNo1", "5"}});
}

TEST(Tab1Orders, AnEmptyYouthOrderStaysEmpty)
{
    ClubEnv env;
    QString orders = QString::fromLatin1(kClubOrders);
    orders.replace("YouthPlayerName=KEANE\nYouthPlayerPos=MF\nYouthPlayerNat=IRL",
                   "YouthPlayerName=\nYouthPlayerPos=\nYouthPlayerNat=");
    env.Open(orders);
    frmTab1* tab = env.Load();
    // An empty position loads as no selection (index -1) rather than as the list's first entry.
    EXPECT_EQ(tab->cboYouthPos->currentIndex(), -1);
    // Only positions open to youngsters are offered.
    EXPECT_EQ(tab->cboYouthPos->findText("MF/A"), -1);
    EXPECT_NE(tab->cboYouthPos->findText("SW"), -1);
    env.Leave();
    // The empty position is written back empty, and the auxiliary file's backup gets neither the
    // youth name nor the position.
    ExpectKeys({{"YouthPlayer", "YouthPlayerPos", ""}});
    // No youth player to keep: the backup has none either.
    ExpectKeys({{"Backup Settings", "YouthPlayerName", "<absent>"}, {"Backup Settings", "YouthPlayerPos", "<absent>"}},
               gAuxFile);
}

// The backup in the auxiliary file holds the team file's penalty taker and youth player after
// every leave, changed or not: it is what opening a next session's file that lacks them puts
// back. A backup already in place is not written again, and nothing is kept where nothing is.
TEST(Tab1Orders, TheBackupHoldsThePenaltyTakerAndYouthPlayerChangedOrNot)
{
    // A backup in a layout of its own, with a leading comment line and spaces around one "=". Its
    // values already match, so it must be left byte for byte.
    const QByteArray held = "; the manager's own line\r\n[Backup Settings]\r\nPenaltyPlayerNo = 2 R*BAKER\r\n"
                            "YouthPlayerName=KEANE\r\nYouthPlayerPos=MF\r\nYouthPlayerNat=IRL\r\n";
    // The backup as written where there was none: the section alone with its four keys.
    const QByteArray full = "[Backup Settings]\r\nPenaltyPlayerNo=2 R*BAKER\r\nYouthPlayerName=KEANE\r\n"
                            "YouthPlayerPos=MF\r\nYouthPlayerNat=IRL\r\n";
    struct Case {
        const char* what;
        const char* aux;        // nullptr: none
        bool empty;             // the file has neither a penalty taker nor a youth player
        QByteArray after;       // the auxiliary file after a leave; empty: none
    } const cases[] = {
        {"no auxiliary file yet", nullptr, false, full},
        {"the backup in place, in its own layout", held.constData(), false, held},
        {"an older session's backup",
         "[Jotter]\r\nCall the bank.\r\n\r\n[Backup Settings]\r\nPenaltyPlayerNo=9 GONE\r\nYouthPlayerName=\r\n",
         false,
         "[Jotter]\r\nCall the bank.\r\n\r\n[Backup Settings]\r\nPenaltyPlayerNo=2 R*BAKER\r\nYouthPlayerName=KEANE\r\n"
         "YouthPlayerPos=MF\r\nYouthPlayerNat=IRL\r\n"},
        {"nothing to keep", nullptr, true, ""},
    };
    for (const Case& c : cases) {
        ClubEnv env;
        QString orders = QString::fromLatin1(kClubOrders);
        // The empty case blanks both the youth player and the penalty taker, so the backup has
        // nothing to keep.
        if (c.empty)
            orders.replace("YouthPlayerName=KEANE\nYouthPlayerPos=MF\nYouthPlayerNat=IRL", "YouthPlayerName=")
                .replace("PenaltyPlayerNo=2 R*BAKER", "PenaltyPlayerNo=");
        env.Open(orders);
        if (c.aux)
            env.WriteFile("Files/ROVERS.Aux", c.aux);
        env.Load();
        env.Leave();
        // The files on disk are read only after ProfileFlushAll reports success.
        ASSERT_TRUE(platform::ProfileFlushAll());
        // The auxiliary file must exist exactly when the case expects content in it.
        EXPECT_EQ(QFile::exists(gAuxFile), !c.after.isEmpty()) << c.what;
        if (!c.after.isEmpty())
            EXPECT_EQ(env.ReadFile("Files/ROVERS.Aux"), c.after) << c.what;
    }

    // A change goes into the backup with the team file.
    ClubEnv env;
    env.Open();
    frmTab1* tab = env.Load();
    // Picks SMITH as penalty taker by his list text and types a new youth name, so both orders
    // differ from the file.
    tab->cboPenalties->setCurrentIndex(tab->cboPenalties->findText(ClubEnv::No(7).DisplayText));
    tab->txtYouthName->setText("BRADY");
    env.Leave();
    ExpectKeys({{"Team", "PenaltyPlayerNo", "7CF SMITH"}, {"YouthPlayer", "YouthPlayerName", "BRADY"}});
    // The backup takes the two changed values and keeps the unchanged position and nationality
    // beside them.
    ExpectKeys({{"Backup Settings", "PenaltyPlayerNo", "7CF SMITH"}, {"Backup Settings", "YouthPlayerName", "BRADY"},
                {"Backup Settings", "YouthPlayerPos", "MF"}, {"Backup Settings", "YouthPlayerNat", "IRL"}},
               gAuxFile);
}

// A backup the auxiliary file cannot take (read-only media) is told, and the orders it copies are
// saved all the same: the leave goes on. The next leave tries again.
TEST(Tab1Orders, ABackupThatCannotBeWrittenIsToldAndStopsNothing)
{
    ClubEnv env;
    env.Open();
    // A stale backup naming a penalty taker other than the team file's.
    env.WriteFile("Files/ROVERS.Aux", "[Backup Settings]\r\nPenaltyPlayerNo=9 GONE\r\n");
    // Read permission only, so nothing can be written to the auxiliary file.
    ASSERT_TRUE(QFile(gAuxFile).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    frmTab1* tab = env.Load();
    tab->txtTactical->setText("30");
    // The leave is expected to show the write error.
    env.modal.MsgBox("ERROR WRITING TO INI FILE");
    env.Leave();
    // Done checks that every queued box was shown; the last one's text must name the auxiliary
    // file's path.
    ASSERT_TRUE(env.modal.Done());
    EXPECT_TRUE(env.modal.seen.back().text.contains(gAuxFile)) << env.modal.seen.back().text.toStdString();
    // The team file still takes the tactical change made before the failed backup.
    ExpectKeys({{"Financial", "TacticalPloys", "30"}});
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Aux"), QByteArray("[Backup Settings]\r\nPenaltyPlayerNo=9 GONE\r\n"));

    // With write permission back, the next load and leave replace the stale penalty taker with the
    // team file's.
    ASSERT_TRUE(QFile(gAuxFile).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    env.Load();
    env.Leave();
    ExpectKeys({{"Backup Settings", "PenaltyPlayerNo", "2 R*BAKER"}}, gAuxFile);
}

} // namespace
