// BusyStore: the busy store as its assembly builds it, headless, for the store's
// benchmarks: every expansion room bought and room for 40 customers at once, 3,000 items on
// wide shelves in both rooms, the navigation surface rebuilt and the sign open. It owns the
// headless game, physics, scripted input, the loopback audio and in-memory statistics.
#pragma once

#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/online/main_thread_queue.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/event_system.h"
#include "game/content/sound_bank.h"
#include "game/content/template_library.h"
#include "game/services/online_services.h"
#include "tests/support/headless_game.h"

namespace game {
class CheckoutCounter;
class DataManager;
class StoreManager;
}  // namespace game

namespace store_bench {

inline constexpr int customerTarget = 40;
inline constexpr int itemTarget = 3000;

class BusyStore {
public:
    BusyStore();
    ~BusyStore();
    BusyStore(const BusyStore&) = delete;
    BusyStore& operator=(const BusyStore&) = delete;

    // Keeps the crowd at forty and the line moving without a cashier: the sale at the
    // counter is skipped, so that a frame costs what the crowd costs.
    void Tend();

    testing_support::HeadlessGame game{99};
    engine::PhysicsWorld world;
    std::unique_ptr<engine::InputSystem> input = std::make_unique<engine::InputSystem>(
        game.Loop(), std::make_unique<engine::ScriptedInputBackend>());
    engine::AudioSystem audio{engine::AudioDevice::OpenLoopback(), game.Loop()};
    engine::MainThreadQueue queue{game.Loop()};
    game::OnlineServices online{queue.Poster()};
    engine::EventSystem events;
    game::SoundBank sounds;
    game::TemplateLibrary library{game::TemplateCatalog::Load()};
    game::DataManager* data = nullptr;
    game::StoreManager* manager = nullptr;
    game::CheckoutCounter* counter = nullptr;
    int stocked = 0;  // items on the shelves once furnished

private:
    void Furnish();
};

}  // namespace store_bench
