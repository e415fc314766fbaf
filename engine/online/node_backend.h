// NodeBackend: the synchronous half of a store, run only on its worker thread
// (worker_database.h). Each call opens the store first when it is not open yet, so a
// server that comes up later is found again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/online/node_tree.h"
#include "engine/online/realtime_database.h"

namespace engine {

class NodeBackend {
public:
    virtual ~NodeBackend() = default;

    virtual DependencyStatus Open() = 0;
    // Removes the node at path, what lies below it and any leaf above it, then writes leaves,
    // in one transaction.
    virtual DatabaseResult Replace(const std::string& path,
                                   const std::vector<NodeLeaf>& leaves) = 0;
    // The node's rows, at or below path, in the order they were written.
    virtual DatabaseResult Read(const std::string& path, std::vector<NodeLeaf>& rows) = 0;
    // One atomic update of an integer leaf.
    virtual IncrementResult Increment(const std::string& path, std::int64_t delta) = 0;
    // For the log; never holds a password.
    virtual std::string Describe() const = 0;
};

}  // namespace engine
