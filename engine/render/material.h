// Material: how a surface looks — colour, optional texture, transparency and an emission
// colour that shows only while the keyword "_EMISSION" is enabled. Materials are shared
// objects (std::shared_ptr<Material>): switching a keyword or a colour changes every
// renderer that uses the material at once, which is how night-time signs light up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/texture.h"

namespace engine {

class Material {
public:
    static constexpr std::string_view EmissionKeyword = "_EMISSION";

    explicit Material(const glm::vec4& color = glm::vec4(1.0f), std::string name = {});

    const std::string& Name() const { return name; }
    // Multiplies texture and vertex colours [0..1 each; alpha is opacity when transparent].
    const glm::vec4& Color() const { return color; }
    void SetColor(const glm::vec4& newColor) { color = newColor; }
    const TexturePtr& MainTexture() const { return texture; }
    void SetMainTexture(TexturePtr newTexture) { texture = std::move(newTexture); }
    // Transparent materials blend by alpha and draw after everything opaque, far to near.
    bool IsTransparent() const { return transparent; }
    void SetTransparent(bool value) { transparent = value; }
    // Light the surface gives off itself, added after lighting [0..1+ each, rgb].
    const glm::vec4& EmissionColor() const { return emission; }
    void SetEmissionColor(const glm::vec4& color) { emission = color; }
    // Unlit materials show their colour as is (screens, signs).
    bool IsUnlit() const { return unlit; }
    void SetUnlit(bool value) { unlit = value; }

    // Transparent marks lying on the floor (contact shadows): drawn before the rest of the
    // transparent surfaces and batched by mesh whatever their distance, as marks of one
    // colour blend to the same picture in any order.
    bool IsGroundDecal() const { return groundDecal; }
    void SetGroundDecal(bool value) { groundDecal = value; }
    // Outdoor surfaces: the environment's sun lights them whatever their layer (a sun that
    // lights no layer still lights the street, not the inside of the shop).
    bool IsSunlit() const { return sunlit; }
    void SetSunlit(bool value) { sunlit = value; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // The emission that is drawn: EmissionColor while "_EMISSION" is enabled, else black.
    glm::vec4 ActiveEmission() const;

    // Unique for the life of the process (never reused), for sorting draws.
    std::uint64_t Id() const { return id; }

private:
    std::string name;
    glm::vec4 color;
    glm::vec4 emission{0.0f, 0.0f, 0.0f, 1.0f};
    TexturePtr texture;
    std::vector<std::string> keywords;
    std::uint64_t id;
    bool transparent = false;
    bool unlit = false;
    bool sunlit = false;
    bool groundDecal = false;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
