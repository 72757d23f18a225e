#pragma once
// Starting a helper program and waiting for it. The program and its arguments are passed apart,
// never through a shell, so no path or name can change what is run.
#include <QString>
#include <QStringList>

namespace platform {
// The exit code, or -1 when the program could not be started, crashed or took too long. The
// standard output, trimmed, goes to *output when given.
int RunProgram(const QString& program, const QStringList& arguments, QString* output = nullptr,
               int timeoutMs = 30000);
} // namespace platform
