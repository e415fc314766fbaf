/*
 * Fronts the simulation state in Impl: checks or adapts arguments where needed and passes the call
 * on. The constructor makes the world current and gathers the bodies and colliders already
 * enabled; later ones come in through Add, as Rigidbody does from OnEnable. Once attached, the
 * frame loop drives Step through the subscription in stepping, which must end before the state it
 * steps is taken apart.
 */
#include "engine/physics/physics_world.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/finite.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_state.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

PhysicsWorld* current = nullptr;

}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : impl(std::make_unique<Impl>(*this, settings)) {
    current = this;
    if (!Scene::Exists())
        return;
    // Bodies first, so that the colliders joining after them are their shapes at once.
    const Scene& scene = Scene::Current();
    for (Rigidbody* body : scene.FindObjectsOfType<Rigidbody>()) {
        // Disabled bodies are left out here; they join through their own OnEnable once enabled.
        if (body->IsActiveAndEnabled())
            Add(*body);
    }
    for (Collider* collider : scene.FindObjectsOfType<Collider>()) {
        if (collider->IsActiveAndEnabled())
            Add(*collider);
    }
}

PhysicsWorld::~PhysicsWorld() {
    // The loop's callback captures this, so it is dropped before anything it would step is
    // detached.
    stepping.Reset();
    impl->DetachAll();
    // A newer world may have become current since; destroying an older one must not clear it.
    if (current == this)
        current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return current;
}

void PhysicsWorld::Attach(FrameLoop& loop) {
    stepping = loop.AddWork(FramePhase::Physics, [this](const float seconds) { Step(seconds); });
}

void PhysicsWorld::Detach() {
    stepping.Reset();
}

void PhysicsWorld::Step(const float seconds) {
    impl->Step(seconds);
}

void PhysicsWorld::SyncTransforms() {
    impl->SyncTransforms();
}

const PhysicsSettings& PhysicsWorld::Settings() const {
    return impl->settings;
}

void PhysicsWorld::SetSettings(const PhysicsSettings& settings) {
    impl->settings = settings;
    impl->world.setGravity(detail::ToBullet(settings.gravity));
    // Bullet's world setGravity also writes to bodies it holds, so each body's own gravity is
    // applied after it and has the last word.
    for (const auto& record : impl->bodies)
        impl->ApplyGravity(*record);
}

void PhysicsWorld::IgnoreLayerCollision(const int layerA, const int layerB, const bool ignore) {
    // The caller speaks of ignoring, the state of colliding, hence the negation.
    impl->SetLayerCollision(layerA, layerB, !ignore);
}

bool PhysicsWorld::LayersCollide(const int layerA, const int layerB) const {
    return impl->LayersCollide(layerA, layerB);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                const float maxDistance,
                                                const LayerMask mask) const {
    return Raycast(Ray{origin, direction}, maxDistance, mask);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, const float maxDistance,
                                                const LayerMask mask) const {
    // Const here does not mean nothing changes: unique_ptr does not pass const on, and the cast
    // may first copy moved transforms into the simulation.
    return impl->CastRay(ray, maxDistance, mask);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, const float maxDistance,
                                                 const LayerMask mask) const {
    return impl->CastRayAll(ray, maxDistance, mask);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center,
                                                const glm::vec3& halfExtents,
                                                const glm::quat& rotation,
                                                const LayerMask mask) const {
    // The rotation need not be unit length; glm turns an all-zero quaternion into the identity.
    const glm::quat q = glm::normalize(rotation);
    if (!IsFinite(center) || !IsFinite(halfExtents) || !std::isfinite(q.w))
        return {};
    // Negative half extents count by their size and very thin ones are raised to 0.1 mm, so a flat
    // box of (1, 0, 1) is tested as (1, 0.0001, 1) and still has a volume.
    const btBoxShape box(detail::ToBullet(glm::max(glm::abs(halfExtents), glm::vec3(1e-4f))));
    return impl->Overlap(box, detail::MakeTransform(center, q), mask);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, const float radius,
                                                   const LayerMask mask) const {
    if (!IsFinite(center) || !std::isfinite(radius) || radius < 0.0f)
        return {};
    // A radius of 0 is allowed and acts as a point probe, a ball of 0.1 mm.
    const btSphereShape sphere(std::max(radius, 1e-4f));
    return impl->Overlap(sphere, detail::MakeTransform(center, glm::quat(1, 0, 0, 0)), mask);
}

int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(impl->entries.size());
}

void PhysicsWorld::Add(Collider& collider) {
    impl->AddCollider(collider);
}

void PhysicsWorld::Remove(Collider& collider, const bool report) {
    impl->RemoveCollider(collider, report);
}

void PhysicsWorld::Refresh(Collider& collider) {
    impl->RefreshCollider(collider);
}

void PhysicsWorld::Add(Rigidbody& body) {
    impl->AddBody(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    impl->RemoveBody(body);
}

// Rigidbody calls this after it has stored the new value, and only while it is registered.
void PhysicsWorld::Refresh(Rigidbody& body) {
    impl->RefreshBody(body);
}

}  // namespace engine
