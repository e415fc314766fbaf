/*
 * Stores a product and a scan handler, and runs that handler when the item is scanned. Initialize
 * has to come first: a scan before it finds an empty handler and only logs a warning.
 */
#include "game/checkout/checkout_item.h"

#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_config.h"
#include "game/core/layer_mask_extensions.h"

namespace game {

void CheckoutItem::Initialize(std::shared_ptr<const Product> value,
                              std::function<void()> onScanCallback) {
    // Without a config the object keeps its layer; product and handler are still set.
    if (const GameConfig* config = GameConfig::Instance())
        GetSceneObject().SetLayer(LayerMaskExtensions::ToSingleLayer(config->CheckoutItemLayer()));
    product = std::move(value);
    onScan = std::move(onScanCallback);
}

void CheckoutItem::Scan() {
    if (!onScan) {
        engine::Log::Warning("No onScan callback registered for this item.");
        return;
    }
    // The handler may destroy this item; it runs from a copy.
    const std::function<void()> handler = onScan;
    handler();
}

}  // namespace game
