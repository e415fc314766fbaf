/*
 * Holds the links to the store's collaborators and makes the current set reachable through one
 * file-wide reference. OnCreate claims that reference and OnDestroy gives it up. Links arrive
 * once, through the constructor or Provide, and the shorthands look their link up at each call,
 * doing nothing when it is null.
 */
#include "game/player/store_services.h"

#include "engine/platform/log.h"
#include "engine/scene/ref.h"

namespace game {
namespace {

engine::Ref<StoreServices> instance;

}  // namespace

StoreServices* StoreServices::Instance() {
    return instance.Get();
}

// Links given here count as the one provision, so a later Provide is refused.
StoreServices::StoreServices(Links given) : links(std::move(given)), provided(true) {}

void StoreServices::OnCreate() {
    instance = this;
}

void StoreServices::OnDestroy() {
    // Clears the reference only if it is still this object: when a newer instance has already
    // claimed it, the older one's destruction must not erase it.
    if (instance == this)
        instance.Reset();
}

void StoreServices::Provide(Links given) {
    if (provided) {
        engine::Log::Error("The store's services were provided twice; the first links stay");
        return;
    }
    links = std::move(given);
    provided = true;
}

// Checks only the four required links; an absent price customizer, navigation or shopping registry
// is not reported.
std::vector<std::string> StoreServices::Missing() const {
    std::vector<std::string> missing;
    if (!links.hud)
        missing.emplace_back("the HUD");
    if (!links.sounds)
        missing.emplace_back("the sound player");
    if (!links.itemModels)
        missing.emplace_back("the item models");
    if (!links.deliveryPoint)
        missing.emplace_back("the delivery point");
    return missing;
}

void StoreServices::ToggleAction(const ActionType type, const bool active,
                                 std::function<void()> action) const {
    if (IHud* hud = Hud())
        hud->ToggleActionUI(type, active, std::move(action));
}

void StoreServices::Message(const std::string_view text, const std::optional<glm::vec4> color,
                            const float seconds) const {
    if (IHud* hud = Hud())
        hud->ShowMessage(text, color, seconds);
}

void StoreServices::PlaySFX(const AudioID id) const {
    if (ISoundPlayer* sounds = Sounds())
        sounds->PlaySFX(id);
}

}  // namespace game
