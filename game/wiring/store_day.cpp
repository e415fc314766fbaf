#include "game/wiring/store_day.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_factory.h"
#include "game/checkout/checkout_counter.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/customers/chat_bubble_layer.h"
#include "game/customers/customer.h"
#include "game/customers/hand_attachments.h"
#include "game/player/entrance_door.h"
#include "game/player/interaction_blocker.h"
#include "game/player/store_services.h"
#include "game/services/audio_manager.h"
#include "game/store/store_manager.h"
#include "game/store/store_sign.h"
#include "game/store/store_title.h"
#include "game/store/virtual_keyboard.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// The title's letters: a world canvas just in front of the roof board's face.
constexpr glm::vec2 titleSize{680.0f, 72.0f};  // [canvas units]
constexpr float titleMetresPerUnit = 0.01f;
constexpr float titlePixelsPerUnit = 2.0f;
constexpr glm::vec4 titleColor{0.09f, 0.32f, 0.62f, 1.0f};

CheckoutCounter* MakeCounter(const StoreScene& store) {
    engine::SceneObject* object = store.checkout.counter.Get();
    if (!object)
        return nullptr;
    auto& counter = object->AddComponent<CheckoutCounter>();
    counter.checkoutPoint = store.checkout.checkoutPoint;
    counter.liningDirection = store.checkout.liningDirection;
    counter.SetCashier(store.checkout.cashier.Get());
    return &counter;
}

// The figures of the content library, each given the customer's behaviour and hands.
std::vector<engine::Template> CustomerTemplates(const TemplateLibrary& library) {
    std::vector<engine::Template> templates;
    for (const engine::Template& figure : library.Customers())
        templates.emplace_back(figure.Name(), [figure](engine::SceneObject& root) {
            figure.Build(root);
            HandAttachments::AddTo(root);
            root.AddComponent<Customer>();
        });
    return templates;
}

ChatBubbleLayer& MakeBubbleLayer(UIManager& hud) {
    auto& layer = hud.GetSceneObject().AddComponent<ChatBubbleLayer>();
    if (engine::Canvas* canvas = hud.HudCanvas())
        layer.SetCanvas(*canvas);
    return layer;
}

engine::Text& MakeTitleText(engine::SceneObject& title) {
    engine::Scene& scene = title.GetScene();
    engine::Canvas& canvas = engine::CreateWorldCanvas(scene, "Store Title Text", titleSize,
                                                       titleMetresPerUnit, titlePixelsPerUnit);
    // Drawn before the HUD, which must read over it.
    canvas.SetSortOrder(-10);
    engine::Transform& place = canvas.GetTransform();
    place.SetParent(&title.GetTransform(), false);
    // The board's face looks down -z to the street, as a canvas does.
    place.SetLocalPosition({0.0f, 0.0f, -0.01f});
    place.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    place.SetLocalScale(glm::vec3(titleMetresPerUnit));
    engine::Text& text = engine::CreateText(place, "Title", "", 64.0f);
    engine::RectTransform::Of(text.GetSceneObject()).Stretch();
    text.SetColor(titleColor);
    text.SetAlignment(engine::TextAlignment::Center);
    text.SetVerticalAlignment(engine::Text::VerticalAlignment::Middle);
    text.SetWrap(false);
    text.SetAutoSize(true, 24.0f);
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

StoreManager* MakeStoreManager(const StoreScene& store, const TemplateLibrary& library,
                               UIManager& hud, AudioManager* audio) {
    engine::SceneObject* object = store.storeManager.Get();
    if (!object)
        return nullptr;
    StoreManager::Setup setup;
    setup.storeBounds = store.storeBounds;
    setup.checkoutCounter = MakeCounter(store);
    setup.spawnPoints = store.spawnPoints;
    setup.customerTemplates = CustomerTemplates(library);
    setup.expansions = store.expansions;
    setup.navMeshSurface = store.navigationSurface;
    if (audio)
        setup.customerLinks.sounds = *audio;
    setup.customerLinks.chatBubbles = MakeBubbleLayer(hud);
    return &object->AddComponent<StoreManager>(std::move(setup));
}

void MakeFixtures(const StoreScene& store, StoreServices& services, StoreManager& manager,
                  UIManager& hud, AudioManager* audio) {
    std::vector<EntranceDoor*> leaves;
    for (const StoreScene::DoorLeaf& leaf : store.entranceDoors) {
        engine::SceneObject* object = leaf.leaf.Get();
        if (!object)
            continue;
        auto& door = object->AddComponent<EntranceDoor>();
        door.openAngle = leaf.openAngle;
        door.Wire(services);
        leaves.push_back(&door);
    }
    if (leaves.size() == 2)
        EntranceDoor::Pair(*leaves[0], *leaves[1]);

    if (engine::SceneObject* sign = store.storeSign.Get())
        sign->AddComponent<StoreSign>().Wire(services, manager);

    if (engine::SceneObject* title = store.storeTitle.Get()) {
        engine::Text& text = MakeTitleText(*title);
        engine::InterfaceRef<IStoreNameKeyboard> keyboard;
        if (VirtualKeyboard* screen = hud.VirtualKeyboard<VirtualKeyboard>()) {
            if (audio)
                screen->SetSounds(*audio);
            keyboard = *screen;
        }
        title->AddComponent<StoreTitle>().Wire(services, text, store.roofCamera.Get(), keyboard);
    }

    for (const StoreScene::ObjectRef& blocker : store.blockers)
        if (engine::SceneObject* object = blocker.Get())
            object->AddComponent<InteractionBlocker>().Wire(services);
}

}  // namespace game
