// Delivery boxes: each record of "Boxes" is a template of its name with one box collider,
// a rigid body and four lids that close the top and open outwards as the lids animate.
#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "game/content/box_templates.h"
#include "game/core/box_template.h"
#include "tests/game/content/template_test_support.h"

namespace game {
namespace {

using testing::DesignerLibrary;
using testing::OwnRenderedBounds;

// How each lid animates open: added to its pose about its own axes, and the open pose
// a restored box takes outright.
struct LidMotion {
    const char* name;
    glm::vec3 openTurn;
    glm::vec3 openPose;
};
constexpr LidMotion lidMotions[4] = {
    {"Lid Front", {250, 0, 0}, {160, 0, 0}},
    {"Lid Back", {-250, 0, 0}, {-160, 0, 0}},
    {"Lid Left", {0, 0, -250}, {0, 0, -160}},
    {"Lid Right", {0, 0, 250}, {0, 0, 160}},
};

bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > 0.9999f;
}

class BoxTemplatesTest : public ::testing::Test {
protected:
    engine::SceneObject& Make(const std::string& name) {
        const engine::Template* recipe = DesignerLibrary().Box(name);
        EXPECT_NE(recipe, nullptr) << name;
        return scene.Instantiate(*recipe);
    }
    static engine::SceneObject& Lid(engine::SceneObject& box, const char* name) {
        engine::Transform* lid = box.GetTransform().Find(name);
        EXPECT_NE(lid, nullptr) << name;
        return lid->GetSceneObject();
    }
    engine::Scene scene;
};

TEST_F(BoxTemplatesTest, EveryBoxRecordIsATemplateOfItsNameWithOneBoxColliderAndABody) {
    const auto& records = DesignerLibrary().Catalog().boxes;
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(DesignerLibrary().Boxes().size(), records.size());
    for (const auto& [name, record] : records) {
        SCOPED_TRACE(name);
        engine::SceneObject& box = Make(name);
        EXPECT_EQ(box.Name(), name);
        EXPECT_EQ(box.Layer(), DesignerLibrary().Layers().interactable);
        const auto* collider = box.GetComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->Size(), record->colliderSize);
        EXPECT_EQ(collider->Center(), glm::vec3(0.0f, record->colliderSize.y * 0.5f, 0.0f));
        EXPECT_FALSE(collider->IsTrigger());
        // A throw tests every collider in the box's volume, so the box may carry no other.
        EXPECT_EQ(box.GetComponentsInChildren<engine::Collider>(true).size(), 1u);
        const auto* body = box.GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_FLOAT_EQ(body->Mass(), boxMass);
    }
}

TEST_F(BoxTemplatesTest, ClosedLidsCoverTheWholeTopOpening) {
    for (const auto& [name, record] : DesignerLibrary().Catalog().boxes) {
        SCOPED_TRACE(name);
        engine::SceneObject& box = Make(name);
        const glm::vec3 size = record->colliderSize;
        engine::Bounds frontAndBack = OwnRenderedBounds(Lid(box, "Lid Front"));
        frontAndBack.Encapsulate(OwnRenderedBounds(Lid(box, "Lid Back")));
        engine::Bounds sides = OwnRenderedBounds(Lid(box, "Lid Left"));
        sides.Encapsulate(OwnRenderedBounds(Lid(box, "Lid Right")));
        // Each pair reaches every edge of the top, overhanging it by no more than 2 cm.
        for (const engine::Bounds& pair : {frontAndBack, sides}) {
            for (const int axis : {0, 2}) {
                EXPECT_LE(pair.Min()[axis], -size[axis] * 0.5f + 1e-4f);
                EXPECT_GE(pair.Min()[axis], -size[axis] * 0.5f - 0.02f);
                EXPECT_GE(pair.Max()[axis], size[axis] * 0.5f - 1e-4f);
                EXPECT_LE(pair.Max()[axis], size[axis] * 0.5f + 0.02f);
            }
            EXPECT_GE(pair.Min().y, size.y - 1e-4f) << "lies on the rim";
            EXPECT_LE(pair.Max().y, size.y + 0.02f) << "lies flat";
        }
        // The side lids close first, so they lie under the front and back lids.
        EXPECT_LE(sides.Max().y, frontAndBack.Min().y + 1e-4f);
    }
}

TEST_F(BoxTemplatesTest, OpeningTurnsReachTheRestoredOpenPoseAndNeverSweepThroughTheBox) {
    for (const auto& [name, record] : DesignerLibrary().Catalog().boxes) {
        SCOPED_TRACE(name);
        engine::SceneObject& box = Make(name);
        const glm::vec3 size = record->colliderSize;
        // The room items stand in, below the rim and inside the walls.
        const engine::Bounds inside = engine::Bounds::FromMinMax(
            {-record->Size().x * 0.5f, 0.0f, -record->Size().z * 0.5f},
            {record->Size().x * 0.5f, size.y - 0.02f, record->Size().z * 0.5f});
        for (const LidMotion& motion : lidMotions) {
            SCOPED_TRACE(motion.name);
            engine::Transform& lid = Lid(box, motion.name).GetTransform();
            const glm::quat closed = lid.LocalRotation();
            constexpr int steps = 25;
            for (int step = 1; step <= steps; ++step) {
                lid.SetLocalRotation(closed);
                lid.Rotate(motion.openTurn * (float(step) / float(steps)));
                EXPECT_FALSE(OwnRenderedBounds(lid.GetSceneObject()).Intersects(inside))
                    << "at " << step << "/" << steps << " of the turn";
            }
            EXPECT_TRUE(SameRotation(lid.LocalRotation(), engine::EulerToQuat(motion.openPose)));

            // Open, the lid hangs outside its own wall, below the rim.
            const engine::Bounds open = OwnRenderedBounds(lid.GetSceneObject());
            EXPECT_LE(open.Max().y, size.y + 0.02f) << "hangs down, does not stand up";
            const glm::vec3 outward =
                lid.LocalPosition() / glm::max(glm::abs(lid.LocalPosition()), glm::vec3(1e-6f));
            const glm::vec3 center = open.center;
            if (std::abs(lid.LocalPosition().z) > 1e-4f)
                EXPECT_GT(center.z * outward.z, size.z * 0.5f);
            else
                EXPECT_GT(center.x * outward.x, size.x * 0.5f);

            // Closing turns it back onto the top.
            lid.Rotate(-motion.openTurn);
            EXPECT_TRUE(SameRotation(lid.LocalRotation(), closed));
        }
    }
}

}  // namespace
}  // namespace game
