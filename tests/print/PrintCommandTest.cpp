// File > Print: the dialog's enabling rules and copies, and what the command prints where.
#include "platform/AtomicFile.h"
#include "print/PrintEnv.h"
#include "support/Unreadable.h"
#include "print/ui/frmPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest/QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Ticks the reports, sets the copies and the PDF file printer, and presses Ok.
std::function<int(QDialog*)> Answer(std::vector<int> ticks, const QString& copies)
{
    return [ticks, copies](QDialog* d) {
        auto* dialog = qobject_cast<frmPrint*>(d);
        EXPECT_TRUE(dialog);
        const int pdf = dialog->cboPrinter->findText(PdfPrinterName());
        EXPECT_GE(pdf, 0);
        dialog->cboPrinter->setCurrentIndex(pdf);
        dialog->cboPrinter_Click();
        for (int k : ticks)
            dialog->chkReport[static_cast<size_t>(k)]->click();
        dialog->txtCopy->setText(copies);
        dialog->txtCopy_Validate();
        EXPECT_TRUE(dialog->cmdOk->isEnabled());
        dialog->cmdOk->click();
        return QDialog::Accepted;
    };
}

// The assistant manager's answer to orders with problems: send them, or go on working.
std::function<int(QDialog*)> Check(bool send)
{
    return [send](QDialog* d) {
        EXPECT_EQ(d->objectName(), "frmCoaching");
        d->findChild<QPushButton*>(send ? "cmdOK" : "cmdCancel")->click();
        return send ? QDialog::Accepted : QDialog::Rejected;
    };
}

// A disk that fills up: the second write from the moment it is armed fails.
int gWrites = 0;
ssize_t FailSecondWrite(int fd, const void* data, size_t size)
{
    if (++gWrites == 2) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}

// The reader of a pipe that goes away before anything is written to it.
int gPipeReader = -1;
ssize_t CloseReaderBeforePipeWrite(int fd, const void* data, size_t size)
{
    struct stat st {};
    if (gPipeReader >= 0 && ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode)) {
        ::close(gPipeReader);
        gPipeReader = -1;
    }
    return ::write(fd, data, size);
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text layer of a PDF file in one font, as a reader that follows the content reads it: the
// glyph codes of each text object, a line each, through the font's ToUnicode map.
QStringList TextLayer(const QByteArray& pdf)
{
    static const QRegularExpression range(R"(<(\w+)> <(\w+)> (\[[^\]]*\]|<\w+>))"), hex(R"(<(\w+)>)");
    static const QRegularExpression textObject(R"(BT\n(.*?)ET\n)", QRegularExpression::DotMatchesEverythingOption),
        shown(R"(<(\w+)> Tj)");
    std::vector<std::vector<int>> objects;
    QHash<int, QChar> unicode;
    for (qsizetype at = 0; (at = pdf.indexOf("stream\n", at)) >= 0;) {
        const qsizetype end = pdf.indexOf("endstream", at);
        QByteArray data = pdf.mid(at + 7, end - at - 7);
        if (pdf.lastIndexOf(" obj", at) < pdf.lastIndexOf("/FlateDecode", at))
            data = qUncompress(QByteArray(4, 0) + data);  // zlib, behind the size Qt expects first
        const QString text = QString::fromLatin1(data);
        for (const auto& m : range.globalMatch(text)) {
            // <first> <last> [a destination each] or <first> <last> <destination of the first>
            const int first = m.captured(1).toInt(nullptr, 16), last = m.captured(2).toInt(nullptr, 16);
            std::vector<int> to;
            for (const auto& d : hex.globalMatch(m.captured(3)))
                to.push_back(d.captured(1).toInt(nullptr, 16));
            for (int code = first; code <= last; ++code)
                unicode[code] = QChar(to.size() > 1 ? to.at(size_t(code - first)) : to.at(0) + code - first);
        }
        for (const auto& t : textObject.globalMatch(text)) {
            objects.emplace_back();
            for (const auto& g : shown.globalMatch(t.captured(1)))
                objects.back().push_back(g.captured(1).toInt(nullptr, 16));
        }
        at = end + 9;
    }
    QStringList lines;
    for (const auto& codes : objects) {
        lines << QString();
        for (int code : codes)
            lines.back() += unicode.value(code, QChar('?'));
    }
    return lines;
}

} // namespace

TEST(PrintDialog, ReportsAreOfferedByKindOfTeamAndFullDataMode)
{
    struct Case {
        bool international;
        const char* lastSessionInfo;
        std::array<bool, 4> enabled;
    } cases[] = {
        {false, "No", {true, false, true, true}},
        {false, "Yes", {true, true, true, true}},
        {true, "No", {true, false, false, false}},
        {true, "Yes", {true, true, false, false}},
    };
    for (const Case& c : cases) {
        PrintEnv env(1);
        env.Set("LastSession", "LastSessionInfo", c.lastSessionInfo);
        gIsInternational = c.international;
        frmPrint dialog;
        dialog.Form_Load();
        dialog.Form_Activate();
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(dialog.chkReport[k]->isEnabled(), c.enabled[k]) << k << " " << c.international << c.lastSessionInfo;
        // The PDF file is always there to print on, and the current printer is chosen.
        EXPECT_EQ(dialog.cboPrinter->itemText(dialog.cboPrinter->count() - 1), PdfPrinterName());
        EXPECT_EQ(dialog.cboPrinter->currentText(), CurrentPrinter());
        EXPECT_FALSE(dialog.cmdOk->isEnabled());
        dialog.chkReport[0]->click();
        EXPECT_TRUE(dialog.cmdOk->isEnabled());
        dialog.chkReport[0]->click();
        EXPECT_FALSE(dialog.cmdOk->isEnabled());
    }
}

TEST(PrintDialog, CopiesAreAWholeNumberOfAtLeastOne)
{
    PrintEnv env(1);
    frmPrint dialog;
    dialog.Form_Load();
    struct Case {
        const char* typed;
        const char* text;
        int copies;
    } cases[] = {{"3", "3", 3}, {"0", "1", 1}, {"", "1", 1}, {"-2", "2", 2}, {"1x2", "12", 12}};
    for (const Case& c : cases) {
        dialog.txtCopy->clear();
        QTest::keyClicks(dialog.txtCopy, QString::fromLatin1(c.typed));
        dialog.txtCopy_Validate();
        EXPECT_EQ(dialog.txtCopy->text(), c.text) << c.typed;
        EXPECT_EQ(dialog.Copies(), c.copies) << c.typed;
    }
}

TEST(PrintCommand, EachTickedReportPrintsItsCopiesInOrderIntoThePdfFile)
{
    PrintEnv env(3);
    const QString path = env.Path("printed.pdf");
    env.modal.Dialog(Answer({3, 0}, "2")).Dialog(Check(true)).File(path);
    RunPrintCommand();
    EXPECT_TRUE(env.modal.Done());
    const QString text = PrintEnv::PdfText(path);
    // Report 0 before report 3 whatever the order they were ticked in; each copy complete.
    const QStringList pages = text.split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 6) << text.toStdString();
    for (int p : {0, 2})
        EXPECT_TRUE(pages[p].contains("PLAYER COACHING")) << p;
    for (int p : {1, 3})
        EXPECT_TRUE(pages[p].contains("ADDITIONAL INFORMATION")) << p;
    for (int p : {4, 5})
        EXPECT_TRUE(pages[p].contains("Please check this information against")) << p;
}

// A file of the team that cannot be read is told once for the command, whatever the reports
// and copies ticked, before anything is asked or printed.
TEST(PrintCommand, AFileOfTheTeamThatCannotBeReadIsToldOnceAndNothingIsPrinted)
{
    PrintEnv env(3);
    gAuxFile = env.Path("Files/ROVERS.Aux");
    MakeUnreadable(gAuxFile, kUnreadableWays[0]);
    env.modal.Dialog(Answer({3, 0}, "2"))
        .MsgBox("FILE READ ERROR\r\rI am unable to read the file '" + gAuxFile +
                "' (not a regular file)...\r\rI am unable to print this document...");
    RunPrintCommand();
    EXPECT_TRUE(env.modal.Done());
    EXPECT_EQ(env.modal.seen.size(), 2u);
    EXPECT_TRUE(QDir(env.ProgramDir()).entryList({"*.pdf"}, QDir::Files).isEmpty());
}

TEST(PrintCommand, OrdersWithProblemsAreCheckedOncePerCommandAndCanBeHeldBack)
{
    for (bool send : {true, false}) {
        PrintEnv env(3);
        const QString path = env.Path("printed.pdf");
        env.modal.Dialog(Answer({0, 2}, "3")).Dialog(Check(send)).File(path);
        RunPrintCommand();
        EXPECT_TRUE(env.modal.Done());
        // Held back, the orders are not printed but the blank form still is.
        const QString text = PrintEnv::PdfText(path);
        EXPECT_EQ(text.count("PLAYER COACHING & P/S TRAINING"), send ? 6 : 3) << send;
        EXPECT_EQ(text.count("Alan Smith"), send ? 3 : 0);
        EXPECT_EQ(text.count("MATCH THREE"), 3);
    }
}

TEST(PrintCommand, CancelNoFileOrAFileThatCannotBeWrittenPrintsNothing)
{
    PrintEnv env(1);
    env.modal.Dialog([](QDialog* d) {
        static_cast<frmPrint*>(d)->chkReport[2]->click();
        static_cast<frmPrint*>(d)->cmdCancel->click();
        return QDialog::Rejected;
    });
    RunPrintCommand();
    // Ok, but the save dialog cancelled: nothing written, nothing asked beyond it.
    env.modal.Dialog(Answer({2}, "1")).File(QString());
    RunPrintCommand();
    // A file that cannot be written is a print error, not a print.
    env.modal.Dialog(Answer({2}, "1")).File(env.Path("no such folder/out.pdf"));
    env.modal.MsgBox("PRINT ERROR\r\rAn error occurred whilst printing...", platform::vbCancel);
    RunPrintCommand();
    EXPECT_TRUE(env.modal.Done());
    EXPECT_TRUE(QDir(env.Path("To Brackenfold")).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFile::exists(env.Path("no such folder/out.pdf")));
}

// Escape or the close box on the printer set-up keeps the printer chosen; on the print form with
// reports ticked, it prints nothing and asks for no file.
TEST(PrintCommand, EscapeOnThePrinterSetUpOrThePrintFormChangesAndPrintsNothing)
{
    for (const int leave : {ScriptedModal::kEscape, ScriptedModal::kCloseBox}) {
        SCOPED_TRACE(leave);
        PrintEnv env(1);
        SetCurrentPrinter("Office Laser");
        env.modal.Dialog(leave, [](QDialog* d) {
            auto* dialog = qobject_cast<frmPrint*>(d);
            ASSERT_TRUE(dialog);
            dialog->cmdSetup->click();
            EXPECT_EQ(CurrentPrinter(), "Office Laser");
            EXPECT_EQ(dialog->cboPrinter->currentIndex(), -1);
            dialog->cboPrinter->setCurrentIndex(dialog->cboPrinter->findText(PdfPrinterName()));
            dialog->cboPrinter_Click();
            dialog->chkReport[2]->click();
            EXPECT_TRUE(dialog->cmdOk->isEnabled());
        });
        env.modal.Dialog(leave);
        RunPrintCommand();
        SetCurrentPrinter(QString());
        EXPECT_TRUE(env.modal.Done());
        ASSERT_EQ(env.modal.seen.size(), 2u);
        EXPECT_EQ(env.modal.seen[1].text, "dlgPrintSetup");
        EXPECT_EQ(env.modal.seen[1].formKeep, platform::vbKeepRejected);
        EXPECT_TRUE(QDir(env.Path(".")).entryList({"*.pdf"}, QDir::Files).isEmpty());
        EXPECT_TRUE(QDir(gExportDir).entryList(QDir::Files).isEmpty());
    }
}

TEST(PrintCommand, APdfThatCannotBeWrittenWholeGivesAPrintErrorAndLeavesTheOldFile)
{
    struct Case {
        const char* target;  // in the test folder, or a device
        bool failingDisk;
        int answer;           // to the print error
        bool replaced;
    } cases[] = {
        {"old.pdf", true, platform::vbCancel, false},
        {"old.pdf", true, ScriptedModal::kEscape, false},
        {"old.pdf", true, ScriptedModal::kCloseBox, false},
        {"old.pdf", true, platform::vbRetry, true},
        {"/dev/full", false, platform::vbCancel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " answered " + std::to_string(c.answer));
        PrintEnv env(1);
        const bool device = c.target[0] == '/';
        const QString path = device ? QString(c.target) : env.Path(c.target);
        if (!device)
            env.WriteFile(c.target, "the old file");
        const QString folder = QFileInfo(path).absolutePath();
        const QStringList before = QDir(folder).entryList(QDir::Files);
        // Armed once the team is saved, so only the PDF meets the full disk.
        auto dialog = Answer({2}, "1");
        env.modal.Dialog([&](QDialog* d) {
            gWrites = 0;
            if (c.failingDisk)
                platform::SetWriteFunction(&FailSecondWrite);
            return dialog(d);
        });
        env.modal.File(path).MsgBox("PRINT ERROR\r\rAn error occurred whilst printing...", c.answer);
        RunPrintCommand();
        platform::SetWriteFunction(nullptr);
        EXPECT_TRUE(env.modal.Done());
        ASSERT_FALSE(env.modal.seen.empty());
        const SeenBox& error = env.modal.seen.back();
        EXPECT_EQ(error.style, platform::vbRetryCancel | platform::vbCritical);
        EXPECT_TRUE(error.text.contains(path)) << error.text.toStdString();
        if (!device) {
            EXPECT_EQ(ReadAll(path) == "the old file", !c.replaced);
            if (c.replaced)
                EXPECT_EQ(PrintEnv::PdfPages(path), 2);  // the whole blank form
            // Nothing is left beside it.
            EXPECT_EQ(QDir(folder).entryList(QDir::Files), before);
        }
    }
}

// A pipe whose reader has gone is a print error like any other failed write; the program goes on.
TEST(PrintCommand, APipeWhoseReaderHasGoneGivesAPrintError)
{
    PrintEnv env(1);
    const QString path = env.Path("reader.pdf");
    const QByteArray native = QFile::encodeName(path);
    ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
    gPipeReader = ::open(native.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(gPipeReader, 0);
    auto dialog = Answer({2}, "1");
    env.modal.Dialog([&](QDialog* d) {
        platform::SetWriteFunction(&CloseReaderBeforePipeWrite);
        return dialog(d);
    });
    env.modal.File(path).MsgBox("PRINT ERROR\r\rAn error occurred whilst printing...", platform::vbCancel);
    RunPrintCommand();
    platform::SetWriteFunction(nullptr);
    if (gPipeReader >= 0)
        ::close(std::exchange(gPipeReader, -1));
    EXPECT_TRUE(env.modal.Done());
    ASSERT_FALSE(env.modal.seen.empty());
    EXPECT_TRUE(env.modal.seen.back().text.contains(path)) << env.modal.seen.back().text.toStdString();
    EXPECT_TRUE(QFileInfo(path).exists());  // the pipe itself is never replaced
}

TEST(PdfFile, AnAbandonedJobLeavesNothingInTheFile)
{
    PrintEnv env(1);
    const QString path = env.Path("jobs.pdf");
    PdfFileDestination pdf(path);
    DeviceCanvas canvas(pdf);
    PageEngine engine(canvas, false, false);
    auto page = [&](const QString& text, bool cancel) {
        return PrintDocument(engine, "Test", 1.25, [&] {
            engine.PrintTextAt(0, text + " ONE");
            engine.PrintNewPage();
            engine.PrintTextAt(0, text + " TWO");
            // What Cancel after a print error does to a document.
            if (cancel)
                throw PrintCancelled();
        });
    };
    EXPECT_TRUE(page("KEPT", false));
    EXPECT_FALSE(page("ABANDONED", true));
    EXPECT_TRUE(page("LAST", false));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(pdf.Finish());
    const QString text = PrintEnv::PdfText(path);
    EXPECT_EQ(text.count(QChar('\f')), 4);
    EXPECT_FALSE(text.contains("ABANDONED"));
    EXPECT_LT(text.indexOf("KEPT TWO"), text.indexOf("LAST ONE"));
}

// A print killed half way leaves its new file beside the PDF; the next print to that folder
// removes it, and only files with our mark on a PDF's name.
TEST(PdfFile, NextPrintToTheFolderRemovesWhatAKilledPrintLeft)
{
    PrintEnv env(1);
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {"ROVERS.pdf.~a1B2c3~", true}, {"Sheet.PDF.~Qw12er~", true}, {"ROVERS.pdf.a1B2c3", false},
        {"ROVERS.pdf.Backup", false}, {"ROVERS.Vyd.~a1B2c3~", false}, {"ROVERS.pdf", false},
    };
    for (const Case& c : cases)
        env.WriteFile(c.name, "left");
    PdfFileDestination pdf(env.Path("other.pdf"));
    ASSERT_TRUE(pdf.StartJob());
    pdf.Draw({PageItem::Text, 0, 10.0, 0, 0, "PRINTED", {}});
    pdf.EndJob();
    ASSERT_TRUE(pdf.Finish());
    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(env.Path(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(PrintEnv::PdfText(env.Path("other.pdf")).contains("PRINTED"));
}

TEST(PdfFile, TheBlanksOfATextAreBlanksInItsTextLayer)
{
    // Copied, searched or read out, a text keeps its blanks where they are, "5 K" is not "5K".
    PrintEnv env(1);
    const QString path = env.Path("blanks.pdf");
    const QStringList texts = {"5 K", "PELE of ATHLETIC", "two  blanks"};
    PdfFileDestination pdf(path);
    ASSERT_TRUE(pdf.StartJob());
    for (int i = 0; i < texts.size(); ++i)
        pdf.Draw({PageItem::Text, 0, 10.0 * i, 0, 0, texts[i], {}});
    pdf.EndJob();
    ASSERT_TRUE(pdf.Finish());
    EXPECT_EQ(TextLayer(ReadAll(path)), texts);
}
