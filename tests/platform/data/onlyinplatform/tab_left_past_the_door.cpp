// expect: const TabSaved&
// expect: [-Werror=unused-result]
// expect: TabSaved::TabSaved()
// expect: TabForm::Form_Unload()
// expect: TabForm::Form_SaveOrders()
// expect: TabFormKey::TabFormKey()
// New actions that leave a tab past the door, each a way round it: the work reached with no
// leave before it (or only the way back to the selected tab, as a Window menu click), the door's
// answer dropped, a token made by hand, the form unloaded or saved by itself.
#include "core/ui/TabForm.h"
#include "core/ui/TabManagement.h"
#include "export/ExportFiles.h"

void mnuExportNow_Click()
{
    ReturnToSelectedTab();
    CreateExportFiles(true);
}

void mnuExportAnyway_Click()
{
    TabChangeSavedForAction(TabLeave::Unload);
}

void mnuExportMade_Click() { CreateExportFiles(TabSaved(), true); }

void mnuLeaveByHand_Click(TabForm* form)
{
    form->Form_Unload();
    form->Form_SaveOrders();
    form->Form_Unload(TabFormKey());
}
