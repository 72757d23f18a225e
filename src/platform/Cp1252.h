#pragma once
// The 8-bit Windows-1252 text of the program's files.
#include <QByteArray>
#include <QString>

namespace platform {
QString FromCp1252(const QByteArray& bytes);
QString FromCp1252(const char* bytes, qsizetype size);
// Characters that Windows-1252 cannot hold become "?".
QByteArray ToCp1252(const QString& text);
// Upper case for the text of the program's files: a character whose capital Windows-1252 cannot
// hold ("µ" gives a Greek capital) stays as it is, so a later save does not write "?".
QString ToUpperCp1252(const QString& text);
} // namespace platform
