/*
 * Reads the store's layout from JSON and collects what is wrong with it instead of stopping at the
 * first error. ReadStoreLayout wraps the document in a Node, Read passes its nested objects to one
 * reader per section, and small helpers check single fields, mostly putting a fallback in place of
 * a bad value. A Node hands its errors to the shared list when it is destroyed, so the list is
 * complete only after the root is gone. A caller therefore gets a filled layout in any case and
 * has to look at the errors to know whether to use it.
 */
#include "game/content/store_layout.h"

#include <cmath>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/asset_reader.h"
#include "engine/platform/resources.h"

namespace game {
namespace {

// Further than this from the origin is a typing error, not a layout [m].
constexpr float maxDistance = 10000.0f;

// One object of the layout: its fields are read through an AssetReader whose errors go
// to the layout's list when the node is done.
class Node {
public:
    // The sink is kept by reference and must outlive the node. The label grows with the nesting,
    // as in "name.json: shop: walls[2]", so that an error tells where it belongs.
    Node(std::string label, const nlohmann::json& json, std::vector<std::string>& sink)
        : reader(std::move(label), json), sink(sink) {}
    // Nested nodes are destroyed before their parent, so their errors come first in the list.
    ~Node() { sink.insert(sink.end(), reader.Errors().begin(), reader.Errors().end()); }
    // A copy would report the same errors a second time from its own destructor.
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    engine::AssetReader& operator*() { return reader; }
    engine::AssetReader* operator->() { return &reader; }

    // A nested object, or nothing (an error unless optional) when it is absent or not one.
    std::optional<Node> Child(const std::string_view field, const bool optional = false) {
        const nlohmann::json* json = reader.Object(field, optional);
        if (!json)
            return std::nullopt;
        // Built in place, because a Node can be neither copied nor moved.
        return std::optional<Node>(std::in_place, reader.Label() + ": " + std::string(field), *json,
                                   sink);
    }
    // Calls read for each object of a list field.
    template <class Read>
    void Each(const std::string_view field, Read&& read, const bool optional = false) {
        const nlohmann::json* list = reader.Array(field, optional);
        if (!list)
            return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            // Lives for one turn of the loop, so an item's errors are in the list before the next
            // item is read.
            Node item(reader.Label() + ": " + std::string(field) + "[" + std::to_string(i) + "]",
                      (*list)[i], sink);
            read(item);
        }
    }

private:
    engine::AssetReader reader;
    std::vector<std::string>& sink;
};

// A stream prints 0.5 as "0.5" and 20 as "20", where std::to_string would add zeros up to six
// decimals.
std::string Text(const float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

bool Reasonable(const float value) {
    return std::isfinite(value) && std::abs(value) <= maxDistance;
}

// A missing field is an error even when the caller gives a fallback; the fallback merely lets the
// reading go on.
glm::vec3 Point(Node& node, const std::string_view field, const glm::vec3& fallback = {}) {
    if (!node->Has(field)) {
        node->Fail(field, "missing");
        return fallback;
    }
    const glm::vec3 value = node->Vec3(field, fallback);
    if (!Reasonable(value.x) || !Reasonable(value.y) || !Reasonable(value.z)) {
        node->Fail(field, "expected coordinates within 10 km");
        return fallback;
    }
    return value;
}

// The second number is a z coordinate but is held in y, so in areas and walls made from these
// points y means z.
glm::vec2 FlatPoint(Node& node, const std::string_view field) {
    const nlohmann::json* value = node->Array(field);
    if (!value)
        return glm::vec2(0.0f);
    if (value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number()) {
        node->Fail(field, "expected [x, z]");
        return glm::vec2(0.0f);
    }
    const glm::vec2 point((*value)[0].get<float>(), (*value)[1].get<float>());
    if (!Reasonable(point.x) || !Reasonable(point.y)) {
        node->Fail(field, "expected coordinates within 10 km");
        return glm::vec2(0.0f);
    }
    return point;
}

// Unlike Point, this treats a missing field as normal and returns the fallback without checking it
// against the range.
float Length(Node& node, const std::string_view field, const float fallback, const float min,
             const float max) {
    if (!node->Has(field))
        return fallback;
    const float value = static_cast<float>(node->Number(field));
    // Written as a negation so that NaN, which fails both comparisons, is refused too. A
    // wallHeight of 25 in the range 2 to 20 is reported and the fallback used.
    if (!(value >= min && value <= max)) {
        node->Fail(field, "expected a number from " + Text(min) + " to " + Text(max));
        return fallback;
    }
    return value;
}

float Yaw(Node& node) {
    return Length(node, "yaw", 0.0f, -720.0f, 720.0f);
}

Placement ReadPlacement(Node& node) {
    return {Point(node, "position"), Yaw(node)};
}

Placement PlacementField(Node& parent, const std::string_view field) {
    if (auto node = parent.Child(field))
        return ReadPlacement(*node);
    return {};
}

// The angles are read like a point, so they are required and held to the same limit.
CameraPlacement CameraField(Node& parent, const std::string_view field) {
    CameraPlacement camera;
    if (auto node = parent.Child(field)) {
        camera.position = Point(*node, "position");
        camera.angles = Point(*node, "angles");
    }
    return camera;
}

FloorArea AreaField(Node& parent, const std::string_view field) {
    FloorArea area;
    if (auto node = parent.Child(field)) {
        area.min = FlatPoint(*node, "min");
        area.max = FlatPoint(*node, "max");
        // An area must have some extent on both axes: min [0, 0] with max [5, 0] is refused. Two
        // corners that could not be read are both zero and so add this error to their own. The
        // whole area is then reset, not just the bad corner.
        if (!(area.min.x < area.max.x && area.min.y < area.max.y)) {
            (*node)->Fail("max", "expected to lie beyond min on both axes");
            area = {};
        }
    }
    return area;
}

engine::Bounds BoundsField(Node& parent, const std::string_view field) {
    engine::Bounds bounds;
    if (auto node = parent.Child(field)) {
        bounds.center = Point(*node, "center");
        bounds.extents = Point(*node, "extents");
        // Zero is allowed, for flat bounds. One negative axis clears all three, so no half-valid
        // box is left.
        if (glm::any(glm::lessThan(bounds.extents, glm::vec3(0.0f)))) {
            (*node)->Fail("extents", "expected half sizes of 0 or more");
            bounds.extents = glm::vec3(0.0f);
        }
    }
    return bounds;
}

WallSegment ReadWall(Node& node) {
    WallSegment wall;
    wall.from = FlatPoint(node, "from");
    wall.to = FlatPoint(node, "to");
    wall.glass = node->Bool("glass", false);
    // The wall is returned even when it is too short; the error is the only sign of it.
    if (glm::length(wall.to - wall.from) < 0.01f)
        node->Fail("to", "expected a wall at least 1 cm long");
    return wall;
}

std::vector<WallSegment> WallsField(Node& parent, const std::string_view field) {
    std::vector<WallSegment> walls;
    parent.Each(field, [&walls](Node& item) { walls.push_back(ReadWall(item)); });
    return walls;
}

std::vector<glm::vec3> PointList(Node& parent, const std::string_view field) {
    std::vector<glm::vec3> points;
    const nlohmann::json* list = parent->Array(field);
    if (!list)
        return points;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& item = (*list)[i];
        // The kind of each element is checked before get<float>, which throws on a value that is
        // not a number.
        const bool ok = item.is_array() && item.size() == 3 && item[0].is_number() &&
                        item[1].is_number() && item[2].is_number();
        const glm::vec3 point =
            ok ? glm::vec3(item[0].get<float>(), item[1].get<float>(), item[2].get<float>())
               : glm::vec3(0.0f);
        if (!ok || !Reasonable(point.x) || !Reasonable(point.y) || !Reasonable(point.z)) {
            parent->Fail(field, "item " + std::to_string(i) + ": expected [x, y, z] within 10 km");
            // A bad item is left out, so later points move up, while the message keeps the item's
            // place in the file: with item 1 of three bad, two points remain.
            continue;
        }
        points.push_back(point);
    }
    return points;
}

// The current values serve as fallbacks here, so whatever the file leaves out keeps the default of
// ShopLayout.
void ReadShop(Node& node, ShopLayout& shop) {
    shop.floor = AreaField(node, "floor");
    shop.wallHeight = Length(node, "wallHeight", shop.wallHeight, 2.0f, 20.0f);
    shop.wallThickness = Length(node, "wallThickness", shop.wallThickness, 0.02f, 2.0f);
    shop.walls = WallsField(node, "walls");
    if (auto entrance = node.Child("entrance")) {
        shop.entrance = ReadWall(*entrance);
        shop.doorOpenAngle = Length(*entrance, "openAngle", shop.doorOpenAngle, 10.0f, 170.0f);
    }
    if (auto colors = node.Child("colors")) {
        shop.floorColor = (*colors)->Color("floor", shop.floorColor);
        // Falls back to the floor colour read just above, which gives a floor of one colour; the
        // two lines must stay in this order.
        shop.floorAlternateColor = (*colors)->Color("floorAlternate", shop.floorColor);
        shop.wallInsideColor = (*colors)->Color("wallInside", shop.wallInsideColor);
        shop.wallOutsideColor = (*colors)->Color("wallOutside", shop.wallOutsideColor);
        shop.trimColor = (*colors)->Color("trim", shop.trimColor);
        shop.ceilingColor = (*colors)->Color("ceiling", shop.ceilingColor);
    }
    if (auto lamps = node.Child("lamps")) {
        shop.lamps.positions = PointList(*lamps, "positions");
        shop.lamps.color = (*lamps)->Color("color", shop.lamps.color);
        shop.lamps.range = Length(*lamps, "range", shop.lamps.range, 0.5f, 100.0f);
        shop.lamps.intensity = Length(*lamps, "intensity", shop.lamps.intensity, 0.0f, 10.0f);
    }
}

void ReadStreet(Node& node, StreetLayout& street) {
    street.pavement = AreaField(node, "pavement");
    street.road = AreaField(node, "road");
    street.farPavement = AreaField(node, "farPavement");
    street.kerbHeight = Length(node, "kerbHeight", street.kerbHeight, 0.0f, 1.0f);
    node.Each("spawnPoints",
              [&street](Node& item) { street.spawnPoints.push_back(ReadPlacement(item)); });
    // A lane's position and yaw stand directly in its object, next to its name, so the same node
    // is read as a placement.
    node.Each("lanes", [&street](Node& item) {
        CarLane lane;
        lane.name = item->String("name");
        lane.start = ReadPlacement(item);
        lane.travelDistance = Length(item, "travelDistance", lane.travelDistance, 0.1f, 1000.0f);
        street.lanes.push_back(std::move(lane));
    });
    // Asked for only when present, which keeps the field optional; the lamps of an expansion are
    // handled the same way.
    if (node->Has("lampPosts"))
        street.lampPosts = PointList(node, "lampPosts");
}

void ReadCheckout(Node& node, CheckoutLayout& checkout) {
    // The counter has no object of its own: its position and yaw are fields of the checkout
    // itself.
    checkout.counter = ReadPlacement(node);
    checkout.checkoutPoint = Point(node, "checkoutPoint");
    checkout.liningDirection = Point(node, "liningDirection", checkout.liningDirection);
    // A vector this short has no usable direction, so it is replaced by one along -x. The check
    // comes after Point, which accepts zero.
    if (glm::length(checkout.liningDirection) < 1e-3f) {
        node->Fail("liningDirection", "expected a direction, not zero");
        checkout.liningDirection = {-1.0f, 0.0f, 0.0f};
    }
    checkout.queueLength = static_cast<int>(node->Integer("queueLength", checkout.queueLength));
    checkout.packingPoint = Point(node, "packingPoint");
    checkout.moneyPoint = Point(node, "moneyPoint");
    checkout.placementBounds = BoundsField(node, "placementBounds");
    checkout.cashier = PlacementField(node, "cashier");
    checkout.cashierCamera = CameraField(node, "cashierCamera");
}

ExpansionLayout ReadExpansion(Node& node) {
    ExpansionLayout room;
    room.name = node->String("name");
    // 2147483647 is the largest std::int32_t, so a value up to it fits the cast.
    room.unlockPrice = static_cast<std::int32_t>(node->Integer("unlockPrice", 0, 2147483647));
    room.requiredLevel = static_cast<std::int32_t>(node->Integer("requiredLevel", 0, 2147483647));
    room.additionalCustomers =
        static_cast<std::int32_t>(node->Integer("additionalCustomers", 0, 1000));
    room.floor = AreaField(node, "floor");
    room.removedWalls = WallsField(node, "removedWalls");
    room.walls = WallsField(node, "walls");
    if (node->Has("lamps"))
        room.lamps = PointList(node, "lamps");
    return room;
}

void ReadStarts(Node& node, StoreLayout& layout) {
    node.Each("startingFurniture", [&layout](Node& item) {
        FurniturePlacement piece;
        piece.furnitureId = static_cast<std::int32_t>(item->Integer("furnitureId", 1, 2147483647));
        piece.placement = ReadPlacement(item);
        layout.startingFurniture.push_back(piece);
    });
    node.Each("startingBoxes", [&layout](Node& item) {
        BoxPlacement box;
        box.productId = static_cast<std::int32_t>(item->Integer("productId", 0, 2147483647));
        box.box = item->String("box", "");
        // Product 0 stands for an empty box, which has no product to tell its kind, so it must
        // name a template. With a product the name may be left out.
        if (box.productId == 0 && box.box.empty())
            item->Fail("box", "missing: an empty box names its template");
        box.quantity = static_cast<std::int32_t>(item->Integer("quantity", -1));
        // As with the template above, a wrong count is reported but the box still joins the list.
        if (box.quantity < -1)
            item->Fail("quantity", "expected a count of items, or -1 for a full box");
        box.placement = ReadPlacement(item);
        layout.startingBoxes.push_back(box);
    });
}

StoreLayout Read(Node& root) {
    StoreLayout layout;
    // The node lives as long as its if statement, so a section's errors are listed before the next
    // section is read. An absent section leaves the defaults of its part of the layout.
    if (auto shop = root.Child("shop"))
        ReadShop(*shop, layout.shop);
    layout.storeBounds = BoundsField(root, "storeBounds");
    if (auto street = root.Child("street"))
        ReadStreet(*street, layout.street);
    layout.deliveryPoint = PlacementField(root, "deliveryPoint");
    if (auto checkout = root.Child("checkout"))
        ReadCheckout(*checkout, layout.checkout);
    if (auto computer = root.Child("orderComputer")) {
        layout.orderComputer.desk = ReadPlacement(*computer);
        layout.orderComputer.monitorCamera = CameraField(*computer, "monitorCamera");
    }
    layout.trashCan = PlacementField(root, "trashCan");
    layout.storeSign = PlacementField(root, "storeSign");
    if (auto title = root.Child("storeTitle")) {
        layout.storeTitle.title = ReadPlacement(*title);
        layout.storeTitle.roofCamera = CameraField(*title, "roofCamera");
    }
    if (auto player = root.Child("player")) {
        PlayerLayout& start = layout.player;
        start.start = ReadPlacement(*player);
        start.radius = Length(*player, "radius", start.radius, 0.05f, 2.0f);
        // The limits build on values read before, so radius, height and eyeHeight must keep this
        // order. A radius of 0.3 asks for a height of at least 0.6, and a height of 1.8 allows
        // eyes up to 1.8.
        start.height = Length(*player, "height", start.height, 2.0f * start.radius, 4.0f);
        start.stepOffset = Length(*player, "stepOffset", start.stepOffset, 0.0f, 1.0f);
        start.eyeHeight = Length(*player, "eyeHeight", start.eyeHeight, 0.1f, start.height);
        start.holdPoint = Point(*player, "holdPoint", start.holdPoint);
        // Read directly, without Point's checks for presence and distance.
        start.holdAngles = (*player)->Vec3("holdAngles", start.holdAngles);
    }
    root.Each("expansions",
              [&layout](Node& item) { layout.expansions.push_back(ReadExpansion(item)); });
    ReadStarts(root, layout);
    return layout;
}

}  // namespace

StoreLayoutResult ReadStoreLayout(const engine::JsonResource& resource) {
    StoreLayoutResult result;
    {
        // The inner block destroys the root before the return, and with that its errors reach
        // result.errors. Without the block they would arrive after the returned value was formed,
        // and could be lost if that value is not the same object as result.
        Node root(resource.name + ".json", *resource.json, result.errors);
        result.layout = Read(root);
    }
    return result;
}

StoreLayoutResult LoadStoreLayout() {
    const std::optional<engine::JsonResource> resource =
        engine::Resources::LoadJson(storeLayoutName);
    // An unreadable file gives a default layout with a single error, so callers can treat it like
    // a faulty one.
    if (!resource) {
        StoreLayoutResult missing;
        missing.errors.push_back(std::string(storeLayoutName) +
                                 ".json: the store's layout could not be read");
        return missing;
    }
    return ReadStoreLayout(*resource);
}

}  // namespace game
