/*
 * Adds small filled bitmaps to an atlas and reads its pixels back to check packing, growth and
 * refusal. An atlas is given a width, a starting height and a largest height, and only its height
 * grows.
 */
#include "engine/text/glyph_atlas.h"

#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

bool Overlap(const GlyphAtlas::Rect& a, const GlyphAtlas::Rect& b) {
    // The comparisons are strict, so rectangles that merely touch do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(GlyphAtlas, PacksBitmapsWithoutOverlapAndCopiesTheirRows) {
    GlyphAtlas atlas(64, 16, 64);
    std::vector<GlyphAtlas::Rect> rects;
    for (int i = 0; i < 12; ++i) {
        std::vector<std::uint8_t> bitmap(10 * 7, static_cast<std::uint8_t>(i + 1));
        bitmap[10 * 6 + 9] = 200;  // the last texel, through a pitch wider than the glyph
        const auto rect = atlas.Add(9, 7, bitmap, 10);
        ASSERT_TRUE(rect);
        // Column 8 is the last one copied from row 6. The 200 at index 69 sits in column 9, past
        // the glyph's width of 9.
        EXPECT_EQ(atlas.Pixels()[(rect->y + 6) * atlas.Width() + rect->x + 8], i + 1);
        EXPECT_EQ(atlas.Pixels()[rect->y * atlas.Width() + rect->x], i + 1);
        for (const auto& earlier : rects) {
            EXPECT_FALSE(Overlap(*rect, earlier));
        }
        rects.push_back(*rect);
    }
}

TEST(GlyphAtlas, GrowsDownwardsKeepingWhatItHolds) {
    GlyphAtlas atlas(16, 8, 32);
    const std::vector<std::uint8_t> bitmap(6 * 6, 77);
    const auto first = atlas.Add(6, 6, bitmap, 6);
    const std::uint32_t revision = atlas.SizeRevision();
    atlas.MarkUploaded();
    std::optional<GlyphAtlas::Rect> last;
    // Two glyphs of 6 fit side by side in a width of 16, so five need a height of at least 18.
    for (int i = 0; i < 4; ++i) {
        last = atlas.Add(6, 6, bitmap, 6);
        ASSERT_TRUE(last);
    }
    EXPECT_GT(atlas.Height(), 8);
    EXPECT_NE(atlas.SizeRevision(), revision);
    // After growing, the whole atlas counts as dirty, not just the new glyphs.
    EXPECT_EQ(atlas.DirtyRect(), (GlyphAtlas::Rect{0, 0, atlas.Width(), atlas.Height()}));
    EXPECT_EQ(atlas.Pixels()[first->y * atlas.Width() + first->x], 77);
}

TEST(GlyphAtlas, RefusesWhatDoesNotFitAtItsLargest) {
    GlyphAtlas atlas(16, 8, 16);
    const std::vector<std::uint8_t> bitmap(20 * 20, 1);
    EXPECT_FALSE(atlas.Add(20, 4, bitmap, 20));                    // wider than the atlas
    EXPECT_FALSE(atlas.Add(4, 4, std::span(bitmap).first(3), 4));  // too few texels given
    EXPECT_TRUE(atlas.Add(14, 14, bitmap, 20));
    // The first glyph leaves strips only 2 texels wide, and the height is already at its limit.
    EXPECT_FALSE(atlas.Add(14, 14, bitmap, 20));
}

}  // namespace
}  // namespace engine
