// GameData: the whole persistent state of one game, as the save file holds it. Plain data:
// each member the design names is a public member under that name. The records are
// references as in the design, so a null list (nullopt) differs from an empty one, a null
// string (nullopt) from an empty one, and a record referenced twice is one shared_ptr.
// A default-constructed GameData is the design's empty state: every reference null, every
// number 0 — what the save reader fills and what the data manager starts from before
// Initialize (the new-game values, which come from GameConfig, are set elsewhere).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "game/core/box_data.h"
#include "game/core/custom_price.h"
#include "game/core/furniture_data.h"
#include "game/core/mission_data.h"
#include "game/core/record_list.h"
#include "game/core/summary_data.h"
#include "lib/money/decimal.h"

namespace game {

struct GameData {
    std::optional<std::string> StoreName;
    money::Decimal PlayerMoney;
    std::int32_t CurrentLevel = 0;
    std::int32_t CurrentExperience = 0;
    RecordList<FurnitureData> SavedFurnitures;
    RecordList<BoxData> SavedBoxes;
    RecordList<CustomPrice> CustomPrices;  // at most one per ProductId
    money::Decimal PendingOrdersValue;
    money::Decimal UnpaidProductsValue;
    std::optional<std::set<std::int32_t>> LicensedProducts;  // product ids; never shrinks
    std::int32_t ExpansionLevel = 0;
    std::int32_t TotalDays = 0;
    std::int32_t TotalMinutes = 0;  // [minutes since midnight, 0–1439]
    std::shared_ptr<SummaryData> CurrentSummary;
    std::shared_ptr<MissionData> CurrentMission;  // null once the last mission is collected
};

}  // namespace game
