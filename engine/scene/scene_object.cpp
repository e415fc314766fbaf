/*
 * Turns changes in an object's active state into component hooks. The effective state,
 * activeInHierarchy, combines the object's own switch with its parent's state, and
 * PropagateActivation updates it over the tree before running EnterActive or LeaveActive.
 * Per-component flags record which hooks have run, so hooks that switch objects on or off in the
 * middle of a pass do not cause repeats. OnStart is not called here but queued with the scene.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/routine/routine.h"
#include "engine/scene/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene(&scene), name(std::move(name)), transform(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(const int newLayer) {
    // Out-of-range layers go to the nearest end, so 40 becomes 31 and -1 becomes 0.
    const int clamped = std::clamp(newLayer, 0, 31);
    if (clamped == layer)
        return;
    layer = clamped;
    for (std::size_t i = 0; i < components.size(); ++i)
        components[i]->OnLayerChanged();
}

void SceneObject::SetLayerRecursively(const int newLayer) {
    SetLayer(newLayer);
    // Copied, because an OnLayerChanged hook may change the child list during the walk.
    const std::vector<Transform*> children = transform.Children();
    for (Transform* child : children)
        child->GetSceneObject().SetLayerRecursively(newLayer);
}

void SceneObject::SetActive(const bool active) {
    if (activeSelf == active)
        return;
    // Under an inactive parent only this switch changes; the hooks wait until the parent becomes
    // active.
    activeSelf = active;
    PropagateActivation(ParentActive());
}

bool SceneObject::ParentActive() const {
    const Transform* parent = transform.Parent();
    // A root has no parent to hold it back, so it counts as having an active one.
    return parent == nullptr || parent->GetSceneObject().activeInHierarchy;
}

void SceneObject::ParentChanged() {
    PropagateActivation(ParentActive());
}

void SceneObject::PropagateActivation(const bool parentActive) {
    // The whole tree takes its new state before any hook runs, so that a component's
    // OnCreate or OnEnable already sees its children as active.
    std::vector<SceneObject*> changed;
    UpdateActiveState(parentActive, changed);
    for (SceneObject* object : changed) {
        // Read afresh, since an earlier hook may have switched this object again. Running the same
        // direction twice is harmless because the component flags filter out hooks already called.
        if (object->activeInHierarchy) {
            object->EnterActive();
        } else {
            object->LeaveActive();
        }
    }
}

void SceneObject::UpdateActiveState(const bool parentActive, std::vector<SceneObject*>& changed) {
    const bool now = parentActive && activeSelf && !holdActivation && !IsDestroyPending();
    if (now != activeInHierarchy) {
        activeInHierarchy = now;
        changed.push_back(this);
    }
    // Children are visited after their parent is listed, so hooks run from the top of the tree
    // down.
    for (Transform* child : transform.Children()) {
        child->GetSceneObject().UpdateActiveState(activeInHierarchy, changed);
    }
}

void SceneObject::EnterActive() {
    // By index: hooks may add components to this object.
    for (std::size_t i = 0; i < components.size() && activeInHierarchy; ++i) {
        Component& component = *components[i];
        if (component.IsDestroyPending())
            continue;
        // OnCreate runs once, on first activation, even for a component that is itself disabled.
        if (!component.created) {
            component.created = true;
            component.OnCreate();
        }
        if (component.enabled && !component.enabledCalled && activeInHierarchy) {
            // Set before OnEnable, so that if the hook deactivates the object, LeaveActive still
            // pairs it with an OnDisable.
            component.enabledCalled = true;
            component.OnEnable();
            if (!component.started)
                scene->QueueStart(component);
        }
    }
}

void SceneObject::LeaveActive() {
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        // Routines stop even on components that are not enabled, and before OnDisable runs.
        if (component.routines)
            component.routines->StopAll();
        if (component.enabledCalled) {
            component.enabledCalled = false;
            component.OnDisable();
        }
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.owner = this;
    components.push_back(std::move(component));
    // Ownership, storage and tracking are settled before any hook, so OnCreate can already find
    // the component through its object.
    scene->Track(added);
    // On an inactive object the hooks are left to EnterActive.
    if (!activeInHierarchy)
        return;
    added.created = true;
    added.OnCreate();
    // OnCreate may have switched the object off, or off and on again; in the second case
    // EnterActive has already enabled and queued the component.
    if (added.enabled && activeInHierarchy && !added.enabledCalled) {
        added.enabledCalled = true;
        added.OnEnable();
        scene->QueueStart(added);
    }
}

bool SceneObject::VisitComponentsImpl(const bool includeInactive, const VisitFn& visit) const {
    // Returning true means carry on: an inactive object's subtree is skipped but its siblings are
    // still visited. False travels up and ends the whole walk.
    if (!includeInactive && !activeInHierarchy)
        return true;
    for (const auto& component : components) {
        if (!visit(*component))
            return false;
    }
    for (const Transform* child : transform.Children()) {
        if (!child->GetSceneObject().VisitComponentsImpl(includeInactive, visit))
            return false;
    }
    return true;
}

}  // namespace engine
