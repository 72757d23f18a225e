/*
 * Wraps Qt printing. ChoosePrinter runs the print dialog on a throwaway printer and returns only a
 * name. PrinterJobs keeps the named printer's info and one painter. Each Begin makes a fresh
 * QPrinter, and Painter, NewPage, DotsPerMm and PageSizeMm then act on that printer until End or
 * Abort.
 */
#include "platform/ui/Printers.h"

#include "platform/Modal.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

QStringList AvailablePrinterNames() { return QPrinterInfo::availablePrinterNames(); }
QString DefaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }

QString ChoosePrinter(const QString& current, const QString& pdfName, QWidget* parent)
{
    QPrinter printer(QPrinterInfo::printerInfo(current));
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgPrintSetup"));
    if (ShowModal(&dialog, vbKeepRejected) != QDialog::Accepted)
        return QString();
    // When the dialog's PDF output was chosen, the caller's pdfName is returned in place of a
    // system printer name.
    return printer.outputFormat() == QPrinter::PdfFormat ? pdfName : printer.printerName();
}

struct PrinterJobs::Impl {
    QPrinterInfo info;
    std::unique_ptr<QPrinter> printer;
    QPainter painter;

    std::unique_ptr<QPrinter> NewPrinter() const
    {
        // HighResolution gives the device's full resolution, which DotsPerMm turns into dots per
        // millimetre.
        auto p = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        p->setDocName(QStringLiteral("Gafferly"));
        return p;
    }
};

PrinterJobs::PrinterJobs(const QString& name) : m(std::make_unique<Impl>())
{
    m->info = QPrinterInfo::printerInfo(name);
    m->printer = m->NewPrinter();
}

PrinterJobs::~PrinterJobs() = default;

QString PrinterJobs::Name() const { return m->info.printerName(); }

bool PrinterJobs::Begin()
{
    // Replacing the printer discards the previous job's QPrinter, so End or Abort must have ended
    // the painter on it first.
    m->printer = m->NewPrinter();
    return m->painter.begin(m->printer.get());
}

QPainter& PrinterJobs::Painter() { return m->painter; }
double PrinterJobs::DotsPerMm() const { return m->printer->resolution() / 25.4; }
bool PrinterJobs::NewPage() { return m->printer->newPage(); }

void PrinterJobs::End()
{
    if (m->painter.isActive())
        m->painter.end();
}

void PrinterJobs::Abort()
{
    m->printer->abort();
    if (m->painter.isActive())
        m->painter.end();
}

// The paint rectangle leaves out the page margins and is measured in millimetres.
QSizeF PrinterJobs::PageSizeMm() const { return m->printer->pageLayout().paintRect(QPageLayout::Millimeter).size(); }

} // namespace platform
