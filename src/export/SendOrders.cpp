/*
 * Sends the finished files by the route the settings choose: the relay when gRelayMail is set,
 * else the mail client when gSendMail is set, else an offer to open the export folder. The subject
 * and body facts come from the open team's globals and its team file at the time of sending.
 */
#include "export/SendOrders.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "export/DatFile.h"
#include "export/MailOrders.h"
#include "platform/Modal.h"
#include "platform/Shell.h"

namespace {

OrdersMailFacts FactsOfOpenTeam(const QString& datVersion)
{
    OrdersMailFacts facts;
    // A representative squad also counts as international, so it gets the international layout and
    // the [International] league name.
    facts.international = gIsInternational || gIsRepresentative;
    facts.representative = gIsRepresentative;
    facts.sessionNo = gSessionNo;
    facts.teamName = gTeamName;
    facts.userName = gUserName;
    facts.programVersion = QStringLiteral("%1.%2.%3")
                               .arg(GAFFERLY_VERSION_MAJOR)
                               .arg(GAFFERLY_VERSION_MINOR)
                               .arg(GAFFERLY_VERSION_REVISION);
    // An empty version falls back to reading it from the page definitions file.
    facts.datVersion = datVersion.isEmpty() ? GetDatVersion() : datVersion;

    // The team file is read directly here, with "Unknown League" when the key is missing.
    facts.leagueName = IniRead(gTeamFile, facts.international ? QStringLiteral("International") : QStringLiteral("League"),
                               QStringLiteral("LeagueName"), QStringLiteral("Unknown League"));
    return facts;
}

} // namespace

void SendOrderFiles(const QString& rtfPath, const QString& vyiPath, const QString& datVersion)
{
    const OrdersMailFacts facts = FactsOfOpenTeam(datVersion);
    const QString subject = OrdersMailSubject(facts);
    const QString body = OrdersMailBody(facts);

    if (gRelayMail) {
        SendMailRelay(subject, body, rtfPath, vyiPath);
    } else if (gSendMail) {
        SendMailMapi(subject, body, rtfPath, vyiPath);
    } else {
        const QString cr = QStringLiteral("\r");
        // No is the kept answer; only Yes opens the export folder in the shell.
        const int answer = platform::Ask(
            QStringLiteral("VIEW CREATED FILES?") + cr + cr + QStringLiteral("I have created your file and stored it in the ") +
                QStringLiteral("folder '") + gExportDir + QStringLiteral("'. ") + cr + cr +
                QStringLiteral("Would you like me to open Windows Explorer so you can copy the files?"),
            platform::vbYesNo | platform::vbQuestion | platform::vbKeepNo, gAppTitle);
        if (answer == platform::vbYes)
            platform::ShellOpen(gExportDir);
    }
}
