/*
 * Shows the new-season start-up questionnaire as a modal dialog and hands the answers on to be
 * saved or turned into files. Fill copies a loaded StartUpForm (answers, team list, balance) into
 * the controls, and Answers reads the controls back into a StartUpAnswers. Both buttons, and
 * Escape through reject, first reformat the payment and then read Answers. Create passes the
 * answers and the stored balance to CreateStartUpFiles; Close saves them under today's date and
 * ends the dialog. LoadStartUpForm builds the dialog on the stack and publishes it through
 * gFrmStartUp only while it is shown.
 */
#include "export/ui/frmStartUp.h"

#include "core/UserSettings.h"

#include "core/Globals.h"
#include "core/VbConv.h"
#include "core/FileFields.h"
#include "core/ui/GenericControls.h"
#include "platform/Modal.h"
#include "platform/System.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Every text box selects its whole text when it receives the focus.
class SelectAllOnFocus : public QObject {
public:
    using QObject::QObject;
    // The selection is queued with a zero-delay timer, so it runs after the focus event has been
    // handled; a selection made inside the filter could be undone by that handling.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
            else if (auto* text = qobject_cast<QPlainTextEdit*>(watched))
                QTimer::singleShot(0, text, [text] { text->selectAll(); });
        }
        // Returning false lets every event, focus-in included, still reach the box itself.
        return false;
    }
};

// The list is cleared first, so calling Fill again does not stack a second copy of the teams.
// kNoTeam always stays at index 0, ahead of the given teams.
void FillTeamList(QComboBox* combo, const QStringList& teams)
{
    combo->clear();
    combo->addItem(kNoTeam);
    combo->addItems(teams);
}

// The saved choice: the first item for " None", else by its text (nothing when not listed).
void Choose(QComboBox* combo, const QString& text)
{
    // For example, " None" picks index 0 and an empty saved text leaves no selection (-1). Any
    // other text is looked up with MatchFixedString, which ignores case, and an unlisted team also
    // gives -1. cboAspiration has no kNoTeam item, so " None" falls through to findText there.
    if (text == kNoTeam && combo->count() > 0 && combo->itemText(0) == kNoTeam)
        combo->setCurrentIndex(0);
    else
        combo->setCurrentIndex(text.isEmpty() ? -1 : combo->findText(text, Qt::MatchFixedString));
}

} // namespace

frmStartUp::frmStartUp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStartUp"));
    setWindowTitle(QStringLiteral("New Season Start-Up"));
    // A single filter, owned by the dialog, serves every text box it is installed on.
    auto* select = new SelectAllOnFocus(this);
    // The name becomes the box's object name, and the field id ties the box to its file field
    // through FileFieldOf.
    auto line = [&](const char* name, const char* fieldId) {
        auto* box = NewFieldBox(QString::fromLatin1(name), FileFieldOf(fieldId), this);
        box->installEventFilter(select);
        return box;
    };
    auto combo = [&](const char* name) { return NewNamed<QComboBox>(QString::fromLatin1(name), this); };
    auto check = [&](const char* name, const char* caption) {
        return NewNamed<QCheckBox>(QString::fromLatin1(name), QString::fromLatin1(caption), this);
    };

    txtName = line("txtName", "StartUp.Name");
    txtPhone = line("txtPhone", "StartUp.Phone");
    txtEmail = line("txtEmail", "StartUp.Email");
    txtTeam = line("txtTeam", "StartUp.Team");
    txtNickname = line("txtNickname", "StartUp.Nickname");
    txtMotto = line("txtMotto", "StartUp.Motto");
    txtColours = line("txtColours", "StartUp.Colours");
    txtGround = line("txtGround", "StartUp.Ground");
    // The aspiration choices are fixed, and the saved answer is the item's text, so Choose can
    // only match one of these five strings.
    cboAspiration = combo("cboAspiration");
    cboAspiration->addItems({QStringLiteral("Haven't a hope - I'm rebuilding"), QStringLiteral("Avoid relegation"),
                             QStringLiteral("Comfortable mid-table finish"), QStringLiteral("Hoping for promotion"),
                             QStringLiteral("Top of the table - no sweat!")});
    cboDerby1 = combo("cboDerby1");
    cboDerby2 = combo("cboDerby2");
    cboManager = combo("cboManager");
    cboImproved = combo("cboImproved");
    cboPerformance = combo("cboPerformance");
    // The reasons are kept whole for the report; only the orders file cuts them to its field.
    txtManager = line("txtManager", "StartUp.Reason");
    txtImproved = line("txtImproved", "StartUp.Reason");
    txtPerformance = line("txtPerformance", "StartUp.Reason");
    txtPayment = line("txtPayment", "StartUp.Payment");
    // The payment is reformatted whenever editing finishes, and again before each save or create.
    connect(txtPayment, &QLineEdit::editingFinished, this, &frmStartUp::txtPayment_Validate);
    // The comments box gets the same select-all filter as the line edits.
    txtComments = NewNamed<FieldTextEdit>(QStringLiteral("txtComments"), "StartUp.Comments", this);
    txtComments->installEventFilter(select);
    chkJoinPool = check("chkJoinPool", "I would like to JOIN the friendly pool");
    chkRunPool = check("chkRunPool", "I will RUN the friendly pool");
    chkMoveUp = check("chkMoveUp", "I would like to move-up to a better team if one is available");
    chkRedo = check("chkRedo", "Team re-done from scratch (remember to email your set-up sheet)");
    labCurrent = NewNamed<QLabel>(QStringLiteral("labCurrent"), this);
    cmdCreate = NewNamed<QPushButton>(QStringLiteral("cmdCreate"), QStringLiteral("Create &Text File for Brackenfold"), this);
    cmdClose = NewNamed<QPushButton>(QStringLiteral("cmdClose"), QStringLiteral("&Close"), this);
    // As the default button, Create is pressed by Enter from any line edit.
    cmdCreate->setDefault(true);
    connect(cmdCreate, &QPushButton::clicked, this, &frmStartUp::cmdCreate_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmStartUp::cmdClose_Click);

    auto* welcome = new QLabel(
        QStringLiteral("Welcome to a new season of Volleyard. Please fill in the form and the press the button to create a "
                       "new text file and VYI file to send to Brackenfold. This will create a text file in your normal "
                       "export directory. Remember you can only rename your team if you recently took them over and they "
                       "are not in division 1. GoodLuck!"),
        this);
    welcome->setWordWrap(true);

    auto frame = [this](const char* caption) {
        auto* box = new QGroupBox(QString::fromLatin1(caption), this);
        auto* form = new QFormLayout(box);
        return std::make_pair(box, form);
    };
    auto [you, youForm] = frame("About You");
    youForm->addRow(QStringLiteral("Name:"), txtName);
    youForm->addRow(QStringLiteral("Phone:"), txtPhone);
    youForm->addRow(QStringLiteral("eMail:"), txtEmail);
    auto [team, teamForm] = frame("About your Team");
    teamForm->addRow(QStringLiteral("Team:"), txtTeam);
    teamForm->addRow(QStringLiteral("Nickname:"), txtNickname);
    teamForm->addRow(QStringLiteral("Team motto:"), txtMotto);
    teamForm->addRow(QStringLiteral("Colours:"), txtColours);
    teamForm->addRow(QStringLiteral("Ground:"), txtGround);
    teamForm->addRow(QStringLiteral("Next season's aspiration:"), cboAspiration);
    teamForm->addRow(QStringLiteral("Derby #1:"), cboDerby1);
    teamForm->addRow(QStringLiteral("Derby  #2:"), cboDerby2);
    auto [votes, votesForm] = frame("Nominations");
    // Puts a nomination combo and its reason box in one form row; the stretch factor of 1 gives
    // the spare width to the reason.
    auto pair = [this](QComboBox* c, QLineEdit* reason) {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(c);
        h->addWidget(reason, 1);
        return w;
    };
    votesForm->addRow(QStringLiteral("Manager of the year:"), pair(cboManager, txtManager));
    votesForm->addRow(QStringLiteral("Most improved team:"), pair(cboImproved, txtImproved));
    votesForm->addRow(QStringLiteral("Performance of the year:"), pair(cboPerformance, txtPerformance));
    auto [cash, cashForm] = frame("Cash");
    cashForm->addRow(QStringLiteral("Current A/C Balance:"), labCurrent);
    cashForm->addRow(QStringLiteral("Your Payment:          "), txtPayment);
    auto [other, otherForm] = frame("Other Stuff");
    for (QCheckBox* c : {chkJoinPool, chkRunPool, chkMoveUp, chkRedo})
        otherForm->addRow(c);
    otherForm->addRow(new QLabel(QStringLiteral("Comments to GM..."), this));
    otherForm->addRow(txtComments);

    auto* grid = new QGridLayout;
    grid->addWidget(you, 0, 0);
    grid->addWidget(team, 1, 0);
    grid->addWidget(cash, 2, 0);
    grid->addWidget(votes, 0, 1);
    // The Other Stuff group spans rows 1 and 2 of the right column, beside the team and cash
    // groups.
    grid->addWidget(other, 1, 1, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCreate);
    buttons->addWidget(cmdClose);
    auto* main = new QVBoxLayout(this);
    main->addWidget(welcome);
    main->addLayout(grid);
    main->addLayout(buttons);
}

// The team lists must be filled before Choose runs, because Choose searches the items already in
// each combo. The balance is kept in m_balance because cmdCreate_Click passes it on.
void frmStartUp::Fill(const StartUpForm& form)
{
    const StartUpAnswers& a = form.answers;
    txtName->setText(a.name);
    txtPhone->setText(a.phone);
    txtEmail->setText(a.email);
    txtTeam->setText(a.team);
    txtGround->setText(a.ground);
    txtNickname->setText(a.nickname);
    txtMotto->setText(a.motto);
    txtColours->setText(a.colours);
    txtManager->setText(a.managerReason);
    txtImproved->setText(a.improvedReason);
    txtPerformance->setText(a.performanceReason);
    QString comments = a.comments;
    // Comments are stored with CRLF line ends, and the plain-text box works with "\n"; for example
    // "a\r\nb" is shown as "a\nb". Answers converts them back.
    txtComments->setPlainText(comments.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    for (QComboBox* c : {cboDerby1, cboDerby2, cboManager, cboImproved, cboPerformance})
        FillTeamList(c, form.teams);
    Choose(cboDerby1, a.derby1);
    Choose(cboDerby2, a.derby2);
    Choose(cboManager, a.manager);
    Choose(cboImproved, a.improved);
    Choose(cboPerformance, a.performance);
    Choose(cboAspiration, a.aspiration);
    chkJoinPool->setChecked(a.joinPool);
    chkRunPool->setChecked(a.runPool);
    chkMoveUp->setChecked(a.moveUp);
    chkRedo->setChecked(a.redo);
    txtPayment->setText(a.payment);
    m_balance = form.balance;
    labCurrent->setText(QStringLiteral("\u00a3") + vb::FormatFixed(form.balance, 2));
    // The pool boxes are re-enabled on every fill, whatever their state was before.
    chkJoinPool->setEnabled(true);
    chkRunPool->setEnabled(true);
}

StartUpAnswers frmStartUp::Answers() const
{
    StartUpAnswers a;
    a.name = txtName->text();
    a.phone = txtPhone->text();
    a.email = txtEmail->text();
    a.team = txtTeam->text();
    a.nickname = txtNickname->text();
    a.motto = txtMotto->text();
    a.colours = txtColours->text();
    a.ground = txtGround->text();
    a.aspiration = cboAspiration->currentText();
    a.derby1 = cboDerby1->currentText();
    a.derby2 = cboDerby2->currentText();
    a.manager = cboManager->currentText();
    a.managerReason = txtManager->text();
    a.improved = cboImproved->currentText();
    a.improvedReason = txtImproved->text();
    a.performance = cboPerformance->currentText();
    a.performanceReason = txtPerformance->text();
    // Turns the box's "\n" line ends back into the CRLF form in which Fill received them.
    a.comments = txtComments->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    a.payment = txtPayment->text();
    a.joinPool = chkJoinPool->isChecked();
    a.runPool = chkRunPool->isChecked();
    a.moveUp = chkMoveUp->isChecked();
    a.redo = chkRedo->isChecked();
    return a;
}

// Replaces the typed payment with FormatPayment's form of it, so anything read afterwards sees the
// formatted text.
void frmStartUp::txtPayment_Validate() { txtPayment->setText(FormatPayment(txtPayment->text())); }

void frmStartUp::cmdCreate_Click()
{
    // When TypedPastRefusalSaid returns true, nothing is created and the dialog stays open. The
    // payment is reformatted before Answers reads it.
    if (TypedPastRefusalSaid(this, cmdCreate))
        return;
    txtPayment_Validate();
    CreateStartUpFiles(Answers(), m_balance);
}

void frmStartUp::cmdClose_Click()
{
    if (TypedPastRefusalSaid(this, cmdClose))
        return;
    // Saves under today's date. The dialog closes only after the refusal check has passed.
    txtPayment_Validate();
    SaveStartUpAnswers(Answers(), platform::Now().date());
    done(QDialog::Accepted);
}

// Escape and the window's close button take the Close path, so the answers are saved and the
// dialog ends Accepted, not Rejected.
void frmStartUp::reject() { cmdClose_Click(); }

void LoadStartUpForm(QWidget* parent)
{
    // The manager's name, telephone and e-mail address come from there: the report is not
    // made with empty ones in their place.
    if (!TellSettingsUnreadable(QStringLiteral("FILE READ ERROR"),
                                QStringLiteral("I am unable to create the start-up file...")))
        return;
    // The dialog lives only for this call. gFrmStartUp points at it while the modal window runs
    // and is cleared afterwards, so the pointer never outlives the object.
    frmStartUp form(parent);
    gFrmStartUp = &form;
    // The saved answers are loaded for today's date, the same date that Close saves under.
    form.Fill(LoadStartUpAnswers(platform::Now().date()));
    platform::ShowModal(&form, platform::vbKeepItsClose);
    gFrmStartUp = nullptr;
}
