// Opening a team file: the checks before the open, then the squad read.
#include "FuzzFile.h"
#include "core/SquadStore.h"
#include "core/TeamFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Input input(data, size, QStringLiteral("TEAM.Vyd"));
    static fuzz::Answers no(platform::vbNo);
    platform::SetModalHandler(&no);
    if (DataTestFile(input.Path()))
        DataOpenTeam();
    return 0;
}
