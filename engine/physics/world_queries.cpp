#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include <glm/geometric.hpp>

#include "engine/physics/bullet_math.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/ray_primitives.h"
#include "engine/physics/world_state.h"
#include "engine/scene/transform.h"

namespace engine {

using detail::Entry;

namespace {

// Longer rays lose Bullet's single precision; nothing in a shop is further away.
constexpr float longestRay = 100000.0f;
// Overlaps shallower than this are touching, not overlapping.
constexpr float overlapTolerance = 1e-5f;

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The exact test of one collider, in world space.
std::optional<RaycastHit> TestEntry(const Entry& entry, const btCollisionObject& object,
                                    const Ray& ray, const float maxDistance) {
    const btTransform& pose = object.getWorldTransform();
    const glm::quat rotation = detail::ToGlm(pose.getRotation());
    const glm::quat inverse = glm::inverse(rotation);
    const glm::vec3 origin = inverse * (ray.origin - detail::ToGlm(pose.getOrigin()));
    const glm::vec3 direction = inverse * ray.direction;
    const detail::BulletShape& shape = entry.built;
    std::optional<detail::PrimitiveHit> local;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            local = detail::RayBox(origin, direction, maxDistance, shape.halfExtents);
            break;
        case ColliderShape::Kind::Sphere:
            local = detail::RaySphere(origin, direction, maxDistance, shape.radius);
            break;
        case ColliderShape::Kind::Capsule:
            local = detail::RayCapsule(origin, direction, maxDistance, shape.radius,
                                       shape.halfSegment, shape.axis);
            break;
        case ColliderShape::Kind::Mesh: {
            const btVector3 from = detail::ToBullet(ray.origin);
            const btVector3 to = detail::ToBullet(ray.GetPoint(maxDistance));
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to),
                                            const_cast<btCollisionObject*>(&object),
                                            object.getCollisionShape(), pose, result);
            if (!result.hasHit())
                return std::nullopt;
            glm::vec3 normal = glm::normalize(detail::ToGlm(result.m_hitNormalWorld));
            if (glm::dot(normal, ray.direction) > 0.0f)
                normal = -normal;
            const float distance = result.m_closestHitFraction * maxDistance;
            return RaycastHit{entry.collider, ray.GetPoint(distance), normal, distance};
        }
    }
    if (!local)
        return std::nullopt;
    return RaycastHit{entry.collider, ray.GetPoint(local->distance), rotation * local->normal,
                      local->distance};
}

class RayCallback : public btBroadphaseRayCallback {
public:
    RayCallback(const PhysicsWorld::Impl& state, const Ray& ray, const float maxDistance,
                const LayerMask mask, const bool all)
        : state(state), ray(ray), maxDistance(maxDistance), mask(mask), all(all) {
        for (int axis = 0; axis < 3; ++axis) {
            const float d = ray.direction[axis];
            m_rayDirectionInverse[axis] = d == 0.0f ? BT_LARGE_FLOAT : 1.0f / d;
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
        }
        m_lambda_max = maxDistance;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Entry* entry = detail::EntryOf(object);
        if (!entry || !state.QuerySees(*entry, mask))
            return true;
        const float limit = all || hits.empty() ? maxDistance : hits.front().distance;
        const auto hit = TestEntry(*entry, *object, ray, limit);
        if (!hit)
            return true;
        if (!all)
            hits.clear();
        hits.push_back(*hit);
        order.push_back(entry->id);
        if (!all)
            order.erase(order.begin(), order.end() - 1);
        return true;
    }

    std::vector<RaycastHit> hits;
    std::vector<std::uint64_t> order;  // the entry of each hit, to break distance ties

private:
    const PhysicsWorld::Impl& state;
    Ray ray;
    float maxDistance;
    LayerMask mask;
    bool all;
};

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const PhysicsWorld::Impl& state, const btCollisionObject& probe,
                    const LayerMask mask)
        : state(state), probe(probe), mask(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Entry* entry =
            detail::EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return entry && state.QuerySees(*entry, mask);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() >= -overlapTolerance)
            return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == &probe ? b->getCollisionObject() : a->getCollisionObject();
        if (const Entry* entry = detail::EntryOf(other))
            found.insert(entry->id);
        return 0;
    }

    std::set<std::uint64_t> found;

private:
    const PhysicsWorld::Impl& state;
    const btCollisionObject& probe;
    LayerMask mask;
};

// What a character's capsule runs into: solid colliders on its mask, outside its own tree.
bool CharacterMeets(const CharacterController& controller, const btBroadphaseProxy* proxy) {
    const Entry* entry =
        detail::EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!entry || entry->trigger || !controller.CollisionMask().Contains(entry->layer))
        return false;
    return !entry->collider->GetTransform().IsChildOf(controller.GetTransform());
}

class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const CharacterController& controller, const glm::vec3& direction)
        : controller(controller), direction(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return CharacterMeets(controller, proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        const glm::vec3 unit = glm::normalize(detail::ToGlm(normal));
        // Surfaces it moves away from or along do not stop it (the floor under a side step).
        if (!(glm::dot(unit, direction) < -1e-4f))
            return m_closestHitFraction;
        if (result.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = result.m_hitFraction;
            hitNormal = unit;
            hitPoint = detail::ToGlm(result.m_hitPointLocal);
        }
        return result.m_hitFraction;
    }

    glm::vec3 hitNormal{0.0f};
    glm::vec3 hitPoint{0.0f};

private:
    const CharacterController& controller;
    glm::vec3 direction;
};

class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(const CharacterController& controller, const btCollisionObject& probe)
        : controller(controller), probe(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return CharacterMeets(controller, proxy);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() >= 0)
            return 0;
        const bool probeIsA = a->getCollisionObject() == &probe;
        const glm::vec3 normal = detail::ToGlm(point.m_normalWorldOnB);
        found.push_back({probeIsA ? normal : -normal, -point.getDistance()});
        return 0;
    }

    std::vector<detail::Penetration> found;

private:
    const CharacterController& controller;
    const btCollisionObject& probe;
};

// Bullet's capsule counts only the part between the caps.
float CylinderOf(const CharacterController& controller) {
    return std::max(controller.Height() - 2.0f * controller.Radius(), 0.0f);
}

}  // namespace

bool PhysicsWorld::Impl::QuerySees(const Entry& entry, const LayerMask mask) const {
    return mask.Contains(entry.layer) && (!entry.trigger || settings.queriesHitTriggers);
}

std::vector<RaycastHit> PhysicsWorld::Impl::CastRay(const Ray& ray, float maxDistance,
                                                    const LayerMask mask, const bool all) {
    const float length = glm::length(ray.direction);
    if (!IsFinite(ray.origin) || !std::isfinite(length) || length < 1e-12f)
        return {};
    if (std::isnan(maxDistance) || maxDistance < 0.0f)
        return {};
    maxDistance = std::min(maxDistance, longestRay);
    SyncIfStale();
    const Ray unit{ray.origin, ray.direction / length};
    RayCallback callback(*this, unit, maxDistance, mask, all);
    broadphase.rayTest(detail::ToBullet(unit.origin), detail::ToBullet(unit.GetPoint(maxDistance)),
                       callback);
    if (!all)
        return callback.hits;
    std::vector<std::size_t> index(callback.hits.size());
    for (std::size_t i = 0; i < index.size(); ++i)
        index[i] = i;
    std::sort(index.begin(), index.end(), [&callback](const std::size_t a, const std::size_t b) {
        const float da = callback.hits[a].distance;
        const float db = callback.hits[b].distance;
        return da != db ? da < db : callback.order[a] < callback.order[b];
    });
    std::vector<RaycastHit> sorted;
    sorted.reserve(index.size());
    for (const std::size_t i : index)
        sorted.push_back(callback.hits[i]);
    return sorted;
}

std::vector<Collider*> PhysicsWorld::Impl::Overlap(const btCollisionShape& shape,
                                                   const btTransform& pose, const LayerMask mask) {
    SyncIfStale();
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(pose);
    OverlapCallback callback(*this, probe, mask);
    world.contactTest(&probe, callback);
    std::vector<Collider*> colliders;
    colliders.reserve(callback.found.size());
    for (const std::uint64_t id : callback.found)
        colliders.push_back(byId.at(id)->collider);
    return colliders;
}

std::optional<detail::CapsuleSweepHit> PhysicsWorld::Impl::SweepCapsule(
    const CharacterController& controller, const glm::vec3& from, const glm::vec3& direction,
    const float distance) {
    if (!(distance > 1e-6f))
        return std::nullopt;
    const btCapsuleShape capsule(controller.Radius(), CylinderOf(controller));
    const btTransform start(btQuaternion::getIdentity(), detail::ToBullet(from));
    const btTransform end(btQuaternion::getIdentity(),
                          detail::ToBullet(from + direction * distance));
    SweepCallback callback(controller, direction);
    world.convexSweepTest(&capsule, start, end, callback);
    if (!callback.hasHit())
        return std::nullopt;
    return detail::CapsuleSweepHit{callback.m_closestHitFraction * distance, callback.hitNormal,
                                   callback.hitPoint};
}

std::vector<detail::Penetration> PhysicsWorld::Impl::CapsulePenetrations(
    const CharacterController& controller, const glm::vec3& at) {
    btCapsuleShape capsule(controller.Radius(), CylinderOf(controller));
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::ToBullet(at)));
    PenetrationCallback callback(controller, probe);
    world.contactTest(&probe, callback);
    return callback.found;
}

}  // namespace engine
