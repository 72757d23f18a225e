#pragma once
// The 8-bit Windows-1252 text of the program's files.
#include <QByteArray>
#include <QString>

namespace platform {
QString FromCp1252(const QByteArray& bytes);
QString FromCp1252(const char* bytes, qsizetype size);
// Characters that Windows-1252 cannot hold become "?"; the Unicode line and paragraph separators
// become blanks (a writer of several lines makes them CR LF first).
QByteArray ToCp1252(const QString& text);
// Upper case for the text of the program's files: only a character that Windows-1252 holds
// together with its capital changes ("é", "ÿ"); "µ" (a Greek capital), "ß" ("SS") and the like
// stay as they are, so a later save writes no "?" and no text changes length.
QString ToUpperCp1252(const QString& text);
QChar ToUpperCp1252(QChar c);
// ToUpperCp1252(text) == upper, without building the upper-case copy.
bool UpperCp1252Equals(QStringView text, QLatin1String upper);
} // namespace platform
