#include "shell/ui/FormServices.h"

#include "core/ui/frmCoaching.h"
#include "fixtures/ui/frmFixtureDecision.h"
#include "fixtures/ui/frmFixtureEdit.h"
#include "fixtures/ui/frmFixtureTemplate.h"
#include "platform/WindowServices.h"
#include "platform/ui/RealDialogs.h"

#include <QApplication>

void InstallFormServices()
{
    platform::InstallRealDialogs();
    platform::FormServices services;
    services.beep = [] { QApplication::beep(); };
    services.assistantManager = &ShowAssistantManager;
    services.chooseFixtureTemplate = &ChooseFixtureTemplateFile;
    services.askCupResult = &AskCupResultForm;
    services.editFixture = &EditFixtureForm;
    platform::SetFormServices(std::move(services));
}
