/*
 * Maps sections to names and back through one table, indexed by the enum's value.
 */
#include "game/core/section.h"

#include <array>

namespace game {
namespace {

// The order must follow the enum: "Fridge" stands at index 2 because Section::Fridge is 2.
constexpr std::array<std::string_view, 5> sectionNames = {"General", "Shelf", "Fridge", "Freezer",
                                                          "Rack"};

}  // namespace

std::string_view SectionName(const Section section) {
    const auto index = static_cast<std::size_t>(section);
    // A negative value turns into a huge index and so falls back too.
    return index < sectionNames.size() ? sectionNames[index] : std::string_view("General");
}

std::optional<Section> ParseSection(const std::string_view name) {
    for (std::size_t i = 0; i < sectionNames.size(); ++i) {
        if (sectionNames[i] == name)
            return static_cast<Section>(i);
    }
    return std::nullopt;
}

}  // namespace game
