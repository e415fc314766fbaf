/*
 * Answers ray casts, overlap tests and the character's capsule tests against the colliders in the
 * Bullet world. Ray casts are checked and normalised in PrepareRay, QueryAlong picks candidates
 * from the broadphase, and RayCallback settles each one through TestEntry. Overlap and capsule
 * tests hand Bullet a temporary shape and gather the outcome in a callback of their own. Rays and
 * overlaps bring stale poses up to date first and filter through QuerySees; the character's tests
 * use the poses as they stand and filter through CharacterMeets.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/physics/bullet_math.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/finite.h"
#include "engine/physics/ray_primitives.h"
#include "engine/physics/world_state.h"
#include "engine/scene/transform.h"

namespace engine {

using detail::Entry;

namespace {

// Longer rays lose Bullet's single precision; nothing in a shop is further away.
constexpr float longestRay = 100000.0f;
// Overlaps shallower than this are touching, not overlapping.
constexpr float queryOverlapTolerance = 1e-5f;

// The exact test of one collider, in world space.
std::optional<RaycastHit> TestEntry(const Entry& entry, const btCollisionObject& object,
                                    const Ray& ray, const float maxDistance) {
    const btTransform& pose = object.getWorldTransform();
    const btMatrix3x3& basis = pose.getBasis();
    // Into the volume's frame: a row vector times the basis undoes its rotation.
    const glm::vec3 origin =
        detail::ToGlm((detail::ToBullet(ray.origin) - pose.getOrigin()) * basis);
    // The direction is turned but not moved. A rotation keeps lengths, so it stays unit length and
    // a distance found in the local frame is also the world distance.
    const glm::vec3 direction = detail::ToGlm(detail::ToBullet(ray.direction) * basis);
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
        // Triangles have no exact test here, so Bullet casts the ray at this one object. It works
        // in world space, which is why this case returns directly instead of filling local.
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
            // Triangles can be hit from behind; the normal is turned to face the ray's origin
            // either way.
            if (glm::dot(normal, ray.direction) > 0.0f)
                normal = -normal;
            // Bullet reports a fraction of the segment: 0.25 of an 8 m ray is 2 m.
            const float distance = result.m_closestHitFraction * maxDistance;
            return RaycastHit{entry.collider, ray.GetPoint(distance), normal, distance};
        }
    }
    if (!local)
        return std::nullopt;
    return RaycastHit{entry.collider, ray.GetPoint(local->distance),
                      detail::ToGlm(basis * detail::ToBullet(local->normal)), local->distance};
}

// Gathers what a ray enters: the nearest only, or every one when asked to collect.
class RayCallback : public btBroadphaseRayCallback {
public:
    // With a null collect only the nearest hit is kept; otherwise hits go into the caller's vector
    // with their ids, and that vector must outlive the callback.
    RayCallback(const PhysicsWorld::Impl& state, const Ray& ray, const float maxDistance,
                const LayerMask mask, std::vector<std::pair<RaycastHit, std::uint64_t>>* collect)
        : state(state), ray(ray), maxDistance(maxDistance), mask(mask), collect(collect) {
        for (int axis = 0; axis < 3; ++axis) {
            const float d = ray.direction[axis];
            // Bullet's tree walk reads the inverse, the signs and the length set here, with
            // BT_LARGE_FLOAT standing for the inverse of zero. The bounds test used for short rays
            // does not need them.
            m_rayDirectionInverse[axis] = d == 0.0f ? BT_LARGE_FLOAT : 1.0f / d;
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
        }
        m_lambda_max = maxDistance;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Entry* entry = detail::EntryOf(object);
        // The broadphase knows nothing of the query's mask or trigger setting, so each candidate
        // is filtered here before the costlier exact test.
        if (!entry || !state.QuerySees(*entry, mask))
            return true;
        // Once something is hit, farther colliders need not be found. The primitive tests accept a
        // hit exactly at the limit, so equal distances still reach the comparison of ids below.
        // When collecting, the full length stays in force.
        const float limit = collect || !nearest ? maxDistance : nearest->distance;
        const auto hit = TestEntry(*entry, *object, ray, limit);
        if (!hit)
            return true;
        if (collect) {
            collect->emplace_back(*hit, entry->id);
        } else if (!nearest || hit->distance < nearest->distance ||
                   (hit->distance == nearest->distance && entry->id < nearestId)) {
            // Equal distances go to the collider that joined first, whatever the tree's order.
            nearest = hit;
            nearestId = entry->id;
        }
        return true;
    }

    std::optional<RaycastHit> nearest;

private:
    const PhysicsWorld::Impl& state;
    Ray ray;
    float maxDistance;
    LayerMask mask;
    std::vector<std::pair<RaycastHit, std::uint64_t>>* collect;
    std::uint64_t nearestId = 0;
};

// Collects the ids of the colliders that overlap the probe, as Bullet reports contact points
// between the two.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const PhysicsWorld::Impl& state, const btCollisionObject& probe,
                    const LayerMask mask)
        : state(state), probe(probe), mask(mask) {}

    // Replaces Bullet's own group and mask check, so the query's layers and the trigger setting
    // decide.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Entry* entry =
            detail::EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return entry && state.QuerySees(*entry, mask);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet's contact distance is negative when shapes overlap: at -0.000005 m they count as
        // touching, at -0.01 m as overlapping.
        if (point.getDistance() >= -queryOverlapTolerance)
            return 0;
        // The probe may be on either side of the pair, so the collider is whichever object is not
        // the probe.
        const btCollisionObject* other =
            a->getCollisionObject() == &probe ? b->getCollisionObject() : a->getCollisionObject();
        if (const Entry* entry = detail::EntryOf(other))
            found.insert(entry->id);
        return 0;
    }

    // A set, because one collider can give several contact points; its rising ids also give
    // Overlap its joining order.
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
    // Triggers never stop a character, whatever queriesHitTriggers says, so QuerySees is not used
    // here.
    if (!entry || entry->trigger || !controller.CollisionMask().Contains(entry->layer))
        return false;
    return !entry->collider->GetTransform().IsChildOf(controller.GetTransform());
}

// Keeps the nearest surface that faces the movement. Bullet starts m_closestHitFraction at 1 and
// hasHit() needs less than 1, so a sweep that meets only rejected surfaces counts as free.
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const CharacterController& controller, const glm::vec3& direction)
        : controller(controller), direction(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return CharacterMeets(controller, proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        // Bullet may give the normal in the hit object's frame; it must be in world axes before it
        // is compared with the direction.
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        // A zero-length normal becomes NaN here, and the negated comparison below rejects that as
        // well.
        const glm::vec3 unit = glm::normalize(detail::ToGlm(normal));
        // Surfaces it moves away from or along do not stop it (the floor under a side step).
        if (!(glm::dot(unit, direction) < -1e-4f))
            return m_closestHitFraction;
        if (result.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = result.m_hitFraction;
            hitNormal = unit;
            // Despite the field's name, Bullet gives this point in world space, so it is not
            // transformed.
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

// Lists how deep the probe sits in its surroundings and which way leads out, one entry per contact
// point, so the same collider can appear more than once.
class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(const CharacterController& controller, const btCollisionObject& probe)
        : controller(controller), probe(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return CharacterMeets(controller, proxy);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet also reports points that are merely close, with a distance of zero or more; those
        // are no penetration.
        if (point.getDistance() >= 0)
            return 0;
        const bool probeIsA = a->getCollisionObject() == &probe;
        const glm::vec3 normal = detail::ToGlm(point.m_normalWorldOnB);
        // Bullet's normal points from B towards A. It is flipped when the probe is B, so that it
        // points from the collider to the capsule, and a distance of -0.02 is stored as a depth of
        // 0.02.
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
    // A height of 1.8 with radius 0.3 leaves 1.2. A height below twice the radius gives 0, and the
    // capsule becomes a ball.
    return std::max(controller.Height() - 2.0f * controller.Radius(), 0.0f);
}

}  // namespace

bool PhysicsWorld::Impl::QuerySees(const Entry& entry, const LayerMask mask) const {
    return mask.Contains(entry.layer) && (!entry.trigger || settings.queriesHitTriggers);
}

// For the short rays of pointing and looking, the volumes whose bounds meet the ray's own
// bounds are found faster than by walking the tree along the ray; long rays walk it.
void PhysicsWorld::Impl::QueryAlong(const Ray& ray, const float maxDistance,
                                    btBroadphaseRayCallback& callback) {
    constexpr float shortRay = 10.0f;  // [m]
    const glm::vec3 end = ray.GetPoint(maxDistance);
    // The bounds of a slanting ray also take in volumes it misses; that costs a few tests but no
    // wrong hits, as TestEntry decides. The min and max are needed because a ray may run towards
    // negative axes.
    if (maxDistance <= shortRay) {
        broadphase.aabbTest(detail::ToBullet(glm::min(ray.origin, end)),
                            detail::ToBullet(glm::max(ray.origin, end)), callback);
    } else {
        broadphase.rayTest(detail::ToBullet(ray.origin), detail::ToBullet(end), callback);
    }
}

// Checks the arguments, limits maxDistance in place and fills unit. On false the caller must
// return without a hit, as unit is not set.
bool PhysicsWorld::Impl::PrepareRay(const Ray& ray, float& maxDistance, Ray& unit) {
    const float length = glm::length(ray.direction);
    if (!IsFinite(ray.origin) || !std::isfinite(length) || length < 1e-12f)
        return false;
    // NaN needs its own test because it is not below zero either. Infinity passes and is cut to
    // longestRay on the next line.
    if (std::isnan(maxDistance) || maxDistance < 0.0f)
        return false;
    maxDistance = std::min(maxDistance, longestRay);
    // With a unit direction, distances are metres: (0, 0, 2) becomes (0, 0, 1) and does not double
    // the reach.
    unit = Ray{ray.origin, ray.direction / length};
    // Done last, so a refused ray does not pay for a sync.
    SyncIfStale();
    return true;
}

std::optional<RaycastHit> PhysicsWorld::Impl::CastRay(const Ray& ray, float maxDistance,
                                                      const LayerMask mask) {
    Ray unit;
    if (!PrepareRay(ray, maxDistance, unit))
        return std::nullopt;
    RayCallback callback(*this, unit, maxDistance, mask, nullptr);
    QueryAlong(unit, maxDistance, callback);
    return callback.nearest;
}

std::vector<RaycastHit> PhysicsWorld::Impl::CastRayAll(const Ray& ray, float maxDistance,
                                                       const LayerMask mask) {
    Ray unit;
    if (!PrepareRay(ray, maxDistance, unit))
        return {};
    std::vector<std::pair<RaycastHit, std::uint64_t>> found;
    RayCallback callback(*this, unit, maxDistance, mask, &found);
    QueryAlong(unit, maxDistance, callback);
    // The broadphase reports in no useful order. Equal distances are ordered by id, which keeps
    // the result the same from call to call.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first.distance != b.first.distance ? a.first.distance < b.first.distance
                                                    : a.second < b.second;
    });
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    for (const auto& [hit, id] : found)
        hits.push_back(hit);
    return hits;
}

std::vector<Collider*> PhysicsWorld::Impl::Overlap(const btCollisionShape& shape,
                                                   const btTransform& pose, const LayerMask mask) {
    SyncIfStale();
    // The probe is never added to the world; it lives only for this test. The const_cast is there
    // because setCollisionShape takes a non-const pointer.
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
    // Negated so that NaN is refused along with zero, negative and tiny distances.
    if (!(distance > 1e-6f))
        return std::nullopt;
    // Bullet's capsule stands along y and both ends of the sweep have no rotation, so it stays
    // upright however the controller is turned.
    const btCapsuleShape capsule(controller.Radius(), CylinderOf(controller));
    const btTransform start(btQuaternion::getIdentity(), detail::ToBullet(from));
    const btTransform end(btQuaternion::getIdentity(),
                          detail::ToBullet(from + direction * distance));
    SweepCallback callback(controller, direction);
    world.convexSweepTest(&capsule, start, end, callback);
    if (!callback.hasHit())
        return std::nullopt;
    // The fraction is scaled back to the distance asked for: 0.5 of 0.2 is 0.1. This is in metres
    // only when direction is unit length.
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
    // Unlike Overlap, nothing is synced first: the capsule is tested at the given place against
    // the poses the simulation holds now.
    world.contactTest(&probe, callback);
    return callback.found;
}

}  // namespace engine
