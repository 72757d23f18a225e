#include "shell/ui/frmMain.h"

#include "club/ui/frmTab1.h"
#include "club/ui/frmTab2.h"
#include "club/ui/frmTab4.h"
#include "core/AutoSave.h"
#include "core/Deployment.h"
#include "core/Gafferly.h"
#include "core/Generic.h"
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/NewTeamFile.h"
#include "core/TeamFile.h"
#include "core/UserSettings.h"
#include "core/VbConv.h"
#include "core/ui/GenericControls.h"
#include "core/ui/TabForm.h"
#include "core/ui/TabManagement.h"
#include "core/ui/frmSplash.h"
#include "export/ExportFiles.h"
#include "fixtures/ui/frmFixtures.h"
#include "international/ui/frmIntOrders.h"
#include "international/ui/frmIntSquad.h"
#include "match/ui/frmTab5.h"
#include "platform/Files.h"
#include "platform/Modal.h"
#include "platform/ProfileFile.h"
#include "platform/System.h"
#include "platform/WindowServices.h"
#include "print/ui/frmPrint.h"
#include "print/ui/frmView.h"
#include "shell/OpenTeam.h"
#include "export/ui/frmStartUp.h"
#include "shell/ui/TabStripBar.h"
#include "shell/ui/frmNewTeam.h"
#include "shell/ui/frmSettings.h"
#include "shell/ui/frmTab3.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

// The status bar's text. A label asks its bar to lay itself out and repaint whole at every change
// of text, and the rules set many texts while a tab loads: this repaints only itself, over its own
// background.
class StatusLine : public QWidget {
public:
    explicit StatusLine(QWidget* parent) : QWidget(parent)
    {
        setAutoFillBackground(true);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    QString text() const { return m_text; }
    void setText(const QString& text)
    {
        if (text == m_text)
            return;
        m_text = text;
        update();
    }
    QSize sizeHint() const override { return {0, fontMetrics().height()}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect r = rect();
        painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(m_text, Qt::ElideRight, r.width()));
    }

private:
    QString m_text;
};

namespace {

// The size every tab form gives itself as it loads is the page area's: kept up to date as the
// area changes (the tab strip shown, the window resized), since a form loaded again while it is
// on screen is not laid out anew.
class ClientAreaWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            gClientWidth = size.width();
            gClientHeight = size.height();
        }
        return QObject::eventFilter(watched, event);
    }
};

void Log(const char* action)
{
    if (gDebugMode)
        DebugLog(QStringLiteral("FileOpen"), QString::fromLatin1(action));
}

// Create File stopped because the manager kept his orders for the list they were made for, not
// the one another program put in the fixture file: he asked for a file and is told none came.
void TellNoOrdersFileMade()
{
    platform::MsgBox(QStringLiteral("NO ORDERS FILE MADE\r\rYour orders file has not been made and nothing has been "
                                    "sent to Brackenfold: your orders are kept for the fixture list they were made for."),
                     platform::vbExclamation, gAppTitle);
}

} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(gAppTitle);

    auto action = [this](QMenu* menu, const char* name, const QString& caption, void (frmMain::*handler)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (handler)
            connect(a, &QAction::triggered, this, handler);
        return a;
    };
    auto separator = [](QMenu* menu, const char* name) {
        QAction* a = menu->addSeparator();
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };

    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileNew = action(mnuFile, "mnuFileNew", QStringLiteral("&New"), &frmMain::mnuFileNew_Click);
    mnuFileOpen = action(mnuFile, "mnuFileOpen", QStringLiteral("&Open"), &frmMain::mnuFileOpen_Click);
    mnuFileSep1 = separator(mnuFile, "mnuFileSep1");
    mnuFilePrint = action(mnuFile, "mnuFilePrint", QStringLiteral("&Print..."), &frmMain::mnuFilePrint_Click);
    mnuFileCreate =
        action(mnuFile, "mnuFileCreate", QStringLiteral("&Create File for Brackenfold"), &frmMain::mnuFileCreate_Click);
    mnuStartUp =
        action(mnuFile, "mnuStartUp", QStringLiteral("Create New Season &Start-Up File "), &frmMain::mnuStartUp_Click);
    mnuFileSep2 = separator(mnuFile, "mnuFileSep2");
    mnuFileMRU.push_back(NewMRUEntry(0));
    mnuFileMRU[0]->setVisible(false);
    mnuFileSep3 = separator(mnuFile, "mnuFileSep3");
    mnuFileSep3->setVisible(false);
    mnuFileExit = action(mnuFile, "mnuFileExit", QStringLiteral("E&xit"), &frmMain::mnuFileExit_Click);

    mnuTools = menuBar()->addMenu(QStringLiteral("&Tools"));
    mnuTools->setObjectName(QStringLiteral("mnuTools"));
    mnuToolsFixture = action(mnuTools, "mnuToolsFixture", QStringLiteral("&Fixture List"), &frmMain::mnuToolsFixture_Click);
    mnuToolsOptions = action(mnuTools, "mnuToolsOptions", QStringLiteral("&Options"), &frmMain::mnuToolsOptions_Click);

    mnuWindow = menuBar()->addMenu(QStringLiteral("&Window"));
    mnuWindow->setObjectName(QStringLiteral("mnuWindow"));
    QAction* placeholder = mnuWindow->addAction(QString());
    placeholder->setObjectName(QStringLiteral("mnuWindowSelect0"));
    placeholder->setVisible(false);
    mnuWindowSelect.push_back(placeholder);

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuWiki = action(mnuHelp, "mnuWiki", QStringLiteral("&Wiki"), &frmMain::mnuWiki_Click);
    mnuHelpSep1 = separator(mnuHelp, "mnuHelpSep1");
    mnuHelpAbout = action(mnuHelp, "mnuHelpAbout", QStringLiteral("&About"), &frmMain::mnuHelpAbout_Click);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("picTitle"));
    TabStrip = new TabStripBar(central);
    TabStrip->setObjectName(QStringLiteral("TabStrip"));
    TabStrip->setExpanding(false);
    TabStrip->setUsesScrollButtons(true);
    connect(TabStrip, &QTabBar::currentChanged, this, [this] { TabStrip_Click(); });
    m_holder = new QStackedWidget(central);
    m_holder->setObjectName(QStringLiteral("picHolder"));
    auto* title = new MeasuredLabel(m_holder);
    title->setObjectName(QStringLiteral("labTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setText(QStringLiteral("<h1>%1</h1>").arg(gAppTitle.toHtmlEscaped()));
    m_holder->addWidget(title);
    m_holder->installEventFilter(new ClientAreaWatch(m_holder));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TabStrip);
    layout->addWidget(m_holder, 1);
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    m_status = new StatusLine(statusBar());
    m_status->setObjectName(QStringLiteral("labStatus"));
    statusBar()->addWidget(m_status, 1);
    resize(1000, 700);
    platform::SetStatusLine(
        this, [this](const QString& text) { SetStatusText(text); }, [this] { return StatusText(); });
    SetTabHost(this);
    MDIForm_Initialize();
}

frmMain::~frmMain()
{
    platform::ReleaseStatusLine(this);
    ReleaseTabHost(this);
    // The page holder owns the tab forms: they go with the window.
    auto forget = [this](auto*& form) {
        if (form && isAncestorOf(form))
            form = nullptr;
    };
    forget(gFrmTab1);
    forget(gFrmTab2);
    forget(gFrmTab3);
    forget(gFrmTab4);
    forget(gFrmMatch);
    forget(gFrmView);
    forget(gFrmIntOrders);
    forget(gFrmIntMatch);
}

QAction* frmMain::NewMRUEntry(int n)
{
    auto* a = new QAction(QStringLiteral("&") + QString::number(n), this);
    a->setObjectName(QStringLiteral("mnuFileMRU") + QString::number(n));
    connect(a, &QAction::triggered, this, [this, n] { mnuFileMRU_Click(n); });
    return a;
}

void frmMain::MDIForm_Initialize()
{
    SetTeamMenus(false, false);
    TabStrip->setVisible(false);
    SetStatusText(QString());
}

void frmMain::MDIForm_Load()
{
    setWindowTitle(gAppTitle);
    gCurrentTab.clear();
    gDebugMode = StartupCommandLine().debug;
    if (gDebugMode) {
        platform::MsgBox(QStringLiteral("You have started Gafferly in debug mode.\r\rCreating file 'Log") +
                             platform::Now().toString(QStringLiteral("ddMMyy")) + QStringLiteral(".txt'"),
                         platform::vbOKOnly, QString());
    }
}

void frmMain::MDIForm_Activate()
{
    gClientWidth = m_holder->width();
    gClientHeight = m_holder->height();
    LoadMRUList();
    // Only the first activation opens the file named on the command line: later ones come back
    // from message boxes, possibly while a recently-used entry's own open is under way.
    const bool first = !m_activated;
    m_activated = true;
    if (first && !gOpenFileRequest.isEmpty()) {
        // No team is open yet: the door has no tab to leave and goes on at once.
        TabChangeSavedForAction(TabLeave::LeaveTeam, [this](const TabSaved& saved) {
            FileOpen(saved);
            AddToMRU();
            ShowOpenedTeam();
        });
    }
    // A text set while the window was not active (as a dialog closed) is the outcome of what the
    // manager just did: it stays until the next action sets or clears one.
    if (first || m_statusSets == m_statusSetsWhenLeft)
        SetStatusText(QString());
    platform::SetNormalPointer();
}

void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        MDIForm_Activate();
    else
        m_statusSetsWhenLeft = m_statusSets;
}

bool frmMain::MDIForm_Unload()
{
    if (m_unloaded)
        return true;
    // The events let through while the tab is saved may bring this close again: the first decides.
    if (m_leaving)
        return false;
    m_leaving = true;
    // Whatever tab is current, its orders and the squad are saved.
    const bool leave = TeamMayBeClosed();
    m_leaving = false;
    if (!leave)
        return false;
    m_unloaded = true;
    StorePlacement();
    platform::ProfileFlushAll();
    platform::SetNormalPointer();
    return true;
}

void frmMain::HoldScreen() { ++m_screenHolds; }

void frmMain::ReleaseScreen()
{
    if (m_screenHolds == 0)
        return;
    if (m_screenHolds > 1) {
        --m_screenHolds;
        return;
    }
    // What the held changes set off (the layouts of the page shown) is done first, still held,
    // so that the one frame shows it finished; then the window paints, before any input.
    QCoreApplication::sendPostedEvents();
    m_screenHolds = 0;
    if (!std::exchange(m_paintHeld, false))
        return;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(this, &request);
}

// The widgets paint the window when it asks for it: while held, the request waits for the end
// of the hold, and what became dirty meanwhile is painted then.
bool frmMain::event(QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest && m_screenHolds > 0) {
        m_paintHeld = true;
        return true;
    }
    return QMainWindow::event(event);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (!MDIForm_Unload()) {
        event->ignore();
        return;
    }
    event->accept();
}

bool frmMain::TeamMayBeClosed()
{
    if (!CurrentTabForm() && gTeamFile.isEmpty())
        return true;
    if (const std::optional<UnsavedTab> unsaved = UnloadTabFormToLeaveTeam()) {
        // He chose to keep another program's file over his change: nothing of his is left to lose.
        if (unsaved->told)
            return true;
        return platform::Ask(UnsavedTabText(*unsaved) +
                                    QStringLiteral("Do you want to close Gafferly anyway and lose these changes ?"),
                                platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2 |
                                    platform::vbKeepNo,
                                gAppTitle) == platform::vbYes;
    }
    KeepAutoSaveCopy();
    return true;
}

bool frmMain::LeaveTeamFor(TabWork work)
{
    return TabChangeSavedForAction(TabLeave::LeaveTeam, [&](const TabSaved& saved) {
        KeepAutoSaveCopy();
        work(saved);
    });
}

void frmMain::KeepAutoSaveCopy()
{
    if (!gTeamFile.isEmpty() && gAutoSave)
        AutoSaveCopy();
}

void frmMain::StorePlacement()
{
    if (isMinimized())
        return;
    const QString what = QStringLiteral("the window's size and place");
    if (isMaximized()) {
        WriteSetting(setting::WindowState, QStringLiteral("Maximized"), what);
        return;
    }
    // The frame's corner and the client size: what start-up's move() and resize() take.
    SettingsWriter()
        .Set(setting::WindowState, QStringLiteral("Normal"))
        .Set(setting::WindowTop, QString::number(pos().y() * kTwipsPerPixel))
        .Set(setting::WindowLeft, QString::number(pos().x() * kTwipsPerPixel))
        .Set(setting::WindowWidth, QString::number(width() * kTwipsPerPixel))
        .Set(setting::WindowHeight, QString::number(height() * kTwipsPerPixel))
        .Save(what);
}

void frmMain::SetStatusText(const QString& text)
{
    ++m_statusSets;
    m_status->setText(text);
}
QString frmMain::StatusText() const { return m_status->text(); }

namespace {

// One instance per form, made at its first load; every later load puts it back as it was
// built before reading the orders, so each visit starts afresh. The window owns the forms and
// forgets them when it goes.
template <typename T>
T* FormInstance(T*& instance)
{
    if (!instance)
        instance = new T();
    return instance;
}

} // namespace

TabForm* frmMain::FormForTab(const QString& key)
{
    gMatchNo = 0;
    if (key == QLatin1String("Tab1") || key.isEmpty())
        return FormInstance(gFrmTab1);
    if (key == QLatin1String("Tab2"))
        return FormInstance(gFrmTab2);
    if (key == QLatin1String("Tab3"))
        return FormInstance(gFrmTab3);
    if (key == QLatin1String("Tab4"))
        return FormInstance(gFrmTab4);
    if (key == QLatin1String("View") || key == QLatin1String("TurnSheet"))
        return FormInstance(gFrmView);
    if (key == QLatin1String("IntOrders"))
        return FormInstance(gFrmIntOrders);
    if (key == QLatin1String("IntMatch")) {
        gMatchNo = 1;
        return FormInstance(gFrmIntMatch);
    }
    if (key.startsWith(QLatin1String("Match"))) {
        gMatchNo = vb::ClampToInt(vb::Val(key.mid(5)));
        return FormInstance(gFrmMatch);
    }
    return nullptr;
}

// A form stays in the page holder once it is there: a switch only changes the current page, so
// no page is taken out and put back, and the holder keeps its layout.
void frmMain::ShowTabForm(TabForm* form)
{
    if (m_holder->indexOf(form) < 0)
        m_holder->addWidget(form);
    if (m_holder->currentWidget() == form)
        return;
    // The page going takes the focus with it to the next control of the window, the tab strip,
    // before the page coming gets it: the strip would be painted twice for that. Where the focus
    // ends is the holder's choice either way.
    QWidget* leaving = m_holder->currentWidget();
    const QWidget* focus = QApplication::focusWidget();
    const bool passesStrip = leaving && focus && leaving->isAncestorOf(focus) && TabStrip->focusPolicy() != Qt::NoFocus;
    const Qt::FocusPolicy stripFocus = TabStrip->focusPolicy();
    if (passesStrip)
        TabStrip->setFocusPolicy(Qt::NoFocus);
    // The holder turns painting off and on again for every widget of every page it holds as it
    // changes pages: a page behind the others keeps it off itself, and the holder's painting is
    // turned off here around the change, so each of the two pages changing places is gone
    // through once.
    const bool painting = m_holder->updatesEnabled();
    if (painting)
        m_holder->setUpdatesEnabled(false);
    form->setUpdatesEnabled(true);
    m_holder->setCurrentWidget(form);
    if (leaving && leaving != m_holder->widget(0))
        leaving->setUpdatesEnabled(false);
    if (painting)
        m_holder->setUpdatesEnabled(true);
    if (passesStrip)
        TabStrip->setFocusPolicy(stripFocus);
}

void frmMain::HideTabForm(TabForm* form)
{
    if (m_opening)
        return;
    // Hidden first, so that the focus leaves it as from any hidden widget; then the title shows.
    form->hide();
    if (m_holder->currentWidget() == form)
        m_holder->setCurrentIndex(0);
}

void frmMain::SetWindowMenu(const QStringList& captions)
{
    // The strip is built again at every open, mostly with the same tabs: the entries there are
    // kept and renamed, and only the count that differs is added or taken away.
    const std::size_t wanted = static_cast<std::size_t>(captions.size()) + 1;
    while (mnuWindowSelect.size() > wanted) {
        delete mnuWindowSelect.back();
        mnuWindowSelect.pop_back();
    }
    for (int i = 0; i < captions.size(); ++i) {
        const int index = i + 1;
        if (static_cast<std::size_t>(index) < mnuWindowSelect.size()) {
            mnuWindowSelect[index]->setText(captions[i]);
            continue;
        }
        QAction* a = mnuWindow->addAction(captions[i]);
        a->setObjectName(QStringLiteral("mnuWindowSelect") + QString::number(index));
        connect(a, &QAction::triggered, this, [this, index] { mnuWindowSelect_Click(index); });
        mnuWindowSelect.push_back(a);
    }
    mnuWindowSelect[0]->setVisible(false);
}

void frmMain::SetTeamMenus(bool teamOpen, bool firstSession)
{
    mnuFilePrint->setEnabled(teamOpen);
    mnuFileCreate->setEnabled(teamOpen);
    mnuStartUp->setEnabled(teamOpen && firstSession);
    mnuTools->menuAction()->setEnabled(teamOpen);
    mnuWindow->menuAction()->setEnabled(teamOpen);
}

QString frmMain::ShownPath(const QString& fullPath) const
{
    const QString prefix = gDataDir + QLatin1Char('/');
    if (!gDataDir.isEmpty() && fullPath.startsWith(prefix, Qt::CaseInsensitive))
        return fullPath.mid(prefix.size());
    return fullPath;
}

void frmMain::LoadMRUList()
{
    // Entries are reused rather than rebuilt: this runs on every activation, possibly while an
    // entry's own click is still being handled.
    while (static_cast<int>(mnuFileMRU.size()) - 1 > gMRUCount) {
        QAction* extra = mnuFileMRU.back();
        mnuFileMRU.pop_back();
        mnuFile->removeAction(extra);
        extra->deleteLater();
    }
    for (int n = static_cast<int>(mnuFileMRU.size()); n <= gMRUCount; ++n) {
        QAction* a = NewMRUEntry(n);
        mnuFile->insertAction(mnuFileSep3, a);
        mnuFileMRU.push_back(a);
    }
    bool any = false;
    for (int n = 1; n <= gMRUCount; ++n) {
        const QString path = ReadSetting(setting::MRU, n);
        QAction* a = mnuFileMRU[n];
        a->setText(QStringLiteral("&") + QString::number(n) + (path.isEmpty() ? QString() : QLatin1Char(' ') + ShownPath(path)));
        a->setData(path);
        a->setVisible(!path.isEmpty());
        any = any || !path.isEmpty();
        mnuFileSep3->setVisible(any);
    }
}

void frmMain::AddToMRU()
{
    if (gTeamFile.isEmpty() || mnuFileMRU.size() < 2)
        return;
    // Files opened from the temporary folder (mail attachments) are never listed.
    if (gTeamFile.startsWith(platform::TempPath()))
        return;
    const int count = static_cast<int>(mnuFileMRU.size()) - 1;
    int p = count;
    for (int n = 1; n <= count; ++n) {
        if (mnuFileMRU[n]->data().toString().compare(gTeamFile, Qt::CaseInsensitive) == 0) {
            p = n;
            break;
        }
    }
    SettingsWriter settings;
    for (int i = p; i >= 2; --i) {
        const QString path = mnuFileMRU[i - 1]->data().toString();
        mnuFileMRU[i]->setData(path);
        mnuFileMRU[i]->setText(QStringLiteral("&") + QString::number(i) + QLatin1Char(' ') + ShownPath(path));
        mnuFileMRU[i]->setVisible(!path.isEmpty());
        settings.Set(setting::MRU, i, path);
    }
    mnuFileMRU[1]->setData(gTeamFile);
    mnuFileMRU[1]->setText(QStringLiteral("&1 ") + ShownPath(gTeamFile));
    mnuFileMRU[1]->setVisible(true);
    settings.Set(setting::MRU, 1, gTeamFile);
    settings.Save(QStringLiteral("the list of recently used teams"));
    mnuFileSep3->setVisible(true);
}

void frmMain::ShowOpenedTeam()
{
    if (gTeamFile.isEmpty()) {
        TabStrip->setVisible(false);
        SetStatusText(QString());
    } else {
        TabStrip->setVisible(true);
        SelectTab(0);
    }
}

void frmMain::SelectTab(int index)
{
    const bool blocked = TabStrip->blockSignals(true);
    TabStrip->setCurrentIndex(index);
    TabStrip->blockSignals(blocked);
    TabStrip_Click();
}

// Stays on the tab, selected again, when its change cannot be written.
void frmMain::TabStrip_Click() { ReturnToSelectedTab(); }

void frmMain::mnuWindowSelect_Click(int index) { SelectTab(index - 1); }

void frmMain::FileOpen(const TabSaved& saved)
{
    Log("Started");
    Log("Select file");
    QString requested;
    if (!gOpenFileRequest.isEmpty()) {
        requested = gOpenFileRequest;
        gOpenFileRequest.clear();
    } else {
        platform::FileDialogRequest dialog;
        dialog.title = QStringLiteral("Open Gafferly File");
        dialog.folder = gDataDir;
        dialog.filter = QStringLiteral("Gafferly Files (*.Vyd *.vyd *.VYD)");
        requested = platform::FileDialog(dialog);
    }
    const OpenTeamState before = OpenTeamState::Take();
    auto fail = [&] {
        // The team that stays open is put back whole before anything is rebuilt or saved, so
        // its squad never lands in the refused file.
        before.Restore();
        if (before.teamFile.isEmpty()) {
            gTeamFile.clear();
            gSquad.assign(1, PlayerRec{});
        }
        BuildTabStrip(false);
    };
    if (requested.isEmpty()) {
        fail();
        return;
    }

    // The stored name's letter case wins; the folder stays as requested.
    QFileInfo info(requested);
    const QString found = platform::FindFileNoCase(info.absolutePath(), info.fileName());
    const QString path = found.isEmpty() ? info.absoluteFilePath() : found;

    if (!DataLoadTeamFile(saved, path)) {
        fail();
        return;
    }
    BuildTabStrip(false);
    ShowSessionCaption();
    Log("Closed");
}

void frmMain::ShowSessionCaption()
{
    setWindowTitle(QStringLiteral("Gafferly - ") + gTeamName + QStringLiteral(" - Session ") + QString::number(gSessionNo));
}

void frmMain::mnuFileOpen_Click()
{
    // The closed team's page stays on screen until the opened team's first page replaces it, and
    // the tabs are painted once they are all there: the states in between (no page, the tabs
    // half rebuilt, each tab loaded) would each be painted for nothing. The window is painted
    // once, after the tabs are let through.
    const ScreenHold hold(this);
    const bool tabsPainting = TabStrip->updatesEnabled();
    TabStrip->setUpdatesEnabled(false);
    m_opening = true;
    const auto resume = qScopeGuard([this, tabsPainting] {
        m_opening = false;
        TabStrip->setUpdatesEnabled(tabsPainting);
    });
    // A change the open team's file cannot take keeps the team open.
    LeaveTeamFor([this](const TabSaved& saved) {
        platform::SetBusyPointer();
        platform::DoEvents();
        FileOpen(saved);
        AddToMRU();
        ShowOpenedTeam();
        platform::SetNormalPointer();
    });
}

void frmMain::mnuFileMRU_Click(int index)
{
    if (index < 1 || index >= static_cast<int>(mnuFileMRU.size()))
        return;
    const QString path = mnuFileMRU[index]->data().toString();
    if (path.isEmpty()) {
        platform::Beep();
        return;
    }
    if (QFileInfo(path).isFile()) {
        gOpenFileRequest = path;
        mnuFileOpen_Click();
        return;
    }
    platform::MsgBox(QStringLiteral("'") + path +
                         QStringLiteral("' could not be found. Check the spelling of the file name, and verify that "
                                        "the file location is correct.\r\rIf you are trying to open the file from your "
                                        "list of most recently used files on the File menu, make sure that the file "
                                        "has not been renamed, moved, or deleted."),
                     platform::vbCritical, gAppTitle);
}

void frmMain::mnuFileNew_Click()
{
    const bool teamOpen = !gTeamFile.isEmpty();
    LeaveTeamFor([this, teamOpen](const TabSaved& saved) { NewTeam(saved, teamOpen); });
}

void frmMain::NewTeam(const TabSaved& saved, bool teamOpen)
{
    const LeagueLimits kept = CurrentLeagueLimits();
    // No new team is made from the defaults of a league or settings file that cannot be read.
    if (!InitSettings() && (LeagueFileUnreadable() || SettingsUnreadable())) {
        platform::SetNormalPointer();
        if (teamOpen)
            ReturnToSelectedTab();
        return;
    }

    frmNewTeam dialog(this);
    gFrmNewTeam = &dialog;
    dialog.Form_Load();
    dialog.SetUpForNewFile();

    auto cancel = [&] {
        SetLeagueLimits(kept);
        gFrmNewTeam = nullptr;
        platform::SetNormalPointer();
        if (teamOpen)
            ReturnToSelectedTab();
    };

    QString path;
    for (;;) {
        platform::SetBusyPointer();
        platform::DoEvents();
        // Escape and the close box end the form past its own code: an OK pressed before the
        // question "replace this file ?" must not answer for them.
        dialog.Tag.clear();
        platform::ShowModal(&dialog, platform::vbKeepRejected);
        if (dialog.Tag != QLatin1String("OK")) {
            cancel();
            return;
        }
        const QString name = FileNameAfter(dialog.txtTeamName->text(), QStringLiteral(".Vyd"));
        path = gDataDir + QLatin1Char('/') + name;
        if (name.isEmpty()) {
            platform::MsgBox(QStringLiteral("YOU WOT\r\rA team name would help..."), platform::vbExclamation, gAppTitle);
            continue;
        }
        if (!QFileInfo::exists(path))
            break;
        const int answer = platform::Ask(QStringLiteral("FILE ALREADY EXISTS\r\rThe file '") +
                                                dialog.txtTeamName->text() +
                                                QStringLiteral("' already exists. Do you want to replace this file ?"),
                                            platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2 |
                                                platform::vbKeepNo,
                                            gAppTitle);
        if (answer == platform::vbYes)
            break;
    }

    bool waiting = false;
    QString refused = path;
    if (!DataNewFile(saved, path, &dialog, &waiting, &refused)) {
        // Written but not all in place: the team's next open puts it there, so "not created"
        // would be untrue.
        if (waiting)
            platform::MsgBox(QStringLiteral("FILE CREATION INCOMPLETE\r\rThe file for your new team is written but "
                                            "could not be put in place in '") +
                                 QFileInfo(path).absolutePath() +
                                 QStringLiteral("'. It will be put in place when the team is opened again."),
                             platform::vbExclamation, gAppTitle);
        else  // the file named may be another of its set: the auxiliary file a team of its name left
            platform::MsgBox(QStringLiteral("FILE CREATION ERROR\r\rI am unable to create the file '") + path +
                                 (refused == path ? QStringLiteral("'") + RefusalNote(path)
                                                  : QStringLiteral("': ") + UnwrittenFileText(refused)) +
                                 QStringLiteral("...\r\rYour new team has not been created."),
                             platform::vbCritical, gAppTitle);
        cancel();
        return;
    }
    gFrmNewTeam = nullptr;

    DataAdoptNewTeamFile(path);
    AddToMRU();
    platform::MsgBox(QStringLiteral("FILE CREATED\r\rThe file for your new team has been created...\r\rNow you need to "
                                    "enter the players in your squad. Go to the 'Squad' Tab and click the 'Add "
                                    "Player' button..."),
                     platform::vbInformation, gAppTitle);
    gLeagueTeamNames.assign(1, QString());
    gLeagueTeamNos.assign(1, 0);
    TabStrip->setVisible(true);
    BuildTabStrip(false);
    setWindowTitle(QStringLiteral("Gafferly - ") + gTeamName);
    SelectTab(3);
    platform::SetNormalPointer();
}

void frmMain::mnuFilePrint_Click() { RunPrintCommand(); }

void frmMain::mnuFileCreate_Click()
{
    if (gTeamFile.isEmpty())
        return;
    const QString key = TabStrip->tabData(TabStrip->currentIndex()).toStringList().value(0);
    // No order is sent under a fixture another program put in its match's place: the list is
    // taken as its file now is, the orders going with their fixtures, or nothing is sent.
    if (key == QLatin1String("View") || key == QLatin1String("TurnSheet")) {
        // These tabs keep no orders: the export runs with the page left as it stands.
        const bool checks = key == QLatin1String("TurnSheet");
        TabChangeSavedForAction(TabLeave::SaveInPlace, [checks](const TabSaved& saved) {
            if (FixtureListFollowsFile(true))
                CreateExportFiles(saved, checks);
            else
                TellNoOrdersFileMade();
        });
    } else if (TabChangeSavedForAction(TabLeave::Unload, [](const TabSaved& saved) {
                   if (FixtureListFollowsFile(true))
                       CreateExportFiles(saved, true);
                   else
                       TellNoOrdersFileMade();
               })) {
        ReturnToSelectedTab();
    }
}

void frmMain::mnuStartUp_Click() { LoadStartUpForm(this); }

void frmMain::mnuFileExit_Click() { close(); }

void frmMain::mnuToolsFixture_Click() { ShowFixtureList(TabLeave::Unload); }

void frmMain::mnuToolsOptions_Click()
{
    TabChangeSavedForAction(TabLeave::Unload, [this](const TabSaved& saved) { ShowOptions(saved); });
}

void frmMain::ShowOptions(const TabSaved& saved)
{
    const int matches = gNoMatches;
    frmSettings dialog(this);
    dialog.Form_Load(saved);
    // Sized before its window is made: a window manager under load can hand back the size a
    // window was made at.
    dialog.adjustSize();
    platform::SetBusyPointer();
    platform::DoEvents();
    platform::ShowModal(&dialog, platform::vbKeepItsClose);
    if (gNoMatches != matches)
        BuildTabStrip(false);
    if (static_cast<int>(mnuFileMRU.size()) != gMRUCount + 1)
        LoadMRUList();
    ReturnToSelectedTab();
    setWindowTitle(QStringLiteral("Gafferly - ") + gTeamName);
    platform::SetNormalPointer();
}

void frmMain::mnuWiki_Click() { ShellOpen(HelpPageAddress(QStringLiteral("start"))); }

void frmMain::mnuHelpAbout_Click()
{
    frmSplash about(this);
    about.Form_Load();
    about.Tag = QStringLiteral("About");
    about.cmdOK->setVisible(true);
    about.Form_Activate();
    platform::ShowModal(&about, platform::vbDecidesNothing);
}
