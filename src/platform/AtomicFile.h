#pragma once
// Whole-file reads and atomic rewrites: a crash leaves the old or the new file, never half.
#include <QByteArray>
#include <QString>

namespace platform {
// False when the file cannot be read (missing, unreadable).
bool ReadWholeFile(const QString& path, QByteArray& bytes);
// New file beside the old one, then rename. Existing permissions are kept; a read-only file
// is not replaced. False on any failure, with the old file left as it was.
bool WriteFileAtomic(const QString& path, const QByteArray& bytes);
} // namespace platform
