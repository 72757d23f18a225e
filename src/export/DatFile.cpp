/*
 * Reads the page definitions file "Gafferly.Dat" from the program folder, decodes it from
 * Windows-1252, cuts it into items and finds pages by their "[pg" markers. RtfPage indexes a
 * page's bracketed tags once, so fills replace slots in page order without rescanning, and Text
 * splices the filled values back between the page's own text. LoadRtfTemplates reads the file once
 * and picks one, two or three pages by layout, refusing with a message box when markers are
 * missing or the pages are empty. OrdersDocument's fills must come after that load, since its
 * pages start empty; they escape plain text through RtfEscape and count the tags they miss.
 */
#include "export/DatFile.h"

#include "core/Globals.h"
#include "core/TeamFile.h"
#include "export/ExportStatus.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "platform/Modal.h"
#include "platform/System.h"

#include <QStringList>

namespace {

const QString kNotFound = QStringLiteral("Not Found");
// Read indexes the items holding this text, so Page searches only those for a page marker.
const QStringView kMarkerStart = u"[pg";

// Also one that is there but no plain file: that is named as unreadable, not as missing.
QString DatPath()
{
    const QString name = QStringLiteral("Gafferly.Dat");
    const QString found = platform::FindFileNoCase(gAppDir, name);
    return found.isEmpty() ? platform::FindEntryNoCase(gAppDir, name) : found;
}

platform::ReadResult ReadDatText(const QString& path, QString& text)
{
    QByteArray bytes;
    // An empty path means neither lookup found the file: it counts as Missing without touching the
    // disk.
    if (path.isEmpty())
        return platform::ReadFault::Missing;
    const platform::ReadResult read = platform::ReadWholeFile(path, bytes);
    // Text is set only on success, so on a failed read the caller's string stays as it was.
    if (read)
        text = platform::FromCp1252(bytes);
    return read;
}

bool IsLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool EndsItem(QChar c)
{
    return c == QLatin1Char(',') || IsLineEnd(c);
}

} // namespace

// Traced on `a, "b""c" x,\r\n,d` this gives the items "a", `b"c`, an empty item and "d".
std::vector<QString> ReadDatItems(const QString& text)
{
    std::vector<QString> items;
    const QStringView view(text);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Leading spaces and tabs are skipped; the trailing ones of an unquoted item are kept.
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
            ++i;
        if (i >= n)
            break;
        if (IsLineEnd(text[i])) {
            // Empty lines hold no item.
            ++i;
            continue;
        }
        QString item;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                const qsizetype quote = text.indexOf(QLatin1Char('"'), i);
                // An unclosed quote takes the rest of the text as the item.
                if (quote < 0) {
                    item += view.mid(i);
                    i = n;
                    break;
                }
                item += view.mid(i, quote - i);
                i = quote + 1;
                // A doubled quote adds one quote and the quoted item goes on.
                if (i < n && text[i] == QLatin1Char('"')) {
                    item += QLatin1Char('"');
                    ++i;
                    continue;
                }
                break;
            }
            // Whatever follows the closing quote up to the separator is dropped.
            while (i < n && !EndsItem(text[i]))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && !EndsItem(text[i]))
                ++i;
            item = text.mid(start, i - start);
        }
        // Only a comma is consumed here; a line end is left for the next pass, which skips it as
        // an empty line. So "a,,b" yields an empty middle item, but blank lines yield none.
        if (i < n && text[i] == QLatin1Char(','))
            ++i;
        items.push_back(item);
    }
    return items;
}

platform::ReadResult PageDefinitions::Read(const QString& filePath)
{
    QString text;
    const platform::ReadResult read = ReadDatText(filePath, text);
    // Both lists are cleared, so an object read again holds no items from an earlier file.
    if (!read) {
        m_items.clear();
        m_markerItems.clear();
        return read;
    }
    m_items = ReadDatItems(text);
    m_markerItems.clear();
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].contains(kMarkerStart))
            m_markerItems.push_back(i);
    }
    return read;
}

QString PageDefinitions::Version() const
{
    if (m_items.empty())
        return QStringLiteral("Unknown");
    const QString& first = m_items.front();
    const qsizetype close = first.indexOf(QLatin1Char(']'));
    if (!first.startsWith(QLatin1String("[V"), Qt::CaseInsensitive) || close < 0)
        return QStringLiteral("Unknown");
    // The "V" is kept: a first item "[V12]x" gives "V12".
    const QString version = first.mid(1, close - 1);
    return version.isEmpty() ? QStringLiteral("Unknown") : version;
}

QString PageDefinitions::Page(const QString& marker, bool* found) const
{
    if (found)
        *found = false;
    // A page marker stands in one of the few items that hold the start of one.
    const bool pageMarker = marker.contains(kMarkerStart);
    size_t i = 0;
    qsizetype at = -1;
    // Items are searched in file order and the search stops at the first item holding Marker. A
    // marker without "[pg" makes it search every item.
    for (size_t n = 0, count = pageMarker ? m_markerItems.size() : m_items.size(); n < count && at < 0; ++n) {
        i = pageMarker ? m_markerItems[n] : n;
        at = m_items[i].indexOf(marker);
    }
    if (at < 0)
        return QString();
    if (found)
        *found = true;
    // The page runs to the next marker, which may begin in one item and end in the next.
    const QStringView nextMarker = kMarkerStart;
    // The page starts right after the marker, and the next marker is looked for in the rest of
    // that item first.
    QString page = m_items[i].mid(at + marker.size());
    qsizetype cut = page.indexOf(nextMarker);
    for (++i; cut < 0 && i < m_items.size(); ++i) {
        // Items are joined without their commas or line ends. Each search starts two characters
        // before the join, so a "[pg" split as "[p" + "g2of3]" is still found and earlier text is
        // not searched again.
        const qsizetype from = std::max<qsizetype>(0, page.size() - (nextMarker.size() - 1));
        page += m_items[i];
        cut = page.indexOf(nextMarker, from);
    }
    // With no later marker, the page runs to the end of the file.
    if (cut >= 0)
        page.truncate(cut);
    return page;
}

QString GetDatVersion()
{
    PageDefinitions definitions;
    // A failed read of any kind, not only a missing file, gives "Not Found".
    if (!definitions.Read(DatPath()))
        return kNotFound;
    return definitions.Version();
}

RtfPage::RtfPage(const QString& templateText) : m_text(templateText)
{
    qsizetype open = -1;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const QChar c = m_text[i];
        // A "[" restarts the slot, so in "[a[b]" only "[b]" is a slot; a "]" with no open "[" is
        // ignored.
        if (c == QLatin1Char('[')) {
            open = i;
        } else if (c == QLatin1Char(']')) {
            if (open >= 0)
                m_slots.push_back(Slot{open, i - open + 1, kNone, false, QString()});
            open = -1;
        }
    }
    // Chains each tag's slots in page order, the first one in the index.
    m_firstUnfilled.reserve(static_cast<qsizetype>(m_slots.size()));
    // Slots are walked backwards and each one is put in front of its tag's chain, so each chain
    // ends up in page order with its first slot in m_firstUnfilled.
    for (size_t i = m_slots.size(); i-- > 0;) {
        const QStringView tag = QStringView(m_text).mid(m_slots[i].start, m_slots[i].length);
        int number = 0, digits = 0;
        // Reads up to six digits right after "[" as a block number: "[12name]" records block 12,
        // while "[name]" records none.
        while (digits + 1 < tag.size() && digits < 6 && tag[digits + 1].unicode() >= '0' && tag[digits + 1].unicode() <= '9')
            number = number * 10 + (tag[++digits].unicode() - '0');
        if (digits > 0)
            m_blocks.insert(number);
        const auto later = m_firstUnfilled.find(tag);
        if (later == m_firstUnfilled.end()) {
            m_firstUnfilled.insert(tag, i);
        } else {
            m_slots[i].nextSameTag = *later;
            *later = i;
        }
    }
}

QString* RtfPage::Take(QStringView tag)
{
    const auto found = m_firstUnfilled.find(tag);
    // Also null once every slot of the tag is taken: the index then holds kNone.
    if (found == m_firstUnfilled.end() || *found == kNone)
        return nullptr;
    Slot& slot = m_slots[*found];
    *found = slot.nextSameTag;
    // The slot is marked filled before the caller writes to it, so even an empty value replaces
    // the tag text.
    slot.filled = true;
    return &slot.value;
}

bool RtfPage::Fill(QStringView tag, const QString& rtf)
{
    QString* value = Take(tag);
    if (value)
        *value = rtf;
    return value != nullptr;
}

QString RtfPage::Text() const
{
    // Works out the final length first: each filled slot swaps its tag's length for its value's. A
    // 10-character page whose 5-character tag is filled with "ab" comes out at 7.
    qsizetype size = m_text.size();
    for (const Slot& slot : m_slots)
        size += slot.filled ? slot.value.size() - slot.length : 0;
    QString text;
    text.reserve(size);
    qsizetype at = 0;
    // Slots are in page order and never overlap, so copying the gap before each filled slot and
    // skipping its tag rebuilds the page; unfilled tags stay as written.
    for (const Slot& slot : m_slots) {
        if (!slot.filled)
            continue;
        text += QStringView(m_text).mid(at, slot.start - at);
        text += slot.value;
        at = slot.start + slot.length;
    }
    text += QStringView(m_text).mid(at);
    return text;
}

QString ReadDatPage(const QString& marker, const QString& filePath, const QString& caption, bool* found)
{
    ExportStatus(QStringLiteral("Loading ") + caption + QStringLiteral("..."));
    // Lets the status text show before the file is read.
    platform::DoEvents();
    PageDefinitions definitions;
    // The read result is not checked: an unreadable file has no items, so found comes back false
    // and the page is empty.
    definitions.Read(filePath);
    return definitions.Page(marker, found);
}

namespace {

// What the file lacks for the session's layout, in the words of the box; empty when it has it all.
QString MissingLayout(const QStringList& missing, bool empty, int matchCount, bool international)
{
    if (missing.isEmpty() && !empty)
        return QString();
    const QString layout = international ? QStringLiteral("an international or representative squad")
                                         : QStringLiteral("a session of ") + QString::number(matchCount) +
                                               (matchCount == 1 ? QStringLiteral(" match") : QStringLiteral(" matches"));
    // With missing {"[pg3of3]"} and five matches the result is "no page '[pg3of3]' for a session
    // of 5 matches"; with nothing missing but every page empty it is "only empty pages for …".
    if (missing.isEmpty())
        return QStringLiteral("only empty pages for ") + layout;
    return (missing.size() == 1 ? QStringLiteral("no page '") : QStringLiteral("no pages '")) +
           missing.join(QStringLiteral("', '")) + QStringLiteral("' for ") + layout;
}

} // namespace

bool LoadRtfTemplates(OrdersDocument& document, int matchCount, bool international)
{
    const QString path = DatPath();
    PageDefinitions definitions;
    const platform::ReadResult read = definitions.Read(path);
    if (read.Fault() == platform::ReadFault::Missing) {
        // The path shown is built from gAppDir, because the path found is empty when the file is
        // missing.
        const QString shown = gAppDir + QStringLiteral("Gafferly.Dat");
        platform::MsgBox(QStringLiteral("UNABLE TO LOCATE FILE\r\rI am unable to locate the file '") + shown +
                             QStringLiteral("'...\r\rThis file contains my Rich Text definitions. "
                                            "I am unable to create the export file..."),
                         platform::vbCritical, gAppTitle);
        platform::SetNormalPointer();
        return false;
    }
    // Empty pages would make an orders document of nothing but errors.
    if (!read) {
        platform::MsgBox(QStringLiteral("UNABLE TO READ FILE\r\r") + UnreadFileLine(path, read.Fault()) +
                             QStringLiteral("\r\rThis file contains my Rich Text definitions. "
                                            "I am unable to create the export file..."),
                         platform::vbCritical, gAppTitle);
        platform::SetNormalPointer();
        return false;
    }
    document.datVersion = definitions.Version();
    QStringList missing;
    auto load = [&](const char* marker, const char* caption) {
        ExportStatus(QStringLiteral("Loading ") + QLatin1String(caption) + QStringLiteral("..."));
        platform::DoEvents();
        bool found = false;
        const QString page = definitions.Page(QString::fromLatin1(marker), &found);
        if (!found)
            missing << QString::fromLatin1(marker);
        return RtfPage(page);
    };
    // Pages are reset first, so the pages the layout does not use, and those of an earlier load,
    // are empty.
    document.page1 = RtfPage();
    document.page2 = RtfPage();
    document.page3 = RtfPage();
    if (international) {
        document.page1 = load("[pgintrntnl]", "Page One");
    } else if (matchCount >= 4) {
        document.page1 = load("[pg1of3]", "Page One");
        document.page2 = load("[pg2of3]", "Page Two");
        document.page3 = load("[pg3of3]", "Page Three");
    } else {
        document.page1 = load("[pg1of2]", "Page One");
        document.page2 = load("[pg2of2]", "Page Two");
    }
    // A layout the file does not give would make an empty or partial document, which must not
    // go to the operator as the orders: nothing is written or sent.
    const bool empty = document.page1.IsEmpty() && document.page2.IsEmpty() && document.page3.IsEmpty();
    const QString lacking = MissingLayout(missing, empty, matchCount, international);
    if (!lacking.isEmpty()) {
        ExportStatus(QString());
        platform::MsgBox(QStringLiteral("PAGE DEFINITIONS INCOMPLETE\r\rThe file '") + path + QStringLiteral("' holds ") +
                             lacking +
                             QStringLiteral("...\r\rThis file contains my Rich Text definitions. I am unable to create "
                                            "the export file, and nothing has been sent."),
                         platform::vbCritical, gAppTitle);
        platform::SetNormalPointer();
        return false;
    }
    return true;
}

QString RtfEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        const ushort u = c.unicode();
        // Only a CR followed by LF becomes a paragraph break, and the pair is consumed together.
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) {
            out += QStringLiteral(" \\par ");
            ++i;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (u < 32 && c != QLatin1Char('\t')) {
            // Other control characters (Chr(1) markers, stray CR or LF) have no place in the page.
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                out += QLatin1Char(' ');
        } else if (c == QLatin1Char('\t')) {
            out += QStringLiteral("\\tab ");
        } else if (u < 128) {
            out += c;
        } else {
            const QByteArray code = platform::ToCp1252(QString(c));
            // A single byte other than "?" means Windows-1252 has the character: "é" is written as
            // \'e9.
            if (code.size() == 1 && code[0] != '?') {
                out += QStringLiteral("\\'") +
                       QString::number(static_cast<unsigned char>(code[0]), 16).rightJustified(2, QLatin1Char('0'));
            } else {
                // Beyond Windows-1252: a Unicode escape with "?" for older readers.
                out += QStringLiteral("\\u") + QString::number(static_cast<short>(u)) + QLatin1Char('?');
            }
        }
    }
    return out;
}

void OrdersDocument::Fill(RtfPage& page, const QString& text, QStringView tag, bool escape)
{
    QString* value = page.Take(tag);
    // A miss leaves the page as it was and only adds to tagMisses.
    if (!value)
        ++tagMisses;
    else
        *value = escape ? RtfEscape(text) : text;
}

void OrdersDocument::SetPageOneTag(const QString& value, QStringView tag)
{
    Fill(page1, value, tag, true);
}

void OrdersDocument::SetPageTwoTag(const QString& value, QStringView tag)
{
    Fill(page2, value, tag, true);
}

void OrdersDocument::SetMatchTag(const QString& value, QStringView tag, int matchNo)
{
    // Match 5 goes to page three and match 3 to page two. On a two-page layout page three is
    // empty, so every tag of match 4 and later misses.
    Fill(matchNo >= 4 ? page3 : page2, value, tag, true);
}

void OrdersDocument::SetPageOneRtf(const QString& rtf, QStringView tag)
{
    Fill(page1, rtf, tag, false);
}

QString OrdersDocument::Text() const
{
    // Pages the layout does not use are empty and add nothing.
    return page1.Text() + page2.Text() + page3.Text();
}

QString TextToRtfParagraphs(const QString& heading, const QString& text)
{
    QString body = text;
    body.remove(QChar(1));
    // Heading "Notes" with text "a\r\nb" gives "Notes \par a \par b \par ".
    return RtfEscape(heading) + QStringLiteral(" \\par ") + RtfEscape(body) + QStringLiteral(" \\par ");
}
