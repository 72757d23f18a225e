// The squad copy a match is picked from, and the orders a match section keeps beside its team:
// shared by the club's Match tab and the representative squad's match tab.
#include "match/SelectionBoard.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/Qualification.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "fixtures/FixtureFile.h"
#include "match/TeamTemplates.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"

#include <algorithm>

namespace match {

namespace {

// Reads one key of the open team file, giving the fallback when the key is absent.
QString Read(const QString& section, const QString& key, const QString& fallback = QString())
{
    return IniRead(gTeamFile, section, key, fallback);
}

// The team file's section for a match number: match 3 reads and writes "Match3".
QString Section(int matchNo) { return QStringLiteral("Match") + QString::number(matchNo); }

const char* const kAssistantTitle = "Message from assistant manager";

// Callers pass the negation of newSchoolboy, so the sentence is added only under discovery rules
// when no squad schoolboy still has base level 0.
QString SchoolboySentence(bool noNewSchoolboy)
{
    return noNewSchoolboy
               ? QStringLiteral("\r\rWe could discover a schoolboy but remember VY rules mean you don't need to do this.")
               : QString();
}

} // namespace

// Takes the first item that starts with the text, ignoring case, so "  None" can match at index 0.
// Empty text or no match leaves the index at -1, which counts as no selection.
void SelectionBoard::SelectByText(ComboState& combo, const QString& text)
{
    combo.Index = -1;
    if (text.isEmpty())
        return;
    for (int i = 0; i < combo.Items.size(); ++i) {
        if (combo.Items[i].startsWith(text, Qt::CaseInsensitive)) {
            combo.Index = i;
            return;
        }
    }
}

// Adds to the captain's stored CaptainGames one game for each earlier match section that has both
// a team and an opponent and in which DataDidHePlay finds him. For example, 5 stored and matches 1
// and 2 played gives 7 for match 3. Returns -1 when the captain's record cannot be found.
int CaptainGamesBefore(int matchNo)
{
    PlayerRec captain;
    if (!DataGetPlayer(gCaptainNo, captain))
        return -1;
    int games = captain.CaptainGames;
    for (int m = 1; m < matchNo; ++m) {
        const IniSectionReader match(gTeamFile, Section(m));
        const QString team = match.Read(QStringLiteral("Team"));
        const QString opponent = match.Read(QStringLiteral("Opponent"));
        if (!team.isEmpty() && !opponent.isEmpty() && DataDidHePlay(gCaptainNo, team) != 0)
            ++games;
    }
    return games;
}

// Builds a level-1 loan record named after the position code and returns its squad number. The
// number comes from gSquad, the global squad, not from the match copy.
int SelectionBoard::AddLoanPlayer(const QString& positionCode)
{
    PlayerRec p;
    p.PlayerNo = LoanPlayerNumber(gSquad);
    p.Name = QStringLiteral("N/L ") + positionCode;
    p.Age = 19;
    p.Level = p.BaseLevel = 1;
    p.Category = p.PlayerType = QStringLiteral("---");
    p.Position = positionCode;
    p.ContractLength = 16;
    p.Nation = QStringLiteral("N/A");
    p.BWCR = QStringLiteral("--/--");
    p.Discovered = p.XMarker = QStringLiteral("No");
    p.RiseFade = QStringLiteral("N");
    DataPlayerText(p);
    AddToSquads(p);
    return p.PlayerNo;
}

// The match copy is taken after DataPlayerAdd, so anything that call sets on the record is carried
// into the copy. The copy's Index is its place in Squad, and line -1 puts him in the squad list.
void SelectionBoard::AddToSquads(PlayerRec& player)
{
    DataPlayerAdd(player);
    PlayerRec copy = player;
    copy.Index = static_cast<int>(Squad.size());
    copy.Picked = false;
    copy.Line = -1;
    Squad.push_back(copy);
}

void SelectionBoard::AddDiscoveredPlayer(PlayerRec player)
{
    // Squad.back() is the copy AddToSquads has just appended.
    AddToSquads(player);
    // Listed when the filter shows him; he is not picked.
    ReturnToList(Squad.back());
}

// Rebuilds the match squad from gSquad and works out the MPs still available. When fewer than
// eleven can play, it adds loan players (a keeper first, then utility players, then a sweeper if
// none is listed) and tells the manager the cost. Under discovery rules, players the league still
// lets him discover count towards the eleven.
void SelectionBoard::PrepareMatchSquad(bool discoveryRules)
{
    AutoSelecting = true;

    // For example, MPS 40 with match 1 of the session spending 10 and 5 leaves 25 for match 2. The
    // value is rounded halves to even, kept at 0 or above, and shown capped at gMaxMP.
    double mps = vb::Val(Read(QStringLiteral("Team"), QStringLiteral("MPS"), QStringLiteral("0")));
    // Every match the session sends spends from the same MPs, a cup tie beyond the league's included.
    for (int m = 1; m <= GetSessionOrderSections(gSessionNo); ++m) {
        if (m == gMatchNo)
            continue;
        const IniSectionReader match(gTeamFile, Section(m));
        for (int i = 0; i < 5; ++i)
            mps -= vb::Val(match.Read(QStringLiteral("MPs") + QString::number(i), QStringLiteral("0")));
    }
    const int mpsLeft = std::max(0, vb::ClampToInt(vb::RoundHalfEven(mps)));
    labAggAvail.Text = QString::number(gMaxAggression);
    labMpAvail.Text = QString::number(std::min(mpsLeft, gMaxMP));

    // The marker rows reset to "  None" with no mark type; AutoSelecting is set while they change.
    for (int row = 1; row <= 2; ++row) {
        cboMarker[row].Items = {QStringLiteral("  None")};
        cboMarker[row].Index = 0;
        cboMarkType[row].Items = {QStringLiteral("Normal player"), QStringLiteral("MF/A,MF/D,MF/G"),
                                  QStringLiteral("MF/A/D")};
        cboMarkType[row].Index = -1;
    }

    // Slot 0 stays a blank record so that real players start at index 1, as they do in gSquad.
    Squad.assign(1, PlayerRec{});
    AutoSelecting = false;

    int fit = 0;
    bool keeper = false;
    for (std::size_t i = 1; i < gSquad.size(); ++i) {
        PlayerRec p = gSquad[i];
        const QString type = platform::ToUpperCp1252(p.PlayerType.trimmed());
        bool available = true;
        // An unqualified schoolboy's check decides both his level and whether he is available. An
        // apprentice's check runs on a copy, and only the level it gives is kept. Anyone else with
        // OOP points may have his position changed by his check.
        if (type == QLatin1String("SBY")) {
            if (p.Level == 0) {
                int level = 0;
                DataCheckSchoolboy(p, gMatchNo, available, level);
                p.Level = level;
                DataPlayerText(p);
            }
        } else if (type == QLatin1String("APP")) {
            if (p.Level == 0) {
                int level = 0;
                PlayerRec check = p;
                DataCheckApprentice(check, gMatchNo, level);
                p.Level = level;
                if (level != 0)
                    DataPlayerText(p);
            }
        } else if (p.OopPoints != 0.0f) {
            QString position = p.Position;
            DataCheckOOP(p, gMatchNo, position);
            if (position != p.Position) {
                p.Position = position;
                DataPlayerText(p);
            }
        }
        // A player whose OutLeft reaches this match number is out.
        if (p.OutLeft >= gMatchNo)
            available = false;
        if (!available)
            continue;
        p.Index = static_cast<int>(Squad.size());
        p.Picked = false;
        p.Line = -1;
        Squad.push_back(p);
        // A schoolboy still at level 0 is listed but not counted as fit. At most one goalkeeper is
        // counted.
        if (type == QLatin1String("SBY") && p.Level == 0)
            continue;
        if (p.Position == QLatin1String("GK")) {
            if (!keeper) {
                keeper = true;
                ++fit;
            }
        } else {
            ++fit;
        }
    }
    // This checks the match copy, loan players included; it is called only after the loan players
    // are added.
    auto hasSweeper = [this] {
        for (std::size_t i = 1; i < Squad.size(); ++i)
            if (Squad[i].Position == QLatin1String("SW"))
                return true;
        return false;
    };

    CaptainGames = CaptainGamesBefore(gMatchNo);

    // The line totals are cleared before any early return, so every path starts from empty totals.
    LineCount = {};
    LineContributors = {};
    BWSum = {};
    CRSum = {};

    // Without an open team there is no squad to field and nobody to ask.
    if ((fit >= 11 && keeper) || gTeamFile.isEmpty()) {
        SelectFilter(0);
        return;
    }

    int allowance = 0;
    bool newSchoolboy = true;  // no sentence about discovering a schoolboy
    if (discoveryRules) {
        int unqualifiedApps = 0;
        newSchoolboy = false;
        for (std::size_t i = 1; i < gSquad.size(); ++i) {
            const QString type = platform::ToUpperCp1252(gSquad[i].PlayerType.trimmed());
            if (type == QLatin1String("APP") && gSquad[i].BaseLevel == 0)
                ++unqualifiedApps;
            if (type == QLatin1String("SBY") && gSquad[i].BaseLevel == 0)
                newSchoolboy = true;
        }
        // For example, gMaxApp 3 with 1 discovered and gMaxUnqualApp 2 with 1 unqualified
        // apprentice gives min(2, 1) = 1 player who can still be discovered.
        const int discovered =
            vb::ClampToInt(vb::Val(Read(QStringLiteral("Team"), QStringLiteral("Discovered"), "0")));
        // More discovered or unqualified than the league allows leaves nothing to discover.
        allowance = std::max(0, std::min(gMaxApp - discovered, gMaxUnqualApp - unqualifiedApps));
    }

    // This returns before the keeper check, so when discovery can make up the eleven, no loan
    // keeper is added even if there is no keeper.
    if (allowance > 0 && fit + allowance >= 11) {
        SelectFilter(0);
        return;
    }
    if (!keeper) {
        platform::MsgBox(
            QStringLiteral("WE HAVEN'T GOT A GOALKEEPER\r\r"
                           "Boss, looks like we have a major problem. We do not have a goalkeeper available for this "
                           "fixture!!\r\r"
                           "As I could see that you were really busy I rang around the local non-league teams and have "
                           "managed to find a loan keeper. I have paid the non-league team 240k and confirmed that he is "
                           "available to play on Saturday. \r\r"
                           "He's not brilliant but I think he will do OK. I figure he's about a level one.") +
                SchoolboySentence(!newSchoolboy),
            platform::vbExclamation, QString::fromLatin1(kAssistantTitle));
        AddLoanPlayer(QStringLiteral("GK"));
        ++fit;
        keeper = true;
    }
    // The loan keeper may have been the only player missing.
    if (fit + allowance >= 11) {
        SelectFilter(0);
        return;
    }

    QString discover;
    if (allowance == 0)
        discover = QStringLiteral("and can't discover any players. ");
    else if (allowance == 1)
        discover = QStringLiteral("and can only discover one player. ");
    else
        discover = QStringLiteral("and can only discover ") + QString::number(allowance) + QStringLiteral(" players. ");
    // Each missing player costs 120k: with 8 fit and 1 to discover, (11 - 8 - 1) x 120 = 240.
    const int cost = (11 - fit - allowance) * 120;
    platform::MsgBox(
        QStringLiteral("WE HAVEN'T GOT ENOUGH PLAYERS\r\r"
                       "Boss, looks like we have a major problem. We don't have enough players for this match!!! "
                       "We only have ") +
            QString::number(fit) + QStringLiteral(" fit players available ") + discover +
            QStringLiteral("\r\rAs I could see that you were really busy I rang around the local non-league teams and "
                           "have managed to find some loan players to fill the gap. I took ") +
            QString::number(cost) +
            QStringLiteral("k from the safe to pay for the player's services.\r\r"
                           "Obviously, they are not up to the calibre of our normal players but I think that they will "
                           "do OK. I have watched them in training and think that they are around level one. \r\r"
                           "We only have to pay for the players that you pick.") +
            SchoolboySentence(!newSchoolboy),
        platform::vbExclamation, QString::fromLatin1(kAssistantTitle));
    // Utility loans fill the gap until the fit players plus the discovery allowance reach eleven.
    while (fit + allowance < 11) {
        AddLoanPlayer(QStringLiteral("UT"));
        ++fit;
    }
    ++fit;
    // The sweeper loan is an extra player beyond the eleven. It is added only when no listed
    // player, loan or not, has position SW.
    if (!hasSweeper())
        AddLoanPlayer(QStringLiteral("SW"));
    SelectFilter(0);
}

// Sets the weather fields and whether pitch modifications apply, which they do when either the
// session's or the financial entry is "Yes". Complete is true only when both temperature and wind
// are set. The text joins both with " and ", gives the one that is set, or gives "Not Specified"
// when both are empty.
QString SelectionBoard::ReadWeather(bool& complete)
{
    WeatherTemp = Read(QStringLiteral("Team"), QStringLiteral("WeatherTemp"));
    WeatherWind = Read(QStringLiteral("Team"), QStringLiteral("WeatherWind"));
    PitchModsActive = Read(QStringLiteral("ThisSession"), QStringLiteral("PitchMods"), QStringLiteral("No")) ==
                          QLatin1String("Yes") ||
                      Read(QStringLiteral("Financial"), QStringLiteral("PitchModifications"), QStringLiteral("No")) ==
                          QLatin1String("Yes");
    complete = !WeatherTemp.isEmpty() && !WeatherWind.isEmpty();
    if (complete)
        return WeatherTemp + QStringLiteral(" and ") + WeatherWind;
    return WeatherTemp.isEmpty() && WeatherWind.isEmpty() ? QStringLiteral("Not Specified") : WeatherTemp + WeatherWind;
}

void SelectionBoard::LoadMarkingAndEntries(const QString& section)
{
    // Nothing is written to the section while its entries are read.
    const IniSectionReader match(gTeamFile, section);
    // The zonal checkbox's click handler is run, so the marker rows take whatever state that
    // handler gives.
    if (match.Read(QStringLiteral("ZonalMarking"), QStringLiteral("No")) == QLatin1String("Yes")) {
        chkZonal.Checked = true;
        chkZonal_Click();
    } else {
        chkZonal.Checked = false;
        for (int i = 1; i <= 2; ++i) {
            const QString n = QString::number(i);
            const QString v = match.Read(QStringLiteral("Marker") + n);
            // With no stored marker, the marking text and mark type are cleared, but the marker
            // combo keeps its current index.
            if (v.isEmpty()) {
                txtMarked[i].Text.clear();
                cboMarkType[i].Index = -1;
                continue;
            }
            // The list shows a one-digit number after a blank; the stored reference is trimmed.
            QString search;
            // For example, a stored "7 Smith" is searched as " 7 Smith", because vb::Val of its
            // first two characters is 7.
            if (v == QLatin1String("None"))
                search = QStringLiteral("  None");
            else if (vb::Val(v.left(2)) < 10)
                search = QLatin1Char(' ') + v;
            else
                search = v;
            SelectByText(cboMarker[i], search);
            // A mark after his number (the captain's, a riser's) may have changed since: his squad
            // number finds him, as it does every other reference to a player.
            const int no = PlayerReferenceNo(v);
            for (int e = 1; cboMarker[i].Index < 0 && no > 0 && e < cboMarker[i].Items.size(); ++e)
                if (PlayerReferenceNo(cboMarker[i].Items[e]) == no)
                    cboMarker[i].Index = e;
            // When the marker is "None" or no player is found, the stored marking text and mark
            // type are not loaded.
            if (cboMarker[i].Index <= 0)
                continue;
            txtMarked[i].Text = match.Read(QStringLiteral("Marking") + n);
            const int t = vb::ClampToInt(vb::Val(match.Read(QStringLiteral("MarkType") + n, QStringLiteral("-1"))));
            // A stored mark type outside the list, -1 included, falls back to 0, "Normal player".
            cboMarkType[i].Index = (t >= 0 && t < cboMarkType[i].Items.size()) ? t : 0;
        }
    }

    for (int line = 0; line < 5; ++line) {
        const QString n = QString::number(line);
        // Only lines DF, MF and FW carry HAD/PD and captain entries. Aggression and MPs are loaded
        // and validated for all five lines before each line's totals are worked out.
        if (line >= kDF) {
            txtHAD[line].Text = match.Read(QStringLiteral("HAD/PD") + n, QStringLiteral("0"));
            txtCapt[line].Text = match.Read(QStringLiteral("Captain") + n, QStringLiteral("0"));
        }
        txtAgg[line].Text = match.Read(QStringLiteral("Aggression") + n, QStringLiteral("0"));
        ValidateAggression(line, false);
        txtMP[line].Text = match.Read(QStringLiteral("MPs") + n, QStringLiteral("0"));
        ValidateMPs(line, false);
        CalcLineTotals(line);
    }
}

void SelectionBoard::ValidateAllEntries()
{
    // No check reads the totals, and each sets the status anew: working the totals out once
    // after the last check leaves the same totals, colours and status as after each check.
    for (int line = 0; line < 5; ++line) {
        if (line >= kDF) {
            CheckHad(line);
            CheckCaptain(line);
        }
        ValidateAggression(line, false);
        ValidateMPs(line, false);
    }
    for (int line = 0; line < 5; ++line)
        CalcLineTotals(line);
    // Runs only once all five line totals are in place.
    RecalculateChain();
}

void SelectionBoard::SaveMarkingEntriesAndTeam(const QString& section) const
{
    const IniSection match(gTeamFile, section);
    match.Write(QStringLiteral("ZonalMarking"), chkZonal.Checked ? QStringLiteral("Yes") : QStringLiteral("No"));
    for (int i = 1; i <= 2; ++i) {
        const QString n = QString::number(i);
        // "  None" is how a blank marker shows: a blank the file holds stays blank.
        const bool blankKept = cboMarker[i].Index == 0 &&
                               match.Read(QStringLiteral("Marker") + n, QStringLiteral("None")).trimmed().isEmpty();
        // A player is stored as every other reference to him: the entry without the list's
        // padding, the blank before a one-digit number included, as reading gives it back.
        if (!blankKept)
            match.Write(QStringLiteral("Marker") + n,
                        cboMarker[i].Index > 0 ? cboMarker[i].Text().trimmed() : cboMarker[i].Text());
        // The mark type is stored as its index, -1 when none is chosen. LoadMarkingAndEntries maps
        // an out-of-range value back to 0.
        match.Write(QStringLiteral("Marking") + n, txtMarked[i].Text);
        match.Write(QStringLiteral("MarkType") + n, QString::number(cboMarkType[i].Index));
    }
    for (int line = 0; line < 5; ++line) {
        const QString n = QString::number(line);
        if (line >= kDF) {
            match.Write(QStringLiteral("HAD/PD") + n, txtHAD[line].Text);
            match.Write(QStringLiteral("Captain") + n, txtCapt[line].Text);
        }
        match.Write(QStringLiteral("Aggression") + n, txtAgg[line].Text);
        match.Write(QStringLiteral("MPs") + n, txtMP[line].Text);
    }
    // The team string is written last, after all the entries that go with it.
    match.Write(QStringLiteral("Team"), GetTeamString());
}

// ---------------------------------------------------------------- team templates

void SelectionBoard::SaveTemplate()
{
    // Only a full team of eleven picked players can be saved as a template.
    if (PickedCount < 11) {
        platform::MsgBox(QStringLiteral("NOT A FULL TEAM\r\rYou can only save full teams as templates...\r\r"
                                        "Please pick eleven players..."),
                         platform::vbExclamation, gAppTitle);
        return;
    }
    // The template file and this team's section are selected for the key reads and writes below.
    IniSetFile(TemplateFilePath(), gTeamName);
    for (;;) {
        // A name kept from an earlier load or save is tried without asking. Otherwise the prompt
        // offers the formation text, cancel or a blank answer ends the save, and a refused name is
        // explained before asking again.
        while (TemplateName.isEmpty()) {
            bool ok = true;
            const QString answer = platform::InputBox(QStringLiteral("Please enter a name for this template..."),
                                                      QStringLiteral("Save Template as..."), labFormation.Text, &ok,
                                                      "Templates.Name");
            if (!ok || answer.trimmed().isEmpty())
                return;
            const QString refusal = TemplateNameRefusal(answer);
            if (refusal.isEmpty())
                TemplateName = answer.trimmed();
            else
                platform::MsgBox(refusal, platform::vbExclamation, gAppTitle);
        }
        // A name with no entry, or an empty one, is free.
        if (IniReadKey(TemplateName, QString()).isEmpty())
            break;
        const int answer = platform::Ask(
            QStringLiteral("TEMPLATE ALREADY EXISTS\r\rThe template '") + TemplateName +
                QStringLiteral("' already exists...\r\rDo you want to overwrite the existing template with this team ?"),
            platform::vbYesNoCancel | platform::vbQuestion | platform::vbDefaultButton3 | platform::vbKeepCancel,
            gAppTitle);
        // Yes overwrites, No clears the name and asks for another, and Cancel ends without saving.
        if (answer == platform::vbYes)
            break;
        if (answer != platform::vbNo)
            return;
        TemplateName.clear();
    }
    IniWriteKey(TemplateName, GetTeamString());
    TeamChanged = false;
    SetStatus(TemplateName + QStringLiteral(" Saved..."));
}

void SelectionBoard::LoadTemplate(const QString& name)
{
    if (name.isEmpty())
        return;
    // The name is kept even when the read fails, so a later save tries it first.
    TemplateName = name;
    // Read first: a template that cannot be used must not cost the manager his team.
    const QString team = IniRead(TemplateFilePath(), gTeamName, name);
    if (team.isEmpty()) {
        platform::MsgBox(QStringLiteral("TEMPLATE RETRIEVAL ERROR\r\rError retrieving requested template '") + name +
                             QStringLiteral("' from file...\r\rOperation cancelled..."),
                         platform::vbCritical, gAppTitle);
        return;
    }
    // AutoSelecting stays set while the filter resets and the team is unpicked and re-picked; the
    // match message is shown once afterwards.
    AutoSelecting = true;
    SelectFilter(0);
    UnpickAll();
    PickTeamFromString(team);
    AutoSelecting = false;
    ShowMatchMessage();
    TeamChanged = false;
    SetStatus(name + QStringLiteral(" Loaded..."));
}

} // namespace match
