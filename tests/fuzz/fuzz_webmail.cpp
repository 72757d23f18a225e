// The repair of line ends broken by web mail, answered Yes so the repair is written.
#include "FuzzFile.h"
#include "core/TeamFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Input input(data, size, QStringLiteral("TEAM.Vyd"));
    static fuzz::Answers yes(platform::vbYes);
    platform::SetModalHandler(&yes);
    DataTestWebMail(input.Path());
    return 0;
}
