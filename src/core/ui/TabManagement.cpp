#include "core/ui/TabManagement.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/SquadStore.h"
#include "core/TeamFile.h"
#include "core/ui/TabForm.h"
#include "fixtures/FixtureFile.h"
#include "fixtures/FixtureListSave.h"
#include "fixtures/FixtureRules.h"
#include "platform/AtomicFile.h"
#include "platform/Modal.h"
#include "platform/ProfileFile.h"
#include "platform/System.h"

#include <QApplication>
#include <QPointer>
#include <QTabBar>

// What only the door makes: the key a tab form's unload and save take, and what an action's
// work takes once the tab is saved. Defined below, once.
TabFormKey TabDoorFormKey();
TabSaved TabDoorSaved();

namespace {

TabHost* gHost = nullptr;

// What the page holder does for a page it shows anew while the focus was on the page before:
// the first control that takes the focus from the Tab key gets it.
void FocusFirstControl(QWidget* form)
{
    for (QWidget* w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && form->isAncestorOf(w) && w->isVisibleTo(form) &&
            w->isEnabled()) {
            w->setFocus();
            return;
        }
    }
}

struct TabDef {
    QString key, caption, tag;
};

// Brings the bar to the given tabs, touching only what differs: adding a tab lays the whole bar
// out again.
void SetTabs(QTabBar* bar, const std::vector<TabDef>& tabs)
{
    const int n = static_cast<int>(tabs.size());
    while (bar->count() > n)
        bar->removeTab(bar->count() - 1);
    for (int i = 0; i < n; ++i) {
        const QStringList data{tabs[i].key, tabs[i].tag};
        if (i >= bar->count())
            bar->addTab(tabs[i].caption);
        else if (bar->tabText(i) != tabs[i].caption)
            bar->setTabText(i, tabs[i].caption);
        bar->setTabData(i, data);
    }
}

} // namespace

void SetTabHost(TabHost* host) { gHost = host; }

void ReleaseTabHost(TabHost* host)
{
    if (gHost == host)
        gHost = nullptr;
}

TabForm* CurrentTabForm() { return gHost ? gHost->LoadedForm() : nullptr; }

ScreenHold::ScreenHold(TabHost* host) : m_host(host)
{
    if (m_host)
        m_host->HoldScreen();
}

// A host that went meanwhile has nothing left to paint.
ScreenHold::~ScreenHold()
{
    if (m_host && m_host == gHost)
        m_host->ReleaseScreen();
}

namespace {

int TabIndexOfKey(const QTabBar* bar, const QString& key)
{
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabData(i).toStringList().value(0) == key)
            return i;
    }
    return -1;
}

// The name the manager sees on the tab of a key; the form's own name for a key the strip no
// longer holds.
QString TabNameOfKey(const QTabBar* bar, const QString& key, const TabForm& form)
{
    const int index = TabIndexOfKey(bar, key);
    return index >= 0 ? bar->tabData(index).toStringList().value(1) : form.objectName();
}

// What a squad that no longer reads stops, said at the end of its box.
const QString kSquadKeptActionStopped = QStringLiteral(
    "Your squad has not been read again, and I have not gone on: nothing has been written to the team file, "
    "and nothing made or sent. Please put the file right, then try again.");
const QString kSquadKeptTabShown = QStringLiteral(
    "The tab shows your squad as it was read before. Nothing of it is written to the team file, and nothing made "
    "or sent from it, until the file can be read again.");

// The team file is taken as it now is: a squad another program changed since it was taken last
// is read again first. One that does not read keeps the squad as it was, which is then not
// written over the file; false then, after the box that ends with NotDone.
bool TeamFileTaken(const QString& notDone)
{
    if (gTeamFile.isEmpty())
        return true;
    const bool read = !platform::ProfileChangedSinceMark(gTeamFile) || DataReadSquadAgain(notDone);
    platform::ProfileMarkLoaded(gTeamFile);
    return read;
}

// The same with the auxiliary file: what a form loads from them next is what they hold, and a
// change from that is the manager's.
bool TeamFilesTaken(const QString& notDone)
{
    const bool read = TeamFileTaken(notDone);
    if (!gAuxFile.isEmpty())
        platform::ProfileMarkLoaded(gAuxFile);
    return read;
}

// The saves of one leave, over files another program may have changed: held changes are written
// only on the manager's word. False when he kept the other program's files.
bool HeldChangesWanted(const platform::ProfileSaveFromLoaded& save, const QString& tab, const SquadOverOthers& squad)
{
    const QStringList held = save.Held();
    if (held.isEmpty())
        return true;
    QString note = squad.whole ? QString()
                               : QStringLiteral("What you did not change keeps the other program's values. ");
    note += QStringLiteral("No keeps the file as the other program left it and shows the tab again from it.");
    const QString them = squad.bothChanged.size() == 1 ? QStringLiteral("him") : QStringLiteral("them");
    if (squad.whole)
        note += QStringLiteral("\r\rYour squad cannot be saved player by player (a squad number is there twice): Yes "
                               "writes your whole squad") +
                (squad.bothChanged.isEmpty()
                     ? QString()
                     : QStringLiteral(", over the other program's changes to ") + squad.bothChanged.join(QStringLiteral(", "))) +
                QLatin1Char('.');
    else if (!squad.bothChanged.isEmpty())
        note += QStringLiteral("\r\rYou and the other program have both changed ") +
                squad.bothChanged.join(QStringLiteral(", ")) + QStringLiteral(": Yes keeps your values of ") + them +
                QLatin1Char('.');
    return ReplaceChangedFileWanted(held.front(), QStringLiteral("your changes to the '") + tab + QStringLiteral("' tab"),
                                    note);
}

// The door itself. Unloads the current tab form (it writes its orders) and saves the squad; then,
// unless UnloadOnly, loads the form of the selected tab. What could not be written stops it
// before anything else happens, with the form as it was. With no form loaded there is no change
// of a tab to keep: the squad's failure is told as any lost change of the team file is, by the
// write-failure box, and the page is not left empty.
std::optional<UnsavedTab> LoadTabForm(bool unloadOnly)
{
    platform::SetBusyPointer();
    // The old page stays on screen until the new one is ready: the loading text, the emptied
    // page and each step of the load would otherwise each reach the screen as a frame of its own.
    const ScreenHold hold(gHost);
    QTabBar* bar = gHost->TabBar();
    const QString keyBefore = gCurrentTab;
    QString key, tag;
    if (bar->currentIndex() >= 0) {
        const QStringList data = bar->tabData(bar->currentIndex()).toStringList();
        key = data.value(0);
        tag = data.value(1);
    }
    gHost->SetStatusText(QStringLiteral("Loading ") + tag);
    platform::DoEvents();

    // The orders written and read here are all there is between the two forms.
    const platform::ProfileBurst burst;

    // The unloaded form stays on screen until the next one is shown: taking the shown page away
    // first would make the window lay out and paint an empty page in between.
    QPointer<TabForm> previous = gHost->LoadedForm();
    const QString tagBefore = previous ? previous->Tag : QString();
    const QWidget* focus = QApplication::focusWidget();
    const bool focusWasOnPrevious = previous && focus && previous->isAncestorOf(focus);
    std::optional<UnsavedTab> unsaved;
    bool othersKept = false;
    {
        // The failures are told for the whole tab, instead of one key at a time.
        std::optional<platform::ProfileWriteFailures> failures;
        std::optional<platform::ProfileSaveFromLoaded> fromLoaded(std::in_place);
        if (previous) {
            failures.emplace();
            gHost->SetLoadedForm(nullptr);
            previous->Form_Unload(TabDoorFormKey());
        }
        gCurrentTab = key;
        // The squad follows the orders: a change of the manager's over a file another program
        // changed is part of the same question.
        SquadOverOthers squad;
        const bool squadSaved = gTeamFile.isEmpty() || DataSaveTeam(&squad);
        if (!squad.unread.isEmpty()) {
            fromLoaded->Drop();  // nothing of the tab goes over a file whose squad did not read
        } else if (previous && !HeldChangesWanted(*fromLoaded, TabNameOfKey(bar, keyBefore, *previous), squad)) {
            fromLoaded->Drop();
            othersKept = true;
            // His change of the squad goes too: the tab's load reads it again as that program left it.
            DataDropSquadChanges();
        }
        fromLoaded.reset();
        if (failures && previous) {
            platform::ProfileFlushAll();
            if (!squadSaved || !failures->All().empty())
                unsaved = UnsavedTab{TabNameOfKey(bar, keyBefore, *previous),
                                     failures->All().empty() ? gTeamFile : failures->All().front().path, false,
                                     squad.unread};
        }
    }
    if (unsaved) {
        // Its next leave writes the change again.
        gCurrentTab = keyBefore;
        previous->Form_StayLoaded(TabDoorFormKey(), tagBefore);
        gHost->SetLoadedForm(previous);
        gHost->ShowTabForm(previous);
        // A click on another tab already selected it: the strip shows the tab that stays.
        if (const int index = TabIndexOfKey(bar, keyBefore); index >= 0 && index != bar->currentIndex()) {
            const bool blocked = bar->blockSignals(true);
            bar->setCurrentIndex(index);
            bar->blockSignals(blocked);
        }
        gHost->SetStatusText(QString());
        platform::SetNormalPointer();
        return unsaved;
    }
    if (othersKept) {
        // The tab stays, shown again from the file as the other program left it.
        unsaved = UnsavedTab{TabNameOfKey(bar, keyBefore, *previous), gTeamFile, true, QString()};
        key = keyBefore;
        gCurrentTab = keyBefore;
        if (const int index = TabIndexOfKey(bar, keyBefore); index >= 0 && index != bar->currentIndex()) {
            const bool blocked = bar->blockSignals(true);
            bar->setCurrentIndex(index);
            bar->blockSignals(blocked);
        }
    } else if (unloadOnly) {
        if (previous)
            gHost->HideTabForm(previous);
        gCurrentTab = QStringLiteral("Unloaded");
        // The hourglass stays until the caller puts the pointer back.
        return std::nullopt;
    }

    // The form is shown from the fixture list as its file now is: another program's change is
    // taken with the orders gone with their fixtures, or kept on the manager's word. The match
    // tabs follow the session's matches.
    const int tabsBefore = bar->count();
    FixtureListFollowsFile(false);
    if (bar->count() != tabsBefore && bar->currentIndex() >= 0)
        key = bar->tabData(bar->currentIndex()).toStringList().value(0);

    TabForm* form = gHost->FormForTab(key);
    if (form) {
        // The tab shows the files as they now are, and the manager's changes on it are changes
        // from that: a value he sets back to what the file held before another program changed
        // it is his, not one only loaded. The squad every tab shows is read again with them.
        TeamFilesTaken(kSquadKeptTabShown);
        form->Form_Load();
        if (key == QLatin1String("View"))
            form->Tag = QStringLiteral("InitThis");
        else if (key == QLatin1String("TurnSheet"))
            form->Tag = QStringLiteral("InitLast");
        gHost->SetLoadedForm(form);
        gHost->ShowTabForm(form);
        // The same form again (another match) is no new page to the holder.
        if (form == previous && focusWasOnPrevious)
            FocusFirstControl(form);
    }
    if (previous && previous != gHost->LoadedForm())
        gHost->HideTabForm(previous);
    if (form) {
        platform::DoEvents();
        form->Form_Activate();
    }
    platform::SetNormalPointer();
    return unsaved;
}

// The form writes its orders and stays loaded; what could not be written, as for a leave.
std::optional<UnsavedTab> SaveTabFormInPlace(TabForm* form)
{
    if (!form)
        return std::nullopt;
    QTabBar* bar = gHost ? gHost->TabBar() : nullptr;
    const QString tab = bar && bar->currentIndex() >= 0 && gHost->LoadedForm() == form
                            ? bar->tabData(bar->currentIndex()).toStringList().value(1)
                            : form->objectName();
    const QString tagBefore = form->Tag;
    const platform::ProfileWriteFailures failures;
    bool othersChanged = false;
    SquadOverOthers squad;
    {
        platform::ProfileSaveFromLoaded fromLoaded;
        form->Form_SaveOrders(TabDoorFormKey());
        // The action goes on from the squad: over a team file another program changed, a squad
        // the manager changed is part of the same question as at a leave. Over a file as it was
        // read, the squad is the action's to write, if at all.
        othersChanged = !gTeamFile.isEmpty() && platform::ProfileChangedSinceLoaded(gTeamFile);
        if (othersChanged)
            DataSaveTeam(&squad);
        if (!squad.unread.isEmpty()) {
            fromLoaded.Drop();  // nothing of the tab goes over a file whose squad did not read
        } else if (!HeldChangesWanted(fromLoaded, tab, squad)) {
            fromLoaded.Drop();
            // Shown again from the file as the other program left it, its squad too.
            DataDropSquadChanges();
            TeamFilesTaken(kSquadKeptActionStopped);
            form->Form_Load();
            form->Form_Activate();
            return UnsavedTab{tab, gTeamFile, true, QString()};
        }
    }
    platform::ProfileFlushAll();
    if (!failures.All().empty() || !squad.unread.isEmpty()) {
        form->Form_StayLoaded(TabDoorFormKey(), tagBefore);
        return UnsavedTab{tab, failures.All().empty() ? gTeamFile : failures.All().front().path, false, squad.unread};
    }
    // Shown again from the files as they now are, and the squad the action works from read
    // again, as a leave to this tab would; a squad that no longer reads stops the action. A
    // file that is gone is left to the action to name.
    if (othersChanged && platform::ProfileFileHeld(gTeamFile)) {
        const bool taken = TeamFilesTaken(kSquadKeptActionStopped);
        form->Form_Load();
        form->Form_Activate();
        if (!taken)
            return UnsavedTab{tab, gTeamFile, true, QString()};
    }
    return std::nullopt;
}

std::optional<UnsavedTab> LeaveTab(TabLeave how, TabForm* form)
{
    switch (how) {
    case TabLeave::SaveInPlace:
        return SaveTabFormInPlace(form ? form : CurrentTabForm());
    case TabLeave::Unload:
    case TabLeave::LeaveTeam:
    case TabLeave::ToSelectedTab:
        if (!gHost)
            return std::nullopt;
        return LoadTabForm(how != TabLeave::ToSelectedTab);
    }
    return std::nullopt;
}

// Why a file that refused a change cannot be read (Missing: it is not there); None when it can be.
platform::ReadFault UnreadFault(const QString& path)
{
    QByteArray bytes;
    return platform::ReadWholeFile(path, bytes).Fault();
}

} // namespace

std::optional<UnsavedTab> UnloadTabFormToLeaveTeam() { return LeaveTab(TabLeave::Unload, nullptr); }

TabSaved TabDoorSaved() { return TabSaved(); }

TabFormKey TabDoorFormKey() { return TabFormKey(); }

namespace {

// The door without an action's work: false, after the box, when the tab's change stays unsaved.
bool TabLeft(TabLeave how, TabForm* form)
{
    const std::optional<UnsavedTab> unsaved = LeaveTab(how, form);
    if (!unsaved)
        return true;
    if (unsaved->told)
        return false;  // his answer, or the box of the squad's read, was the word
    const platform::ReadFault fault = UnreadFault(unsaved->file);
    platform::MsgBox(UnsavedTabText(*unsaved) +
                         QStringLiteral("Your team stays open with your changes, and I have not gone on. Please see "
                                        "that the file ") +
                         (!unsaved->unread.isEmpty()              ? QStringLiteral("can be read")
                          : fault == platform::ReadFault::None    ? QStringLiteral("can be written")
                          : fault == platform::ReadFault::Missing ? QStringLiteral("is back in its place")
                                                                  : QStringLiteral("can be read")) +
                         QStringLiteral(", then try again."),
                     platform::vbExclamation, gAppTitle);
    return false;
}

} // namespace

bool TabChangeSavedForAction(TabLeave how, TabForm* form, TabWork work)
{
    // An action on the open team works from the squad as the team file holds it: one another
    // program left so that it no longer reads stops the action before anything is written.
    if ((how == TabLeave::Unload || how == TabLeave::SaveInPlace) && !gTeamFile.isEmpty() &&
        (platform::ProfileChangedSinceMark(gTeamFile) || DataSquadHeldUnread()) && platform::ProfileFileHeld(gTeamFile) &&
        !DataSquadReads(kSquadKeptActionStopped))
        return false;
    const bool nothingToLeave = !CurrentTabForm() && gTeamFile.isEmpty();
    if (!nothingToLeave && !TabLeft(how, form))
        return false;
    // The work goes on from the squad as the team file now holds it: one another program changed
    // is read again (a tab saved in place was shown again from it already), and one that no
    // longer reads stops it. A file that is gone stays unread for the next tab's load to name.
    if (how == TabLeave::Unload) {
        const platform::ProfileBurst burst;  // one look at the disk for both
        if (platform::ProfileFileHeld(gTeamFile) && !TeamFileTaken(kSquadKeptActionStopped)) {
            ReturnToSelectedTab();  // changed again since the look above
            return false;
        }
    }
    work(TabDoorSaved());
    return true;
}

void ReturnToSelectedTab() { TabLeft(TabLeave::ToSelectedTab, nullptr); }

QString UnsavedTabText(const UnsavedTab& unsaved)
{
    // A file that went unreadable since the open refuses the change too: it is not written over
    // from what was read of it before, and the box says which of the two it was. One that is gone
    // is not made again from the change alone.
    if (!unsaved.unread.isEmpty())
        return QStringLiteral("CHANGES NOT SAVED\r\rI was unable to save your changes to the '") + unsaved.tab +
               QStringLiteral("' tab: the squad in the file '") + unsaved.file +
               QStringLiteral("' cannot be read, and nothing has been written over it.\r\r") + unsaved.unread +
               QStringLiteral("\r\r");
    const platform::ReadFault fault = UnreadFault(unsaved.file);
    return QStringLiteral("CHANGES NOT SAVED\r\rI was unable to save your changes to the '") + unsaved.tab +
           QStringLiteral("' tab: the file '") + unsaved.file +
           (fault == platform::ReadFault::None ? QStringLiteral("' cannot be written.\r\r")
            : fault == platform::ReadFault::Missing
                ? QStringLiteral("' is not there any more: it was moved or removed while your team was open.\r\r")
                : QStringLiteral("' cannot be read (") + platform::ReadFaultText(fault) + QStringLiteral(").\r\r"));
}

bool BuildTabStrip(bool matchTabsOnly)
{
    if (!gHost)
        return false;  // no window (a form tried alone): no tabs to rebuild
    QTabBar* bar = gHost->TabBar();
    const bool club = !gIsInternational;
    // Rebuilding only the match tabs is for clubs; a squad's strip is rebuilt whole.
    if (!club)
        matchTabsOnly = false;
    // Its callers have mostly left the tab already; a page the rebuild takes away is left here.
    if (!matchTabsOnly && bar->count() > 0 && bar->currentIndex() >= 0 && !TabLeft(TabLeave::Unload, nullptr))
        return false;

    const bool blocked = bar->blockSignals(true);
    std::vector<TabDef> tabs;
    // With only the match tabs rebuilt, the first five stay as they are.
    for (int i = 0; matchTabsOnly && i < 5 && i < bar->count(); ++i) {
        const QStringList data = bar->tabData(i).toStringList();
        tabs.push_back({data.value(0), bar->tabText(i), data.value(1)});
    }

    if (!matchTabsOnly)
        tabs.push_back({QStringLiteral("TurnSheet"), QStringLiteral("&Turn Sheet"), QStringLiteral("Turn Sheet")});
    if (gIsRepresentative) {
        tabs.push_back({QStringLiteral("IntOrders"), QStringLiteral("&Rep Squad Orders"), QStringLiteral("International Orders")});
        tabs.push_back({QStringLiteral("IntMatch"), QStringLiteral("Rep Squad &Match"), QStringLiteral("International Match")});
        tabs.push_back({QStringLiteral("Tab3"), QStringLiteral("Rep &Squad Details"), QStringLiteral("Squad Details")});
    } else if (gIsInternational) {
        tabs.push_back({QStringLiteral("IntOrders"), QStringLiteral("&International Orders"), QStringLiteral("International Orders")});
        tabs.push_back({QStringLiteral("IntMatch"), QStringLiteral("International &Match"), QStringLiteral("International Match")});
        tabs.push_back({QStringLiteral("Tab3"), QStringLiteral("&Squad Details"), QStringLiteral("Squad Details")});
    } else {
        if (!matchTabsOnly) {
            tabs.push_back({QStringLiteral("Tab1"), QStringLiteral("&Coaching && Scouting"), QStringLiteral("Coaching & Scouting")});
            tabs.push_back({QStringLiteral("Tab2"), QStringLiteral("&Contracts,Auctions && Transfers"),
                            QStringLiteral("Contracts,Auctions & Transfers")});
            tabs.push_back({QStringLiteral("Tab3"), QStringLiteral("&Squad Details"), QStringLiteral("Squad Details")});
            tabs.push_back({QStringLiteral("Tab4"), QStringLiteral("&Press"), QStringLiteral("Press")});
        }
        const int matches = GetSessionMatchCount(gSessionNo);
        for (int n = 1; n <= matches; ++n) {
            const QString d = QString::number(n);
            tabs.push_back({QStringLiteral("Match") + d, QStringLiteral("Match &") + d, QStringLiteral("Match ") + d});
        }
    }
    tabs.push_back({QStringLiteral("View"), QStringLiteral("&View"), QStringLiteral("View")});
    SetTabs(bar, tabs);
    bar->blockSignals(blocked);

    QStringList captions;
    for (int i = 0; i < bar->count(); ++i)
        captions << bar->tabText(i);
    gHost->SetWindowMenu(captions);

    const bool open = !gTeamFile.isEmpty();
    gHost->SetTeamMenus(open, open && gSessionNo == 1);
    bar->setEnabled(open);
    return true;
}

bool FixtureListFollowsFile(bool askAgain)
{
    const std::size_t matches = SessionFixtures(gSessionNo).size();
    const ListFollowed followed = FollowFixtureFile(askAgain);
    if (followed == ListFollowed::ReadAgain && SessionFixtures(gSessionNo).size() != matches)
        BuildTabStrip(true);
    return followed != ListFollowed::Kept;
}

void RefreshTabs()
{
    if (BuildTabStrip(false))
        ReturnToSelectedTab();
}
