#include "export/VyiFile.h"

#include "core/PlayerValues.h"
#include "core/VbConv.h"
#include "export/ExportStatus.h"
#include "export/SessionOrders.h"
#include "match/LineTotals.h"
#include "platform/Cp1252.h"
#include "platform/System.h"

#include <QVarLengthArray>

#include <cmath>
#include <cstring>

QString VyiFileName(const QString& leagueName, bool international, int teamNo)
{
    QString prefix = leagueName.left(3).trimmed().toUpper();
    if (prefix.size() < 3 || prefix.contains(QLatin1Char(' ')))
        prefix = QStringLiteral("UNK");
    if (international)
        prefix += QStringLiteral("INT");
    return prefix + QString::number(teamNo) + QStringLiteral(".Vyi");
}

QString FormatVyiPlayer(const PlayerReference& reference)
{
    if (!reference.stored || reference.stored->size() <= 2 || !reference.player)
        return QString();
    const PlayerRec& player = *reference.player;
    return (QString::number(player.PlayerNo).rightJustified(2, QLatin1Char('0')) + player.Name).left(17).leftJustified(17);
}

QString FormatVyiPlayer(const QString& stored)
{
    return FormatVyiPlayer(ResolvePlayerReference(stored));
}

namespace {

enum class FieldKind { Whole, Fixed, Flag, Text };

// The type letter in either case; any other type is text.
FieldKind KindOf(const QString& type)
{
    QChar letter;
    if (type.size() == 1 && type[0].unicode() < 128)
        letter = type[0].toUpper();
    else if (const QString upper = type.toUpper(); upper.size() == 1)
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
        Append(out, cut.toString().toUpper().trimmed());
}

// A number's text for a whole-number or two-decimal field; any other value as it is.
QString NumberText(const QString& value, bool whole)
{
    if (!vb::IsNumeric(value))
        return value;
    const double number = value.trimmed().toDouble();
    if (whole) {
        // Halves away from zero, as the operator's reader expects.
        return QString::number(static_cast<qint64>(std::round(number)));
    }
    QString text = QString::number(number, 'f', 2);
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    return text;
}

// Appends the value line of a number field from its text; false (Refused set) when too wide.
template <typename Out>
bool AppendNumber(Out& out, QStringView text, int width, QString* refused)
{
    if (text.size() > width) {
        if (refused)
            *refused = text.toString();
        return false;
    }
    if (IsAscii(text)) {
        AppendBlanks(out, width - text.size());
        AppendAsciiUpper(out, text);
    } else {
        Append(out, text.toString().rightJustified(width).toUpper());
    }
    return true;
}

int NumberWidth(FieldKind kind, int width)
{
    return std::max(width, kind == FieldKind::Fixed ? 4 : 1);
}

template <typename Out>
bool AppendValue(Out& out, const QString& value, FieldKind kind, int width, QString* refused)
{
    switch (kind) {
    case FieldKind::Flag: {
        const QStringView v = QStringView(value).trimmed();
        const bool yes = IsAscii(v) ? v.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0
                                    : v.toString().toUpper() == QLatin1String("YES");
        Append(out, yes ? QLatin1String("     1") : QLatin1String("     0"));
        return true;
    }
    case FieldKind::Whole:
    case FieldKind::Fixed:
        return AppendNumber(out, NumberText(value, kind == FieldKind::Whole), NumberWidth(kind, width), refused);
    case FieldKind::Text:
        break;
    }
    width = std::max(width, 0);
    const QStringView cut = QStringView(value).left(width);
    if (IsAscii(cut)) {
        AppendAsciiUpper(out, cut);
        AppendBlanks(out, width - cut.size());
    } else {
        Append(out, cut.toString().leftJustified(width).toUpper());
    }
    return true;
}

const QLatin1String kCrLf("\r\n");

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
        qsizetype b = 0, e = std::min<qsizetype>(key.size(), 20);
        for (qsizetype i = 0; i < e; ++i)
            if (c[i].unicode() >= 128)
                return false;
        while (b < e && c[b].isSpace())
            ++b;
        while (e > b && c[e - 1].isSpace())
            --e;
        for (qsizetype i = b; i < e; ++i)
            *m_out++ = char(AsciiUpper(c[i].unicode()));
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

bool VyiWriter::FormatValue(const QString& value, const QString& type, int width, QString& line, QString* error)
{
    QString text;
    if (!AppendValue(text, value, KindOf(type), width, error))
        return false;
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

void VyiWriter::Field(const QString& key, const QString& value, const QString& type, int width)
{
    if (Failed())
        return;
    const FieldKind kind = KindOf(type);
    if (kind == FieldKind::Text) {
        FastField field(m_bytes, width);
        if (field.Key(key) && field.Text(value, width)) {
            field.Commit();
            return;
        }
    }
    FieldBytes lines;
    AppendKey(lines, key);
    Append(lines, kCrLf);
    QString refused;
    if (!AppendValue(lines, value, kind, width, &refused)) {
        Refuse(key, refused, NumberWidth(kind, width));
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
    if (Failed())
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
    QString refused;
    if (!AppendNumber(lines, QStringView(first, end - first), NumberWidth(kind, width), &refused)) {
        Refuse(key, refused, NumberWidth(kind, width));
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

namespace {

QString Value(const StoredValue& stored, const QString& fallback = QString())
{
    return stored.value_or(fallback);
}

QString KeyN(const char* key, int n)
{
    return QString::fromLatin1(key) + QString::number(n);
}

QString ProgramVersionText()
{
    return QString::number(GAFFERLY_VERSION_MAJOR) + QLatin1Char('.') + QString::number(GAFFERLY_VERSION_MINOR) +
           QLatin1Char('.') + QString::number(GAFFERLY_VERSION_REVISION);
}

int AreaNumber(int lineCode)
{
    return lineCode >= 0 && lineCode <= 4 ? lineCode + 1 : 0;
}

QString CompetitionCode(const QString& competition, int matchNo)
{
    const QString c = competition.toUpper();
    if (c == QLatin1String("LEAGUE"))
        return QStringLiteral("LEAGUE") + QString::number(matchNo);
    if (c == QLatin1String("CUP") || c == QLatin1String("BOWL") || c == QLatin1String("TROPHY"))
        return QStringLiteral("CUP/BOWL");
    if (c == QLatin1String("LEAGUE CUP"))
        return QStringLiteral("LEAGUE CUP");
    if (c == QLatin1String("CHAMPIONS CUP") || c == QLatin1String("CUP WINNERS CUP") || c == QLatin1String("SUPER CUP"))
        return QStringLiteral("CROSS-LGE CUP");
    if (c == QLatin1String("FRIENDLY"))
        return QStringLiteral("FRIENDLY");
    return QStringLiteral("UNKNOWN");
}

int StyleCode(const QString& style)
{
    static const char* styles[] = {"ADAPTIVE", "POSITIVE", "NEUTRAL", "NEGATIVE", "DIAMOND"};
    for (int i = 0; i < 5; ++i) {
        if (style.toUpper() == QLatin1String(styles[i]))
            return i + 1;
    }
    return 0;
}

int PositionCode(const QString& position)
{
    static const char* codes[] = {"GK", "SW", "DF", "MF", "FW"};
    for (int i = 0; i < 5; ++i) {
        if (position.toUpper() == QLatin1String(codes[i]))
            return i + 1;
    }
    return 0;
}

} // namespace

void WriteVyiMatch(VyiWriter& out, const MatchOrders& m)
{
    const QString T = QStringLiteral("T");
    const QString I = QStringLiteral("I");
    const QString B = QStringLiteral("B");
    const int matchNo = m.matchNo;
    out.Field(QStringLiteral("MatchCompetition"), CompetitionCode(Value(m.competition), matchNo), T, 15);
    out.Field(QStringLiteral("MatchOpponent"), Value(m.opponent), T, 15);
    out.Field(QStringLiteral("MatchVenue"), Value(m.venue), T, 15);
    const LineUp& lineUp = m.picked.lineUp;
    for (int p = 1; p <= 12; ++p) {
        const LineUpPlace& place = lineUp.places[static_cast<size_t>(p)];
        if (!place.found) {
            out.Field(QStringLiteral("MatchPlayer"), 0, I, 6);
            out.Field(QStringLiteral("MatchArea"), 0, I, 6);
            out.Field(QStringLiteral("MatchLevel"), 0, I, 6);
            for (const char* key : {"MatchCat", "MatchName", "MatchType", "MatchNat"})
                out.Field(QString::fromLatin1(key), QString(), T, 15);
            continue;
        }
        const PlayerRec& player = place.player;
        const bool discovered = player.Discovered == QLatin1String("Yes");
        if (discovered)
            out.Field(QStringLiteral("MatchPlayer"), DataMatchStatus(player, matchNo), T, 6);
        else
            out.Field(QStringLiteral("MatchPlayer"), player.PlayerNo, I, 6);
        out.Field(QStringLiteral("MatchArea"), AreaNumber(place.lineCode), I, 6);
        out.Field(QStringLiteral("MatchLevel"), discovered ? 0 : place.shownLevel, I, 6);
        out.Field(QStringLiteral("MatchCat"), discovered ? QStringLiteral("---") : player.Category, T, 15);
        out.Field(QStringLiteral("MatchName"), player.Name, T, 15);
        out.Field(QStringLiteral("MatchType"), discovered ? player.PlayerType : QString(), T, 15);
        out.Field(QStringLiteral("MatchNat"), discovered ? player.Nation : QString(), T, 15);
    }
    // "MatchGKST" and the like, one per line.
    using LineKeys = std::array<QString, 5>;
    auto keysOf = [](const char* field) {
        static const char* lines[] = {"GK", "SW", "DF", "MF", "FW"};
        LineKeys keys;
        for (size_t k = 0; k < 5; ++k)
            keys[k] = QStringLiteral("Match") + QLatin1String(lines[k]) + QLatin1String(field);
        return keys;
    };
    static const LineKeys stKeys = keysOf("ST"), hadKeys = keysOf("HAD"), captKeys = keysOf("CAPT"),
                          aggKeys = keysOf("AGG"), mpKeys = keysOf("MP");
    auto lineKey = [](const LineKeys& keys, int k) -> const QString& { return keys[static_cast<size_t>(k)]; };
    for (int k = 0; k < 5; ++k)
        out.Field(lineKey(stKeys, k), lineUp.totals[static_cast<size_t>(k)], I, 6);
    // With no one picked every entry is sent as 0.
    const bool anyone = lineUp.baseSum != 0;
    auto sent = [&](int k, QString match::LineEntries::*field) {
        return anyone ? match::EntrySent(k, m.entries[static_cast<size_t>(k)].*field) : 0;
    };
    for (int k = 2; k <= 4; ++k)
        out.Field(lineKey(hadKeys, k), sent(k, &match::LineEntries::had), I, 6);
    for (int k = 2; k <= 4; ++k)
        out.Field(lineKey(captKeys, k), sent(k, &match::LineEntries::captain), I, 6);
    for (int k = 0; k <= 4; ++k)
        out.Field(lineKey(aggKeys, k), sent(k, &match::LineEntries::aggression), I, 6);
    for (int k = 0; k <= 4; ++k)
        out.Field(lineKey(mpKeys, k), sent(k, &match::LineEntries::mps), I, 6);
    for (int k = 0; k < 5; ++k)
        out.Field(lineKey(stKeys, k), m.picked.totalsAddingEntriesSent[static_cast<size_t>(k)], I, 6);
    const QString style = anyone ? Value(m.playingStyle, QStringLiteral("None")) : QStringLiteral("None");
    out.Field(QStringLiteral("MatchStyle"), StyleCode(style), I, 6);
    out.Field(QStringLiteral("MatchOffside"), Value(m.offside, QStringLiteral("No")), B, 6);
    out.Field(QStringLiteral("MatchZonal"), Value(m.zonalMarking, QStringLiteral("No")), B, 6);
    for (int j = 1; j <= 2; ++j) {
        const ManMarking& marking = m.marking[static_cast<size_t>(j - 1)];
        QString marker = Value(marking.marker.stored);
        if (marker == QLatin1String("None"))
            marker.clear();
        if (marker.size() >= 2 && lineUp.baseSum >= 1) {
            out.Field(KeyN("MatchMarker", j), FormatVyiPlayer(marking.marker), T, 17);
            out.Field(KeyN("MatchToMark", j), match::EntryWholeNumber(Value(marking.marking)), I, 6);
        } else {
            out.Field(KeyN("MatchMarker", j), QString(), T, 17);
            out.Field(KeyN("MatchToMark", j), 0, I, 6);
        }
    }
}

void WriteVyiOrders(VyiWriter& out, const SessionOrders& o)
{
    ExportStatus(QStringLiteral("Generating VYI file..."));
    platform::DoEvents();
    const QString T = QStringLiteral("T");
    const QString I = QStringLiteral("I");
    const QString F = QStringLiteral("F");
    const QString B = QStringLiteral("B");
    const QString zero = QStringLiteral("0");
    const QString no = QStringLiteral("No");

    const TeamOrders& t = o.team;
    out.Field(QStringLiteral("VersionNo"), QStringLiteral("Gafferlyv") + ProgramVersionText(), T, 15);
    out.Field(QStringLiteral("LeagueName"), Value(o.leagueName, QStringLiteral("Unknown")).toUpper(), T, 15);
    out.Field(QStringLiteral("TeamName"), Value(t.teamName, QStringLiteral("Unknown")), T, 15);
    out.Field(QStringLiteral("TeamNo"), Value(t.teamNo, zero), I, 6);
    out.Field(QStringLiteral("UserName"), Value(t.userName, QStringLiteral("Unknown")), T, 15);
    out.Field(QStringLiteral("SessionNo"), Value(t.sessionNo, zero), I, 6);
    out.Field(QStringLiteral("CashSent"), Value(t.cashSent, zero), F, 6);
    out.Field(QStringLiteral("CaptainPlayerNo"), FormatVyiPlayer(t.captain), T, 17);
    out.Field(QStringLiteral("CaptainChanged"), Value(t.captainChanged, no), B, 6);
    out.Field(QStringLiteral("PenaltyPlayerNo"), FormatVyiPlayer(t.penaltyTaker), T, 17);

    for (const CoachingRow& row : o.coaching) {
        out.Field(QStringLiteral("CoachPlayerNo"), FormatVyiPlayer(row.player), T, 17);
        out.Field(QStringLiteral("CoachPlayerSP"), Value(row.sp, zero), F, 6);
        const bool ps = Value(row.ps).toUpper() == QLatin1String("P/S");
        out.Field(QStringLiteral("CoachPlayerPS"), ps ? QStringLiteral("Yes") : no, B, 6);
    }
    out.Field(QStringLiteral("SPS2Cash"), Value(o.sps2Cash, zero), F, 6);
    out.Field(QStringLiteral("ConvertToCash"), Value(o.convertToCash, no), B, 6);

    out.Field(QStringLiteral("TacticalPloys"), Value(o.tacticalPloys, zero), I, 6);
    out.Field(QStringLiteral("SupportersClub"), Value(o.supportersClub, zero), I, 6);
    out.Field(QStringLiteral("YouthInvest"), Value(o.youthInvest, zero), I, 6);
    out.Field(QStringLiteral("NewSeats"), Value(o.newSeats, zero), I, 6);
    out.Field(QStringLiteral("PitchModifications"), Value(o.pitchModifications, no), B, 6);
    out.Field(QStringLiteral("UsePhysio"), Value(o.usePhysio, no), B, 6);
    out.Field(QStringLiteral("FixAllSeasonInjury"), FormatVyiPlayer(o.restored), T, 17);

    for (int n = 1; n <= 2; ++n) {
        const ScoutingTrip& trip = o.scouting[static_cast<size_t>(n - 1)];
        out.Field(KeyN("ScoutType", n), Value(trip.type, QStringLiteral("Player")), T, 15);
        out.Field(KeyN("ScoutNo", n), Value(trip.no), I, 6);
        out.Field(KeyN("ScoutName", n), Value(trip.name), T, 15);
        out.Field(KeyN("ScoutOppNo", n), Value(trip.oppNo), I, 6);
        out.Field(KeyN("ScoutOppName", n), Value(trip.oppName), T, 15);
        out.Field(KeyN("ScoutVenue", n), Value(trip.venue), T, 15);
        out.Field(KeyN("ScoutInfo", n), Value(trip.info, zero), I, 6);
    }

    out.Field(QStringLiteral("YouthPlayerName"), Value(o.youthName, zero), T, 15);
    out.Field(QStringLiteral("YouthPlayerPos"), PositionCode(Value(o.youthPosition)), I, 6);
    out.Field(QStringLiteral("YouthPlayerNat"), Value(o.youthNation, zero), T, 15);

    for (const PlayerRec& player : o.contractsDue) {
        out.Field(QStringLiteral("WagePlayer"), QString::number(player.PlayerNo).rightJustified(2, QLatin1Char('0')) + player.Name, T, 17);
        out.Field(QStringLiteral("WageOffer"), player.WageOffer, I, 6);
        out.Field(QStringLiteral("WageLength"), player.OfferLength, I, 6);
    }
    for (int listed = static_cast<int>(o.contractsDue.size()); listed < o.contractSlots; ++listed) {
        out.Field(QStringLiteral("WagePlayer"), QString(), T, 17);
        out.Field(QStringLiteral("WageOffer"), 0, I, 6);
        out.Field(QStringLiteral("WageLength"), 0, I, 6);
    }

    const RollerOrder& r = o.roller;
    const QString roller = FormatVyiPlayer(r.player);
    const bool hasRoller = !roller.isEmpty();
    out.Field(QStringLiteral("RollerPlayer"), roller, T, 17);
    out.Field(QStringLiteral("RollerReserve"), hasRoller ? Value(r.reserve, zero) : zero, I, 6);
    out.Field(QStringLiteral("RollerLevel"), hasRoller ? Value(r.level, zero) : QString(), T, 15);
    out.Field(QStringLiteral("RollerCat"), hasRoller ? Value(r.category, zero) : QString(), T, 15);
    out.Field(QStringLiteral("RollerType"), hasRoller ? Value(r.type, zero) : QString(), T, 15);
    out.Field(QStringLiteral("RollerAge"), hasRoller ? Value(r.age, zero) : zero, I, 6);
    out.Field(QStringLiteral("RollerPos"), hasRoller ? Value(r.position, zero) : QString(), T, 15);
    out.Field(QStringLiteral("RollerBWCR"), hasRoller ? Value(r.bwcr, zero) : QString(), T, 15);

    for (const MatchOrders& m : o.matches)
        WriteVyiMatch(out, m);

    for (size_t i = 0; i < o.auctions.size(); ++i) {
        const AuctionBid& bid = o.auctions[i];
        const int n = static_cast<int>(i) + 1;
        out.Field(KeyN("AuctionNo", n), Value(bid.no), I, 6);
        out.Field(KeyN("AuctionBid", n), Value(bid.bid), I, 6);
        out.Field(KeyN("AuctionName", n), Value(bid.name), T, 15);
        out.Field(KeyN("AuctionUnconditionl", n), Value(bid.unconditional), T, 3);
    }

    for (size_t i = 0; i < o.transfers.size(); ++i) {
        const TransferOrder& transfer = o.transfers[i];
        const int n = static_cast<int>(i) + 1;
        const QString action = Value(transfer.action, QStringLiteral("None")).leftJustified(4).left(4).toUpper();
        if (action == QLatin1String("BUY ") || action == QLatin1String("SELL")) {
            out.Field(KeyN("TransferAction", n), action, T, 4);
            out.Field(KeyN("TransferPlayer", n), Value(transfer.player.stored), T, 18);
            out.Field(KeyN("TransferTeam", n), Value(transfer.team), T, 15);
            out.Field(KeyN("TransferCash", n), Value(transfer.cash), I, 6);
            out.Field(KeyN("SellIfStar", n), action == QLatin1String("SELL") ? Value(transfer.sellIfStar) : no, T, 3);
        } else if (action == QLatin1String("NONE")) {
            out.Field(KeyN("TransferAction", n), QStringLiteral("NONE"), T, 4);
            out.Field(KeyN("TransferPlayer", n), QString(), T, 18);
            out.Field(KeyN("TransferTeam", n), QString(), T, 15);
            out.Field(KeyN("TransferCash", n), 0, I, 6);
            out.Field(KeyN("SellIfStar", n), QStringLiteral("N/A"), T, 3);
        }
    }
    out.End();
}
