// The View and Turn Sheet tabs: which document they draw, how far the bar scrolls, the wheel.
#include "print/PrintEnv.h"
#include "print/ui/frmView.h"

#include <QDialog>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>
#include <random>

namespace {

struct ViewEnv : PrintEnv {
    using PrintEnv::PrintEnv;

    // Loads the tab as the tab switcher does and draws its document.
    void Show(const QString& tag)
    {
        view.resize(900, 500);
        view.show();
        view.Form_Load();
        view.Tag = tag;
        view.Form_Activate();
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (const PageItem& item : view.pic->Picture()->pages.front())
            if (item.kind == PageItem::Text)
                texts << item.text;
        return texts;
    }

    frmView view;
};

void CloseAssistantManager(ScriptedModal& modal)
{
    modal.Dialog([](QDialog* d) {
        EXPECT_EQ(d->objectName(), "frmCoaching");
        EXPECT_FALSE(d->findChild<QPushButton*>("cmdCancel")->isVisibleTo(d));  // its one closing button
        return QDialog::Accepted;
    });
}

} // namespace

TEST(ViewTab, DrawsTheDocumentOfItsTabAndKindOfTeamOncePerLoad)
{
    struct Case {
        const char* tag;
        bool international;
        const char* lastSessionInfo;
        const char* expected;
        bool checked;  // the orders check lists the problems after the preview
    } cases[] = {
        {"InitThis", false, "No", "PLAYER COACHING & P/S TRAINING / PHYSIO POINT REJUVENATION", true},
        {"InitThis", true, "No", "VOLLEYARD INTERNATIONAL/REP TEAMSHEET", true},
        {"InitLast", false, "No", "Please check this information against the supplied turn-sheet from Brackenfold...", false},
        {"InitLast", false, "Yes", "CAREER TOTALS", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag + std::string(c.lastSessionInfo) + (c.international ? " international" : ""));
        ViewEnv env(1);
        gIsInternational = c.international;
        env.Set("LastSession", "LastSessionInfo", c.lastSessionInfo);
        if (c.checked)
            CloseAssistantManager(env.modal);
        env.Show(c.tag);
        EXPECT_TRUE(env.modal.Done());
        EXPECT_TRUE(env.view.Tag.isEmpty());
        EXPECT_TRUE(env.Texts().contains(c.expected));
        // A later activation only hooks the wheel again: nothing is drawn or checked twice.
        const RecordingCanvas* drawn = env.view.pic->Picture();
        env.view.Form_Activate();
        EXPECT_EQ(env.view.pic->Picture(), drawn);
    }
}

TEST(ViewTab, ScrollsByTextLinesOverTheWholeDocument)
{
    ViewEnv env(1);
    // A long jotter makes the turn sheet taller than any fixed picture would be.
    QString jotter = "[Jotter]\r\n";
    for (int i = 1; i <= 400; ++i)
        jotter += QString("note %1\r\n").arg(i);
    env.WriteFile("Files/ROVERS.Vyd", env.ReadFile("Files/ROVERS.Vyd") + jotter.toUtf8());
    env.Show("InitLast");
    const RecordingCanvas& picture = *env.view.pic->Picture();
    EXPECT_GT(picture.heightMm, 75000 / 1440.0 * 25.4);  // beyond the old 75000-twip picture
    EXPECT_TRUE(env.Texts().contains("note 400"));
    EXPECT_TRUE(env.Texts().contains("14"));  // the squad below the notes is drawn too

    const double lineHeightPx = PageTextHeight(PageFont{}) * env.view.pic->PxPerMm();
    QScrollBar* bar = env.view.vScroll;
    const int expected = static_cast<int>(std::lround((env.view.pic->height() - env.view.fme->height()) / lineHeightPx));
    EXPECT_EQ(bar->maximum(), expected);
    EXPECT_GT(bar->maximum(), 400);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->singleStep(), 1);
    EXPECT_EQ(bar->pageStep(), 10);

    // The wheel: ten lines a notch, towards the manager is down; it stops at both ends.
    struct Step {
        int rotation, value;
    } steps[] = {{120, 0}, {-120, 10}, {-120, 20}, {120, 10}};
    for (const Step& s : steps) {
        env.view.MouseWheel(0, s.rotation, 0, 0);
        EXPECT_EQ(bar->value(), s.value);
        EXPECT_EQ(env.view.pic->y(), -static_cast<int>(std::lround(s.value * lineHeightPx)));
    }
    bar->setValue(bar->maximum() - 3);
    env.view.MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    // At the bottom the picture's end is in sight.
    EXPECT_LE(env.view.pic->y() + env.view.pic->height(), env.view.fme->height() + lineHeightPx);
}

// The painted page is kept and shown again; what shows must always be the picture set last.
TEST(ViewTab, ThePictureShownIsTheOneSetLast)
{
    const auto picture = [](const QString& text) {
        auto p = NewPreviewPicture();
        p->StartJob();
        for (int line = 0; line < 30; ++line)
            p->Draw(PageItem{PageItem::Text, 10, 5.0 * line, 0, 0, text + QString::number(line), {}});
        p->Draw(PageItem{PageItem::ShadedBox, 5, 20, 80, 10, {}, {}});
        p->EndJob(160);
        return p;
    };
    const auto shown = [](PreviewPicture& p, const QRect& part = QRect()) {
        return p.grab(part.isNull() ? p.rect() : part).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto fresh = [&](const QString& text, const QRect& part = QRect()) {
        PreviewPicture p;
        p.SetPicture(picture(text));
        p.show();
        return shown(p, part);
    };

    PreviewPicture pic;
    pic.show();
    pic.SetPicture(picture("FIRST "));
    const QImage first = shown(pic);
    EXPECT_EQ(first, fresh("FIRST "));

    const QRect part(40, 60, 200, 90);
    pic.SetPicture(picture("SECOND "));
    EXPECT_EQ(shown(pic, part), fresh("SECOND ", part));
    EXPECT_EQ(shown(pic), fresh("SECOND "));
    EXPECT_NE(shown(pic), first);

    // The same page drawn anew, after a form reset in between.
    pic.SetPicture(nullptr);
    pic.SetPicture(picture("SECOND "));
    EXPECT_EQ(shown(pic, part), fresh("SECOND ").copy(part));
    pic.SetPicture(picture("FIRST "));
    EXPECT_EQ(shown(pic), first);
}

namespace {

// A page painted as the preview paints its kept image, scrolled by Shift: item by item, or with
// Stamps when given.
QImage PaintedAsThePreview(const std::vector<PageItem>& items, QPoint shift, TextStamps* stamps)
{
    const double px = 96 / 25.4;
    QImage image(680, 420, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(-shift);
    for (const PageItem& item : items) {
        if (stamps)
            stamps->Paint(painter, image, item, px);
        else
            PaintPageItem(painter, item, px);
    }
    return image;
}

} // namespace

// The preview puts a text down again from the pixels it came out as before, wherever it falls on
// white at the same fraction of a pixel. Each page must come out exactly as drawn item by item:
// texts at every fraction, in every font, on white, on shading, over lines and over each other,
// painted shifted as a scrolled view is, and a second page of other values after the first.
TEST(ViewTab, TextsPutDownAgainLookExactlyAsDrawnAnew)
{
    const auto page = [](unsigned seed) {
        std::mt19937 random(seed);
        const auto real = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); };
        const QStringList texts{"25", "0", "0.0", "1.5", "P/S", "----", "[12/07]", "None", "ENG", "MF",
                                "Manager :", "SESSION : 3", "J.SMITH", "H.GREENHALGH1", "Wag", "£1,234.50"};
        const PageFont fonts[] = {{}, {"Arial", true, false, 10}, {"Courier New", false, false, 9},
                                  {"Arial", false, true, 8}};
        std::vector<PageItem> items;
        for (int i = 0; i < 500; ++i) {
            const int kind = static_cast<int>(random() % 20);
            if (kind == 0)
                items.push_back({PageItem::ShadedBox, real(0, 150), real(0, 100), real(5, 40), real(3, 8), {}, {}});
            else if (kind == 1)
                items.push_back({PageItem::Box, real(0, 150), real(0, 100), real(5, 40), real(3, 8), {}, {}});
            else if (kind == 2)
                items.push_back({PageItem::Line, real(0, 150), real(0, 100), real(0, 40), 0, {}, {}});
            else
                items.push_back({PageItem::Text, real(0, 175), real(-3, 125), 0, 0,
                                 texts[static_cast<qsizetype>(random() % texts.size())] +
                                     (seed > 1 && random() % 2 ? QString::number(random() % 100) : QString()),
                                 fonts[random() % 4]});
        }
        return items;
    };
    const auto painted = PaintedAsThePreview;
    TextStamps stamps;
    for (unsigned seed : {1u, 2u}) {
        const std::vector<PageItem> items = page(seed);
        for (QPoint shift : {QPoint(0, 0), QPoint(0, 37), QPoint(3, 0), QPoint(0, 37)}) {
            const int reused = stamps.Reused();
            const QImage expected = painted(items, shift, nullptr);
            const QImage got = painted(items, shift, &stamps);
            EXPECT_EQ(got, expected) << "page " << seed << " shifted " << shift.x() << "," << shift.y();
            if (got != expected) {
                expected.save(QString("/tmp/stamps_expected_%1.png").arg(seed));
                got.save(QString("/tmp/stamps_got_%1.png").arg(seed));
            }
            EXPECT_GT(stamps.Reused() - reused, 100) << "page " << seed;
        }
    }
}

// Boxes, shaded boxes and lines are put down again from the pixels they came out as, over
// whatever is under them. Of every size a page has, at every fraction of a pixel, over each other
// and over text, painted shifted as a scrolled view is (and once the other way, where they are
// drawn), each page must come out exactly as drawn item by item.
TEST(ViewTab, BoxesAndLinesPutDownAgainLookExactlyAsDrawnAnew)
{
    const auto page = [](unsigned seed, bool texts) {
        std::mt19937 random(seed);
        const auto real = [&](double from, double to) { return std::uniform_real_distribution<double>(from, to)(random); };
        std::vector<PageItem> items;
        for (int i = 0; i < 120; ++i) {
            const int kind = static_cast<int>(random() % 6);
            const double x = real(-2, 120), y = real(-2, 90);
            if (kind == 0)
                items.push_back({PageItem::ShadedBox, x, y, real(0, 60), real(0, 30), {}, {}});
            else if (kind == 1)
                items.push_back({PageItem::Box, x, y, real(0, 180), real(0, 60), {}, {}});
            else if (kind == 2)  // a rule
                items.push_back({PageItem::Line, x, y, real(0, 180), 0, {}, {}});
            else if (kind == 3)
                items.push_back({PageItem::Line, x, y, real(0, 60), real(-20, 20), {}, {}});
            else if (kind == 4)  // the same again, a whole millimetre on
                items.push_back(items.empty() ? PageItem{} : items[random() % items.size()]), items.back().y += 1;
            else if (texts)
                items.push_back({PageItem::Text, x, y, 0, 0, QStringLiteral("Manager : %1").arg(i), {}});
        }
        return items;
    };
    const auto painted = PaintedAsThePreview;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        TextStamps stamps;
        const std::vector<PageItem> items = page(seed, seed % 2 == 0);
        for (QPoint shift : {QPoint(0, 0), QPoint(0, 0), QPoint(0, 37), QPoint(5, 120), QPoint(-3, -4)}) {
            const int reused = stamps.Reused();
            const QImage expected = painted(items, shift, nullptr);
            const QImage got = painted(items, shift, &stamps);
            EXPECT_EQ(got, expected) << "page " << seed << " shifted " << shift.x() << "," << shift.y();
            if (shift == QPoint(0, 0))
                EXPECT_GT(stamps.Reused() - reused, 20) << "page " << seed;
        }
    }
}
