// expect: ShowModal
// A question form shown without what Escape and the close box give it.
#include "platform/Modal.h"

#include <QDialog>

bool AskClearOrders(QDialog* form) { return platform::ShowModal(form) == QDialog::Accepted; }
