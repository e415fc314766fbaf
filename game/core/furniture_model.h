// FurnitureModel: how a piece of furniture looks — its kind of silhouette, its outer
// size and, for pieces that carry products, how many shelves it has. game/content builds
// the piece's meshes and colliders from it; the piece fills its size exactly and stands
// on y = 0, centred on x and z, its front towards +z.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace game {

struct FurnitureModel {
    enum class Shape {
        Shelving,  // open metal shelves, back panel and price rails
        Fridge,    // an upright glass-door cabinet that glows cool
        Freezer,   // a low chest with sliding glass lids
        Rack,      // an open wire rack for sacks, crates and bulky goods
        Plant,     // a potted plant
        Bench,     // a seat for waiting customers
        Bin,       // a litter bin
        Sign,      // a standing promotional sign
        Rug,       // a flat floor mat
    };

    Shape shape = Shape::Shelving;
    // Width (x), height (y) and depth (z) of the whole piece [m, each > 0].
    glm::vec3 size{1.0f};
    // Shelves, counted from the bottom; 0 for pieces that hold no products.
    std::int32_t shelves = 0;
    glm::vec4 bodyColor{0.92f, 0.93f, 0.95f, 1.0f};    // white metal
    glm::vec4 accentColor{0.55f, 0.58f, 0.62f, 1.0f};  // grey trim
};

// "Shelving", "Fridge", "Freezer", …
std::string_view ShapeName(FurnitureModel::Shape shape);
// The shape of that exact name, or nothing.
std::optional<FurnitureModel::Shape> ParseFurnitureShape(std::string_view name);

}  // namespace game
