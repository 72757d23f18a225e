#include "platform/Cp1252.h"

namespace platform {
namespace {

// 0x80-0x9F are where Windows-1252 differs from Latin-1. The five bytes it leaves undefined map
// to the control code of the same number, so that any byte survives a read and a write.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char ByteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // A line break within one line of the file is a blank, as CR and LF are in a key's value.
    if (c == 0x2028 || c == 0x2029)
        return ' ';
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return char(0x80 + i);
    return '?';
}

} // namespace

QString FromCp1252(const QByteArray& bytes) { return FromCp1252(bytes.constData(), bytes.size()); }

QString FromCp1252(const char* bytes, qsizetype size)
{
    // Most text is plain ASCII, which both code pages hold alike: Qt converts that in bulk.
    if (QtPrivate::isAscii(QLatin1StringView(bytes, size)))
        return QString::fromLatin1(bytes, size);
    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
    }
    return text;
}

QByteArray ToCp1252(const QString& text)
{
    if (QtPrivate::isAscii(text))
        return text.toLatin1();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A character outside the BMP is one character, so it becomes one "?".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        out[n++] = ByteOf(c);
    }
    bytes.truncate(n);
    return bytes;
}

QChar ToUpperCp1252(QChar c)
{
    // Most text is plain ASCII.
    if (c.unicode() < 0x80)
        return c.unicode() >= u'a' && c.unicode() <= u'z' ? QChar(c.unicode() - 0x20) : c;
    const QChar u = c.toUpper();
    return u != c && ByteOf(c.unicode()) != '?' && ByteOf(u.unicode()) != '?' ? u : c;
}

bool UpperCp1252Equals(QStringView text, QLatin1String upper)
{
    if (text.size() != upper.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (ToUpperCp1252(text[i]) != upper[i])
            return false;
    return true;
}

QString ToUpperCp1252(const QString& text)
{
    QString upper = text;
    for (QChar& c : upper)
        c = ToUpperCp1252(c);
    return upper;
}

} // namespace platform
