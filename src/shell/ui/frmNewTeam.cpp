/*
 * A dialog that collects a new team's details: names, session, division and position lists, point
 * counts, team number, weather forecast and derby opponents. The constructor builds the labelled
 * grid and the tab order, then installs the dialog as event filter on its nine line edits, so
 * eventFilter routes their keys and focus changes to the TextBox_ handlers. Form_Load fills the
 * weather lists and SetUpForNewFile fills the number lists and defaults. cmdOK_Click tidies and
 * checks the boxes before accepting, and both buttons record their choice in Tag. Values gathers
 * the entries, and DataNewFile passes them on.
 */
#include "shell/ui/frmNewTeam.h"

#include "core/Generic.h"
#include "core/ui/GenericControls.h"
#include "core/Globals.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/System.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

QString NewTeamHelpText()
{
    // Lines are joined with CRLF; SetUpForNewFile sends the text through platform::DisplayText
    // before showing it.
    return QStringLiteral("* The session number is for the forthcoming session.\r\n"
                          "* Please enter other information from your last team-sheet. \r\n"
                          "* Ensure team and league spellings are exactly as printed on your team-sheet.");
}

// Lists "1" up to the count and chooses the first, so a count of 3 gives 1, 2, 3 with "1" chosen;
// a count of zero or less leaves the list empty with nothing chosen.
void FillNumberCombo(QComboBox* combo, int count)
{
    combo->clear();
    for (int i = 1; i <= count; ++i)
        combo->addItem(QString::number(i));
    combo->setCurrentIndex(count >= 1 ? 0 : -1);
}

frmNewTeam::frmNewTeam(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewTeam"));
    setWindowTitle(gAppTitle);

    // The name becomes the box's object name, the hint its tooltip, and text its starting
    // contents.
    auto lineEdit = [this](const char* name, platform::FieldId field, const char* hint, const char* text = "") {
        auto* box = NewFieldBox(QString::fromLatin1(name), field, this);
        box->setText(QString::fromLatin1(text));
        box->setToolTip(QString::fromLatin1(hint));
        return box;
    };
    auto comboBox = [this](const char* name, const char* hint) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setToolTip(QString::fromLatin1(hint));
        return combo;
    };

    txtTeamName = lineEdit("txtTeamName", "Team.Name", "Team name from teamsheet...");
    txtLeagueName = lineEdit("txtLeagueName", "Team.LeagueName", "League name...");
    cboSession = comboBox("cboSession", "Session number for forthcoming session...");
    cboDivision = comboBox("cboDivision", "What division are you in ?");
    cboPosition = comboBox("cboPosition", "What position are you in the division ?");
    // SetUpForNewFile replaces some of these starting values: SPs become "2" and apprentices "0".
    txtSP = lineEdit("txtSP", "Team.SPs", "How many SPs are available for coaching ?", "2.0");
    txtMP = lineEdit("txtMP", "Team.MPs", "How many MPs have you got left ?", "35");
    txtPP = lineEdit("txtPP", "Team.PPs", "How many PPs have you got left ?", "4");
    txtAPP = lineEdit("txtAPP", "Team.Discovered", "How many apprentices have you discovered ?", "35");
    txtTeamNo = lineEdit("txtTeamNo", "Team.No", "Team number from Teamsheet...", "0");
    cboTemp = comboBox("cboTemp", "What is the weather forecast (temperature) ?");
    cboWind = comboBox("cboWind", "What is the weather forecast (Wind) ?");
    // Both derby boxes are bound to the same field, "Team.Derby".
    txtDerby1 = lineEdit("txtDerby1", "Team.Derby", "First derby opponent...");
    txtDerby2 = lineEdit("txtDerby2", "Team.Derby", "Second derby opponent...");

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNewTeam::cmdCancel_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmNewTeam::cmdOK_Click);

    labHelp = new QLabel(this);
    labHelp->setObjectName(QStringLiteral("labHelp"));
    labHelp->setWordWrap(true);

    // Boxes and captions pair by position, so both arrays must keep the same 14-entry order; this
    // order is also the tab order, followed by Cancel and then OK.
    const std::array<QWidget*, 14> boxes = {txtTeamName, txtLeagueName, cboSession, cboDivision, cboPosition,
                                            txtSP,       txtMP,         txtPP,      txtAPP,      txtTeamNo,
                                            cboTemp,     cboWind,       txtDerby1,  txtDerby2};
    const std::array<const char*, 14> captions = {
        "Team &Name :",  "&League Name :",     "This &Session :", "&Division :",
        "L&eague Position :", "&SPs :",        "&MPs :",          "&PPs :",
        "&Apps Discovered :", "&Team Number :", "&Weather (Temp) :", "Weat&her (Wind) :",
        "Derby Opponent &1 :", "Derby Opponent &2 :"};

    auto* grid = new QGridLayout;
    for (size_t i = 0; i < boxes.size(); ++i) {
        // The ampersand marks the mnemonic letter, and setBuddy makes Alt plus that letter move
        // the focus to the paired box.
        lab[i] = new QLabel(QString::fromLatin1(captions[i]), this);
        lab[i]->setObjectName(QStringLiteral("lab") + QString::number(i));
        lab[i]->setBuddy(boxes[i]);
        grid->addWidget(lab[i], int(i), 0);
        grid->addWidget(boxes[i], int(i), 1);
        if (i > 0)
            setTabOrder(boxes[i - 1], boxes[i]);
    }
    setTabOrder(txtDerby2, cmdCancel);
    setTabOrder(cmdCancel, cmdOK);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(labHelp);
    layout->addLayout(buttons);

    // Only these line edits are filtered; the combo boxes are not listed, so eventFilter hands
    // their events to the base class.
    m_textBoxes = {txtTeamName, txtLeagueName, txtSP, txtMP, txtPP, txtAPP, txtTeamNo, txtDerby1, txtDerby2};
    for (QLineEdit* box : m_textBoxes)
        box->installEventFilter(this);
    // What each box takes is its field's rule; our key handler only upper-cases the names.
}

void frmNewTeam::Form_Load()
{
    // Entry 0 of each table is skipped, so list position 0 holds table entry 1.
    for (size_t i = 1; i < gWindTable.size(); ++i)
        cboWind->addItem(gWindTable[i].Name);
    for (size_t i = 1; i < gTemperatureTable.size(); ++i)
        cboTemp->addItem(gTemperatureTable[i].Name);
    // Filling a list chooses its first entry; a forecast the manager skips must stay empty.
    cboWind->setCurrentIndex(-1);
    cboTemp->setCurrentIndex(-1);
}

void frmNewTeam::SetUpForNewFile()
{
    setWindowTitle(QStringLiteral("Create New Gafferly File"));
    FillNumberCombo(cboSession, gNoSessions);
    FillNumberCombo(cboDivision, gNoDivisions);
    FillNumberCombo(cboPosition, gNoTeams);
    txtSP->setText(QStringLiteral("2"));
    txtMP->setText(QStringLiteral("35"));
    txtPP->setText(QStringLiteral("4"));
    txtAPP->setText(QStringLiteral("0"));
    labHelp->setText(platform::DisplayText(NewTeamHelpText()));
}

// Focus starts on the session list rather than the first box in the tab order.
void frmNewTeam::Form_Activate()
{
    platform::SetNormalPointer();
    cboSession->setFocus();
    cmdOK->setDefault(true);
}

// Spontaneous show events come from the window system, for example on a restore, so only a show
// made by the program runs Form_Activate and resets the focus.
void frmNewTeam::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Form_Activate();
}

void frmNewTeam::cmdOK_Click()
{
    // When this reports true, the click does nothing more.
    if (TypedPastRefusalSaid(this, cmdOK))
        return;
    // Return in a box reaches here without the box being left, so tidy the boxes now.
    for (QLineEdit* box : m_textBoxes)
        TextBox_LostFocus(box);
    // The checks run after tidying, so a name made only of unstorable characters counts as empty.
    if (txtTeamName->text().isEmpty()) {
        platform::MsgBox(QStringLiteral("YOU WOT\r\rA team name would help..."), platform::vbExclamation, gAppTitle);
        txtTeamName->setFocus();
        return;
    }
    if (txtLeagueName->text().isEmpty()) {
        platform::MsgBox(QStringLiteral("YOU WOT\r\rA league would help..."), platform::vbExclamation, gAppTitle);
        txtLeagueName->setFocus();
        return;
    }
    // DoEvents lets the busy pointer appear before the dialog closes.
    Tag = QStringLiteral("OK");
    platform::SetBusyPointer();
    platform::DoEvents();
    accept();
}

void frmNewTeam::cmdCancel_Click()
{
    Tag = QStringLiteral("Cancel");
    platform::SetBusyPointer();
    platform::DoEvents();
    QDialog::reject();
}

// Escape and closing the window go through reject, so they set Tag to "Cancel" just as the Cancel
// button does.
void frmNewTeam::reject() { cmdCancel_Click(); }

bool frmNewTeam::IsNameBox(const QObject* box) const { return box == txtTeamName || box == txtLeagueName; }

bool frmNewTeam::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Objects outside the nine filtered line edits get the default handling.
    if (!box || std::find(m_textBoxes.begin(), m_textBoxes.end(), box) == m_textBoxes.end())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return TextBox_KeyPress(box, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A focus return from a popup is not a new arrival, so the text is not selected again.
        if (reason != Qt::PopupFocusReason)
            TextBox_GotFocus(box, reason == Qt::MouseFocusReason);
        break;
    }
    case QEvent::FocusOut:
        // A context menu (Paste) takes the focus for a moment; the box is not left.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            TextBox_LostFocus(box);
        break;
    default:
        break;
    }
    // False lets the box handle the event too, including every key that TextBox_KeyPress did not
    // take.
    return false;
}

// True when the key is taken here: a lower-case letter in a name box goes in upper-cased. What a
// box refuses is its field rule's to say, so a comma in the SPs box is the decimal point.
bool frmNewTeam::TextBox_KeyPress(QLineEdit* box, QKeyEvent* key)
{
    // Shortcuts such as Ctrl+V pass through untouched, so pasted lower case stays until the box is
    // left and TextBox_LostFocus upper-cases it.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;  // editing keys; the box never inserts control characters itself
    // Taken only when upper-casing changes the text: typing "a" inserts "A", and returning true
    // stops the box from inserting "a" as well.
    if (IsNameBox(box) && text != platform::ToUpperCp1252(text)) {
        box->insert(platform::ToUpperCp1252(text));
        return true;
    }
    return false;
}

void frmNewTeam::TextBox_GotFocus(QLineEdit* box, bool byMouse)
{
    box->selectAll();
    // The click that gave the focus then places the cursor; select again once it has.
    if (byMouse) {
        QPointer<QLineEdit> guard(box);
        // With the box as context the call is dropped if the box is destroyed first; the guard
        // also checks that the focus has not moved on.
        QTimer::singleShot(0, box, [guard] {
            if (guard && guard->hasFocus())
                guard->selectAll();
        });
    }
}

void frmNewTeam::TextBox_LostFocus(QLineEdit* box)
{
    // Unstorable characters are removed first, then name boxes are upper-cased.
    QString text = StripUnstorable(box->text());
    if (IsNameBox(box))
        text = platform::ToUpperCp1252(text);
    // setText moves the cursor to the end, so it runs only when tidying changed something.
    if (text != box->text())
        box->setText(text);
}

NewTeamValues frmNewTeam::Values() const
{
    // The order must match NewTeamValues, where the league comes before the team name; a forecast
    // list left with nothing chosen gives an empty string.
    return {txtLeagueName->text(), txtTeamName->text(), txtTeamNo->text(), cboDivision->currentText(),
            cboPosition->currentText(), cboSession->currentText(), txtSP->text(), txtMP->text(), txtPP->text(),
            txtAPP->text(), txtDerby1->text(), txtDerby2->text(), cboTemp->currentText(), cboWind->currentText()};
}

bool DataNewFile(const TabSaved& saved, const QString& filePath, frmNewTeam* dialog, bool* waiting, QString* refused)
{
    // With no dialog passed, the global one is used; when that is also null the result is false
    // and nothing is created.
    if (!dialog)
        dialog = gFrmNewTeam;
    // A new team: whatever fixture list is loaded belongs to the team open before.
    return dialog && DataNewFile(saved, filePath, dialog->Values(), false, waiting, refused);
}
