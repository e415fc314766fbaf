// The shared store: a PostgreSQL server that many players' games write to, reached with a
// libpq connection string ("host=db.example dbname=quorvane user=game password=…" or a
// postgresql:// address). The table is made on first use. An increment is one UPDATE on
// the server, so games that count at once never lose one. The connection string may hold
// a password: only its host, port and database name are ever written to the log. A
// connection that fails is tried again after 20 s at the soonest; until then operations
// fail at once.
#pragma once

#include <memory>
#include <string>

#include "engine/online/main_thread_queue.h"
#include "engine/online/realtime_database.h"

namespace engine {

std::shared_ptr<RealtimeDatabase> OpenPostgresDatabase(std::string connectionString,
                                                       MainThreadPoster mainThread);
// The connection string's host, port and database name, for the log ("host=… dbname=…").
std::string DescribePostgresConnection(const std::string& connectionString);

}  // namespace engine
