/*
 * Thin helpers shared across the program: opening a target with the desktop, converting line
 * breaks and digits, and a debug log that appends one timestamped CP1252 line per call to a file
 * named for the day in gAppDir.
 */
#include "core/Generic.h"

#include "core/Globals.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/Shell.h"
#include "platform/System.h"

void ShellOpen(const QString& target)
{
    platform::ShellOpen(target);
}

QString CrLfLineBreaks(const QString& text)
{
    // Text that holds neither separator is returned as it is, which spares a copy.
    if (!text.contains(QChar::LineSeparator) && !text.contains(QChar::ParagraphSeparator))
        return text;
    QString out = text;
    out.replace(QChar::LineSeparator, QLatin1String("\r\n"));
    out.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return out;
}

QChar DigitChar(int value)
{
    if (value >= 0 && value <= 9)
        return QChar('0' + value);
    // Past 9 the ASCII code is value + 55, so 10 gives 65, which is 'A'.
    return QChar(value + 55);
}

void InstallDebugLog()
{
    platform::SetLogFunction([](const QString& functionName, const QString& action) {
        // gDebugMode is checked on every call, so debug mode turned on after installing still
        // takes effect.
        if (gDebugMode)
            DebugLog(functionName, action);
    });
}

QString DebugLogFileName(const QDateTime& day)
{
    return QStringLiteral("log") + day.toString(QStringLiteral("ddMMyy")) + QStringLiteral(".txt");
}

void DebugLog(const QString& functionName, const QString& action)
{
    const QDateTime now = platform::Now();
    const QString line = now.toString(QStringLiteral("dd/MM/yy HH:mm:ss")) + QStringLiteral(" | Function = ") +
                         functionName + QStringLiteral(" | Action = ") + action + QStringLiteral("\r\n");
    // A log that cannot be written is no reason to stop what is being logged.
    platform::AppendToFile(gAppDir + DebugLogFileName(now), platform::ToCp1252(line));
}
