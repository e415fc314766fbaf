/*
 * Keeps the single process-wide set of links and routes its default HUD and sound links to the
 * live managers. Each default link looks its manager up when it is called, not when it is made, so
 * the set can be built before the managers exist and a call made without one does nothing. Callers
 * reach the set through Current or through the hud shorthands, which also skip a link that is
 * empty.
 */
#include "game/player/player_links.h"

#include "game/services/audio_manager.h"
#include "game/ui/box_info.h"
#include "game/ui/interact_message.h"
#include "game/ui/message.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

PlayerLinks& Storage() {
    // Built on the first call, so code that runs during static initialisation can already use it.
    static PlayerLinks links = PlayerLinks::Defaults();
    return links;
}

InteractMessage* Hint() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->InteractMessage() : nullptr;
}

}  // namespace

// Links not assigned here, such as openPriceCustomizer, deliveryPoint and itemModel, come back
// empty. Calling an empty std::function throws, so test one before calling it directly.
PlayerLinks PlayerLinks::Defaults() {
    PlayerLinks links;
    links.toggleAction = [](ActionType type, bool active, std::function<void()> action) {
        if (UIManager* ui = UIManager::Instance())
            ui->ToggleActionUI(type, active, std::move(action));
    };
    links.message = [](std::string_view text, std::optional<glm::vec4> color, float seconds) {
        UIManager* ui = UIManager::Instance();
        // A live manager may still have no message line, so both are tested.
        if (ui && ui->Message())
            ui->Message()->Log(text, color, seconds);
    };
    links.displayHint = [](std::string_view hint) {
        if (InteractMessage* line = Hint())
            line->Display(hint);
    };
    links.hideHint = [] {
        if (InteractMessage* line = Hint())
            line->Hide();
    };
    links.displayBoxInfo = [](const BoxContents& box) {
        if (UIManager* ui = UIManager::Instance())
            ui->DisplayBoxInfo(box);
    };
    links.hideBoxInfo = [] {
        if (UIManager* ui = UIManager::Instance())
            ui->HideBoxInfo();
    };
    links.toggleInteractButton = [](bool active) {
        if (UIManager* ui = UIManager::Instance())
            ui->ToggleInteractButton(active);
    };
    links.updateHoldProgress = [](float progress) {
        if (UIManager* ui = UIManager::Instance())
            ui->UpdateHoldProgress(progress);
    };
    links.toggleCrosshair = [](bool active) {
        if (UIManager* ui = UIManager::Instance())
            ui->ToggleCrosshair(active);
    };
    links.playSfx = [](AudioID id) {
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlaySFX(id, false);
    };
    return links;
}

PlayerLinks& PlayerLinks::Current() {
    return Storage();
}

// Replaces the whole set: a link left unset in the argument becomes empty. To change just one,
// start from Defaults() or a copy of Current(). References from Current() stay valid and see the
// new links.
void PlayerLinks::Set(PlayerLinks links) {
    Storage() = std::move(links);
}

namespace hud {

void ToggleAction(ActionType type, bool active, std::function<void()> action) {
    if (const auto& link = PlayerLinks::Current().toggleAction)
        link(type, active, std::move(action));
}

void Message(std::string_view text, std::optional<glm::vec4> color, float seconds) {
    if (const auto& link = PlayerLinks::Current().message)
        link(text, color, seconds);
}

void PlaySfx(AudioID id) {
    if (const auto& link = PlayerLinks::Current().playSfx)
        link(id);
}

}  // namespace hud

}  // namespace game
