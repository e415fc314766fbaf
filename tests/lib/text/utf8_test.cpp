// UTF-8 decoding, encoding, counting, validation and trimming, with the ill-formed inputs a
// typed or loaded text can hold.
#include "lib/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace text {
namespace {

TEST(Utf8Test, DecodesEveryLength) {
    // The four characters take 1, 2, 3 and 4 bytes, so ten bytes must count as four code points.
    const std::string text = "a\xC4\xB1\xE2\x80\xA2\xF0\x9F\x98\x80";  // a ı • 😀
    EXPECT_EQ(ToCodePoints(text), (std::u32string{U'a', 0x0131, 0x2022, 0x1F600}));
    EXPECT_EQ(CodePointCount(text), 4u);
    EXPECT_EQ(FromCodePoints(ToCodePoints(text)), text);
    // The offset is in bytes: ı starts at 1, and adding its length of 2 gives 3, where the bullet
    // starts.
    const DecodedCodePoint d = DecodeUtf8(text, 1);
    EXPECT_EQ(d.codePoint, 0x0131u);
    EXPECT_EQ(d.length, 2u);
    EXPECT_TRUE(d.valid);
}

TEST(Utf8Test, EncodesEveryLength) {
    EXPECT_EQ(EncodeUtf8(U'$'), "$");
    EXPECT_EQ(EncodeUtf8(0x0130), "\xC4\xB0");      // İ
    EXPECT_EQ(EncodeUtf8(0x20AC), "\xE2\x82\xAC");  // €
    // The highest code point there is; one more, as tested below, becomes U+FFFD.
    EXPECT_EQ(EncodeUtf8(0x10FFFF), "\xF4\x8F\xBF\xBF");
    EXPECT_EQ(EncodeUtf8(0xD800), "\xEF\xBF\xBD");  // a surrogate is no character
    EXPECT_EQ(EncodeUtf8(0x110000), "\xEF\xBF\xBD");
}

TEST(Utf8Test, IllFormedSequencesReadAsReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string codePoints;
    };
    // A byte that cannot continue the sequence starts a new error, so ED A0 80 gives three
    // replacements: A0 is not allowed after ED. A valid beginning that is merely cut short gives
    // one, as F0 9F 98 before a does.
    const Case cases[] = {
        {"lone continuation",
         "\x80"
         "a",
         {0xFFFD, U'a'}},
        {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
        {"overlong three bytes", "\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
        {"cut two-byte", "\xC4", {0xFFFD}},
        {"cut four-byte keeps its prefix together",
         "\xF0\x9F\x98"
         "a",
         {0xFFFD, U'a'}},
        {"invalid lead",
         "\xFF"
         "b",
         {0xFFFD, U'b'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToCodePoints(c.bytes), c.codePoints);
        EXPECT_FALSE(IsValidUtf8(c.bytes));
        // Counting must treat bad bytes exactly as decoding does, or lengths and limits would
        // disagree with the decoded text.
        EXPECT_EQ(CodePointCount(c.bytes), c.codePoints.size());
    }
}

TEST(Utf8Test, ValidTextIsValid) {
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("AWESOME MART"));
    EXPECT_TRUE(IsValidUtf8("Kâr: Ödeme alındı • İSTANBUL"));
    EXPECT_TRUE(IsValidUtf8("\xF4\x8F\xBF\xBF"));
}

TEST(Utf8Test, TruncateNeverCutsACodePoint) {
    // The limit counts code points: two of them here are four bytes.
    EXPECT_EQ(TruncateCodePoints("ışık", 2), "ış");
    EXPECT_EQ(TruncateCodePoints("ışık", 10), "ışık");
    EXPECT_EQ(TruncateCodePoints("abc", 0), "");
    // Both spaces count: 5 + 1 + 7 + 1 leaves room for one letter, M.
    EXPECT_EQ(TruncateCodePoints("ŞEKER DÜNYASI MARKET", 15), "ŞEKER DÜNYASI M");
}

TEST(Utf8Test, TrimRemovesDotNetWhiteSpace) {
    EXPECT_EQ(Trim("  12.5 \t\n"), "12.5");
    EXPECT_EQ(Trim("\xC2\xA0"
                   "mart"
                   "\xE3\x80\x80"),
              "mart");  // no-break and ideographic spaces
    EXPECT_EQ(Trim("\xE2\x80\x83"
                   "a b"
                   "\xE2\x80\xA8"),
              "a b");  // em space, line separator
    EXPECT_EQ(TrimStart("  a  "), "a  ");
    EXPECT_EQ(TrimEnd("  a  "), "  a");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("\xE2\x80\x8B"
                   "a"),
              "\xE2\x80\x8B"
              "a");  // zero width space is no white space
    // The bad byte is no white space, so it ends the trimming and is kept as it is, not replaced
    // by U+FFFD.
    EXPECT_EQ(Trim(" \xFF "), "\xFF");
    // U+0085, the next-line control, counts as white space in .NET.
    EXPECT_TRUE(IsWhiteSpace(0x85));
    EXPECT_FALSE(IsWhiteSpace(U'x'));
}

}  // namespace
}  // namespace text
