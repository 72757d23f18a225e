#include "export/DatFile.h"

#include "core/Globals.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"

#include <QRegularExpression>

QString GetDatVersion()
{
    const QString path = platform::FindFileNoCase(gAppDir, QStringLiteral("Gafferly.Dat"));
    QByteArray bytes;
    if (path.isEmpty() || !platform::ReadWholeFile(path, bytes))
        return QStringLiteral("Not Found");
    // The first item ends at the first comma or line end.
    QString first = platform::FromCp1252(bytes);
    const int end = first.indexOf(QRegularExpression(QStringLiteral("[,\r\n]")));
    if (end >= 0)
        first.truncate(end);
    first = first.trimmed();
    const int close = first.indexOf(QLatin1Char(']'));
    if (!first.startsWith(QLatin1String("[V"), Qt::CaseInsensitive) || close < 0)
        return QStringLiteral("Unknown");
    return first.mid(1, close - 1);
}
