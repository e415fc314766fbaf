// PhysicsWorld::Impl: the Bullet side of the physics world — one entry per enabled
// collider, one record per enabled rigid body, the pair filter that decides which pairs
// Bullet looks at, and the trigger and contact bookkeeping. Internal to the physics module.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_shape.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/layer_mask.h"

namespace engine {

class Transform;

namespace detail {

struct BodyRecord;

// One enabled collider as Bullet knows it.
struct Entry {
    std::uint64_t id = 0;  // joining order; pairs and reports are ordered by it
    Collider* collider = nullptr;
    // The collider's own transform, and its version last copied in: beside each other, as
    // every step looks at both for every collider.
    const Transform* transform = nullptr;
    unsigned version = 0;
    ColliderShape description;  // kept: a mesh shape points into its triangles
    glm::vec3 scale{1.0f};      // the lossy scale the shape was built at
    BulletShape built;
    // Its own collision object, unless it is its body's shape (or has no volume).
    std::unique_ptr<btCollisionObject> object;
    BodyRecord* body = nullptr;  // the nearest rigid body on its object or an ancestor
    int layer = 0;
    bool trigger = false;
    bool character = false;

    bool IsBodyShape() const;
    bool Movable() const { return body != nullptr || character; }
    bool Dynamic() const;
    btCollisionObject* Bullet() const;
};

// Hands a kinematic body's target pose to Bullet, which derives the body's velocity.
class KinematicMotion : public btMotionState {
public:
    void getWorldTransform(btTransform& pose) const override { pose = target; }
    void setWorldTransform(const btTransform&) override {}
    btTransform target = btTransform::getIdentity();
};

// One enabled rigid body.
struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    Entry* shapeEntry = nullptr;  // null: a bare body that touches nothing
    std::unique_ptr<KinematicMotion> motion;
    std::unique_ptr<btRigidBody> rigid;
    unsigned version = 0;          // transform version last copied (bare bodies)
    glm::vec3 offset{0.0f};        // body centre from the object's origin, in the object's rotation
    glm::vec3 stepVelocity{0.0f};  // velocities at the start of the step, for contact speeds
    glm::vec3 stepAngular{0.0f};
};

struct PairKey {
    std::uint64_t first = 0;  // the lower id
    std::uint64_t second = 0;
    auto operator<=>(const PairKey&) const = default;
};

// Which sides of a trigger pair have heard its enter, so that only they hear its leave.
struct Heard {
    bool first = false;
    bool second = false;
};

// The deepest point of a touching pair, as Bullet's manifold gave it.
struct ContactSample {
    std::uint64_t bodyA = 0;  // the entry Bullet calls body 0
    glm::vec3 pointOnB{0.0f};
    glm::vec3 normalOnB{0.0f};  // from B into A
    float distance = 0.0f;
};

// Decides which broadphase pairs Bullet looks at closely.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld::Impl& state) : state(&state) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;

private:
    const PhysicsWorld::Impl* state;
};

struct CapsuleSweepHit {
    float distance = 0.0f;   // travelled before touching [m]
    glm::vec3 normal{0.0f};  // of the surface met, facing the capsule
    glm::vec3 point{0.0f};
};

struct Penetration {
    glm::vec3 normal{0.0f};  // pushes the capsule out
    float depth = 0.0f;      // [m, > 0]
};

Entry* EntryOf(const btCollisionObject* object);

}  // namespace detail

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner, const PhysicsSettings& settings);
    ~Impl();

    // --- membership (world_state.cpp) ---
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider, bool report);
    void RefreshCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void RefreshBody(Rigidbody& body);
    void DetachAll();
    bool Allowed(const detail::Entry& a, const detail::Entry& b) const;
    bool LayersCollide(int a, int b) const;
    void SetLayerCollision(int a, int b, bool collide);
    void ApplyGravity(detail::BodyRecord& record) const;

    // --- transforms (world_state.cpp) ---
    void SyncTransforms();
    void SyncIfStale();
    btTransform PoseOf(const detail::Entry& entry) const;

    // --- stepping and reports (world_step.cpp) ---
    void Step(float seconds);
    // Ends the tracked trigger pairs that may no longer exist; reports leaves if asked.
    void RevalidatePairs(bool report);
    // Raises a trigger enter or leave on the active components of the receiver's object.
    static void SendTrigger(Collider& receiver, Collider& other, bool enter);

    // --- queries (world_queries.cpp) ---
    std::optional<RaycastHit> CastRay(const Ray& ray, float maxDistance, LayerMask mask);
    std::vector<RaycastHit> CastRayAll(const Ray& ray, float maxDistance, LayerMask mask);
    // Checks a ray and makes its direction unit; false for a ray that finds nothing.
    bool PrepareRay(const Ray& ray, float& maxDistance, Ray& unit);
    void QueryAlong(const Ray& ray, float maxDistance, btBroadphaseRayCallback& callback);
    std::vector<Collider*> Overlap(const btCollisionShape& shape, const btTransform& pose,
                                   LayerMask mask);
    bool QuerySees(const detail::Entry& entry, LayerMask mask) const;
    std::optional<detail::CapsuleSweepHit> SweepCapsule(const CharacterController& controller,
                                                        const glm::vec3& from,
                                                        const glm::vec3& direction, float distance);
    std::vector<detail::Penetration> CapsulePenetrations(const CharacterController& controller,
                                                         const glm::vec3& at);
    // Copies a character's new position into its collision object at once.
    void MoveCharacter(const CharacterController& controller);

    PhysicsWorld* owner;
    PhysicsSettings settings;
    std::array<std::uint32_t, 32> layerMatrix;  // bit b of row a: layers a and b collide

    // Bullet's parts, in the order they depend on each other.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    detail::PairFilter filter{*this};
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btEmptyShape emptyShape;

    std::vector<std::unique_ptr<detail::Entry>> entries;  // in joining order
    std::unordered_map<const Collider*, detail::Entry*> byCollider;
    std::unordered_map<std::uint64_t, detail::Entry*> byId;
    std::vector<std::unique_ptr<detail::BodyRecord>> bodies;
    std::unordered_map<const Rigidbody*, detail::BodyRecord*> byBody;
    std::uint64_t nextId = 1;

    std::map<detail::PairKey, detail::Heard> triggerPairs;  // overlapping, enter reported
    std::set<detail::PairKey> touchingPairs;                // solid pairs touching at the last step
    std::int64_t syncedFrame = -1;  // the frame whose transforms the queries saw
    bool pairsStale = false;  // a sync moved colliders between bodies; the next step revalidates

private:
    detail::BodyRecord* NearestBody(const Collider& collider) const;
    void Place(detail::Entry& entry);
    void AddStandalone(detail::Entry& entry);
    void RemoveStandalone(detail::Entry& entry);
    void ReattachBody(detail::BodyRecord& record, bool rebuild);
    void BuildRigid(detail::BodyRecord& record);
    void RemoveRigid(detail::BodyRecord& record);
    detail::Entry* ChooseShape(const detail::BodyRecord& record) const;
    // The entries of the colliders on the transform and everything below it.
    void CollectEntries(const Transform& at, std::vector<detail::Entry*>& out) const;
    void PlaceSubtree(const Transform& root);
    void MoveBody(detail::BodyRecord& record, const btTransform& pose);
    void WriteBack();
    void Report();
    void ReadManifolds(std::set<detail::PairKey>& overlapping,
                       std::map<detail::PairKey, detail::ContactSample>& touching) const;
    void DeliverEnter(const detail::PairKey& key);
    void DeliverLeave(const detail::PairKey& key, detail::Heard heard);
    // Ends a tracked pair now and reports its leave to the sides that heard its enter.
    void EndPair(const detail::PairKey& key, bool report);
    void DeliverContact(const detail::PairKey& key, const detail::ContactSample& sample);
    glm::vec3 PointVelocity(const detail::Entry& entry, const glm::vec3& point) const;
    void SyncEntry(detail::Entry& entry);
    void SyncBareBody(detail::BodyRecord& record);
};

}  // namespace engine
