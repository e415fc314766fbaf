// Which store the statistics go to, as the stored settings choose: "StatisticsDatabase"
// empty or absent → the SQLite file statistics.sqlite3 in the data folder (works with no
// setup); otherwise it is a PostgreSQL connection string for a server many games share.
#pragma once

#include <memory>
#include <string_view>

#include "engine/online/main_thread_queue.h"
#include "engine/online/realtime_database.h"

namespace game {

inline constexpr std::string_view StatisticsDatabaseSetting = "StatisticsDatabase";

std::shared_ptr<engine::RealtimeDatabase> OpenStatisticsStore(engine::MainThreadPoster mainThread);

}  // namespace game
