// StoreRestorer: replaces the designer's furniture with the saved store when a saved game
// loads — every saved piece with its shelf contents, every saved box with its contents and
// lids. Records naming furniture, boxes or products the catalog no longer has are skipped
// with a warning naming them; everything else comes back. Boxes saved inside each other are
// set apart (BoxSpacer) before they join the physics world; a place or rotation that is not
// a number brings the piece or box back at the delivery point, with a warning.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/render/bounds.h"

namespace engine {
class Scene;
class Template;
}  // namespace engine

namespace game {

class DataManager;

struct StoreTemplates {
    // The furniture template of a catalog id, or null.
    std::function<const engine::Template*(std::int32_t furnitureId)> furniture;
    // The box template of a "Boxes" name, or null.
    std::function<const engine::Template*(std::string_view name)> box;
    // The inside of the store, where boxes saved inside each other are set apart; none:
    // anywhere on the floor.
    std::function<std::optional<engine::Bounds>()> storeArea;
    // Where deliveries arrive [world m], where a box saved at a place that is not a number
    // comes back; none: the middle of the store area.
    std::function<std::optional<glm::vec3>()> deliveryPoint;
};

// Runs the restore in the data manager's scene.
void RestoreSavedStore(DataManager& data, engine::Scene& scene, const StoreTemplates& templates);

}  // namespace game
