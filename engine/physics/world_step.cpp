/*
 * Advances the physics world by one time step and tells components what changed. A step pushes
 * body velocities and forces into Bullet, simulates, copies the results back to bodies and
 * transforms, then compares Bullet's contact manifolds with the pairs remembered from the step
 * before. The differences become trigger leaves, trigger enters and first-touch contacts,
 * delivered in that order. Component handlers run in the middle of this and may change the world,
 * so pairs are held as collider ids and looked up again before delivery instead of being kept as
 * pointers.
 */
#include <cmath>
#include <map>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_state.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

using detail::BodyRecord;
using detail::ContactSample;
using detail::Entry;
using detail::PairKey;

namespace {

// A trigger counts a collider inside only once they really overlap: exact touching (an
// object standing on the floor) flickers between the two at rounding level.
constexpr float overlapTolerance = 1e-4f;

// Puts the smaller id first, so a pair has one key whichever way Bullet reports it: (7, 3) and (3,
// 7) both become {3, 7}.
PairKey KeyOf(const std::uint64_t a, const std::uint64_t b) {
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

// Copies the component pointers so that a handler which adds or removes components cannot
// invalidate the loop that is calling it. The copy owns nothing.
std::vector<Component*> Snapshot(const SceneObject& object) {
    std::vector<Component*> components;
    components.reserve(object.Components().size());
    for (const auto& component : object.Components())
        components.push_back(component.get());
    return components;
}

}  // namespace

// The order matters: transforms are synced and stale pairs settled before the simulation, and
// handlers for the new contacts run last, when bodies already hold their new poses.
void PhysicsWorld::Impl::Step(const float seconds) {
    // Written as a negated comparison so that NaN is refused along with zero and negative times;
    // isfinite then refuses infinity.
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
        return;
    SyncTransforms();
    // The flag is cleared first because RevalidatePairs calls leave handlers; if one of them makes
    // pairs stale again, the mark survives until the next step.
    if (pairsStale) {
        pairsStale = false;
        RevalidatePairs(true);
    }
    for (const auto& record : bodies) {
        Rigidbody& body = *record->rigidbody;
        // Kept for the contact reports. By the time they are sent the solver has already changed
        // the velocities, so the speed of an impact can only be told from these values.
        record->stepVelocity = body.velocity;
        record->stepAngular = body.angularVelocity;
        if (!record->rigid || body.IsKinematic())
            continue;
        record->rigid->setLinearVelocity(detail::ToBullet(body.velocity));
        record->rigid->setAngularVelocity(detail::ToBullet(body.angularVelocity));
        record->rigid->applyCentralForce(detail::ToBullet(body.pendingForce));
        // The force now sits in Bullet's own accumulator; left here, it would be applied again on
        // the next step.
        body.pendingForce = glm::vec3(0.0f);
    }
    // With zero substeps Bullet advances once by exactly this time, instead of cutting it into
    // fixed steps and interpolating the rest.
    world.stepSimulation(seconds, 0);
    WriteBack();
    // Bodies wrote their transforms; the objects below them follow at the next query.
    syncedFrame = -1;
    Report();
}

// Copies simulated velocities to every body that has a rigid, but poses only to those that are not
// kinematic: a kinematic body's transform is the source of its motion, not a result.
void PhysicsWorld::Impl::WriteBack() {
    for (const auto& record : bodies) {
        if (!record->rigid)
            continue;
        Rigidbody& body = *record->rigidbody;
        body.velocity = detail::ToGlm(record->rigid->getLinearVelocity());
        body.angularVelocity = detail::ToGlm(record->rigid->getAngularVelocity());
        if (body.IsKinematic())
            continue;
        const btTransform& pose = record->rigid->getWorldTransform();
        const glm::quat rotation = glm::normalize(detail::ToGlm(pose.getRotation()));
        // Bullet's origin lies at the object's position plus the rotated offset, so that is taken
        // off again. With origin (2, 3, 0), offset (0, 1, 0) and a quarter turn about z, the
        // rotated offset is (-1, 0, 0) and the position (3, 3, 0).
        const glm::vec3 position = detail::ToGlm(pose.getOrigin()) - rotation * record->offset;
        Transform& transform = body.GetTransform();
        transform.SetPositionAndRotation(position, rotation);
        // Stores the version that this write has just produced, so the record and its shape entry
        // match the pose Bullet already holds.
        record->version = transform.Version();
        if (record->shapeEntry)
            record->shapeEntry->version = transform.Version();
    }
}

// What Bullet's contact manifolds say after a step: which trigger pairs overlap, and the
// deepest point of every touching solid pair.
void PhysicsWorld::Impl::ReadManifolds(std::set<PairKey>& overlapping,
                                       std::map<PairKey, ContactSample>& touching) const {
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        // Bullet keeps a manifold while two bounding boxes overlap, even when the shapes have no
        // contact point, so an empty one means nothing here.
        const int points = manifold->getNumContacts();
        if (points == 0)
            continue;
        const Entry* a = detail::EntryOf(manifold->getBody0());
        const Entry* b = detail::EntryOf(manifold->getBody1());
        if (!a || !b || !Allowed(*a, *b))
            continue;
        // Distance is negative when shapes penetrate, so the deepest point has the smallest value:
        // of 0.01, -0.03 and -0.002 the second is taken.
        int deepest = 0;
        for (int p = 1; p < points; ++p) {
            if (manifold->getContactPoint(p).getDistance() <
                manifold->getContactPoint(deepest).getDistance()) {
                deepest = p;
            }
        }
        const btManifoldPoint& point = manifold->getContactPoint(deepest);
        const PairKey key = KeyOf(a->id, b->id);
        if (a->trigger || b->trigger) {
            // A depth of 0.00005 is still mere touching, one of 0.0002 counts as overlap. Solid
            // pairs below have no such threshold.
            if (point.getDistance() < -overlapTolerance)
                overlapping.insert(key);
            continue;
        }
        // Remembers which collider was Bullet's first body, since the key may have swapped the two
        // and the normal only has a meaning relative to that order.
        const ContactSample sample{a->id, detail::ToGlm(point.getPositionWorldOnB()),
                                   detail::ToGlm(point.m_normalWorldOnB), point.getDistance()};
        // When a pair shows up in several manifolds, only its deepest sample is kept.
        const auto found = touching.find(key);
        if (found == touching.end() || sample.distance < found->second.distance)
            touching[key] = sample;
    }
}

// Compares this step with the last. If pairs {1, 2} and {1, 3} were known and {1, 3} and {2, 4}
// overlap now, {1, 2} leaves and {2, 4} enters. The lists are complete before any handler runs,
// because handlers and EndPair change triggerPairs.
void PhysicsWorld::Impl::Report() {
    std::set<PairKey> overlapping;
    std::map<PairKey, ContactSample> touching;
    ReadManifolds(overlapping, touching);

    std::vector<PairKey> leaves;
    for (const auto& [key, heard] : triggerPairs) {
        if (!overlapping.contains(key))
            leaves.push_back(key);
    }
    std::vector<PairKey> enters;
    for (const PairKey& key : overlapping) {
        if (!triggerPairs.contains(key))
            enters.push_back(key);
    }
    std::vector<std::pair<PairKey, ContactSample>> firstTouches;
    std::set<PairKey> nowTouching;
    for (const auto& [key, sample] : touching) {
        nowTouching.insert(key);
        if (!touchingPairs.contains(key))
            firstTouches.emplace_back(key, sample);
    }
    // Replaced before any delivery, so a pair that goes on touching is reported once and not again
    // on each step.
    touchingPairs = std::move(nowTouching);

    // What a handler does (disable, destroy, move) reaches the bookkeeping at once, so
    // each report checks that its pair is still as it was found.
    for (const PairKey& key : leaves)
        EndPair(key, true);
    for (const PairKey& key : enters) {
        const auto a = byId.find(key.first);
        const auto b = byId.find(key.second);
        if (a == byId.end() || b == byId.end() || !Allowed(*a->second, *b->second))
            continue;
        // An earlier handler may have led to this pair being entered already; then it is not
        // announced twice.
        if (!triggerPairs.try_emplace(key).second)
            continue;
        DeliverEnter(key);
    }
    for (const auto& [key, sample] : firstTouches)
        DeliverContact(key, sample);
}

// Ends trigger pairs whose colliders are gone or may no longer interact, with or without telling
// the handlers. Touching pairs are dropped only when an id is gone, and silently, as contacts have
// no leave event.
void PhysicsWorld::Impl::RevalidatePairs(const bool report) {
    std::vector<PairKey> gone;
    for (const auto& [key, heard] : triggerPairs) {
        const auto a = byId.find(key.first);
        const auto b = byId.find(key.second);
        if (a == byId.end() || b == byId.end() || !Allowed(*a->second, *b->second)) {
            gone.push_back(key);
        }
    }
    for (const PairKey& key : gone)
        EndPair(key, report);
    std::erase_if(touchingPairs, [this](const PairKey& key) {
        return !byId.contains(key.first) || !byId.contains(key.second);
    });
}

// Forgets the pair before telling anyone, so a handler that ends the same pair again finds nothing
// and no leave is sent twice. The heard flags are copied first because the erase destroys them.
void PhysicsWorld::Impl::EndPair(const PairKey& key, const bool report) {
    const auto found = triggerPairs.find(key);
    if (found == triggerPairs.end())
        return;
    const detail::Heard heard = found->second;
    triggerPairs.erase(found);
    if (report)
        DeliverLeave(key, heard);
}

void PhysicsWorld::Impl::DeliverEnter(const PairKey& key) {
    const auto a = byId.find(key.first);
    const auto b = byId.find(key.second);
    if (a == byId.end() || b == byId.end())
        return;
    Collider& first = *a->second->collider;
    Collider& second = *b->second->collider;
    // Each side is marked just before it is told. If the first handler ends the pair, the leave
    // then goes to the first side alone, and the second hears neither event.
    triggerPairs[key].first = true;
    SendTrigger(first, second, true);
    // The first side's handler may have ended the pair already.
    const auto still = triggerPairs.find(key);
    if (still == triggerPairs.end())
        return;
    still->second.second = true;
    SendTrigger(second, first, true);
}

void PhysicsWorld::Impl::DeliverLeave(const PairKey& key, const detail::Heard heard) {
    const auto a = byId.find(key.first);
    const auto b = byId.find(key.second);
    if (a == byId.end() || b == byId.end())
        return;
    Collider& first = *a->second->collider;
    Collider& second = *b->second->collider;
    if (heard.first)
        SendTrigger(first, second, false);
    if (heard.second)
        SendTrigger(second, first, false);
}

void PhysicsWorld::Impl::SendTrigger(Collider& receiver, Collider& other, const bool enter) {
    // An object being destroyed or deactivated hears nothing more, whatever the order in
    // which its components are switched off.
    if (!receiver.GetSceneObject().ActiveInHierarchy())
        return;
    for (Component* component : Snapshot(receiver.GetSceneObject())) {
        // Asked anew for each component, since a handler called earlier in this loop may have
        // switched it off.
        if (!component->IsActiveAndEnabled())
            continue;
        if (enter) {
            component->OnTriggerEnter(other);
        } else {
            component->OnTriggerExit(other);
        }
    }
}

// Velocity before the step of the spot on this collider at the given point: zero without a body,
// otherwise linear velocity plus spin cross lever arm. Spin (0, 0, 2) with an arm of (3, 0, 0)
// adds (0, 6, 0). Colliders that are not the body's own shape, or have no rigid, get the linear
// part only.
glm::vec3 PhysicsWorld::Impl::PointVelocity(const Entry& entry, const glm::vec3& point) const {
    const BodyRecord* record = entry.body;
    if (!record)
        return glm::vec3(0.0f);
    if (!entry.IsBodyShape() || !record->rigid)
        return record->stepVelocity;
    const glm::vec3 center = detail::ToGlm(record->rigid->getCenterOfMassPosition());
    return record->stepVelocity + glm::cross(record->stepAngular, point - center);
}

// Builds one contact as seen from each side and sends it to the lower id first. Normal and
// relative velocity flip between the views, while point and speed are shared: if A falls at (0,
// -5, 0) onto a resting B, A's side gets (0, -5, 0), B's gets (0, 5, 0), and both get speed 5.
void PhysicsWorld::Impl::DeliverContact(const PairKey& key, const ContactSample& sample) {
    const std::uint64_t otherId = sample.bodyA == key.first ? key.second : key.first;
    const auto a = byId.find(sample.bodyA);
    const auto b = byId.find(otherId);
    if (a == byId.end() || b == byId.end())
        return;
    const glm::vec3 velocityA = PointVelocity(*a->second, sample.pointOnB);
    const glm::vec3 velocityB = PointVelocity(*b->second, sample.pointOnB);
    Collider& colliderA = *a->second->collider;
    Collider& colliderB = *b->second->collider;

    Contact onA;
    onA.thisCollider = &colliderA;
    onA.other = &colliderB;
    onA.point = sample.pointOnB;
    onA.normal = sample.normalOnB;
    onA.relativeVelocity = velocityA - velocityB;
    onA.relativeSpeed = glm::length(onA.relativeVelocity);
    Contact onB = onA;
    onB.thisCollider = &colliderB;
    onB.other = &colliderA;
    onB.normal = -sample.normalOnB;
    onB.relativeVelocity = -onA.relativeVelocity;

    const bool aFirst = sample.bodyA == key.first;
    const Contact& firstContact = aFirst ? onA : onB;
    const Contact& secondContact = aFirst ? onB : onA;
    for (const Contact* contact : {&firstContact, &secondContact}) {
        // Checked per side when its turn comes, as the first side's handlers may have deactivated
        // the second object.
        if (!contact->thisCollider->GetSceneObject().ActiveInHierarchy())
            continue;
        for (Component* component : Snapshot(contact->thisCollider->GetSceneObject())) {
            if (component->IsActiveAndEnabled())
                component->OnContact(*contact);
        }
    }
}

}  // namespace engine
