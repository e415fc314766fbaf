// The store scene's HUD in a headless game on a 1920 x 1080 screen, with scripted keys
// and an event system for taps, in the control mode a test asks for.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input_system.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "game/ui/action_blocking.h"
#include "game/ui/hud_layout.h"
#include "game/ui/ui_manager.h"
#include "tests/support/headless_game.h"

namespace game::testing {

class HudFixture : public ::testing::Test {
protected:
    HudFixture() {
        engine::Screen::SetSize(1920, 1080);
        auto backend = std::make_unique<engine::ScriptedInputBackend>();
        script = backend.get();
        input = std::make_unique<engine::InputSystem>(game.Loop(), std::move(backend));
    }
    ~HudFixture() override {
        ActionBlocking::SetSource({});
        game.Scene().Clear();
    }

    UIManager& StartHud(const ControlMode mode, HudOptions options = {}) {
        options.controlMode = mode;
        hud = &CreateHud(game.Scene(), std::move(options));
        game.Step(1);
        return *hud;
    }

    // A key goes down (or up) at the start of the next frame, which then runs.
    void KeyDown(const engine::KeyCode key, const float frameSeconds = 0.02f) {
        script->AtFrame(script->Frame() + 1).KeyDown(key);
        game.Step(1, frameSeconds);
    }
    void KeyUp(const engine::KeyCode key, const float frameSeconds = 0.02f) {
        script->AtFrame(script->Frame() + 1).KeyUp(key);
        game.Step(1, frameSeconds);
    }
    void Press(const engine::KeyCode key) {
        KeyDown(key);
        KeyUp(key);
    }

    // Lays out the canvas as drawing would, so that rows have placed their controls.
    static void Arrange() {
        engine::UiDrawList list;
        engine::BuildUiDrawList(list);
    }
    // Where a widget's centre is on the screen [px from the top-left].
    static glm::vec2 CentreOf(engine::SceneObject& widget) {
        Arrange();
        return engine::RectTransform::Of(widget).ScreenRect().Center();
    }

    testing_support::HeadlessGame game;
    engine::ScriptedInputBackend* script = nullptr;
    std::unique_ptr<engine::InputSystem> input;
    engine::EventSystem events;
    UIManager* hud = nullptr;
};

}  // namespace game::testing
