#include "core/ui/Main.h"

#include "core/Gafferly.h"
#include "core/Generic.h"
#include "core/Globals.h"
#include "core/LeagueTables.h"
#include "core/LoadSaveIni.h"
#include "core/TeamFile.h"
#include "core/ui/frmSplash.h"
#include "core/UserSettings.h"
#include "platform/Cp1252.h"
#include "platform/System.h"
#include "platform/ui/RealDialogs.h"
#include "shell/Associate.h"
#include "shell/ui/frmMain.h"

#include <QGuiApplication>
#include <QScreen>

bool Main(const QStringList& arguments)
{
    IniInstallWriteErrorReport();
    InstallJournalCheck();
    InstallDebugLog();
    gAppTitle = QStringLiteral("Gafferly");
    gFrmSplash = new frmSplash();
    gFrmSplash->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    gFrmSplash->Form_Load();
    gFrmSplash->show();
    gFrmSplash->Form_Activate();
    gFrmSplash->repaint();
    platform::DoEvents();
    // Building the main window (its fonts and menus) is a good part of start-up: the splash is
    // up first.
    gFrmMain = new frmMain();

    auto fail = [] {
        gFrmSplash->close();
        return false;
    };
    if (!InitSettings())
        return fail();
    InitDirectories();

    SetStartupCommandLine(ParseCommandLine(arguments));
    gOpenFileRequest = StartupCommandLine().file;

    // Team files open the program from the desktop unless another program has them; a failure
    // here is left to the options' "Do Association" to report.
    if (!CheckFileAssociation())
        RegisterFileAssociation();

    if (!DataOpenTables())
        return fail();
    gSquad.assign(1, PlayerRec{});

    gFrmMain->MDIForm_Load();
    platform::SetDialogParent(gFrmMain);

    const QString state = ReadSetting(setting::WindowState);
    if (state.isEmpty() || platform::ToUpperCp1252(state) == QLatin1String("MAXIMIZED")) {
        // Fill the screen even where no window manager carries out the maximising.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            gFrmMain->setGeometry(screen->availableGeometry());
        gFrmMain->showMaximized();
    } else {
        // Placed before it is shown: a window manager adds its frame only once the window is
        // mapped, and a move after that put the client area where the frame had been, so the
        // window crept by the frame at every start.
        const Placement placement = ReadStoredPlacement();
        gFrmMain->move(placement.left / kTwipsPerPixel, placement.top / kTwipsPerPixel);
        gFrmMain->resize(placement.width / kTwipsPerPixel, placement.height / kTwipsPerPixel);
        gFrmMain->showNormal();
    }
    gFrmSplash->close();
    // The first activation opens the file named on the command line; without a window manager
    // the window may never be activated, so it runs here once.
    gFrmMain->MDIForm_Activate();
    return true;
}
