// TweenTarget: what a tween works on, for killing by target and for stopping safely.
// The key is only compared, never read through; the token is the target's
// Object::LifetimeToken(), and a tween whose token has expired ends silently before it
// would touch the target again.
#pragma once

#include <memory>

namespace engine {

struct TweenTarget {
    const void* key = nullptr;        // matched by KillTweens(key); null: no target
    std::weak_ptr<const void> token;  // empty: not guarded

    // The target of a tween on an object or component: keyed by its address.
    template <class T>
    static TweenTarget Of(const T& object) {
        return {static_cast<const void*>(&object), object.LifetimeToken()};
    }
};

}  // namespace engine
