// The in-memory store, for tests: the same rows and rules as the SQL stores, kept in a
// tree that several stores may share (as several games share one server).
#pragma once

#include <memory>

#include "engine/online/main_thread_queue.h"
#include "engine/online/realtime_database.h"

namespace engine {

struct MemoryNodes;

// A new, empty tree of rows.
std::shared_ptr<MemoryNodes> CreateMemoryNodes();
// A store over the tree (a new one unless given).
std::shared_ptr<RealtimeDatabase> OpenMemoryDatabase(MainThreadPoster mainThread,
                                                     std::shared_ptr<MemoryNodes> nodes = {});

}  // namespace engine
