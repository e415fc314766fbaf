/*
 * Checks the rich text parser by turning its result back into a short string that can stand next
 * to the input in a table. The parser gives a list of elements, each with its own complete style,
 * and Describe writes a style only where it differs from the element before. One table covers tags
 * that take effect, the other covers text that must come back unchanged.
 */
#include "engine/text/rich_text.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Encodes one code point in one, two or three bytes: U+015F becomes C5 9F. From U+10000 up the
// result is empty, so the tables have to stay below that.
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string Length(const TextLength& length) {
    char number[32];
    // %g drops trailing zeros, so 30 is written "30" and a half "0.5", just as the tables spell
    // them.
    std::snprintf(number, sizeof number, "%g", length.value);
    switch (length.unit) {
        case TextLength::Unit::Em:
            return std::string(number) + "em";
        case TextLength::Unit::Percent:
            return std::string(number) + "%";
        case TextLength::Unit::Pixels:
            break;
    }
    return std::string(number) + "px";
}

std::string StyleText(const RichTextStyle& style) {
    std::string parts;
    const auto add = [&parts](const std::string& part) {
        parts += (parts.empty() ? "" : ",") + part;
    };
    if (style.color) {
        char hex[16];
        const glm::vec4& c = *style.color;
        // Adding a half before the cut to int rounds to the nearest byte, so 0x80 survives its
        // trip through a float.
        std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", int(c.r * 255 + 0.5f),
                      int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f), int(c.a * 255 + 0.5f));
        add(std::string("c=") + hex);
    }
    if (style.size) {
        add("s=" + Length(*style.size));
    }
    if (style.monospace) {
        add("m=" + Length(*style.monospace));
    }
    if (style.alignment) {
        // Indexed by the enum's value, so the names must keep the order of its enumerators.
        const char* names[] = {"left", "center", "right"};
        add(std::string("a=") + names[static_cast<int>(*style.alignment)]);
    }
    if (style.underline) {
        add("u");
    }
    // A style with nothing set gives "{}", which marks the place where all tags have ended.
    return "{" + parts + "}";
}

// The parsed text as characters, "⏎" for breaks and "[N]" for sprites, with "{style}"
// wherever the style changes.
std::string Describe(const RichText& text) {
    std::string out;
    RichTextStyle current;
    for (const RichTextElement& element : text.elements) {
        // Starts from the default style, so untagged text shows no braces. Two tags that set the
        // same value show only one mark, as with "grey" followed by "gray".
        if (!(element.style == current)) {
            out += StyleText(element.style);
            current = element.style;
        }
        switch (element.kind) {
            case RichTextElement::Kind::Character:
                out += Utf8(element.codepoint);
                break;
            case RichTextElement::Kind::LineBreak:
                out += "⏎";
                break;
            case RichTextElement::Kind::Sprite:
                out += "[" + std::to_string(element.spriteIndex) + "]";
                break;
        }
    }
    return out;
}

struct TagCase {
    const char* text;
    const char* parsed;
};

class RichTextParses : public testing::TestWithParam<TagCase> {};

TEST_P(RichTextParses, TheTagsOfTheGamesTexts) {
    EXPECT_EQ(Describe(ParseRichText(GetParam().text)), GetParam().parsed) << GetParam().text;
}

// Closing a nested colour brings back the outer one: red a, blue b, red c, then d with no style. A
// stray closing tag vanishes, an unclosed tag runs to the end, and a number without a unit means
// pixels. A tab becomes a space, a control character is dropped, and each broken byte becomes
// U+FFFD, written EF BF BD. Some literals are split after a hex escape because a following "b" or
// "c" would be read as one more hex digit.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParses,
    testing::Values(
        TagCase{"plain", "plain"}, TagCase{": <color=red>Empty</color>", ": {c=ff0000ff}Empty"},
        TagCase{"<color=green>12/16</color> x", "{c=00ff00ff}12/16{} x"},
        TagCase{"\n<color=#00a4ff>Total: $1.00</color>", "⏎{c=00a4ffff}Total: $1.00"},
        TagCase{"Cart<color=#FFB414> (3)", "Cart{c=ffb414ff} (3)"},
        TagCase{"<color=#FFFFFFFF>Kaydedildi", "{c=ffffffff}Kaydedildi"},
        TagCase{"<color=#FF000080>x", "{c=ff000080}x"}, TagCase{"<COLOR=Yellow>x", "{c=ffff00ff}x"},
        TagCase{"<color=grey>a<color=gray>b", "{c=808080ff}ab"},
        TagCase{"<color=red>a<color=blue>b</color>c</color>d",
                "{c=ff0000ff}a{c=0000ffff}b{c=ff0000ff}c{}d"},
        TagCase{"</color>x", "x"}, TagCase{"<size=0.5>Standby...", "{s=0.5px}Standby..."},
        TagCase{"<size=1.5em>a</size>b", "{s=1.5em}a{}b"}, TagCase{"<size=50%>a", "{s=50%}a"},
        TagCase{"<mspace=0.7em>Day 3", "{m=0.7em}Day 3"},
        TagCase{"\n<mspace=0.1>[||..]</mspace>\n40%", "⏎{m=0.1px}[||..]{}⏎40%"},
        TagCase{"<align=center>0 / 5", "{a=center}0 / 5"},
        TagCase{"<u>Görev #001</u>\r\n<align=left>Hedef", "{u}Görev #001{}⏎{a=left}Hedef"},
        TagCase{"<align=right>a</align>b", "{a=right}a{}b"},
        TagCase{"<sprite=12> <size=30>5 pack", "[12] {s=30px}5 pack"},
        TagCase{"a\nb\r\nc\rd", "a⏎b⏎c⏎d"}, TagCase{"İşçi ğüö ₺•", "İşçi ğüö ₺•"},
        TagCase{"a\tb\x01"
                "c",
                "a bc"},
        TagCase{"a\xFF"
                "b\xC3",
                "a\xEF\xBF\xBD"
                "b\xEF\xBF\xBD"}));

class RichTextShowsLiterally : public testing::TestWithParam<const char*> {};

TEST_P(RichTextShowsLiterally, AnUnknownOrMalformedTag) {
    // The input is its own expected result: a tag that was consumed would lose its characters, and
    // a style that was applied would add braces.
    EXPECT_EQ(Describe(ParseRichText(GetParam())), GetParam());
}

// Near misses of valid tags: a colour of five digits, a size with a sign, a zero or percentage
// mspace, a closing tag with a value and a tag that never ends.
INSTANTIATE_TEST_SUITE_P(Tags, RichTextShowsLiterally,
                         testing::Values("<b>bold</b>", "<i>x</i>", "<color=pink>x",
                                         "<color=#12345>x", "<color=#GGGGGG>x", "<color={0}>x",
                                         "<color>x", "</color=red>x", "<size=-3>x", "<size=abc>x",
                                         "<size=>x", "<size=+2>x", "<mspace=0>x", "<mspace=5%>x",
                                         "<align=middle>x", "<sprite=a>x", "<sprite=-1>x",
                                         "</sprite>x", "<u=1>x", "a < b > c", "1 < 2", "<>", "<=x>",
                                         "<color=red"));

TEST(RichText, PlainTextKeepsTagsAsTheyAreTyped) {
    // Only tags lose their meaning here; a newline still becomes a break.
    EXPECT_EQ(Describe(PlainText("<color=red>İŞ\nX")), "<color=red>İŞ⏎X");
}

TEST(RichText, EveryCharacterOfAnOpenTagKeepsItsStyle) {
    const RichText text = ParseRichText("<color=#FFFFFFFF><size=30>ab\ncd");
    // Four letters and the line break make five elements, and the break must carry both styles
    // too.
    ASSERT_EQ(text.elements.size(), 5u);
    for (const RichTextElement& element : text.elements) {
        EXPECT_TRUE(element.style.color && element.style.size);
    }
}

}  // namespace
}  // namespace engine
