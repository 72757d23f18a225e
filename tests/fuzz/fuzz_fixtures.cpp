// The fixture file of a team, read as the Fixtures tab loads it, and the same bytes read as a
// fixture template.
#include "FuzzFile.h"
#include "fixtures/FixtureFile.h"
#include "fixtures/FixtureItems.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Input input(data, size, QStringLiteral("TEAM.Vyf"));
    static fuzz::Answers no(platform::vbNo);
    platform::SetModalHandler(&no);
    gIsInternational = false;
    // A league of a few sessions with one league and one cup, so the fixture lines are kept.
    gNoSessions = 6;
    gCompetitions.assign(3, CompetitionRec{});
    gCompetitions[1].Name = QStringLiteral("LEAGUE");
    gCompetitions[2].Name = QStringLiteral("LEAGUE CUP");
    gCompetitions[2].IsCup = true;
    gFixtureFile = input.Path();
    LoadFixtureFile(true);
    std::vector<TemplateRow> rows;
    FixtureReadError error;
    ReadTemplateText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), rows, error);
    return 0;
}
