/*
 * Keeps each pose as local values under a parent and derives the world pose on demand. World
 * setters convert through the parent and end in the local setters, which call MarkDirty to
 * invalidate this transform and its descendants. LocalToWorldMatrix rebuilds a stale matrix and
 * caches it. SetParent relinks the hierarchy, recomputes the local values if asked, and tells the
 * owning object. The cached matrix and its flags are mutable, so even const reads change them.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Brings an angle into [0, 360): 725 becomes 5 and -90 becomes 270.
float Wrap360(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f)
        degrees += 360.0f;
    // fmod of a tiny negative can round up to exactly 360.
    return degrees >= 360.0f ? 0.0f : degrees;
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat roll = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first. QuatToEuler takes the rotation apart in this same order, so
    // the two must change together.
    return yaw * pitch * roll;
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    const glm::quat q = glm::normalize(rotation);
    const glm::vec3 forward = q * glm::vec3(0, 0, 1);
    const glm::vec3 right = q * glm::vec3(1, 0, 0);
    const glm::vec3 up = q * glm::vec3(0, 1, 0);
    // Positive pitch turns forward downwards, hence the minus. The clamp keeps a rounding excess
    // such as 1.0000001 from making asin return NaN.
    const float pitch = std::asin(std::clamp(-forward.y, -1.0f, 1.0f));
    float yaw = 0.0f;
    float roll = 0.0f;
    // Here right.y and up.y are cos(pitch) times the sine and cosine of roll. Within about a
    // quarter degree of vertical both are nearly zero, and atan2 would return mostly rounding
    // noise.
    if (std::abs(forward.y) < 0.99999f) {
        yaw = std::atan2(forward.x, forward.z);
        roll = std::atan2(right.y, up.y);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; keep roll 0.
        yaw = std::atan2(-right.z, right.x);
    }
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    localRotation = glm::normalize(rotation);
    MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(localRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    localScale = scale;
    MarkDirty();
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& position) {
    // With an unrotated parent at (10, 0, 0) scaled by 2, world (14, 0, 0) becomes local (2, 0,
    // 0).
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    return parent ? glm::normalize(parent->Rotation() * localRotation) : localRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::LossyScale() const {
    return parent ? parent->LossyScale() * localScale : localScale;
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::Rotate(const glm::vec3& degrees, const bool selfSpace) {
    const glm::quat turn = EulerToQuat(degrees);
    if (selfSpace) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 offset = target - Position();
    // Within a micrometre of the target there is no usable direction, so the rotation stays as it
    // is.
    if (glm::dot(offset, offset) < 1e-12f)
        return;
    const glm::vec3 direction = glm::normalize(offset);
    glm::vec3 up = worldUp;
    // An up within about 0.8 degrees of the line of sight gives no stable right axis. Looking
    // straight up with the default worldUp therefore uses +Z instead; +X serves when the direction
    // itself runs near Z.
    if (std::abs(glm::dot(direction, glm::normalize(up))) > 0.9999f) {
        up = std::abs(direction.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    }
    // Left-handed look rotation: +Z along the direction, +X to its right.
    SetRotation(glm::quatLookAtLH(direction, up));
}

void Transform::Translate(const glm::vec3& offset, const bool selfSpace) {
    // A selfSpace offset is rotated but not scaled, so its length stays in world metres.
    SetPosition(Position() + (selfSpace ? Rotation() * offset : offset));
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (worldDirty) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) *
                          glm::mat4_cast(localRotation) * glm::scale(glm::mat4(1.0f), localScale);
        // The recursion refreshes stale ancestors first. Clearing worldDirty afterwards lets the
        // next MarkDirty pass through here again.
        world = parent ? parent->LocalToWorldMatrix() * local : local;
        worldDirty = false;
    }
    return world;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& worldDirection) const {
    return glm::inverse(Rotation()) * worldDirection;
}

void Transform::SetParent(Transform* newParent, const bool worldPositionStays) {
    if (newParent == parent)
        return;
    if (newParent == this || (newParent && newParent->IsChildOf(*this)))
        return;
    // The world pose has to be read while the old parent is still linked. Position also refreshes
    // this matrix, so MarkDirty below doesn't stop early, and version steps even when the world
    // pose is kept.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    DetachFromParent();
    parent = newParent;
    if (parent)
        parent->children.push_back(this);
    if (worldPositionStays) {
        localPosition = parent ? parent->InverseTransformPoint(position) : position;
        localRotation =
            parent ? glm::normalize(glm::inverse(parent->Rotation()) * rotation) : rotation;
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 2 becomes local 3. A zero parent axis can't be
        // divided out, so the old world value becomes the local one.
        localScale = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                               parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                               parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
    }
    MarkDirty();
    owner->ParentChanged();
}

Transform* Transform::Find(const std::string_view name) const {
    for (Transform* child : children) {
        if (child->owner->Name() == name)
            return child;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->parent) {
        if (at == &ancestor)
            return true;
    }
    return false;
}

int Transform::SiblingIndex() const {
    if (!parent)
        return 0;
    const auto& siblings = parent->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent)
        return;
    auto& siblings = parent->children;
    std::erase(siblings, this);
    // Clamped after the removal, so the largest index means last: with A, B, C, moving A to 5
    // clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform& Transform::Root() {
    Transform* at = this;
    while (at->parent)
        at = at->parent;
    return *at;
}

// Seen here, so the next change above must reach this transform again. One already seen
// has no unseen transform above it, so Version asks only for one that is unseen.
void Transform::MarkSeen() const {
    versionSeen = true;
    for (const Transform* above = parent; above != nullptr && above->Unseen();
         above = above->parent)
        above->versionSeen = true;
}

void Transform::MarkDirty() {
    // Stopping here relies on every descendant being unseen already. Two setter calls with no read
    // between them therefore step version once, from 0 to 1 on a new transform.
    if (Unseen())
        return;
    worldDirty = true;
    versionSeen = false;
    ++version;
    for (Transform* child : children)
        child->MarkDirty();
}

void Transform::DetachFromParent() {
    if (parent)
        std::erase(parent->children, this);
    parent = nullptr;
}

}  // namespace engine
