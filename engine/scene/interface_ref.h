// InterfaceRef<I>: a non-owning handle to the implementation of an interface that reads as
// null once the implementing scene object or component is destroyed, so that a piece
// handed a collaborator at assembly never calls into one that is gone. An implementation
// that is not a scene object (a library, a test's fake) is held unguarded and must
// outlive every holder.
#pragma once

#include <concepts>
#include <memory>

#include "engine/scene/object.h"

namespace engine {

template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    // Guarded by the implementer's lifetime.
    template <class C>
    requires std::derived_from<C, Object> && std::derived_from<C, I> InterfaceRef(C& implementer)
        : target(&implementer), token(implementer.LifetimeToken()), guarded(true) {}

    // An implementer that outlives every holder [not a scene object].
    static InterfaceRef Unguarded(I& implementer) {
        InterfaceRef ref;
        ref.target = &implementer;
        return ref;
    }

    // The implementation, or null once it is destroyed (or was never given).
    I* Get() const { return guarded && token.expired() ? nullptr : target; }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    I* target = nullptr;
    std::weak_ptr<const void> token;
    bool guarded = false;
};

}  // namespace engine
