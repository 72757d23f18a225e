// The one door, as the compiler built it: no object file of src/ outside src/platform/ refers to
// a function that writes, removes, renames or changes the rights of a file, or starts another
// program, whatever the source's spelling (auto, a member, a macro, a template, an included
// .inl); nor makes a text box but with its file field (NewFieldBox, FieldTextEdit). The
// relocations of each object say which of its functions refers to which symbol; an exception
// names the one function it is for, with why. What an object cannot show (the mode a
// file is opened in, a virtual member called through a reference) stays with OneDoorTest.cpp.
#include "support/ObjectReferences.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace {

// What is refused, matched against a referred symbol's name without its parameters and template
// arguments ("QFile::remove", "std::filesystem::remove", "unlink").
struct Refused {
    const char* what;
    const char* pattern;
};
const Refused kRefused[] = {
    {"a file removed, renamed, copied, linked or cut through Qt",
     R"(^(QFile::(remove|rename|copy|link|resize|setPermissions|moveToTrash)|QFileDevice::(resize|setPermissions|setFileTime))$)"},
    {"a folder's file removed or renamed through Qt",
     R"(^(QDir::(remove|rename|rmdir|rmpath|removeRecursively)|QFileSystemModel::(remove|rmdir|setReadOnly))$)"},
    {"an image or picture saved to a file", R"(^(QImage|QPixmap|QBitmap|QPicture)::save$)"},
    {"a file writer of Qt's own",
     R"(^(QSaveFile|QTemporaryFile|QTemporaryDir|QLockFile|QSettings|QImageWriter|QTextDocumentWriter|QPdfWriter)::)"},
    {"a document written by its file name",
     R"(^(QPrinter::setOutputFileName|QPdfWriter::setFileName|QTextDocument::print)$)"},
    {"another program started through Qt",
     R"(^(QProcess::|QDesktopServices::openUrl$|(QLabel|QTextBrowser|QGraphicsTextItem)::setOpenExternalLinks$))"},
    // Outside the platform nothing opens a file by its descriptor or a C stream: reading goes
    // through the platform's readers or QFile.
    {"a file opened by the C library",
     R"(^(open|open64|openat|openat64|creat|creat64|fopen|fopen64|freopen|freopen64|fdopen|__open_2|__openat_2)$)"},
    {"a file written, removed, renamed or changed by the C library",
     R"(^(write|pwrite|pwrite64|writev|pwritev|fwrite|fputs|fprintf|unlink|unlinkat|rename|renameat|renameat2|remove|)"
     R"(chmod|fchmod|fchmodat|lchmod|chown|fchown|lchown|fchownat|truncate|truncate64|ftruncate|ftruncate64|)"
     R"(link|linkat|symlink|symlinkat|mkstemp|mkstemp64|mkstemps|mkostemp|mkostemps|mkdtemp|tmpfile|tmpfile64|tmpnam|)"
     R"(utime|utimes|futimes|lutimes|utimensat|futimens|copy_file_range|sendfile|fallocate|posix_fallocate)$)"},
    {"another program started by the C library",
     R"(^(system|popen|execl|execlp|execle|execv|execvp|execve|execvpe|fexecve|posix_spawn|posix_spawnp|fork|vfork|)"
     R"(clone|clone3|wordexp|daemon)$)"},
    {"a file written, removed or renamed through std::filesystem",
     R"(^std::filesystem::(__cxx11::)?(remove|remove_all|rename|copy|copy_file|copy_symlink|create_hard_link|create_symlink|)"
     R"(create_directory_symlink|permissions|resize_file|last_write_time)$)"},
    {"a C++ stream that writes a file",
     R"(^std::(__cxx11::)?(basic_ofstream|basic_fstream|basic_filebuf|__basic_file)::)"},
    // The platform's own ways that are not the checked writers' whole-file writes.
    {"a file appended to in place", R"(^platform::AppendToFile$)"},
    {"another program started through the platform's runner", R"(^platform::RunProgram$)"},
    // A box the manager types into is made with the file field its text goes into; a list made
    // editable would make one of its own.
    {"a text box made without its file field",
     R"(^(QLineEdit::QLineEdit|QPlainTextEdit::QPlainTextEdit|QTextEdit::QTextEdit|)"
     R"(QComboBox::set(Editable|LineEdit))$)"},
    // An item view's editor is a text box of Qt's own, made without a field: no view is made
    // editable, nor are its items' flags set but where a listed function keeps them uneditable.
    {"an item view made editable",
     R"(^((QTreeWidgetItem|QListWidgetItem|QTableWidgetItem|QStandardItem)::setFlags|QStandardItem::setEditable|)"
     R"(QAbstractItemView::(setEditTriggers|edit|openPersistentEditor|setItemDelegate|setItemDelegateForColumn|)"
     R"(setItemDelegateForRow)|(QTreeWidget|QListWidget|QTableWidget)::(editItem|openPersistentEditor))$)"},
};

// The one list of what an object outside src/platform/ may refer to, each naming its source, the
// one function (as its qualified name: a lambda counts as the function it is written in), the
// kind of reference and why.
struct Allowed {
    const char* source;
    const char* function;
    const char* what;
    const char* reason;
};
const Allowed kAllowed[] = {
    {"src/shell/Associate.cpp", "UnregisterFileAssociation", "a file removed, renamed, copied, linked or cut through Qt",
     "unregistering removes the two registration files the program wrote itself"},
    {"src/shell/Associate.cpp", "UnregisterFileAssociation", "another program started through the platform's runner",
     "the desktop's tools forget the two registration files removed"},
    {"src/shell/Associate.cpp", "RegisterFileAssociation", "another program started through the platform's runner",
     "the desktop's own tools rebuild their caches from the registration files written through the door, and "
     "make the team type's default"},
    {"src/core/Gafferly.cpp", "InitDirectories", "a file removed, renamed, copied, linked or cut through Qt",
     "the old backup files (.bk?) removed at start on the manager's word"},
    {"src/core/Generic.cpp", "DebugLog", "a file appended to in place", "the day's debug log"},
    {"src/core/ui/GenericControls.cpp", "NewFieldBox", "a text box made without its file field",
     "the forms' one-line boxes, each made with its field's rule"},
    {"src/core/ui/GenericControls.cpp", "FieldTextEdit::FieldTextEdit", "a text box made without its file field",
     "the forms' boxes of several lines, each made with its field's rule"},
    {"src/fixtures/ui/frmFixtures.cpp", "frmFixtures::FillCompetitionList", "an item view made editable",
     "the cups' items are given check boxes: enabled, selectable and checkable, not editable"},
    {"src/shell/ui/frmTab3.cpp", "frmTab3::frmTab3", "an item view made editable",
     "the squad grid's cells are made not editable (NoEditTriggers): the squad is edited in its forms"},
};

template <std::size_t N>
Patterns PatternsOf(const Refused (&table)[N])
{
    Patterns list;
    for (const Refused& r : table)
        list.emplace_back(QString::fromLatin1(r.what), QRegularExpression(QString::fromLatin1(r.pattern)));
    return list;
}

struct Offence {
    QString source;
    Reference reference;
};

std::string Describe(const std::vector<Offence>& offences)
{
    std::string text;
    for (const Offence& o : offences)
        text += QStringLiteral("%1: %2 refers to %3 (%4)\n")
                    .arg(o.source, o.reference.function, o.reference.symbol, o.reference.what)
                    .toStdString();
    return text;
}

// What the platform's own objects may not refer to: the classes that ask the manager, which
// only the modal service's real dialogs show (a question there is made with its keeping answer,
// platform/Modal.h). Outside the platform the compiler refuses their names (OnlyInPlatform.h).
const Refused kAsking[] = {
    {"a question asked past the modal service",
     R"(^(QMessageBox|QInputDialog|QFileDialog|QColorDialog|QFontDialog|QErrorMessage|QProgressDialog)::)"},
};
const Allowed kAskingAllowed[] = {
    {"src/platform/ui/RealDialogs.cpp", "", "a question asked past the modal service",
     "the modal service's real dialogs: the message box, the input box, the file dialogs"},
};

// The rules of one kind of object: what is refused and the exceptions.
struct Rules {
    Patterns refused;
    const Allowed* allowed;
    std::size_t allowedCount;
};
const Rules& OutsideThePlatform()
{
    static const Rules rules{PatternsOf(kRefused), kAllowed, std::size(kAllowed)};
    return rules;
}
const Rules& InThePlatform()
{
    static const Rules rules{PatternsOf(kAsking), kAskingAllowed, std::size(kAskingAllowed)};
    return rules;
}

// The refused references of one object built from Source (its path from the source root), less
// the exceptions (an empty function: the whole source), which Used collects.
std::vector<Offence> Offences(const QString& source, const QByteArray& object, const Rules& rules,
                              QSet<const Allowed*>* used = nullptr)
{
    std::vector<Offence> offences;
    QString error;
    for (const Reference& r : ReferencesTo(object, rules.refused, &error)) {
        const Allowed* allowed = nullptr;
        for (const Allowed& a : std::span(rules.allowed, rules.allowedCount))
            if (source == QLatin1String(a.source) && (!*a.function || r.function == QLatin1String(a.function)) &&
                r.what == QLatin1String(a.what))
                allowed = &a;
        if (allowed && used)
            used->insert(allowed);
        if (!allowed)
            offences.push_back({source, r});
    }
    if (!error.isEmpty())
        offences.push_back({source, {QString(), QString(), error}});
    return offences;
}

// Outside the platform no object writes or starts a program past the door; in it, none but the
// modal service's asks the manager.
TEST(OneDoorObjects, NoObjectOfTheLibrariesGoesPastItsDoor)
{
    const QHash<QString, QString> objects =
        LibraryObjects({GAFFERLY_MODEL_OBJECTS, GAFFERLY_UI_OBJECTS}, QStringLiteral(GAFFERLY_SOURCE_DIR));
    ASSERT_GT(objects.size(), 100) << "the libraries' objects were not found under " << GAFFERLY_MODEL_OBJECTS;
    std::vector<Offence> offences;
    QSet<const Allowed*> used;
    int platform = 0;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        QFile file(it.value());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << it.value().toStdString();
        const bool inPlatform = it.key().startsWith(QLatin1String("src/platform/"));
        platform += inPlatform;
        const std::vector<Offence> found =
            Offences(it.key(), file.readAll(), inPlatform ? InThePlatform() : OutsideThePlatform(), &used);
        offences.insert(offences.end(), found.begin(), found.end());
    }
    EXPECT_GT(platform, 10);
    EXPECT_TRUE(offences.empty()) << "Objects that go past their door:\n" << Describe(offences);
    for (const Rules* rules : {&OutsideThePlatform(), &InThePlatform()})
        for (const Allowed& a : std::span(rules->allowed, rules->allowedCount))
            EXPECT_TRUE(used.contains(&a)) << "allowed, but nothing needs it any more: " << a.source << ": "
                                           << a.function << ": " << a.what;
}

// Names as the demangler gives them, and the function a reference is counted in.
TEST(OneDoorObjects, SymbolsAreNamedWithoutTheirSignature)
{
    const struct {
        const char* mangled;
        const char* name;
    } cases[] = {
        {"_ZN5QFile6removeEv", "QFile::remove"},
        {"_ZN4QDir6removeERK7QString", "QDir::remove"},
        {"unlink", "unlink"},
        {"_ZNSt10filesystem6removeERKNS_7__cxx114pathE", "std::filesystem::remove"},
        {"_ZNSt14basic_ofstreamIcSt11char_traitsIcEEC1EPKcSt13_Ios_Openmode", "std::basic_ofstream::basic_ofstream"},
        {"_ZN5QFile4copyINSt10filesystem7__cxx114pathELb1EEEbRKT_", "QFile::copy"},
        {"_ZN12_GLOBAL__N_13RunEv", "Run"},
        {"_ZZ5OuteriENKUlvE_clEv", "Outer"},
        {"_ZN3FoocvbEv", "Foo::operator bool"},
        {"_ZlsR11QTextStreamRK7QString", "operator<<"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QualifiedName(c.mangled).toStdString(), c.name) << c.mangled;
}

// The slips a change could make, each compiled as an object with the project's flags (at -O0
// and without debug information, to be quick): each must be refused, naming its function, and
// the program's own way must not.
TEST(OneDoorObjects, ScratchSlipsAreRefusedInTheirObject)
{
    const QString folder = QStringLiteral(GAFFERLY_SOURCE_DIR "/tests/platform/data/onedoorobjects");
    // Without the header that poisons Qt's asking classes outside the platform: the same object
    // stands for a source of the platform too. It changes no symbol.
    QString error;
    const QByteArray bytes = CompileScratchObject(QStringLiteral(GAFFERLY_CXX), QStringLiteral(GAFFERLY_SOURCE_DIR),
                                                  QStringLiteral(GAFFERLY_QT_INCLUDES), folder + QStringLiteral("/slips.cpp"),
                                                  &error);
    ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
    const std::vector<Offence> offences = Offences(QStringLiteral("src/club/ui/frmLater.cpp"), bytes, OutsideThePlatform());
    // Each function named Slip... is refused for what its name says; the rest are not.
    QStringList refused;
    for (const Offence& o : offences)
        refused << o.reference.function + QStringLiteral(": ") + o.reference.symbol;
    refused.sort();
    refused.removeDuplicates();
    QStringList expected{
        QStringLiteral("SlipAutoFolderOfInfo: QDir::remove"),
        QStringLiteral("SlipChmod: chmod"),
        QStringLiteral("SlipFileSystemModel: QFileSystemModel::remove"),
        QStringLiteral("SlipMemberOfAStruct: QFile::remove"),
        QStringLiteral("SlipInInl: QFile::rename"),
        QStringLiteral("SlipExternalLinks: QLabel::setOpenExternalLinks"),
        QStringLiteral("SlipDigitSeparator: QFile::remove"),
        QStringLiteral("SlipMacro: unlink"),
        QStringLiteral("SlipTemplate: std::filesystem::remove"),
        QStringLiteral("SlipStream: std::basic_ofstream::basic_ofstream"),
        QStringLiteral("SlipStream: std::basic_ofstream::~basic_ofstream"),
        QStringLiteral("SlipProgram: QProcess::startDetached"),
        QStringLiteral("SlipDesktop: QDesktopServices::openUrl"),
        QStringLiteral("SlipPixmap: QPixmap::save"),
        QStringLiteral("SlipSystem: system"),
        QStringLiteral("SlipLambda: QFile::copy"),
        QStringLiteral("SlipRunner: platform::RunProgram"),
        QStringLiteral("InitDirectories: QFile::remove"),
        QStringLiteral("SlipBoxWithoutField: QLineEdit::QLineEdit"),
        QStringLiteral("SlipNotesDialog::SlipNotesDialog: QPlainTextEdit::QPlainTextEdit"),
        QStringLiteral("SlipUpperBox::SlipUpperBox: QLineEdit::QLineEdit"),
        QStringLiteral("SlipEditableList: QComboBox::setEditable"),
        QStringLiteral("SlipEditableItem: QTreeWidgetItem::setFlags"),
        QStringLiteral("SlipEditedInPlace: QTreeWidget::editItem"),
    };
    expected.sort();
    EXPECT_EQ(refused.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    // An exception is for its one function of its one source: there, only that function may.
    const std::vector<Offence> asStart = Offences(QStringLiteral("src/core/Gafferly.cpp"), bytes, OutsideThePlatform());
    EXPECT_EQ(asStart.size(), offences.size() - 1) << Describe(asStart);
    for (const Offence& o : asStart)
        EXPECT_NE(o.reference.function, QLatin1String("InitDirectories")) << Describe(asStart);
    // As a new source of the platform: its questions past the modal service are refused; in the
    // modal service's own file they are its own.
    QStringList asking;
    for (const Offence& o : Offences(QStringLiteral("src/platform/Later.cpp"), bytes, InThePlatform()))
        asking << o.reference.function + QStringLiteral(": ") + o.reference.symbol;
    asking.sort();
    asking.removeDuplicates();
    EXPECT_EQ(asking.join(u'\n').toStdString(),
              "SlipAskInPlatform: QMessageBox::question\nSlipInputInPlatform: QInputDialog::getText");
    EXPECT_TRUE(Offences(QStringLiteral("src/platform/ui/RealDialogs.cpp"), bytes, InThePlatform()).empty());
}

} // namespace
