/*
 * Makes and inspects entries that exist but cannot be read. kUnreadableWays pairs each way with
 * the read fault it causes and the words the boxes show. MakeUnreadable removes what is at the
 * path and makes the named kind in its place, and EntryKind describes an entry through lstat,
 * without following links or reading it. HeldToModeBits takes root's two mode-bypassing
 * capabilities out of the effective set and puts them back when it ends.
 */
#include "support/Unreadable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

const std::array<UnreadableWay, 4> kUnreadableWays{{
    {"a pipe", platform::ReadFault::NotRegular, "not a regular file"},
    {"a folder", platform::ReadFault::NotRegular, "not a regular file"},
    {"a link to /dev/zero", platform::ReadFault::NotRegular, "not a regular file"},
    {"a sparse file over 64 MiB", platform::ReadFault::TooLarge, "larger than 64 MiB"},
}};

void MakeUnreadable(const QString& path, const UnreadableWay& way)
{
    const QByteArray native = QFile::encodeName(path);
    // A real folder is removed with its contents. Anything else, including a link to a folder, is
    // unlinked, so a link's target is left alone.
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        QDir(path).removeRecursively();
    else
        ::unlink(native.constData());
    const QString name = QString::fromLatin1(way.name);
    if (name == QLatin1String("a pipe")) {
        ASSERT_EQ(::mkfifo(native.constData(), 0600), 0) << path.toStdString();
    } else if (name == QLatin1String("a folder")) {
        ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
    } else if (name == QLatin1String("a link to /dev/zero")) {
        ASSERT_EQ(::symlink("/dev/zero", native.constData()), 0) << path.toStdString();
    } else {
        QFile huge(path);
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize((qint64(64) << 20) + 1)) << path.toStdString();
    }
}

QString EntryKind(const QString& path)
{
    struct stat st {};
    // lstat reports a link itself rather than its target, and it fails only when nothing is at the
    // path.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link to ") + QFileInfo(path).symLinkTarget();
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("pipe");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder of ") + QString::number(QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size()) +
               QStringLiteral(" entries");
    return QStringLiteral("file of ") + QString::number(qint64(st.st_size)) + QStringLiteral(" bytes");
}

namespace {
// Root's rights past the mode bits, in or out of the effective set.
void SetModeBitRights(bool on)
{
    // Capability version 3 uses two data words. Both rights are numbered below 32, so only data[0]
    // changes.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    ASSERT_EQ(::syscall(SYS_capget, &header, data), 0);
    const __u32 rights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    // Turning rights back on re-adds only those still in the permitted set, so capset is not asked
    // for more than the process holds.
    data[0].effective = on ? (data[0].effective | (data[0].permitted & rights)) : (data[0].effective & ~rights);
    ASSERT_EQ(::syscall(SYS_capset, &header, data), 0);
}
} // namespace

HeldToModeBits::HeldToModeBits() { SetModeBitRights(false); }

HeldToModeBits::~HeldToModeBits() { SetModeBitRights(true); }
