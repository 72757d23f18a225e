// expect: MsgBoxIcon
// in platform
#include "platform/Modal.h"

namespace platform {
bool ReplaceLock() { return MsgBox(QStringLiteral("REPLACE LOCK?"), vbYesNo) == vbYes; }
} // namespace platform
