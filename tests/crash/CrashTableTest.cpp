// Every save path of the program with a fault at each of its file calls and a kill after each:
// the files it changes are all old or all new, a shorter file is never said to be saved, and a
// failure is always told.
#include "crash/CrashTable.h"

#include "platform/AtomicFile.h"
#include "platform/ProfileFile.h"
#include "support/SaveGraph.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <backtrace.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <thread>
#include <unordered_set>
#include <utility>

// Under AddressSanitizer every fork of the table costs page copies: each allocation afterwards
// records its stack in the sanitizer's depot, and a new stack writes a page of the depot that
// the two processes still share. Two frames of each allocation's and free's stack keep that to
// a third less work for the whole run; a report still gives the whole stack of the bad access,
// and ASAN_OPTIONS=malloc_context_size=30 gives the long ones back. Without the sanitizer
// nothing calls this.
extern "C" const char* __asan_default_options() { return "malloc_context_size=2"; }

namespace {

// The file calls of the checked writers, counted in order; the planned one fails or is the
// last before the kill.
enum class Fault : char { None, NoSpace, Io, Short, Kill };
struct Hooks {
    int calls = 0;
    int at = -1;
    Fault fault = Fault::None;
    bool diskFull = false;  // after a short write the disk is full for the next one
    QByteArray kinds;       // 'o'pen, 'w'rite, 's'ync, 'r'ename, 'c'lose, one per call
};
Hooks gHooks;
constexpr int kKilled = 86;

// What a row's clean run reached: the return addresses on the stack at each file call of the
// checked writers and at each write handed to the profile functions, read as source lines once
// the action is done. Addresses repeat from one write to the next, so few are read.
backtrace_state* Backtraces()
{
    static backtrace_state* const state = backtrace_create_state(nullptr, 0, nullptr, nullptr);
    return state;
}
bool gRecording = false;
std::unordered_set<uintptr_t> gReached;

void NoteStack()
{
    if (!gRecording)
        return;
    backtrace_simple(
        Backtraces(), 1,
        [](void*, uintptr_t pc) {
            gReached.insert(pc);
            return 0;
        },
        [](void*, const char*, int) {}, nullptr);
}

// "src/folder/File.cpp:line" for each function at the addresses, inlined ones included.
QStringList SourceLines(const std::unordered_set<uintptr_t>& pcs)
{
    // A path the compiler was given relative (ccache's base folder) is from the build folder,
    // where the test executable is.
    static const QString root = QDir::cleanPath(RepoDataDir() + QStringLiteral("/..")) + QLatin1Char('/');
    static const QDir build(QCoreApplication::applicationDirPath());
    QSet<QString> lines;
    for (const uintptr_t pc : pcs)
        backtrace_pcinfo(
            Backtraces(), pc,
            [](void* out, uintptr_t, const char* file, int line, const char*) {
                const QString path = file ? QDir::cleanPath(build.absoluteFilePath(QString::fromLocal8Bit(file))) : QString();
                if (path.startsWith(root))
                    static_cast<QSet<QString>*>(out)->insert(path.mid(root.size()) + u':' + QString::number(line));
                return 0;
            },
            [](void*, const char*, int) {}, &lines);
    QStringList sorted(lines.begin(), lines.end());
    sorted.sort();
    return sorted;
}

// True for the planned call when it is to fail (a kill comes after the real call).
bool Planned(char kind)
{
    NoteStack();
    gHooks.kinds += kind;
    return gHooks.calls++ == gHooks.at;
}

[[noreturn]] void Die() { _exit(kKilled); }

int HookOpen(const char* path, int flags, mode_t mode)
{
    const bool hit = Planned('o');
    if (hit && gHooks.fault != Fault::Kill) {
        errno = gHooks.fault == Fault::Io ? EIO : ENOSPC;
        return -1;
    }
    const int fd = ::open(path, flags, mode);
    if (hit)
        Die();
    return fd;
}

ssize_t HookWrite(int fd, const void* data, size_t size)
{
    const bool hit = Planned('w');
    if (std::exchange(gHooks.diskFull, false)) {
        errno = ENOSPC;
        return -1;
    }
    if (hit) {
        switch (gHooks.fault) {
        case Fault::NoSpace: errno = ENOSPC; return -1;
        case Fault::Io: errno = EIO; return -1;
        case Fault::Short:
            if (size < 2) {
                errno = ENOSPC;
                return -1;
            }
            gHooks.diskFull = true;
            return ::write(fd, data, size / 2);
        default: break;
        }
    }
    const ssize_t n = ::write(fd, data, size);
    if (hit)
        Die();
    return n;
}

// A kill ends the process, not the machine: what was written survives it without a sync, so the
// table leaves the disk alone (a sync of each run would be most of its time).
int NoSync(int) { return 0; }

int HookSync(int fd)
{
    const bool hit = Planned('s');
    if (hit && gHooks.fault != Fault::Kill) {
        errno = EIO;
        return -1;
    }
    const int result = NoSync(fd);
    if (hit)
        Die();
    return result;
}

// Called after each rename of the clean run: what each save of the action left.
std::function<void()> gAfterRename;

int HookRename(const char* from, const char* to)
{
    const bool hit = Planned('r');
    if (hit && gHooks.fault != Fault::Kill) {
        errno = gHooks.fault == Fault::NoSpace ? ENOSPC : EIO;
        return -1;
    }
    const int result = ::rename(from, to);
    if (hit)
        Die();
    if (result == 0 && gAfterRename)
        gAfterRename();
    return result;
}

int HookClose(int fd)
{
    const bool hit = Planned('c');
    const int result = ::close(fd);
    if (hit && gHooks.fault == Fault::Kill)
        Die();
    if (hit) {
        errno = EIO;  // a delayed write error, told at the close
        return -1;
    }
    return result;
}

void InstallHooks(int at, Fault fault)
{
    gHooks = Hooks{};
    gHooks.at = at;
    gHooks.fault = fault;
    platform::SetOpenFunction(&HookOpen);
    platform::SetWriteFunction(&HookWrite);
    platform::SetSyncFunction(&HookSync);
    platform::SetRenameFunction(&HookRename);
    platform::SetCloseFunction(&HookClose);
}

const char* FaultName(Fault f)
{
    switch (f) {
    case Fault::NoSpace: return "ENOSPC";
    case Fault::Io: return "EIO";
    case Fault::Short: return "short write";
    case Fault::Kill: return "kill";
    default: return "none";
    }
}

// The faults tried at a call of each kind. The short form tries one per branch of the writers:
// a write that fails at once and one that fails after part of the bytes take the same branch.
std::vector<Fault> FaultsFor(char kind, bool longForm)
{
    switch (kind) {
    case 'o': return longForm ? std::vector{Fault::NoSpace, Fault::Io} : std::vector{Fault::NoSpace};
    case 'w': return longForm ? std::vector{Fault::NoSpace, Fault::Io, Fault::Short} : std::vector{Fault::Short};
    case 'r': return longForm ? std::vector{Fault::Io, Fault::NoSpace} : std::vector{Fault::Io};
    default: return {Fault::Io};
    }
}

// The short form takes, of a run of writes one after the other (a file written piece by piece, the
// PDF), the first two, the middle one and the last: the others take the same branch.
bool Sampled(const QByteArray& kinds, int i)
{
    if (kinds[i] != 'w')
        return true;
    int first = i, last = i;
    while (first > 0 && kinds[first - 1] == 'w')
        --first;
    while (last + 1 < kinds.size() && kinds[last + 1] == 'w')
        ++last;
    return i <= first + 1 || i == (first + last) / 2 || i == last;
}

// Everything happens in forked processes; their findings come back through a pipe as text.
struct Child {
    pid_t pid = -1;
    int out = -1;
    QString label;
};

template <typename Work>
Child Start(const QString& label, Work work, unsigned seconds = 300)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        platform::SetSyncFunction(&NoSync);
        ::alarm(seconds);  // a save path that hangs after a fault ends as a finding, not a stuck test
        QByteArray report;
        work(report);
        const char* at = report.constData();
        qsizetype left = report.size();
        while (left > 0) {
            const ssize_t n = ::write(fds[1], at, size_t(left));
            if (n <= 0)
                break;
            at += n;
            left -= n;
        }
        _exit(0);
    }
    ::close(fds[1]);
    return {pid, fds[0], label};
}

// The child's report; an exit other than a normal one is a finding of its own.
QByteArray Finish(Child& child)
{
    QByteArray report;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(child.out, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        report.append(buffer, n);
    }
    ::close(child.out);
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        report += QStringLiteral("the run ended abnormally (status %1)\n").arg(status).toUtf8();
    return report;
}

void Settle()
{
    // What the program writes when control returns to the event loop (the profile flush).
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

struct Clean {
    Snapshot before, after;
    QList<Snapshot> steps;  // after each rename
    QStringList boxes;
    QByteArray kinds;
    bool result = false;
    QStringList reached;  // "file:line" of every function on the stack at a write
};

// The row's claims that its clean run did not reach: no function on the stack at any of its
// writes is the claimed one.
QStringList UnrunClaims(const CrashRow& row, const Clean& clean)
{
    SaveGraph graph;
    const QString root = QDir::cleanPath(RepoDataDir() + QStringLiteral("/.."));
    QSet<QString> files;
    for (const char* claim : row.covers)
        files << QString::fromLatin1(claim).section(u':', 0, 0);
    for (const QString& file : std::as_const(files)) {
        QFile source(root + u'/' + file);
        if (source.open(QIODevice::ReadOnly))
            graph.Add(file, QString::fromUtf8(source.readAll()));
    }
    QSet<QString> reached;
    for (const QString& at : clean.reached) {
        const QString file = at.section(u':', 0, 0);
        if (files.contains(file))
            reached << file + u':' + graph.FunctionAt(file, at.section(u':', 1).toInt());
    }
    QStringList unrun;
    for (const char* claim : row.covers)
        if (!reached.contains(QString::fromLatin1(claim)))
            unrun << QString::fromLatin1(claim);
    return unrun;
}

QString Describe(const QString& path, const std::optional<QByteArray>& bytes)
{
    return path + (bytes ? QStringLiteral(" (%1 bytes)").arg(bytes->size()) : QStringLiteral(" (absent)"));
}

// The first line of Seen that Than does not have at that place, to show what a file holds.
QString FirstLineApart(const std::optional<QByteArray>& seen, const std::optional<QByteArray>& than)
{
    if (!seen || !than)
        return QString();
    const QList<QByteArray> a = seen->split('\n'), b = than->split('\n');
    for (qsizetype i = 0; i < a.size(); ++i)
        if (i >= b.size() || a[i] != b[i])
            return QStringLiteral(" [line %1: \"%2\"]").arg(i + 1).arg(QString::fromLatin1(a[i].trimmed().left(60)));
    return QStringLiteral(" [shorter]");
}

// Every file old or new, and each set all old or all new.
QStringList Check(const CrashRow& row, const Clean& clean, const Snapshot& now)
{
    QStringList problems;
    QStringList paths = clean.before.keys() + clean.after.keys() + now.keys();
    paths.removeDuplicates();
    auto value = [](const Snapshot& s, const QString& path) {
        return s.contains(path) ? std::optional<QByteArray>(s.value(path)) : std::nullopt;
    };
    QMap<QString, char> state;  // 'o' old, 'n' new
    for (const QString& path : std::as_const(paths)) {
        const auto old = value(clean.before, path), fresh = value(clean.after, path), seen = value(now, path);
        if (old == fresh && seen == old)
            continue;
        if (seen == old) {
            state[path] = 'o';
            continue;
        }
        if (seen == fresh) {
            state[path] = 'n';
            continue;
        }
        const auto copy = row.copyOf.find(path);
        if (copy != row.copyOf.end() && seen == value(now, copy->second))
            continue;
        if (row.inSteps && std::any_of(clean.steps.begin(), clean.steps.end(),
                                       [&](const Snapshot& step) { return value(step, path) == seen; }))
            continue;
        problems << QStringLiteral("neither old nor new: ") + Describe(path, seen) + QStringLiteral(", old ") +
                        Describe(path, old) + FirstLineApart(seen, old) + QStringLiteral(", new ") +
                        Describe(path, fresh) + FirstLineApart(seen, fresh);
    }
    for (const QStringList& set : row.sets) {
        QStringList olds, news;
        for (const QString& path : set) {
            if (state.value(path) == 'o')
                olds << path;
            else if (state.value(path) == 'n')
                news << path;
        }
        if (!olds.isEmpty() && !news.isEmpty())
            problems << QStringLiteral("mixed: new ") + news.join(QStringLiteral(", ")) + QStringLiteral("; old ") +
                            olds.join(QStringLiteral(", "));
    }
    return problems;
}

// The program folder's files as the row compares them.
Snapshot Seen(const CrashRow& row, CrashRun& run)
{
    Snapshot files = TakeSnapshot(run.env.ProgramDir());
    if (row.sameToTheManager)
        for (auto it = files.begin(); it != files.end(); ++it)
            it.value() = row.sameToTheManager(it.key(), it.value());
    return files;
}

void Put(QByteArray& report, const QStringList& problems)
{
    for (const QString& p : problems)
        report += p.toUtf8() + '\n';
}

// Runs the row's action once, hooks counting, and sends back what it left.
void CleanRun(const CrashRow& row, QByteArray& report)
{
    Clean clean;
    {
        CrashRun run;
        row.setup(run);
        Settle();
        clean.before = Seen(row, run);
        InstallHooks(-1, Fault::None);
        gAfterRename = [&] { clean.steps << Seen(row, run); };
        gRecording = true;
        platform::SetProfileWriteWitness(&NoteStack);
        clean.result = row.act(run);
        Settle();
        platform::SetProfileWriteWitness(nullptr);
        gRecording = false;
        clean.reached = SourceLines(gReached);
        gAfterRename = nullptr;
        clean.kinds = gHooks.kinds;
        clean.after = Seen(row, run);
        clean.boxes = run.modal.seen;
    }
    QDataStream out(&report, QIODevice::WriteOnly);
    out << clean.before << clean.after << clean.steps << clean.boxes << clean.kinds << clean.result << clean.reached;
}

// The row's starting point once more, as the clean run had it.
void SetUpAgain(const CrashRow& row, CrashRun& run, const Clean& clean, QStringList& problems)
{
    row.setup(run);
    Settle();
    if (Seen(row, run) != clean.before)
        problems << QStringLiteral("the setup is not the same twice");
}

// One fault at call At: every file old or new; a run that did not say it failed left the new
// files whole; and once the team is opened again, every set old or new.
void FaultRun(const CrashRow& row, CrashRun& run, const Clean& clean, int at, Fault fault, QStringList& problems)
{
    InstallHooks(at, fault);
    const bool result = row.act(run);
    Settle();
    platform::SetOpenFunction(nullptr);
    platform::SetWriteFunction(nullptr);
    platform::SetSyncFunction(&NoSync);
    platform::SetRenameFunction(nullptr);
    platform::SetCloseFunction(nullptr);
    const bool told = !result || run.modal.seen != clean.boxes;
    const Snapshot left = Seen(row, run);
    if (!told && left != clean.after) {
        QStringList differ;
        for (auto it = clean.after.cbegin(); it != clean.after.cend(); ++it)
            if (left.value(it.key(), QByteArray("<absent>")) != it.value())
                differ << Describe(it.key(), left.contains(it.key()) ? std::optional(left.value(it.key())) : std::nullopt);
        problems << QStringLiteral("said to be saved, but not the new files: ") + differ.join(QStringLiteral(", "));
    }
    problems << Check(row, clean, left);
    row.reopen(run);
    Settle();
    for (const QString& p : Check(row, clean, Seen(row, run)))
        problems << QStringLiteral("opened again: ") + p;
}

// The program killed right after call At; the team opened again.
void KillRun(const CrashRow& row, CrashRun& run, const Clean& clean, int at, QStringList& problems)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        InstallHooks(at, Fault::Kill);
        row.act(run);
        Settle();
        _exit(0);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != kKilled && WEXITSTATUS(status) != 0))
        problems << QStringLiteral("the killed run ended otherwise (status %1)").arg(status);
    row.reopen(run);
    Settle();
    problems << Check(row, clean, Seen(row, run));
}

// Every file of the folder as it is, to put it back between runs.
Snapshot RawFiles(const QString& folder)
{
    Snapshot files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.insert(file.fileName(), file.readAll());
    }
    return files;
}

// The folder put back as the setup left it: what a run added goes, what it changed is rewritten.
void PutBack(const QString& folder, const Snapshot& setUp)
{
    const Snapshot now = RawFiles(folder);
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!setUp.contains(it.key()))
            QFile::remove(it.key());
    for (auto it = setUp.cbegin(); it != setUp.cend(); ++it) {
        if (now.contains(it.key()) && now.value(it.key()) == it.value())
            continue;
        QDir().mkpath(QFileInfo(it.key()).absolutePath());
        QFile file(it.key());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(it.value());
    }
}

bool LongForm() { return qEnvironmentVariableIntValue("GAFFERLY_CRASH_LONG") != 0; }

struct RowResult {
    QString error;  // the clean run could not be used
    Clean clean;
    int runs = 0;
    QStringList findings;
    QStringList unrun;  // claimed in covers, not reached by the clean run
    QString Summary(const char* name) const
    {
        QMap<char, int> counts;
        for (char k : clean.kinds)
            ++counts[k];
        QStringList changed;
        for (auto it = clean.after.cbegin(); it != clean.after.cend(); ++it)
            if (clean.before.value(it.key(), "<absent>") != it.value())
                changed << it.key();
        return QStringLiteral("%1: %2 file calls (%3; open %4, write %5, sync %6, rename %7, close %8), %9 runs, "
                              "%10 with findings; changes %11")
            .arg(QLatin1String(name)).arg(clean.kinds.size()).arg(QString::fromLatin1(clean.kinds))
            .arg(counts['o']).arg(counts['w']).arg(counts['s']).arg(counts['r']).arg(counts['c']).arg(runs)
            .arg(findings.size()).arg(changed.join(QStringLiteral(", ")));
    }
};

// The row run clean once, then with each fault at each call and a kill after each call.
RowResult RunRow(const CrashRow& row)
{
    RowResult result;
    // Read here once, the line tables are there already in each fork that reads them.
    static const QStringList warm = SourceLines({uintptr_t(&RunRow)});
    Child first = Start(QStringLiteral("clean"), [&row](QByteArray& r) { CleanRun(row, r); });
    const QByteArray bytes = Finish(first);
    Clean& clean = result.clean;
    QDataStream in(bytes);
    in >> clean.before >> clean.after >> clean.steps >> clean.boxes >> clean.kinds >> clean.result >> clean.reached;
    if (in.status() != QDataStream::Ok)
        result.error = QStringLiteral("the clean run sent nothing whole: ") + QString::fromUtf8(bytes);
    else if (!clean.result)
        result.error = QStringLiteral("the clean run failed; boxes: ") + clean.boxes.join(QStringLiteral(" | "));
    else if (clean.before == clean.after)
        result.error = QStringLiteral("the action wrote nothing; boxes: ") + clean.boxes.join(QStringLiteral(" | "));
    else if (clean.kinds.isEmpty())
        result.error = QStringLiteral("the action made no file call through the checked writers");
    else if (clean.reached.isEmpty())
        result.error = QStringLiteral("no function on the stack at a write could be read: build with line tables (-g1)");
    result.unrun = UnrunClaims(row, clean);
    for (const QStringList& set : row.sets)
        for (const QString& path : set)
            if (clean.before.value(path, "<absent>") == clean.after.value(path, "<absent>"))
                result.error += QStringLiteral("; %1 is in a set but the clean run does not change it").arg(path);
    if (!result.error.isEmpty()) {
        result.error += QStringLiteral("; ") + result.Summary("the clean run");
        return result;
    }

    struct Job {
        int at;
        Fault fault;
    };
    std::vector<Job> jobs;
    for (int i = 0; i < clean.kinds.size(); ++i) {
        if (!LongForm() && !Sampled(clean.kinds, i))
            continue;
        for (Fault f : FaultsFor(clean.kinds[i], LongForm()))
            jobs.push_back({i, f});
        jobs.push_back({i, Fault::Kill});
    }
    result.runs = int(jobs.size());

    // Each worker sets the row up once and runs its share of the jobs from there, each in a process
    // of its own, putting the folder back between them: the setup is most of a run's time.
    const int width = std::min(int(jobs.size()), std::max(2, int(std::thread::hardware_concurrency())));
    std::vector<Child> workers;
    for (int w = 0; w < width; ++w) {
        workers.push_back(Start(
            QStringLiteral("worker"),
            [&, w](QByteArray& r) {
                QStringList findings, setUpProblems;
                {
                    CrashRun run;
                    SetUpAgain(row, run, clean, setUpProblems);
                    const Snapshot setUp = RawFiles(run.env.ProgramDir());
                    for (std::size_t j = std::size_t(w); j < jobs.size(); j += std::size_t(width)) {
                        const Job job = jobs[j];
                        PutBack(run.env.ProgramDir(), setUp);
                        Child c = Start(QString(), [&](QByteArray& out) {
                            QStringList problems = setUpProblems;
                            if (job.fault == Fault::Kill)
                                KillRun(row, run, clean, job.at, problems);
                            else
                                FaultRun(row, run, clean, job.at, job.fault, problems);
                            problems.removeDuplicates();
                            Put(out, problems);
                        });
                        const QByteArray out = Finish(c);
                        if (!out.isEmpty())
                            findings << QStringLiteral("%1 at call %2 (%3):\n  ")
                                                .arg(QLatin1String(FaultName(job.fault))).arg(job.at)
                                                .arg(QLatin1Char(clean.kinds[job.at])) +
                                            QString::fromUtf8(out).trimmed().replace(QLatin1Char('\n'), QStringLiteral("\n  "));
                    }
                }
                QDataStream stream(&r, QIODevice::WriteOnly);
                stream << findings;
            },
            3600));
    }
    for (Child& worker : workers) {
        const QByteArray r = Finish(worker);
        QDataStream stream(r);
        QStringList findings;
        stream >> findings;
        if (stream.status() != QDataStream::Ok)
            result.findings << QStringLiteral("a worker sent nothing whole: ") + QString::fromUtf8(r);
        result.findings << findings;
    }
    return result;
}

class CrashTable : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CrashTable, EveryFileCallFailedAndKilledLeavesOldOrNew)
{
    const CrashRow& row = CrashRows()[GetParam()];
    const RowResult result = RunRow(row);
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    std::cout << "[ crash    ] " << result.Summary(row.name).toStdString() << std::endl;
    EXPECT_TRUE(result.unrun.isEmpty()) << "the row \"" << row.name << "\" claims save functions that it does not run:\n  "
                                        << result.unrun.join(QStringLiteral("\n  ")).toStdString();
    const std::string all = result.findings.join(QLatin1Char('\n')).toStdString();
    if (row.knownFault && !result.findings.isEmpty())
        GTEST_SKIP() << "known fault: " << row.knownFault << "\n" << all;
    if (row.knownFault)
        std::cout << "[ crash    ] " << row.name << ": the known fault is no longer seen: " << row.knownFault << std::endl;
    EXPECT_TRUE(result.findings.isEmpty()) << all;
}

// The table itself: a set written file by file, and a save said to be done whatever happened,
// are found; a set written through the journal is not.
TEST(CrashTableItself, FindsATornSetAndASaveSaidDoneThatWasNot)
{
    const auto setup = [](CrashRun& run) {
        run.env.WriteFile(QStringLiteral("a.txt"), QStringLiteral("old a"));
        run.env.WriteFile(QStringLiteral("b.txt"), QStringLiteral("old b"));
    };
    const auto nothing = [](CrashRun&) {};
    const auto anyFinding = [](const RowResult& r, const QString& text) {
        return std::any_of(r.findings.begin(), r.findings.end(), [&text](const QString& f) { return f.contains(text); });
    };
    const CrashRow torn{"torn", {}, {{QStringLiteral("a.txt"), QStringLiteral("b.txt")}}, setup,
                        [](CrashRun& run) {
                            return platform::WriteFileAtomic(run.Path(QStringLiteral("a.txt")), "new a") &&
                                   platform::WriteFileAtomic(run.Path(QStringLiteral("b.txt")), "new b");
                        },
                        nothing};
    RowResult r = RunRow(torn);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(anyFinding(r, QStringLiteral("mixed: new a.txt; old b.txt"))) << r.findings.join('\n').toStdString();

    const CrashRow silent{"silent", {}, {{QStringLiteral("a.txt")}}, setup,
                          [](CrashRun& run) {
                              platform::WriteFileAtomic(run.Path(QStringLiteral("a.txt")), "new a");
                              return true;
                          },
                          nothing};
    r = RunRow(silent);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(anyFinding(r, QStringLiteral("said to be saved, but not the new files: a.txt")))
        << r.findings.join('\n').toStdString();

    const CrashRow whole{"whole", {}, {{QStringLiteral("a.txt"), QStringLiteral("b.txt")}}, setup,
                         [](CrashRun& run) {
                             return platform::WriteFileSetAtomic(run.Path(QStringLiteral("a.journal")),
                                                                 {{run.Path(QStringLiteral("a.txt")), "new a"},
                                                                  {run.Path(QStringLiteral("b.txt")), "new b"}}) ==
                                    platform::SetWrite::Saved;
                         },
                         [](CrashRun& run) {
                             // A set of no team's: the program's rule of which files a journal may
                             // replace is for team saves, not for the table's own check.
                             platform::SetJournalCheck({});
                             platform::FinishFileSet(run.Path(QStringLiteral("a.journal")));
                         }};
    r = RunRow(whole);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(r.findings.isEmpty()) << r.findings.join('\n').toStdString();
    EXPECT_GT(r.runs, 20);
}

// A row claims what it runs: a claim that no write of its clean run reaches is named, another
// function of a file it runs as much as one of a file it never enters; a save that hands its
// change to the profile functions is reached there, before the flush writes it.
TEST(CrashTableItself, NamesAClaimItsRunDoesNotReach)
{
    const auto setup = [](CrashRun& run) { run.env.WriteFile(QStringLiteral("a.txt"), QStringLiteral("[S]\r\nk=old\r\n")); };
    const auto nothing = [](CrashRun&) {};
    const struct {
        std::vector<const char*> covers;
        std::function<bool(CrashRun&)> act;
        QStringList unrun;
    } cases[] = {
        {{"src/platform/AtomicFile.cpp:WriteFileAtomic", "src/platform/AtomicFile.cpp:WriteFileSetAtomic",
          "src/core/SquadStore.cpp:DataSaveTeam"},
         [](CrashRun& run) { return platform::WriteFileAtomic(run.Path(QStringLiteral("a.txt")), "new a"); },
         {"src/platform/AtomicFile.cpp:WriteFileSetAtomic", "src/core/SquadStore.cpp:DataSaveTeam"}},
        {{"src/platform/ProfileFile.cpp:WritePrivateProfileString", "src/platform/ProfileFile.cpp:ProfileWriteTextSection"},
         [](CrashRun& run) {
             const QString path = run.Path(QStringLiteral("a.txt"));
             return platform::WritePrivateProfileString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("new"), path) &&
                    platform::ProfileFlush(path);
         },
         {"src/platform/ProfileFile.cpp:ProfileWriteTextSection"}},
    };
    for (const auto& c : cases) {
        const CrashRow row{"claims", c.covers, {{QStringLiteral("a.txt")}}, setup, c.act, nothing};
        const RowResult r = RunRow(row);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.unrun, c.unrun) << c.covers.front();
    }
}

std::string RowName(const ::testing::TestParamInfo<std::size_t>& info)
{
    std::string name;
    for (const char c : std::string(CrashRows()[info.param].name))
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(SavePaths, CrashTable, ::testing::Range(std::size_t(0), CrashRows().size()), RowName);

} // namespace
