// RoutineTask: one started routine — its outermost frame, the innermost frame that is
// suspended, and what that frame waits for. Internal to engine/routine.
#pragma once

#include <cstdint>

#include "engine/routine/routine.h"

namespace engine {

class RoutineTask {
public:
    explicit RoutineTask(Routine::Handle root) : root(root), current(root) {}
    ~RoutineTask() { DestroyFrames(); }
    RoutineTask(const RoutineTask&) = delete;
    RoutineTask& operator=(const RoutineTask&) = delete;

    bool IsRunning() const { return !finished && !stopped; }
    // Runs the innermost frame until it waits or the routine ends.
    void Resume();
    // Stops now, or right after the current resume when called from inside it.
    void Stop();
    // Whether the wait is over at this point of the frame.
    bool IsDue(bool endOfFrame) const;

    Routine::Handle root;
    Routine::Handle current;
    RoutineWait wait;
    std::int64_t waitFrame = 0;  // frame in which the wait began
    bool resuming = false;
    bool stopped = false;
    bool finished = false;

private:
    void DestroyFrames();
};

}  // namespace engine
