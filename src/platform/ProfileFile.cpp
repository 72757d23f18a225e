#include "platform/ProfileFile.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/ProfileDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
namespace {

using namespace profile;

// What the file looks like on disk when we last read or wrote it.
struct Signature {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    time_t seconds = 0;
    long nanoseconds = 0;
    // The rights and the status change: rights taken away or given leave the size and the
    // modification time as they were, and the copy held would be taken for a file that can
    // still be read.
    mode_t mode = 0;
    time_t changedSeconds = 0;
    long changedNanoseconds = 0;
    bool operator==(const Signature&) const = default;
};

Signature StatOf(const QByteArray& native)
{
    Signature s;
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.seconds = st.st_mtim.tv_sec;
    s.nanoseconds = st.st_mtim.tv_nsec;
    s.mode = st.st_mode;
    s.changedSeconds = st.st_ctim.tv_sec;
    s.changedNanoseconds = st.st_ctim.tv_nsec;
    return s;
}

struct Change {
    QString section, key, value;
};

struct CachedFile {
    QString path;
    QByteArray native;
    QByteArray nativeFolder;
    bool loaded = false;
    bool readable = true;  // false: the file is there but could not be read
    ReadFault fault = ReadFault::None;  // why not, when it is not
    Signature signature;
    Document document;
    bool dirty = false;
    bool refused = false;  // a change was refused up front; told at the next flush
    Change firstPending;
    unsigned checkedInBurst = 0;  // the burst in which the disk was last compared
    bool scratch = false;  // held in memory only (ScratchProfile): never read from or written to disk
    // Since another program changed the file after it was marked loaded: the file as this program
    // knew it then, with this program's own writes since. A form's value found here is one it
    // only loaded, not the manager's change.
    std::optional<Document> before;
    std::optional<Document> beforeAtSave;  // as it was when the save that changed it began
    bool held = false;          // a change of the manager's waits for his word (ProfileSaveFromLoaded)
    bool othersAccepted = false;  // he said the other program's file may take his changes
};

struct Failure {
    QString path;
    Change change;
};

struct State {
    std::mutex mutex;
    std::unordered_map<QString, std::unique_ptr<CachedFile>> files;
    ProfileWriteFailedHandler handler;
    bool flushPosted = false;
    QCoreApplication* postRoutineApp = nullptr;
    int burstDepth = 0;
    unsigned burst = 0;  // numbers the outermost bursts; 0 is none
    // The absolute paths cleaned last, newest first: callers ask about a few files many times.
    std::array<std::pair<QString, QString>, 4> cleaned;
    // The file looked up last: a form's keys go to one file in a row. Cleared whenever an entry
    // of files goes.
    CachedFile* last = nullptr;
    // The files marked loaded: another program's change to one of them is told apart. True for
    // one that was there at a mark: once gone, it is not made again from the few values written.
    std::unordered_map<QString, bool> watched;
};

std::atomic<int> g_diskWrites{0};
std::atomic<ProfileWriteWitness> g_witness{nullptr};

void TellWitness()
{
    if (const ProfileWriteWitness witness = g_witness.load(std::memory_order_relaxed))
        witness();
}

// Made at first use; ResetProfileCache replaces it, keeping only the handler.
std::unique_ptr<State> gState;

State& TheState()
{
    if (!gState)
        gState = std::make_unique<State>();
    return *gState;
}

QString CleanPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    for (std::size_t i = 0; i < state.cleaned.size(); ++i) {
        if (state.cleaned[i].first == path) {
            std::rotate(state.cleaned.begin(), state.cleaned.begin() + static_cast<std::ptrdiff_t>(i),
                        state.cleaned.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return state.cleaned.front().second;
        }
    }
    // A relative path depends on the working folder, which may change: it is cleaned each time.
    if (!QDir::isAbsolutePath(path))
        return QDir::cleanPath(QDir::current().absoluteFilePath(path));
    std::rotate(state.cleaned.begin(), state.cleaned.end() - 1, state.cleaned.end());
    state.cleaned.front() = {path, QDir::cleanPath(path)};
    return state.cleaned.front().second;
}

ProfileReadFailures* gReadWatch = nullptr;

// Brings the in-memory copy up to date with the disk, unless it holds changes of its own.
CachedFile& AcquireFile(State& state, const QString& cleanPath)
{
    if (!state.last || state.last->path != cleanPath) {
        auto& slot = state.files[cleanPath];
        if (!slot) {
            slot = std::make_unique<CachedFile>();
            slot->path = cleanPath;
            slot->native = QFile::encodeName(cleanPath);
            slot->nativeFolder = QFile::encodeName(QFileInfo(cleanPath).absolutePath());
        }
        state.last = slot.get();
    }
    CachedFile& file = *state.last;
    if (file.dirty || file.scratch)
        return file;
    const bool inBurst = state.burstDepth > 0;
    if (inBurst && file.loaded && file.checkedInBurst == state.burst)
        return file;
    // Stat before reading: a change made while we read shows up as a mismatch next time.
    const Signature now = StatOf(file.native);
    file.checkedInBurst = inBurst ? state.burst : 0;
    if (file.loaded && now == file.signature)
        return file;
    file.signature = now;
    if (file.loaded && state.watched.count(file.path)) {
        if (!file.before)
            file.before = std::move(file.document);
        file.othersAccepted = false;  // a change he has not seen yet
    }
    file.loaded = true;
    file.readable = true;
    file.fault = ReadFault::None;
    file.document.Clear();
    if (now.exists) {
        QByteArray bytes;
        const ReadResult read = ReadWholeFile(file.path, bytes);
        if (read) {
            file.document.Parse(bytes);
            // Back as this program knew it (a drive that went and came back): nothing of another
            // program's to keep.
            if (file.before && file.before->Serialize() == bytes)
                file.before.reset();
        } else if (read.Unreadable()) {
            file.readable = false;
            file.fault = read.Fault();
        } else {
            file.signature.exists = false;  // gone since the look at it
        }
    }
    return file;
}

// Every access: a file that is there and cannot be read is noted for the action that watches.
CachedFile& Acquire(State& state, const QString& cleanPath)
{
    CachedFile& file = AcquireFile(state, cleanPath);
    if (gReadWatch && !file.readable && !file.dirty)
        gReadWatch->Add(file.path, file.fault);
    return file;
}

ProfileSaveFromLoaded* gLoadedSave = nullptr;
int gMirrorDepth = 0;

// Checked when a file's first pending change is made; later writes of the same burst trust it,
// and a file that turns read-only meanwhile is caught by the flush (and reported) instead.
bool CanWrite(const State& state, const CachedFile& file)
{
    if (file.dirty || file.scratch)
        return true;
    if (!file.readable)
        return false;  // rewriting it would lose what we could not read
    // Gone since it was read (another program removed or renamed it): a new file would hold only
    // what is written now. A backup copy may make its file again.
    if (!file.signature.exists && gMirrorDepth == 0) {
        const auto watched = state.watched.find(file.path);
        if (watched != state.watched.end() && watched->second)
            return false;
    }
    struct stat st {};
    if (::stat(file.native.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0
            || ::access(file.native.constData(), W_OK) != 0)
            return false;
    }
    // The new copy is written beside the old one, so the folder must take a new file either way.
    return ::stat(file.nativeFolder.constData(), &st) == 0 && S_ISDIR(st.st_mode)
           && ::access(file.nativeFolder.constData(), W_OK | X_OK) == 0;
}

// A value cut to the caller's room loses the blanks it ends with, so that what is read and
// written again reads back the same.
QByteArray CutValue(const QByteArray& value, qsizetype room)
{
    qsizetype n = std::min(value.size(), room);
    while (n > 0 && IsBlank(value[n - 1]))
        --n;
    return value.left(n);
}

bool WriteToDisk(CachedFile& file)
{
    if (!file.dirty)
        return true;
    if (!WriteFileAtomic(file.path, file.document.Serialize()))
        return false;
    ++g_diskWrites;
    file.dirty = false;
    file.firstPending = {};
    file.signature = StatOf(file.native);
    return true;
}

// Whether the document held the key at the line's value; a missing key stands for an empty one.
bool KnewValue(const Document& document, const Name& section, const Name& key, const Line& line)
{
    const auto found = document.Find(section);
    const int at = found.Found() ? document.FindKey(found, key) : -1;
    if (at < 0)
        return ValueView(line).isEmpty();
    return SameLine(document.At(at), line) || ValueView(document.At(at)) == ValueView(line);
}

bool KnewKey(const Document& document, const Name& section, const Name& key)
{
    const auto found = document.Find(section);
    return found.Found() && document.FindKey(found, key) >= 0;
}

// Puts the key line at At of the section found (-1: a new key; a section not found: a new one).
void PutKeyAt(Document& document, const Document::Section& found, int at, const Name& section, Line line)
{
    if (!found.Found())
        document.AddKey(document.AddSection(section.bytes), std::move(line));
    else if (at < 0)
        document.AddKey(found, std::move(line));
    else
        document.At(at) = std::move(line);
}

void PutKey(Document& document, const Name& section, const Name& key, Line line)
{
    const auto found = document.Find(section);
    PutKeyAt(document, found, found.Found() ? document.FindKey(found, key) : -1, section, std::move(line));
}

// A write over a file another program changed since it was marked loaded, during a form's save:
// what this program holds is noted as known, and a change of the manager's waits for his word
// unless he already gave it. A key or section neither file had (a form's first visit) takes
// nothing of the other program's and does not wait.
void NoteOwnWrite(CachedFile& file, bool added, const std::function<void(Document&)>& change)
{
    if (!file.beforeAtSave)
        file.beforeAtSave = file.before;
    change(*file.before);
    if (gMirrorDepth == 0 && !added && !file.othersAccepted)
        file.held = true;
}

// Flushes one dirty file, or all of them; a file that fails is dropped so that reads show the
// disk again.
std::vector<Failure> FlushLocked(State& state, const QString* onlyPath)
{
    std::vector<Failure> failures;
    auto flushOne = [&](auto it) {
        CachedFile& file = *it->second;
        if (file.refused) {
            file.refused = false;
            failures.push_back({file.path, std::exchange(file.firstPending, {})});
            return std::next(it);
        }
        if (file.held && gLoadedSave)
            return std::next(it);  // not before the manager said so
        if (WriteToDisk(file))
            return std::next(it);
        failures.push_back({file.path, file.firstPending});
        state.last = nullptr;
        return state.files.erase(it);
    };
    if (onlyPath) {
        if (auto it = state.files.find(*onlyPath); it != state.files.end())
            flushOne(it);
    } else {
        for (auto it = state.files.begin(); it != state.files.end();)
            it = flushOne(it);
    }
    return failures;
}

ProfileWriteFailures* gCollector = nullptr;

void Report(State& state, const std::vector<Failure>& failures)
{
    if (failures.empty())
        return;
    if (gCollector) {
        for (const Failure& f : failures)
            gCollector->Add({f.path, f.change.section, f.change.key, f.change.value});
        return;
    }
    ProfileWriteFailedHandler handler;
    {
        std::lock_guard lock(state.mutex);
        handler = state.handler;
    }
    if (!handler)
        return;
    for (const Failure& f : failures)
        handler(f.path, f.change.section, f.change.key, f.change.value);
}

void FlushPosted()
{
    if (!gState)
        return;
    State& state = *gState;
    std::vector<Failure> failures;
    {
        std::lock_guard lock(state.mutex);
        state.flushPosted = false;
        failures = FlushLocked(state, nullptr);
    }
    Report(state, failures);
}

// For when no handler may show anything: a lost change is only logged. True when none was lost.
bool LogLost(const std::vector<Failure>& failures)
{
    for (const Failure& f : failures)
        qWarning("Could not write %s; [%s] %s was lost", qPrintable(f.path), qPrintable(f.change.section),
                 qPrintable(f.change.key));
    return failures.empty();
}

// The application is going away: no handler may show anything now, so a loss is only logged.
void FlushAtExit()
{
    if (!gState)
        return;
    State& state = *gState;
    std::lock_guard lock(state.mutex);
    state.flushPosted = false;
    state.postRoutineApp = nullptr;
    LogLost(FlushLocked(state, nullptr));
}

// Sees that the next turn of the event loop flushes what is pending. Called with the lock held.
void PostFlush(State& state, QCoreApplication* app)
{
    if (state.postRoutineApp != app) {
        state.postRoutineApp = app;
        qAddPostRoutine(FlushAtExit);
    }
    if (!state.flushPosted) {
        state.flushPosted = true;
        QMetaObject::invokeMethod(app, &FlushPosted, Qt::QueuedConnection);
    }
}

// Records a change to the in-memory copy and sees that it reaches the disk. Called with the
// lock held; false only when there is no event loop to wait for and the write failed.
bool MarkChanged(State& state, CachedFile& file, Change change)
{
    if (file.scratch)
        return true;  // its bytes are taken from memory
    if (!file.dirty) {
        file.dirty = true;
        file.firstPending = std::move(change);
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        if (WriteToDisk(file))
            return true;
        const QString path = file.path;  // the entry owns file.path
        state.last = nullptr;
        state.files.erase(path);
        return false;
    }
    PostFlush(state, app);
    return true;
}

// A change the file cannot take. A form writes back every order it holds, so a file that
// turned read-only would refuse dozens in a row: the first is told once, at the next flush
// (at once when there is no event loop). Called with the lock held.
std::vector<Failure> Refuse(State& state, CachedFile& file, Change change)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return {{file.path, std::move(change)}};
    if (!file.refused) {
        file.refused = true;
        file.firstPending = std::move(change);
    }
    PostFlush(state, app);
    return {};
}

std::optional<QString> ValueIn(const Document& document, const QString& section, const QString& key, qsizetype room)
{
    const Name sectionName(section), keyName(key);
    if (const auto found = document.Find(sectionName); found.Found()) {
        if (const int at = document.FindKey(found, keyName); at >= 0)
            return FromCp1252(CutValue(ValueOf(document.At(at)), room));
    }
    return std::nullopt;
}

} // namespace

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                                int bufferSize, const QString& path)
{
    if (bufferSize <= 0)
        return {};
    const qsizetype room = bufferSize - 1;
    const QString clean = CleanPath(path);
    if (!clean.isEmpty()) {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        if (const std::optional<QString> value = ValueIn(Acquire(state, clean).document, section, key, room))
            return *value;
    }
    return defaultValue.left(room);
}

ReadFault ProfileReadFault(const QString& path)
{
    const QString clean = CleanPath(path);
    if (clean.isEmpty())
        return ReadFault::Missing;
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    const CachedFile& file = Acquire(state, clean);
    if (file.dirty || file.scratch)
        return ReadFault::None;
    if (!file.signature.exists)
        return ReadFault::Missing;
    return file.readable ? ReadFault::None : file.fault;
}

QString GetProfileStringIn(const QByteArray& bytes, const QString& section, const QString& key, const QString& defaultValue,
                           int bufferSize)
{
    if (bufferSize <= 0)
        return {};
    const qsizetype room = bufferSize - 1;
    Document document;
    document.Parse(bytes);
    return ValueIn(document, section, key, room).value_or(defaultValue.left(room));
}

namespace {
// Whether the file's entry, as it stands on disk now, meets Test; false for a path naming nothing.
bool FileIs(const QString& path, bool (*test)(const CachedFile&))
{
    const QString clean = CleanPath(path);
    if (clean.isEmpty())
        return false;
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return test(Acquire(state, clean));
}
} // namespace

bool ProfileFileHeld(const QString& path)
{
    return FileIs(path, [](const CachedFile& file) {
        return file.dirty || file.scratch || (file.signature.exists && file.readable);
    });
}

ProfileSection::ProfileSection(const QString& path, const QString& section, int bufferSize)
{
    const QString clean = CleanPath(path);
    if (clean.isEmpty() || bufferSize <= 0)
        return;
    m_room = bufferSize - 1;
    const Name sectionName(section);
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    const Document& document = Acquire(state, clean).document;
    const auto found = document.Find(sectionName);
    if (!found.Found())
        return;
    m_found = true;
    m_entries.reserve(size_t(found.end - found.header));
    for (int i = found.header + 1; i < found.end; ++i) {
        const Line& line = document.At(i);
        if (line.kind == Line::Kind::Key)
            m_entries.push_back({line.text, line.nameStart, line.nameLength, line.nameHash});
    }
}

std::optional<QString> ProfileSection::Value(const QString& key) const
{
    // Names from the code are plain ASCII: folded and hashed as they stand, without a copy.
    const QChar* chars = key.constData();
    qsizetype b = 0, e = key.size();
    while (b < e && (chars[b] == QLatin1Char(' ') || chars[b] == QLatin1Char('\t')))
        ++b;
    while (e > b && (chars[e - 1] == QLatin1Char(' ') || chars[e - 1] == QLatin1Char('\t')))
        --e;
    bool ascii = true;
    quint32 hash = 2166136261u;
    for (qsizetype i = b; i < e && ascii; ++i) {
        const char16_t u = chars[i].unicode();
        ascii = u < 0x80;
        hash = (hash ^ kFold.map[u & 0x7F]) * 16777619u;
    }
    QByteArray folded;
    if (!ascii) {
        const Name name(key);
        folded = name.folded;
        hash = name.hash;
    }
    const qsizetype n = ascii ? e - b : folded.size();
    // The first key of the name is the one that counts, as in a read of that key alone.
    for (const Entry& entry : m_entries) {
        if (entry.hash != hash || entry.nameLength != n)
            continue;
        const char* name = entry.text.constData() + entry.nameStart;
        qsizetype i = 0;
        if (ascii) {
            while (i < n && kFold.map[static_cast<unsigned char>(name[i])] == kFold.map[chars[b + i].unicode()])
                ++i;
        } else {
            while (i < n && char(kFold.map[static_cast<unsigned char>(name[i])]) == folded[i])
                ++i;
        }
        if (i == n) {
            // The value as ValueOf gives it, cut to the room, decoded in one go.
            const char* text = entry.text.constData();
            const qsizetype eq = entry.text.indexOf('=', entry.nameStart + entry.nameLength);
            qsizetype vb = eq + 1, ve = entry.text.size();
            while (vb < ve && IsBlank(text[vb]))
                ++vb;
            ve = std::min(ve, vb + m_room);  // cut, then trim, as CutValue
            while (ve > vb && IsBlank(text[ve - 1]))
                --ve;
            return FromCp1252(text + vb, ve - vb);
        }
    }
    return std::nullopt;
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& path)
{
    TellWitness();
    const QString clean = CleanPath(path);
    const Name sectionName(section), keyName(key);
    State& state = TheState();
    if (clean.isEmpty() || sectionName.IsEmpty() || keyName.IsEmpty()) {
        Report(state, {{path, {section, key, value}}});
        return false;
    }
    const QByteArray valueBytes = ToCp1252(value);

    std::vector<Failure> refused;
    std::unique_lock lock(state.mutex);
    CachedFile& file = Acquire(state, clean);
    Document& document = file.document;
    const auto found = document.Find(sectionName);
    const int at = found.Found() ? document.FindKey(found, keyName) : -1;
    // A form writes back every order it read: most writes change nothing and need no check.
    // A value that reads back as the stored one leaves the line as the file has it, whatever
    // its layout (blanks around it, a blank after "=").
    Line line = MakeKeyLine(at >= 0 ? document.At(at).Name() : keyName.bytes, valueBytes);  // the file's spelling
    if (at >= 0 && file.readable && (SameLine(document.At(at), line) || ValueView(document.At(at)) == ValueView(line)))
        return true;
    // Another program changed the file since the form was loaded: a value the form only loaded
    // stays as that program left it.
    const bool overOthers = gLoadedSave && file.before && file.readable && !file.scratch;
    if (overOthers && KnewValue(*file.before, sectionName, keyName, line))
        return true;
    if (!CanWrite(state, file)) {
        refused = Refuse(state, file, {section, key, value});
        lock.unlock();
        Report(state, refused);
        return false;
    }
    if (overOthers)
        NoteOwnWrite(file, at < 0 && !KnewKey(*file.before, sectionName, keyName),
                     [&](Document& before) { PutKey(before, sectionName, keyName, line); });

    PutKeyAt(document, found, at, sectionName, std::move(line));
    return MarkChanged(state, file, {section, key, value});
}

namespace {

using FindSection = Document::Section (*)(const Document&, const Name&);
Document::Section ByName(const Document& document, const Name& name) { return document.Find(name); }
Document::Section ByHeaderLine(const Document& document, const Name& header) { return document.FindHeaderLine(header); }

QList<QByteArray> ReadSectionLines(const QString& path, const Name& name, FindSection find, bool* found)
{
    QList<QByteArray> body;
    bool have = false;
    const QString clean = CleanPath(path);
    if (!clean.isEmpty()) {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        const Document& document = Acquire(state, clean).document;
        if (const auto found = find(document, name); found.Found()) {
            have = true;
            body.reserve(found.end - found.header - 1);
            for (int i = found.header + 1; i < found.end; ++i)
                body.append(document.At(i).text);
        }
    }
    if (found)
        *found = have;
    return body;
}

// Section is the name a new section's header is made of; MendLineFeeds also gives every line
// end of the file the carriage return it lacks.
bool WriteSectionLines(const QString& path, const QString& section, const Name& name, FindSection find,
                       const QList<QByteArray>& newBody, bool mendLineFeeds)
{
    TellWitness();
    const QString clean = CleanPath(path);
    const Name sectionName(section);
    if (clean.isEmpty() || sectionName.IsEmpty())
        return false;

    std::vector<Line> body;
    body.reserve(size_t(newBody.size()));
    for (const QByteArray& text : newBody)
        body.push_back(MakeLine(text));

    State& state = TheState();
    std::unique_lock lock(state.mutex);
    CachedFile& file = Acquire(state, clean);
    Document& document = file.document;
    auto found = find(document, name);
    if (found.Found() && file.readable && document.BodyIs(found, body) && !(mendLineFeeds && document.HoldsLineFeeds()))
        return true;  // nothing to write
    const bool overOthers = gLoadedSave && file.before && file.readable && !file.scratch;
    if (overOthers) {
        const auto knew = find(*file.before, name);
        if (knew.Found() ? file.before->BodyIs(knew, body) : std::all_of(body.begin(), body.end(), IsBlankLine))
            return true;  // as the form loaded it: the other program's section stays
    }
    if (!CanWrite(state, file)) {
        const std::vector<Failure> refused = Refuse(state, file, {section, QString(), QString()});
        lock.unlock();
        Report(state, refused);
        return false;
    }

    if (overOthers)
        NoteOwnWrite(file, !found.Found() && !find(*file.before, name).Found(), [&](Document& before) {
            auto knew = find(before, name);
            if (!knew.Found())
                knew = before.AddSection(sectionName.bytes);
            before.ReplaceBody(knew, body);
        });
    const bool added = !found.Found();
    if (added)
        found = document.AddSection(sectionName.bytes);
    const bool replaced = document.ReplaceBody(found, std::move(body));
    const bool mended = mendLineFeeds && document.MendLineFeeds();
    if (!replaced && !added && !mended)
        return true;  // nothing to write
    // A whole section has no single key; the handler gets the section name alone.
    return MarkChanged(state, file, {section, QString(), QString()});
}

QString HeaderName(const QString& header) { return header.mid(1, header.size() - 2); }

} // namespace

QList<QByteArray> ProfileReadSectionLines(const QString& path, const QString& section, bool* found)
{
    return ReadSectionLines(path, Name(section), ByName, found);
}

bool ProfileWriteSectionLines(const QString& path, const QString& section, const QList<QByteArray>& newBody)
{
    return WriteSectionLines(path, section, Name(section), ByName, newBody, false);
}

QList<QByteArray> ProfileReadTextSection(const QString& path, const QString& header, bool* found)
{
    return ReadSectionLines(path, Name(header), ByHeaderLine, found);
}

bool ProfileWriteTextSection(const QString& path, const QString& header, const QList<QByteArray>& newBody)
{
    return WriteSectionLines(path, HeaderName(header), Name(header), ByHeaderLine, newBody, true);
}

std::optional<QList<QByteArray>> ProfileKnownTextSection(const QString& path, const QString& header)
{
    const QString clean = CleanPath(path);
    if (clean.isEmpty() || !gLoadedSave)
        return std::nullopt;
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    const CachedFile& file = Acquire(state, clean);
    if (!file.before || !file.readable)
        return std::nullopt;
    const auto found = file.before->FindHeaderLine(Name(header));
    if (!found.Found())
        return std::nullopt;
    QList<QByteArray> body;
    for (int i = found.header + 1; i < found.end; ++i)
        body.append(file.before->At(i).text);
    return body;
}

bool ProfileTextSectionBodyIs(const QString& path, const QString& header, const QByteArray& body)
{
    const QString clean = CleanPath(path);
    if (clean.isEmpty())
        return false;
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    const CachedFile& file = Acquire(state, clean);
    const auto found = file.document.FindHeaderLine(Name(header));
    // A file with bare line feeds is not as a save leaves it, whatever its body.
    return found.Found() && file.readable && !file.document.HoldsLineFeeds() &&
           file.document.BodyBytesAre(found, body);
}

QByteArray ProfileBytesWithValues(const QByteArray& bytes, const QString& section,
                                  const QList<std::pair<QString, QString>>& values)
{
    const Name sectionName(section);
    Document document;
    document.Parse(bytes);
    for (const auto& [key, value] : values) {
        const Name keyName(key);
        const auto found = document.Find(sectionName);
        const int at = found.Found() ? document.FindKey(found, keyName) : -1;
        Line line = MakeKeyLine(at >= 0 ? document.At(at).Name() : keyName.bytes, ToCp1252(value));
        if (!found.Found())
            document.AddKey(document.AddSection(sectionName.bytes), std::move(line));
        else if (at < 0)
            document.AddKey(found, std::move(line));
        else if (!SameLine(document.At(at), line))
            document.At(at) = std::move(line);
    }
    return document.Serialize();
}

// A scratch profile's name: absolute (so that the working folder does not change it) and in Qt's
// resource space, where no file can be written.
ScratchProfile::ScratchProfile(const QByteArray& bytes)
{
    static std::atomic<unsigned> serial{0};
    m_path = QStringLiteral(":/scratch-profile/") + QString::number(++serial);
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    auto file = std::make_unique<CachedFile>();
    file->path = m_path;
    file->loaded = true;
    file->scratch = true;
    file->document.Parse(bytes);
    state.last = nullptr;
    state.files[m_path] = std::move(file);
}

ScratchProfile::~ScratchProfile()
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.last = nullptr;
    state.files.erase(m_path);
}

std::optional<QByteArray> ScratchProfile::Bytes() const
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    const auto it = state.files.find(m_path);
    if (it == state.files.end())
        return std::nullopt;
    return it->second->document.Serialize();
}

bool ProfileFlush(const QString& path)
{
    const QString clean = CleanPath(path);
    if (clean.isEmpty())
        return true;
    State& state = TheState();
    std::vector<Failure> failures;
    {
        std::lock_guard lock(state.mutex);
        failures = FlushLocked(state, &clean);
    }
    Report(state, failures);
    return failures.empty();
}

bool ProfileFlushAll()
{
    State& state = TheState();
    std::vector<Failure> failures;
    {
        std::lock_guard lock(state.mutex);
        failures = FlushLocked(state, nullptr);
    }
    Report(state, failures);
    return failures.empty();
}

void ProfileForget(const QString& path)
{
    const QString clean = CleanPath(path);
    if (clean.isEmpty())
        return;
    State& state = TheState();
    std::vector<Failure> failures;
    {
        std::lock_guard lock(state.mutex);
        failures = FlushLocked(state, &clean);
        // A scratch profile has no disk copy to read again.
        if (const auto it = state.files.find(clean); it != state.files.end() && !it->second->scratch) {
            state.last = nullptr;
            state.files.erase(it);
        }
    }
    Report(state, failures);
}

bool ProfileMarkLoaded(const QString& path)
{
    const QString clean = CleanPath(path);
    if (clean.isEmpty())
        return false;
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    CachedFile& file = AcquireFile(state, clean);
    if (file.scratch)
        return false;
    bool& there = state.watched[clean];
    there = there || file.signature.exists;
    const bool changed = file.before.has_value();
    file.before.reset();
    file.othersAccepted = false;
    return changed;
}

bool ProfileChangedSinceMark(const QString& path)
{
    return FileIs(path, [](const CachedFile& file) { return file.before.has_value() && !file.scratch; });
}

bool ProfileChangedSinceLoaded(const QString& path)
{
    return FileIs(path, [](const CachedFile& file) { return file.before && file.readable && !file.othersAccepted; });
}

ProfileSaveFromLoaded::ProfileSaveFromLoaded() : m_outer(std::exchange(gLoadedSave, this)) {}

ProfileSaveFromLoaded::~ProfileSaveFromLoaded()
{
    Keep();
    gLoadedSave = m_outer;
}

QStringList ProfileSaveFromLoaded::Held() const
{
    QStringList held;
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    for (const auto& [path, file] : state.files)
        if (file->held)
            held << file->path;
    return held;
}

void ProfileSaveFromLoaded::Keep()
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    for (auto& [path, file] : state.files) {
        if (file->held)
            file->othersAccepted = true;  // his next change goes without asking again
        file->held = false;
        file->beforeAtSave.reset();
    }
}

void ProfileSaveFromLoaded::Drop()
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    for (auto& [path, file] : state.files) {
        if (file->held) {
            // Read again at the next use; what this program knew stays as it was before the save.
            file->held = false;
            file->dirty = false;
            file->loaded = false;
            file->firstPending = {};
            file->document.Clear();
            file->before = std::move(file->beforeAtSave);
        }
        file->beforeAtSave.reset();
    }
}

ProfileMirrorWrites::ProfileMirrorWrites() { ++gMirrorDepth; }

ProfileMirrorWrites::~ProfileMirrorWrites() { --gMirrorDepth; }

ProfileBurst::ProfileBurst()
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    if (state.burstDepth++ == 0 && ++state.burst == 0)
        state.burst = 1;
}

ProfileBurst::~ProfileBurst()
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    --state.burstDepth;
}

ProfileWriteFailures::ProfileWriteFailures() : m_outer(std::exchange(gCollector, this)) {}

ProfileReadFailures::ProfileReadFailures() : m_outer(std::exchange(gReadWatch, this)) {}

ProfileReadFailures::~ProfileReadFailures() { gReadWatch = m_outer; }

void ProfileReadFailures::Add(const QString& path, ReadFault fault)
{
    for (const Unread& u : m_unread)
        if (u.path == path)
            return;
    m_unread.push_back({path, fault});
}

ProfileWriteFailures::~ProfileWriteFailures() { gCollector = m_outer; }

void SetProfileWriteFailedHandler(ProfileWriteFailedHandler handler)
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.handler = std::move(handler);
}

int ProfileDiskWriteCount() { return g_diskWrites.load(); }

void SetProfileWriteWitness(ProfileWriteWitness witness) { g_witness.store(witness); }

bool ResetProfileCache()
{
    auto fresh = std::make_unique<State>();
    bool written = true;
    {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        // Nobody is there to be told of a failure any more: it is only logged.
        written = LogLost(FlushLocked(state, nullptr));
        fresh->handler = std::move(state.handler);
        // A scratch profile lives as long as its owner, whatever else is forgotten.
        for (auto& [path, file] : state.files)
            if (file->scratch)
                fresh->files[path] = std::move(file);
        fresh->postRoutineApp = state.postRoutineApp;  // the exit flush is registered once
    }
    gState = std::move(fresh);
    return written;
}

} // namespace platform
