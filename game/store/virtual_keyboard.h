// VirtualKeyboard: the HUD's on-screen keyboard that renames the store on its roof. Each
// key button's object name is what it types, except "Back", "Enter" and "Space"; typing
// stops at the configuration's StoreNameMaxCharacters (a longer name already in place is
// not cut). "Enter" or a click on the backdrop beside the key panel closes it. On a
// desktop the physical keyboard types too: letters (upper-cased by the game's language),
// digits and space, Backspace and Enter. Every key clicks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/interface_ref.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_handler.h"
#include "game/store/store_title.h"

namespace engine {
class RectTransform;
class SceneObject;
class WorldText;
}  // namespace engine

namespace game {

class ISoundPlayer;

class VirtualKeyboard : public engine::Component,
                        public engine::PointerHandler,
                        public IStoreNameKeyboard {
public:
    // Builds the key panel (the screen's first child) and its keys into a HUD screen.
    static VirtualKeyboard& Build(engine::SceneObject& screen);

    void SetSounds(engine::InterfaceRef<ISoundPlayer> value) { sounds = std::move(value); }

    // Binds its keys.
    void OnCreate() override;
    void OnUpdate() override;
    unsigned HandledPointerEvents() const override { return engine::PointerEvents::Click; }
    void OnPointerClick(const engine::PointerEvent& event) override;

    void Open(engine::WorldText& text) override;
    bool IsOpen() const override;
    void Close();
    // What a key types.
    void Append(std::string_view input);

private:
    void TypePhysicalKeys();

    engine::Ref<engine::WorldText> text;
    engine::Ref<engine::SceneObject> mainPanel;
    engine::InterfaceRef<ISoundPlayer> sounds;
    std::int64_t openedFrame = -1;
};

}  // namespace game
