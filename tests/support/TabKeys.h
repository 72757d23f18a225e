#pragma once
// For a test of one tab form or of one action's work on its own, without the main window's tab
// door: the key a form's unload and save take, and what the door gives an action once the tab is
// saved. Defined only here, so the program's own sources cannot make them.
#include "core/TabSaved.h"
#include "core/ui/TabForm.h"

TabFormKey TabFormKeyForTests();
TabSaved TabSavedForTests();
