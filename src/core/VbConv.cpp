/*
 * Conversions between text and numbers under one fixed set of rules. Val reads the number a text
 * begins with: a quick scan handles short plain numbers, and ValParsed, through Qt's parser,
 * handles exponents and long digit runs. IsNumeric checks a whole text. ToBool and ToWholeNumber
 * build on IsNumeric and Val. The rounding and clamping functions bring doubles into integer
 * ranges. Shortest writes numbers back as short plain text, which Str, StrSingle and SingleText
 * build on.
 */
#include "core/VbConv.h"

#include <cmath>
#include <limits>

namespace vb {

namespace {
// The full reading: exponents and long digit runs go through Qt's parser.
double ValParsed(const QString& text)
{
    QString number;
    int i = 0;
    const int n = text.size();
    auto skipBlanks = [&] {
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t') || text[i] == QLatin1Char('\n') ||
                         text[i] == QLatin1Char('\r')))
            ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        number += text[i++];
    bool digits = false, point = false, exponent = false;
    // Most values are short plain numbers: their digits as a whole number and a power of ten
    // give the correctly rounded value without a parse.
    qint64 mantissa = 0;
    // Count covers every digit, but the mantissa takes only the first 16, so it cannot overflow
    // qint64; decimals never exceeds count.
    int count = 0, decimals = 0;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        // Only ASCII digits continue the number; digits of other scripts end it.
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
            digits = true;
            if (count < 16)
                mantissa = mantissa * 10 + (c.unicode() - '0');
            ++count;
            if (point)
                ++decimals;
        } else if (c == QLatin1Char('.') && !point && !exponent) {
            number += c;
            point = true;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E') || c == QLatin1Char('d') || c == QLatin1Char('D')) &&
                   digits && !exponent) {
            // Only an exponent when digits follow (an optional sign first).
            int j = i + 1;
            if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) ++j;
            if (j < n && text[j].isDigit()) {
                number += QLatin1Char('e');
                if (text[i + 1] == QLatin1Char('+') || text[i + 1] == QLatin1Char('-')) {
                    number += text[i + 1];
                    ++i;
                }
                exponent = true;
            } else {
                break;
            }
        } else {
            break;
        }
    }
    // A sign with no digits, such as "-", reads as 0.
    if (!digits)
        return 0.0;
    // With at most 15 digits the mantissa is below 2^53 and so exact; one division by an exact
    // power of ten rounds once. For example, " 1.50" gives mantissa 150 and decimals 2, so 150 /
    // 1e2 = 1.5.
    if (!exponent && count <= 15) {
        static constexpr double kTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double v = static_cast<double>(mantissa) / kTen[decimals];
        return number.startsWith(QLatin1Char('-')) ? -v : v;
    }
    // Text Qt cannot read gives 0 rather than failing.
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok ? v : 0.0;
}
} // namespace

double Val(const QString& text) { return Val(QStringView(text)); }

// This does the same scan as ValParsed without building a copy. It hands the whole text to
// ValParsed on an exponent letter after digits, or on more than 15 digits. Blanks inside are
// skipped, so "1 2" reads as 12, and a second point ends the number, so "1.2.3" reads as 1.2.
double Val(QStringView text)
{
    // Most values are short plain numbers ("12", " 7", "1.50"): read without building a copy.
    const QChar* c = text.data();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (c[i] == QLatin1Char(' ') || c[i] == QLatin1Char('\t') || c[i] == QLatin1Char('\n') ||
                     c[i] == QLatin1Char('\r')))
        ++i;
    bool negative = false;
    if (i < n && (c[i] == QLatin1Char('-') || c[i] == QLatin1Char('+')))
        negative = c[i++] == QLatin1Char('-');
    bool digits = false, point = false;
    qint64 mantissa = 0;
    int count = 0, decimals = 0;
    for (; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u == ' ' || u == '\t')
            continue;
        if (u >= '0' && u <= '9') {
            digits = true;
            if (count < 16)
                mantissa = mantissa * 10 + (u - '0');
            ++count;
            if (point)
                ++decimals;
        } else if (u == '.' && !point) {
            point = true;
        } else if ((u == 'e' || u == 'E' || u == 'd' || u == 'D') && digits) {
            return ValParsed(text.toString());
        } else {
            break;
        }
    }
    if (!digits)
        return 0.0;
    if (count > 15)
        return ValParsed(text.toString());
    static constexpr double kTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double v = static_cast<double>(mantissa) / kTen[decimals];
    return negative ? -v : v;
}

bool IsNumeric(const QString& text) { return IsNumeric(QStringView(text)); }

// Accepts "1." and ".5" but not "." alone. Only 'e' or 'E' counts as an exponent here, although
// Val also reads 'd'. For example, " -1.5e3 " is true and "1e" is false.
bool IsNumeric(QStringView text)
{
    // Hand-written: squad and table lines test every item, so this is on the hot path.
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto blank = [&](qsizetype k) { return k < n && (text[k] == QLatin1Char(' ') || text[k] == QLatin1Char('\t')); };
    auto digit = [&](qsizetype k) { return k < n && text[k] >= QLatin1Char('0') && text[k] <= QLatin1Char('9'); };
    while (blank(i)) ++i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    int digits = 0;
    while (digit(i)) { ++i; ++digits; }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (digit(i)) { ++i; ++digits; }
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
        if (!digit(i))
            return false;
        while (digit(i)) ++i;
    }
    while (blank(i)) ++i;
    return i == n;
}

double RoundHalfEven(double value)
{
    return std::nearbyint(value);  // the default rounding mode sends halves to the even neighbour
}

std::optional<int> ToInteger(double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    // Rounding comes before the range test, so 32767.4 gives 32767 but 32767.5 rounds to the even
    // 32768 and gives nothing.
    const double r = RoundHalfEven(value);
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<int>(r);
}

namespace {
// Low is exactly -2^31 or -2^63, and high is one past the type's maximum. So "value >= high"
// catches every value whose cast would overflow, and anything between the two ends is cut toward
// zero: 2147483647.9 gives 2147483647.
template <typename T>
T Clamped(double value)
{
    // Bounds that are exactly doubles: the top of a 64-bit range is not, so it is compared as
    // "at or above 2^63".
    constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double high = -low;  // 2^31 or 2^63
    if (std::isnan(value))
        return 0;
    if (value <= low)
        return std::numeric_limits<T>::min();
    if (value >= high)
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}
} // namespace

int ClampToInt(double value) { return Clamped<int>(value); }
qint64 ClampToInt64(double value) { return Clamped<qint64>(value); }
// std::round sends halves away from zero before clamping: -2.5 gives -3.
qint64 RoundToInt64(double value) { return Clamped<qint64>(std::round(value)); }

bool FitsSingle(double value)
{
    // Infinities and NaN fail the isfinite test.
    return std::isfinite(value) && std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

std::optional<bool> ToBool(const QString& text)
{
    // Blanks around the text are dropped first, so " 0 " gives false, "1" gives true and "yes"
    // gives nothing.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    if (IsNumeric(t)) return Val(t) != 0.0;
    return std::nullopt;
}

bool ToBool(const QString& text, bool fallback) { return ToBool(text).value_or(fallback); }

int ToWholeNumber(const QString& text, int fallback)
{
    // IsNumeric allows the blanks around the number that Val skips. A value outside int's range,
    // after rounding, gives the fallback, and 2.5 gives 2.
    if (!IsNumeric(text)) return fallback;
    const double r = RoundHalfEven(Val(text));
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(r);
}

namespace {
// Zero, including -0.0, is written "0". 'g' switches to exponent form once the exponent reaches
// the precision. Within 1e-4 to 1e15 the text is rewritten with 'f' instead, using just enough
// decimals for the same significant digits, and trailing zeros are trimmed only after a point. For
// example, StrSingle(12345678) with 7 digits gives "1.234568e+07" from 'g', then decimals max(0,
// 7-1-7) = 0 gives "12345678".
QString Shortest(double value, int significant)
{
    if (value == 0.0) return QStringLiteral("0");
    QString s = QString::number(value, 'g', significant);
    if (s.contains(QLatin1Char('e'))) {
        // Plain digits within the range the program meets; exponent form beyond it.
        const double mag = std::fabs(value);
        if (mag >= 1e-4 && mag < 1e15) {
            const int decimals = std::max(0, significant - 1 - static_cast<int>(std::floor(std::log10(mag))));
            s = QString::number(value, 'f', decimals);
            if (s.contains(QLatin1Char('.'))) {
                while (s.endsWith(QLatin1Char('0'))) s.chop(1);
                if (s.endsWith(QLatin1Char('.'))) s.chop(1);
            }
        }
    }
    return s;
}
} // namespace

QString Str(double value) { return Shortest(value, 15); }
QString StrSingle(float value) { return Shortest(static_cast<double>(value), 7); }
QString Str(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QString Str(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return Str(value.toBool());
    case QMetaType::Double: return Str(value.toDouble());
    case QMetaType::Float: return StrSingle(value.toFloat());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    // Every integer kind is written through toLongLong as plain digits.
    case QMetaType::ULongLong: return QString::number(value.toLongLong());
    // Other types fall back to QVariant's own text, so a string comes back unchanged.
    default: return value.toString();
    }
}

QString FormatFixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

// The tolerance is 1e-4, so 2.99995 counts as whole and SnapToWhole gives 3.
bool IsWhole(double value) { return std::fabs(value - std::round(value)) < 1e-4; }
double SnapToWhole(double value) { return IsWhole(value) ? std::round(value) : value; }

} // namespace vb

namespace vb {
QString SingleText(float value)
{
    QString s = StrSingle(value);
    // Only the leading zero before a point is removed: 0.5 gives ".5", -0.25 gives "-.25", and "0"
    // or "10.5" stay as they are.
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}
} // namespace vb
