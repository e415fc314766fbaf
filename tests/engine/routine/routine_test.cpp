/*
 * Tests coroutines that run on a component and are resumed by the frame loop. Each test starts a
 * routine, runs a known number of frames and compares the log it wrote, often with frame numbers
 * in it. Covered are waits on time and conditions, routines awaiting one another, and the ways a
 * routine is stopped: by handle, from inside, or through its object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/time.h"
#include "engine/routine/routine.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

class RoutineTest : public ::testing::Test {
protected:
    // Frame numbers and the time scale are global, so each test must start them afresh.
    void SetUp() override { Time::Reset(); }
    void Frames(const int count, const float seconds = 0.1f) {
        for (int i = 0; i < count; ++i)
            loop.RunFrame(seconds);
    }
    Component& Host() { return scene.CreateObject("host").AddComponent<Component>(); }

    Scene scene;
    FrameLoop loop{scene};
    std::vector<std::string> log;
};

// The part before the first wait runs inside StartRoutine, so "begin" is logged before a frame has
// passed. The log is held by reference and must outlive the routine.
Routine WaitThenLog(std::vector<std::string>& log, const float seconds) {
    log.push_back("begin");
    co_await WaitForSeconds(seconds);
    log.push_back("at " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, GameSecondsResumeOnTheFirstFrameAtOrAfterTheWait) {
    Frames(1);  // game time 0.1
    Host().StartRoutine(WaitThenLog(log, 0.5f));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    Frames(4);  // 0.5: 0.4 seconds waited
    EXPECT_EQ(log.size(), 1u);
    Frames(1);  // 0.6: 0.5 seconds waited
    EXPECT_EQ(log.back(), "at 6");
}

TEST_F(RoutineTest, FrameTimeOfFloatStepsDoesNotMissTheFrame) {
    Host().StartRoutine(WaitThenLog(log, 0.5f));
    // 0.02f is slightly below 0.02, so 25 steps add up to just under 0.5. The wait must still end
    // on frame 25 and not one frame late.
    Frames(25, 0.02f);
    EXPECT_EQ(log.back(), "at 25");
}

TEST_F(RoutineTest, TimeScaleStretchesGameSecondsButNotRealSeconds) {
    Time::SetTimeScale(0.5f);
    Component& host = Host();
    host.StartRoutine(WaitThenLog(log, 0.5f));
    // The log is passed as a parameter and not captured: a coroutine keeps its parameters, but
    // captures live in the lambda object, which is gone once this statement ends.
    host.StartRoutine([](std::vector<std::string>& out) -> Routine {
        co_await WaitForSecondsRealtime(0.5f);
        out.push_back("real");
    }(log));
    // At half scale a frame gives 0.05 game seconds, so five frames are 0.5 real seconds and it
    // takes ten to reach 0.5 game seconds.
    Frames(5);
    EXPECT_EQ(log.back(), "real");
    Frames(5);
    EXPECT_EQ(log.back(), "at 10");
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedButNotWhenDisabled) {
    Component& host = Host();
    const RoutineHandle handle = host.StartRoutine(WaitThenLog(log, 0.3f));
    host.SetEnabled(false);
    EXPECT_TRUE(handle.IsRunning());
    host.GetSceneObject().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    Frames(5);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(RoutineTest, RefusedOnAnInactiveObject) {
    Component& host = Host();
    host.GetSceneObject().SetActive(false);
    const RoutineHandle handle = host.StartRoutine(WaitThenLog(log, 0.1f));
    // Not even the first part has run, so a refused routine leaves no trace in the log.
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_TRUE(log.empty());
}

Routine Inner(std::vector<std::string>& log) {
    co_await WaitForSeconds(0.2f);
    log.push_back("inner done " + std::to_string(Time::FrameCount()));
}

Routine Outer(std::vector<std::string>& log) {
    co_await Inner(log);
    log.push_back("outer on " + std::to_string(Time::FrameCount()));
    co_await NextFrame();
    log.push_back("next " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesInTheFrameItEnds) {
    Host().StartRoutine(Outer(log));
    Frames(4);
    // Waiting 0.2 at 0.1 a frame ends on frame 2. The outer routine goes on in that same frame,
    // and NextFrame then moves it to frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"inner done 2", "outer on 2", "next 3"}));
}

TEST_F(RoutineTest, StoppingAnOuterRoutineStopsTheInnerOne) {
    Component& host = Host();
    const RoutineHandle handle = host.StartRoutine(Outer(log));
    Frames(1);
    // After one frame the outer routine is parked on the inner one, which still has 0.1 to wait.
    // An empty log shows that the inner one did not finish by itself.
    host.StopRoutine(handle);
    Frames(5);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ConditionWaitsAndEndOfFrame) {
    bool ready = false;
    Component& host = Host();
    host.StartRoutine([](bool& flag, std::vector<std::string>& out) -> Routine {
        co_await WaitUntil([&flag] { return flag; });
        out.push_back("until " + std::to_string(Time::FrameCount()));
        co_await WaitWhile([&flag] { return flag; });
        out.push_back("while " + std::to_string(Time::FrameCount()));
    }(ready, log));
    Frames(2);
    ready = true;
    Frames(1);
    ready = false;
    Frames(1);
    // The flag is false for frames 1 and 2, so the first wait ends on frame 3. The second starts
    // there with the flag still true and ends on frame 4.
    EXPECT_EQ(log, (std::vector<std::string>{"until 3", "while 4"}));
}

TEST_F(RoutineTest, StoppingItselfFromInsideEndsAtTheNextWait) {
    Component& host = Host();
    host.StartRoutine([](Component& self, std::vector<std::string>& out) -> Routine {
        out.push_back("one");
        // The body is still running here, so it carries on to its next co_await and is not resumed
        // after that, which is why "two" is logged.
        self.StopAllRoutines();
        out.push_back("two");
        co_await NextFrame();
        out.push_back("never");
    }(host, log));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"one", "two"}));
}

TEST_F(RoutineTest, DestroyedObjectStopsItsRoutines) {
    Component& host = Host();
    host.StartRoutine(WaitThenLog(log, 0.2f));
    // The host must not be used from here on; what remains to check is that the log keeps its
    // single "begin".
    scene.Destroy(host.GetSceneObject());
    Frames(5);
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Some compilers destroy a lambda written inside a co_await expression twice; the
// game's routines capture shared state that way all the time.
TEST_F(RoutineTest, AConditionCapturingSharedStateIsDestroyedOnce) {
    const auto shared = std::make_shared<int>(0);
    Host().StartRoutine([](std::shared_ptr<int> held) -> Routine {
        // Both conditions are met as they stand, so the routine gets through both waits and
        // finishes.
        co_await WaitUntil([held] { return true; });
        co_await WaitWhile([held, copy = held] { return *copy != 0; });
    }(shared));
    Frames(3);
    // With the routine over, its parameter and the copies in both lambdas are released, leaving
    // the test's own pointer. A lambda destroyed twice would lower the count once too often.
    EXPECT_EQ(shared.use_count(), 1);
}

}  // namespace
}  // namespace engine
