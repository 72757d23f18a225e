#pragma once
// What the tab door (TabChangeSavedForAction, core/ui/TabManagement.h) gives an action once the
// current tab's change is written. An action's work takes it, so no action reaches its work past
// a change it could not save: a caller that did not leave the tab, or ignored the door's answer,
// has none to give.
class TabSaved {
public:
    TabSaved(TabSaved&&) = default;
    TabSaved(const TabSaved&) = delete;
    TabSaved& operator=(const TabSaved&) = delete;
    TabSaved& operator=(TabSaved&&) = delete;

private:
    TabSaved() = default;
    // Made only by the door (core/ui/TabManagement.cpp) and, for a test of an action on its own,
    // by the tests' support library: each is defined once, so no other source can make one.
    friend TabSaved TabDoorSaved();
    friend TabSaved TabSavedForTests();
};
