// Event<Args...>: a publisher-owned event. Subscribe hands back a Subscription that
// unsubscribes when it is destroyed or reset, so a destroyed subscriber never receives.
// Raising while handlers subscribe or unsubscribe is safe: a handler removed during a
// raise is not called; one added during a raise is called from the next raise on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel(std::move(cancel)) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept : cancel(std::exchange(other.cancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cancel = std::exchange(other.cancel, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Reset() {
        if (cancel) {
            std::exchange(cancel, nullptr)();
        }
    }
    bool Active() const { return static_cast<bool>(cancel); }

private:
    std::function<void()> cancel;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state(std::make_shared<State>()) {}
    // Handlers still queued in a raise under way are not called once the event is gone.
    ~Event() { state->slots.clear(); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler; it stays subscribed while the returned subscription lives.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = ++state->nextId;
        state->slots.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<State> weak = state;
        return Subscription([weak, id] {
            if (const auto alive = weak.lock()) {
                std::erase_if(alive->slots, [id](const Slot& slot) { return slot.id == id; });
            }
        });
    }

    // Calls every handler subscribed when the raise began and still subscribed when its turn comes.
    void Raise(Args... args) const {
        // Held so that a handler may destroy the publisher mid-raise.
        const std::shared_ptr<State> keep = state;
        const std::vector<Slot> snapshot = keep->slots;
        for (const Slot& slot : snapshot) {
            if (IsSubscribed(*keep, slot.id)) {
                (*slot.handler)(args...);
            }
        }
    }

    bool HasSubscribers() const { return !state->slots.empty(); }
    std::size_t SubscriberCount() const { return state->slots.size(); }

private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Slot> slots;
        std::uint64_t nextId = 0;
    };

    static bool IsSubscribed(const State& current, const std::uint64_t id) {
        for (const Slot& slot : current.slots) {
            if (slot.id == id) return true;
        }
        return false;
    }

    std::shared_ptr<State> state;
};

}  // namespace engine
