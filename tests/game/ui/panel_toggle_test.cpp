// Sliding a panel out of view and back with its tab.
#include "game/ui/panel_toggle.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "tests/game/ui/hud_fixture.h"

namespace game {
namespace {

using testing::HudFixture;

// Checks a sliding panel by its position, its tab's icon and its animation state. PanelToggleTest
// builds a bare panel and tab around a PanelToggle and keeps pointers to what the toggle changes;
// the tests then call Toggle, advance game time and compare. The last test uses HudFixture
// directly, because it needs the real HUD and a click sent through the event system.
class PanelToggleTest : public HudFixture {
protected:
    // Must run before panel or icon is used, since both stay null until then.
    PanelToggle& AddToggle(const bool startVisible) {
        engine::SceneObject& panelObject = game.Scene().CreateObject("Panel");
        panel = &engine::RectTransform::Of(panelObject);
        panel->SetAnchoredPosition({100.0f, 50.0f});
        engine::SceneObject& tab = game.Scene().CreateObject("Tab");
        icon = &tab.AddComponent<engine::UiImage>();
        PanelToggle::Setup setup;
        setup.panel = panel;
        setup.slideOffset = {400.0f, 0.0f};
        setup.startVisible = startVisible;
        setup.toggleImage = icon;
        setup.visibleIcon = {engine::Texture::Solid({1, 1, 1, 1})};
        setup.hiddenIcon = {engine::Texture::Solid({0, 0, 0, 1})};
        // The sprites are copied before setup is moved into the component, as its contents cannot
        // be relied on afterwards.
        shownIcon = setup.visibleIcon;
        hiddenIcon = setup.hiddenIcon;
        return tab.AddComponent<PanelToggle>(std::move(setup));
    }

    engine::RectTransform* panel = nullptr;
    engine::UiImage* icon = nullptr;
    engine::UiSprite shownIcon;
    engine::UiSprite hiddenIcon;
};

TEST_F(PanelToggleTest, ToggleSlidesOutAndBackWithItsIcon) {
    PanelToggle& toggle = AddToggle(true);
    EXPECT_EQ(icon->Sprite().texture, shownIcon.texture);

    toggle.Toggle();
    EXPECT_FALSE(toggle.IsPanelVisible());
    EXPECT_TRUE(toggle.IsAnimating());
    EXPECT_EQ(icon->Sprite().texture, hiddenIcon.texture);
    game.Advance(0.25f);
    // Part-way out: between the start at 100 and the end at 100 - 400 = -300.
    EXPECT_GT(panel->AnchoredPosition().x, -300.0f);
    EXPECT_LT(panel->AnchoredPosition().x, 100.0f);
    game.Advance(0.3f);
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().x, -300.0f);
    EXPECT_FALSE(toggle.IsAnimating());

    toggle.Toggle();
    game.Advance(0.55f);
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().x, 100.0f);
    EXPECT_EQ(icon->Sprite().texture, shownIcon.texture);
}

TEST_F(PanelToggleTest, TogglingMidSlideReversesFromWhereThePanelIs) {
    PanelToggle& toggle = AddToggle(true);
    toggle.Toggle();
    game.Advance(0.25f);
    const float midway = panel->AnchoredPosition().x;

    toggle.Toggle();
    game.Advance(0.55f);

    EXPECT_TRUE(toggle.IsPanelVisible());
    // The way back adds the whole offset to the turning point, so a turn at x = -100 would end at
    // 300.
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().x, midway + 400.0f);
}

TEST_F(PanelToggleTest, PanelStartingHiddenMovesByTheOffset) {
    const PanelToggle& toggle = AddToggle(false);
    EXPECT_FALSE(toggle.IsPanelVisible());
    // A panel that starts hidden is displaced at once by 100 + 400 = 500, with no time advanced.
    EXPECT_FLOAT_EQ(panel->AnchoredPosition().x, 500.0f);
    EXPECT_EQ(icon->Sprite().texture, hiddenIcon.texture);
}

TEST_F(HudFixture, TabOfTheStatusPanelSlidesItOffScreenAndKeepsItselfInReach) {
    StartHud(ControlMode::Mobile);
    engine::SceneObject& stats = *game.Scene().Find("Stats");
    engine::SceneObject& tab = stats.GetTransform().Find("StatsTab")->GetSceneObject();
    events.Click(CentreOf(tab));
    game.Advance(0.6f);

    Arrange();
    const engine::UiRect panelRect = engine::RectTransform::Of(stats).ScreenRect();
    const engine::UiRect tabRect = engine::RectTransform::Of(tab).ScreenRect();
    // The panel's right edge has passed the screen's left edge, while the tab's left edge has not.
    EXPECT_LE(panelRect.max.x, 0.0f);
    EXPECT_GE(tabRect.min.x, 0.0f);
    EXPECT_FALSE(tab.GetComponent<PanelToggle>()->IsPanelVisible());
}

}  // namespace
}  // namespace game
