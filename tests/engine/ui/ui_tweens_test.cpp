/*
 * Drives UI tweens on a real panel, advancing a TweenManager by hand instead of through a frame
 * loop. The tests start tweens with free functions, step time by exact fractions of their length
 * and read the widget's values back.
 */
#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "tests/engine/ui/widget_fixture.h"

namespace engine {
namespace {

class UiTweensTest : public WidgetTest {
protected:
    void Step(float seconds, int steps) {
        for (int i = 0; i < steps; ++i)
            tweens.Update(seconds, seconds);
    }

    TweenManager tweens;
    // Declared before rect, which is looked up from the panel's scene object as the members
    // initialise in order.
    UiImage& panel = CreatePanel(Root(), "Panel");
    RectTransform& rect = RectTransform::Of(panel.GetSceneObject());
};

TEST_F(UiTweensTest, SlidesOfTheTwoAxesCombine) {
    rect.SetAnchoredPosition({100.0f, -400.0f});
    bool done = false;
    TweenAnchoredPositionY(rect, 0.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&done] {
        done = true;
    });
    // Both tweens write the same position, so either would undo the other if it wrote more than
    // its own axis.
    TweenAnchoredPositionX(rect, 0.0f, 0.5f).SetEase(Ease::Linear);
    Step(0.25f, 1);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, -200.0f);
    Step(0.25f, 1);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0.0f));
    EXPECT_TRUE(done);
}

TEST_F(UiTweensTest, FadesAreKilledByTheirWidgetAndEndSilentlyWhenItIsGone) {
    CanvasGroup& group = panel.GetSceneObject().AddComponent<CanvasGroup>();
    TweenFade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    TweenFade(panel, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f, 1);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    // The target's address is the key: the panel's fade is not counted and runs on.
    EXPECT_EQ(KillTweens(&group), 1);

    scene.Destroy(panel.GetSceneObject());
    scene.RunCleanup();
    Step(0.5f, 2);  // the image's fade must not touch the destroyed image
    EXPECT_EQ(tweens.RunningCount(), 0);
}

}  // namespace
}  // namespace engine
