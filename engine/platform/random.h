// The one seedable uniform random source of the game. Tests seed it so that every
// scenario repeats exactly.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    // A number in [0, 1], both ends included.
    static float Value();
    // A number in [min, max], both ends included.
    static float Range(float min, float max);
    // A whole number in [min, max); returns min when max <= min.
    static int Range(int min, int max);
};

}  // namespace engine
