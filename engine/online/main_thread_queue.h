// MainThreadQueue: where work from other threads (the online services' completions) waits
// for the main thread. Any thread may post through a MainThreadPoster; the queue runs what
// was posted when it is drained, once a frame in the loop's input phase, so a continuation
// runs at the start of the frame after its work finished. Work posted with a delay runs in
// the first drain at or after that many real seconds. Work still queued when the queue is
// destroyed is dropped, and posting after that does nothing, so a worker that outlives the
// queue is harmless.
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/event.h"

namespace engine {

class FrameLoop;

// A copyable handle for posting; safe from any thread and after the queue is gone.
class MainThreadPoster {
public:
    MainThreadPoster() = default;
    // Whether the queue still exists.
    bool IsAlive() const;
    void Post(std::function<void()> work) const;
    // Runs the work once this many real seconds have passed [s, >= 0].
    void PostAfter(float realSeconds, std::function<void()> work) const;

    struct State;

private:
    friend class MainThreadQueue;
    explicit MainThreadPoster(std::weak_ptr<State> state) : state(std::move(state)) {}
    std::weak_ptr<State> state;
};

class MainThreadQueue {
public:
    MainThreadQueue();
    // Drained in the loop's input phase while the queue lives.
    explicit MainThreadQueue(FrameLoop& loop);
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    MainThreadPoster Poster() const;
    // Runs, on the calling (main) thread, everything posted that is due after this many more
    // real seconds [s]; work posted while it runs waits for the next drain.
    void Drain(float realSeconds = 0.0f);
    // Work waiting, due or not.
    std::size_t PendingCount() const;

private:
    std::shared_ptr<MainThreadPoster::State> state;
    Subscription drain;
};

}  // namespace engine
