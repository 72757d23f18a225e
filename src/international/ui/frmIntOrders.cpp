/*
 * Builds and runs the orders tab of an international or representative squad: league, opponent,
 * venue and position choices, the physio point, captain and penalty taker, and eight squad
 * statistics. LoadOrders refills the lists and then selects the stored orders from the team file's
 * [Team], [International], [Match1] and [Physio] sections, with m_loading raised so that the
 * change handlers ignore those selections. SaveOrders writes the choices back and copies the
 * penalty taker into the aux file's backup. Captain changes all pass through ShowCaptainBonus,
 * which keeps gCaptainNo, both player lists' display texts and the games box in step. The shared
 * squad gSquad, whose entry 0 is not a player, is changed in place when captain's games are
 * entered or saved.
 */
#include "international/ui/frmIntOrders.h"

#include "club/SquadStats.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LoadSaveIni.h"
#include "core/PlayerValues.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "core/ui/GenericControls.h"
#include "international/IntOrders.h"
#include "match/MatchColours.h"
#include "match/ui/SelectionBoardView.h"
#include "platform/Modal.h"
#include "platform/System.h"
#include "platform/WindowServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QString Read(const QString& section, const QString& key, const QString& fallback = QString())
{
    return IniRead(gTeamFile, section, key, fallback);
}

// Reads only the first two characters, so an entry such as "12 J Smith" gives 12; the stored
// 18-character references are read the same way.
int EntryNo(const QString& entry) { return vb::ClampToInt(vb::Val(entry.left(2))); }

// Gives an empty text whenever nothing is selected, for example after the lists are refilled with
// index -1.
QString ChoiceText(const QComboBox* combo) { return combo->currentIndex() >= 0 ? combo->currentText() : QString(); }

QComboBox* PlayerList(const QString& name, const QString& tip, QWidget* parent)
{
    auto* combo = NewNamed<QComboBox>(name, parent);
    combo->setFont(match::BoardFont());
    combo->setToolTip(tip);
    // Wide enough for thirty characters of a player's display text.
    combo->setMinimumContentsLength(30);
    return combo;
}

// Sunken light-yellow panel used for every read-only figure on the tab.
QLabel* Value(const QString& name, QWidget* parent)
{
    auto* l = NewNamed<QLabel>(name, parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(70);
    match::PaintBack(l, match::LightYellow());
    return l;
}

// The captain's games box calls its check when the manager leaves it.
class LeaveFilter : public QObject {
public:
    LeaveFilter(QObject* parent, std::function<void()> leave) : QObject(parent), m_leave(std::move(leave)) {}

protected:
    // On entry the box's text is selected and its back repainted in the window colour; on leaving,
    // the callback runs. Returning false lets the box handle both events as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                box->selectAll();
                match::PaintBack(box, match::SystemWindow());
            }
        } else if (event->type() == QEvent::FocusOut) {
            m_leave();
        }
        return false;
    }

private:
    std::function<void()> m_leave;
};

} // namespace

frmIntOrders::frmIntOrders(QWidget* parent) : TabForm(QStringLiteral("frmIntOrders"), parent)
{
    // Three columns: league, opponents and physio on the left, the special players in the middle,
    // the squad statistics on the right, with the help links beneath.
    auto* fmeLeague = NewNamed<QGroupBox>(QStringLiteral("fmeLeague"), QStringLiteral("League"), this);
    auto* league = new QFormLayout(fmeLeague);
    labSession = Value(QStringLiteral("labSession"), fmeLeague);
    labTeamName = Value(QStringLiteral("labTeamName"), fmeLeague);
    cboLeague = NewNamed<QComboBox>(QStringLiteral("cboLeague"), fmeLeague);
    league->addRow(QStringLiteral("Session Number :"), labSession);
    league->addRow(QStringLiteral("International Squad :"), labTeamName);
    league->addRow(QStringLiteral("Volleyard League :"), cboLeague);

    auto* fmeOpp = NewNamed<QGroupBox>(QStringLiteral("fme3"), QStringLiteral("Opponents"), this);
    auto* opp = new QFormLayout(fmeOpp);
    cboOpponent = NewNamed<QComboBox>(QStringLiteral("cboOpponent"), fmeOpp);
    cboOpponent->setToolTip(QStringLiteral("Opponents league position..."));
    cboWhere = NewNamed<QComboBox>(QStringLiteral("cboWhere"), fmeOpp);
    cboWhere->setToolTip(QStringLiteral("Where are you playing ?"));
    cboWhere->addItems({QStringLiteral("HOME"), QStringLiteral("AWAY"), QStringLiteral("NEUTRAL")});
    cboPos = NewNamed<QComboBox>(QStringLiteral("cboPos"), fmeOpp);
    cboPos->setToolTip(QStringLiteral("Opponents league position..."));
    opp->addRow(QStringLiteral("Opponents :"), cboOpponent);
    opp->addRow(QStringLiteral("Venue :"), cboWhere);
    opp->addRow(QStringLiteral("Position :"), cboPos);

    fmePP = NewNamed<QGroupBox>(QStringLiteral("fmePP"), QStringLiteral("Ivy Hollowmere"), this);
    auto* pp = new QVBoxLayout(fmePP);
    chkPhysio = NewNamed<QCheckBox>(QStringLiteral("chkPhysio"), QStringLiteral("Use a Physio Point ?"), fmePP);
    chkPhysio->setToolTip(QStringLiteral("Do you want to use a phsio point ?"));
    pp->addWidget(chkPhysio);

    auto* fmeSpecial = NewNamed<QGroupBox>(QStringLiteral("fme0"), QStringLiteral("Special Players"), this);
    auto* special = new QFormLayout(fmeSpecial);
    cboPenalties = PlayerList(QStringLiteral("cboPenalties"), QStringLiteral("Choose a penalty taker..."), fmeSpecial);
    cboCaptain = PlayerList(QStringLiteral("cboCaptain"), QStringLiteral("Choose you captain..."), fmeSpecial);
    cmdCaptain = NewNamed<QPushButton>(QStringLiteral("cmdCaptain"), QStringLiteral("Suggest best Captain"), fmeSpecial);
    txtCaptGame = NewFieldBox(QStringLiteral("txtCaptGame"), "Squad.CaptainGames", fmeSpecial);
    txtCaptGame->setToolTip(QStringLiteral("How many games has captain played ?"));
    txtCaptGame->setMaximumWidth(60);
    labCaptBonus = Value(QStringLiteral("labCaptBonus"), fmeSpecial);
    labCaptBonus->setToolTip(QStringLiteral("Captain's bonus to be applied in matches..."));
    special->addRow(QStringLiteral("Penalties :"), cboPenalties);
    special->addRow(QStringLiteral("Captain :"), cboCaptain);
    special->addRow(QString(), cmdCaptain);
    special->addRow(QStringLiteral("Capt Games :"), txtCaptGame);
    special->addRow(QStringLiteral("Capt Bonus :"), labCaptBonus);

    auto* fmeStats = NewNamed<QGroupBox>(QStringLiteral("fme1"), QStringLiteral("Stats"), this);
    auto* stats = new QFormLayout(fmeStats);
    static const char* const statCaptions[] = {"No. Players :", "Total Levels :", "Avg. Level :", "Avg. Age :",
                                               "Total Wage :",  "Base Wage :",    "Wage Ratio :", "Structure :"};
    static const char* const statTips[] = {"Number of player's in your squad...", "Total levels...",
                                           "Average player level...",             "Average player age...",
                                           "Total value of wages...",             "What you should be paying...",
                                           "Ratio actual wages vs base wage...",  "Wage structure rating..."};
    // The eight labels follow the order of SquadStatTexts, which ShowSquadStats copies index by
    // index.
    for (int i = 0; i < 8; ++i) {
        labStat[i] = Value(QStringLiteral("labStat") + QString::number(i), fmeStats);
        labStat[i]->setToolTip(QString::fromLatin1(statTips[i]));
        stats->addRow(QString::fromLatin1(statCaptions[i]), labStat[i]);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(fmeLeague);
    left->addWidget(fmeOpp);
    left->addWidget(fmePP);
    left->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(fmeSpecial);
    middle->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(fmeStats);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(middle, 1);
    columns->addLayout(right, 1);

    auto* help = new QHBoxLayout;
    help->addWidget(NewNamed<QLabel>(QStringLiteral("labGafferlyHelp"), QStringLiteral("Click for wiki..."), this));
    help->addWidget(NewHelpLabel(QStringLiteral("labPhysioHelp"), QStringLiteral("Physio Point"),
                                 QStringLiteral("physio_points:start"), this));
    help->addWidget(NewHelpLabel(QStringLiteral("labCaptainHelp"), QStringLiteral("Captain"),
                                 QStringLiteral("club_captains:start"), this));
    help->addWidget(NewHelpLabel(QStringLiteral("labInternationalhelp"), QStringLiteral("International Matches"),
                                 QStringLiteral("international_matches:start"), this));
    help->addWidget(NewHelpLabel(QStringLiteral("labRephelp"), QStringLiteral("Rep Squads"),
                                 QStringLiteral("international_and_rep_squad_selection:start"), this));
    help->addStretch(1);

    auto* page = new QVBoxLayout(this);
    page->addLayout(columns, 1);
    page->addLayout(help);

    // These signals also fire on selections set in code. The handlers return while m_loading is
    // raised, and FillOrderLists also blocks signals while it rebuilds the lists.
    connect(cboCaptain, &QComboBox::currentIndexChanged, this, [this] { cboCaptain_Click(); });
    connect(cboPenalties, &QComboBox::currentIndexChanged, this, [this] { cboPenalties_Click(); });
    connect(cmdCaptain, &QPushButton::clicked, this, [this] { cmdCaptain_Click(); });
    // The filter is parented to the box, so it is deleted with it; leaving the box re-checks the
    // captain's games.
    txtCaptGame->installEventFilter(new LeaveFilter(txtCaptGame, [this] { txtCaptGame_Validate(); }));
}

// Lists and orders are read once per load of the tab: activating the tab again (after a
// dialog) keeps what the manager has changed since.
void frmIntOrders::LoadOrders()
{
    // The lists must be filled before LoadTheOrders, which selects the stored entries in them by
    // text; the stats come last.
    FillOrderLists();
    LoadTheOrders();
    ShowSquadStats();
}

void frmIntOrders::Form_Activate()
{
    // Only focus, pointer and status text are reset; nothing is reloaded, so edits made since
    // LoadOrders stay.
    cboLeague->setFocus();
    platform::SetNormalPointer();
    platform::SetStatusText(QString());
}

void frmIntOrders::FillOrderLists()
{
    // m_loading stays raised for the whole refill, so the captain and penalty handlers ignore any
    // index change.
    m_loading = true;
    QStringList players;
    // Entry 0 of gSquad is not a player, so both lists start at entry 1 and list item i-1 is squad
    // entry i.
    for (std::size_t i = 1; i < gSquad.size(); ++i)
        players << gSquad[i].DisplayText;
    for (QComboBox* combo : {cboCaptain, cboPenalties}) {
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(players);
        // Both player lists start with nothing chosen; LoadTheOrders then picks the stored captain
        // and taker.
        combo->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker block(cboLeague);
        cboLeague->clear();
        cboLeague->addItem(QStringLiteral("Unknown"));
        for (std::size_t i = 1; i < gLeagueNames.size(); ++i)
            cboLeague->addItem(gLeagueNames[i]);
        cboLeague->setCurrentIndex(0);
    }
    {
        const QSignalBlocker block(cboOpponent);
        cboOpponent->clear();
        // The no-opponent item carries team number 0, as does any team whose number is missing
        // from gLeagueTeamNos.
        cboOpponent->addItem(QStringLiteral(" None"), 0);
        for (std::size_t i = 1; i < gLeagueTeamNames.size(); ++i)
            cboOpponent->addItem(gLeagueTeamNames[i], i < gLeagueTeamNos.size() ? gLeagueTeamNos[i] : 0);
        cboOpponent->setCurrentIndex(0);
    }
    const QSignalBlocker block(cboPos);
    cboPos->clear();
    // Our own league position, read from [Team] LeaguePos, is left out; with 4 teams and position
    // 2 the list is POSITION 1, 3 and 4.
    cboPos->addItems(intl::LeaguePositionItems(gNoTeams, vb::ClampToInt(vb::Val(Read("Team", "LeaguePos")))));
    cboPos->setCurrentIndex(-1);
    m_loading = false;
}

void frmIntOrders::LoadTheOrders()
{
    m_loading = true;
    const IniSection team(gTeamFile, QStringLiteral("Team"));
    labSession->setText(team.Read(QStringLiteral("SessionNo"), QStringLiteral("1")));
    labTeamName->setText(team.Read(QStringLiteral("TeamName"), QStringLiteral("Unknown International/Rep Squad")));
    // Physio points default to 0, which leaves the physio box disabled in SetPhysioState.
    m_physioPoints = vb::ClampToInt(vb::Val(team.Read(QStringLiteral("PPs"), QStringLiteral("0"))));

    PlayerRec player;
    // EntryNo reads the player number from the front of the stored reference. A number below 1, or
    // one DataGetPlayer cannot find, clears the captain and shows 0 games, and a display text
    // missing from the list also leaves no selection.
    const int captain = EntryNo(team.Read(QStringLiteral("CaptainPlayerNo")));
    if (captain >= 1 && DataGetPlayer(captain, player)) {
        cboCaptain->setCurrentIndex(cboCaptain->findText(player.DisplayText));
        txtCaptGame->setText(QString::number(player.CaptainGames));
    } else {
        cboCaptain->setCurrentIndex(-1);
        txtCaptGame->setText(QStringLiteral("0"));
    }
    // Called directly because the selection above ran while m_loading was raised, so
    // cboCaptain_Click did nothing.
    ShowCaptainBonus();
    const int taker = EntryNo(team.Read(QStringLiteral("PenaltyPlayerNo")));
    // The taker is selected the same way, but with m_loading raised cboPenalties_Click does not
    // set gPenaltyTakerNo here.
    cboPenalties->setCurrentIndex(taker >= 1 && DataGetPlayer(taker, player) ? cboPenalties->findText(player.DisplayText)
                                                                            : -1);

    chkPhysio->setChecked(Read(QStringLiteral("Physio"), QStringLiteral("UsePhysio")) == QLatin1String("Yes"));
    SetPhysioState();
    // A value the lists lack is shown as stored, since it is what goes to the operator; the
    // default of a missing key selects as it always did.
    const auto showStored = [](const IniSectionReader& section, const QString& key, const QString& fallback,
                               QComboBox* combo) {
        if (const std::optional<QString> stored = section.Stored(key))
            ComboShowStored(*stored, combo);
        else
            ComboSelectByText(fallback, combo);
    };
    showStored(IniSectionReader(gTeamFile, QStringLiteral("International")), QStringLiteral("LeagueName"),
               QStringLiteral("Unknown"), cboLeague);
    const IniSectionReader match(gTeamFile, QStringLiteral("Match1"));
    showStored(match, QStringLiteral("Opponent"), QStringLiteral("None"), cboOpponent);
    // Venue always selects by text, with Neutral when the key is missing.
    ComboSelectByText(match.Read(QStringLiteral("Venue"), QStringLiteral("Neutral")), cboWhere);
    showStored(match, QStringLiteral("LeaguePos"), QStringLiteral("None"), cboPos);
    m_loading = false;
}

void frmIntOrders::SaveOrders()
{
    IniWrite(gTeamFile, QStringLiteral("Physio"), QStringLiteral("UsePhysio"),
             chkPhysio->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No"));
    const IniSection team(gTeamFile, QStringLiteral("Team"));
    // An empty reference is still written, clearing the stored captain; the games box is copied
    // into the squad only when a captain is chosen.
    const QString captain = intl::ListEntryReference(ChoiceText(cboCaptain));
    team.Write(QStringLiteral("CaptainPlayerNo"), captain);
    if (!captain.isEmpty()) {
        const int no = EntryNo(ChoiceText(cboCaptain));
        // Every squad entry with the chosen captain's number takes the games from the box.
        for (std::size_t i = 1; i < gSquad.size(); ++i)
            if (gSquad[i].PlayerNo == no)
                gSquad[i].CaptainGames = vb::ClampToInt(vb::Val(txtCaptGame->text()));
    }
    const QString taker = intl::ListEntryReference(ChoiceText(cboPenalties));
    team.Write(QStringLiteral("PenaltyPlayerNo"), taker);
    // Lists with no selection write an empty value, since ChoiceText gives no text for index -1.
    IniWrite(gTeamFile, QStringLiteral("International"), QStringLiteral("LeagueName"), ChoiceText(cboLeague));
    const IniSection match(gTeamFile, QStringLiteral("Match1"));
    match.Write(QStringLiteral("Opponent"), ChoiceText(cboOpponent));
    match.Write(QStringLiteral("Venue"), ChoiceText(cboWhere));
    match.Write(QStringLiteral("LeaguePos"), ChoiceText(cboPos));
    // The backup holds the taker whether or not he changed, as on the club's tab.
    if (!gAuxFile.isEmpty())
        KeepBackup(gAuxFile, [&] {
            // Written through KeepBackup, and only when an aux file is named.
            IniWriteBackup(gAuxFile, QStringLiteral("Backup Settings"), QStringLiteral("PenaltyPlayerNo"), taker);
        });
}

void frmIntOrders::ShowSquadStats()
{
    // Each player's value is recalculated before SquadStatTexts reads the squad for the eight
    // figures.
    for (std::size_t i = 1; i < gSquad.size(); ++i)
        DataCalcPlayerValue(gSquad[i]);
    const std::array<QString, 8> texts = club::SquadStatTexts(gSquad);
    for (int i = 0; i < 8; ++i)
        labStat[i]->setText(texts[i]);
}

void frmIntOrders::ShowCaptainBonus()
{
    // With no captain chosen the bonus shows 0 and gCaptainNo is left as it was.
    if (cboCaptain->currentIndex() < 0) {
        labCaptBonus->setText(QStringLiteral("0"));
    } else {
        const int no = EntryNo(cboCaptain->currentText());
        // The bonus label is set from the chosen number before gCaptainNo moves to it.
        labCaptBonus->setText(QString::number(DataCaptBonus(no)));
        if (no != gCaptainNo) {
            const int old = gCaptainNo;
            gCaptainNo = no;
            // The captain's mark moves: both players' texts change in both lists.
            for (int changed : {old, no}) {
                const int index = DataGetPlayerDim(changed);
                if (index == 0)
                    continue;
                // The old text is kept so each list can find its item before DataPlayerText
                // rewrites it; setItemText keeps the item's place and the selection.
                const QString before = gSquad[index].DisplayText;
                DataPlayerText(gSquad[index]);
                for (QComboBox* combo : {cboCaptain, cboPenalties}) {
                    const int at = combo->findText(before);
                    if (at >= 0) {
                        const QSignalBlocker block(combo);
                        combo->setItemText(at, gSquad[index].DisplayText);
                    }
                }
            }
            PlayerRec captain;
            // The games box then shows the new captain's recorded games, replacing whatever was
            // typed for the previous one.
            if (DataGetPlayer(gCaptainNo, captain))
                txtCaptGame->setText(QString::number(captain.CaptainGames));
        }
    }
    // The label's back is repainted and the status text cleared on every call, whichever branch
    // ran.
    match::PaintBack(labCaptBonus, match::LightYellow());
    platform::SetStatusText(QString());
}

void frmIntOrders::SetPhysioState()
{
    // The frame's title greys with the box.
    chkPhysio->setEnabled(m_physioPoints != 0);
    fmePP->setEnabled(m_physioPoints != 0);
}

void frmIntOrders::SetPenaltyTaker()
{
    // No selection gives taker 0; otherwise the number comes from the first two characters of the
    // entry.
    gPenaltyTakerNo = cboPenalties->currentIndex() < 0 ? 0 : EntryNo(cboPenalties->currentText());
}

void frmIntOrders::cboCaptain_Click()
{
    if (m_loading)
        return;
    ShowCaptainBonus();
    // Any change by the manager, including a suggestion accepted through cmdCaptain_Click, marks
    // [Team] CaptainChanged as Yes; loading never does.
    IniWrite(gTeamFile, QStringLiteral("Team"), QStringLiteral("CaptainChanged"), QStringLiteral("Yes"));
}

void frmIntOrders::cboPenalties_Click()
{
    if (!m_loading)
        SetPenaltyTaker();
}

void frmIntOrders::txtCaptGame_Validate()
{
    // Leaving the box does nothing until the form's Tag reads Loaded.
    if (Tag != QLatin1String("Loaded"))
        return;
    for (std::size_t i = 1; i < gSquad.size(); ++i) {
        // Only the first squad entry with the current captain's number is updated; with no such
        // entry the bonus is still refreshed.
        if (gSquad[i].PlayerNo == gCaptainNo) {
            gSquad[i].CaptainGames = vb::ClampToInt(vb::Val(txtCaptGame->text()));
            break;
        }
    }
    ShowCaptainBonus();
}

void frmIntOrders::cmdCaptain_Click()
{
    const intl::CaptainSuggestion best = intl::BestCaptain(gSquad);
    // Nothing is asked when no player has a bonus of 0 or more.
    if (best.Index == 0)
        return;
    const PlayerRec& p = gSquad[best.Index];
    const int answer = platform::Ask(
        QStringLiteral("I would suggest that (") + QString::number(p.PlayerNo) + QStringLiteral(") ") + p.Name.trimmed() +
            QStringLiteral(" would make the best captain. He will give you a captain's bonus of ") +
            QString::number(best.Bonus) + QStringLiteral(" levels.\r\rWould you like me to make him the captain for you ?"),
        platform::vbYesNo | platform::vbQuestion | platform::vbKeepNo, QStringLiteral("Best Captain"));
    // Only a Yes answer changes the captain; any other answer leaves the list as it was.
    if (answer != platform::vbYes)
        return;
    // Choosing him is the manager's choice of captain, as if made in the list.
    cboCaptain->setCurrentIndex(cboCaptain->findText(p.DisplayText));
}
