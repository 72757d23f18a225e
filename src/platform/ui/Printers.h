#pragma once
// The system's printers, the printer set-up dialog and a printer job: the one place the program
// makes a printer or a print dialog.
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>

class QPainter;
class QWidget;

namespace platform {

QStringList AvailablePrinterNames();
QString DefaultPrinterName();

// The set-up dialog for the printer named current, shown through the modal service with the
// object name "dlgPrintSetup": the printer chosen, pdfName when the dialog's PDF file was, and
// "" when it was cancelled.
QString ChoosePrinter(const QString& current, const QString& pdfName, QWidget* parent);

// Jobs on one system printer, one after another: a painter for the pages of each.
class PrinterJobs {
public:
    explicit PrinterJobs(const QString& name);
    ~PrinterJobs();
    QString Name() const;
    // A new job; false when the printer cannot print.
    bool Begin();
    QPainter& Painter();
    double DotsPerMm() const;
    bool NewPage();
    void End();
    void Abort();
    // The printable area of a page.
    QSizeF PageSizeMm() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace platform
