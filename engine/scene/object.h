// Base of everything that lives in a scene (scene objects and components): a lifetime
// token that every Ref<T> to it watches, so that a reference reads empty once the
// object is gone.
#pragma once

#include <memory>

namespace engine {

class Object {
public:
    Object() : lifetime(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The token a Ref<T> watches; it expires when the object is removed.
    std::weak_ptr<const void> LifetimeToken() const { return lifetime; }
    // Whether Scene::Destroy was asked for it (it still exists until the frame ends).
    bool IsDestroyPending() const { return destroyPending; }

protected:
    // Called by the scene just before removal: every Ref to this object reads empty now.
    void EndLifetime() { lifetime.reset(); }

private:
    friend class Scene;
    friend class SceneObject;
    std::shared_ptr<const void> lifetime;
    bool destroyPending = false;
};

}  // namespace engine
