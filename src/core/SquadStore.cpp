#include "core/SquadStore.h"

#include "core/Generic.h"
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/PlayerValues.h"
#include "core/TeamFile.h"
#include "core/VbConv.h"
#include "fixtures/FixtureFile.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/System.h"

#include <QStringList>
#include <array>
#include <stdexcept>

namespace {

void Log(const char* function, const QString& action)
{
    if (gDebugMode)
        DebugLog(QString::fromLatin1(function), action);
}

constexpr int kColumns = 32;
const QString kSquadHeader = QStringLiteral("[Squad Details]");

// A value that cannot be put into its column stops the open like any run-time fault.
struct RunTimeError {
    int number;
    QString description;
    int column = 0;  // 1-based squad column, once known
};

enum class Col { Integer, Single, Text };

// Column types of a squad line, 1..32 at indexes 0..31.
constexpr std::array<Col, kColumns> kTypes = {
    Col::Integer, Col::Text,    Col::Integer, Col::Integer, Col::Integer, Col::Text,    Col::Text,    Col::Text,
    Col::Integer, Col::Text,    Col::Integer, Col::Integer, Col::Integer, Col::Single,  Col::Single,  Col::Integer,
    Col::Integer, Col::Integer, Col::Integer, Col::Integer, Col::Integer, Col::Integer, Col::Integer, Col::Text,
    Col::Integer, Col::Integer, Col::Integer, Col::Text,    Col::Text,    Col::Text,    Col::Text,    Col::Text};

int ToInt(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    if (v.typeId() == QMetaType::Double) {
        if (auto i = vb::ToInteger(v.toDouble()))
            return *i;
        throw RunTimeError{6, QStringLiteral("Overflow")};
    }
    throw RunTimeError{13, QStringLiteral("Type mismatch")};
}

float ToSingle(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0f : 0.0f;
    // Beyond a Single the value would be saved as "inf", which no later open could read.
    if (v.typeId() == QMetaType::Double) {
        if (!vb::FitsSingle(v.toDouble()))
            throw RunTimeError{6, QStringLiteral("Overflow")};
        return static_cast<float>(v.toDouble());
    }
    throw RunTimeError{13, QStringLiteral("Type mismatch")};
}

QString ToText(const QVariant& v) { return vb::Str(v); }

void FillFromColumnsUnchecked(PlayerRec& p, const std::vector<QVariant>& c);

// As the columns are filled in order, the first that fails is the one named.
void FillFromColumns(PlayerRec& p, const std::vector<QVariant>& c)
{
    for (int i = 0; i < kColumns; ++i) {
        try {
            if (kTypes[i] == Col::Integer)
                ToInt(c[i]);
            else if (kTypes[i] == Col::Single)
                ToSingle(c[i]);
        } catch (RunTimeError& e) {
            e.column = i + 1;
            throw;
        }
    }
    FillFromColumnsUnchecked(p, c);
}

void FillFromColumnsUnchecked(PlayerRec& p, const std::vector<QVariant>& c)
{
    p.PlayerNo = ToInt(c[0]);
    p.Name = platform::ToUpperCp1252(ToText(c[1]));
    p.Age = ToInt(c[2]);
    p.Level = ToInt(c[3]);
    p.BaseLevel = ToInt(c[4]);
    p.Category = ToText(c[5]);
    p.Position = ToText(c[6]);
    p.PlayerType = ToText(c[7]);
    p.Out = ToInt(c[8]);
    p.OutLeft = p.Out;
    p.Status = ToText(c[9]);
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
    p.Nation = ToText(c[23]);
    p.IntCaps = ToInt(c[24]);
    p.IntGoals = ToInt(c[25]);
    p.CaptainGames = ToInt(c[26]);
    p.BWCR = ToText(c[27]);
    p.Discovered = ToText(c[28]);
    p.Column30 = ToText(c[29]);
    p.RiseFade = ToText(c[30]);
    p.XMarker = ToText(c[31]);
}

void FileOpenError(const QString& reason)
{
    platform::MsgBox(QStringLiteral("FILE OPEN ERROR\r\r") + reason + QStringLiteral("\r\rUnable to proceed..."),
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
struct SavedSquad {
    std::vector<PlayerRec> squad;
    QString text;
};
SavedSquad gSavedSquad;

void Renumber()
{
    for (std::size_t i = 0; i < gSquad.size(); ++i)
        gSquad[i].Index = static_cast<int>(i);
}

} // namespace

bool DataOpenTeam()
{
    gIsInternational = false;
    gIsRepresentative = false;
    int absent = 0;

    Log("DataOpenTeam", QStringLiteral("International?"));
    const QString league = platform::ToUpperCp1252(
        IniRead(gTeamFile, QStringLiteral("League"), QStringLiteral("LeagueName"), QStringLiteral("Unknown")));
    if (league == QLatin1String("INTERNATIONAL")) {
        gIsInternational = true;
    } else if (league == QLatin1String("REPRESENTATIVE")) {
        gIsInternational = true;
        gIsRepresentative = true;
    }

    Log("DataOpenTeam", QStringLiteral("Retreive squad"));
    QString text;
    if (!DataTextRetrieve(kSquadHeader, text, true)) {
        FileOpenError(QStringLiteral("Unable to retrieve squad details..."));
        return false;
    }
    text += QStringLiteral("\r\n");
    gSquad.assign(1, PlayerRec{});

    Log("DataOpenTeam", QStringLiteral("Chack for all season injuries"));
    const int physioNo = PlayerReferenceNo(IniRead(gTeamFile, QStringLiteral("Physio"), QStringLiteral("PhysioPlayerNo")));
    Log("DataOpenTeam", QStringLiteral("Finding captain"));
    gCaptainNo = PlayerReferenceNo(IniRead(gTeamFile, QStringLiteral("Team"), QStringLiteral("CaptainPlayerNo")));

    const int matches = GetSessionMatchCount(gSessionNo);
    const int division = TeamDivision();
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();  // the text ends with a line break

    std::vector<QVariant> columns(kColumns, QVariant(0.0));
    for (int c = 0; c < kColumns; ++c)
        if (kTypes[c] == Col::Text)
            columns[c] = QVariant(QString());
    int stored = 0;
    try {
        for (const QString& line : lines) {
            stored = static_cast<int>(gSquad.size()) - 1;
            Log("DataOpenTeam", QStringLiteral("Retreiving player #") + QString::number(stored));
            columns[29] = QStringLiteral("No");
            columns[30] = QStringLiteral("N");
            columns[31] = QStringLiteral("No");
            if (!ParseCsvValues(line, columns)) {
                platform::MsgBox(QStringLiteral("CORRUPTION DETECTED\r\rWarning : I have detected a corruption in "
                                                "player number ") +
                                     QString::number(stored + 1) +
                                     QStringLiteral(". I will attempt to continue but please check your squad carefully!"),
                                 platform::vbExclamation, gAppTitle);
            }
            if (line.trimmed().isEmpty())
                continue;

            PlayerRec p;
            FillFromColumns(p, columns);
            p.Index = static_cast<int>(gSquad.size());
            p.MatchUsage = QString(std::max(0, matches), QLatin1Char(' '));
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
            gSquad.push_back(p);
        }
    } catch (const RunTimeError& e) {
        // The file, player and column are named so that the manager can find the value: the
        // player by his squad number and name as the line holds them, not by the line's place.
        const QString player = ToText(columns[0]).trimmed() + QLatin1Char(' ') + ToText(columns[1]).trimmed();
        FileOpenError(QStringLiteral("Error (") + QString::number(e.number) + QStringLiteral(") ") + e.description +
                      QStringLiteral("\r\rFile : ") + gTeamFile + QStringLiteral("\rPlayer : ") + player +
                      QStringLiteral("\rColumn : ") + QString::number(e.column));
        return false;
    }
    Log("DataOpenTeam", QStringLiteral("Team loaded"));

    Log("DataOpenTeam", QStringLiteral("Checking for international injury"));
    if (absent > 0)
        RepresentativeNotice(absent);
    DataBuildMatchHistory();
    Log("DataOpenTeam", QStringLiteral("Complete"));
    return true;
}

QString SquadLine(const PlayerRec& p)
{
    QString line;
    line.reserve(128);
    bool first = true;
    auto text = [&](const QString& v) {
        if (!first) line += QLatin1Char(',');
        first = false;
        line += v;
    };
    auto whole = [&](int v) { text(QString::number(v)); };
    whole(p.PlayerNo);
    text(p.Name);
    whole(p.Age);
    whole(p.Level);
    whole(p.BaseLevel);
    text(p.Category);
    text(p.Position);
    text(p.PlayerType);
    whole(p.Out);
    text(p.Status);
    whole(p.Played);
    whole(p.Goals);
    whole(p.Dps);
    text(vb::SingleText(p.QualPoints));
    text(vb::SingleText(p.OopPoints));
    whole(p.Wage);
    whole(p.ContractLength);
    whole(p.WageOffer);
    whole(p.OfferLength);
    whole(p.CareerPlayed);
    whole(p.CareerGoals);
    whole(p.RepCaps);
    whole(p.RepGoals);
    text(p.Nation);
    whole(p.IntCaps);
    whole(p.IntGoals);
    whole(p.CaptainGames);
    text(p.BWCR);
    text(p.Discovered);
    text(p.Column30);
    text(p.RiseFade);
    text(p.XMarker);
    return line;
}

namespace {
QString SquadText(const std::vector<PlayerRec>& squad)
{
    QStringList lines;
    for (std::size_t i = 1; i < squad.size(); ++i)
        lines << SquadLine(squad[i]);
    return lines.join(QStringLiteral("\r\n"));
}
} // namespace

bool DataSaveTeam()
{
    if (gSquad != gSavedSquad.squad) {
        gSavedSquad.text = SquadText(gSquad);
        gSavedSquad.squad = gSquad;
    }
    return DataTextSave(kSquadHeader, gSavedSquad.text);
}

bool DataStageSquad(const std::vector<PlayerRec>& squad)
{
    return DataTextStage(kSquadHeader, SquadText(squad), gTeamFile);
}

void ForgetSavedSquad() { gSavedSquad = SavedSquad{}; }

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

namespace {
// Text, then blanks up to the width; a longer text is kept whole.
void AppendPadRight(QString& out, QStringView text, qsizetype width)
{
    out += text;
    if (text.size() < width)
        out.resize(out.size() + width - text.size(), QLatin1Char(' '));
}

// Blanks up to the width, then the text; a longer text is kept whole.
void AppendPadLeft(QString& out, QStringView text, qsizetype width)
{
    if (text.size() < width)
        out.resize(out.size() + width - text.size(), QLatin1Char(' '));
    out += text;
}
} // namespace

void DataPlayerText(PlayerRec& p)
{
    // Made for every player at each open: built in one string, without a copy per column.
    QString t;
    t.reserve(64);
    AppendPadLeft(t, QString::number(p.PlayerNo), 2);
    t += p.PlayerNo == gCaptainNo ? QLatin1Char('C') : QLatin1Char(' ');
    const QChar rf = p.RiseFade.size() == 1 ? platform::ToUpperCp1252(p.RiseFade[0]) : QChar();
    t += (rf == QLatin1Char('R') || rf == QLatin1Char('F')) ? rf : QLatin1Char(' ');
    const QStringView type = QStringView(p.PlayerType).trimmed();
    if (platform::UpperCp1252Equals(type, QLatin1String("STAR")) || platform::UpperCp1252Equals(type, QLatin1String("FUT")))
        t += QLatin1Char('*');
    else if (p.XMarker == QLatin1String("Yes"))
        t += QLatin1Char('X');
    else
        t += QLatin1Char(' ');
    t += p.Name;
    if (t.size() < 20)
        t.resize(20, QLatin1Char(' '));
    t += QLatin1Char(' ');
    AppendPadLeft(t, QString::number(p.Age), 2);
    t += QLatin1Char(' ');
    AppendPadLeft(t, QString::number(p.Level), 2);
    t += QLatin1Char(' ');
    AppendPadRight(t, p.Category, 3);
    t += QLatin1Char(' ');
    AppendPadRight(t, p.Position, 6);
    t += QLatin1Char(' ');
    AppendPadRight(t, p.PlayerType, 4);
    t += QStringLiteral(" [");
    AppendPadRight(t, p.BWCR, 5);
    t += QLatin1Char(']');
    p.DisplayText = t.left(37);
    p.LongText = std::move(t);
}

int PlayerReferenceNo(const QString& reference)
{
    return vb::ToInteger(vb::Val(reference.left(2))).value_or(0);
}

bool ContractDue(const PlayerRec& player)
{
    return player.ContractLength >= 1 && player.ContractLength <= gWagesDue;
}
