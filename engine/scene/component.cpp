/*
 * Switches a component on and off with its hooks paired, and passes its timed routines to a runner
 * created on first use.
 */
#include "engine/scene/component.h"

#include "engine/platform/log.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

Component::Component() = default;

// Defined here, where RoutineRunner is a complete type, as the unique_ptr needs to delete it; that
// deletion stops the routines.
Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

Scene& Component::GetScene() const {
    return owner->GetScene();
}

void Component::SetEnabled(const bool on) {
    if (enabled == on)
        return;
    enabled = on;
    // The flag is kept even when no hook may run now.
    if (!owner || !owner->ActiveInHierarchy() || IsDestroyPending())
        return;
    if (on && !enabledCalled) {
        // Set before the hook, so IsActiveAndEnabled is already true inside OnEnable and a
        // SetEnabled(false) made there still calls OnDisable.
        enabledCalled = true;
        OnEnable();
        if (!started)
            owner->GetScene().QueueStart(*this);
    } else if (!on && enabledCalled) {
        enabledCalled = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabledCalled;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner || !owner->ActiveInHierarchy() || IsDestroyPending()) {
        Log::Error("A timed routine cannot start on an inactive or destroyed object: " +
                   (owner ? owner->Name() : std::string("(none)")));
        return {};
    }
    if (!routines)
        routines = std::make_unique<RoutineRunner>();
    return routines->Start(std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (routines)
        routines->Stop(handle);
}

void Component::StopAllRoutines() {
    if (routines)
        routines->StopAll();
}

}  // namespace engine
