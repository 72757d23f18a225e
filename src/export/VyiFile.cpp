#include "export/VyiFile.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "export/ExportStatus.h"
#include "core/PlayerValues.h"
#include "export/MatchLineUp.h"
#include "match/LineTotals.h"
#include "platform/System.h"

#include <cmath>

QString VyiFileName(const QString& leagueName, bool international, int teamNo)
{
    QString prefix = leagueName.left(3).trimmed().toUpper();
    if (prefix.size() < 3 || prefix.contains(QLatin1Char(' ')))
        prefix = QStringLiteral("UNK");
    if (international)
        prefix += QStringLiteral("INT");
    return prefix + QString::number(teamNo) + QStringLiteral(".Vyi");
}

QString FormatVyiPlayer(const QString& stored)
{
    if (stored.size() <= 2)
        return QString();
    const int number = PlayerReferenceNo(stored);
    PlayerRec player;
    if (number <= 0 || !DataGetPlayer(number, player))
        return QString();
    return (QString::number(number).rightJustified(2, QLatin1Char('0')) + player.Name).left(17).leftJustified(17);
}

bool VyiWriter::FormatValue(const QString& value, const QString& type, int width, QString& line, QString* error)
{
    const QString t = type.toUpper();
    if (t == QLatin1String("B")) {
        line = value.trimmed().toUpper() == QLatin1String("YES") ? QStringLiteral("     1") : QStringLiteral("     0");
        return true;
    }
    if (t == QLatin1String("I") || t == QLatin1String("F")) {
        const bool whole = t == QLatin1String("I");
        width = std::max(width, whole ? 1 : 4);
        QString text = value;
        if (vb::IsNumeric(value)) {
            const double number = value.trimmed().toDouble();
            if (whole) {
                // Halves away from zero, as the operator's reader expects.
                const double rounded = std::round(number);
                text = QString::number(static_cast<qint64>(rounded));
            } else {
                text = QString::number(number, 'f', 2);
                if (text == QLatin1String("-0.00"))
                    text = QStringLiteral("0.00");
            }
        }
        if (text.size() > width) {
            if (error)
                *error = text;
            return false;
        }
        line = text.rightJustified(width).toUpper();
        return true;
    }
    width = std::max(width, 0);
    line = value.left(width).leftJustified(width).toUpper();
    return true;
}

void VyiWriter::Field(const QString& key, const QString& value, const QString& type, int width)
{
    if (Failed())
        return;
    QString line;
    QString refused;
    const QString keyLine = key.left(20).toUpper().trimmed();
    if (!FormatValue(value, type, width, line, &refused)) {
        m_error = QStringLiteral("The value '") + refused + QStringLiteral("' of ") + keyLine +
                  QStringLiteral(" does not fit its ") + QString::number(std::max(width, type.toUpper() == QLatin1String("F") ? 4 : 1)) +
                  QStringLiteral(" characters.");
        return;
    }
    m_text += keyLine + QStringLiteral("\r\n") + line + QStringLiteral("\r\n");
}

void VyiWriter::Field(const QString& key, double value, const QString& type, int width)
{
    Field(key, vb::Str(value), type, width);
}

void VyiWriter::End()
{
    if (!Failed())
        m_text += QStringLiteral("EOF\r\n");
}

namespace {

QString Read(const char* key, const QString& fallback = QString())
{
    return IniReadKey(QString::fromLatin1(key), fallback);
}

QString ReadN(const char* key, int n, const QString& fallback = QString())
{
    return IniReadKey(QString::fromLatin1(key) + QString::number(n), fallback);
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

void WriteVyiMatch(VyiWriter& out, int matchNo)
{
    IniSetFile(gTeamFile, QStringLiteral("Match") + QString::number(matchNo));
    out.Field(QStringLiteral("MatchCompetition"), CompetitionCode(Read("Competition"), matchNo), QStringLiteral("T"), 15);
    out.Field(QStringLiteral("MatchOpponent"), Read("Opponent"), QStringLiteral("T"), 15);
    out.Field(QStringLiteral("MatchVenue"), Read("Venue"), QStringLiteral("T"), 15);
    const LineUp lineUp = EvaluateLineUp(matchNo, Read("Team"), 12);
    for (int p = 1; p <= 12; ++p) {
        const LineUpPlace& place = lineUp.places[static_cast<size_t>(p)];
        if (!place.found) {
            out.Field(QStringLiteral("MatchPlayer"), 0, QStringLiteral("I"), 6);
            out.Field(QStringLiteral("MatchArea"), 0, QStringLiteral("I"), 6);
            out.Field(QStringLiteral("MatchLevel"), 0, QStringLiteral("I"), 6);
            for (const char* key : {"MatchCat", "MatchName", "MatchType", "MatchNat"})
                out.Field(QString::fromLatin1(key), QString(), QStringLiteral("T"), 15);
            continue;
        }
        const PlayerRec& player = place.player;
        const bool discovered = player.Discovered == QLatin1String("Yes");
        if (discovered)
            out.Field(QStringLiteral("MatchPlayer"), DataMatchStatus(player, matchNo), QStringLiteral("T"), 6);
        else
            out.Field(QStringLiteral("MatchPlayer"), player.PlayerNo, QStringLiteral("I"), 6);
        out.Field(QStringLiteral("MatchArea"), AreaNumber(place.lineCode), QStringLiteral("I"), 6);
        out.Field(QStringLiteral("MatchLevel"), discovered ? 0 : place.shownLevel, QStringLiteral("I"), 6);
        out.Field(QStringLiteral("MatchCat"), discovered ? QStringLiteral("---") : player.Category, QStringLiteral("T"), 15);
        out.Field(QStringLiteral("MatchName"), player.Name, QStringLiteral("T"), 15);
        out.Field(QStringLiteral("MatchType"), discovered ? player.PlayerType : QString(), QStringLiteral("T"), 15);
        out.Field(QStringLiteral("MatchNat"), discovered ? player.Nation : QString(), QStringLiteral("T"), 15);
    }
    // The squad lookups may have moved the current INI section.
    IniSetFile(gTeamFile, QStringLiteral("Match") + QString::number(matchNo));
    static const char* lineKeys[] = {"GK", "SW", "DF", "MF", "FW"};
    std::array<int, 5> strength = lineUp.totals;
    for (int k = 0; k < 5; ++k)
        out.Field(QStringLiteral("Match%1ST").arg(QLatin1String(lineKeys[k])), strength[static_cast<size_t>(k)], QStringLiteral("I"), 6);
    const bool anyone = lineUp.baseSum != 0;
    // Nothing is read when no one is picked: every entry counts 0.
    auto stored = [&](const QString& key) { return anyone ? IniReadKey(key) : QString(); };
    std::array<match::LineEntries, 5> entries;
    for (int k = 2; k <= 4; ++k) {
        entries[static_cast<size_t>(k)].had = stored(KeyN("HAD/PD", k));
        out.Field(QStringLiteral("Match%1HAD").arg(QLatin1String(lineKeys[k])), match::EntrySent(k, entries[static_cast<size_t>(k)].had), QStringLiteral("I"), 6);
    }
    for (int k = 2; k <= 4; ++k) {
        entries[static_cast<size_t>(k)].captain = stored(KeyN("Captain", k));
        out.Field(QStringLiteral("Match%1CAPT").arg(QLatin1String(lineKeys[k])), match::EntrySent(k, entries[static_cast<size_t>(k)].captain), QStringLiteral("I"), 6);
    }
    for (int k = 0; k <= 4; ++k) {
        entries[static_cast<size_t>(k)].aggression = stored(KeyN("Aggression", k));
        out.Field(QStringLiteral("Match") + QLatin1String(lineKeys[k]) + QStringLiteral("AGG"), match::EntrySent(k, entries[static_cast<size_t>(k)].aggression), QStringLiteral("I"), 6);
    }
    for (int k = 0; k <= 4; ++k) {
        entries[static_cast<size_t>(k)].mps = stored(KeyN("MPs", k));
        out.Field(QStringLiteral("Match") + QLatin1String(lineKeys[k]) + QStringLiteral("MP"), match::EntrySent(k, entries[static_cast<size_t>(k)].mps), QStringLiteral("I"), 6);
    }
    for (int k = 0; k < 5; ++k)
        strength[static_cast<size_t>(k)] = match::LineTotalAddingEntriesSent(k, strength[static_cast<size_t>(k)], entries[static_cast<size_t>(k)]);
    for (int k = 0; k < 5; ++k)
        out.Field(QStringLiteral("Match%1ST").arg(QLatin1String(lineKeys[k])), strength[static_cast<size_t>(k)], QStringLiteral("I"), 6);
    const QString style = anyone ? Read("PlayingStyle", QStringLiteral("None")) : QStringLiteral("None");
    out.Field(QStringLiteral("MatchStyle"), StyleCode(style), QStringLiteral("I"), 6);
    out.Field(QStringLiteral("MatchOffside"), Read("Offside", QStringLiteral("No")), QStringLiteral("B"), 6);
    out.Field(QStringLiteral("MatchZonal"), Read("ZonalMarking", QStringLiteral("No")), QStringLiteral("B"), 6);
    for (int j = 1; j <= 2; ++j) {
        QString marker = ReadN("Marker", j);
        if (marker == QLatin1String("None"))
            marker.clear();
        if (marker.size() >= 2 && lineUp.baseSum >= 1) {
            out.Field(KeyN("MatchMarker", j), FormatVyiPlayer(marker), QStringLiteral("T"), 17);
            out.Field(KeyN("MatchToMark", j), match::EntryWholeNumber(ReadN("Marking", j)), QStringLiteral("I"), 6);
        } else {
            out.Field(KeyN("MatchMarker", j), QString(), QStringLiteral("T"), 17);
            out.Field(KeyN("MatchToMark", j), 0, QStringLiteral("I"), 6);
        }
    }
}

void WriteVyiOrders(VyiWriter& out, int matchCount)
{
    ExportStatus(QStringLiteral("Generating VYI file..."));
    platform::DoEvents();
    const QString T = QStringLiteral("T");
    const QString I = QStringLiteral("I");
    const QString F = QStringLiteral("F");
    const QString B = QStringLiteral("B");

    out.Field(QStringLiteral("VersionNo"), QStringLiteral("Gafferlyv") + ProgramVersionText(), T, 15);
    IniSetFile(gTeamFile, QStringLiteral("League"));
    out.Field(QStringLiteral("LeagueName"), Read("LeagueName", QStringLiteral("Unknown")).toUpper(), T, 15);
    IniSetFile(gTeamFile, QStringLiteral("Team"));
    out.Field(QStringLiteral("TeamName"), Read("TeamName", QStringLiteral("Unknown")), T, 15);
    out.Field(QStringLiteral("TeamNo"), Read("TeamNo", QStringLiteral("0")), I, 6);
    out.Field(QStringLiteral("UserName"), Read("UserName", QStringLiteral("Unknown")), T, 15);
    out.Field(QStringLiteral("SessionNo"), Read("SessionNo", QStringLiteral("0")), I, 6);
    out.Field(QStringLiteral("CashSent"), Read("CashSent", QStringLiteral("0")), F, 6);
    out.Field(QStringLiteral("CaptainPlayerNo"), FormatVyiPlayer(Read("CaptainPlayerNo")), T, 17);
    out.Field(QStringLiteral("CaptainChanged"), Read("CaptainChanged", QStringLiteral("No")), B, 6);
    out.Field(QStringLiteral("PenaltyPlayerNo"), FormatVyiPlayer(Read("PenaltyPlayerNo")), T, 17);

    IniSetFile(gTeamFile, QStringLiteral("Coaching"));
    for (int n = 1; n <= gCoachingSlots; ++n) {
        out.Field(QStringLiteral("CoachPlayerNo"), FormatVyiPlayer(ReadN("CoachPlayerNo", n)), T, 17);
        out.Field(QStringLiteral("CoachPlayerSP"), ReadN("CoachPlayerSP", n, QStringLiteral("0")), F, 6);
        const bool ps = ReadN("CoachPlayerPS", n).toUpper() == QLatin1String("P/S");
        out.Field(QStringLiteral("CoachPlayerPS"), ps ? QStringLiteral("Yes") : QStringLiteral("No"), B, 6);
    }
    out.Field(QStringLiteral("SPS2Cash"), Read("SPS2Cash", QStringLiteral("0")), F, 6);
    out.Field(QStringLiteral("ConvertToCash"), Read("ConvertToCash", QStringLiteral("No")), B, 6);

    IniSetFile(gTeamFile, QStringLiteral("Financial"));
    out.Field(QStringLiteral("TacticalPloys"), Read("TacticalPloys", QStringLiteral("0")), I, 6);
    out.Field(QStringLiteral("SupportersClub"), Read("SupportersClub", QStringLiteral("0")), I, 6);
    out.Field(QStringLiteral("YouthInvest"), Read("YouthInvest", QStringLiteral("0")), I, 6);
    out.Field(QStringLiteral("NewSeats"), Read("NewSeats", QStringLiteral("0")), I, 6);
    out.Field(QStringLiteral("PitchModifications"), Read("PitchModifications", QStringLiteral("No")), B, 6);
    IniSetFile(gTeamFile, QStringLiteral("Physio"));
    out.Field(QStringLiteral("UsePhysio"), Read("UsePhysio", QStringLiteral("No")), B, 6);
    out.Field(QStringLiteral("FixAllSeasonInjury"), FormatVyiPlayer(Read("PhysioPlayerNo")), T, 17);

    IniSetFile(gTeamFile, QStringLiteral("Scouting"));
    for (int n = 1; n <= 2; ++n) {
        out.Field(KeyN("ScoutType", n), ReadN("ScoutType", n, QStringLiteral("Player")), T, 15);
        out.Field(KeyN("ScoutNo", n), ReadN("ScoutNo", n), I, 6);
        out.Field(KeyN("ScoutName", n), ReadN("ScoutName", n), T, 15);
        out.Field(KeyN("ScoutOppNo", n), ReadN("ScoutOppNo", n), I, 6);
        out.Field(KeyN("ScoutOppName", n), ReadN("ScoutOppName", n), T, 15);
        out.Field(KeyN("ScoutVenue", n), ReadN("ScoutVenue", n), T, 15);
        out.Field(KeyN("ScoutInfo", n), ReadN("ScoutInfo", n, QStringLiteral("0")), I, 6);
    }

    IniSetFile(gTeamFile, QStringLiteral("YouthPlayer"));
    out.Field(QStringLiteral("YouthPlayerName"), Read("YouthPlayerName", QStringLiteral("0")), T, 15);
    out.Field(QStringLiteral("YouthPlayerPos"), PositionCode(Read("YouthPlayerPos")), I, 6);
    out.Field(QStringLiteral("YouthPlayerNat"), Read("YouthPlayerNat", QStringLiteral("0")), T, 15);

    int listed = 0;
    for (size_t i = 1; i < gSquad.size() && listed < gWageSlots; ++i) {
        const PlayerRec& player = gSquad[i];
        if (!ContractDue(player))
            continue;
        ++listed;
        out.Field(QStringLiteral("WagePlayer"), QString::number(player.PlayerNo).rightJustified(2, QLatin1Char('0')) + player.Name, T, 17);
        out.Field(QStringLiteral("WageOffer"), player.WageOffer, I, 6);
        out.Field(QStringLiteral("WageLength"), player.OfferLength, I, 6);
    }
    for (; listed < gWageSlots; ++listed) {
        out.Field(QStringLiteral("WagePlayer"), QString(), T, 17);
        out.Field(QStringLiteral("WageOffer"), 0, I, 6);
        out.Field(QStringLiteral("WageLength"), 0, I, 6);
    }

    IniSetFile(gTeamFile, QStringLiteral("Roller"));
    const QString roller = FormatVyiPlayer(Read("RollerPlayerNo"));
    const bool hasRoller = !roller.isEmpty();
    out.Field(QStringLiteral("RollerPlayer"), roller, T, 17);
    out.Field(QStringLiteral("RollerReserve"), hasRoller ? Read("RollerReserve", QStringLiteral("0")) : QStringLiteral("0"), I, 6);
    out.Field(QStringLiteral("RollerLevel"), hasRoller ? Read("RollerLevel", QStringLiteral("0")) : QString(), T, 15);
    out.Field(QStringLiteral("RollerCat"), hasRoller ? Read("RollerCat", QStringLiteral("0")) : QString(), T, 15);
    out.Field(QStringLiteral("RollerType"), hasRoller ? Read("RollerType", QStringLiteral("0")) : QString(), T, 15);
    out.Field(QStringLiteral("RollerAge"), hasRoller ? Read("RollerAge", QStringLiteral("0")) : QStringLiteral("0"), I, 6);
    out.Field(QStringLiteral("RollerPos"), hasRoller ? Read("RollerPos", QStringLiteral("0")) : QString(), T, 15);
    out.Field(QStringLiteral("RollerBWCR"), hasRoller ? Read("RollerBWCR", QStringLiteral("0")) : QString(), T, 15);

    for (size_t i = 1; i < gSquad.size(); ++i)
        gSquad[i].ListedFlag = 0;
    const int matches = gIsInternational ? 1 : matchCount;
    for (int m = 1; m <= matches; ++m)
        WriteVyiMatch(out, m);

    IniSetFile(gTeamFile, QStringLiteral("Auction"));
    for (int n = 1; n <= gAuctionSlots; ++n) {
        out.Field(KeyN("AuctionNo", n), ReadN("AuctionNo", n), I, 6);
        out.Field(KeyN("AuctionBid", n), ReadN("AuctionBid", n), I, 6);
        out.Field(KeyN("AuctionName", n), ReadN("AuctionName", n), T, 15);
        out.Field(KeyN("AuctionUnconditionl", n), ReadN("AuctionUnconditional", n), T, 3);
    }

    IniSetFile(gTeamFile, QStringLiteral("Transfers"));
    for (int n = 1; n <= gTransferSlots; ++n) {
        const QString action = ReadN("TransferAction", n, QStringLiteral("None")).leftJustified(4).left(4).toUpper();
        if (action == QLatin1String("BUY ")) {
            out.Field(KeyN("TransferAction", n), action, T, 4);
            out.Field(KeyN("TransferPlayer", n), ReadN("TransferPlayer", n), T, 18);
            out.Field(KeyN("TransferTeam", n), ReadN("TransferTeam", n), T, 15);
            out.Field(KeyN("TransferCash", n), ReadN("TransferCash", n), I, 6);
            out.Field(KeyN("SellIfStar", n), QStringLiteral("No"), T, 3);
        } else if (action == QLatin1String("SELL")) {
            out.Field(KeyN("TransferAction", n), action, T, 4);
            out.Field(KeyN("TransferPlayer", n), ReadN("TransferPlayer", n), T, 18);
            out.Field(KeyN("TransferTeam", n), ReadN("TransferTeam", n), T, 15);
            out.Field(KeyN("TransferCash", n), ReadN("TransferCash", n), I, 6);
            out.Field(KeyN("SellIfStar", n), ReadN("SellIfStar", n), T, 3);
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
