#pragma once
// The value conversions the program's rules are written in, in one place.
#include <QString>
#include <QVariant>
#include <optional>

namespace vb {

// The number a text begins with: leading blanks skipped, blanks inside the number ignored,
// stops at the first character that cannot continue it; 0 when it does not begin with one.
double Val(const QString& text);
double Val(QStringView text);

// The whole text reads as a number ("." decimals, blanks around it allowed, optional sign
// and exponent). "" is not a number.
bool IsNumeric(const QString& text);
bool IsNumeric(QStringView text);

// To the nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// A whole number of the 16-bit kind; nothing when out of range.
std::optional<int> ToInteger(double value);

// A number read from a file as a whole number, cut toward zero as a plain conversion would;
// beyond the type's range it stops at the nearer end and NaN gives 0. Every read number becomes
// an integer this way, so none is converted out of range.
int ClampToInt(double value);
qint64 ClampToInt64(double value);
// The same, but to the nearest whole number, halves away from zero.
qint64 RoundToInt64(double value);

// A number fits a single-precision value (finite and within its range).
bool FitsSingle(double value);

// "True"/"False" in any case, or a number (non-zero is True); nothing for any other text.
std::optional<bool> ToBool(const QString& text);
// As above with a fallback.
bool ToBool(const QString& text, bool fallback);

// A text as a whole number, rounded half to even; fallback when the text is not a number.
int ToWholeNumber(const QString& text, int fallback);

// The shortest text of a number, as the program writes numbers into texts: "12", "1.5",
// "0.5", "-3"; up to 15 significant digits.
QString Str(double value);
// The same for a single-precision value (7 significant digits).
QString StrSingle(float value);
// "True" or "False".
QString Str(bool value);
// Any value as text: numbers and Booleans as above, text unchanged.
QString Str(const QVariant& value);

// A number with a fixed count of decimals and at least one digit before the point ("#0.00").
QString FormatFixed(double value, int decimals);

// Single-precision values within 1e-4 of a whole number count as that number.
bool IsWhole(double value);
double SnapToWhole(double value);

} // namespace vb

namespace vb {
// A single-precision value as the squad section writes it: ".5", "1.5", "2", "-.25".
QString SingleText(float value);
} // namespace vb
