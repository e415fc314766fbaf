// The new-game state: what a GameData holds when a game starts from nothing. The
// licences owned by default are added by the data manager afterwards.
#pragma once

namespace game {

struct GameData;
class GameConfig;

// Sets the new-game values in this order: store name, money, level 1, the three empty
// lists, the empty licensed set, day 1, the clock at the opening time, a summary that
// starts from the starting money, mission 1. Experience, the two pending values and the
// expansion level keep what they hold (0 in a fresh GameData).
void InitializeNewGame(GameData& data, const GameConfig& config);

}  // namespace game
