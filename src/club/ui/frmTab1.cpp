#include "club/ui/frmTab1.h"

#include "club/ui/ClubWidgets.h"
#include "club/CoachingRules.h"
#include "club/SquadStats.h"
#include "club/Tab1Orders.h"
#include "core/Generic.h"
#include "core/ui/GenericControls.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LoadSaveIni.h"
#include "core/PlayerValues.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "platform/Modal.h"
#include "platform/System.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kNone = QStringLiteral("None");
const QString kNoTeam = QStringLiteral(" None");

QString Num(int i) { return QString::number(i); }

// The squad number a list entry begins with.
int EntryNo(const QString& text) { return static_cast<int>(vb::Val(text.left(2))); }

// Reads a key of the team file; the section is set every time because the core's routines
// called in between move the current section.
QString Read(const QString& section, const QString& key, const QVariant& def = QString())
{
    IniSetFile(gTeamFile, section);
    return IniReadKey(key, def);
}

void Write(const QString& file, const QString& section, const QString& key, const QString& value)
{
    IniSetFile(file, section);
    IniWriteKey(key, value);
}

QString YesNo(bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); }

// Replaces the first entry equal to OldText; a list may hold a text twice.
void ReplaceFirst(QComboBox* combo, const QString& oldText, const QString& newText)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == oldText) {
            combo->setItemText(i, newText);
            return;
        }
    }
}

// Selects the entry equal to Text in any case; an empty or unknown text selects nothing.
void SelectExact(QComboBox* combo, const QString& text)
{
    combo->setCurrentIndex(text.isEmpty() ? -1 : combo->findText(text, Qt::MatchFixedString));
}

// Leaves the combo box as clear() and addItem() would (the first entry current), rebuilding
// its list only when it differs: the lists are set at every load of the tab.
void SetItems(QComboBox* combo, const std::vector<std::pair<QString, QVariant>>& items)
{
    bool same = combo->count() == static_cast<int>(items.size());
    for (int i = 0; same && i < combo->count(); ++i)
        same = combo->itemText(i) == items[static_cast<std::size_t>(i)].first &&
               combo->itemData(i) == items[static_cast<std::size_t>(i)].second;
    if (same) {
        combo->setCurrentIndex(items.empty() ? -1 : 0);
        return;
    }
    combo->clear();
    for (const auto& [text, data] : items)
        combo->addItem(text, data);
}

QLineEdit* NewBox(const char* name, int maxLength, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    return box;
}

QLabel* NewResult(const QString& name, const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    club::Paint(label, club::LightYellow());
    return label;
}

} // namespace

frmTab1::frmTab1(QWidget* parent) : TabForm(QStringLiteral("frmTab1"), parent)
{
    BuildControls();
    for (QComboBox* combo : {cboYouthPos, cboCaptain, cboPenalties, cboScoutTeam[1], cboScoutTeam[2], cboScoutOpp[1],
                             cboScoutOpp[2]})
        ListSetByEveryLoad(combo);
    for (int i = 1; i <= kCoachingRows; ++i)
        ListSetByEveryLoad(cboCoach[i]);
    LookSetByEveryLoad(fmePP);
}

int frmTab1::Slots() const { return std::clamp(gCoachingSlots, 0, kCoachingRows); }

bool frmTab1::TeamListMode() const { return gLeagueTeamNames.size() > 1; }

// ---------------------------------------------------------------------------------------------
// Controls

void frmTab1::BuildControls()
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* columns = new QHBoxLayout(this);

    // Left column: coaching, physio, statistics.
    auto* left = new QVBoxLayout;
    columns->addLayout(left, 3);

    auto* coaching = new QGroupBox(QStringLiteral("Coaching"), this);
    coaching->setObjectName(QStringLiteral("fmeCoaching"));
    auto* cg = new QGridLayout(coaching);
    int col = 0;
    for (const char* head : {"Player", "SPs", "P/S ?", "Coaching..."})
        cg->addWidget(new QLabel(QString::fromLatin1(head), coaching), 0, col++);
    for (int i = 1; i <= kCoachingRows; ++i) {
        cboCoach[i] = NewNamed<QComboBox>(QStringLiteral("cboCoach") + Num(i), coaching);
        cboCoach[i]->setFont(fixed);
        cboCoach[i]->setMinimumContentsLength(37);
        txtCoachSP[i] = new QLineEdit(coaching);
        txtCoachSP[i]->setObjectName(QStringLiteral("txtCoachSP") + Num(i));
        txtCoachSP[i]->setMaxLength(5);
        txtCoachSP[i]->setMaximumWidth(60);
        InstallNumericKeyFilter(txtCoachSP[i], 2);
        cboCoachPS[i] = NewNamed<QComboBox>(QStringLiteral("cboCoachPS") + Num(i), coaching);
        cboCoachPS[i]->addItems({QStringLiteral("No"), QStringLiteral("P/S")});
        cboCoachPS[i]->setCurrentIndex(-1);
        labCoachResult[i] = NewResult(QStringLiteral("labCoachResult") + Num(i), QString(), coaching);
        labCoachResult[i]->setMinimumWidth(110);
        cg->addWidget(cboCoach[i], i, 0);
        cg->addWidget(txtCoachSP[i], i, 1);
        cg->addWidget(cboCoachPS[i], i, 2);
        cg->addWidget(labCoachResult[i], i, 3);
        connect(cboCoach[i], &QComboBox::currentIndexChanged, this, [this, i] { cboCoach_Click(i); });
        connect(cboCoachPS[i], &QComboBox::currentIndexChanged, this, [this, i] { cboCoachPS_Click(i); });
    }
    auto* totals = new QHBoxLayout;
    labSpAvail = NewResult(QStringLiteral("labSpAvail"), QString(), coaching);
    labSpUsed = NewResult(QStringLiteral("labSpUsed"), QString(), coaching);
    labSP2Cash = NewResult(QStringLiteral("labSP2Cash"), QString(), coaching);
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
    chkConvertToCash->setEnabled(false);
    totals->addWidget(chkConvertToCash);
    totals->addStretch(1);
    cg->addLayout(totals, kCoachingRows + 1, 0, 1, 4);
    left->addWidget(coaching);

    fmePP = new QGroupBox(club::PhysioFrameCaption(0), this);
    fmePP->setObjectName(QStringLiteral("fmePP"));
    auto* pg = new QGridLayout(fmePP);
    chkPhysio = NewNamed<QCheckBox>(QStringLiteral("chkPhysio"), QStringLiteral("Use a physio point ?"), fmePP);
    cboPhysio = NewNamed<QComboBox>(QStringLiteral("cboPhysio"), fmePP);
    cboPhysio->setFont(fixed);
    cboPhysio->setMinimumContentsLength(37);
    pg->addWidget(chkPhysio, 0, 0);
    pg->addWidget(new QLabel(QStringLiteral("Restore an all-season injury using 2 PPs"), fmePP), 0, 1);
    pg->addWidget(cboPhysio, 1, 0, 1, 2);
    connect(chkPhysio, &QCheckBox::toggled, this, [this] { chkPhysio_Click(); });
    connect(cboPhysio, &QComboBox::currentIndexChanged, this, [this] { cboPhysio_Click(); });
    left->addWidget(fmePP);

    auto* stats = new QGroupBox(QStringLiteral("Stats"), this);
    stats->setObjectName(QStringLiteral("fmeStats"));
    auto* sg = new QGridLayout(stats);
    const char* statCaptions[8] = {"No. players :", "Total levels :", "Avg. level :", "Avg. age :",
                                   "Total wage :",  "Base wage :",    "Wage ratio :", "Structure :"};
    for (int i = 0; i < 8; ++i) {
        labStat[i] = NewResult(QStringLiteral("labStat") + Num(i), QStringLiteral("0"), stats);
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
    txtTactical = NewBox("txtTactical", 4, financial);
    txtSupporters = NewBox("txtSupporters", 4, financial);
    txtYouthInvest = NewBox("txtYouthInvest", 4, financial);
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
    txtSeats = NewBox("txtSeats", 4, seats);
    seatsLayout->addWidget(new QLabel(QStringLiteral("New seats :"), seats));
    seatsLayout->addWidget(txtSeats);
    fg->addWidget(seats, 4, 0, 1, 2);
    for (QLineEdit* box : {txtTactical, txtSupporters, txtYouthInvest, txtSeats})
        InstallNumericKeyFilter(box, 0);
    middle->addWidget(financial);

    auto* affairs = new QGroupBox(QStringLiteral("Team affairs"), this);
    affairs->setObjectName(QStringLiteral("fmeTeamAffairs"));
    auto* ag = new QGridLayout(affairs);
    txtYouthName = NewBox("txtYouthName", 15, affairs);
    cboYouthPos = NewNamed<QComboBox>(QStringLiteral("cboYouthPos"), affairs);
    txtYouthNat = NewBox("txtYouthNat", 3, affairs);
    cboCaptain = NewNamed<QComboBox>(QStringLiteral("cboCaptain"), affairs);
    cboPenalties = NewNamed<QComboBox>(QStringLiteral("cboPenalties"), affairs);
    for (QComboBox* c : {cboCaptain, cboPenalties}) {
        c->setFont(fixed);
        c->setMinimumContentsLength(37);
    }
    txtCaptGame = NewBox("txtCaptGame", 3, affairs);
    labCaptBonus = NewResult(QStringLiteral("labCaptBonus"), QStringLiteral("0"), affairs);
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
    InstallNumericKeyFilter(txtCaptGame, 0);
    club::InstallUpperCaseKeys(txtYouthName);
    club::InstallUpperCaseKeys(txtYouthNat);
    connect(cboCaptain, &QComboBox::currentIndexChanged, this, [this] { cboCaptain_Click(); });
    connect(cboPenalties, &QComboBox::currentIndexChanged, this, [this] { cboPenalties_Click(); });
    middle->addWidget(affairs);

    auto* cash = new QGroupBox(QStringLiteral("Cash"), this);
    cash->setObjectName(QStringLiteral("fmeCash"));
    auto* cashLayout = new QHBoxLayout(cash);
    txtCash = NewBox("txtCash", 8, cash);
    InstallNumericKeyFilter(txtCash, 2);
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
    for (int i = 1; i <= 2; ++i) {
        auto* slot = new QGridLayout;
        cmdScout[i] = NewNamed<QPushButton>(QStringLiteral("cmdScout") + Num(i), QStringLiteral("Scouting (Team)"),
                                            scouting);
        cmdScout[i]->setToolTip(QStringLiteral("Click button to move between scouting options"));
        txtScout[i] = new QLineEdit(scouting);
        txtScout[i]->setObjectName(QStringLiteral("txtScout") + Num(i));
        txtScout[i]->setMaxLength(15);
        txtScout[i]->setToolTip(QStringLiteral("Team to scout..."));
        cboScoutTeam[i] = NewNamed<QComboBox>(QStringLiteral("cboScoutTeam") + Num(i), scouting);
        cboScoutTeam[i]->setToolTip(QStringLiteral("Team to scout..."));
        labScoutDesc[i] = new QLabel(QStringLiteral("Versus :"), scouting);
        labScoutDesc[i]->setObjectName(QStringLiteral("labScoutDesc") + Num(i));
        txtScoutAt[i] = new QLineEdit(scouting);
        txtScoutAt[i]->setObjectName(QStringLiteral("txtScoutAt") + Num(i));
        txtScoutAt[i]->setMaxLength(15);
        txtScoutAt[i]->setToolTip(QStringLiteral("Opponents or player name ?"));
        cboScoutOpp[i] = NewNamed<QComboBox>(QStringLiteral("cboScoutOpp") + Num(i), scouting);
        cboScoutOpp[i]->setToolTip(QStringLiteral("Playing which opponents?"));
        txtExtraInfo[i] = new QLineEdit(scouting);
        txtExtraInfo[i]->setObjectName(QStringLiteral("txtExtraInfo") + Num(i));
        txtExtraInfo[i]->setMaxLength(3);
        txtExtraInfo[i]->setMaximumWidth(50);
        txtExtraInfo[i]->setToolTip(QStringLiteral("Extra cash used for info..."));
        labScoutK[i] = new QLabel(QStringLiteral("K"), scouting);
        labScoutK[i]->setObjectName(QStringLiteral("labScoutK") + Num(i));
        cboScoutVenue[i] = NewNamed<QComboBox>(QStringLiteral("cboScoutVenue") + Num(i), scouting);
        cboScoutVenue[i]->addItems({QStringLiteral("Home"), QStringLiteral("Away"), QStringLiteral("Neutral")});
        cboScoutVenue[i]->setCurrentIndex(-1);
        cboScoutVenue[i]->setToolTip(QStringLiteral("Venue..."));
        slot->addWidget(cmdScout[i], 0, 0, 1, 4);
        slot->addWidget(txtScout[i], 1, 0, 1, 4);
        slot->addWidget(cboScoutTeam[i], 2, 0, 1, 4);
        slot->addWidget(labScoutDesc[i], 3, 0, 1, 4);
        slot->addWidget(txtScoutAt[i], 4, 0, 1, 4);
        slot->addWidget(cboScoutOpp[i], 5, 0, 1, 4);
        slot->addWidget(new QLabel(QStringLiteral("Extra Info / Venue :"), scouting), 6, 0);
        slot->addWidget(txtExtraInfo[i], 6, 1);
        slot->addWidget(labScoutK[i], 6, 2);
        slot->addWidget(cboScoutVenue[i], 6, 3);
        sv->addLayout(slot);
        InstallNumericKeyFilter(txtExtraInfo[i], 0);
        club::InstallUpperCaseKeys(txtScout[i]);
        club::InstallUpperCaseKeys(txtScoutAt[i]);
        // The trip-type cycle and the department's own editor are not built yet; the buttons
        // stay inert until then.
    }
    auto* buttons = new QHBoxLayout;
    cmdNextSeason = NewNamed<QPushButton>(QStringLiteral("cmdNextSeason"), QStringLiteral("&Next Season"), scouting);
    cmdScoutingDept = NewNamed<QPushButton>(QStringLiteral("cmdScoutingDept"), QStringLiteral("&Scouting Department"),
                                            scouting);
    buttons->addWidget(cmdNextSeason);
    buttons->addWidget(cmdScoutingDept);
    sv->addLayout(buttons);
    connect(cmdNextSeason, &QPushButton::clicked, this, [this] { cmdNextSeason_Click(); });
    connect(cmdScoutingDept, &QPushButton::clicked, this, [this] { cmdScoutingDept_Click(); });
    right->addWidget(scouting);

    auto* session = new QGroupBox(QStringLiteral("Session Info && Reset"), this);
    session->setObjectName(QStringLiteral("fmeSession"));
    auto* sl = new QHBoxLayout(session);
    sl->addWidget(new QLabel(QStringLiteral("Session number:"), session));
    cmdSession = NewNamed<QPushButton>(QStringLiteral("cmdSession"), QStringLiteral("1..."), session);
    sl->addWidget(cmdSession);
    connect(cmdSession, &QPushButton::clicked, this, [this] { cmdSession_Click(); });
    right->addWidget(session);

    auto* help = new QGroupBox(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("fmeHelp"));
    auto* hg = new QGridLayout(help);
    struct HelpDef {
        const char *name, *caption, *page;
    };
    const HelpDef helps[] = {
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
        {"labGafferlyHelp", "Click for wiki...", "gafferlyhelp:start"},
    };
    int h = 0;
    for (const HelpDef& d : helps) {
        QLabel* label = NewHelpLabel(QString::fromLatin1(d.name), QString::fromLatin1(d.caption),
                                           QString::fromLatin1(d.page), help);
        hg->addWidget(label, h / 2, h % 2);
        ++h;
    }
    right->addWidget(help);
    right->addStretch(1);

    // Entry boxes report entering and leaving to the form.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->installEventFilter(this);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

// Without an open team there are no orders to read or write.
void frmTab1::LoadOrders()
{
    IsLoading = true;
    FillPlayerCombos();
    if (!gTeamFile.isEmpty())
        Tab1LoadOrders();
    // Only a load without physio points greys the physio frame's caption.
    if (gTeamFile.isEmpty() || PhysioPoints != 0)
        SetPhysioCaptionLook(QString());
    IsLoading = false;
    ShowSquadStats();
}

void frmTab1::ResetForm()
{
    TabForm::ResetForm();
    IsLoading = false;
    PhysioPoints = 0;
    m_coachHeld = {};
}

void frmTab1::SaveOrders()
{
    if (!gTeamFile.isEmpty())
        Tab1SaveOrders();
}

// Loading is done once, by Form_Load: coming back to this window from a dialog keeps the
// manager's edits.
void frmTab1::Form_Activate()
{
    platform::DoEvents();
    txtTactical->setFocus();
    platform::SetNormalPointer();
    club::SetStatus(QString());
}

bool frmTab1::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A context menu or another window takes the focus for a while; the box is not left.
        const bool passing = reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
        if (event->type() == QEvent::FocusIn && !passing) {
            GotFocus(box);
            if (reason == Qt::MouseFocusReason) {
                // The click that gave the focus then places the cursor; select again once it has.
                QPointer<QLineEdit> guard(box);
                QTimer::singleShot(0, box, [guard] {
                    if (guard && guard->hasFocus())
                        guard->selectAll();
                });
            }
        } else if (event->type() == QEvent::FocusOut && !passing && Tag == QLatin1String("Loaded")) {
            Validate(box);
        }
    }
    return TabForm::eventFilter(watched, event);
}

void frmTab1::GotFocus(QLineEdit* box)
{
    for (int i = 1; i <= kCoachingRows; ++i)
        if (box == txtCoachSP[i])
            return txtCoachSP_GotFocus(i);
    for (int i = 1; i <= 2; ++i)
        if (box == txtExtraInfo[i])
            return txtExtraInfo_GotFocus(i);
    if (box == txtCaptGame)
        return txtCaptGame_GotFocus();
    box->selectAll();
    for (int i = 1; i <= 2; ++i)
        if (box == txtScout[i] || box == txtScoutAt[i])
            club::Paint(box, club::WindowColour());
}

void frmTab1::Validate(QLineEdit* box)
{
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
    if (box && isAncestorOf(box) && Tag == QLatin1String("Loaded"))
        Validate(box);
}

// ---------------------------------------------------------------------------------------------
// Player lists

void frmTab1::FillPlayerCombos()
{
    const bool wasLoading = IsLoading;
    IsLoading = true;
    std::vector<std::pair<QString, QVariant>> coached{{kNone, {}}}, everyone;
    for (std::size_t p = 1; p < gSquad.size(); ++p) {
        everyone.emplace_back(gSquad[p].DisplayText, QVariant());
        if (gSquad[p].Status != QLatin1String("I"))
            coached.emplace_back(gSquad[p].DisplayText, QVariant());
    }
    for (int i = 1; i <= kCoachingRows; ++i) {
        const bool used = i <= Slots();
        for (QWidget* w : std::initializer_list<QWidget*>{cboCoach[i], txtCoachSP[i], cboCoachPS[i], labCoachResult[i]})
            w->setVisible(used);
        SetItems(cboCoach[i], used ? coached : decltype(coached){});
    }

    std::vector<std::pair<QString, QVariant>> youth;
    for (std::size_t p = 1; p < gPositions.size(); ++p)
        if (gPositions[p].YouthAllowed)
            youth.emplace_back(gPositions[p].Code, QVariant());
    SetItems(cboYouthPos, youth);
    cboYouthPos->setCurrentIndex(-1);

    for (QComboBox* combo : {cboCaptain, cboPenalties}) {
        SetItems(combo, everyone);
        combo->setCurrentIndex(-1);
    }

    // The team lists are kept in alphabetical order; " None" sorts before every name. Without
    // the league's teams they stay empty.
    std::vector<std::pair<QString, QVariant>> teams;
    if (TeamListMode()) {
        std::vector<std::pair<QString, int>> sorted{{kNoTeam, 0}};
        for (std::size_t k = 1; k < gLeagueTeamNames.size(); ++k)
            sorted.emplace_back(gLeagueTeamNames[k], k < gLeagueTeamNos.size() ? gLeagueTeamNos[k] : 0);
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
        });
        for (const auto& [name, no] : sorted)
            teams.emplace_back(name, no);
    }
    for (QComboBox* combo : {cboScoutTeam[1], cboScoutTeam[2], cboScoutOpp[1], cboScoutOpp[2]}) {
        SetItems(combo, teams);
        combo->setCurrentIndex(-1);
    }
    IsLoading = wasLoading;
}

void frmTab1::RefreshCoachCombos(int squadIndex)
{
    if (squadIndex < 1 || squadIndex >= static_cast<int>(gSquad.size()) || Slots() < 1)
        return;
    const PlayerRec& p = gSquad[squadIndex];
    int entry = -1;
    for (int k = 0; k < cboCoach[1]->count(); ++k) {
        if (EntryNo(cboCoach[1]->itemText(k)) == p.PlayerNo) {
            entry = k;
            break;
        }
    }
    if (entry < 0)
        return;
    for (int i = 1; i <= Slots(); ++i)
        if (entry < cboCoach[i]->count())
            cboCoach[i]->setItemText(entry, p.DisplayText);
}

// Every list of the tab shows the player's present text, so that a later change found by its
// text (the captain's flag) finds him.
void frmTab1::PlayerTextChanged(int squadIndex, const QString& oldText)
{
    RefreshCoachCombos(squadIndex);
    const QString& newText = gSquad[squadIndex].DisplayText;
    if (newText == oldText)
        return;
    for (QComboBox* combo : {cboCaptain, cboPenalties, cboPhysio})
        ReplaceFirst(combo, oldText, newText);
}

void frmTab1::SetPlayerLevel(int squadIndex, int level)
{
    PlayerRec& p = gSquad[squadIndex];
    const QString oldText = p.DisplayText;
    p.Level = level;
    DataPlayerText(p);
    // The base wage of the statistics follows the level.
    DataCalcPlayerValue(p);
    PlayerTextChanged(squadIndex, oldText);
}

// ---------------------------------------------------------------------------------------------
// Coaching

void frmTab1::cboCoach_Click(int index)
{
    if (IsLoading)
        return;
    QComboBox* combo = cboCoach[index];
    const QString text = combo->currentText();
    if (combo->currentIndex() > 0) {
        for (int j = 1; j <= Slots(); ++j) {
            if (j != index && cboCoach[j]->currentText() != kNone && cboCoach[j]->currentText() == text) {
                combo->setCurrentIndex(0);  // runs this handler again for "None"
                club::SetStatus(QStringLiteral("You are already coaching this player..."));
                return;
            }
        }
    }

    IsLoading = true;
    txtCoachSP[index]->clear();
    cboCoachPS[index]->setCurrentIndex(0);
    labCoachResult[index]->clear();
    IsLoading = false;

    if (!CheckCoachingOrder(index, false))
        return;

    const int held = m_coachHeld[index];
    if (held > 0 && held < static_cast<int>(gSquad.size())) {
        SetPlayerLevel(held, club::UncoachedLevel(gSquad[held]));
        ShowSquadStats();
    }
    m_coachHeld[index] = combo->currentIndex() > 0 ? DataGetPlayerDim(EntryNo(text)) : 0;
    txtCoachSP[index]->setFocus();
}

void frmTab1::cboCoachPS_Click(int index)
{
    if (IsLoading)
        return;
    CheckCoachingOrder(index, true);
}

void frmTab1::txtCoachSP_GotFocus(int index)
{
    txtCoachSP[index]->selectAll();
    club::Paint(txtCoachSP[index], club::WindowColour());
}

void frmTab1::txtCoachSP_Validate(int index)
{
    QLineEdit* box = txtCoachSP[index];
    if (!box->text().isEmpty())
        box->setText(vb::FormatFixed(vb::Val(box->text()), 2));
    CheckCoachingOrder(index, true);
}

bool frmTab1::CheckCoachingOrder(int index, bool apply)
{
    QComboBox* combo = cboCoach[index];
    QLineEdit* spBox = txtCoachSP[index];
    QLabel* result = labCoachResult[index];

    if (combo->currentIndex() < 1) {
        spBox->clear();
        result->clear();
        club::Paint(spBox, club::WindowColour());
        club::Paint(result, club::LightYellow());
    }

    QStringList spTexts;
    for (int i = 1; i <= Slots(); ++i)
        spTexts << txtCoachSP[i]->text();
    labSpUsed->setText(vb::FormatFixed(club::SpsUsed(spTexts), 2));
    const double available = vb::Val(labSpAvail->text());
    const double used = vb::Val(labSpUsed->text());
    club::Paint(labSpUsed, available < used ? club::Orange() : club::LightYellow());
    const double leftOver = club::SpsLeftOver(available, used);
    labSP2Cash->setText(vb::Str(leftOver));
    if (leftOver != 0.0) {
        chkConvertToCash->setEnabled(true);
        club::Paint(labSP2Cash, club::Orange());
    } else {
        chkConvertToCash->setChecked(false);
        chkConvertToCash->setEnabled(false);
        club::Paint(labSP2Cash, club::LightYellow());
    }

    auto refuse = [&](const QString& message) {
        result->setText(QStringLiteral("ERROR!"));
        club::Paint(result, club::Orange());
        club::Paint(spBox, club::Orange());
        club::SetStatus(message);
        return false;
    };

    int found = 0;
    int levels = 0;
    bool powerSkill = false;
    if (combo->currentIndex() >= 1) {
        found = DataGetPlayerDim(EntryNo(combo->currentText()));
        if (found == 0)
            return refuse(QStringLiteral("Internal lookup failure..."));
        const club::CoachingVerdict verdict = club::JudgeCoachingOrder(
            gSquad[found], spBox->text(), cboCoachPS[index]->currentText() == QLatin1String("P/S"));
        if (verdict.kind == club::CoachingVerdict::Refused)
            return refuse(verdict.message);
        powerSkill = verdict.kind == club::CoachingVerdict::PowerSkill;
        levels = verdict.levels;
    }

    bool levelsChanged = false;
    if (powerSkill) {
        // P/S coaching gives no levels.
        SetPlayerLevel(found, gSquad[found].BaseLevel);
        result->setText(QStringLiteral("P/S Coaching"));
        levelsChanged = true;
    } else {
        std::vector<int> coached;
        for (int i = 1; i <= Slots(); ++i) {
            const QString t = cboCoach[i]->currentText();
            if (t != kNone && t.size() > 2)
                coached.push_back(EntryNo(t));
        }
        for (int changed : club::ResetUncoachedLevels(gSquad, coached)) {
            SetPlayerLevel(changed, gSquad[changed].Level);
            levelsChanged = true;
        }
        if (apply && found > 0) {
            PlayerRec& p = gSquad[found];
            SetPlayerLevel(found, p.BaseLevel + levels);
            result->setText(QStringLiteral("Level ") + Num(p.BaseLevel) + QStringLiteral(" to ") + Num(p.Level));
            levelsChanged = true;
        }
    }
    if (levelsChanged)
        ShowSquadStats();

    club::SetStatus(QString());
    club::Paint(spBox, club::WindowColour());
    club::Paint(result, club::LightYellow());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Physio

void frmTab1::SetPhysioControls()
{
    const QColor caption = PhysioPoints <= 0 ? QApplication::palette().color(QPalette::Disabled, QPalette::WindowText)
                                             : QApplication::palette().color(QPalette::ButtonText);
    SetPhysioCaptionLook(QStringLiteral("QGroupBox::title { color: %1; }").arg(caption.name()));
    chkPhysio->setEnabled(PhysioPoints >= 1);
    cboPhysio->setEnabled(PhysioPoints >= 2);
    if (PhysioPoints >= 2 && cboPhysio->count() > 0)
        cboPhysio->setCurrentIndex(0);
}

// A style sheet restyles every control of the frame: it is set only when it changes.
void frmTab1::SetPhysioCaptionLook(const QString& sheet)
{
    if (fmePP->styleSheet() != sheet)
        fmePP->setStyleSheet(sheet);
}

void frmTab1::chkPhysio_Click()
{
    if (!IsLoading)
        CheckPhysioOrder();
}

void frmTab1::cboPhysio_Click()
{
    if (!IsLoading)
        CheckPhysioOrder();
}

void frmTab1::CheckPhysioOrder()
{
    const bool restore = cboPhysio->isEnabled() && cboPhysio->currentIndex() >= 1;
    club::SetStatus(club::PhysioWarning(PhysioPoints, club::PhysioPointsNeeded(chkPhysio->isChecked(), restore)));
    if (!cboPhysio->isEnabled())
        return;

    bool changed = false;
    for (int index : club::UndoPhysioTreatments(gSquad)) {
        SetPlayerLevel(index, gSquad[index].Level);
        changed = true;
    }
    if (cboPhysio->currentIndex() != 0) {
        const int index = DataGetPlayerDim(EntryNo(cboPhysio->currentText()));
        if (index > 0) {
            PlayerRec& p = gSquad[index];
            const QString oldText = p.DisplayText;
            club::TreatPlayer(p);
            DataPlayerText(p);
            DataCalcPlayerValue(p);
            cboPhysio->setItemText(cboPhysio->currentIndex(), p.DisplayText);
            PlayerTextChanged(index, oldText);
            changed = true;
        }
    }
    if (changed)
        ShowSquadStats();
}

// ---------------------------------------------------------------------------------------------
// Captain and penalty taker

void frmTab1::RefreshCaptainDetails()
{
    if (cboCaptain->currentIndex() >= 0) {
        const int newCaptain = EntryNo(cboCaptain->currentText());
        labCaptBonus->setText(Num(DataCaptBonus(newCaptain)));
        if (newCaptain != gCaptainNo) {
            const int oldCaptain = gCaptainNo;
            gCaptainNo = newCaptain;
            // Both display texts change with the captain's flag.
            struct Change {
                int index;
                QString oldText, newText;
            };
            std::vector<Change> changes;
            for (int no : {oldCaptain, newCaptain}) {
                const int index = DataGetPlayerDim(no);
                if (index > 0) {
                    PlayerRec& p = gSquad[index];
                    const QString oldText = p.DisplayText;
                    DataPlayerText(p);
                    changes.push_back({index, oldText, p.DisplayText});
                }
            }
            std::reverse(changes.begin(), changes.end());  // the new captain first
            for (const Change& c : changes) {
                for (QComboBox* combo : {cboCaptain, cboPenalties, cboPhysio})
                    ReplaceFirst(combo, c.oldText, c.newText);
                for (int i = 1; i <= Slots(); ++i)
                    ReplaceFirst(cboCoach[i], c.oldText, c.newText);
            }
            PlayerRec captain;
            if (DataGetPlayer(newCaptain, captain))
                txtCaptGame->setText(Num(captain.CaptainGames));
        }
    } else {
        labCaptBonus->setText(QStringLiteral("0"));
    }
    club::Paint(labCaptBonus, club::LightYellow());
    club::SetStatus(QString());
}

void frmTab1::SetPenaltyTakerNo()
{
    gPenaltyTakerNo = cboPenalties->currentIndex() < 0 ? 0 : EntryNo(cboPenalties->currentText());
}

void frmTab1::cboCaptain_Click()
{
    if (IsLoading)
        return;
    RefreshCaptainDetails();
    Write(gTeamFile, QStringLiteral("Team"), QStringLiteral("CaptainChanged"), QStringLiteral("Yes"));
}

void frmTab1::cboPenalties_Click()
{
    if (!IsLoading)
        SetPenaltyTakerNo();
}

void frmTab1::txtCaptGame_GotFocus()
{
    txtCaptGame->selectAll();
    club::Paint(txtCaptGame, club::WindowColour());
}

void frmTab1::txtCaptGame_Validate()
{
    const int index = DataGetPlayerDim(gCaptainNo);
    if (index > 0)
        gSquad[index].CaptainGames = vb::ToInteger(vb::RoundHalfEven(vb::Val(txtCaptGame->text()))).value_or(0);
    RefreshCaptainDetails();
}

// ---------------------------------------------------------------------------------------------
// Entry boxes

void frmTab1::txtCash_Validate()
{
    txtCash->setText(txtCash->text().isEmpty() ? QStringLiteral("0.00") : vb::FormatFixed(vb::Val(txtCash->text()), 2));
}

void frmTab1::txtYouthName_Validate() { txtYouthName->setText(txtYouthName->text().toUpper()); }
void frmTab1::txtYouthNat_Validate() { txtYouthNat->setText(txtYouthNat->text().toUpper()); }
void frmTab1::txtScout_Validate(int index) { txtScout[index]->setText(txtScout[index]->text().toUpper()); }
void frmTab1::txtScoutAt_Validate(int index) { txtScoutAt[index]->setText(txtScoutAt[index]->text().toUpper()); }

void frmTab1::txtExtraInfo_GotFocus(int index)
{
    txtExtraInfo[index]->selectAll();
    club::Paint(txtExtraInfo[index], club::WindowColour());
}

void frmTab1::txtExtraInfo_Validate(int index)
{
    QLineEdit* box = txtExtraInfo[index];
    if (box->text().isEmpty())
        box->setText(QStringLiteral("0"));
    if (vb::Val(box->text()) < 0) {
        club::SetStatus(QStringLiteral("Invalid sum entered for extra scouting info..."));
        club::Paint(box, club::Orange());
    } else {
        club::Paint(box, club::WindowColour());
    }
}

// The next-season preview, the scouting department and the session reset are not built yet.
void frmTab1::cmdNextSeason_Click() {}
void frmTab1::cmdScoutingDept_Click() {}
void frmTab1::cmdSession_Click() {}

// ---------------------------------------------------------------------------------------------
// Statistics

void frmTab1::ShowSquadStats()
{
    const std::array<QString, 8> texts = club::SquadStatTexts(gSquad);
    for (int i = 0; i < 8; ++i)
        labStat[i]->setText(texts[i]);
}

// ---------------------------------------------------------------------------------------------
// Scouting slots

void frmTab1::setScoutControls(int index)
{
    const club::TripKind kind = club::TripKindOf(cmdScout[index]->property("Tag").toString());
    const QString n = QStringLiteral("#") + Num(index);
    switch (kind) {
    case club::TripKind::Player:
        cmdScout[index]->setText(n + QStringLiteral(" - Scout a player"));
        break;
    case club::TripKind::Europe:
        cmdScout[index]->setText(n + QStringLiteral(" - European scouting"));
        break;
    case club::TripKind::Team:
        cmdScout[index]->setText(n + QStringLiteral(" - Scout a team"));
        break;
    }
    txtScout[index]->setVisible(kind == club::TripKind::Europe);
    cboScoutTeam[index]->setVisible(kind != club::TripKind::Europe);
    txtScoutAt[index]->setVisible(kind != club::TripKind::Team);
    cboScoutOpp[index]->setVisible(kind == club::TripKind::Team);
    cboScoutVenue[index]->setEnabled(kind != club::TripKind::Player);
    labScoutDesc[index]->setText(kind == club::TripKind::Player ? QStringLiteral("Player's name :")
                                                                : QStringLiteral("Opponent's name :"));
}

void frmTab1::LoadSelectTeam(QComboBox* combo, const QString& name)
{
    ComboSelectByText(name, combo);
    if (combo->currentIndex() < 0)
        combo->setCurrentIndex(combo->findText(kNoTeam));
}

void frmTab1::LoadScouting()
{
    const QString S = QStringLiteral("Scouting");
    if (!TeamListMode()) {
        platform::MsgBox(QStringLiteral("Please note that this mode of using Gafferly is not 100% ") +
                             QStringLiteral("compatible with Brackenfold Ledgeron. If you are not using ") +
                             QStringLiteral("supplied .vyd files then you should ensure that you also ") +
                             QStringLiteral("enter any details of scouting in the messages to GM section."),
                         platform::vbInformation, QStringLiteral("Scouting warning"));
        for (int i = 1; i <= 2; ++i) {
            cmdScout[i]->setEnabled(false);
            txtScout[i]->setText(Read(S, QStringLiteral("ScoutName") + Num(i)));
            ComboSelectByText(Read(S, QStringLiteral("ScoutVenue") + Num(i)), cboScoutVenue[i]);
            txtScoutAt[i]->setText(Read(S, QStringLiteral("ScoutOppName") + Num(i)));
            txtExtraInfo[i]->setText(Read(S, QStringLiteral("ScoutInfo") + Num(i), QStringLiteral("0")));
            labScoutDesc[i]->setText(QStringLiteral("Versus ( or Player Name ) :"));
            cboScoutTeam[i]->hide();
            cboScoutOpp[i]->hide();
            txtScout[i]->show();
            txtScoutAt[i]->show();
        }
        return;
    }
    for (int i = 1; i <= 2; ++i) {
        cmdScout[i]->setEnabled(true);
        const club::TripKind kind = club::TripKindOf(Read(S, QStringLiteral("ScoutType") + Num(i), QStringLiteral("Team")));
        const QString tag = kind == club::TripKind::Player   ? QStringLiteral("Player")
                            : kind == club::TripKind::Europe ? QStringLiteral("Europe")
                                                             : QStringLiteral("Team");
        cmdScout[i]->setProperty("Tag", tag);
        setScoutControls(i);
        const QString name = Read(S, QStringLiteral("ScoutName") + Num(i));
        const QString opponent = Read(S, QStringLiteral("ScoutOppName") + Num(i));
        QString info = Read(S, QStringLiteral("ScoutInfo") + Num(i), QStringLiteral("0"));
        txtExtraInfo[i]->setText(info.isEmpty() ? QStringLiteral("0") : info);
        switch (kind) {
        case club::TripKind::Player:
            LoadSelectTeam(cboScoutTeam[i], name);
            txtScoutAt[i]->setText(opponent);
            cboScoutVenue[i]->setCurrentIndex(0);
            break;
        case club::TripKind::Europe:
            txtScout[i]->setText(name);
            txtScoutAt[i]->setText(opponent);
            ComboSelectByText(Read(S, QStringLiteral("ScoutVenue") + Num(i)), cboScoutVenue[i]);
            break;
        case club::TripKind::Team:
            LoadSelectTeam(cboScoutTeam[i], name);
            LoadSelectTeam(cboScoutOpp[i], opponent);
            ComboSelectByText(Read(S, QStringLiteral("ScoutVenue") + Num(i)), cboScoutVenue[i]);
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Orders in the team file

void frmTab1::Tab1LoadOrders()
{
    IsLoading = true;
    const QString T = QStringLiteral("Team");

    cmdSession->setText(Read(T, QStringLiteral("SessionNo"), QStringLiteral("1")) + QStringLiteral("..."));
    labSpAvail->setText(Read(T, QStringLiteral("SPS"), QStringLiteral("2")));
    PhysioPoints = vb::ToInteger(vb::RoundHalfEven(vb::Val(Read(T, QStringLiteral("PPs"), QStringLiteral("0"))))).value_or(0);
    fmePP->setTitle(club::PhysioFrameCaption(PhysioPoints));

    const QString C = QStringLiteral("Coaching");
    for (int i = 1; i <= Slots(); ++i) {
        m_coachHeld[i] = 0;
        const int no = club::ReferencedPlayerNo(Read(C, QStringLiteral("CoachPlayerNo") + Num(i)));
        PlayerRec player;
        cboCoach[i]->setCurrentIndex(0);
        if (no >= 1 && DataGetPlayer(no, player)) {
            ComboSelectByText(player.DisplayText, cboCoach[i]);
            // An injured player is not in the coaching lists.
            if (cboCoach[i]->currentIndex() < 1 || player.DisplayText.isEmpty())
                cboCoach[i]->setCurrentIndex(0);
            else
                m_coachHeld[i] = DataGetPlayerDim(no);
        }
        txtCoachSP[i]->setText(vb::FormatFixed(vb::Val(Read(C, QStringLiteral("CoachPlayerSP") + Num(i))), 2));
        ComboSelectByText(Read(C, QStringLiteral("CoachPlayerPS") + Num(i), QStringLiteral("No")), cboCoachPS[i]);
        CheckCoachingOrder(i, true);
    }
    chkConvertToCash->setChecked(chkConvertToCash->isEnabled() &&
                                 Read(C, QStringLiteral("ConvertToCash"), QStringLiteral("No")) == QLatin1String("Yes"));

    const QString F = QStringLiteral("Financial");
    txtTactical->setText(Read(F, QStringLiteral("TacticalPloys"), QStringLiteral("0")));
    txtSupporters->setText(Read(F, QStringLiteral("SupportersClub"), QStringLiteral("0")));
    txtYouthInvest->setText(Read(F, QStringLiteral("YouthInvest"), QStringLiteral("0")));
    txtSeats->setText(Read(F, QStringLiteral("NewSeats"), QStringLiteral("0")));
    chkPitch->setChecked(Read(F, QStringLiteral("PitchModifications"), QStringLiteral("No")) == QLatin1String("Yes"));

    const QString P = QStringLiteral("Physio");
    chkPhysio->setChecked(Read(P, QStringLiteral("UsePhysio"), QStringLiteral("No")) == QLatin1String("Yes"));
    cboPhysio->clear();
    if (PhysioPoints >= 2) {
        for (std::size_t p = 1; p < gSquad.size(); ++p) {
            if (gSquad[p].Out > 60) {
                if (cboPhysio->count() == 0)
                    cboPhysio->addItem(kNone);
                cboPhysio->addItem(gSquad[p].DisplayText);
            }
        }
    }
    cboPhysio->setEnabled(cboPhysio->count() > 0);
    if (cboPhysio->isEnabled()) {
        const int no = club::ReferencedPlayerNo(Read(P, QStringLiteral("PhysioPlayerNo")));
        PlayerRec player;
        cboPhysio->setCurrentIndex(0);
        if (no >= 1 && DataGetPlayer(no, player) && !player.DisplayText.isEmpty()) {
            ComboSelectByText(player.DisplayText, cboPhysio);
            if (cboPhysio->currentIndex() < 0)
                cboPhysio->setCurrentIndex(0);
        }
    }
    if (PhysioPoints != 0)
        CheckPhysioOrder();
    else
        SetPhysioControls();

    const QString Y = QStringLiteral("YouthPlayer");
    txtYouthName->setText(Read(Y, QStringLiteral("YouthPlayerName")));
    // Only the stored position is selected: an empty order stays empty.
    SelectExact(cboYouthPos, Read(Y, QStringLiteral("YouthPlayerPos")));
    txtYouthNat->setText(Read(Y, QStringLiteral("YouthPlayerNat")));

    LoadScouting();

    txtCash->setText(Read(T, QStringLiteral("CashSent"), QStringLiteral("0.00")));
    PlayerRec player;
    const int captain = club::ReferencedPlayerNo(Read(T, QStringLiteral("CaptainPlayerNo")));
    if (captain >= 1 && DataGetPlayer(captain, player)) {
        ComboSelectByText(player.DisplayText, cboCaptain);
        txtCaptGame->setText(Num(player.CaptainGames));
    } else {
        cboCaptain->setCurrentIndex(-1);
        txtCaptGame->setText(QStringLiteral("0"));
    }
    RefreshCaptainDetails();
    const int penalties = club::ReferencedPlayerNo(Read(T, QStringLiteral("PenaltyPlayerNo")));
    if (penalties >= 1 && DataGetPlayer(penalties, player))
        ComboSelectByText(player.DisplayText, cboPenalties);
    else
        cboPenalties->setCurrentIndex(-1);

    cmdSession->setEnabled(Read(QStringLiteral("LastSession"), QStringLiteral("LastSessionInfo"), QStringLiteral("No")) !=
                           QLatin1String("Yes"));
    IsLoading = false;
}

void frmTab1::Tab1SaveOrders()
{
    FinishEditing();
    const QString T = QStringLiteral("Team");
    const QString sessionNo =
        Num(vb::ToInteger(vb::RoundHalfEven(vb::Val(cmdSession->text()))).value_or(0));
    Write(gTeamFile, T, QStringLiteral("SessionNo"), sessionNo);

    const QString C = QStringLiteral("Coaching");
    for (int i = 1; i <= Slots(); ++i) {
        const bool chosen = cboCoach[i]->currentIndex() >= 0;
        Write(gTeamFile, C, QStringLiteral("CoachPlayerNo") + Num(i),
              chosen ? club::PlayerReference(cboCoach[i]->currentText()) : QString());
        Write(gTeamFile, C, QStringLiteral("CoachPlayerSP") + Num(i), chosen ? txtCoachSP[i]->text() : QString());
        Write(gTeamFile, C, QStringLiteral("CoachPlayerPS") + Num(i), chosen ? cboCoachPS[i]->currentText() : QString());
    }
    Write(gTeamFile, C, QStringLiteral("ConvertToCash"), YesNo(chkConvertToCash->isChecked()));
    Write(gTeamFile, C, QStringLiteral("SPS2Cash"), club::Sps2CashValue(labSP2Cash->text(), chkConvertToCash->isChecked()));

    const QString F = QStringLiteral("Financial");
    Write(gTeamFile, F, QStringLiteral("TacticalPloys"), txtTactical->text());
    Write(gTeamFile, F, QStringLiteral("SupportersClub"), txtSupporters->text());
    Write(gTeamFile, F, QStringLiteral("YouthInvest"), txtYouthInvest->text());
    Write(gTeamFile, F, QStringLiteral("NewSeats"), txtSeats->text());
    Write(gTeamFile, F, QStringLiteral("PitchModifications"), YesNo(chkPitch->isChecked()));

    const QString P = QStringLiteral("Physio");
    Write(gTeamFile, P, QStringLiteral("UsePhysio"), YesNo(chkPhysio->isChecked()));
    Write(gTeamFile, P, QStringLiteral("PhysioPlayerNo"),
          cboPhysio->currentIndex() < 1 ? QString() : club::PlayerReference(cboPhysio->currentText()));

    const QString Y = QStringLiteral("YouthPlayer");
    Write(gTeamFile, Y, QStringLiteral("YouthPlayerName"), txtYouthName->text());
    Write(gTeamFile, Y, QStringLiteral("YouthPlayerPos"), cboYouthPos->currentText());
    Write(gTeamFile, Y, QStringLiteral("YouthPlayerNat"), txtYouthNat->text());

    for (int i = 1; i <= 2; ++i) {
        club::ScoutTrip trip;
        trip.type = cmdScout[i]->property("Tag").toString();
        trip.teamChosen = cboScoutTeam[i]->currentIndex() >= 0;
        trip.teamNo = cboScoutTeam[i]->currentData().toInt();
        trip.teamName = cboScoutTeam[i]->currentText();
        trip.oppChosen = cboScoutOpp[i]->currentIndex() >= 0;
        trip.oppNo = cboScoutOpp[i]->currentData().toInt();
        trip.oppName = cboScoutOpp[i]->currentText();
        trip.scoutText = txtScout[i]->text();
        trip.scoutAtText = txtScoutAt[i]->text();
        trip.venue = cboScoutVenue[i]->currentText();
        trip.extraInfo = txtExtraInfo[i]->text();
        for (const auto& [key, value] : club::ScoutingTripKeys(i, trip, TeamListMode()))
            Write(gTeamFile, QStringLiteral("Scouting"), key, value);
    }

    const QString captain = cboCaptain->currentIndex() < 0 ? QString() : club::PlayerReference(cboCaptain->currentText());
    const QString penalties =
        cboPenalties->currentIndex() < 0 ? QString() : club::PlayerReference(cboPenalties->currentText());
    Write(gTeamFile, T, QStringLiteral("CashSent"), txtCash->text());
    Write(gTeamFile, T, QStringLiteral("CaptainPlayerNo"), captain);
    Write(gTeamFile, T, QStringLiteral("PenaltyPlayerNo"), penalties);
    if (cboCaptain->currentIndex() >= 0) {
        const int no = EntryNo(cboCaptain->currentText());
        const int games = vb::ToInteger(vb::RoundHalfEven(vb::Val(txtCaptGame->text()))).value_or(0);
        for (std::size_t p = 1; p < gSquad.size(); ++p)
            if (gSquad[p].PlayerNo == no)
                gSquad[p].CaptainGames = games;
    }

    if (!gAuxFile.isEmpty()) {
        const QString B = QStringLiteral("Backup Settings");
        Write(gAuxFile, B, QStringLiteral("PenaltyPlayerNo"), penalties);
        Write(gAuxFile, B, QStringLiteral("YouthPlayerName"), txtYouthName->text());
        Write(gAuxFile, B, QStringLiteral("YouthPlayerPos"), cboYouthPos->currentText());
        Write(gAuxFile, B, QStringLiteral("YouthPlayerNat"), txtYouthNat->text());
    }
    Tag = QStringLiteral("Saved");
}
