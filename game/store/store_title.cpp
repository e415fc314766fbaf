/*
 * Shows the store's name on the roof and lets the player edit it in place. Wire must come before
 * OnStart, which fills the text and subscribes to saving. Interact opens the keyboard on the text
 * itself and, with a roof camera, starts Focus, which holds the player until the keyboard closes
 * and then keeps the name. The displayed text is the working copy: KeepName reads it back and
 * writes it to the setting and the game data.
 */
#include "game/store/store_title.h"

#include "engine/platform/settings.h"
#include "engine/render/world_text.h"
#include "engine/scene/scene_object.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/layer_mask_extensions.h"
#include "game/localisation/language_control.h"
#include "game/player/player_controller.h"

namespace game {

void StoreTitle::Wire(StoreServices& store, engine::WorldText& text, engine::SceneObject* camera,
                      engine::InterfaceRef<IStoreNameKeyboard> nameKeyboard) {
    services.Wire(store);
    title = text;
    roofCamera = camera;
    keyboard = std::move(nameKeyboard);
}

// An empty name at either of the first two stages counts as not set and falls through to the next.
// The result is empty only when the default is empty or there is no configuration.
std::string StoreTitle::StartingName() {
    const std::string typed = engine::Settings::GetString("StoreName");
    if (!typed.empty())
        return typed;
    if (const DataManager* data = DataManager::Instance())
        if (const auto& saved = data->Data().StoreName; saved && !saved->empty())
            return *saved;
    const GameConfig* config = GameConfig::Instance();
    return config ? config->DefaultStoreName() : std::string();
}

void StoreTitle::KeepName() const {
    // The roof reads the stored setting at start: a rename kept in the save alone would be
    // undone at the next start.
    const std::string name = Name();
    engine::Settings::SetString("StoreName", name);
    if (DataManager* data = DataManager::Instance())
        data->Data().StoreName = name;
}

void StoreTitle::OnStart() {
    if (const GameConfig* config = GameConfig::Instance())
        GetSceneObject().SetLayer(LayerMaskExtensions::ToSingleLayer(config->InteractableLayer()));
    if (engine::WorldText* text = title.Get())
        text->SetText(StartingName());
    if (DataManager* data = DataManager::Instance())
        saving = data->OnSave.Subscribe([this] { KeepName(); });
}

void StoreTitle::Interact(PlayerController& player) {
    IStoreNameKeyboard* screen = keyboard.Get();
    engine::WorldText* text = title.Get();
    if (screen && text) {
        // The keyboard has to be open before Focus starts, since Focus waits only while it is open
        // and would otherwise end at once.
        screen->Open(*text);
        if (roofCamera)
            StartRoutine(Focus(player));
    }
    if (IHud* hud = services.Hud())
        hud->HideHint();
}

void StoreTitle::OnFocused() {
    if (IHud* hud = services.Hud())
        hud->DisplayHint(LanguageControl::CheckLanguage(
            "Mağazanızı yeniden adlandırmak için dokunun.", "Tap to rename your store."));
}

void StoreTitle::OnDefocused() {
    if (IHud* hud = services.Hud())
        hud->HideHint();
}

std::string StoreTitle::Name() const {
    const engine::WorldText* text = title.Get();
    return text ? text->Text() : std::string();
}

engine::Routine StoreTitle::Focus(PlayerController& player) {
    // The player may disappear during the wait below, so the code after it goes through this
    // reference and not through the parameter.
    engine::Ref<PlayerController> who = player;
    if (engine::SceneObject* camera = roofCamera.Get())
        camera->SetActive(true);
    player.SetCurrentState(PlayerController::State::Busy);
    if (IHud* hud = services.Hud())
        hud->ToggleCrosshair(false);
    // A keyboard that no longer exists also ends the wait, so the player is not left in the busy
    // state.
    co_await engine::WaitWhile([this] {
        const IStoreNameKeyboard* screen = keyboard.Get();
        return screen && screen->IsOpen();
    });
    KeepName();
    if (PlayerController* back = who.Get())
        back->SetCurrentState(PlayerController::State::Free);
    if (IHud* hud = services.Hud())
        hud->ToggleCrosshair(true);
    if (engine::SceneObject* camera = roofCamera.Get())
        camera->SetActive(false);
}

}  // namespace game
