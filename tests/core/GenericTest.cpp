/*
 * Checks the shared helpers other tests lean on: the guard a file field puts on a line edit, a
 * label that keeps its measures, small text and combo helpers, the daily debug log and the
 * VB-style number and text conversions. Most tests build their own widgets and drive them with
 * QTest key clicks and events. The number-box test swaps in form services of its own to count
 * beeps and ends by putting the test main's services back.
 */
#include "core/FileFields.h"
#include "core/Generic.h"
#include "core/ui/GenericControls.h"
#include "core/Globals.h"
#include "core/VbConv.h"
#include "platform/System.h"
#include "platform/WindowServices.h"
#include "shell/ui/FormServices.h"
#include "support/TestEnv.h"

#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include <bit>
#include <random>

namespace {

// A number box holds only what its field takes, whichever way the text arrives.
TEST(NumericBox, PastedDroppedAndTypedTextIsGuarded)
{
    // Each refusal the guard makes is signalled through the form services' beep hook, so this
    // counts refusals.
    int beeps = 0;
    platform::FormServices services;
    services.beep = [&] { ++beeps; };
    platform::SetFormServices(services);
    const FileField& whole = FileFieldOf("Orders.SupportersClub");  // up to 6 digits
    const FileField& decimal = FileFieldOf("Squad.QualPoints");     // 6 characters, 2 decimals
    // The box starts with before, the caret at its end; pasted goes to the clipboard; after is the
    // box's text once pasted; refused means one beep and the field's hint in the status bar. For
    // example, decimal with "6" and ",5" pasted gives "6.5", the comma taken as the point, while
    // "1.234" is refused for its third decimal.
    struct Case {
        const FileField& field;
        const char* before;
        QString pasted;
        const char* after;
        bool refused;
    } cases[] = {
        {whole, "12", "Reme", "12", true},
        {whole, "12", "3\n4\n5", "12", true},
        {whole, "12", QString("3") + QChar(0x2028) + "4", "12", true},
        {whole, "12", "34", "1234", false},
        {whole, "12", "-3", "12", true},
        {whole, "", "1O", "", true},
        {decimal, "", "12,5", "12.5", false},
        {decimal, "", "12.5", "12.5", false},
        {decimal, "", "1,234.5", "", true},
        {decimal, "", "1.234", "", true},
        {decimal, "", "1234", "1234", false},
        {decimal, "6", ",5", "6.5", false},
        {decimal, "", "6,5 SPs", "", true},
    };
    for (const Case& c : cases) {
        // Ctrl+V, Shift+Insert and paste() are each run, so every way of pasting meets the same
        // guard.
        for (int way = 0; way < 3; ++way) {
            QLineEdit box;
            InstallFieldRule(&box, c.field);
            box.setText(c.before);
            box.show();
            box.setFocus();
            // The caret goes after the text with nothing selected, so a paste appends: "12" and
            // "34" give "1234".
            box.end(false);
            QGuiApplication::clipboard()->setText(c.pasted);
            // Status and beeps are reset each round so an expectation sees only this paste.
            platform::SetStatusText(QString());
            beeps = 0;
            if (way == 0)
                QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
            else if (way == 1)
                QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
            else
                box.paste();  // the context menu's Paste
            const std::string what = c.pasted.toStdString() + " way " + std::to_string(way);
            EXPECT_EQ(box.text(), c.after) << what;
            EXPECT_EQ(beeps, c.refused ? 1 : 0) << what;
            // The hint shown on a refusal depends on the field's decimals; an accepted paste
            // leaves the status empty.
            EXPECT_EQ(platform::StatusText(), c.refused ? NumberFieldTakes(c.field.decimals) : QString()) << what;
        }
    }

    // Typed and dropped text meet the same guard: a sign, a letter, a third decimal and a second
    // point are each refused where they are typed.
    QLineEdit typed;
    InstallFieldRule(&typed, decimal);
    beeps = 0;
    // Traced: "-" refused, "6" kept, "," taken as the point, "5" kept, "O" refused, "5" kept, the
    // next "5" refused as a third decimal, "." refused as a second point; four beeps and "6.55".
    QTest::keyClicks(&typed, "-6,5O55.");
    EXPECT_EQ(typed.text(), "6.55");
    EXPECT_EQ(beeps, 4);
    EXPECT_EQ(platform::StatusText(), "Only digits and one decimal point (at most 2 decimals) can be typed here");
    QTest::keyClicks(&typed, "\b");  // a good edit clears the word
    EXPECT_EQ(platform::StatusText(), "");
    for (const char* dropped : {"Reme", "42"}) {
        QLineEdit box;
        InstallFieldRule(&box, whole);
        box.setText("7");
        QMimeData data;
        data.setText(dropped);
        box.show();
        // The drop lands at (2, 2), before the "7", so "42" gives "427"; "Reme" is refused and "7"
        // stays.
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &enter);
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &drop);
        EXPECT_EQ(box.text(), QString(QString(dropped) == "42" ? "427" : "7")) << dropped;
    }
    InstallFormServices();  // as the test main left them
}

// A label that keeps its measures answers as a plain label with the same settings after every
// change that moves its text, so a kept measure never outlives what it was taken for.
TEST(MeasuredLabel, AnswersAsAPlainLabelAfterEachChange)
{
    // Both labels get the same changes in the same order, and after each their heights for several
    // widths must agree.
    MeasuredLabel kept;
    QLabel plain;
    const std::vector<std::pair<const char*, std::function<void(QLabel*)>>> changes = {
        {"wrapped", [](QLabel* l) { l->setWordWrap(true); }},
        {"text", [](QLabel* l) { l->setText(QStringLiteral("The levels shown above are pre-coaching levels.")); }},
        {"longer text", [](QLabel* l) { l->setText(l->text() + QStringLiteral(" Wages are prior to negotiations.")); }},
        {"font",
         [](QLabel* l) {
             QFont f = l->font();
             f.setPointSize(f.pointSize() + 5);
             l->setFont(f);
         }},
        {"indent", [](QLabel* l) { l->setIndent(30); }},
        {"margin", [](QLabel* l) { l->setMargin(9); }},
        {"contents margins", [](QLabel* l) { l->setContentsMargins(4, 11, 4, 11); }},
        {"frame",
         [](QLabel* l) {
             l->setFrameShape(QFrame::Panel);
             l->setLineWidth(3);
         }},
        {"rich text", [](QLabel* l) { l->setText(QStringLiteral("<h1>A heading</h1><p>and a paragraph of words</p>")); }},
        {"plain format", [](QLabel* l) { l->setTextFormat(Qt::PlainText); }},
        {"unwrapped", [](QLabel* l) { l->setWordWrap(false); }},
    };
    for (const auto& [name, change] : changes) {
        change(&kept);
        change(&plain);
        // The widths end on 60 again, so a measure kept at 60 must still be right after the wider
        // ones.
        for (int width : {60, 150, 400, 60})
            EXPECT_EQ(kept.heightForWidth(width), plain.heightForWidth(width)) << name << " at " << width;
    }
}

TEST(Generic, DigitChar)
{
    // Values past 9 go on in letters, 10 to 'A' up to 35 to 'Z'.
    const std::pair<int, char> cases[] = {{0, '0'}, {9, '9'}, {10, 'A'}, {11, 'B'}, {35, 'Z'}};
    for (auto [value, ch] : cases)
        EXPECT_EQ(DigitChar(value), QChar(ch)) << value;
}

TEST(Generic, ComboSelectByText)
{
    QComboBox combo;
    combo.addItems({"LEAGUE", "CUP", "CUP WINNERS CUP", "FRIENDLY"});
    // Case is ignored and the first item the text begins is chosen: "cup" picks "CUP" at 1, not
    // "CUP WINNERS CUP"; a text no item begins leaves nothing selected.
    ComboSelectByText("cup", &combo);
    EXPECT_EQ(combo.currentIndex(), 1);
    ComboSelectByText("Fr", &combo);
    EXPECT_EQ(combo.currentIndex(), 3);
    ComboSelectByText("Bowl", &combo);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(Generic, TextBoxLinesMarkSoftBreaksOnly)
{
    QPlainTextEdit box;
    // At 120 wide the first paragraph wraps; the result marks each wrap with character 1 and each
    // real line end with "\r\n".
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box.resize(120, 200);
    box.show();
    box.setPlainText("one two three four five six seven eight nine ten\nlast");
    const QString text = GetTextBoxLines(&box);
    EXPECT_TRUE(text.contains(QChar(1)));
    EXPECT_TRUE(text.endsWith("\r\nlast"));
    QString plain = text;
    plain.remove(QChar(1));
    EXPECT_EQ(plain, "one two three four five six seven eight nine ten\r\nlast");
}

TEST(DebugLog, OneFileADayWithTheLineFormat)
{
    TestEnv env;
    // Log files go under gAppDir, one per day, named from the day as DDMMYY.
    gAppDir = env.ProgramDir() + "/";
    QDateTime now(QDate(2026, 12, 5), QTime(14, 3, 9));
    platform::SetClock([&] { return now; });
    DebugLog("DataOpenTables", "Retrieving ages");
    DebugLog("DataOpenTables", "Complete");
    // Past midnight the next entry opens the new day's file, and the first day's keeps its two
    // lines.
    now = QDateTime(QDate(2026, 12, 6), QTime(0, 0, 1));
    DebugLog("Main", "Next day");
    EXPECT_EQ(env.ReadFile("log051226.txt"),
              QByteArray("05/12/26 14:03:09 | Function = DataOpenTables | Action = Retrieving ages\r\n"
                         "05/12/26 14:03:09 | Function = DataOpenTables | Action = Complete\r\n"));
    EXPECT_EQ(env.ReadFile("log061226.txt"), QByteArray("06/12/26 00:00:01 | Function = Main | Action = Next day\r\n"));
}

TEST(VbConversions, NumbersFromText)
{
    struct Case { const char* text; double val; bool numeric; };
    // Val reads the number at the front and stops at the first character it cannot take, so "12x"
    // and "2/3" still give 12 and 2; blanks between digits are passed over, as "1 2" gives 12, yet
    // such texts are not numeric.
    const Case cases[] = {
        {"12", 12, true},     {" 12 ", 12, true},  {"12x", 12, false}, {"1 2", 12, false},
        {"-3.5", -3.5, true}, {".5", 0.5, true},   {"", 0, false},     {"abc", 0, false},
        {"---", 0, false},    {"1e3", 1000, true}, {"+7", 7, true},    {"2/3", 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(vb::Val(c.text), c.val) << c.text;
        EXPECT_EQ(vb::IsNumeric(c.text), c.numeric) << c.text;
    }
}

// Short plain numbers skip the full parse; they must come out exactly as the parse gives them.
TEST(VbConversions, ShortNumbersGiveTheParsedValueExactly)
{
    // A fixed seed makes the same 20000 texts each run: up to 15 digits, the point anywhere
    // including either end, a minus on about half.
    std::mt19937_64 dice(20261212);
    for (int k = 0; k < 20000; ++k) {
        const int length = 1 + static_cast<int>(dice() % 15);
        QString digits;
        for (int d = 0; d < length; ++d)
            digits += QChar(u'0' + static_cast<char16_t>(dice() % 10));
        const int point = static_cast<int>(dice() % (length + 1));
        QString text = digits.left(point) + "." + digits.mid(point);
        if (dice() % 2)
            text.prepend('-');
        // Values are compared bit for bit, so a sign on zero or a last-bit difference is caught.
        EXPECT_EQ(std::bit_cast<quint64>(vb::Val(text)), std::bit_cast<quint64>(text.toDouble())) << qPrintable(text);
    }
}

TEST(VbConversions, RoundingTextAndBooleans)
{
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2, 0.5 gives 0; 2.51 is
    // not a tie and goes up.
    const std::pair<double, double> rounding[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.51, 3}, {0.5, 0}};
    for (auto [in, out] : rounding)
        EXPECT_EQ(vb::RoundHalfEven(in), out) << in;
    // 40000 lies outside what ToInteger takes, so it gives no value.
    EXPECT_FALSE(vb::ToInteger(40000).has_value());
    EXPECT_EQ(vb::Str(12.0), "12");
    EXPECT_EQ(vb::Str(1.5), "1.5");
    EXPECT_EQ(vb::Str(-0.25), "-0.25");
    EXPECT_EQ(vb::StrSingle(1.2f), "1.2");
    // StrSingle prints at single precision, so the float sum 0.1f + 0.2f reads "0.3".
    EXPECT_EQ(vb::StrSingle(0.1f + 0.2f), "0.3");
    EXPECT_EQ(vb::Str(QVariant(true)), "True");
    EXPECT_EQ(vb::FormatFixed(3.14159, 2), "3.14");
    EXPECT_EQ(vb::ToBool("TRUE"), true);
    EXPECT_EQ(vb::ToBool("false"), false);
    // "-1" reads as true, as VB stores True; "Yes" is not a boolean at all.
    EXPECT_EQ(vb::ToBool("-1"), true);
    EXPECT_EQ(vb::ToBool("0"), false);
    EXPECT_FALSE(vb::ToBool("Yes").has_value());
    // A difference of 0.000001 still counts as whole, 0.01 does not.
    EXPECT_TRUE(vb::IsWhole(15.000001));
    EXPECT_FALSE(vb::IsWhole(15.01));
}

// Numbers from files reach integers only through these, whatever their size.
TEST(VbConversions, NumbersBeyondAnIntegerStopAtItsEnds)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr int imax = std::numeric_limits<int>::max(), imin = std::numeric_limits<int>::min();
    constexpr qint64 lmax = std::numeric_limits<qint64>::max(), lmin = std::numeric_limits<qint64>::min();
    // ClampToInt and ClampToInt64 cut toward zero and stop at their type's ends; RoundToInt64
    // rounds half away from zero, 2.5 to 3 and -2.7 to -3; NaN gives 0 in all three. 2147483647.9
    // cuts to the int maximum but rounds to 2147483648, which only the 64-bit result holds.
    const struct {
        double in;
        int toInt;
        qint64 toInt64, rounded;
    } cases[] = {
        {2.7, 2, 2, 3},          {-2.7, -2, -2, -3},    {2.5, 2, 2, 3},
        {1e10, imax, 10000000000, 10000000000},          {-1e10, imin, -10000000000, -10000000000},
        {1e300, imax, lmax, lmax}, {-1e300, imin, lmin, lmin}, {inf, imax, lmax, lmax},
        {-inf, imin, lmin, lmin}, {nan, 0, 0, 0},       {9.3e18, imax, lmax, lmax},
        {2147483647.9, imax, 2147483647, 2147483648},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::ClampToInt(c.in), c.toInt) << c.in;
        EXPECT_EQ(vb::ClampToInt64(c.in), c.toInt64) << c.in;
        EXPECT_EQ(vb::RoundToInt64(c.in), c.rounded) << c.in;
    }
    // 3.4e38 is inside a single's range and 1e39 outside; infinity and NaN never fit.
    EXPECT_TRUE(vb::FitsSingle(3.4e38));
    EXPECT_TRUE(vb::FitsSingle(-1.5));
    for (double no : {1e39, -1e39, inf, nan})
        EXPECT_FALSE(vb::FitsSingle(no)) << no;
}

} // namespace
