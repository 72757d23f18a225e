/*
 * Default-constructs a TabFormKey and a TabSaved for tests that work without the tab door.
 */
#include "support/TabKeys.h"

TabFormKey TabFormKeyForTests() { return TabFormKey(); }

TabSaved TabSavedForTests() { return TabSaved(); }
