#pragma once
// The tabs of the main window: building them for the open team, and switching the one loaded
// tab form, which is also where every order reaches the team file.
#include <QString>
#include <QStringList>
#include <optional>

class QTabBar;
class TabForm;

// What tab management needs of the main window. The window registers itself while it lives, so
// that this module knows no window and no form of the folders above it.
class TabHost {
public:
    virtual QTabBar* TabBar() const = 0;
    // The form of a tab key, made at its first use and kept; nullptr for a key with no form.
    // Sets the match number the key names.
    virtual TabForm* FormForTab(const QString& key) = 0;
    // The tab form loaded now, and the page holder.
    virtual TabForm* LoadedForm() const = 0;
    virtual void SetLoadedForm(TabForm* form) = 0;
    virtual void ShowTabForm(TabForm* form) = 0;
    virtual void HideTabForm(TabForm* form) = 0;
    virtual void SetStatusText(const QString& text) = 0;
    virtual void SetWindowMenu(const QStringList& captions) = 0;
    virtual void SetTeamMenus(bool teamOpen, bool firstSession) = 0;
    // While held the window is not painted: what changes meanwhile reaches the screen together,
    // in one frame, when the last hold ends. Events still run. Use ScreenHold.
    virtual void HoldScreen() = 0;
    virtual void ReleaseScreen() = 0;

protected:
    ~TabHost() = default;
};
void SetTabHost(TabHost* host);

// Holds the host's painting for as long as it lives.
class ScreenHold {
public:
    explicit ScreenHold(TabHost* host);
    ~ScreenHold();
    ScreenHold(const ScreenHold&) = delete;
    ScreenHold& operator=(const ScreenHold&) = delete;

private:
    TabHost* m_host;
};
// Host is going: tab management no longer uses it.
void ReleaseTabHost(TabHost* host);

// Closes the current tab form (it writes its orders) and saves the squad; unless UnloadOnly,
// loads the form of the selected tab. False when the squad could not be saved.
bool LoadTabForm(bool unloadOnly);

// What could not be saved as the open team was to be left: the tab whose change it was (its
// name as the manager sees it) and the file that refused it.
struct UnsavedTab {
    QString tab;
    QString file;
};
// Closes the current tab form and saves the squad before the open team is left (another team
// opened or made, the program closed), and sees that it all reached the disk. When it did not,
// the team is not to be left: the form is shown again as it stands, with the manager's change,
// and what could not be saved is returned instead of the write-failure box of one key.
std::optional<UnsavedTab> UnloadTabFormToLeaveTeam();

// How the current tab form lets an action go ahead.
enum class TabLeave {
    Unload,      // closed as LoadTabForm(true) closes it; the action loads a tab again after
    SaveInPlace  // it stays loaded and writes its orders where it stands (an action of its own)
};
// The one way for an action to leave the current tab (Create File, Print, Options, the fixture
// list, the session reset, File > Open, File > New): the tab's change is written first, and
// when it cannot be, the box names the tab and the file, the form stays as it stands with the
// change on it, and the action does not go on: false. Form is the one that saves in place
// (the loaded one when none is named).
bool TabChangeSavedForAction(TabLeave how, TabForm* form = nullptr);
// The head of the box that says so.
QString UnsavedTabText(const UnsavedTab& unsaved);
// Rebuilds the tabs and the Window menu for the open team and sets the menus.
void BuildTabStrip(bool matchTabsOnly);
// After the session moved on: rebuild and load the selected tab.
void RefreshTabs();

// The form that a tab key opens (as loaded now), or nullptr.
TabForm* CurrentTabForm();
