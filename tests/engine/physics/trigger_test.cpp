/*
 * Follows which enter and leave events trigger volumes send, to whom and in what order, as
 * colliders move, are disabled, destroyed, change layer or turn solid. The zone and its visitors
 * each carry a Recorder writing into one journal, and most tests compare the whole journal, so a
 * missing, doubled or misplaced event fails them. Many let a visitor enter first, then clear the
 * journal to look at the leaving alone.
 */
#include "engine/physics/character_controller.h"
#include "engine/scene/transform.h"
#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

using Journal = std::vector<std::string>;

// A 2 m trigger volume at the origin (on layer 3) that writes what it hears.
class TriggerZone : public PhysicsScene {
protected:
    // The zone is recorded before any visitor, and its line comes first in each expected enter and
    // leave pair.
    TriggerZone() {
        engine::SceneObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 3);
        zone.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
        Record(zone);
    }
    // A weightless 0.5 m box with a body, where told, writing what it hears too.
    engine::SceneObject& Visitor(const std::string& name, const glm::vec3& position,
                                 const bool kinematic = true) {
        // Kinematic visitors go only where the test puts them. A dynamic one, being weightless,
        // also stays put unless a test turns gravity on again.
        engine::SceneObject& visitor = Box(name, position, {0.5f, 0.5f, 0.5f});
        engine::Rigidbody& body = Body(visitor);
        body.SetIsKinematic(kinematic);
        body.SetUseGravity(false);
        Record(visitor);
        return visitor;
    }
};

TEST_F(TriggerZone, EnterAndLeaveReachBothObjectsInOrder) {
    engine::SceneObject& mover = Visitor("Mover", {-3, 0, 0});
    // Sweeps x from -3 to 3 in 0.1 m steps. With half sizes of 1 and 0.25 they overlap while |x|
    // is below 1.25, so the visitor enters once and leaves once.
    for (int i = 0; i <= 60; ++i) {
        mover.GetTransform().SetPosition({-3.0f + 0.1f * i, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(journal, (Journal{"Zone+Mover", "Mover+Zone", "Zone-Mover", "Mover-Zone"}));
}

TEST_F(TriggerZone, ADestroyedColliderLeaves) {
    engine::SceneObject& box = Visitor("Box", {0, 0, 0}, false);
    Frames(2);
    ASSERT_EQ(journal, (Journal{"Zone+Box", "Box+Zone"}));
    journal.clear();
    Scene().Destroy(box);
    Frames(5);
    // The destroyed object's own components are gone by then and hear nothing.
    EXPECT_EQ(journal, (Journal{"Zone-Box"}));
}

TEST_F(TriggerZone, ADisabledColliderLeavesAndComesBackWhenEnabled) {
    engine::SceneObject& box = Visitor("Box", {0.5f, 0, 0});
    Frames(2);
    journal.clear();
    auto& collider = *box.GetComponent<engine::BoxCollider>();
    // The leave is sent inside this call, to both sides, before any frame runs. Enabling again is
    // only checked after a frame.
    collider.SetEnabled(false);
    EXPECT_EQ(journal, (Journal{"Zone-Box", "Box-Zone"})) << "at once";
    Frames(3);
    collider.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"Zone-Box", "Box-Zone", "Zone+Box", "Box+Zone"}));
}

TEST_F(TriggerZone, ADeactivatedObjectLeaves) {
    engine::SceneObject& box = Visitor("Box", {0.5f, 0, 0});
    Frames(2);
    journal.clear();
    // Only the zone hears this leave: the inactive object gets no event, whereas one with just its
    // collider disabled does.
    box.SetActive(false);
    Frames(3);
    EXPECT_EQ(journal, (Journal{"Zone-Box"}));
}

TEST_F(TriggerZone, AColliderMovedToALayerTheTriggerIgnoresLeaves) {
    // The visitor starts on layer 0, which still meets the zone's layer 3, so it enters first and
    // leaves only when moved to 7.
    world.IgnoreLayerCollision(3, 7);
    engine::SceneObject& box = Visitor("Box", {0.5f, 0, 0});
    Frames(2);
    journal.clear();
    box.SetLayer(7);
    Frames(3);
    EXPECT_EQ(journal, (Journal{"Zone-Box", "Box-Zone"}));
    box.SetLayer(0);
    // The journal was not cleared, so the two new enter lines follow the two leave lines.
    Frames(1);
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[2], "Zone+Box");
}

TEST_F(TriggerZone, ATriggerMadeSolidLetsGoOfWhatWasInside) {
    Visitor("Box", {0.5f, 0, 0});
    Frames(2);
    journal.clear();
    // The box has not moved; the zone's change alone must end the overlap for both.
    Scene().Find("Zone")->GetComponent<engine::BoxCollider>()->SetIsTrigger(false);
    Frames(2);
    EXPECT_EQ(journal, (Journal{"Zone-Box", "Box-Zone"}));
}

// Swallows what enters it, as the trash can's lid does with a thrown box.
class Swallower : public engine::Component {
public:
    // Changes the world from within its own event: the body is frozen, the collider disabled and
    // the object destroyed while the enter is still being handed out. What enters must have a
    // Rigidbody, as the pointer is used unchecked.
    void OnTriggerEnter(engine::Collider& other) override {
        ++swallowed;
        other.GetSceneObject().GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        other.SetEnabled(false);
        GetScene().Destroy(other.GetSceneObject());
    }
    int swallowed = 0;
};

TEST_F(TriggerZone, AHandlerMaySwitchOffAndDestroyWhatEntered) {
    // Joins the zone after its Recorder, which writes the enter before the box is switched off.
    Swallower& swallower = Scene().Find("Zone")->AddComponent<Swallower>();
    // The box's bottom falls 1.75 m to the zone's top, about 0.6 s, so it enters within the 50
    // frames.
    Visitor("Box", {0.5f, 3, 0}, false).GetComponent<engine::Rigidbody>()->SetUseGravity(true);
    Frames(50);
    EXPECT_EQ(swallower.swallowed, 1);
    // The zone joined first and hears first; its handler switches the box off before the
    // box's turn, so the box hears neither the enter nor a leave.
    EXPECT_EQ(journal, (Journal{"Zone+Box", "Zone-Box"}));
    EXPECT_EQ(Scene().Find("Box"), nullptr);
}

TEST_F(TriggerZone, StaticGeometryInsideATriggerIsNotReported) {
    // Neither the shelf nor the zone has a body. Static against static gives no event, though they
    // overlap.
    Box("Shelf", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
    Frames(5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerZone, TheCharacterControllerIsSeenByTriggers) {
    engine::SceneObject& player = Scene().CreateObject("Player");
    player.GetTransform().SetPosition({-4, 0, 0});
    player.AddComponent<engine::CharacterController>();
    Frames(1);
    // Twenty moves of 0.2 m carry the player from x = -4 to the zone's centre. It has no Recorder,
    // so only the zone's lines can appear.
    for (int i = 0; i < 20; ++i) {
        player.GetComponent<engine::CharacterController>()->Move({0.2f, 0, 0});
        Frames(1);
    }
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "Zone+Player");
}

TEST_F(PhysicsScene, AMovingTriggerReportsTheStaticGeometryItPassesOver) {
    // Furniture being carried: a kinematic trigger sweeping over a wall and the floor.
    Floor();
    Box("Wall", {3, 1, 0}, {0.2f, 2, 4});
    engine::SceneObject& piece = Box("Piece", {0, 0.5f, 0}, {1, 1, 1});
    piece.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    Body(piece).SetIsKinematic(true);
    Record(piece);
    Frames(2);
    EXPECT_EQ(journal, (Journal{})) << "standing exactly on the floor is not overlapping it";
    // The piece's front passes the wall's face at x = 2.9 once its centre is beyond 2.4. It stops
    // at 3, still in the wall, so no leave follows. Sliding along the floor must add nothing.
    for (int i = 1; i <= 30; ++i) {
        piece.GetTransform().SetPosition({0.1f * i, 0.5f, 0});
        Frames(1);
    }
    EXPECT_EQ(journal, (Journal{"Piece+Wall"}));
}

}  // namespace
}  // namespace physics_test
