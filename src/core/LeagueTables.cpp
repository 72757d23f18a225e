/*
 * Loads the league's lookup tables from the settings file named by gIniFile and answers lookups
 * against them. LoadRows reads each table from numbered keys such as Age1, Age2 and so on until
 * the first empty value. It parses each value as CSV, converts it column by column and appends one
 * row after the placeholder at index 0. A parse or number failure throws LoadError, which
 * DataOpenTables turns into a critical message box and a false result. The DataGet functions scan
 * from index 1 and copy the first matching row out.
 */
#include "core/LeagueTables.h"

#include "core/Generic.h"
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"

#include <functional>

namespace {

enum class Col { Integer, Single, Text, Boolean };

void Log(const char* function, const char* action)
{
    if (gDebugMode)
        DebugLog(QString::fromLatin1(function), QString::fromLatin1(action));
}

// A slot of the CSV parser converted to a column's type; nothing when it cannot be.
std::optional<QVariant> Convert(const QVariant& slot, Col col)
{
    // Slots are judged only by type: a Double is a number and a Bool a boolean. Anything else
    // counts as neither, so only a Text column accepts it.
    const bool isNumber = slot.typeId() == QMetaType::Double;
    const bool isBool = slot.typeId() == QMetaType::Bool;
    switch (col) {
    case Col::Integer:
        if (isNumber) {
            // A number that ToInteger refuses yields nothing, which leaves the column's previous
            // value in place.
            if (auto v = vb::ToInteger(slot.toDouble())) return QVariant(*v);
            return std::nullopt;
        }
        // True becomes -1 and false 0, the Visual Basic values for booleans.
        if (isBool) return QVariant(slot.toBool() ? -1 : 0);
        return std::nullopt;
    case Col::Single:
        if (isNumber) return QVariant(static_cast<float>(slot.toDouble()));
        if (isBool) return QVariant(slot.toBool() ? -1.0f : 0.0f);
        return std::nullopt;
    case Col::Text:
        return QVariant(vb::Str(slot));
    case Col::Boolean:
        // Any non-zero number is true, so 2 and -0.5 both give true.
        if (isNumber) return QVariant(slot.toDouble() != 0.0);
        if (isBool) return slot;
        return std::nullopt;
    }
    return std::nullopt;
}

void FailureBox(const QString& tableLine)
{
    platform::MsgBox(QStringLiteral("INITIALISATION FAILURE\r\r") + tableLine +
                         QStringLiteral("\r\rPlease contact Brackenfold for a new initialisation file..."),
                     platform::vbCritical, gAppTitle);
}

// Thrown out of LoadRows and WholeNumberOrFail and caught only in DataOpenTables; line is the text
// the failure box shows.
struct LoadError {
    QString line;  // empty for a fault other than too many values
};

// Reads prefix1, prefix2, ... of the section until an empty value. The working column
// values carry over from row to row: a column a row leaves unset keeps the previous row's value.
void LoadRows(const IniSection& section, const QString& prefix, const std::vector<Col>& cols, const QString& errorLine,
              const std::function<void(const std::vector<QVariant>&)>& store)
{
    // items receives each row's parsed slots; working holds the converted values that carry over
    // from row to row, starting at 0, 0.0, an empty string or false by column type.
    std::vector<QVariant> items(cols.size());
    std::vector<QVariant> working(cols.size());
    for (std::size_t c = 0; c < cols.size(); ++c) {
        switch (cols[c]) {
        case Col::Integer: working[c] = QVariant(0); break;
        case Col::Single: working[c] = QVariant(0.0f); break;
        case Col::Text: working[c] = QVariant(QString()); break;
        case Col::Boolean: working[c] = QVariant(false); break;
        }
    }
    for (int n = 1;; ++n) {
        const QString value = section.Read(prefix + QString::number(n));
        // The first empty value ends the table, so with Age1, Age2 and Age4 present, reading stops
        // after Age2.
        if (value.isEmpty())
            return;
        if (!ParseCsvValues(value, items))
            throw LoadError{errorLine};
        // A slot that Convert refuses is skipped rather than treated as an error; the column keeps
        // the earlier row's value.
        for (std::size_t c = 0; c < cols.size(); ++c)
            if (auto v = Convert(items[c], cols[c]))
                working[c] = *v;
        store(working);
    }
}

int I(const QVariant& v) { return v.toInt(); }
float F(const QVariant& v) { return v.toFloat(); }
QString S(const QVariant& v) { return v.toString(); }
bool B(const QVariant& v) { return v.toBool(); }

// Unlike Convert, this treats text that is not numeric, or a number ToInteger refuses, as an error
// and throws it with an empty line.
int WholeNumberOrFail(const QString& text)
{
    if (!vb::IsNumeric(text))
        throw LoadError{};
    const auto v = vb::ToInteger(vb::Val(text));
    if (!v)
        throw LoadError{};
    return *v;
}

void LoadCodeValues(const IniSection& section, const QString& prefix, const QString& errorLine, std::vector<CodeValueRec>& table)
{
    table.assign(1, CodeValueRec{});
    LoadRows(section, prefix, {Col::Text, Col::Text}, errorLine, [&](const std::vector<QVariant>& w) {
        // Both columns are read as text and the second must be a whole number; a failure here
        // shows the failure box with an empty table line.
        table.push_back(CodeValueRec{S(w[0]), WholeNumberOrFail(S(w[1]))});
    });
}

// Each table is emptied to its placeholder just before it is read. When one throws, the tables
// read before it are complete and those after it keep their earlier contents.
void LoadAllTables()
{
    using C = Col;
    Log("DataOpenTables", "Retrieving ages");
    gAges.assign(1, AgeRec{});
    LoadRows(IniSection(gIniFile, QStringLiteral("Ages")), QStringLiteral("Age"), {C::Integer, C::Integer, C::Integer, C::Integer},
             QStringLiteral("Error parsing ages in initialisation file..."), [](const std::vector<QVariant>& w) {
                 gAges.push_back(AgeRec{I(w[0]), I(w[1]), I(w[2]), I(w[3])});
             });

    Log("DataOpenTables", "Retrieving categories");
    gCategories.assign(1, CategoryRec{});
    LoadRows(IniSection(gIniFile, QStringLiteral("Categories")), QStringLiteral("Cat"), {C::Text, C::Single},
             QStringLiteral("Error parsing categories in initialisation file..."),
             [](const std::vector<QVariant>& w) { gCategories.push_back(CategoryRec{S(w[0]), F(w[1])}); });

    Log("DataOpenTables", "Retrieving positions");
    gPositions.assign(1, PositionRec{});
    LoadRows(IniSection(gIniFile, QStringLiteral("Positions")), QStringLiteral("Pos"),
             {C::Text, C::Single, C::Single, C::Single, C::Boolean, C::Integer, C::Integer, C::Integer, C::Integer,
              C::Integer, C::Single, C::Single, C::Single, C::Single, C::Single},
             QStringLiteral("Error parsing positions in initialisation file..."), [](const std::vector<QVariant>& w) {
                 PositionRec p;
                 p.Code = S(w[0]);
                 p.ValueFactor = F(w[1]);
                 p.CoachingCost = F(w[2]);
                 p.TransferFactor = F(w[3]);
                 p.YouthAllowed = B(w[4]);
                 // Columns 5 to 9 are the five LineFit values and 10 to 14 the matching LineWeight
                 // values; each weight is also added to WeightTotal.
                 for (int k = 0; k < 5; ++k) {
                     p.LineFit[k] = I(w[5 + k]);
                     p.LineWeight[k] = F(w[10 + k]);
                     p.WeightTotal += p.LineWeight[k];
                 }
                 gPositions.push_back(p);
             });

    Log("DataOpenTables", "Player types");
    gPlayerTypes.assign(1, PlayerTypeRec{});
    LoadRows(IniSection(gIniFile, QStringLiteral("Types")), QStringLiteral("Type"), {C::Text, C::Single, C::Integer, C::Single},
             QStringLiteral("Error parsing player types in initialisation file..."),
             [](const std::vector<QVariant>& w) {
                 gPlayerTypes.push_back(PlayerTypeRec{S(w[0]), F(w[1]), I(w[2]), F(w[3])});
             });

    Log("DataOpenTables", "Captain bonuses");
    gCaptainBonuses.assign(1, CaptainBonusRec{});
    LoadRows(IniSection(gIniFile, QStringLiteral("CaptGames")), QStringLiteral("Capt"), {C::Integer, C::Integer},
             QStringLiteral("Error parsing captain bonus in initialisation file..."),
             [](const std::vector<QVariant>& w) { gCaptainBonuses.push_back(CaptainBonusRec{I(w[0]), I(w[1])}); });

    Log("DataOpenTables", "Retrieving competitions");
    gCompetitions.assign(1, CompetitionRec{});
    LoadRows(IniSection(gIniFile, QStringLiteral("Competitions")), QStringLiteral("Comp"), {C::Text, C::Single, C::Single, C::Boolean, C::Integer},
             QStringLiteral("Error parsing competitions in initialisation file..."),
             [](const std::vector<QVariant>& w) {
                 // Competition names are upper-cased in CP1252 on load, and the last field always
                 // starts false.
                 gCompetitions.push_back(
                     CompetitionRec{platform::ToUpperCp1252(S(w[0])), F(w[1]), F(w[2]), B(w[3]), I(w[4]), false});
             });

    Log("DataOpenTables", "Retrieving weather");
    gTemperatureTable.assign(1, TemperatureRec{});
    LoadRows(IniSection(gIniFile, QStringLiteral("Weather")), QStringLiteral("Temp"), {C::Text, C::Integer, C::Integer, C::Integer, C::Integer},
             QStringLiteral("Error parsing temperature in initialisation file..."),
             [](const std::vector<QVariant>& w) {
                 gTemperatureTable.push_back(TemperatureRec{S(w[0]), I(w[1]), I(w[2]), I(w[3]), I(w[4])});
             });
    const IniSection weather(gIniFile, QStringLiteral("Weather"));
    LoadCodeValues(weather, QStringLiteral("Wind"), QStringLiteral("Error parsing wind in initialisation file..."), gWindTable);
    LoadCodeValues(weather, QStringLiteral("Pitch"), QStringLiteral("Error parsing pitch in initialisation file..."),
                   gPitchTable);

    Log("DataOpenTables", "League names");
    gLeagueNames.assign(1, QString());
    const IniSection leagueNames(gIniFile, QStringLiteral("LeagueNames"));
    // League names are plain strings, not CSV. They are read until the first empty value and
    // upper-cased.
    for (int n = 1;; ++n) {
        const QString value = leagueNames.Read(QStringLiteral("LeagueName") + QString::number(n));
        if (value.isEmpty())
            break;
        gLeagueNames.push_back(platform::ToUpperCp1252(value));
    }
    Log("DataOpenTables", "Complete");
}

} // namespace

// Returns false after showing the failure box when any table fails to load; the tables may then be
// only partly filled.
bool DataOpenTables()
{
    try {
        LoadAllTables();
    } catch (const LoadError& e) {
        FailureBox(e.line);
        return false;
    }
    return true;
}

bool DataGetCompetition(const QString& code, CompetitionRec& entry)
{
    Log("DataGetCompetition", "Started");
    for (std::size_t i = 1; i < gCompetitions.size(); ++i) {
        // Names match ignoring case, which suits the upper-cased names stored on load; positions
        // and player types match case-sensitively.
        if (gCompetitions[i].Name.compare(code, Qt::CaseInsensitive) == 0) {
            entry = gCompetitions[i];
            return true;
        }
    }
    return false;
}

bool DataGetPosition(const QString& code, PositionRec& entry)
{
    Log("DataGetPosition", "Started");
    for (std::size_t i = 1; i < gPositions.size(); ++i) {
        if (gPositions[i].Code == code) {
            entry = gPositions[i];
            return true;
        }
    }
    return false;
}

bool DataGetPlayerType(const QString& code, PlayerTypeRec& entry)
{
    Log("DataGetPlayerType", "Started");
    // The code "----" always succeeds with neutral factors of 1, whether or not the table has such
    // a row.
    if (code == QLatin1String("----")) {
        entry = PlayerTypeRec{QStringLiteral("----"), 1.0f, 1, 1.0f};
        return true;
    }
    for (std::size_t i = 1; i < gPlayerTypes.size(); ++i) {
        if (gPlayerTypes[i].Code == code) {
            entry = gPlayerTypes[i];
            return true;
        }
    }
    return false;
}

// Three passes pick the row: an exact age, else the first row older than the age in table order,
// else the first row holding the greatest age. With rows 17, 20 and 18, age 19 gives the 20 row,
// and so does age 25. An empty table gives false and leaves entry untouched.
bool DataGetAge(int age, AgeRec& entry)
{
    Log("DataGetAge", "Started");
    const AgeRec* found = nullptr;
    for (std::size_t i = 1; i < gAges.size() && !found; ++i)
        if (gAges[i].Age == age) found = &gAges[i];
    for (std::size_t i = 1; i < gAges.size() && !found; ++i)
        if (gAges[i].Age > age) found = &gAges[i];
    // Every row is below the age: the first row carrying the greatest age.
    for (std::size_t i = 1; i < gAges.size() && !found; ++i) {
        bool greatest = true;
        for (std::size_t j = 1; j < gAges.size(); ++j)
            if (gAges[j].Age > gAges[i].Age) greatest = false;
        if (greatest) found = &gAges[i];
    }
    if (found)
        entry = *found;
    Log("DataGetAge", "Closed");
    return found != nullptr;
}

int DataCaptBonus(int playerNo, const QVariant& games)
{
    Log("DataCaptBonus", "Started");
    PlayerRec player;
    int result = 0;
    if (DataGetPlayer(playerNo, player)) {
        // An invalid games value means the player's stored CaptainGames. A given value goes
        // through text and Val and becomes 0 when ToInteger refuses it; the result is 0 when the
        // player cannot be read.
        const int count = games.isValid() ? vb::ToInteger(vb::Val(vb::Str(games))).value_or(0) : player.CaptainGames;
        result = DataCaptBonusOf(player, count);
    }
    Log("DataCaptBonus", "Closed");
    return result;
}

// Walks the bonus rows in order and keeps the bonus of the last row whose Games is at most games,
// stopping at the first larger one. With rows (0,1), (5,2) and (10,3), 7 games gives a bonus of 2.
// The age row's CaptainBonus is added when DataGetAge finds one.
int DataCaptBonusOf(const PlayerRec& player, int games)
{
    int bonus = 0;
    for (std::size_t i = 1; i < gCaptainBonuses.size(); ++i) {
        if (gCaptainBonuses[i].Games > games)
            break;
        bonus = gCaptainBonuses[i].Bonus;
    }
    AgeRec age;
    return DataGetAge(player.Age, age) ? age.CaptainBonus + bonus : bonus;
}

void DataGetBWCR(const QString& text, int& first, int& second)
{
    Log("DataGetBWCR", "Started");
    first = 0;
    second = 0;
    // Text such as "12/3" gives 12 and 3; without a slash both stay 0.
    const int slash = text.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        first = vb::ToInteger(vb::Val(text.left(slash))).value_or(0);
        second = vb::ToInteger(vb::Val(text.mid(slash + 1))).value_or(0);
    }
    Log("DataGetBWCR", "Closed");
}
