/*
 * Translates between shapes and their names; an unknown shape is named "Box", while an unknown
 * name gives nothing, so callers can tell it apart.
 */
#include "game/core/product_model.h"

#include <array>

namespace game {
namespace {

// Must follow the order of Shape's enumerators, whose values are the indices here.
constexpr std::array<std::string_view, 8> productModelNames = {"Box", "Carton", "Bottle", "Can",
                                                               "Jar", "Bag",    "Tub",    "Tube"};

}  // namespace

std::string_view ShapeName(const ProductModel::Shape shape) {
    const auto index = static_cast<std::size_t>(shape);
    return index < productModelNames.size() ? productModelNames[index] : std::string_view("Box");
}

std::optional<ProductModel::Shape> ParseProductShape(const std::string_view name) {
    for (std::size_t i = 0; i < productModelNames.size(); ++i) {
        if (productModelNames[i] == name)
            return static_cast<ProductModel::Shape>(i);
    }
    return std::nullopt;
}

}  // namespace game
