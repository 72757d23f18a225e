/*
 * Shows the scouting department in three columns: the log of completed scouts, the fixture tree
 * with the print-out tools, and this session's trips with the tactical ploys. All state lives in
 * m_board; each handler changes the board, then ShowRows or ShowBoard puts it back on the widgets.
 * Form_Load must run before the dialog is shown: it fills the child frmScout's lists and reads the
 * log from gAuxFile. New and Edit reuse that one frmScout and read its values through DialogEvent
 * only when its Tag is "OK". Clicks on row labels select rows, and the mouse wheel scrolls the log
 * while this window is active.
 */
#include "club/ui/frmScoutingDept.h"

#include "club/ClubSignals.h"
#include "club/ui/ClubWidgets.h"
#include "club/ui/ScoutSlotView.h"
#include "club/ui/frmScout.h"
#include "core/Globals.h"
#include "core/TeamFile.h"
#include "core/VbConv.h"
#include "core/ui/GenericControls.h"
#include "fixtures/AscPrintout.h"
#include "fixtures/ui/FixtureTreeView.h"
#include "fixtures/ui/frmFixtures.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/Shell.h"
#include "platform/System.h"
#include "shell/ui/MouseWheel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Num(int i) { return QString::number(i); }

// The tick and the cross of the numbers column.
const QString kTick = QString(QChar(0x2714));
const QString kCross = QString(QChar(0x2718));

// Each row label fills its own background, so the colour given to a row covers the whole label,
// not only its text.
QLabel* NewRowLabel(const QString& name, QWidget* parent)
{
    auto* label = NewNamed<QLabel>(name, parent);
    label->setAutoFillBackground(true);
    label->setMargin(2);
    return label;
}

} // namespace

frmScoutingDept::frmScoutingDept(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmScoutingDept"));
    setWindowTitle(QStringLiteral("Scouting Department"));
    // One frmScout is made here and reused by every New and Edit, which reset or fill its fields
    // each time.
    m_scout = new frmScout(this);
    BuildControls();
    // Slots are numbered from 1, as on the board; element 0 of m_slots stays null.
    for (int i = 1; i <= club::ScoutingDeptBoard::kTrips; ++i)
        m_slots[i]->Bind(m_board.Slot(i), [this, i] { cmdScout_Click(i); });
    club::Bind(txtTactical, m_board.txtTactical);
    // Every line edit built so far, the slots' boxes and txtTactical included, reports focus
    // changes here. Row labels are made later and get their filter in ShowRows.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->installEventFilter(this);
    // Shows the board as constructed; Form_Load shows it again once the log has been read.
    ShowBoard();
}

frmScoutingDept::~frmScoutingDept()
{
    // The wheel hook is dropped only if it still points at this form, so it cannot call MouseWheel
    // on a destroyed dialog.
    if (WheelHookedForm() == this)
        WheelUnhook();
    // Children outlive this body and are deleted by QObject's destructor, after m_board is gone.
    // Blocking their signals and removing the filter keeps their last events, such as focus
    // leaving a box, from reaching this form's handlers.
    for (QWidget* w : findChildren<QWidget*>()) {
        w->blockSignals(true);
        w->removeEventFilter(this);
    }
}

void frmScoutingDept::BuildControls()
{
    // Three columns with stretch 3:2:2: the log, the fixtures and the trips.
    auto* columns = new QHBoxLayout(this);

    // The log.
    auto* logColumn = new QVBoxLayout;
    columns->addLayout(logColumn, 3);
    labScouted = NewNamed<QLabel>(QStringLiteral("labScouted"), QStringLiteral("Completed scouts"), this);
    labScouted->setFrameShape(QFrame::Panel);
    logColumn->addWidget(labScouted);
    fmeDisplay = NewNamed<QScrollArea>(QStringLiteral("fmeDisplay"), this);
    fmeDisplay->setWidgetResizable(true);
    fmeDisplay->setMinimumSize(360, 320);
    // Made without a parent; setWidget below gives it to the scroll area.
    fmeScout = NewNamed<QWidget>(QStringLiteral("fmeScout"));
    m_rows = new QGridLayout(fmeScout);
    m_rows->setSpacing(0);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setColumnStretch(0, 1);
    // Row 0 stretches while the log is empty; ShowRows moves the stretch below the last event.
    m_rows->setRowStretch(0, 1);
    fmeDisplay->setWidget(fmeScout);
    // The scroll area's own bar, kept for MouseWheel.
    vScroll = fmeDisplay->verticalScrollBar();
    vScroll->setObjectName(QStringLiteral("vScroll"));
    logColumn->addWidget(fmeDisplay, 1);
    auto* logButtons = new QHBoxLayout;
    cmdNew = NewNamed<QPushButton>(QStringLiteral("cmdNew"), QStringLiteral("&New"), this);
    cmdEdit = NewNamed<QPushButton>(QStringLiteral("cmdEdit"), QStringLiteral("&Edit"), this);
    cmdDelete = NewNamed<QPushButton>(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), this);
    cmdZap = NewNamed<QPushButton>(QStringLiteral("cmdZap"), QStringLiteral("&Zap all"), this);
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete, cmdZap})
        logButtons->addWidget(b);
    logColumn->addLayout(logButtons);

    // Fixtures and the print-out.
    auto* fixtureColumn = new QVBoxLayout;
    columns->addLayout(fixtureColumn, 2);
    treeFixture = NewNamed<QTreeWidget>(QStringLiteral("treeFixture"), this);
    treeFixture->setHeaderHidden(true);
    treeFixture->setMinimumWidth(330);
    fixtureColumn->addWidget(treeFixture, 1);
    cmdFixtures = NewNamed<QPushButton>(QStringLiteral("cmdFixtures"), QStringLiteral("&Fixtures..."), this);
    fixtureColumn->addWidget(cmdFixtures);
    auto* asc = new QGroupBox(QStringLiteral("ASC file"), this);
    asc->setObjectName(QStringLiteral("fmeASC"));
    auto* ascLayout = new QGridLayout(asc);
    labASC = club::NewResultLabel(QStringLiteral("labASC"), asc);
    cmdUpdateAsc = NewNamed<QPushButton>(QStringLiteral("cmdUpdateAsc"), QStringLiteral("&Update ASC"), asc);
    cmdViewAsc = NewNamed<QPushButton>(QStringLiteral("cmdViewAsc"), QStringLiteral("&View ASC"), asc);
    cmdViewTruncated =
        NewNamed<QPushButton>(QStringLiteral("cmdViewTruncated"), QStringLiteral("View &truncated"), asc);
    ascLayout->addWidget(labASC, 0, 0, 1, 3);
    ascLayout->addWidget(cmdUpdateAsc, 1, 0);
    ascLayout->addWidget(cmdViewAsc, 1, 1);
    ascLayout->addWidget(cmdViewTruncated, 1, 2);
    fixtureColumn->addWidget(asc);

    // This session's trips.
    auto* tripColumn = new QVBoxLayout;
    columns->addLayout(tripColumn, 2);
    auto* trips = new QGroupBox(QStringLiteral("This session's scouting"), this);
    trips->setObjectName(QStringLiteral("fmeThisSession"));
    auto* tv = new QVBoxLayout(trips);
    // Each slot view's widgets are copied into 1-based arrays, so eventFilter can tell which trip
    // a box belongs to.
    for (int i = 1; i <= club::ScoutingDeptBoard::kTrips; ++i) {
        m_slots[i] = new club::ScoutSlotView(i, false, trips);
        cmdScout[i] = m_slots[i]->cmdScout;
        txtScout[i] = m_slots[i]->txtScout;
        txtScoutAt[i] = m_slots[i]->txtScoutAt;
        txtExtraInfo[i] = m_slots[i]->txtExtraInfo;
        tv->addWidget(m_slots[i]);
    }
    auto* tactical = new QHBoxLayout;
    txtTactical = NewFieldBox(QStringLiteral("txtTactical"), "Orders.TacticalPloys", trips);
    txtTactical->setMaximumWidth(60);
    txtTactical->setToolTip(QStringLiteral("Amount for tactical ploys..."));
    tactical->addWidget(new QLabel(QStringLiteral("Tactical ploys (k) :"), trips));
    tactical->addWidget(txtTactical);
    tactical->addStretch(1);
    tv->addLayout(tactical);
    labSuperScout = NewNamed<QLabel>(QStringLiteral("labSuperScout"), trips);
    tv->addWidget(labSuperScout);
    tripColumn->addWidget(trips);
    tripColumn->addStretch(1);
    cmdOK = NewNamed<QPushButton>(QStringLiteral("cmdOK"), QStringLiteral("&OK"), this);
    // As the default button, OK is pressed by Enter anywhere in the dialog.
    cmdOK->setDefault(true);
    tripColumn->addWidget(cmdOK);

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdZap, &QPushButton::clicked, this, [this] { cmdZap_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdFixtures, &QPushButton::clicked, this, [this] { cmdFixtures_Click(); });
    connect(cmdUpdateAsc, &QPushButton::clicked, this, [this] { cmdUpdateAsc_Click(); });
    connect(cmdViewAsc, &QPushButton::clicked, this, [this] { cmdViewAsc_Click(); });
    connect(cmdViewTruncated, &QPushButton::clicked, this, [this] { cmdViewTruncated_Click(); });
    resize(1100, 560);
}

void frmScoutingDept::Form_Load()
{
    // The scout dialog's lists are filled before any New or Edit can open it.
    m_scout->Form_Load();
    m_board.Log.Load(gAuxFile);
    ShowRows();
    ShowBoard();
}

void frmScoutingDept::ShowBoard()
{
    for (int i = 1; i <= club::ScoutingDeptBoard::kTrips; ++i)
        m_slots[i]->Show(m_board.Slot(i));
    club::ShowBox(txtTactical, m_board.txtTactical);
    club::ShowLabel(labSuperScout, m_board.labSuperScout);
    club::ShowLabel(labASC, m_board.labASC);
    cmdViewAsc->setEnabled(m_board.cmdViewAscEnabled);
    cmdViewTruncated->setEnabled(m_board.cmdViewTruncatedEnabled);
    cmdFixtures->setEnabled(m_board.cmdFixturesEnabled);
    // Edit and Delete need a selected event; Selected 0 means none.
    const bool selected = m_board.Log.Selected > 0;
    cmdEdit->setEnabled(selected);
    cmdDelete->setEnabled(selected);
}

// One row per event: team, session, numbers and spend on a line, the notes below them.
void frmScoutingDept::ShowRows()
{
    const club::ScoutingLog& log = m_board.Log;
    const int n = log.Count();
    // Each column vector keeps a null element 0, so its size minus 1 is the number of rows built.
    // Surplus rows are deleted from the end, all five labels of a row together. With 5 rows built
    // and 3 events, two passes remove rows 5 and 4.
    while (static_cast<int>(labTeam.size()) - 1 > n) {
        for (auto* column : {&labTeam, &labSession, &labGotNumbers, &labSpend, &labNotes}) {
            delete column->back();
            column->pop_back();
        }
    }
    while (static_cast<int>(labTeam.size()) - 1 < n) {
        // The next row number is the current size, e.g. 4 when rows 1 to 3 exist.
        const int i = static_cast<int>(labTeam.size());
        labTeam.push_back(NewRowLabel(QStringLiteral("labTeam") + Num(i), fmeScout));
        labSession.push_back(NewRowLabel(QStringLiteral("labSession") + Num(i), fmeScout));
        labGotNumbers.push_back(NewRowLabel(QStringLiteral("labGotNumbers") + Num(i), fmeScout));
        labSpend.push_back(NewRowLabel(QStringLiteral("labSpend") + Num(i), fmeScout));
        labNotes.push_back(NewRowLabel(QStringLiteral("labNotes") + Num(i), fmeScout));
        labNotes[i]->setWordWrap(true);
        for (QLabel* l : {labTeam[i], labSession[i], labGotNumbers[i], labSpend[i], labNotes[i]}) {
            // eventFilter reads this property to know which row was clicked. The filter is
            // installed once, when the label is made.
            l->setProperty("row", i);
            l->installEventFilter(this);
        }
    }
    // Rows are re-placed from the top so that the stretch stays below the last one.
    while (m_rows->count() > 0)
        delete m_rows->takeAt(0);  // the item is ours once taken; the label stays
    // Every row's stretch is cleared, so the one set below is the only one wherever the last event
    // now ends.
    for (int r = 0; r < m_rows->rowCount(); ++r)
        m_rows->setRowStretch(r, 0);
    for (int i = 1; i <= n; ++i) {
        const club::ScoutEventRec& e = log.At(i);
        labTeam[i]->setText(e.Team);
        labSession[i]->setText(Num(e.Session));
        labGotNumbers[i]->setText(e.GotNumbers ? kTick : kCross);
        labSpend[i]->setText(Num(e.Spend));
        labNotes[i]->setText(e.Notes);
        // The selected event is painted light yellow, every other row white.
        const QColor back = i == log.Selected ? club::LightYellow() : QColor(Qt::white);
        for (QLabel* l : {labTeam[i], labSession[i], labGotNumbers[i], labSpend[i], labNotes[i]})
            club::Paint(l, back);
        // Event i takes grid rows 2(i-1) and 2(i-1)+1. Event 3 has its line on row 4 and its
        // notes, spanning all four columns, on row 5.
        const int r = 2 * (i - 1);
        m_rows->addWidget(labTeam[i], r, 0);
        m_rows->addWidget(labSession[i], r, 1);
        m_rows->addWidget(labGotNumbers[i], r, 2);
        m_rows->addWidget(labSpend[i], r, 3);
        m_rows->addWidget(labNotes[i], r + 1, 0, 1, 4);
    }
    // The empty row under the last notes takes the spare height: row 6 for three events, or row 0
    // when there are none.
    m_rows->setRowStretch(2 * n, 1);
    ShowBoard();
}

void frmScoutingDept::ScrollToRow(int row)
{
    // Row 0 and rows not built are ignored.
    if (row < 1 || row >= static_cast<int>(labTeam.size()))
        return;
    // Label sizes and placing are settled, and pending events are run, before the scroll area is
    // asked to bring the row into view.
    fmeScout->adjustSize();
    platform::DoEvents();
    // Notes go first, then the team line, so when an event is taller than the view its top line is
    // the part left showing.
    fmeDisplay->ensureWidgetVisible(labNotes[row], 0, 0);
    fmeDisplay->ensureWidgetVisible(labTeam[row], 0, 0);
}

void frmScoutingDept::SelectScoutingEvent(int index)
{
    m_board.Log.Selected = index;
    ShowRows();
}

void frmScoutingDept::ClearScoutingSelection()
{
    m_board.Log.Selected = 0;
    ShowRows();
}

void frmScoutingDept::Row_Click(int index)
{
    // A click while any row is selected only clears the selection, even a click on another row; a
    // second click then selects that row.
    if (m_board.Log.Selected > 0)
        ClearScoutingSelection();
    else
        SelectScoutingEvent(index);
}

club::ScoutEventRec frmScoutingDept::DialogEvent() const
{
    club::ScoutEventRec e;
    e.Team = m_scout->cboTeam->currentText();
    // Session and spend are read from their text with vb::Val and clamped into int range.
    e.Session = vb::ClampToInt(vb::Val(m_scout->cboSession->currentText()));
    e.Spend = vb::ClampToInt(vb::Val(m_scout->txtSpend->text()));
    e.GotNumbers = m_scout->chkNumbers->isChecked();
    e.Notes = m_scout->txtNotes->toPlainText();
    return e;
}

void frmScoutingDept::cmdNew_Click()
{
    m_scout->setWindowTitle(QStringLiteral("Add a new scout event"));
    // The fields and Tag are emptied, so nothing is left over from the last New or Edit.
    m_scout->cboTeam->setCurrentIndex(-1);
    m_scout->cboSession->setCurrentIndex(-1);
    m_scout->txtSpend->clear();
    m_scout->txtNotes->clear();
    m_scout->chkNumbers->setChecked(false);
    m_scout->Tag.clear();
    platform::ShowModal(m_scout, platform::vbKeepRejected);
    if (m_scout->Tag != QLatin1String("OK"))
        return;
    // The selection is dropped so that no row is highlighted after the add.
    m_board.Log.Selected = 0;
    // Add returns the new event's row, which is scrolled into view once the rows have been
    // rebuilt.
    const int row = m_board.Log.Add(DialogEvent());
    // Changed is set after every change to the log: New, Edit, Delete and Zap all do it.
    m_board.Log.Changed = true;
    ShowRows();
    ScrollToRow(row);
}

void frmScoutingDept::cmdEdit_Click()
{
    club::ScoutingLog& log = m_board.Log;
    if (log.Selected < 1)
        return;
    // The dialog is filled from the selected event; the two combos are set by matching their text.
    const club::ScoutEventRec& e = log.At(log.Selected);
    m_scout->setWindowTitle(QStringLiteral("Edit a scout event"));
    ComboSelectByText(e.Team, m_scout->cboTeam);
    ComboSelectByText(Num(e.Session), m_scout->cboSession);
    m_scout->txtSpend->setText(Num(e.Spend));
    m_scout->chkNumbers->setChecked(e.GotNumbers);
    m_scout->txtNotes->setPlainText(e.Notes);
    m_scout->Tag.clear();
    platform::ShowModal(m_scout, platform::vbKeepRejected);
    if (m_scout->Tag != QLatin1String("OK"))
        return;
    // The selected event is replaced where it stands and the selection is then cleared, which
    // disables Edit and Delete.
    const int row = log.ReplaceSelected(DialogEvent());
    log.Selected = 0;
    log.Changed = true;
    ShowRows();
    ScrollToRow(row);
}

void frmScoutingDept::cmdDelete_Click()
{
    club::ScoutingLog& log = m_board.Log;
    if (log.Selected < 1)
        return;
    const club::ScoutEventRec& e = log.At(log.Selected);
    // Default button 2 makes No the answer to Enter. The team name is shown trimmed.
    const int answer = platform::Ask(QStringLiteral("Are you sure you want to remove details of the scout of ") +
                                            e.Team.trimmed() + QStringLiteral(" on session #") + Num(e.Session) +
                                            QStringLiteral("?"),
                                        platform::vbYesNo | platform::vbDefaultButton2 | platform::vbKeepNo,
                                        QStringLiteral("Delete a scouting event"));
    if (answer != platform::vbYes)
        return;
    log.DeleteSelected();
    log.Changed = true;
    ShowRows();
}

void frmScoutingDept::cmdZap_Click()
{
    const int answer = platform::Ask(QStringLiteral("Are you sure you want to delete all scouting events?\r\r") +
                                            QStringLiteral("They will be gone forever!!"),
                                        platform::vbYesNo | platform::vbDefaultButton2 | platform::vbKeepNo,
                                        QStringLiteral("Delete a scouting event"));
    if (answer != platform::vbYes)
        return;
    m_board.Log.Clear();
    m_board.Log.Changed = true;
    ShowRows();
}

// Hiding ends the modal showing; the opener carries the values back.
void frmScoutingDept::cmdOK_Click()
{
    // OK closes only when this check returns false; otherwise the dialog stays open.
    if (!TypedPastRefusalSaid(this, cmdOK))
        accept();
}

void frmScoutingDept::FillFixtures(bool refill) { FillFixtureTree(treeFixture, refill); }

// The tab behind stays loaded while the list is edited: its change is written in place first.
void frmScoutingDept::cmdFixtures_Click()
{
    ShowFixtureList(TabLeave::SaveInPlace);
    // No list after it: the manager chose to make none, or was told why there is none. Filling
    // the tree again would only ask him the same once more.
    if (gFixturesLoaded)
        FillFixtures(true);
    else
        treeFixture->clear();
}

void frmScoutingDept::cmdUpdateAsc_Click()
{
    // The picker opens in gDataDir and lists .ASC files in three letter cases.
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Open Ascii File");
    request.filter = QStringLiteral("Gafferly Files (*.ASC *.asc *.Asc)");
    request.folder = gDataDir;
    const QString chosen = platform::FileDialog(request);
    // An empty name means the picker was cancelled. If storing fails, the board is left as it was.
    if (chosen.isEmpty() || !StoreAscFile(chosen))
        return;
    // The board reads what is now stored, then the label and the view buttons show it.
    m_board.ShowStoredAscState();
    ShowBoard();
}

void frmScoutingDept::cmdViewAsc_Click() { platform::ShellOpen(gAscFile); }

// Only next session's fixtures on: from its "SESSION" line to the end.
void frmScoutingDept::cmdViewTruncated_Click()
{
    QByteArray bytes;
    // If the file cannot be read, or holds nothing from the next session on, the whole file is
    // opened instead.
    if (!platform::ReadWholeFile(gAscFile, bytes))
        return cmdViewAsc_Click();
    // For session 7 the kept text starts at the line for session 8.
    const QString kept = club::TruncatedAscText(TextFileLines(bytes), gSessionNo + 1);
    if (kept.isEmpty())
        return cmdViewAsc_Click();
    // The extract is written under a fixed name in gDataDir, replaced on each use and encoded as
    // CP1252.
    const QString extract = gDataDir + QStringLiteral("/~fixture.txt");
    if (!platform::WriteFileAtomic(extract, platform::ToCp1252(kept))) {
        platform::MsgBox(QStringLiteral("Unable to write ") + extract, platform::vbExclamation);
        return;
    }
    platform::ShellOpen(extract);
}

void frmScoutingDept::cmdScout_Click(int index)
{
    // The board returns the object name of the control to focus. A name that matches no child
    // leaves the focus where it is.
    const QString focus = m_board.cmdScout_Click(index);
    ShowBoard();
    if (auto* w = findChild<QWidget*>(focus))
        w->setFocus();
}

void frmScoutingDept::MouseWheel(int, int rotation, int, int)
{
    // One notch moves a whole page, clamped to the bar's range. At 100, with a page of 300 and a
    // maximum of 250, the bar goes to 250.
    if (rotation < 1)
        vScroll->setValue(std::min(vScroll->value() + vScroll->pageStep(), vScroll->maximum()));
    else
        vScroll->setValue(std::max(vScroll->value() - vScroll->pageStep(), vScroll->minimum()));
}

void frmScoutingDept::ScoutSaveSettings() { m_board.ScoutSaveSettings(); }

// The wheel scrolls the log while this window is the active one.
void frmScoutingDept::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange) {
        // Activation takes the wheel hook. Deactivation gives the hook up only if this form still
        // holds it.
        if (isActiveWindow())
            WheelHook(this, [this](int keys, int rotation, int x, int y) { MouseWheel(keys, rotation, x, y); });
        else if (WheelHookedForm() == this)
            WheelUnhook();
    }
    QDialog::changeEvent(event);
}

bool frmScoutingDept::eventFilter(QObject* watched, QEvent* event)
{
    // A press on any row label is consumed and handled as a click on that row.
    if (event->type() == QEvent::MouseButtonPress && watched->property("row").isValid()) {
        Row_Click(watched->property("row").toInt());
        return true;
    }
    // BoxFocusEvent sorts the event into entering, leaving or neither.
    const club::BoxFocus focus = club::BoxFocusEvent(watched, event);
    for (int i = 1; i <= club::ScoutingDeptBoard::kTrips; ++i) {
        // For a trip's two boxes, entering selects the text and tells the board, and leaving runs
        // the board's check. Either way the board is shown again.
        if (watched == txtScout[i] || watched == txtScoutAt[i]) {
            const bool scout = watched == txtScout[i];
            if (focus == club::BoxFocus::Entered) {
                static_cast<QLineEdit*>(watched)->selectAll();
                scout ? m_board.txtScout_GotFocus(i) : m_board.txtScoutAt_GotFocus(i);
                ShowBoard();
            } else if (focus == club::BoxFocus::Left) {
                scout ? m_board.txtScout_Validate(i) : m_board.txtScoutAt_Validate(i);
                ShowBoard();
            }
        }
    }
    // The tactical box only selects its text here; its value is bound to the board in the
    // constructor.
    if (watched == txtTactical && focus == club::BoxFocus::Entered)
        txtTactical->selectAll();
    // Every other event goes on to the base filter; only presses on row labels are stopped here.
    return QDialog::eventFilter(watched, event);
}
