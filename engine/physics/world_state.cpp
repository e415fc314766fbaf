/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies. Joining, leaving or
 * changing rebuilds an entry through Place, which finds the nearest joined body up the hierarchy
 * and lets ReattachBody pick one collider as that body's shape; other colliders with a shape get a
 * collision object of their own. Bullet's user pointers lead back to entries, which is how the
 * pair filter applies the layer matrix and the movement rules. Transform versions tell the sync
 * pass what has moved, and a change of scale or body sends an entry back through Place. Shapes
 * belong to entries, so a Bullet object has to leave the world before its shape is replaced.
 */
#include "engine/physics/world_state.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/bullet_math.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace detail {

// Both links must agree: entry.body names the body a collider belongs to, while shapeEntry names
// the one collider that body uses. A second box on the same object has a body yet is not its
// shape.
bool Entry::IsBodyShape() const {
    return body != nullptr && body->shapeEntry == this;
}

bool Entry::Dynamic() const {
    return IsBodyShape() && !body->rigidbody->IsKinematic();
}

// Null when the entry has neither a rigid body nor an object, as for a collider whose shape could
// not be built.
btCollisionObject* Entry::Bullet() const {
    return IsBodyShape() ? static_cast<btCollisionObject*>(body->rigid.get()) : object.get();
}

Entry* EntryOf(const btCollisionObject* object) {
    // The cast relies on AddStandalone and BuildRigid storing an Entry or null as user pointer,
    // and nothing else.
    return object ? static_cast<Entry*>(object->getUserPointer()) : nullptr;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    const Entry* a = EntryOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const Entry* b = EntryOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    // A bare body carries a null user pointer, so it fails here against everything and never forms
    // a pair.
    return a && b && state->Allowed(*a, *b);
}

}  // namespace detail

using detail::BodyRecord;
using detail::Entry;

namespace {

// Below this a scale change is rounding, not a change worth rebuilding a shape for.
constexpr float scaleTolerance = 1e-6f;

bool SameScale(const glm::vec3& a, const glm::vec3& b) {
    // The tolerance is absolute and per axis: 2.0 against 2.00001 on one axis alone already counts
    // as a new scale.
    const glm::vec3 d = glm::abs(a - b);
    return d.x <= scaleTolerance && d.y <= scaleTolerance && d.z <= scaleTolerance;
}

}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& owner, const PhysicsSettings& settings)
    : owner(&owner), settings(settings) {
    // All bits set, so every layer collides with every other until SetLayerCollision clears a
    // pair.
    layerMatrix.fill(0xffffffffu);
    // Bullet asks this callback in place of its own group and mask test, so Allowed alone decides.
    // It is installed before any object joins because pairs are filtered as they form.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static geometry has its bounds refreshed when it moves, not on every step.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(detail::ToBullet(settings.gravity));
}

PhysicsWorld::Impl::~Impl() {
    // Members declared after the world are destroyed before it, so entries and bodies would
    // otherwise free objects that the world still points to.
    DetachAll();
}

// Empties the world without reporting any trigger leave. Bullet objects go first, while the shapes
// they use are still owned by the entries, and the back pointers are cleared so that colliders and
// bodies no longer refer to this world.
void PhysicsWorld::Impl::DetachAll() {
    for (const auto& entry : entries) {
        RemoveStandalone(*entry);
        entry->collider->world = nullptr;
    }
    for (const auto& record : bodies) {
        RemoveRigid(*record);
        record->rigidbody->world = nullptr;
    }
    triggerPairs.clear();
    touchingPairs.clear();
    byCollider.clear();
    byId.clear();
    byBody.clear();
    entries.clear();
    bodies.clear();
}

bool PhysicsWorld::Impl::LayersCollide(const int a, const int b) const {
    // Layers outside 0 to 31 collide with nothing; the check also keeps the shift below the width
    // of the 32-bit row.
    if (a < 0 || a > 31 || b < 0 || b > 31)
        return false;
    return (layerMatrix[a] & (1u << b)) != 0;
}

void PhysicsWorld::Impl::SetLayerCollision(const int a, const int b, const bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31)
        return;
    // Both rows change together because LayersCollide reads only row a. For layers 3 and 5, bit 5
    // of row 3 and bit 3 of row 5 are set or cleared, so the order of the arguments does not
    // matter.
    if (collide) {
        layerMatrix[a] |= 1u << b;
        layerMatrix[b] |= 1u << a;
    } else {
        layerMatrix[a] &= ~(1u << b);
        layerMatrix[b] &= ~(1u << a);
    }
    // Bullet keeps pairs it already has; rejoining makes it ask the filter again.
    for (const auto& entry : entries) {
        if (entry->layer == a || entry->layer == b)
            Place(*entry);
    }
    // Place leaves triggerPairs alone, so pairs the new matrix forbids have to be ended
    // separately.
    RevalidatePairs(true);
}

bool PhysicsWorld::Impl::Allowed(const Entry& a, const Entry& b) const {
    if (&a == &b)
        return false;
    // Colliders of one body never meet each other, even those that have collision objects of their
    // own.
    if (a.body != nullptr && a.body == b.body)
        return false;
    if (!LayersCollide(a.layer, b.layer))
        return false;
    // A trigger needs only a side that can move, so a kinematic body or a character sets it off.
    // Two solids need a dynamic side: a kinematic body against a wall makes no pair.
    if (a.trigger || b.trigger)
        return a.Movable() || b.Movable();
    return a.Dynamic() || b.Dynamic();
}

void PhysicsWorld::Impl::ApplyGravity(BodyRecord& record) const {
    if (!record.rigid)
        return;
    const bool use = record.rigidbody->UseGravity();
    // Bullet takes an acceleration here and scales it by the mass, so heavy and light bodies fall
    // alike. The explicit zero is what switches gravity off for a body that opts out.
    record.rigid->setGravity(use ? detail::ToBullet(settings.gravity) : btVector3(0, 0, 0));
}

// --- colliders ---

void PhysicsWorld::Impl::AddCollider(Collider& collider) {
    if (byCollider.contains(&collider))
        return;
    auto owned = std::make_unique<Entry>();
    Entry& entry = *owned;
    entry.id = nextId++;
    entry.collider = &collider;
    entry.transform = &collider.GetTransform();
    entry.character = dynamic_cast<const CharacterController*>(&collider) != nullptr;
    entries.push_back(std::move(owned));
    // Both maps are filled before Place, because ChooseShape finds candidates through byCollider
    // and ReattachBody checks byId.
    byCollider[&collider] = &entry;
    byId[entry.id] = &entry;
    collider.world = owner;
    Place(entry);
}

void PhysicsWorld::Impl::RemoveCollider(Collider& collider, const bool report) {
    collider.world = nullptr;
    const auto found = byCollider.find(&collider);
    if (found == byCollider.end())
        return;
    Entry* entry = found->second;

    // The pairs are copied out and erased before any report is sent, so the handlers run when the
    // bookkeeping no longer knows this collider.
    std::vector<std::pair<detail::PairKey, detail::Heard>> ended;
    for (const auto& [key, heard] : triggerPairs) {
        if (key.first == entry->id || key.second == entry->id)
            ended.emplace_back(key, heard);
    }
    for (const auto& [key, heard] : ended)
        triggerPairs.erase(key);
    std::erase_if(touchingPairs, [id = entry->id](const detail::PairKey& key) {
        return key.first == id || key.second == id;
    });

    // Out of the world first, so that what the leave reports start finds it gone.
    if (entry->IsBodyShape())
        RemoveRigid(*entry->body);
    RemoveStandalone(*entry);
    byCollider.erase(found);
    byId.erase(entry->id);
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [entry](const auto& owned) { return owned.get() == entry; });
    // Keeps the entry alive until the function returns; its body and id are still read after it
    // has left the list.
    const std::unique_ptr<Entry> owned = std::move(*at);
    entries.erase(at);
    if (BodyRecord* body = entry->body) {
        if (body->shapeEntry == entry)
            body->shapeEntry = nullptr;
        // The entry is already out of byCollider, so ChooseShape cannot pick it again and the body
        // takes its next candidate or becomes bare.
        ReattachBody(*body, false);
    }

    if (!report)
        return;
    for (const auto& [key, heard] : ended) {
        const bool isFirst = key.first == entry->id;
        // Looked up afresh on each pass, since a handler for an earlier leave may have removed the
        // other collider. When 7 is removed from pair (3, 7), isFirst is false and 3 is the one
        // looked up.
        const auto other = byId.find(isFirst ? key.second : key.first);
        if (other == byId.end())
            continue;
        Collider& otherCollider = *other->second->collider;
        Collider& first = isFirst ? collider : otherCollider;
        Collider& second = isFirst ? otherCollider : collider;
        if (heard.first)
            SendTrigger(first, second, false);
        if (heard.second)
            SendTrigger(second, first, false);
    }
}

void PhysicsWorld::Impl::RefreshCollider(Collider& collider) {
    const auto found = byCollider.find(&collider);
    if (found == byCollider.end())
        return;
    // Layer, trigger flag and shape are copies held by the entry, so a changed collider is placed
    // again from scratch.
    Place(*found->second);
    RevalidatePairs(true);
}

// Builds the entry's shape anew and puts it where it belongs now: its body's shape or a
// collision object of its own.
void PhysicsWorld::Impl::Place(Entry& entry) {
    // A body holds on to its shape; let go of it before the shape is replaced.
    if (entry.IsBodyShape())
        RemoveRigid(*entry.body);
    RemoveStandalone(entry);

    const Collider& collider = *entry.collider;
    const Transform& transform = collider.GetTransform();
    entry.layer = collider.Layer();
    entry.trigger = collider.IsTrigger();
    // The old shape is released before the description is overwritten, because a mesh shape points
    // into the description's triangles.
    entry.built = {};
    entry.description = collider.Shape();
    entry.scale = transform.LossyScale();
    entry.built = detail::BuildBulletShape(entry.description, entry.scale);
    entry.version = transform.Version();

    BodyRecord* previous = entry.body;
    entry.body = NearestBody(collider);
    // The former body may still name this entry as its shape. ReattachBody makes it choose again,
    // and entry.body already points elsewhere, so this entry is no longer a candidate there.
    if (previous && previous != entry.body && byBody.contains(previous->rigidbody)) {
        ReattachBody(*previous, false);
    }
    if (entry.body)
        ReattachBody(*entry.body, entry.IsBodyShape());
    if (!entry.IsBodyShape())
        AddStandalone(entry);
}

void PhysicsWorld::Impl::AddStandalone(Entry& entry) {
    // The entry may already have an object: when Place moves it between bodies, ReattachBody on
    // the old body can add one first.
    RemoveStandalone(entry);
    if (!entry.built.shape)
        return;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(entry.built.shape.get());
    object->setWorldTransform(PoseOf(entry));
    // Set before the object joins the world, since the filter reads it as soon as a pair is
    // considered.
    object->setUserPointer(&entry);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (entry.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Pairs need one awake side: whatever moves stays awake; still geometry sleeps, so that
    // Bullet neither refreshes its bounds every step nor pairs it with other still geometry.
    object->forceActivationState(entry.Movable() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world.addCollisionObject(object.get());
    entry.object = std::move(object);
}

void PhysicsWorld::Impl::RemoveStandalone(Entry& entry) {
    if (!entry.object)
        return;
    world.removeCollisionObject(entry.object.get());
    entry.object.reset();
}

// Searches the collider's own object first, then each ancestor. A Rigidbody that has not joined
// this world is passed over, so the search goes on to the next one above.
BodyRecord* PhysicsWorld::Impl::NearestBody(const Collider& collider) const {
    for (const Transform* at = &collider.GetTransform(); at != nullptr; at = at->Parent()) {
        for (const auto& component : at->GetSceneObject().Components()) {
            const auto* body = dynamic_cast<const Rigidbody*>(component.get());
            if (!body)
                continue;
            const auto found = byBody.find(body);
            if (found != byBody.end())
                return found->second;
        }
    }
    return nullptr;
}

void PhysicsWorld::Impl::CollectEntries(const Transform& at, std::vector<Entry*>& out) const {
    for (const auto& component : at.GetSceneObject().Components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (!collider)
            continue;
        const auto found = byCollider.find(collider);
        if (found != byCollider.end())
            out.push_back(found->second);
    }
    for (const Transform* child : at.Children())
        CollectEntries(*child, out);
}

// Walks the subtree rather than every entry: a store restores thousands of boxes, and each
// body that joins would otherwise look at every collider in the world.
void PhysicsWorld::Impl::PlaceSubtree(const Transform& root) {
    std::vector<Entry*> below;
    CollectEntries(root, below);
    // In joining order, the first eligible collider on the body's object is also the one
    // ChooseShape settles on, so those placed later do not force the rigid body to be rebuilt.
    std::sort(below.begin(), below.end(),
              [](const Entry* a, const Entry* b) { return a->id < b->id; });
    for (Entry* entry : below)
        Place(*entry);
}

// --- bodies ---

void PhysicsWorld::Impl::AddBody(Rigidbody& body) {
    if (byBody.contains(&body))
        return;
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& record = *owned;
    record.rigidbody = &body;
    bodies.push_back(std::move(owned));
    // Registered before the subtree is placed, as NearestBody only accepts bodies found in this
    // map.
    byBody[&body] = &record;
    body.world = owner;
    PlaceSubtree(body.GetTransform());
    // Builds the bare body when no collider below was placed under it; otherwise the rigid body
    // already exists and this returns early.
    ReattachBody(record, false);
    RevalidatePairs(true);
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& body) {
    body.world = nullptr;
    const auto found = byBody.find(&body);
    if (found == byBody.end())
        return;
    BodyRecord* record = found->second;
    RemoveRigid(*record);
    record->shapeEntry = nullptr;
    byBody.erase(found);
    const auto at = std::find_if(bodies.begin(), bodies.end(),
                                 [record](const auto& owned) { return owned.get() == record; });
    // Entries still point to the record until the loop below clears them, so it has to outlive
    // that loop.
    const std::unique_ptr<BodyRecord> owned = std::move(*at);
    bodies.erase(at);

    std::vector<Entry*> attached;
    for (const auto& entry : entries) {
        if (entry->body == record)
            attached.push_back(entry.get());
    }
    for (Entry* entry : attached) {
        // Cleared before Place, which would otherwise treat the departed record as the entry's
        // previous body.
        entry->body = nullptr;
        Place(*entry);
    }
    RevalidatePairs(true);
}

void PhysicsWorld::Impl::RefreshBody(Rigidbody& body) {
    const auto found = byBody.find(&body);
    if (found == byBody.end())
        return;
    // Forces a rebuild even if the shape stays the same, because mass, damping and the kinematic
    // flag are fixed in BuildRigid.
    ReattachBody(*found->second, true);
    RevalidatePairs(true);
}

// The earliest joined solid, non-mesh collider on the body's own object.
Entry* PhysicsWorld::Impl::ChooseShape(const BodyRecord& record) const {
    const SceneObject& object = record.rigidbody->GetSceneObject();
    Entry* chosen = nullptr;
    for (const auto& component : object.Components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (!collider)
            continue;
        const auto found = byCollider.find(collider);
        if (found == byCollider.end())
            continue;
        Entry* entry = found->second;
        // Colliders on child objects are not looked at in this loop, so they keep their own
        // objects and follow their transforms instead of adding to the body's shape.
        if (entry->body != &record || entry->trigger || entry->character)
            continue;
        if (entry->description.kind == ColliderShape::Kind::Mesh || !entry->built.shape)
            continue;
        if (!chosen || entry->id < chosen->id)
            chosen = entry;
    }
    return chosen;
}

// Switches the body to the collider ChooseShape returns and does nothing if that is already in
// use, unless a rebuild is asked for. The chosen collider gives up its own object so that it is
// not in the world twice, and a replaced one gets its own object back if it is still registered.
void PhysicsWorld::Impl::ReattachBody(BodyRecord& record, const bool rebuild) {
    Entry* chosen = ChooseShape(record);
    Entry* old = record.shapeEntry;
    if (chosen == old && record.rigid && !rebuild)
        return;
    RemoveRigid(record);
    record.shapeEntry = chosen;
    if (chosen)
        RemoveStandalone(*chosen);
    BuildRigid(record);
    if (old && old != chosen && byId.contains(old->id))
        AddStandalone(*old);
}

void PhysicsWorld::Impl::BuildRigid(BodyRecord& record) {
    const Rigidbody& body = *record.rigidbody;
    const Transform& transform = body.GetTransform();
    const Entry* shape = record.shapeEntry;
    btCollisionShape* collisionShape = shape ? shape->built.shape.get() : &emptyShape;
    // Bullet places a body by its shape's centre, not by the object's origin. A centre of (0, 1,
    // 0) at scale 2 gives an offset of (0, 2, 0), which the pose then turns with the object.
    record.offset = shape ? shape->description.center * shape->scale : glm::vec3(0.0f);
    const glm::quat rotation = transform.Rotation();
    const btTransform pose =
        detail::MakeTransform(transform.Position() + rotation * record.offset, rotation);

    const bool kinematic = body.IsKinematic();
    const float mass = kinematic ? 0.0f : body.Mass();
    btVector3 inertia(0, 0, 0);
    // Bullet's empty shape has no inertia to calculate. The zero left for a bare body means that
    // torque does not turn it.
    if (!kinematic && shape)
        collisionShape->calculateLocalInertia(mass, inertia);
    record.motion.reset();
    if (kinematic) {
        record.motion = std::make_unique<detail::KinematicMotion>();
        record.motion->target = pose;
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, record.motion.get(), collisionShape,
                                                  inertia);
    info.m_startWorldTransform = pose;
    // Damping as a rate: velocity falls by e^(-drag·t).
    info.m_linearDamping = 1.0f - std::exp(-body.Drag());
    info.m_angularDamping = 1.0f - std::exp(-body.AngularDrag());
    auto rigid = std::make_unique<btRigidBody>(info);
    // A mass of zero makes Bullet mark the body static, so the kinematic case has to clear that
    // flag as well as set its own.
    int flags = rigid->getCollisionFlags();
    if (kinematic)
        flags =
            (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!shape)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid->setCollisionFlags(flags);
    rigid->setUserPointer(const_cast<Entry*>(shape));
    // Without this flag, joining the world would overwrite the body's gravity with the world's,
    // and UseGravity would have no effect.
    rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid->forceActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(rigid.get());
    record.rigid = std::move(rigid);
    ApplyGravity(record);
    if (!kinematic) {
        // Taken from the Rigidbody, so a dynamic body rebuilt for a new shape starts with the
        // velocity stored there, not at rest.
        record.rigid->setLinearVelocity(detail::ToBullet(body.Velocity()));
        record.rigid->setAngularVelocity(detail::ToBullet(body.AngularVelocity()));
    }
    // The pose just built matches this version, so the next sync does not mistake it for a move
    // from outside.
    record.version = transform.Version();
    if (record.shapeEntry)
        record.shapeEntry->version = transform.Version();
}

void PhysicsWorld::Impl::RemoveRigid(BodyRecord& record) {
    if (!record.rigid)
        return;
    world.removeRigidBody(record.rigid.get());
    // The rigid body holds a plain pointer to the motion state, so it is freed first.
    record.rigid.reset();
    record.motion.reset();
}

// --- transforms ---

btTransform PhysicsWorld::Impl::PoseOf(const Entry& entry) const {
    const Transform& transform = entry.collider->GetTransform();
    // An upright shape ignores the object's rotation and scale. With a centre of (0, 1, 0) and a
    // quarter turn about z, it stays at (0, 1, 0) from the origin, where other shapes swing to
    // (-1, 0, 0).
    if (entry.description.upright) {
        return detail::MakeTransform(transform.Position() + entry.description.center,
                                     glm::quat(1, 0, 0, 0));
    }
    return detail::MakeTransform(transform.TransformPoint(entry.description.center),
                                 transform.Rotation());
}

void PhysicsWorld::Impl::SyncTransforms() {
    for (std::size_t i = 0; i < entries.size(); ++i)
        SyncEntry(*entries[i]);
    // A body with a shape is moved through that shape's entry in the loop above, so only bare
    // bodies are left.
    for (const auto& record : bodies) {
        if (!record->shapeEntry)
            SyncBareBody(*record);
    }
    syncedFrame = Time::FrameCount();
}

void PhysicsWorld::Impl::SyncIfStale() {
    // Syncs at most once per frame along this path, however many times it is called.
    if (syncedFrame != Time::FrameCount())
        SyncTransforms();
}

void PhysicsWorld::Impl::SyncEntry(Entry& entry) {
    const Transform& transform = *entry.transform;
    const unsigned version = transform.Version();
    if (version == entry.version)
        return;
    // Scale is baked into the shape and the body link depends on the parents, so neither can be
    // corrected by moving the object. Anything else is a plain move and keeps the shape.
    if (!SameScale(transform.LossyScale(), entry.scale) ||
        NearestBody(*entry.collider) != entry.body) {
        Place(entry);
        // Which pairs may exist can have changed; the next step reports what ended.
        pairsStale = true;
        return;
    }
    entry.version = version;
    const btTransform pose = PoseOf(entry);
    if (entry.IsBodyShape()) {
        MoveBody(*entry.body, pose);
    } else if (entry.object) {
        entry.object->setWorldTransform(pose);
        // Still geometry is not refreshed during a step, so its bounds in the broadphase would
        // stay at the old place without this.
        world.updateSingleAabb(entry.object.get());
    }
}

void PhysicsWorld::Impl::SyncBareBody(BodyRecord& record) {
    const Transform& transform = record.rigidbody->GetTransform();
    if (transform.Version() == record.version)
        return;
    record.version = transform.Version();
    // The transform's own position is enough here, as a bare body has no shape and its offset is
    // zero.
    MoveBody(record, detail::MakeTransform(transform.Position(), transform.Rotation()));
}

void PhysicsWorld::Impl::MoveBody(BodyRecord& record, const btTransform& pose) {
    btRigidBody* rigid = record.rigid.get();
    if (!rigid)
        return;
    rigid->setWorldTransform(pose);
    if (record.motion) {
        // Bullet derives a kinematic body's velocity from where it was to where it is told.
        record.motion->target = pose;
    } else {
        // Moved from outside: a teleport that keeps the velocity.
        rigid->setInterpolationWorldTransform(pose);
    }
    world.updateSingleAabb(rigid);
}

void PhysicsWorld::Impl::MoveCharacter(const CharacterController& controller) {
    const auto found = byCollider.find(&controller);
    if (found == byCollider.end())
        return;
    Entry& entry = *found->second;
    // Marks the move as already copied, so the next SyncEntry does not repeat it.
    entry.version = controller.GetTransform().Version();
    if (!entry.object)
        return;
    entry.object->setWorldTransform(PoseOf(entry));
    world.updateSingleAabb(entry.object.get());
}

}  // namespace engine
