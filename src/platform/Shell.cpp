#include "platform/Shell.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

namespace platform {
namespace {
std::function<bool(const QString&)> gHandler;
}

bool ShellOpen(const QString& target)
{
    if (gHandler)
        return gHandler(target);
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    // A path is always a local file, never something the desktop could read as a command.
    const QUrl url = scheme.match(target).hasMatch() ? QUrl(target) : QUrl::fromLocalFile(target);
    return QDesktopServices::openUrl(url);
}

void SetShellOpenHandler(std::function<bool(const QString&)> handler) { gHandler = std::move(handler); }
} // namespace platform
