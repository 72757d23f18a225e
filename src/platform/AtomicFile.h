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
// New file beside the old one, then rename. Existing permissions are kept; a read-only file
// is not replaced. False on any failure, with the old file left as it was.
bool WriteFileAtomic(const QString& path, const QByteArray& bytes);
} // namespace platform
