// StoreTitle: the store's name on the roof, facing the street. Using it opens the
// on-screen keyboard on the name while the roof camera shows it; the player is held in
// place until the keyboard closes. The name is saved with the game and shown again at
// the next start.
#pragma once

#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/interface_ref.h"
#include "engine/scene/ref.h"
#include "game/player/interactable.h"
#include "game/player/store_services.h"

namespace engine {
class SceneObject;
class WorldText;
}  // namespace engine

namespace game {

// The on-screen keyboard as the title opens it.
class IStoreNameKeyboard {
public:
    virtual ~IStoreNameKeyboard() = default;
    // Shows the keyboard editing text; the edit changes the text at once.
    virtual void Open(engine::WorldText& text) = 0;
    // Shown until "Enter" or a click beside its keys.
    virtual bool IsOpen() const = 0;
};

class StoreTitle : public engine::Component, public IInteractable {
public:
    // text: the title's letters; roofCamera: the view of the roof [may be null].
    void Wire(StoreServices& store, engine::WorldText& text, engine::SceneObject* roofCamera,
              engine::InterfaceRef<IStoreNameKeyboard> keyboard);

    // Interactable layer; shows the store's name; saves it from now on.
    void OnStart() override;

    void Interact(PlayerController& player) override;
    void OnFocused() override;
    void OnDefocused() override;

    // What the roof shows now.
    std::string Name() const;
    // The name to show at start: the stored setting "StoreName" (typed at sign-up or on
    // the roof), else the saved one, else the configuration's default.
    static std::string StartingName();
    // Writes the name shown into the game state and the stored setting.
    void KeepName() const;

private:
    engine::Routine Focus(PlayerController& player);

    ServicesRef services;
    engine::Ref<engine::WorldText> title;
    engine::Ref<engine::SceneObject> roofCamera;
    engine::InterfaceRef<IStoreNameKeyboard> keyboard;
    engine::Subscription saving;
};

}  // namespace game
