/*
 * Ties a collider to the physics world through its component events. Enabling registers it with
 * the current world, and later changes of shape, layer or trigger state refresh it there. While it
 * is not registered they change its own state alone.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace engine {

Collider::~Collider() {
    // Quietly: the objects a leave would go to may be half torn down already.
    if (world)
        world->Remove(*this, false);
}

void Collider::SetIsTrigger(const bool trigger) {
    if (isTrigger == trigger)
        return;
    isTrigger = trigger;
    if (world)
        world->Refresh(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // The nearest enabled body wins; a disabled one is passed over in favour of an ancestor's.
    for (const Transform* at = &GetTransform(); at != nullptr; at = at->Parent()) {
        for (Rigidbody* body : at->GetSceneObject().GetComponents<Rigidbody>()) {
            if (body->IsActiveAndEnabled())
                return body;
        }
    }
    return nullptr;
}

int Collider::Layer() const {
    return GetSceneObject().Layer();
}

void Collider::OnEnable() {
    // Without a current world the collider stays unregistered, and nothing here retries until it
    // is enabled again.
    if (PhysicsWorld* joining = PhysicsWorld::Current())
        joining->Add(*this);
}

void Collider::OnDisable() {
    if (world)
        world->Remove(*this, true);
}

void Collider::OnLayerChanged() {
    if (world)
        world->Refresh(*this);
}

void Collider::ShapeChanged() {
    if (world)
        world->Refresh(*this);
}

}  // namespace engine
