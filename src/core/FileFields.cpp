#include "core/FileFields.h"

#include "core/Records.h"
#include "platform/Cp1252.h"
#include "platform/Mail.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kTeamFile = "team file";
constexpr const char* kAuxFile = "auxiliary file";
constexpr const char* kLeagueFile = "league settings file";
constexpr const char* kSettingsFile = "program settings";
constexpr const char* kTemplateFile = "template file";
constexpr const char* kFixtureFile = "fixture list";
constexpr const char* kNoFile = "";  // a value the program uses at once and keeps nowhere

// The orders file's number fields are six characters wide: the largest whole number and the
// largest amount with its two decimals that fit.
constexpr double kOrdersWholeMax = 999999;
constexpr double kOrdersAmountMax = 999.99;

constexpr FileField Whole(const char* id, const char* file, double max, int width = 0)
{
    return {id, file, FieldKind::Whole, max, width, 0, false};
}
constexpr FileField Decimal(const char* id, const char* file, double max, int width, int decimals)
{
    return {id, file, FieldKind::Decimal, max, width, decimals, false};
}
// An item of a comma-separated line.
constexpr FileField Item(const char* id, const char* file, int width = 0)
{
    return {id, file, FieldKind::Text, 0, width, 0, true};
}
constexpr FileField Text(const char* id, const char* file, int width = 0)
{
    return {id, file, FieldKind::Text, 0, width, 0, false};
}
// A mail address the relay is given: no character it cannot take, the comma included.
constexpr FileField Address(const char* id, const char* file) { return {id, file, FieldKind::Text, 0, 0, 0, true, true}; }
constexpr FileField Lines(const char* id, const char* file) { return {id, file, FieldKind::Lines, 0, 0, 0, false}; }

// The squad's 32 columns first, in their order: the squad reader types each by its entry.
constexpr std::array kFields{
    // "[Squad Details]": one comma-separated line a player; the reader takes whole numbers as
    // 16-bit integers and the points as single-precision numbers.
    Whole("Squad.No", kTeamFile, kIntegerMax, 2),  // a player is referred to by two digits
    Item("Squad.Name", kTeamFile, kPlayerNameLength),
    Whole("Squad.Age", kTeamFile, kIntegerMax, 2),  // an age has two digits; ageing has the reader's room
    Whole("Squad.Level", kTeamFile, kIntegerMax),
    Whole("Squad.BaseLevel", kTeamFile, kIntegerMax),
    Item("Squad.Category", kTeamFile),
    Item("Squad.Position", kTeamFile),
    Item("Squad.Type", kTeamFile),
    Whole("Squad.Out", kTeamFile, kIntegerMax),
    Item("Squad.Status", kTeamFile),
    Whole("Squad.Played", kTeamFile, kIntegerMax),
    Whole("Squad.Goals", kTeamFile, kIntegerMax),
    Whole("Squad.Dps", kTeamFile, kIntegerMax),
    // Counted up by halves; a single keeps six digits exactly.
    Decimal("Squad.QualPoints", kTeamFile, kSingleMax, 6, 2),
    Decimal("Squad.OopPoints", kTeamFile, kSingleMax, 6, 2),
    Whole("Squad.Wage", kTeamFile, kIntegerMax),
    Whole("Squad.ContractLength", kTeamFile, kIntegerMax),
    Whole("Squad.WageOffer", kTeamFile, kIntegerMax),
    Whole("Squad.OfferLength", kTeamFile, kIntegerMax),
    Whole("Squad.CareerPlayed", kTeamFile, kIntegerMax),
    Whole("Squad.CareerGoals", kTeamFile, kIntegerMax),
    Whole("Squad.RepCaps", kTeamFile, kIntegerMax),
    Whole("Squad.RepGoals", kTeamFile, kIntegerMax),
    Item("Squad.Nation", kTeamFile),
    Whole("Squad.IntCaps", kTeamFile, kIntegerMax),
    Whole("Squad.IntGoals", kTeamFile, kIntegerMax),
    Whole("Squad.CaptainGames", kTeamFile, kIntegerMax),
    Item("Squad.BWCR", kTeamFile, 5),
    Item("Squad.Discovered", kTeamFile),
    Item("Squad.Column30", kTeamFile),
    Item("Squad.RiseFade", kTeamFile),
    Item("Squad.XMarker", kTeamFile),

    // The team's keys; the names also go into comma-separated lines (fixtures, tables).
    Item("Team.Name", kTeamFile, 15),
    Item("Team.LeagueName", kTeamFile, 15),
    Item("Team.UserName", kTeamFile, 15),  // the orders file's USERNAME
    Whole("Team.No", kTeamFile, 99, 2),
    Decimal("Team.SPs", kTeamFile, kOrdersAmountMax, 6, 2),
    Whole("Team.MPs", kTeamFile, kIntegerMax),
    Whole("Team.PPs", kTeamFile, kIntegerMax),
    Whole("Team.Discovered", kTeamFile, kIntegerMax),
    Item("Team.Derby", kTeamFile, 15),

    // The session's orders, kept in the team file and sent in the orders file.
    Decimal("Orders.CoachSP", kTeamFile, kOrdersAmountMax, 6, 2),
    Whole("Orders.TacticalPloys", kTeamFile, kOrdersWholeMax, 6),
    Whole("Orders.SupportersClub", kTeamFile, kOrdersWholeMax, 6),
    Whole("Orders.YouthInvest", kTeamFile, kOrdersWholeMax, 6),
    Whole("Orders.NewSeats", kTeamFile, kOrdersWholeMax, 6),
    Item("Orders.YouthName", kTeamFile, 15),
    Item("Orders.YouthNation", kTeamFile, 15),
    Decimal("Orders.Cash", kTeamFile, kOrdersAmountMax, 6, 2),
    Item("Orders.ScoutTeam", kTeamFile, 15),
    Item("Orders.ScoutAt", kTeamFile, 15),
    Whole("Orders.ScoutInfo", kTeamFile, kOrdersWholeMax, 6),
    Item("Orders.ScoutExtra", kTeamFile),
    Whole("Orders.AuctionNo", kTeamFile, kOrdersWholeMax, 6),
    Whole("Orders.AuctionBid", kTeamFile, kOrdersWholeMax, 6),
    Item("Orders.AuctionName", kTeamFile, 15),
    // A purchase is stored as the number in three characters and the name after it.
    Whole("Orders.TransferNo", kTeamFile, 999, 3),
    Item("Orders.TransferName", kTeamFile, kPlayerNameLength),
    Whole("Orders.TransferCash", kTeamFile, kOrdersWholeMax, 6),
    Lines("Orders.Message", kTeamFile),
    Whole("Orders.RollerReserve", kTeamFile, kOrdersWholeMax, 6),
    Item("Match.Opponent", kTeamFile, 15),
    Whole("Match.Entry", kTeamFile, kOrdersWholeMax, 6),
    Item("Match.Marked", kTeamFile),

    // The club's log of scouting events in the auxiliary file.
    Whole("Aux.ScoutSpend", kAuxFile, kOrdersWholeMax, 6),
    Lines("Aux.ScoutNotes", kAuxFile),

    // The league's settings and the program's own.
    Whole("League.Limit", kLeagueFile, kIntegerMax),
    Item("League.TransferDeadline", kLeagueFile),
    Whole("Settings.RecentFiles", kSettingsFile, 99, 2),  // a menu item each
    Address("Settings.Email", kSettingsFile),  // the relay's copy address
    Text("Templates.Name", kTemplateFile),
    Whole("Fixtures.Session", kFixtureFile, 99, 2),
    Item("Fixtures.Round", kFixtureFile),

    // The new season's start-up answers, kept in the auxiliary file and sent in the orders file.
    Text("StartUp.Name", kAuxFile, 30),
    Text("StartUp.Phone", kAuxFile, 20),
    Text("StartUp.Email", kAuxFile, 50),
    Text("StartUp.Team", kAuxFile, 15),
    Text("StartUp.Nickname", kAuxFile, 50),
    Text("StartUp.Motto", kAuxFile, 50),
    Text("StartUp.Colours", kAuxFile, 50),
    Text("StartUp.Ground", kAuxFile, 30),
    Text("StartUp.Reason", kAuxFile),  // kept whole for the report
    Decimal("StartUp.Payment", kAuxFile, kOrdersAmountMax, 6, 2),
    Lines("StartUp.Comments", kAuxFile),

    Whole("Print.Copies", kNoFile, kIntegerMax),
};

bool IsLineBreakOrTab(char16_t c) { return c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029; }

// The part of After that the edit from Before put in: what lies between their common start and end.
QStringView Inserted(const QString& before, const QString& after)
{
    qsizetype start = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (start < shorter && before[start] == after[start])
        ++start;
    qsizetype end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    return QStringView(after).mid(start, after.size() - start - end);
}

} // namespace

QString NumberFieldTakes(int decimals)
{
    if (decimals <= 0)
        return QStringLiteral("Only digits can be typed here");
    return QStringLiteral("Only digits and one decimal point (at most ") + QString::number(decimals) +
           (decimals == 1 ? QStringLiteral(" decimal) can be typed here") : QStringLiteral(" decimals) can be typed here"));
}

namespace {

QString MaxText(double max)
{
    return max >= 1e15 ? QLocale::c().toString(max, 'g', 8) : QLocale::c().toString(max, 'f', max == std::floor(max) ? 0 : 2);
}

} // namespace

std::span<const FileField> FileFields() { return kFields; }

const FileField* FindFileField(QStringView id)
{
    for (const FileField& f : kFields)
        if (id == QLatin1String(f.id))
            return &f;
    return nullptr;
}

const FileField& FileFieldOf(const char* id)
{
    const FileField* field = FindFileField(QString::fromLatin1(id));
    if (!field)
        std::abort();  // a box named a field the table lacks: a fault of the program
    return *field;
}

const FileField& SquadColumnField(int column) { return kFields[static_cast<size_t>(column - 1)]; }

QString FirstUnstorableChar(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            return text.mid(i, 2).toString();
        if (c.isSurrogate())
            return QString(c);
        if (platform::ToCp1252(QString(c)) == "?" && c != QLatin1Char('?'))
            return QString(c);
    }
    return QString();
}

QString FieldEntryText(const FileField& field, const QString& typed)
{
    if (field.kind != FieldKind::Decimal || !typed.contains(QLatin1Char(',')))
        return typed;
    QString text = typed;
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString FieldRefusal(const FileField& field, const QString& before, const QString& after)
{
    // What the box was given to show is not an edit: a stored value stays whole.
    if (after == before)
        return QString();
    const QStringView added = Inserted(before, after);
    const int width = field.width;
    const bool number = field.kind == FieldKind::Whole || field.kind == FieldKind::Decimal;
    if (number) {
        const int decimals = field.kind == FieldKind::Decimal ? field.decimals : 0;
        qsizetype point = -1;
        for (qsizetype i = 0; i < after.size(); ++i) {
            const char16_t c = after[i].unicode();
            if (c >= u'0' && c <= u'9')
                continue;
            if (c == u'.' && decimals > 0 && point < 0) {
                point = i;
                continue;
            }
            return NumberFieldTakes(decimals);
        }
        if (point >= 0 && after.size() - point - 1 > decimals)
            return NumberFieldTakes(decimals);
        if (width > 0 && after.size() > width && after.size() > before.size())
            return QStringLiteral("At most ") + QString::number(width) + QStringLiteral(" characters can be typed here");
        if (!after.isEmpty() && after != QLatin1String(".") && after.toDouble() > field.max)
            return QStringLiteral("The largest number that can be saved here is ") + MaxText(field.max);
        return QString();
    }
    for (qsizetype i = 0; field.mailAddress && i < added.size(); ++i) {
        if (platform::IsMailAddressChar(added[i]))
            continue;
        const bool pair = added[i].isHighSurrogate() && i + 1 < added.size() && added[i + 1].isLowSurrogate();
        const QString shown = added[i] == QLatin1Char(' ') ? QStringLiteral("A blank") : added.mid(i, pair ? 2 : 1).toString();
        return shown + QStringLiteral(" cannot be used in a mail address");
    }
    const QString unstorable = FirstUnstorableChar(added);
    if (!unstorable.isEmpty())
        return unstorable + QStringLiteral(" cannot be saved in the ") +
               (*field.file ? QString::fromLatin1(field.file) : QStringLiteral("program"));
    for (const QChar c : added) {
        if (field.kind == FieldKind::Text && IsLineBreakOrTab(c.unicode()))
            return QStringLiteral("A line break or tab cannot be saved in this box");
        if (field.commaFree && c == QLatin1Char(','))
            return QStringLiteral("A comma cannot be saved in this box");
    }
    if (width > 0 && after.size() > width && after.size() > before.size())
        return QStringLiteral("At most ") + QString::number(width) + QStringLiteral(" characters can be saved here");
    return QString();
}

bool FieldHolds(const FileField& field, const QString& text)
{
    return FieldRefusal(field, QString(), text).isEmpty();
}

int KeptInField(const FileField& field, long long value)
{
    return static_cast<int>(std::clamp<long long>(value, -32768, static_cast<long long>(std::min(field.max, kIntegerMax))));
}
