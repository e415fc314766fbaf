/*
 * Tweens the position, rotation and scale of scene objects and checks where they stand partway and
 * at the end. Each test makes transforms in its own scene, starts tweens on them and advances the
 * fixture's manager by hand. End values are mostly compared exactly when the tween writes them
 * directly, and with a tolerance when they pass through a parent or an angle. The last tests cover
 * killing by target and objects destroyed under a running tween.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/tween/sequence.h"
#include "engine/tween/value_tweens.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

class TransformTweens : public TweenFixture {
protected:
    // The scene owns the object, so the returned reference is good until the object is destroyed
    // or the test ends.
    Transform& Make(const char* name = "box", Transform* parent = nullptr) {
        return scene.CreateObject(name, parent).GetTransform();
    }
    // Angle between two rotations [degrees].
    static float AngleBetween(const glm::quat& a, const glm::quat& b) {
        // The dot product of two unit quaternions is the cosine of half the angle between them: 90
        // degrees apart gives 0.7071, whose acos is 45, doubled to 90. The absolute value is
        // needed because q and -q are the same rotation, and the upper limit because rounding just
        // above 1 would turn acos into NaN.
        const float dot = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
        return glm::degrees(2.0f * std::acos(dot));
    }

    // Destroyed before the manager, which belongs to the base class, so tweens still running at
    // the end of a test outlast their transforms.
    Scene scene;
};

TEST_F(TransformTweens, MoveLandsExactlyOnItsWorldEnd) {
    Transform& box = Make();
    box.SetPosition({1, 2, 3});
    int completions = 0;
    TweenMove(box, {4, 5, 6}, 0.3f).OnComplete([&] { ++completions; });
    Step(2);
    // No ease is set here, so partway the test asks only that the end is not reached yet.
    EXPECT_NE(box.Position(), glm::vec3(4, 5, 6));
    Step(1);
    EXPECT_EQ(box.Position(), glm::vec3(4, 5, 6));
    EXPECT_EQ(completions, 1);
}

TEST_F(TransformTweens, WorldAndLocalMovesUnderAMovedParent) {
    Transform& parent = Make("shelf");
    parent.SetPosition({10, 0, 0});
    Transform& world = Make("world", &parent);
    Transform& local = Make("local", &parent);
    // Same numbers, different spaces: under a parent at x = 10 the world move must end at local x
    // = -9, while the local move ends at world x = 11.
    TweenMove(world, {1, 1, 1}, 0.2f);
    TweenLocalMove(local, {1, 1, 1}, 0.2f);
    Step(2);
    EXPECT_NEAR(glm::distance(world.Position(), glm::vec3(1, 1, 1)), 0.0f, 1e-5f);
    // A local end is written as given and can be compared exactly; world positions go through the
    // parent and need a tolerance.
    EXPECT_EQ(local.LocalPosition(), glm::vec3(1, 1, 1));
    EXPECT_NEAR(glm::distance(local.Position(), glm::vec3(11, 1, 1)), 0.0f, 1e-5f);
}

TEST_F(TransformTweens, MovesOfDifferentAxesCombine) {
    Transform& car = Make("car");
    car.SetLocalPosition({0, 0.5f, 0});
    // Each tween may write only its own axis. Writing whole positions would make the two overwrite
    // each other and could disturb y.
    TweenLocalMoveZ(car, 25.0f, 2.5f).SetEase(Ease::Linear);
    TweenLocalMoveX(car, -2.0f, 1.0f).SetEase(Ease::Linear);
    Step(10);
    // 25 units in 2.5 seconds is 10 per second, so z is 10 after one second, just when x finishes.
    EXPECT_NEAR(car.LocalPosition().z, 10.0f, 1e-4f);
    EXPECT_EQ(car.LocalPosition().x, -2.0f);
    EXPECT_EQ(car.LocalPosition().y, 0.5f);
    Step(15);
    EXPECT_EQ(car.LocalPosition(), glm::vec3(-2.0f, 0.5f, 25.0f));
}

TEST_F(TransformTweens, WorldAxisMoveKeepsTheOtherWorldCoordinates) {
    Transform& parent = Make("parent");
    parent.SetPosition({0, 3, 0});
    // With the parent turned a quarter about y, world x and z lie along other local axes, so a
    // mix-up of local and world coordinates would show in the result.
    parent.SetEulerAngles({0, 90, 0});
    Transform& item = Make("item", &parent);
    item.SetPosition({1, 2, 3});
    TweenMoveY(item, 0.0f, 0.5f);
    Step(5);
    EXPECT_NEAR(glm::distance(item.Position(), glm::vec3(1, 0, 3)), 0.0f, 1e-5f);
}

struct JumpCase {
    int jumps;
    float height;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class Jumps : public TransformTweens, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(Jumps, HopTheirHeightAboveTheLineAndLandExactly) {
    const auto [jumps, height] = GetParam();
    Transform& item = Make();
    item.SetPosition({0, 1, 0});
    const glm::vec3 end(2, 0, 4);
    TweenJump(item, end, height, jumps, 1.0f).SetEase(Ease::Linear);
    float peak = 0.0f;
    int landings = 0;  // touches of the straight line between the ends
    // Stops one frame short of the end, so neither the start nor the final landing is counted as a
    // touch.
    for (int frame = 1; frame < 1000; ++frame) {
        Step(1, 0.001f);
        const float t = frame / 1000.0f;
        // The straight path falls from y = 1 to y = 0, so whatever is left above or below it comes
        // from the hop.
        const float line = 1.0f - t;
        const float above = item.Position().y - line;
        peak = std::max(peak, std::abs(above));
        // Works only if a landing falls on a sampled frame: 500 for two hops, and 250, 500 and 750
        // for four. A count that does not divide 1000, such as 3, would land between frames and
        // could be missed.
        landings += std::abs(above) < 1e-4f;
        EXPECT_NEAR(item.Position().x, 2.0f * t, 1e-3f);
    }
    Step(1, 0.001f);
    EXPECT_EQ(item.Position(), end);
    EXPECT_NEAR(peak, std::abs(height), 0.01f);
    // The last of the hops ends at the target, outside the loop, which leaves one touch fewer than
    // hops.
    EXPECT_EQ(landings, jumps - 1);
}

// The negative height makes an item dip below the line, which is why the peak is measured without
// its sign.
INSTANTIATE_TEST_SUITE_P(Hops, Jumps,
                         ::testing::Values(JumpCase{1, 0.5f}, JumpCase{2, 0.5f}, JumpCase{4, 1.5f},
                                           JumpCase{1, -0.25f}));

TEST_F(TransformTweens, AJumpWithNoHopsAskedForStillHopsOnce) {
    Transform& lid = Make("lid");
    // Start and end are both the origin, so the height at half time is the hop alone. Zero hops
    // must act as one, reaching the full 0.5.
    TweenJump(lid, {0, 0, 0}, 0.5f, 0, 0.5f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    EXPECT_NEAR(lid.Position().y, 0.5f, 1e-5f);
    Step(1, 0.25f);
    EXPECT_EQ(lid.Position(), glm::vec3(0.0f));
}

TEST_F(TransformTweens, RotateTakesTheShortestWayRound) {
    Transform& piece = Make("furniture");
    piece.SetEulerAngles({0, 270, 0});
    // From 270 to 360 the short way is 90 degrees forward, so halfway is 315.
    TweenRotate(piece, glm::vec3(0, 360, 0), 0.5f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    EXPECT_LT(AngleBetween(piece.Rotation(), EulerToQuat({0, 315, 0})), 0.01f);
    Step(1, 0.25f);
    // An exact comparison, sign included: the tween must end on the quaternion of the given angles
    // and not on its negative, although both mean the same rotation.
    EXPECT_EQ(piece.Rotation(), EulerToQuat({0, 360, 0}));
}

TEST_F(TransformTweens, RotateInEulerModeGoesThroughTheAnglesGiven) {
    Transform& sign = Make("sign");
    // As rotations, 0 and 360 are the same, and the shortest way between them would not move at
    // all. Going through the angles puts the half-time at 180.
    TweenLocalRotate(sign, glm::vec3(0, 360, 0), 1.0f, RotateMode::Euler).SetEase(Ease::Linear);
    Step(5);
    EXPECT_LT(AngleBetween(sign.LocalRotation(), EulerToQuat({0, 180, 0})), 0.01f);
}

TEST_F(TransformTweens, LocalRotateToAQuaternionEndsOnIt) {
    Transform& parent = Make("hand");
    parent.SetEulerAngles({0, 45, 0});
    Transform& item = Make("item", &parent);
    item.SetLocalEulerAngles({10, 20, 30});
    // glm takes w first, so this is the identity. The parent's 45 degrees make a tween that ended
    // on the world rotation fail.
    TweenLocalRotate(item, glm::quat(1, 0, 0, 0), 0.25f);
    Step(3);
    EXPECT_EQ(item.LocalRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(TransformTweens, RotateByAddsFullTurnsAboutTheOwnAxis) {
    Transform& wheel = Make("wheel");
    wheel.SetLocalEulerAngles({0, 90, 0});
    const glm::quat start = wheel.LocalRotation();
    // Loops without end, so the tween is still running when the test finishes.
    TweenRotateBy(wheel, {360, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    Step(5);  // half a turn about its own x
    // Multiplying on the right applies the turn in the wheel's own frame, after its starting 90
    // degrees about y.
    EXPECT_LT(AngleBetween(wheel.LocalRotation(), start * EulerToQuat({180, 0, 0})), 0.01f);
    // 1.7 seconds in all is 0.7 into the second turn, or 252 degrees. The wider tolerance allows
    // for the sum of many frames.
    Step(12);
    EXPECT_LT(AngleBetween(wheel.LocalRotation(), start * EulerToQuat({252, 0, 0})), 0.05f);
}

TEST_F(TransformTweens, LidSequenceTurnsEachPairInTurn) {
    Transform& front = Make("front");
    Transform& left = Make("left");
    Sequence lids = Sequence::Create();
    lids.Append(TweenRotateBy(front, {250, 0, 0}, 0.3f))
        .Append(TweenRotateBy(left, {0, 0, -250}, 0.3f));
    Step(3);
    // 250 degrees and -110 end in the same rotation, so this checks the end and the order of the
    // two turns, not the direction taken.
    EXPECT_LT(AngleBetween(front.LocalRotation(), EulerToQuat({250, 0, 0})), 0.01f);
    // Still exactly the identity: the second turn must not touch its transform before its time.
    EXPECT_EQ(left.LocalRotation(), glm::quat(1, 0, 0, 0));
    Step(3);
    EXPECT_LT(AngleBetween(left.LocalRotation(), EulerToQuat({0, 0, -250})), 0.01f);
    EXPECT_FALSE(lids.IsActive());
}

TEST_F(TransformTweens, ScaleGrowsToItsEnd) {
    Transform& item = Make("item");
    item.SetLocalScale(glm::vec3(0.0f));
    // A single number stands for the same scale on all three axes.
    TweenScale(item, 1.0f, 0.3f);
    Step(3);
    EXPECT_EQ(item.LocalScale(), glm::vec3(1.0f));
}

TEST_F(TransformTweens, KillingByTransformOrObjectStopsItsTweensWithoutCallbacks) {
    // Both forms of KillTweens go through the same checks, each on a fresh object.
    for (const bool byObject : {false, true}) {
        SceneObject& object = scene.CreateObject("item");
        Transform& item = object.GetTransform();
        int completions = 0;
        const Tween move = TweenMove(item, {1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
        const Tween scale = TweenScale(item, 2.0f, 1.0f).OnComplete([&] { ++completions; });
        float other = 0.0f;
        // Has no target, so neither form of the kill may reach it.
        TweenFloat([&] { return other; }, [&](const float v) { other = v; }, 1.0f, 0.2f);
        Step(1);
        // The result counts the move and the scale, and not the tween without a target.
        EXPECT_EQ(byObject ? KillTweens(object) : KillTweens(item), 2);
        const glm::vec3 stoppedAt = item.Position();
        // Two seconds, twice the length of the killed tweens, so one that survived would have
        // moved the item and completed.
        Step(20);
        EXPECT_EQ(item.Position(), stoppedAt);
        EXPECT_FALSE(move.IsActive());
        EXPECT_FALSE(scale.IsActive());
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(other, 1.0f);  // other targets carry on
    }
}

TEST_F(TransformTweens, KillWithCompleteLeavesTheTargetAtItsEnds) {
    Transform& item = Make();
    TweenMove(item, {1, 2, 3}, 1.0f).SetDelay(2.0f);
    // Completing skips the two seconds of delay and writes the end immediately; no Step is needed.
    EXPECT_EQ(KillTweens(item, true), 1);
    EXPECT_EQ(item.Position(), glm::vec3(1, 2, 3));
}

TEST_F(TransformTweens, ATweenOnADestroyedObjectStopsSafely) {
    SceneObject& object = scene.CreateObject("money");
    Transform& note = object.GetTransform();
    bool completed = false;
    bool updated = false;
    const Tween move = TweenMove(note, {0, 0, 1}, 0.3f).OnComplete([&] { completed = true; });
    Sequence sequence = Sequence::Create();
    // Puts a second tween inside a sequence, so both a tween run by the manager and one run by a
    // sequence lose their object.
    sequence.Append(TweenScale(note, 2.0f, 0.3f).OnUpdate([&] { updated = true; }));
    Step(1);
    // The first frame set this while the object was alive; clearing it leaves only calls after the
    // destruction to be caught.
    updated = false;

    scene.Destroy(object);
    // No frame loop runs in this test, so the cleanup has to be called by hand.
    scene.RunCleanup();
    Step(5);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FALSE(updated);
    // Its only step is gone, so the sequence must end as well and not stay with the manager.
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(manager.RunningCount(), 0);
}

}  // namespace
}  // namespace engine
