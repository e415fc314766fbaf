// Rigidbody: puts its object under simulation — gravity, forces, collisions. Its shape is
// the first enabled solid (non-trigger, non-mesh) collider on its own object; without one
// it still moves under gravity and forces but touches nothing. A kinematic body is not
// simulated: it follows its Transform and pushes simulated bodies out of its way.
//
// A simulated body writes its pose to its object's Transform after every physics step
// (no interpolation: what is drawn is the last step's pose). Moving the Transform from
// outside teleports the body and keeps its velocity. It can be added and removed (Scene::
// Destroy(component)) at run time; its colliders then become static geometry again.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;

// How AddForce applies its vector.
enum class ForceMode {
    Force,           // [N], spread over the next physics step
    Acceleration,    // [m/s²], over the next step, whatever the mass
    Impulse,         // [N·s], a change of momentum now
    VelocityChange,  // [m/s], a change of velocity now, whatever the mass
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return mass; }
    void SetMass(float kilograms);  // [kg; values below 1e-4 become 1e-4]
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool use);
    // Linear and angular damping [1/s, >= 0; defaults 0 and 0.05].
    float Drag() const { return drag; }
    void SetDrag(float perSecond);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float perSecond);

    // Of the body's centre [m/s, world]. Kinematic bodies report the speed they moved at
    // and take no velocity from outside; a body made simulated again starts from rest.
    const glm::vec3& Velocity() const { return velocity; }
    void SetVelocity(const glm::vec3& worldVelocity);
    // [rad/s, world axis times speed]
    const glm::vec3& AngularVelocity() const { return angularVelocity; }
    void SetAngularVelocity(const glm::vec3& worldAngularVelocity);

    // Pushes the body's centre [see ForceMode for units; world axes]. Ignored while kinematic.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void SettingsChanged();

    PhysicsWorld* world = nullptr;  // set while registered; cleared by the world itself
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    glm::vec3 pendingForce{0.0f};  // [N], applied and cleared by the next step
};

}  // namespace engine
