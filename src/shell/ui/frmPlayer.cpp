/*
 * Builds and runs the Player Details dialog, where a player bought or discovered is described
 * before joining the squad. Form_Load fills the fixed lists once. OfferKinds then selects a kind,
 * and cboChoose_Click sets up the fields for it: it rebuilds the positions, enables or locks the
 * boxes, fills in fixed values and shows the purchase frame only for a purchase. The event filter
 * tidies and checks boxes as the manager leaves them, and cmdOK_Click runs the same checks again
 * before it sets Tag and accepts. PlayerDialog makes a single shared instance on first use and
 * hands it out after that.
 */
#include "shell/ui/frmPlayer.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/NewTeamFile.h"
#include "core/SquadStore.h"
#include "core/ui/GenericControls.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/System.h"
#include "shell/ui/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

// Each field is made by name, and each text box is tied to a field id, which NewFieldBox receives
// with its parent.
frmPlayer::frmPlayer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPlayer"));
    setWindowTitle(QStringLiteral("Player Details"));
    setModal(true);

    cboChoose = NewNamed<QComboBox>(QStringLiteral("cboChoose"), this);
    cboChoose->setToolTip(QStringLiteral("What type of player do you want to add ?"));
    txtSquadNumber = NewFieldBox(QStringLiteral("txtSquadNumber"), "Squad.No", this);
    txtPlayer = NewFieldBox(QStringLiteral("txtPlayer"), "Squad.Name", this);
    cboPos = NewNamed<QComboBox>(QStringLiteral("cboPos"), this);
    txtAge = NewFieldBox(QStringLiteral("txtAge"), "Squad.Age", this);
    txtLevel = NewFieldBox(QStringLiteral("txtLevel"), "Squad.Level", this);
    cboCat = NewNamed<QComboBox>(QStringLiteral("cboCat"), this);
    cboType = NewNamed<QComboBox>(QStringLiteral("cboType"), this);
    txtNation = NewFieldBox(QStringLiteral("txtNation"), "Squad.Nation", this);
    fmePurchase = NewNamed<QWidget>(QStringLiteral("fmePurchase"), this);
    txtBWCR = NewFieldBox(QStringLiteral("txtBWCR"), "Squad.BWCR", fmePurchase);
    txtWage = NewFieldBox(QStringLiteral("txtWage"), "Squad.Wage", fmePurchase);
    txtWaglen = NewFieldBox(QStringLiteral("txtWaglen"), "Squad.ContractLength", fmePurchase);
    cboRiser = NewNamed<QComboBox>(QStringLiteral("cboRiser"), fmePurchase);
    cboMarker = NewNamed<QComboBox>(QStringLiteral("cboMarker"), fmePurchase);
    cmdOk = NewNamed<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&Ok"), this);
    cmdCancel = NewNamed<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);
    // Being the default button, Ok is pressed by Return in any box, so cmdOK_Click may run while
    // focus is still in a box that was never left.
    cmdOk->setDefault(true);

    txtSquadNumber->setToolTip(QStringLiteral("Squad number of player..."));
    txtPlayer->setToolTip(QStringLiteral("Player's name..."));
    cboPos->setToolTip(QStringLiteral("Player's position..."));
    txtAge->setToolTip(QStringLiteral("Player's age..."));
    txtLevel->setToolTip(QStringLiteral("Player's levels..."));
    cboCat->setToolTip(QStringLiteral("Player's category..."));
    cboType->setToolTip(QStringLiteral("Player's type..."));
    txtNation->setToolTip(QStringLiteral("Player's nationality..."));

    // The captions and fields arrays pair up by index, so they must keep the same order; the buddy
    // makes a caption's & accelerator move focus to its field.
    const char* captions[13] = {"&Squad Number :", "&Player Name :", "Pos&ition :", "&Age :", "&Level :",
                                "Cat&egory :", "&Type :", "&Nationality :", "&BW/CR :", "&Wage :",
                                "Wage Lengt&h :", "&Riser/Fader :", "E&xceptional Mark :"};
    QWidget* fields[13] = {txtSquadNumber, txtPlayer, cboPos, txtAge, txtLevel, cboCat, cboType,
                           txtNation, txtBWCR, txtWage, txtWaglen, cboRiser, cboMarker};
    auto* main = new QGridLayout;
    auto* purchase = new QGridLayout(fmePurchase);
    purchase->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 13; ++i) {
        // Entries 8 onwards belong to the purchase frame and sit at row i - 8 of its own grid; for
        // example i = 9, the wage, goes to row 1 of that grid.
        QWidget* owner = i >= 8 ? fmePurchase : static_cast<QWidget*>(this);
        lab[i] = NewNamed<QLabel>(QStringLiteral("lab") + QString::number(i), QString::fromLatin1(captions[i]), owner);
        lab[i]->setBuddy(fields[i]);
        QGridLayout* grid = i >= 8 ? purchase : main;
        const int row = i >= 8 ? i - 8 : i;
        grid->addWidget(lab[i], row, 0);
        grid->addWidget(fields[i], row, 1);
    }
    // Both grids get the same minimum width for the label column, so the labels line up when the
    // purchase frame is shown below the main grid.
    purchase->setColumnMinimumWidth(0, 130);
    main->setColumnMinimumWidth(0, 130);
    txtPlayer->setMinimumWidth(180);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    // A fixed size constraint makes the dialog resize itself to fit whenever fmePurchase is shown
    // or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(cboChoose);
    layout->addLayout(main);
    layout->addWidget(fmePurchase);
    layout->addLayout(buttons);

    InstallStorableTextKeys(txtPlayer, true);
    InstallStorableTextKeys(txtNation, true);
    InstallStorableTextKeys(txtBWCR, false);
    // The filter gives line edits select-all on focus in, and it checks txtPlayer, txtNation,
    // txtBWCR and cboChoose on focus out; cboChoose is not a line edit, so it only gets the
    // focus-out check.
    for (QWidget* w : {static_cast<QWidget*>(cboChoose), static_cast<QWidget*>(txtSquadNumber),
                       static_cast<QWidget*>(txtPlayer), static_cast<QWidget*>(txtAge), static_cast<QWidget*>(txtLevel),
                       static_cast<QWidget*>(txtNation), static_cast<QWidget*>(txtBWCR), static_cast<QWidget*>(txtWage),
                       static_cast<QWidget*>(txtWaglen)})
        w->installEventFilter(this);

    // Clearing the list or unselecting it reports index -1; only a real selection sets the fields
    // up for a kind.
    connect(cboChoose, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            cboChoose_Click();
    });
    // A change of position re-applies the goalkeeper rule; while cboChoose_Click rebuilds this
    // list, its signals are blocked and it calls cboPos_Click itself.
    connect(cboPos, &QComboBox::currentIndexChanged, this, [this] { cboPos_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmPlayer::Form_Load()
{
    // The lists are filled from entry 1 of each global table onwards.
    for (std::size_t i = 1; i < gPositions.size(); ++i)
        cboPos->addItem(gPositions[i].Code);
    for (std::size_t i = 1; i < gPlayerTypes.size(); ++i)
        cboType->addItem(gPlayerTypes[i].Code);
    for (std::size_t i = 1; i < gCategories.size(); ++i)
        cboCat->addItem(gCategories[i].Code);
    // Nothing is chosen until the manager or the kind of player chooses it.
    for (QComboBox* list : {cboPos, cboType, cboCat})
        list->setCurrentIndex(-1);
    // Index 0 of both lists is "No"; cboChoose_Click selects it for a purchase.
    cboMarker->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
    cboRiser->addItems({QStringLiteral("No"), QStringLiteral("Riser"), QStringLiteral("Fader")});
    fmePurchase->hide();
}

// The signals stay blocked while the list is refilled, and the list ends on index -1. Moving from
// -1 to item 1 therefore always reports a change, so cboChoose_Click runs even when item 1 held
// the same kind before.
void frmPlayer::OfferKinds(const QStringList& kinds)
{
    {
        // Filling the list selects its first item; only the caller's choice is a choice of kind.
        const QSignalBlocker block(cboChoose);
        cboChoose->clear();
        cboChoose->addItems(kinds);
        cboChoose->setCurrentIndex(-1);
    }
    cboChoose->setCurrentIndex(1);
}

PlayerKind frmPlayer::Kind() const { return PlayerKindOf(cboChoose->currentText()); }

// Each change of kind resets the squad number to DataPlayerNextNo. The position list is rebuilt
// with every position for a purchase, and only YouthAllowed positions for any other kind. The
// position shown before is then looked up again by its text.
void frmPlayer::cboChoose_Click()
{
    const PlayerKind kind = Kind();
    const bool purchase = kind == PlayerKind::Purchase;
    txtSquadNumber->setText(QString::number(DataPlayerNextNo()));

    const QString shown = cboPos->currentText();
    {
        const QSignalBlocker block(cboPos);
        cboPos->clear();
        for (std::size_t i = 1; i < gPositions.size(); ++i)
            if (purchase || gPositions[i].YouthAllowed)
                cboPos->addItem(gPositions[i].Code);
        if (shown.isEmpty())
            cboPos->setCurrentIndex(-1);
        else
            ComboSelectByText(shown, cboPos);
    }

    // For a kind that is not a purchase, these boxes are locked and hold the fixed values set
    // below.
    txtSquadNumber->setEnabled(purchase);
    txtAge->setEnabled(purchase);
    txtLevel->setEnabled(purchase);
    cboCat->setEnabled(purchase);
    cboType->setEnabled(purchase);
    for (QWidget* w : {static_cast<QWidget*>(txtWage), static_cast<QWidget*>(txtWaglen), static_cast<QWidget*>(txtBWCR),
                       static_cast<QWidget*>(cboMarker), static_cast<QWidget*>(cboRiser)})
        w->setEnabled(purchase);
    if (purchase) {
        txtWage->setText(QStringLiteral("0"));
        txtWaglen->setText(QStringLiteral("0"));
        txtBWCR->clear();
        cboMarker->setCurrentIndex(0);
        cboRiser->setCurrentIndex(0);
    } else {
        // For example, a Schoolboy gets age 17 and type SBY, and any other kind that is not a
        // purchase gets age 18 and type APP. Both get level 0 and category "---".
        const bool schoolboy = kind == PlayerKind::Schoolboy;
        txtAge->setText(schoolboy ? QStringLiteral("17") : QStringLiteral("18"));
        txtLevel->setText(QStringLiteral("0"));
        ComboSelectByText(QStringLiteral("---"), cboCat);
        ComboSelectByText(schoolboy ? QStringLiteral("SBY") : QStringLiteral("APP"), cboType);
    }
    fmePurchase->setVisible(purchase);
    // This runs after the enabling above, because for a goalkeeper it must lock the category and
    // BW/CR again.
    cboPos_Click();

    // OfferKinds runs before the dialog is shown, so the discovery check and its messages wait
    // until the manager changes the kind on the open dialog; a refused kind sends focus back to
    // the list.
    if (isVisible()) {
        if (!cboChoose_Validate())
            FocusLater(cboChoose);
        else
            FocusLater(txtSquadNumber->isEnabled() ? txtSquadNumber : txtPlayer);
    }
}

// The team file's Discovered count is read, with "0" when the key is absent. DiscoveryRefusals
// returns one message per broken limit, each message is shown in turn, and the kind counts as
// accepted only when there are none.
bool frmPlayer::cboChoose_Validate()
{
    const QString discovered = IniRead(gTeamFile, QStringLiteral("Team"), QStringLiteral("Discovered"), QStringLiteral("0"));
    const std::vector<QString> boxes = DiscoveryRefusals(Kind(), gSquad, discovered, gMaxUnqualApp, gMaxApp);
    for (const QString& text : boxes)
        platform::MsgBox(text, platform::vbInformation, gAppTitle);
    return boxes.empty();
}

void frmPlayer::cboPos_Click()
{
    // A goalkeeper has no category and no ratings: the squad keeps none for him, so none is taken.
    if (cboPos->currentText() == QLatin1String("GK")) {
        ComboSelectByText(QStringLiteral("---"), cboCat);
        cboCat->setEnabled(false);
        txtBWCR->setText(QStringLiteral("--/--"));
        txtBWCR->setEnabled(false);
    } else {
        const bool purchase = Kind() == PlayerKind::Purchase;
        cboCat->setEnabled(purchase);
        txtBWCR->setEnabled(purchase);
    }
}

// Copies every field's current text. A list with nothing selected gives empty text.
PlayerEntry frmPlayer::Entry() const
{
    PlayerEntry e;
    e.squadNumber = txtSquadNumber->text();
    e.name = txtPlayer->text();
    e.position = cboPos->currentText();
    e.type = cboType->currentText();
    e.age = txtAge->text();
    e.level = txtLevel->text();
    e.category = cboCat->currentText();
    e.nation = txtNation->text();
    e.bwcr = txtBWCR->text();
    e.wage = txtWage->text();
    e.wageLength = txtWaglen->text();
    e.marker = cboMarker->currentText();
    e.riser = cboRiser->currentText();
    e.choice = cboChoose->currentText();
    return e;
}

// Category, and any value not listed here, maps to cboCat.
QWidget* frmPlayer::FieldWidget(PlayerField field) const
{
    switch (field) {
    case PlayerField::SquadNumber: return txtSquadNumber;
    case PlayerField::Name: return txtPlayer;
    case PlayerField::Position: return cboPos;
    case PlayerField::Type: return cboType;
    case PlayerField::Age: return txtAge;
    case PlayerField::Level: return txtLevel;
    case PlayerField::Category: break;
    }
    return cboCat;
}

// The entry is checked against the current squad and the squad size limit. On failure the message
// is shown and focus goes to the field that the failure names.
bool frmPlayer::ValidatePlayer()
{
    const std::optional<EntryFailure> failure = ValidatePlayerEntry(Entry(), gSquad, gNoPlayers);
    if (!failure)
        return true;
    platform::MsgBox(QStringLiteral("DATA ENTRY ERROR\r\r") + failure->message + QStringLiteral("..."),
                     platform::vbExclamation, gAppTitle);
    FocusLater(FieldWidget(failure->focus));
    return false;
}

void frmPlayer::txtPlayer_Validate()
{
    txtPlayer->setText(platform::ToUpperCp1252(StripUnstorable(txtPlayer->text())));
}

// NormaliseBwcr returns the text in its stored form, or nothing when the text does not fit; in
// that case the message is shown and focus goes back to the box.
bool frmPlayer::txtBWCR_Validate()
{
    const QString text = StripUnstorable(txtBWCR->text());
    if (const std::optional<QString> normal = NormaliseBwcr(text)) {
        txtBWCR->setText(*normal);
        return true;
    }
    platform::MsgBox(QStringLiteral("USER ERROR\r\rYou should enter a player's BW/CR stats in the format 00/00"),
                     platform::vbExclamation, gAppTitle);
    FocusLater(txtBWCR);
    return false;
}

// The checks run in this order: the refused-character warning, tidying the names, the discovery
// limits (not for a purchase), the entry rules, then BW/CR. Any failure leaves the dialog open.
void frmPlayer::cmdOK_Click()
{
    if (TypedPastRefusalSaid(this, cmdOk))
        return;
    // Return reaches here without a box being left: its rules run now. A refused discovery
    // cannot be got round by going straight to Ok.
    txtPlayer_Validate();
    txtNation->setText(platform::ToUpperCp1252(StripUnstorable(txtNation->text())));
    if (Kind() != PlayerKind::Purchase && !cboChoose_Validate()) {
        FocusLater(cboChoose);
        return;
    }
    if (!ValidatePlayer())
        return;
    // A purchase may leave BW/CR blank; a text typed without leaving the box still keeps its form.
    if (txtBWCR->isEnabled() && !txtBWCR->text().isEmpty() && !txtBWCR_Validate())
        return;
    // Tag is set before accept because the caller reads it once the dialog is hidden. The busy
    // pointer stays until Form_Activate on the next show.
    Tag = QStringLiteral("Ok");
    platform::SetBusyPointer();
    platform::DoEvents();
    accept();
}

// This calls QDialog::reject directly because the overridden reject calls back into this method.
void frmPlayer::cmdCancel_Click()
{
    Tag = QStringLiteral("Cancel");
    platform::SetBusyPointer();
    platform::DoEvents();
    QDialog::reject();
}

void frmPlayer::reject() { cmdCancel_Click(); }

// Runs when the program shows the dialog. It moves focus to the kind list while that list is
// enabled, otherwise to the name, and clears the busy pointer that Ok or Cancel left behind.
void frmPlayer::Form_Activate()
{
    platform::DoEvents();
    if (cboChoose->isEnabled())
        cboChoose->setFocus();
    else
        txtPlayer->setFocus();
    platform::SetNormalPointer();
}

void frmPlayer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events from the window system, such as restoring the window, are spontaneous and do not
    // reset the focus.
    if (!event->spontaneous())
        Form_Activate();
}

void frmPlayer::FocusLater(QWidget* widget)
{
    widget->setFocus();
    // A box shown meanwhile takes the focus back with it when it closes; set it once more after.
    QPointer<QWidget> guard(widget);
    // The guard drops the call if the widget has been deleted; the visibility test keeps a closed
    // dialog from taking focus.
    QTimer::singleShot(0, this, [guard, this] {
        if (guard && isVisible())
            guard->setFocus();
    });
}

bool frmPlayer::eventFilter(QObject* watched, QEvent* event)
{
    // Focus returning from a popup is skipped. A mouse click places the cursor after focus-in, so
    // the text is selected again once the event loop has handled the click.
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && reason != Qt::PopupFocusReason) {
            box->selectAll();
            if (reason == Qt::MouseFocusReason) {
                QPointer<QLineEdit> guard(box);
                QTimer::singleShot(0, box, [guard] {
                    if (guard && guard->hasFocus())
                        guard->selectAll();
                });
            }
        }
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only the manager leaving the box counts: not a menu, not another window, not Cancel.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || !isVisible() ||
            QApplication::focusWidget() == cmdCancel)
            return false;
        if (watched == txtPlayer) {
            txtPlayer_Validate();
        } else if (watched == txtNation) {
            txtNation->setText(platform::ToUpperCp1252(StripUnstorable(txtNation->text())));
        } else if (watched == txtBWCR) {
            txtBWCR_Validate();
        } else if (watched == cboChoose && Kind() != PlayerKind::Purchase) {
            if (!cboChoose_Validate())
                FocusLater(cboChoose);
        }
    }
    // Events are never consumed, so the watched widgets still receive them.
    return QDialog::eventFilter(watched, event);
}

// The instance is parented to the main form. When it is destroyed, the global is cleared so that
// the next call makes a fresh one. Form_Load runs once per instance because it appends to the
// lists.
frmPlayer* PlayerDialog()
{
    if (!gFrmPlayer) {
        gFrmPlayer = new frmPlayer(gFrmMain);
        QObject::connect(gFrmPlayer, &QObject::destroyed, [] { gFrmPlayer = nullptr; });
        gFrmPlayer->Form_Load();
    }
    return gFrmPlayer;
}
