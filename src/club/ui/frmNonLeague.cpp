/*
 * Runs the non-league calculator dialog. It offers an age list filled from gAges, with each age's
 * value factor as the entry's data, levels 1 to 20, and a Standard or GK/SW choice. Every change
 * of age, level or type recomputes the value label through club::NonLeagueValue. ShowCalculator
 * creates the single dialog on first use, fills it with Form_Load, and shows it modally. The
 * destructor clears gFrmNonLeague, so a later call builds the dialog again.
 */
#include "club/ui/frmNonLeague.h"

#include "club/TransferRules.h"
#include "core/Globals.h"
#include "core/VbConv.h"
#include "core/ui/GenericControls.h"
#include "platform/Modal.h"
#include "shell/ui/frmMain.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

frmNonLeague::frmNonLeague(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNonLeague"));
    setWindowTitle(QStringLiteral("Non-League Calculator"));
    auto* grid = new QGridLayout(this);
    cboAge = NewNamed<QComboBox>(QStringLiteral("cboAge"), this);
    cboLevel = NewNamed<QComboBox>(QStringLiteral("cboLevel"), this);
    optType[0] = NewNamed<QRadioButton>(QStringLiteral("optType0"), QStringLiteral("Standard"), this);
    optType[1] = NewNamed<QRadioButton>(QStringLiteral("optType1"), QStringLiteral("GK/SW"), this);
    // Standard starts checked, so the first value is worked out with keeperOrSweeper false.
    optType[0]->setChecked(true);
    labValue = NewNamed<QLabel>(QStringLiteral("labValue"), QStringLiteral("0 k"), this);
    labValue->setFrameShape(QFrame::Panel);
    labValue->setFrameShadow(QFrame::Sunken);
    labValue->setAlignment(Qt::AlignCenter);
    labValue->setMinimumWidth(70);
    cmdOK = NewNamed<QPushButton>(QStringLiteral("cmdOK"), QStringLiteral("&Ok"), this);
    cmdOK->setDefault(true);
    grid->addWidget(new QLabel(QStringLiteral("Age:"), this), 0, 0);
    grid->addWidget(cboAge, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Level :"), this), 1, 0);
    grid->addWidget(cboLevel, 1, 1);
    auto* types = new QHBoxLayout;
    types->addWidget(optType[0]);
    types->addWidget(optType[1]);
    grid->addLayout(types, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Value :"), this), 3, 0);
    grid->addWidget(labValue, 3, 1);
    grid->addWidget(cmdOK, 4, 0, 1, 2, Qt::AlignRight);

    // These connections exist before Form_Load, so filling and selecting entries already
    // recomputes the value; the first age added fires while the level list is still empty, and the
    // label shows "0 k".
    connect(cboAge, &QComboBox::currentIndexChanged, this, [this] { CalcNonLeagueValue(); });
    connect(cboLevel, &QComboBox::currentIndexChanged, this, [this] { CalcNonLeagueValue(); });
    // Only the first button is watched: the two radio buttons are exclusive, so toggling either
    // one toggles optType[0].
    connect(optType[0], &QRadioButton::toggled, this, [this] { CalcNonLeagueValue(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

frmNonLeague::~frmNonLeague()
{
    // The global is cleared only when it points at this dialog.
    if (gFrmNonLeague == this)
        gFrmNonLeague = nullptr;
}

void frmNonLeague::ShowCalculator()
{
    if (!gFrmNonLeague) {
        // The main window keeps it for the rest of the run.
        gFrmNonLeague = new frmNonLeague(gFrmMain);
        // Form_Load runs once, on creation, so the lists are not filled twice.
        gFrmNonLeague->Form_Load();
    }
    platform::ShowModal(gFrmNonLeague, platform::vbDecidesNothing);
}

void frmNonLeague::Form_Load()
{
    // Element 0 of gAges is skipped, so combo index 0 holds gAges[1] and index 1 holds gAges[2].
    for (std::size_t i = 1; i < gAges.size(); ++i)
        cboAge->addItem(QString::number(gAges[i].Age), gAges[i].ValueFactor);
    for (int level = 1; level <= 20; ++level)
        cboLevel->addItem(QString::number(level));
    // It opens on the table's second age: a shorter table gives no value to show.
    if (cboAge->count() < 2) {
        platform::MsgBox(QStringLiteral("The league's age table holds fewer than two ages, so no non-league value "
                                        "can be worked out..."),
                         platform::vbInformation, gAppTitle);
        // With no age selected, the calculation shows "0 k".
        cboAge->setCurrentIndex(-1);
        CalcNonLeagueValue();
        return;
    }
    // It opens on the second age and on level 2, since level index 1 holds level 2.
    cboAge->setCurrentIndex(1);
    cboLevel->setCurrentIndex(1);
}

void frmNonLeague::CalcNonLeagueValue()
{
    if (cboAge->currentIndex() < 0 || cboLevel->currentIndex() < 0) {
        labValue->setText(QStringLiteral("0 k"));
        return;
    }
    // The factor comes from the age entry's data; the level is parsed from its text.
    const int factor = cboAge->currentData().toInt();
    const int level = vb::ClampToInt(vb::Val(cboLevel->currentText()));
    // keeperOrSweeper is true when GK/SW is checked. The value is shown followed by " k".
    labValue->setText(QString::number(club::NonLeagueValue(factor, level, !optType[0]->isChecked())) +
                      QStringLiteral(" k"));
}

// accept closes the modal dialog; the dialog itself is kept.
void frmNonLeague::cmdOK_Click() { accept(); }
