/*
 * Turns a creative id and a card number into the words, price and colour of a card. PromotionFor
 * picks a builder by id; the builder takes one item from the live catalog or scene, wrapping the
 * number round the list's length. A builder with nothing to offer returns no value, and the
 * promotion of the game itself takes its place. Texts are made in the language in force at the
 * call, so a finished promotion does not follow a later language change.
 */
#include "game/services/house_ad_promotion.h"

#include "engine/scene/scene.h"
#include "game/core/data_manager.h"
#include "game/core/expansion.h"
#include "game/core/license.h"
#include "game/core/product.h"
#include "game/localisation/language_control.h"
#include "lib/text/format.h"

namespace game {
namespace {

constexpr glm::vec4 productColor{0.96f, 0.55f, 0.13f, 1.0f};
constexpr glm::vec4 licenseColor{0.0f, 0.643f, 1.0f, 1.0f};
constexpr glm::vec4 expansionColor{0.20f, 0.80f, 0.36f, 1.0f};
constexpr glm::vec4 gameColor{0.85f, 0.25f, 0.45f, 1.0f};

std::string Tag(const char* turkish, const char* english) {
    return LanguageControl::CheckLanguage(std::string("REKLAM • ") + turkish,
                                          std::string("AD • ") + english);
}

// Needs no catalog and no scene, which makes it usable as the fallback. Its empty price tells the
// card to draw no price badge.
HouseAdPromotion GamePromotion() {
    return {
        Tag("QUORVANE", "QUORVANE"),
        LanguageControl::CheckLanguage("Kendi marketini yönet!", "Run your own supermarket!"),
        LanguageControl::CheckLanguage(
            "Rafları doldur, fiyatları belirle, müşterilerini mutlu et. Her gün yeni bir fırsat.",
            "Fill the shelves, set the prices, keep your customers happy. Every day a new chance."),
        "", gameColor};
}

std::optional<HouseAdPromotion> ProductPromotion(const int n) {
    const DataManager* data = DataManager::Instance();
    // The empty test also protects the remainder below, which would otherwise divide by zero.
    if (!data || data->ProductDB().empty())
        return std::nullopt;
    // The remainder makes the numbers go round: with 3 products, cards 0, 1, 2, 3 and 4 show items
    // 0, 1, 2, 0 and 1.
    const Product& product =
        *data->ProductDB()[static_cast<std::size_t>(n) % data->ProductDB().size()];
    return HouseAdPromotion{
        Tag("YENİ ÜRÜN", "NEW PRODUCT"),
        LanguageControl::CheckLanguage(product.Name() + " şimdi raflarda!",
                                       product.Name() + " is on the shelves!"),
        LanguageControl::CheckLanguage(
            "Müşterilerin onu arıyor. Bilgisayardan sipariş ver, rafına koy, kazancını gör.",
            "Your customers are asking for it. Order it on the computer, shelve it, watch it "
            "sell."),
        text::Format("${0:N2}", product.MarketPrice()), productColor};
}

std::optional<HouseAdPromotion> LicensePromotion(const int n) {
    const DataManager* data = DataManager::Instance();
    if (!data)
        return std::nullopt;
    // The licences a store starts with cost nothing: nothing to promote.
    std::vector<const License*> forSale;
    // The paid licences are gathered first so that the number goes round them alone. With five
    // licences of which two are free, card 4 takes index 4 % 3 = 1 of the paid ones. Null entries
    // are left out too.
    for (const std::shared_ptr<const License>& license : data->LicenseDB()) {
        // The list holds plain pointers; the database keeps ownership, and the pointers are used
        // only within this call.
        if (license && license->Price() > 0)
            forSale.push_back(license.get());
    }
    if (forSale.empty())
        return std::nullopt;
    const License& license = *forSale[static_cast<std::size_t>(n) % forSale.size()];
    return HouseAdPromotion{
        Tag("LİSANS", "LICENCE"),
        LanguageControl::CheckLanguage(license.Name() + " lisansı", license.Name() + " licence"),
        LanguageControl::CheckLanguage(
            "Yeni ürünler satmak için lisansı mağaza bilgisayarından al.",
            "Buy the licence on the store computer and sell new products."),
        text::Format("${0:N2}", money::Decimal(license.Price())), licenseColor};
}

std::optional<HouseAdPromotion> ExpansionPromotion(const int n) {
    // Expansions are objects in the scene, not catalog data, so a current scene is needed before
    // the search.
    if (!engine::Scene::Exists())
        return std::nullopt;
    const std::vector<Expansion*> expansions =
        engine::Scene::Current().FindObjectsOfType<Expansion>(true);
    if (expansions.empty())
        return std::nullopt;
    // The list is searched afresh for each card, so the same number can give another expansion
    // after a scene change.
    const Expansion& expansion = *expansions[static_cast<std::size_t>(n) % expansions.size()];
    return HouseAdPromotion{
        Tag("GENİŞLETME", "EXPANSION"),
        LanguageControl::CheckLanguage("Mağazanı büyüt: " + expansion.Name(),
                                       "Grow your store: " + expansion.Name()),
        LanguageControl::CheckLanguage("Daha çok raf, daha çok müşteri, daha çok kazanç.",
                                       "More shelves, more customers, more takings."),
        text::Format("${0:N2}", money::Decimal(expansion.UnlockPrice())), expansionColor};
}

}  // namespace

// These texts must match the comparisons in PromotionFor exactly. A misspelt one would raise no
// error; its cards would just promote the game.
std::vector<std::string> HouseAdCreatives() {
    return {"promotion-products", "promotion-licenses", "promotion-expansions", "promotion-game"};
}

HouseAdPromotion PromotionFor(const std::string_view creativeId, const int cardNumber) {
    std::optional<HouseAdPromotion> promotion;
    if (creativeId == "promotion-products")
        promotion = ProductPromotion(cardNumber);
    else if (creativeId == "promotion-licenses")
        promotion = LicensePromotion(cardNumber);
    else if (creativeId == "promotion-expansions")
        promotion = ExpansionPromotion(cardNumber);
    // "promotion-game" has no branch of its own and arrives here without a value, as does an
    // unknown id or a kind with nothing to show. The caller therefore gets a filled promotion in
    // each of these cases.
    return promotion.value_or(GamePromotion());
}

}  // namespace game
