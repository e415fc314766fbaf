/*
 * Lays out short rich-text strings at one font size and checks the resulting lines, glyph quads,
 * underlines, sprites and total size. Text passes through ParseRichText and then LayoutText with
 * the fixture's regular face. Expected positions mostly come from the font's own metrics or from
 * measuring another string with Width, so few fixed widths appear here. Coordinates grow to the
 * right and downwards, which is why a larger y means lower on the page.
 */
#include "engine/text/text_layout.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/engine/text/dejavu_fixture.h"

namespace engine {
namespace {

// Also the length of 1em and the side of a sprite in the expectations below.
constexpr float kSize = 20.0f;

class TextLayoutTest : public DejaVuFixture {
protected:
    TextLayout Layout(const char* text, TextLayoutSettings settings = {}) {
        return LayoutText(Regular(), ParseRichText(text), settings);
    }

    // A width of 0 means there is no box to wrap in: tests pass it with wrap left true and still
    // expect each line in one piece.
    static TextLayoutSettings Box(float width, bool wrap = true,
                                  TextAlignment alignment = TextAlignment::Left) {
        return TextLayoutSettings{
            .fontSize = kSize, .boxWidth = width, .wrap = wrap, .alignment = alignment};
    }

    // Gives the width of the widest line, with kerning applied and trailing spaces left out.
    float Width(const char* text) { return Layout(text, Box(0.0f)).size.x; }

    // The characters drawn on each line, to compare with what a reader would see.
    static std::vector<std::u32string> LinesOf(const TextLayout& layout) {
        // Sized from the layout's lines and not from the glyphs, so a line without glyphs still
        // shows up as an empty string. Spaces produce no glyph, so "aaa bbb" reads back as
        // "aaabbb".
        std::vector<std::u32string> lines(layout.lines.size());
        for (const GlyphQuad& glyph : layout.glyphs) {
            lines[glyph.line] += glyph.codepoint;
        }
        return lines;
    }
};

TEST_F(TextLayoutTest, LineBreaksStartNewLinesOneLineHeightApart) {
    // Every newline ends a line, so the double one leaves an empty third line and the last one
    // opens an empty fifth.
    const TextLayout layout = Layout("one\ntwo\n\nfour\n", Box(0.0f));
    ASSERT_EQ(layout.LineCount(), 5);
    EXPECT_EQ(LinesOf(layout), (std::vector<std::u32string>{U"one", U"two", U"", U"four", U""}));
    const float lineHeight = Regular().Metrics(kSize).lineHeight;
    for (int i = 0; i < layout.LineCount(); ++i) {
        EXPECT_NEAR(layout.lines[i].top, i * lineHeight, 1e-3f);
    }
    EXPECT_NEAR(layout.size.y, 5 * lineHeight, 1e-3f);
    // The total width is that of the widest line, here "four".
    EXPECT_EQ(layout.size.x, Width("four"));
}

TEST_F(TextLayoutTest, WrapsAtTheLastSpaceThatFits) {
    // One unit of slack keeps rounding from pushing "aaa bbb" out of the box, while " ccc" is
    // still far too wide to join it.
    const float box = Width("aaa bbb") + 1.0f;
    const TextLayout layout = Layout("aaa bbb ccc ddd", Box(box));
    EXPECT_EQ(LinesOf(layout), (std::vector<std::u32string>{U"aaabbb", U"cccddd"}));
    for (const GlyphQuad& glyph : layout.glyphs) {
        EXPECT_LE(glyph.position.x + glyph.size.x, box + 0.5f);
    }
    // The space at the break belongs to neither line's width; if it were carried over, the second
    // line would measure wider than "ccc ddd".
    EXPECT_NEAR(layout.lines[1].width, Width("ccc ddd"), 1e-3f);
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxBreaksInsideIt) {
    // The box holds five letters, so twelve split into 5, 5 and 2 although there is no space to
    // break at.
    const TextLayout layout = Layout("mmmmmmmmmmmm", Box(Width("mmmmm") + 0.5f));
    EXPECT_EQ(LinesOf(layout), (std::vector<std::u32string>{U"mmmmm", U"mmmmm", U"mm"}));
}

TEST_F(TextLayoutTest, WithoutWrappingALineMayOverflowTheBox) {
    const TextLayout layout = Layout("aaa bbb ccc", Box(Width("aaa"), false));
    EXPECT_EQ(layout.LineCount(), 1);
    EXPECT_GT(layout.size.x, Width("aaa"));
}

TEST_F(TextLayoutTest, AlignsEachLineInTheBox) {
    struct Case {
        TextAlignment alignment;
        // Share of the free space that goes to the left of the line: none, half or all of it.
        float factor;
    };
    const float box = 300.0f;
    const float width = Width("Total: $12.50   ");  // trailing spaces do not count
    EXPECT_NEAR(width, Width("Total: $12.50"), 1e-3f);
    for (const Case c : {Case{TextAlignment::Left, 0.0f}, Case{TextAlignment::Center, 0.5f},
                         Case{TextAlignment::Right, 1.0f}}) {
        const TextLayout layout = Layout("Total: $12.50   ", Box(box, true, c.alignment));
        EXPECT_NEAR(layout.lines[0].left, (box - width) * c.factor, 1e-3f);
        // The pen starts at the line's left edge; the quad itself is shifted from the pen by the
        // glyph's bearing.
        EXPECT_NEAR(layout.glyphs[0].position.x,
                    layout.lines[0].left + Regular().GetGlyph(U'T', kSize).bearingX, 1e-3f);
    }
}

TEST_F(TextLayoutTest, AnAlignTagSetsTheLinesThatStartUnderIt) {
    const TextLayout layout =
        Layout("<u>Mission #004</u>\n<align=left>Sell Product:\nMilk\n<align=center>3 / 10",
               Box(400.0f, true, TextAlignment::Center));
    // The first line has no tag and takes Center from the settings. The left tag opens the second
    // line and still holds on the third, until the next tag replaces it on the fourth.
    ASSERT_EQ(layout.LineCount(), 4);
    EXPECT_NEAR(layout.lines[0].left, (400.0f - layout.lines[0].width) / 2.0f, 1e-3f);
    EXPECT_EQ(layout.lines[1].left, 0.0f);
    EXPECT_EQ(layout.lines[2].left, 0.0f);
    EXPECT_NEAR(layout.lines[3].left, (400.0f - layout.lines[3].width) / 2.0f, 1e-3f);
}

TEST_F(TextLayoutTest, AnUnknownTagIsDrawnAsText) {
    const TextLayout layout = Layout("<b>x</b>", Box(0.0f));
    EXPECT_EQ(LinesOf(layout), (std::vector<std::u32string>{U"<b>x</b>"}));
}

TEST_F(TextLayoutTest, KerningPullsAVTogether) {
    // Half a unit of margin makes sure that real kerning is seen and not a rounding difference.
    EXPECT_LT(Width("AV"), Width("A") + Width("V") - 0.5f);
    const TextLayout layout = Layout("AV", Box(0.0f));
    // Taking the bearing off the quad's x gives back the pen position, which should be A's advance
    // plus the kerning of the pair.
    const float penV = layout.glyphs[1].position.x - Regular().GetGlyph(U'V', kSize).bearingX;
    EXPECT_NEAR(penV,
                Regular().GetGlyph(U'A', kSize).advance + Regular().Kerning(U'A', U'V', kSize),
                1e-3f);
}

TEST_F(TextLayoutTest, ColoursComeFromTagsOrTheText) {
    TextLayoutSettings settings = Box(0.0f);
    settings.color = {0.1f, 0.2f, 0.3f, 1.0f};
    const TextLayout layout = Layout("<color=red>R</color>W", settings);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_EQ(layout.glyphs[0].color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    // After the closing tag the colour falls back to the one in the settings.
    EXPECT_EQ(layout.glyphs[1].color, settings.color);
}

TEST_F(TextLayoutTest, ALargerSizeMakesItsLineTaller) {
    // 200% of 20 is 40 for the B; the two small letters stay at 20, one beside it and one on a
    // line of its own.
    const TextLayout layout = Layout("<size=200%>B</size>b\nb", Box(0.0f));
    ASSERT_EQ(layout.glyphs.size(), 3u);
    // A capital B and a small b are only roughly equal in height at the same size, hence the wide
    // tolerance.
    EXPECT_NEAR(layout.glyphs[0].size.y, 2.0f * layout.glyphs[2].size.y, 1.5f);
    // The largest size on a line decides its height, so the small b does not lower it.
    EXPECT_NEAR(layout.lines[0].height, Regular().Metrics(2.0f * kSize).lineHeight, 1e-3f);
    EXPECT_NEAR(layout.lines[1].height, Regular().Metrics(kSize).lineHeight, 1e-3f);
    // Both letters of the first line stand on one baseline.
    const float baseline = layout.lines[0].baseline;
    // Neither letter descends, so top plus height is the bottom edge and should meet the baseline.
    EXPECT_NEAR(layout.glyphs[0].position.y + layout.glyphs[0].size.y, baseline, 1.5f);
    EXPECT_NEAR(layout.glyphs[1].position.y + layout.glyphs[1].size.y, baseline, 1.0f);
}

TEST_F(TextLayoutTest, AnUnderlineRunsUnderItsLettersBelowTheBaseline) {
    const TextLayout layout = Layout("<u>ab </u>c", Box(0.0f));
    ASSERT_EQ(layout.underlines.size(), 1u);
    const UnderlineQuad& bar = layout.underlines[0];
    EXPECT_EQ(bar.position.x, 0.0f);
    // The tagged run ends in a space, yet the bar stops after "ab".
    EXPECT_NEAR(bar.size.x, Width("ab"), 1e-3f);
    EXPECT_GT(bar.position.y, layout.lines[0].baseline);
    EXPECT_GE(bar.size.y, 1.0f);
}

TEST_F(TextLayoutTest, ASpriteTakesACharactersPlace) {
    const TextLayout layout = Layout("<sprite=12> <size=30>5 pack", Box(0.0f));
    ASSERT_EQ(layout.sprites.size(), 1u);
    const SpriteQuad& icon = layout.sprites[0];
    EXPECT_EQ(icon.index, 12);
    EXPECT_EQ(icon.position.x, 0.0f);
    // The size tag comes after the sprite, so the sprite keeps the base size of 20 although its
    // line also holds text of size 30.
    EXPECT_EQ(icon.size, glm::vec2(kSize, kSize));
    EXPECT_GT(layout.glyphs[0].position.x, kSize);
    // Top above and bottom below: the sprite straddles the baseline instead of standing on it.
    EXPECT_LT(icon.position.y, layout.lines[0].baseline);
    EXPECT_GT(icon.position.y + icon.size.y, layout.lines[0].baseline);
}

TEST_F(TextLayoutTest, MonospaceGivesEveryCharacterTheSameCell) {
    const TextLayout layout = Layout("<mspace=1em>iW</mspace>i", Box(0.0f));
    ASSERT_EQ(layout.glyphs.size(), 3u);
    const auto centre = [](const GlyphQuad& g) { return g.position.x + g.size.x / 2.0f; };
    // Cells are 20 wide and glyphs sit in their middle: i around 10, W around 30.
    EXPECT_NEAR(centre(layout.glyphs[0]), kSize / 2.0f, 1.0f);
    EXPECT_NEAR(centre(layout.glyphs[1]), 1.5f * kSize, 1.0f);
    // Two cells make 40; the last i, after the closing tag, adds only its normal width.
    EXPECT_NEAR(layout.size.x, 2.0f * kSize + Width("i"), 1e-3f);
}

TEST_F(TextLayoutTest, TurkishTextLaysOutWithRealGlyphs) {
    const TextLayout layout = Layout("Yeterli paran yok! İŞĞÇÖÜ ışğçöü ₺", Box(0.0f));
    for (const GlyphQuad& glyph : layout.glyphs) {
        // The cast prints the code point as a number, since C++20 streams do not accept a
        // char32_t.
        EXPECT_TRUE(Regular().HasGlyph(glyph.codepoint)) << static_cast<int>(glyph.codepoint);
    }
    // 7 + 5 + 4 letters and marks in the first three words, 6 + 6 in the next two and the lira
    // sign make 29. Counting bytes or spaces would give more.
    EXPECT_EQ(layout.glyphs.size(), 29u);
}

TEST_F(TextLayoutTest, AnEmptyTextHasNoLines) {
    const TextLayout layout = Layout("", Box(100.0f));
    // No text at all gives zero lines, unlike a trailing newline, which opens an empty one.
    EXPECT_EQ(layout.LineCount(), 0);
    EXPECT_EQ(layout.size, glm::vec2(0.0f));
}

}  // namespace
}  // namespace engine
