// ProductModel: how one item of a product looks — a simple silhouette with a body, a
// coloured label band and a cap or lid. game/content builds the item's mesh from it;
// the mesh fills the model's box exactly (it touches every face and never leaves it),
// so the bounds below are the bounds of what the player sees on a shelf.
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace game {

struct ProductModel {
    enum class Shape {
        Box,     // a printed carton: cereal, tea, soap, electronics
        Carton,  // a gable-top drinks carton
        Bottle,  // a body with a shoulder, a neck and a cap
        Can,     // a short cylinder with rims
        Jar,     // a wide cylinder with a lid
        Bag,     // a pillow-shaped soft pack
        Tub,     // a tapered round pot with a lid
        Tube,    // a flat squeezable tube standing on its cap
    };

    Shape shape = Shape::Box;
    // Width (x), height (y) and depth (z) of the item [m, each > 0 for a visible item].
    glm::vec3 size{0.1f};
    glm::vec4 bodyColor{1.0f};
    glm::vec4 labelColor{1.0f};
    glm::vec4 capColor{1.0f};

    // Whether it builds a visible mesh (every side has a length).
    bool HasMesh() const { return size.x > 0.0f && size.y > 0.0f && size.z > 0.0f; }
    // The item's box in its own space: it stands on y = 0, centred on x and z [m].
    glm::vec3 BoundsMin() const { return {-size.x * 0.5f, 0.0f, -size.z * 0.5f}; }
    glm::vec3 BoundsMax() const { return {size.x * 0.5f, size.y, size.z * 0.5f}; }
};

// "Box", "Carton", "Bottle", …
std::string_view ShapeName(ProductModel::Shape shape);
// The shape of that exact name, or nothing.
std::optional<ProductModel::Shape> ParseProductShape(std::string_view name);

}  // namespace game
