#pragma once
// Whole-file reads and atomic rewrites: a crash leaves the old or the new file, never half.
#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <functional>

namespace platform {
// The checked writers are the functions and the class marked "[checked writer]" on the line above
// their declaration here ("[checked writer: clean-up]": one that only finishes or removes what a
// writer left). Nothing else in the program writes a file, and the source guards read this list.

// Why a whole read gave no bytes. Missing is a file that is not there; the others are a file
// that is there and cannot be read, which is an error to name, never an empty file.
enum class ReadFault { None, Missing, NoPermission, NotRegular, TooLarge, Failed };

// What a whole read came to; true when the bytes were read.
class ReadResult {
public:
    ReadResult(ReadFault fault = ReadFault::None) : m_fault(fault) {}
    operator bool() const { return m_fault == ReadFault::None; }
    ReadFault Fault() const { return m_fault; }
    // There, but it could not be read.
    bool Unreadable() const { return m_fault != ReadFault::None && m_fault != ReadFault::Missing; }

private:
    ReadFault m_fault;
};

// Why, in the words of a message box: "no read permission", "not a regular file", ...
QString ReadFaultText(ReadFault fault);

// The bytes of a regular file within the limit of any file of the program's (64 MiB); else the
// fault. A pipe or a device is refused at once, never waited on.
ReadResult ReadWholeFile(const QString& path, QByteArray& bytes);
// As ReadWholeFile, but the bytes of the last read or write of the file are reused while the
// file is unchanged on disk (same inode, size and modification time).
ReadResult ReadWholeFileCached(const QString& path, QByteArray& bytes);
// Forgets the remembered bytes of a file (it was written by other means), or of every file.
void ForgetCachedRead(const QString& path);
void ResetReadCache();
// Every temporary or staged file made here is named "name.~XXXXXX~" (six random letters or
// digits between tildes), and only files with that mark are ever removed as leftovers.

// New file beside the old one ("name.~XXXXXX~"), synced, then renamed into place and the folder
// synced. Existing permissions are kept; a read-only file is not replaced. False on any failure
// before the rename, with the old file left as it was; once renamed the file is saved, and a
// failed sync of the folder is only logged. Leftovers of an interrupted earlier write are removed.
// While a journal of a set (below) that names the file waits, it is finished first; when it
// still cannot be, or when that put a new file in place (the bytes were made from the old one),
// the file is not written.
// [checked writer]
bool WriteFileAtomic(const QString& path, const QByteArray& bytes);

// A file written piece by piece and put in place whole. A regular file, or one that does not
// exist yet, is written beside its target as WriteFileAtomic does and renamed over it only by
// Commit; a device or a pipe is written directly and never replaced. Every write is checked:
// after a failed one Commit fails, and the old file is left as it was. Dropped uncommitted, the
// new file is removed.
// [checked writer]
class StagedFile : public QIODevice {
public:
    explicit StagedFile(const QString& path);
    ~StagedFile() override;
    // For writing only; false when the target cannot be written. errorString says why.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }
    // False when a write failed or the file could not be synced, closed or renamed.
    bool Commit();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    void Fail();  // errorString: why, from errno
    void Drop();
    QString m_path;
    QByteArray m_temp;  // the new file beside the target; empty when written directly
    int m_fd = -1;
    int m_held = -1;  // the new file's lock, so that no clean-up takes it for a leftover
    bool m_failed = false;
};

// Removes what interrupted saves of this file left beside it ("name.~XXXXXX~", and the temporary
// files of those), never a staged file that a waiting journal names or that a running writer
// (this program's or another instance's) still holds.
// [checked writer: clean-up]
void RemoveLeftovers(const QString& path);
// The same for every file of a folder whose name ends so ("ROVERS.pdf" for ".pdf").
// [checked writer: clean-up]
void RemoveLeftoversEndingIn(const QString& folder, const QString& ending);
// A file another program writes beside its target and then moves over it (the desktop tool's
// "mimeapps.list.new"): a run stopped in between leaves it behind. Noted just before the run.
struct RunScratch {
    QString path;
    bool there = true;   // there before the run: never taken away
    qint64 started = 0;  // when the run started, in seconds of the system clock
};
RunScratch NoteRunScratch(const QString& path);
// After a run that did not finish: removes the file when it was not there before the run and is
// now a regular file of this user's, last changed since the run started. A file another program
// had there, or one moved in with an older time, stays.
// [checked writer: clean-up]
void RemoveRunScratch(const RunScratch& scratch);
// Adds the bytes at the end of the file, made when missing (the day's debug log): every write
// and the close checked. False when they are not all written.
// [checked writer]
bool AppendToFile(const QString& path, const QByteArray& bytes);


// Files that must change together. Each new file is staged beside its target and synced, then a
// journal naming the staged files, with each new file's size and checksum, is put in place: from then on the set is saved, and a kill is
// made good by FinishFileSet. Then each is renamed over its target and the journal removed.
// A set of one file is written as WriteFileAtomic writes it, with no journal.
// Every target must be a regular file or not exist yet. The journal's name ends in ".journal",
// so that a save of one of its files finds it waiting; it names the files beside it by their
// names alone (the set goes with its folder when that is renamed or copied), others by their
// whole paths.
struct FileBytes {
    QString path;
    QByteArray bytes;
};
enum class SetWrite {
    Saved,      // every file is the new one
    NotSaved,   // every file is the old one, nothing staged is left
    Unfinished  // the journal is in place but a rename failed twice: FinishFileSet completes it
};
// Refused, when given, names the file that could not be written when the set is not saved.
// [checked writer]
SetWrite WriteFileSetAtomic(const QString& journal, const QList<FileBytes>& files, QString* refused = nullptr);
// Puts the staged files a journal names in place and removes the journal. True when there was
// no journal or it is done; false (files as they were) when a rename fails, it is not whole, it
// records no size and checksum (an older build's), it or a file it names is not a regular file
// of its own (a pipe, a device, a link), or a file it names is neither staged nor in place with
// the bytes the journal records.
// [checked writer: clean-up]
bool FinishFileSet(const QString& journal);
// The same for a team being opened: also refused when the journal names a file whose folder, as
// the kernel resolves it (links followed), is neither the journal's own nor one of Folders, the
// folders whose files the team uses, or one that Replaces, when given, does not take for a file a
// save of the team writes. Replaces is given one file and every file the journal names.
using TargetCheck = std::function<bool(const QString& target, const QStringList& set)>;
// [checked writer: clean-up]
bool FinishFileSet(const QString& journal, const QStringList& folders, const TargetCheck& replaces = {});
// Which files a journal that a save finds waiting may replace: the program's saves know their
// files, this layer does not. Given the journal, one file it names and every file it names; none
// set: any file. A team being opened passes its own check above instead.
using JournalCheck = std::function<bool(const QString& journal, const QString& target, const QStringList& set)>;
void SetJournalCheck(JournalCheck check);
// Whether two paths lead to the same folder once the kernel has followed every link in them;
// false when either is not a folder that can be reached.
bool SameFolder(const QString& a, const QString& b);
// One file of a journal: its staged file and its target (a plain name meaning beside the
// journal, else a whole path with no "." or ".." in it), and the new file's size and SHA-1
// (hex); size -1 in journals written before these were recorded.
struct JournalFile {
    QByteArray staged, target;
    qint64 size = -1;
    QByteArray sha1;
};
// The files a journal's text names; false when the text is not a whole journal.
bool ParseFileSetJournal(const QByteArray& text, QList<JournalFile>& files);

// The sync used on the new file and its folder (fdatasync); tests put in a failing one.
// Returns the previous one; nullptr puts back the real sync.
using SyncFunction = int (*)(int fd);
SyncFunction SetSyncFunction(SyncFunction sync);
// The write of every file written here (write(2)); tests put in a failing one.
using WriteFunction = ssize_t (*)(int fd, const void* data, size_t size);
WriteFunction SetWriteFunction(WriteFunction write);
// The rename that puts every new file in place (rename(2)); tests put in a failing one.
using RenameFunction = int (*)(const char* from, const char* to);
RenameFunction SetRenameFunction(RenameFunction rename);
// The open of every file written here, and of its folder for the sync (open(2)); tests put in a
// failing one.
using OpenFunction = int (*)(const char* path, int flags, mode_t mode);
OpenFunction SetOpenFunction(OpenFunction open);
// The close of every file written here and of its folder (close(2)); tests put in a failing one.
using CloseFunction = int (*)(int fd);
CloseFunction SetCloseFunction(CloseFunction close);
} // namespace platform
