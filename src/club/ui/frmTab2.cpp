/*
 * Shows and edits the manager's contract offers, auction bids and transfer deals, and writes them
 * back to the team file. The constructor only builds the widgets; LoadOrders fills the team and
 * player lists, then the contract rows, then the auction and transfer rows from the team file.
 * SaveOrders writes all three groups back. Several members are shared between these steps:
 * m_wagePlayer ties each contract row to a squad index, m_actionTag holds each transfer row's last
 * action, and m_keptPurchase holds stored purchase text. The leaving checks of the text boxes run
 * only while Tag is "Loaded", which the load sets at its end and the save replaces with "Saved".
 */
#include "club/ui/frmTab2.h"

#include "club/ClubSignals.h"
#include "club/Tab1Orders.h"
#include "club/TransferRules.h"
#include "club/ui/ClubWidgets.h"
#include "club/ui/frmNonLeague.h"
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/PlayerValues.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "core/ui/GenericControls.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/System.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QString Num(int i) { return QString::number(i); }
// Shown in the boxes of a transfer row whose action is None. It is also item 0 of every star list.
const QString kNA = QStringLiteral("N/A");

template <typename W>
W* Named(const QString& stem, int row, QWidget* parent)
{
    // The object name is the stem followed by the row, e.g. "labChance" and row 3 give
    // "labChance3".
    return NewNamed<W>(stem + Num(row), parent);
}

QLineEdit* NewBox(const QString& stem, int row, platform::FieldId field, const QString& tip, QWidget* parent)
{
    // A text box tied to a field id, named stem plus row, with its tooltip set.
    auto* box = NewFieldBox(stem + Num(row), field, parent);
    box->setToolTip(tip);
    return box;
}

QLabel* NewResult(const QString& stem, int row, QWidget* parent)
{
    return club::NewResultLabel(stem + Num(row), parent);
}

// The program changes a list's selection without running the list's own handler.
void Select(QComboBox* combo, int index)
{
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index);
}

// The match is made by item text rather than index, with the list's handler blocked as in Select.
void SelectText(QComboBox* combo, const QString& text)
{
    const QSignalBlocker quiet(combo);
    ComboSelectByText(text, combo);
}

// Clearing and refilling a list changes its current index, which would run the handler mid-refill.
// The blocker stops that. Afterwards the first item is selected unless the list is empty.
void SetItems(QComboBox* combo, const QStringList& items)
{
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(items);
}

} // namespace

// Only the widgets are built here. The lists and orders are filled by LoadOrders.
frmTab2::frmTab2(QWidget* parent) : TabForm(QStringLiteral("frmTab2"), parent)
{
    BuildControls();
}

// ---------------------------------------------------------------------------------------------
// Controls

void frmTab2::BuildControls()
{
    // Player display texts use the fixed font so that their columns line up from row to row.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* columns = new QHBoxLayout(this);

    auto* contracts = new QGroupBox(QStringLiteral("Negotiate Contracts"), this);
    contracts->setObjectName(QStringLiteral("fmeContracts"));
    auto* cg = new QGridLayout(contracts);
    int col = 0;
    // Headings take grid row 0, so grid row i holds element i of the arrays and element 0 stays
    // unused.
    for (const char* head : {"Player", "Wg/Ln", "Base", "Wage", "Sess"})
        cg->addWidget(new QLabel(QString::fromLatin1(head), contracts), 0, col++);
    for (int i = 1; i <= kWageRows; ++i) {
        labWagePlayer[i] = Named<QLabel>(QStringLiteral("labWagePlayer"), i, contracts);
        labWagePlayer[i]->setFont(fixed);
        // The label is at least as wide as 37 'M' characters in the fixed font.
        labWagePlayer[i]->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(37, QLatin1Char('M'))));
        labWagePlayer[i]->setToolTip(QStringLiteral("Player needing a new contract..."));
        labCurrentWage[i] = NewResult(QStringLiteral("labCurrentWage"), i, contracts);
        labCurrentWage[i]->setMinimumWidth(50);
        labCurrentWage[i]->setToolTip(QStringLiteral("Current wage and length of contract..."));
        club::Paint(labCurrentWage[i], club::LightYellow());
        labWageBase[i] = NewResult(QStringLiteral("labWageBase"), i, contracts);
        labWageBase[i]->setMinimumWidth(50);
        labWageBase[i]->setToolTip(QStringLiteral("Player's base wage..."));
        txtWageOffer[i] = NewBox(QStringLiteral("txtWageOffer"), i, "Squad.WageOffer",
                                 QStringLiteral("Wage that you are offering..."), contracts);
        txtWageSession[i] = NewBox(QStringLiteral("txtWageSession"), i, "Squad.OfferLength",
                                   QStringLiteral("Number of sessions offerred..."), contracts);
        // The offer is kept in the player's line of the squad.
        for (QLineEdit* box : {txtWageOffer[i], txtWageSession[i]})
            box->setMaximumWidth(50);
        // A 14×14 round dot whose colour CheckWageOffer sets. It stays hidden until the row has an
        // offer.
        labChance[i] = Named<QLabel>(QStringLiteral("labChance"), i, contracts);
        labChance[i]->setFixedSize(14, 14);
        labChance[i]->setMask(QRegion(0, 0, 14, 14, QRegion::Ellipse));
        labChance[i]->setVisible(false);
        cg->addWidget(labWagePlayer[i], i, 0);
        cg->addWidget(labCurrentWage[i], i, 1);
        cg->addWidget(labWageBase[i], i, 2);
        cg->addWidget(txtWageOffer[i], i, 3);
        cg->addWidget(txtWageSession[i], i, 4);
        cg->addWidget(labChance[i], i, 5);
    }
    cmdNonLeague = NewNamed<QPushButton>(QStringLiteral("cmdNonLeague"), QStringLiteral("N/L Calc"), contracts);
    // The calculator button spans grid columns 0–1 on the row below the last contract row.
    cg->addWidget(cmdNonLeague, kWageRows + 1, 0, 1, 2, Qt::AlignLeft);

    auto* left = new QVBoxLayout;
    left->addWidget(contracts);
    QWidget* help = club::NewHelpFrame({
        {"labWagesHelp", "Wages and Contracts", "wages_and_contracts:start"},
        {"labAuctionHelp", "The Auction", "the_auction:start"},
        {"labAuctionBidsHelp", "Auction Bids", "bidding_for_players:start"},
        {"labTransfersHelp", "Transfers", "transfers:start"},
        {"labNLHelp", "Sales to Non-League", "sales_to_the_non-league:start"},
        {"labGafferlyHelp", "Click for wiki...", "gafferlyhelp:start"}
    }, this);
    left->addWidget(help);
    left->addStretch(1);
    // The stretch factors 2 and 3 split the width 2:3 between the left and right columns.
    columns->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    auto* auction = new QGroupBox(QStringLiteral("Auction Bids"), this);
    auction->setObjectName(QStringLiteral("fmeAuction"));
    auto* ag = new QGridLayout(auction);
    col = 0;
    for (const char* head : {"No.", "Bid", "Player Name", "Unconditional"})
        ag->addWidget(new QLabel(QString::fromLatin1(head), auction), 0, col++);
    for (int i = 1; i <= kAuctionRows; ++i) {
        txtAuctionNo[i] = NewBox(QStringLiteral("txtAuctionNo"), i, "Orders.AuctionNo",
                                 QStringLiteral("Auction lot number..."), auction);
        txtAuctionNo[i]->setMaximumWidth(40);
        txtAuctionBid[i] = NewBox(QStringLiteral("txtAuctionBid"), i, "Orders.AuctionBid",
                                  QStringLiteral("Amount bid..."), auction);
        txtAuctionBid[i]->setMaximumWidth(60);
        txtAuctionName[i] = NewBox(QStringLiteral("txtAuctionName"), i, "Orders.AuctionName",
                                   QStringLiteral("Player Name or description of item..."), auction);
        cboUnconditional[i] = Named<QComboBox>(QStringLiteral("cboUnconditional"), i, auction);
        // Loading picks these two items by their text.
        cboUnconditional[i]->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
        cboUnconditional[i]->setToolTip(QStringLiteral(
            "Selecting this option means that the bid will be made unconditional to the success of previous bids"));
        // Leaving the name box also turns its text to upper case, in Validate.
        club::InstallUpperCaseKeys(txtAuctionName[i]);
        ag->addWidget(txtAuctionNo[i], i, 0);
        ag->addWidget(txtAuctionBid[i], i, 1);
        ag->addWidget(txtAuctionName[i], i, 2);
        ag->addWidget(cboUnconditional[i], i, 3);
    }
    right->addWidget(auction);

    auto* transfers = new QGroupBox(QStringLiteral("Transfer Deals with Other Teams / Non-League"), this);
    transfers->setObjectName(QStringLiteral("fmeTransfers"));
    auto* tg = new QGridLayout(transfers);
    col = 0;
    for (const char* head : {"Action", "Player Number / Name", "", "Team / Non-League", "Cash", "Value",
                             "Sell if he turns star?"})
        tg->addWidget(new QLabel(QString::fromLatin1(head), transfers), 0, col++);
    for (int i = 1; i <= kTransferRows; ++i) {
        cboTransAction[i] = Named<QComboBox>(QStringLiteral("cboTransAction"), i, transfers);
        cboTransAction[i]->setToolTip(QStringLiteral("Type of transaction to perform..."));
        txtTransNo[i] = NewBox(QStringLiteral("txtTransNo"), i, "Orders.TransferNo",
                               QStringLiteral("Number of player to buy..."), transfers);
        txtTransNo[i]->setMaximumWidth(40);
        txtTransName[i] = NewBox(QStringLiteral("txtTransName"), i, "Orders.TransferName",
                                 QStringLiteral("Name of player to buy..."), transfers);
        cboTransPlayer[i] = Named<QComboBox>(QStringLiteral("cboTransPlayer"), i, transfers);
        cboTransPlayer[i]->setToolTip(QStringLiteral("Player to sell..."));
        cboTransPlayer[i]->setFont(fixed);
        cboTransPlayer[i]->setMinimumContentsLength(30);
        // The player list stays hidden until a row's action is Sell. It then shows in place of the
        // number and name boxes.
        cboTransPlayer[i]->setVisible(false);
        cboTransTeam[i] = Named<QComboBox>(QStringLiteral("cboTransTeam"), i, transfers);
        txtTransCash[i] = NewBox(QStringLiteral("txtTransCash"), i, "Orders.TransferCash",
                                 QStringLiteral("Cash amount..."), transfers);
        txtTransCash[i]->setMaximumWidth(60);
        labTransValue[i] = NewResult(QStringLiteral("labTransValue"), i, transfers);
        labTransValue[i]->setMinimumWidth(60);
        labTransValue[i]->setToolTip(QStringLiteral("Value of player (if known)..."));
        cboStar[i] = Named<QComboBox>(QStringLiteral("cboStar"), i, transfers);
        // The star choice is set by index elsewhere: 0 is N/A, 1 is Yes and 2 is No.
        cboStar[i]->addItems({kNA, QStringLiteral("Yes"), QStringLiteral("No")});
        club::InstallUpperCaseKeys(txtTransName[i]);
        // The player list takes the place of the number and name boxes.
        auto* who = new QHBoxLayout;
        who->addWidget(txtTransNo[i]);
        who->addWidget(txtTransName[i], 1);
        who->addWidget(cboTransPlayer[i], 1);
        tg->addWidget(cboTransAction[i], i, 0);
        // The number box, name box and player list share grid columns 1–2 through one layout.
        tg->addLayout(who, i, 1, 1, 2);
        tg->addWidget(cboTransTeam[i], i, 3);
        tg->addWidget(txtTransCash[i], i, 4);
        tg->addWidget(labTransValue[i], i, 5);
        tg->addWidget(cboStar[i], i, 6);
        ListSetByEveryLoad(cboTransAction[i]);
        ListSetByEveryLoad(cboTransPlayer[i]);
        ListSetByEveryLoad(cboTransTeam[i]);

        // Changes made by the program go through Select or SelectText, which block these signals.
        // So these handlers run only for the manager's picks, and loading calls
        // cboTransAction_Click itself.
        connect(cboTransAction[i], &QComboBox::currentIndexChanged, this, [this, i] { cboTransAction_Click(i); });
        connect(cboTransPlayer[i], &QComboBox::currentIndexChanged, this, [this, i] { cboTransPlayer_Click(i); });
    }
    labDeadLine = NewNamed<QLabel>(QStringLiteral("labDeadLine"), transfers);
    labDeadLine->setStyleSheet(QStringLiteral("font-weight: bold"));
    labDeadLine->setVisible(false);
    // The deadline label spans all seven columns under the last transfer row.
    tg->addWidget(labDeadLine, kTransferRows + 1, 0, 1, 7);
    right->addWidget(transfers);
    right->addStretch(1);
    columns->addLayout(right, 3);

    connect(cmdNonLeague, &QPushButton::clicked, this, [this] { cmdNonLeague_Click(); });
    // The filter is installed after every box exists, so each box reports entering and leaving to
    // eventFilter.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->installEventFilter(this);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void frmTab2::LoadOrders()
{
    // The team and player lists must be filled first, because LoadAuctionsAndTransfers picks
    // stored teams and players in them by text.
    FillTransferTeams();
    FillContractList();
    LoadAuctionsAndTransfers();
}

// Without an open team there are no orders to write.
void frmTab2::SaveOrders()
{
    if (!gTeamFile.isEmpty())
        SaveContractsAuctionsTransfers();
}

void frmTab2::ResetForm()
{
    TabForm::ResetForm();
    // Clearing the action tags makes the next load treat every transfer row as a fresh choice of
    // action.
    m_wagePlayer.fill(0);
    m_actionTag.fill(QString());
    DeadlinePassed = false;
    LoadingTransfers = false;
}

// The lists and orders are read once, when the form loads: coming back to it from the
// calculator neither adds the actions again nor throws away what the manager typed.
void frmTab2::Form_Activate()
{
    platform::DoEvents();
    platform::SetNormalPointer();
    club::SetStatus(QString());
    // The first offer box is enabled only when at least one contract is due.
    if (txtWageOffer[1]->isEnabled()) {
        txtWageOffer[1]->setFocus();
        txtWageOffer[1]->selectAll();
    }
}

// ---------------------------------------------------------------------------------------------
// Contracts

void frmTab2::FillContractList()
{
    // Contracts due are counted over the whole squad, starting at index 1, before rows are filled.
    int due = 0;
    for (std::size_t i = 1; i < gSquad.size(); ++i)
        if (ContractDue(gSquad[i]))
            ++due;
    // For example, 7 contracts due with 5 slots produces a warning that 7 need contracts and only
    // the first 5 can be negotiated.
    if (due > gWageSlots)
        platform::MsgBox(QStringLiteral("CLUB ACCOUNTANT\r\r") +
                             QStringLiteral("Excuse me Mr Manager I know you think I am a boring ") +
                             QStringLiteral("nerd but I think I should point out that we have a ") +
                             QStringLiteral("problem here...\r\r") + Num(due) +
                             QStringLiteral(" of your players are currently needing ") +
                             QStringLiteral("new contracts. You can only negotiate the first ") + Num(gWageSlots) +
                             QStringLiteral("!\r\rWe need to reach some accord ") +
                             QStringLiteral("before players start going out of contract!!"),
                         platform::vbInformation, gAppTitle);

    // Shown rows are capped by both the slot count and the number of built rows.
    const int rows = std::min(gWageSlots, kWageRows);
    int row = 0;
    // Due players take rows in squad order until the rows run out. Later due players get no row.
    for (std::size_t i = 1; i < gSquad.size() && row < rows; ++i) {
        PlayerRec& p = gSquad[i];
        if (!ContractDue(p))
            continue;
        ++row;
        m_wagePlayer[row] = static_cast<int>(i);
        labWagePlayer[row]->setText(p.DisplayText);
        labCurrentWage[row]->setText(Num(p.Wage) + QLatin1Char('/') + Num(p.ContractLength));
        // A contract with one session left shows orange.
        club::Paint(labCurrentWage[row], p.ContractLength == 1 ? club::Orange() : club::LightYellow());
        // The player's value is worked out first and then shown with one decimal as the base wage.
        DataCalcPlayerValue(p);
        labWageBase[row]->setText(QString::number(static_cast<double>(p.Value), 'f', 1));
        txtWageOffer[row]->setText(Num(p.WageOffer));
        txtWageOffer[row]->setEnabled(true);
        txtWageSession[row]->setText(Num(p.OfferLength));
        txtWageSession[row]->setEnabled(true);
        // The verdict is taken from the texts just put in the boxes, so it matches the stored
        // offer.
        CheckWageOffer(static_cast<int>(i), row);
        // This runs after CheckWageOffer, so it decides the dot's visibility in the end. An offer
        // of 0 for 0 sessions hides the dot.
        labChance[row]->setVisible(!(p.WageOffer == 0 && p.OfferLength == 0));
    }
    // At this point row holds the last filled row. With 3 rows filled, clearing starts at row 4,
    // and those rows get no player and disabled boxes.
    for (++row; row <= kWageRows; ++row) {
        m_wagePlayer[row] = 0;
        labWagePlayer[row]->clear();
        labCurrentWage[row]->clear();
        club::Paint(labCurrentWage[row], club::LightYellow());
        txtWageOffer[row]->clear();
        txtWageSession[row]->clear();
        txtWageOffer[row]->setToolTip(QString());
        club::Paint(txtWageOffer[row], club::WindowColour());
        txtWageOffer[row]->setEnabled(false);
        txtWageSession[row]->setEnabled(false);
        labChance[row]->setVisible(false);
    }
}

// The chance colour is always painted. When the verdict has no value, the dot's visibility, the
// tooltip and the offer colour are left as they were.
void frmTab2::CheckWageOffer(int squadIndex, int row)
{
    const club::WageVerdict v =
        club::CheckWageOffer(gSquad[static_cast<std::size_t>(squadIndex)], txtWageOffer[row]->text(),
                             txtWageSession[row]->text());
    club::Paint(labChance[row], v.chance);
    if (v.noValue)
        return;
    club::ShowVisible(labChance[row], v.chanceVisible);
    txtWageOffer[row]->setToolTip(v.tooltip);
    club::Paint(txtWageOffer[row], v.belowMinimum ? club::Orange() : club::WindowColour());
}

void frmTab2::ValidateWageRow(int row, QLineEdit* box)
{
    // An emptied box becomes "0". Only rows tied to a player (m_wagePlayer not 0) are checked
    // again.
    if (box->text().isEmpty())
        box->setText(QStringLiteral("0"));
    if (m_wagePlayer[row] != 0)
        CheckWageOffer(m_wagePlayer[row], row);
}

void frmTab2::txtWageOffer_Validate(int row) { ValidateWageRow(row, txtWageOffer[row]); }

void frmTab2::txtWageSession_Validate(int row) { ValidateWageRow(row, txtWageSession[row]); }

// ---------------------------------------------------------------------------------------------
// Auctions and transfers

void frmTab2::FillTransferTeams()
{
    QStringList players;
    for (std::size_t i = 1; i < gSquad.size(); ++i)
        players << gSquad[i].DisplayText;
    for (int r = 1; r <= kTransferRows; ++r) {
        SetItems(cboTransPlayer[r], players);
        Select(cboTransPlayer[r], -1);
        const QSignalBlocker quiet(cboTransTeam[r]);
        cboTransTeam[r]->clear();
        // NON-LEAGUE is always the first team and carries data 0. A league team carries its
        // number, or 0 when the number list is shorter than the name list.
        cboTransTeam[r]->addItem(QStringLiteral("NON-LEAGUE"), 0);
        for (std::size_t t = 1; t < gLeagueTeamNames.size(); ++t)
            cboTransTeam[r]->addItem(gLeagueTeamNames[t], t < gLeagueTeamNos.size() ? gLeagueTeamNos[t] : 0);
        // No team is selected until a stored order names one.
        cboTransTeam[r]->setCurrentIndex(-1);
    }
}

void frmTab2::LoadAuctionsAndTransfers()
{
    // While this flag is set, cboTransAction_Click neither moves the focus nor looks up player
    // values.
    LoadingTransfers = true;
    m_keptPurchase.fill({});
    const std::vector<club::AuctionBid> bids = club::ReadAuctionBids(gTeamFile);
    // Element 0 of the read bids is unused. The loop stops at the shorter of the rows and the
    // stored bids.
    for (int i = 1; i <= kAuctionRows && i < static_cast<int>(bids.size()); ++i) {
        txtAuctionNo[i]->setText(bids[i].no);
        txtAuctionBid[i]->setText(bids[i].bid);
        txtAuctionName[i]->setText(bids[i].name);
        SelectText(cboUnconditional[i], bids[i].unconditional);
    }

    // The session number comes from the team file, with 1 as the default.
    const int session = vb::ClampToInt(vb::Val(IniRead(gTeamFile, QStringLiteral("Team"), QStringLiteral("SessionNo"), 1)));
    const club::Deadline deadline = club::DeadlineRule(session, gTransferDeadline);
    // Only InForce counts as passed. Any state other than Open shows the label, but buying is
    // barred only in InForce.
    DeadlinePassed = deadline == club::Deadline::InForce;
    labDeadLine->setText(club::DeadlineText(deadline));
    labDeadLine->setVisible(deadline != club::Deadline::Open);

    const std::vector<club::TransferOrder> orders = club::ReadTransferOrders(gTeamFile);
    for (int i = 1; i <= kTransferRows && i < static_cast<int>(orders.size()); ++i) {
        const club::TransferOrder& o = orders[i];
        // Buy is left out of the action list after the deadline, and a stored Buy is shown as
        // None.
        QStringList actions{QStringLiteral("None")};
        if (!DeadlinePassed)
            actions << QStringLiteral("Buy");
        actions << QStringLiteral("Sell");
        SetItems(cboTransAction[i], actions);
        QString action = o.action;
        if (action == QLatin1String("Buy") && DeadlinePassed)
            action = QStringLiteral("None");
        SelectText(cboTransAction[i], action);
        // The selection was made with the signal blocked, so the handler is called here to set up
        // the row's boxes.
        cboTransAction_Click(i);

        // The code follows what the list shows, not the stored action, so a Buy turned into None
        // fills nothing.
        const QString shown = cboTransAction[i]->currentText();
        if (shown == QLatin1String("Buy")) {
            const club::BoughtPlayer bought = club::ReadBuyPlayer(o.player);
            txtTransNo[i]->setText(bought.whole ? QString() : Num(bought.number));
            txtTransName[i]->setText(bought.name);
            // A stored purchase read as whole leaves the number box empty. Its stored text is kept
            // with the shown name so that saving can write it back unchanged.
            if (bought.whole)
                m_keptPurchase[i] = {o.player, txtTransName[i]->text()};
            ShowStoredTeam(i, o.team);
            txtTransCash[i]->setText(o.cash);
        } else if (shown == QLatin1String("Sell")) {
            PlayerRec player;
            const bool found = DataGetPlayer(PlayerReferenceNo(o.player), player);
            if (found)
                SelectText(cboTransPlayer[i], player.DisplayText);
            else
                Select(cboTransPlayer[i], -1);
            ShowStoredTeam(i, o.team);
            txtTransCash[i]->setText(o.cash);
            if (found) {
                // Only a player at star level can be sold if he turns star. Otherwise N/A is
                // shown; a stored "Yes" selects 1 and anything else selects 2.
                const bool mayTurnStar = player.Level >= club::kStarLevel;
                cboStar[i]->setEnabled(mayTurnStar);
                Select(cboStar[i], !mayTurnStar ? 0 : o.sellIfStar == QLatin1String("Yes") ? 1 : 2);
            }
        }
        // With setStar false, a Sell row gets its value and, after the deadline, its fixed cash,
        // while the stored star choice stays.
        ShowTransferPlayer(i, false);
    }
    // From here on, leaving a box runs its check.
    Tag = QStringLiteral("Loaded");
    platform::DoEvents();
    LoadingTransfers = false;
}

void frmTab2::ShowStoredTeam(int row, const QString& team)
{
    const QSignalBlocker quiet(cboTransTeam[row]);
    ComboShowStored(team, cboTransTeam[row]);
}

void frmTab2::cboTransAction_Click(int row)
{
    // A list with nothing selected gives an empty action, which is handled like None.
    const QString action = cboTransAction[row]->currentIndex() < 0 ? QString() : cboTransAction[row]->currentText();
    // Choosing the action the row already had keeps what was typed. Only a change of action resets
    // the row's boxes.
    const QString previous = m_actionTag[row];
    if (action == QLatin1String("None") || action.isEmpty()) {
        cboTransPlayer[row]->setVisible(false);
        Select(cboTransPlayer[row], -1);
        txtTransNo[row]->setVisible(true);
        txtTransName[row]->setVisible(true);
        txtTransNo[row]->setText(kNA);
        txtTransName[row]->setText(kNA);
        txtTransCash[row]->setText(kNA);
        labTransValue[row]->setText(kNA);
        Select(cboTransTeam[row], -1);
        for (QWidget* w : std::initializer_list<QWidget*>{txtTransNo[row], txtTransName[row], cboTransTeam[row],
                                                          txtTransCash[row]})
            w->setEnabled(false);
        Select(cboStar[row], 0);
        cboStar[row]->setEnabled(false);
    } else if (action == QLatin1String("Buy")) {
        if (previous != QLatin1String("Buy")) {
            cboTransPlayer[row]->setVisible(false);
            Select(cboTransPlayer[row], -1);
            txtTransNo[row]->setVisible(true);
            txtTransName[row]->setVisible(true);
            txtTransNo[row]->clear();
            txtTransName[row]->clear();
            txtTransCash[row]->clear();
            labTransValue[row]->setText(kNA);
            for (QWidget* w : std::initializer_list<QWidget*>{txtTransNo[row], txtTransName[row], cboTransTeam[row],
                                                              txtTransCash[row]})
                w->setEnabled(true);
            Select(cboStar[row], 0);
            cboStar[row]->setEnabled(false);
        }
        // The focus moves only when the manager picks the action, not during loading.
        if (!LoadingTransfers)
            txtTransNo[row]->setFocus();
    } else if (action == QLatin1String("Sell")) {
        if (previous != QLatin1String("Sell")) {
            cboTransPlayer[row]->setVisible(true);
            txtTransNo[row]->setVisible(false);
            txtTransName[row]->setVisible(false);
            txtTransNo[row]->clear();
            txtTransName[row]->clear();
            labTransValue[row]->clear();
            txtTransCash[row]->clear();
            for (QWidget* w : std::initializer_list<QWidget*>{txtTransNo[row], txtTransName[row], cboTransTeam[row],
                                                              txtTransCash[row]})
                w->setEnabled(true);
            Select(cboStar[row], 0);
            cboStar[row]->setEnabled(true);
        }
        if (!LoadingTransfers)
            cboTransPlayer[row]->setFocus();
    } else {
        // Any other action leaves the row and its tag untouched.
        return;
    }
    m_actionTag[row] = action;
    // During loading, LoadAuctionsAndTransfers calls ShowTransferPlayer itself once the stored
    // cash is in place.
    if (!LoadingTransfers)
        ShowTransferPlayer(row, false);
}

// setStar true resets the star choice to No for a star-level player and to N/A otherwise. setStar
// false keeps the current choice.
void frmTab2::ShowTransferPlayer(int row, bool setStar)
{
    // Read-only is cleared first, so only a Sell row after the deadline ends up locked. Every
    // other row returns editable.
    txtTransCash[row]->setReadOnly(false);
    if (cboTransAction[row]->currentText() != QLatin1String("Sell") || cboTransPlayer[row]->currentIndex() < 0)
        return;
    const club::PlayerWorth worth = club::LookUpWorth(PlayerReferenceNo(cboTransPlayer[row]->currentText()));
    const std::optional<float> value = club::SaleValue(worth, DeadlinePassed);
    if (!value) {
        // When no value is found, the status shows why, and the value and cash are left as they
        // were.
        club::SetStatus(worth.failure);
        return;
    }
    labTransValue[row]->setText(vb::StrSingle(*value));
    if (DeadlinePassed) {
        // After the deadline a sale goes at that price.
        txtTransCash[row]->setText(club::SaleCash(*value));
        txtTransCash[row]->setReadOnly(true);
    } else if (txtTransCash[row]->text().isEmpty()) {
        txtTransCash[row]->setText(club::SaleCash(*value));
    }
    if (setStar) {
        const bool mayTurnStar = worth.player->Level >= club::kStarLevel;
        Select(cboStar[row], mayTurnStar ? 2 : 0);
        cboStar[row]->setEnabled(mayTurnStar);
    }
    club::SetStatus(QString());
}

void frmTab2::txtTransNo_Validate(int row) { ShowTransferPlayer(row, true); }

void frmTab2::cboTransPlayer_Click(int row) { ShowTransferPlayer(row, true); }

void frmTab2::cmdNonLeague_Click() { frmNonLeague::ShowCalculator(); }

void frmTab2::SaveContractsAuctionsTransfers()
{
    // The box being edited is checked first; for example, an emptied offer becomes "0" before it
    // is written.
    FinishEditing();
    // Each list starts with one empty element so that element i is row i.
    std::vector<club::WageOrder> wages(1);
    for (int i = 1; i <= kWageRows; ++i) {
        const int player = m_wagePlayer[i];
        if (player == 0) {
            // A row with no player still takes its place, as an empty order.
            wages.push_back({});
            continue;
        }
        wages.push_back({club::PlayerReference(labWagePlayer[i]->text()), txtWageOffer[i]->text(),
                         txtWageSession[i]->text()});
        // The offer is also put on the player's squad record.
        club::SetWageOffer(gSquad[static_cast<std::size_t>(player)], txtWageOffer[i]->text(), txtWageSession[i]->text());
    }
    // For example, with 3 slots and 5 rows, the list of 6 elements is cut to 4, dropping rows 4
    // and 5.
    wages.resize(static_cast<std::size_t>(std::min(gWageSlots, kWageRows)) + 1);
    club::SaveWageOrders(gTeamFile, wages);

    std::vector<club::AuctionBid> bids(1);
    // Bids are written only up to the smaller of the auction slots and the built rows.
    for (int i = 1; i <= std::min(gAuctionSlots, kAuctionRows); ++i)
        bids.push_back({txtAuctionNo[i]->text(), txtAuctionBid[i]->text(), txtAuctionName[i]->text(),
                        cboUnconditional[i]->currentText()});
    club::SaveAuctionBids(gTeamFile, bids);

    std::vector<club::TransferOrder> orders(1);
    for (int i = 1; i <= std::min(gTransferSlots, kTransferRows); ++i) {
        club::TransferOrder o;
        o.action = cboTransAction[i]->currentText();
        const KeptPurchase& kept = m_keptPurchase[i];
        // The stored purchase text is reused only while the row is still Buy, the number box is
        // empty and the name is unchanged. Otherwise the text is rebuilt from the boxes.
        if (o.action == QLatin1String("Buy") && !kept.stored.isEmpty() && txtTransNo[i]->text().isEmpty() &&
            txtTransName[i]->text() == kept.shown)
            o.player = kept.stored;
        else if (o.action == QLatin1String("Buy"))
            o.player = club::BuyPlayerText(txtTransNo[i]->text(), txtTransName[i]->text());
        else if (o.action == QLatin1String("Sell"))
            o.player = club::PlayerReference(cboTransPlayer[i]->currentText());
        // Star, team and cash are written for every action, including None rows, whose boxes hold
        // N/A.
        o.sellIfStar = cboStar[i]->currentText();
        o.team = cboTransTeam[i]->currentText();
        o.cash = txtTransCash[i]->text();
        orders.push_back(o);
    }
    club::SaveTransferOrders(gTeamFile, orders);
    // With Tag no longer "Loaded", leaving a box stops running checks.
    Tag = QStringLiteral("Saved");
    platform::DoEvents();
}

// ---------------------------------------------------------------------------------------------
// Entering and leaving the boxes

bool frmTab2::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a box always runs GotFocus. Leaving runs its check only once loading has finished.
    const club::BoxFocus focus = club::BoxFocusEvent(watched, event);
    if (focus == club::BoxFocus::Entered)
        GotFocus(static_cast<QLineEdit*>(watched));
    else if (focus == club::BoxFocus::Left && Tag == QLatin1String("Loaded"))
        Validate(static_cast<QLineEdit*>(watched));
    // The event is passed on, so the base filter still sees it.
    return TabForm::eventFilter(watched, event);
}

// Every box selects its text when entered; the transfer number and cash lose any colour.
void frmTab2::GotFocus(QLineEdit* box)
{
    box->selectAll();
    for (int i = 1; i <= kTransferRows; ++i)
        if (box == txtTransNo[i] || box == txtTransCash[i])
            club::Paint(box, club::WindowColour());
}

void frmTab2::Validate(QLineEdit* box)
{
    // The check is chosen by which box was left. Boxes not matched here, such as the auction
    // number and bid or the transfer cash, have no check.
    for (int i = 1; i <= kWageRows; ++i) {
        if (box == txtWageOffer[i])
            return txtWageOffer_Validate(i);
        if (box == txtWageSession[i])
            return txtWageSession_Validate(i);
    }
    for (int i = 1; i <= kAuctionRows; ++i)
        if (box == txtAuctionName[i])
            return box->setText(platform::ToUpperCp1252(box->text()));
    for (int i = 1; i <= kTransferRows; ++i) {
        if (box == txtTransName[i])
            return box->setText(platform::ToUpperCp1252(box->text()));
        if (box == txtTransNo[i])
            return txtTransNo_Validate(i);
    }
}

// Leaving the tab leaves the box being edited: its check runs before the orders are written.
void frmTab2::FinishEditing()
{
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // Only a box inside this tab is checked, and only once the orders are loaded.
    if (box && isAncestorOf(box) && Tag == QLatin1String("Loaded"))
        Validate(box);
}
