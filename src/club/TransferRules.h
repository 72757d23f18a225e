#pragma once
// The rules of the Contracts, Auctions & Transfers tab apart from its widgets: the chance that a
// player accepts a wage offer, the transfer deadline, what a sold player fetches, the non-league
// value, and the tab's orders in the team file ("Wages", "Auction", "Transfers"). The session
// reset reads the wage and sale orders back through the readers here.
#include "core/Records.h"

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

namespace club {

// ---- Contracts ----

// What a wage offer shows on its row.
struct WageVerdict {
    // The player's age or value is 0: nothing can be worked out. The indicator shows the "no
    // value" colour; the tooltip and the offer's colour stay as they were.
    bool noValue = false;
    int percent = 0;           // the chance of acceptance, 2..90
    QColor chance;             // the indicator's colour
    bool chanceVisible = true; // hidden while both offer and length are 0
    int minimum = 0;
    QString tooltip;           // of the offer box
    bool belowMinimum = false; // the offer box is marked
};

// Offer and Length are the texts of the row's two boxes.
WageVerdict CheckWageOffer(const PlayerRec& player, const QString& offer, const QString& length);
// Red through yellow to green as the chance (2..90) grows.
QColor ChanceColour(int percent);
// The colour of an indicator whose offer cannot be judged.
QColor NoValueColour();
// What a player in his last session accepts at once: three times his value, rounded half to
// even, plus 1 unless that is whole.
int WillAcceptWage(float value);

// One row of section "Wages"; an empty row has three empty texts.
struct WageOrder {
    QString player;  // the player's reference (his number first)
    QString offer;
    QString length;
};
void SaveWageOrders(const QString& teamFile, const std::vector<WageOrder>& rows);
// Rows 1..gWageSlots (element 0 unused).
std::vector<WageOrder> ReadWageOrders(const QString& teamFile);
// An offer's boxes into the player's record.
void SetWageOffer(PlayerRec& player, const QString& offer, const QString& length);

// ---- Auctions and transfers ----

enum class Deadline { Open, LastSession, InForce };
Deadline DeadlineRule(int sessionNo, int transferDeadline);
// The deadline label's text; "" when it stays hidden.
QString DeadlineText(Deadline deadline);

struct AuctionBid {
    QString no, bid, name, unconditional;
};
struct TransferOrder {
    QString action;      // "None", "Buy", "Sell" or ""
    QString player;      // as stored (see BuyPlayerText, and a sale's player reference)
    QString team;        // "" on a purchase or sale keeps the stored team
    QString cash;
    QString sellIfStar;  // written for a sale only
};
// Rows 1..n of each list (element 0 unused).
void SaveAuctionBids(const QString& teamFile, const std::vector<AuctionBid>& bids);
void SaveTransferOrders(const QString& teamFile, const std::vector<TransferOrder>& orders);
std::vector<AuctionBid> ReadAuctionBids(const QString& teamFile);
std::vector<TransferOrder> ReadTransferOrders(const QString& teamFile);

// A purchase names the player by his number padded to three characters, then his name.
QString BuyPlayerText(const QString& number, const QString& name);
struct BoughtPlayer {
    int number = 0;
    QString name;
    // The stored text does not start the way BuyPlayerText writes one (a number, then blanks to
    // three characters): it is all in the name, and should be written back as it was.
    bool whole = false;
};
// The number is in the first three characters, so three digits come back whole.
BoughtPlayer ReadBuyPlayer(const QString& stored);
// The squad number of the player an order sells; 0 for any other order.
int SoldPlayerNo(const TransferOrder& order);

// The player's value by age, position and level, with the lookup failure that stops it.
struct PlayerWorth {
    std::optional<PlayerRec> player;
    AgeRec age;
    PositionRec position;
    QString failure;  // the status text of the first lookup that failed
};
PlayerWorth LookUpWorth(int playerNo);
// What a sold player fetches: his level-based value (halved after the deadline) less the wage
// still owed on his contract. Nothing when a lookup fails.
std::optional<float> SaleValue(const PlayerWorth& worth, bool deadlinePassed);
// The cash of a sale: the value to the nearest whole number, halves away from zero.
QString SaleCash(float value);
// Players of this level or more may turn star: a sale says whether it stands then.
constexpr int kStarLevel = 12;

// ---- Non-league calculator ----
int NonLeagueValue(int ageFactor, int level, bool keeperOrSweeper);

} // namespace club
