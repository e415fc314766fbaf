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
#include "game/core/data_manager.h"
#include "game/core/expansion.h"
#include "game/core/game_data.h"
#include "game/core/license.h"
#include "game/core/product.h"
#include "game/core/section.h"
#include "game/ordering/expansion_listing.h"
#include "game/ordering/license_listing.h"
#include "game/ordering/pc.h"
#include "game/player/player_controller.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/store/store_manager.h"

namespace game {

namespace {

using Tab = PCMonitor::Tab;

engine::Button* Clickable(const engine::Ref<engine::Button>& button) {
    engine::Button* shown = button.Get();
    // The program may be closed: the button's own flag is what its look shows.
    return shown && shown->GetSceneObject().ActiveSelf() && shown->Interactable() ? shown
                                                                                 : nullptr;
}

bool Affordable(const std::int32_t price) {
    const DataManager* data = DataManager::Instance();
    return data && data->PlayerMoney() - money::Decimal(price) >=
                       money::Decimal(BuyUpgradeTask::reserve);
}

// Whether a shelving unit of the store stands with an empty shelf of a section the
// licence's products go to: only then do its products sell.
bool RoomFor(engine::Scene& scene, const License& licence) {
    const StoreManager* manager = StoreManager::Instance();
    std::set<Section> sections;
    for (const auto& product : licence.Products())
        if (product)
            sections.insert(product->Section());
    for (const ShelvingUnit* unit : scene.FindObjectsOfType<ShelvingUnit>()) {
        if ((manager && !manager->IsRegistered(*unit)) || !sections.count(unit->Section()))
            continue;
        for (const engine::Ref<Shelf>& shelf : unit->Shelves())
            if (shelf && (!shelf->Product() || shelf->Quantity() == 0))
                return true;
    }
    return false;
}

}  // namespace

engine::Button* BuyUpgradeTask::Offer(engine::Scene& scene, const PCMonitor& program, Tab& tab) {
    const DataManager* data = DataManager::Instance();
    if (!data)
        return nullptr;
    for (ExpansionListing* listing : program.ExpansionListings())
        if (engine::Button* button = Clickable(listing->Parts().purchaseButton);
            button && listing->GetExpansion() && Affordable(listing->GetExpansion()->UnlockPrice())) {
            tab = Tab::Expansions;
            return button;
        }
    engine::Button* cheapest = nullptr;
    std::int32_t lowest = 0;
    for (LicenseListing* listing : program.LicenseListings()) {
        const License* licence = listing->GetLicense();
        engine::Button* button = Clickable(listing->Parts().purchaseButton);
        if (!licence || !button || !Affordable(licence->Price()) || !RoomFor(scene, *licence))
            continue;
        if (!cheapest || licence->Price() < lowest) {
            cheapest = button;
            lowest = licence->Price();
        }
    }
    if (cheapest)
        tab = Tab::Licenses;
    return cheapest;
}

bool BuyUpgradeTask::WorkFor(engine::Scene& scene) {
    const PC* pc = PC::Instance();
    const PCMonitor* program = OrderProgram();
    if (!pc || !program || pc->InUse())
        return false;
    Tab tab = Tab::Products;
    return Offer(scene, *program, tab) != nullptr;
}

TaskStatus BuyUpgradeTask::Tick(TaskContext& context) {
    PCMonitor* program = OrderProgram();
    if (!program || ++tries > 600)
        return TaskStatus::Failed;
    if (!program->IsOpen()) {
        if (step == Step::Leave)
            return context.player.CurrentState() == PlayerController::State::Free
                       ? TaskStatus::Done
                       : (context.hands.Wait(0.1f), TaskStatus::Running);
        if (step != Step::Reach)
            return TaskStatus::Failed;  // the program closed under us
        return ReachComputer(context, reaches);
    }
    if (step == Step::Reach)
        step = Step::Buy;
    if (step == Step::Leave) {
        if (!context.hands.UseAction(ActionType::Return))
            context.hands.Wait(0.1f);
        return TaskStatus::Running;
    }
    Tab tab = Tab::Products;
    engine::Button* button = Offer(context.scene, *program, tab);
    if (!button) {  // bought, or the money went elsewhere
        step = Step::Leave;
        return TaskStatus::Running;
    }
    if (!ShowTab(context, *program, tab))
        return TaskStatus::Running;
    const engine::ScrollList* list = program->Parts().lists[static_cast<std::size_t>(tab)].Get();
    if (!list || ClickInList(context, *list, *button, scrolls) == ListClick::Lost)
        return TaskStatus::Failed;
    return TaskStatus::Running;
}

}  // namespace game
