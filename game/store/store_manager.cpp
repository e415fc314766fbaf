/*
 * Runs the store's day: it lets customers in, keeps the lists of customers, queue and shelves, and
 * starts the closing when the opening hours end. Start waits for the loaded data, then subscribes
 * to its events, sets up the expansions and allows OnUpdate to watch the clock. A spawning routine
 * adds customers through TrySpawnCustomer, and CustomerLeave takes them out again. The lists hold
 * references that can go empty when an object is destroyed, so methods prune or filter them before
 * use.
 */
#include "game/store/store_manager.h"

#include <algorithm>

#include "engine/nav/navigation_surface.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/checkout/checkout_counter.h"
#include "game/core/data_manager.h"
#include "game/core/expansion.h"
#include "game/core/game_config.h"
#include "game/core/product.h"
#include "game/core/summary_data.h"
#include "game/player/shelving_unit.h"
#include "game/services/audio_manager.h"
#include "game/store/skip_dialog.h"
#include "game/store/summary_screen.h"
#include "game/store/time_manager.h"
#include "game/ui/action_blocking.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

StoreManager* instance = nullptr;

// Removes the references whose target is gone, so that sizes and indexes count only living
// objects.
template <class T>
void Prune(std::vector<engine::Ref<T>>& refs) {
    std::erase_if(refs, [](const engine::Ref<T>& ref) { return !ref; });
}

// Returns a separate list of plain pointers, so a caller can loop over it while the original list
// changes. The pointers should not be kept across a wait.
template <class T>
std::vector<T*> Live(const std::vector<engine::Ref<T>>& refs) {
    std::vector<T*> live;
    for (const engine::Ref<T>& ref : refs)
        if (T* target = ref.Get())
            live.push_back(target);
    return live;
}

template <class T>
auto Find(std::vector<engine::Ref<T>>& refs, const T& target) {
    return std::find_if(refs.begin(), refs.end(),
                        [&](const engine::Ref<T>& ref) { return ref.Get() == &target; });
}

}  // namespace

StoreManager* StoreManager::Instance() {
    return instance;
}

StoreManager::StoreManager(Setup setup) : setup(std::move(setup)) {}

StoreManager::~StoreManager() {
    // Only the registered manager clears the pointer, so destroying an older one does not remove
    // its successor.
    if (instance == this)
        instance = nullptr;
}

void StoreManager::OnCreate() {
    instance = this;
    if (const GameConfig* config = GameConfig::Instance())
        openTime = config->OpenTime();
    // The callback can outlast this manager, so it checks a reference and reports no blocking once
    // the manager is gone.
    ActionBlocking::SetStoreSource([self = engine::Ref<StoreManager>(this)] {
        const StoreManager* manager = self.Get();
        return manager && manager->IsUIBlockingActions();
    });
}

void StoreManager::OnStart() {
    StartRoutine(Start());
}

void StoreManager::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

engine::Routine StoreManager::Start() {
    co_await engine::WaitUntil([] {
        const DataManager* data = DataManager::Instance();
        return data && data->IsLoaded();
    });
    DataManager& data = *DataManager::Instance();
    saving = data.OnSave.Subscribe([this] { SaveUnpaidProducts(); });
    // The record must begin before money changes are followed, since Book ignores them until there
    // is a first balance.
    BeginDayRecord();
    moneyWatch = data.OnMoneyChanged.Subscribe([this](const money::Decimal& balance) {
        const TimeManager* clock = TimeManager::Instance();
        dayRecord.Book(balance, clock ? clock->ExactMinutes() : 0.0f);
    });
    const std::int32_t level = data.Data().ExpansionLevel;
    // The level counts purchased expansions from the front of the list: level 2 marks indexes 0
    // and 1 as purchased.
    for (std::size_t i = 0; i < setup.expansions.size(); ++i)
        if (Expansion* expansion = setup.expansions[i].Get())
            expansion->SetPurchasedState(static_cast<std::int32_t>(i) < level);

    co_await engine::EndOfFrame();
    // The walkable surface is built only after the expansions have their state and the frame has
    // ended.
    UpdateNavMeshSurface();
    // From here on OnUpdate may close the store. Set earlier, it could start EndDay before the
    // data is loaded.
    started = true;
    if (IsOpenTime()) {
        StartSpawning();
        PlayMusic();
    }
}

void StoreManager::OnUpdate() {
    // EndDay sets isTodayEnded and RestartDay clears it, so the closing starts once a day. A game
    // loaded outside the opening hours goes straight into it.
    if (started && !isTodayEnded && !IsOpenTime())
        StartRoutine(EndDay());
}

// Adds the extra places of each purchased expansion to the base: a base of 5 with two expansions
// worth 1 and 3 allows 9. The second loop condition guards against a level higher than the number
// of expansions.
std::int32_t StoreManager::maxCustomers() const {
    const GameConfig* config = GameConfig::Instance();
    std::int32_t count = config ? config->BaseMaxCustomers() : 0;
    const DataManager* data = DataManager::Instance();
    const std::int32_t level = data ? data->Data().ExpansionLevel : 0;
    for (std::int32_t i = 0; i < level && i < static_cast<std::int32_t>(setup.expansions.size());
         ++i)
        if (const Expansion* expansion = setup.expansions[static_cast<std::size_t>(i)].Get())
            count += expansion->AdditionalCustomers();
    return count;
}

// Without a clock the store counts as closed.
bool StoreManager::IsOpenTime() const {
    const TimeManager* clock = TimeManager::Instance();
    return clock && openTime.IsWithinRange(clock->TotalMinutes());
}

// Closing by hand does not stop the spawning routine; it keeps its rhythm, and TrySpawnCustomer
// refuses while isOpen is false.
void StoreManager::ToggleOpenState(const bool open) {
    isOpen = open;
    if (!open)
        AskCustomersToLeave();
}

void StoreManager::AskCustomersToLeave() {
    // A copy: leaving customers take themselves off the list.
    for (Customer* customer : Customers())
        customer->AskToLeave();
}

void StoreManager::RegisterShelvingUnit(ShelvingUnit& unit) {
    Prune(shelvingUnits);
    if (Find(shelvingUnits, unit) == shelvingUnits.end())
        shelvingUnits.emplace_back(unit);
}

void StoreManager::UnregisterShelvingUnit(ShelvingUnit& unit) {
    if (const auto at = Find(shelvingUnits, unit); at != shelvingUnits.end())
        shelvingUnits.erase(at);
}

// Can be repeated after every move of a shelf, because registering twice or removing an absent
// unit changes nothing.
void StoreManager::ValidateShelvingUnit(ShelvingUnit& unit) {
    if (IsWithinStore(unit.GetTransform().Position()))
        RegisterShelvingUnit(unit);
    else
        UnregisterShelvingUnit(unit);
}

ShelvingUnit* StoreManager::GetShelvingUnit() {
    // Pruned first, so the random index cannot land on a shelf that no longer exists.
    Prune(shelvingUnits);
    if (shelvingUnits.empty())
        return nullptr;
    const int index = engine::Random::Range(0, static_cast<int>(shelvingUnits.size()));
    return shelvingUnits[static_cast<std::size_t>(index)].Get();
}

bool StoreManager::IsRegistered(const ShelvingUnit& unit) const {
    return std::any_of(shelvingUnits.begin(), shelvingUnits.end(),
                       [&](const engine::Ref<ShelvingUnit>& ref) { return ref.Get() == &unit; });
}

bool StoreManager::IsWithinStore(const glm::vec3& position) const {
    return setup.storeBounds.Contains(position);
}

// The first call joins the queue at its end and later calls only look the place up. The number is
// the index in the list, so the third customer gets 2 and moves up to 1 when someone ahead is
// erased by Forget.
QueuePlace StoreManager::GetQueueNumber(Customer& customer) {
    Prune(liningCustomers);
    auto at = Find(liningCustomers, customer);
    if (at == liningCustomers.end())
        at = liningCustomers.insert(liningCustomers.end(), engine::Ref<Customer>(customer));
    QueuePlace place;
    place.queueNumber = static_cast<std::int32_t>(at - liningCustomers.begin());
    // The counter returns the position and also fills in lookDirection. Without a counter both
    // keep their defaults.
    if (const CheckoutCounter* counter = setup.checkoutCounter.Get())
        place.position = counter->GetQueuePosition(place.queueNumber, place.lookDirection);
    return place;
}

// Waits until the products are placed and the counter is back in standby, then sends the customer
// out. If the counter disappears meanwhile, the wait ends too, so the customer is not stuck.
engine::Routine StoreManager::Checkout(Customer& customer) {
    engine::Ref<CheckoutCounter> counter = setup.checkoutCounter;
    if (CheckoutCounter* at = counter.Get()) {
        co_await at->PlaceProducts(customer);
        co_await engine::WaitUntil([counter] {
            const CheckoutCounter* now = counter.Get();
            return !now || now->CurrentState() == CheckoutCounter::State::Standby;
        });
    }
    co_await CustomerLeave(customer);
}

engine::Routine StoreManager::CustomerLeave(Customer& customer) {
    // Taken off the lists before the walk, which frees the queue place at once. EndDay therefore
    // waits only until everyone has set off, not until they have reached the exit.
    Forget(customer);
    Prune(setup.spawnPoints);
    if (!setup.spawnPoints.empty()) {
        const int index = engine::Random::Range(0, static_cast<int>(setup.spawnPoints.size()));
        const glm::vec3 exit =
            setup.spawnPoints[static_cast<std::size_t>(index)]->GetTransform().Position();
        co_await customer.MoveTo(exit);
    }
    // Without a spawn point to walk to, the customer is removed on the spot.
    GetScene().Destroy(customer.GetSceneObject());
}

std::vector<Customer*> StoreManager::Customers() const {
    return Live(customers);
}

std::vector<Customer*> StoreManager::LiningCustomers() const {
    return Live(liningCustomers);
}

// Returns null when no customer can come in: the store is closed by hand or full, or there are no
// shelves, templates or spawn points. The lists are pruned first, since dead entries would count
// towards the limit.
Customer* StoreManager::TrySpawnCustomer() {
    Prune(customers);
    Prune(setup.spawnPoints);
    if (!isOpen || static_cast<std::int32_t>(customers.size()) >= maxCustomers())
        return nullptr;
    Prune(shelvingUnits);
    if (shelvingUnits.empty() || setup.customerTemplates.empty() || setup.spawnPoints.empty())
        return nullptr;

    const engine::Template& recipe = setup.customerTemplates[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(setup.customerTemplates.size())))];
    const engine::Transform& point =
        setup
            .spawnPoints[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(setup.spawnPoints.size())))]
            ->GetTransform();
    engine::SceneObject& object =
        GetScene().Instantiate(recipe, point.Position(), point.Rotation());
    Customer* customer = object.GetComponent<Customer>();
    // The new object is destroyed again, or it would stay in the scene without being on any list.
    if (!customer) {
        engine::Log::Error("A customer template has no Customer: " + recipe.Name());
        GetScene().Destroy(object);
        return nullptr;
    }
    // The links are copied from the setup and the store is added to the copy, so the shared setup
    // stays unchanged for the next customer.
    Customer::Links links = setup.customerLinks;
    links.store = *this;
    customer->Wire(std::move(links));
    customers.emplace_back(*customer);
    if (DataManager* data = DataManager::Instance())
        if (data->Data().CurrentSummary)
            data->Data().CurrentSummary->TotalCustomers += 1;
    return customer;
}

bool StoreManager::IsSpawning() const {
    return spawnCustomerRoutine.IsRunning();
}

// Loops until StopSpawning ends it. The wait comes first, so nobody enters at the very moment of
// opening, and the random time is drawn anew each round, with 10 seconds when there is no
// configuration.
engine::Routine StoreManager::SpawnCustomer() {
    while (true) {
        const GameConfig* config = GameConfig::Instance();
        co_await engine::WaitForSeconds(config ? config->GetRandomSpawnTime() : 10.0f);
        TrySpawnCustomer();
    }
}

void StoreManager::StartSpawning() {
    // Stops a routine that is still running, as two at once would let customers in at twice the
    // rate.
    StopSpawning();
    spawnCustomerRoutine = StartRoutine(SpawnCustomer());
}

void StoreManager::PlayMusic() {
    if (AudioManager* audio = setup.audio.Get(); audio && setup.backgroundMusic)
        audio->PlayBGM(setup.backgroundMusic, true, true);
}

void StoreManager::StopSpawning() {
    if (spawnCustomerRoutine.IsRunning())
        StopRoutine(spawnCustomerRoutine);
    spawnCustomerRoutine.Reset();
}

// Runs on the data manager's save event and totals what customers carry at their current prices.
// The total replaces the stored one, so repeated saves do not add up.
void StoreManager::SaveUnpaidProducts() {
    DataManager* data = DataManager::Instance();
    if (!data)
        return;
    money::Decimal unpaid;
    for (const Customer* customer : Customers())
        for (const std::shared_ptr<const Product>& product : customer->Inventory())
            if (product)
                unpaid += data->GetCustomProductPrice(*product);
    data->Data().UnpaidProductsValue = unpaid;
}

// A customer may be in the queue, in the store list or in both, so each list is checked
// separately.
void StoreManager::Forget(Customer& customer) {
    if (const auto at = Find(liningCustomers, customer); at != liningCustomers.end())
        liningCustomers.erase(at);
    if (const auto at = Find(customers, customer); at != customers.end())
        customers.erase(at);
}

void StoreManager::UpdateNavMeshSurface() {
    if (engine::NavigationSurface* surface = setup.navMeshSurface.Get())
        (void)surface->Build();
}

}  // namespace game
