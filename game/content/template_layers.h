// TemplateLayers: the scene-object layers templates put their parts on, taken from the
// configuration's layer masks (one layer each; 0, the default layer, where a mask is empty).
#pragma once

namespace game {

class GameConfig;

struct TemplateLayers {
    int interactable = 0;  // boxes, furniture, fixtures the player points at
    int ground = 0;        // floors, which furniture may overlap
    int shelf = 0;         // the shelves' pointing volumes
    int player = 0;
    int heldObject = 0;

    static TemplateLayers From(const GameConfig& config);
};

}  // namespace game
