/*
 * Hands the platform layer its real dialogs, a field-rule hook, a typed-past hook and one table of
 * form services, so that code calling through the platform reaches the forms included here.
 */
#include "shell/ui/FormServices.h"

#include "core/ui/GenericControls.h"
#include "core/ui/frmCoaching.h"
#include "fixtures/ui/frmFixtureDecision.h"
#include "fixtures/ui/frmFixtureEdit.h"
#include "fixtures/ui/frmFixtureTemplate.h"
#include "platform/Modal.h"
#include "platform/WindowServices.h"
#include "platform/ui/RealDialogs.h"

#include <QApplication>
#include <QLineEdit>

void InstallFormServices()
{
    platform::InstallRealDialogs();
    // Only line edits get a field rule; any other box handed in is left without one.
    platform::SetFieldRuleHook([](QObject* box, const char* fieldId) {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            InstallFieldRule(line, fieldId);
    });
    // False for anything that is not a widget; otherwise the answer is whatever
    // TypedPastRefusalSaid gives for that form.
    platform::SetTypedPastHook([](QObject* form) {
        auto* widget = qobject_cast<QWidget*>(form);
        return widget && TypedPastRefusalSaid(widget, QStringLiteral("press OK again"));
    });
    platform::FormServices services;
    services.beep = [] { QApplication::beep(); };
    services.assistantManager = &ShowAssistantManager;
    services.chooseFixtureTemplate = &ChooseFixtureTemplateFile;
    services.askCupResult = &AskCupResultForm;
    services.editFixture = &EditFixtureForm;
    platform::SetFormServices(std::move(services));
}
