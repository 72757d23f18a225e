// expect: compiles
// A form as the program writes one: messages, questions through a helper, an input box with
// its field, a form with its keep, a PDF through the platform, a box with its field's rule, an
// action that leaves the tab through the door before its work.
#include "core/ui/TabManagement.h"
#include "export/ExportFiles.h"
#include "platform/Modal.h"
#include "platform/PdfPages.h"
#include "platform/ui/Printers.h"

#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

int AskKeeping(const QString& text, platform::KeepYesNo keep)
{
    return platform::Ask(text, platform::vbYesNo | platform::vbQuestion | keep, QStringLiteral("Gafferly"));
}

void Form(QScrollBar* bar)
{
    platform::MsgBox(QStringLiteral("Saved"), platform::vbInformation);
    AskKeeping(QStringLiteral("Delete?"), platform::vbKeepNo);
    AskKeeping(QStringLiteral("Coaching?"), platform::vbKeepStop);
    bool ok = false;
    platform::InputBox(QStringLiteral("Name"), QStringLiteral("Title"), QString(), &ok, "Templates.Name");
    bar->setRange(0, 10);
}

bool AskChoice(QDialog* chooser) { return platform::ShowModal(chooser, platform::vbKeepRejected) == QDialog::Accepted; }

void mnuExport_Click()
{
    if (TabChangeSavedForAction(TabLeave::Unload, [](const TabSaved& saved) { CreateExportFiles(saved, true); }))
        ReturnToSelectedTab();
}
