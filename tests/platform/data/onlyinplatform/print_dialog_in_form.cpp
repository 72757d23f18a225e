// expect: QPrintDialog
#include <QPrintDialog>
#include <QTextDocument>
#include <QWidget>

// Shows the print dialog over the form and prints the document only after the user accepts.
void frmScratch_Print(QWidget* form, const QTextDocument& document)
{
    QPrinter printer;
    QPrintDialog dialog(&printer, form);
    if (dialog.exec() == QDialog::Accepted)
        document.print(&printer);
}
