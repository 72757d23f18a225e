/*
 * Converts the scouting event log to and from the text of its file section and keeps it sorted in
 * memory. For each event, writing picks either a plain line or an escaped line that ends in a "%"
 * field. Reading tells the two forms apart by their bar count: plain lines go through the general
 * typed-field parser and escaped lines through their own parser. The parser's field list is kept
 * across lines, so a line that stops short inherits values from the line before. ScoutingLog holds
 * the events 1-based behind an unused element 0, inserts each one at its sorted place, and writes
 * the whole section only when Changed is set.
 */
#include "club/ScoutingEvents.h"

#include "core/TeamFile.h"
#include "core/VbConv.h"
#include "platform/Cp1252.h"
#include "platform/ProfileFile.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace club {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kHeader = QStringLiteral("[ScoutingEvents]");
// The last field of an escaped line. A line with a sixth field never parsed before, so no
// log written in the plain form can carry it.
const QString kEscapedMark = QStringLiteral("%");

// Whether a text written as a plain field reads back as itself.
bool ReadsBackPlain(const QString& text)
{
    // Typed turns numeric text into a number and TRUE or FALSE into a boolean, and a bar or line
    // break would split the field. Any of these needs the escaped form.
    if (text.contains(QLatin1Char('|')) || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
        return false;
    if (vb::IsNumeric(text))
        return false;
    const QString upper = platform::ToUpperCp1252(text);
    return upper != QLatin1String("TRUE") && upper != QLatin1String("FALSE");
}

QString Escape(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        // The percent sign itself is escaped too, so a literal "%7C" in the text comes back as
        // typed rather than as a bar. For example, "50%|x" becomes "50%25%7Cx".
        if (c == QLatin1Char('%'))
            out += QStringLiteral("%25");
        else if (c == QLatin1Char('|'))
            out += QStringLiteral("%7C");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("%0D");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("%0A");
        else
            out += c;
    }
    return out;
}

QString Unescape(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A percent sign needs two more characters after it. A "%" near the end, or one followed
        // by a pair that is not hex such as "%ZZ", is kept as it stands.
        if (text[i] == QLatin1Char('%') && i + 2 < text.size()) {
            bool ok = false;
            const int code = text.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                // An escape stands for one byte of the file, so it reads through the file's code page.
                const char byte = static_cast<char>(code);
                out += platform::FromCp1252(&byte, 1);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// A value of any kind into a field of its type; false when it does not convert.
bool Assign(DelimitedField& field, const QVariant& value)
{
    // On false the field keeps its earlier value. ParseDelimitedLine ignores the result, so such a
    // field carries over from the previous line.
    switch (field.type) {
    case DelimitedField::Text:
        field.value = vb::Str(value);
        return true;
    case DelimitedField::Integer: {
        double number = 0;
        // A boolean becomes -1 for true and 0 for false. A number rounds half to even, so 2.5
        // gives 2 and 3.5 gives 4. Text and any other kind are refused.
        if (value.typeId() == QMetaType::Bool)
            number = value.toBool() ? -1 : 0;
        else if (value.typeId() == QMetaType::Double)
            number = vb::RoundHalfEven(value.toDouble());
        else
            return false;
        // Values beyond the int range, of either sign, are refused before the cast.
        if (std::abs(number) > std::numeric_limits<int>::max())
            return false;
        field.value = static_cast<int>(number);
        return true;
    }
    case DelimitedField::Boolean:
        if (value.typeId() == QMetaType::Bool)
            field.value = value.toBool();
        else if (value.typeId() == QMetaType::Double)
            field.value = value.toDouble() != 0;
        else
            return false;
        return true;
    }
    return false;
}

// A field's text as the line parser takes it: a number, a boolean or the text.
QVariant Typed(const QString& text)
{
    // Numbers are checked first, so "1" becomes a number even for a Text field, and Assign then
    // turns it back into text through vb::Str.
    if (vb::IsNumeric(text))
        return vb::Val(text);
    const QString upper = platform::ToUpperCp1252(text);
    if (upper == QLatin1String("TRUE"))
        return true;
    if (upper == QLatin1String("FALSE"))
        return false;
    return text;
}

// An escaped line: exactly five fields and the mark.
bool ParseEscapedLine(const QString& line, ScoutEventRec& event)
{
    const QStringList parts = line.split(QLatin1Char('|'));
    // Anything other than exactly six parts ending in the mark is refused, and the caller then
    // drops the line instead of parsing it as plain.
    if (parts.size() != 6 || parts[5] != kEscapedMark)
        return false;
    bool sessionOk = false, spendOk = false;
    const int session = parts[1].toInt(&sessionOk);
    const int spend = parts[2].toInt(&spendOk);
    if (!sessionOk || !spendOk)
        return false;
    // GotNumbers is true only for TRUE, in any letter case; any other text reads as false.
    event = {Unescape(parts[0]), session, platform::ToUpperCp1252(parts[3]) == QLatin1String("TRUE"), spend,
             Unescape(parts[4])};
    return true;
}

bool IsEscapedLine(const QString& line)
{
    // A plain line has exactly four bars, since its fields never contain one, so five bars plus
    // the ending mark identify the escaped form.
    return line.endsWith(QLatin1Char('|') + kEscapedMark) && line.count(QLatin1Char('|')) == 5;
}

} // namespace

bool ParseDelimitedLine(QString s, std::vector<DelimitedField>& fields)
{
    // Each field except the last takes the text up to the next bar. When no bar is left, the
    // remaining middle fields are skipped and the last field takes whatever is left. With five
    // fields, "A|7" sets field 0 to "A" and field 4 to 7, and fields 1 to 3 keep their values.
    const std::size_t last = fields.empty() ? 0 : fields.size() - 1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const qsizetype bar = s.indexOf(QLatin1Char('|'));
        QVariant text;
        if (i == last) {
            // A bar still present at the last field means the line has more fields than were
            // given, so the line is refused. The fields filled before this point stay changed.
            if (bar >= 0)
                return false;
            text = Typed(s);
        } else if (bar >= 0) {
            text = Typed(s.left(bar));
            s = s.mid(bar + 1);
        } else {
            continue;  // the field keeps its value
        }
        Assign(fields[i], text);
    }
    return true;
}

int ScoutEventInsertPoint(const ScoutLog& log, const QString& team, int session)
{
    // Scans from row 1 for the first event that sorts after the new one, so an event with equal
    // team and session goes after the existing ones. For example, with rows (A,1) and (B,2), a new
    // (A,3) stops at row 2, the B event.
    for (std::size_t i = 1; i < log.size(); ++i) {
        const int order = QString::compare(log[i].Team, team, Qt::CaseSensitive);
        if (order > 0 || (order == 0 && log[i].Session > session))
            return static_cast<int>(i);
    }
    // Past every event the point is the end, never below 1, so row 0 is never used.
    return static_cast<int>(std::max<std::size_t>(log.size(), 1));
}

QString ScoutEventLine(const ScoutEventRec& e)
{
    const QString got = e.GotNumbers ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    const QString numbers = QString::number(e.Session) + QLatin1Char('|') + QString::number(e.Spend);
    // Both texts must pass for the plain form. If either one fails, both are escaped, while
    // session and spend are always written as plain integers.
    if (ReadsBackPlain(e.Team) && ReadsBackPlain(e.Notes))
        return e.Team + QLatin1Char('|') + numbers + QLatin1Char('|') + got + QLatin1Char('|') + e.Notes + kCrLf;
    return Escape(e.Team) + QLatin1Char('|') + numbers + QLatin1Char('|') + got + QLatin1Char('|') + Escape(e.Notes) +
           QLatin1Char('|') + kEscapedMark + kCrLf;
}

QString ScoutEventsBody(const ScoutLog& log)
{
    QString body;
    for (std::size_t i = 1; i < log.size(); ++i)
        body += ScoutEventLine(log[i]);
    return body;
}

std::vector<ScoutEventRec> ParseScoutEvents(const QString& body)
{
    std::vector<ScoutEventRec> events;
    std::vector<DelimitedField> fields{{DelimitedField::Text, QString()},
                                       {DelimitedField::Integer, 0},
                                       {DelimitedField::Integer, 0},
                                       {DelimitedField::Boolean, false},
                                       {DelimitedField::Text, QString()}};
    // A line ends as in the file it came from: CR LF, LF or CR alone.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    // CR LF is tried first in the pattern, so a CR LF pair counts as one line end, not two.
    for (const QString& line : body.split(lineEnd)) {
        ScoutEventRec event;
        if (IsEscapedLine(line)) {
            if (!ParseEscapedLine(line, event))
                continue;
            // The escaped values are copied into the shared fields, so a short plain line after
            // this one inherits them, just as it would after a plain line.
            fields[0].value = event.Team;
            fields[1].value = event.Session;
            fields[2].value = event.Spend;
            fields[3].value = event.GotNumbers;
            fields[4].value = event.Notes;
        } else {
            if (!ParseDelimitedLine(line, fields))
                continue;
            // The record's order differs from the file's: GotNumbers is field 3 but comes before
            // Spend, which is field 2.
            event = {fields[0].value.toString(), fields[1].value.toInt(), fields[3].value.toBool(),
                     fields[2].value.toInt(), fields[4].value.toString()};
        }
        if (!event.Team.isEmpty())
            events.push_back(event);
    }
    return events;
}

int ScoutingLog::Add(const ScoutEventRec& event)
{
    const int at = ScoutEventInsertPoint(m_events, event.Team, event.Session);
    // Insertion shifts later rows down, and Selected is not adjusted, so a stored selection may
    // then point at a different event.
    m_events.insert(m_events.begin() + at, event);
    return at;
}

void ScoutingLog::DeleteSelected()
{
    // A selection out of range, including 0, deletes nothing but is still cleared.
    if (Selected >= 1 && Selected <= Count())
        m_events.erase(m_events.begin() + Selected);
    Selected = 0;
}

void ScoutingLog::Clear()
{
    // Element 0 is kept so that rows stay 1-based.
    m_events.resize(1);
    Selected = 0;
}

int ScoutingLog::ReplaceSelected(const ScoutEventRec& event)
{
    const int row = Selected;
    if (row < 1 || row > Count())
        return 0;
    ScoutEventRec& old = m_events[static_cast<std::size_t>(row)];
    // The same team and session keep the event's sort position, so it can be overwritten where it
    // is.
    if (old.Team == event.Team && old.Session == event.Session) {
        old = event;
        return row;
    }
    // DeleteSelected clears Selected, so after a move no row stays selected, and the new row comes
    // only from the return value.
    DeleteSelected();
    return Add(event);
}

void ScoutingLog::Load(const QString& auxFile)
{
    m_events.resize(1);
    Selected = 0;
    Changed = false;
    QString body;
    // When DataTextRetrieve reports false, the log stays empty.
    if (!DataTextRetrieve(kHeader, body, false, auxFile))
        return;
    // Events go through Add instead of being appended, so a file that is out of order is sorted on
    // load and duplicates keep their file order.
    for (const ScoutEventRec& event : ParseScoutEvents(UnshieldSectionStarts(body)))
        Add(event);
}

void ScoutingLog::SaveWhenChanged(const QString& auxFile) const
{
    // This method is const and never clears Changed.
    if (!Changed)
        return;
    // The log is written whole: over another program's change to the file, only on his word.
    if (platform::ProfileChangedSinceLoaded(auxFile) &&
        !ReplaceChangedFileWanted(auxFile, QStringLiteral("your changes to the scouting department's log"),
                                  QStringLiteral("The file's other sections keep the other program's values. No keeps "
                                                 "the file as the other program left it, without your changes to the log.")))
        return;
    DataTextSave(kHeader, ScoutEventsBody(m_events), auxFile);
}

} // namespace club
