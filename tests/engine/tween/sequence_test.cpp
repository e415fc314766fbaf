/*
 * Runs sequences of tweens on a manager stepped by hand and compares three floats and a log of
 * events with the expected timeline. Most tests build a sequence with Append, Join, Insert or
 * callbacks, advance it with Step, whose frames last 0.1 seconds unless given, and check the
 * values in between. Because the tweens are linear, each expected value is simply the elapsed
 * share of its step. The later tests cover killing, completing, looping, nesting and refused
 * items.
 */
#include "engine/tween/sequence.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/tween/value_tweens.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

// Three floats, each tweened linearly from wherever it is to `end`, and a log of events.
class SequenceTest : public TweenFixture {
protected:
    // The float's address is used for reading, for writing and as the tween's target, which is
    // what lets KillTweens(&a) find the tween later.
    Tween To(float& value, const float end, const float seconds) {
        float* const at = &value;
        return TweenFloat([at] { return *at; }, [at](const float v) { *at = v; }, end, seconds,
                          TweenTarget{at, {}})
            .SetEase(Ease::Linear);
    }
    std::function<void()> Note(std::string text) {
        // The text is copied into the log on each call, so one note can fire several times, as the
        // looping tests need.
        return [this, text = std::move(text)] { events.push_back(text); };
    }

    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    std::vector<std::string> events;
};

TEST_F(SequenceTest, RunsAppendedStepsOneAfterAnother) {
    Sequence sequence = Sequence::Create();
    sequence.Append(To(a, 1.0f, 0.3f)).Append(To(b, 1.0f, 0.2f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);

    // 0.1 of 0.3 seconds is a third of the way.
    Step(1);
    EXPECT_NEAR(a, 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(b, 0.0f);
    Step(2);
    EXPECT_EQ(a, 1.0f);
    b = 0.5f;  // the second step reads its start only when its turn comes
    Step(1);
    // From 0.5 to 1, halfway through its 0.2 seconds: 0.75. A start value read when the tween was
    // made would give 0.5.
    EXPECT_NEAR(b, 0.75f, 1e-5f);
    EXPECT_TRUE(sequence.IsActive());
    Step(1);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, RunsJoinedStepsTogetherWithTheLastAppended) {
    Sequence sequence = Sequence::Create();
    // a runs from 0 to 0.2; b and c both start at 0.2, and c ends last, at 0.6. Join lines up with
    // the start of the last appended step, not with its end.
    sequence.Append(To(a, 1.0f, 0.2f)).Append(To(b, 1.0f, 0.2f)).Join(To(c, 1.0f, 0.4f));
    // At 0.3 seconds, b has had 0.1 of 0.2 and c 0.1 of 0.4.
    Step(3);
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    EXPECT_NEAR(c, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.6f);
}

TEST_F(SequenceTest, PlacesInsertedStepsAtTheirTimeAndIntervalsAsGaps) {
    Sequence sequence = Sequence::Create();
    // a fills 0 to 0.2, the gap lasts until 0.5 and b fills 0.5 to 0.7. The inserted c covers 0.1
    // to 0.3, so it overlaps a and the gap and adds nothing to the duration.
    sequence.Append(To(a, 1.0f, 0.2f)).AppendInterval(0.3f).Append(To(b, 1.0f, 0.2f));
    sequence.Insert(0.1f, To(c, 1.0f, 0.2f));
    Step(2);
    EXPECT_NEAR(c, 0.5f, 1e-5f);
    Step(3);
    // The playhead has just reached b's start; the tolerance allows for summed frame times landing
    // a hair past it.
    EXPECT_NEAR(b, 0.0f, 1e-6f);
    Step(1);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.7f);
}

TEST_F(SequenceTest, FiresCallbacksInTimeOrderWhenThePlayheadPassesThem) {
    std::vector<float> aSeen;
    Sequence sequence = Sequence::Create();
    // The callbacks are added out of order on purpose. On the timeline they stand at 0 (start),
    // 0.3 (aSeen), 0.45 (middle of b) and 0.6 (end).
    sequence.Append(To(a, 1.0f, 0.3f))
        .AppendCallback([&] { aSeen.push_back(a); })
        .Append(To(b, 1.0f, 0.3f))
        .InsertCallback(0.45f, Note("middle of b"))
        .InsertCallback(0.0f, Note("start"))
        .AppendCallback(Note("end"))
        .OnComplete(Note("complete"));

    Step(1);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    // The first of these frames moves the playhead from 0.1 to 0.6 and so passes three callbacks
    // at once; the other nine must add nothing.
    Step(10, 0.5f);  // one long step passes the rest
    EXPECT_EQ(events, (std::vector<std::string>{"start", "middle of b", "end", "complete"}));
    ASSERT_EQ(aSeen.size(), 1u);
    EXPECT_EQ(aSeen[0], 1.0f);  // a callback sees the steps before it finished
}

TEST_F(SequenceTest, CompletesOnceAfterEveryStepHasEnded) {
    Sequence sequence = Sequence::Create();
    sequence.Append(To(a, 1.0f, 0.2f).OnComplete(Note("a")))
        .Join(To(b, 2.0f, 0.3f).OnComplete(Note("b")))
        .OnComplete([&] {
            events.push_back("sequence");
            EXPECT_EQ(b, 2.0f);
        });
    // Everything is over at 0.3 seconds; the frames after that would show a second completion.
    Step(10);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "sequence"}));
}

TEST_F(SequenceTest, StepsInASequenceDoNotRunByThemselves) {
    Sequence sequence = Sequence::Create();
    // The handle is kept because the sequence takes over running the tween, and its state is
    // checked separately below.
    const Tween step = To(a, 1.0f, 0.2f);
    sequence.Append(step).Pause();
    Step(5);
    EXPECT_EQ(a, 0.0f);
    // The one running item is the sequence, which counts even while paused; its step is not
    // counted beside it.
    EXPECT_EQ(manager.RunningCount(), 1);
    EXPECT_TRUE(step.IsActive());
    sequence.Play();
    Step(1);
    // The five paused frames do not count: only 0.1 of 0.2 seconds has been played.
    EXPECT_NEAR(a, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, KillStopsEveryStepWithoutCallbacks) {
    Sequence sequence = Sequence::Create();
    const Tween step = To(a, 1.0f, 0.4f).OnComplete(Note("a"));
    sequence.Append(step).AppendCallback(Note("callback")).OnComplete(Note("sequence"));
    Step(1);
    sequence.Kill();
    EXPECT_FALSE(step.IsActive());
    Step(10);
    // The value stays where the first frame left it, at 0.1 / 0.4; a kill neither completes nor
    // rewinds.
    EXPECT_NEAR(a, 0.25f, 1e-5f);
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, KillingOneStepByItsTargetLeavesTheOthersRunning) {
    Sequence sequence = Sequence::Create();
    sequence.Append(To(a, 1.0f, 0.4f)).Join(To(b, 1.0f, 0.4f)).OnComplete(Note("sequence"));
    Step(1);
    // A step can be found by its target even though the sequence runs it; the result is the number
    // of tweens killed.
    EXPECT_EQ(KillTweens(&a), 1);
    // Reaches 0.4 seconds, where b ends and the sequence completes in spite of the lost step.
    Step(3);
    EXPECT_NEAR(a, 0.25f, 1e-5f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"sequence"});
}

TEST_F(SequenceTest, CompleteBringsEveryStepToItsEndAndFiresWhatItPasses) {
    Sequence sequence = Sequence::Create();
    sequence.Append(To(a, 1.0f, 0.4f))
        .Append(To(b, 2.0f, 0.4f))
        .AppendCallback(Note("end"))
        .OnComplete(Note("sequence"));
    Step(1);
    // Takes effect at once, without another Step: a is cut short at 0.1 seconds and b has not even
    // begun, yet both reach their ends.
    sequence.Complete();
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"end", "sequence"}));
}

TEST_F(SequenceTest, RestartLoopsBeginEachCycleFromTheStartValues) {
    Sequence sequence = Sequence::Create();
    sequence.Append(To(a, 1.0f, 0.2f))
        .Append(To(b, 1.0f, 0.2f))
        .InsertCallback(0.0f, Note("cycle"))
        .SetLoops(2);
    // One cycle lasts 0.4 seconds, so at 0.3 b is halfway through.
    Step(3);
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    Step(2);  // into the second cycle: a runs again from 0, b waits at 0
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_EQ(b, 0.0f);
    Step(3);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    // A callback at time 0 fires at the beginning of each cycle, not just the first.
    EXPECT_EQ(events, (std::vector<std::string>{"cycle", "cycle"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackToItsStart) {
    Sequence sequence = Sequence::Create();
    sequence.Append(To(a, 1.0f, 0.2f))
        .Append(To(b, 1.0f, 0.2f))
        .InsertCallback(0.3f, Note("passed"))
        .SetLoops(2, LoopType::Yoyo);
    // The way out takes 0.4 seconds, so 0.5 is 0.1 into the way back and shows the same state as
    // 0.3: b half done, a still complete.
    Step(5);
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    Step(3);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
    // The callback at 0.3 is passed once in each direction.
    EXPECT_EQ(events, (std::vector<std::string>{"passed", "passed"}));
}

TEST_F(SequenceTest, ASequenceRunsInsideAnother) {
    Sequence inner = Sequence::Create();
    inner.Append(To(b, 1.0f, 0.2f)).Append(To(c, 1.0f, 0.2f)).OnComplete(Note("inner"));
    Sequence outer = Sequence::Create();
    outer.Append(To(a, 1.0f, 0.2f)).Append(inner).OnComplete(Note("outer"));
    // The inner sequence counts with its whole length: 0.2 + (0.2 + 0.2).
    EXPECT_FLOAT_EQ(outer.Duration(), 0.6f);
    Step(3);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    EXPECT_EQ(c, 0.0f);
    Step(3);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(SequenceTest, DelaysOfTheSequenceAndOfItsStepsCount) {
    Sequence sequence = Sequence::Create();
    sequence.Append(To(a, 1.0f, 0.2f).SetDelay(0.1f)).Append(To(b, 1.0f, 0.2f)).SetDelay(0.2f);
    // A step's own delay is part of the timeline, 0.1 + 0.2 + 0.2. The delay of the sequence
    // itself comes before the timeline and is not included.
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    // After the sequence's delay of 0.2, the playhead stands at 0.1, just where a's own delay
    // ends.
    Step(3);
    EXPECT_NEAR(a, 0.0f, 1e-6f);
    Step(1);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    // 0.6 seconds in all puts the playhead at 0.4, halfway through b, which runs from 0.3 to 0.5.
    Step(2);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, ACallbackThatKillsTheSequenceStopsItThere) {
    Sequence sequence = Sequence::Create();
    sequence.Append(To(a, 1.0f, 0.4f))
        .InsertCallback(0.1f, [&] { sequence.Kill(); })
        .InsertCallback(0.2f, Note("later"));
    // This single frame would pass both callbacks, but the first one kills the sequence before the
    // second is reached.
    Step(1, 0.3f);
    Step(5);
    EXPECT_TRUE(events.empty());
    // Steps are brought to the callback's own time before it fires: 0.1 / 0.4 gives 0.25, where
    // the full frame would give 0.75.
    EXPECT_NEAR(a, 0.25f, 1e-5f);
}

TEST_F(SequenceTest, AnEmptySequenceCompletesInItsFirstStep) {
    Sequence sequence = Sequence::Create();
    sequence.OnComplete(Note("done"));
    // With nothing to play, completion still waits for the next update instead of happening on
    // creation.
    Step(1);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

TEST_F(SequenceTest, RefusesItemsOnceStartedAndTweensThatAreTakenOrRunning) {
    // Has to exist before the first refusal, because the warnings are counted from it at the end.
    const LogCapture log;
    Sequence first = Sequence::Create();
    Sequence second = Sequence::Create();
    const Tween taken = To(a, 1.0f, 0.2f);
    first.Append(taken);
    second.Append(taken);   // already in a sequence
    second.Append(second);  // itself
    const Tween running = To(b, 1.0f, 0.2f);
    // Starts both the first sequence and the lone tween, which is what makes the next two appends
    // invalid.
    Step(1);
    first.Append(To(c, 1.0f, 0.2f));     // first has started
    Sequence::Create().Append(running);  // running has started
    EXPECT_FLOAT_EQ(first.Duration(), 0.2f);
    Step(1);

    int refusals = 0;
    for (const LogEntry& entry : log.Entries())
        refusals += entry.level == LogLevel::Warning;
    // One warning for each refused append: the taken tween, the sequence itself, the started
    // sequence and the running tween. Any other warning logged in this test would upset the count.
    EXPECT_EQ(refusals, 4);
    EXPECT_EQ(a, 1.0f);           // ran in the first sequence only
    EXPECT_EQ(b, 1.0f);           // went on by itself
    // Created after the first frame, so it has had only 0.1 of its 0.2 seconds.
    EXPECT_NEAR(c, 0.5f, 1e-5f);  // refused, so it ran by itself
}

}  // namespace
}  // namespace engine
