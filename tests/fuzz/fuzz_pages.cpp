// The page definitions of the orders document: read, cut into pages, tags filled.
#include "FuzzFile.h"
#include "export/DatFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Input input(data, size, QStringLiteral("Gafferly.Dat"));
    PageDefinitions pages;
    if (!pages.Read(input.Path()))
        return 0;
    pages.Version();
    for (const char* marker : {"[pg1of2]", "[pg2of3]", "[pg9of9]"}) {
        RtfPage page(pages.Page(QString::fromLatin1(marker)));
        page.Fill(QStringLiteral("[TeamName]"), QStringLiteral("ROVERS"));
        page.Text();
    }
    return 0;
}
