// expect: QInputDialog
#include <QInputDialog>

int frmScratch_Number(QWidget* form)
{
    // Asks for a squad number from 0 to 99, starting at 0.
    return QInputDialog::getInt(form, QStringLiteral("Number"), QStringLiteral("Squad number"), 0, 0, 99);
}
