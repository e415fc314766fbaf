/*
 * Loads the configuration asset on first use and keeps it for later calls. Instance opens the JSON
 * and hands it to Read, which lays the asset's fields over a record of defaults. The helpers check
 * one field each and write to their target only when the value is good, so a bad field costs its
 * own setting and not the whole load. Problems gather in the AssetReader along the way and are
 * reported together once the record is complete.
 */
#include "game/core/game_config.h"

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/asset_reader.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/resources.h"

namespace game {
namespace {

// Owns the record whose raw pointer Instance hands out, so replacing or clearing it ends the life
// of those pointers.
std::unique_ptr<const GameConfig> cached;

constexpr std::string_view assetName = "GameConfig";

void ReadInt(engine::AssetReader& reader, const std::string_view field, std::int32_t& value,
             const std::int64_t min, const std::int64_t max) {
    if (!reader.Has(field))
        return;
    // The reader still holds errors from earlier fields, so only a change in the count shows that
    // this read failed.
    const std::size_t errorsBefore = reader.Errors().size();
    const std::int64_t read = reader.Integer(field, min, max);
    if (reader.Errors().size() == errorsBefore)
        value = static_cast<std::int32_t>(read);
}

void ReadFloat(engine::AssetReader& reader, const std::string_view field, float& value,
               const int min) {
    if (!reader.Has(field))
        return;
    const std::size_t errorsBefore = reader.Errors().size();
    const double read = reader.Number(field);
    if (reader.Errors().size() != errorsBefore)
        return;
    // The negated comparison also rejects NaN, which would slip through a plain read < min.
    if (!(read >= min) || read > 1e6) {
        reader.Fail(field, "expected a number from " + std::to_string(min) + " to 1000000");
        return;
    }
    value = static_cast<float>(read);
}

// A layer mask is written as the list of its layer numbers: [6] or [6, 7].
void ReadLayers(engine::AssetReader& reader, const std::string_view field, LayerMask& mask) {
    const nlohmann::json* list = reader.Array(field, true);
    if (!list)
        return;
    // Built apart from mask, so that a bad entry halfway through the list leaves the default
    // whole.
    LayerMask read = 0;
    for (const auto& layer : *list) {
        // The range is tested in 64 bits before the narrowing to int, so a huge number cannot wrap
        // round into 0 to 31.
        if (!layer.is_number_integer() || layer.get<std::int64_t>() < 0 ||
            layer.get<std::int64_t>() > 31) {
            reader.Fail(field, "expected a list of layer numbers from 0 to 31");
            return;
        }
        read = read.With(layer.get<int>());
    }
    mask = read;
}

void ReadDialogue(engine::AssetReader& reader, const std::string_view field, Dialogue& dialogue) {
    const nlohmann::json* list = reader.Array(field, true);
    if (!list)
        return;
    std::vector<Dialogue::Line> lines;
    for (const auto& line : *list) {
        if (!line.is_string()) {
            reader.Fail(field, "expected a list of texts");
            return;
        }
        lines.push_back({line.get<std::string>()});
    }
    // The list replaces the default as a whole, and an empty list is accepted: GetRandomLine then
    // warns and gives empty text.
    dialogue = Dialogue(std::move(lines));
}

void ReadTimeRange(engine::AssetReader& reader, const std::string_view field, TimeRange& range) {
    const nlohmann::json* object = reader.Object(field, true);
    if (!object)
        return;
    // A second reader looks up the names inside the nested object and keeps its errors apart from
    // the outer ones.
    engine::AssetReader inner(reader.Label(), *object);
    // A part that is absent from the object keeps TimeRange's own default.
    TimeRange read;
    ReadInt(inner, "startHour", read.StartHour, 0, 23);
    ReadInt(inner, "startMinute", read.StartMinute, 0, 59);
    ReadInt(inner, "endHour", read.EndHour, 0, 23);
    ReadInt(inner, "endMinute", read.EndMinute, 0, 59);
    // Cuts the label and the two characters after it off each message before filing it under the
    // outer field.
    for (const std::string& error : inner.Errors())
        reader.Fail(field, error.substr(reader.Label().size() + 2));
    // One bad part, such as a startHour of 24, discards the other three as well.
    if (inner.Ok())
        range = read;
}

void ReadControlMode(engine::AssetReader& reader, game::ControlMode& mode) {
    if (!reader.Has("controlMode"))
        return;
    const auto parsed = ParseControlMode(reader.String("controlMode"));
    if (parsed) {
        mode = *parsed;
    } else {
        reader.Fail("controlMode", "expected \"Mobile\" or \"PC\"");
    }
}

}  // namespace

const GameConfig* GameConfig::Instance() {
    if (cached)
        return cached.get();
    const auto resource = engine::Resources::LoadJson(assetName);
    if (!resource) {
        const auto where = engine::Resources::PathOf(assetName);
        engine::Log::Error(
            "No GameConfig found in Resources folder. Please create one using Tools > Quorvane > "
            "Game Config. (This game reads it from " +
            (where ? where->string() : std::string(assetName)) + ".json)");
        return nullptr;
    }
    engine::AssetReader reader(resource->file.string(), *resource->json);
    // Cached even when some fields were bad, since defaults stand in for them; later calls
    // therefore do not read or report again.
    cached = std::make_unique<const GameConfig>(Read(reader));
    reader.Report();
    return cached.get();
}

void GameConfig::ResetInstance() {
    cached.reset();
}

GameConfig GameConfig::Read(engine::AssetReader& reader) {
    // Starts from the defaults, which the helpers leave alone for absent fields.
    GameConfigValues v;
    v.defaultStoreName = reader.String("defaultStoreName", v.defaultStoreName);
    ReadInt(reader, "storeNameMaxCharacters", v.storeNameMaxCharacters, 1, 64);
    ReadInt(reader, "startingMoney", v.startingMoney, 0, 1'000'000'000);
    ReadFloat(reader, "minSpawnTime", v.minSpawnTime, 0);
    ReadFloat(reader, "maxSpawnTime", v.maxSpawnTime, 0);
    // Checked after both reads because either may be given alone: a minSpawnTime of 20 without a
    // maxSpawnTime meets the default 15 and fails. Both then return to their defaults, as
    // resetting one could leave the pair reversed.
    if (v.maxSpawnTime < v.minSpawnTime) {
        reader.Fail("maxSpawnTime", "must not be below minSpawnTime");
        v.minSpawnTime = GameConfigValues{}.minSpawnTime;
        v.maxSpawnTime = GameConfigValues{}.maxSpawnTime;
    }
    ReadInt(reader, "baseMaxCustomers", v.baseMaxCustomers, 0, 1000);
    ReadTimeRange(reader, "openTime", v.openTime);
    ReadInt(reader, "cashierCost", v.cashierCost, 0, 1'000'000'000);
    ReadInt(reader, "cleanerCost", v.cleanerCost, 0, 1'000'000'000);
    // Below 1 experience per level, one point would level up without end.
    ReadInt(reader, "baseExperience", v.baseExperience, 1, 1'000'000);
    // A factor of at least 1 keeps the experience needed from shrinking as levels rise.
    ReadFloat(reader, "growthFactor", v.growthFactor, 1);
    v.backgroundMusic = reader.String("backgroundMusic", v.backgroundMusic);
    ReadLayers(reader, "interactableLayer", v.interactableLayer);
    ReadLayers(reader, "checkoutItemLayer", v.checkoutItemLayer);
    ReadLayers(reader, "paymentLayer", v.paymentLayer);
    ReadLayers(reader, "groundLayer", v.groundLayer);
    ReadLayers(reader, "shelfLayer", v.shelfLayer);
    ReadLayers(reader, "heldObjectLayer", v.heldObjectLayer);
    ReadLayers(reader, "playerLayer", v.playerLayer);
    ReadDialogue(reader, "notFoundDialogue", v.notFoundDialogue);
    ReadDialogue(reader, "overpricedDialogue", v.overpricedDialogue);
    ReadDialogue(reader, "notFoundDialogueTurkish", v.notFoundDialogueTurkish);
    // This field name has a capital P, unlike overpricedDialogue above.
    ReadDialogue(reader, "overPricedDialogueTurkish", v.overPricedDialogueTurkish);
    ReadControlMode(reader, v.controlMode);
    return GameConfig(std::move(v));
}

float GameConfig::GetRandomSpawnTime() const {
    // Relies on the minimum not exceeding the maximum, which Read enforces.
    return engine::Random::Range(values.minSpawnTime, values.maxSpawnTime);
}

}  // namespace game
