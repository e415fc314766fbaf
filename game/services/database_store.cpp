/*
 * Picks the back end for the statistics from one stored setting and hands either kind the same
 * main-thread poster, so callers work with a single database interface.
 */
#include "game/services/database_store.h"

#include <string>

#include "engine/online/postgres_database.h"
#include "engine/online/sqlite_database.h"
#include "engine/platform/folders.h"
#include "engine/platform/settings.h"

namespace game {

std::shared_ptr<engine::RealtimeDatabase> OpenStatisticsStore(engine::MainThreadPoster mainThread) {
    const std::string connection = engine::Settings::GetString(StatisticsDatabaseSetting, "");
    if (connection.empty())
        return engine::OpenSqliteDatabase(engine::Folders::DataFolder() / "statistics.sqlite3",
                                          std::move(mainThread));
    // The text goes on exactly as stored; nothing here parses or checks it.
    return engine::OpenPostgresDatabase(connection, std::move(mainThread));
}

}  // namespace game
