/*
 * Works as a small state machine: on each tick, Tick picks the step from what the game shows.
 * SetPrice works the price panel while it is open; before that, Reach aims at a shelf and presses
 * the price key; after confirming, the task waits for the player to be free. Each step does one
 * small thing and returns Running, so the panel's texts are read afresh after each click. The set
 * priced is what ends the work: a product goes in once confirmed or found impossible to price, and
 * ShelfToPrice then passes over its shelves.
 */
#include "game/autoplay/price_shelf_task.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/autoplay/hands.h"
#include "game/core/product.h"
#include "game/player/player_controller.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/pricing/price_customizer.h"
#include "game/store/store_manager.h"
#include "game/ui/ui_manager.h"
#include "lib/money/decimal.h"

namespace game {

namespace {

using State = PlayerController::State;

PriceCustomizer* Panel() {
    const UIManager* hud = UIManager::Instance();
    return hud ? hud->ScreenAs<PriceCustomizer>(UIManager::Screen::PriceCustomizer) : nullptr;
}

// What is remembered is the product id, not the shelf, so one pricing settles each shelf holding
// that product. A shelf with nothing on it does not count.
bool Unpriced(const Shelf& shelf, const std::set<std::int32_t>& priced) {
    return shelf.Product() && shelf.Quantity() > 0 && !priced.count(shelf.Product()->ProductID());
}

Shelf* ShelfToPrice(engine::Scene& scene, const std::set<std::int32_t>& priced) {
    const StoreManager* manager = StoreManager::Instance();
    for (ShelvingUnit* unit : scene.FindObjectsOfType<ShelvingUnit>()) {
        // With no store manager each unit counts; with one, units outside its registry are
        // skipped.
        if (manager && !manager->IsRegistered(*unit))
            continue;
        for (const engine::Ref<Shelf>& shelf : unit->Shelves())
            if (shelf && Unpriced(*shelf, priced))
                return shelf.Get();
    }
    return nullptr;
}

// The amount after the first '$' of a text as the panel shows it ("Market Price $1,234.56"),
// in cents; nullopt when there is none.
std::optional<std::int64_t> ShownCents(const std::string& text) {
    const std::size_t dollar = text.find('$');
    if (dollar == std::string::npos)
        return std::nullopt;
    std::string digits;
    for (std::size_t i = dollar + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',')
            continue;
        // A minus sign counts only in first place, and the first other character ends the amount:
        // "$1,234.56 each" gives 1234.56, hence 123456 cents.
        if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && digits.empty()))
            digits += c;
        else
            break;
    }
    const std::optional<money::Decimal> amount = money::Decimal::Parse(digits);
    if (!amount)
        return std::nullopt;
    return (*amount * money::Decimal(100)).ToInt64();
}

}  // namespace

bool PriceShelfTask::WorkFor(engine::Scene& scene, const std::set<std::int32_t>& priced) {
    return ShelfToPrice(scene, priced) != nullptr;
}

TaskStatus PriceShelfTask::Tick(TaskContext& context) {
    PriceCustomizer* panel = Panel();
    // Counts ticks over the whole task, so a panel or shelf that never responds ends it. A product
    // already chosen is set aside, or WorkFor would offer it again.
    if (!panel || ++tries > 300) {
        if (productId != 0)
            priced.insert(productId);
        return TaskStatus::Failed;
    }
    if (panel->IsOpen())
        return SetPrice(context, *panel);
    // The product is in priced by now, so going on to Reach would start on another shelf; the task
    // ends only when the player is free again.
    if (confirmed) {
        if (context.player.CurrentState() == State::Free)
            return TaskStatus::Done;
        context.hands.Wait(0.1f);
        return TaskStatus::Running;
    }
    return Reach(context);
}

TaskStatus PriceShelfTask::Reach(TaskContext& context) {
    switch (context.player.CurrentState()) {
        case State::Working:
            context.hands.UseAction(ActionType::Return);
            return TaskStatus::Running;
        case State::Free:
            break;
        default:
            return TaskStatus::Failed;
    }
    // Checked again on each visit, since the shelf can be emptied between ticks; a new choice gets
    // a fresh count of looks.
    if (!shelf || !Unpriced(*shelf, priced)) {
        shelf = ShelfToPrice(context.scene, priced);
        if (!shelf)
            return TaskStatus::Done;
        productId = shelf->Product()->ProductID();
        looks = 0;
    }
    // The key is pressed only once an earlier aim has put the crosshair on this shelf and the
    // price action is on offer.
    if (context.player.LastShelf() != shelf.Get() || !Hands::Offered(ActionType::Price)) {
        if (++looks > 8) {  // no angle shows it: left for good
            priced.insert(productId);
            return TaskStatus::Failed;
        }
        const ShelvingUnit* unit = shelf->ShelvingUnit();
        const glm::vec3 front =
            unit ? unit->Front() - unit->GetTransform().Position() : glm::vec3(0.0f, 0.0f, 1.0f);
        // The distance changes with each look: 1.4, 1.6, 1.2, then round again.
        context.hands.StandAndLook(context.player,
                                   shelf->GetTransform().Position() + glm::vec3(0.0f, 0.12f, 0.0f),
                                   front, 1.2f + 0.2f * static_cast<float>(looks % 3));
        return TaskStatus::Running;
    }
    context.hands.UseAction(ActionType::Price);
    context.hands.Wait(0.2f);
    return TaskStatus::Running;
}

// A cent under the market price the panel shows, within the slider's ends: every shopper
// takes it, and the margin is the market's.
TaskStatus PriceShelfTask::SetPrice(TaskContext& context, PriceCustomizer& panel) {
    const PriceCustomizer::Widgets& parts = panel.Parts();
    const engine::Slider* slider = parts.priceSlider.Get();
    if (!slider || !parts.marketPriceText || !parts.customPriceText || !parts.confirmButton ||
        !parts.decreaseButton || !parts.increaseButton) {
        priced.insert(productId);
        return TaskStatus::Failed;
    }
    const std::optional<std::int64_t> market = ShownCents(parts.marketPriceText->GetText());
    const std::optional<std::int64_t> shown = ShownCents(parts.customPriceText->GetText());
    if (!market || !shown) {
        priced.insert(productId);
        return TaskStatus::Failed;
    }
    // The slider's ends are in cents like the shown amounts; rounding inwards keeps the target
    // within them.
    const auto low = static_cast<std::int64_t>(std::ceil(slider->MinValue()));
    const auto high = static_cast<std::int64_t>(std::floor(slider->MaxValue()));
    const std::int64_t target = std::clamp(*market - 1, low, high);
    // The track is clicked at most once, and not at all within 3 cents of the target; the buttons
    // do the rest.
    if (!trackClicked && std::llabs(*shown - target) > 3) {
        trackClicked = true;
        // The handle's parent is taken as the track, as its rectangle is what the fraction is
        // measured on; without one, the slider's own rectangle serves.
        const engine::RectTransform* handle = slider->HandleRect();
        const engine::Transform* parent = handle ? handle->GetTransform().Parent() : nullptr;
        const engine::RectTransform* track =
            parent ? parent->GetSceneObject().GetComponent<engine::RectTransform>() : nullptr;
        const engine::UiRect rect =
            (track ? *track : engine::RectTransform::Of(slider->GetSceneObject())).ScreenRect();
        // For ends of 250 and 750 and a target of 500, this is 250 / 500 = 0.5, the middle of the
        // track.
        const float fraction =
            high > low ? static_cast<float>(target - low) / static_cast<float>(high - low) : 0.0f;
        context.hands.ClickAt(
            {rect.min.x + fraction * (rect.max.x - rect.min.x), (rect.min.y + rect.max.y) * 0.5f});
        return TaskStatus::Running;
    }
    // After 60 button clicks the price shown is confirmed as it stands, so a price that never
    // meets the target cannot hold the task up.
    if (*shown != target && ++steps <= 60) {
        context.hands.ClickOn(*shown < target ? *parts.increaseButton : *parts.decreaseButton);
        return TaskStatus::Running;
    }
    context.hands.ClickOn(*parts.confirmButton);
    priced.insert(productId);
    confirmed = true;
    return TaskStatus::Running;
}

}  // namespace game
