// Opening a team file: the checks before the open, then the squad read. An input holding a
// journal ("Gafferly file set" on a line of its own) is a team file with the journal of an
// unfinished save beside it, and a staged copy of the team file that journal may name.
#include "FuzzFile.h"
#include "core/SquadStore.h"
#include "core/TeamFile.h"

#include <QFile>

namespace {

void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Input input(data, size, QStringLiteral("TEAM.Vyd"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype journal = bytes.indexOf("\nGafferly file set\n");
    if (journal >= 0) {
        Put(input.Path(), bytes.left(journal + 1));
        Put(TeamJournalPath(input.Path()), bytes.mid(journal + 1));
        Put(input.Path() + QStringLiteral(".~a1B2c3~"), bytes.left(journal + 1));
    }
    static fuzz::Answers no(platform::vbNo);
    platform::SetModalHandler(&no);
    if (DataTestFile(input.Path()))
        DataOpenTeam();
    return 0;
}
