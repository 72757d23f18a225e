/*
 * Holds the rules for each scouting slot: its button, boxes and team, opponent and venue lists.
 * The slot's state is loaded from, and saved to, the Scouting section of gTeamFile. The button's
 * Tag holds the trip kind as "Team", "Player" or "Europe"; it is read through TripKindOf and
 * written through TypeTag. SetScoutControls derives the caption and which controls show from that
 * Tag, so the Tag must be set before it runs. With league team names present the slots use sorted
 * team lists; otherwise they fall back to free-text boxes with the button disabled. Saving turns
 * each slot into a ScoutTrip and writes the keys that ScoutingTripKeys returns.
 */
#include "club/ScoutSlot.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "platform/Modal.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace club {

namespace {

// The first entry of the team lists: it sorts before every name.
const QString kNoTeam = QStringLiteral(" None");

QString Num(int i) { return QString::number(i); }

// A team list selects the named team, else " None".
void LoadSelectTeam(ComboState& combo, const QString& name)
{
    // Matching is by case-insensitive prefix, so an empty name takes the first entry. If the list
    // holds no " None", indexOf returns -1 and nothing stays selected.
    combo.SelectByText(name);
    if (combo.Index < 0)
        combo.Index = static_cast<int>(combo.Items.indexOf(kNoTeam));
}

// An existing selection is kept; only an empty one becomes " None".
void SelectNoTeamWhenNone(ComboState& combo)
{
    if (combo.Index < 0)
        combo.Index = static_cast<int>(combo.Items.indexOf(kNoTeam));
}

QString TypeTag(TripKind kind)
{
    switch (kind) {
    case TripKind::Player:
        return QStringLiteral("Player");
    case TripKind::Europe:
        return QStringLiteral("Europe");
    case TripKind::Team:
        break;
    }
    return QStringLiteral("Team");
}

} // namespace

// The team and opponent lists are left empty here, for FillScoutTeamList to fill. The venue list
// gets its three entries with nothing selected.
void InitScoutSlot(ScoutSlotRef s)
{
    s.cmdScout = ButtonState();
    s.cmdScout.Caption = QStringLiteral("Scouting (Team)");
    s.txtScout = BoxState();
    s.txtScoutAt = BoxState();
    s.txtExtraInfo = BoxState();
    s.labScoutDesc = LabelState();
    s.labScoutDesc.Text = QStringLiteral("Versus :");
    s.cboScoutTeam = ComboState();
    s.cboScoutOpp = ComboState();
    s.cboScoutVenue = ComboState();
    s.cboScoutVenue.Items = {QStringLiteral("Home"), QStringLiteral("Away"), QStringLiteral("Neutral")};
}

// Names are taken from index 1 on, so a size above 1 means at least one team.
bool ScoutTeamListMode() { return gLeagueTeamNames.size() > 1; }

void FillScoutTeamList(ComboState& combo)
{
    // A team whose number has no entry in gLeagueTeamNos is given number 0, the same as " None".
    std::vector<std::pair<QString, int>> sorted{{kNoTeam, 0}};
    for (std::size_t k = 1; k < gLeagueTeamNames.size(); ++k)
        sorted.emplace_back(gLeagueTeamNames[k], k < gLeagueTeamNos.size() ? gLeagueTeamNos[k] : 0);
    // A stable sort keeps file order for names that are equal apart from case.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    QStringList teams;
    QVariantList teamNos;
    for (const auto& [name, no] : sorted) {
        teams << name;
        teamNos << no;
    }
    // SetItems selects the first entry; the Index reset that follows leaves nothing chosen until a
    // load or a cycle picks one.
    combo.SetItems(teams, teamNos);
    combo.Index = -1;
}

void SetScoutControls(ScoutSlotRef s, int index)
{
    const TripKind kind = TripKindOf(s.cmdScout.Tag);
    // Example: slot 2 of kind Team is captioned "#2 - Scout a team".
    const QString n = QStringLiteral("#") + Num(index);
    switch (kind) {
    case TripKind::Player:
        s.cmdScout.Caption = n + QStringLiteral(" - Scout a player");
        break;
    case TripKind::Europe:
        s.cmdScout.Caption = n + QStringLiteral(" - European scouting");
        break;
    case TripKind::Team:
        s.cmdScout.Caption = n + QStringLiteral(" - Scout a team");
        break;
    }
    // Europe swaps the team list for the txtScout box. Team swaps txtScoutAt for the opponent
    // list. Player only disables the venue.
    s.txtScout.Visible = kind == TripKind::Europe;
    s.cboScoutTeam.Visible = kind != TripKind::Europe;
    s.txtScoutAt.Visible = kind != TripKind::Team;
    s.cboScoutOpp.Visible = kind == TripKind::Team;
    s.cboScoutVenue.Enabled = kind != TripKind::Player;
    s.labScoutDesc.Text =
        kind == TripKind::Player ? QStringLiteral("Player's name :") : QStringLiteral("Opponent's name :");
}

void SetFreeTextScoutControls(ScoutSlotRef s)
{
    // With the button disabled, the trip kind cannot be cycled in free-text mode.
    s.cmdScout.Enabled = false;
    s.labScoutDesc.Text = QStringLiteral("Versus ( or Player Name ) :");
    s.cboScoutTeam.Visible = false;
    s.cboScoutOpp.Visible = false;
    s.txtScout.Visible = true;
    s.txtScoutAt.Visible = true;
}

QString CycleScoutType(ScoutSlotRef s, int index)
{
    // The cycle runs Team to Europe to Player to Team; any other tag, "" included, moves to
    // Europe.
    const TripKind next = s.cmdScout.Tag == QLatin1String("Europe")   ? TripKind::Player
                          : s.cmdScout.Tag == QLatin1String("Player") ? TripKind::Team
                                                                      : TripKind::Europe;
    s.cmdScout.Tag = TypeTag(next);
    SetScoutControls(s, index);
    // Cleared boxes keep their old text in the widget's undo history; the extra info goes back to
    // "0".
    s.txtScout.Clear();
    s.txtScoutAt.Clear();
    s.txtExtraInfo.Set(QStringLiteral("0"));
    switch (next) {
    case TripKind::Europe:
        // Europe drops both selections, then shows " None" in each.
        s.cboScoutTeam.Index = -1;
        s.cboScoutOpp.Index = -1;
        SelectNoTeamWhenNone(s.cboScoutTeam);
        SelectNoTeamWhenNone(s.cboScoutOpp);
        return QStringLiteral("txtScout") + Num(index);
    case TripKind::Player:
        // Player resets only the opponent list; the venue is deselected as well as disabled.
        s.cboScoutOpp.Index = -1;
        SelectNoTeamWhenNone(s.cboScoutOpp);
        s.cboScoutVenue.Index = -1;
        break;
    case TripKind::Team:
        // Team keeps any chosen team and opponent and fills only the empty lists with " None".
        SelectNoTeamWhenNone(s.cboScoutTeam);
        SelectNoTeamWhenNone(s.cboScoutOpp);
        break;
    }
    // The name returned is the control that should take focus next.
    return QStringLiteral("cboScoutTeam") + Num(index);
}

ScoutTrip TripOf(ScoutSlotRef s)
{
    ScoutTrip trip;
    trip.type = s.cmdScout.Tag;
    // With nothing selected, CurrentData is an empty QVariant, so the number reads as 0, the same
    // as " None".
    trip.teamChosen = s.cboScoutTeam.Index >= 0;
    trip.teamNo = s.cboScoutTeam.CurrentData().toInt();
    trip.teamName = s.cboScoutTeam.Text();
    trip.oppChosen = s.cboScoutOpp.Index >= 0;
    trip.oppNo = s.cboScoutOpp.CurrentData().toInt();
    trip.oppName = s.cboScoutOpp.Text();
    trip.scoutText = s.txtScout.Text;
    trip.scoutAtText = s.txtScoutAt.Text;
    trip.venue = s.cboScoutVenue.Text();
    trip.extraInfo = s.txtExtraInfo.Text;
    return trip;
}

void LoadScoutingTrips(const ScoutSlots& slotAt)
{
    if (!ScoutTeamListMode()) {
        // The message box comes first; the section is read only after it closes.
        platform::MsgBox(QStringLiteral("Please note that this mode of using Gafferly is not 100% ") +
                             QStringLiteral("compatible with Brackenfold Ledgeron. If you are not using ") +
                             QStringLiteral("supplied .vyd files then you should ensure that you also ") +
                             QStringLiteral("enter any details of scouting in the messages to GM section."),
                         platform::vbInformation, QStringLiteral("Scouting warning"));
        // Read once the box is closed, as each read was.
        const IniSectionReader scouting(gTeamFile, QStringLiteral("Scouting"));
        for (int i = 1; i <= kScoutTrips; ++i) {
            const ScoutSlotRef s = slotAt(i);
            s.txtScout.Set(scouting.Read(QStringLiteral("ScoutName") + Num(i)));
            s.cboScoutVenue.SelectByText(scouting.Read(QStringLiteral("ScoutVenue") + Num(i)));
            s.txtScoutAt.Set(scouting.Read(QStringLiteral("ScoutOppName") + Num(i)));
            s.txtExtraInfo.Set(scouting.Read(QStringLiteral("ScoutInfo") + Num(i), QStringLiteral("0")));
            SetFreeTextScoutControls(s);
        }
        return;
    }
    const IniSectionReader scouting(gTeamFile, QStringLiteral("Scouting"));
    for (int i = 1; i <= kScoutTrips; ++i) {
        const ScoutSlotRef s = slotAt(i);
        s.cmdScout.Enabled = true;
        // A missing ScoutType loads as a team trip.
        const TripKind kind = TripKindOf(scouting.Read(QStringLiteral("ScoutType") + Num(i), QStringLiteral("Team")));
        s.cmdScout.Tag = TypeTag(kind);
        SetScoutControls(s, i);
        const QString name = scouting.Read(QStringLiteral("ScoutName") + Num(i));
        const QString opponent = scouting.Read(QStringLiteral("ScoutOppName") + Num(i));
        const QString info = scouting.Read(QStringLiteral("ScoutInfo") + Num(i), QStringLiteral("0"));
        // The read's default covers only a missing key; a key stored empty also becomes "0" here.
        s.txtExtraInfo.Set(info.isEmpty() ? QStringLiteral("0") : info);
        switch (kind) {
        case TripKind::Player:
            LoadSelectTeam(s.cboScoutTeam, name);
            s.txtScoutAt.Set(opponent);
            // A player trip always shows the first venue, even though the venue is disabled.
            s.cboScoutVenue.Index = 0;
            break;
        case TripKind::Europe:
            s.txtScout.Set(name);
            s.txtScoutAt.Set(opponent);
            s.cboScoutVenue.SelectByText(scouting.Read(QStringLiteral("ScoutVenue") + Num(i)));
            break;
        case TripKind::Team:
            LoadSelectTeam(s.cboScoutTeam, name);
            LoadSelectTeam(s.cboScoutOpp, opponent);
            s.cboScoutVenue.SelectByText(scouting.Read(QStringLiteral("ScoutVenue") + Num(i)));
            break;
        }
    }
}

void SaveScoutingTrips(const ScoutSlots& slotAt)
{
    const IniSection scouting(gTeamFile, QStringLiteral("Scouting"));
    const bool teamListMode = ScoutTeamListMode();
    // Every slot is written on each save, in slot order.
    for (int i = 1; i <= kScoutTrips; ++i)
        for (const auto& [key, value] : ScoutingTripKeys(i, TripOf(slotAt(i)), teamListMode))
            scouting.Write(key, value);
}

void CopyScoutSlot(ScoutSlotRef from, ScoutSlotRef to)
{
    // Caption, tag and values are copied, but visibility is not. The lists select by exact text,
    // so the target shows nothing when its list lacks the entry, and the boxes go through Set so
    // each change is recorded.
    to.cmdScout.Caption = from.cmdScout.Caption;
    to.cmdScout.Tag = from.cmdScout.Tag;
    to.cboScoutTeam.SelectExact(from.cboScoutTeam.Text());
    to.cboScoutOpp.SelectExact(from.cboScoutOpp.Text());
    to.txtScout.Set(from.txtScout.Text);
    to.txtScoutAt.Set(from.txtScoutAt.Text);
    to.txtExtraInfo.Set(from.txtExtraInfo.Text);
    to.cboScoutVenue.SelectExact(from.cboScoutVenue.Text());
    to.cboScoutVenue.Enabled = from.cboScoutVenue.Enabled;
}

} // namespace club
