/*
 * Keeps the new-season start-up answers between openings of the form and turns them into the files
 * sent to the operator. LoadStartUpAnswers fills the form from the user settings, the team file
 * and the [NewSeason] section of the auxiliary file. SaveStartUpAnswers writes the answers back on
 * Close, stamping the date that decides whether the votes, reasons, message and payment come back
 * next time. CreateStartUpFiles reduces the answers to one line each and builds the new-season
 * orders file in memory, so a field that does not fit stops everything before any file exists. It
 * then writes the plain-text report and that file together into the export folder, and either
 * mails them or offers to.
 */
#include "export/StartUp.h"

#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/TeamFile.h"
#include "core/UserSettings.h"
#include "core/VbConv.h"
#include "export/MailOrders.h"
#include "export/VyiFile.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"

#include <QDir>

namespace {

// The one section of the auxiliary file that both LoadStartUpAnswers and SaveStartUpAnswers use,
// so what Close saves is what the next opening reads.
const QString kSection = QStringLiteral("NewSeason");
// Line ends for the report, for the message to the GM and for the mail body, whatever line ends
// the typed text held.
const QString kCrLf = QStringLiteral("\r\n");
const QString kTab = QStringLiteral("\t");

// Dotted from the build's version numbers: major 3, minor 4 and revision 12 give "3.4.12". It goes
// into the orders file's VersionNo after "Gafferlyv" and at the foot of the mail body.
QString Version()
{
    return QStringLiteral("%1.%2.%3").arg(GAFFERLY_VERSION_MAJOR).arg(GAFFERLY_VERSION_MINOR).arg(GAFFERLY_VERSION_REVISION);
}

// The [League] LeagueName of the team file in upper case. It is used for the report's name and
// text and for the mail, but not for the orders file's name, which VyiLeagueName gives.
QString TeamLeagueName()
{
    return platform::ToUpperCp1252(IniRead(gTeamFile, QStringLiteral("League"), QStringLiteral("LeagueName")));
}

// The B fields of the new-season orders file take YES or NO.
QString YesNo(bool ticked) { return ticked ? QStringLiteral("YES") : QStringLiteral("NO"); }

// The nomination alone when no reason was typed; otherwise "ROVERS" with "great run" gives "ROVERS
// - great run".
QString WithReason(const QString& nomination, const QString& reason)
{
    return reason.isEmpty() ? nomination : nomination + QStringLiteral(" - ") + reason;
}

// The saved value of a list; "NONE" in any case is the list's first item.
QString SavedChoice(const QString& saved)
{
    // The comparison ignores case, so "none" or "None" come back as kNoTeam. Any other value, "
    // None" with its blank included, is returned as it stands.
    return platform::ToUpperCp1252(saved) == QLatin1String("NONE") ? kNoTeam : saved;
}

// Every answer but the message is one line of the report and one field of the orders file: a
// line break or another control character typed or pasted into a box becomes a blank.
StartUpAnswers OneLineAnswers(StartUpAnswers a)
{
    // Every text answer except comments is listed; the message keeps its line breaks, and
    // StartUpReportText fixes their ends.
    for (QString* text : {&a.name, &a.phone, &a.email, &a.team, &a.nickname, &a.motto, &a.colours, &a.ground,
                          &a.aspiration, &a.derby1, &a.derby2, &a.manager, &a.managerReason, &a.improved,
                          &a.improvedReason, &a.performance, &a.performanceReason, &a.payment}) {
        // Each character is replaced in place, so lengths and field widths do not change. The
        // answers are a copy, so the caller's are left untouched.
        for (QChar& c : *text)
            if (IsVyiControl(c))
                c = QLatin1Char(' ');
    }
    return a;
}

} // namespace

bool StartUpAnswersRecent(const QString& lastSave, const QDate& today)
{
    // The text is trimmed and parsed as dd/MM/yyyy, which is the form SaveStartUpAnswers writes. A
    // missing or malformed value gives an invalid date, and so false.
    const QDate saved = QDate::fromString(lastSave.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // daysTo is signed, and abs lets a date in the future count as well. Dates 29 days apart are
    // recent; dates 30 days apart are not.
    return saved.isValid() && std::abs(saved.daysTo(today)) < 30;
}

// Val of the text, shown with two decimals: "12.5" gives "12.50" and "" gives "0.00".
QString FormatPayment(const QString& text) { return vb::FormatFixed(vb::Val(text), 2); }

StartUpForm LoadStartUpAnswers(const QDate& today)
{
    StartUpForm form;
    StartUpAnswers& a = form.answers;
    // The contact details come from the user settings whatever the date of the last save, so they
    // are always offered.
    a.name = ReadSetting(setting::UserName);
    a.phone = ReadSetting(setting::UserPhone);
    a.email = ReadSetting(setting::UserEMail);

    const IniSectionReader saved(gAuxFile, kSection);
    form.recent = StartUpAnswersRecent(saved.Read(QStringLiteral("LastSave")), today);
    // A team name saved in [NewSeason] wins; when it is empty, the name in the team file's [Team]
    // section is used.
    a.team = saved.Read(QStringLiteral("TeamName"));
    if (a.team.isEmpty())
        a.team = IniRead(gTeamFile, QStringLiteral("Team"), QStringLiteral("TeamName"));
    a.ground = saved.Read(QStringLiteral("TeamGround"));
    a.nickname = saved.Read(QStringLiteral("TeamNickName"));
    a.motto = saved.Read(QStringLiteral("TeamMotto"));
    a.colours = saved.Read(QStringLiteral("TeamColours"));

    // These are the defaults when the last save is not recent: each of the five lists on its first
    // item and the payment at 0.00. Aspiration stays empty.
    a.derby1 = a.derby2 = a.manager = a.improved = a.performance = kNoTeam;
    a.payment = FormatPayment(QString());
    // Only a recent save brings back the voting answers, the reasons, the message, the aspiration
    // and the payment, so an older one is not offered again.
    if (form.recent) {
        a.managerReason = saved.Read(QStringLiteral("ManagerComments"));
        a.improvedReason = saved.Read(QStringLiteral("ImprovedComments"));
        a.performanceReason = saved.Read(QStringLiteral("PerformanceComments"));
        a.comments = saved.Read(QStringLiteral("GMComments"));
        a.derby1 = SavedChoice(saved.Read(QStringLiteral("Derby1")));
        a.derby2 = SavedChoice(saved.Read(QStringLiteral("Derby2")));
        a.manager = SavedChoice(saved.Read(QStringLiteral("ManagerOfTheYear")));
        a.improved = SavedChoice(saved.Read(QStringLiteral("MostImproved")));
        a.performance = SavedChoice(saved.Read(QStringLiteral("PerformanceOfTheYear")));
        a.aspiration = SavedChoice(saved.Read(QStringLiteral("Aspiration")));
        a.payment = FormatPayment(saved.Read(QStringLiteral("Payment"), QStringLiteral("0")));
    }
    // The four ticks are read back whatever the date, and each defaults to unticked when missing
    // or unreadable.
    a.joinPool = vb::ToBool(saved.Read(QStringLiteral("Join")), false);
    a.runPool = vb::ToBool(saved.Read(QStringLiteral("Run")), false);
    a.moveUp = vb::ToBool(saved.Read(QStringLiteral("MoveUp")), false);
    a.redo = vb::ToBool(saved.Read(QStringLiteral("ReDo")), false);

    const IniSectionReader teamList(gTeamFile, QStringLiteral("TeamList"));
    // Reads TeamName1, TeamName2 and so on until the first empty one, so a gap ends the list. The
    // names are stored in upper case for the lists.
    for (int i = 1;; ++i) {
        const QString name = teamList.Read(QStringLiteral("TeamName") + QString::number(i));
        if (name.isEmpty())
            break;
        form.teams << platform::ToUpperCp1252(name);
    }
    // A missing AccountBal counts as 0.
    form.balance = vb::Val(IniRead(gTeamFile, QStringLiteral("LastSession"), QStringLiteral("AccountBal"), QStringLiteral("0")));
    return form;
}

void SaveStartUpAnswers(const StartUpAnswers& answers, const QDate& today)
{
    // What is saved is the one-line form of every answer except the message, the same form
    // CreateStartUpFiles writes out.
    const StartUpAnswers a = OneLineAnswers(answers);
    SettingsWriter()
        .Set(setting::UserName, a.name)
        .Set(setting::UserPhone, a.phone)
        .Set(setting::UserEMail, a.email)
        .Save(QStringLiteral("your name, telephone and e-mail address"));
    // The upper-case name is what StartUpMailBody signs the mail with.
    gUserName = platform::ToUpperCp1252(a.name);

    const IniSection s(gAuxFile, kSection);
    // Today's date in the dd/MM/yyyy form that StartUpAnswersRecent parses; it is what makes the
    // next opening within 30 days recent.
    s.Write(QStringLiteral("LastSave"), today.toString(QStringLiteral("dd/MM/yyyy")));
    // Each [NewSeason] key is paired with the answer it holds, and the keys are written in this
    // order.
    const std::pair<const char*, const QString*> texts[] = {
        {"TeamName", &a.team},
        {"TeamGround", &a.ground},
        {"TeamNickname", &a.nickname},
        {"TeamMotto", &a.motto},
        {"TeamColours", &a.colours},
        {"ManagerComments", &a.managerReason},
        {"ImprovedComments", &a.improvedReason},
        {"PerformanceComments", &a.performanceReason},
        {"GMComments", &a.comments},
        {"Derby1", &a.derby1},
        {"Derby2", &a.derby2},
        {"ManagerOfTheYear", &a.manager},
        {"MostImproved", &a.improved},
        {"PerformanceOfTheYear", &a.performance},
        {"Aspiration", &a.aspiration},
    };
    for (const auto& [key, value] : texts)
        s.Write(QString::fromLatin1(key), *value);
    // The ticks are written with vb::Str and read back with vb::ToBool in LoadStartUpAnswers.
    s.Write(QStringLiteral("Join"), vb::Str(a.joinPool));
    s.Write(QStringLiteral("Run"), vb::Str(a.runPool));
    s.Write(QStringLiteral("MoveUp"), vb::Str(a.moveUp));
    s.Write(QStringLiteral("ReDo"), vb::Str(a.redo));
    // The payment is saved as the box shows it, and FormatPayment reformats it on loading.
    s.Write(QStringLiteral("Payment"), a.payment);
}

QString StartUpReportFileName(const QString& leagueName, const QString& team)
{
    // The team's part as the team file's name has it, whatever the league's name holds.
    return FileNameAfter(platform::ToUpperCp1252(leagueName + QStringLiteral(" - ") + SafeFileName(team)),
                         QStringLiteral(".txt"));
}

QString StartUpReportText(const QString& leagueName, const StartUpAnswers& a, double balance)
{
    // Lines are collected and joined with CR LF, with one more CR LF at the end. Each underline
    // matches its heading word for word, and tab pairs separate two fields shown on one line.
    QStringList l;
    l << QStringLiteral("NEW SEASON START-UP") << QStringLiteral("=== ====== ========") << QString();
    l << QStringLiteral("LEAGUE : ") + platform::ToUpperCp1252(leagueName) + kTab + kTab + QStringLiteral("TEAM   : ") +
             platform::ToUpperCp1252(a.team);
    l << QStringLiteral("NAME  : ") + a.name + kTab + kTab + QStringLiteral("PHONE : ") + a.phone;
    l << QStringLiteral("EMAIL : ") + a.email << QString() << QString();
    // The pound sign becomes one byte when CreateStartUpFiles encodes the text as Windows-1252.
    l << QStringLiteral("CURRENT BALANCE : \u00a3") + vb::FormatFixed(balance, 2) << QString();
    l << QStringLiteral("PAYMENT SENT    : \u00a3") + a.payment << QString() << QString();
    l << QStringLiteral("TEAM DETAILS") << QStringLiteral("---- -------") << QString();
    l << QStringLiteral("NICKNAME    : ") + a.nickname + kTab + kTab + QStringLiteral("COLOURS     : ") + a.colours;
    l << QStringLiteral("GROUND NAME : ") + a.ground + kTab + kTab + QStringLiteral("ASPIRATIONS : ") + a.aspiration;
    l << QString();
    l << QStringLiteral("DERBY #1    : ") + a.derby1 + kTab + kTab + QStringLiteral("DERBY #2    : ") + a.derby2;
    l << QString() << QString();
    l << QStringLiteral("VOTING") << QStringLiteral("------") << QString();
    l << QStringLiteral("MANAGER OF THE SEASON     : ") + WithReason(a.manager, a.managerReason);
    l << QStringLiteral("MOST IMPROVED TEAM        : ") + WithReason(a.improved, a.improvedReason);
    l << QStringLiteral("PERFORMANCE OF THE SEASON : ") + WithReason(a.performance, a.performanceReason);
    l << QString() << QString();
    l << QStringLiteral("OTHER BITS") << QStringLiteral("----- ----") << QString();
    // Only ticked boxes add a line; with none ticked the section holds just its heading.
    if (a.joinPool)
        l << QStringLiteral("YES, I would like to join the friendly pool");
    if (a.runPool)
        l << QStringLiteral("YES, THIS MUG WILL RUN A FRIENDLY POOL");
    if (a.moveUp)
        l << QStringLiteral("YES, I would like to move up to a better team if one is available");
    if (a.redo)
        l << QStringLiteral("THIS TEAM WAS RE-DONE FROM SCRATCH");
    l << QString();
    // The message section appears only when a message was typed.
    if (!a.comments.isEmpty()) {
        QString comments = a.comments;
        // CR LF first becomes LF, then every LF becomes CR LF, so "a\r\nb\nc" gives "a\r\nb\r\nc"
        // with no doubled CR.
        comments.replace(kCrLf, QStringLiteral("\n")).replace(QLatin1Char('\n'), kCrLf);
        l << QStringLiteral("MESSAGE TO GM") << QStringLiteral("------- -- --") << QString() << comments;
    }
    return l.join(kCrLf) + kCrLf;
}

void WriteNewSeasonVyi(VyiWriter& out, const StartUpAnswers& a)
{
    // Team name, number and session come from the team file's [Team] section, with "Unknown", "0"
    // and "0" when missing.
    const IniSectionReader team(gTeamFile, QStringLiteral("Team"));
    const QString T = QStringLiteral("T");
    // The leading marker field with no value is what CreateStartUpFiles looks for, as
    // "NEWSEASONVYI" plus CR LF, to tell a new-season file from a session orders file.
    out.Field(QStringLiteral("NEWSEASONVYI"), QString(), T, 0);
    out.Field(QStringLiteral("VersionNo"), QStringLiteral("Gafferlyv") + Version(), T, 15);
    out.Field(QStringLiteral("LeagueName"),
              platform::ToUpperCp1252(IniRead(gTeamFile, QStringLiteral("League"), QStringLiteral("LeagueName"),
                                              QStringLiteral("Unknown"))),
              T, 15);
    out.Field(QStringLiteral("TeamName"), team.Read(QStringLiteral("TeamName"), QStringLiteral("Unknown")), T, 15);
    out.Field(QStringLiteral("TeamNo"), team.Read(QStringLiteral("TeamNo"), QStringLiteral("0")), QStringLiteral("I"), 6);
    out.Field(QStringLiteral("SessionNo"), team.Read(QStringLiteral("SessionNo"), QStringLiteral("0")), QStringLiteral("I"), 6);
    // The payment goes out as the box shows it, as an F field six wide.
    out.Field(QStringLiteral("CashSent"), a.payment, QStringLiteral("F"), 6);
    // Key, answer and width of each text field, in the order they appear in the file; a value
    // wider than its width makes the writer fail.
    const std::tuple<const char*, const QString*, int> texts[] = {
        {"UserName", &a.name, 30},
        {"UserPhone", &a.phone, 20},
        {"Useremail", &a.email, 50},
        {"GroundName", &a.ground, 30},
        {"TeamNickname", &a.nickname, 50},
        {"TeamMotto", &a.motto, 50},
        {"TeamColours", &a.colours, 50},
        {"TeamDerby1", &a.derby1, 15},
        {"TeamDerby2", &a.derby2, 15},
        {"TeamAspiration", &a.aspiration, 32},
        {"ManagerOfYearNomination", &a.manager, 15},
        {"ManagerOfYearReason", &a.managerReason, 30},
        {"MostImprovedNomination", &a.improved, 15},
        {"MostImprovedReason", &a.improvedReason, 30},
        {"PerformanceOfYearNomination", &a.performance, 15},
        {"PerformanceOfYearReason", &a.performanceReason, 30},
    };
    for (const auto& [key, value, width] : texts)
        out.Field(QString::fromLatin1(key), *value, T, width);
    const QString B = QStringLiteral("B");
    // Each tick becomes YES or NO in a B field.
    out.Field(QStringLiteral("JoinPool"), YesNo(a.joinPool), B, 6);
    out.Field(QStringLiteral("RunPool"), YesNo(a.runPool), B, 6);
    out.Field(QStringLiteral("MoveBetterTeam"), YesNo(a.moveUp), B, 6);
    out.Field(QStringLiteral("TeamRedone"), YesNo(a.redo), B, 6);
    out.End();
}

// Uses the global gTeamName, not the typed team name, and upper-cases the league and team part
// together.
QString StartUpMailSubject(const QString& leagueName)
{
    return QStringLiteral("New Season Start-up for ") +
           platform::ToUpperCp1252(leagueName + QStringLiteral(" - ") + gTeamName);
}

QString StartUpMailBody(const QString& leagueName)
{
    // Signed with gUserName, which SaveStartUpAnswers sets from the typed name.
    return QStringLiteral("Dear Alder,") + kCrLf + kCrLf + QStringLiteral("Please find attached my New Season Start-Up...") +
           kCrLf + kCrLf + kTab + QStringLiteral("League = ") + platform::ToUpperCp1252(leagueName) + kCrLf + kTab +
           QStringLiteral("Team = ") + gTeamName + kCrLf + kCrLf + QStringLiteral("Kindest Regards") + kCrLf + gUserName +
           QStringLiteral("   ") + kCrLf + kCrLf + QStringLiteral("Gafferly Version - V") + Version();
}

namespace {

// Every message of this file appears in a message box titled with the application's title.
void Report(const QString& text, platform::MsgBoxIcon icon) { platform::MsgBox(text, icon, gAppTitle); }

QString NotWritten(const QString& path) { return QStringLiteral("The file '") + path + QStringLiteral("' could not be written."); }

// The \r characters separate the box's paragraphs. Every caller returns right after this call, so
// the closing "Nothing has been sent" holds.
void FileError(const QString& what, const QString& why)
{
    Report(QStringLiteral("ERROR\r\rAn error occurred whilst trying to create the ") + what +
               QStringLiteral(" for Brackenfold...\r\r") + why +
               QStringLiteral("\r\rNothing has been sent."),
           platform::vbCritical);
}

// The relay when it is the chosen method, else the desktop's mail client.
void MailStartUpFiles(const QString& reportFile, const QString& vyiFile, const QString& leagueName)
{
    const QString subject = StartUpMailSubject(leagueName);
    const QString body = StartUpMailBody(leagueName);
    // gRelayMail alone picks the relay; in every other case the desktop mail path is used.
    if (gRelayMail)
        SendMailRelay(subject, body, reportFile, vyiFile);
    else
        SendMailMapi(subject, body, reportFile, vyiFile);
}

QString VyiLeagueName()
{
    // An international squad's league name comes from [International] and any other from [League],
    // with "Unknown League" when missing. Only the orders file's name uses it.
    return IniRead(gTeamFile, gIsInternational ? QStringLiteral("International") : QStringLiteral("League"),
                   QStringLiteral("LeagueName"), QStringLiteral("Unknown League"));
}

} // namespace

void CreateStartUpFiles(const StartUpAnswers& typed, double balance)
{
    // The cleaned copy is what goes into both files.
    const StartUpAnswers answers = OneLineAnswers(typed);
    const QString league = TeamLeagueName();
    // A team name is needed before anything is built or written.
    if (answers.team.isEmpty()) {
        Report(QStringLiteral("ERROR: You must specify the team name."), platform::vbExclamation);
        return;
    }
    // Every width is checked before a file is written, so a refused answer leaves no file.
    VyiWriter vyi;
    // The whole orders file is built here, before any folder or file is touched.
    WriteNewSeasonVyi(vyi, answers);
    if (vyi.Failed()) {
        FileError(QStringLiteral("new season .Vyi file"), vyi.Error());
        return;
    }

    QDir().mkpath(gExportDir);
    const QString reportFile = gExportDir + QLatin1Char('/') + StartUpReportFileName(league, answers.team);
    // The report is encoded to Windows-1252 bytes now, so both files are ready before either is
    // written.
    const QByteArray report = platform::ToCp1252(StartUpReportText(league, answers, balance));
    auto reportNotWritten = [&reportFile] { FileError(QStringLiteral("start-up report"), NotWritten(reportFile)); };

    // A missing or non-numeric TeamNo gives 0 in the file name.
    const int teamNo = vb::ToWholeNumber(IniRead(gTeamFile, QStringLiteral("Team"), QStringLiteral("TeamNo"), QStringLiteral("0")), 0);
    const QString vyiFile = gExportDir + QLatin1Char('/') + VyiFileName(VyiLeagueName(), gIsInternational, teamNo);
    QByteArray existing;
    // An existing file at this name that does not begin with the new-season marker is a session
    // orders file, so the user is asked before it is overwritten. A new-season file, or one that
    // cannot be read, is overwritten without asking.
    if (platform::ReadWholeFile(vyiFile, existing) && !existing.startsWith("NEWSEASONVYI\r\n")) {
        // It is the session's orders file, perhaps not sent yet.
        const int answer = platform::Ask(
            QStringLiteral("REPLACE ORDERS FILE?\r\rThe file '") + vyiFile +
                QStringLiteral("' already exists. It may hold orders that you have not sent yet.\r\r"
                               "Do you want me to replace it with your new season file?"),
            platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2 | platform::vbKeepNo, gAppTitle);
        // Any answer but Yes (the default button is No) writes the report alone, keeps the orders
        // file as it is and sends nothing.
        if (answer != platform::vbYes) {
            if (!platform::WriteFileAtomic(reportFile, report))
                return reportNotWritten();
            Report(QStringLiteral("NEW SEASON FILE NOT CREATED\r\rThe file '") + vyiFile +
                       QStringLiteral("' was left as it was and nothing has been sent. Your report is in '") + reportFile +
                       QStringLiteral("'."),
                   platform::vbExclamation);
            return;
        }
    }
    // The report and the orders file go to the operator together: put in place as one set.
    QString refused;
    // Both files are handed over as one set. refused receives the path that could not be written,
    // and may stay empty.
    const platform::SetWrite written = SaveTeamFilesTogether({{reportFile, report}, {vyiFile, vyi.Bytes()}}, &refused);
    // The files are written but not all in place, so nothing is mailed.
    if (written == platform::SetWrite::Unfinished) {
        Report(QStringLiteral("FILE SAVE INCOMPLETE\r\rYour report and new season file are written but could not all "
                              "be put in place in '") +
                   gExportDir + QStringLiteral("'. They will be put in place when the team is opened again; nothing has been sent."),
               platform::vbExclamation);
        return;
    }
    if (written == platform::SetWrite::NotSaved) {
        // A refused report gets the report's message. Any other refusal names the refused path, or
        // the orders file when no path was given.
        if (refused == reportFile)
            return reportNotWritten();
        FileError(QStringLiteral("new season .Vyi file"), NotWritten(refused.isEmpty() ? vyiFile : refused));
        return;
    }

    // When the settings choose neither automatic sending nor the relay, the user is asked. A No
    // leaves the files in the folder with a reminder of which two to send.
    if (!gSendMail && !gRelayMail) {
        const int answer = platform::Ask(
            QStringLiteral("EMAIL TO BRACKENFOLD?\r\rI have created your file and stored it in the folder '") + gExportDir +
                QStringLiteral(". \r\rWould you like me to email it for you ?"),
            platform::vbYesNo | platform::vbQuestion | platform::vbKeepNo, gAppTitle);
        if (answer != platform::vbYes) {
            Report(QStringLiteral("REMEMBER: When you send the file to Brackenfold you should send the file '") + reportFile +
                       QStringLiteral("' and the vyi file (' ") + vyiFile + QStringLiteral("').\r\n\r\nThe files are stored in '") +
                       gExportDir + QStringLiteral("'"),
                   platform::vbExclamation);
            return;
        }
    }
    // Both files were written whole and, where asked, the user agreed.
    MailStartUpFiles(reportFile, vyiFile, league);
}
