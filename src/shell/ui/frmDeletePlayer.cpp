/*
 * Builds the modal delete-player picker and its one shared instance. Each button sets the busy
 * pointer and records its choice in Tag before closing; Escape and the close box go through reject
 * and so record Cancel too. A show made by the program resets the pointer to normal.
 */
#include "shell/ui/frmDeletePlayer.h"

#include "core/Globals.h"
#include "core/ui/GenericControls.h"
#include "platform/System.h"
#include "shell/ui/frmMain.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

frmDeletePlayer::frmDeletePlayer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDeletePlayer"));
    setWindowTitle(QStringLiteral("Select Player to Delete from Squad"));
    setModal(true);
    labPrompt = NewNamed<QLabel>(QStringLiteral("labPrompt"),
                                 QStringLiteral("Please select the player that you want to delete and then click the "
                                                "OK button..."),
                                 this);
    labPrompt->setWordWrap(true);
    cboDelete = NewNamed<QComboBox>(QStringLiteral("cboDelete"), this);
    cboDelete->setToolTip(QStringLiteral("Select player to delete..."));
    // Monospace, with a style hint for when Courier New is missing, so every character takes the
    // same width.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    cboDelete->setFont(fixed);
    cboDelete->setMinimumContentsLength(40);
    cmdOk = NewNamed<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&Ok"), this);
    cmdCancel = NewNamed<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);
    cmdOk->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labPrompt);
    layout->addWidget(cboDelete);
    layout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmDeletePlayer::Form_Activate() { platform::SetNormalPointer(); }

void frmDeletePlayer::cmdOK_Click()
{
    platform::SetBusyPointer();
    // Tag is set before accept, so the caller reads Ok once the modal call returns.
    Tag = QStringLiteral("Ok");
    accept();
}

void frmDeletePlayer::cmdCancel_Click()
{
    platform::SetBusyPointer();
    Tag = QStringLiteral("Cancel");
    QDialog::reject();
}

// Escape and the close box land here, so Tag reads Cancel for them just as for the button.
void frmDeletePlayer::reject() { cmdCancel_Click(); }

void frmDeletePlayer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore from minimised; only shows
    // made by the program count as activation.
    if (!event->spontaneous())
        Form_Activate();
}

frmDeletePlayer* DeletePlayerDialog()
{
    if (!gFrmDeletePlayer) {
        gFrmDeletePlayer = new frmDeletePlayer(gFrmMain);
        // Reset when the dialog is destroyed, as it is along with the main window, so the next
        // call builds a fresh one.
        QObject::connect(gFrmDeletePlayer, &QObject::destroyed, [] { gFrmDeletePlayer = nullptr; });
    }
    return gFrmDeletePlayer;
}
