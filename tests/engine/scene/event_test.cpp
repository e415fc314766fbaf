/*
 * These tests pin down what happens to handlers when a subscription ends, a handler is added or
 * the event itself is destroyed, above all while a raise is still running. The handlers capture
 * locals by reference and bump counters, which each test compares after the raise. The returned
 * Subscription has to be held, since its destruction removes the handler.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/scene/event.h"

namespace engine {
namespace {

TEST(EventTest, SubscriptionUnsubscribesWhenDestroyed) {
    Event<int> changed;
    int sum = 0;
    {
        const Subscription subscription = changed.Subscribe([&](int value) { sum += value; });
        changed.Raise(2);
        EXPECT_TRUE(changed.HasSubscribers());
    }
    changed.Raise(5);
    EXPECT_EQ(sum, 2);
    EXPECT_FALSE(changed.HasSubscribers());
}

TEST(EventTest, HandlerRemovedDuringARaiseIsNotCalled) {
    Event<> raised;
    int second = 0;
    Subscription b;
    const Subscription a = raised.Subscribe([&] { b.Reset(); });
    // Subscribed after the handler that resets it, so that one runs first and removes this one
    // before its turn comes.
    b = raised.Subscribe([&] { ++second; });
    raised.Raise();
    EXPECT_EQ(second, 0);
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription subscription;
    {
        Event<> gone;
        subscription = gone.Subscribe([] {});
    }
    subscription.Reset();
    EXPECT_FALSE(subscription.Active());
}

TEST(EventTest, PublisherDestroyedByItsOwnHandlerMidRaise) {
    std::optional<Event<>> publisher(std::in_place);
    int calls = 0;
    const Subscription first = publisher->Subscribe([&] {
        ++calls;
        // Ends the event while its own Raise is still on the stack; the second handler must then
        // be skipped.
        publisher.reset();
    });
    const Subscription second = publisher->Subscribe([&] { ++calls; });
    publisher->Raise();
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, HandlersAddedDuringARaiseWaitForTheNextOneEvenWhenTheListGrows) {
    Event<> raised;
    std::vector<Subscription> added;
    int late = 0;
    const Subscription grower = raised.Subscribe([&] {
        for (int i = 0; i < 64; ++i)  // enough to move the list in memory
            added.push_back(raised.Subscribe([&] { ++late; }));
    });
    raised.Raise();
    EXPECT_EQ(late, 0);
    // Keeps one of the 64 late handlers, so the next raise adds exactly 1 to the counter while 64
    // new ones wait.
    added.erase(added.begin() + 1, added.end());
    const std::size_t before = raised.SubscriberCount();
    raised.Raise();
    EXPECT_EQ(late, 1);
    EXPECT_EQ(raised.SubscriberCount(), before + 64);
}

TEST(EventTest, AHandlerRemovingItselfInANestedRaiseIsCalledOnceAndThenGone) {
    Event<int> raised;
    int calls = 0;
    Subscription once;
    const Subscription outer = raised.Subscribe([&](int depth) {
        // The nested raise reaches the other handler first and removes it, so the outer raise must
        // skip it.
        if (depth == 0)
            raised.Raise(1);
    });
    once = raised.Subscribe([&](int) {
        ++calls;
        once.Reset();
    });
    raised.Raise(0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(raised.SubscriberCount(), 1u);
    raised.Raise(0);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
