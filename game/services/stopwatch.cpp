/*
 * Runs an endless routine that adds 1 to "gameTime" after each full minute; 150 seconds give 2,
 * and the remainder is not recorded.
 */
#include "game/services/stopwatch.h"

#include "game/services/database_manager.h"

namespace game {

void Stopwatch::OnStart() {
    StartRoutine(UpdateGameTime());
}

engine::Routine Stopwatch::UpdateGameTime() {
    while (true) {
        co_await engine::WaitForSeconds(60.0f);
        // Looked up afresh each minute; a minute that ends without a manager is not counted later.
        if (DatabaseManager* database = DatabaseManager::Instance())
            database->IncreaseFirebaseInfo("gameTime", 1);
    }
}

}  // namespace game
