/*
 * Turns fields of a JSON object into typed values without throwing on a wrong type: a problem is
 * added to an error list and a fallback value returned, so one pass can gather many mistakes.
 * Typed getters look their field up through Field, which decides whether absence is an error, then
 * check the type themselves. Because fallbacks look like real values, callers must ask Ok or
 * Report before relying on what they read.
 */
#include "engine/platform/asset_reader.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"

namespace engine {
namespace {

// Reads two hex digits of either case as a fraction of 255: "8F" is 8 * 16 + 15 = 143, about 0.56.
// The caller must make sure that both characters exist.
std::optional<float> HexByte(const std::string_view text, const std::size_t at) {
    int value = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
        const char c = text[i];
        value *= 16;
        if (c >= '0' && c <= '9') {
            value += c - '0';
        } else if (c >= 'a' && c <= 'f') {
            value += c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            value += c - 'A' + 10;
        } else {
            return std::nullopt;
        }
    }
    return static_cast<float>(value) / 255.0f;
}

// Length 7 gives three channels and length 9 four; without the last pair alpha stays 1. "#FF8000"
// becomes about (1, 0.5, 0, 1).
std::optional<glm::vec4> ParseHexColor(const std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    glm::vec4 color(1.0f);
    for (std::size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
        const auto value = HexByte(text, 1 + channel * 2);
        if (!value)
            return std::nullopt;
        color[static_cast<int>(channel)] = *value;
    }
    return color;
}

}  // namespace

// Keeps a reference to the JSON, so the document must outlive the reader and any pointer obtained
// from it.
AssetReader::AssetReader(std::string label, const nlohmann::json& object)
    : label(std::move(label)), object(object) {
    // Recorded once here; later lookups on a non-object return nothing and add no further errors.
    // The member label is used because the parameter has been moved from.
    if (!object.is_object())
        errors.push_back(this->label + ": expected an object");
}

AssetReader::~AssetReader() = default;

bool AssetReader::Has(const std::string_view field) const {
    return object.is_object() && object.contains(field);
}

// Returns a pointer into the document, or null when absent. A field holding JSON null counts as
// present, so the getters refuse it as a wrong type.
const nlohmann::json* AssetReader::Field(const std::string_view field, const bool required) {
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(field);
    if (found == object.end()) {
        if (required)
            Fail(field, "missing");
        return nullptr;
    }
    return &*found;
}

void AssetReader::Fail(const std::string_view field, const std::string_view problem) {
    errors.push_back(label + ": " + std::string(field) + ": " + std::string(problem));
}

bool AssetReader::Report() const {
    for (const std::string& error : errors)
        Log::Error(error);
    return Ok();
}

std::string AssetReader::String(const std::string_view field) {
    const nlohmann::json* value = Field(field, true);
    if (!value)
        return {};
    if (!value->is_string()) {
        Fail(field, "expected a text");
        return {};
    }
    return value->get<std::string>();
}

// The default covers absence only. A present field of the wrong type records an error and yields
// an empty text; the Integer and Number versions with a default likewise yield 0.
std::string AssetReader::String(const std::string_view field, const std::string_view defaultValue) {
    return Has(field) ? String(field) : std::string(defaultValue);
}

std::int64_t AssetReader::Integer(const std::string_view field) {
    const nlohmann::json* value = Field(field, true);
    if (!value)
        return 0;
    if (value->is_number_integer())
        return value->get<std::int64_t>();
    if (value->is_number_float()) {
        const double number = value->get<double>();
        // Accepts whole numbers written as floats, so 3.0 and 1e3 pass and 3.5 does not. The bound
        // lies just under 2^53, up to which a double holds every whole number exactly.
        if (std::isfinite(number) && std::floor(number) == number && std::abs(number) < 9e15) {
            return static_cast<std::int64_t>(number);
        }
    }
    Fail(field, "expected a whole number");
    return 0;
}

std::int64_t AssetReader::Integer(const std::string_view field, const std::int64_t defaultValue) {
    return Has(field) ? Integer(field) : defaultValue;
}

std::int64_t AssetReader::Integer(const std::string_view field, const std::int64_t min,
                                  const std::int64_t max) {
    const std::int64_t value = Integer(field);
    // Has keeps a missing field from getting a range error on top of "missing". A value out of
    // range is still returned: 12 for a range of 1 to 10 records an error and gives 12.
    if (Has(field) && (value < min || value > max)) {
        Fail(field,
             "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return value;
}

double AssetReader::Number(const std::string_view field) {
    const nlohmann::json* value = Field(field, true);
    if (!value)
        return 0.0;
    if (!value->is_number()) {
        Fail(field, "expected a number");
        return 0.0;
    }
    return value->get<double>();
}

double AssetReader::Number(const std::string_view field, const double defaultValue) {
    return Has(field) ? Number(field) : defaultValue;
}

bool AssetReader::Bool(const std::string_view field, const bool defaultValue) {
    const nlohmann::json* value = Field(field, false);
    if (!value)
        return defaultValue;
    if (!value->is_boolean()) {
        Fail(field, "expected true or false");
        return defaultValue;
    }
    return value->get<bool>();
}

glm::vec3 AssetReader::Vec3(const std::string_view field, const glm::vec3& defaultValue) {
    const nlohmann::json* value = Field(field, false);
    if (!value)
        return defaultValue;
    // The order of the tests matters: elements may be indexed only once the value is known to be
    // an array of three.
    if (!value->is_array() || value->size() != 3 || !(*value)[0].is_number() ||
        !(*value)[1].is_number() || !(*value)[2].is_number()) {
        Fail(field, "expected [x, y, z]");
        return defaultValue;
    }
    return {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
}

// Both notations fall through to the same error at the end, so a bad hex text and a bad list give
// one message and the default.
glm::vec4 AssetReader::Color(const std::string_view field, const glm::vec4& defaultValue) {
    const nlohmann::json* value = Field(field, false);
    if (!value)
        return defaultValue;
    if (value->is_string()) {
        if (const auto color = ParseHexColor(value->get<std::string>()))
            return *color;
    } else if (value->is_array() && (value->size() == 3 || value->size() == 4)) {
        glm::vec4 color(1.0f);
        bool valid = true;
        for (std::size_t i = 0; i < value->size(); ++i) {
            const auto& channel = (*value)[i];
            // The number test comes first because get would throw on another type. Once false,
            // valid stays false and the remaining channels are not read.
            valid = valid && channel.is_number() && channel.get<double>() >= 0.0 &&
                    channel.get<double>() <= 1.0;
            if (valid)
                color[static_cast<int>(i)] = channel.get<float>();
        }
        if (valid)
            return color;
    }
    Fail(field, "expected a colour: [r, g, b(, a)] from 0 to 1, or \"#RRGGBB(AA)\"");
    return defaultValue;
}

// Optional silences only the error for absence; a value of another type is reported either way.
// Array follows the same rule.
const nlohmann::json* AssetReader::Object(const std::string_view field, const bool optional) {
    const nlohmann::json* value = Field(field, !optional);
    if (value && !value->is_object()) {
        Fail(field, "expected an object");
        return nullptr;
    }
    return value;
}

const nlohmann::json* AssetReader::Array(const std::string_view field, const bool optional) {
    const nlohmann::json* value = Field(field, !optional);
    if (value && !value->is_array()) {
        Fail(field, "expected a list");
        return nullptr;
    }
    return value;
}

}  // namespace engine
