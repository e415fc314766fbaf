/*
 * Runs the order computer: its monitor, the shared cart, and the paid orders on their way to the
 * store. Interact seizes the player and plays a loading bar before the program opens, and Close
 * undoes that. Cart changes go through CartChanged, which tells the listeners. Checkout turns the
 * cart into single units, charges for them and appends them to purchaseOrders, which one
 * ProcessOrder routine works off from the front. Wire supplies the links to other objects, and
 * most of them are checked at each use, so an absent one drops only its own effect.
 */
#include "game/ordering/pc.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "engine/render/world_text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/content/template_library.h"
#include "game/core/box_template.h"
#include "game/core/data_manager.h"
#include "game/core/furniture_record.h"
#include "game/core/game_config.h"
#include "game/core/layer_mask_extensions.h"
#include "game/core/mission_progress.h"
#include "game/core/payment_pacing.h"
#include "game/core/product.h"
#include "game/core/sound_player.h"
#include "game/localisation/language_control.h"
#include "game/ordering/pc_monitor.h"
#include "game/player/box.h"
#include "game/player/furniture.h"
#include "game/player/player_controller.h"
#include "game/ui/hud.h"
#include "game/ui/ui_manager.h"
#include "lib/text/format.h"

namespace game {
namespace {

// The computer created last; null before the first is created and after that one is destroyed.
PC* instance = nullptr;

constexpr glm::vec4 refusalRed{1.0f, 0.0f, 0.0f, 1.0f};

// The program's texts size the monitor in units of its letters (an em): "<size=0.5>" is
// half a letter, "<mspace=0.1>" a tenth of one. The world text reads a bare number as
// raster pixels, so it is told the unit.
std::string InLetters(std::string text) {
    // Turns "<size=0.5>" into "<size=0.5em>". Only a bare number directly followed by ">" gets the
    // unit, so a value that already has one is left alone.
    for (const std::string_view tag : {"<size=", "<mspace="}) {
        std::size_t at = 0;
        while ((at = text.find(tag, at)) != std::string::npos) {
            std::size_t end = at + tag.size();
            while (end < text.size() &&
                   (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
                ++end;
            if (end > at + tag.size() && end < text.size() && text[end] == '>')
                text.insert(end, "em");
            // Searching on from the end of the number guarantees progress, also for tags that were
            // not changed.
            at = end;
        }
    }
    return text;
}

// Rounded to the nearest whole number, halves to even.
std::int32_t RoundHalfEven(const float value) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

std::string StandbyScreen(const std::string& standBy) {
    return "<size=0.5>" + standBy;
}

}  // namespace

PC* PC::Instance() {
    return instance;
}

void PC::Wire(Links value) {
    links = std::move(value);
    // OnCreate shows the same text, but it reaches the screen only once the monitor link is set,
    // so it is shown again after wiring.
    ShowOnMonitor(StandbyScreen(standByText));
}

void PC::OnCreate() {
    instance = this;
    if (const GameConfig* config = GameConfig::Instance())
        GetSceneObject().SetLayer(LayerMaskExtensions::ToSingleLayer(config->InteractableLayer()));
    standByText = LanguageControl::CheckLanguage("Beklemede...", "Standby...");
    ShowOnMonitor(StandbyScreen(standByText));
}

void PC::OnStart() {
    // The program's listings are built now that the catalogs are loaded, on its hidden panel.
    if (PCMonitor* program = links.program.Get())
        program->Start();
    if (DataManager* data = DataManager::Instance())
        saving = data->OnSave.Subscribe([this] {
            if (DataManager* saved = DataManager::Instance())
                saved->Data().PendingOrdersValue = CalculateOrderPrice(purchaseOrders);
        });
}

void PC::OnDestroy() {
    // A computer created later may have taken the place over, and its entry must survive this
    // one's end.
    if (instance == this)
        instance = nullptr;
}

// ---------------------------------------------------------------- the player

void PC::Interact(PlayerController& user) {
    // While someone is using the computer a further interaction is ignored; otherwise a second
    // loading routine would start. Close clears player and so lets the next interaction in.
    if (player)
        return;
    player = user;
    if (engine::SceneObject* camera = links.monitorCamera.Get())
        camera->SetActive(true);
    StartRoutine(LoadOrderProgram());
    user.SetCurrentState(PlayerController::State::Busy);
    if (IHud* hud = links.hud.Get()) {
        hud->ToggleCrosshair(false);
        hud->HideHint();
    }
}

void PC::OnFocused() {
    if (IHud* hud = links.hud.Get())
        hud->DisplayHint(LanguageControl::CheckLanguage(
            "Bilgisayarı açmak ve Sipariş Programını başlatmak için dokunun.",
            "Tap to turn on the PC and start the Order Program"));
}

void PC::OnDefocused() {
    if (IHud* hud = links.hud.Get())
        hud->HideHint();
}

engine::Routine PC::LoadOrderProgram() {
    float elapsedTime = 0.0f;
    const std::string title =
        LanguageControl::CheckLanguage("Sipariş Programı Yükleniyor\nLütfen bekleyin... ",
                                       "Loading Order Program\nPlease wait...");
    // At least one segment and a duration above zero, so the division below is always defined.
    const std::int32_t segments = std::max(1, totalBarSegments);
    const float duration = std::max(loadingDuration, 1e-3f);
    while (elapsedTime < duration) {
        elapsedTime += engine::Time::DeltaTime();
        // The last frame usually overshoots the duration. Without the clamp filled could exceed
        // segments, and the count of dots would turn into a huge unsigned number.
        const float progress = std::clamp(elapsedTime / duration, 0.0f, 1.0f);
        // With 20 segments and a progress of 0.25 this gives 5 bars, 15 dots and 25%.
        const std::int32_t filled = RoundHalfEven(progress * static_cast<float>(segments));
        const std::string bar = std::string(static_cast<std::size_t>(filled), '|') +
                                std::string(static_cast<std::size_t>(segments - filled), '.');
        const std::int32_t percent = RoundHalfEven(progress * 100.0f);
        ShowOnMonitor(text::Format("{0}\n<mspace=0.1>[{1}]</mspace>\n{2}%", title, bar, percent));
        co_await engine::NextFrame();
    }
    ShowOnMonitor(title + "\n<mspace=0.1>[" + std::string(static_cast<std::size_t>(segments), '|') +
                  "]</mspace>\n100%");
    co_await engine::WaitForSeconds(0.5f);
    if (PCMonitor* program = links.program.Get()) {
        // The program keeps this callback while it is open. It holds a reference, so closing does
        // nothing if the computer is gone by then.
        engine::Ref<PC> self = *this;
        program->Display([self] {
            if (PC* pc = self.Get())
                pc->Close();
        });
    } else {
        engine::Log::Error("The order computer has no order program to show");
        // The player has been Busy since Interact; closing gives control back instead of leaving
        // them stuck at the screen.
        Close();
    }
}

// Undoes Interact step by step: camera off, standby text, player free, crosshair back. The player
// is released before the reference to them is dropped.
void PC::Close() {
    if (engine::SceneObject* camera = links.monitorCamera.Get())
        camera->SetActive(false);
    ShowOnMonitor(StandbyScreen(standByText));
    if (PlayerController* user = player.Get())
        user->SetCurrentState(PlayerController::State::Free);
    player = {};
    if (IHud* hud = links.hud.Get())
        hud->ToggleCrosshair(true);
}

void PC::ShowOnMonitor(std::string text) {
    // monitorTxt keeps the text without the added units; they are put in only on the way to the
    // screen.
    monitorTxt = std::move(text);
    if (engine::WorldText* shown = links.monitorText.Get())
        shown->SetText(InLetters(monitorTxt));
}

// ---------------------------------------------------------------- the cart

void PC::AddToCart(const PurchasablePtr& purchasable, const std::int32_t amount) {
    cart.Add(purchasable, amount);
    CartChanged();
}

void PC::RemoveFromCart(const IPurchasable& purchasable) {
    cart.Remove(purchasable);
    CartChanged();
}

void PC::ClearCart() {
    cart.Clear();
    CartChanged();
}

// The one place where listeners hear of a change, so every method that alters the cart has to end
// here. It also plays the click.
void PC::CartChanged() {
    OnCartChanged.Raise(cart);
    PlayClick();
}

void PC::Checkout() {
    if (cart.Empty()) {
        Log(LanguageControl::CheckLanguage("Sepet boş. Önce ürün veya mobilya ekleyin.",
                                           "Cart is empty. Add products or furnitures first."),
            true);
        return;
    }

    // One entry per unit: a cart line with a count of 3 becomes three orders, each delivered on
    // its own. The price is taken from this same list, so what is charged matches what is queued.
    std::vector<PurchasablePtr> orders;
    for (const Cart::Entry& entry : cart.Entries())
        for (std::int32_t unit = 0; unit < entry.count; ++unit)
            orders.push_back(entry.purchasable);
    const money::Decimal total = CalculateOrderPrice(orders);

    DataManager* data = DataManager::Instance();
    // Money that exactly equals the total is enough. Nothing has been changed up to this point, so
    // a refusal leaves cart and balance as they were.
    if (!data || data->PlayerMoney() < total) {
        Log(LanguageControl::CheckLanguage("Yeterli paran yok!", "You don't have enough money!"),
            true);
        return;
    }

    IMissionProgress* missions = links.missions.Get();
    // Missions count per unit, so three boxes of a product add 3 to its restock goal. Purchases
    // that are neither product nor furniture are queued without touching a mission.
    for (const PurchasablePtr& unit : orders) {
        purchaseOrders.push_back(unit);
        if (!missions)
            continue;
        if (const auto* product = dynamic_cast<const Product*>(unit.get()))
            missions->UpdateMission(Mission::Goal::Restock, 1, product->ProductID());
        else if (const auto* piece = dynamic_cast<const FurnitureRecord*>(unit.get()))
            missions->UpdateMission(Mission::Goal::Furnish, 1, piece->FurnitureID());
    }
    // The units are already held by orders and purchaseOrders, so emptying the cart loses none of
    // them.
    ClearCart();
    // If an earlier checkout is still being delivered, the new routine ends at once and the
    // running one reaches these units in turn.
    StartRoutine(ProcessOrder());
    data->SetPlayerMoney(data->PlayerMoney() - total);
    Log(LanguageControl::CheckLanguage("Ödeme başarılı!", "Checkout successful!"), false);
    if (ISoundPlayer* sounds = links.sounds.Get())
        sounds->PlaySFX(AudioID::Kaching);
    // Every fourth checkout over all runs brings an interstitial, a second later.
    if (IPaymentPacing* pacing = links.pacing.Get())
        pacing->CountOrderCheckout();
}

// ---------------------------------------------------------------- orders

money::Decimal PC::CalculateOrderPrice(const std::vector<PurchasablePtr>& orders) {
    money::Decimal total;
    for (const PurchasablePtr& order : orders) {
        if (!order)
            continue;
        if (const auto* product = dynamic_cast<const Product*>(order.get()))
            total += product->Price() * money::Decimal(product->GetBoxQuantity());
        else
            total += order->Price();
    }
    return total;
}

// Works through purchaseOrders one unit at a time, a second per step. Units added meanwhile join
// the back of the queue and are picked up by the same run.
engine::Routine PC::ProcessOrder() {
    // Only one run at a time: two would count down and deliver the same front unit side by side.
    // Each way out of a run clears the flag, or later checkouts would never be delivered.
    if (isProcessing)
        co_return;
    isProcessing = true;
    if (purchaseOrders.empty()) {
        isProcessing = false;
        co_return;
    }
    PurchasablePtr order = purchaseOrders.front();
    std::int32_t time = order->OrderTime();
    for (;;) {
        // A loop rather than a single test, so units with an order time of 0 follow one another
        // without a wait.
        while (time <= 0) {
            DeliverOrder(order);
            // The same product ordered twice is the same pointer twice in the queue. Erasing only
            // the first match removes one unit and leaves the other waiting.
            const auto first = std::find(purchaseOrders.begin(), purchaseOrders.end(), order);
            if (first != purchaseOrders.end())
                purchaseOrders.erase(first);
            if (purchaseOrders.empty()) {
                isProcessing = false;
                co_return;
            }
            order = purchaseOrders.front();
            time = order->OrderTime();
        }
        // Counts down before showing: an order time of 3 shows 2, 1 and 0 for a second each, and
        // the unit arrives after three seconds.
        time -= 1;
        if (UIManager* timer = links.deliveryTimer.Get())
            timer->UpdateDeliveryTimer(time);
        co_await engine::WaitForSeconds(1.0f);
    }
}

// Creates the ordered thing at the delivery point: a filled box for a product, the piece itself
// for furniture. Any other kind of purchase matches neither branch and creates nothing.
void PC::DeliverOrder(const PurchasablePtr& order) {
    const engine::SceneObject* point = links.deliveryPoint.Get();
    if (!order || !point || !links.templates)
        return;
    const glm::vec3 position = point->GetTransform().Position();
    const glm::quat rotation = point->GetTransform().Rotation();
    engine::Scene& scene = GetSceneObject().GetScene();

    // A shared pointer is needed here because the box is handed the product itself; for furniture
    // a plain pointer is enough to read the ID.
    if (auto product = std::dynamic_pointer_cast<const Product>(order)) {
        // A product without a box type and a box type without a template both end as a null recipe
        // and share the error below.
        const engine::Template* recipe =
            product->Box() ? links.templates->Box(product->Box()->name) : nullptr;
        if (!recipe) {
            engine::Log::Error("The order computer has no box for product " +
                               std::to_string(product->ProductID()));
            return;
        }
        engine::SceneObject& made = scene.Instantiate(*recipe, position, rotation);
        made.SetName(recipe->Name());
        if (Box* box = made.GetComponent<Box>())
            box->RestoreProducts(product, product->GetBoxQuantity());
    } else if (const auto* piece = dynamic_cast<const FurnitureRecord*>(order.get())) {
        const engine::Template* recipe = links.templates->Furniture(piece->FurnitureID());
        if (!recipe) {
            engine::Log::Error("The order computer has no template for furniture " +
                               std::to_string(piece->FurnitureID()));
            return;
        }
        engine::SceneObject& made = scene.Instantiate(*recipe, position, rotation);
        if (Furniture* furniture = made.GetComponent<Furniture>())
            furniture->ActivatePhysics();
    }
}

// ---------------------------------------------------------------- helpers

void PC::Log(const std::string_view message, const bool refusal) const {
    if (IHud* hud = links.hud.Get())
        hud->ShowMessage(message, refusal ? std::optional<glm::vec4>(refusalRed) : std::nullopt,
                         2.0f);
}

void PC::PlayClick() const {
    if (ISoundPlayer* sounds = links.sounds.Get())
        sounds->PlaySFX(AudioID::Click);
}

}  // namespace game
