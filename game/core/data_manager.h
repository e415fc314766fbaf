// DataManager: owns the game's data while the store scene runs — the catalogs, the game
// state, the player's money, experience and selling prices — and writes the state to the
// save file when the application is paused or quits. It does all of its loading while it
// is being created, so IsLoaded is true before any other component of the scene starts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "game/core/catalog_loader.h"
#include "game/core/data_manager_services.h"
#include "game/core/game_data.h"
#include "lib/money/decimal.h"

namespace game {

class GameConfig;

class DataManager : public engine::Component {
public:
    // The live data manager, or null when none exists.
    static DataManager* Instance();

    DataManager() = default;
    // With what it reaches above itself [see DataManagerServices].
    explicit DataManager(DataManagerServices services) : services(std::move(services)) {}

    // --- lifecycle ---
    // Loads the catalogs and the game state (new or saved), then IsLoaded.
    void OnCreate() override;
    // Tells the player what start-up had to say (a damaged save), now that the HUD is up.
    void OnStart() override;
    // The debug controls, in developer mode only.
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // --- catalogs and state ---
    const ProductList& ProductDB() const { return productDB; }
    const FurnitureList& FurnitureDB() const { return furnitureDB; }
    const LicenseList& LicenseDB() const { return licenseDB; }
    // The box templates of "Boxes", by name.
    const BoxTemplateMap& BoxTemplates() const { return boxTemplates; }
    GameData& Data() { return data; }
    const GameData& Data() const { return data; }
    bool IsLoaded() const { return isLoaded; }

    // --- events ---
    engine::Event<> OnSave;                        // during a save, before the file is written
    engine::Event<money::Decimal> OnMoneyChanged;  // every assignment of PlayerMoney
    engine::Event<std::int32_t> OnPriceChanged;    // a selling price was stored [product id]
    engine::Event<float> OnExperienceGain;         // progress to the next level [0, 1)
    engine::Event<std::int32_t> OnLevelUp;         // once per level gained [new level]

    // --- money ---
    money::Decimal PlayerMoney() const { return data.PlayerMoney; }
    // Every change of the balance: raises OnMoneyChanged and books a rise as the day's
    // revenue, a fall as its spending. Any value is accepted; callers check affordability.
    void SetPlayerMoney(const money::Decimal& value);

    // --- catalog look-ups ---
    // The first product / furniture with that id, or null.
    std::shared_ptr<const Product> GetProductById(std::int32_t id) const;
    std::shared_ptr<const FurnitureRecord> GetFurnitureById(std::int32_t id) const;
    // Whether the running game may sell the product.
    bool IsLicensed(std::int32_t productId) const;

    // --- selling prices ---
    // Stores a selling price: updates the product's record if it has one (the given one
    // is then not kept), else appends the given one; raises OnPriceChanged. Null is ignored.
    void AddCustomProductPrice(std::shared_ptr<CustomPrice> customPrice);
    // The stored selling price [cents / 100], else the product's unit cost.
    money::Decimal GetCustomProductPrice(const Product& product) const;

    // --- experience ---
    // Adds experience, gaining as many levels as it pays for (each with its event,
    // message and sound), then raises OnExperienceGain.
    void AddExperience(std::int32_t amount);
    // Experience from the current level to the next: ceil(growth^(level − 1) × base) in
    // single precision [1 .. 2^31 − 1].
    std::int32_t CalculateExperienceForNextLevel() const;

    // --- loading and saving ---
    void LoadDatabases();
    void LoadGameData();
    // Writes the state to the save file; false (and an error in the log) when it was not
    // written. In a store (a saved store was handed in) nothing is written before the data
    // manager's first frame, when the store's pieces have not yet started to save themselves.
    bool SaveGameData();
    // Re-creates the saved furniture and boxes through the saved store it was handed.
    void RestoreSavedStore();

    // The save file's name in the data folder, without ".dat".
    static constexpr std::string_view SaveName = "GameData";

private:
    const GameConfig& Config() const;
    void StartNewGame();
    // Moves a save that cannot be read aside (or, failing that, stops saving over it).
    void KeepUnreadableSave(const std::string& why);
    void ContinueSavedGame();
    void FillMissingRecords();
    void ShowMessage(const std::string& text, float red, float green, float blue,
                     float seconds) const;

    DataManagerServices services;
    ProductList productDB;
    FurnitureList furnitureDB;
    LicenseList licenseDB;
    BoxTemplateMap boxTemplates;
    GameData data;
    bool isLoaded = false;
    // A damaged save that could not be moved aside: never write over it.
    bool savingBlocked = false;
    // Its first frame began: the store's pieces save themselves from now on.
    bool started = false;
    // Told to the player once the HUD is up.
    std::optional<std::string> pendingNotice;
};

}  // namespace game
