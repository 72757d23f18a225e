#pragma once
// The tabs of the main window: building them for the open team, and switching the one loaded
// tab form, which is also where every order reaches the team file.

// Closes the current tab form (it writes its orders) and saves the squad; unless UnloadOnly,
// loads the form of the selected tab.
void LoadTabForm(bool unloadOnly);
// Rebuilds the tabs and the Window menu for the open team and sets the menus.
void BuildTabStrip(bool matchTabsOnly);
// After the session moved on: rebuild and load the selected tab.
void RefreshTabs();

class TabForm;
// The form that a tab key opens (as loaded now), or nullptr.
TabForm* CurrentTabForm();
