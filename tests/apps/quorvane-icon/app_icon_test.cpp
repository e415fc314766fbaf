#include "apps/quorvane-icon/app_icon.h"

#include <gtest/gtest.h>

namespace game {
namespace {

bool IsGreen(const glm::u8vec4 c) {
    return c.a == 255 && c.g > 150 && c.r < 120 && c.b < 150;
}
bool IsWhite(const glm::u8vec4 c) {
    return c.a == 255 && c.r > 240 && c.g > 240 && c.b > 240;
}
bool IsBlue(const glm::u8vec4 c) {
    return c.a == 255 && c.b > 150 && c.r < 40;
}

// At every size: clear corners, the blue tile at its edges, a green and white awning above a
// white front with a blue door. Samples sit well inside each shape, so that they hold at 16
// pixels as well as at 512.
TEST(AppIcon, EverySizeShowsTheShopFrontOnTheBlueTile) {
    for (const int size : appIconSizes) {
        const engine::Image icon = DrawAppIcon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        const auto at = [&](const float x, const float y) {
            return icon.At(int(x * size), int(y * size));
        };
        EXPECT_EQ(at(0.0f, 0.0f).a, 0) << size;
        EXPECT_EQ(at(0.99f, 0.99f).a, 0) << size;
        EXPECT_TRUE(IsBlue(at(0.08f, 0.5f))) << size;
        int green = 0, white = 0;
        for (int x = 0; x < size; ++x) {
            green += IsGreen(icon.At(x, size / 4));
            white += IsWhite(icon.At(x, size / 4));
        }
        EXPECT_GE(green, size / 8) << size;
        EXPECT_GE(white, size / 8) << size;
        EXPECT_TRUE(IsWhite(at(0.23f, 0.75f))) << size;
        EXPECT_TRUE(IsBlue(at(0.5f, 0.75f))) << size;
    }
}

// Anti-aliased: the rounded corner of the tile has partly covered pixels, not a stair.
TEST(AppIcon, EdgesAreSmoothed) {
    const engine::Image icon = DrawAppIcon(256);
    int partial = 0;
    for (int i = 0; i < 64; ++i) {
        const std::uint8_t alpha = icon.At(i, i).a;
        partial += alpha > 0 && alpha < 255;
    }
    EXPECT_GE(partial, 1);
}

}  // namespace
}  // namespace game
