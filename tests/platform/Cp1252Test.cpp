#include "platform/Cp1252.h"

#include <gtest/gtest.h>

using platform::FromCp1252;
using platform::ToCp1252;

namespace {

TEST(Cp1252, MapsTheBytesWhereItDiffersFromLatin1)
{
    struct Case {
        unsigned char byte;
        char16_t code;
    };
    const Case cases[] = {
        {0x41, u'A'},    {0x80, 0x20AC}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x8C, 0x0152},
        {0x92, 0x2019},  {0x96, 0x2013}, {0x99, 0x2122}, {0x9F, 0x0178}, {0xA0, 0x00A0},
        {0xE9, 0x00E9},  {0xFF, 0x00FF},
        // Undefined in Windows-1252: kept as the control code of the same number.
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(c.byte));
        const QByteArray byte(1, char(c.byte));
        const QString text = FromCp1252(byte);
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), c.code);
        EXPECT_EQ(ToCp1252(QString(QChar(c.code))), byte);
    }
}

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(ToCp1252(FromCp1252(all)), all);
}

TEST(Cp1252, UnrepresentableCharactersBecomeOneQuestionMarkEach)
{
    // U+0080 is not one of the undefined bytes' code points, so it has no byte either.
    EXPECT_EQ(ToCp1252(QString::fromUtf8("a\u03A9b\u0080c")), QByteArray("a?b?c"));
    EXPECT_EQ(ToCp1252(QString::fromUtf8("x\U0001F600y")), QByteArray("x?y"));
    // A line break the code page lacks is a blank, never a "?".
    EXPECT_EQ(ToCp1252(QString::fromUtf8("Fourth\u2028Fifth\u2029Sixth")), QByteArray("Fourth Fifth Sixth"));
}

// Upper-casing never makes a character the files cannot hold.
TEST(Cp1252, UpperCaseKeepsWhatTheCodePageCannotCapitalise)
{
    const std::pair<const char*, const char*> cases[] = {
        {"m\u00fcller", "M\u00dcLLER"}, {"\u00b5g", "\u00b5G"}, {"\u00ff", "\u0178"},
        {"\u0161\u0153", "\u0160\u0152"}, {"\u00e9t\u00e9", "\u00c9T\u00c9"},
        // No length change: "ß" does not become "SS".
        {"stra\u00dfe", "STRA\u00dfE"},
    };
    for (const auto& [in, out] : cases) {
        const QString upper = platform::ToUpperCp1252(QString::fromUtf8(in));
        EXPECT_EQ(upper, QString::fromUtf8(out)) << in;
        EXPECT_EQ(platform::FromCp1252(platform::ToCp1252(upper)), upper) << in;
    }
    // Not in the code page at all, so not the code page's to upper-case ("ı" would give "I").
    const QString foreign = QString::fromUtf8("\u0131\u017f\u03bc");
    EXPECT_EQ(platform::ToUpperCp1252(foreign), foreign);
}

} // namespace
