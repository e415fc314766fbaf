// EmptyScreen: the stand-in for a HUD screen that is not built yet — a blank panel that
// opening shows and closing hides, so that everything reaching the screen through the
// HUD works from the start.
#pragma once

#include "engine/scene/component.h"
#include "game/ui/hud_screen.h"

namespace game {

class EmptyScreen : public engine::Component, public IHudScreen {
public:
    bool IsOpen() const override;
    void Open() override;
    void Close() override;
};

}  // namespace game
