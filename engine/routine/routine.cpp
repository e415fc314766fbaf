#include "engine/routine/routine.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "engine/routine/routine_task.h"

namespace engine {
namespace {

// Tasks that wait; stopped and finished ones drop out at the next pass.
std::vector<std::weak_ptr<RoutineTask>>& Waiting() {
    static std::vector<std::weak_ptr<RoutineTask>> waiting;
    return waiting;
}

// Frame times are sums of floats: a wait of 0.5 s must not miss the frame at 0.4999999 s.
constexpr double timeTolerance = 1e-6;

WaitAwaiter MakeWait(const RoutineWait::Kind kind, const double until = 0.0,
                     std::function<bool()> condition = nullptr) {
    return WaitAwaiter{RoutineWait{kind, until, std::move(condition)}};
}

void ResumeDue(const bool endOfFrame) {
    // A snapshot: routines that start waiting during this pass wait for the next one.
    std::vector<std::shared_ptr<RoutineTask>> due;
    auto& waiting = Waiting();
    std::erase_if(waiting, [&](const std::weak_ptr<RoutineTask>& weak) {
        const auto task = weak.lock();
        if (!task || !task->IsRunning()) return true;
        if (task->IsDue(endOfFrame)) {
            due.push_back(task);
            return true;
        }
        return false;
    });
    for (const auto& task : due) {
        if (!task->IsRunning()) continue;
        task->Resume();
        if (task->IsRunning()) waiting.push_back(task);
    }
}

}  // namespace

// --- Routine ---

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(
    const std::coroutine_handle<promise_type> awaiting) noexcept {
    promise_type& inner = handle.promise();
    inner.task = awaiting.promise().task;
    inner.parent = awaiting;
    if (inner.task) inner.task->current = handle;
    return handle;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    const std::coroutine_handle<promise_type> self) noexcept {
    promise_type& promise = self.promise();
    if (promise.parent) {
        // The awaiting routine goes on in this same frame.
        if (promise.task) {
            promise.task->current =
                std::coroutine_handle<promise_type>::from_address(promise.parent.address());
        }
        return promise.parent;
    }
    if (promise.task) promise.task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    Log::Error("A timed routine failed and was stopped");
    if (task) task->stopped = true;
}

// --- waits ---

void WaitAwaiter::await_suspend(const std::coroutine_handle<Routine::promise_type> awaiting) noexcept {
    RoutineTask* task = awaiting.promise().task;
    if (!task) return;  // awaited outside any task: never resumed, destroyed with its owner
    task->current = awaiting;
    task->wait = std::move(wait);
    task->waitFrame = Time::FrameCount();
}

WaitAwaiter WaitForSeconds(const float seconds) {
    return MakeWait(RoutineWait::Kind::GameSeconds, Time::GameTime() + std::max(0.0f, seconds));
}

WaitAwaiter WaitForSecondsRealtime(const float seconds) {
    return MakeWait(RoutineWait::Kind::RealSeconds, Time::UnscaledTime() + std::max(0.0f, seconds));
}

WaitAwaiter NextFrame() { return MakeWait(RoutineWait::Kind::NextFrame); }

WaitAwaiter EndOfFrame() { return MakeWait(RoutineWait::Kind::EndOfFrame); }

WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return MakeWait(RoutineWait::Kind::Until, 0.0, std::move(condition));
}

WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return MakeWait(RoutineWait::Kind::While, 0.0, std::move(condition));
}

// --- task ---

void RoutineTask::Resume() {
    wait = RoutineWait{};
    resuming = true;
    current.resume();
    resuming = false;
    if (stopped || finished) DestroyFrames();
}

void RoutineTask::Stop() {
    stopped = true;
    if (!resuming) DestroyFrames();
}

bool RoutineTask::IsDue(const bool endOfFrame) const {
    using Kind = RoutineWait::Kind;
    if (endOfFrame) return wait.kind == Kind::EndOfFrame;
    const bool laterFrame = Time::FrameCount() > waitFrame;
    switch (wait.kind) {
        case Kind::GameSeconds: return Time::GameTime() + timeTolerance >= wait.until;
        case Kind::RealSeconds: return Time::UnscaledTime() + timeTolerance >= wait.until;
        case Kind::NextFrame: return laterFrame;
        case Kind::Until: return laterFrame && (!wait.condition || wait.condition());
        case Kind::While: return laterFrame && (!wait.condition || !wait.condition());
        case Kind::EndOfFrame:
        case Kind::None: return false;
    }
    return false;
}

void RoutineTask::DestroyFrames() {
    // Destroying the outermost frame destroys the awaited inner ones it holds.
    if (root) std::exchange(root, nullptr).destroy();
    current = nullptr;
}

// --- handle, runner, scheduler ---

bool RoutineHandle::IsRunning() const {
    const auto alive = task.lock();
    return alive && alive->IsRunning();
}

RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineHandle RoutineRunner::Start(Routine routine) {
    if (!routine.IsValid()) return {};
    auto task = std::make_shared<RoutineTask>(routine.Release());
    task->root.promise().task = task.get();
    std::erase_if(tasks, [](const auto& held) { return !held->IsRunning() && !held->resuming; });
    tasks.push_back(task);
    task->Resume();
    if (task->IsRunning()) Waiting().push_back(task);
    return RoutineHandle(task);
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    if (const auto task = handle.task.lock()) task->Stop();
}

void RoutineRunner::StopAll() {
    // Copied: a stopped routine's frames may own the last reference to something that
    // starts or stops routines of this runner while it is destroyed.
    const auto stopping = tasks;
    for (const auto& task : stopping) task->Stop();
    std::erase_if(tasks, [](const auto& held) { return !held->resuming; });
}

std::size_t RoutineRunner::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks.begin(), tasks.end(), [](const auto& task) { return task->IsRunning(); }));
}

void RoutineScheduler::ResumeUpdate() { ResumeDue(false); }

void RoutineScheduler::ResumeEndOfFrame() { ResumeDue(true); }

std::size_t RoutineScheduler::WaitingCount() { return Waiting().size(); }

}  // namespace engine
