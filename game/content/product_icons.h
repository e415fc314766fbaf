// ProductIcons: the picture of every product and piece of furniture, made by the game
// from its own models (see icon_studio.h) — the box panel shows a product's, the order
// program lists them. Where a GL renderer draws, the pictures are drawn a few a frame
// after start-up (DrawPending) or all at once (Draw); until an icon is drawn, and always
// headless, a sketched stand-in made on first use takes its place, so that every id of the
// catalog always has a picture. The textures are shared and never change once handed out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "game/content/icon_cache.h"
#include "game/content/icon_studio.h"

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
    // The models of everything in the library, nothing drawn yet.
    explicit ProductIcons(const TemplateLibrary& library);
    // Every icon drawn by the renderer in the scene's icon studio; stand-ins where it draws
    // nothing.
    static ProductIcons Draw(const TemplateLibrary& library, engine::Renderer& renderer,
                             engine::Scene& scene);

    // The product's picture (drawn, else its stand-in), or null for an id the catalog lacks.
    engine::TexturePtr Icon(std::int32_t productId) const;
    engine::TexturePtr FurnitureIcon(std::int32_t furnitureId) const;
    std::size_t Count() const { return products.size() + furniture.size(); }

    // Draws up to `most` icons not drawn yet, products first; returns how many are left
    // (0 at once where the renderer draws nothing).
    std::size_t DrawPending(engine::Renderer& renderer, engine::Scene& scene, std::size_t most);
    // Whether the renderer drew every one (else some are stand-ins).
    bool Drawn() const { return pending == 0 && drawnAny; }
    // What drawing them took so far [s of wall time].
    double BuildSeconds() const { return buildSeconds; }

    // A digest of everything the pictures are drawn from: the models, their materials
    // and the catalog's names (the label atlas), in hexadecimal.
    std::string Digest() const;
    // Takes pictures drawn earlier for every icon at once, as drawn; false (nothing
    // taken) unless they are exactly this catalog's, each of iconSize.
    bool Restore(std::vector<CachedIcon> cached);
    // The pictures the renderer drew, once every one is drawn (else none).
    std::vector<CachedIcon> DrawnPictures() const;

private:
    struct Entry {
        IconModel model;
        mutable engine::TexturePtr picture;  // a stand-in until drawn
        bool drawn = false;
        bool pictured = false;  // the picture is the renderer's (or the cache's)
    };
    using Entries = std::map<std::int32_t, Entry>;

    static engine::TexturePtr PictureOf(const Entry& entry);
    bool DrawOne(Entries& entries, engine::Renderer& renderer, engine::Scene& scene);

    Entries products;
    Entries furniture;
    std::size_t pending = 0;
    std::string names;  // of the catalog's products and pieces, which the labels show
    bool drawnAny = false;
    double buildSeconds = 0.0;
};

}  // namespace game
