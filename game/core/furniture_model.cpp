/*
 * Converts furniture shapes to names and back through one shared table.
 */
#include "game/core/furniture_model.h"

#include <array>

namespace game {
namespace {

// A name's position is its Shape value, so Fridge at 1 must stay second in both; reordering one
// alone mislabels shapes.
constexpr std::array<std::string_view, 9> furnitureModelNames = {
    "Shelving", "Fridge", "Freezer", "Rack", "Plant", "Bench", "Bin", "Sign", "Rug"};

}  // namespace

std::string_view ShapeName(const FurnitureModel::Shape shape) {
    // A negative value becomes a huge index here and also ends as "Shelving".
    const auto index = static_cast<std::size_t>(shape);
    return index < furnitureModelNames.size() ? furnitureModelNames[index]
                                              : std::string_view("Shelving");
}

std::optional<FurnitureModel::Shape> ParseFurnitureShape(const std::string_view name) {
    for (std::size_t i = 0; i < furnitureModelNames.size(); ++i) {
        if (furnitureModelNames[i] == name)
            return static_cast<FurnitureModel::Shape>(i);
    }
    return std::nullopt;
}

}  // namespace game
