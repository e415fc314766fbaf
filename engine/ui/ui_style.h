// UiStyle: the widgets' look — flat and rounded, high-contrast text on translucent dark
// panels, one highlight colour. The widget factory builds with it; screens use the same
// values so that everything matches. A game's own colours are the game's.
#pragma once

#include <glm/vec4.hpp>

namespace engine {

struct UiStyle {
    // --- colours [RGBA 0..1] ---
    static constexpr glm::vec4 panel{0.07f, 0.08f, 0.10f, 0.86f};        // translucent dark
    static constexpr glm::vec4 panelRaised{0.16f, 0.18f, 0.22f, 0.95f};  // rows, fields
    static constexpr glm::vec4 track{0.26f, 0.28f, 0.33f, 1.0f};         // slider and toggle beds
    static constexpr glm::vec4 text{0.96f, 0.97f, 0.98f, 1.0f};
    static constexpr glm::vec4 mutedText{0.66f, 0.70f, 0.76f, 1.0f};  // captions, placeholders
    static constexpr glm::vec4 accent{0.0f, 0.643f, 1.0f, 1.0f};      // buttons, fills, marks
    static constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};

    // --- sizes [canvas units at the 1920 x 1080 reference] ---
    static constexpr float panelRadius = 18.0f;
    static constexpr float controlRadius = 12.0f;
    static constexpr float bodySize = 30.0f;  // text that must read at 1280 x 720
    static constexpr float titleSize = 40.0f;
    static constexpr float captionSize = 24.0f;  // the smallest text on screen
    static constexpr float controlHeight = 64.0f;
    static constexpr float padding = 20.0f;
};

}  // namespace engine
