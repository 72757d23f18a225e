// Profile files (team, fixture and settings files): parse, write back, look up.
#include "FuzzFile.h"
#include "platform/ProfileDocument.h"
#include "platform/ProfileFile.h"

// Each input is parsed in memory, then read and written through the file functions at the scratch
// path; every result is discarded, so only a crash or a sanitizer report counts as a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Input input(data, size, QStringLiteral("TEAM.Vyd"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::profile::Document doc;
    doc.Parse(bytes);
    platform::profile::Document again;
    // The serialized form of the first parse is parsed again, so the writer's own output is also
    // fed to the parser.
    again.Parse(doc.Serialize());

    const QString path = input.Path();
    platform::GetPrivateProfileString(QStringLiteral("Team"), QStringLiteral("TeamName"), QString(), 255, path);
    platform::ProfileReadSectionLines(path, QStringLiteral("Squad Details"));
    platform::ProfileReadTextSection(path, QStringLiteral("[Jotter]"));
    // The section written holds a line that starts with a control byte followed by a bracketed
    // section name, and then an empty line.
    platform::ProfileWriteTextSection(path, QStringLiteral("[Jotter]"), {QByteArrayLiteral("\x01[Team]"), QByteArray()});
    platform::WritePrivateProfileString(QStringLiteral("Team"), QStringLiteral("TeamName"), QStringLiteral("ROVERS"), path);
    platform::ProfileFlush(path);
    return 0;
}
