// Event<Args...>: a publisher-owned event. Subscribe hands back a Subscription that
// unsubscribes when it is destroyed or reset, so a destroyed subscriber never receives.
// Raising while handlers subscribe or unsubscribe is safe: a handler removed during a
// raise is not called; one added during a raise is called from the next raise on. A raise
// copies nothing; it runs in every frame phase.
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
    ~Event() {
        if (state->raising == 0) {
            state->slots.clear();
            return;
        }
        for (Slot& slot : state->slots)
            slot.id = 0;  // the raise under way lets go of them when it ends
        state->live = 0;
        state->dead = true;
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler; it stays subscribed while the returned subscription lives.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = ++state->nextId;
        state->slots.push_back({id, std::make_shared<Handler>(std::move(handler))});
        ++state->live;
        std::weak_ptr<State> weak = state;
        return Subscription([weak, id] {
            if (const auto alive = weak.lock())
                alive->Remove(id);
        });
    }

    // Calls every handler subscribed when the raise began and still subscribed when its
    // turn comes. Nothing is copied: a handler removed during a raise is only marked, and
    // the list is compacted when the outermost raise ends.
    void Raise(Args... args) const {
        // Held so that a handler may destroy the publisher mid-raise.
        const std::shared_ptr<State> keep = state;
        const std::size_t count = keep->slots.size();
        ++keep->raising;
        for (std::size_t i = 0; i < count; ++i) {
            // The handler lives on the heap, so a subscription added now (which may move
            // the slots) leaves it in place; a removed one stays until the compaction.
            const Slot& slot = keep->slots[i];
            if (slot.id != 0) {
                Handler& handler = *slot.handler;
                handler(args...);
            }
        }
        if (--keep->raising == 0 && keep->dead)
            keep->Compact();
    }

    bool HasSubscribers() const { return state->live != 0; }
    std::size_t SubscriberCount() const { return state->live; }

private:
    struct Slot {
        std::uint64_t id;  // 0: removed during a raise
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Slot> slots;
        std::uint64_t nextId = 0;
        std::size_t live = 0;
        int raising = 0;    // raises under way (a handler may raise again)
        bool dead = false;  // slots marked removed wait for the compaction

        void Remove(const std::uint64_t id) {
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if (it->id != id)
                    continue;
                --live;
                if (raising == 0) {
                    slots.erase(it);
                } else {
                    it->id = 0;
                    dead = true;
                }
                return;
            }
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& slot) { return slot.id == 0; });
            dead = false;
        }
    };

    std::shared_ptr<State> state;
};

}  // namespace engine
