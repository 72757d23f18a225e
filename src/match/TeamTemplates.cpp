/*
 * Reads and edits the per-team sections of the template INI file in the program folder. Template
 * names are the keys of a team's section, read raw line by line so that file order is kept and
 * comment lines are passed over. A deletion rewrites that section without the matching key lines
 * and then flushes the file. The name check refuses characters that would break a template's key
 * line.
 */
#include "match/TeamTemplates.h"

#include "platform/Cp1252.h"
#include "platform/ProfileFile.h"
#include "platform/System.h"

namespace match {

namespace {

// The key of a section line; nothing for a line without one or a comment.
bool KeyOfLine(const QByteArray& line, QString& key)
{
    // Lines without '=' and lines whose trimmed text starts with ';' are not keys; a key is the
    // text before the first '=', decoded from Windows-1252 and trimmed.
    const int eq = line.indexOf('=');
    if (eq < 0 || line.trimmed().startsWith(';'))
        return false;
    key = platform::FromCp1252(line.left(eq)).trimmed();
    return true;
}

QString Illegal(const QString& character)
{
    return QStringLiteral("ILLEGAL CHARACTER\r\rYou have used an illegal character '") + character +
           QStringLiteral("' in your description...\r\rPlease re-enter...");
}

} // namespace

QString TemplateFilePath()
{
    // A slash is added only when the folder lacks one, so the file name never gets a doubled
    // separator.
    QString folder = platform::ProgramDir();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("Template.Ini");
}

QStringList TemplateNames(const QString& file, const QString& team)
{
    QStringList names;
    QString key;
    for (const QByteArray& line : platform::ProfileReadSectionLines(file, team))
        if (KeyOfLine(line, key))
            names << key;
    return names;
}

QString TemplateNameRefusal(const QString& name)
{
    if (name.contains(QLatin1Char('[')))
        return Illegal(QStringLiteral("["));
    // An '=' inside the name would end the key early, so the rest of the name would be read as
    // part of the value.
    if (name.contains(QLatin1Char('=')))
        return Illegal(QStringLiteral("="));
    // An INI reader takes a line that begins with it for a comment: the template would be lost.
    if (name.trimmed().startsWith(QLatin1Char(';')))
        return Illegal(QStringLiteral(";"));
    // The limit applies to the trimmed name: 64 characters pass and 65 are refused.
    if (name.trimmed().size() >= 65)
        return QStringLiteral("TOOOOOOO LONG\r\rYour description is too long...\r\rPlease re-enter...");
    return QString();
}

bool DeleteTemplate(const QString& file, const QString& team, const QString& name)
{
    bool found = false;
    const QList<QByteArray> body = platform::ProfileReadSectionLines(file, team, &found);
    // A file or section that is missing holds nothing to delete, so this counts as success.
    if (!found)
        return true;
    QList<QByteArray> kept;
    QString key;
    for (const QByteArray& line : body)
        if (!KeyOfLine(line, key) || key.compare(name.trimmed(), Qt::CaseInsensitive) != 0)
            kept << line;
    // When no line matched, nothing is written and the call still succeeds.
    if (kept.size() == body.size())
        return true;
    // The write and the flush must both succeed for a true result.
    return platform::ProfileWriteSectionLines(file, team, kept) && platform::ProfileFlush(file);
}

} // namespace match
