// StoreServices: the collaborators the store's pieces (the player, boxes, shelves,
// furniture, fixtures) are handed, one per scene load. The store's assembly makes it
// before the layout is built, so that every piece is wired to it as it is made, and
// provides the links once their owners stand, before the scene's first frame; a piece
// reads a link when it acts. A link whose owner is gone reads as null.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/interface_ref.h"
#include "engine/scene/ref.h"
#include "game/content/item_models.h"
#include "game/core/sound_player.h"
#include "game/player/store_interfaces.h"
#include "game/ui/hud.h"

namespace game {

class StoreServices : public engine::Component {
public:
    struct Links {
        engine::InterfaceRef<IHud> hud;                      // required
        engine::InterfaceRef<ISoundPlayer> sounds;           // required
        engine::InterfaceRef<IItemModels> itemModels;        // required
        engine::InterfaceRef<IDeliveryPoint> deliveryPoint;  // required
        // Optional: without it the price key is not offered.
        engine::InterfaceRef<IPriceCustomizer> priceCustomizer;
        // Optional until the store manager owns them.
        engine::InterfaceRef<IStoreNavigation> navigation;
        engine::InterfaceRef<IShoppingPlaces> shoppingPlaces;
    };

    // The store scene's services, or null outside one.
    static StoreServices* Instance();

    StoreServices() = default;
    explicit StoreServices(Links links);

    void OnCreate() override;
    void OnDestroy() override;

    // Takes the links once (a second call is refused with an error in the log).
    void Provide(Links links);
    // The names of the required links that are missing [empty: all present].
    std::vector<std::string> Missing() const;

    IHud* Hud() const { return links.hud.Get(); }
    ISoundPlayer* Sounds() const { return links.sounds.Get(); }
    const IItemModels* ItemModels() const { return links.itemModels.Get(); }
    const IDeliveryPoint* DeliveryPoint() const { return links.deliveryPoint.Get(); }
    IPriceCustomizer* PriceCustomizer() const { return links.priceCustomizer.Get(); }
    IStoreNavigation* Navigation() const { return links.navigation.Get(); }
    IShoppingPlaces* ShoppingPlaces() const { return links.shoppingPlaces.Get(); }

    // Shorthands that skip a missing link.
    void ToggleAction(ActionType type, bool active, std::function<void()> action = {}) const;
    void Message(std::string_view text, std::optional<glm::vec4> color = std::nullopt,
                 float seconds = 2.0f) const;
    void PlaySFX(AudioID id) const;

private:
    Links links;
    bool provided = false;
};

// What a piece holds of the store's services: handed in when the piece is wired, read at
// each use; every shorthand does nothing while the piece is not wired or the scene is gone.
class ServicesRef {
public:
    void Wire(StoreServices& services) { target = services; }
    StoreServices* Get() const { return target.Get(); }

    IHud* Hud() const { return target ? target->Hud() : nullptr; }
    void ToggleAction(ActionType type, bool active, std::function<void()> action = {}) const {
        if (StoreServices* services = target.Get())
            services->ToggleAction(type, active, std::move(action));
    }
    void Message(std::string_view text, std::optional<glm::vec4> color = std::nullopt,
                 float seconds = 2.0f) const {
        if (StoreServices* services = target.Get())
            services->Message(text, color, seconds);
    }
    void PlaySFX(AudioID id) const {
        if (StoreServices* services = target.Get())
            services->PlaySFX(id);
    }

private:
    engine::Ref<StoreServices> target;
};

}  // namespace game
