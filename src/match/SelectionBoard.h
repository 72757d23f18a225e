#pragma once
// The selection board: the squad list, the line slots and everything worked out beside a picked
// team (counters, usage codes, line totals, formation and style, squad-type, marking and weather
// adjustments, the entry boxes and their allowances). It holds the state of the board's controls
// as plain values under the controls' names; the widgets only show it and pass the manager's
// actions in, so every rule can be driven without a window.
#include "core/Records.h"
#include "match/MatchColours.h"
#include "match/MatchRules.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace match {

struct LabelState {
    QString Text;
    QColor Back = LightYellow();
    bool Visible = true;
};

struct BoxState {
    QString Text = QStringLiteral("0");
    QColor Back = SystemWindow();
    bool Enabled = true;
    bool Grey = false;  // text in the grey-text colour
};

struct ComboState {
    QStringList Items;
    int Index = -1;  // ListIndex
    bool Enabled = true;
    QString Text() const { return Index >= 0 && Index < Items.size() ? Items[Index] : QString(); }
};

struct CheckState {
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
};

struct SlotState {
    QString Caption;
    int Tag = 0;  // squad number of the occupant
    QColor Back = LightYellow();
};

// A control of the board: the squad list (Line -1) or a slot (Line 0-5, Slot 0-4 in lines 2-4).
struct BoardPlace {
    int Line = kSquadList;
    int Slot = 0;
    bool IsList() const { return Line < 0; }
    bool operator==(const BoardPlace& o) const { return Line == o.Line && (Line < 0 || Slot == o.Slot); }
};

enum class DragIcon { None, Good, Bad };

// The captain's games that count for his bonus at a match: his games before the session and the
// session's earlier matches he played in; -1 when the team has no captain in the squad.
int CaptainGamesBefore(int matchNo);

class SelectionBoard {
public:
    SelectionBoard();
    virtual ~SelectionBoard() = default;

    // ---- The board's controls ----
    std::vector<PlayerRec> Squad;  // the window's squad copy, element 0 empty
    QStringList lstSquad;          // unpicked players passing the filter, by LongText, sorted
    int lstSquadTag = 0;           // squad number of the player a program move takes from the list
    ComboState cboTypes;
    SlotState labGK, labSW, labSub;
    std::array<SlotState, kLineSlots> labDF, labMF, labFW;
    // A bench of five: places 1-4 beside labSub (place 0).
    int SubSlots = 1;
    std::array<SlotState, kLineSlots - 1> labSubMore;
    LabelState labPicked;
    QString cmdAutoSelectCaption = QStringLiteral("&Auto-select");

    std::array<LabelState, 5> labST1, labST2, labTotal, labAdjust, labBWCR;  // adjust and BW/CR: 2-4
    LabelState labBonus, labFormation;
    CheckState chkOffSide, chkPositive, chkZonal;

    // Marker rows 1 and 2 (element 0 unused).
    std::array<ComboState, 3> cboMarker, cboMarkType;
    std::array<BoxState, 3> txtMarked;
    bool MarkerLabelsGrey = false;  // labMarker and labMarked in the grey-text colour

    std::array<BoxState, 5> txtAgg, txtMP, txtHAD, txtCapt;  // HAD and captain: 2-4
    LabelState labAggAvail, labMpAvail, labCaptainAvail, labHadAvail;

    // ---- Window state ----
    int PickedCount = 0;
    std::array<int, 5> LineCount{};
    std::array<int, 5> LineContributors{};
    int SkillCount = 0, PowerCount = 0, PowerSkillCount = 0;
    std::array<std::array<int, 5>, 5> LineAdjust{};  // [source][line], lines 2-4
    std::array<QString, 5> BonusText;
    QString PlayingStyle;
    bool PositiveChosen = false;
    QString SquadType = QStringLiteral("None");
    QString WeatherTemp, WeatherWind;
    bool PitchModsActive = false;
    bool WeatherApplies = true;  // the preview of next season has no weather
    bool HadColourAlways = false;  // the HAD/PD boxes show spare points whatever the venue
    int DerbyMinimum = 0;
    bool AutoSelecting = false;
    bool CaptainPlaying = false, PenaltyTakerPlaying = false;
    bool TeamChanged = false;
    bool TracksUsage = true;  // picks write the players' usage codes of the match
    bool AutoSelectToggles = true;  // the button reads "&Unpick-all" while a team is picked
    // The MPs check marks an entry of a line nobody plays in for keeper and sweeper too.
    bool MPsMarkEmptyKeeperLines = false;
    // An even keeper or sweeper entry clears the hint an odd one gave (the last check decides).
    bool KeeperChecksClearStatus = false;
    // Eleven players of one type get the squad-type bonus of ten rather than none.
    bool TypeBonusCapsAtTen = false;
    bool PitchWindTextNamesLine = true;  // "+1 MF Pitch=Firm" rather than "+1 Pitch=Firm"
    PlayerRec DraggedPlayer;
    DragIcon DragIconShown = DragIcon::None;
    std::array<int, 5> BWSum{}, CRSum{};
    int CaptainGames = -1;  // the captain's games that count for his bonus; -1: his own

    // ---- Slots and the list ----
    SlotState& SlotAt(const BoardPlace& place);
    const SlotState& SlotAt(const BoardPlace& place) const;
    // Every slot in team-string order: GK, SW, DF 0-4, MF 0-4, FW 0-4, the bench.
    static std::vector<BoardPlace> AllSlots(int subSlots = 1);
    std::vector<BoardPlace> Slots() const { return AllSlots(SubSlots); }
    // The copy's record of a squad number; an empty record when he is not there.
    PlayerRec GetSquadPlayer(int playerNo) const;
    // Index in the copy of a squad number, 0 when none.
    int SquadIndexOf(int playerNo) const;
    bool PassesFilter(const PlayerRec& player) const;

    // ---- Team selection ----
    void cboTypes_Click();
    void SelectFilter(int index);
    void StartDrag(const BoardPlace& control, const QString& text);
    void DragOverIcon(const BoardPlace& source, int line);
    void DragOverSlot(const BoardPlace& source, const BoardPlace& slot, int line);
    // A drag enters a control (icon and hover colour) or leaves it.
    void DragEnter(const BoardPlace& source, const BoardPlace& target);
    void DragLeave(const BoardPlace& source, const BoardPlace& target);
    void DropPlayer(const BoardPlace& source, const BoardPlace& target);
    void MovePlayer(const BoardPlace& source, const BoardPlace& target);
    bool PickPlayer(const PlayerRec& player, int line, int fit);
    bool UnpickPlayer(const PlayerRec& player);
    void UpdateLineBWCR(int line, const QString& bwcr, int sign);

    // ---- Automatic selection ----
    std::vector<int> AutoScore;  // per entry of the squad copy, rebuilt on each run
    // Every picked player back to the list, slot by slot in team-string order.
    void UnpickAll();
    // The scoring selection on an empty team: the keeper, the outfield lines until eleven are
    // in them, then the substitute by level.
    void SelectByScores();
    // The button: empties the team; picks one unless it read "&Unpick-all".
    virtual void cmdAutoSelect_Click();

    // ---- The squad for the match ----
    // Appends a loan player to gSquad and to the copy; his squad number.
    int AddLoanPlayer(const QString& positionCode);
    // A youngster discovered during the match: into gSquad, the copy, and the list when the
    // filter shows him.
    void AddDiscoveredPlayer(PlayerRec player);
    // The first entry that begins with Text, any case; no choice for an empty text or none.
    static void SelectByText(ComboState& combo, const QString& text);

    // ---- Team templates ----
    QString TemplateName;  // the current template: set by a load and by the name a save used
    // Saves the picked team under a name asked for, or over the current template.
    void SaveTemplate();
    // Picks the team of a saved template in place of the current one; a template that cannot
    // be read leaves the team as it was.
    void LoadTemplate(const QString& name);

    // ---- Team string ----
    QString GetTeamString() const;
    void PickTeamFromString(const QString& teamString);

    // ---- Totals, formation, bonuses ----
    void CalcLineTotals(int line);
    void CheckThreeTimeRule();
    void CalcFormation();
    void CalcStyleBonus();
    void CalcTypeBonus();
    void CalcWeatherPitch();
    void CalcMarkingEffects();
    // CalcTypeBonus, CalcStyleBonus, CalcMarkingEffects, CalcWeatherPitch, CheckThreeTimeRule.
    void RecalculateChain();
    void chkOffSide_Click();
    void chkPositive_Click();

    // ---- Marking ----
    void cboMarker_Click(int row);
    void cboMarkType_Click(int row);
    void chkZonal_Click();

    // ---- Line entries ----
    void txtHAD_Validate(int line);
    void txtCapt_Validate(int line);
    void ValidateAggression(int line, bool recalculate);
    void ValidateMPs(int line, bool recalculate);
    void cmdZap_Click();
    // The venue shown in cboWhere ("" where the board has none).
    virtual QString VenueText() const { return QString(); }

    // The HAD/PD and captain's bonus entries against their allowances, without the totals.
    void CheckHad(int line);
    void CheckCaptain(int line);

    // ---- The main window's status bar ----
    void SetStatus(const QString& text);
    QString Status() const;

protected:
    // What a match's squad copy needs before its orders are read: the aggression and MP
    // allowances, the marker lists, the players available for match gMatchNo, the captain's
    // games, and loan players where the squad is short. DiscoveryRules: the club's youngsters
    // may still be discovered, and the messages say so.
    void PrepareMatchSquad(bool discoveryRules);
    // The weather keys of the team file; the caption of the weather label.
    QString ReadWeather(bool& complete);
    // Zonal marking, markers and the entry boxes of a match section (after its team is placed),
    // each entry checked and each line's total worked out.
    void LoadMarkingAndEntries(const QString& section);
    // Every entry checked once more against the allowances now known.
    void ValidateAllEntries();
    // Zonal marking, markers, entries and the team string into a match section.
    void SaveMarkingEntriesAndTeam(const QString& section) const;

    // The match message line; the Match tab rebuilds it, the board alone has none.
    virtual void ShowMatchMessage() {}
    // The team of the match before this one, which automatic selection takes over; "" for none.
    virtual QString PreviousMatchTeam() const { return QString(); }
    // Sorted insert of a returned player, when he passes the filter.
    void ReturnToList(const PlayerRec& player);
    void Refuse(const BoardPlace& target, const QString& text);
    void SetUsage(int playerNo, QChar code);
    // Appends a new player to gSquad (Index set) and to the copy, unpicked.
    void AddToSquads(PlayerRec& player);
    // The captain's bonus once he is picked.
    virtual int CaptainBonus() const;
    void RecalculateLinesOf(const PlayerRec& player, int line, int fit, int delta);
    virtual void ShowAutoSelectCaption();
    void HadOrCaptainCheck(std::array<BoxState, 5>& boxes, const LabelState& allowance, const QString& message,
                           bool colourOnlyAtHome, int line);

    // Placing a team string leaves the totals, formation and bonuses to be worked out once
    // for the players placed in a row, where that gives the same board (DefersTotalsFor).
    bool DefersTotalsFor(const PlayerRec& player, int line, int pickedAfter) const;
    void LineTotalsChanged(int line);
    void FormationChanged();
    void WorkOutDeferredTotals();

    bool m_hadErrorShown = false;
    bool m_placingTeam = false;  // PickTeamFromString is placing players
    bool m_deferring = false;    // the current pick's totals are left to WorkOutDeferredTotals
    int m_linesDue = 0;          // one bit per line
    bool m_formationDue = false;
    bool m_chainDue = false;
};

} // namespace match
