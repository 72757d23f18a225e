#pragma once
// The shipped league settings, a small team file and a squad built in code: the ground every
// Match tab test stands on.
#include "core/Gafferly.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/SquadStore.h"
#include "match/SelectionBoard.h"
#include "support/ScriptedModal.h"
#include "support/Squads.h"
#include "support/TestEnv.h"

#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

struct MatchEnv : TestEnv {
    // Team values of the file: our position 5 in division 2, session 4, derbies with UNITED
    // and City.
    static constexpr const char* kTeam =
        "[Team]\nTeamName=ROVERS\nDivision=2\nLeaguePos=5\nSessionNo=4\nMPS=30\nDiscovered=0\n"
        "Derby1=UNITED\nDerby2=City\nWeatherTemp=Mild\nWeatherWind=Calm\n";

    MatchEnv()
    {
        CopyDataFile("Gafferly.Ini");
        SetUserSetting("Settings", "UserName", "Alan Smith");
        EXPECT_TRUE(InitSettings());
        EXPECT_TRUE(DataOpenTables());
        gSessionNo = 4;
        gMatchNo = 1;
        gTeamFile = Path("team.Vyd");
        WriteFile("team.Vyd", kTeam);
    }

    static PlayerRec& Add(int no, const QString& name, const QString& position, int level,
                          const QString& category = "P", const QString& type = "----",
                          const QString& bwcr = "10/10")
    {
        PlayerRec p = TestPlayer(no).Name(name).Age(24).Levels(level).Category(category).Position(position).Type(type)
                          .Bwcr(bwcr).RiseFade("N").XMarker("No").Discovered("No").Nation("ENG")
                          .Usage(QString(gNoMatches, QLatin1Char(' ')));
        DataPlayerText(p);
        DataPlayerAdd(p);
        return gSquad[p.Index];
    }

    // Keeper 1, sweeper 2, defenders 3-7, midfielders 8-12, forwards 13-16, a spare keeper 18.
    static void StandardSquad()
    {
        Add(1, "KEEPER", "GK", 10, "---");
        Add(2, "SWEEPER", "SW", 8, "P");
        const int df[] = {9, 8, 7, 6, 5};
        for (int i = 0; i < 5; ++i)
            Add(3 + i, QString("DEFENDER%1").arg(i + 1), "DF", df[i], i < 3 ? "P" : "S", "----", "12/06");
        const int mf[] = {10, 9, 8, 7, 6};
        for (int i = 0; i < 5; ++i)
            Add(8 + i, QString("MIDFIELD%1").arg(i + 1), "MF", mf[i], i < 2 ? "P/S" : "S", "----", "08/14");
        const int fw[] = {12, 11, 10, 9};
        for (int i = 0; i < 4; ++i)
            Add(13 + i, QString("FORWARD%1").arg(i + 1), "FW", fw[i], "S");
        Add(18, "SPAREKEEPER", "GK", 5, "---");
    }

    // The board's squad copy as the Match tab builds it for a squad without youngsters.
    static void CopySquad(match::SelectionBoard& board)
    {
        board.Squad.assign(1, PlayerRec{});
        for (std::size_t i = 1; i < gSquad.size(); ++i) {
            PlayerRec p = gSquad[i];
            p.Index = static_cast<int>(board.Squad.size());
            p.Picked = false;
            p.Line = -1;
            board.Squad.push_back(p);
        }
        board.SelectFilter(0);
    }

    static QString LongText(int no)
    {
        return gSquad[DataGetPlayerDim(no)].LongText;
    }

    // The manager drags a player from the squad list onto a slot.
    static void Drop(match::SelectionBoard& board, int no, int line, int slot = 0)
    {
        board.StartDrag(match::BoardPlace{match::kSquadList, 0}, LongText(no));
        board.DropPlayer(match::BoardPlace{match::kSquadList, 0}, match::BoardPlace{line, slot});
    }
    // ... or from one slot onto another control.
    static void Move(match::SelectionBoard& board, match::BoardPlace from, match::BoardPlace to)
    {
        board.StartDrag(from, board.SlotAt(from).Caption);
        board.DropPlayer(from, to);
    }
    static QString Usage(int no) { return gSquad[DataGetPlayerDim(no)].MatchUsage; }
};

// The next modal form, filled first as the manager would, then left by its button (leave 0) or,
// on the real form, by ScriptedModal::kEscape or kCloseBox.
inline void FillAndLeave(ScriptedModal& modal, int leave, const std::function<void(QDialog*)>& fill, const char* button)
{
    if (leave) {
        modal.Dialog(leave, fill);
        return;
    }
    modal.Dialog([fill, button](QDialog* d) {
        fill(d);
        d->findChild<QPushButton*>(button)->click();
        return d->result();
    });
}
