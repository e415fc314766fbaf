/*
 * Keeps suspended coroutines in queues and resumes each one when its wait is over. A started
 * routine gets a task and runs at once to its first wait, whose awaiter writes the wait and the
 * innermost frame into the task; the task is then filed by kind of wait. Two passes a frame take
 * out what is due, resume it and file it again if it still runs. Stopping a waiting task destroys
 * its frames but leaves its entry in the queue for a later pass or sweep to drop. The queues are
 * shared by all runners and take no lock, so everything here belongs on one thread.
 */
#include "engine/routine/routine.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "engine/routine/routine_task.h"

namespace engine {
namespace {

// Where waiting tasks are filed. Time waits sit in heaps ordered by their time, so a
// routine waiting minutes costs nothing per frame; frame and condition waits are looked
// at every frame. Stopped tasks are dropped when they come up, or in a sweep once they
// are most of what is filed.
struct TimedEntry {
    double until;
    std::uint64_t order;  // ties resume in the order they began to wait
    std::shared_ptr<RoutineTask> task;
};

// The standard heap functions keep the greatest element in front, so the comparison is reversed to
// put the earliest time there: of waits until 5.0 and 2.0, the 2.0 is at the front. With equal
// times, order 3 comes before order 4.
struct LaterFirst {
    bool operator()(const TimedEntry& a, const TimedEntry& b) const {
        return a.until != b.until ? a.until > b.until : a.order > b.order;
    }
};

struct Queues {
    std::vector<TimedEntry> gameTime;  // heaps under LaterFirst
    std::vector<TimedEntry> realTime;
    std::vector<std::shared_ptr<RoutineTask>> everyFrame;
    std::vector<std::shared_ptr<RoutineTask>> endOfFrame;
    std::uint64_t order = 0;
    // Stops counted since the last sweep. Entries a pass drops by itself are not subtracted, so
    // this only estimates how many dead ones are filed.
    std::size_t stale = 0;
};

Queues& Filed() {
    static Queues queues;
    return queues;
}

// Frame times are sums of floats: a wait of 0.5 s must not miss the frame at 0.4999999 s.
constexpr double timeTolerance = 1e-6;

WaitAwaiter MakeWait(const RoutineWait::Kind kind, const double until = 0.0,
                     std::function<bool()> condition = nullptr) {
    return WaitAwaiter{RoutineWait{kind, until, std::move(condition)}};
}

void File(std::shared_ptr<RoutineTask> task) {
    Queues& queues = Filed();
    using Kind = RoutineWait::Kind;
    switch (task->wait.kind) {
        case Kind::GameSeconds:
        case Kind::RealSeconds: {
            auto& heap = task->wait.kind == Kind::GameSeconds ? queues.gameTime : queues.realTime;
            // Braced initialisers are evaluated left to right, so the time is read before the
            // pointer is moved away.
            heap.push_back({task->wait.until, queues.order++, std::move(task)});
            std::push_heap(heap.begin(), heap.end(), LaterFirst{});
            break;
        }
        case Kind::EndOfFrame:
            queues.endOfFrame.push_back(std::move(task));
            break;
        case Kind::NextFrame:
        case Kind::Until:
        case Kind::While:
            queues.everyFrame.push_back(std::move(task));
            break;
        case Kind::None:
            break;  // finished or stopped
    }
}

void Run(std::vector<std::shared_ptr<RoutineTask>>& due) {
    for (auto& task : due) {
        // Checked again right before each resume, because a routine earlier in the list may have
        // stopped this one.
        if (!task->IsRunning())
            continue;
        task->Resume();
        if (task->IsRunning())
            File(std::move(task));
    }
}

void TakeDueTimes(std::vector<TimedEntry>& heap, const double now,
                  std::vector<std::shared_ptr<RoutineTask>>& due) {
    // The front is the earliest wait, so the first one not yet due ends the search. Stopped tasks
    // are dropped here without being resumed.
    while (!heap.empty() && now + timeTolerance >= heap.front().until) {
        std::pop_heap(heap.begin(), heap.end(), LaterFirst{});
        if (heap.back().task->IsRunning())
            due.push_back(std::move(heap.back().task));
        heap.pop_back();
    }
}

void SweepStale() {
    Queues& queues = Filed();
    const std::size_t filed = queues.gameTime.size() + queues.realTime.size() +
                              queues.everyFrame.size() + queues.endOfFrame.size();
    // Sweeps only at 64 or more stops that also make up at least half of what is filed: 64 stops
    // among 100 entries sweep (128 >= 100), 64 among 200 do not (128 < 200).
    if (queues.stale < 64 || queues.stale * 2 < filed)
        return;
    for (auto* heap : {&queues.gameTime, &queues.realTime}) {
        std::erase_if(*heap, [](const TimedEntry& entry) { return !entry.task->IsRunning(); });
        // Erasing from the middle breaks the heap order, which push_heap and pop_heap rely on, so
        // it is rebuilt.
        std::make_heap(heap->begin(), heap->end(), LaterFirst{});
    }
    for (auto* list : {&queues.everyFrame, &queues.endOfFrame}) {
        std::erase_if(*list, [](const auto& task) { return !task->IsRunning(); });
    }
    queues.stale = 0;
}

void ResumeDue(const bool endOfFrame) {
    Queues& queues = Filed();
    // Taken out first: routines that begin waiting during this pass wait for the next one.
    std::vector<std::shared_ptr<RoutineTask>> due;
    if (endOfFrame) {
        due.swap(queues.endOfFrame);
        Run(due);
        return;
    }
    SweepStale();
    TakeDueTimes(queues.gameTime, Time::GameTime(), due);
    TakeDueTimes(queues.realTime, Time::UnscaledTime(), due);
    std::vector<std::shared_ptr<RoutineTask>> watching;
    watching.swap(queues.everyFrame);
    // Walks a list taken out of the queues, because a condition is caller code and may start
    // routines, which file into everyFrame meanwhile. Tasks not yet due go back.
    for (auto& task : watching) {
        if (!task->IsRunning())
            continue;
        if (task->IsDue(false)) {
            due.push_back(std::move(task));
        } else {
            queues.everyFrame.push_back(std::move(task));
        }
    }
    // Game-time waits resume first, then real-time ones, then frame and condition waits. The
    // conditions were all evaluated before this point, so what a routine changes here reaches
    // another's condition in the next pass.
    Run(due);
}

}  // namespace

// --- Routine ---

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle)
            handle.destroy();
        handle = std::exchange(other.handle, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (handle)
        handle.destroy();
}

// Hands the awaiting routine's task down to the inner one, so that a wait inside it reaches the
// same task, and returns the inner handle, which starts it without going through a queue.
std::coroutine_handle<> Routine::await_suspend(
    const std::coroutine_handle<promise_type> awaiting) noexcept {
    promise_type& inner = handle.promise();
    inner.task = awaiting.promise().task;
    inner.parent = awaiting;
    if (inner.task)
        inner.task->current = handle;
    return handle;
}

// With a parent, control passes straight back to it and it becomes the task's current frame. The
// outermost routine marks the task finished instead, and the no-op handle returns control to
// RoutineTask::Resume, which destroys the frames.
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
    if (promise.task)
        promise.task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    Log::Error("A timed routine failed and was stopped");
    if (task)
        task->stopped = true;
}

// --- waits ---

void WaitAwaiter::await_suspend(
    const std::coroutine_handle<Routine::promise_type> awaiting) noexcept {
    RoutineTask* task = awaiting.promise().task;
    if (!task)
        return;  // awaited outside any task: never resumed, destroyed with its owner
    task->current = awaiting;
    task->wait = std::move(wait);
    task->waitFrame = Time::FrameCount();
}

// The end time is fixed when this is called, not when the result is awaited: at game time 10, 2
// seconds give 12. Negative seconds count as 0, which is due in the next pass that looks at the
// heap.
WaitAwaiter WaitForSeconds(const float seconds) {
    return MakeWait(RoutineWait::Kind::GameSeconds, Time::GameTime() + std::max(0.0f, seconds));
}

WaitAwaiter WaitForSecondsRealtime(const float seconds) {
    return MakeWait(RoutineWait::Kind::RealSeconds, Time::UnscaledTime() + std::max(0.0f, seconds));
}

WaitAwaiter NextFrame() {
    return MakeWait(RoutineWait::Kind::NextFrame);
}

WaitAwaiter EndOfFrame() {
    return MakeWait(RoutineWait::Kind::EndOfFrame);
}

WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return MakeWait(RoutineWait::Kind::Until, 0.0, std::move(condition));
}

WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return MakeWait(RoutineWait::Kind::While, 0.0, std::move(condition));
}

// --- task ---

void RoutineTask::Resume() {
    // Cleared first, since the awaiter reached during the resume fills it in anew; a routine that
    // ends leaves it at None.
    wait = RoutineWait{};
    resuming = true;
    current.resume();
    resuming = false;
    if (stopped || finished)
        DestroyFrames();
}

void RoutineTask::Stop() {
    if (stopped || finished)
        return;
    stopped = true;
    ++Filed().stale;
    // A coroutine may only be destroyed while suspended, so a routine that stops itself keeps its
    // frames until Resume gets control back.
    if (!resuming)
        DestroyFrames();
}

bool RoutineTask::IsDue(const bool endOfFrame) const {
    using Kind = RoutineWait::Kind;
    if (endOfFrame)
        return wait.kind == Kind::EndOfFrame;
    // A wait begun in frame 10 can end in frame 11 at the earliest, even if its condition already
    // holds.
    const bool laterFrame = Time::FrameCount() > waitFrame;
    switch (wait.kind) {
        case Kind::GameSeconds:
            return Time::GameTime() + timeTolerance >= wait.until;
        case Kind::RealSeconds:
            return Time::UnscaledTime() + timeTolerance >= wait.until;
        case Kind::NextFrame:
            return laterFrame;
        case Kind::Until:
            return laterFrame && (!wait.condition || wait.condition());
        case Kind::While:
            return laterFrame && (!wait.condition || !wait.condition());
        case Kind::EndOfFrame:
        case Kind::None:
            return false;
    }
    return false;
}

void RoutineTask::DestroyFrames() {
    // Destroying the outermost frame destroys the awaited inner ones it holds.
    if (root)
        std::exchange(root, nullptr).destroy();
    current = nullptr;
}

// --- handle, runner, scheduler ---

bool RoutineHandle::IsRunning() const {
    const auto alive = task.lock();
    return alive && alive->IsRunning();
}

RoutineRunner::~RoutineRunner() {
    StopAll();
}

RoutineHandle RoutineRunner::Start(Routine routine) {
    if (!routine.IsValid())
        return {};
    auto task = std::make_shared<RoutineTask>(routine.Release());
    // The coroutine starts suspended, so the promise learns its task before any of the body runs;
    // waits find the task through it.
    task->root.promise().task = task.get();
    std::erase_if(tasks, [](const auto& held) { return !held->IsRunning() && !held->resuming; });
    // Held before the first resume, so that a StopAll called from inside the routine reaches it
    // too.
    tasks.push_back(task);
    task->Resume();
    if (task->IsRunning())
        File(task);
    return RoutineHandle(task);
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    if (const auto task = handle.task.lock())
        task->Stop();
}

void RoutineRunner::StopAll() {
    // Copied: a stopped routine's frames may own the last reference to something that
    // starts or stops routines of this runner while it is destroyed.
    const auto stopping = tasks;
    for (const auto& task : stopping)
        task->Stop();
    // A task whose resume is still under way stays listed; a later Start or StopAll removes it.
    std::erase_if(tasks, [](const auto& held) { return !held->resuming; });
}

std::size_t RoutineRunner::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(
        tasks.begin(), tasks.end(), [](const auto& task) { return task->IsRunning(); }));
}

void RoutineScheduler::ResumeUpdate() {
    ResumeDue(false);
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeDue(true);
}

// Counts queue entries, including those of stopped tasks, unlike RunningCount.
std::size_t RoutineScheduler::WaitingCount() {
    const Queues& queues = Filed();
    return queues.gameTime.size() + queues.realTime.size() + queues.everyFrame.size() +
           queues.endOfFrame.size();
}

}  // namespace engine
