/*
 * Draws floats and whole numbers from one shared generator, randomly seeded at first use; after
 * Seed, the same calls in the same order repeat the same numbers.
 */
#include "engine/platform/random.h"

#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

}  // namespace

void Random::Seed(const std::uint32_t seed) {
    Generator().seed(seed);
}

float Random::Value() {
    // 24 bits are exactly what a float holds; dividing by 2^24 - 1 makes 1 reachable.
    const std::uint32_t bits = Generator()() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(const float min, const float max) {
    return min + (max - min) * Value();
}

int Random::Range(const int min, const int max) {
    if (max <= min) {
        return min;
    }
    // The distribution includes both its ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> distribution(min, max - 1);
    return distribution(Generator());
}

}  // namespace engine
