#include "platform/ui/RealDialogs.h"

#include "platform/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

namespace platform {
namespace {

QPointer<QWidget> gParent;

class RealModalHandler : public ModalHandler {
public:
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        QMessageBox box(gParent);
        box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
        box.setText(DisplayText(prompt));
        switch (IconOf(style)) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        struct Btn { QMessageBox::StandardButton qt; int result; };
        QList<Btn> buttons;
        switch (ButtonsOf(style)) {
        case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbAbortRetryIgnore:
            buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
        case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
        default: buttons = {{QMessageBox::Ok, vbOK}}; break;
        }
        for (const Btn& b : buttons)
            box.addButton(b.qt);
        int def = 0;
        if (style & vbDefaultButton2) def = 1;
        if (style & vbDefaultButton3) def = 2;
        if (def < buttons.size())
            box.setDefaultButton(buttons[def].qt);
        const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
        for (const Btn& b : buttons)
            if (b.qt == clicked)
                return b.result;
        // Closed with Escape or the close box: the cancelling answer of the set.
        return buttons.size() == 1 ? vbOK : (ButtonsOf(style) == vbYesNo ? vbNo : vbCancel);
    }

    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok) override
    {
        QInputDialog dialog(gParent);
        dialog.setWindowTitle(title);
        dialog.setLabelText(DisplayText(prompt));
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setTextValue(defaultText);
        if (const char* field = InputBoxField())
            GiveFieldRule(dialog.findChild<QLineEdit*>(), field);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        if (ok) *ok = accepted;
        return accepted ? dialog.textValue() : QString();
    }

    QString fileDialog(const FileDialogRequest& r) override
    {
        const QString start = r.fileName.isEmpty() ? r.folder : r.folder + QLatin1Char('/') + r.fileName;
        const QFileDialog::Options options =
            r.askBeforeReplacing ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
        return r.save ? QFileDialog::getSaveFileName(gParent, r.title, start, r.filter, nullptr, options)
                      : QFileDialog::getOpenFileName(gParent, r.title, start, r.filter);
    }

    int showModal(QDialog* dialog) override { return dialog->exec(); }
};

RealModalHandler gReal;

} // namespace

void InstallRealDialogs() { SetDefaultModalHandler(&gReal); }
void SetDialogParent(QWidget* parent) { gParent = parent; }

} // namespace platform
