#pragma once
// Whole-file reads and atomic rewrites: a crash leaves the old or the new file, never half.
#include <QByteArray>
#include <QString>

namespace platform {
// False when the file cannot be read (missing, unreadable).
bool ReadWholeFile(const QString& path, QByteArray& bytes);
// As ReadWholeFile, but the bytes of the last read or write of the file are reused while the
// file is unchanged on disk (same inode, size and modification time).
bool ReadWholeFileCached(const QString& path, QByteArray& bytes);
// Forgets the remembered bytes of a file (it was written by other means), or of every file.
void ForgetCachedRead(const QString& path);
void ResetReadCache();
// New file beside the old one ("name.XXXXXX"), synced, then renamed into place and the folder
// synced. Existing permissions are kept; a read-only file is not replaced. False on any failure
// before the rename, with the old file left as it was; once renamed the file is saved, and a
// failed sync of the folder is only logged. Leftovers of an interrupted earlier write are removed.
bool WriteFileAtomic(const QString& path, const QByteArray& bytes);

// The sync used on the new file and its folder (fdatasync); tests put in a failing one.
// Returns the previous one; nullptr puts back the real sync.
using SyncFunction = int (*)(int fd);
SyncFunction SetSyncFunction(SyncFunction sync);
} // namespace platform
