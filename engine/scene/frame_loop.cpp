/*
 * Runs one frame of the engine by raising phase events and calling scene passes in a fixed order.
 * Other systems subscribe to phases through AddWork, while the scene hooks and routines are called
 * directly between them. The order matters: starts precede physics and updates, and cleanup comes
 * last, so objects destroyed during a frame stay allocated until its end. Leftover physics time is
 * carried from frame to frame in fixedAccumulator.
 */
#include "engine/scene/frame_loop.h"

#include <algorithm>

#include "engine/platform/time.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

FrameLoop* currentLoop = nullptr;
// A long stall (a breakpoint, a slow load) must not turn into a burst of physics steps.
constexpr float maxFrameSeconds = 0.25f;
constexpr int maxStepsPerFrame = 13;

}  // namespace

FrameLoop::FrameLoop(Scene& scene) : scene(&scene) {
    currentLoop = this;
}

FrameLoop::~FrameLoop() {
    // A newer loop may have taken over as current; it must stay registered when an older one ends.
    if (currentLoop == this)
        currentLoop = nullptr;
}

FrameLoop* FrameLoop::Current() {
    return currentLoop;
}

Subscription FrameLoop::AddWork(const FramePhase phase, std::function<void(float)> work) {
    return phases[static_cast<int>(phase)].Subscribe(std::move(work));
}

void FrameLoop::RunFrame(const float unscaledSeconds) {
    Time::BeginFrame(std::clamp(unscaledSeconds, 0.0f, maxFrameSeconds));
    const float dt = Time::DeltaTime();

    phases[static_cast<int>(FramePhase::Input)].Raise(Time::UnscaledDeltaTime());
    scene->RunStarts();
    RunPhysics();
    scene->RunUpdates();
    RoutineScheduler::ResumeUpdate();
    phases[static_cast<int>(FramePhase::Tweens)].Raise(dt);
    phases[static_cast<int>(FramePhase::Animation)].Raise(dt);
    scene->RunLateUpdates();
    phases[static_cast<int>(FramePhase::Render)].Raise(Time::UnscaledDeltaTime());
    RoutineScheduler::ResumeEndOfFrame();
    scene->RunCleanup();
}

void FrameLoop::RunPhysics() {
    constexpr float step = Time::FixedDeltaTime();
    fixedAccumulator += Time::DeltaTime();
    int steps = 0;
    // The tolerance keeps 50 frames of 0.02 s from losing a step to rounding.
    while (fixedAccumulator + 1e-6 >= step && steps < maxStepsPerFrame) {
        phases[static_cast<int>(FramePhase::Physics)].Raise(step);
        fixedAccumulator -= step;
        ++steps;
    }
    // With a 0.02 s step, 0.25 s from an empty accumulator runs 12 steps, leaving 0.01 and an
    // alpha of 0.5. When the step cap ends the loop, any backlog beyond one step is dropped. The
    // lower bound removes the tiny negative remainder the tolerance can leave.
    fixedAccumulator = std::clamp(fixedAccumulator, 0.0, static_cast<double>(step));
    fixedAlpha = static_cast<float>(fixedAccumulator / step);
}

void FrameLoop::NotifyPause(const bool paused) {
    scene->NotifyPause(paused);
}

void FrameLoop::RequestQuit() {
    if (quitRequested)
        return;
    // Set before the hooks run, so a component that requests quit from its own quit hook does not
    // notify everyone again.
    quitRequested = true;
    scene->NotifyQuit();
}

}  // namespace engine
