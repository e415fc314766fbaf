/*
 * Orders the furniture an open Furnish mission still lacks, as a state machine advanced by at most
 * one step a tick. While the program is closed the shared computer-visit helpers take the tick;
 * once it is open the steps run from clearing the cart through adding and checkout to leaving. The
 * need is read afresh from the mission every tick, while the count of clicks made is kept in the
 * task.
 */
#include "game/autoplay/order_furniture_task.h"

#include <cstddef>
#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/scroll_list.h"
#include "game/autoplay/computer_visit.h"
#include "game/autoplay/hands.h"
#include "game/autoplay/open_mission.h"
#include "game/core/data_manager.h"
#include "game/core/furniture_record.h"
#include "game/core/mission.h"
#include "game/ordering/cart.h"
#include "game/ordering/furniture_listing.h"
#include "game/ordering/pc.h"

namespace game {

namespace {

using Tab = PCMonitor::Tab;

// The furniture id the current mission asks for and how many pieces it still needs; 0
// pieces when it asks for none.
struct Need {
    std::int32_t furnitureId = 0;
    std::int32_t pieces = 0;
};

Need MissionNeed() {
    const Mission* mission = OpenMission();
    if (!mission || mission->goalType != Mission::Goal::Furnish)
        return {};
    return {mission->targetId, OpenMissionLeft()};
}

FurnitureListing* ListingFor(const PCMonitor& program, const std::int32_t furnitureId) {
    for (FurnitureListing* listing : program.FurnitureListings())
        if (listing->GetFurniture() && listing->GetFurniture()->FurnitureID() == furnitureId)
            return listing;
    return nullptr;
}

bool PiecesAffordable(const FurnitureRecord& piece, const std::int32_t pieces) {
    const DataManager* data = DataManager::Instance();
    // The whole order is priced, not one piece: with 1100 in hand, two pieces at 300 leave exactly
    // 500, which still passes.
    return data && data->PlayerMoney() - piece.Price() * money::Decimal(pieces) >=
                       money::Decimal(OrderFurnitureTask::reserve);
}

}  // namespace

bool OrderFurnitureTask::WorkFor() {
    const PC* pc = PC::Instance();
    const PCMonitor* program = OrderProgram();
    if (!pc || !program || pc->InUse() || pc->IsProcessing() || !pc->PurchaseOrders().empty())
        return false;
    const Need need = MissionNeed();
    const FurnitureListing* listing =
        need.pieces > 0 ? ListingFor(*program, need.furnitureId) : nullptr;
    // ListingFor returns only listings that have a furniture record, so the record is dereferenced
    // without another check.
    return listing && PiecesAffordable(*listing->GetFurniture(), need.pieces);
}

TaskStatus OrderFurnitureTask::Tick(TaskContext& context) {
    PC* pc = PC::Instance();
    PCMonitor* program = OrderProgram();
    // Counts ticks over the whole visit and gives up on the 601st, so a step that never finishes
    // cannot hold the player forever.
    if (!pc || !program || ++tries > 600)
        return TaskStatus::Failed;
    if (!program->IsOpen())
        return WhileProgramClosed(context, step == Step::Leave, step == Step::Reach, reaches);
    const Need need = MissionNeed();
    switch (step) {
        case Step::Reach:
            // Reach lasts only while the program is closed, so the first tick that finds it open
            // goes straight on to clearing.
            step = Step::Clear;
            [[fallthrough]];
        case Step::Clear:
            // Stays in this step until ClearCart returns false, so that adding starts only after
            // the clearing is over.
            if (ClearCart(context, *program, *pc))
                return TaskStatus::Running;
            step = need.pieces > 0 ? Step::Add : Step::Leave;
            return TaskStatus::Running;
        case Step::Add: {
            // One click is made per piece: a need of 3 clicks at counts 0, 1 and 2, then moves on
            // at 3. A need that drops to 0 meanwhile ends the adding too.
            if (added >= need.pieces) {
                step = Step::Checkout;
                return TaskStatus::Running;
            }
            if (!ShowTab(context, *program, Tab::Furniture))
                return TaskStatus::Running;
            const FurnitureListing* listing = ListingFor(*program, need.furnitureId);
            const engine::ScrollList* list =
                program->Parts().lists[static_cast<std::size_t>(Tab::Furniture)].Get();
            if (!listing || !listing->Widgets().addToCartButton || !list)
                return TaskStatus::Failed;
            const ListClick click =
                ClickInList(context, *list, *listing->Widgets().addToCartButton, scrolls);
            if (click == ListClick::Lost)
                return TaskStatus::Failed;
            // Only a click that landed counts; a tick spent scrolling leaves the count alone and
            // comes back to the same button.
            if (click == ListClick::Clicked)
                ++added;
            return TaskStatus::Running;
        }
        case Step::Checkout:
            if (CheckOut(context, *program))
                step = Step::Leave;
            return TaskStatus::Running;
        case Step::Leave:
            return LeaveProgram(context);
    }
    return TaskStatus::Failed;
}

}  // namespace game
