/*
 * Shows the club's orders for a session: coaching and physio, outlays, team affairs, cash, the two
 * scouting trips and the session reset. Each paired widget mirrors a field of the CoachingBoard
 * m_board. A change goes into the board through club::Bind, the board's rule runs, and ShowBoard
 * writes the whole board back to the widgets. Entry boxes report entering and leaving through
 * eventFilter, and their checks run only while Tag is "Loaded". LoadOrders fills the board,
 * ResetForm replaces it, and saving first finishes the box being edited; the scouting department
 * and the session reset open from here as modal dialogs.
 */
#include "club/ui/frmTab1.h"

#include "club/ui/ClubWidgets.h"
#include "club/SessionReset.h"
#include "club/ui/ScoutSlotView.h"
#include "club/ui/frmScoutingDept.h"
#include "core/ui/TabManagement.h"
#include "fixtures/FixtureFile.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmNewTeam.h"
#include "core/Globals.h"
#include "core/ui/GenericControls.h"
#include "match/ui/frmNextSeason.h"
#include "platform/Modal.h"
#include "platform/System.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

namespace {

QString Num(int i) { return QString::number(i); }

// Takes the name as Latin-1 for NewFieldBox.
QLineEdit* NewBox(const char* name, platform::FieldId field, QWidget* parent)
{
    return NewFieldBox(QString::fromLatin1(name), field, parent);
}

} // namespace

frmTab1::frmTab1(QWidget* parent) : TabForm(QStringLiteral("frmTab1"), parent)
{
    // The widgets come first, because the registrations and pairings below point at them.
    BuildControls();
    for (QComboBox* combo : {cboYouthPos, cboCaptain, cboPenalties, cboScoutTeam[1], cboScoutTeam[2], cboScoutOpp[1],
                             cboScoutOpp[2]})
        ListSetByEveryLoad(combo);
    for (int i = 1; i <= kCoachingRows; ++i)
        ListSetByEveryLoad(cboCoach[i]);
    LookSetByEveryLoad(fmePP);
    // Pairing fills m_painted, which the next loop reads, and fills m_boxes, m_labels, m_combos
    // and m_checks, which are read below and by ConnectControls.
    PairControls();
    for (const auto& pair : m_painted)
        LookSetByEveryLoad(pair.first);
    // ShowBoard puts every paired control's text or choice, and whether it shows, from the board.
    using A = WidgetState::Aspect;
    for (const auto& pair : m_boxes)
        SetByEveryLoad(pair.first, A::Text | A::Visibility);
    for (const auto& pair : m_labels)
        SetByEveryLoad(pair.first, A::Text | A::Visibility);
    for (const ComboPair& pair : m_combos)
        SetByEveryLoad(pair.widget, A::Value | A::Enabled | A::Visibility);
    for (const auto& pair : m_checks)
        SetByEveryLoad(pair.first, A::Value | A::Enabled);
    for (int i = 1; i <= club::CoachingBoard::kTrips; ++i) {
        SetByEveryLoad(cmdScout[i], A::Text | A::Enabled);
        for (QWidget* w : std::initializer_list<QWidget*>{txtScout[i], txtScoutAt[i], txtExtraInfo[i], labScoutDesc[i]})
            SetByEveryLoad(w, A::Text | A::Visibility);
        for (QComboBox* c : {cboScoutTeam[i], cboScoutOpp[i], cboScoutVenue[i]})
            SetByEveryLoad(c, A::Value | A::Enabled | A::Visibility);
    }
    SetByEveryLoad(cmdSession, A::Text | A::Enabled);
    SetByEveryLoad(fmePP, A::Text);
    // Binding comes after pairing, and HookBoard comes before the first ShowBoard, so the board
    // can move the focus from its first rule on.
    ConnectControls();
    HookBoard();
    ShowBoard();
}

// The widgets go first, while the board they show still exists; their last signals and focus
// changes reach no handler.
frmTab1::~frmTab1()
{
    for (QWidget* w : findChildren<QWidget*>()) {
        w->blockSignals(true);
        w->removeEventFilter(this);
    }
    // Only direct children are deleted here; each takes its own children with it.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// A rule that moves the focus finds the widgets showing what it did so far.
void frmTab1::HookBoard()
{
    // Assigning a new board empties MoveFocus, so ResetForm calls this again.
    m_board.MoveFocus = [this](const QString& control) {
        // The board is shown before the focus moves, so the control entered already holds the
        // board's values. A name that matches no child moves nothing.
        ShowBoard();
        if (auto* w = findChild<QWidget*>(control))
            w->setFocus();
    };
}

// ---------------------------------------------------------------------------------------------
// Controls

void frmTab1::BuildControls()
{
    // The player combos use the system fixed-width font with room for 37 characters.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* columns = new QHBoxLayout(this);

    // Left column: coaching, physio, statistics.
    auto* left = new QVBoxLayout;
    columns->addLayout(left, 3);

    auto* coaching = new QGroupBox(QStringLiteral("Coaching"), this);
    coaching->setObjectName(QStringLiteral("fmeCoaching"));
    auto* cg = new QGridLayout(coaching);
    // Headers take row 0, and coaching row i takes grid row i. The totals row, kCoachingRows + 1,
    // spans all four columns.
    int col = 0;
    for (const char* head : {"Player", "SPs", "P/S ?", "Coaching..."})
        cg->addWidget(new QLabel(QString::fromLatin1(head), coaching), 0, col++);
    for (int i = 1; i <= kCoachingRows; ++i) {
        cboCoach[i] = NewNamed<QComboBox>(QStringLiteral("cboCoach") + Num(i), coaching);
        cboCoach[i]->setFont(fixed);
        cboCoach[i]->setMinimumContentsLength(37);
        txtCoachSP[i] = NewFieldBox(QStringLiteral("txtCoachSP") + Num(i), "Orders.CoachSP", coaching);
        txtCoachSP[i]->setMaximumWidth(60);
        cboCoachPS[i] = NewNamed<QComboBox>(QStringLiteral("cboCoachPS") + Num(i), coaching);
        labCoachResult[i] = club::NewResultLabel(QStringLiteral("labCoachResult") + Num(i), coaching);
        labCoachResult[i]->setMinimumWidth(110);
        cg->addWidget(cboCoach[i], i, 0);
        cg->addWidget(txtCoachSP[i], i, 1);
        cg->addWidget(cboCoachPS[i], i, 2);
        cg->addWidget(labCoachResult[i], i, 3);
    }
    auto* totals = new QHBoxLayout;
    labSpAvail = club::NewResultLabel(QStringLiteral("labSpAvail"), coaching);
    labSpUsed = club::NewResultLabel(QStringLiteral("labSpUsed"), coaching);
    labSP2Cash = club::NewResultLabel(QStringLiteral("labSP2Cash"), coaching);
    for (QLabel* l : {labSpAvail, labSpUsed, labSP2Cash})
        l->setMinimumWidth(50);
    totals->addWidget(new QLabel(QStringLiteral("SPs available :"), coaching));
    totals->addWidget(labSpAvail);
    totals->addWidget(new QLabel(QStringLiteral("SPs used :"), coaching));
    totals->addWidget(labSpUsed);
    totals->addWidget(new QLabel(QStringLiteral("Unused :"), coaching));
    totals->addWidget(labSP2Cash);
    chkConvertToCash = NewNamed<QCheckBox>(QStringLiteral("chkConvertToCash"), QStringLiteral("Convert SPs to cash ?"),
                                           coaching);
    totals->addWidget(chkConvertToCash);
    totals->addStretch(1);
    cg->addLayout(totals, kCoachingRows + 1, 0, 1, 4);
    left->addWidget(coaching);

    fmePP = new QGroupBox(this);
    fmePP->setObjectName(QStringLiteral("fmePP"));
    auto* pg = new QGridLayout(fmePP);
    chkPhysio = NewNamed<QCheckBox>(QStringLiteral("chkPhysio"), QStringLiteral("Use a physio point ?"), fmePP);
    cboPhysio = NewNamed<QComboBox>(QStringLiteral("cboPhysio"), fmePP);
    cboPhysio->setFont(fixed);
    cboPhysio->setMinimumContentsLength(37);
    pg->addWidget(chkPhysio, 0, 0);
    pg->addWidget(new QLabel(QStringLiteral("Restore an all-season injury using 2 PPs"), fmePP), 0, 1);
    pg->addWidget(cboPhysio, 1, 0, 1, 2);
    left->addWidget(fmePP);

    auto* stats = new QGroupBox(QStringLiteral("Stats"), this);
    stats->setObjectName(QStringLiteral("fmeStats"));
    auto* sg = new QGridLayout(stats);
    const char* statCaptions[8] = {"No. players :", "Total levels :", "Avg. level :", "Avg. age :",
                                   "Total wage :",  "Base wage :",    "Wage ratio :", "Structure :"};
    // Stats fill two pairs of columns, four to a column. i=5 lands on row 1, with its caption in
    // column 2 and its value in column 3.
    for (int i = 0; i < 8; ++i) {
        labStat[i] = club::NewResultLabel(QStringLiteral("labStat") + Num(i), stats);
        labStat[i]->setMinimumWidth(60);
        sg->addWidget(new QLabel(QString::fromLatin1(statCaptions[i]), stats), i % 4, (i / 4) * 2);
        sg->addWidget(labStat[i], i % 4, (i / 4) * 2 + 1);
    }
    left->addWidget(stats);
    left->addStretch(1);

    // Middle column: money, team affairs, cash.
    auto* middle = new QVBoxLayout;
    columns->addLayout(middle, 2);

    auto* financial = new QGroupBox(QStringLiteral("Financial Outlays (K)"), this);
    financial->setObjectName(QStringLiteral("fmeFinancial"));
    auto* fg = new QGridLayout(financial);
    txtTactical = NewBox("txtTactical", "Orders.TacticalPloys", financial);
    txtSupporters = NewBox("txtSupporters", "Orders.SupportersClub", financial);
    txtYouthInvest = NewBox("txtYouthInvest", "Orders.YouthInvest", financial);
    fg->addWidget(new QLabel(QStringLiteral("Tactical ploys :"), financial), 0, 0);
    fg->addWidget(txtTactical, 0, 1);
    fg->addWidget(new QLabel(QStringLiteral("Supporters club :"), financial), 1, 0);
    fg->addWidget(txtSupporters, 1, 1);
    fg->addWidget(new QLabel(QStringLiteral("Youth invest :"), financial), 2, 0);
    fg->addWidget(txtYouthInvest, 2, 1);
    chkPitch = NewNamed<QCheckBox>(QStringLiteral("chkPitch"), QStringLiteral("Buy pitch mods?"), financial);
    fg->addWidget(chkPitch, 3, 0, 1, 2);
    auto* seats = new QGroupBox(QStringLiteral("Seats (max 1000)"), financial);
    seats->setObjectName(QStringLiteral("fmeSeats"));
    auto* seatsLayout = new QHBoxLayout(seats);
    txtSeats = NewBox("txtSeats", "Orders.NewSeats", seats);
    seatsLayout->addWidget(new QLabel(QStringLiteral("New seats :"), seats));
    seatsLayout->addWidget(txtSeats);
    fg->addWidget(seats, 4, 0, 1, 2);
    middle->addWidget(financial);

    auto* affairs = new QGroupBox(QStringLiteral("Team affairs"), this);
    affairs->setObjectName(QStringLiteral("fmeTeamAffairs"));
    auto* ag = new QGridLayout(affairs);
    txtYouthName = NewBox("txtYouthName", "Orders.YouthName", affairs);
    cboYouthPos = NewNamed<QComboBox>(QStringLiteral("cboYouthPos"), affairs);
    txtYouthNat = NewBox("txtYouthNat", "Orders.YouthNation", affairs);
    cboCaptain = NewNamed<QComboBox>(QStringLiteral("cboCaptain"), affairs);
    cboPenalties = NewNamed<QComboBox>(QStringLiteral("cboPenalties"), affairs);
    for (QComboBox* c : {cboCaptain, cboPenalties}) {
        c->setFont(fixed);
        c->setMinimumContentsLength(37);
    }
    txtCaptGame = NewBox("txtCaptGame", "Squad.CaptainGames", affairs);
    labCaptBonus = club::NewResultLabel(QStringLiteral("labCaptBonus"), affairs);
    ag->addWidget(new QLabel(QStringLiteral("Youth :"), affairs), 0, 0);
    ag->addWidget(txtYouthName, 0, 1, 1, 3);
    ag->addWidget(new QLabel(QStringLiteral("Position :"), affairs), 1, 0);
    ag->addWidget(cboYouthPos, 1, 1);
    ag->addWidget(new QLabel(QStringLiteral("Nationality :"), affairs), 1, 2);
    ag->addWidget(txtYouthNat, 1, 3);
    ag->addWidget(new QLabel(QStringLiteral("Captain :"), affairs), 2, 0);
    ag->addWidget(cboCaptain, 2, 1, 1, 3);
    ag->addWidget(new QLabel(QStringLiteral("Games :"), affairs), 3, 0);
    ag->addWidget(txtCaptGame, 3, 1);
    ag->addWidget(new QLabel(QStringLiteral("Bonus :"), affairs), 3, 2);
    ag->addWidget(labCaptBonus, 3, 3);
    ag->addWidget(new QLabel(QStringLiteral("Penalties :"), affairs), 4, 0);
    ag->addWidget(cboPenalties, 4, 1, 1, 3);
    club::InstallUpperCaseKeys(txtYouthName);
    club::InstallUpperCaseKeys(txtYouthNat);
    middle->addWidget(affairs);

    auto* cash = new QGroupBox(QStringLiteral("Cash"), this);
    cash->setObjectName(QStringLiteral("fmeCash"));
    auto* cashLayout = new QHBoxLayout(cash);
    txtCash = NewBox("txtCash", "Orders.Cash", cash);
    cashLayout->addWidget(new QLabel(QStringLiteral("Cash sent :"), cash));
    cashLayout->addWidget(txtCash);
    middle->addWidget(cash);
    middle->addStretch(1);

    // Right column: scouting, session, help.
    auto* right = new QVBoxLayout;
    columns->addLayout(right, 2);

    auto* scouting = new QGroupBox(QStringLiteral("Scouting department"), this);
    scouting->setObjectName(QStringLiteral("fmeScouting"));
    auto* sv = new QVBoxLayout(scouting);
    // Trips are numbered 1 and 2. Each view's widgets are copied into 1-based arrays for pairing
    // and focus handling.
    for (int i = 1; i <= 2; ++i) {
        auto* view = new club::ScoutSlotView(i, true, scouting);
        m_scoutViews[i] = view;
        cmdScout[i] = view->cmdScout;
        txtScout[i] = view->txtScout;
        cboScoutTeam[i] = view->cboScoutTeam;
        labScoutDesc[i] = view->labScoutDesc;
        txtScoutAt[i] = view->txtScoutAt;
        cboScoutOpp[i] = view->cboScoutOpp;
        txtExtraInfo[i] = view->txtExtraInfo;
        labScoutK[i] = view->labScoutK;
        cboScoutVenue[i] = view->cboScoutVenue;
        sv->addWidget(view);
    }
    auto* buttons = new QHBoxLayout;
    cmdNextSeason = NewNamed<QPushButton>(QStringLiteral("cmdNextSeason"), QStringLiteral("&Next Season"), scouting);
    cmdScoutingDept = NewNamed<QPushButton>(QStringLiteral("cmdScoutingDept"), QStringLiteral("&Scouting Department"),
                                            scouting);
    buttons->addWidget(cmdNextSeason);
    buttons->addWidget(cmdScoutingDept);
    sv->addLayout(buttons);
    right->addWidget(scouting);

    // "&&" shows one ampersand in the title instead of marking a shortcut key.
    auto* session = new QGroupBox(QStringLiteral("Session Info && Reset"), this);
    session->setObjectName(QStringLiteral("fmeSession"));
    auto* sl = new QHBoxLayout(session);
    sl->addWidget(new QLabel(QStringLiteral("Session number:"), session));
    cmdSession = NewNamed<QPushButton>(QStringLiteral("cmdSession"), session);
    sl->addWidget(cmdSession);
    right->addWidget(session);

    // Each entry gives a label's object name, its caption and a help topic.
    QWidget* help = club::NewHelpFrame({
        {"labCaptainHelp", "Captain", "club_captains:start"},
        {"labCatChangeHelp", "Category Change", "category_changes:start"},
        {"labCoachingHelp", "Coaching", "coaching:start"},
        {"labGroundHelp", "Ground", "ground_developments:start"},
        {"labPhysioHelp", "Physio", "physio_points:start"},
        {"labPitchHelp", "Pitch", "pitch_modifications:start"},
        {"labScoutigHelp", "Scouting", "scouting:start"},
        {"labSuperPhysioHelp", "Super-Physio", "superphysio:start"},
        {"labSupportersHelp", "Supporters", "supporters_club:start"},
        {"labTacticalHelp", "Tactical Ploys", "tactical_ploys:start"},
        {"labTurnFees", "Turn Fees", "game_fees:start"},
        {"labYouthHelp", "Youth", "youth_team:start"},
        {"labGafferlyHelp", "Click for wiki...", "gafferlyhelp:start"}
    }, this);
    right->addWidget(help);
    right->addStretch(1);

    // Entry boxes report entering and leaving to the form.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->installEventFilter(this);
}

// Each widget beside the board's state of its control.
void frmTab1::PairControls()
{
    // The pairs point at members of m_board, which keeps its address for the form's life;
    // ResetForm assigns a new board into it rather than making another.
    club::CoachingBoard& b = m_board;
    for (int i = 1; i <= kCoachingRows; ++i) {
        m_combos.insert(m_combos.end(), {{cboCoach[i], &b.cboCoach[i]}, {cboCoachPS[i], &b.cboCoachPS[i]}});
        m_boxes.push_back({txtCoachSP[i], &b.txtCoachSP[i]});
        m_labels.push_back({labCoachResult[i], &b.labCoachResult[i]});
    }
    m_labels.insert(m_labels.end(), {{labSpAvail, &b.labSpAvail}, {labSpUsed, &b.labSpUsed},
                                     {labSP2Cash, &b.labSP2Cash}, {labCaptBonus, &b.labCaptBonus}});
    // m_checks is assigned, not appended to, since nothing was put in it earlier.
    m_checks = {{chkConvertToCash, &b.chkConvertToCash}, {chkPhysio, &b.chkPhysio}, {chkPitch, &b.chkPitch}};
    m_combos.insert(m_combos.end(), {{cboPhysio, &b.cboPhysio}, {cboYouthPos, &b.cboYouthPos},
                                     {cboCaptain, &b.cboCaptain}, {cboPenalties, &b.cboPenalties}});
    m_boxes.insert(m_boxes.end(), {{txtTactical, &b.txtTactical}, {txtSupporters, &b.txtSupporters},
                                   {txtYouthInvest, &b.txtYouthInvest}, {txtSeats, &b.txtSeats},
                                   {txtYouthName, &b.txtYouthName}, {txtYouthNat, &b.txtYouthNat},
                                   {txtCaptGame, &b.txtCaptGame}, {txtCash, &b.txtCash}});
    // labStat is 0-based, unlike the coaching rows.
    for (std::size_t i = 0; i < labStat.size(); ++i)
        m_labels.push_back({labStat[i], &b.labStat[i]});
    // m_painted collects the Paint flag of each paired box and label, and of the trip widgets.
    // LoadOrders reads it to decide which looks to put back.
    for (const auto& [box, state] : m_boxes)
        m_painted.push_back({box, &state->Paint});
    for (const auto& [label, state] : m_labels)
        m_painted.push_back({label, &state->Paint});
    for (int i = 1; i <= club::CoachingBoard::kTrips; ++i)
        m_painted.insert(m_painted.end(), {{txtScout[i], &b.txtScout[i].Paint},
                                           {txtScoutAt[i], &b.txtScoutAt[i].Paint},
                                           {txtExtraInfo[i], &b.txtExtraInfo[i].Paint},
                                           {labScoutDesc[i], &b.labScoutDesc[i].Paint}});
}

// What the manager changes goes into the board at once; the handlers then run on the board.
void frmTab1::ConnectControls()
{
    // Only these four and the coaching combos have handlers. operator[] below gives any other
    // paired combo or check, such as cboYouthPos or chkPitch, an empty function.
    std::map<QObject*, std::function<void()>> handlers{
        {cboPhysio, [this] { cboPhysio_Click(); }},       {chkPhysio, [this] { chkPhysio_Click(); }},
        {cboCaptain, [this] { cboCaptain_Click(); }},     {cboPenalties, [this] { cboPenalties_Click(); }}};
    for (int i = 1; i <= kCoachingRows; ++i) {
        handlers[cboCoach[i]] = [this, i] { cboCoach_Click(i); };
        handlers[cboCoachPS[i]] = [this, i] { cboCoachPS_Click(i); };
    }
    // Boxes get no handler here: their rules run on entering and leaving, through eventFilter.
    for (auto& [box, state] : m_boxes)
        club::Bind(box, *state);
    for (ComboPair& pair : m_combos)
        club::Bind(pair.widget, *pair.state, handlers[pair.widget]);
    for (auto& [check, state] : m_checks)
        club::Bind(check, *state, handlers[check]);
    for (int i = 1; i <= club::CoachingBoard::kTrips; ++i)
        m_scoutViews[i]->Bind(m_board.Slot(i), [this, i] { cmdScout_Click(i); });
    connect(cmdNextSeason, &QPushButton::clicked, this, [this] { cmdNextSeason_Click(); });
    connect(cmdScoutingDept, &QPushButton::clicked, this, [this] { cmdScoutingDept_Click(); });
    connect(cmdSession, &QPushButton::clicked, this, [this] { cmdSession_Click(); });
}

void frmTab1::ShowBoard()
{
    const club::CoachingBoard& b = m_board;
    for (auto& [box, state] : m_boxes)
        club::ShowBox(box, *state);
    for (ComboPair& pair : m_combos)
        club::ShowCombo(pair.widget, *pair.state, &pair.shown);
    for (auto& [label, state] : m_labels)
        club::ShowLabel(label, *state);
    for (auto& [check, state] : m_checks)
        club::ShowCheck(check, *state);
    for (int i = 1; i <= club::CoachingBoard::kTrips; ++i)
        m_scoutViews[i]->Show(m_board.Slot(i));
    club::ShowButton(cmdSession, b.cmdSession);

    // Title and style are compared before they are set, so a ShowBoard that changes nothing leaves
    // the frame alone.
    if (fmePP->title() != b.fmePPTitle)
        fmePP->setTitle(b.fmePPTitle);
    QString sheet;
    // AsBuilt leaves the sheet empty, which takes off any colour set before. Grey uses the
    // palette's disabled text colour; the other choice uses its button text colour.
    if (b.fmePPTitleColour != club::CoachingBoard::TitleColour::AsBuilt) {
        const QPalette palette = QApplication::palette();
        const QColor colour = b.fmePPTitleColour == club::CoachingBoard::TitleColour::Grey
                                  ? palette.color(QPalette::Disabled, QPalette::WindowText)
                                  : palette.color(QPalette::ButtonText);
        sheet = QStringLiteral("QGroupBox::title { color: %1; }").arg(colour.name());
    }
    // A style sheet restyles every control of the frame: it is set only when it changes.
    if (fmePP->styleSheet() != sheet)
        fmePP->setStyleSheet(sheet);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void frmTab1::LoadOrders()
{
    // The board loads the orders and the widgets show them before any look is put back.
    m_board.Load();
    ShowBoard();
    // What the board painted this load is painted over the last load's colours, as it would be
    // over the built ones; the rest goes back as built.
    if (m_lookLeftToLoad)
        for (const auto& [widget, paint] : m_painted)
            if (!*paint)
                PutBackLook(widget);
    // Looks are put back only on the first load after ResetForm.
    m_lookLeftToLoad = false;
}

// The board is the form's whole state: a new one is the state of a new form.
void frmTab1::ResetForm()
{
    // The base reset runs before the board is replaced.
    TabForm::ResetForm();
    // Assignment keeps m_board at the same address, so the pointers saved by PairControls still
    // reach it.
    m_board = club::CoachingBoard();
    // The new board's MoveFocus stays empty until it is hooked again.
    HookBoard();
    m_lookLeftToLoad = true;
}

// Without an open team there are no orders to write.
void frmTab1::SaveOrders()
{
    if (!gTeamFile.isEmpty())
        Tab1SaveOrders();
}

void frmTab1::Tab1SaveOrders()
{
    // The box being edited is checked first, so its value is in the board when the orders are
    // written.
    FinishEditing();
    m_board.Tab1SaveOrders();
    // "Saved" stops leaving a box from running its check until the tab is loaded again.
    Tag = QStringLiteral("Saved");
}

// Loading is done once, by Form_Load: coming back to this window from a dialog keeps the
// manager's edits.
void frmTab1::Form_Activate()
{
    // Pending events are run before the focus goes to the tactical box.
    platform::DoEvents();
    txtTactical->setFocus();
    platform::SetNormalPointer();
    club::SetStatus(QString());
}

bool frmTab1::eventFilter(QObject* watched, QEvent* event)
{
    const club::BoxFocus focus = club::BoxFocusEvent(watched, event);
    // Entering runs its handler at any time. Leaving runs a check only while Tag is "Loaded", so
    // no check runs after a save or before a load.
    if (focus == club::BoxFocus::Entered)
        GotFocus(static_cast<QLineEdit*>(watched));
    else if (focus == club::BoxFocus::Left && Tag == QLatin1String("Loaded"))
        Validate(static_cast<QLineEdit*>(watched));
    return TabForm::eventFilter(watched, event);
}

// Every box selects its text when entered; some also lose their error colour.
void frmTab1::GotFocus(QLineEdit* box)
{
    // Boxes with their own entry handler return here; those handlers select the text themselves.
    for (int i = 1; i <= kCoachingRows; ++i)
        if (box == txtCoachSP[i])
            return txtCoachSP_GotFocus(i);
    for (int i = 1; i <= 2; ++i)
        if (box == txtExtraInfo[i])
            return txtExtraInfo_GotFocus(i);
    if (box == txtCaptGame)
        return txtCaptGame_GotFocus();
    box->selectAll();
    // Only a scout's boxes change the board as they are entered.
    for (int i = 1; i <= 2; ++i) {
        if (box == txtScout[i])
            m_board.txtScout_GotFocus(i);
        else if (box == txtScoutAt[i])
            m_board.txtScoutAt_GotFocus(i);
        else
            continue;
        ShowBoard();
        return;
    }
}

void frmTab1::Validate(QLineEdit* box)
{
    // A box not named here, such as txtTactical or txtSeats, has no check.
    for (int i = 1; i <= kCoachingRows; ++i)
        if (box == txtCoachSP[i])
            return txtCoachSP_Validate(i);
    for (int i = 1; i <= 2; ++i) {
        if (box == txtScout[i])
            return txtScout_Validate(i);
        if (box == txtScoutAt[i])
            return txtScoutAt_Validate(i);
        if (box == txtExtraInfo[i])
            return txtExtraInfo_Validate(i);
    }
    if (box == txtCaptGame)
        txtCaptGame_Validate();
    else if (box == txtCash)
        txtCash_Validate();
    else if (box == txtYouthName)
        txtYouthName_Validate();
    else if (box == txtYouthNat)
        txtYouthNat_Validate();
}

// Leaving the tab leaves the box being edited: its check runs before the orders are written.
void frmTab1::FinishEditing()
{
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // Only a line edit inside this tab is checked, and only while the orders are loaded.
    if (box && isAncestorOf(box) && Tag == QLatin1String("Loaded"))
        Validate(box);
}

// ---------------------------------------------------------------------------------------------
// Handlers: the board does the work, the widgets show it.

void frmTab1::Act(const std::function<void()>& rule)
{
    // ShowBoard redraws every paired control, not only the one the rule was for.
    rule();
    ShowBoard();
}

void frmTab1::RefreshCaptainDetails() { Act([&] { m_board.RefreshCaptainDetails(); }); }

void frmTab1::setScoutControls(int index) { Act([&] { m_board.setScoutControls(index); }); }

void frmTab1::cmdScout_Click(int index) { Act([&] { m_board.cmdScout_Click(index); }); }

void frmTab1::cboCoach_Click(int index) { Act([&] { m_board.cboCoach_Click(index); }); }

void frmTab1::cboCoachPS_Click(int index) { Act([&] { m_board.cboCoachPS_Click(index); }); }

void frmTab1::txtCoachSP_GotFocus(int index)
{
    // The text is selected first, then the board's entry rule runs, then the board is shown.
    txtCoachSP[index]->selectAll();
    m_board.txtCoachSP_GotFocus(index);
    ShowBoard();
}

void frmTab1::txtCoachSP_Validate(int index) { Act([&] { m_board.txtCoachSP_Validate(index); }); }

void frmTab1::chkPhysio_Click() { Act([&] { m_board.chkPhysio_Click(); }); }

void frmTab1::cboPhysio_Click() { Act([&] { m_board.cboPhysio_Click(); }); }

void frmTab1::cboCaptain_Click() { Act([&] { m_board.cboCaptain_Click(); }); }

void frmTab1::cboPenalties_Click() { Act([&] { m_board.cboPenalties_Click(); }); }

void frmTab1::txtCaptGame_GotFocus()
{
    txtCaptGame->selectAll();
    m_board.txtCaptGame_GotFocus();
    ShowBoard();
}

void frmTab1::txtCaptGame_Validate() { Act([&] { m_board.txtCaptGame_Validate(); }); }

void frmTab1::txtCash_Validate() { Act([&] { m_board.txtCash_Validate(); }); }

void frmTab1::txtYouthName_Validate() { Act([&] { m_board.txtYouthName_Validate(); }); }

void frmTab1::txtYouthNat_Validate() { Act([&] { m_board.txtYouthNat_Validate(); }); }

void frmTab1::txtScout_Validate(int index) { Act([&] { m_board.txtScout_Validate(index); }); }

void frmTab1::txtScoutAt_Validate(int index) { Act([&] { m_board.txtScoutAt_Validate(index); }); }

void frmTab1::txtExtraInfo_GotFocus(int index)
{
    txtExtraInfo[index]->selectAll();
    m_board.txtExtraInfo_GotFocus(index);
    ShowBoard();
}

void frmTab1::txtExtraInfo_Validate(int index) { Act([&] { m_board.txtExtraInfo_Validate(index); }); }

// The department works on a copy of this tab's trips and tactical ploys; they come back when it
// closes and reach the team file when the tab is left.
void frmTab1::cmdScoutingDept_Click()
{
    // A box being edited is checked first, so the department starts from the board's current
    // values.
    FinishEditing();
    // The session and the list state are noted, so changes made by the department's fixture list
    // can be spotted afterwards.
    const int session = gSessionNo;
    const bool hadList = gFixturesLoaded;
    // Made on the stack: it is destroyed when this returns, after its values have been copied
    // back.
    frmScoutingDept dept(this);
    // The order matters. The log and the scout lists load, the tree fills without being emptied,
    // the department copies this tab's trips, and then it shows them.
    dept.Form_Load();
    dept.FillFixtures(false);
    dept.Board().InitScoutingDept(&m_board);
    dept.ShowBoard();
    platform::ShowModal(&dept, platform::vbKeepItsClose);
    // Once the modal showing ends, the department saves its settings, then its trips and tactical
    // ploys come back into this board.
    dept.ScoutSaveSettings();
    dept.Board().CopyScoutingToTab1(m_board);
    // Its fixture list may have changed the session: leaving this tab must not write the old one back.
    if (gSessionNo != session)
        m_board.TakeSession(gSessionNo);
    // A list made on its way in gives the session its own match tabs.
    if (gFixturesLoaded != hadList)
        BuildTabStrip(true);
    ShowBoard();
}

// The preview works on its own copy of the squad: nothing it does reaches the team.
void frmTab1::cmdNextSeason_Click() { ShowNextSeasonPreview(); }

void frmTab1::cmdSession_Click()
{
    club::SessionResetServices services;
    // The reset's own steps follow in the model once this answers.
    services.saveTabOrders = [this] { return TabChangeSavedForAction(TabLeave::SaveInPlace, this, [](const TabSaved&) {}); };
    // A new-team dialog, set up as a check of the next session's details, gives back its values on
    // OK and nothing otherwise.
    services.askNewSession = [this](const club::NewSessionDefaults& d) -> std::optional<NewTeamValues> {
        frmNewTeam dialog(this);
        // gFrmNewTeam points at the dialog only while it is shown; it is cleared before the values
        // are read.
        gFrmNewTeam = &dialog;
        dialog.Form_Load();
        dialog.setWindowTitle(QStringLiteral("Check New Session Details"));
        // The number combos list values from 1 up, so the index is the value minus 1: division 3
        // selects index 2.
        FillNumberCombo(dialog.cboSession, gNoSessions);
        dialog.cboSession->setCurrentIndex(d.session - 1);
        FillNumberCombo(dialog.cboDivision, gNoDivisions);
        dialog.cboDivision->setCurrentIndex(d.division - 1);
        FillNumberCombo(dialog.cboPosition, gNoTeams);
        dialog.cboPosition->setCurrentIndex(d.leaguePos - 1);
        dialog.txtTeamNo->setText(d.teamNo);
        dialog.txtTeamName->setText(d.teamName);
        dialog.txtLeagueName->setText(d.leagueName);
        // Team number, name and league are shown but cannot be changed.
        for (QLineEdit* box : {dialog.txtTeamNo, dialog.txtTeamName, dialog.txtLeagueName})
            box->setEnabled(false);
        // The SP box starts at 2.
        dialog.txtSP->setText(QStringLiteral("2"));
        dialog.txtMP->setText(QString::number(d.mps));
        dialog.txtPP->setText(QString::number(d.pps));
        dialog.txtAPP->setText(QString::number(d.discovered));
        dialog.txtDerby1->setText(d.derby1);
        dialog.txtDerby2->setText(d.derby2);
        // The weather lists start with nothing chosen: the finished session's forecast is stale.
        dialog.labHelp->setText(QStringLiteral("* Session number is for the forthcoming session.\n"
                                               "* Please enter key details for the forthcoming session.\n"
                                               "* In a moment I will ask you to confirm coaching etc. \n"
                                               "* Selecting session one applies end of season ageing."));
        platform::ShowModal(&dialog, platform::vbKeepRejected);
        gFrmNewTeam = nullptr;
        // Anything but OK, closing the dialog included, gives no values, and the reset stops.
        if (dialog.Tag != QLatin1String("OK"))
            return std::nullopt;
        return dialog.Values();
    };
    // The match count before the reset is kept for comparing after a stop.
    const int matches = GetSessionMatchCount(gSessionNo);
    // The button's caption is passed to the reset along with the services.
    switch (club::SessionReset(cmdSession->text(), services)) {
    case club::ResetOutcome::Done:
        // The old session's orders are gone with the old file: nothing of this page is written
        // into the new one.
        Tag = QStringLiteral("Saved");
        // The main window's caption is refreshed only when that window exists.
        if (gFrmMain)
            gFrmMain->ShowSessionCaption();
        RefreshTabs();
        break;
    case club::ResetOutcome::Cancelled:
    case club::ResetOutcome::Failed:
        Tag = QStringLiteral("Loaded");  // edits made from here on are saved as before
        // A stop that took another program's fixture list may give the session other matches.
        if (GetSessionMatchCount(gSessionNo) != matches)
            BuildTabStrip(true);
        break;
    // Nothing was done, and Tag stays as it was.
    case club::ResetOutcome::NotConfirmed:
        break;
    }
}
