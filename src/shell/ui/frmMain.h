#pragma once
// The program's main window: menus, the tab strip over the loaded tab form, the status bar.
#include <QMainWindow>
#include <QPointer>

#include "core/ui/TabForm.h"
#include "core/ui/TabManagement.h"
#include <vector>

class QAction;
class QCloseEvent;
class QMenu;
class QStackedWidget;
class QTabBar;
class StatusLine;
class TabForm;

class frmMain : public QMainWindow, public TabHost {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    QString Tag;

    QMenu* mnuFile = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileSep1 = nullptr;
    QAction* mnuFilePrint = nullptr;
    QAction* mnuFileCreate = nullptr;
    QAction* mnuStartUp = nullptr;
    QAction* mnuFileSep2 = nullptr;
    std::vector<QAction*> mnuFileMRU;  // element 0 is a hidden placeholder
    QAction* mnuFileSep3 = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* mnuTools = nullptr;
    QAction* mnuToolsFixture = nullptr;
    QAction* mnuToolsOptions = nullptr;
    QMenu* mnuWindow = nullptr;
    std::vector<QAction*> mnuWindowSelect;  // element 0 is a hidden placeholder
    QMenu* mnuHelp = nullptr;
    QAction* mnuWiki = nullptr;
    QAction* mnuHelpSep1 = nullptr;
    QAction* mnuHelpAbout = nullptr;
    QTabBar* TabStrip = nullptr;

    void MDIForm_Load();
    void MDIForm_Activate();
    // False when the manager chose to stay with a change that could not be saved.
    bool MDIForm_Unload();

    void AddToMRU();
    void LoadMRUList();
    // "Gafferly - <team> - Session <n>": shown again whenever the session changes.
    void ShowSessionCaption();

    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileMRU_Click(int index);
    void mnuFilePrint_Click();
    void mnuFileCreate_Click();
    void mnuStartUp_Click();
    void mnuFileExit_Click();
    void mnuToolsFixture_Click();
    void mnuToolsOptions_Click();
    void mnuWindowSelect_Click(int index);
    void mnuWiki_Click();
    void mnuHelpAbout_Click();
    void TabStrip_Click();

    // Selects a tab and loads its form, as a click on it does.
    void SelectTab(int index);

    void SetStatusText(const QString& text) override;
    QString StatusText() const;

    // Used by tab management: the tab forms, the one loaded now, and the page holder.
    QTabBar* TabBar() const override { return TabStrip; }
    TabForm* FormForTab(const QString& key) override;
    TabForm* LoadedForm() const override { return m_loaded; }
    void SetLoadedForm(TabForm* form) override { m_loaded = form; }
    void ShowTabForm(TabForm* form) override;
    void HideTabForm(TabForm* form) override;
    void SetWindowMenu(const QStringList& captions) override;
    void SetTeamMenus(bool teamOpen, bool firstSession) override;
    void HoldScreen() override;
    void ReleaseScreen() override;

    // Window placement as stored when the window closes.
    void StorePlacement();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Before the program closes: the current tab is saved, and with auto-save on a copy of the
    // team kept. When its change could not be saved, asks whether to close all the same.
    bool TeamMayBeClosed();
    // Before the open team is left for another (opened or made): the current tab is saved, a
    // copy kept as on closing, then Work runs. False, after the box that names the tab, when its
    // change could not be saved.
    bool LeaveTeamFor(TabWork work);
    void changeEvent(QEvent* event) override;

private:
    void MDIForm_Initialize();
    void FileOpen(const TabSaved& saved);
    void NewTeam(const TabSaved& saved, bool teamOpen);
    void ShowOptions(const TabSaved& saved);
    void KeepAutoSaveCopy();
    // After an open: the team's first tab, or no tabs when no team is open.
    void ShowOpenedTeam();
    QString ShownPath(const QString& fullPath) const;
    QAction* NewMRUEntry(int n);

    QStackedWidget* m_holder = nullptr;
    QPointer<TabForm> m_loaded;
    StatusLine* m_status = nullptr;
    bool m_unloaded = false;
    bool m_leaving = false;  // the window is closing and its team being left
    bool m_activated = false;
    // Status texts set so far, and how many had been set when the window last lost the activation.
    int m_statusSets = 0;
    int m_statusSetsWhenLeft = -1;
    bool m_opening = false;  // File > Open is closing one team and opening another
    int m_screenHolds = 0;
    bool m_paintHeld = false;  // the window asked to be painted while held
};
