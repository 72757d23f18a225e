#pragma once
#include <QString>
#include <QtGlobal>

// The questions and forms a test left by Escape or the close box on the real box, named by the
// function that asks them. The questions' coverage (tests/questions) reads what every test
// executable noted: each asking function of the program must be pressed so by some test.

// Called where the scripted handler presses the real box: notes the function that called
// platform::Ask or platform::ShowModal, with the keeping answer it declared. Only under CTest,
// which names the folder (GAFFERLY_PRESSED_DIR); a run by hand notes nothing.
void NotePressedQuestion(const QString& keep);

// A function that takes its caller's keeping answer (a platform::Keep, Question or FormKeep among
// its parameters, by its demangled name) passes the question on: its caller is the one that asks.
// A form service whose keep is fixed by its type (KeepAnswer<vbStop>) is asked by its form.
bool PassesOnAKeep(const QString& signature);

// One call that asks, as its function's whole demangled name and where in it the call returns
// to (as the stack gives it: the return address less one). A reference to the asked function in
// an object lies at the call's operand, four bytes before its return.
QString AskedAt(const QString& function, quint64 returnOffset);
inline constexpr quint64 kCallReturnsAfterItsOperand = 4 - 1;
