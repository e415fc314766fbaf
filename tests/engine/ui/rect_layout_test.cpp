/*
 * Checks how a rectangle is placed from its anchors, pivot, position, size delta and scale, first
 * as plain arithmetic and then through scene objects. The parameterised cases lay one rectangle
 * out in a fixed parent and compare its edges; a separate test chains two placements to show that
 * scale carries down. The RectTransform tests use the widget fixture's canvas and go the other way
 * as well, reading offsets back and solving for a position from a screen point.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_placement.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/widget_fixture.h"

namespace engine {
namespace {

struct LayoutCase {
    const char* name;
    RectLayout layout;
    UiRect expected;  // in a 1000 x 500 parent whose corner is at the origin
};

class RectLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutTest, PlacesTheRectangleInItsParent) {
    const LayoutCase& c = GetParam();
    // The root's lower corner sits at the origin although its pivot is the middle, so expected
    // values can be read as distances from the parent's left and bottom edges.
    const RectPlacement parent = RootPlacement({1000.0f, 500.0f}, {0.5f, 0.5f});
    const UiRect placed = c.layout.PlaceIn(parent).CanvasRect();
    EXPECT_FLOAT_EQ(placed.min.x, c.expected.min.x);
    EXPECT_FLOAT_EQ(placed.min.y, c.expected.min.y);
    EXPECT_FLOAT_EQ(placed.max.x, c.expected.max.x);
    EXPECT_FLOAT_EQ(placed.max.y, c.expected.max.y);
}

// Lets a case leave out the scale, which then is 1.
RectLayout Layout(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                  glm::vec2 sizeDelta, glm::vec2 scale = glm::vec2(1.0f)) {
    return {anchorMin, anchorMax, pivot, position, sizeDelta, scale};
}

// Size is the anchor span plus the size delta, and the pivot lands on the matching point between
// the anchors, moved by the position; y grows upwards. StretchInset: 1000 - 20 = 980 wide around x
// 500 gives 10..990, and 500 - 40 = 460 high around y 250 gives 20..480. TopLeftCorner: the anchor
// (0, 500) moved by (20, -20) puts the top-left corner at (20, 480), so the 300 x 60 box ends at
// (320, 420). Scale applies last, about the pivot: 100 doubled around 500 gives 400..600.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    testing::Values(
        LayoutCase{"StretchInset",
                   Layout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}),
                   {{10, 20}, {990, 480}}},
        LayoutCase{"StretchShifted",
                   Layout({0, 0}, {1, 1}, {0.5f, 0.5f}, {5, -5}, {0, 0}),
                   {{5, -5}, {1005, 495}}},
        LayoutCase{"BottomLeftCorner",
                   Layout({0, 0}, {0, 0}, {0, 0}, {10, 5}, {100, 50}),
                   {{10, 5}, {110, 55}}},
        LayoutCase{"TopRightCorner",
                   Layout({1, 1}, {1, 1}, {1, 1}, {-10, -5}, {100, 50}),
                   {{890, 445}, {990, 495}}},
        LayoutCase{"TopLeftCorner",
                   Layout({0, 1}, {0, 1}, {0, 1}, {20, -20}, {300, 60}),
                   {{20, 420}, {320, 480}}},
        LayoutCase{"CentredPivotHalf",
                   Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {200, 100}),
                   {{450, 200}, {650, 300}}},
        LayoutCase{"PivotHalfAtACornerAnchor",
                   Layout({1, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {100, 40}),
                   {{950, -20}, {1050, 20}}},
        LayoutCase{
            "TopBar", Layout({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}), {{0, 420}, {1000, 500}}},
        LayoutCase{"ScaledAboutItsPivot",
                   Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {2, 2}),
                   {{400, 150}, {600, 350}}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(RectLayout, ChildrenOfAScaledParentScaleWithIt) {
    const RectPlacement root = RootPlacement({1000.0f, 500.0f}, {0.5f, 0.5f});
    const RectPlacement parent =
        Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0.5f, 0.5f})
            .PlaceIn(root);
    const UiRect child =
        Layout({1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 20}).PlaceIn(parent).CanvasRect();
    // The parent shows 100 x 50 around (500, 250); the child its top-right 20 x 10.
    EXPECT_EQ(child, (UiRect{{530, 265}, {550, 275}}));
}

class RectTransformTest : public WidgetTest {};

TEST_F(RectTransformTest, StretchMarginsReadBackAsOffsets) {
    UiImage& image = CreateImage(Root(), "Image", UiStyle::panel);
    RectTransform& rect = RectTransform::Of(image.GetSceneObject());
    // The margins are left, bottom, right and top. On the fixture's 1920 x 1080 canvas the far
    // corner is (1920 - 30, 1080 - 40).
    rect.Stretch(10.0f, 20.0f, 30.0f, 40.0f);
    EXPECT_EQ(rect.CanvasRect(), (UiRect{{10, 20}, {1890, 1040}}));
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(10.0f, 20.0f));
    // Measured from the parent's top-right corner, so a margin inwards is negative.
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(-30.0f, -40.0f));
}

TEST_F(RectTransformTest, PivotLandsOnAScreenPointUnderAScaledParent) {
    UiImage& panel = CreatePanel(Root(), "Panel");
    // At half scale a local step covers half as much of the screen, so a setter that ignored the
    // parent's scale would miss the point.
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    UiImage& bubble = CreateImage(panel.GetTransform(), "Bubble", UiStyle::white);
    RectTransform& rect = RectTransform::Of(bubble.GetSceneObject());
    rect.SetPivotScreenPosition({300.0f, 200.0f});
    // The centre stands for the pivot here, so this relies on a new image having its pivot in the
    // middle.
    EXPECT_NEAR(rect.ScreenRect().Center().x, 300.0f, 1e-3f);
    EXPECT_NEAR(rect.ScreenRect().Center().y, 200.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
