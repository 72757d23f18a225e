/*
 * Runs the settings dialog: a tab strip over four stacked pages for team, league, program and
 * e-mail settings. A page is loaded when it is shown and saved when it is left, through
 * ShowSettingsTab. Ok saves the current page and then writes the per-user settings that the pages
 * collected in m_userSettings. Leaving a box tidies it, marks invalid values with a colour and,
 * for the first five league counts, applies the new count at once. Cancel puts the league limits
 * back as they were when the League page was loaded, still writes the per-user settings of pages
 * left earlier, and refits the season when the session count changed.
 */
#include "shell/ui/frmSettings.h"

#include "core/Colours.h"
#include "core/Globals.h"
#include "core/NewTeamFile.h"
#include "core/TeamFile.h"
#include "core/VbConv.h"
#include "core/ui/GenericControls.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/System.h"
#include "shell/Associate.h"
#include "shell/Options.h"

#include <QButtonGroup>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The key stored as tab data is what ShowSettingsTab compares. The order of kTabs must match the
// order in which the pages are added to stkPages, because tab indices and page indices are used
// interchangeably.
struct TabDef {
    const char* caption;
    const char* key;
};
const TabDef kTabs[] = {{"&Team settings", "Team"},
                        {"&League settings", "League"},
                        {"P&rogram settings", "Program"},
                        {"&Email settings", "Email"}};

// One entry describes one league limit box; index i in kLimitBoxes, txtLimit and
// options::SetLeagueLimit refer to the same limit.
struct LimitBox {
    const char* name;
    const char* label;
    const char* tip;
    const char* emptyText;  // what an emptied box becomes when left; null: left as it is
    bool takesAtOnce;       // its shared variable follows the box when it is left
};
// Index 0 is sessions and index 1 is matches, which the two count checks rely on. The last entry
// is the transfer deadline, which has its own field id and is not selected on focus.
const LimitBox kLimitBoxes[kLeagueLimitCount] = {
    {"txtNoSessions", "&Sessions in a Season :", "How many sessions in a season...", "16", true},
    {"txtNoMatches", "&Matches in a Session :", "How many matches in a session...", "3", true},
    {"txtNoDivisions", "Di&visions in the League :", "How many divisions in this league...", "4", true},
    {"txtNoTeams", "T&eams in a Division :", "How many teams in a division...", "12", true},
    {"txtNoPlayers", "Max. No. of &Players in Squad  :", "Maximum number of players in a squad...", "25", true},
    {"txtMaxAgg", "Maximum &Agg in a game :", "Maximum aggression you can play in a game...", "10", false},
    {"txtMinAgg", "M&inimum Agg in derby game :", "Minimum aggression you can play in a derby game...", "4", false},
    {"txtMaxMP", "Ma&ximum MPs in a game :", "Maximum MPs you can use in a game...", nullptr, false},
    {"txtMaxApps", "Maximum Apps. Allo&wed :",
     "Maximum number of apprentices that can be discovered in a season....", nullptr, false},
    {"txtUnqualApps", "Maximum &Unqual Apps. :",
     "Maximum unqualified apprentices that can be in squad at any one time...", nullptr, false},
    {"txtTransferDeadLine", "Trans&fer Deadline :", "Last session that you can sell players at full value...",
     nullptr, false},
};
// cmdDefault_Click rewrites indices 0 to 9 only.
constexpr int kDefaultedLimits = 10;  // all but the transfer deadline
// Box_Validate fills, marks and takes indices 0 to 6; boxes 7 to 9 are only stripped of characters
// that cannot be stored.
constexpr int kMarkedLimits = 7;      // the counts and the two aggression limits

// Marking sets the Base colour in a copy of the box's palette. Unmarking assigns a default
// palette, which clears the mark; IsMarked compares that same Base colour.
void Mark(QWidget* box, bool marked)
{
    QPalette palette;
    if (marked) {
        palette = box->palette();
        palette.setColor(QPalette::Base, colours::InvalidMark());
    }
    box->setPalette(palette);
}

// With a null tip no tooltip is set.
QLineEdit* NewBox(const char* name, platform::FieldId field, const char* tip, QWidget* parent)
{
    auto* box = NewFieldBox(QString::fromLatin1(name), field, parent);
    if (tip)
        box->setToolTip(QString::fromLatin1(tip));
    return box;
}

QComboBox* NewCombo(const char* name, const char* tip, QWidget* parent)
{
    auto* combo = NewNamed<QComboBox>(QString::fromLatin1(name), parent);
    combo->setToolTip(QString::fromLatin1(tip));
    return combo;
}

// The buddy lets the label's & accelerator move focus into the field.
void AddRow(QFormLayout* form, const char* label, QWidget* field)
{
    auto* caption = new QLabel(QString::fromLatin1(label));
    caption->setBuddy(field);
    form->addRow(caption, field);
}

// A league count not taken: its box shows the count stored, and the shared limit follows, also
// where leaving the box had taken the new one at once. False, for the page to stay.
bool LimitKept(QLineEdit* box, int index, const QString& shown, int value)
{
    // The shown text is restored, the mark is cleared, the shared limit is set back and the box is
    // focused with its text selected, so the manager can retype it.
    box->setText(shown);
    Mark(box, false);
    options::SetLeagueLimit(index, value);
    box->setFocus();
    box->selectAll();
    return false;
}

// The pages with per-user settings, and what a failed write of each names.
enum UserSettingsPage { kTeamPage, kProgramPage, kEmailPage };
const char* const kUserSettingsWhat[] = {"your user name", "your program settings", "your e-mail settings"};

// The texts of a page's boxes as the save procedures take them.
QString SelectedNumber(const QComboBox* combo, int prefixLength)
{
    // Returns empty text when nothing is selected, otherwise the text after the prefix; for
    // example "Division 3" with a prefix length of 9 gives "3".
    return combo->currentIndex() < 0 ? QString() : combo->currentText().mid(prefixLength);
}
} // namespace

frmSettings::frmSettings(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Gafferly Settings"));

    TabStrip = NewNamed<QTabBar>(QStringLiteral("TabStrip"), this);
    for (const TabDef& t : kTabs) {
        const int i = TabStrip->addTab(QString::fromLatin1(t.caption));
        TabStrip->setTabData(i, QString::fromLatin1(t.key));
    }
    // With scroll arrows the strip asks for the room of one tab, so the form may be made narrower
    // than the page names: the last then hides behind the arrows, and a click on it scrolls.
    TabStrip->setUsesScrollButtons(false);
    TabStrip->setElideMode(Qt::ElideNone);
    // The pages are stacked in the order they are added below, which matches the tab order.
    stkPages = NewNamed<QStackedWidget>(QStringLiteral("stkPages"), this);

    // Team page
    fmeTeam = NewNamed<QGroupBox>(QStringLiteral("fmeTeam"), this);
    auto* team = new QFormLayout(fmeTeam);
    txtUser = NewBox("txtUser", "Team.UserName", "Your name...", fmeTeam);
    txtTeamNo = NewBox("txtTeamNo", "Team.No", nullptr, fmeTeam);
    txtTeam = NewBox("txtTeam", "Team.Name", "Your team's name...", fmeTeam);
    cboDivision = NewCombo("cboDivision", "What division are you in ?", fmeTeam);
    cboPosition = NewCombo("cboPosition", "What position are you in the division ?", fmeTeam);
    txtSP = NewBox("txtSP", "Team.SPs", "SPs available for coaching...", fmeTeam);
    txtMP = NewBox("txtMP", "Team.MPs", "MPs available...", fmeTeam);
    txtPP = NewBox("txtPP", "Team.PPs", "PPs available...", fmeTeam);
    txtDiscovered =
        NewBox("txtDiscovered", "Team.Discovered", "Number of apprentices that you have discovered...", fmeTeam);
    cboTemp = NewCombo("cboTemp", "Weather forecast (temperature)...", fmeTeam);
    cboWind = NewCombo("cboWind", "Weather forecast (Wind)...", fmeTeam);
    txtDerby1 = NewBox("txtDerby1", "Team.Derby", "First derby opponent...", fmeTeam);
    txtDerby2 = NewBox("txtDerby2", "Team.Derby", "Second derby opponent...", fmeTeam);
    AddRow(team, "&User Name :", txtUser);
    AddRow(team, "T&eam Number :", txtTeamNo);
    AddRow(team, "Team &Name :", txtTeam);
    AddRow(team, "&Division :", cboDivision);
    AddRow(team, "Pos&ition :", cboPosition);
    AddRow(team, "&SPs Available :", txtSP);
    AddRow(team, "&MPs Available :", txtMP);
    AddRow(team, "&PPs Available :", txtPP);
    AddRow(team, "&Apps Discovered :", txtDiscovered);
    AddRow(team, "&Weather (Temp) :", cboTemp);
    AddRow(team, "Weat&her (Wind) :", cboWind);
    AddRow(team, "Derby Opp &1 :", txtDerby1);
    AddRow(team, "Derby Opp &2 :", txtDerby2);

    // League page
    auto* leagueBox = NewNamed<QGroupBox>(QStringLiteral("fmeLeague"), QStringLiteral("League Settings"), this);
    fmeLeague = leagueBox;
    auto* leagueOuter = new QVBoxLayout(fmeLeague);
    auto* league = new QFormLayout();
    leagueOuter->addLayout(league);
    txtLeagueName = NewBox("txtLeagueName", "Team.LeagueName", "Name of the league...", fmeLeague);
    AddRow(league, "League &Name :", txtLeagueName);
    for (int i = 0; i < kLeagueLimitCount; ++i) {
        txtLimit[i] = NewBox(kLimitBoxes[i].name,
                             i < kLeagueLimitCount - 1 ? platform::FieldId("League.Limit")
                                                       : platform::FieldId("League.TransferDeadline"),
                             kLimitBoxes[i].tip, fmeLeague);
        AddRow(league, kLimitBoxes[i].label, txtLimit[i]);
    }
    cmdDefault = NewNamed<QPushButton>(QStringLiteral("cmdDefault"), QStringLiteral("&Defaults"), fmeLeague);
    leagueOuter->addWidget(cmdDefault, 0, Qt::AlignRight);

    // Program page
    fmeProgramme = NewNamed<QGroupBox>(QStringLiteral("fmeProgramme"), this);
    auto* program = new QVBoxLayout(fmeProgramme);
    labSave = NewNamed<QLabel>(QStringLiteral("labSave"), fmeProgramme);
    labSave->setToolTip(QStringLiteral("Default load/save location for files"));
    cmdDirectory = NewNamed<QPushButton>(QStringLiteral("cmdDirectory"), QStringLiteral("&Save Directory..."), fmeProgramme);
    cmdDirectory->setToolTip(QStringLiteral("Change default load/save location..."));
    labExport = NewNamed<QLabel>(QStringLiteral("labExport"), fmeProgramme);
    cmdExport = NewNamed<QPushButton>(QStringLiteral("cmdExport"), QStringLiteral("Ex&port Directory..."), fmeProgramme);
    auto* folders = new QGridLayout();
    int row = 0;
    // Both folder labels are drawn as sunken panels whose text can be selected with the mouse.
    for (auto [label, button] : {std::pair{labSave, cmdDirectory}, std::pair{labExport, cmdExport}}) {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        folders->addWidget(label, row, 0);
        folders->addWidget(button, row++, 1);
    }
    folders->setColumnStretch(0, 1);
    program->addLayout(folders);
    chkLastSession = NewNamed<QCheckBox>(QStringLiteral("chkLastSession"),
                                         QStringLiteral("Run in &Full Data Mode (.Vyd files received from Brackenfold)"),
                                         fmeProgramme);
    chkLastSession->setToolTip(QStringLiteral("Switch modes (not in finished product)..."));
    chkPrintSimple = NewNamed<QCheckBox>(QStringLiteral("chkPrintSimple"), QStringLiteral("&Use Low Overhead Printing"),
                                         fmeProgramme);
    chkPrintSimple->setToolTip(QStringLiteral("Select this option if your printer is displaying memory problems"));
    chkPrintAskForPage = NewNamed<QCheckBox>(QStringLiteral("chkPrintAskForPage"),
                                             QStringLiteral("Ask for pages &when printing"), fmeProgramme);
    chkPrintAskForPage->setToolTip(
        QStringLiteral("Selecting this option lets you turn the paper over and print on both sides"));
    chkAutoSave = NewNamed<QCheckBox>(
        QStringLiteral("chkAutoSave"),
        QStringLiteral("&Always retain a copy of the data file in the default save folder"), fmeProgramme);
    for (QCheckBox* check : {chkLastSession, chkPrintSimple, chkPrintAskForPage, chkAutoSave})
        program->addWidget(check);
    auto* mruRow = new QFormLayout();
    txtMRU = NewBox("txtMRU", "Settings.RecentFiles", nullptr, fmeProgramme);
    AddRow(mruRow, "&Number of teams in most recently used list :", txtMRU);
    program->addLayout(mruRow);
    auto* association = new QGroupBox(QStringLiteral("File Associations"), fmeProgramme);
    auto* associationLayout = new QHBoxLayout(association);
    auto* associationText = new QLabel(QStringLiteral("Associating .Vyd files with Gafferly will enable you to load "
                                                      "teams by double clicking .vyd file."));
    associationText->setWordWrap(true);
    cmdAssociate = NewNamed<QPushButton>(QStringLiteral("cmdAssociate"), QStringLiteral("&Do Association"), association);
    associationLayout->addWidget(associationText, 1);
    associationLayout->addWidget(cmdAssociate);
    program->addWidget(association);
    program->addStretch();

    // Email page
    fmeEmail = NewNamed<QGroupBox>(QStringLiteral("fmeEmail"), this);
    auto* email = new QVBoxLayout(fmeEmail);
    // Each button's id in the group is its option index, 0 to 2, and checkedId passes that index
    // to the options code.
    m_emailGroup = new QButtonGroup(this);
    const char* optionCaptions[] = {"Relay via Gafferly (Preferred)", "Send to Brackenfold using MAPI",
                                    "Send the files yourself"};
    for (int i = 0; i < 3; ++i) {
        optEmail[i] = NewNamed<QRadioButton>(QStringLiteral("optEmail") + QString::number(i),
                                             QString::fromLatin1(optionCaptions[i]), fmeEmail);
        m_emailGroup->addButton(optEmail[i], i);
        email->addWidget(optEmail[i]);
    }
    auto* emailRow = new QFormLayout();
    txtEmail = NewBox("txtEmail", "Settings.Email", nullptr, fmeEmail);
    AddRow(emailRow, "Your email:", txtEmail);
    email->addLayout(emailRow);
    labEmail = NewNamed<QLabel>(QStringLiteral("labEmail"), fmeEmail);
    labEmail->setWordWrap(true);
    email->addWidget(labEmail);
    email->addStretch();

    // All pages start disabled; ShowSettingsTab enables only the page it shows.
    for (QWidget* page : {fmeTeam, fmeLeague, fmeProgramme, fmeEmail}) {
        stkPages->addWidget(page);
        page->setEnabled(false);
    }

    cmdOK = NewNamed<QPushButton>(QStringLiteral("cmdOK"), QStringLiteral("&Ok"), this);
    cmdOK->setDefault(true);  // Return in any box is Ok, never "Defaults"
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip);
    layout->addWidget(stkPages, 1);
    layout->addLayout(buttons);

    // Every line edit gets the filter, including all the limit boxes, so key, focus-in and
    // focus-out handling all go through eventFilter.
    QList<QLineEdit*> boxes{txtUser, txtTeamNo, txtTeam,       txtSP,    txtMP, txtPP, txtDiscovered,
                            txtDerby1, txtDerby2, txtLeagueName, txtMRU, txtEmail};
    for (QLineEdit* box : txtLimit)
        boxes << box;
    for (QLineEdit* box : boxes)
        box->installEventFilter(this);
    // What each box takes is its field's rule; our key handler only upper-cases the names.

    connect(TabStrip, &QTabBar::currentChanged, this, [this] { TabStrip_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmSettings::cmdOK_Click);
    connect(cmdDefault, &QPushButton::clicked, this, &frmSettings::cmdDefault_Click);
    connect(cmdDirectory, &QPushButton::clicked, this, &frmSettings::cmdDirectory_Click);
    connect(cmdExport, &QPushButton::clicked, this, &frmSettings::cmdExport_Click);
    connect(cmdAssociate, &QPushButton::clicked, this, &frmSettings::cmdAssociate_Click);
    connect(m_emailGroup, &QButtonGroup::idClicked, this, &frmSettings::optEmail_Click);
}

bool frmSettings::IsMarked(const QWidget* box) { return box->palette().color(QPalette::Base) == colours::InvalidMark(); }

void frmSettings::Form_Load(const TabSaved&)
{
    // The weather lists are filled from entry 1 of each table onwards.
    cboWind->clear();
    for (std::size_t i = 1; i < gWindTable.size(); ++i)
        cboWind->addItem(gWindTable[i].Name);
    cboTemp->clear();
    for (std::size_t i = 1; i < gTemperatureTable.size(); ++i)
        cboTemp->addItem(gTemperatureTable[i].Name);
    // Nothing chosen until a stored value matches, so an unknown one is never overwritten.
    cboWind->setCurrentIndex(-1);
    cboTemp->setCurrentIndex(-1);
}

// m_activated makes this run only on the first show. The session count at opening is kept so that
// Ok and Cancel can tell whether the season must be refitted. The Team page is shown without
// saving any page.
void frmSettings::Form_Activate()
{
    m_activated = true;
    m_sessionsAtOpen = gNoSessions;
    platform::DoEvents();
    ShowSettingsTab(QStringLiteral("Team"), false);
    txtTeam->setFocus();
    platform::SetNormalPointer();
}

void frmSettings::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_dropped is cleared on every show, so leaving a box is checked again after an earlier
    // Cancel.
    m_dropped = false;
    if (!m_activated)
        Form_Activate();
}

// The order of steps is: refuse to leave the page, disable all pages, save the page being left,
// then load the new page. The Team page refills its division and position lists from gNoDivisions
// and gNoTeams each time it is shown, so counts taken on the League page appear there.
void frmSettings::ShowSettingsTab(const QString& key, bool saveCurrent)
{
    // The page left stays shown when a box of it was typed on past a refused character, or a
    // league count is not taken.
    if (saveCurrent && (TypedPastRefusalSaid(stkPages->currentWidget(), QStringLiteral("choose the page again")) ||
                        !LeagueCountsAccepted())) {
        // With the signal blocked, the strip goes back to the page that stays, without running
        // TabStrip_Click again.
        const QSignalBlocker block(TabStrip);
        TabStrip->setCurrentIndex(stkPages->currentIndex());
        return;
    }
    for (QWidget* page : {fmeTeam, fmeLeague, fmeProgramme, fmeEmail})
        page->setEnabled(false);
    if (saveCurrent)
        SaveCurrentTab();
    CurrentSettingsTab = key;

    QWidget* page = nullptr;
    QWidget* focus = nullptr;
    if (key == QLatin1String("Team")) {
        FillDivisionCombos();
        LoadTeamSettings();
        page = fmeTeam;
        focus = txtUser;
    } else if (key == QLatin1String("League")) {
        LoadLeagueSettings();
        page = fmeLeague;
        focus = txtLeagueName;
    } else if (key == QLatin1String("Program")) {
        LoadProgramSettings();
        page = fmeProgramme;
    } else if (key == QLatin1String("Email")) {
        LoadEmailSettings();
        page = fmeEmail;
    }
    // For an unknown key, such as the empty one from tab index -1, every page stays disabled.
    if (!page)
        return;
    page->setEnabled(true);
    stkPages->setCurrentWidget(page);
    const int index = stkPages->indexOf(page);
    // The strip is moved only when it differs, and with its signal blocked, so showing a page
    // never calls back into itself.
    if (TabStrip->currentIndex() != index) {
        const QSignalBlocker block(TabStrip);
        TabStrip->setCurrentIndex(index);
    }
    if (focus)
        focus->setFocus();
}

void frmSettings::SaveCurrentTab()
{
    if (CurrentSettingsTab == QLatin1String("Team"))
        SaveTeamSettings();
    else if (CurrentSettingsTab == QLatin1String("League"))
        SaveLeagueSettings();
    else if (CurrentSettingsTab == QLatin1String("Program"))
        SaveProgramSettings();
    else if (CurrentSettingsTab == QLatin1String("Email"))
        SaveEmailSettings();
}

// Index -1 gives an empty key, which ShowSettingsTab treats as no page.
void frmSettings::TabStrip_Click()
{
    const int index = TabStrip->currentIndex();
    ShowSettingsTab(index < 0 ? QString() : TabStrip->tabData(index).toString(), true);
}

void frmSettings::cmdOK_Click()
{
    // The boxes are tidied as leaving them would, since Return presses Ok without leaving one.
    if (QLineEdit* box = qobject_cast<QLineEdit*>(focusWidget()))
        Box_Validate(box);
    if (TypedPastRefusalSaid(stkPages->currentWidget(), QStringLiteral("press Ok again")))
        return;
    // When the e-mail choice and address fail the relay check, the message is shown and the Email
    // page is brought up. If it is already current, the page is saved and reloaded; otherwise the
    // tab change saves the current page and shows Email.
    const QString problem = options::RelayCheckMessage({m_emailGroup->checkedId(), txtEmail->text()});
    if (!problem.isEmpty()) {
        platform::MsgBox(problem, platform::vbExclamation, gAppTitle);
        const int email = stkPages->indexOf(fmeEmail);
        if (TabStrip->currentIndex() == email)
            ShowSettingsTab(QStringLiteral("Email"), true);
        else
            TabStrip->setCurrentIndex(email);
        return;
    }
    // The league counts are checked last, after the e-mail problems, and a refused count keeps the
    // dialog open.
    if (!LeagueCountsAccepted())
        return;
    platform::SetBusyPointer();
    platform::DoEvents();
    // The current page is saved before the per-user settings are written, because saving a page
    // fills its entry in m_userSettings.
    SaveCurrentTab();
    SaveUserSettings();
    if (gNoSessions != m_sessionsAtOpen)
        options::FitSeasonToSessions();
    platform::SetNormalPointer();
    accept();
}

void frmSettings::reject()
{
    // m_dropped is set first so that leaving the focused box while the dialog closes does not
    // check it. The League page's limits go back to those loaded, which undoes counts taken at
    // once by leaving boxes, and the current page is not saved.
    m_dropped = true;
    if (CurrentSettingsTab == QLatin1String("League"))
        SetLeagueLimits(m_limitsShown);
    // The pages left before were saved as they were left.
    SaveUserSettings();
    // A count saved with a page left earlier fits the season as at Ok.
    if (gNoSessions != m_sessionsAtOpen)
        options::FitSeasonToSessions();
    QDialog::reject();
}

// Every page writer with changes is merged into one writer, which is saved once with a description
// of what was written. For example, team and e-mail changes give "your user name and your e-mail
// settings", and all three give "your user name, your program settings and your e-mail settings".
// m_userSettings is cleared in any case.
void frmSettings::SaveUserSettings()
{
    SettingsWriter all;
    QStringList what;
    for (std::size_t page = 0; page < m_userSettings.size(); ++page)
        if (m_userSettings[page].Changes()) {
            all.Take(m_userSettings[page]);
            what << QString::fromLatin1(kUserSettingsWhat[page]);
        }
    m_userSettings = {};
    const QString last = what.isEmpty() ? QString() : what.takeLast();
    all.Save(what.isEmpty() ? last : what.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last);
}

void frmSettings::FillDivisionCombos()
{
    // The lists read "Division 1" to "Division N" and "Position 1" to "Position N";
    // LoadTeamSettings finds the stored values by this text.
    cboDivision->clear();
    for (int i = 1; i <= gNoDivisions; ++i)
        cboDivision->addItem(QStringLiteral("Division ") + QString::number(i));
    cboPosition->clear();
    for (int i = 1; i <= gNoTeams; ++i)
        cboPosition->addItem(QStringLiteral("Position ") + QString::number(i));
}

void frmSettings::LoadTeamSettings()
{
    const options::TeamPage p = options::LoadTeamSettings();
    txtUser->setText(p.user);
    // An empty user or team name is marked, as is an SP count or discovered count that the options
    // code rejects.
    Mark(txtUser, p.user.isEmpty());
    txtTeamNo->setText(p.teamNo);
    txtTeam->setText(p.team);
    Mark(txtTeam, p.team.isEmpty());
    ComboSelectByText(QStringLiteral("Division ") + p.division, cboDivision);
    ComboSelectByText(QStringLiteral("Position ") + p.position, cboPosition);
    txtSP->setText(p.sps);
    Mark(txtSP, options::SpsMarked(p.sps));
    txtMP->setText(p.mps);
    txtPP->setText(p.pps);
    txtDiscovered->setText(p.discovered);
    Mark(txtDiscovered, options::DiscoveredMarked(p.discovered));
    // Only an exact, case-sensitive match changes the selection; otherwise the list keeps what it
    // had, which after Form_Load is nothing.
    for (auto [combo, value] : {std::pair{cboTemp, p.weatherTemp}, std::pair{cboWind, p.weatherWind}}) {
        const int found = combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found >= 0)
            combo->setCurrentIndex(found);
    }
    txtDerby1->setText(p.derby1);
    txtDerby2->setText(p.derby2);
}

void frmSettings::SaveTeamSettings()
{
    options::TeamPage p;
    p.user = txtUser->text();
    p.teamNo = txtTeamNo->text();
    p.team = txtTeam->text();
    p.division = SelectedNumber(cboDivision, 9);
    p.position = SelectedNumber(cboPosition, 9);
    p.sps = txtSP->text();
    p.mps = txtMP->text();
    p.pps = txtPP->text();
    p.discovered = txtDiscovered->text();
    p.weatherTemp = cboTemp->currentIndex() < 0 ? QString() : cboTemp->currentText();
    p.weatherWind = cboWind->currentIndex() < 0 ? QString() : cboWind->currentText();
    p.derby1 = txtDerby1->text();
    p.derby2 = txtDerby2->text();
    // The writer is reset before it is filled, so only the state in which the page was last left
    // is written.
    m_userSettings[kTeamPage] = {};
    options::SaveTeamSettings(p, m_userSettings[kTeamPage]);
}

// Runs only on the League page. A count that does not parse, or that equals the shown count,
// passes. Otherwise CheckSessionsCount either refuses it with a message or asks a question that
// defaults to No. Anything short of Yes restores the shown text and the session count from when
// the page was loaded.
bool frmSettings::SessionsCountAccepted()
{
    if (CurrentSettingsTab != QLatin1String("League"))
        return true;
    QLineEdit* box = txtLimit[0];
    const std::optional<int> sessions = options::LimitToSave(box->text());
    if (!sessions || sessions == options::LimitToSave(m_sessionsShown))
        return true;
    const options::SessionsCheck check = options::CheckSessionsCount(*sessions);
    if (check.text.isEmpty())
        return true;
    if (check.refused)
        platform::MsgBox(check.text, platform::vbExclamation, gAppTitle);
    else if (platform::Ask(check.text,
                           platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2 | platform::vbKeepNo,
                           gAppTitle) == platform::vbYes)
        return true;
    return LimitKept(box, 0, m_sessionsShown, m_sessionsBefore);
}

// Only a smaller match count is questioned. For example, with 3 loaded, typing 2 asks and typing 4
// passes. A No restores the shown text and the loaded count.
bool frmSettings::MatchesCountAccepted()
{
    if (CurrentSettingsTab != QLatin1String("League"))
        return true;
    QLineEdit* box = txtLimit[1];
    const std::optional<int> matches = options::LimitToSave(box->text());
    const int before = LeagueLimit(m_limitsShown, 1);
    if (!matches || *matches >= before)
        return true;
    const QString question = options::CheckMatchesCount(before, *matches);
    if (question.isEmpty() ||
        platform::Ask(question,
                      platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2 | platform::vbKeepNo,
                      gAppTitle) == platform::vbYes)
        return true;
    return LimitKept(box, 1, m_matchesShown, before);
}

void frmSettings::LoadLeagueSettings()
{
    // m_limitsShown keeps the limits as loaded, for Cancel and for the match-count check;
    // m_sessionsShown and m_matchesShown keep the texts, which LimitKept restores.
    m_sessionsBefore = gNoSessions;
    m_limitsShown = CurrentLeagueLimits();
    const options::LeaguePage p = options::LoadLeagueSettings();
    m_sessionsShown = p.limits[0];
    m_matchesShown = p.limits[1];
    txtLeagueName->setText(p.leagueName);
    for (int i = 0; i < kLeagueLimitCount; ++i)
        txtLimit[i]->setText(p.limits[i]);
}

void frmSettings::SaveLeagueSettings()
{
    options::LeaguePage p;
    p.leagueName = txtLeagueName->text();
    for (int i = 0; i < kLeagueLimitCount; ++i)
        p.limits[i] = txtLimit[i]->text();
    options::SaveLeagueSettings(p);
}

void frmSettings::cmdDefault_Click()
{
    const int answer = platform::Ask(QStringLiteral("RESET WITH DEFAULT SETTINGS ?\r\rOverwriting your current league "
                                                       "settings with the standard defaults...\r\rIs this OK ?"),
                                        platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2 |
                                            platform::vbKeepNo,
                                        gAppTitle);
    if (answer != platform::vbYes)
        return;
    // Only the box texts change here. The limits are taken when the page is saved, or by Ok; the
    // boxes are not left, so none of them is applied at once.
    LeagueLimits defaults = ReadLeagueDefaultsForOptions();
    for (int i = 0; i < kDefaultedLimits; ++i) {
        txtLimit[i]->setText(QString::number(LeagueLimit(defaults, i)));
        Mark(txtLimit[i], false);
    }
}

void frmSettings::LoadProgramSettings()
{
    const options::ProgramPage p = options::LoadProgramSettings();
    // Folders chosen when the page was left before are not in the settings file yet.
    const SettingsWriter& left = m_userSettings[kProgramPage];
    labSave->setText(left.Value(setting::DefaultDir).value_or(p.dataDir));
    labExport->setText(left.Value(setting::ExportDir).value_or(p.exportDir));
    chkLastSession->setChecked(p.lastSession);
    chkPrintSimple->setChecked(p.printSimple);
    chkPrintAskForPage->setChecked(p.printAskForPage);
    chkAutoSave->setChecked(p.autoSave);
    txtMRU->setText(p.mru);
}

void frmSettings::SaveProgramSettings()
{
    options::ProgramPage p;
    p.dataDir = labSave->text();
    p.exportDir = labExport->text();
    p.lastSession = chkLastSession->isChecked();
    p.printSimple = chkPrintSimple->isChecked();
    p.printAskForPage = chkPrintAskForPage->isChecked();
    p.autoSave = chkAutoSave->isChecked();
    p.mru = txtMRU->text();
    m_userSettings[kProgramPage] = {};
    options::SaveProgramSettings(p, m_userSettings[kProgramPage]);
}

void frmSettings::cmdDirectory_Click()
{
    // A save-style dialog is used to choose a folder, starting from the current team file's name;
    // a chosen name with no suffix gets ".Vyd", so "team" becomes "team.Vyd".
    platform::FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Select new default directory");
    request.folder = gDataDir;
    request.fileName = QFileInfo(gTeamFile).fileName();
    request.filter = QStringLiteral("Volleyard (*.Vyd)");
    request.askBeforeReplacing = false;  // the move asks for each file it would replace
    QString chosen = platform::FileDialog(request);
    if (chosen.isEmpty())
        return;
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".Vyd");
    // The label shows gDataDir only when the team file has been moved there.
    if (options::MoveTeamToFolder(chosen))
        labSave->setText(gDataDir);
}

void frmSettings::cmdExport_Click()
{
    platform::FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Select new export directory");
    request.folder = gExportDir;
    request.fileName = FileNameAfter(gTeamName, QStringLiteral(".Rtf"));
    request.filter = QStringLiteral("Rich Text Format (*.Rtf)");
    request.askBeforeReplacing = false;  // nothing is written
    const QString chosen = platform::FileDialog(request);
    if (chosen.isEmpty())
        return;
    // Only the folder of the chosen name is used. The same folder changes nothing, and a new one
    // is set in gExportDir at once rather than through m_userSettings.
    const QString folder = QFileInfo(chosen).absolutePath();
    if (folder == gExportDir)
        return;
    gExportDir = folder;
    labExport->setText(gExportDir);
}

void frmSettings::cmdAssociate_Click()
{
    // Taken away first, the association could then not be written again.
    QString unreadable = UnreadableAssociationFile();
    if (unreadable.isEmpty())
        UnregisterFileAssociation();
    if (unreadable.isEmpty() && RegisterFileAssociation(&unreadable))
        platform::MsgBox(QStringLiteral("FILE ASSOCIATION\r\rYour .Vyd files have been successfully associated with "
                                        "this programme..."),
                         platform::vbInformation, gAppTitle);
    else
        platform::MsgBox(QStringLiteral("FILE ASSOCIATION ERROR\r\rAn error occurred whilst registering the file "
                                        "association. Sorry...") +
                             (unreadable.isEmpty() ? QString()
                                                   : QStringLiteral("\r\r") + unreadable +
                                                         QStringLiteral("\r\rIt has not been written over.")),
                         platform::vbCritical, gAppTitle);
}

void frmSettings::LoadEmailSettings()
{
    const options::EmailPage p = options::LoadEmailSettings();
    // The stored option is an index, 0 to 2, into optEmail. Checking a button from code does not
    // emit idClicked, so the explanation is updated by a direct call.
    optEmail[p.option]->setChecked(true);
    optEmail_Click(p.option);
    txtEmail->setText(p.copyAddress);
}

void frmSettings::SaveEmailSettings()
{
    m_userSettings[kEmailPage] = {};
    options::SaveEmailSettings({m_emailGroup->checkedId(), txtEmail->text()}, m_userSettings[kEmailPage]);
}

void frmSettings::optEmail_Click(int index)
{
    // An empty explanation leaves the previous text in the label.
    const QString text = options::EmailExplanation(index);
    if (!text.isEmpty())
        labEmail->setText(text);
}

bool frmSettings::eventFilter(QObject* watched, QEvent* event)
{
    // Only line edits are handled; every other watched object goes straight to the base filter.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Empty text, control characters and keys pressed with Control, Alt or Meta pass through
        // unchanged.
        if (text.isEmpty() || !text.at(0).isPrint() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            break;
        const bool upper = box == txtUser || box == txtTeam || box == txtLeagueName || box == txtDerby1 ||
                           box == txtDerby2;
        // In the name boxes a lower-case character is inserted in upper case and the original key
        // is consumed; for example, typing "a" in txtTeam inserts "A".
        if (upper && text != platform::ToUpperCp1252(text)) {
            box->insert(platform::ToUpperCp1252(text));
            return true;
        }
        break;
    }
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason)
            break;
        Box_GotFocus(box);
        // The click that gave the focus then places the cursor; select again once it has.
        if (reason == Qt::MouseFocusReason && box->hasSelectedText()) {
            QPointer<QLineEdit> guard(box);
            QTimer::singleShot(0, box, [guard] {
                if (guard && guard->hasFocus())
                    guard->selectAll();
            });
        }
        break;
    }
    case QEvent::FocusOut:
        // Leaving a box for a popup, or while Cancel is closing the dialog, does not check it.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !m_dropped)
            Box_Validate(box);
        break;
    default:
        break;
    }
    // Events are never consumed apart from the upper-cased keys, so the boxes still receive them.
    return QDialog::eventFilter(watched, event);
}

void frmSettings::Box_GotFocus(QLineEdit* box)
{
    // The transfer deadline box is neither selected nor unmarked on entry.
    if (box == txtLimit[kLeagueLimitCount - 1])
        return;
    box->selectAll();
    // These boxes lose their mark on entry, and Box_Validate marks them again on leaving if the
    // value is still invalid.
    const bool clears = box == txtUser || box == txtTeam || box == txtSP || box == txtMP || box == txtPP ||
                        box == txtDiscovered || box == txtLeagueName ||
                        std::find(txtLimit.begin(), txtLimit.begin() + kMarkedLimits, box) != txtLimit.begin() + kMarkedLimits;
    if (clears)
        Mark(box, false);
}

void frmSettings::Box_Validate(QLineEdit* box)
{
    // Characters that cannot be stored are stripped first; the text is replaced only when
    // something was removed.
    const QString clean = StripUnstorable(box->text());
    if (clean != box->text())
        box->setText(clean);
    const QString text = box->text();
    if (box == txtUser || box == txtTeam || box == txtLeagueName) {
        Mark(box, text.isEmpty());
        box->setText(platform::ToUpperCp1252(text));
    } else if (box == txtDerby1 || box == txtDerby2) {
        box->setText(platform::ToUpperCp1252(text));
    } else if (box == txtSP || box == txtMP || box == txtPP || box == txtDiscovered) {
        // An emptied SP, MP, PP or discovered box becomes "0"; SP and discovered are then marked
        // by the options code's rule.
        if (text.isEmpty())
            box->setText(QStringLiteral("0"));
        if (box == txtSP)
            Mark(box, options::SpsMarked(box->text()));
        else if (box == txtDiscovered)
            Mark(box, options::DiscoveredMarked(box->text()));
    } else if (box == txtMRU) {
        box->setText(options::MruCountText(text));
    } else {
        const auto found = std::find(txtLimit.begin(), txtLimit.begin() + kMarkedLimits, box);
        if (found == txtLimit.begin() + kMarkedLimits)
            return;
        const LimitBox& rule = kLimitBoxes[found - txtLimit.begin()];
        // An emptied limit box takes its default; for example, an emptied sessions box becomes
        // "16".
        if (text.isEmpty())
            box->setText(QString::fromLatin1(rule.emptyText));
        // Whatever vb::Val reads as zero is marked. A non-zero value in one of the first five
        // boxes becomes the shared limit at once, which is why Cancel and LimitKept set the limits
        // back.
        const double value = vb::Val(box->text());
        Mark(box, value == 0);
        if (value != 0 && rule.takesAtOnce)
            options::SetLeagueLimit(static_cast<int>(found - txtLimit.begin()), value);
    }
}
