// SaveEncoder: the game state as the bytes of a save file, an [MS-NRBF] stream whose root
// is a Pellanor.Quorvane.GameData laid out as SaveSchema says. A record referenced twice
// is written once, and so is a text that occurs twice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/game_data.h"

namespace game {

struct [[nodiscard]] EncodeResult {
    bool ok = false;
    std::vector<std::uint8_t> bytes;  // the whole stream, when ok
    std::string error;                // why not, for the log
};

class SaveEncoder {
public:
    // Fails when a text (the store name, a box or furniture name) is not UTF-8, or when the
    // stream would be larger than SaveLimits allow and so unreadable.
    static EncodeResult Encode(const GameData& data);
};

}  // namespace game
