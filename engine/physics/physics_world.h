// PhysicsWorld: the one simulation of a game, on Bullet. Colliders and rigid bodies join
// it by themselves while enabled (and those already enabled when it is made join then).
// Attach it to the frame loop and it steps once per fixed step (50 Hz): transforms that
// moved are copied in, bodies are simulated and written back, then trigger enters and
// leaves and first contacts are delivered to the components of both objects — leaves
// first, then enters, then contacts, each in the order the colliders joined.
//
// Queries see the poses of the last step, or of the first query in a frame when
// transforms moved since (SyncTransforms forces it). Whether they see triggers is
// PhysicsSettings::queriesHitTriggers. Bad arguments (zero direction, not finite,
// negative length) find nothing.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/physics_settings.h"
#include "engine/physics/raycast_hit.h"
#include "engine/platform/ray.h"
#include "engine/scene/event.h"
#include "engine/scene/layer_mask.h"

namespace engine {

class CharacterController;
class Collider;
class FrameLoop;
class Rigidbody;

class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world colliders join: the last one made that still exists, or null.
    static PhysicsWorld* Current();

    // --- stepping ---
    // Steps with the loop's physics phase from now on (once per fixed step).
    void Attach(FrameLoop& loop);
    void Detach();
    // One step of this many game seconds [s, > 0; 0.02 in the game].
    void Step(float seconds);
    // Copies every moved Transform into the simulation now.
    void SyncTransforms();

    // --- settings ---
    const PhysicsSettings& Settings() const;
    void SetSettings(const PhysicsSettings& settings);
    // Whether colliders on these layers [0..31] collide and report triggers (default: all do).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool LayersCollide(int layerA, int layerB) const;

    // --- queries ---
    // The nearest collider on the mask's layers that the ray enters within maxDistance
    // [m]; a ray starting inside a collider does not hit that one. Direction need not be unit.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance, LayerMask mask = LayerMask::All()) const;
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance,
                                      LayerMask mask = LayerMask::All()) const;
    // Every collider the ray enters, nearest first, one hit each.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance,
                                       LayerMask mask = LayerMask::All()) const;
    // Colliders overlapping an oriented box [centre m, half extents m, world rotation];
    // touching without overlap does not count. In the order they joined.
    std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                      const glm::quat& rotation,
                                      LayerMask mask = LayerMask::All()) const;
    // Colliders overlapping a ball [centre m, radius m].
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                         LayerMask mask = LayerMask::All()) const;

    // How many colliders take part now (for tests and diagnostics).
    int ColliderCount() const;

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    void Add(Collider& collider);
    void Remove(Collider& collider, bool report);
    void Refresh(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Refresh(Rigidbody& body);
    Impl& State() const { return *impl; }

    std::unique_ptr<Impl> impl;
    Subscription stepping;
};

}  // namespace engine
