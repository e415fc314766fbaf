// The embedded store: one SQLite file (by default statistics.sqlite3 in the data folder),
// made on first use, so statistics work with no setup. Several games may share one file:
// writes wait for each other (write-ahead log, a busy timeout) and an increment is one
// UPDATE, so none is lost.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/online/main_thread_queue.h"
#include "engine/online/realtime_database.h"

namespace engine {

std::shared_ptr<RealtimeDatabase> OpenSqliteDatabase(std::filesystem::path file,
                                                     MainThreadPoster mainThread);

}  // namespace engine
