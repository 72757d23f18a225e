/*
 * Splits a profile file's bytes into lines that keep their text and their own line end, and marks
 * each as a section header, a key inside a section, or other text, noting where its name sits and
 * its folded hash. Serialize gives back the same bytes; lines the program writes end in CR LF. A
 * value is what follows the first '=' after the name, with blanks trimmed.
 */
#include "platform/ProfileDocument.h"

#include <algorithm>

namespace platform::profile {

// Gives back the input itself when nothing is trimmed; an all-blank input gives an empty array.
QByteArray Trimmed(const QByteArray& bytes)
{
    qsizetype b = 0, e = bytes.size();
    while (b < e && IsBlank(bytes[b]))
        ++b;
    while (e > b && IsBlank(bytes[e - 1]))
        --e;
    return (b == 0 && e == bytes.size()) ? bytes : bytes.mid(b, e - b);
}

void Classify(Line& line, bool inSection)
{
    const QByteArray& t = line.text;
    const int n = int(t.size());
    int i = 0;
    while (i < n && IsBlank(t[i]))
        ++i;
    line.kind = Line::Kind::Other;
    int start = 0, end = 0;
    // A header begins its line, as the free-text sections and the squad are read: a line of
    // free text stored behind a blank (" [Squad Details] is not a section") stays text for the
    // keys too, and never ends or opens a section.
    if (i == 0 && n > 0 && t[0] == '[') {
        line.kind = Line::Kind::Header;
        start = i + 1;
        // A header without ']' takes the rest of the line as its name: "[Squad" is named Squad.
        end = int(t.indexOf(']', start));
        if (end < 0)
            end = n;
    } else if (inSection) {
        // Before the first header no line is a key; inside a section, the first '=' ends the name,
        // so "a=b=c" is key a with value b=c.
        const int eq = int(t.indexOf('=', i));
        if (eq < 0)
            return;  // free text, not a key
        line.kind = Line::Kind::Key;
        start = i;
        end = eq;
    } else {
        return;
    }
    while (start < end && IsBlank(t[start]))
        ++start;
    while (end > start && IsBlank(t[end - 1]))
        --end;
    line.nameStart = start;
    line.nameLength = end - start;
    // The name is hashed after trimming and folding, so "  Key  =1" matches the name key.
    line.nameHash = FoldedHash(t.constData() + start, end - start);
}

Line MakeLine(QByteArray text)
{
    // A line break inside would split the line in two on the next read.
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    Line line;
    line.text = std::move(text);
    line.end = Line::End::CrLf;
    Classify(line, true);  // we only ever write lines into sections
    return line;
}

Line MakeKeyLine(const QByteArray& name, const QByteArray& value)
{
    QByteArray text;
    text.reserve(name.size() + 1 + value.size());
    text.append(name).append('=').append(value);
    return MakeLine(std::move(text));
}

bool IsBlankLine(const Line& line)
{
    for (char c : line.text)
        if (!IsBlank(c))
            return false;
    return true;
}

void EnsureBreak(Line& line)
{
    if (line.end == Line::End::None)
        line.end = Line::End::CrLf;
}

bool SameLine(const Line& a, const Line& b) { return a.text == b.text && a.end == b.end; }

void Document::Parse(const QByteArray& bytes)
{
    Clear();
    lines_.reserve(size_t(bytes.count('\n')) + 1);
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    bool inSection = false;
    qsizetype start = 0;
    // Empty input gives no lines, and a final break adds no empty line after it: "a\r\n" is one
    // CrLf line.
    while (start < n) {
        qsizetype i = start;
        while (i < n && p[i] != '\r' && p[i] != '\n')
            ++i;
        Line line;
        line.text = QByteArray(p + start, i - start);
        if (i == n) {
            line.end = Line::End::None;
            start = n;
        } else if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n') {
            line.end = Line::End::CrLf;
            start = i + 2;
        } else {
            line.end = p[i] == '\r' ? Line::End::Cr : Line::End::Lf;
            start = i + 1;
        }
        Classify(line, inSection);
        // From the first header on, every line is read as inside a section; headers_ keeps header
        // indexes in ascending order for Find.
        if (line.kind == Line::Kind::Header) {
            inSection = true;
            headers_.push_back(int(lines_.size()));
        }
        lines_.push_back(std::move(line));
    }
}

QByteArray Document::Serialize() const
{
    qsizetype size = 0;
    for (const Line& l : lines_)
        size += l.text.size() + 2;
    QByteArray out;
    out.reserve(size);
    for (const Line& l : lines_) {
        out.append(l.text);
        switch (l.end) {
        case Line::End::CrLf: out.append("\r\n", 2); break;
        case Line::End::Lf: out.append('\n'); break;
        case Line::End::Cr: out.append('\r'); break;
        case Line::End::None: break;
        }
    }
    return out;
}

QByteArrayView ValueView(const Line& line)
{
    // The search starts past the name, which holds no '=', so it finds the key's own separator.
    const qsizetype eq = line.text.indexOf('=', line.nameStart + line.nameLength);
    qsizetype b = eq + 1, e = line.text.size();
    const char* text = line.text.constData();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    return QByteArrayView(text + b, e - b);
}

QByteArray ValueOf(const Line& line)
{
    const qsizetype eq = line.text.indexOf('=', line.nameStart + line.nameLength);
    return Trimmed(line.text.mid(eq + 1));
}

} // namespace platform::profile
