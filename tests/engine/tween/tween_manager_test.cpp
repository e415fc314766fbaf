/*
 * Tests how a TweenManager is driven by a frame loop and what happens to tweens when managers come
 * and go. The FrameLoopTweens tests run real frames and check when in the frame tweens advance,
 * how they follow game or real time, and how attaching and detaching work. The
 * TweenManagerLifetime tests need no loop: they create and destroy managers in different orders
 * and call Update directly. New tweens go to whichever manager is current when they are made.
 */
#include "engine/tween/tween_manager.h"

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/platform/time.h"
#include "engine/scene/component.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/tween/value_tweens.h"

namespace engine {
namespace {

// Reads a tweened value in the frame's update and late update.
class Watcher : public Component {
public:
    // In the initializer the inner name is the parameter, so this stores the address of the
    // caller's float. That float has to outlive the component's updates.
    explicit Watcher(const float& watched) : watched(&watched) {}
    void OnUpdate() override { seenInUpdate = *watched; }
    void OnLateUpdate() override { seenInLateUpdate = *watched; }

    const float* watched;
    // The tests' values run from 0 to 1, so -1 shows that the callback never ran.
    float seenInUpdate = -1.0f;
    float seenInLateUpdate = -1.0f;
};

class FrameLoopTweens : public ::testing::Test {
protected:
    // Time is shared by the whole program: without the resets, a time scale set by one test or the
    // frames it counted would carry over into the next.
    FrameLoopTweens() { Time::Reset(); }
    ~FrameLoopTweens() override { Time::Reset(); }

    Tween To(const float end, const float seconds) {
        return TweenFloat([this] { return value; }, [this](const float v) { value = v; }, end,
                          seconds)
            .SetEase(Ease::Linear);
    }

    // The order matters: the loop needs the scene and the manager needs the loop, and destruction
    // runs the other way, so the manager goes before the loop it is attached to.
    Scene scene;
    FrameLoop loop{scene};
    TweenManager manager{loop};
    float value = 0.0f;
};

TEST_F(FrameLoopTweens, AdvanceAfterTheUpdatesAndBeforeTheLateUpdates) {
    Watcher& watcher = scene.CreateObject("watcher").AddComponent<Watcher>(value);
    To(1.0f, 1.0f);
    loop.RunFrame(0.1f);
    // Within one frame the update still sees the old value, and the late update already sees the
    // new one.
    EXPECT_EQ(watcher.seenInUpdate, 0.0f);
    EXPECT_FLOAT_EQ(watcher.seenInLateUpdate, 0.1f);
}

TEST_F(FrameLoopTweens, ATenthOfASecondFramesEndAThreeTenthsTweenInTheThirdFrame) {
    int completions = 0;
    std::int64_t completedInFrame = 0;
    To(0.7f, 0.3f).OnComplete([&] {
        ++completions;
        completedInFrame = Time::FrameCount();
    });
    // Twice as many frames as needed, so a completion that slipped to the fourth frame through
    // rounding, or one that happened again, would be noticed.
    for (int frame = 0; frame < 6; ++frame)
        loop.RunFrame(0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedInFrame, 3);
    EXPECT_EQ(value, 0.7f);
}

TEST_F(FrameLoopTweens, UnscaledTweensRunWhileTimeIsStopped) {
    float scaled = 0.0f;
    TweenFloat([&] { return scaled; }, [&](const float v) { scaled = v; }, 1.0f, 0.5f);
    // Passing true makes the tween follow real time; the one above stays on game time, which the
    // zero scale stops.
    To(1.0f, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    for (int frame = 0; frame < 5; ++frame)
        loop.RunFrame(0.1f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(scaled, 0.0f);
}

TEST_F(FrameLoopTweens, ScaledTweensFollowTheTimeScale) {
    To(1.0f, 1.0f);
    Time::SetTimeScale(2.0f);
    loop.RunFrame(0.25f);
    // A real frame of 0.25 at double speed is 0.5 seconds of game time, half of the tween.
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(FrameLoopTweens, DetachedTheyStandStill) {
    To(1.0f, 1.0f);
    manager.Detach();
    loop.RunFrame(0.1f);
    EXPECT_EQ(value, 0.0f);
    manager.Attach(loop);
    loop.RunFrame(0.1f);
    // Only the frame after attaching counts; the one missed while detached is not made up, or this
    // would be 0.2.
    EXPECT_FLOAT_EQ(value, 0.1f);
}

TEST_F(FrameLoopTweens, AManagerMadeWhileALoopRunsAttachesToItByItself) {
    // Takes the fixture's own manager out of the loop, so only the new one can move the value.
    manager.Detach();
    // Being the newest, it receives the next tween; it is given no loop and has to find the
    // running one.
    const TweenManager own;
    To(1.0f, 1.0f);
    loop.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST(TweenManagerLifetime, TheNewestManagerIsCurrent) {
    TweenManager outer;
    {
        TweenManager inner;
        EXPECT_EQ(&TweenManager::Current(), &inner);
    }
    TweenManager later;
    EXPECT_EQ(&TweenManager::Current(), &later);
}

TEST(TweenManagerLifetime, WithNoManagerTweensGoToAnIdleStandIn) {
    float value = 0.0f;
    // No manager exists at this point, and creating a tween must still work.
    TweenFloat([&] { return value; }, [&](const float v) { value = v; }, 1.0f, 0.1f);
    // A manager made afterwards is current, not hidden by the stand-in, and does not
    // run what the stand-in holds.
    TweenManager manager;
    EXPECT_EQ(&TweenManager::Current(), &manager);
    // Ten times the tween's length, so it would have finished if this manager had taken it over.
    manager.Update(1.0f, 1.0f);
    EXPECT_EQ(value, 0.0f);
}

TEST(TweenManagerLifetime, HandlesOutliveTheirManagerAndItsCallbacksNeverRun) {
    bool completed = false;
    // Declared outside the block so that the handle outlives both the manager and the float the
    // tween writes to.
    Tween tween;
    {
        TweenManager manager;
        float value = 0.0f;
        tween = TweenFloat([&] { return value; }, [&](const float v) { value = v; }, 1.0f, 1.0f)
                    .OnComplete([&] { completed = true; });
        manager.Update(0.5f, 0.5f);
    }
    EXPECT_FALSE(tween.IsActive());
    // On a live tween this call and the next would write the end value and fire the callback; here
    // the float is gone, so both must do nothing.
    tween.Complete();
    tween.Kill(true);
    EXPECT_FALSE(completed);
}

TEST(TweenManagerLifetime, AManagerDestroyedFromACallbackStopsSafely) {
    auto manager = std::make_unique<TweenManager>();
    float value = 0.0f;
    int laterWrites = 0;
    TweenFloat([&] { return value; }, [&](const float v) { value = v; }, 1.0f, 0.1f)
        .OnComplete([&] { manager.reset(); });
    // Added second and far from done, so it would be next in the same update if the manager went
    // on after its own destruction.
    TweenFloat([] { return 0.0f; }, [&](float) { ++laterWrites; }, 1.0f, 1.0f);
    // The callback empties the unique_ptr while Update is still running, so the call goes through
    // a plain pointer, which must not be used again afterwards.
    TweenManager* const raw = manager.get();
    raw->Update(0.1f, 0.1f);
    EXPECT_EQ(manager, nullptr);
    EXPECT_EQ(laterWrites, 0);
}

TEST(TweenManagerLifetime, KillAllStopsEverythingOrCompletesIt) {
    TweenManager manager;
    int completions = 0;
    float a = 0.0f;
    float b = 0.0f;
    TweenFloat([&] { return a; }, [&](const float v) { a = v; }, 1.0f, 1.0f).OnComplete([&] {
        ++completions;
    });
    // Without an argument the tween is dropped where it is: a stays 0 and its callback is not
    // counted.
    manager.KillAll();
    TweenFloat([&] { return b; }, [&](const float v) { b = v; }, 2.0f, 1.0f).OnComplete([&] {
        ++completions;
    });
    manager.KillAll(true);
    // A full second more, the length of both tweens, proves that nothing was left running; the one
    // completion comes from KillAll(true).
    manager.Update(1.0f, 1.0f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager.RunningCount(), 0);
}

}  // namespace
}  // namespace engine
