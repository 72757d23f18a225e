// expect: InputBox
#include "platform/Modal.h"

QString AskName()
{
    bool ok = false;
    // InputBox gets no fifth argument, the field name the program's forms pass.
    return platform::InputBox(QStringLiteral("Name"), QStringLiteral("Title"), QString(), &ok);
}
