// The trash can: a solid bin whose lid carries the trigger ball that thrown boxes reach.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "game/content/trash_can_template.h"
#include "tests/game/content/template_test_support.h"

namespace game {
namespace {

using testing::DesignerLibrary;

// Remembers the objects that entered its trigger.
class TriggerLog : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        // The other object's name is stored as a copy, so the log can be read after the object
        // that entered is gone.
        entered.push_back(other.GetSceneObject().Name());
    }
    std::vector<std::string> entered;
};

TEST(TrashCanTemplateTest, TheLidsTriggerBallReachesWellAboveTheSolidBin) {
    engine::Scene scene;
    engine::SceneObject& can = scene.Instantiate(DesignerLibrary().TrashCan());
    EXPECT_EQ(can.Name(), trashCanName);
    const auto* bin = can.GetComponent<engine::BoxCollider>();
    ASSERT_NE(bin, nullptr);
    EXPECT_FALSE(bin->IsTrigger());
    engine::Transform* lid = can.GetTransform().Find("Lid");
    ASSERT_NE(lid, nullptr);
    const auto* ball = lid->GetSceneObject().GetComponent<engine::SphereCollider>();
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->IsTrigger());
    // The ball's centre is local to the lid, so it is taken to world space first. The radius is
    // added as it stands, which gives the world height of the top while the lid is unscaled.
    const float ballTop = lid->TransformPoint(ball->Center()).y + ball->Radius();
    EXPECT_GT(ballTop, bin->Size().y + 0.4f);
    EXPECT_EQ(can.GetComponentsInChildren<engine::Collider>(true).size(), 2u);
}

TEST(TrashCanTemplateTest, ABoxThrownFromArmsLengthInFrontOfTheCanReachesTheLidsTrigger) {
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    engine::PhysicsWorld world;
    world.Attach(loop);
    engine::SceneObject& floor = scene.CreateObject("Floor");
    auto& ground = floor.AddComponent<engine::BoxCollider>();
    // The slab is 0.2 m thick with its centre 0.1 m down, so its top face lies at y = 0, the
    // height the can stands on.
    ground.SetSize({20.0f, 0.2f, 20.0f});
    ground.SetCenter({0.0f, -0.1f, 0.0f});

    engine::SceneObject& can = scene.Instantiate(DesignerLibrary().TrashCan(), {0.0f, 0.0f, 2.0f});
    // The log goes on the lid's own object, beside the trigger ball, and before the first frame
    // runs, so that no entry is missed.
    auto& log = can.GetTransform().Find("Lid")->GetSceneObject().AddComponent<TriggerLog>();
    // Where the player holds a box: about 1.2 m up, 0.7 m ahead, 1.5 m from the can.
    engine::SceneObject& box =
        scene.Instantiate(*DesignerLibrary().Box("MediumBox"), {0.0f, 1.2f, 0.5f});
    loop.RunFrame(0.02f);
    // An impulse changes speed by its size over the mass, so a heavier box would fly slower and
    // might fall short of the can.
    box.GetComponent<engine::Rigidbody>()->AddForce({0.0f, 0.0f, 3.5f}, engine::ForceMode::Impulse);
    // The wait ends at the first entry, or after 100 frames of 0.02 s, which is 2 s of flight at
    // most. A box that misses leaves the list empty and fails the comparison below.
    for (int frame = 0; frame < 100 && log.entered.empty(); ++frame)
        loop.RunFrame(0.02f);
    EXPECT_EQ(log.entered, std::vector<std::string>{"MediumBox"});
}

}  // namespace
}  // namespace game
