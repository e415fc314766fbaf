/*
 * Spells a sound's enumerator by using its value as an index, so the table must keep the
 * enumeration's order.
 */
#include "game/core/audio_id.h"

#include <array>

namespace game {
namespace {

constexpr std::array<std::string_view, kAudioIDCount> audioNames = {
    "Pick",  "Throw",    "Impact",   "Draw",         "Flip",        "Scanner",      "Beep",
    "Coin",  "Kaching",  "DoorOpen", "DoorClose",    "SlidingDoor", "EntranceOpen", "EntranceClose",
    "Click", "TrashCan", "LevelUp",  "Construction", "Bell"};

}  // namespace

std::string_view AudioIDName(const AudioID id) {
    // A negative value turns into a huge index, so one bound check covers both ends.
    const auto index = static_cast<std::size_t>(id);
    return index < audioNames.size() ? audioNames[index] : std::string_view{};
}

}  // namespace game
