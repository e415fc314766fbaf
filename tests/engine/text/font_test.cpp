/*
 * Runs glyph lookup, metrics, kerning and rasterising against the real DejaVu Sans. The fixture
 * loads one font for the whole suite, so glyphs drawn into its atlas by one test are still there
 * in the next. Failed loading is tested apart from the fixture, since it needs no font.
 */
#include "engine/text/font.h"

#include <gtest/gtest.h>

#include "engine/text/font_locator.h"
#include "tests/engine/text/dejavu_fixture.h"

namespace engine {
namespace {

using FontTest = DejaVuFixture;

TEST_F(FontTest, BothWeightsOfDejaVuSansAreFound) {
    EXPECT_EQ(Regular().FamilyName(), "DejaVu Sans");
    const FontLoadResult bold = LoadDejaVuSans(FontWeight::Bold);
    ASSERT_TRUE(bold) << bold.error;
    EXPECT_EQ(bold.font->StyleName(), "Bold");
}

TEST_F(FontTest, HasEveryTurkishLetterAndTheGamesSymbols) {
    // A UTF-32 literal makes each step of the loop one whole code point.
    for (const char32_t c : std::u32string(U"ıİşŞğĞçÇöÖüÜ•$₺")) {
        EXPECT_TRUE(Regular().HasGlyph(c)) << "U+" << std::hex << static_cast<int>(c);
        const Glyph glyph = Regular().GetGlyph(c, 24.0f);
        EXPECT_TRUE(glyph.found);
        EXPECT_FALSE(glyph.atlasRect.Empty());
        EXPECT_GT(glyph.advance, 0.0f);
    }
    EXPECT_FALSE(Regular().HasGlyph(0xE000));  // a private-use code point
}

TEST_F(FontTest, KerningPullsAVTogether) {
    const float size = 48.0f;
    const float apart =
        Regular().GetGlyph(U'A', size).advance + Regular().GetGlyph(U'V', size).advance;
    const float kerned = apart + Regular().Kerning(U'A', U'V', size);
    // Kerning is a signed amount to add to the advance, so a pair that moves closer gives a
    // negative value.
    EXPECT_LT(kerned, apart - 1.0f);
    EXPECT_EQ(Regular().Kerning(U'H', U'H', size), 0.0f);
}

TEST_F(FontTest, MetricsScaleWithSize) {
    const FontMetrics small = Regular().Metrics(10.0f);
    const FontMetrics large = Regular().Metrics(40.0f);
    EXPECT_GT(small.ascender, 0.0f);
    EXPECT_LT(small.descender, 0.0f);
    EXPECT_LT(small.underlinePosition, 0.0f);
    EXPECT_NEAR(large.lineHeight, 4.0f * small.lineHeight, 1e-3f);
    // Heights are measured upwards from the baseline. The descender is negative, and subtracting
    // it gives the full extent.
    EXPECT_NEAR(small.lineHeight, small.ascender - small.descender, 0.5f);
    const float advance10 = Regular().GetGlyph(U'W', 10.0f).advance;
    EXPECT_NEAR(Regular().GetGlyph(U'W', 40.0f).advance, 4.0f * advance10, 0.05f);
}

TEST_F(FontTest, AGlyphIsRasterisedOnceAndMarksTheAtlasDirty) {
    GlyphAtlas& atlas = Regular().Atlas();
    Regular().GetGlyph(U'Q', 31.0f);
    // Clears the mark left by the first drawing, so a second drawing of the same glyph would show
    // up as dirty.
    atlas.MarkUploaded();
    const Glyph again = Regular().GetGlyph(U'Q', 31.0f);
    EXPECT_FALSE(atlas.IsDirty());
    // This size must be one that no earlier test asked for with this letter, or the shared atlas
    // would already hold it and stay clean.
    const Glyph fresh = Regular().GetGlyph(U'Q', 33.0f);
    EXPECT_TRUE(atlas.IsDirty());
    EXPECT_NE(fresh.atlasRect, again.atlasRect);
    // The bitmap holds ink: some texel of the rectangle is covered.
    int ink = 0;
    for (int y = 0; y < fresh.atlasRect.height; ++y) {
        for (int x = 0; x < fresh.atlasRect.width; ++x) {
            // Rows lie one after another, each as wide as the atlas, so the rectangle's offset is
            // added to both row and column.
            ink += atlas.Pixels()[(fresh.atlasRect.y + y) * atlas.Width() + fresh.atlasRect.x + x];
        }
    }
    EXPECT_GT(ink, 0);
}

TEST_F(FontTest, ASpaceHasAnAdvanceButNoBitmap) {
    const Glyph space = Regular().GetGlyph(U' ', 20.0f);
    EXPECT_GT(space.advance, 0.0f);
    EXPECT_TRUE(space.atlasRect.Empty());
}

TEST(FontLoad, AFileThatIsNotAFontIsRefusedWithItsName) {
    const FontLoadResult missing = Font::Load("/nonexistent/NoSuchFont.ttf");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("NoSuchFont.ttf"), std::string::npos);
    const FontFileResult notFound = FindSystemFont("NoSuchFont.ttf");
    EXPECT_FALSE(notFound);
    // The message for a missing system font must name the package to install, not just the file.
    EXPECT_NE(notFound.error.find("fonts-dejavu-core"), std::string::npos);
}

}  // namespace
}  // namespace engine
