// Game states for tests, benchmarks and fuzz seeds: a large busy store, and a small state
// full of the edge cases of the save records.
#pragma once

#include "game/core/game_data.h"

namespace game::testing {

// 200 furniture with 5 shelves each, 500 boxes, 100 custom prices, 60 licensed products.
GameData LargeStore();
// Null and empty lists side by side, null items, a record shared twice, a null mission,
// 28-place and trailing-zero decimals, non-ASCII names, negative zero and NaN floats.
GameData EdgeCases();

}  // namespace game::testing
