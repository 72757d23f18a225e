// expect: MsgBoxIcon
#include "platform/Modal.h"

namespace {
// Every box shown from this file gets the same title; text and style pass through unchanged.
int Say(const QString& text, int style) { return platform::MsgBox(text, style, QStringLiteral("Gafferly")); }
} // namespace

// True only when the answer to the Yes/No question is Yes.
bool Remove() { return Say(QStringLiteral("REMOVE?"), platform::vbYesNo | platform::vbQuestion) == platform::vbYes; }
