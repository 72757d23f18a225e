// expect: Question
#include "platform/Modal.h"

// Passes platform::Ask's answer straight back, for a question with Yes and No buttons.
int AskDelete() { return platform::Ask(QStringLiteral("DELETE?"), platform::vbYesNo | platform::vbQuestion); }
