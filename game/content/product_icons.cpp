/*
 * Keeps a model for each catalog id and gives it a picture in one of three ways: a sketch on
 * request, a drawing by the renderer, or an image restored from a cache. The constructor collects
 * the models and names and sets pending; DrawPending then works through the undrawn entries with
 * DrawOne, which lowers pending. Icon and FurnitureIcon may be called at any point, since
 * PictureOf fills a missing picture with a sketch. Digest identifies what the pictures are made
 * from, so that the output of DrawnPictures can be matched to a later Restore.
 */
#include "game/content/product_icons.h"

#include <chrono>
#include <cstring>

#include "engine/render/procedural_mesh.h"
#include "engine/render/renderer.h"
#include "game/content/furniture_layout.h"
#include "game/content/furniture_meshes.h"
#include "game/content/template_library.h"
#include "game/core/furniture_record.h"
#include "game/core/product.h"
#include "lib/hash/sha256.h"

namespace game {
namespace {

// A product without a model of its own shows as a plain carton.
IconModel ProductIconModel(const TemplateLibrary& library, const std::int32_t productId) {
    const TemplateMaterials& materials = library.Materials();
    // A null mesh is what marks a product without its own model. The labels material goes with the
    // library's mesh only; the carton takes the plain opaque one.
    if (engine::MeshPtr mesh = library.ItemMesh(productId))
        return {{std::move(mesh), materials.labels, glm::vec3(0.0f)}};
    return {{engine::MakeBox({0.2f, 0.2f, 0.2f}), materials.opaque, glm::vec3(0.0f)}};
}

// The piece closed, as it stands in the store: its body, its glow and its doors.
IconModel FurnitureIconModel(const TemplateLibrary& library, const FurnitureRecord& record) {
    const TemplateMaterials& materials = library.Materials();
    const FurnitureLayout layout = LayOutFurniture(record.Model());
    const FurnitureMeshes meshes = MakeFurnitureMeshes(layout);
    const bool freezer = layout.model.shape == FurnitureModel::Shape::Freezer;
    const engine::MaterialPtr& glass = freezer ? materials.frostGlass : materials.glass;
    IconModel model{{meshes.body, materials.opaque, glm::vec3(0.0f)}};
    if (meshes.glow)
        model.push_back({meshes.glow, materials.coolGlow, glm::vec3(0.0f)});
    // A door and its pane are both placed at the door's pivot, while body and glow stay at the
    // origin. Either door may be absent, independently of the other.
    if (layout.hasDoorLeft) {
        model.push_back({meshes.doorLeft, materials.opaque, layout.doorLeft.pivot});
        model.push_back({meshes.paneLeft, glass, layout.doorLeft.pivot});
    }
    if (layout.hasDoorRight) {
        model.push_back({meshes.doorRight, materials.opaque, layout.doorRight.pivot});
        model.push_back({meshes.paneRight, glass, layout.doorRight.pivot});
    }
    return model;
}

}  // namespace

ProductIcons::ProductIcons(const TemplateLibrary& library) {
    for (const auto& product : library.Catalog().products) {
        // Null entries are skipped and the first product with an id wins. A duplicate adds neither
        // a model nor a name, so it cannot change the digest.
        if (product && products.count(product->ProductID()) == 0) {
            products[product->ProductID()].model = ProductIconModel(library, product->ProductID());
            names += product->Name() + '\n';
        }
    }
    for (const auto& record : library.Catalog().furniture) {
        if (record && furniture.count(record->FurnitureID()) == 0) {
            furniture[record->FurnitureID()].model = FurnitureIconModel(library, *record);
            names += record->Name() + '\n';
        }
    }
    // Set after both loops, because Count reads the map sizes: it counts distinct ids, not catalog
    // rows.
    pending = Count();
}

ProductIcons ProductIcons::Draw(const TemplateLibrary& library, engine::Renderer& renderer,
                                engine::Scene& scene) {
    ProductIcons icons(library);
    icons.DrawPending(renderer, scene, icons.Count());
    return icons;
}

engine::TexturePtr ProductIcons::PictureOf(const Entry& entry) {
    // Picture is mutable, so the sketch can be stored through a const Entry and made just once.
    // Neither drawn nor pictured is set here: the renderer still gets its turn, and DrawnPictures
    // does not take the sketch for a real picture.
    if (!entry.picture)
        entry.picture =
            std::make_shared<engine::Texture>(SketchIcon(entry.model, ProductIcons::iconSize));
    return entry.picture;
}

engine::TexturePtr ProductIcons::Icon(const std::int32_t productId) const {
    const auto found = products.find(productId);
    return found == products.end() ? nullptr : PictureOf(found->second);
}

engine::TexturePtr ProductIcons::FurnitureIcon(const std::int32_t furnitureId) const {
    const auto found = furniture.find(furnitureId);
    return found == furniture.end() ? nullptr : PictureOf(found->second);
}

std::size_t ProductIcons::DrawPending(engine::Renderer& renderer, engine::Scene& scene,
                                      const std::size_t most) {
    // With pending at 0 a caller that draws until nothing is left can stop, while drawnAny stays
    // as it was, so Drawn remains false if nothing was ever drawn.
    if (!renderer.Backend().Draws()) {
        pending = 0;
        return 0;
    }
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t done = 0; done < most && pending > 0; ++done) {
        // The furniture is tried only when DrawOne finds no undrawn product. With 3 products left
        // and most = 5, one call draws those 3 and then up to 2 pieces.
        if (!DrawOne(products, renderer, scene) && !DrawOne(furniture, renderer, scene))
            break;
    }
    buildSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return pending;
}

// A picture the renderer could not make keeps its stand-in.
bool ProductIcons::DrawOne(Entries& entries, engine::Renderer& renderer, engine::Scene& scene) {
    for (auto& [id, entry] : entries) {
        if (entry.drawn)
            continue;
        // Marked and counted before the outcome is known, so an icon that comes back empty is not
        // tried again and pending still reaches 0.
        entry.drawn = true;
        --pending;
        engine::Image image = DrawIcon(renderer, scene, entry.model, iconSize);
        if (!image.IsEmpty()) {
            // A new texture replaces the pointer, so whoever already holds the sketch keeps an
            // unchanged one and has to ask again to see the drawing.
            entry.picture = std::make_shared<engine::Texture>(std::move(image));
            entry.pictured = true;
            drawnAny = true;
        }
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- the cache

namespace {

// Copies the value's raw bytes, so T must be trivially copyable and free of padding, whose content
// is not defined.
template <class T>
void Append(std::string& bytes, const T& value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.append(raw, sizeof(T));
}

void AppendModel(std::string& bytes, const std::int32_t id, const IconModel& model) {
    Append(bytes, id);
    for (const IconPart& part : model) {
        Append(bytes, part.position);
        if (part.material) {
            bytes += part.material->Name();
            Append(bytes, part.material->Color());
        }
        // A part without a mesh still counts with its position and material.
        if (!part.mesh)
            continue;
        // Appended field by field, so that any padding inside Vertex stays out of the digest.
        for (const engine::Vertex& vertex : part.mesh->Vertices()) {
            Append(bytes, vertex.position);
            Append(bytes, vertex.normal);
            Append(bytes, vertex.uv);
            Append(bytes, vertex.color);
        }
        for (const std::uint32_t index : part.mesh->Indices())
            Append(bytes, index);
    }
}

}  // namespace

// The maps iterate by ascending id, which fixes the order of the models; names keeps the catalog's
// order, so reordering the catalog changes the digest too.
std::string ProductIcons::Digest() const {
    // The studio's view and light are code: a new look of them needs a new tag.
    std::string bytes = "studio 1\n" + names;
    Append(bytes, iconSize);
    for (const auto& [id, entry] : products)
        AppendModel(bytes, id, entry.model);
    // Separates the two maps, whose ids may overlap.
    bytes += "furniture\n";
    for (const auto& [id, entry] : furniture)
        AppendModel(bytes, id, entry.model);
    return hash::Sha256Hex(bytes);
}

bool ProductIcons::Restore(std::vector<CachedIcon> cached) {
    if (cached.size() != Count())
        return false;
    // This pass only checks and the next one moves the images out, so a refusal leaves the entries
    // untouched.
    for (const CachedIcon& icon : cached) {
        const Entries& entries = icon.furniture ? furniture : products;
        if (entries.count(icon.id) == 0 || icon.image.width != iconSize ||
            icon.image.height != iconSize)
            return false;
    }
    for (CachedIcon& icon : cached) {
        // The check above found this id in the map, so the lookup inserts nothing.
        Entry& entry = (icon.furniture ? furniture : products)[icon.id];
        entry.picture = std::make_shared<engine::Texture>(std::move(icon.image));
        entry.drawn = true;
        entry.pictured = true;
    }
    pending = 0;
    drawnAny = true;
    return true;
}

std::vector<CachedIcon> ProductIcons::DrawnPictures() const {
    std::vector<CachedIcon> pictures;
    for (const bool isFurniture : {false, true})
        for (const auto& [id, entry] : isFurniture ? furniture : products) {
            // A single icon without a real picture empties the whole result, so a partial set is
            // never handed out.
            if (!entry.pictured)
                return {};
            pictures.push_back({isFurniture, id, entry.picture->Pixels()});
        }
    return pictures;
}

}  // namespace game
