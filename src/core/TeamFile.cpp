#include "core/TeamFile.h"

#include "core/FileFields.h"
#include "core/Generic.h"
#include "core/Globals.h"
#include "core/LoadSaveIni.h"
#include "core/VbConv.h"
#include "export/ExportFiles.h"
#include "export/StartUp.h"
#include "export/VyiFile.h"
#include "fixtures/AscPrintout.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "platform/Modal.h"
#include "platform/ProfileFile.h"
#include "platform/System.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

void Log(const char* function, const char* action)
{
    if (gDebugMode)
        DebugLog(QString::fromLatin1(function), QString::fromLatin1(action));
}

const QString kCrLf = QStringLiteral("\r\n");

void FileOpenError(const QString& reason)
{
    platform::MsgBox(QStringLiteral("FILE OPEN ERROR\r\r") + reason + QStringLiteral("\r\rUnable to proceed..."),
                     platform::vbCritical, gAppTitle);
    platform::SetNormalPointer();
}

// Read-only in the sense of the file's own attribute: nobody may write it, whoever we run as.
bool IsReadOnly(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || !QFileInfo(path).isWritable();
}

// Free text whose lines begin with "[" would end its section on reading, and be a header to the
// keys' reader: such a line is stored behind the character of code 1. That is the boxes' wrap
// mark, which every reader of the texts drops or breaks at, and which never begins a line of
// its own, so the line reads back as typed. Earlier builds stored such a line behind a blank
// instead, which the boxes drop on reading: a line typed with one blank before "[" is stored
// behind the mark too, so that its blank stays.
const QChar kShield(1);

// A line that begins "[" or " [" at At (the start of a line of Text).
bool NeedsShield(const QString& text, qsizetype at)
{
    if (at < text.size() && text[at] == QLatin1Char('['))
        return true;
    return at + 1 < text.size() && text[at] == QLatin1Char(' ') && text[at + 1] == QLatin1Char('[');
}

QString ShieldSectionStarts(const QString& text)
{
    if (!text.contains(QLatin1Char('[')))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    bool lineStart = true;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (lineStart && NeedsShield(text, i))
            out += kShield;
        out += c;
        if (c == QLatin1Char('\r'))
            lineStart = !(i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'));
        else
            lineStart = c == QLatin1Char('\n');
    }
    return out;
}

// The squad is saved at every tab switch: the same text into the same, unchanged file is
// recognised without rebuilding the file.
struct LastSave {
    QString path, header, text;
    QByteArray result;
};
LastSave gLastSave;

// A line of the team and auxiliary files ends at CR LF, LF or CR alone, as the profile
// functions read them: the free-text sections must find the same lines as the keys around them.
// The end of the line that begins at Start; Next is where the following one begins.
qsizetype SectionLineEnd(const char* p, qsizetype n, qsizetype start, qsizetype& next)
{
    // Files run to thousands of lines before the section wanted: found with memchr, not byte by byte.
    const char* lf = static_cast<const char*>(std::memchr(p + start, '\n', size_t(n - start)));
    qsizetype end = lf ? lf - p : n;
    if (const void* cr = std::memchr(p + start, '\r', size_t(end - start)))
        end = static_cast<const char*>(cr) - p;
    next = end + 1;
    if (end + 1 < n && p[end] == '\r' && p[end + 1] == '\n')
        ++next;
    return end;
}

// A line that is the header of a free-text section: the header alone, whatever its case, as the
// keys' reader matches section names.
bool IsHeaderLine(const char* line, qsizetype length, const QByteArray& header)
{
    return length == header.size() && qstrnicmp(line, header.constData(), size_t(length)) == 0;
}

// Where the first line that is Header begins; -1 when there is none.
qsizetype HeaderLineAt(const QByteArray& bytes, const QByteArray& header)
{
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    if (header.contains('\r') || header.contains('\n'))
        return -1;
    if (!header.startsWith('[')) {
        for (qsizetype start = 0, next = 0; start < n; start = next)
            if (IsHeaderLine(p + start, SectionLineEnd(p, n, start, next) - start, header))
                return start;
        return -1;
    }
    // Files run to thousands of lines and few begin with "[": those are the places to look.
    for (const char* q = p; (q = static_cast<const char*>(std::memchr(q, '[', size_t(p + n - q)))) != nullptr; ++q) {
        const qsizetype at = q - p;
        const qsizetype after = at + header.size();
        if ((at == 0 || p[at - 1] == '\r' || p[at - 1] == '\n') && after <= n &&
            (after == n || p[after] == '\r' || p[after] == '\n') && IsHeaderLine(q, header.size(), header))
            return at;
    }
    return -1;
}

// The file holds the section exactly as it would be written (its header line the first of its
// kind, the body, the blank line, then the next section or the end): saving it again would
// change nothing. Anything less plain is left to the full rewrite. Bytes: the file as read.
bool SectionAlreadyHolds(const QString& path, const QByteArray& header, const QString& body, QByteArray& bytes)
{
    if (!platform::ReadWholeFileCached(path, bytes))
        return false;
    const qsizetype at = HeaderLineAt(bytes, header);
    if (at < 0 || (at > 0 && !(at >= 2 && bytes.mid(at - 2, 2) == "\r\n")))
        return false;
    const QByteArray wanted = platform::ToCp1252(body);
    const qsizetype from = at + header.size();
    if (bytes.mid(from, wanted.size()) != wanted)
        return false;
    const qsizetype end = from + wanted.size();
    return end == bytes.size() || bytes.at(end) == '[';
}

QStringList SectionFileLines(const QByteArray& bytes)
{
    QStringList lines;
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    for (qsizetype start = 0, next = 0; start < n; start = next) {
        const qsizetype end = SectionLineEnd(p, n, start, next);
        lines << platform::FromCp1252(QByteArray::fromRawData(p + start, end - start));
    }
    return lines;
}

// Appends the lines after the first line equal to Header, up to the next line that begins with
// "[", each with CR LF; only those lines are decoded, since the free-text sections are read from
// files that hold much else. False when no line follows the header there.
bool SectionBody(const QByteArray& bytes, const QByteArray& header, QString& text)
{
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    bool inBody = false;
    bool found = false;
    // A header is found by searching for its "[": a place where it stands alone on its line,
    // which begins there whatever break came before.
    const qsizetype first = HeaderLineAt(bytes, header);
    if (first < 0)
        return false;
    for (qsizetype start = first, next = 0; start < n; start = next) {
        const qsizetype end = SectionLineEnd(p, n, start, next);
        const qsizetype length = end - start;
        if (inBody) {
            if (length > 0 && p[start] == '[')
                break;
            text += platform::FromCp1252(QByteArray::fromRawData(p + start, length)) + kCrLf;
            found = true;
        } else if (IsHeaderLine(p + start, length, header)) {
            inBody = true;
        }
    }
    return found;
}

// A text as read, the marks that keep its lines from beginning with "[" removed; the wrap marks
// within lines stay for the readers that break there.
QString UnshieldLines(const QString& text)
{
    if (!text.contains(kShield))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool lineStart = i == 0 || text[i - 1] == QLatin1Char('\n');
        if (!(lineStart && text[i] == kShield && NeedsShield(text, i + 1)))
            out += text[i];
    }
    return out;
}

// A text as read for the boxes (section lines each ended by CR LF): trailing line breaks
// removed, the blank an earlier build stored before a line's "[" dropped, and every mark of
// code 1 removed, as the boxes show it.
QString BoxTextAsRead(QString text)
{
    while (text.size() >= 3 && text.endsWith(kCrLf))
        text.chop(2);
    // A squad section runs to thousands of lines: its "[" are looked for as one character.
    bool blankBeforeBracket = false;
    for (qsizetype at = text.indexOf(QLatin1Char('[')); at >= 0 && !blankBeforeBracket; at = text.indexOf(QLatin1Char('['), at + 1))
        blankBeforeBracket = at > 0 && text[at - 1] == QLatin1Char(' ');
    if (blankBeforeBracket) {
        QString out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool lineStart = i == 0 || text[i - 1] == QLatin1Char('\n');
            if (!(lineStart && text[i] == QLatin1Char(' ') && i + 1 < text.size() && text[i + 1] == QLatin1Char('[')))
                out += text[i];
        }
        text = std::move(out);
    }
    text.remove(kShield);
    return text;
}

// Whether the section of the file (its pending changes included) reads back for the boxes as
// Text would once saved: saving then would only change the file's layout (wrap marks, an
// earlier build's blank). A missing section is still added.
bool LinesReadAs(const QList<QByteArray>& lines, const QString& text)
{
    if (lines.isEmpty())
        return false;
    return DataTextLinesAsRead(lines) == BoxTextAsRead(platform::FromCp1252(DataTextBody(text)));
}

bool SectionReadsAs(const QString& path, const QString& header, const QString& text)
{
    bool found = false;
    const QList<QByteArray> lines = platform::ProfileReadTextSection(path, header, &found);
    return found && LinesReadAs(lines, text);
}

} // namespace

QString DataTextLinesAsRead(const QList<QByteArray>& lines)
{
    QString stored;
    for (const QByteArray& line : lines)
        stored += platform::FromCp1252(line) + kCrLf;
    return BoxTextAsRead(std::move(stored));
}

bool ReplaceChangedFileWanted(const QString& file, const QString& changes, const QString& note)
{
    return platform::Ask(QStringLiteral("TEAM FILE CHANGED\r\rThe file '") + file +
                             QStringLiteral("' has been changed by another program since your team was loaded.\r\r"
                                            "Do you want to save ") +
                             changes + QStringLiteral(" into it ?\r\r(") + note + QLatin1Char(')'),
                         platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2 | platform::vbKeepNo,
                         gAppTitle) == platform::vbYes;
}

void ForgetLastTextSave() { gLastSave = LastSave{}; }

QString UnshieldSectionStarts(const QString& text)
{
    if (!text.contains(QLatin1String(" [")))
        return text;
    QStringList lines = text.split(kCrLf);
    for (QString& line : lines)
        if (line.startsWith(QLatin1String(" [")))
            line.remove(0, 1);
    return lines.join(kCrLf);
}

QStringList TextFileLines(const QByteArray& bytes)
{
    const QString text = platform::FromCp1252(bytes);
    QStringList lines;
    int start = 0;
    const int n = text.size();
    while (start < n) {
        const int cr = text.indexOf(QLatin1Char('\r'), start);
        if (cr < 0) {
            lines << text.mid(start);
            break;
        }
        lines << text.mid(start, cr - start);
        start = cr + 1;
        if (start < n && text[start] == QLatin1Char('\n'))
            ++start;
    }
    return lines;
}

QString SafeFileName(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32 || c.unicode() == 127)
            continue;
        out += c;
    }
    while (out.contains(QLatin1String("..")))
        out.replace(QLatin1String(".."), QLatin1String("."));
    // No hidden names either: a leading dot goes.
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    return out.trimmed();
}

QString FileNameAfter(const QString& name, const QString& suffix)
{
    const QString stem = SafeFileName(name);
    return stem.isEmpty() ? QString() : stem + suffix;
}

// The header is plain ASCII, which the file's encoding keeps byte for character: the bytes are
// searched, cut at the same line ends, without decoding the file.
bool LooksLikeTeamFile(const QByteArray& bytes)
{
    static const QByteArray header = QByteArrayLiteral("[Squad Details]");
    const char* p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    while (start < n) {
        const qsizetype end = bytes.indexOf('\r', start);
        if (end < 0)
            return false;  // the last line: the header there would be the last line too
        qsizetype next = end + 1;
        if (next < n && p[next] == '\n')
            ++next;
        if (end - start == header.size() && std::memcmp(p + start, header.constData(), size_t(header.size())) == 0)
            return next < n;
        start = next;
    }
    return false;
}

void DataTestWebMail(const QString& filePath)
{
    Log("DataTestWebMail", "Started");
    QByteArray bytes;
    if (!platform::ReadWholeFileCached(filePath, bytes)) {
        Log("DataTestWebMail", "Closed");
        return;
    }
    QByteArray rest = bytes;
    for (int question = 0; question < 5; ++question) {
        const int lf = rest.indexOf('\n');
        if (lf <= 0)
            break;
        if (rest.at(lf - 1) != '\r') {
            const int answer = platform::Ask(
                QStringLiteral("I have detected a problem with the supplied file. I don't think this problem is "
                               "anything to worry about and it occurs frequently with web-based mail clients. I think "
                               "that I can fix the problem. \r\rWould you like me to try and fix the problem for you ?"),
                platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2 | platform::vbKeepNo,
                QStringLiteral("Problem with File"));
            if (answer == platform::vbYes) {
                QByteArray fixed;
                for (QByteArray piece : bytes.split('\n')) {
                    if (piece.endsWith('\r'))
                        piece.chop(1);
                    fixed += piece + "\r\n";
                }
                fixed += "\r\n";
                // Only a team file is rewritten: anything else is left for the check to refuse.
                if (!LooksLikeTeamFile(fixed))
                    break;
                platform::ProfileForget(filePath);
                if (!platform::WriteFileAtomic(filePath, fixed))
                    platform::MsgBox(QStringLiteral("FILE SAVE ERROR\r\rI am unable to write the file '") + filePath +
                                         QStringLiteral("' to repair it...\r\rThe file has not been changed."),
                                     platform::vbCritical, gAppTitle);
                platform::ProfileForget(filePath);
                break;
            }
        }
        rest = rest.mid(lf + 1);
    }
    Log("DataTestWebMail", "Closed");
}

namespace {

// The names a save of the team gives the files it writes through the team's journal, worked out
// from the team file's own values (league, team name and number), as the saves name them.
struct TeamFileNames {
    QStringList dataCompanions;  // fixture list and auxiliary file named after the team
    QString asc;                 // the stored copy of the league's print-out
    QStringList orders;          // orders files of the session and of the new season
    QStringList documents;       // the orders document
    QString reportStart;         // a new-season report's name up to the team's part
};

std::optional<TeamFileNames> NamesOfTeam(const QString& teamFile)
{
    QByteArray bytes;
    if (!platform::ReadWholeFile(teamFile, bytes) || !LooksLikeTeamFile(bytes))
        return std::nullopt;
    // Read from the bytes alone: the check may run inside a write of the profile files.
    auto read = [&bytes](const char* section, const char* key, const QString& fallback = QString()) {
        return IniReadBytes(bytes, QString::fromLatin1(section), QString::fromLatin1(key), fallback);
    };
    TeamFileNames names;
    const QString teamName = read("Team", "TeamName");
    names.dataCompanions << FileNameAfter(teamName, QStringLiteral(".Fxt")) << FileNameAfter(teamName, QStringLiteral(".Aux"));
    const QString league = read("League", "LeagueName");
    names.asc = SafeFileName(league.trimmed()) + QStringLiteral(".asc");
    const QString kind = platform::ToUpperCp1252(read("League", "LeagueName", QStringLiteral("Unknown")));
    const bool international = kind == QLatin1String("INTERNATIONAL") || kind == QLatin1String("REPRESENTATIVE");
    const QString sentLeague = read(international ? "International" : "League", "LeagueName", QStringLiteral("Unknown League"));
    // The session's export and the new season's read the team number each their own way.
    const QString teamNo = read("Team", "TeamNo", QStringLiteral("0"));
    QList<int> numbers{vb::ToWholeNumber(teamNo, 0)};
    if (const std::optional<int> exported = OrdersFileTeamNo(teamNo); exported && !numbers.contains(*exported))
        numbers << *exported;
    for (const int number : numbers)
        names.orders << VyiFileName(sentLeague, international, number);
    names.documents << RtfFileName(sentLeague, international, teamName);
    const QString marked = StartUpReportFileName(league, QStringLiteral("X"));
    if (marked.endsWith(QLatin1String("X.txt")))
        names.reportStart = marked.chopped(5);
    return names;
}

// Whether a save of the team writes Target through the team's journal, in a set of the files
// Set names: the team file and its backup; its fixture list and auxiliary file beside it or in
// the data folder; the stored print-out of its league; its orders file, document and new-season
// report in the export folder. Folders are compared where the kernel resolves them, and a name
// must be this team's: a journal that names any other file (a manager's own notes, another
// team's files) is not one of the team's. A new-season report carries the team's name as typed
// on the form, which nothing keeps: it belongs to the team in its league's name, written with
// the team's own orders file.
bool TeamSaveWrites(const QString& teamFile, const QString& target, const QStringList& set)
{
    const QFileInfo team(teamFile), file(target);
    const QString name = file.fileName();
    auto in = [](const QFileInfo& file, const QString& folder) {
        return !folder.isEmpty() && platform::SameFolder(file.absolutePath(), folder);
    };
    auto named = [](const QFileInfo& file, const QStringList& names) {
        return std::any_of(names.begin(), names.end(), [&file](const QString& wanted) {
            return !wanted.isEmpty() && file.fileName().compare(wanted, Qt::CaseInsensitive) == 0;
        });
    };
    const QString teamFolder = team.absolutePath();
    const bool besideTeam = in(file, teamFolder), inData = in(file, gDataDir);
    if (besideTeam && (name == team.fileName() || name == QFileInfo(TeamBackupPath(teamFile)).fileName()))
        return true;
    const QString stem = team.fileName().left(std::max<qsizetype>(0, team.fileName().lastIndexOf(QLatin1Char('.'))));
    if ((besideTeam || inData) && named(file, {stem + QStringLiteral(".Fxt"), stem + QStringLiteral(".Aux")}))
        return true;
    const std::optional<TeamFileNames> names = NamesOfTeam(teamFile);
    if (!names)
        return false;
    if (inData && named(file, names->dataCompanions))
        return true;
    if ((in(file, AscFolder(teamFolder)) || in(file, AscFolder(gDataDir))) && named(file, {names->asc}))
        return true;
    if (!in(file, gExportDir))
        return false;
    if (named(file, names->orders) || named(file, names->documents))
        return true;
    const bool withOrders = std::any_of(set.begin(), set.end(), [&](const QString& other) {
        const QFileInfo sent(other);
        return in(sent, gExportDir) && named(sent, names->orders);
    });
    return withOrders && !names->reportStart.isEmpty() && name.startsWith(names->reportStart) &&
           name.size() > names->reportStart.size() + 4 && name.endsWith(QLatin1String(".txt")) &&
           platform::ToUpperCp1252(name.chopped(4)) == name.chopped(4);
}

} // namespace

QString UnreadFileLine(const QString& path, platform::ReadFault fault)
{
    return QStringLiteral("I am unable to read the file '") + path + QStringLiteral("' (") + platform::ReadFaultText(fault) +
           QStringLiteral(")...");
}

std::vector<UnreadFile> UnreadableOf(const QStringList& paths)
{
    std::vector<UnreadFile> unread;
    for (const QString& path : paths) {
        if (path.isEmpty())
            continue;
        const QFileInfo info(path);
        const QString found = platform::FindEntryNoCase(info.absolutePath(), info.fileName());
        const platform::ReadFault fault = platform::ProfileReadFault(found.isEmpty() ? path : found);
        if (fault != platform::ReadFault::None && fault != platform::ReadFault::Missing)
            unread.push_back({found.isEmpty() ? path : found, fault});
    }
    return unread;
}

QStringList TeamSourceFiles()
{
    QStringList files{gIniFile, gTeamFile};
    if (!gIsInternational)
        files << gFixtureFile;
    files << gAuxFile;
    return files;
}

bool TellUnread(const std::vector<UnreadFile>& unread, const QString& heading, const QString& outcome)
{
    if (unread.empty())
        return true;
    QString lines;
    for (const UnreadFile& file : unread)
        lines += (lines.isEmpty() ? QString() : QStringLiteral("\r")) + UnreadFileLine(file.path, file.fault);
    platform::MsgBox(heading + QStringLiteral("\r\r") + lines + QStringLiteral("\r\r") + outcome, platform::vbCritical, gAppTitle);
    platform::SetNormalPointer();
    return false;
}

namespace {

// RefusalReason, empty when nothing shows why.
QString WriteRefusalWhy(const QString& path)
{
    QByteArray bytes;
    if (const platform::ReadResult read = platform::ReadWholeFile(path, bytes); read.Unreadable())
        return platform::ReadFaultText(read.Fault());
    if (IsReadOnly(path))
        return QStringLiteral("it is a read-only file");
    // Every save makes its new file beside the old one and renames it over it.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat st {};
    if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return QString();
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return QStringLiteral("its folder is read-only");
    // With the rights in effect, as the writer has them (root's access() would use more).
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0) {
        QString system = QString::fromLocal8Bit(::strerror(errno));
        if (!system.isEmpty())
            system[0] = system[0].toLower();
        return QStringLiteral("its folder cannot be written: ") + system;
    }
    return QString();
}

} // namespace

QString RefusalReason(const QString& path)
{
    const QString why = WriteRefusalWhy(path);
    return why.isEmpty() ? QStringLiteral("it could not be written") : why;
}

QString RefusalNote(const QString& path)
{
    const QString why = WriteRefusalWhy(path);
    return why.isEmpty() ? QString() : QStringLiteral(" (") + why + QStringLiteral(")");
}

QString UnwrittenFileText(const QString& path)
{
    return QStringLiteral("'") + path + QStringLiteral("' could not be written") + RefusalNote(path);
}

QString TeamCounterBeyondField(const QString& teamFile)
{
    static const std::pair<const char*, const char*> kCounters[] = {
        {"MPS", "Team.MPs"}, {"PPS", "Team.PPs"}, {"Discovered", "Team.Discovered"}};
    const IniSectionReader team(teamFile, QStringLiteral("Team"));
    for (const auto& [key, field] : kCounters) {
        const QString text = team.Read(QString::fromLatin1(key));
        const double value = vb::Val(text);
        if (vb::ToInteger(value) && value <= FileFieldOf(field).max)
            continue;
        return QStringLiteral("Error (6) Overflow\r\rFile : ") + teamFile + QStringLiteral("\rSection : Team\rKey : ") +
               QString::fromLatin1(key) + QStringLiteral("\rValue : ") + text;
    }
    return QString();
}

bool DataTestFile(const QString& filePath)
{
    Log("DataTestFile", "Started");
    // A name given without its folder is taken from the current folder, so the companions can
    // always be named.
    const QString path = QFileInfo(filePath).isRelative() ? QFileInfo(filePath).absoluteFilePath() : filePath;
    QByteArray bytes;
    // A file that is there but cannot be read is named with why, and nothing is done to it.
    if (const platform::ReadResult read = platform::ReadWholeFileCached(path, bytes); read.Unreadable()) {
        FileOpenError(UnreadFileLine(path, read.Fault()));
        return false;
    }
    if (!QFileInfo(path).isFile()) {
        FileOpenError(QStringLiteral("Unable to locate requested file '") + path + QStringLiteral("'..."));
        return false;
    }
    // A save of several files that was stopped is finished before anything is read, and only
    // when its files are the ones this team is opened with: a journal beside a team kept outside
    // the data folder that names the fixture list of another data folder (the program folder
    // copied or moved since) would leave this team's files mixed. Create File's orders file and
    // document go through the same journal into the export folder.
    QStringList folders{gDataDir, AscFolder(gDataDir), AscFolder(QFileInfo(path).absolutePath())};
    if (!gExportDir.isEmpty())
        folders << gExportDir;
    if (!platform::FinishFileSet(TeamJournalPath(path), folders,
                                 [&path](const QString& target, const QStringList& set) {
                                     return TeamSaveWrites(path, target, set);
                                 })) {
        FileOpenError(QStringLiteral("The last save of '") + path + QStringLiteral("' was interrupted and could not be finished ('") +
                      TeamJournalPath(path) + QStringLiteral("')..."));
        return false;
    }
    platform::ProfileFlush(path);
    DataTestWebMail(path);

    if (const platform::ReadResult read = platform::ReadWholeFileCached(path, bytes); !read) {
        FileOpenError(read.Unreadable() ? UnreadFileLine(path, read.Fault())
                                        : QStringLiteral("Unable to locate requested file '") + path + QStringLiteral("'..."));
        return false;
    }
    if (!LooksLikeTeamFile(bytes)) {
        FileOpenError(QStringLiteral("The requested file '") + path +
                      QStringLiteral("' does not appear to be a valid Gafferly file..."));
        return false;
    }
    gTeamFile = path;

    QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        platform::MsgBox(QStringLiteral("Error : File name parsing error - Unable to search for fixture file or "
                                        "Auxiliary file..."),
                         platform::vbCritical, gAppTitle);
    } else {
        name.truncate(dot);
    }
    gFixtureFile = gDataDir + QLatin1Char('/') + name + QStringLiteral(".Fxt");
    gAuxFile = gDataDir + QLatin1Char('/') + name + QStringLiteral(".Aux");

    if (IsReadOnly(path)) {
        platform::MsgBox(QStringLiteral("FILE OPEN ERROR\r\rThis file is a read-only file. Unable to proceed..."),
                         platform::vbCritical, gAppTitle);
        return false;
    }

    if (!QFileInfo::exists(gFixtureFile) && !QFileInfo::exists(gAuxFile)) {
        const QString team = IniRead(gTeamFile, QStringLiteral("Team"), QStringLiteral("TeamName"));
        const QString fxtName = FileNameAfter(team, QStringLiteral(".Fxt"));
        const QString auxName = FileNameAfter(team, QStringLiteral(".Aux"));
        if (!fxtName.isEmpty() && (!platform::FindFileNoCase(gDataDir, fxtName).isEmpty() ||
                                   !platform::FindFileNoCase(gDataDir, auxName).isEmpty())) {
            gFixtureFile = gDataDir + QLatin1Char('/') + fxtName;
            gAuxFile = gDataDir + QLatin1Char('/') + auxName;
        }
    }
    Log("DataTestFile", "Closed");
    return true;
}

QString TeamJournalPath(const QString& teamFile) { return teamFile + QStringLiteral(".journal"); }

void InstallJournalCheck()
{
    // The same check as at the team's open, for the team whose journal it is ("ROVERS.Vyd.journal"),
    // and only when that is a team file: a journal named after a manager's own file names no team.
    platform::SetJournalCheck([](const QString& journal, const QString& target, const QStringList& set) {
        const QString ending = QStringLiteral(".journal");
        const QString team = journal.chopped(std::min(journal.size(), ending.size()));
        QByteArray bytes;
        return journal.endsWith(ending) && platform::ReadWholeFileCached(team, bytes) && LooksLikeTeamFile(bytes) &&
               TeamSaveWrites(team, target, set);
    });
}

platform::SetWrite SaveTeamFilesTogether(const QList<platform::FileBytes>& files, QString* refused)
{
    // Changes still held for these files would otherwise be written over the new ones.
    for (const platform::FileBytes& file : files)
        platform::ProfileForget(file.path);
    const platform::SetWrite result = platform::WriteFileSetAtomic(TeamJournalPath(gTeamFile), files, refused);
    // The journal is the team file's own: the manager knows that file, not this one.
    if (refused && *refused == TeamJournalPath(gTeamFile))
        *refused = gTeamFile;
    for (const platform::FileBytes& file : files) {
        platform::ProfileForget(file.path);
        platform::ForgetCachedRead(file.path);
    }
    return result;
}

std::optional<platform::FileBytes> AuxBackupFollowing(const QString& auxFile, const QByteArray& teamBytes)
{
    AuxBackupValues values;
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = IniReadBytes(teamBytes, QString::fromLatin1(kAuxBackupKeys[i].first),
                                 QString::fromLatin1(kAuxBackupKeys[i].second));
    return AuxBackupFollowing(auxFile, values);
}

std::optional<platform::FileBytes> AuxBackupFollowing(const QString& auxFile, const AuxBackupValues& values)
{
    if (auxFile.isEmpty())
        return std::nullopt;
    const QString section = QStringLiteral("Backup Settings");
    QList<std::pair<QString, QString>> changed;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QString name = QString::fromLatin1(kAuxBackupKeys[i].second);
        // As the tab's backup: a backup of nothing adds no key.
        if (IniRead(auxFile, section, name) != values[i])
            changed.append({name, values[i]});
    }
    QByteArray bytes;
    if (changed.isEmpty() || !platform::ProfileFlush(auxFile) || platform::ReadWholeFile(auxFile, bytes).Unreadable())
        return std::nullopt;
    return platform::FileBytes{auxFile, platform::ProfileBytesWithValues(bytes, section, changed)};
}

QString TeamBackupPath(const QString& teamFile) { return teamFile + QStringLiteral(".bak"); }

void RemoveTeamLeftovers()
{
    for (const QString& path : {gTeamFile, gFixtureFile, gAuxFile, TeamJournalPath(gTeamFile), TeamBackupPath(gTeamFile)})
        if (!path.isEmpty())
            platform::RemoveLeftovers(path);
}

bool DataTextRetrieve(const QString& header, QString& text, bool stripChr1, const QString& filePath)
{
    Log("DataTextRetrieve", "Started");
    const QString path = filePath.isEmpty() ? gTeamFile : filePath;
    platform::ProfileFlush(path);
    QByteArray bytes;
    if (!QFileInfo(path).isFile() || !platform::ReadWholeFileCached(path, bytes))
        return false;
    text.clear();
    bool found = false;
    // A header the file's encoding cannot hold matches no line of the file.
    const QByteArray wanted = platform::ToCp1252(header);
    if (platform::FromCp1252(wanted) == header)
        found = SectionBody(bytes, wanted, text);
    if (stripChr1) {
        text = BoxTextAsRead(std::move(text));
    } else {
        while (text.size() >= 3 && text.endsWith(kCrLf))
            text.chop(2);
        text = UnshieldLines(text);
    }
    Log("DataTextRetrieve", "Closed");
    return found;
}

QByteArray DataTextBody(const QString& text)
{
    // As DataTextSave writes it: the text's lines and one blank line.
    return platform::ToCp1252(ShieldSectionStarts(text) + kCrLf + kCrLf);
}

bool DataTextStageBody(const QString& header, const QByteArray& body, const QString& filePath)
{
    // Every tab leave stages the whole squad: most often it is already there.
    if (platform::ProfileTextSectionBodyIs(filePath, header, body))
        return true;
    QList<QByteArray> lines;
    for (qsizetype at = 0, end = 0; at < body.size(); at = end + 2) {
        end = body.indexOf("\r\n", at);
        if (end < 0)
            end = body.size();
        lines << body.mid(at, end - at);
    }
    return platform::ProfileWriteTextSection(filePath, header, lines);
}

bool DataTextHolds(const QString& header, const QString& text, const QString& filePath)
{
    return SectionReadsAs(filePath, header, text);
}

bool DataTextStage(const QString& header, const QString& text, const QString& filePath)
{
    // A box left as it was read keeps the bytes it was read from.
    if (SectionReadsAs(filePath, header, text))
        return true;
    // A box left as it was read, over a file another program changed since: that program's text stays.
    if (const auto known = platform::ProfileKnownTextSection(filePath, header); known && LinesReadAs(*known, text))
        return true;
    return DataTextStageBody(header, DataTextBody(text), filePath);
}

bool DataTextSave(const QString& header, const QString& text, const QString& filePath)
{
    Log("DataTextSave", "Started");
    const QString path = filePath.isEmpty() ? gTeamFile : filePath;
    IniFlushCache();

    LastSave& last = gLastSave;
    QByteArray current;
    if (last.path == path && last.header == header && last.text == text &&
        platform::ReadWholeFileCached(path, current) && current == last.result) {
        Log("DataTextSave", "Closed");
        return true;
    }

    // A section that reads back as the text keeps its bytes.
    if (SectionReadsAs(path, header, text)) {
        Log("DataTextSave", "Closed");
        return true;
    }
    const QString body = kCrLf + ShieldSectionStarts(text) + kCrLf + kCrLf;
    QByteArray held;
    if (SectionAlreadyHolds(path, platform::ToCp1252(header), body, held)) {
        // The same text again finds the same file by the quick check above.
        last = LastSave{path, header, text, held};
        Log("DataTextSave", "Closed");
        return true;
    }
    QString contents;
    QByteArray bytes;
    if (QFileInfo(path).isFile()) {
        if (!platform::ReadWholeFileCached(path, bytes)) {
            platform::MsgBox(QStringLiteral("FILE SAVE ERROR\r\rI am unable to read the file '") + path +
                                 QStringLiteral("' to save its section ") + header +
                                 QStringLiteral("...\r\rYour changes to that section have not been saved."),
                             platform::vbCritical, gAppTitle);
            return false;
        }
        const QStringList lines = SectionFileLines(bytes);
        int i = 0;
        // Found as the text reader finds it, and kept as the file spells it.
        for (; i < lines.size() && lines[i].compare(header, Qt::CaseInsensitive) != 0; ++i)
            contents += lines[i] + kCrLf;
        contents += (i < lines.size() ? lines[i] : header) + body;
        if (i < lines.size()) {
            for (++i; i < lines.size() && !lines[i].startsWith(QLatin1Char('[')); ++i) {
            }
            for (; i < lines.size(); ++i)
                contents += lines[i] + kCrLf;
        }
    } else {
        contents = header + body;
    }

    const QByteArray newBytes = platform::ToCp1252(contents);
    // An unchanged file is left alone.
    if (!bytes.isEmpty() && newBytes == bytes) {
        last = LastSave{path, header, text, newBytes};
        Log("DataTextSave", "Closed");
        return true;
    }
    platform::ProfileForget(path);
    const bool written = platform::WriteFileAtomic(path, newBytes);
    last = written ? LastSave{path, header, text, newBytes} : LastSave{};
    if (!written) {
        platform::MsgBox(QStringLiteral("FILE SAVE ERROR\r\rI am unable to write the file '") + path +
                             QStringLiteral("' to save its section ") + header +
                             QStringLiteral("...\r\rYour changes to that section have not been saved."),
                         platform::vbCritical, gAppTitle);
    }
    Log("DataTextSave", "Closed");
    return written;
}
