/*
 * Sets up a small playable store in code, so that a test can drive real store objects and read
 * back what they reported. The constructor writes a JSON catalog, links the services to the
 * recorder and then creates the data manager and a floor. The builders assemble an inactive
 * object, wire its components to the services and activate it last. What the objects report lands
 * in the fixture's own fields, which the query helpers read. Teardown empties the scene before the
 * physics world and the input go away.
 */
#include "tests/game/player/store_fixture.h"

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/settings.h"
#include "engine/scene/transform.h"
#include "game/core/game_config.h"

namespace game::testing {

namespace {

// The layer numbers here must agree with the ones the builders set by hand: the floor uses 9 and
// the player 12. The license lists products 1, 2 and 3, the same ids as cola, chips and milk, and
// is owned by default, so no test has to buy it.
void WriteCatalog(const AssetFolder& assets) {
    assets.Write("GameConfig.json", R"({"startingMoney": 2000, "interactableLayer": [6],
        "checkoutItemLayer": [7], "paymentLayer": [8], "groundLayer": [9], "shelfLayer": [10],
        "heldObjectLayer": [11], "playerLayer": [12], "controlMode": "PC",
        "openTime": {"startHour": 8, "startMinute": 30, "endHour": 22, "endMinute": 0}})");
    // These sizes are repeated in Templates() and in the tests that make a small box, so change
    // them together.
    assets.Write("Boxes/CrateBox.json", R"({"colliderSize": [1.0, 0.5, 0.5]})");
    assets.Write("Boxes/SmallBox.json", R"({"colliderSize": [0.41, 0.31, 0.31]})");
    // Builds the JSON by joining strings without escaping, so a name holding a quote or a
    // backslash would break the file.
    const auto product = [&assets](int id, const char* name, const char* section, int cents,
                                   const char* box) {
        assets.Write("Products/" + std::to_string(id) + ".json",
                     R"({"productId": )" + std::to_string(id) + R"(, "name": ")" + name +
                         R"(", "category": "FoodAndBeverages", "section": ")" + section +
                         R"(", "priceInCents": )" + std::to_string(cents) + R"(, "box": ")" + box +
                         R"(", "model": {"shape": "Can", "size": [0.25, 0.2, 0.25]}})");
    };
    product(cola, "Cola", "Shelf", 199, "CrateBox");
    product(chips, "Chips", "Shelf", 249, "CrateBox");
    product(milk, "Milk", "Fridge", 119, "SmallBox");
    assets.Write("Licenses/01_Basics.json",
                 R"({"name": "Basics", "price": 0, "level": 1, "isOwnedByDefault": true,
                     "products": [1, 2, 3]})");
    assets.Write("Furnitures/01_Shelf.json",
                 R"({"furnitureId": 1, "name": "Small Shelf", "priceInCents": 15000,
                     "section": "Shelf", "model": {"shape": "Shelving", "size": [1, 1.6, 0.5], "shelves": 2}})");
    assets.Write("Furnitures/02_Fridge.json",
                 R"({"furnitureId": 2, "name": "Fridge", "priceInCents": 45000,
                     "section": "Fridge", "model": {"shape": "Shelving", "size": [1, 1.6, 0.5], "shelves": 2}})");
}

// Hands a new component the current services and returns it, so that wiring fits into the
// expression that adds it. Without a StoreServices instance the piece comes back unwired.
template <class Piece>
Piece& Wired(Piece& piece) {
    if (StoreServices* services = StoreServices::Instance())
        piece.Wire(*services);
    return piece;
}

}  // namespace

// The recorder is a member with its own initializer, so it already exists when this body links the
// services to it.
StoreFixture::StoreFixture() : world(std::make_unique<engine::PhysicsWorld>()) {
    world->Attach(game.Loop());
    auto backend = std::make_unique<engine::ScriptedInputBackend>();
    // The raw pointer is taken before the backend is moved into the input system, which owns it
    // from then on. It is valid until the destructor resets input.
    script = backend.get();
    input = std::make_unique<engine::InputSystem>(game.Loop(), std::move(backend));
    WriteCatalog(assets);
    StoreServices::Links links;
    links.hud = engine::InterfaceRef<IHud>::Unguarded(recorder);
    links.sounds = engine::InterfaceRef<ISoundPlayer>::Unguarded(recorder);
    links.deliveryPoint = engine::InterfaceRef<IDeliveryPoint>::Unguarded(recorder);
    links.navigation = engine::InterfaceRef<IStoreNavigation>::Unguarded(recorder);
    links.shoppingPlaces = engine::InterfaceRef<IShoppingPlaces>::Unguarded(recorder);
    links.priceCustomizer = engine::InterfaceRef<IPriceCustomizer>::Unguarded(recorder);
    game.Scene().CreateObject("StoreServices").AddComponent<StoreServices>(std::move(links));
    engine::Settings::SetString("Language", "English");
    data = &game.Scene().CreateObject("DataManager").AddComponent<DataManager>();
    engine::SceneObject& floor = game.Scene().CreateObject("Floor");
    floor.SetLayer(9);
    auto& ground = floor.AddComponent<engine::BoxCollider>();
    // The slab is 0.2 thick and centred at -0.1, so its top lies exactly at y = 0, the height at
    // which tests place things.
    ground.SetSize({40.0f, 0.2f, 40.0f});
    ground.SetCenter({0.0f, -0.1f, 0.0f});
}

// The scene is cleared first, so its objects go while the physics world, the input and the
// recorder still exist. The static input state is reset last, so nothing a test set there leaks
// into the next one.
StoreFixture::~StoreFixture() {
    game.Scene().Clear();
    world->Detach();
    input.reset();
    engine::Input::Reset();
}

// Expects an inactive root and a catalog that is already loaded, since the record comes from the
// data manager. The root's origin is at the foot of the unit: the body is 1.6 high and centred at
// 0.8.
void StoreFixture::BuildUnit(engine::SceneObject& root, const int count,
                             const std::int32_t furnitureId) const {
    engine::Scene& scene = root.GetScene();
    auto& body = root.AddComponent<engine::BoxCollider>();
    body.SetSize({1.0f, 1.6f, 0.5f});
    body.SetCenter({0.0f, 0.8f, 0.0f});
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& level = scene.CreateObject("Shelf", &root.GetTransform());
        // Shelves are 0.75 apart, starting at 0.1: two stand at 0.1 and 0.85, and a third at 1.6,
        // level with the top of the body.
        level.GetTransform().SetLocalPosition({0.0f, 0.1f + 0.75f * static_cast<float>(i), 0.0f});
        auto& room = level.AddComponent<engine::BoxCollider>();
        room.SetSize({1.0f, 0.5f, 0.5f});
        room.SetCenter({0.0f, 0.25f, 0.0f});
        // A trigger does not block, so the shelf's space can be found by queries while goods and
        // hands still pass into it.
        room.SetIsTrigger(true);
        Wired(level.AddComponent<Shelf>()).SetInfoText([](const std::string&) {});
    }
    auto& unit = Wired(root.AddComponent<ShelvingUnit>());
    unit.record = data->GetFurnitureById(furnitureId);
    unit.movingMaterial = std::make_shared<engine::Material>();
}

void StoreFixture::BuildBox(engine::SceneObject& root, const glm::vec3 size) {
    engine::Scene& scene = root.GetScene();
    auto& volume = root.AddComponent<engine::BoxCollider>();
    volume.SetSize(size);
    // Raised by half its height, so the box's origin is at its bottom and a position on the floor
    // means lying on it.
    volume.SetCenter({0.0f, size.y * 0.5f, 0.0f});
    root.AddComponent<engine::Rigidbody>();
    auto& box = Wired(root.AddComponent<Box>());
    // Makes one lid as a child of the box, turned to its closed angle. The four lids mirror each
    // other in pairs, -90 against 90 degrees about x and 90 against -90 about z.
    const auto lid = [&](const char* lidName, const glm::vec3& closed) {
        engine::SceneObject& part = scene.CreateObject(lidName, &root.GetTransform());
        part.GetTransform().SetLocalEulerAngles(closed);
        return engine::TransformRef(part.GetTransform());
    };
    box.lidFront = lid("LidFront", {-90.0f, 0.0f, 0.0f});
    box.lidBack = lid("LidBack", {90.0f, 0.0f, 0.0f});
    box.lidLeft = lid("LidLeft", {0.0f, 0.0f, 90.0f});
    box.lidRight = lid("LidRight", {0.0f, 0.0f, -90.0f});
}

ShelvingUnit& StoreFixture::MakeUnit(const glm::vec3 position, const int count,
                                     const std::int32_t furnitureId) {
    engine::SceneObject& root = game.Scene().CreateObject("Unit " + std::to_string(furnitureId));
    // Kept inactive while it is built, so the component finds its services, record and material in
    // place when the object goes active. Activating earlier would start it half filled in.
    root.SetActive(false);
    root.GetTransform().SetPosition(position);
    BuildUnit(root, count, furnitureId);
    root.SetActive(true);
    return *root.GetComponent<ShelvingUnit>();
}

Box& StoreFixture::MakeBox(const glm::vec3 position, const glm::vec3 size, std::string name) {
    engine::SceneObject& root = game.Scene().CreateObject(std::move(name));
    root.SetActive(false);
    root.GetTransform().SetPosition(position);
    BuildBox(root, size);
    root.SetActive(true);
    return *root.GetComponent<Box>();
}

// The returned functions capture this and give out pointers to the template members, so the result
// must not outlive the fixture. Calling it again reassigns those same members.
StoreTemplates StoreFixture::Templates() {
    unitTemplate = engine::Template(
        "Small Shelf", [this](engine::SceneObject& root) { BuildUnit(root, 2, smallShelf); });
    crateTemplate = engine::Template("CrateBox", [](engine::SceneObject& root) {
        BuildBox(root, {1.0f, 0.5f, 0.5f});
    });
    smallTemplate = engine::Template("SmallBox", [](engine::SceneObject& root) {
        BuildBox(root, {0.41f, 0.31f, 0.31f});
    });
    // An id or name without a template gives null, and that includes fridgeUnit, since just the
    // small shelf has one. The delivery point is read at the call, so a test may still change it
    // after this returns.
    return StoreTemplates{
        [this](std::int32_t id) { return id == smallShelf ? &unitTemplate : nullptr; },
        [this](std::string_view name) -> const engine::Template* {
            if (name == "CrateBox")
                return &crateTemplate;
            if (name == "SmallBox")
                return &smallTemplate;
            return nullptr;
        },
        {},
        [this] { return std::optional<glm::vec3>(deliveryPoint); }};
}

Box& StoreFixture::MakeFullBox(const glm::vec3 position, const std::int32_t productId,
                               const std::int32_t quantity) {
    Box& box = MakeBox(position);
    box.RestoreProducts(Product(productId), quantity);
    return box;
}

PlayerController& StoreFixture::MakePlayer(const glm::vec3 position) {
    engine::Scene& scene = game.Scene();
    engine::SceneObject& root = scene.CreateObject("Player");
    root.SetActive(false);
    root.SetLayer(12);
    root.GetTransform().SetPosition(position);
    auto& body = root.AddComponent<engine::CharacterController>();
    body.SetRadius(0.3f);
    body.SetHeight(1.8f);
    body.SetCenter({0.0f, 0.9f, 0.0f});
    engine::SceneObject& eye = scene.CreateObject("Camera", &root.GetTransform());
    eye.GetTransform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    AddMainCamera(eye);
    engine::SceneObject& hold = scene.CreateObject("HoldPoint", &eye.GetTransform());
    // Measured from the camera, which is 1.6 above the feet, so held things sit 1.2 above the
    // floor and 0.8 ahead, and follow the view.
    hold.GetTransform().SetLocalPosition({0.0f, -0.4f, 0.8f});
    auto& player = Wired(root.AddComponent<PlayerController>());
    player.playerCamera = eye.GetTransform();
    player.holdPoint = hold.GetTransform();
    root.SetActive(true);
    return player;
}

// The box is taken up first and its lids are then set open directly, without going through Open().
// The 0.6 seconds let the pick-up run before the test goes on.
void StoreFixture::Hold(Box& box, PlayerController& player) {
    box.Interact(player);
    box.SetLidsOpen();
    game.Advance(0.6f);
}

// An action that was never toggled counts as not shown. The lookup uses find, because operator[]
// would add an entry.
bool StoreFixture::Shown(const ActionType type) const {
    const auto found = actions.find(type);
    return found != actions.end() && found->second.shown;
}

void StoreFixture::Click(const ActionType type) {
    // A failed ASSERT leaves just this function: the test is marked as failed but its body carries
    // on after the call.
    ASSERT_TRUE(Shown(type));
    ASSERT_TRUE(actions[type].handler);
    // The handler is copied because running it may toggle the same action, which replaces the
    // stored function while it is still executing.
    const auto handler = actions[type].handler;
    handler();
}

std::vector<std::string> StoreFixture::Lines() const {
    std::vector<std::string> texts;
    for (const ShownLine& line : lines)
        texts.push_back(line.text);
    return texts;
}

bool StoreFixture::Warned(const std::string_view part) const {
    for (const engine::LogEntry& entry : game.Log().Entries())
        if (entry.level == engine::LogLevel::Warning && entry.text.find(part) != std::string::npos)
            return true;
    return false;
}

// ---------------------------------------------------------------- the recorder

void StoreFixture::Recorder::ShowMessage(const std::string_view text,
                                         const std::optional<glm::vec4> color, float) {
    fixture.lines.push_back({std::string(text), color});
}
void StoreFixture::Recorder::ToggleActionUI(const ActionType type, const bool active,
                                            std::function<void()> handler) {
    // Keeps the latest state per action, so hiding one also drops its old handler unless a new one
    // is passed.
    fixture.actions[type] = {active, std::move(handler)};
}
void StoreFixture::Recorder::DisplayHint(const std::string_view hint) {
    fixture.hints.emplace_back(hint);
}
void StoreFixture::Recorder::HideHint() {
    // Hiding adds a blank entry instead of removing the last hint, so the order of showing and
    // hiding stays readable.
    fixture.hints.emplace_back();
}
void StoreFixture::Recorder::PlaySFX(const AudioID id) {
    fixture.sounds.push_back(id);
}
std::optional<glm::vec3> StoreFixture::Recorder::DeliveryPosition() const {
    return fixture.deliveryPoint;
}
void StoreFixture::Recorder::UpdateNavMeshSurface() {
    ++fixture.rebuilds;
}
void StoreFixture::Recorder::ValidateShelvingUnit(ShelvingUnit& unit) {
    fixture.validated.emplace_back(unit);
}

void StoreFixture::Recorder::ToggleCrosshair(const bool shown) {
    fixture.crosshair = shown;
}
void StoreFixture::Recorder::Open(const game::Product& product, std::function<void()> closed) {
    // Keeps the product's address, not a copy, so it may be read just as long as that product
    // lives.
    fixture.priced = &product;
    fixture.closePrice = std::move(closed);
}

int StoreFixture::Played(const AudioID id) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), id));
}

}  // namespace game::testing
