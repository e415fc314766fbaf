// AnimationSystem: advances every enabled Animator once a frame, in the frame loop's
// Animation phase (after tweens, before late updates), by the scaled frame time. One exists
// per game; Animators join the newest system alive when they are enabled and leave when
// disabled. Tests may make their own and step it with Update. Main thread only.
#pragma once

#include <vector>

#include "engine/scene/event.h"

namespace engine {

class Animator;
class FrameLoop;

class AnimationSystem {
public:
    AnimationSystem();  // attached to FrameLoop::Current() if any
    explicit AnimationSystem(FrameLoop& loop);
    // Its Animators stop advancing (they keep their pose).
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // The newest system alive, or null.
    static AnimationSystem* Current();

    void Attach(FrameLoop& loop);
    void Detach();
    // Advances every member by this much game time [s, >= 0], in the order they joined.
    void Update(float seconds);
    int AnimatorCount() const;

private:
    friend class Animator;
    void Join(Animator& animator);
    void Leave(Animator& animator);

    std::vector<Animator*> animators;  // null where one left during an update
    Subscription work;
    bool updating = false;
    bool left = false;
};

}  // namespace engine
