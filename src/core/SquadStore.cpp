#include "core/SquadStore.h"

#include "core/CsvItems.h"
#include "core/FileFields.h"
#include "core/Generic.h"
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/PlayerValues.h"
#include "core/TeamFile.h"
#include "core/VbConv.h"
#include "fixtures/FixtureFile.h"
#include "platform/Cp1252.h"
#include "platform/ProfileFile.h"
#include "platform/Modal.h"
#include "platform/System.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

void Log(const char* function, const QString& action)
{
    if (gDebugMode)
        DebugLog(QString::fromLatin1(function), action);
}

constexpr int kColumns = kSquadColumnCount;
const QString kSquadHeader = QStringLiteral("[Squad Details]");

// A value that cannot be put into its column stops the open like any run-time fault.
struct RunTimeError {
    int number;
    QString description;
    int column = 0;  // 1-based squad column, once known
};

// One value of a squad line, typed as the line's reader types it: a number, True/False, or text.
// Text is a view into the squad section, which outlives the read.
struct Field {
    enum Kind : unsigned char { Number, Boolean, Text };
    Kind kind = Number;
    bool boolean = false;
    double number = 0.0;
    QStringView text;
};

Field Typed(QStringView item)
{
    Field f;
    // Most values are a few plain digits: their number without the general reading.
    if (item.size() > 0 && item.size() <= 9) {
        int value = 0;
        qsizetype i = 0;
        for (; i < item.size() && item[i].unicode() >= u'0' && item[i].unicode() <= u'9'; ++i)
            value = value * 10 + (item[i].unicode() - u'0');
        if (i == item.size()) {
            f.number = value;
            return f;
        }
    }
    if (vb::IsNumeric(item)) {
        f.number = vb::Val(item);
    } else if (platform::UpperCp1252Equals(item, QLatin1String("TRUE"))) {
        f.kind = Field::Boolean;
        f.boolean = true;
    } else if (platform::UpperCp1252Equals(item, QLatin1String("FALSE"))) {
        f.kind = Field::Boolean;
    } else {
        f.kind = Field::Text;
        f.text = item;
    }
    return f;
}

QString ToText(const Field& f)
{
    switch (f.kind) {
    case Field::Number: return vb::Str(f.number);
    case Field::Boolean: return vb::Str(f.boolean);
    default: return f.text.toString();
    }
}

// Text columns repeat from player to player ("No", "ENG", "P/S"): a text equal to the one kept
// for its column shares that string instead of making another.
const QString& ToText(const Field& f, QString& kept)
{
    if (f.kind != Field::Text || f.text.isEmpty() || kept.isEmpty() || f.text != QStringView(kept))
        kept = ToText(f);
    return kept;
}

using Fields = std::array<Field, kColumns>;

// A short line keeps, in each column it lacks, the value of the line before, typed again from its
// text; the rest of the line then goes to the last column. More values than columns is a fault.
struct SquadLineReader {
    Fields values;
    std::array<QString, kColumns> held;  // text a carried value was typed from

    bool Read(QStringView line)
    {
        return ReadCsvItems(
            line, kColumns, [this](std::size_t i, QStringView item) { values[i] = Typed(item); },
            [this](std::size_t i) {
                // Text and True/False type again as themselves; a number goes through its text.
                if (values[i].kind == Field::Number) {
                    held[i] = vb::Str(values[i].number);
                    values[i] = Typed(held[i]);
                }
            });
    }
};

int ToInt(const Field& f)
{
    if (f.kind == Field::Boolean)
        return f.boolean ? -1 : 0;
    if (f.kind == Field::Number) {
        if (auto i = vb::ToInteger(f.number))
            return *i;
        throw RunTimeError{6, QStringLiteral("Overflow")};
    }
    throw RunTimeError{13, QStringLiteral("Type mismatch")};
}

float ToSingle(const Field& f)
{
    if (f.kind == Field::Boolean)
        return f.boolean ? -1.0f : 0.0f;
    // Beyond a Single the value would be saved as "inf", which no later open could read.
    if (f.kind == Field::Number) {
        if (!vb::FitsSingle(f.number))
            throw RunTimeError{6, QStringLiteral("Overflow")};
        return static_cast<float>(f.number);
    }
    throw RunTimeError{13, QStringLiteral("Type mismatch")};
}

using KeptTexts = std::array<QString, kColumns>;

void FillFromColumnsUnchecked(PlayerRec& p, const Fields& c, KeptTexts& kept);

// As the columns are filled in order, the first that fails is the one named.
void FillFromColumns(PlayerRec& p, const Fields& c, KeptTexts& kept)
{
    for (int i = 0; i < kColumns; ++i) {
        try {
            // The column's type and range are its field's, as every box that feeds it takes them.
            const FileField& field = SquadColumnField(i + 1);
            if (field.kind == FieldKind::Whole) {
                if (ToInt(c[i]) > field.max)
                    throw RunTimeError{6, QStringLiteral("Overflow")};
            } else if (field.kind == FieldKind::Decimal) {
                if (ToSingle(c[i]) > field.max)
                    throw RunTimeError{6, QStringLiteral("Overflow")};
            }
        } catch (RunTimeError& e) {
            e.column = i + 1;
            throw;
        }
    }
    FillFromColumnsUnchecked(p, c, kept);
}

void FillFromColumnsUnchecked(PlayerRec& p, const Fields& c, KeptTexts& kept)
{
    p.PlayerNo = ToInt(c[0]);
    p.Name = platform::ToUpperCp1252(ToText(c[1], kept[1]));
    p.Age = ToInt(c[2]);
    p.Level = ToInt(c[3]);
    p.BaseLevel = ToInt(c[4]);
    p.Category = ToText(c[5], kept[5]);
    p.Position = ToText(c[6], kept[6]);
    p.PlayerType = ToText(c[7], kept[7]);
    p.Out = ToInt(c[8]);
    p.OutLeft = p.Out;
    p.Status = ToText(c[9], kept[9]);
    p.Played = ToInt(c[10]);
    p.Goals = ToInt(c[11]);
    p.Dps = ToInt(c[12]);
    p.QualPoints = ToSingle(c[13]);
    p.OopPoints = ToSingle(c[14]);
    p.Wage = ToInt(c[15]);
    p.ContractLength = ToInt(c[16]);
    p.WageOffer = ToInt(c[17]);
    p.OfferLength = ToInt(c[18]);
    p.CareerPlayed = ToInt(c[19]);
    p.CareerGoals = ToInt(c[20]);
    p.RepCaps = ToInt(c[21]);
    p.RepGoals = ToInt(c[22]);
    p.Nation = ToText(c[23], kept[23]);
    p.IntCaps = ToInt(c[24]);
    p.IntGoals = ToInt(c[25]);
    p.CaptainGames = ToInt(c[26]);
    p.BWCR = ToText(c[27], kept[27]);
    p.Discovered = ToText(c[28], kept[28]);
    p.Column30 = ToText(c[29], kept[29]);
    p.RiseFade = ToText(c[30], kept[30]);
    p.XMarker = ToText(c[31], kept[31]);
}

void FileOpenError(const QString& reason, const QString& notDone)
{
    platform::MsgBox(QStringLiteral("FILE OPEN ERROR\r\r") + reason + QStringLiteral("\r\r") + notDone,
                     platform::vbCritical, gAppTitle);
}

void RepresentativeNotice(int count)
{
    const QString kind = gIsRepresentative ? QStringLiteral("Representative") : QStringLiteral("International");
    const QString heading =
        gIsRepresentative ? QStringLiteral("REPRESENTATIVE SQUAD INJURIES") : QStringLiteral("INTERNATIONAL SQUAD INJURIES");
    platform::MsgBox(
        heading + QStringLiteral("\r\rPlease note that the file that you have just loaded has ") + QString::number(count) +
            QStringLiteral(" player(s) out for this match. If the players are out through injury then it may be that "
                           "the injury is now cured as a result of playing domestic fixtures.\r\rPlease check the "
                           "matches that each of the players will have played domestically. You may then go to the "
                           "squad tab and adjust the number of games that the player is out for.\r\rIt is your "
                           "responsibility to check and adjust the injuries..."),
        platform::vbInformation, QStringLiteral("Adjust Injuries for ") + kind + QStringLiteral(" games"));
}

// The squad is saved at every tab switch and seldom changed: its lines are made again only when
// a player's record did.
using Squad = std::vector<PlayerRec>;
struct SavedSquad {
    std::shared_ptr<const Squad> squad;
    QByteArray body;  // the squad's section body in the team file
};
SavedSquad gSavedSquad;
// The squad as the team file held it when this program last read or wrote it: one equal to it
// holds no change of the manager's. Once written, it is the saved squad itself, not a copy.
std::shared_ptr<const Squad> gKnownSquad;

bool SquadAsKnown() { return gKnownSquad && gSquad == *gKnownSquad; }

void Renumber()
{
    for (std::size_t i = 0; i < gSquad.size(); ++i)
        gSquad[i].Index = static_cast<int>(i);
}

} // namespace

namespace {

// Reads the player lines of a squad section (its text ended by a line break) as the open takes
// them: Take gets each player and the index of his line. The first value that does not fit its
// column stops the read; its description (file, player, column, value) is returned, and Take has
// had only the players before it.
template <class Take>
std::optional<QString> ReadSquadLines(QStringView text, bool warn, Take&& take)
{
    SquadLineReader reader;
    for (int c = 0; c < kColumns; ++c)
        if (SquadColumnField(c + 1).kind == FieldKind::Text)
            reader.values[c].kind = Field::Text;
    Fields& columns = reader.values;
    KeptTexts kept;
    int stored = 0;
    int lineNo = -1;
    try {
        // The lines are read in place: the text ends with a line break, after which nothing is read.
        QStringView rest(text);
        for (qsizetype end; (end = rest.indexOf(QLatin1String("\r\n"))) >= 0; rest = rest.mid(end + 2)) {
            ++lineNo;
            const QStringView line = rest.left(end);
            if (gDebugMode && warn)
                Log("DataOpenTeam", QStringLiteral("Retreiving player #") + QString::number(stored));
            columns[29] = Typed(u"No");
            columns[30] = Typed(u"N");
            columns[31] = Typed(u"No");
            if (!reader.Read(line) && warn) {
                platform::MsgBox(QStringLiteral("CORRUPTION DETECTED\r\rWarning : I have detected a corruption in "
                                                "player number ") +
                                     QString::number(stored + 1) +
                                     QStringLiteral(". I will attempt to continue but please check your squad carefully!"),
                                 platform::vbExclamation, gAppTitle);
            }
            if (line.trimmed().isEmpty())
                continue;
            PlayerRec p;
            FillFromColumns(p, columns, kept);
            ++stored;
            take(p, lineNo);
        }
    } catch (const RunTimeError& e) {
        // The file, player and column are named so that the manager can find the value: the
        // player by his squad number and name as the line holds them, not by the line's place.
        const QString player = ToText(columns[0]).trimmed() + QLatin1Char(' ') + ToText(columns[1]).trimmed();
        return QStringLiteral("Error (") + QString::number(e.number) + QStringLiteral(") ") + e.description +
               QStringLiteral("\r\rFile : ") + gTeamFile + QStringLiteral("\rPlayer : ") + player +
               QStringLiteral("\rColumn : ") + QString::number(e.column) +
               (e.column >= 1 && e.column <= kColumns
                    ? QStringLiteral("\rValue : ") + ToText(columns[static_cast<std::size_t>(e.column - 1)]).trimmed()
                    : QString());
    }
    return std::nullopt;
}

const QString kSquadUnretrieved = QStringLiteral("Unable to retrieve squad details...");

// A player line of a squad section: his squad number and name as the reader takes them, and the
// line as the file holds it.
struct NumberedLine {
    int no;
    QString name, line;
};

// The player lines of a section's body, read as the open reads them; the read's fault when they
// do not read whole.
std::optional<QString> ReadNumberedLines(const QList<QByteArray>& body, std::vector<NumberedLine>& out)
{
    const QString text = DataTextLinesAsRead(body) + QStringLiteral("\r\n");
    return ReadSquadLines(text, false, [&](const PlayerRec& p, int lineNo) {
        out.push_back({p.PlayerNo, p.Name, platform::FromCp1252(body.value(lineNo))});
    });
}

// The squad section of gTeamFile as it now stands, its player lines into Lines; the fault of its
// read when it does not read whole, or is not there.
std::optional<QString> TeamFileSquadFault(std::vector<NumberedLine>& lines)
{
    bool there = false;
    const QList<QByteArray> body = platform::ProfileReadTextSection(gTeamFile, kSquadHeader, &there);
    return there && !body.isEmpty() ? ReadNumberedLines(body, lines) : kSquadUnretrieved;
}

} // namespace

bool DataSquadReads(const QString& notDone)
{
    std::vector<NumberedLine> lines;
    const std::optional<QString> fault = TeamFileSquadFault(lines);
    if (fault)
        FileOpenError(*fault, notDone);
    return !fault;
}

namespace {

// The fault of the team file's squad when it was last read again and did not read; empty when
// the squad held is the one the file held at its last whole read or write.
QString gSquadUnread;

// DataOpenTeam, its box ending with NotDone; Fault the read's own words when it stops.
bool ReadTeamSquad(const QString& notDone, QString& fault)
{
    Log("DataOpenTeam", QStringLiteral("International?"));
    const QString league = platform::ToUpperCp1252(
        IniRead(gTeamFile, QStringLiteral("League"), QStringLiteral("LeagueName"), QStringLiteral("Unknown")));

    Log("DataOpenTeam", QStringLiteral("Retreive squad"));
    QString text;
    if (!DataTextRetrieve(kSquadHeader, text, true)) {
        fault = kSquadUnretrieved;
        FileOpenError(fault, notDone);
        return false;
    }
    text += QStringLiteral("\r\n");

    // What the read sets is put back when it stops: what was held of the file stays whole.
    const bool internationalBefore = gIsInternational, representativeBefore = gIsRepresentative;
    const int captainBefore = gCaptainNo;
    gIsInternational = league == QLatin1String("INTERNATIONAL") || league == QLatin1String("REPRESENTATIVE");
    gIsRepresentative = league == QLatin1String("REPRESENTATIVE");

    Log("DataOpenTeam", QStringLiteral("Chack for all season injuries"));
    const int physioNo = PlayerReferenceNo(IniRead(gTeamFile, QStringLiteral("Physio"), QStringLiteral("PhysioPlayerNo")));
    Log("DataOpenTeam", QStringLiteral("Finding captain"));
    gCaptainNo = PlayerReferenceNo(IniRead(gTeamFile, QStringLiteral("Team"), QStringLiteral("CaptainPlayerNo")));

    const int matches = GetSessionMatchCount(gSessionNo);
    const int division = TeamDivision();
    const QString usage(std::max(0, matches), QLatin1Char(' '));
    int absent = 0;
    Squad squad(1);
    squad.reserve(gSquad.size());  // most often the squad read again, as long as before
    const std::optional<QString> stopped = ReadSquadLines(text, true, [&](PlayerRec& p, int) {
        p.Index = static_cast<int>(squad.size());
        p.MatchUsage = usage;
        if (p.XMarker == QLatin1String("Yes") && p.Age <= 18 && p.BaseLevel == 0)
            p.XMarker = QStringLiteral("No");
        if (p.Position == QLatin1String("GK")) {
            p.Category = QStringLiteral("---");
            p.BWCR = QStringLiteral("--/--");
        }
        if (p.PlayerNo == physioNo && p.Status == QLatin1String("I") && p.OutLeft > 60) {
            p.OutLeft = 0;
            p.Level = std::max(0, p.BaseLevel - 2);
        }
        if (gIsInternational && p.Out > 0)
            ++absent;
        DataPlayerText(p);
        DataCalcPlayerValue(p, division);
        squad.push_back(std::move(p));
    });
    if (stopped) {
        gIsInternational = internationalBefore;
        gIsRepresentative = representativeBefore;
        gCaptainNo = captainBefore;
        fault = *stopped;
        FileOpenError(fault, notDone);
        return false;
    }
    gSquad.swap(squad);
    Log("DataOpenTeam", QStringLiteral("Team loaded"));

    Log("DataOpenTeam", QStringLiteral("Checking for international injury"));
    if (absent > 0)
        RepresentativeNotice(absent);
    DataBuildMatchHistory();
    gKnownSquad = std::make_shared<const Squad>(gSquad);
    gSquadUnread.clear();
    Log("DataOpenTeam", QStringLiteral("Complete"));
    return true;
}

} // namespace

bool DataOpenTeam()
{
    QString fault;
    return ReadTeamSquad(QStringLiteral("Unable to proceed..."), fault);
}

bool DataReadSquadAgain(const QString& notDone)
{
    QString fault;
    if (ReadTeamSquad(notDone, fault))
        return true;
    gSquadUnread = fault;
    return false;
}

bool DataSquadHeldUnread() { return !gSquadUnread.isEmpty(); }

namespace {
// A whole number as QString::number writes it, into room for 11 characters; returns its length.
qsizetype WholeText(int v, char16_t* out)
{
    char16_t digits[10];
    int n = 0;
    unsigned magnitude = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    do {
        digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    qsizetype size = 0;
    if (v < 0)
        out[size++] = u'-';
    while (n > 0)
        out[size++] = digits[--n];
    return size;
}

// Writes a squad line into room made for it beforehand: no string per value.
class LineWriter {
public:
    explicit LineWriter(char16_t* at) : m_at(at) {}
    char16_t* End() const { return m_at; }
    void Text(QStringView v)
    {
        Comma();
        std::copy(v.utf16(), v.utf16() + v.size(), m_at);
        m_at += v.size();
    }
    void Whole(int v)
    {
        Comma();
        m_at += WholeText(v, m_at);
    }
    // The most a line of these texts takes besides them: commas, signs and digits.
    static constexpr qsizetype kRoomBesideTexts = (kColumns - 1) + 20 * 11;

private:
    void Comma()
    {
        if (m_first)
            m_first = false;
        else
            *m_at++ = u',';
    }
    char16_t* m_at;
    bool m_first = true;
};

// vb::SingleText of the values a squad holds (quarters and halves, whole numbers) without
// formatting a double: written into out, which has room for 12 characters; false for any other.
bool ShortSingleText(float value, char16_t* out, qsizetype& size)
{
    const double hundredths = static_cast<double>(value) * 100.0;  // exact: a float times 100
    if (!(std::fabs(hundredths) < 1e7) || hundredths != std::floor(hundredths))
        return false;
    qint64 h = static_cast<qint64>(std::fabs(hundredths));
    size = 0;
    if (h == 0) {
        out[size++] = u'0';
        return true;
    }
    if (hundredths < 0)
        out[size++] = u'-';
    const qint64 whole = h / 100;
    int cents = static_cast<int>(h % 100);
    if (whole > 0) {
        char16_t digits[8];
        int n = 0;
        for (qint64 w = whole; w != 0; w /= 10)
            digits[n++] = static_cast<char16_t>(u'0' + w % 10);
        while (n > 0)
            out[size++] = digits[--n];
    }
    if (cents != 0) {
        out[size++] = u'.';
        out[size++] = static_cast<char16_t>(u'0' + cents / 10);
        if (cents % 10 != 0)
            out[size++] = static_cast<char16_t>(u'0' + cents % 10);
    }
    return true;
}

// A Single column's text, in buffer when it is short.
struct SingleColumn {
    char16_t buffer[12];
    qsizetype size = 0;
    QString slow;
    explicit SingleColumn(float value)
    {
        if (!ShortSingleText(value, buffer, size)) {
            slow = vb::SingleText(value);
            size = -1;
        }
    }
    QStringView View() const { return size >= 0 ? QStringView(buffer, size) : QStringView(slow); }
};

void AppendSquadLine(QString& out, const PlayerRec& p)
{
    const SingleColumn qual(p.QualPoints), oop(p.OopPoints);
    const QStringView texts[] = {p.Name, p.Category, p.Position, p.PlayerType, p.Status, p.Nation, p.BWCR,
                                 p.Discovered, p.Column30, p.RiseFade, p.XMarker, qual.View(), oop.View()};
    qsizetype room = LineWriter::kRoomBesideTexts;
    for (QStringView t : texts)
        room += t.size();
    const qsizetype start = out.size();
    out.resize(start + room);
    LineWriter w(reinterpret_cast<char16_t*>(out.data()) + start);
    w.Whole(p.PlayerNo);
    w.Text(p.Name);
    w.Whole(p.Age);
    w.Whole(p.Level);
    w.Whole(p.BaseLevel);
    w.Text(p.Category);
    w.Text(p.Position);
    w.Text(p.PlayerType);
    w.Whole(p.Out);
    w.Text(p.Status);
    w.Whole(p.Played);
    w.Whole(p.Goals);
    w.Whole(p.Dps);
    w.Text(qual.View());
    w.Text(oop.View());
    w.Whole(p.Wage);
    w.Whole(p.ContractLength);
    w.Whole(p.WageOffer);
    w.Whole(p.OfferLength);
    w.Whole(p.CareerPlayed);
    w.Whole(p.CareerGoals);
    w.Whole(p.RepCaps);
    w.Whole(p.RepGoals);
    w.Text(p.Nation);
    w.Whole(p.IntCaps);
    w.Whole(p.IntGoals);
    w.Whole(p.CaptainGames);
    w.Text(p.BWCR);
    w.Text(p.Discovered);
    w.Text(p.Column30);
    w.Text(p.RiseFade);
    w.Text(p.XMarker);
    out.truncate(w.End() - reinterpret_cast<const char16_t*>(out.constData()));
}

QString SquadText(const std::vector<PlayerRec>& squad)
{
    QString text;
    text.reserve(static_cast<qsizetype>(squad.size()) * 128);
    for (std::size_t i = 1; i < squad.size(); ++i) {
        if (i > 1)
            text += QLatin1String("\r\n");
        AppendSquadLine(text, squad[i]);
    }
    return text;
}
} // namespace

QString SquadLine(const PlayerRec& p)
{
    QString line;
    AppendSquadLine(line, p);
    return line;
}

namespace {

std::vector<NumberedLine> NumberedLines(const Squad& squad)
{
    std::vector<NumberedLine> lines;
    lines.reserve(squad.size());
    for (std::size_t i = 1; i < squad.size(); ++i)
        lines.push_back({squad[i].PlayerNo, squad[i].Name, SquadLine(squad[i])});
    return lines;
}

// The lines by squad number; false when a number is there twice.
using ByNumber = QHash<int, const NumberedLine*>;
bool IndexByNumber(const std::vector<NumberedLine>& lines, ByNumber& by)
{
    for (const NumberedLine& l : lines) {
        if (by.contains(l.no))
            return false;
        by.insert(l.no, &l);
    }
    return true;
}

std::optional<QString> LineOf(const ByNumber& by, int no)
{
    const auto it = by.constFind(no);
    return it == by.constEnd() ? std::nullopt : std::optional<QString>((*it)->line);
}

// Over a squad another program changed since it was read (KnownBody: the section's body as this
// program knew it), the players the manager changed are staged player by player, by squad
// number; what that program changed of the others stays. False, with Over's Unread, when its
// squad does not read whole: nothing is written over it.
bool StageSquadOverOthers(const QList<QByteArray>& knownBody, SquadOverOthers& over)
{
    std::vector<NumberedLine> others, known;
    if (const auto fault = TeamFileSquadFault(others)) {
        over.unread = *fault;
        return false;
    }
    const std::vector<NumberedLine> mine = NumberedLines(gSquad);
    const std::vector<NumberedLine> knew = gKnownSquad ? NumberedLines(*gKnownSquad) : std::vector<NumberedLine>();
    // The file as this program knew it may hold a squad that did not read (since put right by
    // that program): the squad known is then the one it read last.
    if (ReadNumberedLines(knownBody, known))
        known = knew;
    ByNumber mineBy, knewBy, othersBy, knownBy;
    over.whole = !gKnownSquad || !IndexByNumber(mine, mineBy) || !IndexByNumber(knew, knewBy) ||
                 !IndexByNumber(others, othersBy) || !IndexByNumber(known, knownBy);
    if (over.whole) {
        // His whole squad: each player the other program changed is written over, and named.
        QSet<QString> knownLines;
        for (const NumberedLine& l : known)
            knownLines.insert(l.line);
        for (const NumberedLine& other : others)
            if (!knownLines.contains(other.line))
                over.bothChanged << QString::number(other.no) + QLatin1Char(' ') + other.name;
        return DataTextStageBody(kSquadHeader, DataTextBody(SquadText(gSquad)), gTeamFile);
    }

    QList<int> numbers = mineBy.keys() + knewBy.keys();
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::vector<NumberedLine> merged = others;
    for (int no : numbers) {
        const std::optional<QString> his = LineOf(mineBy, no);
        if (his == LineOf(knewBy, no))
            continue;  // not his change
        const std::optional<QString> theirs = LineOf(othersBy, no);
        if (theirs != LineOf(knownBy, no) && theirs != his)
            over.bothChanged << QString::number(no) + QLatin1Char(' ') + mineBy.value(no, knewBy.value(no))->name;
        auto at = std::find_if(merged.begin(), merged.end(), [no](const NumberedLine& l) { return l.no == no; });
        if (!his) {
            if (at != merged.end())
                merged.erase(at);
        } else if (at != merged.end()) {
            at->line = *his;
        } else {
            // A player he added goes before the first with a higher number, as the squad is kept.
            at = std::find_if(merged.begin(), merged.end(), [no](const NumberedLine& l) { return l.no > no; });
            merged.insert(at, {no, QString(), *his});
        }
    }
    QString text;
    for (const NumberedLine& l : merged) {
        if (!text.isEmpty())
            text += QLatin1String("\r\n");
        text += l.line;
    }
    return DataTextStageBody(kSquadHeader, DataTextBody(text), gTeamFile);
}

} // namespace

bool DataSaveTeam(SquadOverOthers* over)
{
    // Over a team file another program changed since it was read, a squad the manager did not
    // change leaves that program's squad as it is, and one he changed goes over it player by
    // player. That change is the cheap question, asked first: most saves find none, and compare
    // the squad only with the one saved last.
    // A file that went is not made again: the writer refuses the whole squad, and says it went.
    const std::optional<QList<QByteArray>> known = platform::ProfileKnownTextSection(gTeamFile, kSquadHeader);
    if (known && !SquadAsKnown() && platform::ProfileFileHeld(gTeamFile)) {
        SquadOverOthers found;
        const bool staged = StageSquadOverOthers(*known, found);
        if (over)
            *over = found;
        if (!staged)
            return false;
    } else if (!gSquadUnread.isEmpty()) {
        // The file's squad did not read: a squad he did not change leaves it as it is, and a
        // change of his is not written over it.
        if (!SquadAsKnown()) {
            if (over)
                over->unread = gSquadUnread;
            return false;
        }
    } else if (!known || !SquadAsKnown()) {
        if (!gSavedSquad.squad || gSquad != *gSavedSquad.squad) {
            gSavedSquad.body = DataTextBody(SquadText(gSquad));
            gSavedSquad.squad = std::make_shared<const Squad>(gSquad);
        }
        // The orders held for the team file and the squad reach the disk in one write: written
        // one after the other, a stop between them left the new orders beside the old squad. A
        // failure is told as any lost change of the file is.
        if (!DataTextStageBody(kSquadHeader, gSavedSquad.body, gTeamFile))
            return false;
        gKnownSquad = gSavedSquad.squad;
    }
    // One flush for both ways: two calls the compiler merged would lose their line in the
    // debug information, and with it the crash table's sight of this function.
    return platform::ProfileFlush(gTeamFile);
}

void DataDropSquadChanges()
{
    if (gKnownSquad)
        gSquad = *gKnownSquad;
}

bool DataStageSquad(const std::vector<PlayerRec>& squad) { return DataStageSquad(squad, gTeamFile); }

bool DataStageSquad(const std::vector<PlayerRec>& squad, const QString& filePath)
{
    return DataTextStage(kSquadHeader, SquadText(squad), filePath);
}

void ForgetSavedSquad()
{
    gSavedSquad = SavedSquad{};
    gKnownSquad.reset();
    gSquadUnread.clear();
}

bool DataGetPlayer(int playerNo, PlayerRec& player)
{
    Log("DataGetPlayer", QStringLiteral("Started"));
    const int index = DataGetPlayerDim(playerNo);
    if (index > 0)
        player = gSquad[index];
    Log("DataGetPlayer", QStringLiteral("Closed"));
    return index > 0;
}

int DataGetPlayerDim(int playerNo)
{
    for (std::size_t i = 1; i < gSquad.size(); ++i)
        if (gSquad[i].PlayerNo == playerNo)
            return static_cast<int>(i);
    return 0;
}

void DataPlayerAdd(PlayerRec& player)
{
    Log("DataPlayerAdd", QStringLiteral("Started"));
    std::size_t place = 1;
    while (place < gSquad.size() && gSquad[place].PlayerNo <= player.PlayerNo)
        ++place;
    gSquad.insert(gSquad.begin() + static_cast<std::ptrdiff_t>(place), player);
    Renumber();
    player.Index = static_cast<int>(place);
    Log("DataPlayerAdd", QStringLiteral("Closed"));
}

void DataPlayerRemove(int playerNo, PlayerRec& player)
{
    Log("DataPlayerRemove", QStringLiteral("Started"));
    const int index = DataGetPlayerDim(playerNo);
    if (index > 0) {
        player = gSquad[index];
        gSquad.erase(gSquad.begin() + index);
        Renumber();
    }
    Log("DataPlayerRemove", QStringLiteral("Closed"));
}

int DataPlayerNextNo()
{
    Log("DataPlayerNextNo", QStringLiteral("Started"));
    int candidate = 1;
    for (std::size_t i = 1; i < gSquad.size(); ++i) {
        if (gSquad[i].PlayerNo > candidate)
            break;
        ++candidate;
    }
    if (candidate > gNoPlayers) {
        platform::MsgBox(QStringLiteral("TOO MANY PLAYERS\r\rI think that you have too many players in your squad..."
                                        "\r\rMaximum number of players is ") +
                             QString::number(gNoPlayers) + QStringLiteral("..."),
                         platform::vbExclamation, gAppTitle);
    }
    Log("DataPlayerNextNo", QStringLiteral("Closed"));
    return candidate;
}

void DataPlayerText(PlayerRec& p)
{
    // Made for every player at each open: written into one string made large enough beforehand.
    QString t(96 + p.Name.size() + p.Category.size() + p.Position.size() + p.PlayerType.size() + p.BWCR.size(),
              Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(t.data());
    char16_t* w = begin;
    auto put = [&w](QStringView text) { w = std::copy(text.utf16(), text.utf16() + text.size(), w); };
    auto blanks = [&w](qsizetype count) { w = std::fill_n(w, std::max<qsizetype>(0, count), u' '); };
    // Text, then blanks up to the width; a longer text is kept whole.
    auto padRight = [&](QStringView text, qsizetype width) {
        put(text);
        blanks(width - text.size());
    };
    // Blanks up to the width, then the number.
    auto padLeft = [&](int number, qsizetype width) {
        char16_t digits[11];
        const qsizetype size = WholeText(number, digits);
        blanks(width - size);
        put(QStringView(digits, size));
    };
    padLeft(p.PlayerNo, 2);
    *w++ = p.PlayerNo == gCaptainNo ? u'C' : u' ';
    const QChar rf = p.RiseFade.size() == 1 ? platform::ToUpperCp1252(p.RiseFade[0]) : QChar();
    *w++ = (rf == QLatin1Char('R') || rf == QLatin1Char('F')) ? rf.unicode() : u' ';
    const QStringView type = QStringView(p.PlayerType).trimmed();
    if (platform::UpperCp1252Equals(type, QLatin1String("STAR")) || platform::UpperCp1252Equals(type, QLatin1String("FUT")))
        *w++ = u'*';
    else if (p.XMarker == QLatin1String("Yes"))
        *w++ = u'X';
    else
        *w++ = u' ';
    put(p.Name);
    blanks(20 - (w - begin));
    *w++ = u' ';
    padLeft(p.Age, 2);
    *w++ = u' ';
    padLeft(p.Level, 2);
    *w++ = u' ';
    padRight(p.Category, 3);
    *w++ = u' ';
    padRight(p.Position, 6);
    *w++ = u' ';
    padRight(p.PlayerType, 4);
    *w++ = u' ';
    *w++ = u'[';
    padRight(p.BWCR, 5);
    *w++ = u']';
    t.truncate(w - begin);
    p.DisplayText = t.left(37);
    p.LongText = std::move(t);
}

int PlayerReferenceNo(const QString& reference)
{
    return vb::ToInteger(vb::Val(reference.left(2))).value_or(0);
}

QString PlayerReferenceNoText(const QString& reference)
{
    const QString first = reference.left(2);
    const bool digits =
        first.size() == 2 && std::all_of(first.begin(), first.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const int no = PlayerReferenceNo(reference);
    return digits || no <= 0 ? first : QString::number(no);
}

bool ContractDue(const PlayerRec& player)
{
    return player.ContractLength >= 1 && player.ContractLength <= gWagesDue;
}
