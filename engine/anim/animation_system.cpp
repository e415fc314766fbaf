/*
 * Steps the joined animators in order from a callback in the frame loop's Animation phase. Join
 * and Leave keep the list and each animator's back pointer in agreement. While Update runs the
 * list does not shrink: a leaving entry is set to null and swept out after the loop, and a joining
 * one is appended and stepped in the same pass.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/scene/frame_loop.h"

namespace engine {
namespace {

AnimationSystem* current = nullptr;

}  // namespace

AnimationSystem::AnimationSystem() {
    current = this;
    if (FrameLoop* const loop = FrameLoop::Current())
        Attach(*loop);
}

AnimationSystem::AnimationSystem(FrameLoop& loop) {
    current = this;
    Attach(loop);
}

AnimationSystem::~AnimationSystem() {
    work.Reset();
    for (Animator* animator : animators) {
        // Without this, the animator's destructor or OnDisable would call Leave on a system that
        // is gone.
        if (animator != nullptr)
            animator->system = nullptr;
    }
    if (current == this)
        current = nullptr;
}

AnimationSystem* AnimationSystem::Current() {
    return current;
}

void AnimationSystem::Attach(FrameLoop& loop) {
    work = loop.AddWork(FramePhase::Animation, [this](const float seconds) { Update(seconds); });
}

void AnimationSystem::Detach() {
    work.Reset();
}

void AnimationSystem::Update(const float seconds) {
    // An event handler that calls Update again returns here, so the list is not swept under the
    // outer loop.
    if (updating)
        return;
    updating = true;
    // By index: an event handler may enable another animator, which joins at the end.
    for (std::size_t i = 0; i < animators.size(); ++i) {
        if (Animator* const animator = animators[i])
            animator->Update(seconds);
    }
    updating = false;
    if (left) {
        std::erase(animators, nullptr);
        left = false;
    }
}

int AnimationSystem::AnimatorCount() const {
    return static_cast<int>(std::count_if(animators.begin(), animators.end(),
                                          [](const Animator* a) { return a != nullptr; }));
}

void AnimationSystem::Join(Animator& animator) {
    animator.system = this;
    animators.push_back(&animator);
}

void AnimationSystem::Leave(Animator& animator) {
    animator.system = nullptr;
    const auto at = std::find(animators.begin(), animators.end(), &animator);
    if (at == animators.end())
        return;
    // Erasing now would shift the later animators down and make the running loop skip one.
    if (updating) {
        *at = nullptr;
        left = true;
    } else {
        animators.erase(at);
    }
}

}  // namespace engine
