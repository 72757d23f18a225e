#include "support/PressedQuestions.h"

#include "support/ObjectReferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <backtrace.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// This executable's (and shard's) own record, under the folder CTest names.
QString RecordPath()
{
    const char* folder = std::getenv("GAFFERLY_PRESSED_DIR");
    if (!folder || !*folder)
        return {};
    const char* shard = std::getenv("GTEST_SHARD_INDEX");
    return QString::fromLocal8Bit(folder) + u'/' + QFileInfo(QCoreApplication::applicationFilePath()).fileName() +
           u'-' + QString::fromLatin1(shard && *shard ? shard : "0") + QStringLiteral(".txt");
}

backtrace_state* Backtraces()
{
    static backtrace_state* const state = backtrace_create_state(nullptr, 0, nullptr, nullptr);
    return state;
}

// The mangled name of the function the address is in, and the address's offset in it.
QByteArray SymbolAt(uintptr_t pc, uintptr_t* offset = nullptr)
{
    struct {
        QByteArray name;
        uintptr_t start = 0;
    } found;
    backtrace_syminfo(
        Backtraces(), pc,
        [](void* out, uintptr_t, const char* symbol, uintptr_t start, uintptr_t) {
            if (symbol) {
                static_cast<decltype(found)*>(out)->name = symbol;
                static_cast<decltype(found)*>(out)->start = start;
            }
        },
        [](void*, const char*, int) {}, &found);
    if (offset)
        *offset = pc - found.start;
    return found.name;
}

// The source file of the function the address is in (the outermost of its inlined frames), from
// the source root, or empty outside it.
QString SourceAt(uintptr_t pc)
{
    static const QString root = QDir::cleanPath(QStringLiteral(GAFFERLY_DATA_DIR "/..")) + u'/';
    static const QDir build(QCoreApplication::applicationDirPath());
    QString file;
    backtrace_pcinfo(
        Backtraces(), pc,
        [](void* out, uintptr_t, const char* name, int, const char*) {
            if (name)
                *static_cast<QString*>(out) = QDir::cleanPath(build.absoluteFilePath(QString::fromLocal8Bit(name)));
            return 0;
        },
        [](void*, const char*, int) {}, &file);
    return file.startsWith(root) ? file.mid(root.size()) : QString();
}

} // namespace

void NotePressedQuestion(const QString& keep)
{
    const QString path = RecordPath();
    if (path.isEmpty())
        return;
    std::vector<uintptr_t> pcs;
    backtrace_simple(
        Backtraces(), 0,
        [](void* out, uintptr_t pc) {
            static_cast<std::vector<uintptr_t>*>(out)->push_back(pc);
            return 0;
        },
        [](void*, const char*, int) {}, &pcs);
    // The caller of the modal service's own function is the one that asks, unless it only passes
    // on its own caller's keeping answer.
    for (std::size_t i = 0; i + 1 < pcs.size(); ++i) {
        const QString name = QualifiedName(SymbolAt(pcs[i]).constData());
        if (name != QLatin1String("platform::Ask") && name != QLatin1String("platform::ShowModal"))
            continue;
        std::size_t asker = i + 1;
        while (asker + 1 < pcs.size() && PassesOnAKeep(Demangled(SymbolAt(pcs[asker]).constData())))
            ++asker;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        uintptr_t offset = 0;
        const QByteArray symbol = SymbolAt(pcs[asker], &offset);
        const QString line = QStringList{SourceAt(pcs[asker]), QualifiedName(symbol.constData()), name, keep,
                                         test ? QString::fromLatin1(test->test_suite_name()) + u'.' +
                                                    QString::fromLatin1(test->name())
                                              : QString(),
                                         AskedAt(Demangled(symbol.constData()), offset)}
                                 .join(u'\t') +
                             u'\n';
        // The first press of a run replaces what the executable's last run noted; a child process
        // the test starts presses nothing, so leaves it.
        static bool started = false;
        if (!started)
            QDir().mkpath(QFileInfo(path).path());
        if (std::FILE* f = std::fopen(QFile::encodeName(path).constData(), started ? "a" : "w")) {
            started = true;
            const QByteArray bytes = line.toUtf8();
            std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), f);
            std::fclose(f);
        }
        return;
    }
    ADD_FAILURE() << "a box pressed without platform::Ask or platform::ShowModal on the stack";
}

bool PassesOnAKeep(const QString& signature)
{
    static const QRegularExpression keep(QStringLiteral(R"(\bplatform::(Keep<|Question\b|FormKeep\b))"));
    return keep.match(signature).hasMatch();
}

QString AskedAt(const QString& function, quint64 returnOffset)
{
    return function + u'+' + QString::number(returnOffset);
}
