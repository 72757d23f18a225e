#pragma once
// Small procedures many parts share, and the debug log. Those that work on controls are in
// core/ui/GenericControls.h.
#include <QChar>
#include <QDateTime>
#include <QString>

// Opens a web page or a document with the desktop; failures are not reported.
void ShellOpen(const QString& target);

// The text with every Unicode line or paragraph separator (Shift+Return in a text box, or pasted)
// made a CR LF, the line break the files hold.
QString CrLfLineBreaks(const QString& text);

// "0".."9" for 0 to 9, then "A" for 10, "B" for 11, ...
QChar DigitChar(int value);

// Appends one line to the day's log file in the program folder; never fails.
void DebugLog(const QString& functionName, const QString& action);
// Lets the platform layer write to the debug log (in debug mode only, like every caller).
void InstallDebugLog();
// The log file name of a day, e.g. "log051226.txt".
QString DebugLogFileName(const QDateTime& day);
