/*
 * Ties a TweenCore to the frame loop and to a process-wide current manager. Updates and kills pass
 * through to the core, and the Create methods wrap the ids it returns in handles. Those handles
 * refer to the core weakly, so the manager's own pointer is what keeps it alive between calls.
 */
#include "engine/tween/tween_manager.h"

#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "engine/scene/frame_loop.h"
#include "engine/tween/tween_core.h"

namespace engine {
namespace {

// Not owning: each constructor points it at the new manager, and the destructor clears it only if
// it still points there.
TweenManager* current = nullptr;

TweenManager& StandIn() {
    // Made on first need: code that tweens before the game has a manager does no harm.
    static TweenManager standIn;
    return standIn;
}

}  // namespace

TweenManager::TweenManager() : core(std::make_shared<TweenCore>()) {
    current = this;
    if (FrameLoop* const loop = FrameLoop::Current())
        Attach(*loop);
}

TweenManager::TweenManager(FrameLoop& loop) : core(std::make_shared<TweenCore>()) {
    current = this;
    Attach(loop);
}

// The loop's callback captures this, so it is dropped first. Close then kills every state, which
// matters when a call further up the stack still holds the core: its loop finds nothing left
// alive.
TweenManager::~TweenManager() {
    work.Reset();
    core->Close();
    if (current == this)
        current = nullptr;
}

TweenManager& TweenManager::Current() {
    if (current != nullptr)
        return *current;
    // A static initialiser runs once, so the warning is logged a single time however often this is
    // reached.
    static const bool warned = [] {
        Log::Warning("No TweenManager is alive; tweens made now will not run");
        return true;
    }();
    static_cast<void>(warned);
    TweenManager& standIn = StandIn();
    // The stand-in made itself current; it must not hide a manager made later.
    if (current == &standIn)
        current = nullptr;
    return standIn;
}

void TweenManager::Attach(FrameLoop& loop) {
    work = loop.AddWork(FramePhase::Tweens, [this](const float gameSeconds) {
        Update(gameSeconds, Time::UnscaledDeltaTime());
    });
}

void TweenManager::Detach() {
    work.Reset();
}

void TweenManager::Update(const float gameSeconds, const float realSeconds) {
    // Held: a callback may destroy this manager mid-update.
    const std::shared_ptr<TweenCore> running = core;
    running->Update(gameSeconds, realSeconds);
}

// Completing runs callbacks that may destroy this manager; the local pointer lets KillTarget
// finish its loop and return the count.
int TweenManager::Kill(const void* targetKey, const bool complete) {
    const std::shared_ptr<TweenCore> running = core;
    return running->KillTarget(targetKey, complete);
}

void TweenManager::KillAll(const bool complete) {
    const std::shared_ptr<TweenCore> running = core;
    running->KillAll(complete);
}

// Runs no callbacks, so the core needs no extra hold here.
int TweenManager::RunningCount() const {
    return core->RunningCount();
}

Tween TweenManager::Create(ValueTrack track, const float seconds, TweenTarget target) {
    const TweenId id = core->CreateTween(std::move(track), seconds, std::move(target));
    return Tween(core, id.slot, id.generation);
}

Sequence TweenManager::CreateSequence() {
    const TweenId id = core->CreateSequence();
    return Sequence(core, id.slot, id.generation);
}

}  // namespace engine
