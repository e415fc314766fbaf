/*
 * Numbers materials and keeps their list of enabled keywords, which decides whether the emission
 * colour is drawn or black.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

// Atomic, so that materials made on different threads still get different ids.
std::atomic<std::uint64_t> nextMaterialId{1};

}  // namespace

Material::Material(const glm::vec4& color, std::string name)
    : name(std::move(name)), color(color), id(nextMaterialId++) {}

void Material::EnableKeyword(const std::string_view keyword) {
    // Keeps each keyword in the list once, however often it is enabled.
    if (!IsKeywordEnabled(keyword))
        keywords.emplace_back(keyword);
}

void Material::DisableKeyword(const std::string_view keyword) {
    std::erase_if(keywords, [keyword](const std::string& enabled) { return enabled == keyword; });
}

bool Material::IsKeywordEnabled(const std::string_view keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

glm::vec4 Material::ActiveEmission() const {
    return IsKeywordEnabled(EmissionKeyword) ? emission : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

}  // namespace engine
