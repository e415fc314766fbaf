// The store manager's sales to the player: licences, expansion rooms, the cashier and the
// cleaner. Every payment goes through the data manager's balance, which books it as the
// day's spending.
#include <algorithm>
#include <optional>
#include <set>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/checkout/checkout_counter.h"
#include "game/core/data_manager.h"
#include "game/core/expansion.h"
#include "game/core/game_colors.h"
#include "game/core/game_config.h"
#include "game/core/license.h"
#include "game/core/product.h"
#include "game/localisation/language_control.h"
#include "game/player/box.h"
#include "game/services/audio_manager.h"
#include "game/store/store_manager.h"

namespace game {
namespace {

constexpr float messageSeconds = 2.0f;

std::string NotEnoughMoney() {
    return LanguageControl::CheckLanguage("Yeterli paran yok!", "You don't have enough money!");
}

}  // namespace

// Asking has a side effect: a refusal is shown on the message line in the refusal colour, so
// callers simply return. A missing data manager also counts as a refusal. The comparison includes
// equality, so a price of 50 passes with a balance of exactly 50.
bool StoreManager::CanAfford(const std::int32_t price) const {
    const DataManager* data = DataManager::Instance();
    if (data && data->PlayerMoney() >= money::Decimal(price))
        return true;
    Tell(NotEnoughMoney(), GameColors::refusal);
    return false;
}

// Subtracts without looking at the balance, so the callers here first pass the same price to
// CanAfford. Without a data manager nothing is charged.
void StoreManager::Pay(const std::int32_t price) const {
    if (DataManager* data = DataManager::Instance())
        data->SetPlayerMoney(data->PlayerMoney() - money::Decimal(price));
}

void StoreManager::Tell(const std::string& text, const std::optional<glm::vec4> color) const {
    if (IMessageLine* line = setup.messages.Get())
        line->ShowMessage(text, color, messageSeconds);
}

void StoreManager::Play(const AudioID id) const {
    if (AudioManager* audio = setup.audio.Get())
        audio->PlaySFX(id);
}

// Matches by address, not by content. A reference whose room is gone yields null and so can never
// match. Callers must test for -1 before comparing the result with the expansion level.
std::int32_t StoreManager::IndexOf(const Expansion& expansion) const {
    const auto at =
        std::find_if(setup.expansions.begin(), setup.expansions.end(),
                     [&](const engine::Ref<Expansion>& ref) { return ref.Get() == &expansion; });
    return at == setup.expansions.end() ? -1
                                        : static_cast<std::int32_t>(at - setup.expansions.begin());
}

bool StoreManager::PurchaseLicense(const License& license) {
    DataManager* data = DataManager::Instance();
    if (!data || !CanAfford(license.Price()))
        return false;
    // This is a reference into the game data, so the inserts below change the saved state
    // directly. The set may not exist yet and is then created empty; an id that is already in it
    // stays there once.
    std::optional<std::set<std::int32_t>>& licensed = data->Data().LicensedProducts;
    if (!licensed)
        licensed.emplace();
    for (const std::shared_ptr<const Product>& product : license.Products())
        if (product)
            licensed->insert(product->ProductID());
    // The product ids and the payment are both in place before the event is raised, so a listener
    // reads the new licences and the new balance.
    Pay(license.Price());
    OnLicensePurchased.Raise(license);
    Play(AudioID::Kaching);
    return true;
}

// The expansion level is the number of rooms bought, and rooms are bought in list order. At level
// 2 the rooms at index 0 and 1 are purchased and the one at index 2 is the current offer. A room
// outside the list gets -1 and is neither.
bool StoreManager::IsExpansionPurchased(const Expansion& expansion) const {
    const DataManager* data = DataManager::Instance();
    const std::int32_t index = IndexOf(expansion);
    return data && index >= 0 && index < data->Data().ExpansionLevel;
}

bool StoreManager::IsCurrentExpansion(const Expansion& expansion) const {
    const DataManager* data = DataManager::Instance();
    const std::int32_t index = IndexOf(expansion);
    return data && index >= 0 && index == data->Data().ExpansionLevel;
}

bool StoreManager::PurchaseExpansion() {
    DataManager* data = DataManager::Instance();
    if (!data)
        return false;
    // Held by reference: the increment below writes straight into the game data.
    std::int32_t& level = data->Data().ExpansionLevel;
    // The level doubles as the index of the next room. With three rooms, levels 0 to 2 pick one
    // and level 3 gives null, as does a room that no longer exists.
    Expansion* expansion = level >= 0 && level < static_cast<std::int32_t>(setup.expansions.size())
                               ? setup.expansions[static_cast<std::size_t>(level)].Get()
                               : nullptr;
    if (!expansion) {
        // The listing offers only the next room; nothing is left to sell.
        engine::Log::Error("No expansion room is left to buy");
        return false;
    }
    if (!CanAfford(expansion->UnlockPrice()))
        return false;
    // The room is marked purchased before the navigation surface is updated, so that the update
    // can take it in. Listeners come after both and receive the raised level: buying the first
    // room reports 1.
    expansion->SetPurchasedState(true);
    level += 1;
    Pay(expansion->UnlockPrice());
    UpdateNavMeshSurface();
    OnExpansionPurchased.Raise(level);
    Play(AudioID::Kaching);
    Play(AudioID::Construction);
    return true;
}

void StoreManager::HireCashier() {
    CheckoutCounter* counter = setup.checkoutCounter.Get();
    if (counter && counter->HasCashier()) {
        Tell(LanguageControl::CheckLanguage("Bir kasiyer işe alındı bile",
                                            "A cashier is already hired."));
        return;
    }
    const GameConfig* config = GameConfig::Instance();
    const std::int32_t cost = config ? config->CashierCost() : 0;
    // The counter is tested first, so without one there is neither a charge nor a message about
    // money.
    if (!counter || !CanAfford(cost))
        return;
    Pay(cost);
    counter->SetHasCashier(true);
    Tell(LanguageControl::CheckLanguage("Kasiyer başarıyla işe alındı!",
                                        "Cashier hired successfully!"));
    Play(AudioID::Kaching);
}

void StoreManager::HireCleaner() {
    std::vector<Box*> empty = GetScene().FindObjectsOfType<Box>();
    // Only boxes with a quantity of 0 stay in the list; the search covers the scene and does not
    // look at where a box stands.
    std::erase_if(empty, [](const Box* box) { return box->Quantity() != 0; });
    if (empty.empty()) {
        Tell(LanguageControl::CheckLanguage("Mağazanız zaten temiz!",
                                            "Your store is already clean."));
        return;
    }
    const GameConfig* config = GameConfig::Instance();
    const std::int32_t cost = config ? config->CleanerCost() : 0;
    if (!CanAfford(cost))
        return;
    // One flat fee covers the whole list, whether it holds one box or twenty. It is taken only
    // after the list is known not to be empty and the balance suffices.
    Pay(cost);
    for (Box* box : empty)
        GetScene().Destroy(box->GetSceneObject());
    Tell(LanguageControl::CheckLanguage("Temizlikçi başarıyla işe alındı!",
                                        "Cleaner hired successfully!"));
    Play(AudioID::Kaching);
}

}  // namespace game
