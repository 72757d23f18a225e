#pragma once
// A started program: settings file, user, folders, tables, and the main window loaded.
#include "core/Gafferly.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "shell/ui/frmMain.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

struct StartedProgram : TestEnv {
    StartedProgram()
    {
        CopyDataFile("Gafferly.Ini");
        SetUserSetting("Settings", "UserName", "Alan Smith");
        EXPECT_TRUE(InitSettings());
        InitDirectories();
        EXPECT_TRUE(DataOpenTables());
        gFrmMain = new frmMain();
        gFrmMain->MDIForm_Load();
        gFrmMain->MDIForm_Activate();
    }
    ~StartedProgram()
    {
        delete gFrmMain;
        gFrmMain = nullptr;
    }
};
