#include "core/AutoSave.h"

#include "core/Globals.h"
#include "platform/AtomicFile.h"
#include "platform/Modal.h"
#include "platform/ProfileFile.h"

#include <QDir>
#include <QFileInfo>

void AutoSaveCopy()
{
    const int slash = gTeamFile.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) {
        platform::MsgBox(QStringLiteral("AUTOSAVE ERROR\r\rUnable to parse existing file name"), platform::vbCritical,
                         gAppTitle);
        return;
    }
    const QString folder = gTeamFile.left(slash);
    const QString name = gTeamFile.mid(slash + 1);
    // The same folder however it is written (a trailing slash, a link, "..").
    const QString here = QFileInfo(folder).canonicalFilePath();
    if (here.isEmpty() || here == QFileInfo(gDataDir).canonicalFilePath())
        return;
    platform::ProfileFlush(gTeamFile);
    QByteArray bytes;
    if (!platform::ReadWholeFile(gTeamFile, bytes))
        return;
    const QString target = gDataDir + QLatin1Char('/') + name;
    platform::ProfileForget(target);
    const bool written = platform::WriteFileAtomic(target, bytes);
    platform::ProfileForget(target);
    // The manager relies on the copy in the data folder: a stale one is told, not left in silence.
    if (!written)
        platform::MsgBox(QStringLiteral("AUTOSAVE ERROR\r\rI am unable to write the copy of your team file to '") + target +
                             QStringLiteral("'...\r\rThe copy there is as it was; your team file itself is '") + gTeamFile +
                             QStringLiteral("'."),
                         platform::vbExclamation, gAppTitle);
}
