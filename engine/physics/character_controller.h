// CharacterController: the player's walking body — an upright capsule that Move() slides
// along walls and floors instead of passing through them. It climbs steps up to
// StepOffset high, refuses slopes steeper than SlopeLimit and keeps SkinWidth of air
// between itself and what it touches. It is moved only by Move (no gravity of its own);
// it pushes nothing, but simulated bodies bounce off it and triggers report it.
//
// The capsule stands at the object's position plus Center, whatever the object's
// rotation and scale. It collides with solid colliders on the layers of CollisionMask,
// never with triggers nor with colliders of its own object tree (a box in the hands).
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"
#include "engine/scene/layer_mask.h"

namespace engine {

class CharacterController : public Collider {
public:
    // Where the last Move touched something; bits of CollisionFlags.
    enum CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };

    float Radius() const { return radius; }
    void SetRadius(float metres);  // [m; >= 0.01]
    float Height() const { return height; }
    void SetHeight(float metres);  // end to end [m; at least 2 × radius]
    const glm::vec3& Center() const { return center; }
    void SetCenter(const glm::vec3& localCenter);  // [m]
    float StepOffset() const { return stepOffset; }
    void SetStepOffset(float metres);  // [m; >= 0]
    float SlopeLimit() const { return slopeLimit; }
    void SetSlopeLimit(float degrees);  // [degrees, 0..90]
    float SkinWidth() const { return skinWidth; }
    void SetSkinWidth(float metres);  // [m; >= 0.001]
    LayerMask CollisionMask() const { return collisionMask; }
    void SetCollisionMask(LayerMask mask);

    // Moves by a displacement [m, world], sliding along what is in the way, and writes
    // the object's position. Without a physics world it moves freely. Returns the flags.
    unsigned Move(const glm::vec3& displacement);
    // Whether the last Move ended standing on something.
    bool IsGrounded() const { return (flags & Below) != 0; }
    unsigned Flags() const { return flags; }
    // The displacement the last Move achieved [m].
    const glm::vec3& LastMotion() const { return lastMotion; }

    ColliderShape Shape() const override;

private:
    float radius = 0.5f;
    float height = 2.0f;
    glm::vec3 center{0.0f};
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;
    float skinWidth = 0.08f;
    LayerMask collisionMask = LayerMask::All();
    unsigned flags = None;
    glm::vec3 lastMotion{0.0f};
};

}  // namespace engine
