// Every byte the program writes to a file goes through the platform's checked writers, the ones
// the writers' header marks (the atomic writer, the file-set writer, the staged file under the PDF
// writer, the append helper), which build the whole content in memory and check every write,
// flush, sync and rename. Outside src/platform/ the libraries' objects say what each function
// refers to (OneDoorObjectsTest.cpp); this reads the sources for what an object cannot show: the
// mode a file is opened in, and a file's virtual writing members called through a reference.
// In src/platform/ it refuses any other way of writing, removing or having another program
// write a file outside the writers' functions, unless the one list of exceptions names the
// function it is for.
#include "support/SaveGraph.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

QString SourceRoot() { return QStringLiteral(GAFFERLY_DATA_DIR "/.."); }

// The PDF file hands the platform's PDF writer a device over a staged file: the one may name
// QPdfWriter, the other opens the device.
const QString kPdfWriter = QStringLiteral("src/platform/PdfPages.cpp");
const QString kPdfDevice = QStringLiteral("src/print/PageCanvas.cpp");

struct Rule {
    const char* what;
    QRegularExpression pattern;
    QRegularExpression unless = {};  // a line it matches is not refused by this rule
    bool opening = false;            // an open mode: a staged file may be opened so
    bool objectsSee = true;          // outside the platform the objects show it (not read here)
};

QRegularExpression Re(const char* pattern) { return QRegularExpression(QString::fromLatin1(pattern)); }

// What changes a file in place, deletes it or makes it: the operations of std::filesystem that
// a namespace alias or a using-directive may call by another name.
const char* const kFilesystemChanges =
    "copy|copy_file|copy_symlink|create_hard_link|create_symlink|create_directory_symlink|permissions|"
    "remove|remove_all|rename|resize_file";

const std::vector<Rule>& Rules()
{
    static const std::vector<Rule> rules{
        {"opens a file for writing",
         Re(R"(\b(QIODevice|QIODeviceBase|QFile|QFileDevice|QSaveFile|QTemporaryFile|OpenModeFlag)\s*::\s*)"
            R"((WriteOnly|ReadWrite|Append|Truncate|NewOnly)\b)"),
         {}, true, false},
        {"an open mode that writes", Re(R"(\b(WriteOnly|ReadWrite|Truncate|NewOnly)\b|\bopen\s*\(\s*Append\b)"), {}, true, false},
        // A mode given as a number says nothing about what it opens for.
        {"an open mode written as a number",
         Re(R"(\bOpenMode(Flag)?\s*[({]\s*[-+~]?\s*(0[xX])?\d|\bstatic_cast\s*<\s*[\w:]*OpenMode\w*\s*>)"
            R"(|(\.|->)\s*open\s*\(\s*(\w+\s*,\s*)?[-+~]?\s*(0[xX])?\d)"
            R"(|(^|[^\w.>])(::\s*)?open\s*\(([^(),;]|\(([^()]|\(([^()]|\([^()]*\))*\))*\))*,\s*(0[xX])?0*[1-9][\da-fA-F]*[uUlL]*\s*[,)])"),
         {}, false, false},
        {"a file writer of its own",
         Re(R"(\b(QSaveFile|QTemporaryFile|QTemporaryDir|QLockFile|QSettings|QImageWriter|QTextDocumentWriter)\b)")},
        {"a C++ stream that writes",
         Re(R"((?<![<\w])(basic_)?w?o?fstream\b|\b(basic_)?filebuf\b|\bios(_base)?\s*::\s*(app|out|trunc|ate)\b)")},
        {"a C file opened for writing", Re(R"(\bf(d|re)?open(64)?\s*\()"),
         Re(R"(\bf(d|re)?open(64)?\s*\([^;]*,\s*"r[bte]*"\s*[,)])")},
        {"a file opened for writing by its descriptor",
         Re(R"(\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND)\b|(^|[^\w])creat\s*\(|\b(mkstemp|mkostemp|mkdtemp|tmpfile|tmpnam)\w*\s*\()")},
        {"a file copied, renamed, linked or cut",
         Re(R"(\b(QFile|QFileDevice|QDir)\s*::\s*(copy|rename|link|resize|moveToTrash|setPermissions|setFileTime)\b|(^|[^\w])rename(at2?)?\s*\()"
            R"(|(::|\.|->)\s*(link|moveToTrash)\s*\(|(^|[^\w.>])(symlink|symlinkat|linkat|truncate|ftruncate)\s*\()"
            R"(|\b(copy_file|copy_symlink|resize_file|create_symlink|create_hard_link)\b|\bfilesystem\s*::\s*(copy|rename)\b)"
            R"(|\bQDir\s*\([^;]*\)\s*\.\s*rename\s*\()")},
        {"a file removed",
         Re(R"(\b(QFile|QFileDevice|QDir)\s*::\s*(remove|rmdir|rmpath|removeRecursively)\b|\b(removeRecursively|remove_all|rmpath)\b)"
            R"(|\b(unlinkat|rmdir)\s*\(|\bfilesystem\s*::\s*remove\b)"
            R"(|(^|[^\w.>])(::\s*)?unlink\s*\()"
            // remove() of <cstdio> takes one argument; the algorithm takes a range.
            R"(|(^|[^\w.>])(std\s*::\s*|::\s*)?remove\s*\(([^(),;]|\(([^()]|\(([^()]|\([^()]*\))*\))*\))*\))"
            R"(|\b(QFile|QDir)\s*\([^;]*\)\s*\.\s*remove\s*\()")},
        {"an append in place", Re(R"(\bAppendToFile\s*\()")},
        {"another program run",
         Re(R"(\b(QProcess|RunProgram|posix_spawnp?|QDesktopServices)\b|(^|[^\w.>])(std\s*::\s*|::\s*)?(system|popen|_popen|wordexp)\s*\()"
            R"(|\bexec(l|lp|le|v|vp|ve|vpe)\s*\(|(^|[^\w.>])v?fork\s*\(\s*\))")},
        {"a document or image written by its file name",
         Re(R"(\b(setOutputFileName|setStandardOutputFile|setStandardErrorFile)\b)")},
        {"a PDF writer", Re(R"(\bQPdfWriter\b)")},
        {"a PDF writer given a file name", Re(R"(\bQPdfWriter\s*(\w+\s*)?[({]\s*[^&\s)}])")},
    };
    return rules;
}

// Qt's classes that reach a file, and their members that write, remove or cut it. Where one
// stays outside the platform layer for reading, a call of such a member is refused on anything
// of the class: a variable, a parameter or member (value, reference, pointer, smart pointer), a
// temporary ("QDir::current()", "QDir(path)", "info.dir()") or the class itself.
struct FileClass {
    const char* classes;
    const char* members;
};
const FileClass kFileClasses[] = {
    {"QFile|QFileDevice|QSaveFile|QTemporaryFile", "remove|rename|copy|link|resize|setPermissions|setFileTime|moveToTrash"},
    // Making a folder writes no file, and the program folder's are made at every start.
    {"QDir", "remove|rename|rmdir|rmpath|removeRecursively"},
    {"QImage|QPixmap|QBitmap|QPicture|QImageWriter|QTextDocumentWriter", "save"},
};
// Of those members, the ones no other class the program uses has: refused on a receiver whose
// class the file does not show. A list's remove, an image's copy, a widget's resize and a
// painter's save() are not.
const char* const kFileOnlyMembers = "rename|link|setPermissions|setFileTime|moveToTrash|rmdir|rmpath|removeRecursively";
// Of those, the virtual ones: called through a reference they leave no symbol in the object.
const char* const kVirtualMembers = "resize|setPermissions";

// The one list of what may write, remove or run a program outside the checked writers, each
// naming the one function it is for (as "Function" or "Class::Function"), the shape, and why.
// A file's #include of what such a function uses goes with it. The writers' header and file
// need no entry: their declared writers, and the helpers only those call, are the door.
struct Allowed {
    const char* file;
    const char* function;
    const char* what;
    const char* reason;
};
const Allowed kAllowed[] = {
    {"src/platform/Process.h", "RunProgram", "another program run", "declares the process runner"},
    {"src/platform/Process.cpp", "RunReal", "another program run",
     "the platform's process runner (xdg-mime, the desktop database tools, the print command)"},
    {"src/platform/Process.cpp", "RunProgram", "another program run", "the process runner, which tests replace"},
    {"src/platform/Settings.cpp", "OpenLockFile", "a file opened for writing by its descriptor",
     "the lock file two instances take turns through; it holds no data"},
    {"src/platform/Mail.cpp", "ComposeInMailClient", "another program run", "the mail client is handed the orders (xdg-email)"},
    {"src/platform/Shell.cpp", "ShellOpen", "another program run", "a document or a folder opened for the manager"},
    {"src/platform/PdfPages.cpp", "PaintPdfPages", "a PDF writer", "paints the PDF on the device its caller gives: the staged file"},
    {"src/platform/OnlyInPlatform.h", "", "a PDF writer", "names it to refuse it outside the platform"},
    {"src/platform/OnlyInPlatform.h", "", "a file writer of its own", "names them to refuse them outside the platform"},
    {"src/print/PageCanvas.cpp", "BlankMappingDevice::BlankMappingDevice", "an open mode that writes",
     "the device over the staged file opens itself"},
};

// Which entries of the list a scan used: one that nothing needs any more is taken off.
QSet<const Allowed*>& AllowedUsed()
{
    static QSet<const Allowed*> used;
    return used;
}

bool IsAllowed(const QString& file, const QString& function, const QString& what, bool include)
{
    for (const Allowed& a : kAllowed)
        if (file == QLatin1String(a.file) && what == QLatin1String(a.what) &&
            (include || function == QLatin1String(a.function))) {
            if (!include)
                AllowedUsed().insert(&a);
            return true;
        }
    return false;
}

// The program's sources by their paths from the source root ("src/core/Gafferly.cpp").
using Sources = QHash<QString, QString>;

const WriterDeclarations& Writers()
{
    static const WriterDeclarations writers = [] {
        QFile header(SourceRoot() + QLatin1Char('/') + QLatin1String(kWritersHeader));
        return header.open(QIODevice::ReadOnly) ? ReadWriterDeclarations(QString::fromUtf8(header.readAll()))
                                                : WriterDeclarations{};
    }();
    return writers;
}

struct Offence {
    QString file;
    int line = 0;
    QString what;
    QString text;
    QString function;
};

// A line without its comments; InBlock carries an open /* */ to the next line. Bare has the
// texts of its string and character literals taken out (the quotes stay): a message may name
// anything.
struct Code {
    QString code, bare;
};
// The quote at I is a digit separator (100'000), not a character literal: the token it is in
// starts with a digit.
bool InNumber(const QString& line, qsizetype i)
{
    qsizetype start = i;
    while (start > 0 && (line[start - 1].isLetterOrNumber() || line[start - 1] == u'_' || line[start - 1] == u'\''))
        --start;
    return start < i && line[start].isDigit();
}

Code CodeOf(const QString& line, bool& inBlock)
{
    Code out;
    QChar quote;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        const QChar next = i + 1 < line.size() ? line[i + 1] : QChar();
        if (inBlock) {
            if (c == u'*' && next == u'/') {
                inBlock = false;
                ++i;
            }
            continue;
        }
        if (!quote.isNull()) {
            out.code += c;
            if (c == u'\\' && !next.isNull()) {
                out.code += next;
                ++i;
            } else if (c == quote) {
                quote = QChar();
                out.bare += c;
            }
            continue;
        }
        if (c == u'/' && next == u'/')
            break;
        if (c == u'/' && next == u'*') {
            inBlock = true;
            ++i;
            continue;
        }
        if (c == u'"' || (c == u'\'' && !InNumber(line, i)))
            quote = c;
        out.code += c;
        out.bare += c;
    }
    return out;
}

QRegularExpression NamesPattern(const QString& format, const QSet<QString>& names)
{
    if (names.isEmpty())
        return {};
    return QRegularExpression(format.arg(QStringList(names.begin(), names.end()).join(QLatin1Char('|'))));
}

// The receiver of a member call whose "." or "->" starts at End: the chain of names, calls and
// indexes before it ("QDir::current()", "this->m_log", "info.dir()").
QString ReceiverBefore(const QString& line, qsizetype end)
{
    qsizetype i = end;
    auto skipSpace = [&] {
        while (i > 0 && line[i - 1].isSpace())
            --i;
    };
    for (;;) {
        skipSpace();
        while (i > 0 && (line[i - 1] == u')' || line[i - 1] == u']')) {
            const QChar close = line[i - 1], open = close == u')' ? u'(' : u'[';
            int depth = 0;
            do {
                --i;
                depth += line[i] == close ? 1 : line[i] == open ? -1 : 0;
            } while (i > 0 && depth > 0);
            skipSpace();
        }
        for (;;) {
            const qsizetype to = i;
            while (i > 0 && (line[i - 1].isLetterOrNumber() || line[i - 1] == u'_'))
                --i;
            skipSpace();
            if (i == to || i < 2 || line[i - 1] != u':' || line[i - 2] != u':')
                break;
            i -= 2;
            skipSpace();
        }
        if (i > 0 && line[i - 1] == u'.')
            --i;
        else if (i > 1 && line[i - 1] == u'>' && line[i - 2] == u'-')
            i -= 2;
        else
            break;
    }
    return line.mid(i, end - i).trimmed();
}

constexpr int kNotAFile = -1, kUnknown = -2;

// Which of the file classes a declaration's type names (its template arguments too): an index
// into kFileClasses, else kNotAFile.
int FileClassOf(const QString& type)
{
    static const std::vector<QRegularExpression> classes = [] {
        std::vector<QRegularExpression> out;
        for (const FileClass& c : kFileClasses)
            out.push_back(QRegularExpression(QStringLiteral(R"(\b(%1)\b)").arg(QLatin1String(c.classes))));
        return out;
    }();
    for (int c = 0; c < int(classes.size()); ++c)
        if (classes[std::size_t(c)].match(type).hasMatch())
            return c;
    return kNotAFile;
}

// The class a name is declared with in Text: a file class's index, kNotAFile when every
// declaration of it is of another class, kUnknown when Text declares no such name.
int DeclaredClassOf(const QString& name, const QString& text)
{
    static const QSet<QString> notTypes{QStringLiteral("return"), QStringLiteral("delete"), QStringLiteral("throw"),
                                        QStringLiteral("case"),   QStringLiteral("else"),   QStringLiteral("new"),
                                        QStringLiteral("goto"),   QStringLiteral("const"),  QStringLiteral("co_return")};
    const QRegularExpression declaration(
        QStringLiteral(R"((?<![\w.>:])((?:\w+\s*::\s*)*\w+(?:\s*<[^;{}()]*?>)?)\s*(?:const\b\s*)?[*&\s]*\b%1\s*(?=[;=({,)\[]))")
            .arg(QRegularExpression::escape(name)));
    int found = kUnknown;
    for (auto it = declaration.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString type = m.captured(1);
        if (notTypes.contains(type))
            continue;
        // "auto x = ...": the class the initializer names, when it names one.
        const QString named = type == QLatin1String("auto")
                                  ? text.mid(m.capturedEnd(), text.indexOf(u';', m.capturedEnd()) - m.capturedEnd())
                                  : type;
        const int c = FileClassOf(named);
        if (c >= 0)
            return c;
        if (type != QLatin1String("auto"))
            found = kNotAFile;
    }
    return found;
}

// What a receiver is: a file class's index, kNotAFile or kUnknown. Texts: the file's own code,
// then the headers it includes.
int ReceiverClass(const QString& receiver, const QStringList& texts)
{
    static const QRegularExpression folderOf(QStringLiteral(R"(\b(dir|absoluteDir)\s*\(\s*\)$)"));
    static const QRegularExpression first(QStringLiteral(R"(^[\W]*(\w+))"));
    static const QRegularExpression plain(QStringLiteral(R"(^(?:this\s*->\s*)?\**\s*(\w+)\s*(\[[^\]]*\])?$)"));
    if (folderOf.match(receiver).hasMatch())
        return FileClassOf(QStringLiteral("QDir"));
    // A temporary or the class itself: "QDir::current()", "QFile(path)".
    if (const int c = FileClassOf(first.match(receiver).captured(1)); c >= 0)
        return c;
    const QRegularExpressionMatch name = plain.match(receiver);
    if (!name.hasMatch())
        return kUnknown;
    for (const QString& text : texts)
        if (const int c = DeclaredClassOf(name.captured(1), text); c != kUnknown)
            return c;
    return kUnknown;
}

// A file class's member that writes, called on something of that class (or on something the
// file does not show, for a member only file classes have): its name, else empty.
QString WritesThroughMember(const QString& line, const QStringList& texts, bool virtualOnly)
{
    static const QRegularExpression call = [] {
        QStringList members;
        for (const FileClass& c : kFileClasses)
            members << QString::fromLatin1(c.members);
        return QRegularExpression(QStringLiteral(R"((\.|->)\s*(%1)\s*\(\s*(\)?))").arg(members.join(u'|')));
    }();
    static const QRegularExpression fileOnly(QStringLiteral(R"(^(%1)$)").arg(QLatin1String(kFileOnlyMembers)));
    for (auto it = call.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString member = m.captured(2);
        static const QRegularExpression isVirtual(QStringLiteral(R"(^(%1)$)").arg(QLatin1String(kVirtualMembers)));
        if (virtualOnly && !isVirtual.match(member).hasMatch())
            continue;
        // A painter's save() takes nothing; every file class's save takes the file.
        if (member == QLatin1String("save") && !m.captured(3).isEmpty())
            continue;
        const int c = ReceiverClass(ReceiverBefore(line, m.capturedStart()), texts);
        if (c >= 0 && QString::fromLatin1(kFileClasses[c].members).split(u'|').contains(member))
            return member;
        if (c == kUnknown && (fileOnly.match(member).hasMatch() || member == QLatin1String("save")))
            return member;
    }
    return {};
}

// The headers a file's declarations come from: its own (Gafferly.cpp's Gafferly.h) and those it
// includes by the source root's paths or beside it.
QStringList HeadersOf(const QString& file, const QString& text, const Sources& sources)
{
    QStringList texts;
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                            QRegularExpression::MultilineOption);
    QStringList paths{file.left(file.lastIndexOf(u'.')) + QStringLiteral(".h")};
    for (auto it = include.globalMatch(text); it.hasNext();) {
        const QString written = it.next().captured(1);
        paths << QStringLiteral("src/") + written << file.left(file.lastIndexOf(u'/') + 1) + written;
    }
    for (const QString& path : paths)
        if (path != file && sources.contains(path))
            texts << sources.value(path);
    return texts;
}

// Every write outside the door in one source file (File: its path from the source root; Sources:
// the program's, for the headers the file includes).
std::vector<Offence> Offences(const QString& file, const QString& text, const Sources& sources = {})
{
    std::vector<Offence> found;
    const QStringList lines = text.split(QLatin1Char('\n'));
    std::vector<Code> code;
    bool inBlock = false;
    for (const QString& line : lines)
        code.push_back(CodeOf(line, inBlock));
    // The names a declaration pattern declares: its first capture that is a plain name.
    auto namesOf = [&code](const QRegularExpression& declaration) {
        static const QRegularExpression plain(QStringLiteral(R"(^\w+$)"));
        QSet<QString> names;
        for (const Code& line : code)
            for (auto it = declaration.globalMatch(line.bare); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                for (int i = 1; i <= m.lastCapturedIndex(); ++i)
                    if (plain.match(m.captured(i)).hasMatch()) {
                        names.insert(m.captured(i));
                        break;
                    }
            }
        return names;
    };
    // The file's code without its literals' texts, and the headers it includes, for the classes
    // of what a member is called on.
    QStringList texts{QString()};
    for (const Code& line : code)
        texts[0] += line.bare + u'\n';
    texts += HeadersOf(file, text, sources);
    // The function each line is in, and in the writers' own files the door: the declared writers
    // and the helpers only they call.
    SaveGraph graph;
    graph.SetWriters(Writers());
    graph.Add(file, text);
    const bool writersFile = file == QLatin1String(kWritersFile) || file == QLatin1String(kWritersHeader);
    const bool inPlatform = file.startsWith(QLatin1String("src/platform/"));
    const QSet<QString> door = writersFile ? graph.DoorFunctions(file) : QSet<QString>();
    auto inDoor = [&](const QString& function) {
        const QSet<QString> declared = Writers().writers + Writers().cleanUps;
        return writersFile && (door.contains(function) || declared.contains(function) ||
                               declared.contains(function.section(QLatin1String("::"), 0, 0)));
    };
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\b)"));
    // std::filesystem under its own name or another: a namespace alias, or a using-directive or
    // -declaration of it or of an alias.
    static const QRegularExpression alias(QStringLiteral(R"(\bnamespace\s+(\w+)\s*=\s*[\w:]*\bfilesystem\b)"));
    const QSet<QString> filesystem = namesOf(alias) + QSet<QString>{QStringLiteral("filesystem")};
    const QString changes = QLatin1String(kFilesystemChanges);
    const QRegularExpression qualifiedUse =
        NamesPattern(QStringLiteral(R"(\b(%1)\s*::\s*(%2)\s*\()").arg(QStringLiteral("%1"), changes), filesystem);
    const QRegularExpression usingAll =
        NamesPattern(QStringLiteral(R"(\busing\s+namespace\s+[\w:]*\b(%1)\b)"), filesystem);
    const QRegularExpression usingOne =
        NamesPattern(QStringLiteral(R"(\busing\s+[\w:]*\b(%1)\s*::\s*(%2)\s*;)").arg(QStringLiteral("%1"), changes),
                     filesystem);
    QSet<QString> bareChanges;
    for (const Code& line : code) {
        if (usingAll.match(line.bare).hasMatch())
            for (const QString& name : changes.split(QLatin1Char('|')))
                bareChanges.insert(name);
        if (const QRegularExpressionMatch m = usingOne.match(line.bare); m.hasMatch())
            bareChanges.insert(m.captured(2));
    }
    const QRegularExpression bareUse = NamesPattern(QStringLiteral(R"((^|[^\w.>:])(%1)\s*\()"), bareChanges);
    // A staged file is the door itself: it is opened for writing. The name opened is looked up
    // in its nearest declaration above, so that a QFile of the same name elsewhere is not taken
    // for it.
    static const QRegularExpression opened(QStringLiteral(R"(\b(\w+)\s*(\.|->)\s*open\s*\()"));
    auto opensStagedFile = [&code](std::size_t at) {
        const QRegularExpressionMatch m = opened.match(code[at].bare);
        if (!m.hasMatch())
            return false;
        const QString name = QRegularExpression::escape(m.captured(1));
        const QRegularExpression staged(
            QStringLiteral(R"(\bStagedFile\s*>?\s*\*?\s*%1\s*[({=;])"
                           R"(|\b%1\s*=\s*std::make_unique<(platform::)?StagedFile>)")
                .arg(name));
        const QRegularExpression declared(QStringLiteral(R"(\b([A-Z]\w*|auto)\s*(>|\*|&)?\s*\b%1\s*[=({;])").arg(name));
        for (std::size_t n = at + 1; n-- > 0;) {
            if (staged.match(code[n].bare).hasMatch())
                return true;
            if (declared.match(code[n].bare).hasMatch())
                return false;
        }
        return false;
    };
    auto matches = [](const QRegularExpression& re, const QString& line) {
        return !re.pattern().isEmpty() && re.match(line).hasMatch();
    };
    for (std::size_t n = 0; n < code.size(); ++n) {
        const Code& line = code[n];
        QStringList seen;
        const bool opensStaged = opensStagedFile(n);
        for (const Rule& rule : Rules()) {
            if ((rule.objectsSee && !inPlatform) || !rule.pattern.match(line.bare).hasMatch() ||
                (rule.opening && opensStaged))
                continue;
            // The exception looks at the literals: a read-only mode.
            if (!rule.unless.pattern().isEmpty() && rule.unless.match(line.code).hasMatch())
                continue;
            seen << QString::fromLatin1(rule.what);
        }
        if (inPlatform && (matches(qualifiedUse, line.bare) || matches(bareUse, line.bare)))
            seen << QStringLiteral("a file copied, renamed, linked, cut or removed");
        if (const QString member = WritesThroughMember(line.bare, texts, !inPlatform); !member.isEmpty())
            seen << QStringLiteral("a file class's %1() on a file").arg(member);
        if (seen.isEmpty())
            continue;
        const QString function = graph.FunctionAt(file, int(n) + 1);
        const bool included = include.match(line.bare).hasMatch();
        if ((included && writersFile) || inDoor(function))
            continue;
        for (const QString& what : seen)
            if (!IsAllowed(file, function, what, included)) {
                found.push_back({file, int(n) + 1, what, lines[qsizetype(n)].trimmed(), function});
                break;
            }
    }
    return found;
}

std::string Describe(const std::vector<Offence>& offences)
{
    std::string text;
    for (const Offence& o : offences)
        text += QStringLiteral("%1:%2: %3 (in %4): %5\n")
                    .arg(o.file)
                    .arg(o.line)
                    .arg(o.what, o.function.isEmpty() ? QStringLiteral("no function") : o.function, o.text)
                    .toStdString();
    return text;
}

TEST(OneDoor, NoFileIsWrittenOutsideThePlatformWriters)
{
    const Sources sources = ReadProgramSources(SourceRoot());
    std::vector<Offence> offences;
    AllowedUsed().clear();
    for (auto it = sources.begin(); it != sources.end(); ++it) {
        const std::vector<Offence> found = Offences(it.key(), it.value(), sources);
        offences.insert(offences.end(), found.begin(), found.end());
    }
    ASSERT_GT(sources.size(), 100) << "the program's sources were not found under " << SourceRoot().toStdString();
    ASSERT_FALSE(Writers().writers.isEmpty()) << "no checked writer is marked in " << kWritersHeader;
    EXPECT_TRUE(offences.empty()) << "Files written outside the platform's checked writers:\n" << Describe(offences);
    for (const Allowed& a : kAllowed)
        EXPECT_TRUE(AllowedUsed().contains(&a))
            << "allowed, but nothing needs it any more: " << a.file << ": " << a.function << ": " << a.what;
}

// Whole scratch sources, each a slip a later change could make: every line marked "// refused"
// is refused, and no other. The PDF writer's and the platform layer's files are no way round.
// Outside the platform only an open mode and a virtual member are read here; the slips of the
// platform's own files are read as a new file of it.
TEST(OneDoor, ScratchSourcesAreRefusedWhereTheyWrite)
{
    const QString folder = QStringLiteral(GAFFERLY_TEST_DATA_DIR "/../platform/data/onedoor");
    const struct {
        const char* fixture;
        QString as;
    } cases[] = {
        {"filesystem_alias", QStringLiteral("src/platform/Later.cpp")},
        {"filesystem_using", QStringLiteral("src/platform/ui/Later.cpp")},
        {"other_program", QStringLiteral("src/platform/Later.cpp")},
        {"numeric_mode", QStringLiteral("src/core/Later.h")},
        {"deletion", QStringLiteral("src/platform/Later.cpp")},
        {"append", QStringLiteral("src/platform/ui/Later.cpp")},
        {"pdf_writer_qfile", kPdfDevice},
        {"platform_new_file", QStringLiteral("src/platform/Later.cpp")},
        // Qt's file classes reached through a parameter, a member, a pointer, a temporary or the class.
        {"file_members", QStringLiteral("src/platform/ui/Later.cpp")},
        // An exception is for its one function: a new one beside it with the same shape is refused.
        {"exception_settings", QStringLiteral("src/platform/Settings.cpp")},
        // In the writers' own file only the declared writers and the helpers only they call write.
        {"writers_file", QLatin1String(kWritersFile)},
    };
    for (const auto& c : cases) {
        QFile source(folder + QLatin1Char('/') + QLatin1String(c.fixture) + QStringLiteral(".cpp.txt"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << c.fixture;
        const QString text = QString::fromUtf8(source.readAll());
        QList<int> marked, refused;
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].contains(QLatin1String("// refused")))
                marked << int(i) + 1;
        for (const Offence& o : Offences(c.as, text))
            refused << o.line;
        EXPECT_FALSE(marked.isEmpty()) << c.fixture;
        EXPECT_EQ(refused, marked) << c.fixture << " as " << c.as.toStdString() << ":\n"
                                   << Describe(Offences(c.as, text));
    }
}

// Each way a later change could write a file on its own is seen, in the shapes it takes; what
// only reads, or only looks like a write, is not.
TEST(OneDoor, EveryFormOfWritingIsSeen)
{
    const char* const refused[] = {
        "if (!file.open(QIODevice::WriteOnly | QIODevice::Text))",
        "file.open(QFile::Append);",
        "f.open(QIODeviceBase::ReadWrite);",
        "out.open(QFileDevice::Truncate | QFileDevice::WriteOnly);",
        "file.open(QIODevice::OpenMode(QIODevice::NewOnly));",
        "open(WriteOnly);",
        "QSaveFile save(path);",
        "QTemporaryFile scratch;",
        "const QTemporaryDir folder;",
        "QLockFile lock(path + \".lock\");",
        "QSettings settings(path, QSettings::IniFormat);",
        "std::ofstream out(path.toStdString());",
        "std::fstream both(name, std::ios::in | std::ios::out);",
        "std::wofstream wide(name);",
        "FILE* f = fopen(name, \"w\");",
        "FILE* f = fopen(name, \"ab\");",
        "FILE* f = std::fopen(name, \"r+\");",
        "FILE* f = fopen(name, mode);",
        "freopen(name, \"w\", stdout);",
        "FILE* f = fdopen(fd, \"w\");",
        "const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);",
        "int fd = open(name, O_RDWR);",
        "int fd = openat(dir, name, O_APPEND);",
        "int fd = creat(name, 0600);",
        "int fd = mkstemp(pattern);",
        "QFile::copy(from, to);",
        "QFile::rename(staged, path);",
        "QDir().rename(a, b);",
        "::rename(a.constData(), b.constData());",
        "std::rename(a, b);",
        "QFile::link(target, name);",
        "QFile::resize(path, 0);",
        "truncate(path, 0);",
        "std::filesystem::copy_file(a, b);",
        "fs::rename(a, b);",
        "printer.setOutputFileName(path);",
        "process.setStandardOutputFile(logPath);",
        "image.save(path, \"PNG\");",
        "QPdfWriter writer(path);",
        "auto* writer = new QPdfWriter(path);",
        // A digit separator is no character literal hiding the rest of the line.
        "const int most = 100'000; QFile::remove(path);",
    };
    for (const char* line : refused)
        EXPECT_EQ(Offences(QStringLiteral("src/platform/Later.cpp"), QString::fromLatin1(line)).size(), 1u) << line;
    // A QFile of the file that copies or renames what it names.
    EXPECT_EQ(Offences(QStringLiteral("src/platform/Later.cpp"),
                       QStringLiteral("QFile old(path);\nif (old.exists())\n    old.rename(path + \".bak\");"))
                  .size(),
              1u);
    // The PDF writer may draw through QPdfWriter on its device where it paints, and nothing else.
    const QString paint = QStringLiteral("bool PaintPdfPages()\n{\n    %1\n}");
    EXPECT_TRUE(Offences(kPdfWriter, paint.arg(QStringLiteral("QPdfWriter writer(&out);"))).empty());
    EXPECT_TRUE(
        Offences(kPdfDevice, QStringLiteral("BlankMappingDevice::BlankMappingDevice(QIODevice& out) { open(WriteOnly); }"))
            .empty());
    EXPECT_EQ(Offences(kPdfWriter, paint.arg(QStringLiteral("QPdfWriter writer(m_path);"))).size(), 1u);
    EXPECT_EQ(Offences(kPdfDevice, QStringLiteral("void PdfFileDestination::Finish()\n{\n    file.open(QIODevice::WriteOnly);\n}")).size(), 1u);
    EXPECT_EQ(Offences(kPdfWriter, QStringLiteral("void PdfDraw()\n{\n    QPdfWriter writer(&out);\n}")).size(), 1u);

    const char* const allowed[] = {
        "if (!file.open(QIODevice::ReadOnly))",
        "FILE* f = fopen(name, \"rb\");",
        "std::ifstream in(path);",
        "#include <fstream>",
        "std::copy(text.begin(), text.end(), out);",
        "stamp.pixels = drawn.copy(ink);",
        "painter.save();",
        "Append(out, text);",
        "AppendSquadLine(line, p);",
        "bool ok = platform::WriteFileAtomic(path, bytes);",
        "platform::StagedFile file(path);\nif (!file.open(QIODevice::WriteOnly))",
        "auto file = std::make_unique<platform::StagedFile>(m_path);\nif (!file->open(QIODevice::WriteOnly)) {",
        "page.truncate(cut);",
        "// Never QFile::copy or fopen(name, \"w\") here: the door only.",
        "/* a QSaveFile would hide the failed flush */",
        "platform::SetRenameFunction(FailingRename);",
        "const QString text = QStringLiteral(\"ERROR // QTemporaryDir\");",
        "names.remove(i);",
        "m_cache.remove(path);",
        "text.remove(0, 3);",
        "lines.erase(std::remove(lines.begin(), lines.end(), QString()), lines.end());",
        "const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();",
        "const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC, 0);",
        "if (!file.open(fd, QIODevice::ReadOnly))",
        "std::copy(first, last, std::back_inserter(out));",
    };
    for (const char* line : allowed)
        EXPECT_TRUE(Offences(QStringLiteral("src/platform/Later.cpp"), QString::fromLatin1(line)).empty()) << line;
    // A comment opened on one line hides the next until it is closed.
    EXPECT_TRUE(Offences(QStringLiteral("src/platform/Later.cpp"), QStringLiteral("/* once\nQFile::copy(a, b);\n*/")).empty());
}

// Outside the platform the objects show every call of a writing function by its symbol; what
// they cannot show is read here: the mode a file is opened in, and a file's virtual members
// (resize, setPermissions) called through a reference, which the compiler calls through the
// class's table without naming them.
TEST(OneDoor, OutsideThePlatformWhatObjectsCannotShowIsRead)
{
    const struct {
        const char* code;
        bool refused;
    } cases[] = {
        {"void Later(QFile& log) { log.open(QIODevice::WriteOnly); }", true},
        {"void Later(QFile& log) { log.open(QIODevice::OpenMode(2)); }", true},
        {"void Later(QFile& log) { log.open(QIODevice::ReadOnly); }", false},
        {"void Later(QFile& log) { log.resize(0); }", true},
        {"void Later(QFileDevice* log) { log->setPermissions(QFileDevice::ReadOwner); }", true},
        {"void Later(std::unique_ptr<QFile>& log) { log->resize(0); }", true},
        // Seen in the objects, not read here.
        {"void Later(QFile& log) { log.remove(); }", false},
        {"void Later(const QString& a) { QFile::copy(a, a + \".old\"); }", false},
        {"void Later(QVector<int>& list) { list.resize(0); }", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Offences(QStringLiteral("src/club/ui/frmLater.cpp"), QString::fromLatin1(c.code)).size(),
                  c.refused ? 1u : 0u)
            << c.code;
}

} // namespace
