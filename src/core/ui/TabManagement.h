#pragma once
// The tabs of the main window: building them for the open team, and switching the one loaded
// tab form, which is also where every order reaches the team file.
#include "core/TabSaved.h"

#include <QString>
#include <QStringList>
#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>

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

// What could not be saved as the current tab was left: the tab whose change it was (its name as
// the manager sees it) and the file that refused it.
struct UnsavedTab {
    QString tab;
    QString file;
    // Nothing more to tell: the file had been changed by another program, and the manager chose
    // to keep that program's file (the tab shows it again), or the box of its squad's read said
    // that it did not read and what was not done.
    bool told = false;
    // Why the squad in that file cannot be read, when that refused the change.
    QString unread;
};

// How the current tab form is left.
enum class TabLeave {
    Unload,        // closed: the action works on the saved team, then goes to the selected tab
    SaveInPlace,   // it stays loaded and writes its orders where it stands (an action of its own)
    ToSelectedTab,  // the selected tab's form is loaded in its place: the tab strip, the Window
                    // menu, an action done
    LeaveTeam       // closed as Unload, for a work that leaves the open team (another team opened
                    // or made): it needs nothing of the open team's squad
};
// An action's work after the door: called with what the door gives, only while the door runs.
// Holds the caller's callable by reference, so a lambda written at the call costs nothing more.
class TabWork {
public:
    template <class Work>
        requires(!std::same_as<std::remove_cvref_t<Work>, TabWork> && std::invocable<Work&, const TabSaved&>)
    TabWork(Work&& work)  // implicit: the lambda is written in its place
        : m_work(const_cast<void*>(static_cast<const void*>(std::addressof(work)))),
          m_run([](void* w, const TabSaved& saved) { (*static_cast<std::remove_reference_t<Work>*>(w))(saved); })
    {
    }
    void operator()(const TabSaved& saved) const { m_run(m_work, saved); }

private:
    void* m_work;
    void (*m_run)(void*, const TabSaved&);
};

// The one way out of the current tab, for the tab strip as for every action: the tab's change
// and the squad are written first, and when they cannot be, the box names the tab and the file,
// the form stays loaded as it stands with the change on it (the strip selects it again), and
// nothing goes on. Else Work runs with what an action's work takes (core/TabSaved.h); there is
// no other way to have it, so a work that takes it cannot run past a change left unsaved. True
// when Work ran. Form is the one that saves in place (the loaded one when none is named). With
// no team open and no form loaded there is no tab to leave: Work runs at once. With no form
// loaded, ToSelectedTab loads the selected tab whatever the squad's save did (that failure has
// its own box): there is no change of a tab to keep.
bool TabChangeSavedForAction(TabLeave how, TabForm* form, TabWork work);
inline bool TabChangeSavedForAction(TabLeave how, TabWork work) { return TabChangeSavedForAction(how, nullptr, work); }
// Back to the selected tab after an action, or on a click of the strip or the Window menu: the
// way ToSelectedTab leaves, for a caller with no work after it.
void ReturnToSelectedTab();
// The same way out as Unload, before the open team is left by closing the program, which asks
// instead of stopping: what could not be saved is returned and no box is shown.
std::optional<UnsavedTab> UnloadTabFormToLeaveTeam();
// The head of the box that says so.
QString UnsavedTabText(const UnsavedTab& unsaved);
// Rebuilds the tabs and the Window menu for the open team and sets the menus. Unless
// MatchTabsOnly, the current tab is left first, as Unload leaves it; false, with nothing rebuilt,
// when its change could not be written.
bool BuildTabStrip(bool matchTabsOnly);
// Before the fixture list held is used (FollowFixtureFile): another program's change to its file
// is taken with the orders gone with their fixtures, and the match tabs follow the session's
// matches. False when the manager kept his orders and the list they were made for.
bool FixtureListFollowsFile(bool askAgain);
// After the session moved on: rebuild and load the selected tab.
void RefreshTabs();

// The form that a tab key opens (as loaded now), or nullptr.
TabForm* CurrentTabForm();
