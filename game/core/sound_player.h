// ISoundPlayer: what plays the game's sound effects (the audio manager), as the pieces
// that make a sound are handed it. An effect overlaps whatever plays and leaves the
// music running.
#pragma once

#include "game/core/audio_id.h"

namespace game {

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    // Plays an effect once; an id without a clip plays nothing.
    virtual void PlaySFX(AudioID audioID) = 0;
};

}  // namespace game
