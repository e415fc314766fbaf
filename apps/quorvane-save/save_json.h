// SaveJson: a save as JSON for people to read and edit, and back. Every member under its
// design name, in the design's order; null as null; money as its exact decimal text
// ("1234567.89"); floats as numbers that convert back to the same float, and the
// non-finite ones as "NaN", "Infinity", "-Infinity". FromJson accepts exactly that shape:
// every member present, no other, each of its type and range.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "game/core/game_data.h"

namespace game {

struct [[nodiscard]] JsonResult {
    std::optional<GameData> data;
    std::string error;  // where in the JSON and what is wrong
};

class SaveJson {
public:
    static nlohmann::ordered_json ToJson(const GameData& data);
    static JsonResult FromJson(const nlohmann::ordered_json& json);
    // FromJson of a JSON text; text that is not JSON, or nests deeper than any save
    // (SaveLimits::MaxJsonDepth), is refused with the reason.
    static JsonResult Parse(const std::string& text);
};

}  // namespace game
