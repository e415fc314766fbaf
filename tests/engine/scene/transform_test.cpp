/*
 * Checks how Transform turns local position, rotation and scale into world poses, through small
 * parent and child chains. Angles are in degrees, an unrotated forward is +Z, and a yaw of 90
 * turns it to +X. Results pass through float rotations, so most vectors are compared with a small
 * tolerance. One test follows the version number, which must change whenever anything above a part
 * moves.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/scene/scene.h"

namespace engine {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    // Each component may differ by less than 1e-4; the actual vector is printed because the bare
    // boolean would not show it.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << actual.x << "," << actual.y << "," << actual.z;
}

TEST(TransformTest, PositiveYawTurnsForwardTowardsRightAndPitchDown) {
    Scene scene;
    Transform& t = scene.CreateObject("t").GetTransform();
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    t.SetEulerAngles({30, 0, 0});
    EXPECT_LT(t.Forward().y, 0.0f);
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 90, 0}, {45, 270, 180}, {0, 180, 0}};
    for (const glm::vec3& degrees : cases) {
        const glm::quat back = EulerToQuat(QuatToEuler(EulerToQuat(degrees)));
        // Different angle triples can describe one rotation, so rotations are compared and not
        // angles. A quaternion and its negative also turn alike, hence the absolute value: a dot
        // product near 1 or -1 means the same rotation.
        EXPECT_NEAR(std::abs(glm::dot(back, EulerToQuat(degrees))), 1.0f, 1e-4f);
    }
}

TEST(TransformTest, ReparentingKeepsWorldPoseOrLocalValuesAsAsked) {
    Scene scene;
    Transform& parent = scene.CreateObject("parent").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    Transform& a = scene.CreateObject("a").GetTransform();
    a.SetPosition({1, 2, 3});
    a.SetParent(&parent, true);
    ExpectNear(a.Position(), {1, 2, 3});

    Transform& b = scene.CreateObject("b").GetTransform();
    b.SetLocalPosition({0, 0, 1});
    b.SetParent(&parent, false);
    ExpectNear(b.LocalPosition(), {0, 0, 1});
    // The parent's yaw of 90 turns the local (0, 0, 1) into (1, 0, 0), and its position adds 10 to
    // x.
    ExpectNear(b.Position(), {11, 0, 0});

    parent.SetPosition({0, 0, 0});
    ExpectNear(b.Position(), {1, 0, 0});
    EXPECT_EQ(parent.ChildCount(), 2);
}

// Physics and rendering copy a pose only when its version changed; a move above that
// leaves a part's version alone leaves that part where it was in their eyes.
TEST(TransformTest, EveryMoveAboveChangesAPartsVersionWhateverWasReadBetween) {
    enum Read { Nothing, LeafVersion, MidVersion, MidPosition, LeafPosition };
    const Read reads[] = {Nothing,     LeafVersion,  MidVersion,  MidPosition,
                          LeafVersion, LeafPosition, LeafVersion, Nothing};
    Scene scene;
    Transform& root = scene.CreateObject("root").GetTransform();
    Transform& mid = scene.CreateObject("mid", &root).GetTransform();
    Transform& leaf = scene.CreateObject("leaf", &mid).GetTransform();
    leaf.SetLocalPosition({0, 0, 1});
    // With 8 reads and 3 kinds of move, 24 steps pair each read slot with each move exactly once,
    // since 8 and 3 share no factor.
    for (int step = 0; step < 3 * static_cast<int>(std::size(reads)); ++step) {
        const unsigned before = leaf.Version();
        const Read read = reads[step % std::size(reads)];
        if (read == LeafVersion)
            (void)leaf.Version();
        if (read == MidVersion)
            (void)mid.Version();
        if (read == MidPosition)
            (void)mid.Position();
        if (read == LeafPosition)
            (void)leaf.Position();
        // Moves the middle, then the root, then turns the root, and again.
        const float at = static_cast<float>(step + 1);
        if (step % 3 == 0)
            mid.SetLocalPosition({at, 0, 0});
        else if (step % 3 == 1)
            root.SetLocalPosition({0, at, 0});
        else
            root.SetLocalEulerAngles({0, 90.0f * at, 0});
        EXPECT_NE(leaf.Version(), before) << "step " << step;
        // Worked out from local values alone; the middle and the leaf never turn. At step 2 the
        // root is at (0, 2, 0) with a yaw of 270 and the middle at (1, 0, 0), so (1, 0, 1) turns
        // into (-1, 0, 1) and the leaf is expected at (-1, 2, 1).
        const glm::vec3 expected =
            root.LocalPosition() +
            root.LocalRotation() * (mid.LocalPosition() + glm::vec3(0, 0, 1));
        ExpectNear(leaf.Position(), expected);
    }
}

TEST(TransformTest, RefusesToBecomeItsOwnAncestor) {
    Scene scene;
    Transform& parent = scene.CreateObject("parent").GetTransform();
    Transform& child = scene.CreateObject("child", &parent).GetTransform();
    // This would close a loop, so the call must leave both parent links as they were.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
}

TEST(TransformTest, WorldPointsRoundTripThroughScaleAndRotation) {
    Scene scene;
    Transform& t = scene.CreateObject("t").GetTransform();
    t.SetPosition({1, 2, 3});
    t.SetEulerAngles({0, 45, 0});
    t.SetLocalScale({2, 2, 2});
    const glm::vec3 world = t.TransformPoint({1, 0, 0});
    ExpectNear(t.InverseTransformPoint(world), {1, 0, 0});
    // The point is one unit from the origin locally, and a uniform scale of 2 puts it two away
    // whatever the rotation.
    EXPECT_NEAR(glm::length(world - t.Position()), 2.0f, 1e-4f);
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
    Scene scene;
    Transform& t = scene.CreateObject("t").GetTransform();
    t.SetPosition({0, 1, 0});
    t.LookAt({5, 1, 5});
    // The offset to the target is (5, 0, 5), which is level, so up stays on +Y.
    ExpectNear(t.Forward(), glm::normalize(glm::vec3(1, 0, 1)));
    ExpectNear(t.Up(), {0, 1, 0});
}

}  // namespace
}  // namespace engine
