#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {

QString FindFileNoCase(const QString& folder, const QString& name)
{
    const QString exact = QDir(folder).filePath(name);
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(entry);
    return QString();
}

QString FindEntryNoCase(const QString& folder, const QString& name)
{
    const QString exact = QDir(folder).filePath(name);
    const QFileInfo info(exact);
    if (info.exists() || info.isSymLink())
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(entry);
    return QString();
}

QStringList FindFilesNoCase(const QString& folder, const QString& pattern)
{
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    QStringList result;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries)
        if (re.match(entry).hasMatch())
            result << entry;
    return result;
}

} // namespace platform
