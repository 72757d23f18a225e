// What the manager sees and changes on the Coaching & Scouting tab.
#include "ClubTestEnv.h"

#include "club/ui/ClubWidgets.h"
#include "core/ui/TabManagement.h"
#include "platform/WindowServices.h"
#include "support/WidgetDump.h"
#include "support/TabKeys.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

int ListPos(QComboBox* combo, int playerNo)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).left(2).trimmed().toInt() == playerNo)
            return i;
    return -1;
}

void Choose(QComboBox* combo, int playerNo) { combo->setCurrentIndex(ListPos(combo, playerNo)); }

void EnterSps(frmTab1* tab, int row, const QString& sps)
{
    tab->txtCoachSP_GotFocus(row);
    tab->txtCoachSP[row]->setText(sps);
    tab->txtCoachSP_Validate(row);
}

TEST(CoachingRows, ACoachedPlayerGainsHisLevelsAndTheStatisticsFollow)
{
    ClubEnv env;
    env.Open();
    frmTab1* tab = env.Load();
    EXPECT_EQ(tab->labStat[1]->text(), "69");  // 14+11+4+10+6+15+0+9, treated and coached

    Choose(tab->cboCoach[3], 5);  // PRICE, MF, cost 1, one level a session
    EXPECT_EQ(tab->txtCoachSP[3]->text(), "");
    EnterSps(tab, 3, "1");
    EXPECT_EQ(tab->txtCoachSP[3]->text(), "1.00");
    EXPECT_EQ(tab->labCoachResult[3]->text(), "Level 6 to 7");
    EXPECT_EQ(ClubEnv::No(5).Level, 7);
    EXPECT_EQ(tab->labStat[1]->text(), "70");
    // His entry in every list shows the new level.
    EXPECT_EQ(tab->cboCoach[6]->itemText(ListPos(tab->cboCoach[6], 5)), ClubEnv::No(5).DisplayText);
    EXPECT_EQ(tab->cboCaptain->itemText(ListPos(tab->cboCaptain, 5)), ClubEnv::No(5).DisplayText);
    EXPECT_EQ(tab->labSpUsed->text(), "4.00");
    EXPECT_EQ(club::PaintOf(tab->labSpUsed), club::Orange());  // more than the 3.5 available

    // A refused order is marked and leaves the player as he was.
    EnterSps(tab, 3, "2");
    EXPECT_EQ(tab->labCoachResult[3]->text(), "ERROR!");
    EXPECT_EQ(club::PaintOf(tab->txtCoachSP[3]), club::Orange());
    EXPECT_EQ(ClubEnv::Status(), "You cannot coach this player more than 1 level in a session...");
    EXPECT_EQ(ClubEnv::No(5).Level, 7);
    tab->txtCoachSP_GotFocus(3);
    EXPECT_EQ(club::PaintOf(tab->txtCoachSP[3]), club::WindowColour());

    // P/S coaching gives no levels.
    tab->cboCoachPS[3]->setCurrentIndex(1);
    EXPECT_EQ(tab->labCoachResult[3]->text(), "P/S Coaching");
    EXPECT_EQ(ClubEnv::No(5).Level, 6);
    EXPECT_EQ(ClubEnv::Status(), "");
}

TEST(CoachingRows, ChangingARowWithdrawsExactlyThePlayerItHeld)
{
    ClubEnv env;
    env.Open();
    frmTab1* tab = env.Load();
    // HURT, injured, stands before CLARKE in the squad and is missing from the coaching lists.
    ASSERT_EQ(ListPos(tab->cboCoach[1], 3), -1);
    EXPECT_EQ(tab->Board().CoachRowPlayer(1), DataGetPlayerDim(4));
    tab->cboCoach[1]->setCurrentIndex(0);
    EXPECT_EQ(ClubEnv::No(4).Level, 8);
    EXPECT_EQ(ClubEnv::No(3).Level, 4);  // still treated
    EXPECT_EQ(tab->txtCoachSP[1]->text(), "");
    EXPECT_EQ(tab->Board().CoachRowPlayer(1), 0);

    // A new player resets the row's P/S choice and SPs before the rules run.
    Choose(tab->cboCoach[2], 5);
    EXPECT_EQ(tab->cboCoachPS[2]->currentText(), "No");
    EXPECT_EQ(tab->txtCoachSP[2]->text(), "");
    EXPECT_EQ(tab->labCoachResult[2]->text(), "");
    EXPECT_EQ(tab->Board().CoachRowPlayer(2), DataGetPlayerDim(5));
}

TEST(CoachingRows, APlayerIsCoachedInOneRowOnly)
{
    ClubEnv env;
    env.Open();
    frmTab1* tab = env.Load();
    Choose(tab->cboCoach[3], 4);  // CLARKE is coached in row 1
    EXPECT_EQ(tab->cboCoach[3]->currentText(), "None");
    EXPECT_EQ(ClubEnv::Status(), "You are already coaching this player...");
    EXPECT_EQ(ClubEnv::No(4).Level, 10);

    // "None" in several rows is fine.
    Choose(tab->cboCoach[4], 5);
    tab->cboCoach[4]->setCurrentIndex(0);
    EXPECT_EQ(tab->cboCoach[3]->currentText(), "None");
    EXPECT_EQ(tab->cboCoach[4]->currentText(), "None");
    EXPECT_EQ(ClubEnv::Status(), "");
}

TEST(CoachingRows, AnUnqualifiedYoungsterIsRefusedWhenChosen)
{
    ClubEnv env;
    env.Open();
    frmTab1* tab = env.Load();
    Choose(tab->cboCoach[3], 9);  // DAVIES, apprentice of level 0
    EXPECT_EQ(tab->labCoachResult[3]->text(), "ERROR!");
    EXPECT_EQ(ClubEnv::Status(), "You cannot coach an unqualified apprentice !");
    EXPECT_EQ(tab->Board().CoachRowPlayer(3), 0);
}

TEST(Physio, TreatmentFollowsTheListAndCoachingLeavesItsCost)
{
    ClubEnv env;
    env.Open();
    frmTab1* tab = env.Load();
    ASSERT_EQ(ClubEnv::No(3).Level, 4);

    // A valid coaching check elsewhere does not give the treated player his levels back.
    EnterSps(tab, 1, "1");
    EXPECT_EQ(ClubEnv::No(4).Level, 9);
    EXPECT_EQ(ClubEnv::No(3).Level, 4);
    EXPECT_EQ(ClubEnv::No(3).OutLeft, 0);

    tab->cboPhysio->setCurrentIndex(0);
    EXPECT_EQ(ClubEnv::No(3).Level, 6);
    EXPECT_EQ(ClubEnv::No(3).OutLeft, 99);
    tab->cboPhysio->setCurrentIndex(1);
    EXPECT_EQ(ClubEnv::No(3).Level, 4);
    EXPECT_EQ(tab->cboPhysio->currentText(), ClubEnv::No(3).DisplayText);

    // The points only warn.
    tab->Board().PhysioPoints = 2;
    tab->chkPhysio->setChecked(false);
    tab->chkPhysio->setChecked(true);
    EXPECT_EQ(ClubEnv::Status(), "You do not have 3 Physio Points...");
    env.Leave();
    EXPECT_EQ(ClubEnv::Key("Physio", "UsePhysio"), "Yes");
}

TEST(Physio, TreatingALowLevelPlayerStopsAtZero)
{
    ClubEnv env;
    QString squad = QString::fromLatin1(kClubSquad);
    squad.replace("3,HURT,26,6,6,", "3,HURT,26,1,1,");
    QString orders = QString::fromLatin1(kClubOrders);
    orders.replace("PhysioPlayerNo=3   HURT", "PhysioPlayerNo=");
    env.Open(orders, squad);
    frmTab1* tab = env.Load();
    EXPECT_EQ(ClubEnv::No(3).Level, 1);
    Choose(tab->cboPhysio, 3);
    EXPECT_EQ(ClubEnv::No(3).Level, 0);
}

TEST(Captain, ChoosingACaptainMovesTheFlagAndShowsHisBonus)
{
    ClubEnv env;
    env.Open();
    frmTab1* tab = env.Load();
    const QString smithBefore = ClubEnv::No(7).DisplayText;
    Choose(tab->cboCaptain, 2);  // BAKER: 7 games (2), aged 24 (1)
    EXPECT_EQ(gCaptainNo, 2);
    EXPECT_EQ(tab->txtCaptGame->text(), "7");
    EXPECT_EQ(tab->labCaptBonus->text(), "3");
    EXPECT_EQ(ClubEnv::No(2).DisplayText.left(5), " 2CR*");
    EXPECT_EQ(ClubEnv::No(7).DisplayText.left(5), " 7 F ");
    for (QComboBox* combo : {tab->cboCaptain, tab->cboPenalties, tab->cboCoach[2], tab->cboCoach[5]}) {
        EXPECT_EQ(combo->itemText(ListPos(combo, 2)), ClubEnv::No(2).DisplayText);
        EXPECT_EQ(combo->itemText(ListPos(combo, 7)), ClubEnv::No(7).DisplayText);
        EXPECT_EQ(combo->findText(smithBefore), -1);
    }
    EXPECT_EQ(ClubEnv::Key("Team", "CaptainChanged"), "Yes");

    // Choosing him again only refreshes the bonus.
    tab->txtCaptGame->setText("40");
    tab->RefreshCaptainDetails();
    EXPECT_EQ(tab->txtCaptGame->text(), "40");
    EXPECT_EQ(tab->labCaptBonus->text(), "3");

    // The games box sets his games as captain when it is left.
    tab->txtCaptGame_Validate();
    EXPECT_EQ(ClubEnv::No(2).CaptainGames, 40);
    EXPECT_EQ(tab->labCaptBonus->text(), "5");  // 30 games or more: 4

    Choose(tab->cboPenalties, 1);
    EXPECT_EQ(gPenaltyTakerNo, 1);
    env.Leave();
    EXPECT_EQ(ClubEnv::Key("Team", "CaptainPlayerNo"), "2CR*BAKER");
    EXPECT_EQ(ClubEnv::Key("Team", "PenaltyPlayerNo"), "1   JONES");
    EXPECT_EQ(ClubEnv::Key("Backup Settings", "PenaltyPlayerNo", gAuxFile), "1   JONES");
}

TEST(Captain, GamesBoxWithoutACaptainInTheSquadChangesNoRecord)
{
    ClubEnv env;
    env.Open();
    frmTab1* tab = env.Load();
    gCaptainNo = 55;
    tab->txtCaptGame->setText("50");
    tab->txtCaptGame_Validate();
    EXPECT_EQ(ClubEnv::No(7).CaptainGames, 15);
    EXPECT_EQ(tab->labCaptBonus->text(), "5");

    // Leaving the tab stores the box as the chosen captain's games.
    gCaptainNo = 7;
    tab->txtCaptGame->setText("50");
    env.Leave();
    EXPECT_EQ(ClubEnv::No(7).CaptainGames, 50);
    EXPECT_TRUE(env.ReadFile("Files/ROVERS.Vyd").contains(",SCO,3,1,50,05/14,"));
}

// The games box takes what the squad's column holds: its largest number is stored and read back
// whole; one beyond is refused at the box with its note, typed or pasted, never stored as 0.
TEST(Captain, TheGamesBoxTakesWhatTheSquadColumnHolds)
{
    ClubEnv env;
    env.Open();
    frmTab1* tab = env.Load();
    const struct {
        const char* typed;
        bool paste;
        const char* shown;
        const char* status;
    } cases[] = {
        {"99999", false, "9999", "The largest number that can be saved here is 32767"},
        {"32768", false, "3276", "The largest number that can be saved here is 32767"},
        {"99999", true, "15", "The largest number that can be saved here is 32767"},
        {"32767", false, "32767", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.paste ? " pasted" : " typed"));
        tab->txtCaptGame->setText("15");
        platform::SetStatusText(QString());
        if (c.paste) {
            QGuiApplication::clipboard()->setText(c.typed);
            tab->txtCaptGame->selectAll();
            QTest::keyClick(tab->txtCaptGame, Qt::Key_V, Qt::ControlModifier);
        } else {
            tab->txtCaptGame->clear();
            QTest::keyClicks(tab->txtCaptGame, c.typed);
        }
        EXPECT_EQ(tab->txtCaptGame->text(), c.shown);
        EXPECT_EQ(ClubEnv::Status(), c.status);
    }
    env.Leave();
    EXPECT_TRUE(env.ReadFile("Files/ROVERS.Vyd").contains(",SCO,3,1,32767,05/14,"));
    ASSERT_TRUE(DataOpenTeam());
    EXPECT_EQ(ClubEnv::No(7).CaptainGames, 32767);
}

TEST(Captain, TheOldCaptainMayHaveLeft)
{
    ClubEnv env;
    QString orders = QString::fromLatin1(kClubOrders);
    orders.replace("CaptainPlayerNo=7CF SMITH", "CaptainPlayerNo=");
    env.Open(orders);
    gCaptainNo = 44;  // no longer in the squad
    frmTab1* tab = env.Load();
    EXPECT_EQ(tab->cboCaptain->currentIndex(), -1);
    EXPECT_EQ(tab->txtCaptGame->text(), "0");
    EXPECT_EQ(tab->labCaptBonus->text(), "0");
    Choose(tab->cboCaptain, 7);
    EXPECT_EQ(tab->cboCaptain->currentText(), ClubEnv::No(7).DisplayText);
    EXPECT_EQ(tab->cboCaptain->currentText().mid(2, 1), "C");
    EXPECT_EQ(tab->txtCaptGame->text(), "15");
}

TEST(EntryBoxes, TextsAreTidiedWhenLeft)
{
    ClubEnv env;
    env.Open();
    frmTab1* tab = env.Load();
    struct Case {
        const char *typed, *shown;
    };
    for (const Case& c : {Case{"", "0.00"}, Case{"7", "7.00"}, Case{"1234.5", "1234.50"}}) {
        tab->txtCash->setText(c.typed);
        tab->txtCash_Validate();
        EXPECT_EQ(tab->txtCash->text(), c.shown) << c.typed;
    }

    tab->txtYouthNat->clear();
    QTest::keyClicks(tab->txtYouthNat, "k1!");
    EXPECT_EQ(tab->txtYouthNat->text(), "K1!");
    tab->txtYouthName->setText("o'neill");  // pasted
    tab->txtYouthName_Validate();
    EXPECT_EQ(tab->txtYouthName->text(), "O'NEILL");

    // Numbers only in the money boxes, two decimals in SPs and cash.
    tab->txtTactical->clear();
    QTest::keyClicks(tab->txtTactical, "1.5x-2");
    EXPECT_EQ(tab->txtTactical->text(), "152");
    tab->txtCoachSP[4]->clear();
    QTest::keyClicks(tab->txtCoachSP[4], "1.255");
    EXPECT_EQ(tab->txtCoachSP[4]->text(), "1.25");

    tab->txtExtraInfo[1]->clear();
    tab->txtExtraInfo_Validate(1);
    EXPECT_EQ(tab->txtExtraInfo[1]->text(), "0");
    tab->txtExtraInfo[1]->setText("-5");
    tab->txtExtraInfo_Validate(1);
    EXPECT_EQ(ClubEnv::Status(), "Invalid sum entered for extra scouting info...");
    EXPECT_EQ(club::PaintOf(tab->txtExtraInfo[1]), club::Orange());
}

// A paste over a number box's text keeps only what could be typed there, and the team file gets
// what the box shows.
TEST(EntryBoxes, PastedTextInNumberBoxesReachesTheFileOnlyAsANumber)
{
    struct Box {
        const char* name;
        const char *section, *key, *stored;  // before the paste
        const char* comma;                   // what "1,5" leaves in the box and the file
    } boxes[] = {
        {"txtTactical", "Financial", "TacticalPloys", "20", "20"},
        {"txtSeats", "Financial", "NewSeats", "300", "300"},
        {"txtCash", "Team", "CashSent", "12.50", "1.5"},
        {"txtCoachSP1", "Coaching", "CoachPlayerSP1", "2.00", "1.5"},
    };
    const QString multiLine = "Remember\nthe\nAlamo";
    for (const Box& b : boxes) {
        for (const QString& pasted : {QString("Reme"), multiLine, QString("1,5")}) {
            ClubEnv env;
            env.Open();
            frmTab1* tab = env.Load();
            auto* box = tab->findChild<QLineEdit*>(b.name);
            ASSERT_NE(box, nullptr) << b.name;
            QGuiApplication::clipboard()->setText(pasted);
            box->selectAll();
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            const bool comma = pasted == "1,5";
            EXPECT_EQ(box->text(), QString(comma ? b.comma : b.stored)) << b.name << " " << pasted.toStdString();
            env.Leave();
            EXPECT_EQ(ClubEnv::Key(b.section, b.key), QString(comma ? b.comma : b.stored)) << b.name << " " << pasted.toStdString();
        }
    }
}

TEST(TabLifecycle, EditsSurviveAnotherActivationAndLeavingWritesWhatIsBeingTyped)
{
    ClubEnv env;
    env.Open();
    frmTab1* tab = env.Load();
    tab->show();
    tab->activateWindow();
    tab->txtTactical->setText("99");
    Choose(tab->cboCoach[3], 5);
    tab->Form_Activate();  // back from a dialog
    EXPECT_EQ(tab->txtTactical->text(), "99");
    EXPECT_EQ(tab->cboCoach[3]->currentText(), ClubEnv::No(5).DisplayText);

    // The manager types SPs and goes straight to another tab.
    tab->txtCoachSP[3]->setFocus();
    tab->txtCoachSP[3]->setText("1");
    env.Leave();
    EXPECT_EQ(ClubEnv::Key("Financial", "TacticalPloys"), "99");
    EXPECT_EQ(ClubEnv::Key("Coaching", "CoachPlayerSP3"), "1.00");
    EXPECT_EQ(ClubEnv::No(5).Level, 7);
}

TEST(TabLifecycle, ATabThatDidNotFinishLoadingWritesNothing)
{
    ClubEnv env;
    env.Open();
    const QByteArray before = env.ReadFile("Files/ROVERS.Vyd");
    frmTab1 tab;
    tab.Form_Unload(TabFormKeyForTests());
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), before);
    EXPECT_FALSE(QFile::exists(gAuxFile));

    // Without an open team the tab has nothing to read or write, and asks nothing.
    gTeamFile.clear();
    gLeagueTeamNames = {QString()};
    env.Load();
    env.Leave();
    EXPECT_FALSE(QFile::exists(gAuxFile));
}

TEST(TabLifecycle, OrdersMadeOnTheTabAreThereWhenTheManagerComesBack)
{
    ClubEnv env;
    env.Open();
    gFrmMain->TabStrip->setVisible(true);
    BuildTabStrip(false);
    gFrmMain->SelectTab(1);
    ASSERT_EQ(gCurrentTab, "Tab1");
    frmTab1* tab = gFrmTab1;
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->Tag, "Loaded");
    Choose(tab->cboCoach[3], 5);
    EnterSps(tab, 3, "1");
    tab->txtSupporters->setText("25");
    tab->chkPhysio->setChecked(false);
    tab->cboPhysio->setCurrentIndex(0);

    gFrmMain->SelectTab(2);
    gFrmMain->SelectTab(1);
    frmTab1* back = gFrmTab1;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->cboCoach[3]->currentText(), ClubEnv::No(5).DisplayText);
    EXPECT_EQ(back->txtCoachSP[3]->text(), "1.00");
    EXPECT_EQ(back->labCoachResult[3]->text(), "Level 6 to 7");
    EXPECT_EQ(back->txtSupporters->text(), "25");
    EXPECT_FALSE(back->chkPhysio->isChecked());
    EXPECT_EQ(back->cboPhysio->currentIndex(), 0);
    EXPECT_EQ(ClubEnv::No(3).Level, 6);
    EXPECT_TRUE(env.ReadFile("Files/ROVERS.Vyd").contains("\r\n5,PRICE,23,7,6,"));
}

// Coming back to the same orders changes nothing on the page: the reset before the load leaves
// what the load sets, so the page is not measured and laid out again.
TEST(TabLifecycle, TheSameOrdersLoadedAgainLeaveThePageAsItWas)
{
    ClubEnv env;
    env.Open();
    env.tab = std::make_unique<frmTab1>();
    frmTab1* tab = env.tab.get();
    tab->Form_Load();
    tab->show();
    ASSERT_NE(tab->layout(), nullptr);
    tab->layout()->activate();
    const QStringList before = DescribeWidgets(tab);
    tab->hide();
    tab->Form_Unload(TabFormKeyForTests());
    DataSaveTeam();
    tab->Form_Load();
    EXPECT_FALSE(tab->layout()->activate());
    tab->show();
    QStringList changed;
    const QStringList after = DescribeWidgets(tab);
    for (const QString& line : after)
        if (!before.contains(line))
            changed << line;
    EXPECT_EQ(changed.join("\n"), "");
}

// The one Coaching & Scouting form serves every visit: used on one team with the manager's
// changes, it then shows another team (fewer coaching rows, no team lists, no physio) exactly as
// a form built for that team does.
TEST(TabLifecycle, AFormUsedBeforeShowsTheNextTeamAsANewOneWould)
{
    ClubEnv env;
    env.Open();
    frmTab1 form;
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.Form_Load();
    form.Form_Activate();
    Choose(form.cboCoach[3], 5);
    EnterSps(&form, 3, "1");
    form.chkPhysio->setChecked(false);
    form.cboPhysio->setCurrentIndex(0);
    form.chkPitch->setChecked(false);
    form.txtScout[2]->setFocus();  // paints the box
    QTest::keyClicks(form.txtScout[2], "X");
    form.txtExtraInfo[1]->setText("-5");
    form.txtExtraInfo_Validate(1);  // orange
    form.txtCash->setFocus();
    form.txtCash->selectAll();
    QTest::keyClicks(form.txtCash, "0");
    Choose(form.cboCaptain, 2);
    form.txtTactical->setFocus();
    form.hide();
    form.Form_Unload(TabFormKeyForTests());
    DataSaveTeam();

    gCoachingSlots = 2;
    gLeagueTeamNames = {QString()};
    gLeagueTeamNos = {0};
    QString orders = QString::fromLatin1(kClubOrders);
    orders.replace("PPS=4", "PPS=0").replace("CashSent=12.50", "CashSent=0").replace("ScoutType1=Team", "ScoutType1=Player");
    env.Open(orders, QString::fromLatin1(kClubSquad).section('\n', 0, 4) + "\n");
    env.modal.MsgBox("Please note that this mode").MsgBox("Please note that this mode");
    const auto sameAsFresh = [&] {
        form.Form_Load();
        form.show();
        frmTab1 fresh;
        fresh.Form_Load();
        fresh.show();
        EXPECT_EQ(WidgetDifferences(&form, &fresh).join("\n"), "");
        EXPECT_EQ(form.Tag, "Loaded");
        form.Form_Unload(TabFormKeyForTests());
    };
    sameAsFresh();

    // And back to a team like the first.
    gCoachingSlots = 6;
    gLeagueTeamNames = {QString(), "UNITED", "CITY", "ATHLETIC"};
    gLeagueTeamNos = {0, 3, 5, 8};
    env.Open();
    sameAsFresh();
}

// Between two loads the lists' entries can change text while staying the same players and
// teams: a player's level changed, a team renamed. The form loaded again shows the new texts
// everywhere, as a new form does.
TEST(TabLifecycle, EntriesRenamedBetweenLoadsAreShownRenamed)
{
    ClubEnv env;
    env.Open();
    frmTab1 form;
    form.Form_Load();
    form.show();
    const QString before = ClubEnv::No(7).DisplayText;
    ASSERT_NE(ListPos(form.cboCaptain, 7), -1);
    form.hide();
    form.Form_Unload(TabFormKeyForTests());
    DataSaveTeam();

    QString squad = QString::fromLatin1(kClubSquad);
    squad.replace("7,SMITH,31,15,15,", "7,SMITH,31,18,18,").replace("5,PRICE,23,6,6,", "5,PRICE,23,9,9,");
    env.Open(QString::fromLatin1(kClubOrders), squad);
    gLeagueTeamNames = {QString(), "UNITED", "CITY OF LONDON", "ATHLETIC"};
    form.Form_Load();
    form.show();
    ASSERT_NE(ClubEnv::No(7).DisplayText, before);
    EXPECT_EQ(form.cboCaptain->currentText(), ClubEnv::No(7).DisplayText);
    EXPECT_EQ(form.cboCoach[1]->itemText(ListPos(form.cboCoach[1], 5)), ClubEnv::No(5).DisplayText);
    EXPECT_NE(form.cboScoutTeam[1]->findText("CITY OF LONDON"), -1);
    frmTab1 fresh;
    fresh.Form_Load();
    fresh.show();
    EXPECT_EQ(WidgetDifferences(&form, &fresh).join("\n"), "");
}

} // namespace
