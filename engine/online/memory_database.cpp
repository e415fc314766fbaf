/*
 * Keeps JSON leaves in a mutex-guarded map and answers replace, read and increment requests on it.
 * Each request locks the shared tree for as long as it touches rows, so several stores may work on
 * one tree from different threads. Every written leaf takes the next sequence number, and reads
 * sort by it, because the map itself is ordered by path.
 */
#include "engine/online/memory_database.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "engine/online/node_backend.h"
#include "engine/online/worker_database.h"

namespace engine {

struct MemoryNodes {
    struct Row {
        std::uint64_t seq = 0;
        std::string json;
    };
    std::mutex mutex;
    std::map<std::string, Row> rows;
    std::uint64_t nextSeq = 1;
};

namespace {

// An empty path is the root and takes in every row; the range alone would not, as it would run
// only from "/" to "0".
bool AtOrBelow(const std::string& row, const std::string& path) {
    return path.empty() || row == path ||
           (row >= DescendantLow(path) && row < DescendantHigh(path));
}

class MemoryBackend final : public NodeBackend {
public:
    explicit MemoryBackend(std::shared_ptr<MemoryNodes> nodes) : nodes(std::move(nodes)) {}

    DependencyStatus Open() override { return {DependencyStatus::Available, {}}; }

    DatabaseResult Replace(const std::string& path, const std::vector<NodeLeaf>& leaves) override {
        const std::lock_guard lock(nodes->mutex);
        std::erase_if(nodes->rows, [&](const auto& row) { return AtOrBelow(row.first, path); });
        // A leaf above path cannot stay once path has a value of its own: writing "a/b" removes a
        // row at "a".
        for (const std::string& above : AncestorPaths(path))
            nodes->rows.erase(above);
        // Leaves are numbered in the order given, so a later read returns an object's keys in that
        // order.
        for (const NodeLeaf& leaf : leaves)
            nodes->rows[leaf.path] = {nodes->nextSeq++, leaf.json};
        return {true, {}};
    }

    DatabaseResult Read(const std::string& path, std::vector<NodeLeaf>& rows) override {
        std::vector<std::pair<std::uint64_t, NodeLeaf>> found;
        {
            const std::lock_guard lock(nodes->mutex);
            for (const auto& [rowPath, row] : nodes->rows) {
                if (AtOrBelow(rowPath, path))
                    found.push_back({row.seq, {rowPath, row.json}});
            }
        }
        // The rows here are copies, so sorting needs no lock; results are appended to whatever the
        // caller's vector already holds.
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [seq, leaf] : found)
            rows.push_back(std::move(leaf));
        return {true, {}};
    }

    IncrementResult Increment(const std::string& path, const std::int64_t delta) override {
        const std::lock_guard lock(nodes->mutex);
        const auto row = nodes->rows.find(path);
        if (row == nodes->rows.end())
            return {true, {}, false, 0};
        DataSnapshot current{true, {}, true, row->second.json};
        const std::optional<std::int64_t> value = current.AsInt64();
        if (!value)
            return {true, {}, false, 0};
        // The row keeps its seq, so a counter that changes holds its place among its siblings.
        row->second.json = std::to_string(*value + delta);
        return {true, {}, true, *value + delta};
    }

    std::string Describe() const override { return "memory"; }

private:
    std::shared_ptr<MemoryNodes> nodes;
};

}  // namespace

std::shared_ptr<MemoryNodes> CreateMemoryNodes() {
    return std::make_shared<MemoryNodes>();
}

std::shared_ptr<RealtimeDatabase> OpenMemoryDatabase(MainThreadPoster mainThread,
                                                     std::shared_ptr<MemoryNodes> nodes) {
    if (!nodes)
        nodes = CreateMemoryNodes();
    return std::make_shared<WorkerDatabase>(std::make_unique<MemoryBackend>(std::move(nodes)),
                                            std::move(mainThread));
}

}  // namespace engine
