/*
 * Prepares each representative-squad test. It copies the shipped settings file, sets a user name,
 * and opens the league tables. It then copies a sample team file to a scratch path, opens it as
 * the team, and fills the globals the board reads. Set and Get act on the file the constructor
 * puts in gTeamFile, so an IntEnv must exist before they are used. Loaded gives a board after its
 * load, and Drop places a player by number as a drag from the squad list would.
 */
#pragma once
// The shipped league settings and the sample representative squad, opened as the program opens
// a team.
#include "core/Gafferly.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LoadSaveIni.h"
#include "core/SquadStore.h"
#include "international/IntSquadBoard.h"
#include "support/ScriptedModal.h"
#include "support/Squads.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

struct IntEnv : TestEnv {
    explicit IntEnv(const QString& sample = "representative.Vyd")
    {
        CopyDataFile("Gafferly.Ini");
        SetUserSetting("Settings", "UserName", "Alan Smith");
        EXPECT_TRUE(InitSettings());
        EXPECT_TRUE(DataOpenTables());
        gTeamFile = Path("team.Vyd");
        EXPECT_TRUE(QFile::copy(TestDataDir() + "/" + sample, gTeamFile));
        // Owner read and write are set on the copy so that Set and the board's order saves can
        // change it.
        QFile::setPermissions(gTeamFile, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_TRUE(DataOpenTeam());
        gPenaltyTakerNo = PlayerReferenceNo(IniRead(gTeamFile, "Team", "PenaltyPlayerNo"));
        gTeamName = IniRead(gTeamFile, "Team", "TeamName");
        // Fixed league, session and match: the tests' HAD figures assume session 6, and their
        // orders live under the [Match1] keys.
        gLeagueName = "NORTHERN";
        gSessionNo = 6;
        gNoMatches = 1;
        gMatchNo = 1;
    }
    static void Set(const QString& section, const QString& key, const QString& value)
    {
        IniWrite(gTeamFile, section, key, value);
    }
    static QString Get(const QString& section, const QString& key) { return IniRead(gTeamFile, section, key); }
    // A new match tab's board after its load.
    static intl::IntSquadBoard Loaded()
    {
        intl::IntSquadBoard b;
        b.Load();
        return b;
    }
    static QString LongText(const intl::IntSquadBoard& b, int no) { return b.GetSquadPlayer(no).LongText; }
    // The manager drags a player from the squad list onto a slot.
    static void Drop(intl::IntSquadBoard& b, int no, int line, int slot = 0)
    {
        // The drag starts in the squad list carrying the player's long text and ends on the given
        // line and slot, as the manager's mouse would.
        b.StartDrag(match::BoardPlace{match::kSquadList, 0}, LongText(b, no));
        b.DropPlayer(match::BoardPlace{match::kSquadList, 0}, match::BoardPlace{line, slot});
    }
};
