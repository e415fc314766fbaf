/*
 * Picks products by weighing the stock on shelves and in boxes against shelf room and budget, then
 * buys one box of each through the order program. The same selection serves twice: WorkFor runs it
 * to see whether a visit is worthwhile, and Tick runs it again at the computer to fix the list.
 * From then on the list is worked off from the front, one action a tick, until it is empty and the
 * cart is checked out.
 */
#include "game/autoplay/order_stock_task.h"

#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "game/autoplay/computer_visit.h"
#include "game/autoplay/hands.h"
#include "game/autoplay/open_mission.h"
#include "game/core/data_manager.h"
#include "game/core/mission.h"
#include "game/core/product.h"
#include "game/core/section.h"
#include "game/ordering/cart.h"
#include "game/ordering/pc.h"
#include "game/ordering/pc_monitor.h"
#include "game/ordering/product_listing.h"
#include "game/player/box.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/store/store_manager.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

using Tab = PCMonitor::Tab;

money::Decimal Budget() {
    const DataManager* data = DataManager::Instance();
    if (!data || data->PlayerMoney() <= money::Decimal())
        return {};
    // Multiplied before dividing, so a balance of 300 gives 300 * 50 / 100 = 150.
    return data->PlayerMoney() * money::Decimal(OrderStockTask::budgetPercent) /
           money::Decimal(100);
}

money::Decimal BoxPrice(const Product& product) {
    return product.Price() * money::Decimal(product.GetBoxQuantity());
}

// The licensed products, in the program's order, with less than a box's worth left on the
// shelves and in boxes, a shelf to go to (those holding them with room for half a box, or an empty
// one of their section, each empty shelf taken once) and a box price within the budget.
std::vector<const Product*> Wanted(engine::Scene& scene, const PCMonitor& program,
                                   money::Decimal budget) {
    const StoreManager* manager = StoreManager::Instance();
    std::map<Section, int> emptyShelves;
    std::map<std::int32_t, std::int32_t> held;
    std::map<std::int32_t, std::int32_t> room;
    for (const ShelvingUnit* unit : scene.FindObjectsOfType<ShelvingUnit>()) {
        // Units the store manager does not have registered offer neither stock nor room; without a
        // manager every unit counts.
        if (manager && !manager->IsRegistered(*unit))
            continue;
        for (const engine::Ref<Shelf>& shelf : unit->Shelves()) {
            if (!shelf)
                continue;
            // A shelf still assigned to a product but sold out counts as empty for its whole
            // section, and adds nothing to that product's own room.
            if (!shelf->Product() || shelf->Quantity() == 0) {
                ++emptyShelves[unit->Section()];
                continue;
            }
            const std::int32_t id = shelf->Product()->ProductID();
            held[id] += shelf->Quantity();
            room[id] += shelf->Capacity() - shelf->Quantity();
        }
    }
    // Boxes add to what is held but not to the room, so a product with a full box waiting is not
    // ordered again merely because its shelves are bare.
    for (const Box* box : scene.FindObjectsOfType<Box>())
        if (box->Product() && box->GetSceneObject().ActiveInHierarchy())
            held[box->Product()->ProductID()] += box->Quantity();
    std::vector<const Product*> wanted;
    for (const ProductListing* listing : program.ProductListings()) {
        const Product* product = listing->GetProduct();
        if (!product)
            continue;
        const std::int32_t id = product->ProductID();
        // A mission to restock it wants boxes whether or not it runs low.
        const Mission* mission = OpenMission();
        // Restocking lifts only the low-stock condition; the room and price checks below still
        // apply.
        const bool restocking =
            mission && mission->goalType == Mission::Goal::Restock && mission->targetId == id;
        // With boxes of 12, holding 12 skips the product and holding 11 lets it through.
        if (held[id] >= product->GetBoxQuantity() && !restocking)
            continue;
        // Half a box of room, or most of the box would lie on the floor.
        const bool ownRoom = room[id] * 2 >= product->GetBoxQuantity();
        if (!ownRoom && emptyShelves[product->Section()] == 0)
            continue;
        const money::Decimal price = BoxPrice(*product);
        // Skips rather than stops, so a cheaper product later in the list can still fit. With 150
        // to spend and boxes at 90, 80 and 50, the first and third are taken.
        if (price > budget)
            continue;
        // The empty shelf is claimed only after the price has passed, so a product that is too
        // dear does not keep it from the next one of its section.
        if (!ownRoom)
            --emptyShelves[product->Section()];
        budget -= price;
        wanted.push_back(product);
    }
    return wanted;
}

}  // namespace

bool OrderStockTask::WorkFor(engine::Scene& scene) {
    const PC* pc = PC::Instance();
    const PCMonitor* program = OrderProgram();
    // Wanted counts only what is on shelves and in boxes, so goods still on their way would look
    // missing and be ordered a second time.
    if (!pc || !program || pc->InUse() || pc->IsProcessing() || !pc->PurchaseOrders().empty())
        return false;
    return !Wanted(scene, *program, Budget()).empty();
}

TaskStatus OrderStockTask::Tick(TaskContext& context) {
    PC* pc = PC::Instance();
    PCMonitor* program = OrderProgram();
    if (!pc || !program || ++tries > 800)
        return TaskStatus::Failed;
    if (!program->IsOpen())
        return WhileProgramClosed(context, step == Step::Leave, step == Step::Reach, reaches);
    switch (step) {
        case Step::Reach:
            step = Step::Choose;
            [[fallthrough]];
        case Step::Choose:
            if (ClearCart(context, *program, *pc))
                return TaskStatus::Running;
            balanceBefore = DataManager::Instance()->PlayerMoney();
            {
                // Chosen once per visit, after the cart is cleared, and with the balance of that
                // moment; the later steps do not weigh stock or money again.
                const std::vector<const Product*> chosen =
                    Wanted(context.scene, *program, Budget());
                wanted.assign(chosen.begin(), chosen.end());
            }
            // With nothing left to buy the task leaves without going through checkout.
            step = wanted.empty() ? Step::Leave : Step::Add;
            return TaskStatus::Running;
        case Step::Add:
            return AddNext(context, *program);
        case Step::Checkout:
            if (CheckOut(context, *program))
                step = Step::Leave;
            return TaskStatus::Running;
        case Step::Leave:
            return LeaveProgram(context);
    }
    return TaskStatus::Failed;
}

TaskStatus OrderStockTask::AddNext(TaskContext& context, PCMonitor& program) {
    const PCMonitor::Layout& parts = program.Parts();
    // Switching the tab takes a tick of its own; the listings are looked at only once the program
    // reports the products screen as active.
    if (program.ActiveScreen() != static_cast<int>(Tab::Products)) {
        context.hands.ClickOn(*parts.tabs[static_cast<std::size_t>(Tab::Products)]);
        return TaskStatus::Running;
    }
    if (wanted.empty()) {
        step = Step::Checkout;
        return TaskStatus::Running;
    }
    ProductListing* listing = nullptr;
    for (ProductListing* candidate : program.ProductListings())
        if (candidate->GetProduct() &&
            candidate->GetProduct()->ProductID() == wanted.front()->ProductID())
            listing = candidate;
    const engine::ScrollList* list = parts.lists[static_cast<std::size_t>(Tab::Products)].Get();
    if (!listing || !listing->Widgets().addToCartButton || !list) {
        // A product that can't be clicked is dropped and the rest of the order goes on, unlike the
        // furniture order, which fails without its one listing.
        wanted.pop_front();
        return TaskStatus::Running;
    }
    // While the list is still scrolling the product stays at the front, so the next tick looks for
    // the same button again.
    if (ClickInList(context, *list, *listing->Widgets().addToCartButton, scrolls) !=
        ListClick::Scrolling)
        wanted.pop_front();  // added, or never came into view
    return TaskStatus::Running;
}

}  // namespace game
