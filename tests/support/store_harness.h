// StoreHarness: the store as a start of the game assembles it — the real HUD, the audio
// manager on the loopback output, physics, scripted input fed to the world and the HUD, and
// in-memory statistics — for scenario tests to derive from. Header only: it stands above the game,
// which the support library does not link.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/online/main_thread_queue.h"
#include "engine/online/memory_database.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/settings.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_input_feed.h"
#include "game/content/sound_bank.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/player/player_controller.h"
#include "game/services/house_ad_card.h"
#include "game/services/online_services.h"
#include "game/ui/action_blocking.h"
#include "game/wiring/store_assembly.h"
#include "tests/support/headless_game.h"

namespace testing_support {

class StoreHarness : public ::testing::Test {
protected:
    explicit StoreHarness(const std::uint32_t seed = 12345) : game(seed) {
        engine::Screen::SetSize(1920, 1080);
        world.Attach(game.Loop());
        auto backend = std::make_unique<engine::ScriptedInputBackend>();
        script = backend.get();
        input = std::make_unique<engine::InputSystem>(game.Loop(), std::move(backend));
        // The interface reads the input after it was polled, so the feed comes second.
        uiInput = std::make_unique<engine::UiInputFeed>(game.Loop(), events);
        engine::Settings::SetString("Language", "English");
        engine::Settings::SetInt("Login", 1);  // a returning player: no first-run panels
        library.Hooks().OnStore([this](const game::StoreScene& built) { store = built; });
        online.statistics = engine::OpenMemoryDatabase(queue.Poster());
    }
    ~StoreHarness() override {
        game::ActionBlocking::SetSource({});
        game.Scene().Clear();
        world.Detach();
    }

    // Names the assembled store as build index 1, once per test.
    void InstallOnce(game::StoreGameOptions options) {
        if (installed)
            return;
        game::InstallStoreGame(game.Scene(), library, sounds, online, std::move(options));
        installed = true;
    }

    // Stands the player `distance` in front of a point, facing it, and looks at it through
    // the look axis (the mouse on the desktop, the drag axis on touch).
    void AimAt(const glm::vec3& target, const glm::vec3& standFrom, const float distance = 1.2f) {
        glm::vec3 away = standFrom;
        away.y = 0.0f;
        away = glm::normalize(away);
        glm::vec3 at = target + away * distance;
        at.y = 0.0f;
        const float yaw = glm::degrees(std::atan2(-away.x, -away.z));
        player->GetTransform().SetPosition(at);
        player->GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        const float eye = store.player.cameraPivot->GetTransform().Position().y;
        const float pitch = glm::degrees(std::atan2(eye - target.y, distance));
        const float lookY = -(pitch - player->RotationX()) / player->lookSpeed;
        if (player->IsMobileControl()) {
            engine::Input::SetVirtualAxis("Look Y", lookY);
            game.Step(1);
            engine::Input::SetVirtualAxis("Look Y", 0.0f);
            game.Step(1);
        } else {
            script->AtFrame(script->Frame() + 1).MoveMouse({0.0f, -10.0f * lookY});
            game.Step(2);
        }
    }

    // A full-screen ad stops the game until it is closed: closes it as a player does, once
    // it can be closed (a few real seconds after it came up).
    void CloseAnyAd() {
        game::HouseAdCard* card = game.Scene().FindObjectOfType<game::HouseAdCard>();
        if (card && card->CanClose())
            card->Close();
    }

    HeadlessGame game;
    engine::PhysicsWorld world;
    std::unique_ptr<engine::InputSystem> input;
    engine::ScriptedInputBackend* script = nullptr;
    engine::AudioSystem audio{engine::AudioDevice::OpenLoopback(), game.Loop()};
    engine::MainThreadQueue queue{game.Loop()};
    game::OnlineServices online{queue.Poster()};
    engine::EventSystem events;
    std::unique_ptr<engine::UiInputFeed> uiInput;     // pointer and keys reach the HUD
    game::SoundBank sounds{game::MusicMode::Silent};  // no sound device: nobody hears it
    game::TemplateLibrary library{game::TemplateCatalog::Load()};
    bool installed = false;
    game::StoreScene store;
    game::PlayerController* player = nullptr;
};

}  // namespace testing_support
