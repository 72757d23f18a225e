/*
 * Builds one small dialog that serves as both the start-up splash window and the About box: a
 * drawn logo, the program name in a doubled bold font, a block of selectable text, and an OK
 * button that only the About box shows. The caller sets Tag before Form_Activate. Form_Load writes
 * the name and a version and legal line, and Form_Activate then replaces that text with either the
 * about text or the splash text, depending on Tag. cmdOK_Click closes the dialog.
 */
#include "core/ui/frmSplash.h"

#include "core/About.h"
#include "core/Globals.h"
#include "platform/System.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Green disc with a white ball in the middle, outlined and crossed by two lines, on a transparent
// square.
QPixmap Logo()
{
    QPixmap pixmap(96, 96);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 110, 50));
    p.setPen(Qt::NoPen);
    p.drawEllipse(4, 4, 88, 88);
    p.setBrush(Qt::white);
    p.drawEllipse(28, 28, 40, 40);
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(28, 28, 40, 40);
    p.drawLine(48, 28, 48, 68);
    p.drawLine(28, 48, 68, 48);
    return pixmap;
}
} // namespace

frmSplash::frmSplash(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(gAppTitle);
    picLogo = new QLabel(this);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->setPixmap(Logo());
    labName = new QLabel(this);
    labName->setObjectName(QStringLiteral("labName"));
    QFont big = labName->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    labName->setFont(big);
    labCopy = new QLabel(this);
    labCopy->setObjectName(QStringLiteral("labCopy"));
    // Lets the text be selected and copied with the mouse.
    labCopy->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Hidden for the splash window; Form_Activate shows it only for the About box.
    cmdOK->setVisible(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmSplash::cmdOK_Click);

    auto* text = new QVBoxLayout;
    text->addWidget(labName);
    text->addWidget(labCopy);
    text->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(picLogo, 0, Qt::AlignTop);
    row->addLayout(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    setMinimumWidth(420);
}

void frmSplash::Form_Load()
{
    labName->setText(gAppTitle);
    // Form_Activate always overwrites labCopy, so this text shows only until Form_Activate runs.
    labCopy->setText(QStringLiteral("Version ") + ProgramVersionShort() + QLatin1Char('\n') + LegalNotice() +
                     QStringLiteral("\nIn association with Brackenfold Games"));
}

void frmSplash::Form_Activate()
{
    QString text;
    if (Tag == QLatin1String("About")) {
        text = AboutText();
        cmdOK->setVisible(true);
        cmdOK->setDefault(true);
    } else {
        text = SplashText();
    }
    // The texts use "\r" for breaks, which QLabel does not treat as a new line.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    labCopy->setText(text);
    // Lets pending events run, so the new text can be painted before start-up work continues.
    platform::DoEvents();
    platform::SetNormalPointer();
}

void frmSplash::cmdOK_Click()
{
    platform::SetNormalPointer();
    platform::DoEvents();
    accept();
}
