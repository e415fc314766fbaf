/*
 * Picks what a customer says by a random draw from the set.
 */
#include "game/core/dialogue.h"

#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace game {

std::string Dialogue::GetRandomLine() const {
    if (lines.empty()) {
        engine::Log::Warning("Dialogue list is empty.");
        return {};
    }
    // The result indexes the list unchecked, so Range must exclude its upper bound.
    const int index = engine::Random::Range(0, static_cast<int>(lines.size()));
    return lines[static_cast<std::size_t>(index)].Text;
}

}  // namespace game
