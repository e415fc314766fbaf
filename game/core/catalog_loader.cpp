/*
 * Turns the JSON assets of the four catalog folders into immutable shared records. Each Load
 * method walks one folder, hands every resource to its Read method and keeps what comes back. A
 * Read method goes through all the fields before it asks the reader to report, so one pass gathers
 * a record's errors instead of stopping at the first. Box templates must be loaded before products
 * and products before licences, because the later records hold pointers to the earlier ones.
 */
#include "game/core/catalog_loader.h"

#include <algorithm>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/platform/asset_reader.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"

namespace game {
namespace {

constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();
// Nothing in a store is bigger than this; a larger number is a typing slip [m].
constexpr float maxModelSide = 10.0f;

// The part of a resource's name after its folder: "Boxes/SmallBox" → "SmallBox".
std::string FileStem(const std::string& resourceName) {
    const auto slash = resourceName.rfind('/');
    // A name without a slash is already the stem and comes back whole.
    return slash == std::string::npos ? resourceName : resourceName.substr(slash + 1);
}

// Moves a nested object's errors to its owner, under the owner's field: "file: model: size: …".
void AdoptErrors(engine::AssetReader& owner, const std::string_view field,
                 const engine::AssetReader& nested) {
    // The nested reader must carry the owner's label, because its length plus two for ": " is cut
    // from each message before the owner adds its own. With the label "a.json", "a.json: size:
    // missing" loses 8 characters and "size: missing" is passed on under the field. A message
    // shorter than the cut would make substr throw.
    for (const std::string& error : nested.Errors())
        owner.Fail(field, error.substr(owner.Label().size() + 2));
}

glm::vec3 ReadSize(engine::AssetReader& reader, const std::string_view field) {
    // A missing field gets its own message and returns at once, or the zero size would also be
    // reported as out of range.
    if (!reader.Has(field)) {
        reader.Fail(field, "missing");
        return glm::vec3(0.0f);
    }
    const glm::vec3 size = reader.Vec3(field, glm::vec3(0.0f));
    for (int axis = 0; axis < 3; ++axis) {
        // The test is written as a negated range so that a NaN, for which both comparisons are
        // false, is refused too. The loop stops at the first bad axis to give one message per
        // field. The bad size is still returned; it is the recorded failure that drops the record.
        if (!(size[axis] > 0.0f && size[axis] <= maxModelSide)) {
            reader.Fail(field, "expected three lengths above 0 and up to 10 metres");
            break;
        }
    }
    return size;
}

Section ReadSection(engine::AssetReader& reader) {
    const std::string name = reader.String("section");
    const auto section = ParseSection(name);
    // Only a name that is present but unknown is reported here. General then stands in, so that
    // the fields after it are still read and checked.
    if (!section && reader.Has("section")) {
        reader.Fail("section",
                    "expected General, Shelf, Fridge, Freezer or Rack, not \"" + name + "\"");
    }
    return section.value_or(Section::General);
}

std::optional<ProductModel> ReadProductModel(engine::AssetReader& reader) {
    const nlohmann::json* object = reader.Object("model", true);
    if (!object)
        return std::nullopt;
    // The nested reader takes the owner's label, which AdoptErrors relies on to cut the messages
    // correctly.
    engine::AssetReader inner(reader.Label(), *object);
    ProductModel model;
    const std::string shape = inner.String("shape");
    if (const auto parsed = ParseProductShape(shape)) {
        model.shape = *parsed;
    } else if (inner.Has("shape")) {
        inner.Fail("shape", "expected Box, Carton, Bottle, Can, Jar, Bag, Tub or Tube, not \"" +
                                shape + "\"");
    }
    model.size = ReadSize(inner, "size");
    // The model's own colours are passed as the fallback values for the three colour fields.
    model.bodyColor = inner.Color("body", model.bodyColor);
    model.labelColor = inner.Color("label", model.labelColor);
    model.capColor = inner.Color("cap", model.capColor);
    AdoptErrors(reader, "model", inner);
    return model;
}

FurnitureModel ReadFurnitureModel(engine::AssetReader& reader) {
    FurnitureModel model;
    const nlohmann::json* object = reader.Object("model");
    // Furniture without a model object keeps the default model, where a product gets no model at
    // all.
    if (!object)
        return model;
    engine::AssetReader inner(reader.Label(), *object);
    const std::string shape = inner.String("shape");
    if (const auto parsed = ParseFurnitureShape(shape)) {
        model.shape = *parsed;
    } else if (inner.Has("shape")) {
        inner.Fail(
            "shape",
            "expected Shelving, Fridge, Freezer, Rack, Plant, Bench, Bin, Sign or Rug, not \"" +
                shape + "\"");
    }
    model.size = ReadSize(inner, "size");
    // Shelves may be left out and then count as 0; a number that is given is held to 0 to 12.
    model.shelves =
        static_cast<std::int32_t>(inner.Has("shelves") ? inner.Integer("shelves", 0, 12) : 0);
    model.bodyColor = inner.Color("body", model.bodyColor);
    model.accentColor = inner.Color("accent", model.accentColor);
    AdoptErrors(reader, "model", inner);
    return model;
}

template <class Record, class Id>
void ReportDuplicateIds(const std::vector<std::shared_ptr<const Record>>& records, const Id id,
                        const std::string_view what) {
    // The records need not be sorted for this check, but their order decides which one is named:
    // the first holder of an id passes and each later one is logged. Three records with id 7 give
    // two messages. None is removed; a search from the front simply never reaches the later ones.
    std::set<std::int32_t> seen;
    for (const auto& record : records) {
        if (!seen.insert(id(*record)).second) {
            engine::Log::Error(std::string(what) + " id " + std::to_string(id(*record)) +
                               " is used twice; " + record->Name() +
                               " is hidden behind the first one");
        }
    }
}

}  // namespace

std::optional<BoxTemplate> CatalogLoader::ReadBoxTemplate(const engine::JsonResource& resource) {
    engine::AssetReader reader(resource.file.string(), *resource.json);
    BoxTemplate box;
    // The name comes from the file and not from a field inside it, so renaming the asset changes
    // the key that products and saves use.
    box.name = FileStem(resource.name);
    box.colliderSize = ReadSize(reader, "colliderSize");
    box.color = reader.Color("color", box.color);
    if (!reader.Report())
        return std::nullopt;
    return box;
}

std::optional<Product> CatalogLoader::ReadProduct(const engine::JsonResource& resource,
                                                  const BoxTemplateMap& boxes) {
    engine::AssetReader reader(resource.file.string(), *resource.json);
    Product::Fields fields;
    fields.productId = static_cast<std::int32_t>(reader.Integer("productId", 1, int32Max));
    const std::string category = reader.String("category");
    if (const auto parsed = ParseCategory(category)) {
        fields.category = *parsed;
    } else if (reader.Has("category")) {
        reader.Fail("category", "no category named \"" + category + "\"");
    }
    fields.name = reader.String("name");
    fields.icon = reader.String("icon", "");
    // Product prices are read as 64-bit cents, while furniture prices must fit 32 bits.
    fields.priceInCents =
        reader.Integer("priceInCents", 0, std::numeric_limits<std::int64_t>::max());
    // An absent orderTime means 5; a given one may be 0 to 86400.
    fields.orderTime = static_cast<std::int32_t>(
        reader.Has("orderTime") ? reader.Integer("orderTime", 0, 86400) : 5);
    fields.section = ReadSection(reader);
    fields.model = ReadProductModel(reader);
    const std::string box = reader.String("box");
    if (const auto found = boxes.find(box); found != boxes.end()) {
        // The product shares the template held in the map, so it stays alive even after the map is
        // gone.
        fields.box = found->second;
    } else if (reader.Has("box")) {
        reader.Fail("box", "no box template named \"" + box + "\" in Boxes");
    }
    if (!reader.Report())
        return std::nullopt;
    return Product(std::move(fields));
}

std::optional<License> CatalogLoader::ReadLicense(const engine::JsonResource& resource,
                                                  const ProductList& products) {
    engine::AssetReader reader(resource.file.string(), *resource.json);
    License::Fields fields;
    fields.name = reader.String("name");
    fields.price = static_cast<std::int32_t>(reader.Integer("price", 0, int32Max));
    fields.level = static_cast<std::int32_t>(reader.Integer("level", 0, int32Max));
    fields.isOwnedByDefault = reader.Bool("isOwnedByDefault", false);
    if (const nlohmann::json* ids = reader.Array("products")) {
        for (const auto& id : *ids) {
            const auto found =
                std::find_if(products.begin(), products.end(), [&id](const auto& product) {
                    // The type check comes first because get would throw on a text id such as "7".
                    // Comparing in 64 bits keeps a too large id from wrapping onto a real product:
                    // 4294967297 cut to 32 bits would be 1.
                    return id.is_number_integer() && product->ProductID() == id.get<std::int64_t>();
                });
            if (found == products.end()) {
                // The rest of the licence still sells; only this entry is lost.
                engine::Log::Error(reader.Label() + ": products: no product with id " + id.dump());
                // This error goes straight to the log and not through the reader, so the Report
                // below does not drop the licence for it.
                continue;
            }
            // An id listed twice adds its product twice.
            fields.products.push_back(*found);
        }
    }
    if (!reader.Report())
        return std::nullopt;
    return License(std::move(fields));
}

std::optional<FurnitureRecord> CatalogLoader::ReadFurniture(const engine::JsonResource& resource) {
    engine::AssetReader reader(resource.file.string(), *resource.json);
    FurnitureRecord::Fields fields;
    fields.furnitureId = static_cast<std::int32_t>(reader.Integer("furnitureId", 1, int32Max));
    fields.name = reader.String("name");
    fields.icon = reader.String("icon", "");
    fields.priceInCents = static_cast<std::int32_t>(reader.Integer("priceInCents", 0, int32Max));
    fields.orderTime = static_cast<std::int32_t>(
        reader.Has("orderTime") ? reader.Integer("orderTime", 0, 86400) : 5);
    fields.section = ReadSection(reader);
    fields.model = ReadFurnitureModel(reader);
    if (!reader.Report())
        return std::nullopt;
    return FurnitureRecord(std::move(fields));
}

BoxTemplateMap CatalogLoader::LoadBoxTemplates() {
    BoxTemplateMap boxes;
    for (const auto& resource : engine::Resources::LoadJsonFolder("Boxes")) {
        if (auto box = ReadBoxTemplate(resource)) {
            // The name is copied first because the template is moved into the shared record before
            // emplace reads its key; a reference to box->name would then point at a moved-from
            // string. A name already in the map keeps its first template.
            const std::string name = box->name;
            boxes.emplace(name, std::make_shared<const BoxTemplate>(std::move(*box)));
        }
    }
    return boxes;
}

ProductList CatalogLoader::LoadProducts(const BoxTemplateMap& boxes) {
    ProductList products;
    for (const auto& resource : engine::Resources::LoadJsonFolder("Products")) {
        if (auto product = ReadProduct(resource, boxes)) {
            products.push_back(std::make_shared<const Product>(std::move(*product)));
        }
    }
    // The stable sort has to come before the duplicate check, so that among equal ids the earliest
    // file stays in front and the later ones are reported as hidden.
    std::stable_sort(products.begin(), products.end(),
                     [](const auto& a, const auto& b) { return a->ProductID() < b->ProductID(); });
    ReportDuplicateIds(
        products, [](const Product& p) { return p.ProductID(); }, "Product");
    return products;
}

LicenseList CatalogLoader::LoadLicenses(const ProductList& products) {
    LicenseList licenses;
    for (const auto& resource : engine::Resources::LoadJsonFolder("Licenses")) {
        if (auto license = ReadLicense(resource, products)) {
            licenses.push_back(std::make_shared<const License>(std::move(*license)));
        }
    }
    return licenses;
}

FurnitureList CatalogLoader::LoadFurniture() {
    FurnitureList furniture;
    for (const auto& resource : engine::Resources::LoadJsonFolder("Furnitures")) {
        if (auto record = ReadFurniture(resource)) {
            furniture.push_back(std::make_shared<const FurnitureRecord>(std::move(*record)));
        }
    }
    // Sorted and checked in the same order as the products, for the same reason: the earliest file
    // wins a shared id.
    std::stable_sort(furniture.begin(), furniture.end(), [](const auto& a, const auto& b) {
        return a->FurnitureID() < b->FurnitureID();
    });
    ReportDuplicateIds(
        furniture, [](const FurnitureRecord& f) { return f.FurnitureID(); }, "Furniture");
    return furniture;
}

}  // namespace game
