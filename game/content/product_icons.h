// ProductIcons: the picture of every product and piece of furniture, made by the game
// from its own models (see icon_studio.h) — the box panel shows a product's, the order
// program lists them. Drawn by the renderer once at start-up where a GL renderer draws;
// sketched stand-ins otherwise (headless, tests), so that every id of the catalog always
// has a picture. Immutable once made; the textures are shared.
#pragma once

#include <cstdint>
#include <map>

#include "engine/render/texture.h"

namespace engine {
class Renderer;
class Scene;
}  // namespace engine

namespace game {

class TemplateLibrary;

class ProductIcons {
public:
    // Each side of an icon [px].
    static constexpr int iconSize = 128;

    ProductIcons() = default;
    // Stand-ins for everything in the library.
    static ProductIcons Sketch(const TemplateLibrary& library);
    // Drawn by the renderer in the scene's icon studio; stand-ins where it draws nothing.
    static ProductIcons Draw(const TemplateLibrary& library, engine::Renderer& renderer,
                             engine::Scene& scene);

    // The product's picture, or null for an id the catalog lacks.
    engine::TexturePtr Icon(std::int32_t productId) const;
    engine::TexturePtr FurnitureIcon(std::int32_t furnitureId) const;
    std::size_t Count() const { return products.size() + furniture.size(); }
    // Whether the renderer drew them (else they are stand-ins).
    bool Drawn() const { return drawn; }
    // What making them all took [s of wall time].
    double BuildSeconds() const { return buildSeconds; }

private:
    static ProductIcons Draw(const TemplateLibrary& library, engine::Renderer* renderer,
                             engine::Scene* scene);

    std::map<std::int32_t, engine::TexturePtr> products;
    std::map<std::int32_t, engine::TexturePtr> furniture;
    bool drawn = false;
    double buildSeconds = 0.0;
};

}  // namespace game
