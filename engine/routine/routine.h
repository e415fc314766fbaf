// Timed routines: C++20 coroutines that wait on game or real seconds, on frames, on the
// end of the frame, or on conditions, and then go on.
//
//   Routine Blink(Light& light) {
//       while (true) {
//           light.Toggle();
//           co_await WaitForSeconds(0.5f);
//       }
//   }
//   component.StartRoutine(Blink(light));
//
// `co_await Inner()` runs another routine to its end; the outer one goes on in the same
// frame the inner one ends. A routine belongs to the runner that started it (a
// component's, stopped when its object is deactivated or destroyed); stopping it
// destroys its frames at once or, when it is the one running, as soon as it next waits.
// A routine that throws is stopped and the error logged.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class RoutineTask;

// What a routine is waiting for.
struct RoutineWait {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until, While };
    Kind kind = Kind::None;
    double until = 0.0;  // game or real time to reach, for the seconds kinds [s]
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(
                std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;

        RoutineTask* task = nullptr;
        std::coroutine_handle<> parent;  // the routine awaiting this one, if any
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(handle); }
    // Gives up ownership of the coroutine frame (to a task).
    Handle Release() { return std::exchange(handle, nullptr); }

    // co_await of a routine: runs it to its end inside the awaiting one.
    bool await_ready() const noexcept { return !handle; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept;
    void await_resume() noexcept {}

private:
    Handle handle;
};

// The awaitable of a wait: co_await WaitForSeconds(1.0f).
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> awaiting) noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the first frame at or after this many game (scaled) seconds from now.
WaitAwaiter WaitForSeconds(float seconds);
// Resumes on the first frame at or after this many real seconds from now.
WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resumes in the next frame's routine phase.
WaitAwaiter NextFrame();
// Resumes at the end of this frame, after drawing.
WaitAwaiter EndOfFrame();
// Resumes in the first routine phase in which the condition holds (checked from the next frame).
WaitAwaiter WaitUntil(std::function<bool()> condition);
// Resumes in the first routine phase in which the condition no longer holds.
WaitAwaiter WaitWhile(std::function<bool()> condition);

// Identifies a started routine; empty when a start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task(std::move(task)) {}
    // Running: started, not finished, not stopped.
    bool IsRunning() const;
    bool IsEmpty() const { return task.expired(); }
    void Reset() { task.reset(); }

private:
    friend class RoutineRunner;
    std::weak_ptr<RoutineTask> task;
};

// The routines one owner (a component) started. Destroying it stops them all.
class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Starts a routine: it runs at once up to its first wait.
    RoutineHandle Start(Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll();
    std::size_t RunningCount() const;

private:
    friend class RoutineScheduler;
    std::vector<std::shared_ptr<RoutineTask>> tasks;
};

// Resumes every waiting routine at its point of the frame.
class RoutineScheduler {
public:
    // The routine phase: time, frame and condition waits.
    static void ResumeUpdate();
    // After drawing: end-of-frame waits.
    static void ResumeEndOfFrame();
    // How many routines are filed as waiting (stopped ones linger until swept).
    static std::size_t WaitingCount();
};

}  // namespace engine
