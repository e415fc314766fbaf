// HudIcons: the small pictures of the HUD, drawn in code as white shapes on clear
// ground so that an image's colour tints them: the slide tab's chevrons and the picture
// of an empty box.
#pragma once

#include "engine/ui/ui_sprite.h"

namespace game {

class HudIcons {
public:
    // A chevron pointing left (‹) or right (›).
    static engine::UiSprite Chevron(bool pointsLeft);
    // An empty cardboard box, drawn as an outline.
    static engine::UiSprite EmptyBox();
};

}  // namespace game
