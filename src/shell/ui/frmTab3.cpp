/*
 * Shows the squad as a grid with one row per player, row r showing gSquad[r] (slot 0 is unused),
 * and edits its cells through one line edit and five lists laid over the cell being entered, all
 * children of the grid's viewport. Entering a cell, whether the current cell changes or a cell is
 * clicked, commits any open editor and opens the one the column needs. The open editor is
 * committed again when it loses the focus, when the grid scrolls, on Up or Down, before Add and
 * Delete, and when the page is saved. A refused text edit keeps its editor open on its cell. The
 * squad number column instead asks for a new number and renumbers the squad.
 */
#include "shell/ui/frmTab3.h"

#include "club/ui/ClubWidgets.h"
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "core/ui/GenericControls.h"
#include "core/ui/TabManagement.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/ProfileFile.h"
#include "platform/System.h"
#include "platform/WindowServices.h"
#include "shell/PlayerEntry.h"
#include "shell/SquadGrid.h"
#include "shell/SquadNumbers.h"
#include "shell/ui/MouseWheel.h"
#include "shell/ui/frmDeletePlayer.h"
#include "shell/ui/frmPlayer.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

frmTab3::frmTab3(QWidget* parent) : TabForm(QStringLiteral("frmTab3"), parent)
{
    grid = NewNamed<QTableWidget>(QStringLiteral("grid"), this);
    grid->setColumnCount(kSquadGridColumns);
    grid->setHorizontalHeaderLabels(SquadGridHeaders());
    for (int c = 0; c < kSquadGridColumns; ++c)
        grid->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->verticalHeader()->hide();
    // Cells are never edited in place: the boxes laid over them do all the editing.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid->setWordWrap(false);
    // Tab leaves the grid rather than moving from cell to cell.
    grid->setTabKeyNavigation(false);

    // The editors are children of the viewport, so the cell rectangles from visualRect place them
    // directly. Their filter commits them when they lose the focus and handles their keys.
    QWidget* cells = grid->viewport();
    cells->installEventFilter(this);  // its width sets the columns'
    txtEdit = NewFieldBox(QStringLiteral("txtEdit"), SquadColumnFileField(1), cells);
    InstallStorableTextKeys(txtEdit, false);
    cboCat = NewNamed<QComboBox>(QStringLiteral("cboCat"), cells);
    cboPos = NewNamed<QComboBox>(QStringLiteral("cboPos"), cells);
    cboType = NewNamed<QComboBox>(QStringLiteral("cboType"), cells);
    cboXMark = NewNamed<QComboBox>(QStringLiteral("cboXMark"), cells);
    cboRF = NewNamed<QComboBox>(QStringLiteral("cboRF"), cells);
    // Every editor stays hidden until a cell of its column is entered.
    for (QWidget* editor : {static_cast<QWidget*>(txtEdit), static_cast<QWidget*>(cboCat), static_cast<QWidget*>(cboPos),
                            static_cast<QWidget*>(cboType), static_cast<QWidget*>(cboXMark), static_cast<QWidget*>(cboRF)}) {
        editor->hide();
        editor->installEventFilter(this);
    }
    for (QComboBox* combo : {cboCat, cboPos, cboType, cboXMark, cboRF})
        ListSetByEveryLoad(combo);

    cmdAddPlayer = NewNamed<QPushButton>(QStringLiteral("cmdAddPlayer"), QStringLiteral("&Add Player"), this);
    cmdAddPlayer->setToolTip(QStringLiteral("Add/Discover a new player..."));
    cmdDelete = NewNamed<QPushButton>(QStringLiteral("cmdDelete"), QStringLiteral("&Delete Player"), this);
    cmdDelete->setToolTip(QStringLiteral("Delete a player from your Squad..."));
    labNote = NewNamed<MeasuredLabel>(QStringLiteral("labNote"),
                               QStringLiteral("The levels shown above are pre-coaching levels. Wages are prior to current "
                                              "negotiations. 'Out','OOP' and 'Qual' all exclude the effects of current "
                                              "matches..."),
                               this);
    labNote->setWordWrap(true);
    QWidget* help = club::NewHelpFrame({{"labWagesHelp", "Wages/Contracts", "wages_and_contracts:start"},
                                        {"labRisingStarsHelp", "Rising/Fading Stars", "rising_and_fading_stars:start"},
                                        {"labBallwinnerHelp", "Ballwinner / Creative",
                                         "ballwinner_bw_and_creative_cr_stats:start"},
                                        {"labCategoriesHelp", "Player Categories", "player_categories:start"},
                                        {"labPerformanceHelp", "Performance Levels", "performance_levels:start"},
                                        {"labPlayerPositionsHelp", "Player Positions", "player_positions:start"},
                                        {"labGafferlyHelp", "Click for wiki...", "gafferlyhelp:start"}},
                                       this);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdAddPlayer);
    buttons->addWidget(cmdDelete);
    buttons->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(buttons);
    bottom->addWidget(labNote, 1);
    bottom->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);

    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        // A press that moves the current cell enters it now; its click must not enter it again.
        m_pressCell = QApplication::mouseButtons() != Qt::NoButton ? QPoint(col, row) : QPoint(-1, -1);
        grid_EnterCell();
    });
    // A click on a cell that was not current comes after currentCellChanged entered that cell
    // during the press, so m_pressCell lets that one click pass.
    connect(grid, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (m_pressCell == QPoint(col, row)) {
            m_pressCell = QPoint(-1, -1);
            return;
        }
        grid_EnterCell();  // a click on the current cell enters it again
    });
    // Scrolling either way commits and closes an open editor, or scrolls back when the text is
    // refused.
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { grid_Scroll(); });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { grid_Scroll(); });
    connect(cmdAddPlayer, &QPushButton::clicked, this, [this] { cmdAddPlayer_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
}

// The hook is undone only while it still points at this form, so another form's hook is left in
// place.
frmTab3::~frmTab3()
{
    if (WheelHookedForm() == this)
        WheelUnhook();
}

// Row, Rows and TopRow are 1-based. Row is 0 when there is no current cell. Rows is the row count
// plus one, which equals gSquad.size() while the grid matches the squad. TopRow reads the scroll
// bar, whose value counts rows under per-item scrolling.
int frmTab3::Row() const { return grid->currentRow() + 1; }
int frmTab3::Rows() const { return grid->rowCount() + 1; }
int frmTab3::TopRow() const { return grid->verticalScrollBar()->value() + 1; }
void frmTab3::SetTopRow(int row) { grid->verticalScrollBar()->setValue(row - 1); }

void frmTab3::LoadOrders()
{
    // The lists are filled first, so the size hint FillSquadGrid takes the row height from
    // reflects their items.
    FillEditCombos();
    FillSquadGrid();
    // Only "Yes" turns FullDataMode on, and a missing key reads as "No". In that mode the number
    // column opens no renumbering box.
    FullDataMode = IniRead(gTeamFile, QStringLiteral("LastSession"), QStringLiteral("LastSessionInfo"),
                           QStringLiteral("No")) == QLatin1String("Yes");
}

void frmTab3::FillEditCombos()
{
    QStringList categories, positions, types;
    // Slot 0 of each table is skipped, so each list holds the codes from slot 1 on.
    for (std::size_t i = 1; i < gCategories.size(); ++i)
        categories << gCategories[i].Code;
    for (std::size_t i = 1; i < gPositions.size(); ++i)
        positions << gPositions[i].Code;
    for (std::size_t i = 1; i < gPlayerTypes.size(); ++i)
        types << gPlayerTypes[i].Code;
    auto fill = [](QComboBox* combo, const QStringList& items) {
        // Signals are blocked so that refilling a list reports no change of choice.
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(items);
    };
    fill(cboCat, categories);
    fill(cboPos, positions);
    fill(cboType, types);
    fill(cboXMark, {QStringLiteral("Yes"), QStringLiteral("No")});
    // The blank first item stands for neither Riser nor Fader.
    fill(cboRF, {QStringLiteral("     "), QStringLiteral("Riser"), QStringLiteral("Fader")});
}

void frmTab3::FillSquadGrid()
{
    ShowSquadRows();
    // Rows are as tall as a list's hint so a list laid over a cell fits it, and the line edit is
    // fixed to the same height.
    const int height = cboCat->sizeHint().height();
    txtEdit->setFixedHeight(height);
    grid->verticalHeader()->setMinimumSectionSize(height);
    grid->verticalHeader()->setDefaultSectionSize(height);
    SetColumnWidths();
}

void frmTab3::ShowSquadRows()
{
    // Signals are blocked so that filling the rows and setting the current cell enter no cell and
    // open no editor.
    const QSignalBlocker block(grid);
    // Slot 0 of gSquad is unused, so the player count is size - 1; the max keeps an empty vector
    // from giving a row count of -1.
    const int players = static_cast<int>(gSquad.size()) - 1;
    grid->setRowCount(std::max(0, players));
    for (int r = 1; r <= players; ++r) {
        const QStringList cells = PlayerGridCells(gSquad[static_cast<std::size_t>(r)]);
        for (int c = 0; c < kSquadGridColumns; ++c)
            SetCellText(r, c, cells.value(c));
    }
    // The first cell becomes current without being entered.
    if (players > 0 && grid->currentRow() < 0)
        grid->setCurrentCell(0, 0);
}

void frmTab3::SetCellText(int row, int col, const QString& text)
{
    // An existing item is reused; a new one is made only for an empty cell.
    if (QTableWidgetItem* item = grid->item(row - 1, col))
        item->setText(text);
    else
        grid->setItem(row - 1, col, new QTableWidgetItem(text));
}

void frmTab3::SetColumnWidths()
{
    const int players = static_cast<int>(gSquad.size()) - 1;
    // The cells' own width: a vertical scroll bar takes its room from the columns.
    const int room = grid->viewport()->width();
    // For example, room 600 with a divisor of 60 gives a unit of 10. If the earlier columns used
    // 560 and the last column's 4.45 units round to 45, the last column gets min(45, 40) = 40.
    const double unit = static_cast<double>(room) / SquadGridDivisor(players);
    int used = 0;
    for (int c = 0; c < kSquadGridColumns; ++c) {
        int width = static_cast<int>(std::lround(kSquadColumnUnits[static_cast<std::size_t>(c)] * unit));
        // Rounding must not push the last column past the edge and bring up a scroll bar.
        if (c == kSquadGridColumns - 1)
            width = std::min(width, room - used);
        grid->setColumnWidth(c, width);
        used += width;
    }
}

void frmTab3::resizeEvent(QResizeEvent* event)
{
    TabForm::resizeEvent(event);
    if (QWidget* open = OpenEditor())
        PlaceEditor(open);
}

void frmTab3::ResetForm()
{
    TabForm::ResetForm();
    const QSignalBlocker block(grid);
    // The rows stay: every load sets each cell's text and the row count itself, and making the
    // cells anew at every visit costs more than the load. A fresh page starts at the first cell.
    grid->clearSelection();
    // This leaves no current cell, and because signals are blocked no cell is entered; Row() then
    // reads 0.
    grid->setCurrentCell(-1, -1);
    SavedTopRow = 1;
    ActiveEditor.clear();
    KeyScrolling = false;
    FullDataMode = false;
    m_editRow = m_editCol = 0;
    m_pressCell = QPoint(-1, -1);
}

void frmTab3::Form_Activate()
{
    // Pending events are handled before the grid takes the focus.
    platform::DoEvents();
    grid->setFocus();
    platform::SetNormalPointer();
    platform::SetStatusText(QString());
    // Only the rotation of a wheel turn is used.
    WheelHook(this, [this](int keys, int rotation, int x, int y) { MouseWheel(keys, rotation, x, y); });
}

void frmTab3::SaveOrders()
{
    // An open edit is committed before the page goes; a refused one is dropped.
    CommitOpenEdit();
    for (QWidget* editor : {static_cast<QWidget*>(txtEdit), static_cast<QWidget*>(cboCat), static_cast<QWidget*>(cboPos),
                            static_cast<QWidget*>(cboType), static_cast<QWidget*>(cboXMark), static_cast<QWidget*>(cboRF)})
        editor->hide();
    ActiveEditor.clear();
    if (WheelHookedForm() == this)
        WheelUnhook();
}

void frmTab3::MouseWheel(int, int rotation, int, int)
{
    // A positive rotation moves the top row up by one, stopping at row 1. Anything else moves it
    // down by one, and the scroll bar holds the value at its maximum.
    if (rotation >= 1) {
        if (TopRow() != 1)
            SetTopRow(TopRow() - 1);
    } else {
        SetTopRow(TopRow() + 1);
    }
}

QComboBox* frmTab3::ComboOf(int column) const
{
    // Only list columns have a list; text and number columns give nullptr.
    switch (SquadColumnEditor(column)) {
    case SquadEditor::Category: return cboCat;
    case SquadEditor::Position: return cboPos;
    case SquadEditor::Type: return cboType;
    case SquadEditor::XMarker: return cboXMark;
    case SquadEditor::RiseFade: return cboRF;
    default: return nullptr;
    }
}

QWidget* frmTab3::OpenEditor() const
{
    // At most one editor is shown at a time, and the first one shown is returned.
    for (QWidget* editor : {static_cast<QWidget*>(txtEdit), static_cast<QWidget*>(cboCat), static_cast<QWidget*>(cboPos),
                            static_cast<QWidget*>(cboType), static_cast<QWidget*>(cboXMark), static_cast<QWidget*>(cboRF)})
        if (!editor->isHidden())
            return editor;
    return nullptr;
}

bool frmTab3::CommitOpenEdit()
{
    // Only text can be refused. A list is always committed, so the result is false only for
    // refused text.
    if (!txtEdit->isHidden())
        return txtEdit_Validate();
    if (auto* combo = qobject_cast<QComboBox*>(OpenEditor()))
        ComboValidate(combo);
    return true;
}

void frmTab3::PlaceEditor(QWidget* editor)
{
    // m_editRow is 1-based and the model index is 0-based. The rectangle is in viewport
    // coordinates, which is where the editors live.
    const QRect cell = grid->visualRect(grid->model()->index(m_editRow - 1, m_editCol));
    // The height is at least the editor's hint, so a list is not squeezed by a short row.
    editor->setGeometry(cell.x(), cell.y(), cell.width(), std::max(cell.height(), editor->sizeHint().height()));
}

void frmTab3::FocusLater(QWidget* editor)
{
    editor->setFocus();
    // A box shown meanwhile hands the focus back where it was when it closes; set it after that.
    QPointer<QWidget> guard(editor);
    // The guard covers an editor that was deleted or hidden before the timer fires.
    QTimer::singleShot(0, this, [guard] {
        if (guard && !guard->isHidden())
            guard->setFocus();
    });
}

void frmTab3::grid_EnterCell()
{
    const int row = Row();
    const int col = grid->currentColumn();
    if (QWidget* open = OpenEditor()) {
        // The open editor's own cell is the target, so a click on it changes nothing.
        if (row == m_editRow && col == m_editCol)
            return;
        // A refused edit keeps its cell.
        if (!CommitOpenEdit()) {
            // The click that chose another cell selects it after this returns: put it back then.
            const auto back = [this] {
                const QSignalBlocker block(grid);
                grid->setCurrentCell(m_editRow - 1, m_editCol);
            };
            // The cell is put back now and again once the click's own selection is done.
            back();
            QTimer::singleShot(0, this, back);
            FocusLater(open);
            return;
        }
    }
    // There is no current cell (Row 0 or column -1), as after ResetForm.
    if (row < 1 || col < 0)
        return;
    const SquadEditor kind = SquadColumnEditor(col);
    // A cell with no item reads as empty text.
    const QString text = grid->item(row - 1, col) ? grid->item(row - 1, col)->text() : QString();
    if (kind == SquadEditor::Number) {
        // Asked once the click that chose the cell is over.
        if (!FullDataMode)
            QTimer::singleShot(0, this, [this, text] { ChangeSquadNumber(text); });
        return;
    }
    // The cell being edited is recorded before the editor opens, since validation and placement
    // read it.
    m_editRow = row;
    m_editCol = col;
    QWidget* editor = nullptr;
    if (kind == SquadEditor::Text) {
        ActiveEditor = QStringLiteral("txtEdit");
        // Text columns differ in the field they edit, so the rule is installed at each entry, and
        // the Tag carries the column.
        InstallFieldRule(txtEdit, SquadColumnFileField(col));
        txtEdit->setText(text);
        txtEdit->setProperty("Tag", QString::number(col));
        editor = txtEdit;
    } else {
        QComboBox* combo = ComboOf(col);
        ActiveEditor = combo->objectName();
        // An empty cell shows no choice rather than the first item.
        if (text.isEmpty())
            combo->setCurrentIndex(-1);
        else
            ComboSelectByText(text, combo);
        editor = combo;
    }
    PlaceEditor(editor);
    editor->show();
    editor->raise();
    editor->setFocus();
}

bool frmTab3::txtEdit_Validate()
{
    // With no text open, there is nothing to refuse.
    if (txtEdit->isHidden())
        return true;
    // The grid row is the player's place in the squad.
    if (m_editRow < 1 || m_editRow >= static_cast<int>(gSquad.size())) {
        platform::SetStatusText(QStringLiteral("Internal lookup failure on player..."));
        ActiveEditor.clear();
        txtEdit->hide();
        return true;
    }
    // A cell only looked at keeps the player as he was read.
    const QTableWidgetItem* cell = grid->item(m_editRow - 1, m_editCol);
    if (cell && txtEdit->text() == cell->text()) {
        ActiveEditor.clear();
        txtEdit->hide();
        return true;
    }
    // The change is made on a copy, so a refused value leaves gSquad unchanged and keeps the
    // editor open with its text.
    PlayerRec p = gSquad[static_cast<std::size_t>(m_editRow)];
    const SquadCellCommit result = CommitSquadText(p, m_editCol, txtEdit->text());
    if (!result.accepted) {
        platform::SetStatusText(result.message);
        return false;
    }
    gSquad[static_cast<std::size_t>(m_editRow)] = p;
    // The cell and the box show the text CommitSquadText returns, which can differ from the text
    // typed.
    txtEdit->setText(result.cellText);
    SetCellText(m_editRow, m_editCol, result.cellText);
    ActiveEditor.clear();
    txtEdit->hide();
    platform::SetStatusText(QString());
    return true;
}

void frmTab3::ComboValidate(QComboBox* combo)
{
    if (combo->isHidden())
        return;
    // The list is closed before the commit, so it never stays open, not even when the row lookup
    // fails; a list choice is never refused.
    ActiveEditor.clear();
    combo->hide();
    if (m_editRow < 1 || m_editRow >= static_cast<int>(gSquad.size())) {
        platform::SetStatusText(QStringLiteral("Internal lookup failure on player..."));
        return;
    }
    CommitSquadChoice(gSquad[static_cast<std::size_t>(m_editRow)], m_editCol, combo->currentText());
    SetCellText(m_editRow, m_editCol, combo->currentText());
    platform::SetStatusText(QString());
}

bool frmTab3::RowFullyVisible(int row) const
{
    // A row counts as visible only when its whole rectangle lies within the viewport's height. An
    // invalid rectangle, for a row out of range, counts as not visible.
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
    return cell.isValid() && cell.top() >= 0 && cell.bottom() < grid->viewport()->height();
}

void frmTab3::txtEdit_KeyDown(int key)
{
    // The edited cell is captured before validation, because moving to another cell changes it.
    const int row = m_editRow;
    const int col = m_editCol;
    if (key == Qt::Key_Up) {
        // On the first row nothing moves, and a refused edit also stays where it is.
        if (row <= 1 || !txtEdit_Validate())
            return;
        if (!RowFullyVisible(row - 1)) {
            // KeyScrolling keeps grid_Scroll from committing and closing the editor again during
            // this scroll.
            KeyScrolling = true;
            SetTopRow(TopRow() - 1);
            KeyScrolling = false;
        }
        // Index row - 2 is the 0-based row above. Making it current enters it, the box having been
        // closed by validation.
        grid->setCurrentCell(row - 2, col);
    } else {
        // On the last player row, where row + 1 >= Rows(), Down does nothing.
        if (row + 1 >= Rows() || !txtEdit_Validate())
            return;
        // This scrolls when the next row is the last, or when the row after the next is not wholly
        // shown. For example, with 20 players Rows() is 21, so from row 19 the test 22 > 21
        // scrolls.
        if (row + 3 > Rows() || !RowFullyVisible(row + 2)) {
            KeyScrolling = true;
            SetTopRow(TopRow() + 1);
            KeyScrolling = false;
        }
        // The 0-based index row is the 1-based next row.
        grid->setCurrentCell(row, col);
    }
}

void frmTab3::grid_Scroll()
{
    // m_inScroll stops the valueChanged that SetTopRow below emits from coming back in.
    if (KeyScrolling || m_inScroll)
        return;
    m_inScroll = true;
    if (!txtEdit->isHidden() && !txtEdit_Validate()) {
        // SavedTopRow was taken when the editor got the focus, so going back to it brings the
        // refused cell back into view.
        SetTopRow(SavedTopRow);
        FocusLater(txtEdit);
    } else {
        // ComboValidate skips hidden lists, so only the open list is committed and closed.
        for (QComboBox* combo : {cboCat, cboPos, cboType, cboXMark, cboRF})
            ComboValidate(combo);
    }
    m_inScroll = false;
}

bool frmTab3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid->viewport()) {
        // Columns are refitted whenever the viewport's width changes, as when a vertical scroll
        // bar appears.
        if (event->type() == QEvent::Resize)
            SetColumnWidths();
        return TabForm::eventFilter(watched, event);
    }
    const bool text = watched == txtEdit;
    auto* combo = qobject_cast<QComboBox*>(watched);
    if (!text && !combo)
        return TabForm::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Focus that returns from a popup is not a fresh entry, so the top row and the selection
        // are kept.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            SavedTopRow = TopRow();
            if (text)
                txtEdit->selectAll();
        }
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The list's own drop-down takes the focus while it is open; the list is not left.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
            (combo && combo->view()->isVisible()))
            break;
        // Switching to another window also keeps the edit open. Any other loss of focus commits,
        // and refused text takes the focus back.
        if (text) {
            if (!txtEdit_Validate())
                FocusLater(txtEdit);
        } else {
            ComboValidate(combo);
        }
        break;
    }
    case QEvent::KeyPress: {
        if (!text)
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        // Up and Down are consumed here and move the edit one row instead of reaching the box.
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            txtEdit_KeyDown(key->key());
            return true;
        }
        // Names are kept in capitals.
        const QString typed = key->text();
        // This applies only in column 1: a printable key that changes under Cp1252 upper-casing,
        // typed without Ctrl, Alt or Meta, is inserted upper-cased and the key is eaten. Shortcuts
        // pass through unchanged.
        if (m_editCol == 1 && !typed.isEmpty() && typed.at(0).isPrint() && typed != platform::ToUpperCp1252(typed) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            txtEdit->insert(platform::ToUpperCp1252(typed));
            return true;
        }
        break;
    }
    default:
        break;
    }
    return TabForm::eventFilter(watched, event);
}

void frmTab3::ChangeSquadNumber(const QString& numberText)
{
    // The squad is renumbered and written whole: over a team file another program changed since
    // the tab read it, the tab is saved and shown again from the file first, or the manager keeps
    // that program's file, as at a leave; one whose squad did not read stops it.
    if ((platform::ProfileChangedSinceLoaded(gTeamFile) || DataSquadHeldUnread()) &&
        !TabChangeSavedForAction(TabLeave::SaveInPlace, this, [](const TabSaved&) {}))
        return;
    // The old number is read from the cell's own text.
    const int oldNo = WholeValue(numberText);
    PlayerRec p;
    if (!DataGetPlayer(oldNo, p)) {
        platform::SetStatusText(QStringLiteral("Internal Lookup Error on Player Squad number..."));
        return;
    }
    int newNo = 0;
    // The box is asked again until a valid number is given; Cancel or an empty answer stops it.
    for (;;) {
        bool ok = false;
        const QString answer = platform::InputBox(QStringLiteral("Please enter new squad number for ") + p.Name +
                                                      QStringLiteral("\r\r( 1 to ") + QString::number(gNoPlayers) +
                                                      QStringLiteral(")"),
                                                  QStringLiteral("ENTER SQUAD NUMBER"), QString::number(oldNo), &ok,
                                                  "Squad.No");
        if (!ok || answer.isEmpty())
            return;
        const double value = vb::RoundHalfEven(vb::Val(answer));
        // For example, with gNoPlayers at 25, "30" or "0" brings the message and then the box
        // again, offering the old number.
        if (vb::IsNumeric(answer) && value >= 1 && value <= gNoPlayers) {
            newNo = static_cast<int>(value);
            break;
        }
        platform::MsgBox(QStringLiteral("USER ERROR\r\rThe value '") + answer +
                             QStringLiteral("' is not a valid squad number...\r\rPlease input a number between 1 and ") +
                             QString::number(gNoPlayers),
                         platform::vbExclamation, gAppTitle);
    }
    // Choosing the same number changes nothing and writes nothing.
    if (newNo == oldNo)
        return;
    // The top row is kept so the rebuilt rows show the same part of the squad.
    const int top = TopRow();
    if (!ChangePlayerNumber(oldNo, newNo)) {
        platform::SetStatusText(QStringLiteral("The squad number was not changed: the team file could not be written..."));
        return;
    }
    ShowSquadRows();
    SetTopRow(top);
    const QSignalBlocker block(grid);
    // The new number's row becomes current with signals blocked, so no cell is entered and no box
    // opens again.
    grid->setCurrentCell(DataGetPlayerDim(newNo) - 1, 0);
}

void frmTab3::cmdAddPlayer_Click()
{
    // A refused edit stops the add.
    if (!CommitOpenEdit())
        return;
    platform::SetBusyPointer();
    frmPlayer* dialog = PlayerDialog();
    dialog->OfferKinds({PlayerKindText(PlayerKind::Schoolboy), PlayerKindText(PlayerKind::Apprentice),
                        PlayerKindText(PlayerKind::Purchase)});
    dialog->txtPlayer->clear();
    dialog->txtNation->clear();
    dialog->txtBWCR->setText(QStringLiteral("--/--"));
    // The dialog counts as accepted only when its Tag reads "Ok" afterwards.
    dialog->Tag.clear();
    platform::ShowModal(dialog, platform::vbKeepRejected);
    if (dialog->Tag != QLatin1String("Ok")) {
        platform::SetNormalPointer();
        return;
    }
    // The record is sized by the current numbers of matches and sessions.
    PlayerRec p = NewPlayerRecord(dialog->Entry(), gNoMatches, gNoSessions);
    DataPlayerAdd(p);
    {
        const QSignalBlocker block(grid);
        // The row goes at p.Index - 1, the 0-based row for the player's squad slot; blocked
        // signals keep the insert from entering a cell.
        grid->insertRow(p.Index - 1);
        const QStringList cells = PlayerGridCells(p);
        for (int c = 0; c < kSquadGridColumns; ++c)
            SetCellText(p.Index, c, cells.value(c));
    }
    platform::SetNormalPointer();
}

void frmTab3::cmdDelete_Click()
{
    // With no players there is no one to name or delete.
    if (gSquad.size() <= 1 || !CommitOpenEdit())
        return;
    platform::SetBusyPointer();
    frmDeletePlayer* dialog = DeletePlayerDialog();
    dialog->cboDelete->clear();
    // The list follows squad order, so list index i - 1 is squad slot i.
    for (std::size_t i = 1; i < gSquad.size(); ++i)
        dialog->cboDelete->addItem(gSquad[i].DisplayText);
    const int row = Row();
    // The current row's player is preselected, or none when there is no current row.
    dialog->cboDelete->setCurrentIndex(row >= 1 && row <= dialog->cboDelete->count() ? row - 1 : -1);
    dialog->Tag.clear();
    platform::ShowModal(dialog, platform::vbKeepRejected);
    // The list index is turned back into a squad slot, and an out-of-range slot stops the delete.
    const int index = dialog->cboDelete->currentIndex() + 1;
    if (dialog->Tag != QLatin1String("Ok") || index < 1 || index >= static_cast<int>(gSquad.size())) {
        platform::SetNormalPointer();
        return;
    }
    platform::SetNormalPointer();
    const PlayerRec& p = gSquad[static_cast<std::size_t>(index)];
    // No is the default button.
    const int answer = platform::Ask(QStringLiteral("DELETE PLAYER FROM SQUAD ?\r\rAre you sure that you want to delete ") +
                                            QString::number(p.PlayerNo) + QStringLiteral(") ") + p.Name +
                                            QStringLiteral(" from your squad ?"),
                                        platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2 |
                                            platform::vbKeepNo,
                                        gAppTitle);
    if (answer != platform::vbYes)
        return;
    PlayerRec removed;
    // The number is copied out before the removal changes the squad that p refers into.
    const int playerNo = p.PlayerNo;
    DataPlayerRemove(playerNo, removed);
    const QSignalBlocker block(grid);
    // The row removed is the one for the removed record's index.
    grid->removeRow(removed.Index - 1);
}
