/*
 * Builds the press tab and moves its orders to and from the team files. The constructor puts one
 * multi-line message box per caption in a two-column grid, with a roller group and help links in a
 * narrower column beside it. LoadOrders first fills the roller list from gSquad, then reads the
 * press texts and the Roller section, so the stored player can be selected by its text. The
 * Loading flag holds back the roller combo's change handler while the load sets the choice.
 * SaveOrders writes the boxes and roller back only while a team file is open.
 */
#include "club/ui/frmTab4.h"

#include "club/ClubSignals.h"
#include "club/PressOrders.h"
#include "club/TransferRules.h"
#include "club/ui/ClubWidgets.h"
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "core/ui/GenericControls.h"
#include "platform/System.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

// The stretch factors give the message grid three parts of the width and the right column one.
frmTab4::frmTab4(QWidget* parent) : TabForm(QStringLiteral("frmTab4"), parent)
{
    auto* columns = new QHBoxLayout(this);
    auto* texts = new QGridLayout;
    const char* captions[4] = {"Managerial Statement", "Press Messages", "Message to GM", "Jotter"};
    for (int i = 1; i <= club::kPressBoxes; ++i) {
        auto* frame = new QGroupBox(QString::fromLatin1(captions[i - 1]), this);
        frame->setObjectName(QStringLiteral("fmeMessage") + QString::number(i));
        auto* layout = new QVBoxLayout(frame);
        txtMessage[i] = NewNamed<FieldTextEdit>(QStringLiteral("txtMessage") + QString::number(i), "Orders.Message", frame);
        txtMessage[i]->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        txtMessage[i]->setTabChangesFocus(true);
        txtMessage[i]->installEventFilter(this);
        layout->addWidget(txtMessage[i]);
        // Boxes fill the grid row by row; for example, box 3 goes to row (3-1)/2 = 1, column
        // (3-1)%2 = 0.
        texts->addWidget(frame, (i - 1) / 2, (i - 1) % 2);
    }
    columns->addLayout(texts, 3);

    auto* right = new QVBoxLayout;
    auto* roller = new QGroupBox(QStringLiteral("Roller"), this);
    roller->setObjectName(QStringLiteral("fmeRoller"));
    auto* rg = new QGridLayout(roller);
    cboRoller = NewNamed<QComboBox>(QStringLiteral("cboRoller"), roller);
    cboRoller->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    cboRoller->setMinimumContentsLength(37);
    labRollerValue = NewNamed<QLabel>(QStringLiteral("labRollerValue"), roller);
    labRollerValue->setFrameShape(QFrame::Panel);
    labRollerValue->setFrameShadow(QFrame::Sunken);
    labRollerValue->setAlignment(Qt::AlignCenter);
    labRollerValue->setMinimumWidth(60);
    txtRollerReserve = NewFieldBox(QStringLiteral("txtRollerReserve"), "Orders.RollerReserve", roller);
    txtRollerReserve->setMaximumWidth(60);
    txtRollerReserve->installEventFilter(this);
    rg->addWidget(new QLabel(QStringLiteral("Player :"), roller), 0, 0);
    rg->addWidget(cboRoller, 0, 1, 1, 3);
    rg->addWidget(new QLabel(QStringLiteral("Value :"), roller), 1, 0);
    rg->addWidget(labRollerValue, 1, 1);
    rg->addWidget(new QLabel(QStringLiteral("Reserve :"), roller), 1, 2);
    rg->addWidget(txtRollerReserve, 1, 3);
    right->addWidget(roller);
    QWidget* help = club::NewHelpFrame({{"labAuctionHelp", "The Auction", "the_auction:start"},
                                        {"labGafferlyHelp", "Click for wiki...", "gafferlyhelp:start"}},
                                       this);
    right->addWidget(help);
    right->addStretch(1);
    columns->addLayout(right, 1);

    ListSetByEveryLoad(cboRoller);
    // The load sets the choice with Loading raised and calls ShowRollerPlayer itself once the
    // reserve is in, so the handler only acts on the manager's picks.
    connect(cboRoller, &QComboBox::currentIndexChanged, this, [this] {
        if (!Loading)
            ShowRollerPlayer();
    });
}

void frmTab4::LoadOrders()
{
    // The list must be filled first, because the load selects the stored roller player by its text
    // in this list.
    FillRollerList();
    LoadPressTab();
}

// Without an open team there are no orders to write.
void frmTab4::SaveOrders()
{
    if (!gTeamFile.isEmpty())
        SavePressTab();
}

void frmTab4::ResetForm()
{
    TabForm::ResetForm();
    // The widget reset knows no multi-line boxes: a new form's are empty.
    for (int i = 1; i <= club::kPressBoxes; ++i)
        txtMessage[i]->clear();
    // A reset form is not mid-load, so the combo handler must run again for the manager's picks.
    Loading = false;
}

// Loading is done once, by Form_Load: coming back keeps the manager's edits.
void frmTab4::Form_Activate()
{
    platform::DoEvents();
    txtMessage[1]->setFocus();
    platform::SetNormalPointer();
    club::SetStatus(QString());
}

void frmTab4::FillRollerList()
{
    // Blocking signals keeps clear, addItem and setCurrentIndex from firing the change handler
    // partway through the fill.
    const QSignalBlocker quiet(cboRoller);
    QStringList entries;
    // The list holds "None" plus one entry per gSquad element from position 1 on, so gSquad.size()
    // entries in all.
    entries.reserve(static_cast<qsizetype>(gSquad.size()));
    entries << QStringLiteral("None");
    for (std::size_t i = 1; i < gSquad.size(); ++i)
        entries << gSquad[i].DisplayText;
    // The same squad again keeps the list as it is; the choice starts at "None" as after a fill.
    if (entries == m_rollerEntries && m_rollerWatch.Untouched(cboRoller)) {
        cboRoller->setCurrentIndex(0);
        return;
    }
    cboRoller->clear();
    for (const QString& entry : entries)
        cboRoller->addItem(entry);
    m_rollerEntries = entries;
    m_rollerWatch.Note(cboRoller);
}

void frmTab4::LoadPressTab()
{
    for (int i = 1; i <= club::kPressBoxes; ++i)
        if (const std::optional<QString> text = club::ReadPressText(i, gTeamFile, gAuxFile))
            txtMessage[i]->setPlainText(*text);

    // Raised only around the roller setup, because the message boxes do not use the combo handler.
    Loading = true;
    const IniSection roller(gTeamFile, QStringLiteral("Roller"));
    const int no = PlayerReferenceNo(roller.Read(QStringLiteral("RollerPlayerNo")));
    PlayerRec player;
    // A reference number of 0 or less, or a player the data lookup cannot find, leaves the choice
    // at "None".
    if (no > 0 && DataGetPlayer(no, player))
        ComboSelectByText(player.DisplayText, cboRoller);
    else
        cboRoller->setCurrentIndex(0);
    txtRollerReserve->setText(roller.Read(QStringLiteral("RollerReserve"), QStringLiteral("0")));
    // Called directly because the change handler stayed silent during the selection above.
    if (cboRoller->currentIndex() >= 0)
        ShowRollerPlayer();
    Loading = false;
    Tag = QStringLiteral("Loaded");
    platform::DoEvents();
}

void frmTab4::ShowRollerPlayer()
{
    // Index 0 is "None" and -1 is an empty list; both show "N/A" on the light-yellow panel.
    if (cboRoller->currentIndex() <= 0) {
        labRollerValue->setText(QStringLiteral("N/A"));
        club::Paint(labRollerValue, club::LightYellow());
        return;
    }
    // The player number is taken back out of the entry's display text.
    const club::PlayerWorth worth = club::LookUpWorth(PlayerReferenceNo(cboRoller->currentText()));
    if (!worth.player) {
        // On a failed lookup the value label keeps whatever it showed before, and only the status
        // line reports the failure.
        club::SetStatus(worth.failure);
        return;
    }
    labRollerValue->setText(vb::StrSingle(club::RollerValue(worth.age, worth.position, *worth.player)));
    club::SetStatus(QString());
}

void frmTab4::SavePressTab()
{
    for (int i = 1; i <= club::kPressBoxes; ++i)
        club::SavePressText(i, GetTextBoxLines(txtMessage[i]), gTeamFile, gAuxFile);
    // With no current entry an empty name is saved; otherwise the shown text, "None" included.
    club::SaveRoller(gTeamFile, cboRoller->currentIndex() < 0 ? QString() : cboRoller->currentText(),
                     txtRollerReserve->text());
    Tag = QStringLiteral("Saved");
    platform::DoEvents();
}

// Every box selects its whole text when it is entered.
bool frmTab4::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus coming back from a popup or from another window leaves the selection as it was, so
        // returning to the tab does not select the text under the caret.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                box->selectAll();
            else if (auto* text = qobject_cast<QPlainTextEdit*>(watched))
                text->selectAll();
        }
    }
    return TabForm::eventFilter(watched, event);
}
