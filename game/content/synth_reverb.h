// A small room for the music: a Schroeder reverb (parallel combs, then all-passes), one
// for each ear with slightly different lengths. It runs over a loop twice so that the
// end's tail rings on into the start and the loop joins without a seam.
#pragma once

#include "game/content/synth.h"

namespace game::synth {

struct StereoSignal {
    Signal left;
    Signal right;
};

// The reverberation of a loop's mono send, as a stereo loop of the same length.
StereoSignal LoopReverb(const Signal& send, float roomSize, float damping);

}  // namespace game::synth
