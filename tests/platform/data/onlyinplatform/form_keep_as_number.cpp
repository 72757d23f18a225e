// expect: FormKeep
// A form's keep passed as a number, where Escape's result could be anything.
#include "platform/Modal.h"

#include <QDialog>

bool AskClearOrders(QDialog* form) { return platform::ShowModal(form, QDialog::Accepted) == QDialog::Accepted; }
