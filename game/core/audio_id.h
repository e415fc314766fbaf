// AudioID: the game's sound effects, by name. Played through an ISoundPlayer; the sound
// bank makes a clip for each.
#pragma once

#include <string_view>

namespace game {

enum class AudioID {
    Pick = 0,
    Throw = 1,
    Impact = 2,
    Draw = 3,
    Flip = 4,
    Scanner = 5,
    Beep = 6,
    Coin = 7,
    Kaching = 8,
    DoorOpen = 9,
    DoorClose = 10,
    SlidingDoor = 11,
    EntranceOpen = 12,
    EntranceClose = 13,
    Click = 14,
    TrashCan = 15,
    LevelUp = 16,
    Construction = 17,
    Bell = 18,
};

inline constexpr int kAudioIDCount = 19;

// "Pick", "Throw", ... as the enumeration spells them; "" for a value out of range.
std::string_view AudioIDName(AudioID id);

}  // namespace game
