/*
 * Builds test players and picked teams. SquadMember fills a record with the values every test
 * squad shares, and SquadLine formats that record through the program's own squad-line writer.
 * TeamString packs pairs of squad number and line, and PickEleven puts players on a selection
 * board by dragging and dropping them, as a manager would.
 */
#include "support/Squads.h"

#include "core/SquadStore.h"
#include "core/VbConv.h"
#include "match/SelectionBoard.h"

#include <QStringList>

TestPlayer TestPlayer::SquadMember(int no, const QString& name)
{
    TestPlayer p(no);
    p.m_rec.Name = name;
    p.m_rec.Age = 25;
    p.m_rec.PlayerType = QStringLiteral("----");
    p.m_rec.Played = 10;
    p.m_rec.Wage = 10;
    p.m_rec.ContractLength = 10;
    p.m_rec.CareerPlayed = 50;
    p.m_rec.Nation = QStringLiteral("ENG");
    p.m_rec.BWCR = QStringLiteral("10/10");
    p.m_rec.Discovered = QStringLiteral("No");
    p.m_rec.Column30 = QStringLiteral("No");
    p.m_rec.RiseFade = QStringLiteral("N");
    p.m_rec.XMarker = QStringLiteral("No");
    return p;
}

// The leading :: calls the global SquadLine on the record rather than this member.
QString TestPlayer::SquadLine() const { return ::SquadLine(m_rec) + QLatin1Char('\n'); }

QString TeamString(std::initializer_list<std::pair<int, int>> entries)
{
    QString team;
    for (const auto& [no, line] : entries)
        team += QStringLiteral("%1%2").arg(no, 2, 10, QLatin1Char('0')).arg(line);
    return team;
}

namespace {
void Drop(match::SelectionBoard& board, int no, int line, int slot)
{
    QString text;
    // The search starts at index 1, so entry 0 is never matched. If no entry has this number, the
    // text stays empty.
    for (std::size_t i = 1; i < board.Squad.size(); ++i)
        if (board.Squad[i].PlayerNo == no)
            text = board.Squad[i].LongText;
    // The drag carries the player's long text from the squad list, and the drop places it at the
    // given line and slot.
    board.StartDrag(match::BoardPlace{match::kSquadList, 0}, text);
    board.DropPlayer(match::BoardPlace{match::kSquadList, 0}, match::BoardPlace{line, slot});
}
} // namespace

void PickEleven(match::SelectionBoard& board, const QString& formation, int substitute)
{
    QStringList parts = formation.split(QLatin1Char('-'));
    const bool sweeper = parts.first() == QLatin1String("SW");
    if (sweeper)
        parts.removeFirst();
    Drop(board, 1, match::kGK, 0);
    if (sweeper)
        Drop(board, 2, match::kSW, 0);
    // Squad numbers where each line starts. For "SW-3-4-2", the sweeper is removed first, leaving
    // defenders 3-5 in slots 0-2, midfielders 8-11 and forwards 13-14. For "4-4-2" there is no
    // sweeper, so number 2 is never picked.
    const int firsts[] = {3, 8, 13};
    const int lines[] = {match::kDF, match::kMF, match::kFW};
    for (int k = 0; k < 3 && k < parts.size(); ++k)
        for (int i = 0; i < parts[k].toInt(); ++i)
            Drop(board, firsts[k] + i, lines[k], i);
    if (substitute)
        Drop(board, substitute, match::kSub, 0);
}
