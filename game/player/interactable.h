// IInteractable: everything the player can point at and use. At most one object is focused
// at a time; the previous one is always defocused before the next is focused.
#pragma once

namespace game {

class PlayerController;

class IInteractable {
public:
    virtual ~IInteractable() = default;
    // The player uses the object (a press, or for furniture a long enough hold).
    virtual void Interact(PlayerController& player) = 0;
    // The crosshair came onto the object: show its hint and what it offers.
    virtual void OnFocused() = 0;
    // The crosshair left it: hide what OnFocused showed.
    virtual void OnDefocused() = 0;
};

}  // namespace game
