/*
 * Holds posted work in a mutex-guarded list until Drain runs it. The queue owns that state and
 * posters refer to it weakly, which is how they notice that the queue is gone.
 */
#include "engine/online/main_thread_queue.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/scene/frame_loop.h"

namespace engine {

struct MainThreadPoster::State {
    struct Item {
        double due = 0.0;  // on the queue's clock [s]
        std::function<void()> work;
    };
    mutable std::mutex mutex;
    std::vector<Item> items;
    // Moves only in Drain, so delays count from the last drain: 0.25 s posted at 10.0 is due at
    // 10.25 and, with drains 0.1 s apart, runs in the third.
    double clock = 0.0;  // real seconds drained so far
};

bool MainThreadPoster::IsAlive() const {
    return !state.expired();
}

void MainThreadPoster::Post(std::function<void()> work) const {
    PostAfter(0.0f, std::move(work));
}

void MainThreadPoster::PostAfter(const float realSeconds, std::function<void()> work) const {
    // Keeps the state and its mutex alive until the push is done, even if the queue is destroyed
    // meanwhile.
    const std::shared_ptr<State> alive = state.lock();
    if (!alive || !work)
        return;
    const std::lock_guard lock(alive->mutex);
    const double delay = realSeconds > 0.0f ? realSeconds : 0.0;
    alive->items.push_back({alive->clock + delay, std::move(work)});
}

MainThreadQueue::MainThreadQueue() : state(std::make_shared<MainThreadPoster::State>()) {}

MainThreadQueue::MainThreadQueue(FrameLoop& loop) : MainThreadQueue() {
    drain = loop.AddWork(FramePhase::Input, [this](const float seconds) { Drain(seconds); });
}

MainThreadQueue::~MainThreadQueue() = default;

MainThreadPoster MainThreadQueue::Poster() const {
    return MainThreadPoster(state);
}

void MainThreadQueue::Drain(const float realSeconds) {
    std::vector<MainThreadPoster::State::Item> due;
    {
        // The lock covers only the sorting out. Work runs after it is released, since an item that
        // posts would otherwise deadlock on the mutex.
        const std::lock_guard lock(state->mutex);
        state->clock += realSeconds > 0.0f ? realSeconds : 0.0;
        std::vector<MainThreadPoster::State::Item> later;
        // Both lists keep posting order, so items due in the same drain run as posted, not by due
        // time.
        for (auto& item : state->items)
            (item.due <= state->clock ? due : later).push_back(std::move(item));
        state->items = std::move(later);
    }
    // Held so that work which destroys this queue finishes the batch safely.
    const std::shared_ptr<MainThreadPoster::State> keep = state;
    for (auto& item : due)
        item.work();
}

std::size_t MainThreadQueue::PendingCount() const {
    const std::lock_guard lock(state->mutex);
    return state->items.size();
}

}  // namespace engine
