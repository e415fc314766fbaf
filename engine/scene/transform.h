// Transform: where a scene object is — local position, rotation and scale under its
// parent, the world pose derived from them, and the hierarchy of children.
//
// Conventions: +Y is up, +Z is forward, +X is right (a left-handed frame, as the
// designer's layouts are written). Euler angles are in degrees, applied Z, then X,
// then Y (roll, pitch, yaw); positive yaw turns forward towards +X, positive pitch
// turns forward downwards. Lengths are metres.
#pragma once

#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return *owner; }

    // --- local pose (relative to the parent) ---
    const glm::vec3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalEulerAngles() const;  // [degrees, each in [0, 360)]
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& scale);

    // --- world pose ---
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const;  // [degrees, each in [0, 360)]
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;  // world scale, ignoring shear
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    // Directions of the local axes in world space (unit length).
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    // Turns by Euler angles [degrees], about the local axes (selfSpace) or the world's.
    void Rotate(const glm::vec3& degrees, bool selfSpace = true);
    // Points forward at a world position, keeping worldUp as up where possible.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void Translate(const glm::vec3& offset, bool selfSpace = true);

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;  // rotation only
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    // --- hierarchy ---
    Transform* Parent() const { return parent; }
    // Moves under a new parent (null: the scene root). With worldPositionStays the world
    // pose is kept; otherwise the local values are kept. Refuses to create a cycle.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform& GetChild(int index) const { return *children.at(index); }
    const std::vector<Transform*>& Children() const { return children; }
    // The first direct child with this name, or null.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform& Root();

    // Differs from every value it had before whenever this transform's world pose changed
    // since (also through a parent's), so that physics and rendering can tell when to copy
    // it. Changes nobody has looked at in between may share one step.
    unsigned Version() const {
        if (Unseen())
            MarkSeen();
        return version;
    }

private:
    friend class SceneObject;
    friend class Scene;
    void MarkDirty();
    void MarkSeen() const;
    void DetachFromParent();

    SceneObject* owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    // Unseen: changed since anyone last read the world pose or the version. An unseen
    // transform's descendants are all unseen too, so a change that meets one stops there:
    // a walking figure's parts are marked once a frame, not once for every part above them.
    bool Unseen() const { return worldDirty && !versionSeen; }

    mutable glm::mat4 world{1.0f};
    mutable bool worldDirty = true;
    mutable bool versionSeen = true;
    unsigned version = 0;
};

// Euler angles [degrees] (roll about Z, then pitch about X, then yaw about Y) to a rotation.
glm::quat EulerToQuat(const glm::vec3& degrees);
// A rotation back to Euler angles [degrees, each in [0, 360)].
glm::vec3 QuatToEuler(const glm::quat& rotation);

}  // namespace engine
