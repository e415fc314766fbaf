/*
 * Sets the values a new game starts from; members it leaves out, such as CurrentExperience, keep
 * what they held.
 */
#include "game/core/game_data_initialize.h"

#include "game/core/game_config.h"
#include "game/core/game_data.h"

namespace game {

void InitializeNewGame(GameData& data, const GameConfig& config) {
    data.StoreName = config.DefaultStoreName();
    data.PlayerMoney = money::Decimal(config.StartingMoney());
    data.CurrentLevel = 1;
    // Makes the list empty instead of null.
    data.SavedFurnitures.emplace();
    data.SavedBoxes.emplace();
    data.CustomPrices.emplace();
    data.LicensedProducts.emplace();
    data.TotalDays = 1;
    data.TotalMinutes =
        TimeRange::ToMinutes(config.OpenTime().StartHour, config.OpenTime().StartMinute);
    // Needs PlayerMoney already set, as the summary is built from it.
    data.CurrentSummary = std::make_shared<SummaryData>(data.PlayerMoney);
    data.CurrentMission = std::make_shared<MissionData>(1);
}

}  // namespace game
