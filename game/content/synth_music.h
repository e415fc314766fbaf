// The game's two music loops, composed in code: calm chords, a melody and soft drums
// that repeat without a seam. Both start and end on a quiet moment, so that even a hard
// restart of the loop does not click.
#pragma once

#include <cstddef>

#include "game/content/synth_reverb.h"

namespace game::synth {

// The main menu: 80 beats a minute in F major, eight bars (24 s).
StereoSignal MenuMusic();
// The store: 100 beats a minute in C major, sixteen bars (38.4 s).
StereoSignal StoreMusic();

// How long each loop is [sample frames at kSampleRate], known without composing it.
std::size_t MenuMusicFrames();
std::size_t StoreMusicFrames();

}  // namespace game::synth
