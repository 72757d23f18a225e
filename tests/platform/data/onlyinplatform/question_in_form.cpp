// expect: QMessageBox
#include <QWidget>
#include <QMessageBox>

void frmScratch_Click(QWidget* form)
{
    // Only a Yes answer closes the form; any other answer leaves it open.
    if (QMessageBox::question(form, QStringLiteral("Gafferly"), QStringLiteral("DELETE PLAYER?")) == QMessageBox::Yes)
        form->close();
}
