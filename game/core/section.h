// Section: where a product may be placed and which products a piece of furniture's
// shelves accept. Its name is shown to the player after "Section:" in listings.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class Section : std::int32_t {
    General = 0,  // furniture without shelves; no product belongs here
    Shelf = 1,
    Fridge = 2,
    Freezer = 3,
    Rack = 4,
};

// "General", "Shelf", "Fridge", "Freezer", "Rack".
std::string_view SectionName(Section section);
// The section of that exact name, or nothing.
std::optional<Section> ParseSection(std::string_view name);

}  // namespace game
