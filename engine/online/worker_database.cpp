/*
 * Runs the blocking calls of a NodeBackend on one thread and hands their results to the main
 * thread. Each asynchronous operation packs its arguments into a job, Submit pairs the job with
 * its continuation, and the Worker's loop takes jobs from the front of a locked queue. The mutex
 * guards the queue and the stopping flag, not the backend, which after construction is used by the
 * worker thread alone.
 */
#include "engine/online/worker_database.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

struct WorkerDatabase::Worker {
    explicit Worker(std::unique_ptr<NodeBackend> backend) : backend(std::move(backend)) {
        thread = std::thread([this] { Run(); });
    }
    // The flag is set under the mutex, so the worker cannot miss it between testing its condition
    // and falling asleep. The join then blocks until the queue has been drained.
    ~Worker() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        thread.join();
    }

    void Add(std::function<void(NodeBackend&)> job) {
        {
            const std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }

    void Run() {
        while (true) {
            std::function<void(NodeBackend&)> job;
            {
                std::unique_lock lock(mutex);
                // The condition is tested before sleeping, so a wake sent while a job was running
                // is not lost.
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                // An empty queue here means stopping is set. With three jobs queued at the stop,
                // the loop still runs the three and returns on the fourth pass.
                if (jobs.empty())
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // Runs without the lock, so Add never waits for a slow job.
            job(*backend);
        }
    }

    std::unique_ptr<NodeBackend> backend;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void(NodeBackend&)>> jobs;
    bool stopping = false;
    std::thread thread;  // last: it starts once everything above exists
};

// The description is read while the backend is still held here, since the worker takes it over in
// the next initialiser. This relies on the members' declaration order. Describe can then answer
// from any thread without touching the backend.
WorkerDatabase::WorkerDatabase(std::unique_ptr<NodeBackend> backend, MainThreadPoster mainThread)
    : poster(std::move(mainThread)),
      description(backend->Describe()),
      worker(std::make_unique<Worker>(std::move(backend))) {}

// Defined here because destroying the unique_ptr needs the full Worker type, which the header only
// declares.
WorkerDatabase::~WorkerDatabase() = default;

template <class Result>
void WorkerDatabase::Submit(std::function<Result(NodeBackend&)> job,
                            std::function<void(Result)> done) {
    // The job carries its own copy of the poster. A null done still runs the job and drops its
    // result.
    worker->Add(
        [job = std::move(job), done = std::move(done), post = poster](NodeBackend& backend) {
            Result result = job(backend);
            if (done)
                post.Post([done, result = std::move(result)] { done(result); });
        });
}

void WorkerDatabase::CheckDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Opening is a queued job too, so operations asked for later run after Open has returned,
    // whatever its status.
    Submit<DependencyStatus>([](NodeBackend& backend) { return backend.Open(); }, std::move(done));
}

void WorkerDatabase::SetRawJsonValueAsync(std::string path, std::string json,
                                          std::function<void(DatabaseResult)> done) {
    Submit<DatabaseResult>(
        [path = std::move(path), json = std::move(json)](NodeBackend& backend) {
            std::string error;
            const std::optional<std::vector<NodeLeaf>> leaves = FlattenJson(path, json, error);
            // Malformed JSON fails before the backend is touched, so what was stored at the path
            // stays.
            if (!leaves)
                return DatabaseResult{false, error};
            return backend.Replace(path, *leaves);
        },
        std::move(done));
}

void WorkerDatabase::SetValueAsync(std::string path, DatabaseValue value,
                                   std::function<void(DatabaseResult)> done) {
    Submit<DatabaseResult>(
        [path = std::move(path), json = ValueJson(value)](NodeBackend& backend) {
            return backend.Replace(path, {NodeLeaf{path, json}});
        },
        std::move(done));
}

void WorkerDatabase::GetValueAsync(std::string path, std::function<void(DataSnapshot)> done) {
    Submit<DataSnapshot>(
        [path = std::move(path)](NodeBackend& backend) {
            std::vector<NodeLeaf> rows;
            const DatabaseResult read = backend.Read(path, rows);
            if (!read.ok)
                return DataSnapshot{false, read.error, false, "null"};
            // A path without rows is a successful read of a node that does not exist, unlike the
            // failed read above.
            return DataSnapshot{true, {}, !rows.empty(), AssembleNode(path, rows)};
        },
        std::move(done));
}

void WorkerDatabase::IncrementAsync(std::string path, const std::int64_t delta,
                                    std::function<void(IncrementResult)> done) {
    Submit<IncrementResult>([path = std::move(path), delta](
                                NodeBackend& backend) { return backend.Increment(path, delta); },
                            std::move(done));
}

std::string WorkerDatabase::Describe() const {
    return description;
}

}  // namespace engine
