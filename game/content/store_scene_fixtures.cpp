// The store's fixed objects: the checkout counter, the order computer, the trash can, the
// open/closed sign, the title on the roof, the delivery point and the store manager's
// object with the navigation surface.
#include <string>
#include <utility>

#include "engine/nav/navigation_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/render/virtual_camera.h"
#include "engine/render/world_text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/content/contact_shadow.h"
#include "game/content/mesh_parts.h"
#include "game/content/store_scene_parts.h"
#include "game/content/template_parts.h"
#include "game/localisation/language_pair.h"

namespace game::store_scene {
namespace {

// Puts the store's furniture and signs together from coloured blocks, measured in each object's
// own frame, and records the finished objects in context.store. BuildFixtures is the way in and
// calls one builder per larger object; the builders read placements from context.layout, and
// layers and materials from the template library. The small helpers return the object they were
// given or have just made, so that creating, placing and recording can be chained. Virtual cameras
// are left inactive and the monitors' text anchors empty.
const glm::vec4 counterBody{0.93f, 0.94f, 0.95f, 1.0f};
const glm::vec4 tillBlue{0.0f, 0.643f, 1.0f, 1.0f};  // the till's own #00a4ff
const glm::vec4 charcoal{0.2f, 0.21f, 0.23f, 1.0f};
const glm::vec4 belt{0.1f, 0.1f, 0.11f, 1.0f};
const glm::vec4 wood{0.72f, 0.55f, 0.38f, 1.0f};
const glm::vec4 white(1.0f);

// Only the heading comes from the placement: pitch and roll are set to zero, so an object placed
// here stands upright. A pose that needs pitch, such as the roof camera's, has to set its angles
// itself.
engine::SceneObject& Placed(engine::SceneObject& object, const Placement& placement) {
    object.GetTransform().SetPosition(placement.position);
    object.GetTransform().SetEulerAngles({0.0f, placement.yaw, 0.0f});
    return object;
}

// Takes the box's centre in the object's own frame, unlike AddBoxCollider, which takes a bottom
// centre and makes a child. The collider goes on the object itself and so shares its layer.
engine::SceneObject& AddCollider(engine::SceneObject& object, const glm::vec3& center,
                                 const glm::vec3& size) {
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.SetSize(size);
    collider.SetCenter(center);
    return object;
}

// A virtual camera waiting, switched off, for its object to be switched on.
engine::SceneObject& AddVirtualCamera(engine::SceneObject& parent, const char* name,
                                      const CameraPlacement& pose) {
    engine::SceneObject& camera = AddChild(parent, name, pose.position, pose.angles);
    // Switched off before the component is added, so the virtual camera is at no time on an active
    // object.
    camera.SetActive(false);
    camera.AddComponent<engine::VirtualCamera>();
    return camera;
}

// A flat screen facing its object's -z (the cashier, the player at the desk) with an
// anchor for its text on the glass.
engine::SceneObject& AddMonitor(Context& context, engine::SceneObject& parent, const glm::vec3& at,
                                const float yaw, const glm::vec2 size) {
    // The monitor's origin is the middle of the glass's lower edge; the neck and foot hang below
    // it, down to -0.14. A caller therefore adds 0.14 to the height the foot stands at: on the
    // counter 1.16 - 0.14 = 1.02, the top of the till.
    engine::SceneObject& monitor = AddChild(parent, "Monitor", at, {0.0f, yaw, 0.0f});
    engine::MeshBuilder case_;
    AddBlock(case_, {-size.x * 0.5f - 0.02f, -0.02f, 0.0f},
             {size.x * 0.5f + 0.02f, size.y + 0.02f, 0.04f}, charcoal);
    AddBlock(case_, {-0.02f, -0.12f, 0.01f}, {0.02f, -0.02f, 0.05f}, charcoal);
    AddBlock(case_, {-0.1f, -0.14f, -0.04f}, {0.1f, -0.12f, 0.1f}, charcoal);
    AddRenderer(monitor, case_.Build(), context.Materials().opaque);
    engine::MeshBuilder glass;
    // The glass stands 0.002 in front of the case and the text anchor another 0.002 in front of
    // the glass, so that no two visible faces share a plane and flicker.
    AddBlock(glass, {-size.x * 0.5f, 0.0f, -0.002f}, {size.x * 0.5f, size.y, 0.0f}, white);
    AddRenderer(AddChild(monitor, "Screen"), glass.Build(), context.Materials().screen);
    AddChild(monitor, "Monitor Text", {0.0f, size.y * 0.5f, -0.004f});
    return monitor;
}

void BuildCheckout(Context& context) {
    const CheckoutLayout& layout = context.layout.checkout;
    engine::SceneObject& counter =
        Placed(context.scene.CreateObject("Checkout Counter"), layout.counter);
    counter.SetLayer(context.Layers().interactable);
    engine::MeshBuilder mesh;
    AddBlock(mesh, {-1.0f, 0.08f, -0.32f}, {1.0f, 0.86f, 0.32f}, counterBody);
    AddBlock(mesh, {-0.98f, 0.0f, -0.3f}, {0.98f, 0.08f, 0.3f}, charcoal);
    AddBlock(mesh, {-1.0f, 0.3f, 0.32f}, {1.0f, 0.5f, 0.35f}, tillBlue);
    AddBlock(mesh, {-1.04f, 0.86f, -0.36f}, {1.04f, 0.92f, 0.36f}, charcoal);
    AddBlock(mesh, {-0.25f, 0.92f, 0.0f}, {0.95f, 0.935f, 0.3f}, belt);
    AddBlock(mesh, {-0.98f, 0.92f, -0.3f}, {-0.5f, 0.96f, 0.3f}, {0.8f, 0.82f, 0.84f, 1.0f});
    // The till and its card terminal.
    AddBlock(mesh, {0.3f, 0.92f, -0.3f}, {0.75f, 1.02f, -0.02f}, {0.85f, 0.86f, 0.88f, 1.0f});
    AddBlock(mesh, {0.32f, 1.02f, -0.28f}, {0.73f, 1.04f, -0.04f}, charcoal);
    AddBlock(mesh, {-0.2f, 0.92f, -0.25f}, {-0.08f, 0.99f, -0.1f}, charcoal);
    AddRenderer(counter, mesh.Build(), context.Materials().opaque);
    AddContactShadow(counter, context.Materials().contactShadow, {2.0f, 0.64f});
    // As wide and deep as the overhanging top (2 x 1.04 by 2 x 0.36) and reaching from the floor
    // to 0.96. The monitor rises above it and gets no collider of its own.
    AddCollider(counter, {0.0f, 0.48f, 0.0f}, {2.08f, 0.96f, 0.72f});
    engine::SceneObject& monitor =
        AddMonitor(context, counter, {0.6f, 1.16f, -0.12f}, 0.0f, {0.34f, 0.22f});

    StoreScene::Checkout& checkout = context.store.checkout;
    checkout.counter = counter;
    checkout.monitor = monitor;
    checkout.cashier =
        AddChild(counter, "Cashier", layout.cashier.position, {0.0f, layout.cashier.yaw, 0.0f});
    checkout.cashierCamera = AddVirtualCamera(counter, "Cashier Camera", layout.cashierCamera);
    // These values are passed on from the layout as they are, while the cashier and the camera
    // above are children of the counter and follow it. Moving the counter in the layout leaves
    // these where they were.
    checkout.checkoutPoint = layout.checkoutPoint;
    checkout.liningDirection = layout.liningDirection;
    checkout.packingPoint = layout.packingPoint;
    checkout.moneyPoint = layout.moneyPoint;
    checkout.placementBounds = layout.placementBounds;
}

void BuildOrderComputer(Context& context) {
    const OrderComputerLayout& layout = context.layout.orderComputer;
    engine::SceneObject& desk = Placed(context.scene.CreateObject("Order Computer"), layout.desk);
    desk.SetLayer(context.Layers().interactable);
    engine::MeshBuilder mesh;
    AddBlock(mesh, {-0.6f, 0.72f, -0.3f}, {0.6f, 0.76f, 0.3f}, wood);
    for (const float x : {-0.56f, 0.56f})
        AddBlock(mesh, {x - 0.03f, 0.0f, -0.27f}, {x + 0.03f, 0.72f, 0.27f}, charcoal);
    AddBlock(mesh, {-0.5f, 0.05f, -0.25f}, {-0.3f, 0.5f, 0.2f}, {0.25f, 0.26f, 0.3f, 1.0f});
    AddBlock(mesh, {-0.22f, 0.76f, 0.05f}, {0.22f, 0.775f, 0.2f}, {0.3f, 0.31f, 0.34f, 1.0f});
    AddBlock(mesh, {0.3f, 0.76f, 0.08f}, {0.36f, 0.78f, 0.16f}, {0.3f, 0.31f, 0.34f, 1.0f});
    AddRenderer(desk, mesh.Build(), context.Materials().opaque);
    AddContactShadow(desk, context.Materials().contactShadow, {1.2f, 0.6f});
    // Reaches from the floor to 0.62 + 0.62 = 1.24, the upper edge of the monitor's case (0.92 +
    // 0.3 + 0.02), so a ray at the screen also meets the desk's collider.
    AddCollider(desk, {0.0f, 0.62f, 0.0f}, {1.2f, 1.24f, 0.6f});
    // The screen faces the player in front of the desk (+z), so the monitor turns round.
    engine::SceneObject& monitor =
        AddMonitor(context, desk, {0.0f, 0.92f, -0.12f}, 180.0f, {0.5f, 0.3f});
    context.store.orderComputer = {engine::Ref<engine::SceneObject>(desk), monitor,
                                   AddVirtualCamera(desk, "Monitor Camera", layout.monitorCamera)};
}

// One face's word on the open/closed sign, white and as large as the face allows.
// The word follows the language, so a language chosen at the first run shows at once.
void AddSignWord(engine::SceneObject& sign, std::string turkish, std::string english, const float z,
                 const float turn) {
    engine::SceneObject& label = AddChild(sign, "Sign Word", {0.0f, 0.0f, z}, {0.0f, turn, 0.0f});
    auto& text = label.AddComponent<engine::WorldText>();
    text.SetFontSize(0.11f);
    text.SetMaxWidth(0.42f);
    text.SetAutoSize(true);
    text.SetColor(white);
    // The callback keeps a reference to the label, which holds because the pair is a component of
    // that same label. The text is added first so that it is there when the callback runs, and it
    // is looked up afresh each time, so a label without a text is passed over.
    label.AddComponent<LanguagePair>(std::move(turkish), std::move(english),
                                     [&label](const std::string& word) {
                                         if (auto* shown = label.GetComponent<engine::WorldText>())
                                             shown->SetText(word);
                                     });
}

void BuildSign(Context& context) {
    engine::SceneObject& sign =
        Placed(context.scene.CreateObject("Store Sign"), context.layout.storeSign);
    sign.SetLayer(context.Layers().interactable);
    engine::MeshBuilder mesh;
    // In depth the sign is layered: plate to 0.015, coloured faces to 0.017, words at 0.018, the
    // same on both sides. Keep this order when changing a thickness, or a face swallows its word.
    AddBlock(mesh, {-0.27f, -0.14f, -0.015f}, {0.27f, 0.14f, 0.015f}, white);
    // The street reads the -z face: red while closed; turned round, the green face shows.
    AddBlock(mesh, {-0.24f, -0.11f, -0.017f}, {0.24f, 0.11f, -0.015f}, {0.86f, 0.15f, 0.15f, 1.0f});
    AddBlock(mesh, {-0.24f, -0.11f, 0.015f}, {0.24f, 0.11f, 0.017f}, {0.15f, 0.7f, 0.3f, 1.0f});
    for (const float x : {-0.2f, 0.2f})
        AddBar(mesh, {x, 0.14f, 0.0f}, {0.0f, 0.32f, 0.0f}, 0.008f, charcoal);
    AddRenderer(sign, mesh.Build(), context.Materials().opaque);
    AddCollider(sign, glm::vec3(0.0f), {0.54f, 0.28f, 0.06f});
    // Text reads from its -z side: the closed face needs no turn, the open one a half turn.
    AddSignWord(sign, "KAPALI", "CLOSED", -0.018f, 0.0f);
    AddSignWord(sign, "AÇIK", "OPEN", 0.018f, 180.0f);
    context.store.storeSign = sign;
}

void BuildTitle(Context& context) {
    const StoreTitleLayout& layout = context.layout.storeTitle;
    engine::SceneObject& title = Placed(context.scene.CreateObject("Store Title"), layout.title);
    title.SetLayer(context.Layers().interactable);
    engine::MeshBuilder frame;
    AddBlock(frame, {-3.6f, -0.5f, 0.02f}, {3.6f, 0.5f, 0.2f}, charcoal);
    // The legs end 0.8 below the title's origin, so the layout has to place the title that far
    // above the surface it stands on.
    for (const float x : {-2.8f, 2.8f})
        AddBlock(frame, {x - 0.05f, -0.8f, 0.08f}, {x + 0.05f, -0.5f, 0.16f}, charcoal);
    AddRenderer(AddChild(title, "Board"), frame.Build(), context.Materials().outdoors);
    engine::MeshBuilder face;
    AddBlock(face, {-3.45f, -0.38f, 0.0f}, {3.45f, 0.38f, 0.02f}, {0.98f, 0.96f, 0.9f, 1.0f});
    AddRenderer(AddChild(title, "Face"), face.Build(), context.Materials().signGlow);
    AddCollider(title, {0.0f, 0.0f, 0.1f}, {7.2f, 1.0f, 0.2f});
    context.store.storeTitle = title;
    // A scene object of its own, since its pose is given in the scene and not in the title's
    // frame; AddVirtualCamera would need a parent. As there, it is switched off before the
    // component is added.
    engine::SceneObject& roof = context.scene.CreateObject("Roof Camera");
    roof.GetTransform().SetPosition(layout.roofCamera.position);
    roof.GetTransform().SetEulerAngles(layout.roofCamera.angles);
    roof.SetActive(false);
    roof.AddComponent<engine::VirtualCamera>();
    context.store.roofCamera = roof;
}

}  // namespace

void BuildFixtures(Context& context) {
    BuildCheckout(context);
    BuildOrderComputer(context);
    BuildSign(context);
    BuildTitle(context);

    const Placement& can = context.layout.trashCan;
    context.store.trashCan = Placed(context.scene.Instantiate(context.library.TrashCan()), can);
    context.store.deliveryPoint =
        Placed(context.scene.CreateObject("Delivery Point"), context.layout.deliveryPoint);

    engine::SceneObject& manager = context.scene.CreateObject("Store Manager");
    context.store.storeManager = manager;
    context.store.navigationSurface = manager.AddComponent<engine::NavigationSurface>();
    context.store.storeBounds = context.layout.storeBounds;
    // Assigning replaces the whole list, so a further glowing material belongs in these braces or
    // must be added after this call.
    context.store.nightGlowMaterials = {context.Materials().signGlow};
}

}  // namespace game::store_scene
