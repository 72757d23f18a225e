// Each document printed to a PDF file from a realistic team file and read back as text.
#include "print/PrintEnv.h"
#include "support/Unreadable.h"

#include <QRegularExpression>

namespace {

using Document = bool (*)(PageEngine&, std::optional<double>);

// Every item lies on its page: no text runs past the right edge or starts below the bottom.
void ExpectNothingCutOff(const std::vector<std::vector<PageItem>>& pages, QSizeF page)
{
    for (const auto& items : pages) {
        for (const PageItem& item : items) {
            const double right = item.kind == PageItem::Text ? item.x + PageTextWidth(item.font, item.text) : item.x + item.w;
            const double bottom = item.kind == PageItem::Text ? item.y + PageTextHeight(item.font) : item.y + item.h;
            EXPECT_LE(right, page.width() + 1e-6) << item.text.toStdString();
            EXPECT_LE(bottom, page.height() + 1e-6) << item.text.toStdString();
        }
    }
}

// Lines of the text without blanks: the reader's spacing between the texts of a line is its own.
QString Squeezed(QString line) { return line.remove(QRegularExpression("\\s")); }

QStringList Lines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split('\n'))
        lines << Squeezed(line);
    return lines;
}

} // namespace

TEST(Documents, EachPrintsEveryValueItPlacesOnItsPages)
{
    struct Case {
        const char* name;
        Document document;
        int pages;
        QStringList lines;  // each must be a whole line of the page text (blanks collapsed)
    } cases[] = {
        {"completed orders", &PrintCompletedOrders, 2,
         {"2 7 ROVERS Alan Smith 4 Northern", "2 BACKA 2.0 No", "5 BACKD 1.5 p/s N/A SPS To Cash 2.50 N/A",
          "RESTORE (4) BACKC using 2 PP's", "SCOUTING EXPENDITURE - TACTICAL PLOYS : 20 K",
          "UNITED (Away) vs. CITY 15 K PELE of ATHLETIC 5 K", "BACKA 14 K 4 BACKD 12 K 3", "12 150 BROWN",
          "CITY TAYLOR ROVERS 250 K", "ROVERS 11 FORB UNITED 300 K", "We go again.", "A \\ back{slash} for £5 to [team]",
          "Please check the fixture list.", "CASH ENCLOSED : £ 12.50",
          "Remember to enclose an SSAE of at least 9 x 6 if you haven't paid for mailing",
          "MATCH 1 League MATCH 2 Cup", "Opponent : TOWN HOME Opponent : ATHLETIC AWAY",
          "11 FW FORB 12 S D FW OFLAHERTY FUT IRL", "Sub Totals 12 GK 0 SW 42 DF 49 MF 26 FW Sub Totals 12 GK 0 SW 42 DF 49 MF 20 FW",
          "Totals 15 0 52 54 29 Totals 15 0 52 54 23", "Marker 1 No: 07 to mark No: 9 Zonal Marker 1 No: 07 to mark No: 9 Zonal",
          "MATCH 3 League ADDITIONAL INFORMATION", "Same Team As Purchase Pitch Mods ? Yes",
          "Match #2 Captain : 7 J.SMITH", "Youth Player : KEANE (MF/IRL)"}},
        {"short turn sheet", &PrintShortTurnsheet, 1,
         {"Please check this information against the supplied turn-sheet from Brackenfold...",
          "MANAGER'S NOTES/JOTTER", "None...", "7. ROVERS SESSION : 3", "Captain : J.SMITH Played : 0 Bonus : 2",
          "No Name Ag Lv Cat Position Type Out Qual OOP Wag Len Nat BW/CR", "1 KEEPER 25 12 --- GK ---- 0 0.0 0.0 10 8 ENG None",
          "14 OFLAHERTY 25 6 P FW FUT 0 0.0 0.0 10 8 IRL [10/10]"}},
        {"full turn sheet", &PrintFullTurnsheet, 2,
         {"Manager : Alan Smith SPs : 0.00 Cash : £12,345 Division : 2", "Captain : J.SMITH Pld : 0 Support : 0 A/C Bal : -£1,234.50",
          "Capt. Bonus : 2", "EXCEPTIONAL MARKERS :", "CONTRACTS UP FOR NEGOTIATION",
          "2 - BACKA 5 - BACKD", "All-Season Mailing covers postage costs", "CAREER TOTALS",
          "14 OFLAHERTY 50 0 0 0 IRL 0 0 0 [10/10]"}},
        {"blank orders", &PrintBlankOrders, 2,
         {"PLAYER COACHING & P/S TRAINING / PHYSIO POINT REJUVENATION", "TRANSFER DEALS WITH OTHER TEAMS / NON-LEAGUE",
          "MATCH ONE Comp: MATCH TWO Comp:", "MATCH THREE Comp: EXTRA INFO", "Cash Enclosed :",
          "CONTACT : Tel: 01632 960418 (Mon-Fri 10am-4pm) E-mail: orders@brackenfold.example",
          "NOTES", "Use a physio point? YES / NO"}},
    };
    PrintEnv env(3);
    env.Set("LastSession", "CashClose", "12345.678");
    env.Set("LastSession", "AccountBal", "-1234.5");
    env.Set("LastSession", "AllSeasonMail", "Yes");
    gSquad[3].XMarker = "yes";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = env.PrintToPdf(c.document);
        const QString text = PrintEnv::PdfText(path);
        EXPECT_EQ(PrintEnv::PdfPages(path), c.pages);
        const QStringList lines = Lines(text);
        for (const QString& line : c.lines)
            EXPECT_TRUE(lines.contains(Squeezed(line))) << line.toStdString() << "\n" << text.toStdString();
        ExpectNothingCutOff(env.lastDrawn, PdfFileDestination(env.Path("size.pdf")).PageSizeMm());
    }
}

// A one-digit marker's reference holds the captain's mark, or a blank, after his number: the
// marker row prints the number.
TEST(Documents, AOneDigitMarkerIsPrintedByHisNumber)
{
    PrintEnv env(3);
    env.Set("Match1", "Marker1", "4C  BACKC");
    env.Set("Match2", "Marker1", "4   BACKC");
    const QStringList lines = Lines(PrintEnv::PdfText(env.PrintToPdf(&PrintCompletedOrders)));
    EXPECT_TRUE(lines.contains(Squeezed("Marker 1 No: 4 to mark No: 9 Zonal Marker 1 No: 4 to mark No: 9 Zonal")))
        << lines.join('\n').toStdString();
}

// The marker rows of the blank form: "to mark no:" stands 30 columns in from its "Marker" label,
// but 34 in the Marker 2 row of the second match block.
TEST(Documents, BlankOrdersMarkerRowsPlaceTheirTargetColumn)
{
    PrintEnv env(3);
    env.PrintToPdf(&PrintBlankOrders);
    QStringList offsets;
    for (const auto& page : env.lastDrawn) {
        for (const PageItem& label : page) {
            if (label.kind != PageItem::Text || !label.text.startsWith("Marker "))
                continue;
            for (const PageItem& target : page)
                if (target.text == "to mark no:" && target.y == label.y && target.x > label.x && target.x < label.x + 40)
                    offsets << label.text + " +" + QString::number(target.x - label.x);
        }
    }
    EXPECT_EQ(offsets, QStringList({"Marker 1 +30", "Marker 1 +30", "Marker 2 +30", "Marker 2 +34", "Marker 1 +30",
                                    "Marker 2 +30"}));
}

TEST(Documents, RepresentativeTeamSheetTakesItsSixteenPlaces)
{
    PrintEnv env(1);
    gIsInternational = true;
    env.Set("International", "LeagueName", "Northern");
    env.Set("Match1", "Team", "010022032042052063073083093104114125145");
    env.Set("Match1", "Offside", "Yes");
    const QString text = PrintEnv::PdfText(env.PrintToPdf(&PrintIntTeamSheet));
    const QStringList lines = Lines(text);
    for (const char* line : {"VOLLEYARD INTERNATIONAL/REP TEAMSHEET", "GROUP TEAM MANAGER SESSION LEAGUE",
                             "2 ROVERS Alan Smith 4 Northern", "(10) FORA YES (7) J.SMITH", "TOWN HOME",
                             "12 Sub SUBBY 10 P", "14 Sub OFLAHERTY 6 P", "MARKER : (7) J.SMITH TO MARK : 9", "POSITIVE YES"})
        EXPECT_TRUE(lines.contains(Squeezed(QString::fromUtf8(line)))) << line << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("SUB TOTALS +12 +OFF"))) << text.toStdString();
    EXPECT_EQ(PrintEnv::PdfPages(env.Path("out.pdf")), 1);
    // The substitutes' labels lie on their grey band, not under it.
    const std::vector<PageItem>& items = env.lastDrawn.front();
    const auto band = std::find_if(items.begin(), items.end(),
                                   [](const PageItem& i) { return i.kind == PageItem::ShadedBox && i.w == 27; });
    ASSERT_NE(band, items.end());
    EXPECT_EQ(std::count_if(band, items.end(), [](const PageItem& i) { return i.text == "Sub"; }), 2);
}

TEST(Documents, RepresentativeTeamSheetAddsEveryEntryWhenNoOneIsPlaced)
{
    PrintEnv env(1);
    gIsInternational = true;
    env.Set("Match1", "Team", "");
    env.Set("Match1", "Offside", "No");
    const std::pair<const char*, std::vector<const char*>> entries[] = {
        {"HAD/PD", {"", "", "1", "1", "0"}},
        {"Captain", {"", "", "0", "2", "0"}},
        {"Aggression", {"5", "0", "6", "6", "6"}},
        {"MPs", {"0", "0", "3", "3", "2"}},
    };
    for (const auto& [stem, values] : entries)
        for (size_t k = 0; k < values.size(); ++k)
            if (*values[k])
                env.Set("Match1", (QByteArray(stem) + QByteArray::number(static_cast<int>(k))).constData(), values[k]);
    const QString text = PrintEnv::PdfText(env.PrintToPdf(&PrintIntTeamSheet));
    EXPECT_TRUE(text.contains(QRegularExpression("SUB TOTALS +0 +0 +0 +0 +0\\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("AGGRESSION +5 +0 +6 +6 +6\\n"))) << text.toStdString();
    // The keeper's aggression counts half; every other entry whole.
    EXPECT_TRUE(text.contains(QRegularExpression("FINAL TOTALS +2 +0 +10 +12 +8\\n"))) << text.toStdString();
}

TEST(Documents, MoneyHasOneFormatWhateverTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        double value;
        bool pence;
        const char* text;
    } cases[] = {{0, true, "£0.00"}, {1234.5, true, "£1,234.50"}, {-1234.5, true, "-£1,234.50"},
                 {1234567.899, false, "£1,234,567"}, {999.995, true, "£1,000.00"}, {-0.4, false, "£0"}};
    for (const Case& c : cases)
        EXPECT_EQ(Money(c.value, c.pence), QString::fromUtf8(c.text)) << c.value;
    EXPECT_EQ(Grouped(12500), "12,500");
    QLocale::setDefault(before);
}

TEST(Documents, ThePreviewDrawsWhatThePaperDraws)
{
    PrintEnv env(3);
    env.PrintToPdf(&PrintCompletedOrders);
    auto preview = NewPreviewPicture();
    PageEngine engine(*preview, false, false);
    ASSERT_TRUE(PrintCompletedOrders(engine));
    // The same texts in the same fonts at the same columns; only the line positions differ.
    const auto texts = [](const std::vector<std::vector<PageItem>>& pages) {
        QStringList out;
        for (const auto& page : pages)
            for (const PageItem& i : page)
                if (i.kind == PageItem::Text)
                    out << QString("%1|%2|%3|%4").arg(i.text).arg(i.x, 0, 'f', 6).arg(i.font.bold).arg(i.font.size);
        return out;
    };
    EXPECT_EQ(texts(preview->pages), texts(env.lastDrawn));
    EXPECT_GT(texts(preview->pages).size(), 200);
    // The preview ends where the document does.
    EXPECT_NEAR(preview->heightMm, engine.PrintY, 1e-9);
}

TEST(Documents, FreeTextScoutingTripsPrintFromTheKeysTheTabWrites)
{
    PrintEnv env(1);
    gLeagueTeamNames = {QString()};  // no league team list: the trips are typed in
    env.Set("Scouting", "ScoutName2", "HARRIERS");
    env.Set("Scouting", "ScoutVenue2", "Neutral");
    env.Set("Scouting", "ScoutOppName2", "VILLA");  // ScoutType2 is still "Player" from the list
    const QStringList lines = Lines(PrintEnv::PdfText(env.PrintToPdf(&PrintCompletedOrders)));
    EXPECT_TRUE(lines.contains(Squeezed("UNITED (Away) vs. CITY 15 K HARRIERS (Neutral) vs. VILLA 5 K"))) << lines.join("\n").toStdString();
}

TEST(Documents, AFramedBlockThatDoesNotFitStartsOnTheNextPageWhole)
{
    const QSizeF page(200, 287);
    bool moved = false, stayed = false;
    // Longer and longer messages walk the blocks after them down past the foot of the first page
    // and then of the second; none may run past the foot or leave a line of its own behind.
    for (int n = 1; n <= 60; ++n) {
        QStringList message;
        for (int i = 1; i <= n; ++i)
            message << QStringLiteral("message line %1").arg(i);
        PrintEnv env(3, FullTeamFile(3).replace("Please check the fixture list.", message.join('\n')));
        RecordingCanvas canvas(false, page);
        PageEngine engine(canvas, false, false);
        ASSERT_TRUE(PrintCompletedOrders(engine, 1.25));
        const double lh = engine.PrintLineHeight;
        SCOPED_TRACE(n);
        ExpectNothingCutOff(canvas.pages, page);

        // Every item in drawing order with its page: each frame is drawn just before its first text.
        struct Placed {
            size_t page;
            PageItem item;
        };
        std::vector<Placed> all;
        for (size_t p = 0; p < canvas.pages.size(); ++p)
            for (const PageItem& i : canvas.pages[p])
                all.push_back({p, i});
        const auto text = [&](const QString& start) {
            const auto it = std::find_if(all.begin(), all.end(), [&](const Placed& p) {
                return p.item.kind == PageItem::Text && p.item.text.startsWith(start);
            });
            return it;
        };
        const auto cashText = text("CASH ENCLOSED");
        const auto returnText = text("RETURN :");
        const auto rememberText = text("Remember to enclose");
        for (const auto& t : {cashText, returnText, rememberText})
            ASSERT_TRUE(t != all.begin() && t != all.end());
        const Placed& cashBar = *std::prev(cashText);
        const Placed& box = *std::prev(returnText);
        ASSERT_EQ(cashBar.item.kind, PageItem::ShadedBox);
        ASSERT_EQ(box.item.kind, PageItem::Box);
        EXPECT_EQ(cashBar.page, cashText->page);
        for (const auto& t : {returnText, rememberText}) {
            EXPECT_EQ(t->page, box.page) << t->item.text.toStdString();
            EXPECT_GE(t->item.y, box.item.y);
            EXPECT_LT(t->item.y, box.item.y + box.item.h);
        }

        // Right below the cash bar when it fits there; otherwise at the top of the next page.
        const double below = cashBar.item.y + lh;
        if (below + 3 * lh <= page.height()) {
            EXPECT_EQ(box.page, cashBar.page);
            EXPECT_NEAR(box.item.y, below, 1e-6);
            stayed = true;
        } else {
            EXPECT_EQ(box.page, cashBar.page + 1);
            EXPECT_NEAR(box.item.y, 0, 1e-6);
            moved = true;
        }
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(stayed);
}

// A document is not printed from a file of the team that cannot be read: one box names it, and
// no page is drawn from the defaults its reads would give.
TEST(Documents, NoneIsPrintedFromAFileThatCannotBeRead)
{
    const std::pair<const char*, Document> documents[] = {{"completed orders", &PrintCompletedOrders},
                                                          {"short turn sheet", &PrintShortTurnsheet}};
    for (const auto& [name, document] : documents) {
        SCOPED_TRACE(name);
        PrintEnv env(3);
        gAuxFile = env.Path("Files/ROVERS.Aux");
        MakeUnreadable(gAuxFile, kUnreadableWays[2]);
        env.modal.MsgBox("FILE READ ERROR\r\rI am unable to read the file '" + gAuxFile +
                         "' (not a regular file)...\r\rI am unable to print this document...");
        PdfFileDestination pdf(env.Path("out.pdf"));
        DeviceCanvas canvas(pdf);
        PageEngine engine(canvas, false, false);
        EXPECT_FALSE(document(engine, 1.25));
        EXPECT_TRUE(canvas.drawn.empty() || canvas.drawn.front().empty());
        EXPECT_EQ(EntryKind(gAuxFile), "link to /dev/zero");

        // Drawn for the View tab, it is shown, not printed: the box says so.
        env.modal.MsgBox("FILE READ ERROR\r\rI am unable to read the file '" + gAuxFile +
                         "' (not a regular file)...\r\rI am unable to show this document...");
        RecordingCanvas preview(true, QSizeF(200, 287));
        PageEngine view(preview, false, false);
        EXPECT_FALSE(document(view, 1.25));
        EXPECT_TRUE(env.modal.Done());
        EXPECT_TRUE(preview.pages.empty() || preview.pages.front().empty());
    }
}
