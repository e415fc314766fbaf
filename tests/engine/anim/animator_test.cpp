/*
 * Drives an Animator on a small figure, mostly by calling Update with chosen seconds so that
 * poses, blends and events can be worked out by hand. The fixture builds one controller with three
 * states; clip events travel from the Animator through the AnimationEvents on the same object to
 * two counters. The step that takes a transition does not advance the new state or its fade, so
 * many tests enter a state with Update(0) and measure from there. The last test lets a FrameLoop
 * and an AnimationSystem do the updating.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_events.h"
#include "engine/anim/animation_system.h"
#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

using Clip = std::shared_ptr<AnimationClip>;

// A clip that holds the arm at one x, with an optional event.
Clip HoldArm(const char* name, const float x, const float length, const bool loop) {
    // One key is enough to hold the arm still, because a track keeps its last key's value beyond
    // it. The length matters for looping, normalized time and exit times, not for the pose.
    auto clip =
        std::make_shared<AnimationClip>(name, length, loop, AnimationClip::Interpolation::Linear);
    clip->AddPositionKey("Arm", 0.0f, {x, 0.0f, 0.0f});
    return clip;
}

// A figure with an arm and a hand; Idle holds the arm at x 0, Walk (looping, speed from
// "Speed") at x 2 and lifts the hand, Wave (once, 1 s, "OnWave" at 0.5 s) at x 5.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        Time::Reset();
        arm = &scene.CreateObject("Arm", &figure.GetTransform());
        hand = &scene.CreateObject("Hand", &arm->GetTransform());
        // Set before the Animator is added, so -0.3 is the rest height the hand returns to when
        // the playing state does not move it.
        hand->GetTransform().SetLocalPosition({0.0f, -0.3f, 0.0f});

        auto controller = std::make_shared<AnimatorController>();
        controller->AddBool("IsMoving");
        controller->AddTrigger("Wave");
        controller->AddFloat("Speed", 1.0f);
        controller->AddState(0, "Idle", HoldArm("Idle", 0.0f, 2.0f, true));
        Clip walk = HoldArm("Walk", 2.0f, 1.0f, true);
        // A track names its part by the path from the figure down, so the names given to
        // CreateObject have to match these strings.
        walk->AddPositionKey("Arm/Hand", 0.0f, {0.0f, 0.5f, 0.0f});
        walk->AddEvent(0.5f, "OnStep");
        // The state's own speed of 1 is multiplied by the "Speed" parameter, whose default of 1
        // leaves the rate as it is.
        controller->AddState(0, "Walk", walk, 1.0f, "Speed");
        Clip wave = HoldArm("Wave", 5.0f, 1.0f, false);
        wave->AddEvent(0.5f, "OnWave");
        controller->AddState(0, "Wave", wave);
        // Of the four transitions, only Walk to Idle fades, over 0.5 s; the others switch at once,
        // so their tests read a pure pose. The exit time of 1 is a whole pass of the clip, which
        // for Wave is 1 s.
        controller->AddTransition(0, "Idle", "Walk").If("IsMoving").Duration(0.0f);
        controller->AddTransition(0, "Walk", "Idle").IfNot("IsMoving").Duration(0.5f);
        controller->AddAnyStateTransition(0, "Wave").If("Wave").Duration(0.0f);
        controller->AddTransition(0, "Wave", "Idle").ExitTime(1.0f).Duration(0.0f);
        animator = &figure.AddComponent<Animator>(controller);
        events = &figure.AddComponent<AnimationEvents>();
        // The returned Subscription has to be kept, since resetting it ends the delivery.
        waves = events->Subscribe("OnWave", [this](const AnimationEvent& e) {
            ++waved;
            EXPECT_EQ(e.stateName, "Wave");
        });
        steps = events->Subscribe("OnStep", [this](const AnimationEvent&) { ++stepped; });
    }

    float ArmX() const { return arm->GetTransform().LocalPosition().x; }

    // Declared first because figure's initialiser creates an object in it. It is also destroyed
    // last, after the two subscriptions have ended.
    Scene scene;
    SceneObject& figure = scene.CreateObject("Figure");
    SceneObject* arm;
    SceneObject* hand;
    Animator* animator;
    AnimationEvents* events;
    Subscription waves;
    Subscription steps;
    int waved = 0;
    int stepped = 0;
};

TEST_F(AnimatorTest, ABoolMovesBetweenStatesAndATriggerIsConsumedByItsTransition) {
    EXPECT_TRUE(animator->IsInState(0, "Idle"));
    animator->SetBool("IsMoving", true);
    animator->Update(0.1f);
    EXPECT_EQ(animator->CurrentStateName(0), "Walk");
    animator->Update(0.1f);
    EXPECT_FLOAT_EQ(ArmX(), 2.0f);

    animator->SetTrigger("Wave");
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsInState(0, "Wave"));
    // Taking the transition clears the trigger; a bool such as IsMoving would stay set.
    EXPECT_FALSE(animator->GetTrigger("Wave"));
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsInState(0, "Wave")) << "a consumed trigger does not fire again";
    EXPECT_FLOAT_EQ(ArmX(), 5.0f);
}

TEST_F(AnimatorTest, AStateWithAnExitTimeLeavesOnlyOnceItsClipHasPlayed) {
    animator->SetTrigger("Wave");
    // A step of no length enters Wave with its clip still at 0, so the 0.9 s that follow give a
    // normalized time of 0.9.
    animator->Update(0.0f);
    ASSERT_TRUE(animator->IsInState(0, "Wave"));
    animator->Update(0.9f);
    EXPECT_TRUE(animator->IsInState(0, "Wave"));
    EXPECT_NEAR(animator->NormalizedTime(0), 0.9f, 1e-5f);
    // 0.9 + 0.2 = 1.1 s passes the end of the 1 s clip, and with it the exit time.
    animator->Update(0.2f);
    EXPECT_TRUE(animator->IsInState(0, "Idle"));
    // Writes Idle's pose to the arm without moving time on.
    animator->Update(0.0f);
    EXPECT_FLOAT_EQ(ArmX(), 0.0f);
}

TEST_F(AnimatorTest, ACrossfadeMixesTheOutgoingAndIncomingPosesByElapsedTime) {
    animator->SetBool("IsMoving", true);
    animator->Update(0.1f);
    animator->Update(0.1f);
    animator->SetBool("IsMoving", false);
    animator->Update(0.1f);  // the fade to Idle starts
    EXPECT_TRUE(animator->IsInState(0, "Idle"));
    EXPECT_TRUE(animator->IsInTransition(0));
    // The 0.1 s step that started the fade adds nothing to it, so the weight is still 0 and the
    // arm keeps Walk's 2.
    EXPECT_FLOAT_EQ(animator->BlendWeight(0), 0.0f);
    EXPECT_FLOAT_EQ(ArmX(), 2.0f);

    // 0.25 s is half of the 0.5 s fade: the arm is midway between 2 and 0, and the hand midway
    // between Walk's 0.5 and its rest height of -0.3, which is 0.1.
    animator->Update(0.25f);
    EXPECT_FLOAT_EQ(animator->BlendWeight(0), 0.5f);
    EXPECT_NEAR(ArmX(), 1.0f, 1e-5f);
    // The hand, which only Walk moves, eases back to where it was when it was bound.
    EXPECT_NEAR(hand->GetTransform().LocalPosition().y, 0.1f, 1e-5f);

    // 0.25 + 0.3 = 0.55 s is past the end of the fade, so what is left is Idle's arm and the
    // hand's rest height.
    animator->Update(0.3f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(ArmX(), 0.0f);
    EXPECT_FLOAT_EQ(hand->GetTransform().LocalPosition().y, -0.3f);
}

TEST_F(AnimatorTest, ClipEventsFireOncePerPassEvenWhenOneStepCoversSeveral) {
    animator->SetBool("IsMoving", true);
    animator->Update(0.0f);  // enters Walk
    // stepsSoFar is a running total over the whole plan, not the count for one step.
    struct Step {
        float seconds;
        int stepsSoFar;
    };
    // OnStep sits at 0.5 s of a 1 s loop.
    const Step plan[] = {{0.4f, 0}, {0.1f, 1}, {0.1f, 1}, {3.0f, 4}, {0.0f, 4}, {0.9f, 5}};
    // The clock in Walk reads 0.4, 0.5, 0.6, 3.6, 3.6 and 4.5 s. An event exactly at the end of a
    // step counts in that step and not again in the next; the 3 s step passes 1.5, 2.5 and 3.5 and
    // so raises three.
    for (const Step& step : plan) {
        animator->Update(step.seconds);
        EXPECT_EQ(stepped, step.stepsSoFar) << "after a step of " << step.seconds;
    }

    // A clip that plays once raises its event once, however long the step.
    animator->SetTrigger("Wave");
    animator->Update(0.0f);
    // Five times the clip's length, yet one event, because Wave does not loop. The second long
    // step shows that nothing is raised late.
    animator->Update(5.0f);
    animator->Update(5.0f);
    EXPECT_EQ(waved, 1);
}

TEST_F(AnimatorTest, TheSpeedParameterScalesHowFastAStatePlays) {
    animator->SetBool("IsMoving", true);
    animator->Update(0.0f);
    animator->SetFloat("Speed", 2.0f);
    // 0.2 s at speed 2 is 0.4 of the 1 s clip.
    animator->Update(0.2f);
    EXPECT_NEAR(animator->NormalizedTime(0), 0.4f, 1e-5f);
    // The animator's speed multiplies the state's: 0.5 * 2 = 1, so the next 0.2 s add 0.2 and give
    // 0.6.
    animator->SetSpeed(0.5f);
    animator->Update(0.2f);
    EXPECT_NEAR(animator->NormalizedTime(0), 0.6f, 1e-5f);
}

TEST_F(AnimatorTest, ANewControllerStartsOverAndKeepsValuesSetBeforeItsFirstStep) {
    animator->SetBool("IsMoving", true);
    animator->Update(0.1f);
    ASSERT_TRUE(animator->IsInState(0, "Walk"));
    // Even the same controller counts as a new one: the parameters go back to their defaults.
    animator->SetController(animator->Controller());
    EXPECT_FALSE(animator->GetBool("IsMoving"));
    // Set between SetController and the first step, this trigger has to survive until that step
    // reads it.
    animator->SetTrigger("Wave");
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsInState(0, "Wave"));
}

TEST_F(AnimatorTest, AHigherLayerOverridesItsPartsByItsWeightAndNamesItsOwnState) {
    auto controller = std::make_shared<AnimatorController>();
    Clip stand = HoldArm("Stand", 1.0f, 1.0f, true);
    // Gives the base layer a known height of 0 for the hand, so the mix below depends on the
    // layer's weight alone.
    stand->AddPositionKey("Arm/Hand", 0.0f, {0.0f, 0.0f, 0.0f});
    controller->AddState(0, "Stand", stand);
    // The returned index is what AddState needs to put a state on the new layer; here it is 1,
    // after the base layer 0.
    const int hands = controller->AddLayer("Hands", 0.5f);
    auto hold = std::make_shared<AnimationClip>("Hold", 1.0f, true);
    hold->AddPositionKey("Arm/Hand", 0.0f, {0.0f, 1.0f, 0.0f});
    controller->AddState(hands, "Hold", hold);
    animator->SetController(controller);
    animator->Update(0.1f);
    EXPECT_EQ(animator->CurrentStateName(0), "Stand");
    EXPECT_EQ(animator->CurrentStateName(1), "Hold");
    // An index past the last layer gives an empty name.
    EXPECT_EQ(animator->CurrentStateName(2), "");
    EXPECT_FLOAT_EQ(ArmX(), 1.0f);
    // 0 from the base and 1 from "Hold" at weight 0.5 make 0.5. "Hold" has no track for the arm,
    // which therefore keeps the base's 1.
    EXPECT_FLOAT_EQ(hand->GetTransform().LocalPosition().y, 0.5f);
}

TEST_F(AnimatorTest, AMissingPartIsSkippedWithAWarningAndADestroyedOneIsLeftAlone) {
    auto controller = std::make_shared<AnimatorController>();
    Clip clip = HoldArm("Reach", 3.0f, 1.0f, true);
    clip->AddPositionKey("Arm/Finger", 0.0f, glm::vec3(1.0f));
    controller->AddState(0, "Reach", clip);
    // Made before SetController so that a warning is caught whether it comes then or in the first
    // step.
    LogCapture log;
    animator->SetController(controller);
    animator->Update(0.1f);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "Animator on \"Figure\": no child \"Arm/Finger\"; its track is skipped"));
    EXPECT_FLOAT_EQ(ArmX(), 3.0f);

    scene.Destroy(*arm);
    // No frame loop runs in this test, so the cleanup is called by hand. From here on arm must not
    // be read, which is why the last check asks for the state and not for ArmX().
    scene.RunCleanup();
    animator->Update(0.1f);  // must not touch the removed arm
    EXPECT_TRUE(animator->IsInState(0, "Reach"));
}

TEST_F(AnimatorTest, AnEventNobodyReceivesWarnsOnceAndAnEndedSubscriptionHearsNothing) {
    // This was the one subscription to "OnWave"; the one to "OnStep" does not count as a receiver
    // for it.
    waves.Reset();
    LogCapture log;
    // Each round passes the event at 0.5 s and the exit at 1 s within the 1.5 s step, so the
    // second round plays Wave afresh and would warn again if warnings were not kept to one.
    for (int i = 0; i < 2; ++i) {
        animator->SetTrigger("Wave");
        animator->Update(0.0f);
        animator->Update(1.5f);
        animator->Update(0.0f);
    }
    EXPECT_EQ(waved, 0);
    int warnings = 0;
    for (const LogEntry& entry : log.Entries())
        warnings += entry.text == "Animator on \"Figure\": nothing receives \"OnWave\"";
    EXPECT_EQ(warnings, 1);
}

TEST(AnimationSystemTest, AnimatorsAdvanceInTheFramesAnimationPhaseWhileEnabled) {
    Time::Reset();
    Scene scene;
    FrameLoop loop(scene);
    // Declared after the scene and the loop, so it is destroyed before the loop it was built on.
    AnimationSystem system(loop);
    SceneObject& figure = scene.CreateObject("Figure");
    scene.CreateObject("Arm", &figure.GetTransform());
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(0, "Idle", HoldArm("Idle", 1.0f, 1.0f, true));
    Animator& animator = figure.AddComponent<Animator>(controller);
    // Counts enabled animators, and a new one is included at once, before any frame has run.
    EXPECT_EQ(system.AnimatorCount(), 1);

    loop.RunFrame(0.1f);
    EXPECT_NEAR(animator.NormalizedTime(0), 0.1f, 1e-5f);
    animator.SetEnabled(false);
    EXPECT_EQ(system.AnimatorCount(), 0);
    loop.RunFrame(0.1f);
    // A disabled animator keeps its time: still 0.1 after a second frame of 0.1 s.
    EXPECT_NEAR(animator.NormalizedTime(0), 0.1f, 1e-5f);
    // Enabled again first, so that the count of 0 at the end comes from the destruction and not
    // from being disabled.
    animator.SetEnabled(true);
    scene.Destroy(figure);
    loop.RunFrame(0.1f);
    EXPECT_EQ(system.AnimatorCount(), 0);
}

}  // namespace
}  // namespace engine
