/*
 * Offers a modal chooser listing the team templates saved in the current INI file and section.
 * Form_Activate reads the names and fills the list. OK or a double-click stores the chosen name in
 * Tag and accepts the dialog. Cancel, Escape or closing the window stores "Cancel" and rejects it.
 * ChooseTemplate creates the dialog, calls Form_Activate, shows it only when there are names, and
 * reads the result.
 */
#include "match/ui/frmTemplate.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "match/TeamTemplates.h"
#include "platform/Modal.h"
#include "platform/System.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

frmTemplate::frmTemplate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTemplate"));
    lstTemplate = new QListWidget(this);
    lstTemplate->setObjectName(QStringLiteral("lstTemplate"));
    lstTemplate->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    connect(cmdOK, &QPushButton::clicked, this, &frmTemplate::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTemplate::cmdCancel_Click);
    connect(lstTemplate, &QListWidget::itemDoubleClicked, this, &frmTemplate::lstTemplate_DblClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstTemplate, 1);
    layout->addLayout(buttons);
    setMinimumSize(340, 240);
}

void frmTemplate::Form_Activate()
{
    lstTemplate->clear();
    lstTemplate->addItem(QStringLiteral("Loading Templates..."));
    Names.clear();
    // A missing file leaves Names empty and leads to the message below.
    if (QFileInfo::exists(gIniPath))
        Names = match::TemplateNames(gIniPath, gIniSection);
    lstTemplate->clear();
    if (Names.isEmpty()) {
        // The pointer is reset on both branches, because the caller may have left it busy.
        platform::SetNormalPointer();
        platform::MsgBox(QStringLiteral("NO TEMPLATES LOCATED FOR THIS TEAM\r\rI was unable to locate any saved "
                                        "templates..."),
                         platform::vbExclamation, gAppTitle);
        Tag = QStringLiteral("Cancel");
        return;
    }
    lstTemplate->addItems(Names);
    platform::SetNormalPointer();
}

void frmTemplate::cmdOK_Click()
{
    QListWidgetItem* chosen = lstTemplate->currentItem();
    // The list can have a current item that is not selected, so both are checked. Without a
    // selection the dialog stays open.
    if (!chosen || !chosen->isSelected()) {
        platform::MsgBox(QStringLiteral("Choose a template or cancel..."), platform::vbExclamation, gAppTitle);
        return;
    }
    Tag = chosen->text();
    done(QDialog::Accepted);
}

void frmTemplate::lstTemplate_DblClick() { cmdOK_Click(); }

void frmTemplate::cmdCancel_Click()
{
    Tag = QStringLiteral("Cancel");
    done(QDialog::Rejected);
}

// QDialog calls reject for Escape and for the window's close button, so these also set Tag to
// "Cancel".
void frmTemplate::reject() { cmdCancel_Click(); }

QString ChooseTemplate(const QString& caption)
{
    auto chooser = std::make_unique<frmTemplate>();
    gFrmTemplate = chooser.get();
    chooser->setWindowTitle(caption);
    chooser->Form_Activate();
    // Its Tag alone cannot tell a template named "Cancel" from cancelling.
    const bool chosen = !chooser->Names.isEmpty() &&
                        platform::ShowModal(chooser.get(), platform::vbKeepRejected) == QDialog::Accepted;
    // The global is cleared while the chooser still exists, and Tag is read before the unique_ptr
    // deletes it.
    gFrmTemplate = nullptr;
    return chosen ? chooser->Tag : QString();
}
