/*
 * Holds a body's settings and motion and tells the world when a setting changes. Velocities and
 * forces are only stored here: AddForce either changes the velocity at once or adds to
 * pendingForce, which waits for the next step. While registered, world is set, and leaving goes
 * through its Remove.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

constexpr float lightest = 1e-4f;  // [kg]

}  // namespace

Rigidbody::~Rigidbody() {
    if (world)
        world->Remove(*this);
}

void Rigidbody::SetMass(const float kilograms) {
    // Written so that NaN also fails the comparison and becomes the lightest mass; AddForce
    // divides by it.
    mass = kilograms >= lightest ? kilograms : lightest;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(const bool kinematic) {
    // Repeating the current value must not reach the reset below, which would stop a moving body.
    if (isKinematic == kinematic)
        return;
    isKinematic = kinematic;
    // A body let go starts from rest; what it moved at while carried is not its own.
    if (!kinematic) {
        velocity = glm::vec3(0.0f);
        angularVelocity = glm::vec3(0.0f);
    }
    SettingsChanged();
}

void Rigidbody::SetUseGravity(const bool use) {
    if (useGravity == use)
        return;
    useGravity = use;
    SettingsChanged();
}

void Rigidbody::SetDrag(const float perSecond) {
    drag = std::max(perSecond, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(const float perSecond) {
    angularDrag = std::max(perSecond, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetVelocity(const glm::vec3& worldVelocity) {
    if (!isKinematic)
        velocity = worldVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& worldAngularVelocity) {
    if (!isKinematic)
        angularVelocity = worldAngularVelocity;
}

void Rigidbody::AddForce(const glm::vec3& force, const ForceMode mode) {
    if (isKinematic)
        return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce += force;
            break;
        case ForceMode::Acceleration:
            // Stored as newtons with the mass of this moment: 3 m/s² on 2 kg adds 6 N.
            pendingForce += force * mass;
            break;
        case ForceMode::Impulse:
            velocity += force / mass;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::OnEnable() {
    // Without a world the body stays out; a world made later collects it in its constructor.
    if (PhysicsWorld* joining = PhysicsWorld::Current())
        joining->Add(*this);
}

void Rigidbody::OnDisable() {
    if (world)
        world->Remove(*this);
}

void Rigidbody::SettingsChanged() {
    if (world)
        world->Refresh(*this);
}

}  // namespace engine
