/*
 * Adds the working parts of a store day to objects that the layout has already placed.
 * MakeStoreManager must come first: it puts PaymentPacing on the manager's object, builds the
 * checkout counter with its money, register, terminal and cashier, and passes the result to
 * StoreManager. MakeOrderComputer and MakeFixtures then take the finished manager, and the former
 * looks up the pacing on its object. Layout objects are reached through Refs that may be empty,
 * and audio may be null, in which case the sound links stay empty.
 */
#include "game/wiring/store_day.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/world_text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "game/checkout/cash_register.h"
#include "game/checkout/cashier.h"
#include "game/checkout/checkout_counter.h"
#include "game/checkout/payment_options.h"
#include "game/checkout/payment_panels.h"
#include "game/checkout/payment_terminal.h"
#include "game/content/item_models.h"
#include "game/content/mesh_parts.h"
#include "game/content/sound_bank.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/content/template_materials.h"
#include "game/content/template_parts.h"
#include "game/core/game_config.h"
#include "game/core/mission_progress.h"
#include "game/core/payment_pacing.h"
#include "game/core/store_upgrades.h"
#include "game/customers/chat_bubble_layer.h"
#include "game/customers/customer.h"
#include "game/customers/hand_attachments.h"
#include "game/ordering/pc.h"
#include "game/ordering/pc_monitor.h"
#include "game/player/entrance_door.h"
#include "game/player/interaction_blocker.h"
#include "game/player/store_services.h"
#include "game/services/ad_manager.h"
#include "game/services/audio_manager.h"
#include "game/store/store_manager.h"
#include "game/store/store_sign.h"
#include "game/store/store_title.h"
#include "game/store/virtual_keyboard.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// The title's letters on the roof board's face (6.9 by 0.76 m): large enough to read
// from across the street, shrunk to fit a long name.
constexpr float titleLetterHeight = 0.62f;  // [m, an em]
// Leaves half a metre of the board's 6.9 m free.
constexpr float titleWidth = 6.4f;          // [m]
constexpr glm::vec4 titleColor{0.09f, 0.32f, 0.62f, 1.0f};
// The order computer's monitor: 0.5 by 0.3 m of glass, its program's letters 2.8 cm an em.
constexpr float computerLetterHeight = 0.028f;  // [m, an em]
// Leaves 4 cm of the 0.5 m glass free.
constexpr float computerTextWidth = 0.46f;      // [m]
// The counter monitor's five lines on its 0.34 by 0.22 m glass.
constexpr float monitorLetterHeight = 0.03f;  // [m, an em]
// Leaves 2 cm of the 0.34 m glass free. Five lines at 0.03 m take 0.15 m of its 0.22 m height,
// before any spacing between lines.
constexpr float monitorWidth = 0.32f;         // [m]

// Every payment taken and every order paid is counted once, here, by the ad manager,
// which paces the interstitials.
class PaymentPacing : public engine::Component, public IPaymentPacing {
public:
    // The ad manager is looked up at each payment, so it may come or go during play; while there
    // is none, the payment is not counted.
    void CountPayment(const bool byCashier) override {
        if (AdManager* ads = AdManager::Instance())
            ads->CountPacedEvent(byCashier ? AdManager::PacedEvent::CashierPayment
                                           : AdManager::PacedEvent::Payment);
    }
    void CountOrderCheckout() override {
        if (AdManager* ads = AdManager::Instance())
            ads->CountPacedEvent(AdManager::PacedEvent::OrderCheckout);
    }
};

// The till's notes and coins as they lie on the counter: a note a green slip with a darker
// band, a coin a gold disc-sized square (small change silver). Built in the object's XY
// plane, which the counter lays face up, at 0.05 m to the unit.
std::vector<engine::Template> MoneyTemplates(const TemplateLibrary& library) {
    // One template for each denomination, in the order of payment::denominations, so an index into
    // that list is also an index into this one.
    std::vector<engine::Template> templates;
    const engine::MaterialPtr material = library.Materials().opaque;
    for (const std::int32_t cents : payment::denominations) {
        engine::MeshBuilder mesh;
        // Amounts of 100 cents and up become notes, smaller ones coins.
        if (cents >= 100) {
            // The integer division steps the green once per 1000 cents: 500 gives 0.45, 2000 gives
            // 0.55 and 10000 gives 0.95. Amounts below 1000 share one shade.
            const float shade = 0.45f + 0.05f * static_cast<float>(cents / 1000);
            // The slip is 3 by 1.4 units, which is 15 by 7 cm at the counter's scale.
            AddBlock(mesh, {-1.5f, -0.7f, -0.02f}, {1.5f, 0.7f, 0.02f},
                     {0.30f, shade, 0.34f, 1.0f});
            // The band is 0.01 units thicker on both faces than the slip. At equal depth the two
            // surfaces would flicker through each other.
            AddBlock(mesh, {-0.4f, -0.7f, -0.03f}, {0.4f, 0.7f, 0.03f}, {0.2f, 0.36f, 0.24f, 1.0f});
        } else {
            const glm::vec4 metal = cents >= 25 ? glm::vec4(0.85f, 0.70f, 0.30f, 1.0f)
                                                : glm::vec4(0.75f, 0.76f, 0.78f, 1.0f);
            // Half the coin's side, growing with its value: 1 cent gives 0.304, 25 gives 0.4 and
            // 50 gives 0.5, which is 5 cm across on the counter.
            const float r = 0.3f + 0.004f * static_cast<float>(cents);
            AddBlock(mesh, {-r, -r, -0.05f}, {r, r, 0.05f}, metal);
        }
        // Built once per denomination. The template captures the mesh and material handles by
        // value, so the pieces made from it share them and the builder may go.
        const engine::MeshPtr built = mesh.Build();
        templates.emplace_back(
            "Money_" + std::to_string(cents),
            [built, material](engine::SceneObject& root) { AddRenderer(root, built, material); });
    }
    return templates;
}

// Gives null when the monitor or its "Monitor Text" child is missing; the computer is then wired
// without a text.
engine::WorldText* MakeComputerText(const StoreScene& store) {
    engine::SceneObject* monitor = store.orderComputer.monitor.Get();
    engine::Transform* anchor = monitor ? monitor->GetTransform().Find("Monitor Text") : nullptr;
    if (!anchor)
        return nullptr;
    auto& text = anchor->GetSceneObject().AddComponent<engine::WorldText>();
    text.SetFontSize(computerLetterHeight);
    // Shrunk to fit rather than broken: the program's lines are broken where they should be.
    text.SetMaxWidth(computerTextWidth);
    text.SetAutoSize(true);
    text.SetColor({0.85f, 0.95f, 1.0f, 1.0f});
    return &text;
}

engine::WorldText* MakeMonitorText(const StoreScene& store) {
    engine::SceneObject* monitor = store.checkout.monitor.Get();
    engine::Transform* anchor = monitor ? monitor->GetTransform().Find("Monitor Text") : nullptr;
    if (!anchor)
        return nullptr;
    auto& text = anchor->GetSceneObject().AddComponent<engine::WorldText>();
    text.SetFontSize(monitorLetterHeight);
    // Automatic sizing is not turned on here, unlike on the order computer, so the letters are not
    // asked to shrink for a long line.
    text.SetMaxWidth(monitorWidth);
    text.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    return &text;
}

// Gives null without a counter object, and then no register, terminal or cashier is made either.
// Otherwise the links are gathered first and handed over in a single Wire call at the end.
CheckoutCounter* MakeCounter(const StoreScene& store, const TemplateLibrary& library,
                             UIManager& hud, AudioManager* audio, PaymentPacing& pacing,
                             engine::InterfaceRef<IMissionProgress> missions) {
    engine::SceneObject* object = store.checkout.counter.Get();
    if (!object)
        return nullptr;
    auto& counter = object->AddComponent<CheckoutCounter>();
    const StoreScene::Checkout& at = store.checkout;
    counter.checkoutPoint = at.checkoutPoint;
    counter.liningDirection = at.liningDirection;
    counter.packingPoint = at.packingPoint;
    counter.moneyPoint = at.moneyPoint;
    counter.placementCentre = at.placementBounds.center;
    counter.placementExtents = at.placementBounds.extents;
    counter.SetCashier(at.cashier.Get());

    CheckoutCounter::Links links;
    links.hud = hud;
    if (audio)
        links.sounds = *audio;
    // The same component that the terminal, the customers and the order computer receive, so their
    // events go through one place.
    links.pacing = pacing;
    links.missions = missions;
    // This link relies on the library outliving the scene, as InstallStoreGame requires.
    links.itemModels = engine::InterfaceRef<const IItemModels>::Unguarded(library);
    // The figure goes under the cashier's place, and the Cashier component added to it becomes the
    // counter's hands. Without a place there is no figure and cashierHands stays empty.
    if (engine::SceneObject* place = at.cashier.Get()) {
        engine::SceneObject& figure = place->GetScene().Instantiate(library.Cashier());
        figure.GetTransform().SetParent(&place->GetTransform(), false);
        links.cashierHands = figure.AddComponent<Cashier>();
    }
    links.monitor = MakeMonitorText(store);
    links.cashierCamera = at.cashierCamera.Get();
    links.moneyTemplates = MoneyTemplates(library);
    // Both panels are built straight under the canvas and not through the HUD's screen list, so
    // without a canvas the counter gets neither link.
    if (engine::Canvas* canvas = hud.HudCanvas()) {
        CashRegister& cashRegister = BuildCashRegister(canvas->GetTransform());
        PaymentTerminal& terminal = BuildPaymentTerminal(canvas->GetTransform());
        if (audio) {
            cashRegister.Wire(*audio);
            terminal.Wire({*audio, hud, links.pacing});
        } else {
            // The terminal needs the HUD and the pacing even in silence, so it is wired with an
            // empty sound link. The register takes nothing but sounds here and is left unwired.
            terminal.Wire({{}, hud, links.pacing});
        }
        links.cashRegister = cashRegister;
        links.paymentTerminal = terminal;
    }
    counter.Wire(std::move(links));
    return &counter;
}

// The figures of the content library, each given the customer's behaviour and hands.
std::vector<engine::Template> CustomerTemplates(const TemplateLibrary& library) {
    std::vector<engine::Template> templates;
    // The lambda keeps its own copy of the figure, because the loop's reference ends before any
    // customer is made.
    for (const engine::Template& figure : library.Customers())
        templates.emplace_back(figure.Name(), [figure](engine::SceneObject& root) {
            // The body is built first, so the hands and the customer's behaviour are added to a
            // root that already has its parts.
            figure.Build(root);
            HandAttachments::AddTo(root);
            root.AddComponent<Customer>();
        });
    return templates;
}

// The layer sits on the HUD's own object and lives as long as it does, which keeps the returned
// reference valid for the links made from it.
ChatBubbleLayer& MakeBubbleLayer(UIManager& hud) {
    auto& layer = hud.GetSceneObject().AddComponent<ChatBubbleLayer>();
    if (engine::Canvas* canvas = hud.HudCanvas())
        layer.SetCanvas(*canvas);
    return layer;
}

engine::WorldText& MakeTitleText(engine::SceneObject& title) {
    // The letters get a child object of their own, so they can be shifted off the board without
    // moving the board.
    engine::SceneObject& letters =
        title.GetScene().CreateObject("Title Text", &title.GetTransform());
    // Just in front of the board's face, which looks down -z to the street.
    letters.GetTransform().SetLocalPosition({0.0f, 0.0f, -0.01f});
    auto& text = letters.AddComponent<engine::WorldText>();
    text.SetFontSize(titleLetterHeight);
    text.SetMaxWidth(titleWidth);
    text.SetAutoSize(true);
    text.SetColor(titleColor);
    return text;
}

}  // namespace

StoreManager* MakeStoreManager(const StoreScene& store, const TemplateLibrary& library,
                               const SoundBank& sounds, UIManager& hud, AudioManager* audio,
                               engine::InterfaceRef<IMissionProgress> missions) {
    // Null here makes AssembleStore report the store manager as missing and stop the start.
    engine::SceneObject* object = store.storeManager.Get();
    if (!object)
        return nullptr;
    StoreManager::Setup setup;
    setup.storeBounds = store.storeBounds;
    // Added before the counter is made, since MakeCounter links to it. It must sit on this object,
    // because MakeOrderComputer later looks for it on the manager's.
    auto& pacing = object->AddComponent<PaymentPacing>();
    setup.checkoutCounter = MakeCounter(store, library, hud, audio, pacing, missions);
    setup.spawnPoints = store.spawnPoints;
    setup.customerTemplates = CustomerTemplates(library);
    setup.expansions = store.expansions;
    setup.navMeshSurface = store.navigationSurface;
    // The same manager serves two links: the sounds of the customers and the store manager's own
    // audio.
    if (audio) {
        setup.customerLinks.sounds = *audio;
        setup.audio = *audio;
    }
    if (const GameConfig* config = GameConfig::Instance()) {
        // The configuration names it as a resource ("Audio/StoreMusic"); the bank by its name.
        std::string_view name = config->BackgroundMusic();
        // Cuts everything up to the last slash: in "Audio/StoreMusic" it is at index 5, so six
        // characters go and "StoreMusic" remains. A name without a slash is used whole.
        if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos)
            name.remove_prefix(slash + 1);
        setup.backgroundMusic = sounds.Find(name);
    }
    setup.messages = hud;
    setup.customerLinks.chatBubbles = MakeBubbleLayer(hud);
    setup.customerLinks.pacing = pacing;
    // Only the leaf objects are passed on. Their EntranceDoor components do not exist yet;
    // MakeFixtures adds them after the manager is made.
    for (const StoreScene::DoorLeaf& leaf : store.entranceDoors)
        setup.customerLinks.entrance.push_back(leaf.leaf);
    // The manager is constructed from the complete setup, so everything it needs must be filled in
    // above this line.
    return &object->AddComponent<StoreManager>(std::move(setup));
}

void MakeOrderComputer(const StoreScene& store, const TemplateLibrary& library, UIManager& hud,
                       AudioManager* audio, StoreManager& manager,
                       engine::InterfaceRef<IMissionProgress> missions) {
    // Without a desk the order program is not wired either, since nothing else here could open it.
    engine::SceneObject* desk = store.orderComputer.computer.Get();
    if (!desk)
        return;
    // The program's screen was built with the HUD. If it is missing, the computer is still added
    // and wired, with a null program.
    PCMonitor* program = hud.ScreenAs<PCMonitor>(UIManager::Screen::PCMonitor);
    if (program) {
        PCMonitor::Links links;
        links.hud = hud;
        if (audio)
            links.sounds = *audio;
        // Licences, rooms and staff are the store manager's to sell.
        links.upgrades = engine::InterfaceRef<IStoreUpgrades>(manager);
        links.expansions = store.expansions;
        // A plain pointer into the library, valid only while the library lives; links.templates
        // below depends on it in the same way.
        links.icons = &library.Icons();
        program->Wire(std::move(links));
    }
    PC::Links links;
    links.hud = hud;
    links.missions = std::move(missions);
    if (audio)
        links.sounds = *audio;
    // Found on the manager's object, where MakeStoreManager put it, so order payments and till
    // payments are counted by the same component.
    if (PaymentPacing* pacing = manager.GetSceneObject().GetComponent<PaymentPacing>())
        links.pacing = *pacing;
    links.deliveryTimer = hud;
    links.program = program;
    links.monitorText = MakeComputerText(store);
    links.monitorCamera = store.orderComputer.monitorCamera;
    links.deliveryPoint = store.deliveryPoint;
    links.templates = &library;
    desk->AddComponent<PC>().Wire(std::move(links));
}

void MakeFixtures(const StoreScene& store, StoreServices& services, StoreManager& manager,
                  UIManager& hud, AudioManager* audio) {
    std::vector<EntranceDoor*> leaves;
    for (const StoreScene::DoorLeaf& leaf : store.entranceDoors) {
        // A leaf whose object is gone is skipped, so leaves holds only doors that were really
        // made.
        engine::SceneObject* object = leaf.leaf.Get();
        if (!object)
            continue;
        auto& door = object->AddComponent<EntranceDoor>();
        // Set before Wire, so the door has its own angle by the time it is connected.
        door.openAngle = leaf.openAngle;
        door.Wire(services);
        leaves.push_back(&door);
    }
    // Exactly two doors are paired. A single door, or three and more, stay independent of each
    // other.
    if (leaves.size() == 2)
        EntranceDoor::Pair(*leaves[0], *leaves[1]);

    if (engine::SceneObject* sign = store.storeSign.Get())
        sign->AddComponent<StoreSign>().Wire(services, manager);

    if (engine::SceneObject* title = store.storeTitle.Get()) {
        engine::WorldText& text = MakeTitleText(*title);
        // Stays empty when the HUD has no VirtualKeyboard on that screen; the title is still wired
        // and shows its letters without one.
        engine::InterfaceRef<IStoreNameKeyboard> keyboard;
        if (VirtualKeyboard* screen =
                hud.ScreenAs<VirtualKeyboard>(UIManager::Screen::VirtualKeyboard)) {
            if (audio)
                screen->SetSounds(*audio);
            keyboard = *screen;
        }
        title->AddComponent<StoreTitle>().Wire(services, text, store.roofCamera.Get(), keyboard);
    }

    // Blockers take nothing but the services, so their order does not matter, and an empty Ref is
    // passed over.
    for (const StoreScene::ObjectRef& blocker : store.blockers)
        if (engine::SceneObject* object = blocker.Get())
            object->AddComponent<InteractionBlocker>().Wire(services);
}

}  // namespace game
