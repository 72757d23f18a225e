// The View and Turn Sheet tabs: which document they draw, how far the bar scrolls, the wheel.
#include "print/PrintEnv.h"
#include "print/ui/frmView.h"

#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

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
