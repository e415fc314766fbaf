/*
 * Swings the fridge doors and supplies the Open and Close buttons that the freezer shares. A
 * button press hides the button and calls Open or Close unforced; when the doors arrive, the
 * completion sets the state and shows the opposite button. Forced calls skip that last step, so
 * doors opened as a side effect of another action bring up no button.
 */
#include "game/player/fridge.h"

#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

namespace game {

// The button callbacks may run long after this call, so they hold a Ref to the unit and their own
// copy of the services.
void ShowDoorButton(ShelvingUnit& unit) {
    engine::Ref<ShelvingUnit> target(unit);
    const ServicesRef& services = unit.Services();
    if (unit.IsOpen())
        services.ToggleAction(ActionType::Close, true, [target, services] {
            // Hidden before the doors start, so the button can't be pressed again during the
            // swing.
            services.ToggleAction(ActionType::Close, false);
            if (target)
                target->Close(false, true);
        });
    else
        services.ToggleAction(ActionType::Open, true, [target, services] {
            services.ToggleAction(ActionType::Open, false);
            if (target)
                target->Open(false, true);
        });
}

void HideDoorButtons(const ShelvingUnit& unit) {
    unit.Services().ToggleAction(ActionType::Close, false);
    unit.Services().ToggleAction(ActionType::Open, false);
}

// Called first by Open and Close, so a reversed request doesn't leave two tweens turning one door.
void Fridge::StopDoors() {
    if (doorLeft)
        engine::KillTweens(*doorLeft);
    if (doorRight)
        engine::KillTweens(*doorRight);
}

void Fridge::OnCreate() {
    ShelvingUnit::OnCreate();
    SetIsOpen(false);
}

void Fridge::OnFocused() {
    ShelvingUnit::OnFocused();
    ShowDoorButton(*this);
}

void Fridge::OnDefocused() {
    ShelvingUnit::OnDefocused();
    HideDoorButtons(*this);
}

void Fridge::Open(const bool forced, const bool playSFX) {
    StopDoors();
    if (doorLeft) {
        engine::Ref<Fridge> self(this);
        // The left door's completion speaks for the unit, since the right door may be absent; the
        // right one turns by the opposite angle.
        engine::TweenLocalRotate(*doorLeft, glm::vec3(0.0f, openAngle, 0.0f), 0.3f)
            .OnComplete([self, forced] {
                if (!self)
                    return;
                self->SetIsOpen(true);
                if (!forced)
                    ShowDoorButton(*self);
            });
    }
    if (doorRight)
        engine::TweenLocalRotate(*doorRight, glm::vec3(0.0f, -openAngle, 0.0f), 0.3f);
    if (playSFX)
        services.PlaySFX(AudioID::DoorOpen);
}

void Fridge::Close(const bool forced, const bool playSFX) {
    StopDoors();
    if (doorLeft) {
        engine::Ref<Fridge> self(this);
        engine::TweenLocalRotate(*doorLeft, glm::vec3(0.0f), 0.3f).OnComplete([self, forced] {
            if (!self)
                return;
            self->SetIsOpen(false);
            if (!forced)
                ShowDoorButton(*self);
        });
    }
    if (doorRight)
        engine::TweenLocalRotate(*doorRight, glm::vec3(0.0f), 0.3f);
    if (playSFX)
        services.PlaySFX(AudioID::DoorClose);
}

}  // namespace game
