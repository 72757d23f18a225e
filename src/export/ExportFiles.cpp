/*
 * Builds the session's orders document and orders file, then hands both to SendOrderFiles.
 * CreateExportFiles first stops if a team source file is unreadable or the team file is missing.
 * It can then run the whole-orders check, load the page templates, and read the orders once into a
 * SessionOrders from which both outputs are rendered. The orders file is assembled in memory, so a
 * build error, a non-numeric team number or a kept new-season file stops the export before
 * anything is written. WriteOrderFiles then puts both files in place as one set, and EndBusy
 * restores the pointer and status after a stop or once the files are written.
 */
#include "export/ExportFiles.h"

#include "core/Globals.h"
#include "core/OrdersCheck.h"
#include "core/TeamFile.h"
#include "core/VbConv.h"
#include "export/CreateRtf.h"
#include "export/DatFile.h"
#include "export/ExportStatus.h"
#include "export/SendOrders.h"
#include "export/SessionOrders.h"
#include "export/VyiFile.h"
#include "fixtures/FixtureFile.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/System.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Leaves the busy state: normal pointer and an empty status line. It is used both after a stop and
// after a successful write.
void EndBusy()
{
    platform::SetNormalPointer();
    ExportStatus(QString());
}

// Reports a failure to build or place the orders file, with the description after the fixed
// heading, then leaves the busy state so callers can return straight after it.
void VyiError(const QString& description)
{
    platform::MsgBox(QStringLiteral("ERROR\r\rAn error occurred whilst trying to create the .Vyi "
                                    "export file for Brackenfold...\r\r") +
                         description,
                     platform::vbCritical, gAppTitle);
    EndBusy();
}

// The new-season orders file has the same name as the session's: one not sent yet would be lost
// without a word. False keeps it, and nothing is created.
bool ReplaceNewSeasonFile(const QString& vyiPath)
{
    // Only a file whose first 14 bytes equal this marker counts as the new-season file. A missing
    // file, one that cannot be opened, or one with any other start returns true and is overwritten
    // without asking.
    const QByteArray mark("NEWSEASONVYI\r\n");
    QFile file(vyiPath);
    if (!QFileInfo(vyiPath).isFile() || !file.open(QIODevice::ReadOnly) || file.read(mark.size()) != mark)
        return true;
    file.close();
    // The pointer is normal while the question is shown and goes busy again only when the manager
    // agrees to the replacement.
    platform::SetNormalPointer();
    // The second button, No, is the default, so pressing Enter keeps the unsent new-season file.
    const int answer = platform::Ask(
        QStringLiteral("REPLACE ORDERS FILE?\r\rThe file '") + vyiPath +
            QStringLiteral("' already exists. It holds your new season file, which you may not have sent yet.\r\r"
                           "Do you want me to replace it with your orders?"),
        platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2 | platform::vbKeepNo, gAppTitle);
    if (answer != platform::vbYes)
        return false;
    platform::SetBusyPointer();
    return true;
}

// The orders file and the document go to the operator together, so they are put in place as one
// set: a stop or a failure never leaves the new orders file beside the last document. Retry tries
// again, Cancel gives up with both as they were.
bool WriteOrderFiles(const QString& vyiPath, const QByteArray& vyiBytes, const QString& rtfPath, const QByteArray& rtfBytes)
{
    // The status is shown and DoEvents lets the window repaint before the write, which may be
    // slow.
    ExportStatus(QStringLiteral("Exporting file..."));
    platform::DoEvents();
    for (;;) {
        QString refused;
        // Both files go through one call so they land as a set. On a refusal, refused names the
        // path that could not be written or stays empty, in which case the document's path is
        // shown.
        const platform::SetWrite written = SaveTeamFilesTogether({{vyiPath, vyiBytes}, {rtfPath, rtfBytes}}, &refused);
        if (written == platform::SetWrite::Saved)
            break;
        // Unfinished means both files are written but not all moved into place. It is not retried,
        // and nothing is sent.
        if (written == platform::SetWrite::Unfinished) {
            platform::MsgBox(QStringLiteral("FILE SAVE INCOMPLETE\r\rYour orders file and document are written but could "
                                            "not all be put in place in '") +
                                 gExportDir +
                                 QStringLiteral("'. They will be put in place when the team is opened again; "
                                                "nothing has been sent."),
                             platform::vbExclamation, gAppTitle);
            EndBusy();
            return false;
        }
        // A refused orders file is never offered a retry; it is reported as an orders-file error
        // and the export stops.
        if (refused == vyiPath) {
            VyiError(QStringLiteral("The file '") + vyiPath + QStringLiteral("' could not be written."));
            return false;
        }
        // Any other refusal offers Retry, which writes the whole set again on the next loop. Any
        // other answer ends the busy state and gives up with the old files as they were.
        const int answer = platform::Ask(QStringLiteral("ERROR SAVING FILE\r\rThere was an error saving the file '") +
                                                (refused.isEmpty() ? rtfPath : refused) +
                                                QStringLiteral("'...\r\rThe file could not be written."),
                                            platform::vbRetryCancel | platform::vbCritical | platform::vbKeepCancel,
                                            gAppTitle);
        if (answer != platform::vbRetry) {
            EndBusy();
            return false;
        }
    }
    // On success only the status is cleared; the pointer stays busy until the caller's EndBusy.
    ExportStatus(QString());
    platform::DoEvents();
    return true;
}

} // namespace

// The section is chosen first. If that section has no LeagueName, "Unknown League" is used even
// when the other section holds a name.
QString ExportLeagueName(const SessionOrders& orders)
{
    return (orders.international ? orders.squadLeagueName : orders.leagueName).value_or(QStringLiteral("Unknown League"));
}

// Non-numeric text gives nothing. Otherwise the value is rounded half to even and clamped into
// int, so "12.5" gives 12 and "13.5" gives 14.
std::optional<int> OrdersFileTeamNo(const QString& teamNoText)
{
    if (!vb::IsNumeric(teamNoText))
        return std::nullopt;
    return vb::ClampToInt(vb::RoundHalfEven(teamNoText.trimmed().toDouble()));
}

// For a squad, league "Euro Cup" and team "Lions" become "Eur-Lions" before FileNameAfter applies
// ".Rtf". An empty result falls back to "Orders.Rtf".
QString RtfFileName(const QString& leagueName, bool international, const QString& teamName)
{
    QString name = teamName;
    if (international)
        name = leagueName.left(3).trimmed() + QLatin1Char('-') + teamName;
    name = FileNameAfter(name, QStringLiteral(".Rtf"));
    return name.isEmpty() ? QStringLiteral("Orders.Rtf") : name;
}

void CreateExportFiles(const TabSaved&, bool doChecks)
{
    // What a file that cannot be read would give is its keys' defaults: never the operator's.
    // So would a team file gone since the team was read, beside the squad read from it before.
    const QString refused = QStringLiteral("I am unable to create the export file...");
    // Unreadable source files, with a missing team file placed first, are reported in one box. A
    // false answer means the export does not go on.
    std::vector<UnreadFile> sources = UnreadableOf(TeamSourceFiles());
    if (platform::ProfileReadFault(gTeamFile) == platform::ReadFault::Missing)
        sources.insert(sources.begin(), {gTeamFile, platform::ReadFault::Missing});
    if (!TellUnread(sources, QStringLiteral("FILE READ ERROR"), refused))
        return;
    // Any other file the orders are read from is watched while they are.
    platform::ProfileReadFailures unread;
    // With doChecks, a false result stops the export before the pointer goes busy.
    if (doChecks && !DataCheckAFewThings(true))
        return;

    const int matchCount = GetSessionMatchCount(gSessionNo);
    platform::SetBusyPointer();
    platform::DoEvents();

    OrdersDocument document;
    if (!LoadRtfTemplates(document, matchCount, gIsInternational))
        return;
    // The orders are read once, and the document pages and the orders file both come from this
    // same value, so the two cannot disagree.
    const SessionOrders orders = ReadSessionOrders(matchCount);
    GenerateRtfPages(document, orders);

    // The orders file is built whole in memory first, so a refused value leaves no file.
    VyiWriter vyi;
    WriteVyiOrders(vyi, orders);
    // Collected read failures are checked before the writer's own errors. Values from an
    // unreadable file would be key defaults, so such an orders file is dropped unwritten.
    if (!TellUnread(unread.All(), QStringLiteral("FILE READ ERROR"), refused)) {
        EndBusy();
        return;
    }
    if (vyi.Failed()) {
        VyiError(vyi.Error());
        return;
    }
    const QString leagueName = ExportLeagueName(orders);
    // A missing TeamNo becomes "0", which is numeric, so only a stored non-numeric value stops the
    // export here.
    const QString teamNoText = orders.team.teamNo.value_or(QStringLiteral("0"));
    const std::optional<int> teamNo = OrdersFileTeamNo(teamNoText);
    if (!teamNo) {
        VyiError(QStringLiteral("The team number '") + teamNoText + QStringLiteral("' is not a number."));
        return;
    }
    const QString vyiPath = gExportDir + QLatin1Char('/') + VyiFileName(leagueName, gIsInternational, *teamNo);
    if (!ReplaceNewSeasonFile(vyiPath)) {
        EndBusy();
        return;
    }
    // The export folder, with any missing parents, is made only after every check has passed.
    QDir().mkpath(gExportDir);
    const QString rtfPath = gExportDir + QLatin1Char('/') + RtfFileName(leagueName, gIsInternational, gTeamName);
    // The document text is encoded in code page 1252 before writing; the orders file bytes go as
    // built.
    if (!WriteOrderFiles(vyiPath, vyi.Bytes(), rtfPath, platform::ToCp1252(document.Text())))
        return;
    EndBusy();

    // tagMisses counts errors found while building the document. With any, Yes leaves the manager
    // to check the file and skips sending, while No goes on to send.
    if (document.tagMisses > 0) {
        const int answer = platform::Ask(
            QStringLiteral("ERROR(S) DETECTED\r\rYour file has been created but ") + QString::number(document.tagMisses) +
                QStringLiteral(" error(s)were detected during the creation process. Your file has been saved in the folder '") +
                gExportDir +
                QStringLiteral("'. I would strongly recommend that you check the file and edit it with your word-processor "
                               "before mailing it to Brackenfold...\r\rWould you like to check this file before you e-mail it "
                               "to Brackenfold ?"),
            platform::vbYesNo | platform::vbQuestion | platform::vbKeepYes, gAppTitle);
        if (answer == platform::vbYes)
            return;
    }
    // The version the document was built with is passed on, so the mail reports that version
    // rather than rereading it.
    SendOrderFiles(rtfPath, vyiPath, document.datVersion);
}
