/*
 * Buys rooms and licences at the store's computer while money allows. WorkFor and Tick both ask
 * Offer what to buy, so the task starts and continues by the same rule. Tick goes from reaching
 * the computer to buying to leaving, and stores no chosen button: each tick asks again, so a
 * purchase shows as the offer changing or vanishing. One visit can therefore buy several things.
 */
#include "game/autoplay/buy_upgrade_task.h"

#include <cstddef>
#include <cstdint>
#include <set>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_list.h"
#include "game/autoplay/computer_visit.h"
#include "game/autoplay/hands.h"
#include "game/autoplay/open_mission.h"
#include "game/core/data_manager.h"
#include "game/core/expansion.h"
#include "game/core/game_data.h"
#include "game/core/license.h"
#include "game/core/mission.h"
#include "game/core/product.h"
#include "game/core/section.h"
#include "game/ordering/expansion_listing.h"
#include "game/ordering/license_listing.h"
#include "game/ordering/pc.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/store/store_manager.h"

namespace game {

namespace {

using Tab = PCMonitor::Tab;

engine::Button* Clickable(const engine::Ref<engine::Button>& button) {
    engine::Button* shown = button.Get();
    // The program may be closed: the button's own flag is what its look shows.
    return shown && shown->GetSceneObject().ActiveSelf() && shown->Interactable() ? shown : nullptr;
}

// Whether the price leaves the reserve and `saving` on top [whole units].
bool Affordable(const std::int32_t price, const std::int32_t saving = 0) {
    const DataManager* data = DataManager::Instance();
    // Money exactly equal to price, reserve and saving together is enough. Without a DataManager
    // nothing is affordable.
    return data && data->PlayerMoney() - money::Decimal(price) >=
                       money::Decimal(BuyUpgradeTask::reserve) + money::Decimal(saving);
}

// Whether the licence brings products to a section that has a shelving unit in the store
// and no licensed product yet: every shopper at that unit is turned away until then.
bool FillsEmptySection(engine::Scene& scene, const License& licence) {
    const StoreManager* manager = StoreManager::Instance();
    const DataManager* data = DataManager::Instance();
    // Sections that already have a licensed product are gathered first, then taken out of the
    // licence's own. What remains matters only if a unit of that section stands in the store;
    // without a StoreManager, every unit in the scene counts.
    std::set<Section> stocked;
    if (data)
        for (const auto& product : data->ProductDB())
            if (product && product->HasLicense())
                stocked.insert(product->Section());
    std::set<Section> sections;
    for (const auto& product : licence.Products())
        if (product && !stocked.count(product->Section()))
            sections.insert(product->Section());
    for (const ShelvingUnit* unit : scene.FindObjectsOfType<ShelvingUnit>())
        if ((!manager || manager->IsRegistered(*unit)) && sections.count(unit->Section()))
            return true;
    return false;
}

// Whether the open mission sells or restocks one of the licence's products.
bool ServesMission(const License& licence) {
    const Mission* mission = OpenMission();
    // targetId is compared with product ids, so missions with other goals are turned away before
    // it is read.
    if (!mission ||
        (mission->goalType != Mission::Goal::Sell && mission->goalType != Mission::Goal::Restock))
        return false;
    for (const auto& product : licence.Products())
        if (product && product->ProductID() == mission->targetId)
            return true;
    return false;
}

// The price of the next room to buy [whole units]; 0 once all are bought.
std::int32_t NextRoomPrice(const PCMonitor& program) {
    // Takes the first listed room whose button is active. Unlike Clickable it does not ask whether
    // the button is interactable, so a room that cannot be bought yet still sets the amount to
    // save.
    for (ExpansionListing* listing : program.ExpansionListings())
        if (listing->GetExpansion() && listing->Parts().purchaseButton &&
            listing->Parts().purchaseButton->GetSceneObject().ActiveSelf())
            return listing->GetExpansion()->UnlockPrice();
    return 0;
}

}  // namespace

// Returns the button to click next, or null. tab is written only when a button is returned. Rooms
// go before licences, but must leave roomReserve as well as the reserve.
engine::Button* BuyUpgradeTask::Offer(engine::Scene& scene, const PCMonitor& program, Tab& tab) {
    const DataManager* data = DataManager::Instance();
    if (!data)
        return nullptr;
    for (ExpansionListing* listing : program.ExpansionListings())
        if (engine::Button* button = Clickable(listing->Parts().purchaseButton);
            button && listing->GetExpansion() &&
            Affordable(listing->GetExpansion()->UnlockPrice(), roomReserve)) {
            tab = Tab::Expansions;
            return button;
        }
    const std::int32_t saving = NextRoomPrice(program);
    // The licences wanted now come first, the cheapest of each kind first.
    engine::Button* best = nullptr;
    bool bestWanted = false;
    std::int32_t bestPrice = 0;
    for (LicenseListing* listing : program.LicenseListings()) {
        const License* licence = listing->GetLicense();
        engine::Button* button = Clickable(listing->Parts().purchaseButton);
        if (!licence || !button)
            continue;
        const bool wanted = FillsEmptySection(scene, *licence) || ServesMission(*licence);
        // A wanted licence may use the money saved for the next room; another may not. With a room
        // at 1000 and a licence at 200, the wanted one needs the reserve plus 200, the other the
        // reserve plus 1200.
        if (!(wanted ? Affordable(licence->Price()) : Affordable(licence->Price(), saving)))
            continue;
        // A wanted licence at 500 replaces an unwanted one at 100, and is itself replaced by a
        // wanted one at 300. At equal prices the first listed stays.
        if (!best || (wanted && !bestWanted) ||
            (wanted == bestWanted && licence->Price() < bestPrice)) {
            best = button;
            bestWanted = wanted;
            bestPrice = licence->Price();
        }
    }
    if (best)
        tab = Tab::Licenses;
    return best;
}

bool BuyUpgradeTask::WorkFor(engine::Scene& scene) {
    const PC* pc = PC::Instance();
    const PCMonitor* program = OrderProgram();
    if (!pc || !program || pc->InUse())
        return false;
    Tab tab = Tab::Products;
    // The tab is of no use here; Tick finds it again when it asks for the offer itself.
    return Offer(scene, *program, tab) != nullptr;
}

TaskStatus BuyUpgradeTask::Tick(TaskContext& context) {
    PCMonitor* program = OrderProgram();
    // Every tick counts, on the way and while leaving too: the 601st fails. AutoPlayer then holds
    // upgrades back until the next day.
    if (!program || ++tries > 600)
        return TaskStatus::Failed;
    // Handles both ends of the visit; the two flags tell whether the player is still coming or
    // already leaving.
    if (!program->IsOpen())
        return WhileProgramClosed(context, step == Step::Leave, step == Step::Reach, reaches);
    if (step == Step::Reach)
        step = Step::Buy;
    if (step == Step::Leave)
        return LeaveProgram(context);
    Tab tab = Tab::Products;
    engine::Button* button = Offer(context.scene, *program, tab);
    if (!button) {  // bought, or the money went elsewhere
        step = Step::Leave;
        return TaskStatus::Running;
    }
    if (!ShowTab(context, *program, tab))
        return TaskStatus::Running;
    const engine::ScrollList* list = program->Parts().lists[static_cast<std::size_t>(tab)].Get();
    // The tab's value is also the index of its list. Losing the button in that list fails the
    // task.
    if (!list || ClickInList(context, *list, *button, scrolls) == ListClick::Lost)
        return TaskStatus::Failed;
    // Still running after a click: the next tick's offer shows whether to buy more or leave.
    return TaskStatus::Running;
}

}  // namespace game
