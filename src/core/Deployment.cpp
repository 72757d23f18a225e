/*
 * Reads this installation's values from Deployment.ini in the program folder, and builds the About
 * box's contact block and the help page addresses from them.
 */
#include "core/Deployment.h"

#include "core/Globals.h"
#include "platform/Files.h"
#include "platform/ProfileFile.h"

#include <QUrl>

QString DeploymentFile()
{
    // The file is matched whatever its letter case; when none matches, the exact name in gAppDir
    // is returned, so a caller always gets a path.
    const QString found = platform::FindFileNoCase(gAppDir, QStringLiteral("Deployment.ini"));
    return found.isEmpty() ? gAppDir + QStringLiteral("Deployment.ini") : found;
}

QString DeploymentValue(const QString& section, const QString& key, const QString& defaultValue)
{
    return platform::GetPrivateProfileString(section, key, defaultValue, 1024, DeploymentFile());
}

QString OperatorContactBlock()
{
    // Each key is read on its own with an empty default, so an absent key leaves an empty line
    // between its separators; Company is read twice.
    auto v = [](const char* key) { return DeploymentValue(QStringLiteral("Operator"), QString::fromLatin1(key)); };
    return v("Company") + QStringLiteral("...\r\r") + v("Contact") + QStringLiteral(",\r") + v("Company") +
           QStringLiteral(",\r") + v("Street") + QStringLiteral(",\r") + v("Town") + QStringLiteral(",\r") +
           v("County") + QStringLiteral(",\r") + v("Postcode") + QStringLiteral("\r\r") + v("Telephone") +
           QLatin1Char('\r') + v("EMail");
}

QString HelpPageAddress(const QString& pageId)
{
    QString site = DeploymentValue(QStringLiteral("Help"), QStringLiteral("Site"),
                                   QStringLiteral("https://help.brackenfold.example"));
    // Trailing slashes are stripped so exactly one joins the site to the path; the page id is
    // percent-encoded so any character in it survives in the query.
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site + QStringLiteral("/wiki/doku.php?id=") + QString::fromLatin1(QUrl::toPercentEncoding(pageId));
}
