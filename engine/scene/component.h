// Component: a piece of behaviour on a scene object. The scene calls its hooks in the
// order of the frame (see frame_loop.h):
//   OnCreate  once, when the component exists on an active object (or when its object is
//             first activated);
//   OnEnable  after OnCreate and whenever it becomes active and enabled again;
//   OnStart   once, before its first OnUpdate, in the frame after it was enabled;
//   OnUpdate / OnLateUpdate  every frame while active and enabled;
//   OnDisable when disabled, deactivated, or about to be destroyed while enabled;
//   OnDestroy once, when it is removed at the end of the frame it was destroyed in.
// Physics and pointer hooks are raised by those subsystems; the application hooks by
// the frame loop. Timed routines started here stop when its object is deactivated or
// the component is destroyed; disabling the component alone leaves them running.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/scene/object.h"

namespace engine {

class SceneObject;
class Transform;
class Scene;
class Collider;
struct Contact;
struct PointerEvent;
class Routine;
class RoutineHandle;
class RoutineRunner;

class Component;

// Whether a component type overrides a per-frame hook: a type that does not names the base's.
template <class T>
inline constexpr bool hasOwnUpdate = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
template <class T>
inline constexpr bool hasOwnLateUpdate =
    !std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;

class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject& GetSceneObject() const { return *owner; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy: the hooks run.
    bool IsActiveAndEnabled() const;

    // Starts a timed routine owned by this component; it runs at once up to its first
    // wait. Refused (empty handle, error in the log) while its object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // --- lifecycle hooks ---
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // --- physics hooks ---
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnContact(const Contact& /*contact*/) {}

    // --- pointer hooks (widgets) ---
    virtual void OnPointerEnter(const PointerEvent& /*event*/) {}
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    virtual void OnPointerExit(const PointerEvent& /*event*/) {}
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}

    // --- application hooks ---
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Raised after its object's layer changed, for components that mirror it (colliders).
    virtual void OnLayerChanged() {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner = nullptr;
    std::unique_ptr<RoutineRunner> routines;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    // Its type has an OnUpdate / OnLateUpdate of its own; the scene calls no other.
    bool hasUpdate = true;
    bool hasLateUpdate = true;
    std::size_t liveSlot = static_cast<std::size_t>(-1);  // its place in the scene's list of all
};

}  // namespace engine
