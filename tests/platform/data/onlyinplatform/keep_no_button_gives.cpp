// expect: operator|
#include "platform/Modal.h"

int AskDelete()
{
    // vbKeepCancel is joined to vbYesNo, whose buttons include no Cancel.
    return platform::Ask(QStringLiteral("DELETE?"), platform::vbYesNo | platform::vbQuestion | platform::vbKeepCancel);
}
