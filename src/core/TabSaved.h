#pragma once
// What the tab door (TabChangeSavedForAction, core/ui/TabManagement.h) hands an action's work
// once the current tab's change is written. The work takes it, so no action reaches its work
// past a change it could not save: there is none outside the door's call of the work, and it
// can be neither copied nor moved out of it.
class TabSaved {
public:
    TabSaved(const TabSaved&) = delete;
    TabSaved(TabSaved&&) = delete;
    TabSaved& operator=(const TabSaved&) = delete;
    TabSaved& operator=(TabSaved&&) = delete;

private:
    TabSaved() = default;
    // Made only by the door (core/ui/TabManagement.cpp) and, for a test of an action on its own,
    // by the tests' support library: each is defined once, so no other source can make one.
    friend TabSaved TabDoorSaved();
    friend TabSaved TabSavedForTests();
};
