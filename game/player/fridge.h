// Fridge: a shelving unit behind hinged doors that swing open and shut; the unit counts as
// open only once the doors have finished moving.
#pragma once

#include "engine/scene/transform_ref.h"
#include "game/player/shelving_unit.h"

namespace game {

class Fridge : public ShelvingUnit {
public:
    engine::TransformRef doorLeft;
    engine::TransformRef doorRight;  // may be absent
    float openAngle = 90.0f;         // [degrees]

    // Doors start closed.
    void OnCreate() override;
    void OnFocused() override;
    void OnDefocused() override;
    void Open(bool forced, bool playSFX) override;
    void Close(bool forced, bool playSFX) override;

private:
    // A new request starts the doors again from where they are.
    void StopDoors();
};

// The Open or Close button a door unit offers for its state.
void ShowDoorButton(ShelvingUnit& unit);
void HideDoorButtons(const ShelvingUnit& unit);

}  // namespace game
