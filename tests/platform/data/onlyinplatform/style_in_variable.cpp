// expect: MsgBoxIcon
#include "platform/Modal.h"

int AskDelete()
{
    // Yes and No buttons and the question icon, joined by bitwise OR into one style value.
    const int style = platform::vbYesNo | platform::vbQuestion;
    return platform::MsgBox(QStringLiteral("DELETE PLAYER?"), style, QStringLiteral("Gafferly"));
}
