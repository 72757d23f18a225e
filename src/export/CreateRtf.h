#pragma once
// Filling the pages of the orders document (".Rtf") with the session's orders.
#include <QString>

class OrdersDocument;
struct MatchOrders;
struct SessionOrders;

// Every tag of the club pages (or of the international page) and the match blocks.
void GenerateRtfPages(OrdersDocument& document, const SessionOrders& orders);
// One match block (club) or the team sheet of the international page.
void GenerateRtfMatch(OrdersDocument& document, const SessionOrders& orders, const MatchOrders& match);
// Blanks the block of a match the session does not play.
void ClearRtfMatch(OrdersDocument& document, int matchNo);
// The tags of a club match block: those both fill (or blank).
extern const int kMatchBlockTags;
// "RETURN : " address and contact line defaults of the league settings file.
QString DefaultReturnAddress();
QString DefaultContactLine();
