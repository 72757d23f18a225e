#pragma once
// Profile (INI) files the way the program's files expect them: section and key names match
// without regard to case (first match wins), values come back trimmed and cut to the buffer,
// every line we do not write stays byte for byte, written lines end CR LF, text is Windows-1252.
//
// Files are held in memory once read and re-read only when they change on disk. Writes are
// collected and reach the disk together: when control returns to the event loop, before a
// plain-text read or rewrite of that file (ProfileFlush), and at exit. Every rewrite is atomic.

#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// Value of Key in Section of Path; Default when the file, section or key is missing.
// A key present with an empty value gives "". At most BufferSize - 1 characters come back.
QString GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                                int bufferSize, const QString& path);

// The same for a file holding Bytes, worked out apart from the files held here: for a check that
// may run while one of them is being written.
QString GetProfileStringIn(const QByteArray& bytes, const QString& section, const QString& key, const QString& defaultValue,
                           int bufferSize);

// Creates file, section and key as needed; replaces an existing value in place. A value that
// reads back as the stored one (blanks around it aside) leaves the file as it is. A line break
// in the value is never written as two lines. False when the file cannot be written; the
// write-failure handler is told once per flush of that file (at once without an event loop).
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& path);

// Every key of one section with the value GetPrivateProfileString gives for it, taken with one
// look at the file, for a reader that needs many keys of a section. Later writes are not seen.
class ProfileSection {
public:
    ProfileSection(const QString& path, const QString& section, int bufferSize);
    bool Found() const { return m_found; }
    // The value of Key; nothing when the section or the key is missing.
    std::optional<QString> Value(const QString& key) const;

private:
    // The section's key lines as the file held them (shared, not copied), in file order.
    struct Entry {
        QByteArray text;
        int nameStart = 0;
        int nameLength = 0;
        quint32 hash = 0;
    };
    std::vector<Entry> m_entries;
    qsizetype m_room = 0;
    bool m_found = false;
};

// The raw body lines of a bracketed section (without line ends), the lines between its header
// and the next section header. Empty list and *found = false when there is no such section.
QList<QByteArray> ProfileReadSectionLines(const QString& path, const QString& section, bool* found = nullptr);

// Replaces the body lines of a section (created at the end of the file when missing). The
// header and every line outside the body stay byte for byte. False when it cannot be written.
bool ProfileWriteSectionLines(const QString& path, const QString& section, const QList<QByteArray>& lines);

// The same for a free-text section, found as its reader finds it: by the line that is its
// Header ("[Jotter]") and nothing more, whatever its case. A write also gives each line end of
// the file that is a line feed alone its carriage return, as a rewrite of the whole file did.
QList<QByteArray> ProfileReadTextSection(const QString& path, const QString& header, bool* found = nullptr);
bool ProfileWriteTextSection(const QString& path, const QString& header, const QList<QByteArray>& lines);
// While a ProfileSaveFromLoaded lives, over a file another program changed since it was marked
// loaded: that section's body lines as this program knew them. Nothing otherwise, or when the
// section was not there.
std::optional<QList<QByteArray>> ProfileKnownTextSection(const QString& path, const QString& header);
// Whether that section's body is Body as it stands (its lines, each ended by CR LF) and the file
// has no bare line feed, so that ProfileWriteTextSection would write nothing. Cheaper than
// staging a long body again to find it unchanged.
bool ProfileTextSectionBodyIs(const QString& path, const QString& header, const QByteArray& body);

// Whether reads of the file see the file: it was there and could be read when last looked at,
// or it holds changes of its own. A reader given defaults for a file that went tells it so.
bool ProfileFileHeld(const QString& path);
// Why the file cannot be read: Missing when it is not there, None when reads see it, else why
// it is there and unreadable (its reads then give the defaults, which must go nowhere).
ReadFault ProfileReadFault(const QString& path);

// The bytes of a profile file once Key is set to Value for each pair, in Section, as
// WritePrivateProfileString would leave them; worked out in memory, for a change that has to
// reach the disk together with other files.
QByteArray ProfileBytesWithValues(const QByteArray& bytes, const QString& section,
                                  const QList<std::pair<QString, QString>>& values);

// A profile file held in memory only, under a name that is never a file on disk: the profile
// functions given Path() read and change it like any file, nothing of it reaches the disk, and
// Bytes() gives the file as it stands. For a change made with those functions whose bytes must
// reach the disk together with other files, through the file-set writer.
class ScratchProfile {
public:
    explicit ScratchProfile(const QByteArray& bytes);
    ~ScratchProfile();
    ScratchProfile(const ScratchProfile&) = delete;
    ScratchProfile& operator=(const ScratchProfile&) = delete;
    const QString& Path() const { return m_path; }
    // Nothing only if the profile was dropped, which nothing but its end does.
    std::optional<QByteArray> Bytes() const;

private:
    QString m_path;
};

// What the program holds of the file is read from it as it stands now (a team's open). Should
// another program change it on disk afterwards, the file as this program knew it is kept aside,
// with this program's own writes since, so that a ProfileSaveFromLoaded can tell the manager's
// changes from values only loaded. Until the next mark, or until the file is back as known.
// A file that was there at a mark and is gone later is refused every write but a backup copy's
// (ProfileMirrorWrites) until it is back: a new file would hold only the values written to it.
// True when another program had changed it since the mark before.
bool ProfileMarkLoaded(const QString& path);

// Whether the file differs from the one this program knew at the mark (his own writes since
// aside), whatever he let go over it: what ProfileMarkLoaded would return, without marking.
bool ProfileChangedSinceMark(const QString& path);
// Whether another program changed the file since it was marked loaded, and the manager has not
// yet let his changes go over that program's.
bool ProfileChangedSinceLoaded(const QString& path);

// While one lives, a save writes over a file marked loaded that another program changed since
// only what is its own: a key or section written as this program knew it stays as the file now
// has it. Anything else is a change of the manager's over the other program's file: it is held
// (that file is not written) until Keep or Drop; the end of the scope keeps it. Once kept, his
// later changes are not held until another program changes the file again. A key or section
// neither file had, and a backup copy (ProfileMirrorWrites), are never held.
class ProfileSaveFromLoaded {
public:
    ProfileSaveFromLoaded();
    ~ProfileSaveFromLoaded();
    ProfileSaveFromLoaded(const ProfileSaveFromLoaded&) = delete;
    ProfileSaveFromLoaded& operator=(const ProfileSaveFromLoaded&) = delete;
    // The files whose change is held.
    QStringList Held() const;
    // The held changes go to the disk with the next flush.
    void Keep();
    // The held changes are forgotten: each of those files stays as the other program left it.
    void Drop();

private:
    ProfileSaveFromLoaded* m_outer = nullptr;
};

// While one lives, what is written is a copy of values kept elsewhere (a backup), never the
// manager's own change: over a file another program changed, only a value this program did not
// already know there is written, and it is not held.
class ProfileMirrorWrites {
public:
    ProfileMirrorWrites();
    ~ProfileMirrorWrites();
    ProfileMirrorWrites(const ProfileMirrorWrites&) = delete;
    ProfileMirrorWrites& operator=(const ProfileMirrorWrites&) = delete;
};

// Writes the pending changes of one file (or of all files) to disk now. False on a failure.
bool ProfileFlush(const QString& path);
bool ProfileFlushAll();

// Drops the in-memory copy of a file (after pending changes are written), so the next access
// reads the disk again.
void ProfileForget(const QString& path);

// While one lives, each file is checked against the disk at its first use only: for a burst of
// reads and writes that nothing else interleaves (a tab's orders written and the next tab's
// read), where a check per key would cost more than the work. Scopes may nest.
class ProfileBurst {
public:
    ProfileBurst();
    ~ProfileBurst();
    ProfileBurst(const ProfileBurst&) = delete;
    ProfileBurst& operator=(const ProfileBurst&) = delete;
};

// Told of every write handed to the profile functions, before it is judged: the crash table
// records there which of the program's functions a save path runs. None in the program.
using ProfileWriteWitness = void (*)();
void SetProfileWriteWitness(ProfileWriteWitness witness);

// Called once for each file whose changes are lost at a flush (written and failed, or refused
// up front), with the first change that was lost.
using ProfileWriteFailedHandler =
    std::function<void(const QString& path, const QString& section, const QString& key, const QString& value)>;
void SetProfileWriteFailedHandler(ProfileWriteFailedHandler handler);

// While one lives, the changes lost at a flush are kept here instead of going to the
// write-failure handler: for a caller that tells the manager itself what could not be saved.
// The newest one alive takes them.
class ProfileWriteFailures {
public:
    struct Lost {
        QString path, section, key, value;
    };
    ProfileWriteFailures();
    ~ProfileWriteFailures();
    ProfileWriteFailures(const ProfileWriteFailures&) = delete;
    ProfileWriteFailures& operator=(const ProfileWriteFailures&) = delete;
    const std::vector<Lost>& All() const { return m_lost; }
    void Add(Lost lost) { m_lost.push_back(std::move(lost)); }

private:
    std::vector<Lost> m_lost;
    ProfileWriteFailures* m_outer = nullptr;
};

// While one lives, every file that the profile functions are asked about and that is there but
// cannot be read is noted here, once, with why: an action whose result must not be built from
// the defaults such a file gives (the orders file, a printed page) refuses when any is noted.
// The newest one alive takes them.
class ProfileReadFailures {
public:
    struct Unread {
        QString path;
        ReadFault fault;
    };
    ProfileReadFailures();
    ~ProfileReadFailures();
    ProfileReadFailures(const ProfileReadFailures&) = delete;
    ProfileReadFailures& operator=(const ProfileReadFailures&) = delete;
    const std::vector<Unread>& All() const { return m_unread; }
    void Add(const QString& path, ReadFault fault);

private:
    std::vector<Unread> m_unread;
    ProfileReadFailures* m_outer = nullptr;
};

// How many times a file was written to disk since the program started (tests, benchmark).
int ProfileDiskWriteCount();

// Writes what is pending and forgets every file held in memory (a new program state); the
// write-failure handler stays, but a failure here is only logged. False when a pending change
// could not be written.
bool ResetProfileCache();

} // namespace platform
