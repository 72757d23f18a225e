#include "export/DatFile.h"

#include "core/Globals.h"
#include "export/ExportStatus.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "platform/Modal.h"
#include "platform/System.h"

QString gRtfDatVersion;
RtfPage gRtfPage1;
RtfPage gRtfPage2;
RtfPage gRtfPage3;
int gRtfTagMisses = 0;

namespace {

QString DatPath()
{
    return platform::FindFileNoCase(gAppDir, QStringLiteral("Gafferly.Dat"));
}

bool ReadDatText(const QString& path, QString& text)
{
    QByteArray bytes;
    if (path.isEmpty() || !platform::ReadWholeFile(path, bytes))
        return false;
    text = platform::FromCp1252(bytes);
    return true;
}

bool IsLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

std::vector<QString> ReadDatItems(const QString& text)
{
    std::vector<QString> items;
    const int n = static_cast<int>(text.size());
    int i = 0;
    while (i < n) {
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
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
            // Whatever follows the closing quote up to the separator is dropped.
            while (i < n && text[i] != QLatin1Char(',') && !IsLineEnd(text[i]))
                ++i;
        } else {
            while (i < n && text[i] != QLatin1Char(',') && !IsLineEnd(text[i]))
                item += text[i++];
        }
        if (i < n && text[i] == QLatin1Char(','))
            ++i;
        items.push_back(item);
    }
    return items;
}

QString GetDatVersion()
{
    QString text;
    if (!ReadDatText(DatPath(), text))
        return QStringLiteral("Not Found");
    const std::vector<QString> items = ReadDatItems(text);
    if (items.empty())
        return QStringLiteral("Unknown");
    const QString first = items.front();
    const int close = first.indexOf(QLatin1Char(']'));
    if (!first.startsWith(QLatin1String("[V"), Qt::CaseInsensitive) || close < 0)
        return QStringLiteral("Unknown");
    const QString version = first.mid(1, close - 1);
    return version.isEmpty() ? QStringLiteral("Unknown") : version;
}

RtfPage::RtfPage(const QString& templateText)
{
    if (!templateText.isEmpty())
        m_parts.push_back(Part{templateText, true});
}

bool RtfPage::Fill(const QString& tag, const QString& rtf)
{
    for (size_t i = 0; i < m_parts.size(); ++i) {
        if (!m_parts[i].isTemplate)
            continue;
        const int at = m_parts[i].text.indexOf(tag);
        if (at < 0)
            continue;
        const QString before = m_parts[i].text.left(at);
        const QString after = m_parts[i].text.mid(at + tag.size());
        m_parts[i].text = before;
        m_parts.insert(m_parts.begin() + static_cast<long>(i) + 1, Part{rtf, false});
        m_parts.insert(m_parts.begin() + static_cast<long>(i) + 2, Part{after, true});
        return true;
    }
    return false;
}

QString RtfPage::Text() const
{
    QString text;
    for (const Part& part : m_parts)
        text += part.text;
    return text;
}

QString ReadDatPage(const QString& marker, const QString& filePath, const QString& caption, bool* found)
{
    ExportStatus(QStringLiteral("Loading ") + caption + QStringLiteral("..."));
    platform::DoEvents();
    if (found)
        *found = false;
    QString text;
    if (!ReadDatText(filePath, text))
        return QString();
    const std::vector<QString> items = ReadDatItems(text);
    QString page;
    bool inPage = false;
    for (const QString& item : items) {
        if (inPage) {
            page += item;
            continue;
        }
        const int at = item.indexOf(marker);
        if (at >= 0) {
            inPage = true;
            page = item.mid(at + marker.size());
        }
    }
    if (!inPage)
        return QString();
    if (found)
        *found = true;
    const int next = page.indexOf(QLatin1String("[pg"));
    if (next >= 0)
        page.truncate(next);
    return page;
}

bool LoadRtfTemplates(int matchCount)
{
    const QString path = DatPath();
    if (path.isEmpty()) {
        const QString shown = gAppDir + QStringLiteral("Gafferly.Dat");
        platform::MsgBox(QStringLiteral("UNABLE TO LOCATE FILE\r\rI am unable to locate the file '") + shown +
                             QStringLiteral("'...\r\rThis file contains my Rich Text definitions. "
                                            "I am unable to create the export file..."),
                         platform::vbCritical, gAppTitle);
        platform::SetNormalPointer();
        return false;
    }
    gRtfDatVersion = GetDatVersion();
    auto load = [&](const char* marker, const char* caption) {
        bool found = false;
        const QString page = ReadDatPage(QString::fromLatin1(marker), path, QString::fromLatin1(caption), &found);
        // A missing marker must not pass unnoticed: it is reported with the unfilled tags.
        if (!found)
            ++gRtfTagMisses;
        return RtfPage(page);
    };
    gRtfPage1 = RtfPage();
    gRtfPage2 = RtfPage();
    gRtfPage3 = RtfPage();
    if (gIsInternational) {
        gRtfPage1 = load("[pgintrntnl]", "Page One");
    } else if (matchCount >= 4) {
        gRtfPage1 = load("[pg1of3]", "Page One");
        gRtfPage2 = load("[pg2of3]", "Page Two");
        gRtfPage3 = load("[pg3of3]", "Page Three");
    } else {
        gRtfPage1 = load("[pg1of2]", "Page One");
        gRtfPage2 = load("[pg2of2]", "Page Two");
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

namespace {

void FillRtf(RtfPage& page, const QString& rtf, const QString& tag)
{
    if (!page.Fill(tag, rtf))
        ++gRtfTagMisses;
}

} // namespace

void SetPageOneTag(const QString& value, const QString& tag)
{
    FillRtf(gRtfPage1, RtfEscape(value), tag);
}

void SetPageTwoTag(const QString& value, const QString& tag)
{
    FillRtf(gRtfPage2, RtfEscape(value), tag);
}

void SetMatchTag(const QString& value, const QString& tag, int matchNo)
{
    FillRtf(matchNo >= 4 ? gRtfPage3 : gRtfPage2, RtfEscape(value), tag);
}

void SetPageOneRtf(const QString& rtf, const QString& tag)
{
    FillRtf(gRtfPage1, rtf, tag);
}

QString TextToRtfParagraphs(const QString& heading, const QString& text)
{
    QString body = text;
    body.remove(QChar(1));
    return RtfEscape(heading) + QStringLiteral(" \\par ") + RtfEscape(body) + QStringLiteral(" \\par ");
}
