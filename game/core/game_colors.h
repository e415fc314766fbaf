// GameColors: the game's own colours on the HUD and its screens [RGBA 0..1] — the till's
// blue, green for money coming in, red for a refusal. The engine's widgets keep their own
// neutral look.
#pragma once

#include <glm/vec4.hpp>

namespace game {

struct GameColors {
    static constexpr glm::vec4 till{0.0f, 0.643f, 1.0f, 1.0f};      // #00a4ff
    static constexpr glm::vec4 moneyIn{0.20f, 0.80f, 0.36f, 1.0f};  // green
    static constexpr glm::vec4 refusal{1.0f, 0.0f, 0.0f, 1.0f};     // red
};

}  // namespace game
