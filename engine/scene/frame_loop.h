// FrameLoop: one frame of the game, in this order, on one thread:
//   1 Input             subsystems poll their devices
//   2 starts            components created since the last frame get OnStart
//   3 Physics           once per fixed step (Time::FixedDeltaTime) of accumulated game time
//   4 updates           OnUpdate
//   5 routines          timed routines waiting on time, frames or conditions resume
//   6 Tweens            value tweens advance
//   7 Animation         animation controllers advance and raise clip events
//   8 late updates      OnLateUpdate
//   9 Render            the frame is drawn (nothing is registered headless)
//  10 end of frame      routines waiting for the end of the frame resume
//  11 cleanup           destroyed objects are removed; a finished scene load activates
// Subsystems above the scene (input, physics, tweens, animation, rendering) add their
// work to the numbered phases with AddWork.
#pragma once

#include <functional>

#include "engine/scene/event.h"

namespace engine {

class Scene;

enum class FramePhase { Input, Physics, Tweens, Animation, Render, Count };

class FrameLoop {
public:
    explicit FrameLoop(Scene& scene);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // The loop of the running game (null when none runs).
    static FrameLoop* Current();

    // Adds work to a phase, run in the order added while the subscription lives.
    // Physics work runs once per fixed step and is given the step [s].
    [[nodiscard]] Subscription AddWork(FramePhase phase, std::function<void(float seconds)> work);

    // Runs one frame that lasted this many real seconds [Limit: >= 0; clamped to 0.25].
    void RunFrame(float unscaledSeconds);
    // How far drawing is between the last two physics steps [0, 1], for interpolation.
    float FixedStepAlpha() const { return fixedAlpha; }

    // The application lost (true) or regained (false) focus; raised to every component.
    void NotifyPause(bool paused);
    // A player's quit: the quit notification goes out now, then the loop reports done.
    void RequestQuit();
    bool QuitRequested() const { return quitRequested; }

    Scene& GetScene() const { return *scene; }

private:
    void RunPhysics();

    Scene* scene;
    Event<float> phases[static_cast<int>(FramePhase::Count)];
    double fixedAccumulator = 0.0;
    float fixedAlpha = 0.0f;
    bool quitRequested = false;
};

}  // namespace engine
