// SaveDecoder: the game state from the bytes of a save file. Reads what SaveEncoder writes
// and what .NET or Mono write for the same classes (members in any order, any assembly
// name, lists with spare capacity, shared records, sets that never held an element).
// Refuses with a message a stream that is damaged, whose root is not a GameData, or whose
// records have other members or member types than SaveSchema's.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/core/game_data.h"

namespace nrbf {
struct ReadLimits;
}

namespace game {

struct [[nodiscard]] DecodeResult {
    bool ok = false;
    std::optional<GameData> data;  // when ok
    std::string error;             // what is wrong with the bytes, for the player's message
};

class SaveDecoder {
public:
    // Streams larger than SaveLimits are refused.
    static DecodeResult Decode(std::span<const std::uint8_t> bytes);
    // The stream reader's limits for a save: SaveLimits.
    static nrbf::ReadLimits SaveReadLimits();
};

}  // namespace game
