#pragma once
// Small services of the system, kept here so tests can fix the clock and the dice.
#include <QDateTime>
#include <QString>
#include <functional>

namespace platform {
void Beep();              // through the forms library (WindowServices)
void SetBusyPointer();    // hourglass until SetNormalPointer
void SetNormalPointer();
void DoEvents();          // let pending window events run
void SleepMs(int milliseconds);
QString TempPath();       // the system's temporary folder, ending in "/"

// The program folder: the folder of the executable, unless a test has set another.
QString ProgramDir();
void SetProgramDir(const QString& folder);  // "" puts the real one back

QDateTime Now();
// Tests fix the clock; an empty function puts the real clock back.
void SetClock(std::function<QDateTime()> clock);

// A number in [0, 1), like the dice of the original program.
double Rnd();
// Tests fix the dice; an empty function puts the real random numbers back.
void SetRandom(std::function<double()> random);

// A line for the debug log from below the core, which registers the writer; none: dropped.
void Log(const QString& functionName, const QString& action);
void SetLogFunction(std::function<void(const QString&, const QString&)> log);

// A write to a pipe whose reader has gone fails (EPIPE) and is reported by its writer like any
// other failed write, instead of ending the program with unsaved orders (SIGPIPE).
void IgnoreBrokenPipes();
} // namespace platform
