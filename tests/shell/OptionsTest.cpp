#include "core/Gafferly.h"
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "platform/ProfileFile.h"
#include "platform/Settings.h"
#include "shell/Options.h"
#include "shell/ui/frmSettings.h"
#include "support/ScriptedModal.h"
#include "support/TabKeys.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <type_traits>
#include <gtest/gtest.h>

namespace {

// A page saved as the dialog saves it, its per-user settings then written together.
template <class Page>
void SavePage(void (*save)(const Page&, SettingsWriter&), const std::type_identity_t<Page>& page)
{
    SettingsWriter settings;
    save(page, settings);
    EXPECT_TRUE(settings.Save(QStringLiteral("the page's settings")));
}

// An open team: a team file in the data folder and the league limits of a league of 4 divisions.
struct OptionsEnv : TestEnv {
    QString team;

    OptionsEnv()
    {
        gAppTitle = QStringLiteral("Gafferly");
        gAppDir = ProgramDir() + QLatin1Char('/');
        gIniFile = Path("Gafferly.Ini");
        gDataDir = Path("Files");
        gExportDir = Path("To Brackenfold");
        team = Path("Files/ROVERS.Vyd");
        QDir().mkpath(gDataDir);
        EXPECT_TRUE(QFile::copy(TestDataDir() + "/operator.Vyd", team));
        QFile(team).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        gTeamFile = team;
        gTeamName = QStringLiteral("ROVERS");
        gUserName = QStringLiteral("ALAN SMITH");
        SetLeagueLimits({16, 3, 4, 12, 25, 10, 4, 10, 8, 5, 13});
        gSessionNo = 4;
    }
    QString Read(const char* section, const char* key) const
    {
        return IniRead(team, QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"));
    }
    void Write(const char* section, const char* key, const QString& value) const
    {
        IniWrite(team, QString::fromLatin1(section), QString::fromLatin1(key), value);
    }
};

TEST(TeamPage, SaveKeepsWhatCannotBeStoredOrWasLeftEmpty)
{
    OptionsEnv env;
    env.Write("Team", "Division", "7");  // beyond the league's 4: the list selects nothing
    options::TeamPage page = options::LoadTeamSettings();
    EXPECT_EQ(page.user, "ALAN SMITH");
    EXPECT_EQ(page.division, "7");
    EXPECT_EQ(page.sps, "3.5");

    page.user = "";
    page.team = "";
    page.teamNo = "";
    page.derby1 = "";
    page.division = "";             // nothing selected
    page.position = "9";
    page.derby2 = "TOWN,\x01 END";  // a comma would split the game's lines
    page.sps = "0.5";
    page.discovered = "30";
    SavePage(options::SaveTeamSettings, page);
    EXPECT_EQ(env.Read("Team", "UserName"), "Alan Smith");
    EXPECT_EQ(env.Read("Team", "TeamName"), "ROVERS");
    EXPECT_EQ(env.Read("Team", "TeamNo"), "7");
    EXPECT_EQ(env.Read("Team", "Derby1"), "UNITED");
    EXPECT_EQ(env.Read("Team", "Division"), "7");
    EXPECT_EQ(env.Read("Team", "LeaguePos"), "9");
    EXPECT_EQ(env.Read("Team", "Derby2"), "TOWN END");
    // Marked, and still stored as typed.
    EXPECT_EQ(env.Read("Team", "SPs"), "0.5");
    EXPECT_TRUE(options::SpsMarked(page.sps));
    EXPECT_EQ(env.Read("Team", "Discovered"), "30");
    EXPECT_TRUE(options::DiscoveredMarked(page.discovered));
    EXPECT_EQ(gUserName, "ALAN SMITH");

    page.user = "JO BLOGGS";
    page.team = "WANDERERS";
    SavePage(options::SaveTeamSettings, page);
    EXPECT_EQ(gUserName, "JO BLOGGS");
    EXPECT_EQ(gTeamName, "WANDERERS");
    EXPECT_EQ(TestEnv::UserSetting("Settings", "UserName"), "JO BLOGGS");
}

TEST(TeamPage, EmptyCountsLoadTheirDefaults)
{
    OptionsEnv env;
    env.WriteFile("Files/ROVERS.Vyd", "[Team]\nTeamName=ROVERS\n");
    const options::TeamPage page = options::LoadTeamSettings();
    EXPECT_EQ(page.teamNo, "0");
    EXPECT_EQ(page.sps, "2");
    EXPECT_EQ(page.mps, "0");
    EXPECT_EQ(page.discovered, "0");
    EXPECT_EQ(page.division, "");
    EXPECT_FALSE(options::SpsMarked(page.sps));
    EXPECT_TRUE(options::SpsMarked("0"));
}

TEST(LeaguePage, LimitsSavedOnlyWhenTheirNumberIsAboveNothing)
{
    OptionsEnv env;
    env.WriteFile("Files/ROVERS.Vyd", "[League]\nLeagueName=northern\nNoTeams=10\n");
    options::LeaguePage page = options::LoadLeagueSettings();
    EXPECT_EQ(page.leagueName, "NORTHERN");
    EXPECT_EQ(page.limits[3], "10");
    EXPECT_EQ(page.limits[0], "16");  // missing: the shared variable

    page.leagueName = "";
    page.limits[3] = "0";     // marked, not saved
    page.limits[5] = "abc";   // no number
    page.limits[8] = "6";
    page.limits[10] = "13a";  // the deadline accepts any text
    gTransferDeadline = 1;
    options::SaveLeagueSettings(page);
    EXPECT_EQ(env.Read("League", "LeagueName"), "northern");
    EXPECT_EQ(env.Read("League", "NoTeams"), "10");
    EXPECT_EQ(gNoTeams, 12);
    EXPECT_EQ(env.Read("League", "MaxAggression"), "<none>");
    EXPECT_EQ(gMaxAggression, 10);
    EXPECT_EQ(env.Read("League", "MaxApp"), "6");
    EXPECT_EQ(gMaxApp, 6);
    EXPECT_EQ(env.Read("League", "TransferDeadLine"), "13a");
    EXPECT_EQ(gTransferDeadline, 13);
}

TEST(LeaguePage, DefaultsComeFromTheLeagueSettingsFile)
{
    OptionsEnv env;
    env.WriteFile("Gafferly.Ini", "[Other]\nX=1\n");
    const LeagueLimits none = ReadLeagueDefaultsForOptions();
    EXPECT_EQ((std::vector<int>{none.sessions, none.matches, none.divisions, none.teams, none.players,
                                none.maxAggression, none.minAggression, none.maxMP, none.maxApp, none.maxUnqualApp}),
              (std::vector<int>{16, 3, 4, 12, 25, 10, 4, 10, 8, 5}));
    // The key the file holds and start-up reads.
    env.WriteFile("Gafferly.Ini", "[Defaults]\nSessions=20\nPlayers=30\nMaxUnqualApp=7\n");
    const LeagueLimits read = ReadLeagueDefaultsForOptions();
    EXPECT_EQ(read.sessions, 20);
    EXPECT_EQ(read.players, 30);
    EXPECT_EQ(read.maxUnqualApp, 7);
    EXPECT_EQ(read.matches, 3);
}

TEST(LeaguePage, FewerSessionsShortenTheFixtureListAndTheSession)
{
    OptionsEnv env;
    gFixtures.assign(17, SessionFixturesRec{});
    gFixtures[16].Fixtures.push_back(FixtureRec{});
    gFixturesLoaded = true;
    gSessionNo = 14;
    options::LeaguePage page = options::LoadLeagueSettings();
    page.limits[0] = "10";
    options::SaveLeagueSettings(page);
    EXPECT_EQ(gNoSessions, 10);
    EXPECT_EQ(gFixtures.size(), 17u);  // not before the dialog's Ok
    EXPECT_EQ(env.Read("Team", "SessionNo"), "4");
    options::FitSeasonToSessions();
    EXPECT_EQ(gFixtures.size(), 11u);
    EXPECT_EQ(gSessionNo, 10);
    EXPECT_EQ(env.Read("Team", "SessionNo"), "10");

    // More sessions add empty ones; the session stays.
    options::SetLeagueLimit(0, 18);
    options::FitSeasonToSessions();
    EXPECT_EQ(gFixtures.size(), 19u);
    EXPECT_EQ(gFixtures[18].Fixtures.size(), SessionFixturesRec{}.Fixtures.size());
    EXPECT_EQ(gSessionNo, 10);
}

TEST(ProgramPage, OptionsAndFullDataMode)
{
    OptionsEnv env;
    struct Case { const char* typed; const char* kept; };
    for (const Case& c : {Case{"3", "4"}, Case{"12", "12"}, Case{"007", "7"}, Case{"", "4"}, Case{"4.5", "4"},
                          Case{"100000", "99"}})
        EXPECT_EQ(options::MruCountText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.kept)) << c.typed;

    env.Write("LastSession", "LastSessionInfo", "yes");
    options::ProgramPage page = options::LoadProgramSettings();
    EXPECT_FALSE(page.lastSession);  // only an exact "Yes"
    EXPECT_EQ(page.dataDir, gDataDir);
    page.mru = "12";
    page.printSimple = true;
    page.autoSave = false;
    page.exportDir = env.Path("Out");
    SavePage(options::SaveProgramSettings, page);
    EXPECT_EQ(env.Read("LastSession", "LastSessionInfo"), "No");
    EXPECT_EQ(gMRUCount, 12);
    EXPECT_EQ(TestEnv::UserSetting("Settings", "MRU Count"), "12");
    EXPECT_EQ(TestEnv::UserSetting("Settings", "PrintSimple"), "True");
    EXPECT_EQ(TestEnv::UserSetting("Settings", "AutoSave"), "False");
    EXPECT_EQ(TestEnv::UserSetting("User", "ExportDir"), env.Path("Out"));
    EXPECT_EQ(gExportDir, env.Path("Out"));

    page.lastSession = true;
    SavePage(options::SaveProgramSettings, page);
    EXPECT_EQ(env.Read("LastSession", "LastSessionInfo"), "Yes");
    EXPECT_TRUE(options::LoadProgramSettings().lastSession);
}

TEST(EmailPage, RelayWinsAndIsStoredAlone)
{
    OptionsEnv env;
    gRelayMail = true;
    gSendMail = true;
    options::EmailPage page = options::LoadEmailSettings();
    EXPECT_EQ(page.option, options::kRelay);
    page.copyAddress = "me@example.org";
    SavePage(options::SaveEmailSettings, page);
    EXPECT_TRUE(gRelayMail);
    EXPECT_FALSE(gSendMail);
    EXPECT_EQ(TestEnv::UserSetting("Settings", "SendMail"), "False");
    EXPECT_EQ(TestEnv::UserSetting("Settings", "RelayMail"), "True");
    EXPECT_EQ(TestEnv::UserSetting("Settings", "RelayMailCC"), "me@example.org");

    SavePage(options::SaveEmailSettings, {options::kMailClient, ""});
    EXPECT_FALSE(gRelayMail);
    EXPECT_TRUE(gSendMail);
}

TEST(EmailPage, RelayNeedsACopyAddress)
{
    const QString missing = "ERROR: You have selected relay email option but you have not entered";
    const QString invalid = "ERROR: You have selected relay email option but you do not appear";
    struct Case { int option; const char* address; QString message; };
    for (const Case& c : {Case{options::kRelay, "a@b", ""}, Case{options::kRelay, "", missing},
                          Case{options::kRelay, "ab", invalid}, Case{options::kRelay, "@b", invalid},
                          Case{options::kRelay, "ab@", invalid}, Case{options::kRelay, "a@b@", ""},
                          Case{options::kRelay, "j\xFCrgen@b", invalid},  // stored before its box refused it
                          // Blanks around a stored address: the relay is given it trimmed.
                          Case{options::kRelay, "j@x.com ", ""}, Case{options::kRelay, " j@x.com", ""},
                          Case{options::kRelay, " ", missing},
                          Case{options::kByHand, "", ""}, Case{options::kNoOption, "", ""}}) {
        const QString message = options::RelayCheckMessage({c.option, QString::fromLatin1(c.address)});
        EXPECT_EQ(message.left(c.message.size()), c.message) << c.address;
        EXPECT_EQ(message.isEmpty(), c.message.isEmpty()) << c.address;
    }
}

TEST(SaveDirectory, MovesTheTeamWithItsCompanions)
{
    OptionsEnv env;
    env.WriteFile("Files/ROVERS.Fxt", "fixtures");
    env.WriteFile("Files/ROVERS.Aux", "[Jotter]\n");
    env.WriteFile("Files/ASCFiles/NORTHERN.asc", "asc");
    gFixtureFile = env.Path("Files/ROVERS.Fxt");
    gAuxFile = env.Path("Files/ROVERS.Aux");
    gAscFile = env.Path("Files/ASCFiles/NORTHERN.asc");
    env.Write("Team", "SPs", "4");  // a write still pending goes with the copy

    EXPECT_FALSE(options::MoveTeamToFolder(env.Path("Files/rovers.vyd")));  // the file itself
    EXPECT_TRUE(options::MoveTeamToFolder(env.Path("Moved/NEW.Vyd")));
    EXPECT_EQ(gDataDir, env.Path("Moved"));
    EXPECT_EQ(gTeamFile, env.Path("Moved/NEW.Vyd"));
    EXPECT_EQ(gFixtureFile, env.Path("Moved/NEW.Fxt"));
    EXPECT_EQ(gAuxFile, env.Path("Moved/NEW.Aux"));
    EXPECT_EQ(gAscFile, env.Path("Moved/ASCFiles/NORTHERN.asc"));
    EXPECT_EQ(IniRead(gTeamFile, "Team", "SPs"), "4");
    EXPECT_EQ(env.ReadFile("Moved/NEW.Fxt"), "fixtures");
    EXPECT_EQ(env.ReadFile("Moved/ASCFiles/NORTHERN.asc"), "asc");
    EXPECT_TRUE(QFile::exists(env.team));  // the old one stays
}

TEST(SaveDirectory, AFileAlreadyThereIsReplacedOnlyAfterAsking)
{
    OptionsEnv env;
    env.WriteFile("Files/ROVERS.Fxt", "fixtures");
    gFixtureFile = env.Path("Files/ROVERS.Fxt");
    gAuxFile = env.Path("Files/ROVERS.Aux");  // none: nothing to copy
    env.WriteFile("Moved/NEW.Fxt", "someone else's");
    {
        ScriptedModal modal;
        modal.MsgBox("FILE EXISTS", platform::vbNo);
        EXPECT_FALSE(options::MoveTeamToFolder(env.Path("Moved/NEW.Vyd")));
    }
    EXPECT_EQ(gDataDir, env.Path("Files"));
    EXPECT_EQ(gTeamFile, env.team);
    EXPECT_FALSE(QFile::exists(env.Path("Moved/NEW.Vyd")));
    EXPECT_EQ(env.ReadFile("Moved/NEW.Fxt"), "someone else's");
    {
        ScriptedModal modal;
        modal.MsgBox("FILE EXISTS", platform::vbYes);
        EXPECT_TRUE(options::MoveTeamToFolder(env.Path("Moved/NEW.Vyd")));
    }
    EXPECT_EQ(env.ReadFile("Moved/NEW.Fxt"), "fixtures");
    EXPECT_FALSE(QFile::exists(env.Path("Moved/NEW.Aux")));
}

// The move asks about each file already there before it copies any: Escape or No on any of its
// questions, after Yes to those before it, leaves the new folder byte for byte as it was and the
// team where it stood.
TEST(SaveDirectory, EscapeOnAnyReplaceQuestionMovesNothing)
{
    for (int stopAt = 0; stopAt < 3; ++stopAt) {
        for (int stop : {ScriptedModal::kEscape, int(platform::vbNo)}) {
            SCOPED_TRACE(std::to_string(stopAt) + (stop == platform::vbNo ? " No" : " Escape"));
            OptionsEnv env;
            env.WriteFile("Files/ROVERS.Fxt", "fixtures");
            env.WriteFile("Files/ROVERS.Aux", "[Jotter]\n");
            gFixtureFile = env.Path("Files/ROVERS.Fxt");
            gAuxFile = env.Path("Files/ROVERS.Aux");
            const QStringList there{"Moved/NEW.Vyd", "Moved/NEW.Fxt", "Moved/NEW.Aux"};
            for (const QString& file : there)
                env.WriteFile(file, "someone else's " + file);
            {
                ScriptedModal modal;
                for (int i = 0; i < stopAt; ++i)
                    modal.MsgBox("FILE EXISTS", platform::vbYes);
                modal.MsgBox("FILE EXISTS\r\r'" + QDir::toNativeSeparators(env.Path(there[stopAt])), stop);
                EXPECT_FALSE(options::MoveTeamToFolder(env.Path("Moved/NEW.Vyd")));
                EXPECT_TRUE(modal.Done());
            }
            EXPECT_EQ(gTeamFile, env.team);
            EXPECT_EQ(gDataDir, env.Path("Files"));
            EXPECT_EQ(gFixtureFile, env.Path("Files/ROVERS.Fxt"));
            EXPECT_EQ(QDir(env.Path("Moved")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList({"NEW.Aux", "NEW.Fxt", "NEW.Vyd"}));
            for (const QString& file : there)
                EXPECT_EQ(env.ReadFile(file), ("someone else's " + file).toUtf8());
        }
    }
}

// The dialog as the main window shows it.
struct DialogEnv : OptionsEnv {
    frmSettings dialog;
    DialogEnv()
    {
        gWindTable.assign(1, CodeValueRec{});
        gWindTable.push_back(CodeValueRec{QStringLiteral("Calm")});
        gTemperatureTable.assign(1, TemperatureRec{});
        gTemperatureTable.push_back(TemperatureRec{QStringLiteral("Mild")});
        dialog.Form_Load(TabSavedForTests());
        dialog.Form_Activate();
    }
    void Tab(int index) { dialog.TabStrip->setCurrentIndex(index); }
};

TEST(SettingsDialog, OpensOnTheTeamPage)
{
    DialogEnv env;
    EXPECT_EQ(env.dialog.CurrentSettingsTab, "Team");
    EXPECT_EQ(env.dialog.stkPages->currentWidget(), env.dialog.fmeTeam);
    EXPECT_TRUE(env.dialog.fmeTeam->isEnabled());
    EXPECT_FALSE(env.dialog.fmeLeague->isEnabled());
    EXPECT_EQ(env.dialog.cboDivision->currentText(), "Division 2");
    EXPECT_EQ(env.dialog.cboPosition->count(), 12);
    EXPECT_EQ(env.dialog.cboWind->currentText(), "Calm");
    EXPECT_EQ(env.dialog.txtTeam->text(), "ROVERS");
}

// Every page is one click on its whole name at every open, whatever page was shown last before:
// as the dialog comes up, and at the least size it declares, which the window manager may give
// it (one under load handed back the size its window was made at, and raised that to the least).
TEST(SettingsDialog, EveryPageIsOneClickOnItsWholeName)
{
    DialogEnv env;  // the team and its tables; each open below is a dialog of its own
    const struct Size {
        const char* name;
        bool least;
    } sizes[] = {{"as it comes up", false}, {"at its least size", true}};
    for (int last = 0; last < 4; ++last) {
        for (const Size& size : sizes) {
            SCOPED_TRACE(std::string(size.name) + ", page " + std::to_string(last) + " shown last");
            frmSettings dialog;
            dialog.Form_Load(TabSavedForTests());
            dialog.show();
            if (size.least)
                dialog.resize(1, 1);
            QTabBar* tabs = dialog.TabStrip;
            EXPECT_LE(tabs->mapTo(&dialog, QPoint(tabs->width(), 0)).x(), dialog.width());
            for (const QToolButton* arrow : tabs->findChildren<QToolButton*>())
                EXPECT_FALSE(arrow->isVisible());
            for (int i = 0; i < tabs->count(); ++i) {
                const QRect rect = tabs->tabRect(i);
                EXPECT_GE(rect.width(), tabs->fontMetrics().size(Qt::TextShowMnemonic, tabs->tabText(i)).width())
                    << tabs->tabText(i).toStdString();
                EXPECT_TRUE(tabs->rect().contains(rect)) << tabs->tabText(i).toStdString();
                QTest::mouseClick(tabs, Qt::LeftButton, {}, rect.center());
                EXPECT_EQ(dialog.CurrentSettingsTab, tabs->tabData(i).toString());
                EXPECT_EQ(dialog.stkPages->currentIndex(), i);
            }
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(last).center());
            dialog.reject();
        }
    }
}

TEST(SettingsDialog, AStoredValueTheListsLackIsKept)
{
    DialogEnv env;
    env.Write("Team", "WeatherWind", "CALM");  // differs from "Calm" in case only
    env.Write("Team", "Division", "7");
    frmSettings dialog;  // loaded afresh with these values
    dialog.Form_Load(TabSavedForTests());
    dialog.Form_Activate();
    EXPECT_EQ(dialog.cboWind->currentIndex(), -1);
    EXPECT_EQ(dialog.cboDivision->currentIndex(), -1);
    dialog.cmdOK->click();
    EXPECT_EQ(env.Read("Team", "WeatherWind"), "CALM");
    EXPECT_EQ(env.Read("Team", "Division"), "7");
}

TEST(SettingsDialog, LeavingAPageSavesItBeforeTheNextLoads)
{
    DialogEnv env;
    env.Tab(1);
    EXPECT_EQ(env.dialog.CurrentSettingsTab, "League");
    env.dialog.txtLimit[2]->setText("6");  // divisions
    env.Tab(0);
    EXPECT_EQ(env.Read("League", "NoDivisions"), "6");
    EXPECT_EQ(env.dialog.cboDivision->count(), 6);

    env.dialog.txtTeam->setText("WANDERERS");
    env.Tab(1);
    EXPECT_EQ(env.Read("Team", "TeamName"), "WANDERERS");

    // Escape or the close box on the real question leaves the boxes as they are.
    auto limits = [&] {
        QStringList texts;
        for (QLineEdit* box : env.dialog.txtLimit)
            texts << box->text();
        return texts;
    };
    const QStringList typed = limits();
    ASSERT_EQ(typed.value(2), "6");
    for (const int leave : {ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        ScriptedModal modal;
        modal.MsgBox("RESET WITH DEFAULT SETTINGS ?", leave);
        env.dialog.cmdDefault->click();
        EXPECT_EQ(modal.seen.at(0).keep, platform::vbNo);
        EXPECT_EQ(limits(), typed) << leave;
    }

    // Defaults fill the boxes but save nothing until the page is left.
    {
        ScriptedModal modal;
        modal.MsgBox("RESET WITH DEFAULT SETTINGS ?", platform::vbYes);
        env.dialog.cmdDefault->click();
    }
    EXPECT_EQ(env.dialog.txtLimit[4]->text(), "25");
    EXPECT_EQ(env.dialog.txtLimit[10]->text(), "13");  // the deadline is not touched
    EXPECT_EQ(gNoDivisions, 6);
    env.dialog.cmdOK->click();
    EXPECT_EQ(gNoDivisions, 4);
    EXPECT_EQ(env.dialog.result(), QDialog::Accepted);
}

TEST(SettingsDialog, OkWithARelayButNoCopyAddressStaysOnTheEmailPage)
{
    DialogEnv env;
    gRelayMail = false;
    gSendMail = false;
    // Ok on the Team page checks nothing while the Email page was never shown.
    env.Tab(3);
    env.dialog.optEmail[0]->click();
    EXPECT_TRUE(env.dialog.labEmail->text().startsWith("This option will relay your orders"));
    env.dialog.txtEmail->clear();
    env.Tab(0);  // saved without a check
    EXPECT_TRUE(gRelayMail);
    env.dialog.txtTeam->setText("WANDERERS");
    {
        ScriptedModal modal;
        modal.MsgBox("ERROR: You have selected relay email option but you have not entered");
        env.dialog.cmdOK->click();
        EXPECT_EQ(modal.seen.at(0).style, platform::vbExclamation);
    }
    EXPECT_EQ(env.dialog.CurrentSettingsTab, "Email");
    EXPECT_EQ(env.Read("Team", "TeamName"), "WANDERERS");
    EXPECT_NE(env.dialog.result(), QDialog::Accepted);

    env.dialog.txtEmail->setText("me@example.org");
    env.dialog.cmdOK->click();
    EXPECT_EQ(env.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(gRelayMailCC, "me@example.org");
}

// The pages' per-user settings are written together when the dialog closes; when the settings
// file cannot be written, the pages that changed one say so instead of passing over it, and the
// file keeps none of them, not those of a page left before the last.
TEST(SettingsDialog, APageWhoseSettingsCannotBeWrittenSaysSo)
{
    struct Case {
        int page;
        const char* what;
        std::function<void(frmSettings&)> change;
    };
    const Case cases[] = {
        {0, "your user name", [](frmSettings& d) { d.txtUser->setText("JO BLOGGS"); }},
        {2, "your program settings", [](frmSettings& d) { d.chkPrintSimple->click(); }},
        {3, "your e-mail settings", [](frmSettings& d) { d.optEmail[options::kByHand]->click(); }},
        {0, "your user name, your program settings and your e-mail settings",
         [](frmSettings& d) {
             d.txtUser->setText("JO BLOGGS");
             d.TabStrip->setCurrentIndex(2);
             d.chkPrintSimple->click();
             d.TabStrip->setCurrentIndex(3);
             d.optEmail[options::kByHand]->click();
         }},
        // Pages left as they were write nothing, so they have nothing to say.
        {2, nullptr, [](frmSettings&) {}},
        {3, nullptr, [](frmSettings&) {}},
    };
    for (const Case& c : cases) {
        DialogEnv env;
        // As start-up reads them from a settings file that holds none of them; the name as the
        // unwritable file below holds it.
        gRelayMail = false;
        gSendMail = true;
        gAutoSave = true;
        gMRUCount = 4;
        env.dialog.txtUser->setText("ALAN");
        env.Tab(c.page);
        c.change(env.dialog);
        UnwritableSettings unwritable;
        QFile file(platform::SettingsFilePath(gAppTitle));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        ScriptedModal modal;
        if (c.what)
            modal.MsgBox(QString("FILE SAVE ERROR\r\rI am unable to write the settings file '") +
                         platform::SettingsFilePath(gAppTitle) + "' to save " + c.what + "...");
        env.dialog.cmdOK->click();
        EXPECT_EQ(env.dialog.result(), QDialog::Accepted) << c.page;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before) << c.what;
        // Nor did a page left before the refused write land on its own.
        EXPECT_EQ(TestEnv::UserSetting("Settings", "PrintSimple"), "<absent>") << c.what;
        EXPECT_EQ(TestEnv::UserSetting("Settings", "SendMail"), "<absent>") << c.what;
    }
}

// Escape and the close button drop the page shown, whatever was done on it: its boxes' values,
// the league counts its boxes had taken at once, an e-mail choice Ok would refuse. The pages left
// before were saved as they were left and stay so.
TEST(SettingsDialog, EscapeAndCloseDropThePageShown)
{
    struct Case {
        const char* name;
        std::function<void(DialogEnv&)> leftBefore;  // on pages left before the last one
        int shown;
        std::function<void(DialogEnv&)> change;      // on the page shown
    } cases[] = {
        {"MPs on the Team page", nullptr, 0,
         [](DialogEnv& env) {
             env.dialog.txtMP->setFocus();
             QTest::keyClicks(env.dialog.txtMP, "99");
             env.dialog.txtPP->setFocus();
         }},
        {"matches on the League page, the team name left before",
         [](DialogEnv& env) { env.dialog.txtTeam->setText("WANDERERS"); }, 1,
         [](DialogEnv& env) {
             env.dialog.txtLimit[1]->setFocus();
             QTest::keyClicks(env.dialog.txtLimit[1], "5");
             env.dialog.txtLimit[2]->setFocus();
             EXPECT_EQ(gNoMatches, 5);  // taken at once as the box is left
         }},
        {"a relay without a copy address, the team name left before",
         [](DialogEnv& env) { env.dialog.txtTeam->setText("WANDERERS"); }, 3,
         [](DialogEnv& env) {
             env.dialog.optEmail[options::kRelay]->click();
             env.dialog.txtEmail->clear();
         }},
    };
    for (const Case& c : cases) {
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (escape ? ", Escape" : ", close button"));
            DialogEnv env;
            gRelayMail = false;
            gSendMail = true;
            env.dialog.show();
            env.dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&env.dialog));
            if (c.leftBefore)
                c.leftBefore(env);
            env.Tab(c.shown);
            IniFlushCache();
            const QByteArray before = env.ReadFile("Files/ROVERS.Vyd");
            const QString settingsBefore = TestEnv::UserSetting("Settings", "RelayMail");
            c.change(env);
            ScriptedModal modal;  // no box: nothing is checked for a page that is dropped
            if (escape)
                QTest::keyClick(env.dialog.focusWidget(), Qt::Key_Escape);
            else
                env.dialog.close();
            EXPECT_FALSE(env.dialog.isVisible());
            EXPECT_EQ(env.dialog.result(), QDialog::Rejected);
            IniFlushCache();
            EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), before);
            EXPECT_EQ(gNoMatches, 3);
            EXPECT_FALSE(gRelayMail);
            EXPECT_TRUE(gSendMail);
            EXPECT_EQ(TestEnv::UserSetting("Settings", "RelayMail"), settingsBefore);
            EXPECT_EQ(env.Read("Team", "TeamName"), c.leftBefore ? "WANDERERS" : "ROVERS");
            EXPECT_EQ(env.Read("League", "NoMatches"), "3");
        }
    }
}

// A sessions count saved with a page left earlier fits the season when the dialog is closed
// without Ok, as Ok fits it.
TEST(SettingsDialog, ClosedAfterFewerSessionsWereSavedTheSeasonIsShortened)
{
    DialogEnv env;
    gFixtures.assign(17, SessionFixturesRec{});
    gFixturesLoaded = true;
    env.dialog.show();
    env.Tab(1);
    env.dialog.txtLimit[0]->setText("6");
    env.Tab(0);
    EXPECT_EQ(env.Read("League", "NoSessions"), "6");
    env.dialog.close();
    EXPECT_EQ(env.dialog.result(), QDialog::Rejected);
    EXPECT_EQ(gNoSessions, 6);
    EXPECT_EQ(gFixtures.size(), 7u);
}

TEST(SettingsDialog, LeagueCountsAndTheRecentCountAreTidiedOnLeaving)
{
    DialogEnv env;
    env.dialog.show();
    env.dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&env.dialog));
    env.Tab(1);
    QLineEdit* sessions = env.dialog.txtLimit[0];
    sessions->setFocus();
    sessions->clear();
    env.dialog.txtLimit[1]->setFocus();
    EXPECT_EQ(sessions->text(), "16");
    env.dialog.txtLimit[1]->setText("0");
    env.dialog.txtLimit[2]->setFocus();
    EXPECT_TRUE(frmSettings::IsMarked(env.dialog.txtLimit[1]));
    EXPECT_EQ(gNoMatches, 3);
    env.dialog.txtLeagueName->setFocus();  // selects what is there, so typing replaces it
    QTest::keyClicks(env.dialog.txtLeagueName, "south,ern");
    env.dialog.txtLimit[2]->setFocus();
    EXPECT_EQ(env.dialog.txtLeagueName->text(), "SOUTHERN");

    {
        // Typed on past the refused comma: named as the page is left, which it is not.
        ScriptedModal modal;
        modal.MsgBox("NOT SAVED AS TYPED\r\rA comma cannot be saved in this box\r\rWhat you typed after it went on "
                     "without it: League Name now reads 'SOUTHERN'.");
        env.Tab(2);
        EXPECT_EQ(env.dialog.CurrentSettingsTab, "League");
    }
    env.Tab(2);
    env.dialog.txtMRU->setFocus();
    env.dialog.txtMRU->setText("3");
    env.dialog.chkLastSession->setFocus();
    EXPECT_EQ(env.dialog.txtMRU->text(), "4");
}

// The sessions count follows its box, but the fixture list and the stored session follow only the
// count at Ok: typed down and back (or down then Defaults), the files are as they were.
TEST(SettingsDialog, SessionsCountTypedDownAndBackCostsNoFixture)
{
    for (const bool defaults : {false, true}) {
        DialogEnv env;
        gFixtures.assign(17, SessionFixturesRec{});
        for (SessionFixturesRec& session : gFixtures)
            session.Fixtures.resize(3);
        gFixturesLoaded = true;
        env.dialog.show();
        env.dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&env.dialog));
        env.Tab(1);  // the Team page is saved as it is left
        const QByteArray before = env.ReadFile("Files/ROVERS.Vyd");
        QLineEdit* sessions = env.dialog.txtLimit[0];
        sessions->setFocus();
        QTest::keyClicks(sessions, "1");
        QTest::keyClick(sessions, Qt::Key_Tab);
        EXPECT_EQ(gNoSessions, 1);
        EXPECT_EQ(gFixtures.size(), 17u);
        EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), before);
        if (defaults) {
            sessions->setFocus();
            QTest::keyClicks(sessions, "2");
            ScriptedModal modal;
            modal.MsgBox("RESET WITH DEFAULT SETTINGS ?", platform::vbYes);
            env.dialog.cmdDefault->click();
        } else {
            sessions->setFocus();
            QTest::keyClicks(sessions, "16");
            QTest::keyClick(sessions, Qt::Key_Tab);
        }
        env.dialog.cmdOK->click();
        EXPECT_EQ(gNoSessions, 16);
        EXPECT_EQ(gSessionNo, 4);
        ASSERT_EQ(gFixtures.size(), 17u) << defaults;
        EXPECT_EQ(gFixtures[16].Fixtures.size(), 3u);
        EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), before) << defaults;
    }
}

// A season that would end before the current session is refused at Ok and changes nothing; a
// shorter one that keeps the session shortens the list once, at Ok.
TEST(SettingsDialog, FewerSessionsAtOkShortenTheSeasonOnce)
{
    DialogEnv env;
    gFixtures.assign(17, SessionFixturesRec{});
    gFixturesLoaded = true;
    env.Tab(1);
    IniFlushCache();
    const QByteArray before = env.ReadFile("Files/ROVERS.Vyd");
    env.dialog.txtLimit[0]->setText("3");
    {
        ScriptedModal modal;
        modal.MsgBox("SESSIONS IN A SEASON");
        env.dialog.cmdOK->click();
    }
    EXPECT_NE(env.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(env.dialog.txtLimit[0]->text(), "16");
    EXPECT_EQ(gFixtures.size(), 17u);
    EXPECT_EQ(gSessionNo, 4);
    IniFlushCache();
    EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), before);

    env.dialog.txtLimit[0]->setText("6");
    env.dialog.cmdOK->click();
    EXPECT_EQ(env.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(gFixtures.size(), 7u);
    EXPECT_EQ(gSessionNo, 4);
    EXPECT_EQ(env.Read("Team", "SessionNo"), "4");
    EXPECT_EQ(env.Read("League", "NoSessions"), "6");
}

// Typed names go in as capitals, except where Windows-1252 lacks the capital ("µ" gives a Greek
// capital, "ß" gives "SS"): such a letter is saved as typed and reads back the same.
TEST(SettingsDialog, TypedNamesBeyondTheCodePageAreSavedAsTyped)
{
    struct Case {
        int page;
        const char* box;
        const char* section;
        const char* key;
        const char* typed;   // UTF-8
        const char* stored;  // Latin-1
    };
    const Case cases[] = {
        {0, "txtTeam", "Team", "TeamName", "\u00b5nited", "\xb5NITED"},
        {0, "txtDerby1", "Team", "Derby1", "stra\u00dfe \u00e9toile", "STRA\xdf" "E \xc9TOILE"},
        {1, "txtLeagueName", "League", "LeagueName", "s\u00fcd\u00b5", "S\xdc" "D\xb5"},
    };
    for (const Case& c : cases) {
        DialogEnv env;
        env.dialog.show();
        env.dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&env.dialog));
        env.Tab(c.page);
        auto* box = env.dialog.findChild<QLineEdit*>(c.box);
        ASSERT_TRUE(box) << c.box;
        box->setFocus();  // selects what is there, so typing replaces it
        // Key by key with the text a keyboard gives; the test library's own typing knows ASCII only.
        for (const QChar ch : QString::fromUtf8(c.typed))
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        const QString stored = QString::fromLatin1(c.stored);
        EXPECT_EQ(box->text(), stored) << c.box;
        env.dialog.cmdOK->click();
        EXPECT_EQ(env.Read(c.section, c.key), stored) << c.box;
        EXPECT_TRUE(env.ReadFile("Files/ROVERS.Vyd").contains(QByteArray(c.key) + '=' + c.stored + "\r\n")) << c.box;
        frmSettings again;
        again.Form_Load(TabSavedForTests());
        again.Form_Activate();
        again.TabStrip->setCurrentIndex(c.page);
        EXPECT_EQ(again.findChild<QLineEdit*>(c.box)->text(), stored) << c.box;
    }
}

} // namespace

namespace {

// A shorter season names what it drops: one session and one fixture as one.
TEST(SettingsDialog, AShorterSeasonNamesOneSessionAndOneFixtureAsOne)
{
    struct Case {
        int sessions;
        int fixturesAfter;  // in the session after it
        const char* text;
    } cases[] = {
        {1, 1, "A season of 1 session removes 1 fixture of the sessions after session 1 from your fixture list.\r\r"
               "Do you want 1 session in a season ?"},
        {2, 2, "A season of 2 sessions removes 2 fixtures of the sessions after session 2 from your fixture list.\r\r"
               "Do you want 2 sessions in a season ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sessions);
        ResetSharedState();
        gSessionNo = 1;
        gFixturesLoaded = true;
        gFixtures.assign(17, SessionFixturesRec{});
        gFixtures[static_cast<std::size_t>(c.sessions) + 1].Fixtures.resize(static_cast<std::size_t>(c.fixturesAfter) + 1);
        const options::SessionsCheck check = options::CheckSessionsCount(c.sessions);
        EXPECT_FALSE(check.refused);
        EXPECT_EQ(check.text, QString("SHORTER SEASON\r\r") + c.text);
    }
    ResetSharedState();
}

// Fewer matches in a session take away the session's last matches: orders kept for one of them
// are named first, and the keeping answer keeps the count and so the orders that are sent. One
// match is named as one.
TEST(SettingsDialog, FewerMatchesNameTheOrdersNoLongerSent)
{
    struct Case {
        const char* name;
        bool friendlyList;  // a list whose third match is a friendly, which the count limits
        bool orders;        // match 3 holds orders
        bool leavePage;     // the League page is left for the Team page instead of Ok
        int answer;         // 0: no question
        int matches = 2;    // the count typed, fewer than 3
    } cases[] = {
        {"no list, No", false, true, false, platform::vbNo},
        {"no list, Escape", false, true, false, ScriptedModal::kEscape},
        {"no list, page left, close box", false, true, true, ScriptedModal::kCloseBox},
        {"no list, Yes", false, true, false, platform::vbYes},
        {"a friendly list, page left, No", true, true, true, platform::vbNo},
        {"a friendly list, Yes", true, true, false, platform::vbYes},
        {"nothing in match 3", false, false, false, 0},
        {"no list, one match, No", false, true, false, platform::vbNo, 1},
        {"no list, one match, Yes", false, true, false, platform::vbYes, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogEnv env;
        if (c.friendlyList) {
            gFixtures.assign(17, SessionFixturesRec{});
            gFixtures[4].Fixtures.resize(4);
            const char* competitions[] = {"", "LEAGUE", "LEAGUE", "FRIENDLY"};
            const char* opponents[] = {"", "UNITED", "CITY", "TOWN"};
            for (std::size_t m = 1; m <= 3; ++m) {
                gFixtures[4].Fixtures[m].Competition = QString::fromLatin1(competitions[m]);
                gFixtures[4].Fixtures[m].Opponent = QString::fromLatin1(opponents[m]);
                gFixtures[4].Fixtures[m].Venue = QStringLiteral("HOME");
            }
            gFixturesLoaded = true;
        }
        if (c.orders) {
            env.Write("Match3", "Team", "010022045");
            env.Write("Match3", "Marker1", "045");
        }
        env.Tab(1);
        IniFlushCache();
        const QByteArray before = env.ReadFile("Files/ROVERS.Vyd");
        env.dialog.txtLimit[1]->setText(QString::number(c.matches));
        options::SetLeagueLimit(1, c.matches);  // as leaving the box does
        const bool kept = c.answer != platform::vbYes && c.answer != 0;
        {
            ScriptedModal modal;
            const QString inASession = c.matches == 1 ? "1 match in a session" : "2 matches in a session";
            if (c.answer != 0)
                modal.MsgBox("MATCH ORDERS WILL NOT BE SENT\r\rWith " + inASession + ", session 4 has " +
                                 QString::number(c.matches) + " and these orders are no longer sent:\r\r" +
                                 (c.matches == 1 ? "Session 4: CUP v CITY (away): line-up and orders\r" : "") +
                                 QString(c.friendlyList ? "Session 4: FRIENDLY v TOWN (home): line-up and orders"
                                                        : "Session 4: Match 3: line-up and orders") +
                                 "\r\rDo you want " + inASession +
                                 " ?\r\rNo keeps 3 matches in a session, and your orders are sent as they are.",
                             c.answer);
            if (c.leavePage)
                env.Tab(0);
            else
                env.dialog.cmdOK->click();
            EXPECT_TRUE(modal.Done());
            if (c.answer != 0) {
                EXPECT_EQ(modal.seen.at(0).keep, platform::vbNo);
                EXPECT_TRUE(modal.seen.at(0).style & platform::vbDefaultButton2) << "Enter, like Escape, keeps them";
            }
        }
        if (kept) {
            EXPECT_EQ(env.dialog.CurrentSettingsTab, "League");
            EXPECT_EQ(env.dialog.TabStrip->currentIndex(), 1);
            EXPECT_EQ(env.dialog.txtLimit[1]->text(), "3");
            EXPECT_NE(env.dialog.result(), QDialog::Accepted);
            EXPECT_EQ(gNoMatches, 3);
            IniFlushCache();
            EXPECT_EQ(env.ReadFile("Files/ROVERS.Vyd"), before);
        } else {
            EXPECT_EQ(gNoMatches, c.matches);
            EXPECT_EQ(env.Read("League", "NoMatches"), QString::number(c.matches));
            EXPECT_EQ(env.Read("Match3", "Team"), c.orders ? "010022045" : "");
        }
    }
}

} // namespace

namespace {

// Types Text key by key as a keyboard gives it ("\b" is Backspace); the test library's own typing
// knows ASCII only.
void TypeKeys(QLineEdit* box, const QString& text)
{
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\b'))
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// A box refuses a letter its field cannot take; typing that goes on past it would leave a text
// with the letter missing from its middle, someone else's address or another team's name. It
// is named at Ok, or as its page is left, and nothing of it is saved; Ok again (or the page left
// again) takes the text as it then reads. A refusal nothing was typed after, or one the manager
// mended at its place, is no such text.
TEST(SettingsDialog, ATextTypedOnPastARefusedLetterIsNamedAndNotSaved)
{
    struct Case {
        const char* name;
        int page;
        const char* box;
        const char* typed;   // UTF-8
        const char* reads;   // UTF-8, what the box then holds
        const char* refusals;
        const char* label;
        bool leavePage;
    } cases[] = {
        {"copy address, Ok", 3, "txtEmail", "fran\u00e7ois.l\u0153uvre@exemple.fr", "franois.luvre@exemple.fr",
         "\u00e7 cannot be used in a mail address\r\u0153 cannot be used in a mail address", "Your email", false},
        {"copy address, page left", 3, "txtEmail", "fran\u00e7ois@exemple.fr", "franois@exemple.fr",
         "\u00e7 cannot be used in a mail address", "Your email", true},
        {"team name, Ok", 0, "txtTeam", "\u0141\u00d3D\u0179 UNITED", "\u00d3D UNITED",
         "\u0141 cannot be saved in the team file\r\u0179 cannot be saved in the team file", "Team Name", false},
        {"mended at its place", 3, "txtEmail", "fran\u00e7\bncois@exemple.fr", "francois@exemple.fr", "",
         "", false},
        {"nothing typed after it", 3, "txtEmail", "jo@exemple.fr\u00e9", "jo@exemple.fr", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogEnv env;
        gRelayMail = true;
        gRelayMailCC = QStringLiteral("me@example.org");
        env.dialog.show();
        env.dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&env.dialog));
        env.Tab(c.page);
        auto* box = env.dialog.findChild<QLineEdit*>(c.box);
        ASSERT_TRUE(box);
        box->setFocus();  // selects what is there, so typing replaces it
        TypeKeys(box, QString::fromUtf8(c.typed));
        const QString reads = QString::fromUtf8(c.reads);
        ASSERT_EQ(box->text(), reads);
        auto saved = [&] {
            return c.page == 3 ? gRelayMailCC : env.Read("Team", "TeamName");
        };
        const QString before = saved();
        auto commit = [&] {
            if (c.leavePage)
                env.Tab(c.page == 0 ? 1 : 0);
            else
                env.dialog.cmdOK->click();
        };
        if (*c.refusals) {
            ScriptedModal modal;
            modal.MsgBox("NOT SAVED AS TYPED\r\r" + QString::fromUtf8(c.refusals) +
                         "\r\rWhat you typed after it went on without it: " + c.label + " now reads '" + reads +
                         "'.\r\rNothing has been saved. Correct it, or " +
                         (c.leavePage ? "choose the page again" : "press Ok again") + " to save it as it reads.");
            commit();
            EXPECT_TRUE(modal.Done());
            EXPECT_EQ(env.dialog.TabStrip->currentIndex(), c.page);
            EXPECT_NE(env.dialog.result(), QDialog::Accepted);
            EXPECT_EQ(env.dialog.focusWidget(), box);
            EXPECT_EQ(box->text(), reads);
            EXPECT_EQ(saved(), before);
        }
        commit();
        if (!c.leavePage)
            EXPECT_EQ(env.dialog.result(), QDialog::Accepted);
        EXPECT_EQ(saved(), reads);
    }
}

} // namespace
