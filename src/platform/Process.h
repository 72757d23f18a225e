#pragma once
// Starting a helper program and waiting for it. The program and its arguments are passed apart,
// never through a shell, so no path or name can change what is run.
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
// The exit code, or -1 when the program could not be started, crashed or took longer than
// TimeoutMs: it is then ended with its whole process group (it runs in one of its own), so no
// child of a script is left running. The standard output, trimmed, goes to *output when given.
int RunProgram(const QString& program, const QStringList& arguments, QString* output = nullptr,
               int timeoutMs = 30000);

// What RunProgram hands each program to; tests put a recorder in its place. Empty: the real one.
using ProgramRunner =
    std::function<int(const QString& program, const QStringList& arguments, QString* output, int timeoutMs)>;
void SetProgramRunner(ProgramRunner runner);

// How many programs RunProgram was asked to start in this process so far.
int ProgramsStarted();
} // namespace platform
