// WorkerDatabase: a RealtimeDatabase over a NodeBackend that runs on a worker thread of its
// own. Operations are queued in the order they are asked for and done one at a time; each
// continuation is posted to the main thread. Destroying it finishes the queued work (so
// the last statistics of a run are not lost), then stops the thread and closes the backend.
#pragma once

#include <functional>
#include <memory>

#include "engine/online/main_thread_queue.h"
#include "engine/online/node_backend.h"
#include "engine/online/realtime_database.h"

namespace engine {

class WorkerDatabase final : public RealtimeDatabase {
public:
    WorkerDatabase(std::unique_ptr<NodeBackend> backend, MainThreadPoster mainThread);
    ~WorkerDatabase() override;
    WorkerDatabase(const WorkerDatabase&) = delete;
    WorkerDatabase& operator=(const WorkerDatabase&) = delete;

    void CheckDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetRawJsonValueAsync(std::string path, std::string json,
                              std::function<void(DatabaseResult)> done) override;
    void SetValueAsync(std::string path, DatabaseValue value,
                       std::function<void(DatabaseResult)> done) override;
    void GetValueAsync(std::string path, std::function<void(DataSnapshot)> done) override;
    void IncrementAsync(std::string path, std::int64_t delta,
                        std::function<void(IncrementResult)> done) override;
    std::string Describe() const override;

    struct Worker;

private:
    // Runs job on the worker; its result goes to done on the main thread.
    template <class Result>
    void Submit(std::function<Result(NodeBackend&)> job, std::function<void(Result)> done);

    MainThreadPoster poster;
    std::string description;
    std::unique_ptr<Worker> worker;  // last: stopped first, before what its jobs use
};

}  // namespace engine
