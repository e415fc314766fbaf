// AssetReader: reads the fields of one JSON asset object and collects what is wrong
// with them, each error naming the file and the field ("assets/Products/Milk.json:
// priceInCents: expected a whole number"). Optional fields take their default when
// absent; a present field of the wrong type is an error either way.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

class AssetReader {
public:
    // label names the asset in messages (a file path, or file#index for an array item).
    AssetReader(std::string label, const nlohmann::json& object);
    ~AssetReader();
    AssetReader(const AssetReader&) = delete;
    AssetReader& operator=(const AssetReader&) = delete;

    std::string String(std::string_view field);
    std::string String(std::string_view field, std::string_view defaultValue);
    std::int64_t Integer(std::string_view field);
    std::int64_t Integer(std::string_view field, std::int64_t defaultValue);
    // A whole number in [min, max].
    std::int64_t Integer(std::string_view field, std::int64_t min, std::int64_t max);
    double Number(std::string_view field);
    double Number(std::string_view field, double defaultValue);
    bool Bool(std::string_view field, bool defaultValue);
    // [x, y, z]
    glm::vec3 Vec3(std::string_view field, const glm::vec3& defaultValue);
    // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    glm::vec4 Color(std::string_view field, const glm::vec4& defaultValue);
    // A nested object or array, or null (with an error unless optional) when absent or of another
    // type.
    const nlohmann::json* Object(std::string_view field, bool optional = false);
    const nlohmann::json* Array(std::string_view field, bool optional = false);
    bool Has(std::string_view field) const;

    // Records a problem with a field that the caller checked itself.
    void Fail(std::string_view field, std::string_view problem);
    bool Ok() const { return errors.empty(); }
    const std::vector<std::string>& Errors() const { return errors; }
    // Writes every error to the log; returns Ok().
    bool Report() const;
    const std::string& Label() const { return label; }

private:
    const nlohmann::json* Field(std::string_view field, bool required);

    std::string label;
    const nlohmann::json& object;
    std::vector<std::string> errors;
};

}  // namespace engine
