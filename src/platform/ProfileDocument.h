#pragma once
// The lines of a profile file as the profile functions see them: headers, keys and every other
// line kept byte for byte with its own line end. Used by ProfileFile.cpp only.
#include "platform/Cp1252.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <vector>

namespace platform::profile {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
QByteArray Trimmed(const QByteArray& bytes);

// Lower case of each Windows-1252 byte, so names compare without decoding every line:
// ASCII, the Latin-1 capitals, and the four capitals in 0x80-0x9F.
struct FoldTable {
    unsigned char map[256] {};
    constexpr FoldTable()
    {
        for (int b = 0; b < 256; ++b)
            map[b] = static_cast<unsigned char>(b);
        for (int b = 'A'; b <= 'Z'; ++b)
            map[b] = static_cast<unsigned char>(b + 0x20);
        for (int b = 0xC0; b <= 0xDE; ++b)
            if (b != 0xD7)  // the multiplication sign
                map[b] = static_cast<unsigned char>(b + 0x20);
        map[0x8A] = 0x9A;  // S caron
        map[0x8C] = 0x9C;  // OE
        map[0x8E] = 0x9E;  // Z caron
        map[0x9F] = 0xFF;  // Y diaeresis
    }
};
inline constexpr FoldTable kFold;

inline quint32 FoldedHash(const char* p, int n)
{
    quint32 h = 2166136261u;
    for (int i = 0; i < n; ++i)
        h = (h ^ kFold.map[static_cast<unsigned char>(p[i])]) * 16777619u;
    return h;
}

// A section or key name as callers give it: Windows-1252, blanks around it ignored like those
// in the file. The folded form and its hash make comparing it with many lines cheap.
struct Name {
    QByteArray bytes;
    QByteArray folded;
    quint32 hash = 0;

    explicit Name(const QString& text) : bytes(Trimmed(ToCp1252(text)))
    {
        folded.resize(bytes.size());
        char* out = folded.data();
        for (qsizetype i = 0; i < bytes.size(); ++i)
            out[i] = char(kFold.map[static_cast<unsigned char>(bytes[i])]);
        hash = FoldedHash(bytes.constData(), int(bytes.size()));
    }
    bool IsEmpty() const { return bytes.isEmpty(); }
};

// One physical line of the file. The text and line end are what the file holds; the kind and
// the name's place are worked out once when the line is read or written.
struct Line {
    enum class End : unsigned char { None, CrLf, Lf, Cr };
    enum class Kind : unsigned char { Other, Header, Key };

    QByteArray text;
    End end = End::None;
    Kind kind = Kind::Other;
    int nameStart = 0;
    int nameLength = 0;
    quint32 nameHash = 0;

    bool NameIs(const Name& name) const
    {
        if (nameHash != name.hash || nameLength != name.folded.size())
            return false;
        const char* p = text.constData() + nameStart;
        const char* folded = name.folded.constData();
        for (int i = 0; i < nameLength; ++i)
            if (char(kFold.map[static_cast<unsigned char>(p[i])]) != folded[i])
                return false;
        return true;
    }
    QByteArray Name() const { return text.mid(nameStart, nameLength); }
};

// Works out a line's kind and the place of its name.
void Classify(Line& line, bool inSection);
// A line we write: CR LF at its end, and never a line break inside.
Line MakeLine(QByteArray text);
Line MakeKeyLine(const QByteArray& name, const QByteArray& value);
bool IsBlankLine(const Line& line);
void EnsureBreak(Line& line);
bool SameLine(const Line& a, const Line& b);
// The value of a key line, trimmed.
QByteArray ValueOf(const Line& line);
// The same, seen in the line without a copy: valid while the line is.
QByteArrayView ValueView(const Line& line);

// The lines of one file, with the places of its section headers so that a lookup need not
// walk every line.
class Document {
public:
    struct Section {
        int header = -1;  // line of "[Name]"
        int end = -1;     // line after the body: the next header or the end of the file
        bool Found() const { return header >= 0; }
    };

    void Clear()
    {
        lines_.clear();
        headers_.clear();
    }
    void Parse(const QByteArray& bytes);
    QByteArray Serialize() const;

    const Line& At(int i) const { return lines_[size_t(i)]; }
    Line& At(int i) { return lines_[size_t(i)]; }

    Section Find(const Name& name) const
    {
        for (size_t h = 0; h < headers_.size(); ++h)
            if (At(headers_[h]).NameIs(name))
                return {headers_[h], h + 1 < headers_.size() ? headers_[h + 1] : int(lines_.size())};
        return {};
    }
    // A free-text section is found as its reader finds it: by a header line that is the header
    // and nothing more ("[Jotter]=x" is not the jotter), whatever its case.
    Section FindHeaderLine(const Name& header) const
    {
        for (size_t h = 0; h < headers_.size(); ++h) {
            const Line& line = At(headers_[h]);
            if (line.text.size() == header.folded.size() && std::equal(line.text.begin(), line.text.end(), header.folded.begin(),
                                                                     [](char a, char b) { return char(kFold.map[uchar(a)]) == b; }))
                return {headers_[h], h + 1 < headers_.size() ? headers_[h + 1] : int(lines_.size())};
        }
        return {};
    }
    int FindKey(const Section& section, const Name& name) const
    {
        for (int i = section.header + 1; i < section.end; ++i)
            if (At(i).kind == Line::Kind::Key && At(i).NameIs(name))
                return i;
        return -1;
    }

    // A new key goes after the section's last non-blank line, so that blank lines before the
    // next section stay there.
    void AddKey(const Section& section, Line line)
    {
        int after = section.end - 1;
        while (after > section.header && IsBlankLine(At(after)))
            --after;
        EnsureBreak(At(after));
        lines_.insert(lines_.begin() + after + 1, std::move(line));
        for (int& h : headers_)
            if (h > after)
                ++h;
    }

    // A new section goes at the end, after a line break if the file lacks a final one.
    Section AddSection(const QByteArray& name)
    {
        if (!lines_.empty())
            EnsureBreak(lines_.back());
        lines_.push_back(MakeLine("[" + name + "]"));
        headers_.push_back(int(lines_.size()) - 1);
        return {headers_.back(), int(lines_.size())};
    }

    bool BodyIs(const Section& section, const std::vector<Line>& body) const
    {
        return std::equal(lines_.begin() + section.header + 1, lines_.begin() + section.end, body.begin(), body.end(),
                          SameLine);
    }

    // Whether the body is the lines of Bytes, each ended by CR LF as a written line is: compared
    // as they stand, without making a line of each.
    bool BodyBytesAre(const Section& section, QByteArrayView bytes) const
    {
        qsizetype at = 0;
        for (int i = section.header + 1; i < section.end; ++i) {
            const QByteArray& text = At(i).text;
            const qsizetype n = text.size();
            if (At(i).end != Line::End::CrLf || bytes.size() - at < n + 2 || bytes.sliced(at, n) != text ||
                bytes[at + n] != '\r' || bytes[at + n + 1] != '\n')
                return false;
            at += n + 2;
        }
        return at == bytes.size();
    }

    // False when the body already is those lines.
    bool ReplaceBody(const Section& section, std::vector<Line> body)
    {
        if (BodyIs(section, body))
            return false;
        if (!body.empty())
            EnsureBreak(At(section.header));
        lines_.erase(lines_.begin() + section.header + 1, lines_.begin() + section.end);
        lines_.insert(lines_.begin() + section.header + 1, std::make_move_iterator(body.begin()),
                      std::make_move_iterator(body.end()));
        IndexHeaders();  // a body line may itself look like a header
        return true;
    }

    // A line that ends in a line feed alone, which the open's repair offers to mend; mending
    // gives each such line the carriage return before it. False when there was none.
    bool HoldsLineFeeds() const
    {
        return std::any_of(lines_.begin(), lines_.end(), [](const Line& line) { return line.end == Line::End::Lf; });
    }
    bool MendLineFeeds()
    {
        bool mended = false;
        for (Line& line : lines_)
            if (line.end == Line::End::Lf) {
                line.end = Line::End::CrLf;
                mended = true;
            }
        return mended;
    }

private:
    void IndexHeaders()
    {
        headers_.clear();
        for (size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].kind == Line::Kind::Header)
                headers_.push_back(int(i));
    }

    std::vector<Line> lines_;
    std::vector<int> headers_;
};

} // namespace platform::profile
