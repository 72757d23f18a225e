/*
 * Builds the modal Print Reports dialog and runs the print command around it. RunPrintCommand
 * leaves the current tab through TabChangeSavedForAction, checks the fixture list, then calls
 * Form_Load and Form_Activate before showing the dialog modally. The dialog's Tag carries the
 * outcome, and only "Ok" leads PrintTicked to print each enabled, ticked report the asked number
 * of times. The chosen printer lives in one function-local static shared by CurrentPrinter,
 * SetCurrentPrinter and the dialog, so it outlasts each dialog. Output goes either to a PDF file
 * picked by a save dialog or to a PrinterDestination wrapping a system printer.
 */
#include "print/ui/frmPrint.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/OrdersCheck.h"
#include "core/TeamFile.h"
#include "core/VbConv.h"
#include "core/ui/GenericControls.h"
#include "core/ui/TabManagement.h"
#include "platform/Modal.h"
#include "platform/System.h"
#include "platform/ui/Printers.h"
#include "print/Documents.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace {

// A function-local static is built on first use and lives for the whole run; an empty name means
// no choice yet, which CurrentPrinter fills in lazily.
QString& CurrentPrinterSlot()
{
    static QString name;
    return name;
}

// One job per printer job of a system printer.
class PrinterDestination : public PrintDestination {
public:
    explicit PrinterDestination(const QString& name) : m_jobs(name) {}
    bool StartJob() override
    {
        // A failed start is reported through ErrorText, with the printer named in the message.
        if (!m_jobs.Begin()) {
            m_error = QStringLiteral("the printer '") + m_jobs.Name() + QStringLiteral("' cannot print");
            return false;
        }
        return true;
    }
    // Each item is painted with the job's painter, scaled by the job's dots per millimetre.
    void Draw(const PageItem& item) override { PaintPageItem(m_jobs.Painter(), item, m_jobs.DotsPerMm()); }
    bool NewPage() override { return m_jobs.NewPage(); }
    void EndJob() override { m_jobs.End(); }
    void AbortJob() override { m_jobs.Abort(); }
    QSizeF PageSizeMm() const override { return m_jobs.PageSizeMm(); }
    QString ErrorText() const override { return m_error; }

private:
    platform::PrinterJobs m_jobs;
    QString m_error;
};

} // namespace

QString PdfPrinterName() { return QStringLiteral("Print to PDF file"); }

QStringList InstalledPrinters()
{
    QStringList names = platform::AvailablePrinterNames();
    // Removing and then appending keeps the PDF entry exactly once and always last, even if the
    // system lists a printer of that name.
    names.removeAll(PdfPrinterName());
    names << PdfPrinterName();
    return names;
}

QString CurrentPrinter()
{
    QString& name = CurrentPrinterSlot();
    // The fallback is stored, so later calls return the same name until SetCurrentPrinter changes
    // it; setting an empty name makes the next call resolve the default again.
    if (name.isEmpty()) {
        name = platform::DefaultPrinterName();
        if (name.isEmpty())
            name = PdfPrinterName();
    }
    return name;
}

void SetCurrentPrinter(const QString& name) { CurrentPrinterSlot() = name; }

frmPrint::frmPrint(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("Print Reports"));
    setModal(true);

    // Both tables are indexed like chkReport and like the documents array in PrintTicked: 0
    // completed orders, 1 full turnsheet, 2 blank orders, 3 short turnsheet. Each must have as
    // many entries as chkReport.
    static const char* captions[] = {"Completed &Orders", "Full &TurnSheet", "&Blank Orders", "&Short Turnsheet"};
    static const char* tips[] = {"Print completed orders...", "Print turnsheet received from Brackenfold...",
                                 "Print blank orders form for manual entry...", "Print a short version of your teamsheet..."};
    auto* reports = new QGroupBox(QStringLiteral("Select Report(s)"), this);
    auto* reportsLayout = new QVBoxLayout(reports);
    for (size_t i = 0; i < chkReport.size(); ++i) {
        chkReport[i] = new QCheckBox(QLatin1String(captions[i]), reports);
        chkReport[i]->setObjectName(QStringLiteral("chkReport") + QString::number(i));
        chkReport[i]->setToolTip(QLatin1String(tips[i]));
        reportsLayout->addWidget(chkReport[i]);
        // The clicked signal fires only on user clicks, so a programmatic setChecked does not
        // re-evaluate the Ok button.
        connect(chkReport[i], &QCheckBox::clicked, this, &frmPrint::EnableOkButton);
    }

    auto* printTo = new QGroupBox(QStringLiteral("Print To"), this);
    auto* printToLayout = new QHBoxLayout(printTo);
    cboPrinter = new QComboBox(printTo);
    cboPrinter->setObjectName(QStringLiteral("cboPrinter"));
    cboPrinter->setToolTip(QStringLiteral("Which printer shall I use ?"));
    cboPrinter->setMinimumContentsLength(24);
    cmdSetup = new QPushButton(QStringLiteral("&Setup..."), printTo);
    cmdSetup->setObjectName(QStringLiteral("cmdSetup"));
    cmdSetup->setToolTip(QStringLiteral("Check/alter printer set-up..."));
    printToLayout->addWidget(cboPrinter, 1);
    printToLayout->addWidget(cmdSetup);

    auto* copies = new QGroupBox(QStringLiteral("Copies"), this);
    auto* copiesLayout = new QHBoxLayout(copies);
    txtCopy = NewFieldBox(QStringLiteral("txtCopy"), "Print.Copies", copies);
    txtCopy->setText(QStringLiteral("1"));
    txtCopy->setToolTip(QStringLiteral("How many copies ?"));
    txtCopy->setMaximumWidth(60);
    copiesLayout->addWidget(new QLabel(QStringLiteral("Copies :"), copies));
    copiesLayout->addWidget(txtCopy);
    copiesLayout->addStretch();
    // The filter selects the whole count on focus and validates it when focus leaves.
    txtCopy->installEventFilter(this);

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reports);
    layout->addWidget(printTo);
    layout->addWidget(copies);
    layout->addLayout(buttons);

    // The activated signal fires only on a user choice, not on setCurrentIndex, which is why
    // cmdSetup_Click calls cboPrinter_Click itself.
    connect(cboPrinter, &QComboBox::activated, this, &frmPrint::cboPrinter_Click);
    connect(cmdSetup, &QPushButton::clicked, this, &frmPrint::cmdSetup_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmPrint::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrint::cmdCancel_Click);
    connect(txtCopy, &QLineEdit::editingFinished, this, &frmPrint::txtCopy_Validate);
}

void frmPrint::Form_Load()
{
    const QString current = CurrentPrinter();
    cboPrinter->clear();
    cboPrinter->addItems(InstalledPrinters());
    // If the current printer is no longer listed, findText gives -1 and nothing is selected, which
    // keeps Ok disabled.
    cboPrinter->setCurrentIndex(cboPrinter->findText(current));
    // The full turnsheet can be ticked only when the team file's LastSessionInfo reads exactly
    // "Yes"; a missing key gives "No".
    chkReport[1]->setEnabled(IniRead(gTeamFile, QStringLiteral("LastSession"), QStringLiteral("LastSessionInfo"),
                                     QStringLiteral("No")) == QLatin1String("Yes"));
    EnableOkButton();
}

void frmPrint::Form_Activate()
{
    // In international mode blank orders and short turnsheet are disabled. A disabled box is
    // ignored by EnableOkButton and PrintTicked even if it stays ticked.
    chkReport[2]->setEnabled(!gIsInternational);
    chkReport[3]->setEnabled(!gIsInternational);
    if (cboPrinter->count() == 0) {
        platform::MsgBox(QStringLiteral("NO PRINTERS\r\rYou do not have any printers set-up on your system...\r\rPlease "
                                        "add some printers first..."),
                         platform::vbExclamation, gAppTitle);
        // Tag is cleared so the caller sees "" and skips showing the dialog.
        Tag.clear();
        hide();
        return;
    }
    platform::SetNormalPointer();
    platform::DoEvents();
}

int frmPrint::Copies() const
{
    // Zero or negative results become 1; for example "-3" gives 1, and "2.5" rounds half-even to
    // 2.
    return std::max(1, vb::ClampToInt(vb::RoundHalfEven(vb::Val(txtCopy->text()))));
}

void frmPrint::EnableOkButton()
{
    bool ticked = false;
    for (QCheckBox* box : chkReport)
        ticked = ticked || (box->isEnabled() && box->isChecked());
    // Ok needs at least one enabled, ticked report and a selected printer.
    cmdOk->setEnabled(ticked && cboPrinter->currentIndex() >= 0);
}

void frmPrint::cboPrinter_Click()
{
    // Index -1 means nothing is selected, and then the stored printer is left as it was.
    if (cboPrinter->currentIndex() >= 0)
        SetCurrentPrinter(cboPrinter->currentText());
    EnableOkButton();
}

void frmPrint::cmdSetup_Click()
{
    const QString chosen = platform::ChoosePrinter(CurrentPrinter(), PdfPrinterName(), this);
    // An empty result means the chooser was cancelled, so the current printer stays unchanged.
    if (chosen.isEmpty())
        return;
    SetCurrentPrinter(chosen);
    // The chosen name becomes current even when the combo does not list it; the combo is moved
    // only when findText finds it.
    const int at = cboPrinter->findText(chosen);
    if (at >= 0) {
        cboPrinter->setCurrentIndex(at);
        cboPrinter_Click();
    }
}

void frmPrint::cmdOK_Click()
{
    // While this check returns true, the dialog stays open and Tag keeps its value.
    if (TypedPastRefusalSaid(this, cmdOk))
        return;
    platform::SetBusyPointer();
    platform::DoEvents();
    // Tag is set before accept because the caller reads Tag, not the dialog's result code. The
    // busy pointer set here is reset by RunPrintCommand once the command ends.
    Tag = QStringLiteral("Ok");
    accept();
}

void frmPrint::cmdCancel_Click()
{
    platform::SetBusyPointer();
    platform::DoEvents();
    Tag = QStringLiteral("Cancel");
    reject();
}

void frmPrint::txtCopy_Validate()
{
    // Empty or non-numeric text, which Val reads as 0, is reset to 1. Negative counts are left for
    // Copies to raise to 1.
    if (vb::Val(txtCopy->text()) == 0)
        txtCopy->setText(QStringLiteral("1"));
}

bool frmPrint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCopy && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtCopy, &QLineEdit::selectAll);
    if (watched == txtCopy && event->type() == QEvent::FocusOut)
        txtCopy_Validate();
    // Events are never consumed here; every event is passed on.
    return QDialog::eventFilter(watched, event);
}

namespace {

using Document = bool (*)(PageEngine&, std::optional<double>);

// Prints the ticked reports; the destination is opened on the first copy that prints.
void PrintTicked(const TabSaved&, const frmPrint& dialog)
{
    // The spacing is passed to every document as its optional spacing argument.
    constexpr double kSpacing = 1.25;
    // Slot 0 prints the international team sheet instead of completed orders in international
    // mode.
    const std::array<Document, 4> documents{gIsInternational ? &PrintIntTeamSheet : &PrintCompletedOrders,
                                            &PrintFullTurnsheet, &PrintBlankOrders, &PrintShortTurnsheet};
    // Told once for the command, not once for each document and copy.
    if (!TeamFilesPrintable())
        return;
    const int copies = dialog.Copies();
    const QString printer = CurrentPrinter();
    std::unique_ptr<PrintDestination> destination;
    PdfFileDestination* pdf = nullptr;
    // Reports print in index order, each with all its copies before the next report.
    for (size_t k = 0; k < documents.size(); ++k) {
        if (!dialog.chkReport[k]->isEnabled() || !dialog.chkReport[k]->isChecked())
            continue;
        // The whole-orders check once per command, not once per copy.
        if (k == 0 && !DataCheckAFewThings(true))
            continue;
        // The destination is made only for the first report that will print, so the PDF save
        // dialog appears only when something is to be printed.
        if (!destination) {
            if (printer == PdfPrinterName()) {
                platform::FileDialogRequest request;
                request.save = true;
                request.title = QStringLiteral("Print to PDF file");
                request.folder = gExportDir;
                request.fileName = FileNameAfter(gTeamName, QStringLiteral(".pdf"));
                request.filter = QStringLiteral("PDF files (*.pdf)");
                const QString path = platform::FileDialog(request);
                // Cancelling the save dialog ends the whole command. Nothing has been printed by
                // then, because this branch runs only before the first report.
                if (path.isEmpty())
                    return;
                auto file = std::make_unique<PdfFileDestination>(path);
                // The raw pointer is kept so Finish can be called after the loop, while the
                // unique_ptr owns the object.
                pdf = file.get();
                destination = std::move(file);
            } else {
                destination = std::make_unique<PrinterDestination>(printer);
            }
        }
        for (int c = 0; c < copies; ++c) {
            // Each copy gets a fresh canvas and engine over the same destination; the document's
            // return value is not used.
            DeviceCanvas canvas(*destination);
            PageEngine engine(canvas, gPrintSimple, gPrintAskForPage);
            documents[k](engine, kSpacing);
        }
    }
    // The file is put in place only now, whole; a failure leaves the old one.
    if (pdf)
        RetryPrintStep([&] { return pdf->Finish(); }, [&] { return pdf->ErrorText(); });
}

} // namespace

void RunPrintCommand()
{
    // Without a team file the command only beeps.
    if (gTeamFile.isEmpty()) {
        platform::Beep();
        return;
    }
    platform::SetBusyPointer();
    platform::DoEvents();
    TabChangeSavedForAction(TabLeave::Unload, [](const TabSaved& saved) {
        // The orders are printed under the fixtures they were made for, as Create File sends them.
        if (!FixtureListFollowsFile(true)) {
            platform::MsgBox(QStringLiteral("NOTHING PRINTED\r\rNothing has been printed: your orders are kept for "
                                            "the fixture list they were made for."),
                             platform::vbExclamation, gAppTitle);
            ReturnToSelectedTab();
            return;
        }
        frmPrint dialog(QApplication::activeWindow());
        // Form_Load must come first: it fills the printer list that Form_Activate then checks.
        dialog.Form_Load();
        dialog.Form_Activate();
        // With no printers, Form_Activate has already hidden the dialog and cleared Tag, so it is
        // not shown and nothing prints.
        if (dialog.cboPrinter->count() > 0)
            platform::ShowModal(&dialog, platform::vbKeepRejected);
        platform::DoEvents();
        if (dialog.Tag == QLatin1String("Ok"))
            PrintTicked(saved, dialog);
        ReturnToSelectedTab();
    });
    // The normal pointer is restored once TabChangeSavedForAction returns.
    platform::SetNormalPointer();
}
