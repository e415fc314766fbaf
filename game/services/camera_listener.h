// CameraListener: puts the sound device's ears where the main camera is, facing where it
// looks, once a frame after everything has moved — so that 3D sounds (the cars' engines)
// are heard from the player's head, not from the middle of the world.
#pragma once

#include "engine/scene/component.h"

namespace game {

class CameraListener : public engine::Component {
public:
    void OnLateUpdate() override;
};

}  // namespace game
