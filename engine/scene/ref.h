// Ref<T>: a non-owning handle to a scene object or component that reads as empty once
// its target has been destroyed. Every reference that can outlive its target is a Ref.
#pragma once

#include <memory>

#include "engine/scene/object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)
        : target(target), token(target ? target->LifetimeToken() : std::weak_ptr<const void>()) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or null once it is destroyed (or was never set).
    T* Get() const { return token.expired() ? nullptr : target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    // Same target, whether or not it still exists.
    bool operator==(const Ref& other) const { return target == other.target; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* target = nullptr;
    std::weak_ptr<const void> token;
};

}  // namespace engine
