// SetFonts: a developer's tool that gives one font to every text of the loaded scene,
// on screen and in the world, shown or hidden. It works only in developer mode (--dev).
#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace engine {
class Font;
}  // namespace engine

namespace game {

class SetFonts : public engine::Component {
public:
    // The font to give (set in the scene or by the tool).
    std::shared_ptr<engine::Font> newFont;

    // Sets newFont on every text and logs how many changed; the number changed.
    int ReplaceAllFontsInScene();
};

}  // namespace game
