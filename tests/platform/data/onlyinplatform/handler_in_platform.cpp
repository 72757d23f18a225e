// expect: private
// in platform
#include "platform/Modal.h"

namespace platform {
int ReplaceLock(ModalHandler& handler) { return handler.msgBox(QStringLiteral("REPLACE LOCK?"), 4, QString()); }
} // namespace platform
