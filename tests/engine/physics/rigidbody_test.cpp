/*
 * Steps rigid bodies over a floor and compares their motion with simple mechanics: impulses,
 * forces, gravity, rest, kinematic moves and teleports. Tests set a transform or a body, run
 * frames of 0.02 s, then read back the transform and velocity. Data flows both ways: the
 * simulation moves a dynamic body's transform, and a transform moved by the test moves the body.
 */
#include "engine/scene/transform.h"
#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

class Bodies : public PhysicsScene {
protected:
    // The floor's top is at y = 0, so a 0.4 m box at rest has its centre at y = 0.2.
    Bodies() { Floor(); }
    // A 0.4 m box resting on the floor, turned to face +x.
    engine::SceneObject& RestingBox() {
        engine::SceneObject& box = Box("Box", {0, 0.2f, 0}, {0.4f, 0.4f, 0.4f});
        box.GetTransform().SetEulerAngles({0, 90, 0});
        Body(box);
        return box;
    }
};

TEST_F(Bodies, AnImpulseAlongItsForwardThrowsABox) {
    engine::SceneObject& box = RestingBox();
    // Lifted clear of the floor so that neither friction nor contact disturbs the flight.
    box.GetTransform().SetPosition({0, 1.5f, 0});
    engine::Rigidbody& body = *box.GetComponent<engine::Rigidbody>();
    const glm::vec3 forward = box.GetTransform().Forward();
    ASSERT_NEAR(forward.x, 1, 1e-5f);

    body.AddForce(3.5f * forward, engine::ForceMode::Impulse);
    Frames(1);
    // An impulse of 3.5 gives 3.5 m/s, as the mass was left at its default, which acts as 1 kg
    // here.
    EXPECT_NEAR(body.Velocity().x, 3.5f, 0.01f);
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.02f, 0.01f);
    Frames(9);
    // 0.2 s in the air: 0.7 m along its forward, having fallen about 0.2 m.
    EXPECT_NEAR(box.GetTransform().Position().x, 0.7f, 0.02f);
    // 0.04 is the 0.2 s of flight squared, a fall of 0.196 m. The tolerance leaves room for the
    // fall being added up in steps.
    EXPECT_NEAR(box.GetTransform().Position().y, 1.5f - 0.5f * 9.81f * 0.04f, 0.02f);
    EXPECT_NEAR(box.GetTransform().Position().z, 0, 1e-3f);
}

TEST_F(Bodies, TheImpulseIsMomentumAndTheVelocityChangeIsNot) {
    engine::SceneObject& box = RestingBox();
    engine::Rigidbody& body = *box.GetComponent<engine::Rigidbody>();
    body.SetMass(2);
    // Without weight the box does not press on the floor, so friction takes nothing from its
    // sideways speed.
    body.SetUseGravity(false);
    body.AddForce({0, 0, 3.5f}, engine::ForceMode::Impulse);
    // 3.5 / 2 kg = 1.75 m/s, readable at once without a frame. The velocity change below adds its
    // full 1 m/s whatever the mass.
    EXPECT_FLOAT_EQ(body.Velocity().z, 1.75f);
    body.AddForce({0, 0, 1}, engine::ForceMode::VelocityChange);
    EXPECT_FLOAT_EQ(body.Velocity().z, 2.75f);
    // 100 N for one 0.02 s step on 2 kg: another 1 m/s.
    body.AddForce({0, 0, 100}, engine::ForceMode::Force);
    // Unlike the two calls before, a force acts over time and needs a step to show.
    Frames(1);
    EXPECT_NEAR(body.Velocity().z, 3.75f, 0.01f);
}

TEST_F(Bodies, ABodyFallsAndComesToRestOnTheFloor) {
    engine::SceneObject& box = RestingBox();
    box.GetTransform().SetPosition({0, 2, 0});
    // The 1.8 m fall takes about 0.6 s of these 3 s; the rest is for settling.
    Frames(150);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.2f, 0.02f);
    EXPECT_LT(glm::length(box.GetComponent<engine::Rigidbody>()->Velocity()), 0.05f);
}

TEST_F(Bodies, AKinematicBodyFollowsItsTransformAndIgnoresForces) {
    engine::SceneObject& box = RestingBox();
    box.GetTransform().SetPosition({0, 2, 0});
    engine::Rigidbody& body = *box.GetComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    // Must leave no trace: the box stays in place now and does not fly off when it turns dynamic
    // later.
    body.AddForce({0, 0, 5}, engine::ForceMode::Impulse);
    Frames(20);
    EXPECT_NEAR(box.GetTransform().Position().y, 2, 1e-5f);
    box.GetTransform().SetPosition({0, 2, 1});
    Frames(1);
    // A kinematic body's velocity comes from how far its transform moved in the step, so it drops
    // to zero in the next frame, where nothing moved.
    EXPECT_NEAR(body.Velocity().z, 50, 0.5f) << "1 m in one 0.02 s step";
    Frames(1);
    EXPECT_NEAR(body.Velocity().z, 0, 1e-4f);
    EXPECT_NEAR(box.GetTransform().Position().z, 1, 1e-5f);

    // Released after a frame at rest. Had the 50 m/s still counted, z would not stay at 1.
    body.SetIsKinematic(false);
    Frames(100);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.2f, 0.02f) << "let go, it falls from rest";
    EXPECT_NEAR(box.GetTransform().Position().z, 1, 0.01f);
}

TEST_F(Bodies, ABodyAddedAndRemovedAtRunTime) {
    engine::SceneObject& box = Box("Crate", {0, 2, 0}, {0.4f, 0.4f, 0.4f});
    Frames(10);
    EXPECT_FLOAT_EQ(box.GetTransform().Position().y, 2) << "static without a body";

    engine::Rigidbody& body = Body(box);
    // 0.3 s of falling is about 0.44 m, from 2 to roughly 1.56.
    Frames(15);
    const float falling = box.GetTransform().Position().y;
    EXPECT_LT(falling, 1.6f);

    // Destroys only the component; the object and its collider stay. The body reference must not
    // be used after this.
    Scene().Destroy(body);
    Frames(10);
    EXPECT_FLOAT_EQ(box.GetTransform().Position().y, falling) << "it stays where it was left";
    const auto hit = world.Raycast({0, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetSceneObject().Name(), "Crate") << "and is static geometry again";
    // The ray meets the top face, half the box's height above its centre.
    EXPECT_NEAR(hit->point.y, falling + 0.2f, 1e-3f);
}

TEST_F(Bodies, MovingADynamicBodysTransformTeleportsIt) {
    engine::SceneObject& box = RestingBox();
    // Gives the simulation a state of its own first, which the move must then override.
    Frames(5);
    box.GetTransform().SetPosition({5, 3, 5});
    Frames(1);
    EXPECT_NEAR(box.GetTransform().Position().x, 5, 1e-4f);
    // The tolerance allows for one step's fall, about 9.81 · 0.02² = 0.004 m.
    EXPECT_NEAR(box.GetTransform().Position().y, 3, 0.01f);
}

TEST_F(Bodies, ABodyWithoutASolidColliderStillFallsButTouchesNothing) {
    engine::SceneObject& ghost = Scene().CreateObject("Ghost");
    ghost.GetTransform().SetPosition({0, 1, 0});
    Body(ghost);
    // One second of falling is about 4.9 m, so from y = 1 it ends near -3.9.
    Frames(50);
    EXPECT_LT(ghost.GetTransform().Position().y, -2.0f) << "through the floor";
}

TEST_F(Bodies, GravityCanBeSwitchedOffPerBody) {
    engine::SceneObject& box = RestingBox();
    box.GetTransform().SetPosition({0, 2, 0});
    box.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    // With gravity it would have dropped about 1.8 m in this time and be close to the floor.
    Frames(30);
    EXPECT_NEAR(box.GetTransform().Position().y, 2, 1e-5f);
}

}  // namespace
}  // namespace physics_test
