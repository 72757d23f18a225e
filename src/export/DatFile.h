#pragma once
// The page definitions file "Gafferly.Dat" of the program folder: its version, its pages, and
// the orders document that one export fills from them.
#include "platform/AtomicFile.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <vector>

// The file's version: the text between "[" and "]" of its first item when that begins with
// "[V"; "Unknown" for another first item; "Not Found" when the file is missing.
QString GetDatVersion();

// The items of a definitions file: separated by commas or line ends; a quoted item runs to its
// closing quote (a doubled quote inside stands for one quote).
std::vector<QString> ReadDatItems(const QString& text);

// A definitions file read and cut into items once.
class PageDefinitions {
public:
    // False, with why, when the file cannot be read (it then has no items).
    platform::ReadResult Read(const QString& filePath);
    QString Version() const;
    // The page whose marker is Marker, from the item holding it up to the next "[pg". Found is
    // false when the file has no such marker (the page is then empty).
    QString Page(const QString& marker, bool* found = nullptr) const;

private:
    std::vector<QString> m_items;
    std::vector<size_t> m_markerItems;  // the items that hold "[pg"
};

// One page as read from the definitions file, cut once into its text and its tags. A tag is "["
// and "]" around text without brackets, so its copies in the page are exactly the slots made of
// each "]" and the last "[" before it (a fill of any other text finds none); a fill takes the
// first unfilled slot of its tag in page order. Filled values are kept apart from the page's own
// text, so a value that happens to contain a tag's text is never taken for a tag.
class RtfPage {
public:
    RtfPage() = default;
    explicit RtfPage(const QString& templateText);
    // The index looks at the page's own text: a page moves, it is never copied.
    RtfPage(RtfPage&&) = default;
    RtfPage& operator=(RtfPage&&) = default;
    RtfPage(const RtfPage&) = delete;
    RtfPage& operator=(const RtfPage&) = delete;

    // Puts the rich text Rtf in place of the first unfilled copy of Tag; false when there is none.
    bool Fill(QStringView tag, const QString& rtf);
    // The same in two steps: the value of the slot taken, nullptr when there is none.
    QString* Take(QStringView tag);
    QString Text() const;
    bool IsEmpty() const { return m_text.isEmpty(); }
    // Some tag of the page begins with "[" and this number (the block of a match).
    bool HasBlock(int number) const { return m_blocks.contains(number); }

private:
    static constexpr size_t kNone = size_t(-1);
    struct Slot {
        qsizetype start = 0;
        qsizetype length = 0;
        size_t nextSameTag = kNone;  // the next slot of the same tag in page order
        bool filled = false;
        QString value;
    };
    QString m_text;
    std::vector<Slot> m_slots;
    QHash<QStringView, size_t> m_firstUnfilled;  // by tag text (a view of m_text)
    QSet<int> m_blocks;
};

// The page whose marker is Marker in the file at FilePath (see PageDefinitions::Page), with the
// status text "Loading " Caption "...".
QString ReadDatPage(const QString& marker, const QString& filePath, const QString& caption, bool* found = nullptr);

// The orders document of one export: the pages of the session's layout, the definitions file's
// version, and the count of tag fills that found no tag.
class OrdersDocument {
public:
    QString datVersion;
    RtfPage page1;
    RtfPage page2;
    RtfPage page3;
    int tagMisses = 0;

    // Tag fills: Value is plain text (escaped here). A tag absent from its page counts one miss.
    void SetPageOneTag(const QString& value, QStringView tag);
    void SetPageTwoTag(const QString& value, QStringView tag);
    // The page of a club match block: page three for match 4 and later, else page two.
    void SetMatchTag(const QString& value, QStringView tag, int matchNo);
    // The same with a value that is rich text already.
    void SetPageOneRtf(const QString& rtf, QStringView tag);
    // The page of club match block MatchNo holds some tag of that block.
    bool HasMatchBlock(int matchNo) const { return (matchNo >= 4 ? page3 : page2).HasBlock(matchNo); }
    // Page one, two and three joined.
    QString Text() const;

private:
    // A value is escaped only when its tag is found: the blocks of matches beyond the layout
    // miss every tag.
    void Fill(RtfPage& page, const QString& text, QStringView tag, bool escape);
};

// Loads the pages of the session's layout into Document, reading the file once; false (after
// the "UNABLE TO LOCATE FILE" box) when the file is missing, and false after a box naming what
// is lacking when the file has no page marker of the layout or only empty pages for it.
bool LoadRtfTemplates(OrdersDocument& document, int matchCount, bool international);

// Plain text made safe inside rich text: "\", "{" and "}" escaped, characters beyond ASCII as
// escapes of their Windows-1252 code, line breaks (CR LF) as paragraph breaks.
QString RtfEscape(const QString& text);

// A free text as a block of paragraphs: heading " \par " text " \par ", every CR LF of the text
// a " \par ", Chr(1) markers removed, and the heading and text escaped.
QString TextToRtfParagraphs(const QString& heading, const QString& text);
