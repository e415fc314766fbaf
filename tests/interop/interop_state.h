// The state both sides of the Mono interop test build: null shelves and mission, a box
// referenced twice, 28-place and trailing-zero decimals, non-ASCII names, edge floats.
// SaveInterop.cs builds the same state in C#; keep them equal.
#pragma once

#include "game/core/game_data.h"

namespace game::testing {

GameData InteropState();

}  // namespace game::testing
