/*
 * Shows the squad aged for next season on a selection board, beside three combos for the season's
 * special players, and changes nothing on disk. The dialog owns a NextSeasonBoard, and the
 * SelectionBoardView and the combos only display it and pass the manager's actions to it. Each
 * action writes into the board, runs the board's handler, then redraws from the board. The caller
 * must call Form_Load before showing the dialog, as ShowNextSeasonPreview does.
 */
#include "match/ui/frmNextSeason.h"

#include "core/Globals.h"
#include "core/ui/GenericControls.h"
#include "match/ui/SelectionBoardView.h"
#include "platform/Modal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>

using namespace match;

namespace {

// The rest of the text starts on a line of its own.
QString Disclaimer()
{
    return QStringLiteral("Ageing was applied to all your players so you can see what your team might look like next "
                          "season. Gafferly doesn't know the fractional 'experience' attribute of your players. "
                          "Actual ageing might result in +1 level.") +
           QStringLiteral("\n") +
           QStringLiteral("Also, note that rejuvination doesn't automatically get applied to your oldest player and "
                          "that any player over the age of 32 may choose to retire.");
}

} // namespace

frmNextSeason::frmNextSeason(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNextSeason"));
    setWindowTitle(QStringLiteral("What will my team look like next season?"));

    m_view = new SelectionBoardView(m_board, this);
    m_view->cmdZap->setText(QStringLiteral("Reset All"));

    Frame1 = new QGroupBox(QStringLiteral("Special players"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* special = new QGridLayout(Frame1);
    // Puts a caption in column 0 and its combo in column 1 of one grid row, storing the new combo
    // in the member passed by reference.
    auto combo = [this, special](QComboBox*& box, const QString& name, const QString& labelName,
                                 const QString& caption, int row) {
        auto* label = new QLabel(caption, Frame1);
        label->setObjectName(labelName);
        box = NewNamed<QComboBox>(name, Frame1);
        box->setFont(BoardFont());
        // Wide enough for 24 capital M's in the board font, so long player names are not cut off.
        box->setMinimumWidth(QFontMetrics(BoardFont()).horizontalAdvance(QString(24, QLatin1Char('M'))));
        special->addWidget(label, row, 0);
        special->addWidget(box, row, 1);
    };
    combo(cboGoldenBoot, QStringLiteral("cboGoldenBoot"), QStringLiteral("Label4"), QStringLiteral("Golden boot"), 0);
    combo(cboBestDefence, QStringLiteral("cboBestDefence"), QStringLiteral("Label3"), QStringLiteral("Best defence"),
          1);
    combo(cboRejuve, QStringLiteral("cboRejuve"), QStringLiteral("Label2"), QStringLiteral("Rejuvinated player"), 2);
    m_view->BelowGrid->addWidget(Frame1, 0);
    // The stretch after the group keeps it at its natural width instead of spreading across the
    // row.
    m_view->BelowGrid->addStretch(1);

    cmdUnpick = NewNamed<QPushButton>(QStringLiteral("cmdUnpick"), QStringLiteral("&Unpick All"), this);
    cmdUnpick->setToolTip(QStringLiteral("Unpick all players..."));
    m_view->ButtonRow->addWidget(cmdUnpick);

    labDisclaimer = new QLabel(Disclaimer(), this);
    labDisclaimer->setObjectName(QStringLiteral("labDisclaimer"));
    labDisclaimer->setWordWrap(true);
    labAgeingHelp = NewHelpLabel(QStringLiteral("labAgeingHelp"), QStringLiteral("Ageing"),
                                 QStringLiteral("ageing:start"), this);
    cmdClose = NewNamed<QPushButton>(QStringLiteral("cmdClose"), QStringLiteral("&Close"), this);
    cmdClose->setDefault(true);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(labDisclaimer, 1);
    bottom->addWidget(labAgeingHelp);
    bottom->addWidget(cmdClose);
    auto* page = new QVBoxLayout(this);
    page->addWidget(m_view, 1);
    page->addLayout(bottom);

    // Changes made through the view only need the three combos refreshed from the board.
    connect(m_view, &SelectionBoardView::boardChanged, this, &frmNextSeason::ShowSpecial);
    // The member pointers pick which ComboState of the board a combo feeds and which handler runs.
    // For example, Golden boot stores its index in cboGoldenBoot, then runs cboGoldenBoot_Click.
    auto special_click = [this](QComboBox* box, ComboState NextSeasonBoard::*state,
                                void (NextSeasonBoard::*handler)()) {
        // activated fires only on the manager's own choice, so ShowCombo setting the index during
        // a redraw never calls back in here.
        connect(box, &QComboBox::activated, this, [this, state, handler](int i) {
            (m_board.*state).Index = i;
            (m_board.*handler)();
            // The handler may change other parts of the board, so the whole board is redrawn, not
            // just this combo.
            ShowAll();
        });
    };
    special_click(cboGoldenBoot, &NextSeasonBoard::cboGoldenBoot, &NextSeasonBoard::cboGoldenBoot_Click);
    special_click(cboBestDefence, &NextSeasonBoard::cboBestDefence, &NextSeasonBoard::cboBestDefence_Click);
    special_click(cboRejuve, &NextSeasonBoard::cboRejuve, &NextSeasonBoard::cboRejuve_Click);
    connect(cmdUnpick, &QPushButton::clicked, this, [this] {
        m_board.cmdUnpick_Click();
        ShowAll();
    });
    connect(cmdClose, &QPushButton::clicked, this, &frmNextSeason::cmdClose_Click);
    // With its title bar it fits a laptop's screen of 720 lines: the Close button stays in reach.
    resize(1180, 640);
}

frmNextSeason::~frmNextSeason()
{
    // The widgets go first, while the board they show still exists.
    m_view->Detach();
    // Members are destroyed before QDialog's destructor deletes the child widgets, so the children
    // are deleted here, while m_board still exists. Deleting the direct children takes their
    // descendants with them.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void frmNextSeason::Form_Load()
{
    // The board is filled first, because ShowAll only copies its state onto the widgets.
    m_board.Form_Load();
    ShowAll();
}

// The view is drawn before the combos, so both parts show the same board state.
void frmNextSeason::ShowAll()
{
    m_view->ShowBoard();
    ShowSpecial();
}

void frmNextSeason::ShowSpecial()
{
    ShowCombo(cboGoldenBoot, m_board.cboGoldenBoot);
    ShowCombo(cboBestDefence, m_board.cboBestDefence);
    ShowCombo(cboRejuve, m_board.cboRejuve);
}

void frmNextSeason::cmdClose_Click() { accept(); }

void ShowNextSeasonPreview()
{
    auto form = std::make_unique<frmNextSeason>();
    // The global points at the form only while it is open. It is cleared before the unique_ptr
    // deletes the form at the end of this scope.
    gFrmNextSeason = form.get();
    form->Form_Load();
    platform::ShowModal(form.get(), platform::vbDecidesNothing);
    gFrmNextSeason = nullptr;
}
