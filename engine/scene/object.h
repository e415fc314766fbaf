// Base of everything that lives in a scene (scene objects and components): a lifetime
// token that every Ref<T> to it watches, so that a reference reads empty once the
// object is gone.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

class Object {
public:
    Object() : lifetime(std::make_shared<char>(0)) {}
    virtual ~Object() {
        if (lifetime)
            endings.fetch_add(1, std::memory_order_relaxed);
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The token a Ref<T> watches; it expires when the object is removed.
    std::weak_ptr<const void> LifetimeToken() const { return lifetime; }
    // Whether Scene::Destroy was asked for it (it still exists until the frame ends).
    bool IsDestroyPending() const { return destroyPending; }
    // How many objects have ended so far: while it stays the same, every Ref reads as it
    // did, so a holder of many can skip looking at each of them.
    static std::uint64_t Endings() { return endings.load(std::memory_order_relaxed); }

protected:
    // Called by the scene just before removal: every Ref to this object reads empty now.
    void EndLifetime() {
        if (lifetime)
            endings.fetch_add(1, std::memory_order_relaxed);
        lifetime.reset();
    }

private:
    friend class Scene;
    friend class SceneObject;
    std::shared_ptr<const void> lifetime;
    bool destroyPending = false;
    inline static std::atomic<std::uint64_t> endings{0};
};

}  // namespace engine
