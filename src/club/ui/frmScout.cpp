/*
 * Edits one scouting event in a small dialog whose result is read from its Tag, not from the
 * dialog's return value. Form_Load fills the team list from the league team names after element 0
 * and the session list with 1 to gNoSessions. It then leaves both lists with nothing chosen, so OK
 * stays disabled until a team and a session are picked. OK and Cancel each set Tag before closing,
 * and Escape or the close button go through Cancel too. Entering the spend box or the notes box
 * selects its text.
 */
#include "club/ui/frmScout.h"

#include "club/ScoutingEvents.h"
#include "core/Globals.h"
#include "core/ui/GenericControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmScout::frmScout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmScout"));
    cboTeam = NewNamed<QComboBox>(QStringLiteral("cboTeam"), this);
    cboSession = NewNamed<QComboBox>(QStringLiteral("cboSession"), this);
    txtSpend = NewFieldBox(QStringLiteral("txtSpend"), "Aux.ScoutSpend", this);
    chkNumbers = NewNamed<QCheckBox>(QStringLiteral("chkNumbers"), QStringLiteral("Got player numbers"), this);
    txtNotes = NewNamed<FieldTextEdit>(QStringLiteral("txtNotes"), "Aux.ScoutNotes", this);
    // Tab moves on to the next control instead of being typed into the notes.
    txtNotes->setTabChangesFocus(true);
    cmdOK = NewNamed<QPushButton>(QStringLiteral("cmdOK"), QStringLiteral("&OK"), this);
    cmdCancel = NewNamed<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Team :"), cboTeam);
    form->addRow(QStringLiteral("Session :"), cboSession);
    form->addRow(QStringLiteral("Spend (k) :"), txtSpend);
    form->addRow(QString(), chkNumbers);
    form->addRow(QStringLiteral("Notes :"), txtNotes);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(cboTeam, &QComboBox::currentIndexChanged, this, [this] { UpdateScoutOKButton(); });
    connect(cboSession, &QComboBox::currentIndexChanged, this, [this] { UpdateScoutOKButton(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    txtSpend->installEventFilter(this);
    txtNotes->installEventFilter(this);
}

void frmScout::Form_Load()
{
    cboTeam->clear();
    // Element 0 of the team names is skipped.
    for (std::size_t k = 1; k < gLeagueTeamNames.size(); ++k)
        cboTeam->addItem(gLeagueTeamNames[k]);
    cboSession->clear();
    for (int s = 1; s <= gNoSessions; ++s)
        cboSession->addItem(QString::number(s));
    // Index -1 means no choice, which keeps OK disabled until the user picks both.
    cboTeam->setCurrentIndex(-1);
    cboSession->setCurrentIndex(-1);
    UpdateScoutOKButton();
}

void frmScout::UpdateScoutOKButton()
{
    cmdOK->setEnabled(cboTeam->currentIndex() >= 0 && cboSession->currentIndex() >= 0);
}

void frmScout::cmdOK_Click()
{
    // When this reports true the click is dropped: Tag keeps the value it had and the dialog stays
    // open.
    if (TypedPastRefusalSaid(this, cmdOK))
        return;
    Tag = QStringLiteral("OK");
    accept();
}

void frmScout::cmdCancel_Click()
{
    Tag = QStringLiteral("Cancel");
    // The base class is named here because reject() is overridden to call this method, so a plain
    // reject() would recurse.
    QDialog::reject();
}

// Escape and the window's close button cancel.
void frmScout::reject() { cmdCancel_Click(); }

bool frmScout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The selection is posted to the event loop, so it is made after the box has handled the
        // focus itself. The timer is dropped if the box no longer exists.
        if (watched == txtSpend)
            QTimer::singleShot(0, txtSpend, [box = txtSpend] { box->selectAll(); });
        else if (watched == txtNotes)
            txtNotes->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}
