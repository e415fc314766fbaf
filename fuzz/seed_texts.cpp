// Seeds of the JSON harnesses: saves as quorvane-save dumps them, and settings files.
#include <nlohmann/json.hpp>

#include "apps/quorvane-save/save_json.h"
#include "fuzz/seed_corpus.h"
#include "game/core/game_config.h"
#include "game/core/game_data_initialize.h"
#include "tests/game/core/sample_game_states.h"

namespace fuzz {
namespace {

// The bytes are exactly the characters of the text: its length sets the size, so no terminating
// zero is added.
Seed Text(std::string name, const std::string& text) {
    return {std::move(name), std::vector<std::uint8_t>(text.begin(), text.end())};
}

std::vector<Seed> SaveJsonSeeds() {
    game::GameData newGame;
    game::InitializeNewGame(newGame, game::GameConfig());
    std::vector<Seed> seeds;
    // The three saves are dumped in different layouts, so the parser starts from each: indented by
    // one space here, on a single line for the empty save, and indented by two for the new game.
    seeds.push_back(
        Text("save-edge-cases", game::SaveJson::ToJson(game::testing::EdgeCases()).dump(1)));
    seeds.push_back(Text("save-empty", game::SaveJson::ToJson(game::GameData()).dump()));
    seeds.push_back(Text("save-new-game", game::SaveJson::ToJson(newGame).dump(2)));
    return seeds;
}

// The last text is valid JSON with awkward values: 1e400 is beyond the range of a double, Language
// is an array where text is asked for, and the empty key matches one the settings harness reads.
std::vector<Seed> SettingsSeeds() {
    return {
        Text("settings-empty", "{}\n"),
        Text("settings-typed",
             "{\n  \"Language\": \"English\",\n  \"Volume\": 0.8,\n  \"Sensitivity\": 2,\n"
             "  \"StoreName\": \"Köşe Market\"\n}\n"),
        Text("settings-odd", "{\"Volume\": 1e400, \"Language\": [1, {\"a\": null}], \"\": -0}")};
}

}  // namespace

std::vector<Seed> SeedsFor(const std::string& harness) {
    if (harness == "save_file")
        return SeedStreams();
    if (harness == "save_json")
        return SaveJsonSeeds();
    if (harness == "settings_file")
        return SettingsSeeds();
    return {};
}

}  // namespace fuzz
