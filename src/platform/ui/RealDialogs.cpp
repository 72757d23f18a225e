#include "platform/ui/RealDialogs.h"

#include "platform/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace platform {
namespace {

QPointer<QWidget> gParent;

QMessageBox::StandardButton StandardButtonOf(int answer)
{
    switch (answer) {
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

// Ends a form rejected on Escape and the close box, past any reject() of its own: a form that
// asks gives no answer there, whatever its code would do.
class KeepRejected : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool escape =
            event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel);
        if (!escape && event->type() != QEvent::Close)
            return false;
        auto* dialog = static_cast<QDialog*>(watched);
        if (dialog->isVisible())
            dialog->QDialog::done(QDialog::Rejected);
        return true;
    }
};

// A message box whose text would take it past the bottom of the screen shows the text in a
// scrolling area, so that its buttons stay on the screen.
class ScreenBoundBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);  // sizes the box to its text
        const int excess = height() - DialogRoomOnScreen(this);
        auto* text = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (excess <= 0 || !text || !grid || grid->indexOf(text) < 0)
            return;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(text), &row, &column, &rows, &columns);
        const QSize shown = text->size();
        grid->removeWidget(text);
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("qt_msgbox_scroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        scroll->setWidget(text);
        const int bar = scroll->verticalScrollBar()->sizeHint().width();
        const int lines = 3 * text->fontMetrics().lineSpacing();  // a screen with less room still shows a few
        scroll->setFixedSize(shown.width() + bar, std::max(lines, shown.height() - excess));
        grid->addWidget(scroll, row, column, rows, columns);
        scroll->show();  // a child made once the box is shown is hidden until shown
        setFixedSize(width() + bar, height() - shown.height() + scroll->height());
    }
};

class RealModalHandler : public ModalHandler {
public:
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        ScreenBoundBox box(gParent);
        box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
        box.setText(DisplayText(prompt));
        switch (IconOf(style)) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        QList<QPair<QMessageBox::StandardButton, int>> buttons;
        for (const int answer : AnswersOf(style))
            buttons.append({StandardButtonOf(answer), answer});
        for (const auto& b : buttons)
            box.addButton(b.first);
        int def = 0;
        if (style & vbDefaultButton2) def = 1;
        if (style & vbDefaultButton3) def = 2;
        if (def < buttons.size())
            box.setDefaultButton(buttons[def].first);
        // Escape and the close box click the answer that keeps the manager's orders and files.
        const int escape = EscapeAnswer(style);
        // The stop is no button of the box: a hidden one takes Escape and the close box.
        QAbstractButton* stop = nullptr;
        if (escape == vbStop) {
            stop = box.addButton(QString(), QMessageBox::RejectRole);
            stop->hide();
            box.setEscapeButton(stop);
        } else {
            box.setEscapeButton(box.button(StandardButtonOf(escape)));
        }
        const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
        if (stop && box.clickedButton() == stop)
            return vbStop;
        for (const auto& b : buttons)
            if (b.first == clicked)
                return b.second;
        return escape;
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
        bool accepted = dialog.exec() == QDialog::Accepted;
        // A text typed on past a character its field refused is not taken without a word.
        while (accepted && TypedPastSaid(&dialog))
            accepted = dialog.exec() == QDialog::Accepted;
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

    int showModal(QDialog* dialog, FormKeep keep) override
    {
        if (keep == vbKeepItsClose)
            return dialog->exec();
        KeepRejected rejected;
        dialog->installEventFilter(&rejected);
        const int result = dialog->exec();
        dialog->removeEventFilter(&rejected);
        return result;
    }
};

RealModalHandler gReal;

} // namespace

void InstallRealDialogs() { SetDefaultModalHandler(&gReal); }
void SetDialogParent(QWidget* parent) { gParent = parent; }

int DialogRoomOnScreen(const QWidget* dialog)
{
    // Qt places a dialog with this much room above it for the window manager's title bar; the
    // frame of the window it is shown over is taken when it is more.
    constexpr int kFrameAllowance = 40;
    const QWidget* over = dialog->parentWidget() ? dialog->parentWidget()->window() : dialog;
    int frame = kFrameAllowance;
    if (over != dialog && over->isVisible())
        frame = std::max(frame, over->frameGeometry().height() - over->height());
    return over->screen()->availableGeometry().height() - frame;
}

} // namespace platform
