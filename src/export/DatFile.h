#pragma once
// The page definitions file "Gafferly.Dat" of the program folder: its version, its pages, and
// the filling of the tags that the pages hold.
#include <QString>
#include <vector>

// The file's version: the text between "[" and "]" of its first item when that begins with
// "[V"; "Unknown" for another first item; "Not Found" when the file is missing.
QString GetDatVersion();

// The items of a definitions file: separated by commas or line ends; a quoted item runs to its
// closing quote (a doubled quote inside stands for one quote).
std::vector<QString> ReadDatItems(const QString& text);

// One page as read from the definitions file. Filled values are kept apart from the page's own
// text, so a value that happens to contain a tag's text is never taken for a tag.
class RtfPage {
public:
    RtfPage() = default;
    explicit RtfPage(const QString& templateText);
    // Replaces the first copy of Tag in the page's own text by the rich text Rtf; false when
    // the page has no such tag.
    bool Fill(const QString& tag, const QString& rtf);
    QString Text() const;
    bool IsEmpty() const { return m_parts.empty(); }

private:
    struct Part {
        QString text;
        bool isTemplate = true;
    };
    std::vector<Part> m_parts;
};

// Module state of one export.
extern QString gRtfDatVersion;
extern RtfPage gRtfPage1;
extern RtfPage gRtfPage2;
extern RtfPage gRtfPage3;
extern int gRtfTagMisses;

// The page whose marker is Marker, from the item holding it up to the next "[pg". Found is
// false when the file has no such marker (the page is then empty).
QString ReadDatPage(const QString& marker, const QString& filePath, const QString& caption, bool* found = nullptr);

// Loads the pages of the session's layout; false (after the "UNABLE TO LOCATE FILE" box) when
// the file is missing. A missing page marker counts as one unfilled tag.
bool LoadRtfTemplates(int matchCount);

// Plain text made safe inside rich text: "\", "{" and "}" escaped, characters beyond ASCII as
// escapes of their Windows-1252 code, line breaks (CR LF) as paragraph breaks.
QString RtfEscape(const QString& text);

// Tag fills: Value is plain text (escaped here). A tag absent from its page counts one miss.
void SetPageOneTag(const QString& value, const QString& tag);
void SetPageTwoTag(const QString& value, const QString& tag);
// The page of a club match block: page three for match 4 and later, else page two.
void SetMatchTag(const QString& value, const QString& tag, int matchNo);
// The same with a value that is rich text already.
void SetPageOneRtf(const QString& rtf, const QString& tag);

// A free text as a block of paragraphs: heading " \par " text " \par ", every CR LF of the text
// a " \par ", Chr(1) markers removed, and the heading and text escaped.
QString TextToRtfParagraphs(const QString& heading, const QString& text);
