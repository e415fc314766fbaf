// WidgetEvent<Args...>: an event a widget raises (a click, a new value). A handler either
// lives as long as its Subscription (Subscribe, as engine::Event), or as long as the widget
// (AddListener) until RemoveAllListeners drops every handler of both kinds — so a screen
// can replace a button's handlers without keeping the old subscriptions.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/event.h"

namespace engine {

template <class... Args>
class WidgetEvent {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        return event->Subscribe(std::move(handler));
    }
    void AddListener(Handler handler) { kept.push_back(event->Subscribe(std::move(handler))); }
    // Safe inside a handler of this event: the handlers not yet called are skipped.
    void RemoveAllListeners() {
        kept.clear();
        // Subscriptions still held elsewhere point at the old event and do nothing.
        event = std::make_unique<Event<Args...>>();
    }
    void Raise(Args... args) const { event->Raise(args...); }
    bool HasListeners() const { return event->HasSubscribers(); }
    std::size_t ListenerCount() const { return event->SubscriberCount(); }

private:
    std::unique_ptr<Event<Args...>> event = std::make_unique<Event<Args...>>();
    std::vector<Subscription> kept;
};

}  // namespace engine
