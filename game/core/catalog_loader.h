// CatalogLoader: reads the designer's catalog from the assets — box templates ("Boxes"),
// products ("Products"), licences ("Licenses") and furniture ("Furnitures"). A record
// with a bad field is an error in the log naming its file and field, and is left out;
// the rest of the catalog still loads.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/box_template.h"
#include "game/core/furniture_record.h"
#include "game/core/license.h"
#include "game/core/product.h"

namespace engine {
struct JsonResource;
}  // namespace engine

namespace game {

using ProductList = std::vector<std::shared_ptr<const Product>>;
using FurnitureList = std::vector<std::shared_ptr<const FurnitureRecord>>;
using LicenseList = std::vector<std::shared_ptr<const License>>;
// Box templates by name (the asset's file name, which saves store).
using BoxTemplateMap = std::map<std::string, std::shared_ptr<const BoxTemplate>, std::less<>>;

class CatalogLoader {
public:
    static BoxTemplateMap LoadBoxTemplates();
    // Sorted by ProductID, keeping file order among equal ids (an error in the log).
    static ProductList LoadProducts(const BoxTemplateMap& boxes);
    // In file order; a product id the catalog lacks is an error and left out of the licence.
    static LicenseList LoadLicenses(const ProductList& products);
    // Sorted by FurnitureID, keeping file order among equal ids (an error in the log).
    static FurnitureList LoadFurniture();

    // One record from one asset; nothing (and the errors in the log) when it is bad.
    static std::optional<BoxTemplate> ReadBoxTemplate(const engine::JsonResource& resource);
    static std::optional<Product> ReadProduct(const engine::JsonResource& resource,
                                              const BoxTemplateMap& boxes);
    static std::optional<License> ReadLicense(const engine::JsonResource& resource,
                                              const ProductList& products);
    static std::optional<FurnitureRecord> ReadFurniture(const engine::JsonResource& resource);
};

}  // namespace game
