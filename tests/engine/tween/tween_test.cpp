/*
 * Makes float tweens, advances them by hand-fed time steps and checks the value, the callbacks and
 * the handle after each. A creation call takes a getter, a setter, an end and a duration, chained
 * calls adjust the tween, and Step or manager.Update moves it, writing through the setter into the
 * fixture. Order matters: a plain tween reads its start only when it begins to run, while From
 * reads and writes at once. The last group of tests changes tweens from inside callbacks, while
 * the manager is still in the middle of an update.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/value_tweens.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

// One float that tweens read and write, and what happened to it.
class FloatTween : public TweenFixture {
protected:
    // Both lambdas capture this, so the tween works on the fixture's members and must not be
    // stepped once the fixture is gone. Counting writes lets a test tell an untouched value from
    // one rewritten with the same number.
    Tween To(const float end, const float seconds) {
        return TweenFloat([this] { return value; },
                          [this](const float v) {
                              value = v;
                              ++writes;
                          },
                          end, seconds);
    }

    float value = 0.0f;
    int writes = 0;
};

// Step defaults to 0.1 s, so the third step reaches 0.3 s. The comparisons are exact because 0.1 +
// (0.7 - 0.1) can round to a neighbour of 0.7f, and a finished tween has to hold the end it was
// given.
TEST_F(FloatTween, CompletesInTheStepThatReachesItsDurationExactlyOnItsEnd) {
    value = 0.1f;
    int completions = 0;
    float valueSeenByOnComplete = 0.0f;
    To(0.7f, 0.3f).OnComplete([&] {
        ++completions;
        valueSeenByOnComplete = value;
    });

    Step(2);
    EXPECT_EQ(completions, 0);
    EXPECT_NE(value, 0.7f);
    Step(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 0.7f);
    // The last write comes before OnComplete, so the callback can rely on the end value.
    EXPECT_EQ(valueSeenByOnComplete, 0.7f);
    Step(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager.RunningCount(), 0);
}

TEST_F(FloatTween, DoesNotMoveBeforeTheFirstUpdate) {
    value = 2.0f;
    const Tween tween = To(4.0f, 1.0f);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(tween.Elapsed(), 0.0f);
}

// The start is 5, read in the first step: 5 + (10 - 5) * 0.5 = 7.5. A start read at creation would
// be 0 and give 5.
TEST_F(FloatTween, ReadsItsStartWhenItStartsNotWhenItIsMade) {
    To(10.0f, 1.0f).SetEase(Ease::Linear);
    value = 5.0f;
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);
}

// At half time OutQuad gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
TEST_F(FloatTween, UsesOutQuadUnlessToldOtherwise) {
    To(1.0f, 1.0f);
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(FloatTween, FollowsTheEaseItIsGiven) {
    To(1.0f, 1.0f).SetEase(Ease::InQuad);
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

// The first step uses 0.2 s of the 0.25 s delay. The second spends the remaining 0.05 s and hands
// 0.25 s on to the tween, so the value is 0.25 and not 0.3 or 0.
TEST_F(FloatTween, WaitsOutItsDelayThenCarriesTheRestOfTheStepIntoTheTween) {
    int starts = 0;
    To(1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f).OnStart([&] { ++starts; });
    Step(1, 0.2f);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(starts, 0);
    Step(1, 0.3f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(value, 0.25f);
    Step(1, 0.3f);
    EXPECT_EQ(starts, 1);
}

// OnUpdate runs after the setter, so the callback sees the new value, including the exact end in
// the last step.
TEST_F(FloatTween, OnUpdateFollowsEveryWrite) {
    std::vector<float> seen;
    To(1.0f, 0.3f).SetEase(Ease::Linear).OnUpdate([&] { seen.push_back(value); });
    Step(3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(seen[2], 1.0f);
}

// The 20 further steps last 2 s, long enough for the 1 s tween to have finished had it still been
// running.
TEST_F(FloatTween, KillStopsItWhereItIsWithoutItsCallback) {
    bool completed = false;
    Tween tween = To(1.0f, 1.0f).OnComplete([&] { completed = true; });
    Step(1);
    const float reached = value;
    tween.Kill();
    Step(20);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(value, reached);
}

// After 0.1 s the tween is still inside its 5 s delay and has written nothing. Ending it early
// skips the delay as well as the movement, and both ways of doing so call back once.
TEST_F(FloatTween, KillWithCompleteAndCompleteJumpToTheEndAndCallBack) {
    for (const bool viaKill : {false, true}) {
        value = 0.0f;
        int completions = 0;
        Tween tween = To(3.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completions; });
        Step(1);
        if (viaKill) {
            tween.Kill(true);
        } else {
            tween.Complete();
        }
        EXPECT_EQ(value, 3.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.IsActive());
        Step(3);
        EXPECT_EQ(completions, 1);
    }
}

// Paused time is lost rather than caught up: the 1 s spent paused leaves Elapsed at 0.25, and the
// next 0.25 s brings it to 0.5.
TEST_F(FloatTween, PauseHoldsItAndPlayGoesOn) {
    Tween tween = To(1.0f, 1.0f).SetEase(Ease::Linear);
    Step(1, 0.25f);
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween.Play();
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(tween.Duration(), 1.0f);
}

// From swaps the ends: the given 0 becomes the start and the current 1 becomes the end. It reads
// the current value when called, so value has to be set before that line, and it shows the start
// without waiting for a step.
TEST_F(FloatTween, FromRunsFromTheGivenValueBackToTheCurrentOneShowingTheStartAtOnce) {
    value = 1.0f;
    To(0.0f, 0.5f).From().SetEase(Ease::Linear);
    EXPECT_EQ(value, 0.0f);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Step(1, 0.25f);
    EXPECT_EQ(value, 1.0f);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int count;
    std::vector<float> expected;  // after each step of 0.5 s on a linear 1 s tween 0 → 1
};

class Loops : public FloatTween, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, RunTheirCyclesAndStopAfterTheLast) {
    int completions = 0;
    To(1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(GetParam().count, GetParam().type)
        .OnComplete([&] { ++completions; });
    for (const float expected : GetParam().expected) {
        Step(1, 0.5f);
        EXPECT_NEAR(value, expected, 1e-5f);
    }
    // A negative count loops endlessly, so such a tween never completes by itself.
    EXPECT_EQ(completions, GetParam().count < 0 ? 0 : 1);
}

// At a cycle boundary Restart already shows the start of the next cycle, hence 0 and not 1 after 1
// s. Incremental starts its second cycle from the first one's end, giving 1.5 and then 2. The
// finite rows repeat their last value to check one step past the end.
INSTANTIATE_TEST_SUITE_P(
    Types, Loops,
    ::testing::Values(
        LoopCase{"Restart", LoopType::Restart, 2, {0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
        LoopCase{"YoyoReturns", LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}},
        LoopCase{"Incremental", LoopType::Incremental, 2, {0.5f, 1.0f, 1.5f, 2.0f, 2.0f}},
        LoopCase{"YoyoForever", LoopType::Yoyo, -1, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two cycles of 0.3 s take six steps, and the way back has to land on the start without a rounding
// error.
TEST_F(FloatTween, AYoyoEndsExactlyOnItsStart) {
    value = 0.3f;
    To(0.9f, 0.3f).SetLoops(2, LoopType::Yoyo);
    Step(6);
    EXPECT_EQ(value, 0.3f);
}

// At 1.5 s the yoyo is heading back to 0, so that is the end of its current cycle. Jumping to 1
// would be the end of the cycle before.
TEST_F(FloatTween, CompletingAnEndlessLoopEndsItsCurrentCycle) {
    int completions = 0;
    Tween tween = To(1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    Step(3, 0.5f);  // in the second cycle, on the way back
    tween.Complete();
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completions, 1);
}

// The first argument of Update is scaled time and the second is real time. With 0 and 0.5, as in a
// paused game, only the tween with SetUpdate(true) moves.
TEST_F(FloatTween, UnscaledTweensTakeRealTime) {
    float scaled = 0.0f;
    TweenFloat([&] { return scaled; }, [&](const float v) { scaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    To(1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    manager.Update(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(scaled, 0.0f);
}

// Even a step of zero length ends both. The second tween was made later and writes later, so its 5
// is what remains.
TEST_F(FloatTween, ATweenWithNoDurationEndsInItsFirstStep) {
    int completions = 0;
    To(4.0f, 0.0f).OnComplete([&] { ++completions; });
    To(5.0f, -2.0f);  // read as no duration
    Step(1, 0.0f);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
}

// NaN and negative times count as no time. The infinite real time in the second call is not read
// by this scaled tween, but infinite scaled time carries it straight to its end.
TEST_F(FloatTween, BadStepTimesNeitherMoveNorBreakIt) {
    const Tween tween = To(1.0f, 1.0f).SetEase(Ease::Linear);
    manager.Update(std::numeric_limits<float>::quiet_NaN(), -1.0f);
    manager.Update(-5.0f, std::numeric_limits<float>::infinity());
    EXPECT_EQ(value, 0.0f);
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    manager.Update(std::numeric_limits<float>::infinity(), 0.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

// A default handle refers to no tween, yet each call on it, chained ones included, must be
// harmless.
TEST_F(FloatTween, AnEmptyHandleControlsNothing) {
    Tween none;
    none.SetEase(Ease::OutBack).SetDelay(1.0f).SetLoops(3).From().OnComplete([] {});
    none.Kill(true);
    none.Complete();
    none.Pause();
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_EQ(none.Duration(), 0.0f);
}

// The 0.1 s tween has ended, so its slot is free for the next one. If the old handle still matched
// that slot, Complete would jump value to 2.
TEST_F(FloatTween, AHandleToAFinishedTweenDoesNotReachTheTweenThatReusesItsSlot) {
    Tween old = To(1.0f, 0.1f);
    Step(2);
    ASSERT_FALSE(old.IsActive());
    const Tween reused = To(2.0f, 1.0f);
    old.Kill();
    old.Complete();
    EXPECT_TRUE(reused.IsActive());
    EXPECT_NE(value, 2.0f);
}

// --- callbacks that change tweens during an update ---

TEST_F(FloatTween, ATweenMayKillItselfFromItsOwnUpdate) {
    // The handle is declared first because the callback captures it by reference. It is assigned
    // before any step runs, so the callback finds a valid handle.
    Tween tween;
    bool completed = false;
    tween = To(1.0f, 1.0f).OnUpdate([&] { tween.Kill(); }).OnComplete([&] { completed = true; });
    Step(1);
    const int written = writes;
    Step(10);
    EXPECT_EQ(writes, written);
    EXPECT_FALSE(completed);
}

TEST_F(FloatTween, ATweenMayCompleteItselfFromItsOwnUpdateAndCallsBackOnce) {
    Tween tween;
    int completions = 0;
    tween = To(1.0f, 1.0f).OnUpdate([&] { tween.Complete(); }).OnComplete([&] { ++completions; });
    Step(1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(FloatTween, ATweenStartedFromACallbackTakesItsFirstStepInTheNextUpdate) {
    float other = 0.0f;
    To(1.0f, 0.1f).OnComplete([&] {
        TweenFloat([&] { return other; }, [&](const float v) { other = v; }, 1.0f, 0.2f)
            .SetEase(Ease::Linear);
    });
    Step(1);
    EXPECT_EQ(other, 0.0f);
    Step(1);
    EXPECT_FLOAT_EQ(other, 0.5f);
}

// The tween with the callback is made first and so runs first. The other two have not had their
// first step by then: the killed one must stay at 0, while the completed one jumps to 1.
TEST_F(FloatTween, ACallbackMayKillOrCompleteTweensLaterInTheSameUpdate) {
    float killed = 0.0f;
    float completed = 0.0f;
    Tween toKill;
    Tween toComplete;
    To(1.0f, 0.1f).OnComplete([&] {
        toKill.Kill();
        toComplete.Complete();
    });
    toKill = TweenFloat([&] { return killed; }, [&](const float v) { killed = v; }, 1.0f, 1.0f);
    toComplete =
        TweenFloat([&] { return completed; }, [&](const float v) { completed = v; }, 1.0f, 1.0f);
    Step(1);
    EXPECT_EQ(killed, 0.0f);
    EXPECT_EQ(completed, 1.0f);
    EXPECT_EQ(manager.RunningCount(), 0);
}

// Had the nested call been accepted, its 0.5 s would have carried the value to 0.75.
TEST_F(FloatTween, AnUpdateAskedForFromACallbackIsRefused) {
    To(1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { manager.Update(0.5f, 0.5f); });
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

// The first step adds 1 and installs the replacement, which first runs in the next step and adds
// 10, making 11.
TEST_F(FloatTween, ACallbackMayReplaceItselfWhileItRuns) {
    Tween tween;
    int calls = 0;
    tween = To(1.0f, 1.0f).OnUpdate([&] {
        ++calls;
        tween.OnUpdate([&] { calls += 10; });
    });
    Step(2);
    EXPECT_EQ(calls, 11);
}

}  // namespace
}  // namespace engine
