/*
 * Assembles the version strings and the texts of the splash window and About box by joining
 * pieces, with CR between lines. The short version is major.minor and the full one adds the
 * revision, so all three come from the build's version macros alone.
 */
#include "core/About.h"

#include "core/Deployment.h"
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "export/DatFile.h"

QString ProgramVersionShort()
{
    return QString::number(GAFFERLY_VERSION_MAJOR) + QLatin1Char('.') + QString::number(GAFFERLY_VERSION_MINOR);
}

QString ProgramVersionFull()
{
    return ProgramVersionShort() + QLatin1Char('.') + QString::number(GAFFERLY_VERSION_REVISION);
}

QString LegalNotice() { return QStringLiteral("Copyright \u00A9 2026 The Gafferly developers"); }

QString SplashText()
{
    return QStringLiteral("Programme Version : v") + ProgramVersionFull() + QLatin1Char('\r') + LegalNotice() +
           QStringLiteral("\rIn association with Brackenfold Games");
}

// Read anew on each call: the Version key of gIniFile with Unknown as its default, the dat
// engine's version, and the operator block from Deployment.ini.
QString AboutText()
{
    return QStringLiteral("Programme Version : v") + ProgramVersionFull() + QLatin1Char('\r') +
           QStringLiteral("Ini Engine : v") +
           IniRead(gIniFile, QStringLiteral("Version"), QStringLiteral("Version"), QStringLiteral("Unknown")) +
           QLatin1Char('\r') + QStringLiteral("Dat Engine : ") + GetDatVersion() + QStringLiteral("\r\r") +
           LegalNotice() + QStringLiteral("\rIn association with Brackenfold Games\r\r") + OperatorContactBlock();
}

