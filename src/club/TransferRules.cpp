/*
 * The rules behind the contract, transfer and non-league calculator controls: a wage offer's
 * chance of acceptance and its colour, the state of the transfer deadline, row-by-row reading and
 * writing of the Wages, Auction and Transfers sections, and a player's sale value from looked-up
 * age and position factors. Each row list keeps element 0 unused, so that index i matches the key
 * suffix i. The Read functions return lists of that shape, and the Save functions start at element
 * 1.
 */
#include "club/TransferRules.h"

#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LoadSaveIni.h"
#include "core/PlayerValues.h"
#include "core/SquadStore.h"
#include "core/VbConv.h"

#include <QRegularExpression>
#include <cmath>

namespace club {

namespace {

// Example: Key("WagePlayer", 3) gives "WagePlayer3".
QString Key(const char* name, int row) { return QString::fromLatin1(name) + QString::number(row); }

// A number as the program writes one into a text: a leading blank where a sign would be.
QString SignedText(int value) { return (value >= 0 ? QStringLiteral(" ") : QString()) + QString::number(value); }

// Narrowing to float keeps the offer arithmetic in single precision.
float ValSingle(const QString& text) { return static_cast<float>(vb::Val(text)); }

} // namespace

// ---------------------------------------------------------------------------------------------
// Contracts

QColor ChanceColour(int percent)
{
    // Up to 45 the colour runs from red towards yellow by raising green, and above 45 it runs on
    // to green by lowering red. For example, 30 gives (255,170,0), 60 gives (170,255,0) and 90
    // gives (0,255,0).
    if (percent <= 45)
        return QColor(255, static_cast<int>(std::floor(percent / 45.0 * 255.0)), 0);
    return QColor(static_cast<int>(std::floor((90 - percent) / 45.0 * 255.0)), 255, 0);
}

QColor NoValueColour() { return QColor(255, 255, 0); }

int WillAcceptWage(float value)
{
    const float triple = value * 3.0f;
    // The tripled value is rounded half to even, and 1 is added when it was not whole. Value 10.2
    // gives 30.6, which rounds to 31 and becomes 32; value 10 gives exactly 30.
    return vb::ClampToInt(vb::RoundHalfEven(triple)) + (vb::IsWhole(triple) ? 0 : 1);
}

WageVerdict CheckWageOffer(const PlayerRec& player, const QString& offer, const QString& length)
{
    WageVerdict v;
    const float L = ValSingle(length);
    const float O = ValSingle(offer);
    const float A = static_cast<float>(player.Age);
    const float V = player.Value;
    const float W = static_cast<float>(player.Wage);
    // Tested before dividing: an age or value of 0 has no answer.
    if (A == 0.0f || V == 0.0f) {
        v.noValue = true;
        v.chance = NoValueColour();
        return v;
    }
    // Length 9 gives x = 0, so e = 0 and f = 1. Length 12 gives 3, which is capped to 1. Length 5
    // gives -4, and fabs makes that 4.
    float x = static_cast<float>(vb::RoundHalfEven(L - 9.0f));
    if (x > 1.0f)
        x = 1.0f;
    const float e = L * (22.0f / A) * std::fabs(x);
    const float b = 1.0f + (34.0f - A) / 400.0f;
    const float f = std::pow(b, e);
    // Worked example: age 22 and length 10 give x = 1, e = 10, b = 1.03 and f ≈ 1.344. With value
    // 20, offer 10 and wage 15, r ≈ 0.372 and s ≈ 0.322, which makes 32%.
    const float r = O / (f * V);
    float s = (O - W) / 100.0f + r;
    // A length or age far out of the tables overflows: no answer either.
    if (!std::isfinite(f) || !std::isfinite(s) || f * V == 0.0f) {
        v.noValue = true;
        v.chance = NoValueColour();
        return v;
    }
    // Capping keeps the percent between 2 and 90, so ChanceColour's components stay within 0 to
    // 255.
    if (s >= 0.9f)
        s = 0.9f;
    if (s < 0.02f)
        s = 0.02f;
    v.percent = vb::ClampToInt(vb::RoundHalfEven(s * 100.0f));
    v.chance = ChanceColour(v.percent);
    // The chance is hidden only when the offer and the length are both 0.
    v.chanceVisible = !(O == 0.0f && L == 0.0f);
    v.minimum = MinimumWage(V);
    v.tooltip = QStringLiteral("Wage that you are offering... (Minimum: ") + SignedText(v.minimum) + QStringLiteral("k)");
    // The wage the player will accept is shown only in his contract's last session.
    if (player.ContractLength == 1)
        v.tooltip += QStringLiteral(" (Will accept: ") + SignedText(WillAcceptWage(V)) + QStringLiteral("k)");
    // An offer of 0 is never flagged as below the minimum.
    v.belowMinimum = O != 0.0f && O < static_cast<float>(v.minimum);
    return v;
}

void SaveWageOrders(const QString& teamFile, const std::vector<WageOrder>& rows)
{
    const IniSection wages(teamFile, QStringLiteral("Wages"));
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        wages.Write(Key("WagePlayer", row), rows[i].player);
        wages.Write(Key("WageOffer", row), rows[i].offer);
        wages.Write(Key("WageSession", row), rows[i].length);
    }
}

std::vector<WageOrder> ReadWageOrders(const QString& teamFile)
{
    const IniSectionReader wages(teamFile, QStringLiteral("Wages"));
    // Element 0 is a placeholder, so row n of the file lands at index n.
    std::vector<WageOrder> rows(1);
    for (int row = 1; row <= gWageSlots; ++row)
        rows.push_back({wages.Read(Key("WagePlayer", row)), wages.Read(Key("WageOffer", row)),
                        wages.Read(Key("WageSession", row))});
    return rows;
}

void SetWageOffer(PlayerRec& player, const QString& offer, const QString& length)
{
    // Text that does not round to a representable integer is stored as 0.
    player.WageOffer = vb::ToInteger(vb::RoundHalfEven(vb::Val(offer))).value_or(0);
    player.OfferLength = vb::ToInteger(vb::RoundHalfEven(vb::Val(length))).value_or(0);
}

// ---------------------------------------------------------------------------------------------
// Auctions and transfers

Deadline DeadlineRule(int sessionNo, int transferDeadline)
{
    // Example with deadline 10: session 9 is Open, session 10 is LastSession and session 11 is
    // InForce.
    if (sessionNo > transferDeadline)
        return Deadline::InForce;
    return sessionNo == transferDeadline ? Deadline::LastSession : Deadline::Open;
}

QString DeadlineText(Deadline deadline)
{
    switch (deadline) {
    case Deadline::InForce: return QStringLiteral("Transfer deadline - now in force !!");
    case Deadline::LastSession: return QStringLiteral("Last session before deadline !!!");
    case Deadline::Open: break;
    }
    return QString();
}

void SaveAuctionBids(const QString& teamFile, const std::vector<AuctionBid>& bids)
{
    const IniSection auction(teamFile, QStringLiteral("Auction"));
    for (std::size_t i = 1; i < bids.size(); ++i) {
        const int row = static_cast<int>(i);
        auction.Write(Key("AuctionNo", row), bids[i].no);
        auction.Write(Key("AuctionBid", row), bids[i].bid);
        auction.Write(Key("AuctionName", row), bids[i].name);
        auction.Write(Key("AuctionUnconditional", row), bids[i].unconditional);
    }
}

void SaveTransferOrders(const QString& teamFile, const std::vector<TransferOrder>& orders)
{
    const IniSection transfers(teamFile, QStringLiteral("Transfers"));
    for (std::size_t i = 1; i < orders.size(); ++i) {
        const int row = static_cast<int>(i);
        const TransferOrder& o = orders[i];
        // The stored action is cut to 18 characters.
        transfers.Write(Key("TransferAction", row), o.action.left(18));
        transfers.Write(Key("TransferPlayer", row), o.player);
        // Other rows leave the star choice of an earlier sale as it was.
        if (o.action == QLatin1String("Sell"))
            transfers.Write(Key("SellIfStar", row), o.sellIfStar);
        transfers.Write(Key("TransferTeam", row), o.team);
        transfers.Write(Key("TransferCash", row), o.cash);
    }
}

std::vector<AuctionBid> ReadAuctionBids(const QString& teamFile)
{
    const IniSectionReader auction(teamFile, QStringLiteral("Auction"));
    std::vector<AuctionBid> bids(1);
    for (int row = 1; row <= gAuctionSlots; ++row)
        bids.push_back({auction.Read(Key("AuctionNo", row)), auction.Read(Key("AuctionBid", row)),
                        auction.Read(Key("AuctionName", row)),
                        auction.Read(Key("AuctionUnconditional", row), QStringLiteral("No"))});
    return bids;
}

std::vector<TransferOrder> ReadTransferOrders(const QString& teamFile)
{
    const IniSectionReader transfers(teamFile, QStringLiteral("Transfers"));
    std::vector<TransferOrder> orders(1);
    // A row with no action reads as "None", and a missing star choice reads as "No".
    for (int row = 1; row <= gTransferSlots; ++row)
        orders.push_back({transfers.Read(Key("TransferAction", row), QStringLiteral("None")),
                          transfers.Read(Key("TransferPlayer", row)), transfers.Read(Key("TransferTeam", row)),
                          transfers.Read(Key("TransferCash", row)),
                          transfers.Read(Key("SellIfStar", row), QStringLiteral("No"))});
    return orders;
}

// The number is padded to three characters, so "7" and "R ADAMS" give "7  R ADAMS". ReadBuyPlayer
// splits the text back at the same place.
QString BuyPlayerText(const QString& number, const QString& name) { return number.leftJustified(3) + name; }

BoughtPlayer ReadBuyPlayer(const QString& stored)
{
    // Anything else in the first three characters (a name typed by hand, say) would be read as
    // number 0 and the name cut short.
    static const QRegularExpression ownForm(QStringLiteral("^[0-9]{0,3} *$"));
    if (!ownForm.match(stored.left(3)).hasMatch())
        return {0, stored, true};
    // "7  R ADAMS" gives 7 and "R ADAMS". A blank number part gives 0.
    return {vb::ToInteger(vb::RoundHalfEven(vb::Val(stored.left(3)))).value_or(0), stored.mid(3)};
}

int SoldPlayerNo(const TransferOrder& order)
{
    // Only a sale names a player; every other action gives 0.
    return order.action == QLatin1String("Sell") ? PlayerReferenceNo(order.player) : 0;
}

PlayerWorth LookUpWorth(int playerNo)
{
    PlayerWorth w;
    PlayerRec player;
    // Each lookup stops at the first failure. The player is then left empty, so SaleValue returns
    // nothing for it.
    if (!DataGetPlayer(playerNo, player)) {
        w.failure = QStringLiteral("Internal lookup failure on selected player...");
        return w;
    }
    if (!DataGetAge(player.Age, w.age)) {
        w.failure = QStringLiteral("Internal lookup failure on player age...");
        return w;
    }
    if (!DataGetPosition(player.Position, w.position)) {
        w.failure = QStringLiteral("Internal lookup failure on player position...");
        return w;
    }
    w.player = player;
    return w;
}

std::optional<float> SaleValue(const PlayerWorth& worth, bool deadlinePassed)
{
    if (!worth.player)
        return std::nullopt;
    const PlayerRec& p = *worth.player;
    // Example: age factor 2, transfer factor 1.5 and level 10 give 30, or 15 once the deadline has
    // passed. Wage 3 times contract length 2 is then subtracted, which gives 9. The result can be
    // negative.
    float value = static_cast<float>(worth.age.ValueFactor) * worth.position.TransferFactor * static_cast<float>(p.Level);
    if (deadlinePassed)
        value *= 0.5f;
    return value - static_cast<float>(p.Wage) * static_cast<float>(p.ContractLength);
}

QString SaleCash(float value) { return QString::number(vb::RoundToInt64(value)); }

// ---------------------------------------------------------------------------------------------
// Non-league calculator

int NonLeagueValue(int ageFactor, int level, bool keeperOrSweeper)
{
    // Keepers and sweepers count double: level 5 with age factor 3 gives 30 instead of 15.
    return keeperOrSweeper ? 2 * level * ageFactor : level * ageFactor;
}

} // namespace club
