/*
 * Widgets for the marking group, plus the load and delete actions for templates. Each control's
 * handler copies the widget's new value into the SelectionBoard's plain state, calls the board's
 * handler and then the changed callback. ShowBoard copies the board's state back into the widgets
 * with their signals blocked. Template choices first point the INI helpers at the template file
 * and the team's section, then ask for a name.
 */
#include "match/ui/MarkingPanel.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/ui/GenericControls.h"
#include "match/TeamTemplates.h"
#include "match/ui/frmTemplate.h"
#include "platform/System.h"
#include "match/ui/SelectionBoardView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace match {

void ForgetWidgetEdits(QWidget* form, SelectionBoardView* view)
{
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
        // Setting the text to itself drops the undo steps. The blocker keeps the resulting
        // textChanged from reaching the board.
        if (box->isUndoAvailable() || box->isRedoAvailable() || box->isModified()) {
            const QSignalBlocker block(box);
            box->setText(box->text());  // drops the box's undo steps
        }
    }
    QListWidget* list = view->lstSquad;
    const QSignalBlocker block(list);
    // No row stays current or selected, and the list returns to the top.
    list->setCurrentRow(-1);
    list->clearSelection();
    list->scrollToTop();
}

bool LoadChosenTemplate(SelectionBoard& board)
{
    platform::SetBusyPointer();
    IniSetFile(TemplateFilePath(), gTeamName);
    // Cancelling leaves the name empty, so the function returns false and the board's team is left
    // untouched.
    const QString name = ChooseTemplate(QStringLiteral("Please select a Template to Load"));
    // Cancelling loads nothing, not even the template loaded before.
    if (!name.isEmpty()) {
        // The busy pointer is set again for the load itself, since the choice comes in between.
        platform::SetBusyPointer();
        board.LoadTemplate(name);
    }
    platform::SetNormalPointer();
    return !name.isEmpty();
}

void DeleteChosenTemplate()
{
    platform::SetBusyPointer();
    const QString file = TemplateFilePath();
    IniSetFile(file, gTeamName);
    const QString name = ChooseTemplate(QStringLiteral("Please select a Template to Delete"));
    if (!name.isEmpty())
        DeleteTemplate(file, gTeamName, name);
    platform::SetNormalPointer();
}

MarkingPanel::MarkingPanel(SelectionBoard& board, std::function<void()> changed, QWidget* parent)
    : QGroupBox(QStringLiteral("Marking"), parent), m_board(board)
{
    setObjectName(QStringLiteral("fmeMarking"));
    auto* mgrid = new QGridLayout(this);
    chkZonal = new QCheckBox(QStringLiteral("Zonal marking"), this);
    chkZonal->setObjectName(QStringLiteral("chkZonal"));
    mgrid->addWidget(chkZonal, 0, 0, 1, 3);
    mgrid->addWidget(NewHelpLabel(QStringLiteral("labMarkingHelp"), QStringLiteral("Help"),
                                  QStringLiteral("marking:start"), this),
                     0, 4, Qt::AlignRight);
    for (int row = 1; row <= 2; ++row) {
        const QString n = QString::number(row);
        labMarker[row] = new QLabel(QStringLiteral("Marker ") + n, this);
        labMarker[row]->setObjectName(QStringLiteral("labMarker") + n);
        cboMarker[row] = NewNamed<QComboBox>(QStringLiteral("cboMarker") + n, this);
        cboMarker[row]->setFont(BoardFont());
        // The combo is at least as wide as 22 'M' characters in the board font, so long marker
        // names fit.
        cboMarker[row]->setMinimumWidth(QFontMetrics(BoardFont()).horizontalAdvance(QString(22, QLatin1Char('M'))));
        labMarked[row] = new QLabel(QStringLiteral("Marking"), this);
        labMarked[row]->setObjectName(QStringLiteral("labMarked") + n);
        txtMarked[row] = NewFieldBox(QStringLiteral("txtMarked") + n, "Match.Marked", this);
        InstallSelectAllOnFocus(txtMarked[row]);
        cboMarkType[row] = NewNamed<QComboBox>(QStringLiteral("cboMarkType") + n, this);
        mgrid->addWidget(labMarker[row], row, 0);
        mgrid->addWidget(cboMarker[row], row, 1);
        mgrid->addWidget(labMarked[row], row, 2);
        mgrid->addWidget(txtMarked[row], row, 3);
        mgrid->addWidget(cboMarkType[row], row, 4);
    }

    // The board's value is set before its handler runs, because the handlers read the state rather
    // than take an argument.
    connect(chkZonal, &QCheckBox::clicked, this, [this, changed](bool checked) {
        m_board.chkZonal.Checked = checked;
        m_board.chkZonal_Click();
        changed();
    });
    for (int row = 1; row <= 2; ++row) {
        // activated fires only for the manager's choices, never for setCurrentIndex, so ShowBoard
        // cannot set off these handlers.
        connect(cboMarker[row], &QComboBox::activated, this, [this, row, changed](int i) {
            m_board.cboMarker[row].Index = i;
            m_board.cboMarker_Click(row);
            changed();
        });
        connect(cboMarkType[row], &QComboBox::activated, this, [this, row, changed](int i) {
            m_board.cboMarkType[row].Index = i;
            m_board.cboMarkType_Click(row);
            changed();
        });
        // Marked text is only stored; it triggers no recalculation and no changed callback.
        connect(txtMarked[row], &QLineEdit::textEdited, this,
                [this, row](const QString& text) { m_board.txtMarked[row].Text = text; });
    }
}

void MarkingPanel::ShowBoard()
{
    const SelectionBoard& b = m_board;
    {
        const QSignalBlocker block(chkZonal);
        chkZonal->setChecked(b.chkZonal.Checked);
        chkZonal->setEnabled(b.chkZonal.Enabled);
    }
    for (int row = 1; row <= 2; ++row) {
        ShowCombo(cboMarker[row], b.cboMarker[row]);
        ShowCombo(cboMarkType[row], b.cboMarkType[row]);
        const QSignalBlocker block(txtMarked[row]);
        // Setting the text only when it differs keeps the cursor and the box's edit state whenever
        // the board agrees.
        if (txtMarked[row]->text() != b.txtMarked[row].Text)
            txtMarked[row]->setText(b.txtMarked[row].Text);
        txtMarked[row]->setEnabled(b.txtMarked[row].Enabled);
        // The marker labels are greyed by disabling them.
        labMarker[row]->setEnabled(!b.MarkerLabelsGrey);
        labMarked[row]->setEnabled(!b.MarkerLabelsGrey);
    }
}

} // namespace match
