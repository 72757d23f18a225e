// The orders file's two-line fields: the key line and the value in its fixed layout, built
// straight in the file's encoding.
#include "export/VyiFile.h"

#include "core/VbConv.h"
#include "platform/Cp1252.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

enum class FieldKind { Whole, Fixed, Flag, Text };

// The type letter in either case; any other type is text.
FieldKind KindOf(const QString& type)
{
    QChar letter;
    if (type.size() == 1 && type[0].unicode() < 128)
        letter = platform::ToUpperCp1252(type[0]);
    else if (const QString upper = platform::ToUpperCp1252(type); upper.size() == 1)
        letter = upper[0];
    if (letter == QLatin1Char('I'))
        return FieldKind::Whole;
    if (letter == QLatin1Char('F'))
        return FieldKind::Fixed;
    if (letter == QLatin1Char('B'))
        return FieldKind::Flag;
    return FieldKind::Text;
}

bool IsAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 128)
            return false;
    }
    return true;
}

// A value line is built as text (FormatValue) or straight into the file's bytes (the writer):
// the same steps, two kinds of output. The writer puts each field's two lines together on the
// stack: a session writes thousands of fields.
using FieldBytes = QVarLengthArray<char, 96>;

void Append(QString& out, const QString& text)
{
    out += text;
}

void Append(FieldBytes& out, const QString& text)
{
    const QByteArray bytes = platform::ToCp1252(text);
    out.append(bytes.constData(), bytes.size());
}

void Append(QString& out, QLatin1String ascii)
{
    out += ascii;
}

void Append(FieldBytes& out, QLatin1String ascii)
{
    out.append(ascii.data(), ascii.size());
}

void AppendBlanks(QString& out, qsizetype count)
{
    if (count > 0)
        out.resize(out.size() + count, QLatin1Char(' '));
}

void AppendBlanks(FieldBytes& out, qsizetype count)
{
    for (; count > 0; --count)
        out.push_back(' ');
}

// Plain ASCII upper-cased without Qt's full case mapping, which it needs not.
char16_t AsciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

void AppendAsciiUpper(QString& out, QStringView ascii)
{
    const qsizetype start = out.size();
    out.resize(start + ascii.size());
    char16_t* to = reinterpret_cast<char16_t*>(out.data()) + start;
    for (const QChar c : ascii)
        *to++ = AsciiUpper(c.unicode());
}

void AppendAsciiUpper(FieldBytes& out, QStringView ascii)
{
    for (const QChar c : ascii)
        out.push_back(char(AsciiUpper(c.unicode())));
}

// The key line: cut to 20 characters, upper case, trimmed.
template <typename Out>
void AppendKey(Out& out, const QString& key)
{
    const QStringView cut = QStringView(key).left(20);
    if (IsAscii(cut))
        AppendAsciiUpper(out, cut.trimmed());
    else
        Append(out, platform::ToUpperCp1252(cut.toString()).trimmed());
}

// A number's text for a whole-number or two-decimal field; any other value as it is.
QString NumberText(const QString& value, bool whole)
{
    if (!vb::IsNumeric(value))
        return value;
    const double number = value.trimmed().toDouble();
    if (whole) {
        // Halves away from zero, as the operator's reader expects.
        return QString::number(vb::RoundToInt64(number));
    }
    QString text = QString::number(number, 'f', 2);
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    return text;
}

// Appends the value line of a number field from its text; false when too wide.
template <typename Out>
bool AppendNumber(Out& out, QStringView text, int width)
{
    if (text.size() > width)
        return false;
    if (IsAscii(text)) {
        AppendBlanks(out, width - text.size());
        AppendAsciiUpper(out, text);
    } else {
        Append(out, platform::ToUpperCp1252(text.toString().rightJustified(width)));
    }
    return true;
}

int NumberWidth(FieldKind kind, int width)
{
    return std::max(width, kind == FieldKind::Fixed ? 4 : 1);
}

// A number field holding a word: written as it is, the operator's reader would take it for a
// number all the same. An empty value stays blank.
bool NotANumber(FieldKind kind, const QString& value)
{
    return (kind == FieldKind::Whole || kind == FieldKind::Fixed) && !vb::IsNumeric(value) &&
           !QStringView(value).trimmed().isEmpty();
}

template <typename Out>
bool AppendValue(Out& out, const QString& value, FieldKind kind, int width)
{
    switch (kind) {
    case FieldKind::Flag: {
        const QStringView v = QStringView(value).trimmed();
        const bool yes = IsAscii(v) ? v.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0
                                    : platform::ToUpperCp1252(v.toString()) == QLatin1String("YES");
        Append(out, yes ? QLatin1String("     1") : QLatin1String("     0"));
        return true;
    }
    case FieldKind::Whole:
    case FieldKind::Fixed:
        if (NotANumber(kind, value))
            return false;
        return AppendNumber(out, NumberText(value, kind == FieldKind::Whole), NumberWidth(kind, width));
    case FieldKind::Text:
        break;
    }
    width = std::max(width, 0);
    const QStringView cut = QStringView(value).left(width);
    if (IsAscii(cut)) {
        AppendAsciiUpper(out, cut);
        AppendBlanks(out, width - cut.size());
    } else {
        Append(out, platform::ToUpperCp1252(cut.toString().leftJustified(width)));
    }
    return true;
}

const QLatin1String kCrLf("\r\n");

bool HoldsControl(QStringView text)
{
    return std::any_of(text.begin(), text.end(), IsVyiControl);
}

// What QChar::isSpace says of an ASCII character.
bool IsAsciiSpace(char16_t u) { return u == ' ' || (u >= '\t' && u <= '\r'); }

// The common field, an ASCII key with an ASCII text or a whole number, written straight into the
// file's bytes: a session writes thousands of them.
class FastField {
public:
    // Room for the key line, the value line of Width and both line ends.
    FastField(QByteArray& bytes, int width) : m_bytes(bytes), m_start(bytes.size())
    {
        const qsizetype need = m_start + 20 + 2 + std::max(width, 1) + 2;
        if (bytes.capacity() < need)
            bytes.reserve(std::max(need, 2 * bytes.capacity()));
        bytes.resize(need);
        m_out = bytes.data() + m_start;
    }
    // False, and nothing written, when the key is not plain ASCII.
    bool Key(const QString& key)
    {
        const QChar* c = key.constData();
        const qsizetype n = std::min<qsizetype>(key.size(), 20);
        qsizetype i = 0;
        for (; i < n && IsAsciiSpace(c[i].unicode()); ++i) {
        }
        char* const first = m_out;
        for (; i < n; ++i) {
            const char16_t u = c[i].unicode();
            if (u >= 128)
                return false;
            *m_out++ = char(AsciiUpper(u));
        }
        while (m_out > first && IsAsciiSpace(char16_t(m_out[-1])))
            --m_out;
        *m_out++ = '\r';
        *m_out++ = '\n';
        return true;
    }
    // A text value cut or padded to Width, upper case; false when it is not plain ASCII.
    bool Text(const QString& value, int width)
    {
        width = std::max(width, 0);
        const qsizetype n = std::min<qsizetype>(value.size(), width);
        const QChar* c = value.constData();
        for (qsizetype i = 0; i < n; ++i)
            if (c[i].unicode() >= 128)
                return false;
        for (qsizetype i = 0; i < n; ++i)
            *m_out++ = char(AsciiUpper(c[i].unicode()));
        for (qsizetype i = n; i < width; ++i)
            *m_out++ = ' ';
        return true;
    }
    // A whole number right-aligned in Width; false when its digits do not fit.
    bool Whole(int value, int width)
    {
        char digits[12];
        char* const end = digits + 12;
        char* first = end;
        long long rest = value < 0 ? -static_cast<long long>(value) : value;
        do {
            *--first = char('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (value < 0)
            *--first = '-';
        const qsizetype n = end - first;
        if (n > width)
            return false;
        for (qsizetype i = n; i < width; ++i)
            *m_out++ = ' ';
        std::memcpy(m_out, first, size_t(n));
        m_out += n;
        return true;
    }
    void Commit()
    {
        *m_out++ = '\r';
        *m_out++ = '\n';
        m_bytes.resize(m_out - m_bytes.constData());
        m_done = true;
    }
    ~FastField()
    {
        if (!m_done)
            m_bytes.resize(m_start);
    }

private:
    QByteArray& m_bytes;
    qsizetype m_start;
    char* m_out;
    bool m_done = false;
};

} // namespace

bool IsVyiControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7f || (u >= 0x80 && u <= 0x9f) || u == 0x2028 || u == 0x2029;
}

bool VyiWriter::FormatValue(const QString& value, const QString& type, int width, QString& line, QString* error)
{
    QString text;
    if (!AppendValue(text, value, KindOf(type), width)) {
        if (error)
            *error = value;
        return false;
    }
    line = text;
    return true;
}

VyiWriter::VyiWriter()
{
    // A session of seven matches writes about 25 000 characters; more grow from there.
    m_bytes.reserve(32 * 1024);
}

QString VyiWriter::Text() const
{
    return platform::FromCp1252(m_bytes);
}

void VyiWriter::Refuse(const QString& key, const QString& refused, int width)
{
    QString keyLine;
    AppendKey(keyLine, key);
    m_error = QStringLiteral("The value '") + refused + QStringLiteral("' of ") + keyLine + QStringLiteral(" does not fit its ") +
              QString::number(width) + QStringLiteral(" characters.");
}

bool VyiWriter::RefuseControl(const QString& key, QStringView value)
{
    if (!HoldsControl(key) && !HoldsControl(value))
        return false;
    QString keyLine;
    AppendKey(keyLine, key);
    m_error = QStringLiteral("The value of ") + keyLine +
              QStringLiteral(" holds a line break or a control character, which the file cannot hold.");
    return true;
}

void VyiWriter::Field(const QString& key, const QString& value, const QString& type, int width)
{
    if (Failed())
        return;
    const FieldKind kind = KindOf(type);
    // A flag's value never reaches the file.
    if (RefuseControl(key, kind == FieldKind::Flag ? QStringView() : QStringView(value)))
        return;
    if (kind == FieldKind::Text) {
        FastField field(m_bytes, width);
        if (field.Key(key) && field.Text(value, width)) {
            field.Commit();
            return;
        }
    }
    if (NotANumber(kind, value)) {
        QString keyLine;
        AppendKey(keyLine, key);
        m_error = QStringLiteral("The value '") + value + QStringLiteral("' of ") + keyLine + QStringLiteral(" is not a number.");
        return;
    }
    FieldBytes lines;
    AppendKey(lines, key);
    Append(lines, kCrLf);
    // The value named as it was given: the number it was read as may be far from it.
    if (!AppendValue(lines, value, kind, width)) {
        Refuse(key, value, NumberWidth(kind, width));
        return;
    }
    Append(lines, kCrLf);
    m_bytes.append(lines.constData(), lines.size());
}

void VyiWriter::Field(const QString& key, int value, const QString& type, int width)
{
    const FieldKind kind = KindOf(type);
    if (kind != FieldKind::Whole) {
        Field(key, QString::number(value), type, width);
        return;
    }
    if (Failed() || RefuseControl(key, {}))
        return;
    {
        FastField field(m_bytes, NumberWidth(kind, width));
        if (field.Key(key) && field.Whole(value, NumberWidth(kind, width))) {
            field.Commit();
            return;
        }
    }
    // The digits of an int, sign included, fit twelve characters.
    char16_t digits[12];
    char16_t* const end = digits + 12;
    char16_t* first = end;
    long long rest = value < 0 ? -static_cast<long long>(value) : value;
    do {
        *--first = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        *--first = u'-';
    FieldBytes lines;
    AppendKey(lines, key);
    Append(lines, kCrLf);
    if (!AppendNumber(lines, QStringView(first, end - first), NumberWidth(kind, width))) {
        Refuse(key, QString::number(value), NumberWidth(kind, width));
        return;
    }
    Append(lines, kCrLf);
    m_bytes.append(lines.constData(), lines.size());
}

void VyiWriter::Field(const QString& key, double value, const QString& type, int width)
{
    Field(key, vb::Str(value), type, width);
}

void VyiWriter::End()
{
    if (!Failed())
        m_bytes += "EOF\r\n";
}

