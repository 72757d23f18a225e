#include "export/CreateRtf.h"

#include "core/Generic.h"
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/PlayerValues.h"
#include "core/SquadStore.h"
#include "core/TeamFile.h"
#include "core/VbConv.h"
#include "export/DatFile.h"
#include "export/ExportStatus.h"
#include "export/MatchLineUp.h"
#include "match/LineTotals.h"
#include "platform/System.h"

namespace {

QString Read(const QString& key, const QString& fallback = QString())
{
    return IniReadKey(key, fallback);
}

QString N(int n)
{
    return QString::number(n);
}

QString VersionText()
{
    return N(GAFFERLY_VERSION_MAJOR) + QLatin1Char('.') + N(GAFFERLY_VERSION_MINOR) + QLatin1Char('.') +
           N(GAFFERLY_VERSION_REVISION);
}

// "7 SMITH" for a stored player reference, "" when it names no squad player.
QString NumberAndName(const QString& stored)
{
    PlayerRec player;
    const int no = PlayerReferenceNo(stored);
    if (no <= 0 || !DataGetPlayer(no, player))
        return QString();
    return N(player.PlayerNo) + QLatin1Char(' ') + player.Name;
}

// The captain line: "N/A" unless a change of captain names a squad player.
QString CaptainText()
{
    IniSetFile(gTeamFile, QStringLiteral("Team"));
    if (Read(QStringLiteral("CaptainChanged"), QStringLiteral("No")).toUpper() != QLatin1String("YES"))
        return QStringLiteral("N/A");
    const QString named = NumberAndName(Read(QStringLiteral("CaptainPlayerNo"), QStringLiteral("00")));
    return named.isEmpty() ? QStringLiteral("N/A") : named;
}

QString LeagueOf(const QString& section)
{
    IniSetFile(gTeamFile, section);
    QString league = Read(QStringLiteral("LeagueName"));
    if (league.isEmpty())
        league = Read(QStringLiteral("League"));
    return league.toUpper();
}

void FillInternationalPage()
{
    ExportStatus(QStringLiteral("Generating Page One..."));
    IniSetFile(gTeamFile, QStringLiteral("Team"));
    SetPageOneTag(Read(QStringLiteral("Division")), QStringLiteral("[Group]"));
    SetPageOneTag(Read(QStringLiteral("TeamNo")) + QLatin1Char(' ') + Read(QStringLiteral("TeamName")), QStringLiteral("[Team]"));
    SetPageOneTag(gUserName, QStringLiteral("[Manager]"));
    SetPageOneTag(Read(QStringLiteral("SessionNo")), QStringLiteral("[Sess]"));
    SetPageOneTag(LeagueOf(QStringLiteral("International")), QStringLiteral("[League]"));
    SetPageOneTag(QStringLiteral("V") + VersionText(), QStringLiteral("[GFVers]"));
    SetPageOneTag(gRtfDatVersion, QStringLiteral("[DatVers]"));
    ExportStatus(QStringLiteral("Generating Match..."));
    IniSetFile(gTeamFile, QStringLiteral("Team"));
    SetPageOneTag(NumberAndName(Read(QStringLiteral("PenaltyPlayerNo"), QStringLiteral(" 0"))), QStringLiteral("[Penalty]"));
    IniSetFile(gTeamFile, QStringLiteral("Physio"));
    SetPageOneTag(Read(QStringLiteral("UsePhysio"), QStringLiteral("No")), QStringLiteral("[Physio]"));
    SetPageOneTag(CaptainText(), QStringLiteral("[Captain]"));
    GenerateRtfMatch(1);
}

void FillCoaching()
{
    IniSetFile(gTeamFile, QStringLiteral("Coaching"));
    bool cashRowPlaced = false;
    for (int i = 1; i <= gCoachingSlots; ++i) {
        QString no, name, sp, ps;
        PlayerRec player;
        const int ref = PlayerReferenceNo(Read(QStringLiteral("CoachPlayerNo") + N(i)));
        if (ref > 0 && DataGetPlayer(ref, player)) {
            no = N(player.PlayerNo);
            name = player.Name;
            sp = Read(QStringLiteral("CoachPlayerSP") + N(i)).trimmed();
            ps = Read(QStringLiteral("CoachPlayerPS") + N(i), QStringLiteral("No")).toUpper() == QLatin1String("P/S")
                     ? QStringLiteral("P/S")
                     : QString();
        } else if (!cashRowPlaced) {
            const double cash = vb::Val(Read(QStringLiteral("SPS2Cash")));
            if (cash > 0) {
                no = QStringLiteral("N/A");
                name = QStringLiteral("SPS To Cash");
                sp = vb::FormatFixed(cash, 2);
                ps = QStringLiteral("N/A");
            }
            cashRowPlaced = true;
        }
        SetPageOneTag(no, QStringLiteral("[cno") + N(i) + QLatin1Char(']'));
        SetPageOneTag(name, QStringLiteral("[cname") + N(i) + QLatin1Char(']'));
        SetPageOneTag(sp, QStringLiteral("[sp") + N(i) + QLatin1Char(']'));
        SetPageOneTag(ps, QStringLiteral("[ps") + N(i) + QLatin1Char(']'));
    }
}

void FillScouting()
{
    IniSetFile(gTeamFile, QStringLiteral("Scouting"));
    const bool teamList = gLeagueTeamNames.size() >= 2;
    for (int k = 1; k <= 2; ++k) {
        QString sname, sven, steam, sinfo;
        const QString name = Read(QStringLiteral("ScoutName") + N(k));
        const bool noTrip = name.isEmpty() || name == QLatin1String("None");
        if (!noTrip) {
            // Without a team list the tab stores the typed names under the same keys.
            const QString type = teamList ? Read(QStringLiteral("ScoutType") + N(k), QStringLiteral("Team")) : QString();
            if (type == QLatin1String("Player")) {
                steam = name;
                sven = QStringLiteral("of");
                sname = Read(QStringLiteral("ScoutOppName") + N(k));
                sinfo = Read(QStringLiteral("ScoutInfo") + N(k), QStringLiteral("0"));
            } else {
                sname = name;
                sven = Read(QStringLiteral("ScoutVenue") + N(k));
                steam = Read(QStringLiteral("ScoutOppName") + N(k));
                sinfo = Read(QStringLiteral("ScoutInfo") + N(k));
            }
        }
        SetPageOneTag(sname, QStringLiteral("[sname") + N(k) + QLatin1Char(']'));
        SetPageOneTag(sven, QStringLiteral("[sven") + N(k) + QLatin1Char(']'));
        SetPageOneTag(steam, QStringLiteral("[steam") + N(k) + QLatin1Char(']'));
        SetPageOneTag(sinfo, QStringLiteral("[sinfo") + N(k) + QLatin1Char(']'));
    }
}

void FillContracts()
{
    int row = 0;
    for (size_t i = 1; i < gSquad.size() && row < gWageSlots; ++i) {
        const PlayerRec& player = gSquad[i];
        if (!ContractDue(player))
            continue;
        ++row;
        SetPageOneTag(player.Name, QStringLiteral("[nname") + N(row) + QLatin1Char(']'));
        SetPageOneTag(N(player.WageOffer), QStringLiteral("[nwag") + N(row) + QLatin1Char(']'));
        SetPageOneTag(N(player.OfferLength), QStringLiteral("[nsess") + N(row) + QLatin1Char(']'));
    }
    for (++row; row <= gWageSlots; ++row) {
        SetPageOneTag(QString(), QStringLiteral("[nname") + N(row) + QLatin1Char(']'));
        SetPageOneTag(QString(), QStringLiteral("[nwag") + N(row) + QLatin1Char(']'));
        SetPageOneTag(QString(), QStringLiteral("[nsess") + N(row) + QLatin1Char(']'));
    }
}

void FillAuctionsAndTransfers()
{
    IniSetFile(gTeamFile, QStringLiteral("auction"));
    for (int i = 1; i <= gAuctionSlots; ++i) {
        SetPageOneTag(Read(QStringLiteral("AuctionNo") + N(i)).trimmed(), QStringLiteral("[ano") + N(i) + QLatin1Char(']'));
        SetPageOneTag(Read(QStringLiteral("AuctionBid") + N(i)).trimmed(), QStringLiteral("[abid") + N(i) + QLatin1Char(']'));
        SetPageOneTag(Read(QStringLiteral("AuctionName") + N(i)).trimmed(), QStringLiteral("[aname") + N(i) + QLatin1Char(']'));
    }
    IniSetFile(gTeamFile, QStringLiteral("Transfers"));
    for (int i = 1; i <= gTransferSlots; ++i) {
        const QString action = Read(QStringLiteral("TransferAction") + N(i)).toUpper();
        const QString player = Read(QStringLiteral("TransferPlayer") + N(i));
        const QString team = Read(QStringLiteral("TransferTeam") + N(i)).trimmed();
        QString sell, buy, name = player;
        if (action == QLatin1String("BUY")) {
            sell = team;
            buy = gTeamName;
        } else if (action == QLatin1String("SELL")) {
            sell = gTeamName;
            buy = team;
            PlayerRec record;
            const int no = PlayerReferenceNo(player.isEmpty() ? QStringLiteral(" 0") : player);
            name = no > 0 && DataGetPlayer(no, record) ? record.Name : QString();
        }
        SetPageOneTag(sell, QStringLiteral("[tsell") + N(i) + QLatin1Char(']'));
        SetPageOneTag(buy, QStringLiteral("[tbuy") + N(i) + QLatin1Char(']'));
        SetPageOneTag(name, QStringLiteral("[tname") + N(i) + QLatin1Char(']'));
        SetPageOneTag(Read(QStringLiteral("TransferCash") + N(i)).trimmed(), QStringLiteral("[tcash") + N(i) + QLatin1Char(']'));
    }
}

void FillFreeText(const QString& header, const QString& tag)
{
    QString text;
    DataTextRetrieve(header, text, false);
    SetPageOneRtf(text.size() < 3 ? QString() : TextToRtfParagraphs(header, text), tag);
}

void FillClubPageOne()
{
    ExportStatus(QStringLiteral("Generating Page One..."));
    IniSetFile(gTeamFile, QStringLiteral("Team"));
    SetPageOneTag(Read(QStringLiteral("Division")), QStringLiteral("[div]"));
    SetPageOneTag(Read(QStringLiteral("TeamNo")) + QLatin1Char(' ') + Read(QStringLiteral("TeamName")), QStringLiteral("[team]"));
    SetPageOneTag(gUserName, QStringLiteral("[man]"));
    SetPageOneTag(Read(QStringLiteral("SessionNo")), QStringLiteral("[session]"));
    SetPageOneTag(Read(QStringLiteral("CashSent"), QStringLiteral("0.00")), QStringLiteral("[gmcash]"));
    SetPageOneTag(LeagueOf(QStringLiteral("League")), QStringLiteral("[league]"));

    FillCoaching();

    IniSetFile(gTeamFile, QStringLiteral("Physio"));
    PlayerRec restored;
    const int physioNo = PlayerReferenceNo(Read(QStringLiteral("PhysioPlayerNo")));
    if (physioNo > 0 && DataGetPlayer(physioNo, restored))
        SetPageOneTag(QStringLiteral("RESTORE (") + N(restored.PlayerNo) + QStringLiteral(") ") + restored.Name +
                          QStringLiteral(" using 2 PP's"),
                      QStringLiteral("[rejuv]"));
    else
        SetPageOneTag(QStringLiteral("NO PLAYER RESTORATION..."), QStringLiteral("[rejuv]"));

    IniSetFile(gTeamFile, QStringLiteral("Financial"));
    SetPageOneTag(Read(QStringLiteral("TacticalPloys"), QStringLiteral("0")), QStringLiteral("[scoutcash]"));

    FillScouting();
    FillContracts();
    FillAuctionsAndTransfers();

    FillFreeText(QStringLiteral("[Managerial Statement]"), QStringLiteral("[manstat]"));
    FillFreeText(QStringLiteral("[Press Messages]"), QStringLiteral("[pressmess]"));
    FillFreeText(QStringLiteral("[Message to GM]"), QStringLiteral("[messgm]"));

    IniSetFile(gTeamFile, QStringLiteral("Roller"));
    PlayerRec roller;
    const int rollerNo = PlayerReferenceNo(Read(QStringLiteral("RollerPlayerNo")));
    if (rollerNo > 0 && DataGetPlayer(rollerNo, roller))
        SetPageOneTag(roller.LongText + QStringLiteral(" Reserve = ") + Read(QStringLiteral("RollerReserve"), QStringLiteral("0")) +
                          QStringLiteral(" K"),
                      QStringLiteral("[auction]"));
    else
        SetPageOneTag(QStringLiteral("None"), QStringLiteral("[auction]"));

    IniSetFile(gIniFile, QStringLiteral("Contacts"));
    SetPageOneTag(QStringLiteral("RETURN : ") + Read(QStringLiteral("Return"), DefaultReturnAddress()), QStringLiteral("[address]"));
    SetPageOneTag(Read(QStringLiteral("Contact"), DefaultContactLine()), QStringLiteral("[email]"));

    SetPageOneTag(QStringLiteral("Created by Gafferly - v") + VersionText() + QStringLiteral(" - Dat Engine : ") + gRtfDatVersion,
                  QStringLiteral("[vers]"));
}

void FillClubPageTwo()
{
    ExportStatus(QStringLiteral("Generating Page Two..."));
    IniSetFile(gTeamFile, QStringLiteral("Team"));
    SetPageTwoTag(NumberAndName(Read(QStringLiteral("PenaltyPlayerNo"), QStringLiteral(" 0"))), QStringLiteral("[penalty]"));
    IniSetFile(gTeamFile, QStringLiteral("Physio"));
    SetPageTwoTag(Read(QStringLiteral("UsePhysio"), QStringLiteral("No")), QStringLiteral("[physio]"));
    IniSetFile(gTeamFile, QStringLiteral("Financial"));
    SetPageTwoTag(Read(QStringLiteral("YouthInvest"), QStringLiteral("0")) + QStringLiteral(" k"), QStringLiteral("[youth]"));
    const QString support = Read(QStringLiteral("SupportersClub"), QStringLiteral("0"));
    const QString seats = Read(QStringLiteral("NewSeats"), QStringLiteral("0"));
    const QString pitch = Read(QStringLiteral("PitchModifications"), QStringLiteral("No"));
    IniSetFile(gTeamFile, QStringLiteral("YouthPlayer"));
    SetPageTwoTag(Read(QStringLiteral("YouthPlayerName")), QStringLiteral("[yname]"));
    SetPageTwoTag(Read(QStringLiteral("YouthPlayerNat")), QStringLiteral("[ynat]"));
    SetPageTwoTag(Read(QStringLiteral("YouthPlayerPos")), QStringLiteral("[ypos]"));
    SetPageTwoTag(support + QStringLiteral(" k"), QStringLiteral("[support]"));
    SetPageTwoTag(vb::Val(seats) == 0 ? QStringLiteral("None") : seats, QStringLiteral("[ground]"));
    SetPageTwoTag(pitch, QStringLiteral("[pitch]"));
    SetPageTwoTag(CaptainText(), QStringLiteral("[capt]"));
}

struct MatchTags {
    // Tag of a cell: league blocks carry the match number, the international page fixed names.
    bool international = false;
    int matchNo = 0;
    void Set(const QString& value, const QString& tag) const
    {
        if (international)
            SetPageOneTag(value, tag);
        else
            SetMatchTag(value, tag, matchNo);
    }
};

void FillLineCells(const MatchTags& tags, const LineUp& lineUp)
{
    const bool intl = tags.international;
    const QString m = intl ? QString() : QLatin1Char('[') + N(tags.matchNo);
    auto tag = [&](const QString& leagueSuffix, const QString& intlTag) { return intl ? intlTag : m + leagueSuffix; };
    const bool show = lineUp.baseSum != 0;
    std::array<match::LineEntries, 5> entries;
    auto offside = [] { return IniReadKey(QStringLiteral("Offside"), QStringLiteral("No")) == QLatin1String("Yes"); };
    for (int k = 0; k < 5; ++k) {
        QString v = show ? N(lineUp.totals[static_cast<size_t>(k)]) : QString();
        if (show && k == 1 && offside())
            v = QStringLiteral("OFF");
        tags.Set(v, tag(QStringLiteral("s%1]").arg(k + 1), QStringLiteral("[ST%1]").arg(k + 1)));
    }
    for (int k = 2; k <= 4; ++k) {
        const QString stored = IniReadKey(QStringLiteral("HAD/PD") + N(k));
        entries[static_cast<size_t>(k)].had = stored;
        tags.Set(show ? stored : QString(), tag(QStringLiteral("a%1]").arg(k + 1), QStringLiteral("[HAD%1]").arg(k - 1)));
    }
    for (int k = 2; k <= 4; ++k) {
        const QString stored = IniReadKey(QStringLiteral("Captain") + N(k));
        entries[static_cast<size_t>(k)].captain = stored;
        tags.Set(show ? stored : QString(), tag(QStringLiteral("e%1]").arg(k + 1), QStringLiteral("[CAP%1]").arg(k - 1)));
    }
    for (int k = 0; k <= 4; ++k) {
        const QString stored = IniReadKey(QStringLiteral("Aggression") + N(k));
        entries[static_cast<size_t>(k)].aggression = stored;
        tags.Set(show ? stored : QString(), tag(QStringLiteral("f%1]").arg(k + 1), QStringLiteral("[AGG%1]").arg(k + 1)));
    }
    for (int k = 0; k <= 4; ++k) {
        const QString stored = IniReadKey(QStringLiteral("MPs") + N(k));
        entries[static_cast<size_t>(k)].mps = stored;
        tags.Set(show ? stored : QString(), tag(QStringLiteral("i%1]").arg(k + 1), QStringLiteral("[MP%1]").arg(k + 1)));
    }
    for (int k = 0; k < 5; ++k) {
        const int total = match::LineTotalAddingEachEntry(k, lineUp.totals[static_cast<size_t>(k)], entries[static_cast<size_t>(k)]);
        QString v = show ? N(total) : QString();
        if (show && k == 1 && offside())
            v = QStringLiteral("OFF");
        tags.Set(v, tag(QStringLiteral("j%1]").arg(k + 1), QStringLiteral("[FT%1]").arg(k + 1)));
    }
    tags.Set(show ? IniReadKey(QStringLiteral("PlayingStyle"), QStringLiteral("None...")) : QString(),
             tag(QStringLiteral("style]"), QStringLiteral("[Style]")));
    for (int j = 1; j <= 2; ++j) {
        QString marker = IniReadKey(QStringLiteral("Marker") + N(j));
        if (marker == QLatin1String("None"))
            marker.clear();
        const QString marking = IniReadKey(QStringLiteral("Marking") + N(j));
        const bool marks = marker.size() >= 2 && lineUp.baseSum > 0;
        if (intl) {
            tags.Set(marker, QStringLiteral("[Marker%1]").arg(j));
            tags.Set(marks ? marking : QString(), QStringLiteral("[Mark%1]").arg(j));
        } else {
            tags.Set(marks ? QStringLiteral("No: ") + marker.left(2) + QStringLiteral(" to mark ") + marking : QString(),
                     m + QStringLiteral("mark%1]").arg(j));
        }
    }
    tags.Set(IniReadKey(QStringLiteral("ZonalMarking"), QStringLiteral("No")), tag(QStringLiteral("zonal]"), QStringLiteral("[Zonal]")));
}

} // namespace

QString DefaultReturnAddress()
{
    return QStringLiteral("Brackenfold Games, Unit 7 Tollgate Yard, Marrow Lane, Quillingford, QF7 2XL");
}

QString DefaultContactLine()
{
    return QStringLiteral("Tel: 01632 960418 (Mon-Fri 10am-4pm)  E-mail: orders@brackenfold.example");
}

void GenerateRtfMatch(int matchNo)
{
    const bool intl = gIsInternational;
    const int places = intl ? 16 : 12;
    const bool sameTeam = !intl && matchNo > 1 && DataCheckPreviousTeam(matchNo);
    IniSetFile(gTeamFile, QStringLiteral("Match") + N(matchNo));
    const MatchTags tags{intl, matchNo};
    const QString m = QLatin1Char('[') + N(matchNo);
    if (intl) {
        tags.Set(IniReadKey(QStringLiteral("Opponent")), QStringLiteral("[Opponent]"));
        tags.Set(IniReadKey(QStringLiteral("Venue")), QStringLiteral("[Venue]"));
    } else {
        tags.Set(IniReadKey(QStringLiteral("Competition")), m + QStringLiteral("comp]"));
        tags.Set(IniReadKey(QStringLiteral("Opponent")), m + QStringLiteral("opp]"));
        tags.Set(IniReadKey(QStringLiteral("Venue")), m + QStringLiteral("venue]"));
    }
    const LineUp lineUp = EvaluateLineUp(matchNo, IniReadKey(QStringLiteral("Team")), places);
    IniSetFile(gTeamFile, QStringLiteral("Match") + N(matchNo));
    for (int r = 1; r <= places; ++r) {
        const LineUpPlace& place = lineUp.places[static_cast<size_t>(r)];
        const QString c = QString(DigitChar(r));
        QString no, pos, name, level, cat;
        if (place.found) {
            const PlayerRec& p = place.player;
            if (sameTeam) {
                if (r == 6)
                    name = QStringLiteral("Same Team As");
                else if (r == 7)
                    name = QStringLiteral("Match #") + N(matchNo - 1);
            } else if (p.Discovered == QLatin1String("Yes")) {
                no = DataMatchStatus(p, matchNo);
                pos = LineName(place.lineCode);
                name = p.Name;
                level = p.PlayerType;
                cat = p.Nation;
            } else {
                no = N(p.PlayerNo);
                pos = LineName(place.lineCode);
                name = p.Name;
                level = N(place.shownLevel);
                cat = p.Category;
            }
        }
        if (intl) {
            tags.Set(no, QStringLiteral("[pNo") + c + QLatin1Char(']'));
            if (r <= 11)
                tags.Set(pos, QStringLiteral("[pPos") + c + QLatin1Char(']'));
            tags.Set(name, QStringLiteral("[pName") + c + QLatin1Char(']'));
            tags.Set(level, QStringLiteral("[pLv") + c + QLatin1Char(']'));
            tags.Set(cat, QStringLiteral("[pCat") + c + QLatin1Char(']'));
        } else {
            tags.Set(no, m + QLatin1Char('n') + c + QLatin1Char(']'));
            if (r <= 11)
                tags.Set(pos, m + QLatin1Char('p') + c + QLatin1Char(']'));
            tags.Set(name, m + QStringLiteral("name") + c + QLatin1Char(']'));
            tags.Set(level, m + QLatin1Char('l') + c + QLatin1Char(']'));
            tags.Set(cat, m + QLatin1Char('c') + c + QLatin1Char(']'));
        }
    }
    IniSetFile(gTeamFile, QStringLiteral("Match") + N(matchNo));
    FillLineCells(tags, lineUp);
}

void ClearRtfMatch(int matchNo)
{
    const QString m = QLatin1Char('[') + N(matchNo);
    auto blank = [&](const QString& suffix) { SetMatchTag(QString(), m + suffix, matchNo); };
    blank(QStringLiteral("comp]"));
    blank(QStringLiteral("opp]"));
    blank(QStringLiteral("venue]"));
    for (int r = 1; r <= 12; ++r) {
        const QString c = QString(DigitChar(r));
        blank(QLatin1Char('n') + c + QLatin1Char(']'));
        if (r <= 11)
            blank(QLatin1Char('p') + c + QLatin1Char(']'));
        blank(QStringLiteral("name") + c + QLatin1Char(']'));
        blank(QLatin1Char('l') + c + QLatin1Char(']'));
        blank(QLatin1Char('c') + c + QLatin1Char(']'));
    }
    for (int k = 1; k <= 5; ++k)
        blank(QStringLiteral("s%1]").arg(k));
    for (int k = 3; k <= 5; ++k)
        blank(QStringLiteral("a%1]").arg(k));
    for (int k = 3; k <= 5; ++k)
        blank(QStringLiteral("e%1]").arg(k));
    for (const char* stem : {"f", "i", "j"})
        for (int k = 1; k <= 5; ++k)
            blank(QString::fromLatin1(stem) + QStringLiteral("%1]").arg(k));
    blank(QStringLiteral("style]"));
    blank(QStringLiteral("mark1]"));
    blank(QStringLiteral("mark2]"));
    blank(QStringLiteral("zonal]"));
}

void GenerateRtfPages(int matchCount)
{
    if (gIsInternational) {
        FillInternationalPage();
        return;
    }
    FillClubPageOne();
    FillClubPageTwo();
    for (size_t i = 1; i < gSquad.size(); ++i)
        gSquad[i].ListedFlag = 0;
    for (int m = 1; m <= matchCount; ++m)
        GenerateRtfMatch(m);
    int last = 0;
    if (matchCount <= 2)
        last = 3;
    else if (matchCount >= 4 && matchCount <= 6)
        last = 7;
    for (int m = matchCount + 1; m <= last; ++m)
        ClearRtfMatch(m);
}
