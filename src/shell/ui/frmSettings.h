#pragma once
// "Gafferly Settings": the open team's own settings, its league limits, the program options and
// how orders are mailed, on four pages of one tab strip. A page is loaded each time it is shown
// and saved when it is left or on Ok; what the pages load and save is in shell/Options.h.
#include "core/Gafferly.h"
#include "core/TabSaved.h"
#include "core/UserSettings.h"

#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QStackedWidget;
class QTabBar;

class frmSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmSettings(QWidget* parent = nullptr);

    QTabBar* TabStrip = nullptr;
    QStackedWidget* stkPages = nullptr;
    QWidget* fmeTeam = nullptr;
    QWidget* fmeLeague = nullptr;
    QWidget* fmeProgramme = nullptr;
    QWidget* fmeEmail = nullptr;
    QPushButton* cmdOK = nullptr;

    // Team page
    QLineEdit* txtUser = nullptr;
    QLineEdit* txtTeamNo = nullptr;
    QLineEdit* txtTeam = nullptr;
    QComboBox* cboDivision = nullptr;
    QComboBox* cboPosition = nullptr;
    QLineEdit* txtSP = nullptr;
    QLineEdit* txtMP = nullptr;
    QLineEdit* txtPP = nullptr;
    QLineEdit* txtDiscovered = nullptr;
    QComboBox* cboTemp = nullptr;
    QComboBox* cboWind = nullptr;
    QLineEdit* txtDerby1 = nullptr;
    QLineEdit* txtDerby2 = nullptr;

    // League page: the limits in the order of LeagueLimitKey (txtNoSessions ... txtTransferDeadLine)
    QLineEdit* txtLeagueName = nullptr;
    std::array<QLineEdit*, kLeagueLimitCount> txtLimit{};
    QPushButton* cmdDefault = nullptr;

    // Program page
    QLabel* labSave = nullptr;
    QPushButton* cmdDirectory = nullptr;
    QLabel* labExport = nullptr;
    QPushButton* cmdExport = nullptr;
    QCheckBox* chkLastSession = nullptr;
    QCheckBox* chkPrintSimple = nullptr;
    QCheckBox* chkPrintAskForPage = nullptr;
    QCheckBox* chkAutoSave = nullptr;
    QLineEdit* txtMRU = nullptr;
    QPushButton* cmdAssociate = nullptr;

    // Email page
    std::array<QRadioButton*, 3> optEmail{};
    QLineEdit* txtEmail = nullptr;
    QLabel* labEmail = nullptr;

    QString CurrentSettingsTab;  // key of the page shown, "" before the first

    // Shown only once the tab is left: its pages write the team file and the settings.
    void Form_Load(const TabSaved& saved);
    void Form_Activate();
    void ShowSettingsTab(const QString& key, bool saveCurrent);
    void TabStrip_Click();
    void cmdOK_Click();
    void cmdDefault_Click();
    void cmdDirectory_Click();
    void cmdExport_Click();
    void cmdAssociate_Click();
    void optEmail_Click(int index);

    // Whether a box is painted as holding a missing or impossible value.
    static bool IsMarked(const QWidget* box);

    // Escape and the window's close button: the page shown is dropped, with what its boxes had
    // put into the shared limits; the pages left were saved as they were left.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FillDivisionCombos();
    void LoadTeamSettings();
    void SaveTeamSettings();
    void LoadLeagueSettings();
    void SaveLeagueSettings();
    void LoadProgramSettings();
    void SaveProgramSettings();
    void LoadEmailSettings();
    void SaveEmailSettings();
    void SaveCurrentTab();
    void SaveUserSettings();
    void Box_GotFocus(QLineEdit* box);
    void Box_Validate(QLineEdit* box);

    QButtonGroup* m_emailGroup = nullptr;
    bool m_activated = false;
    // Left without Ok: the box that had the focus loses it only as the form goes, after the
    // limits were put back, and what it holds goes with the page.
    bool m_dropped = false;
    int m_sessionsAtOpen = 0;  // the fixture list is fitted at Ok only when the count changed
    // A number of sessions that cuts the season is refused or asked about before the League
    // page is saved; false leaves the page shown with the count it had.
    bool SessionsCountAccepted();
    // Fewer matches in a session that leave orders of the session unsent are asked about the
    // same way; false leaves the page shown with the count it had.
    bool MatchesCountAccepted();
    bool LeagueCountsAccepted() { return SessionsCountAccepted() && MatchesCountAccepted(); }
    QString m_sessionsShown;  // the count the League page showed when loaded
    QString m_matchesShown;   // and the matches in a session
    int m_sessionsBefore = 0;  // and the season's count then
    LeagueLimits m_limitsShown{};  // the shared limits then, which its boxes change as they are left
    // The per-user settings of the Team, Program and Email pages as each was last left, written
    // in one rewrite of the settings file when the dialog closes: the file has all of them or none.
    std::array<SettingsWriter, 3> m_userSettings;
};
