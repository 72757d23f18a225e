// expect: void mnuExportNow_Click()
// expect: void mnuExportUnchecked_Click()
// expect: std::optional<TabSaved>::emplace(const TabSaved&)
// expect: void mnuExportMade_Click()
// expect: TabSaved::TabSaved()
// expect: TabForm::Form_Unload()
// expect: TabForm::Form_SaveOrders()
// expect: TabFormKey::TabFormKey()
// expect: void mnuOpenRecent_Click(const QString&)
// expect: void mnuNewQuick_Click(const QString&)
// expect: frmSettings::Form_Load()
// expect: void mnuFixturesQuick_Click()
// New actions that leave a tab past the door, each a way round it: the work reached with no
// leave before it (or only the way back to the selected tab, as a Window menu click), the door's
// answer taken for its token, the token kept for after the door, one made by hand, the form
// unloaded or saved by itself; and a team opened or made, the options or the fixture list
// loaded, with no leave before.
#include "core/ui/TabForm.h"
#include "core/ui/TabManagement.h"
#include "export/ExportFiles.h"
#include "fixtures/ui/frmFixtures.h"
#include "shell/OpenTeam.h"
#include "shell/ui/frmNewTeam.h"
#include "shell/ui/frmSettings.h"

#include <optional>

void mnuExportNow_Click()
{
    ReturnToSelectedTab();
    CreateExportFiles(true);
}

void mnuExportUnchecked_Click() { CreateExportFiles(*TabChangeSavedForAction(TabLeave::Unload, [](const TabSaved&) {}), true); }

void mnuExportKept_Click()
{
    std::optional<TabSaved> kept;
    TabChangeSavedForAction(TabLeave::Unload, [&](const TabSaved& saved) { kept.emplace(saved); });
    CreateExportFiles(*kept, true);
}

void mnuExportMade_Click() { CreateExportFiles(TabSaved(), true); }

void mnuLeaveByHand_Click(TabForm* form)
{
    form->Form_Unload();
    form->Form_SaveOrders();
    form->Form_Unload(TabFormKey());
}

void mnuOpenRecent_Click(const QString& path) { DataLoadTeamFile(path); }

void mnuNewQuick_Click(const QString& path) { DataNewFile(path, nullptr); }

void mnuOptionsQuick_Click()
{
    frmSettings dialog;
    dialog.Form_Load();
}

void mnuFixturesQuick_Click()
{
    frmFixtures list;
    list.Form_Load(false);
}
