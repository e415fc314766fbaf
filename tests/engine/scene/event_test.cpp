#include <gtest/gtest.h>

#include <optional>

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
    const Subscription first = publisher->Subscribe([&] { ++calls; publisher.reset(); });
    const Subscription second = publisher->Subscribe([&] { ++calls; });
    publisher->Raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
