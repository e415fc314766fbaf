// Freezer: a shelving unit under two sliding lids. The player opens the half they look at;
// anyone else opens the right one. Only one lid moves on opening; closing slides both back.
#pragma once

#include "engine/scene/transform_ref.h"
#include "game/player/shelving_unit.h"

namespace game {

class Freezer : public ShelvingUnit {
public:
    engine::TransformRef doorLeft;
    engine::TransformRef doorRight;
    float openOffset = 0.85f;  // [m along the lid's local x]

    // Lids start closed.
    void OnCreate() override;
    void OnFocused() override;
    void OnDefocused() override;
    void Open(bool forced, bool playSFX) override;
    void Close(bool forced, bool playSFX) override;

private:
    // Whether the camera's centre ray meets this freezer on its +x half.
    bool LookedAtLeftHalf() const;
};

}  // namespace game
