// Collider: the base of every physics volume on a scene object (box, sphere, capsule,
// mesh, the character controller). While it is enabled on an active object it takes part
// in the physics world: queries find it, triggers report it, bodies bounce off it.
//
// - Its layer is its object's layer, followed at run time.
// - It follows its object's Transform (world pose and lossy scale) whenever that moves.
// - It belongs to the nearest Rigidbody on its object or an ancestor, if any. The first
//   solid collider on the body's own object (not a mesh) is the body's shape; every other
//   collider of the body (triggers, colliders on child objects) moves with the body's
//   objects and never collides with the body itself. Without a body it is static geometry.
// - Trigger and contact reports go to the enabled components of its own object.
// - A trigger (IsTrigger) stops nothing: it reports OnTriggerEnter/OnTriggerExit to the
//   components of both objects when another collider starts and stops overlapping it.
//   At least one of the two must move with a body or be a character controller.
//   A leave is also reported when the other collider is disabled, destroyed, deactivated,
//   or moved to a layer that no longer collides with the trigger's.
#pragma once

#include "engine/physics/collider_shape.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool trigger);
    // The rigid body it moves with (on its object or an ancestor), or null when static.
    Rigidbody* AttachedRigidbody() const;
    // Its object's layer [0..31].
    int Layer() const;

    // The volume in the object's local frame, unscaled.
    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

protected:
    // Subclasses call this after changing what Shape() returns.
    void ShapeChanged();
    PhysicsWorld* World() const { return world; }

private:
    friend class PhysicsWorld;

    PhysicsWorld* world = nullptr;  // set while registered; cleared by the world itself
    bool isTrigger = false;
};

}  // namespace engine
