// StoreManager: runs the store's working day. Once the data manager has loaded it opens
// the bought expansion rooms, builds the navigation surface and, in opening hours, starts
// spawning customers at random intervals while the sign is open, the store is below its
// capacity and a shelving unit is free. It keeps the registry of units free for customers,
// the checkout line, leads customers through the checkout and out, and at save time books
// what customers carry as unpaid goods, credited back at the next start. It sells the
// player licences, the expansion rooms in list order, a cashier for the day and the
// cleaner, each paid from the balance (a balance equal to the price buys). When the opening
// hours are over it closes the day: the clock stops, spawning ends, customers finish and
// leave, a hired cashier goes home and the summary screen shows the day; then the night
// is skipped at once or runs with the skip dialog up until a skip or the opening time, and
// a new day starts.
//
// The one store manager is StoreManager::Instance() while it exists.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/bounds.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/interface_ref.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"
#include "game/core/audio_id.h"
#include "game/core/message_line.h"
#include "game/core/store_upgrades.h"
#include "game/core/time_range.h"
#include "game/customers/customer.h"
#include "game/customers/customer_store.h"
#include "game/player/store_interfaces.h"
#include "game/store/day_record.h"

namespace engine {
class AudioClip;
class NavigationSurface;
class SceneObject;
}  // namespace engine

namespace game {

class AudioManager;
class CheckoutCounter;
class Expansion;
class ShelvingUnit;

class StoreManager : public engine::Component,
                     public ICustomerStore,
                     public IShoppingPlaces,
                     public IStoreNavigation,
                     public IStoreUpgrades {
public:
    // The designer's values of the scene.
    struct Setup {
        engine::Bounds storeBounds;  // the inside of the store [world m]
        engine::Ref<CheckoutCounter> checkoutCounter;
        std::vector<engine::Ref<engine::SceneObject>> spawnPoints;  // street points
        std::vector<engine::Template> customerTemplates;            // each carries a Customer
        std::vector<engine::Ref<Expansion>> expansions;             // in the order they are bought
        engine::Ref<engine::NavigationSurface> navMeshSurface;
        // What every spawned customer is handed besides the store itself.
        Customer::Links customerLinks;
        // The open store's music, played looped with a fade-in in opening hours [either may
        // be null: silence].
        engine::Ref<AudioManager> audio;
        std::shared_ptr<const engine::AudioClip> backgroundMusic;
        // Where the upgrades tell their outcome [null: untold].
        engine::InterfaceRef<IMessageLine> messages;
    };

    static StoreManager* Instance();

    StoreManager() = default;
    explicit StoreManager(Setup setup);
    ~StoreManager() override;

    void OnCreate() override;
    // Waits for the loaded game, then brings the store up (see the header comment).
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // --- day and sign ---
    // Customers the store holds at once: the base plus every bought room's share.
    std::int32_t maxCustomers() const;
    // The clock within the opening hours.
    bool IsOpenTime() const;
    bool IsOpen() const { return isOpen; }
    bool IsTodayEnded() const { return isTodayEnded; }
    // The day number at which the last day was closed.
    std::int32_t LastTotalDays() const { return lastTotalDays; }
    // While true the interface holds the store's return action (the end-of-day summary).
    bool IsUIBlockingActions() const { return isUIBlockingActions; }
    void SetIsUIBlockingActions(bool value) { isUIBlockingActions = value; }
    // The day so far as the summary's chart draws it (not saved).
    const DayRecord& TodayRecord() const { return dayRecord; }
    void ToggleOpenState(bool open);
    void AskCustomersToLeave();
    const TimeRange& OpenTime() const { return openTime; }

    // --- shelving units free for customers ---
    void RegisterShelvingUnit(ShelvingUnit& unit) override;
    void UnregisterShelvingUnit(ShelvingUnit& unit) override;
    // Registered while its position lies inside the store, else unregistered.
    void ValidateShelvingUnit(ShelvingUnit& unit) override;
    ShelvingUnit* GetShelvingUnit() override;
    std::size_t RegisteredUnitCount() const { return shelvingUnits.size(); }
    bool IsRegistered(const ShelvingUnit& unit) const;
    bool IsWithinStore(const glm::vec3& position) const override;

    // --- customers and the line ---
    QueuePlace GetQueueNumber(Customer& customer) override;
    engine::Routine Checkout(Customer& customer) override;
    engine::Routine CustomerLeave(Customer& customer) override;
    // Spawned and not yet gone, in spawn order.
    std::vector<Customer*> Customers() const;
    // The line; index 0 is at the counter.
    std::vector<Customer*> LiningCustomers() const;
    // One spawn attempt, as the spawn routine makes after each wait; the customer or null.
    Customer* TrySpawnCustomer();
    bool IsSpawning() const;

    void UpdateNavMeshSurface() override;

    // --- upgrades and staff ---
    bool PurchaseLicense(const License& license) override;
    bool IsExpansionPurchased(const Expansion& expansion) const override;
    bool IsCurrentExpansion(const Expansion& expansion) const override;
    // Refused (false, logged) when every room is bought.
    bool PurchaseExpansion() override;
    // Once a day: a second hire while the cashier works is refused and costs nothing.
    void HireCashier() override;
    // Destroys every box holding nothing, inside the store or out; with none nothing is
    // charged.
    void HireCleaner() override;
    engine::Event<const License&>& LicensePurchased() override { return OnLicensePurchased; }
    engine::Event<std::int32_t>& ExpansionPurchased() override { return OnExpansionPurchased; }
    const std::vector<engine::Ref<Expansion>>& Expansions() const { return setup.expansions; }

    engine::Event<const License&> OnLicensePurchased;
    engine::Event<std::int32_t> OnExpansionPurchased;  // [the new expansion level]

    // --- end of day ---
    // The closing sequence; started by the frame update once the opening hours are over.
    engine::Routine EndDay();
    // Jumps to the next opening time (a day on, unless midnight has counted it) and starts it.
    void SkipToNextDay();
    // The night with the skip dialog up, until a skip or the opening time.
    engine::Routine ShowSkipDialog();
    // A new day: fresh figures, spawning and music.
    void RestartDay();

private:
    // The balance covers price, else the refusal is told [whole currency units].
    bool CanAfford(std::int32_t price) const;
    void Pay(std::int32_t price) const;
    void Tell(const std::string& text, std::optional<glm::vec4> color = std::nullopt) const;
    void Play(AudioID id) const;
    // The expansion's place in the list, or -1.
    std::int32_t IndexOf(const Expansion& expansion) const;

    engine::Routine Start();
    engine::Routine SpawnCustomer();
    void StartSpawning();
    void PlayMusic();
    void StopSpawning();
    void ContinueAfterSummary(bool skip);
    void BeginDayRecord();
    void SaveUnpaidProducts();
    void Forget(Customer& customer);

    Setup setup;
    std::vector<engine::Ref<ShelvingUnit>> shelvingUnits;
    engine::RoutineHandle spawnCustomerRoutine;
    std::vector<engine::Ref<Customer>> customers;
    std::vector<engine::Ref<Customer>> liningCustomers;
    TimeRange openTime;
    bool isOpen = false;
    bool isTodayEnded = false;
    std::int32_t lastTotalDays = 0;
    bool isUIBlockingActions = false;
    bool started = false;
    engine::Subscription saving;
    DayRecord dayRecord;
    engine::Subscription moneyWatch;
};

}  // namespace game
