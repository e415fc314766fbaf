/*
 * Checks how a canvas fits itself to the screen size and in which order active root canvases are
 * listed. Tests change the size through Screen::SetSize and read the canvas or a widget's
 * rectangle straight afterwards, with no layout call in between.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_image.h"
#include "tests/engine/ui/widget_fixture.h"

namespace engine {
namespace {

struct ScreenCase {
    int width;
    int height;
    float scale;
    glm::vec2 canvasSize;
};

class CanvasScalingTest : public WidgetTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScalingTest, ScalesFromTheReferenceResolution) {
    const ScreenCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas.Size().x, c.canvasSize.x, 0.5f);
    EXPECT_NEAR(canvas.Size().y, c.canvasSize.y, 0.5f);
}

// For 2560x1080 the width ratio is 4/3 and the height ratio is 1. They blend to sqrt(4/3) =
// 1.1547, not to their plain mean of 1.1667, and dividing the screen by that gives about 2217 by
// 935.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalingTest,
                         testing::Values(ScreenCase{1920, 1080, 1.0f, {1920, 1080}},
                                         ScreenCase{1280, 720, 2.0f / 3.0f, {1920, 1080}},
                                         ScreenCase{3840, 2160, 2.0f, {1920, 1080}},
                                         // Wider than 16:9: halfway between width and height.
                                         ScreenCase{2560, 1080, 1.1547f, {2217, 935}}));

TEST_F(CanvasScalingTest, ACornerWidgetKeepsItsProportionsAt1280x720) {
    // The badge hangs from the top right corner, 30 units in. ScreenRect counts y from the top: x
    // runs from 1920 - 30 - 300 = 1590 to 1890, and y from 30 to 120. At 1280x720 each edge is
    // multiplied by 2/3, so 1590 becomes 1060.
    UiImage& badge = CreateImage(Root(), "Badge", UiStyle::accent);
    RectTransform::Of(badge.GetSceneObject())
        .Place({1.0f, 1.0f}, {300.0f, 90.0f}, {-30.0f, -30.0f});

    EXPECT_EQ(RectTransform::Of(badge.GetSceneObject()).ScreenRect(),
              (UiRect{{1590, 30}, {1890, 120}}));
    Screen::SetSize(1280, 720);
    const UiRect small = RectTransform::Of(badge.GetSceneObject()).ScreenRect();
    EXPECT_NEAR(small.min.x, 1060.0f, 1e-3f);
    EXPECT_NEAR(small.min.y, 20.0f, 1e-3f);
    EXPECT_NEAR(small.max.x, 1260.0f, 1e-3f);
    EXPECT_NEAR(small.max.y, 80.0f, 1e-3f);
}

// The overlay is created before the one that goes under, so creation order alone would fail here.
// The fixture's own canvas sorts between -1 and 5.
TEST_F(CanvasScalingTest, CanvasesDrawAndAreHitInSortOrder) {
    Canvas& overlay = CreateCanvas(scene, "Overlay", 5);
    Canvas& under = CreateCanvas(scene, "Under", -1);
    const std::vector<Canvas*> order = Canvas::ActiveRootCanvases();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &under);
    EXPECT_EQ(order[1], &canvas);
    EXPECT_EQ(order[2], &overlay);

    overlay.GetSceneObject().SetActive(false);
    EXPECT_EQ(Canvas::ActiveRootCanvases().size(), 2u);
}

}  // namespace
}  // namespace engine
