/*
 * Owns the running game's data and the catalog, from loading to saving. OnCreate loads the
 * databases and then either continues the save or starts a new game; OnStart marks the store as
 * ready to be saved. During play, changes of balance go through SetPlayerMoney, which also keeps
 * the day's totals, and experience through AddExperience. SaveGameData empties the lists of
 * furniture and boxes, raises OnSave so that the pieces fill them again, and writes the result.
 * Services that were not handed in are skipped or replaced by a line in the log.
 */
#include "game/core/data_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/input/input.h"
#include "engine/platform/folders.h"
#include "engine/platform/log.h"
#include "engine/scene/ref.h"
#include "game/core/damaged_save.h"
#include "game/core/dev_mode.h"
#include "game/core/game_config.h"
#include "game/core/game_data_initialize.h"
#include "game/core/save_system.h"
#include "game/localisation/language_control.h"
#include "lib/text/format.h"

namespace game {
namespace {

engine::Ref<DataManager> instance;

// How long the damaged-save notice stays on the message line [s]; it is long to read.
constexpr float damagedNoticeSeconds = 8.0f;

// Used only when no debug controls are handed in. Either the named button or its key, O for money
// and P for experience, counts as a press.
DebugPresses ReadDebugControls() {
    return {engine::Input::GetButtonDown("Debug Money") ||
                engine::Input::GetKeyDown(engine::KeyCode::O),
            engine::Input::GetButtonDown("Debug Experience") ||
                engine::Input::GetKeyDown(engine::KeyCode::P)};
}

// The products of the licences a new game owns from the start.
void AddDefaultLicences(const LicenseList& licenses, std::set<std::int32_t>& licensed) {
    // Products shared by two licences are entered once, as the target is a set. What it already
    // holds stays.
    for (const auto& license : licenses) {
        if (!license->IsOwnedByDefault())
            continue;
        for (const auto& product : license->Products())
            licensed.insert(product->ProductID());
    }
}

}  // namespace

DataManager* DataManager::Instance() {
    return instance.Get();
}

// ---------------------------------------------------------------- lifecycle

void DataManager::OnCreate() {
    // The instance is set first, so code reached during loading can already find the manager. The
    // databases come before the save because a new game, or a save without a licence set, takes
    // its default licences from them. isLoaded turns true only when both are done.
    instance = this;
    LoadDatabases();
    LoadGameData();
    isLoaded = true;
}

void DataManager::OnStart() {
    // Every piece of the store was made before the data manager, so all of them have
    // started (and write themselves when the game saves) by now.
    started = true;
    // The notice was prepared while loading in OnCreate and waits here until the store has
    // started. It is cleared once shown.
    if (!pendingNotice)
        return;
    ShowMessage(*pendingNotice, 1.0f, 1.0f, 1.0f, damagedNoticeSeconds);
    pendingNotice.reset();
}

void DataManager::OnUpdate() {
    if (!DevMode::Enabled())
        return;
    IDebugControls* controls = services.debugControls.Get();
    // Controls that are handed in replace the built-in reading; the two are not combined.
    const DebugPresses presses = controls ? controls->Read() : ReadDebugControls();
    if (presses.money) {
        // This goes through SetPlayerMoney, so the $1,000 also counts as revenue in the day's
        // summary.
        SetPlayerMoney(PlayerMoney() + money::Decimal(1000));
        engine::Log::Info("Added $1,000 to Player's money. REMOVE ON BUILD!");
    }
    if (presses.experience) {
        AddExperience(100);
        engine::Log::Info("Added 100 experience points. REMOVE ON BUILD!");
    }
}

void DataManager::OnApplicationPause(const bool paused) {
    // Coming back from a pause calls this with false and saves nothing.
    if (paused)
        (void)SaveGameData();
}

void DataManager::OnApplicationQuit() {
    (void)SaveGameData();
}

// ---------------------------------------------------------------- money

void DataManager::SetPlayerMoney(const money::Decimal& value) {
    // The old balance is needed after the overwrite to tell income from spending: going from 50 to
    // 30 adds 20 to TotalSpending, going from 30 to 50 adds 20 to TotalRevenues. An equal value
    // changes neither total but still raises the event.
    const money::Decimal old = data.PlayerMoney;
    data.PlayerMoney = value;

    // Raised when the new balance is stored but the day's totals are not yet updated, so a
    // listener must not expect the summary to include this change.
    OnMoneyChanged.Raise(value);

    if (!data.CurrentSummary)
        return;  // nothing loaded yet
    if (value > old) {
        data.CurrentSummary->TotalRevenues += value - old;
    } else if (value < old) {
        data.CurrentSummary->TotalSpending += old - value;
    }
}

// ---------------------------------------------------------------- look-ups

std::shared_ptr<const Product> DataManager::GetProductById(const std::int32_t id) const {
    // A search from the front: of several products with one id the first is returned, and an
    // unknown id gives null, which callers must check.
    const auto found = std::find_if(productDB.begin(), productDB.end(), [id](const auto& product) {
        return product->ProductID() == id;
    });
    return found == productDB.end() ? nullptr : *found;
}

std::shared_ptr<const FurnitureRecord> DataManager::GetFurnitureById(const std::int32_t id) const {
    const auto found =
        std::find_if(furnitureDB.begin(), furnitureDB.end(),
                     [id](const auto& furniture) { return furniture->FurnitureID() == id; });
    return found == furnitureDB.end() ? nullptr : *found;
}

bool DataManager::IsLicensed(const std::int32_t productId) const {
    // With no licence set at all, nothing counts as licensed.
    return data.LicensedProducts && data.LicensedProducts->contains(productId);
}

// ---------------------------------------------------------------- selling prices

void DataManager::AddCustomProductPrice(std::shared_ptr<CustomPrice> customPrice) {
    if (!customPrice)
        return;
    if (!data.CustomPrices)
        data.CustomPrices.emplace();
    auto& prices = *data.CustomPrices;
    // An entry that exists is changed in place, which keeps one price per product. Otherwise the
    // caller's own object is stored, so it is shared with the caller from then on. Null entries,
    // which a loaded list may contain, are passed over.
    const auto found =
        std::find_if(prices.begin(), prices.end(), [&customPrice](const auto& price) {
            return price && price->ProductId == customPrice->ProductId;
        });
    if (found != prices.end()) {
        (*found)->PriceInCents = customPrice->PriceInCents;
    } else {
        prices.push_back(customPrice);
    }

    // Raised for a new and for a changed price, even when the amount is the same as before.
    OnPriceChanged.Raise(customPrice->ProductId);
}

money::Decimal DataManager::GetCustomProductPrice(const Product& product) const {
    if (!data.CustomPrices)
        return product.Price();
    for (const auto& price : *data.CustomPrices) {
        if (price && price->ProductId == product.ProductID()) {
            // The division is done in Decimal because whole numbers would drop the cents: 1299
            // becomes 12.99, not 12.
            return money::Decimal::FromInt64(price->PriceInCents) / money::Decimal(100);
        }
    }
    return product.Price();
}

// ---------------------------------------------------------------- experience

std::int32_t DataManager::CalculateExperienceForNextLevel() const {
    const GameConfig& config = Config();
    // The cost is the base times the growth factor to the power of level minus one, rounded up.
    // With a base of 100 and a factor of 1.5, level 1 costs 100, level 2 costs 150 and level 3
    // costs 225. The test for at least 1 is negated so that a NaN also ends up as 1.
    const auto power = static_cast<float>(std::pow(static_cast<double>(config.GrowthFactor()),
                                                   static_cast<double>(data.CurrentLevel) - 1.0));
    const float needed = std::ceil(power * static_cast<float>(config.BaseExperience()));
    // A level read from an odd save can put the curve out of range either way; never let a
    // level cost nothing (endless level-ups) or more than an int holds.
    if (!(needed >= 1.0f))
        return 1;
    // The limit is 2 to the power of 31, since a float cannot hold the largest int exactly.
    // Converting a float at or above it to an int would be undefined.
    if (needed >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(needed);
}

void DataManager::AddExperience(const std::int32_t amount) {
    // Added in 64 bits and then clamped, so a huge gain stops at the int limits instead of
    // overflowing. A negative amount can take the experience below zero, but no level is lost.
    const std::int64_t total = std::int64_t{data.CurrentExperience} + amount;
    data.CurrentExperience = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        total, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));

    std::int32_t needed = CalculateExperienceForNextLevel();
    // One gain can pass several levels, and the rest carries over. With costs of 100 and 150, a
    // total of 290 at level 1 leaves 190 at level 2 and then 40 at level 3, raising OnLevelUp
    // twice. The loop ends because each level costs at least 1, and the level check keeps the
    // counter from overflowing.
    while (data.CurrentExperience >= needed &&
           data.CurrentLevel < std::numeric_limits<std::int32_t>::max()) {
        data.CurrentLevel += 1;
        data.CurrentExperience -= needed;
        OnLevelUp.Raise(data.CurrentLevel);
        ShowMessage(LanguageControl::CheckLanguage("Seviye Atlandı!", "Level Up!"), 1.0f,
                    0.92156863f, 0.015686275f, 2.0f);
        if (ISoundPlayer* sounds = services.sounds.Get()) {
            sounds->PlaySFX(AudioID::LevelUp);
        } else {
            engine::Log::Info("Sound: LevelUp");
        }
        // The cost belongs to the level just reached; the old one would give wrong level-ups and a
        // wrong fraction below.
        needed = CalculateExperienceForNextLevel();
    }

    // Sends the progress towards the next level as a fraction: 40 of 225 is about 0.18. The cost
    // is never below 1, so there is no division by zero.
    OnExperienceGain.Raise(static_cast<float>(data.CurrentExperience) / static_cast<float>(needed));
}

// ---------------------------------------------------------------- loading

void DataManager::LoadDatabases() {
    // Products look up their box templates and licences look up their products, so this order
    // matters; furniture depends on neither.
    boxTemplates = CatalogLoader::LoadBoxTemplates();
    productDB = CatalogLoader::LoadProducts(boxTemplates);
    furnitureDB = CatalogLoader::LoadFurniture();
    licenseDB = CatalogLoader::LoadLicenses(productDB);
}

void DataManager::LoadGameData() {
    LoadResult loaded = SaveSystem::LoadData(SaveName, engine::Folders::DataFolder());
    switch (loaded.status) {
        case LoadResult::Status::Loaded:
            data = std::move(*loaded.data);
            ContinueSavedGame();
            return;
        case LoadResult::Status::NoFile:
            StartNewGame();
            return;
        case LoadResult::Status::Error:
            // The unreadable file is dealt with before the new game begins, so that no later save
            // can replace it unnoticed. The data is then reset, and the new game starts from a
            // blank record.
            KeepUnreadableSave(loaded.message);
            data = GameData();
            StartNewGame();
            return;
    }
}

void DataManager::KeepUnreadableSave(const std::string& why) {
    const std::filesystem::path file =
        engine::Folders::DataFolder() / (std::string(SaveName) + ".dat");
    // The outcome decides whether this session may save. If the file was moved, its name is free
    // and saving works as usual. If not, savingBlocked makes SaveGameData refuse to write. Either
    // way a notice is left for OnStart to show.
    const KeepAsideResult kept = DamagedSave::KeepAside(file, std::chrono::system_clock::now());
    if (kept.ok) {
        engine::Log::Error("The saved game could not be read (" + why + "); it was kept as " +
                           kept.keptAs.string() + " and a new game starts");
        // The player is shown the bare file name, while the log has the full path.
        pendingNotice = text::Format(
            LanguageControl::CheckLanguage(
                "Kayıtlı oyun okunamadı, yeni bir oyun başladı. Eski kayıt {0} adıyla saklandı.",
                "The saved game could not be read, so a new game has started. The old save was "
                "kept as {0}."),
            kept.keptAs.filename().string());
    } else {
        // Saving now would write over the only copy of the player's store.
        savingBlocked = true;
        engine::Log::Error("The saved game could not be read (" + why + ") nor moved aside (" +
                           kept.error + "); a new game starts and will not be saved over it");
        pendingNotice = LanguageControl::CheckLanguage(
            "Kayıtlı oyun okunamadı. Yeni oyun, eski kaydın üzerine yazmamak için kaydedilmeyecek.",
            "The saved game could not be read. This new game will not be saved, so that the old "
            "save stays as it is.");
    }
}

void DataManager::StartNewGame() {
    // InitializeNewGame must leave a licence set in the data, because the next line dereferences
    // it without a check.
    InitializeNewGame(data, Config());
    AddDefaultLicences(licenseDB, *data.LicensedProducts);
}

void DataManager::ContinueSavedGame() {
    // Missing records are filled first, since the store is restored from them and SetPlayerMoney
    // needs a summary to count the refunds.
    FillMissingRecords();
    RestoreSavedStore();

    // Both stored amounts are paid back into the balance and count as revenue: with 100 in hand,
    // 30 pending and 5 unpaid, the player continues with 135. Each field is zeroed after its
    // payment, or the next save would keep it and the next load would pay it again.
    SetPlayerMoney(PlayerMoney() + data.PendingOrdersValue);
    data.PendingOrdersValue = money::Decimal();

    SetPlayerMoney(PlayerMoney() + data.UnpaidProductsValue);
    data.UnpaidProductsValue = money::Decimal();
}

// A save can hold null where the game always keeps a record (a file written by another
// tool); the game would otherwise fall over the first time it touched one.
void DataManager::FillMissingRecords() {
    if (!data.SavedFurnitures)
        data.SavedFurnitures.emplace();
    if (!data.SavedBoxes)
        data.SavedBoxes.emplace();
    if (!data.CustomPrices)
        data.CustomPrices.emplace();
    // Only a set that is absent is replaced; one that is present but empty is kept as it is.
    if (!data.LicensedProducts) {
        // With no licence at all the player could order nothing, ever.
        engine::Log::Warning(
            "The saved game has no licence set; the new game's default licences are given back");
        AddDefaultLicences(licenseDB, data.LicensedProducts.emplace());
    }
    if (!data.CurrentSummary) {
        engine::Log::Warning(
            "The saved game has no day summary; a new one starts from the current balance");
        // Built from the balance before the pending and unpaid amounts are paid back, so those
        // then show up as the new day's revenue.
        data.CurrentSummary = std::make_shared<SummaryData>(data.PlayerMoney);
    }
}

void DataManager::RestoreSavedStore() {
    if (ISavedStore* store = services.savedStore.Get()) {
        store->Restore(*this);
    } else {
        engine::Log::Info(
            "No saved store was handed in; the saved furniture and boxes stay in the save");
    }
}

// ---------------------------------------------------------------- saving

bool DataManager::SaveGameData() {
    // Quitting or losing focus before the store's first frame would write a store whose
    // pieces had not yet started to save themselves: an empty one, over the player's.
    if (services.savedStore && !started) {
        engine::Log::Info("The store has not started yet; the save on disk stays as it is");
        return false;
    }
    // Both lists start empty because the pieces of the store add themselves during OnSave; entries
    // left from the last load or save would be written a second time.
    data.SavedFurnitures.emplace();
    data.SavedBoxes.emplace();
    // Without a clock the minutes keep the value they had.
    if (const IGameClock* clock = services.clock.Get())
        data.TotalMinutes = clock->TotalMinutes();

    // This must stand between emptying the lists and writing the file, as it is the moment at
    // which listeners put their state into the data.
    OnSave.Raise();

    // Checked after OnSave, so the listeners run even when nothing is written to disk.
    if (savingBlocked) {
        engine::Log::Error(
            "The game is not saved: the damaged save it would replace could not be kept");
        return false;
    }
    const std::filesystem::path folder = engine::Folders::DataFolder();
    // A first run has no data folder yet; should this fail, the save below says why.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const SaveResult saved = SaveSystem::SaveData(data, SaveName, folder);
    if (!saved.ok) {
        engine::Log::Error("The game could not be saved: " + saved.message);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- helpers

const GameConfig& DataManager::Config() const {
    // Without the asset (its error is in the log) the game still runs, on the defaults.
    static const GameConfig defaults;
    // The instance is asked for on each call, so a config that appears later is picked up. The
    // defaults are static because a reference to them is returned and must outlive the call.
    const GameConfig* config = GameConfig::Instance();
    return config ? *config : defaults;
}

void DataManager::ShowMessage(const std::string& text, const float red, const float green,
                              const float blue, const float seconds) const {
    // Without a message line the text goes to the log, and its colour and duration are dropped.
    if (IMessageLine* line = services.messages.Get()) {
        line->ShowMessage(text, glm::vec4(red, green, blue, 1.0f), seconds);
    } else {
        engine::Log::Info("Message: " + text);
    }
}

}  // namespace game
