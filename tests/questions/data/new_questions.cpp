// Questions a change could add with no test pressing them: the coverage must name each.
#include "platform/Modal.h"

#include <QDialog>

// Its Yes clears, and it says Yes keeps: only a test that presses Escape and finds the orders
// gone shows it.
bool SlipClearsOnEscape()
{
    return platform::Ask(QStringLiteral("Clear the orders of match 1 ?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbKeepYes) == platform::vbYes;
}

// A form of the project's pattern whose Escape its caller takes for "clear".
bool SlipFormTakenAsClear(QDialog* form)
{
    return platform::ShowModal(form, platform::vbKeepRejected) != QDialog::Accepted;
}

// In a lambda, as the forms write their slots: counted in its function.
void SlipAskedInALambda()
{
    auto ask = [] { return platform::Ask(QStringLiteral("Go on ?"), platform::vbYesNo | platform::vbKeepYes); };
    ask();
}

// A helper that passes its caller's keeping answer on: the caller is the one that asks.
int SlipAskOnWithItsKeep(const QString& text, platform::KeepYesNo keep)
{
    return platform::Ask(text, platform::vbYesNo | platform::vbQuestion | keep);
}
bool SlipAskedThroughAHelper()
{
    return SlipAskOnWithItsKeep(QStringLiteral("Drop the line-up ?"), platform::vbKeepYes) == platform::vbYes;
}
