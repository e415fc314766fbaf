// TweenSlots: the states of a TweenCore, in chunks that never move once made, so that a
// reference to a state stays good while callbacks start more tweens, and states made
// one after another lie side by side in memory. Internal to engine/tween.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/tween_state.h"

namespace engine {

class TweenSlots {
public:
    std::size_t size() const { return count; }
    TweenState& operator[](const std::size_t index) {
        return chunks[index / chunkSize][index % chunkSize];
    }
    const TweenState& operator[](const std::size_t index) const {
        return chunks[index / chunkSize][index % chunkSize];
    }
    // A new state at index size().
    TweenState& emplace_back() {
        if (count == chunks.size() * chunkSize) {
            chunks.push_back(std::make_unique<TweenState[]>(chunkSize));
        }
        return (*this)[count++];
    }

private:
    static constexpr std::size_t chunkSize = 256;
    std::vector<std::unique_ptr<TweenState[]>> chunks;
    std::size_t count = 0;
};

}  // namespace engine
