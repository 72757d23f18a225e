#pragma once
// The desktop's own "open" for web pages, documents and folders.
#include <QString>
#include <functional>

namespace platform {
// A web address (with its scheme) or a local path; false when nothing could open it.
bool ShellOpen(const QString& target);
// Tests see what would be opened instead of starting a program.
void SetShellOpenHandler(std::function<bool(const QString&)> handler);
} // namespace platform
