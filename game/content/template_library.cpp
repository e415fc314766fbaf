/*
 * Loads the catalog, builds its templates and meshes up front in the constructor, and then answers
 * lookups by id or name. Products come first, as their label atlas must be drawn before the item
 * and box label meshes can take their cells from it. Box, furniture and trash can templates share
 * one hooks object, so a behaviour added after construction still reaches them. Icons stand apart:
 * they are made on first use, then restored from the cache or drawn a few per call through
 * DrawIcons.
 */
#include "game/content/template_library.h"

#include <chrono>
#include <memory>
#include <set>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/text/font_locator.h"
#include "game/content/box_templates.h"
#include "game/content/customer_template.h"
#include "game/content/furniture_templates.h"
#include "game/content/humanoid_look.h"
#include "game/content/icon_cache.h"
#include "game/content/item_meshes.h"
#include "game/content/item_models.h"
#include "game/content/label_atlas.h"
#include "game/content/trash_can_template.h"
#include "game/core/game_config.h"
#include "lib/text/format.h"

namespace game {
namespace {

// The holder is a pointer rather than the library itself, so that ResetInstance can empty it and
// Instance can fill it again.
std::unique_ptr<TemplateLibrary>& Shared() {
    static std::unique_ptr<TemplateLibrary> library;
    return library;
}

// Every product's label, in the order given: its name, its label colour as the band and its
// cap colour as the brand's.
LabelAtlas DrawLabels(const std::vector<const Product*>& products) {
    std::vector<LabelDesign> designs;
    designs.reserve(products.size());
    for (const Product* product : products) {
        LabelDesign design{product->Name()};
        // A product without a model keeps the design's default colours but still gets an entry, so
        // design i goes on matching product i.
        if (const auto& model = product->Model()) {
            design.band = model->labelColor;
            design.brand = model->capColor;
        }
        designs.push_back(std::move(design));
    }
    const std::shared_ptr<engine::Font> font = engine::GameFont(engine::FontWeight::Bold);
    return LabelAtlas::Draw(designs, font.get());
}

}  // namespace

TemplateCatalog TemplateCatalog::Load() {
    TemplateCatalog catalog;
    catalog.boxes = CatalogLoader::LoadBoxTemplates();
    // Products are loaded against the box templates, so the boxes have to be there first.
    catalog.products = CatalogLoader::LoadProducts(catalog.boxes);
    catalog.furniture = CatalogLoader::LoadFurniture();
    // Without a configuration the layers stay at their defaults, all 0.
    if (const GameConfig* config = GameConfig::Instance())
        catalog.layers = TemplateLayers::From(*config);
    return catalog;
}

// The body must read the catalog member, not source, which has been moved from by then.
TemplateLibrary::TemplateLibrary(TemplateCatalog source)
    : catalog(std::move(source)),
      materials(TemplateMaterials::Make()),
      hooks(std::make_shared<TemplateHooks>()) {
    // A product of an id seen before keeps the first one's model, as the catalog does.
    std::vector<const Product*> firsts;
    std::set<std::int32_t> seen;
    for (const auto& product : catalog.products)
        if (seen.insert(product->ProductID()).second)
            firsts.push_back(product.get());
    // Cell i of the atlas belongs to firsts[i], so the list must keep its order from here to the
    // end of the loop.
    const LabelAtlas labels = DrawLabels(firsts);
    materials.labels->SetMainTexture(std::make_shared<const engine::Texture>(labels.Pixels()));
    for (std::size_t i = 0; i < firsts.size(); ++i) {
        const Product& product = *firsts[i];
        const ItemPrint print{labels.Cell(i), labels.PlainUv()};
        // A product without a model gets a null mesh, yet still an item template and a mesh entry;
        // ItemMesh then returns null just as for an unknown id.
        engine::MeshPtr mesh = product.Model() ? MakeItemMesh(*product.Model(), print) : nullptr;
        // The template takes the mesh before the next line moves it away; swapping the two would
        // hand over an empty pointer.
        items.emplace(product.ProductID(), MakeItemTemplate(product, mesh, materials));
        itemMeshes.emplace(product.ProductID(), std::move(mesh));
        if (print.cell.Valid())
            boxLabels.emplace(product.ProductID(), MakeBoxLabelMesh(print.cell));
    }
    for (const auto& [name, record] : catalog.boxes)
        boxes.emplace(name, MakeBoxTemplate(record, materials, catalog.layers, hooks));
    for (const auto& record : catalog.furniture) {
        // Checking first spares building a template that emplace would throw away; the first
        // record of an id wins.
        if (furniture.count(record->FurnitureID()) == 0) {
            furniture.emplace(record->FurnitureID(),
                              MakeFurnitureTemplate(record, materials, catalog.layers, hooks));
        }
    }
    trashCan = MakeTrashCanTemplate(materials, hooks);
    for (const HumanoidLook& look : CustomerLooks())
        customers.push_back(MakeCustomerTemplate(look, materials.opaque, materials.contactShadow));
    cashier = MakeCashierTemplate(CashierLook(), materials.opaque, materials.contactShadow);
}

TemplateLibrary& TemplateLibrary::Instance() {
    std::unique_ptr<TemplateLibrary>& library = Shared();
    // If loading or building throws, the holder stays empty and the next call tries again.
    if (!library)
        library = std::make_unique<TemplateLibrary>(TemplateCatalog::Load());
    return *library;
}

void TemplateLibrary::ResetInstance() {
    // References from Instance() and template pointers from the lookups end here; nothing may use
    // them afterwards.
    Shared().reset();
}

const engine::Template* TemplateLibrary::ItemModel(const std::int32_t productId) const {
    const auto found = items.find(productId);
    // Points into the map, whose nodes stay put and which only the constructor fills, so the
    // pointer holds as long as the library.
    return found == items.end() ? nullptr : &found->second;
}

engine::MeshPtr TemplateLibrary::BoxLabel(const std::int32_t productId) const {
    const auto found = boxLabels.find(productId);
    return found == boxLabels.end() ? nullptr : found->second;
}

engine::MeshPtr TemplateLibrary::ItemMesh(const std::int32_t productId) const {
    const auto found = itemMeshes.find(productId);
    return found == itemMeshes.end() ? nullptr : found->second;
}

const engine::Template* TemplateLibrary::Box(const std::string_view name) const {
    const auto found = boxes.find(name);
    return found == boxes.end() ? nullptr : &found->second;
}

const engine::Template* TemplateLibrary::Furniture(const std::int32_t furnitureId) const {
    const auto found = furniture.find(furnitureId);
    return found == furniture.end() ? nullptr : &found->second;
}

const ProductIcons& TemplateLibrary::Icons() const {
    // The member is mutable so that this const getter can build the icons on demand; DrawIcons
    // does the same, whichever is called first.
    if (!icons)
        icons.emplace(*this);
    return *icons;
}

std::size_t TemplateLibrary::DrawIcons(engine::Renderer& renderer, engine::Scene& scene,
                                       const std::size_t most) {
    if (!icons)
        icons.emplace(*this);
    // Pictures kept from an earlier start of the same catalog need no drawing.
    if (!iconCacheRead && renderer.Backend().Draws()) {
        // Set before the attempt, so a missing or unusable cache is tried once and not on each
        // call. A backend that does not draw leaves the flag alone.
        iconCacheRead = true;
        const auto start = std::chrono::steady_clock::now();
        if (auto cached = ReadIconCache(IconCachePath(icons->Digest()));
            cached && icons->Restore(std::move(*cached))) {
            // Restored pictures count as reported, which keeps the block below from logging them
            // as drawn and writing the same cache again.
            iconsReported = true;
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            // Adding 0.5 before the cast rounds to the nearest millisecond: 0.0126 s gives 13.1,
            // logged as 13.
            engine::Log::Info(text::Format("Icons: {0} read from the cache in {1} ms",
                                           icons->Count(),
                                           static_cast<int>(spent.count() * 1000.0 + 0.5)));
        }
    }
    const std::size_t left = icons->DrawPending(renderer, scene, most);
    // Nothing left is not enough by itself, since a headless run also returns 0 without having
    // drawn anything. The flag lets the report and the cache write happen once.
    if (left == 0 && icons->Drawn() && !iconsReported) {
        iconsReported = true;
        engine::Log::Info(text::Format("Icons: {0} drawn in {1} ms", icons->Count(),
                                       static_cast<int>(icons->BuildSeconds() * 1000.0 + 0.5)));
        if (std::vector<CachedIcon> drawn = icons->DrawnPictures(); !drawn.empty())
            WriteIconCache(IconCachePath(icons->Digest()), drawn);
    }
    return left;
}

}  // namespace game
