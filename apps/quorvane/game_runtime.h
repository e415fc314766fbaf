// GameRuntime: everything the game runs on, put together once — the scene and its frame
// loop, tweens, animation, physics, sound, drawing, the interface and (once given) input.
// The windowed game and the headless runs build the same runtime; only the backends differ
// (GL or null drawing, a sound device or silence, SDL or scripted input).
#pragma once

#include <memory>

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_backend.h"
#include "engine/input/input_system.h"
#include "engine/online/main_thread_queue.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_input_feed.h"
#include "engine/ui/ui_layer.h"
#include "engine/ui/ui_renderer.h"
#include "game/content/sound_bank.h"
#include "game/services/online_services.h"

namespace game {

struct RuntimeBackends {
    std::unique_ptr<engine::RenderBackend> render;  // null: draw nothing
    std::unique_ptr<engine::UiRenderer> ui;         // null: lay out, draw nothing
    engine::AudioDevice audio = engine::AudioDevice::OpenNull();
};

class GameRuntime {
public:
    explicit GameRuntime(RuntimeBackends backends);
    // The scene goes first, so that no component outlives the systems it is part of.
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    // Input polls in the loop's input phase from now on.
    void AttachInput(std::unique_ptr<engine::InputBackend> backend);

    engine::Scene& Scene() { return scene; }
    engine::FrameLoop& Loop() { return loop; }
    engine::PhysicsWorld& Physics() { return physics; }
    engine::AudioSystem& Audio() { return audio; }
    engine::Renderer& Renderer() { return renderer; }
    engine::EventSystem& Events() { return events; }
    const SoundBank& Sounds() const { return sounds; }
    // The ad network and the statistics store; their completions come back on this loop.
    OnlineServices& Online() { return online; }

private:
    engine::Scene scene;
    engine::FrameLoop loop{scene};
    engine::MainThreadQueue mainThread{loop};
    engine::TweenManager tweens{loop};
    engine::AnimationSystem animation{loop};
    engine::PhysicsWorld physics;
    engine::AudioSystem audio;
    engine::Renderer renderer;
    engine::EventSystem events;
    std::unique_ptr<engine::InputSystem> input;
    std::unique_ptr<engine::UiInputFeed> inputFeed;
    engine::UiLayer ui;
    SoundBank sounds;
    OnlineServices online{mainThread.Poster()};
};

}  // namespace game
