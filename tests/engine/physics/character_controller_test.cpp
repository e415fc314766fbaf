#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/scene/transform.h"
#include "tests/engine/physics/physics_scene.h"

namespace physics_test {
namespace {

// A player on a floor: a 2 m capsule of radius 0.5 with its feet at the object's origin,
// walked the way the player controller walks it (across, then the fall, every frame).
class Walking : public PhysicsScene {
protected:
    Walking() {
        Floor();
        engine::SceneObject& object = Scene().CreateObject("Player");
        object.GetTransform().SetPosition({0, 0.1f, 0});
        player = &object.AddComponent<engine::CharacterController>();
        player->SetCenter({0, 1, 0});
        Walk({0, 0, 0}, 0.2f);
    }

    void Walk(const glm::vec3& direction, const float seconds, const float speed = 7.5f) {
        const int frames = static_cast<int>(std::lround(seconds / 0.02f));
        for (int i = 0; i < frames; ++i) {
            if (player->IsGrounded() && fall < 0)
                fall = 0;
            player->Move(direction * speed * 0.02f);
            fall += -9.81f * 0.02f;
            player->Move({0, fall * 0.02f, 0});
            Frames(1);
        }
    }
    glm::vec3 Feet() const { return player->GetTransform().Position(); }

    engine::CharacterController* player = nullptr;
    float fall = 0;
};

TEST_F(Walking, StandsOnTheFloorASkinAboveIt) {
    EXPECT_TRUE(player->IsGrounded());
    EXPECT_NEAR(Feet().y, player->SkinWidth(), 0.01f);
}

TEST_F(Walking, CannotWalkThroughAWall) {
    Box("Wall", {0, 1.5f, 3}, {6, 3, 0.2f});
    Walk({0, 0, 1}, 2);
    // Stopped by the wall's near face (2.9 m) with its radius and skin to spare.
    EXPECT_LT(Feet().z, 2.9f - 0.5f);
    EXPECT_GT(Feet().z, 2.9f - 0.5f - player->SkinWidth() - 0.02f);
    EXPECT_TRUE(player->IsGrounded());
}

TEST_F(Walking, SlidesAlongAWallItWalksIntoAtAnAngle) {
    Box("Wall", {0, 1.5f, 3}, {20, 3, 0.2f});
    Walk(glm::normalize(glm::vec3(1, 0, 1)), 1);
    EXPECT_LT(Feet().z, 2.4f);
    EXPECT_GT(Feet().x, 4.0f) << "the along-the-wall part of the walk goes on";
}

TEST_F(Walking, IgnoresTriggersAndItsOwnTree) {
    Box("Volume", {0, 1, 3}, {6, 2, 1}).GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    engine::SceneObject& carried = Scene().CreateObject("Carried", &player->GetTransform());
    carried.GetTransform().SetLocalPosition({0, 1, 0.6f});
    carried.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
    Walk({0, 0, 1}, 1);
    EXPECT_GT(Feet().z, 6);
}

TEST_F(Walking, CollidesOnlyWithItsMask) {
    Box("Glass", {0, 1.5f, 3}, {6, 3, 0.2f}, 9);
    player->SetCollisionMask(engine::LayerMask::All().Without(9));
    Walk({0, 0, 1}, 1);
    EXPECT_GT(Feet().z, 6);
}

struct StepCase {
    float height;
    bool climbs;
};

class Steps : public Walking, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, ClimbsStepsUpToItsStepOffset) {
    ASSERT_FLOAT_EQ(player->StepOffset(), 0.3f);
    const float h = GetParam().height;
    Box("Step", {0, h / 2, 12}, {6, h, 20});
    Walk({0, 0, 1}, 1);
    if (GetParam().climbs) {
        EXPECT_GT(Feet().z, 3);
        EXPECT_NEAR(Feet().y, h + player->SkinWidth(), 0.02f);
        EXPECT_TRUE(player->IsGrounded());
    } else {
        EXPECT_LT(Feet().z, 2 - 0.3f);
        EXPECT_NEAR(Feet().y, player->SkinWidth(), 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, Steps,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.2f, true},
                                           StepCase{0.29f, true}, StepCase{0.35f, false},
                                           StepCase{0.5f, false}));

struct SlopeCase {
    float degrees;
    bool climbs;
};

class Slopes : public Walking, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slopes, WalksUpSlopesWithinItsLimitOnly) {
    // A 20 m ramp rising from z = 2.
    const float rise = 20 * std::tan(glm::radians(GetParam().degrees));
    engine::SceneObject& ramp = Scene().CreateObject("Ramp");
    ASSERT_TRUE(ramp.AddComponent<engine::MeshCollider>().SetMesh(
        {{-5, 0, 2}, {5, 0, 2}, {5, rise, 22}, {-5, rise, 22}}, {0, 1, 2, 0, 2, 3}));
    Walk({0, 0, 1}, 1);
    if (GetParam().climbs) {
        EXPECT_GT(Feet().y, 1);
    } else {
        EXPECT_LT(Feet().y, 0.35f);
        EXPECT_LT(Feet().z, 2.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, Slopes,
                         ::testing::Values(SlopeCase{20, true}, SlopeCase{40, true},
                                           SlopeCase{50, false}, SlopeCase{70, false}));

TEST_F(Walking, FallsWhenItWalksOffAnEdgeAndLandsOnTheGround) {
    Scene().Find("Floor")->GetTransform().SetPosition({0, -2.5f, 0});
    Box("Ledge", {0, -0.5f, 0}, {2, 1, 2});
    Walk({0, 0, 1}, 0.3f);
    EXPECT_FALSE(player->IsGrounded());
    Walk({0, 0, 0}, 1.5f);
    EXPECT_TRUE(player->IsGrounded());
    EXPECT_NEAR(Feet().y, -2 + player->SkinWidth(), 0.02f);
}

TEST_F(Walking, IsPushedOutOfWhatIsPutOnIt) {
    Box("Crate", Feet() + glm::vec3(0.6f, 1, 0), {0.5f, 2, 2});
    player->Move({0, 0, 0});
    EXPECT_LT(Feet().x, 0.6f - 0.25f - 0.5f + 0.01f);
}

TEST_F(Walking, WithoutAWorldItMovesFreely) {
    world.Detach();
    engine::SceneObject& loose = Scene().CreateObject("Loose");
    auto& controller = loose.AddComponent<engine::CharacterController>();
    controller.SetEnabled(false);
    controller.Move({1, 2, 3});
    EXPECT_EQ(loose.GetTransform().Position(), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace physics_test
