// The settings window on its own: the decibels of a linear volume, and the fullscreen
// switch handed in by the app (a recorder stands in for the window here; the scenarios
// in tests/apps play the window in the real game).
#include "game/frontend/settings_window.h"

#include <gtest/gtest.h>

#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "engine/ui/toggle.h"
#include "game/frontend/display_mode.h"
#include "game/frontend/player_preferences.h"
#include "game/frontend/settings_window_layout.h"
#include "tests/support/headless_game.h"

namespace game {
namespace {

TEST(VolumeToDecibelsTest, FollowsTwentyLogTenWithSilenceAtZero) {
    const struct {
        float volume;
        float decibels;
    } cases[] = {{1.0f, 0.0f},   {0.8f, -1.938f}, {0.5f, -6.021f},
                 {0.1f, -20.0f}, {0.01f, -40.0f}, {0.0f, -80.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(VolumeToDecibels(c.volume), c.decibels, 0.001f) << c.volume;
}

class RecordedDisplay : public IDisplayMode {
public:
    bool IsFullscreen() const override { return fullscreen; }
    void SetFullscreen(const bool value) override {
        fullscreen = value;
        ++changes;
    }
    bool fullscreen = false;
    int changes = 0;
};

TEST(SettingsWindowTest, FullscreenFollowsTheToggleAndTheToggleFollowsTheWindow) {
    testing_support::HeadlessGame game;
    RecordedDisplay display;
    engine::SceneObject& panel = game.Scene().CreateObject("SettingsWindow");
    SettingsWindow& window = BuildSettingsWindow(panel, false, &display);
    game.Step(1);
    engine::Toggle& toggle = *window.Parts().fullscreenToggle.Get();

    window.Open();
    EXPECT_FALSE(toggle.IsOn());
    toggle.SetIsOn(true);
    EXPECT_TRUE(display.fullscreen);
    EXPECT_EQ(engine::Settings::GetInt(PlayerPreferences::FullscreenKey, -1), 1);

    // F11 left fullscreen behind the window's back: opened again, it shows and stores that.
    window.Close();
    display.fullscreen = false;
    window.Open();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(engine::Settings::GetInt(PlayerPreferences::FullscreenKey, -1), 0);
    EXPECT_EQ(display.changes, 1);
    game.Scene().Clear();
}

}  // namespace
}  // namespace game
