/*
 * Drops or throws boxes in the headless scene and checks what their contacts report: how often, to
 * whom, the speed of impact, the normal and the point. Both sides' recorders write into the
 * fixture's one journal, so it also shows which side heard first. Kinematic against static is the
 * counter-case, where the journal must stay empty.
 */
#include <cmath>

#include "engine/scene/transform.h"
#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

struct DropCase {
    float height;  // of the box's bottom above the floor [m]
    bool hard;     // faster than 2 m/s at impact
};

class Drops : public PhysicsScene, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, TheFirstTouchReportsTheSpeedOfImpact) {
    Record(Floor());
    // Position is the box's centre, so half its height (0.2) is added to put its bottom at the
    // drop height.
    engine::SceneObject& box = Box("Box", {0, 0.2f + GetParam().height, 0}, {0.4f, 0.4f, 0.4f});
    Body(box);
    Recorder& recorder = Record(box);
    // 3 s in all: even the 1 m drop lands after about 0.45 s, and repeated reports from the
    // resting box would show in the count.
    Frames(150);

    ASSERT_EQ(recorder.contacts.size(), 1u)
        << "one report for the first touch, none while it rests";
    EXPECT_EQ(journal, (std::vector<std::string>{"Floor*Box", "Box*Floor"}));
    const engine::Contact& contact = recorder.contacts.front();
    // Free fall gives v = √(2gh): 0.12 m makes 1.53 m/s and 0.4 m makes 2.80 m/s, on either side
    // of the 2 m/s limit.
    const float expected = std::sqrt(2 * 9.81f * GetParam().height);
    EXPECT_NEAR(contact.relativeSpeed, expected, 0.25f);
    EXPECT_EQ(contact.relativeSpeed > 2, GetParam().hard);
    EXPECT_NEAR(contact.relativeVelocity.y, -contact.relativeSpeed, 1e-3f)
        << "the box falls onto it";
    EXPECT_NEAR(contact.normal.y, 1, 1e-3f) << "from the floor into the box";
    // Found after the step that brought them together: up to one step's fall deep.
    EXPECT_NEAR(contact.point.y, 0, expected * 0.02f + 0.01f);
    EXPECT_EQ(contact.thisCollider, box.GetComponent<engine::BoxCollider>());
}

INSTANTIATE_TEST_SUITE_P(Heights, Drops,
                         ::testing::Values(DropCase{0.05f, false}, DropCase{0.12f, false},
                                           DropCase{0.4f, true}, DropCase{1.0f, true}));

TEST_F(PhysicsScene, AThrownBoxReportsItsImpactOnAWall) {
    Box("Wall", {3, 1, 0}, {0.2f, 4, 4});
    engine::SceneObject& box = Box("Box", {0, 1, 0}, {0.4f, 0.4f, 0.4f});
    engine::Rigidbody& body = Body(box);
    body.SetUseGravity(false);
    Recorder& recorder = Record(box);
    body.AddForce({5, 0, 0}, engine::ForceMode::Impulse);
    // The faces are 2.7 m apart, 0.54 s at 5 m/s, so the hit falls within these 1.2 s.
    Frames(60);
    ASSERT_EQ(recorder.contacts.size(), 1u);
    EXPECT_NEAR(recorder.contacts[0].relativeSpeed, 5, 0.05f);
    EXPECT_NEAR(recorder.contacts[0].normal.x, -1, 1e-3f);
}

TEST_F(PhysicsScene, KinematicAndStaticCollidersDoNotReportContacts) {
    Record(Floor());
    // The bottom is at y = -0.1, sunk into the floor from the start, so silence is not for want of
    // touching.
    engine::SceneObject& box = Box("Held", {0, 0.1f, 0}, {0.4f, 0.4f, 0.4f});
    Body(box).SetIsKinematic(true);
    Frames(10);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace physics_test
