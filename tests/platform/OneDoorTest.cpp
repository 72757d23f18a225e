// Every byte the program writes to a file goes through the platform's checked writers (the atomic
// writer, the file-set writer, the staged file under the PDF writer, the settings writer), which
// build the whole content in memory and check every write, flush, sync and rename. This reads the
// program's own sources and refuses any other way of writing a file outside src/platform/.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <vector>

namespace {

QString SourceRoot() { return QStringLiteral(GAFFERLY_DATA_DIR "/.."); }

// The PDF writer hands QPdfWriter a device over a staged file, so it alone may name both.
const QString kPdfWriter = QStringLiteral("src/print/PageCanvas.cpp");

struct Rule {
    const char* what;
    QRegularExpression pattern;
    QRegularExpression unless = {};  // a line it matches is not refused by this rule
    QString allowedIn = {};          // the one file where the rule does not apply
    bool opening = false;            // an open mode: a staged file may be opened so
};

QRegularExpression Re(const char* pattern) { return QRegularExpression(QString::fromLatin1(pattern)); }

const std::vector<Rule>& Rules()
{
    static const std::vector<Rule> rules{
        {"opens a file for writing",
         Re(R"(\b(QIODevice|QIODeviceBase|QFile|QFileDevice|QSaveFile|QTemporaryFile|OpenModeFlag)\s*::\s*)"
            R"((WriteOnly|ReadWrite|Append|Truncate|NewOnly)\b)"),
         {}, {}, true},
        {"an open mode that writes", Re(R"(\b(WriteOnly|ReadWrite|Truncate|NewOnly)\b|\bopen\s*\(\s*Append\b)"), {},
         kPdfWriter, true},
        {"a file writer of its own",
         Re(R"(\b(QSaveFile|QTemporaryFile|QTemporaryDir|QLockFile|QSettings|QImageWriter|QTextDocumentWriter)\b)")},
        {"a C++ stream that writes", Re(R"((?<![<\w])(basic_)?w?o?fstream\b|\b(basic_)?filebuf\b)")},
        {"a C file opened for writing", Re(R"(\bf(d|re)?open(64)?\s*\()"),
         Re(R"(\bf(d|re)?open(64)?\s*\([^;]*,\s*"r[bte]*"\s*[,)])")},
        {"a file opened for writing by its descriptor",
         Re(R"(\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND)\b|(^|[^\w])creat\s*\(|\b(mkstemp|mkostemp|mkdtemp|tmpfile|tmpnam)\w*\s*\()")},
        {"a file copied, renamed, linked or cut",
         Re(R"(\b(QFile|QFileDevice|QDir)\s*::\s*(copy|rename|link|resize|moveToTrash)\b|(^|[^\w])rename(at2?)?\s*\()"
            R"(|(::|\.|->)\s*(link|moveToTrash)\s*\(|(^|[^\w.>])(symlink|symlinkat|linkat|truncate|ftruncate)\s*\()"
            R"(|\b(copy_file|copy_symlink|resize_file|create_symlink|create_hard_link)\b|\bfilesystem\s*::\s*(copy|rename)\b)")},
        {"a document or image written by its file name",
         Re(R"(\b(setOutputFileName|setStandardOutputFile|setStandardErrorFile)\b|\.save\s*\(\s*[^)\s])")},
        {"a PDF writer outside the PDF writer", Re(R"(\bQPdfWriter\b)"), {}, kPdfWriter},
        {"a PDF writer given a file name", Re(R"(\bQPdfWriter\s*(\w+\s*)?[({]\s*[^&\s)}])")},
    };
    return rules;
}

struct Offence {
    QString file;
    int line = 0;
    QString what;
    QString text;
};

// A line without its comments; InBlock carries an open /* */ to the next line. Bare has the
// texts of its string and character literals taken out (the quotes stay): a message may name
// anything.
struct Code {
    QString code, bare;
};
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
        if (c == u'"' || c == u'\'')
            quote = c;
        out.code += c;
        out.bare += c;
    }
    return out;
}

// Every write outside the door in one source file (File: its path from the source root).
std::vector<Offence> Offences(const QString& file, const QString& text)
{
    std::vector<Offence> found;
    const QStringList lines = text.split(QLatin1Char('\n'));
    std::vector<Code> code;
    bool inBlock = false;
    for (const QString& line : lines)
        code.push_back(CodeOf(line, inBlock));
    // A QFile of this file used to copy, rename, link or cut what it names.
    static const QRegularExpression declared(QStringLiteral(R"(\bQFile\s*(>|\*)?\s*(\w+)\s*(=|\(|\{|;))"));
    QSet<QString> qfiles;
    for (const Code& line : code)
        for (auto it = declared.globalMatch(line.bare); it.hasNext();)
            qfiles.insert(it.next().captured(2));
    QRegularExpression qfileUse;
    if (!qfiles.isEmpty())
        qfileUse.setPattern(QStringLiteral(R"(\b(%1)\s*(\.|->)\s*(copy|rename|link|resize|moveToTrash)\s*\()")
                                .arg(QStringList(qfiles.begin(), qfiles.end()).join(QLatin1Char('|'))));
    // A staged file is the door itself: it is opened for writing.
    static const QRegularExpression staged(
        QStringLiteral(R"(\bStagedFile\s*>?\s*\*?\s*(\w+)\s*[({=;]|\b(\w+)\s*=\s*std::make_unique<(platform::)?StagedFile>)"));
    QStringList stagedFiles;
    for (const Code& line : code)
        for (auto it = staged.globalMatch(line.bare); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            stagedFiles << (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
        }
    QRegularExpression stagedOpen;
    if (!stagedFiles.isEmpty())
        stagedOpen.setPattern(QStringLiteral(R"(\b(%1)\s*(\.|->)\s*open\s*\()").arg(stagedFiles.join(QLatin1Char('|'))));
    for (std::size_t n = 0; n < code.size(); ++n) {
        const Code& line = code[n];
        QString what;
        const bool opensStaged = !stagedFiles.isEmpty() && stagedOpen.match(line.bare).hasMatch();
        for (const Rule& rule : Rules()) {
            if (rule.allowedIn == file || !rule.pattern.match(line.bare).hasMatch())
                continue;
            if (rule.opening && opensStaged)
                continue;
            // The exception looks at the literals: a read-only mode.
            if (!rule.unless.pattern().isEmpty() && rule.unless.match(line.code).hasMatch())
                continue;
            what = QString::fromLatin1(rule.what);
            break;
        }
        if (what.isEmpty() && !qfiles.isEmpty() && qfileUse.match(line.bare).hasMatch())
            what = QStringLiteral("a file copied, renamed, linked or cut");
        if (what.isEmpty())
            continue;
        found.push_back({file, int(n) + 1, what, lines[qsizetype(n)].trimmed()});
    }
    return found;
}

std::string Describe(const std::vector<Offence>& offences)
{
    std::string text;
    for (const Offence& o : offences)
        text += QStringLiteral("%1:%2: %3: %4\n").arg(o.file).arg(o.line).arg(o.what, o.text).toStdString();
    return text;
}

TEST(OneDoor, NoFileIsWrittenOutsideThePlatformWriters)
{
    const QString root = SourceRoot();
    std::vector<Offence> offences;
    int scanned = 0;
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = path.mid(root.size() + 1);
        // The checked writers themselves; the real dialogs in platform/ui are looked at.
        if (file.startsWith(QLatin1String("src/platform/")) && file.count(QLatin1Char('/')) == 2)
            continue;
        QFile source(path);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << file.toStdString();
        const std::vector<Offence> found = Offences(file, QString::fromUtf8(source.readAll()));
        offences.insert(offences.end(), found.begin(), found.end());
        ++scanned;
    }
    EXPECT_GT(scanned, 100) << "the program's sources were not found under " << root.toStdString();
    EXPECT_TRUE(offences.empty()) << "Files written outside the platform's checked writers:\n" << Describe(offences);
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
    };
    for (const char* line : refused)
        EXPECT_EQ(Offences(QStringLiteral("src/x/Later.cpp"), QString::fromLatin1(line)).size(), 1u) << line;
    // A QFile of the file that copies or renames what it names.
    EXPECT_EQ(Offences(QStringLiteral("src/x/Later.cpp"),
                       QStringLiteral("QFile old(path);\nif (old.exists())\n    old.rename(path + \".bak\");"))
                  .size(),
              1u);
    // The PDF writer may draw through QPdfWriter on its device, and nothing else.
    EXPECT_TRUE(Offences(kPdfWriter, QStringLiteral("QPdfWriter writer(&out);\nopen(WriteOnly);")).empty());
    EXPECT_EQ(Offences(kPdfWriter, QStringLiteral("QPdfWriter writer(m_path);")).size(), 1u);
    EXPECT_EQ(Offences(kPdfWriter, QStringLiteral("file.open(QIODevice::WriteOnly);")).size(), 1u);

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
    };
    for (const char* line : allowed)
        EXPECT_TRUE(Offences(QStringLiteral("src/x/Later.cpp"), QString::fromLatin1(line)).empty()) << line;
    // A comment opened on one line hides the next until it is closed.
    EXPECT_TRUE(Offences(QStringLiteral("src/x/Later.cpp"), QStringLiteral("/* once\nQFile::copy(a, b);\n*/")).empty());
}

} // namespace
