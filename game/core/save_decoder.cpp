/*
 * Turns the bytes of a saved game into a GameData in two stages. The stream reader first parses
 * them into a graph of objects; GraphReader then walks that graph from its root and copies it,
 * member by member, into the game's records. Class objects go through Instance, which compares
 * class and members with SaveSchema before any member is read by name. The first failure leaves a
 * message and a false that travels up the && chains to Decode, which hands out data only when the
 * whole state was read.
 */
#include "game/core/save_decoder.h"

#include <unordered_map>
#include <utility>

#include "game/core/save_limits.h"
#include "game/core/save_schema.h"
#include "lib/nrbf/stream_reader.h"

namespace game {
namespace {

using nrbf::BinaryType;
using nrbf::ClassLayout;
using nrbf::ClassObject;
using nrbf::MemberType;
using nrbf::Value;
using Layout = std::shared_ptr<const ClassLayout>;

// .NET serializes an auto-property under the name of its hidden field, so a member can appear in a
// save with or without this wrapping.
constexpr std::string_view BackingPrefix = "<";
constexpr std::string_view BackingSuffix = ">k__BackingField";

// "Pellanor.Quorvane.FurnitureData" → "FurnitureData", for messages.
std::string_view ShortName(std::string_view className) {
    // The search for the last dot runs backwards from the first '[', so dots inside a generic
    // type's arguments do not count: "System.Collections.Generic.List`1[[A.B]]" gives
    // "List`1[[A.B]]". Without a '[' the whole name is searched.
    const std::size_t dot = className.rfind('.', className.find('['));
    return dot == std::string_view::npos ? className : className.substr(dot + 1);
}

// "<Name>k__BackingField" → "Name".
std::string_view PropertyName(std::string_view member) {
    // The prefix has 1 character and the suffix 16, so a wrapped name needs at least 18;
    // "<>k__BackingField" has 17 and comes back unchanged.
    if (member.starts_with(BackingPrefix) && member.ends_with(BackingSuffix) &&
        member.size() > BackingPrefix.size() + BackingSuffix.size()) {
        // "<Name>k__BackingField" has 21 characters, and 21 − 1 − 16 leaves the 4 of "Name". The
        // result is a view into the argument.
        return member.substr(1, member.size() - BackingPrefix.size() - BackingSuffix.size());
    }
    return member;
}

// Words a type for the mismatch message in CheckMembers. Kinds without a case of their own are
// told apart by their class name.
std::string TypeName(const MemberType& type) {
    switch (type.binaryType) {
        case BinaryType::Primitive:
            return nrbf::PrimitiveTypeName(type.primitive);
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::ObjectArray:
            return "Object[]";
        case BinaryType::StringArray:
            return "String[]";
        case BinaryType::PrimitiveArray:
            return std::string(nrbf::PrimitiveTypeName(type.primitive)) + "[]";
        default:
            return SaveSchema::WithoutAssemblies(type.className);
    }
}

// Assembly names are left out, so a type saved from another assembly still matches. The primitive
// is compared as well, since Int32 and Int64 share the binary type Primitive.
bool SameType(const MemberType& expected, const MemberType& actual) {
    if (expected.binaryType != actual.binaryType || expected.primitive != actual.primitive) {
        return false;
    }
    return SaveSchema::WithoutAssemblies(expected.className) ==
           SaveSchema::WithoutAssemblies(actual.className);
}

// Where a value sits, for messages; made into text only when something is wrong.
struct Where {
    // Both views own nothing, so the names they point into must outlive the Where.
    std::string_view owner;   // "GameData"
    std::string_view member;  // "SavedBoxes"; empty for the owner itself

    std::string Text() const {
        return member.empty() ? std::string(owner) : std::string(owner) + "." + std::string(member);
    }
};

// A record already read, by object index, with the layout it was read as.
struct Known {
    // Tells which type `record` really points to, as shared_ptr<void> no longer knows it; null
    // while the object has not been read.
    const ClassLayout* as = nullptr;
    std::shared_ptr<void> record;
};

// Reads one graph into one GameData. It borrows the graph, which must outlive it, and remembers
// the layouts already checked and the records already built, so that repeated classes and repeated
// references cost little and shared records stay shared.
class GraphReader {
public:
    explicit GraphReader(const nrbf::Graph& graph_) : graph(graph_) {}

    bool State(GameData& out);
    const std::string& Error() const { return error; }

private:
    // Returns false so that a check can end in it directly. A later call replaces the message,
    // which lets List put its own place in front of an inner one.
    bool Fail(std::string message) {
        error = std::move(message);
        return false;
    }

    // `optional` names the one member that may be absent, `anyType` the one that may be stored as
    // anything but a primitive. Set passes both, for a HashSet's Elements and Comparer.
    bool CheckMembers(const ClassObject& object, const ClassLayout& expected,
                      std::string_view optional = {}, std::string_view anyType = {});
    bool Instance(const Value& value, const Layout& expected, const Where& where,
                  const ClassObject*& out, std::string_view optional = {},
                  std::string_view anyType = {});
    const Value* Field(const ClassObject& object, std::string_view member) const;

    bool Int32(const ClassObject& object, std::string_view member, std::int32_t& out);
    bool Int64(const ClassObject& object, std::string_view member, std::int64_t& out);
    bool Boolean(const ClassObject& object, std::string_view member, bool& out);
    bool Single(const ClassObject& object, std::string_view member, float& out);
    bool Money(const ClassObject& object, std::string_view member, money::Decimal& out);
    bool Text(const ClassObject& object, std::string_view member, std::optional<std::string>& out);
    bool Place(const ClassObject& object, std::string_view member, Location& out);
    bool Turn(const ClassObject& object, std::string_view member, Orientation& out);
    bool Set(const ClassObject& object, std::string_view member,
             std::optional<std::set<std::int32_t>>& out);
    bool Elements(const Value& elements, std::set<std::int32_t>& out);

    // `read` is the member function that fills one Record, so the same code serves boxes, prices,
    // shelves and the rest.
    template <typename Record>
    bool Shared(const Value& value, const Layout& layout,
                bool (GraphReader::*read)(const ClassObject&, Record&),
                std::shared_ptr<Record>& out);
    template <typename Record>
    bool List(const ClassObject& owner, std::string_view member, const Layout& listLayout,
              const Layout& recordLayout, bool (GraphReader::*read)(const ClassObject&, Record&),
              RecordList<Record>& out);
    const nrbf::ArrayObject* Items(const ClassObject& list, const Layout& recordLayout,
                                   std::int32_t& size);

    bool Furniture(const ClassObject& object, FurnitureData& out);
    bool Shelf(const ClassObject& object, ShelfData& out);
    bool Box(const ClassObject& object, BoxData& out);
    bool Price(const ClassObject& object, CustomPrice& out);
    bool Summary(const ClassObject& object, SummaryData& out);
    bool Mission(const ClassObject& object, MissionData& out);

    const nrbf::Graph& graph;
    const SaveSchema::Layouts& layouts = SaveSchema::Get();
    // With 200 boxes sharing one layout, the first is compared member by member and the other 199
    // are found here.
    std::unordered_map<const ClassLayout*, const ClassLayout*> checked;  // stored → expected
    // Empty until the first record is stored, so a lookup has to test the index against the size
    // first.
    std::vector<Known> known;                                            // by object index
    std::string error;
};

// The object must have exactly the expected members, each of the expected type. Instances of
// a class share one layout, so each layout is checked once.
bool GraphReader::CheckMembers(const ClassObject& object, const ClassLayout& expected,
                               std::string_view optional, std::string_view anyType) {
    const ClassLayout& actual = *object.layout;
    const std::string_view owner = ShortName(expected.name);
    // An untyped layout offers nothing to compare the expected member types with.
    if (!actual.typed) {
        return Fail(std::string(owner) + " is stored without member types");
    }
    std::size_t present = 0;
    for (const nrbf::MemberInfo& member : expected.members) {
        const auto index = object.IndexOf(member.name);
        const std::string what = std::string(owner) + "." + std::string(PropertyName(member.name));
        if (!index) {
            if (member.name == optional) {
                continue;
            }
            return Fail(what + " is missing");
        }
        ++present;
        const MemberType& stored = actual.members[*index].type;
        // True means a mismatch: for `anyType` that is a primitive, for the other members any
        // difference from the expected type.
        if (member.name == anyType ? stored.binaryType == BinaryType::Primitive
                                   : !SameType(member.type, stored)) {
            return Fail(what + " is stored as " + TypeName(stored) + ", not as " +
                        TypeName(member.type));
        }
    }
    // `present` counts the expected members that were found, so a larger stored count means
    // surplus ones: 3 found among 4 stored is refused. An absent optional member is missing from
    // both counts and changes nothing.
    if (present != actual.members.size()) {
        return Fail(std::string(owner) + " has members the game does not know");
    }
    // Entered only after all checks have passed, so a hit in Instance stands for a completed
    // comparison.
    checked.emplace(&actual, &expected);
    return true;
}

// The non-null class object that `value` refers to, of the expected class and members.
bool GraphReader::Instance(const Value& value, const Layout& expected, const Where& where,
                           const ClassObject*& out, std::string_view optional,
                           std::string_view anyType) {
    // A null, a plain value and a reference to something other than a class object all leave `out`
    // null; the message tells the null from the others.
    const auto ref = value.AsObject();
    out = ref ? graph.Class(*ref) : nullptr;
    if (!out) {
        return Fail(where.Text() + " is " + (value.IsNull() ? "null" : "not a record"));
    }
    // The expected layout must match too, not just the stored one: a layout checked as a box is no
    // proof where a price is wanted, and falls through to the name comparison.
    const auto seen = checked.find(out->layout.get());
    if (seen != checked.end() && seen->second == expected.get()) {
        return true;
    }
    // Comparing names before members lets a wrong record be reported by its class instead of by
    // the first member it lacks.
    const std::string actual = SaveSchema::WithoutAssemblies(out->layout->name);
    if (actual != SaveSchema::WithoutAssemblies(expected->name)) {
        return Fail(where.Text() + " is a " + actual + ", not a " +
                    SaveSchema::WithoutAssemblies(expected->name));
    }
    return CheckMembers(*out, *expected, optional, anyType);
}

// The member stored under `member` or under its backing field's name. Checked members exist.
const Value* GraphReader::Field(const ClassObject& object, std::string_view member) const {
    // The wrapping adds 17 characters, so "Name" with 4 can only match a wrapped name of 21; names
    // of other lengths are not unwrapped at all.
    const std::size_t backingSize = member.size() + BackingPrefix.size() + BackingSuffix.size();
    const std::vector<nrbf::MemberInfo>& members = object.layout->members;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::string_view name = members[i].name;
        if (name == member || (name.size() == backingSize && PropertyName(name) == member)) {
            // Values stand in the order of the layout's members, so one index serves both. The
            // pointer reaches into the object and lives no longer than the graph.
            return &object.values[i];
        }
    }
    return nullptr;
}

// The getters for plain values share this shape: `out` receives the value, or 0 (false for a
// Boolean) when the member is absent or of another kind. A stored 0 and a failure therefore differ
// only in the return value.
bool GraphReader::Int32(const ClassObject& object, std::string_view member, std::int32_t& out) {
    const Value* value = Field(object, member);
    const auto number = value ? value->AsInt32() : std::nullopt;
    out = number.value_or(0);
    return number || Fail(std::string(member) + " is not an Int32");
}

bool GraphReader::Int64(const ClassObject& object, std::string_view member, std::int64_t& out) {
    const Value* value = Field(object, member);
    const auto number = value ? value->AsInt64() : std::nullopt;
    out = number.value_or(0);
    return number || Fail(std::string(member) + " is not an Int64");
}

bool GraphReader::Boolean(const ClassObject& object, std::string_view member, bool& out) {
    const Value* value = Field(object, member);
    const auto flag = value ? value->AsBoolean() : std::nullopt;
    out = flag.value_or(false);
    return flag || Fail(std::string(member) + " is not a Boolean");
}

bool GraphReader::Single(const ClassObject& object, std::string_view member, float& out) {
    const Value* value = Field(object, member);
    const auto number = value ? value->AsSingle() : std::nullopt;
    out = number.value_or(0.0f);
    return number || Fail(std::string(member) + " is not a Single");
}

// The amount passes through text and Decimal's parser, never through a binary floating-point
// number, so no cents are lost on the way. Unlike the plain getters, a failure leaves `out` as it
// was.
bool GraphReader::Money(const ClassObject& object, std::string_view member, money::Decimal& out) {
    const Value* value = Field(object, member);
    const auto text = value ? value->AsDecimalText() : std::nullopt;
    const auto amount = text ? money::Decimal::Parse(*text) : std::nullopt;
    if (!amount) {
        return Fail(std::string(ShortName(object.layout->name)) + "." + std::string(member) +
                    " is not a decimal in range");
    }
    out = *amount;
    return true;
}

bool GraphReader::Text(const ClassObject& object, std::string_view member,
                       std::optional<std::string>& out) {
    const Value* value = Field(object, member);
    // A null string is valid and becomes nullopt, which stays distinct from an empty one.
    if (value && value->IsNull()) {
        out.reset();
        return true;
    }
    const auto ref = value ? value->AsObject() : std::nullopt;
    const nrbf::StringObject* text = ref ? graph.String(*ref) : nullptr;
    if (!text) {
        return Fail(std::string(member) + " is not a string");
    }
    out = text->value;
    return true;
}

bool GraphReader::Place(const ClassObject& object, std::string_view member, Location& out) {
    const ClassObject* at = nullptr;
    const Value* value = Field(object, member);
    const Where where{ShortName(object.layout->name), member};
    // The && chain runs left to right, so Instance has set `at` before Single dereferences it. A
    // failure at Z leaves X and Y already written; Decode drops the whole state then.
    return value && Instance(*value, layouts.location, where, at) && Single(*at, "X", out.X) &&
           Single(*at, "Y", out.Y) && Single(*at, "Z", out.Z);
}

bool GraphReader::Turn(const ClassObject& object, std::string_view member, Orientation& out) {
    const ClassObject* turn = nullptr;
    const Value* value = Field(object, member);
    const Where where{ShortName(object.layout->name), member};
    // Same order as in Place, with W as the fourth component; each is found by name, so their
    // order in the save does not matter.
    return value && Instance(*value, layouts.orientation, where, turn) &&
           Single(*turn, "X", out.X) && Single(*turn, "Y", out.Y) && Single(*turn, "Z", out.Z) &&
           Single(*turn, "W", out.W);
}

// As .NET's HashSet`1 reads itself back: a capacity of 0 is an empty set whatever else is
// stored; any other capacity needs its elements.
bool GraphReader::Set(const ClassObject& object, std::string_view member,
                      std::optional<std::set<std::int32_t>>& out) {
    const Value* value = Field(object, member);
    // A null set is kept as nullopt and not turned into an empty one.
    if (value && value->IsNull()) {
        out.reset();
        return true;
    }
    const ClassObject* set = nullptr;
    std::int32_t capacity = 0;
    // .NET leaves Elements out when the set has no storage, and the comparer's class can vary,
    // hence the two exceptions passed to Instance.
    if (!value ||
        !Instance(*value, layouts.intSet, {"GameData", member}, set, "Elements", "Comparer") ||
        !Int32(*set, "Capacity", capacity)) {
        return false;
    }
    if (capacity < 0) {
        return Fail("GameData.LicensedProducts has a negative capacity");
    }
    // Done before the capacity test, so that a capacity of 0 yields an empty set and not nullopt.
    out.emplace();
    if (capacity == 0) {
        return true;
    }
    // Elements was allowed to be absent, so here absent and null are both refused once the
    // capacity calls for it.
    const Value* elements = Field(*set, "Elements");
    if (!elements || elements->IsNull()) {
        return Fail("GameData.LicensedProducts has a capacity but no elements");
    }
    return Elements(*elements, *out);
}

bool GraphReader::Elements(const Value& elements, std::set<std::int32_t>& out) {
    // Needs a non-null value, which Set has tested before the call.
    const nrbf::ArrayObject* array = graph.Array(*elements.AsObject());
    if (!array || array->shape != nrbf::ArrayShape::Single) {
        return Fail("GameData.LicensedProducts' elements are not a list of Int32");
    }
    for (const Value& element : array->elements) {
        const auto id = element.AsInt32();
        if (!id) {
            return Fail("GameData.LicensedProducts' elements are not a list of Int32");
        }
        // Duplicates collapse: 4, 4, 7 gives {4, 7}. The number of ids is not compared with the
        // capacity.
        out.insert(*id);
    }
    return true;
}

// Null, or the record `value` refers to, read once however often it is referred to.
template <typename Record>
bool GraphReader::Shared(const Value& value, const Layout& layout,
                         bool (GraphReader::*read)(const ClassObject&, Record&),
                         std::shared_ptr<Record>& out) {
    // A null reference is a valid record here: the summary, the mission or a list item may be
    // null.
    if (value.IsNull()) {
        out.reset();
        return true;
    }
    const auto ref = value.AsObject();
    // A second reference returns the same shared_ptr, so records shared in the save stay shared in
    // memory. The layout must match because the cast back from void checks nothing; otherwise the
    // object goes on to Instance.
    if (ref && ref->index < known.size() && known[ref->index].as == layout.get()) {
        out = std::static_pointer_cast<Record>(known[ref->index].record);
        return true;
    }
    const ClassObject* object = nullptr;
    if (!Instance(value, layout, {ShortName(layout->name), {}}, object)) {
        return false;
    }
    auto record = std::make_shared<Record>();
    // The record enters `known` only once it is complete, so `read` must not lead back to the same
    // object. The present readers cannot: furniture holds shelves, and a shelf holds only numbers.
    if (!(this->*read)(*object, *record)) {
        return false;
    }
    // The first record sizes the table for the whole graph and later calls change nothing. `ref`
    // has a value here, since Instance succeeds only on a reference.
    known.resize(graph.Size());
    known[ref->index] = {layout.get(), record};
    out = std::move(record);
    return true;
}

template <typename Record>
bool GraphReader::List(const ClassObject& owner, std::string_view member, const Layout& listLayout,
                       const Layout& recordLayout,
                       bool (GraphReader::*read)(const ClassObject&, Record&),
                       RecordList<Record>& out) {
    const Where where{ShortName(owner.layout->name), member};
    const Value* value = Field(owner, member);
    // A null list becomes nullopt, apart from an empty list, which becomes an empty vector.
    if (value && value->IsNull()) {
        out.reset();
        return true;
    }
    const ClassObject* list = nullptr;
    std::int32_t size = 0;
    if (!value || !Instance(*value, listLayout, where, list)) {
        return false;
    }
    const nrbf::ArrayObject* items = Items(*list, recordLayout, size);
    if (!items) {
        // Puts the list's place in front of the inner message. Nested lists add up, as in
        // "GameData.SavedFurnitures: FurnitureData.SavedShelves: …".
        return Fail(where.Text() + ": " + error);
    }
    out.emplace();
    // Items has already held `size` against the array's real length, so an inflated count in the
    // save cannot drive this allocation.
    out->reserve(static_cast<std::size_t>(size));
    // Stops at `size`, because the rest of the array is the list's spare capacity: a list of 3 in
    // an array of 4 reads indices 0 to 2. Null items are kept, so the others hold their positions.
    for (std::int32_t i = 0; i < size; ++i) {
        std::shared_ptr<Record> record;
        if (!Shared(items->elements[static_cast<std::size_t>(i)], recordLayout, read, record)) {
            return Fail(where.Text() + ": " + error);
        }
        out->push_back(std::move(record));
    }
    return true;
}

// A List`1's item array: one dimension of records of the list's class, at least `size` long.
const nrbf::ArrayObject* GraphReader::Items(const ClassObject& list, const Layout& recordLayout,
                                            std::int32_t& size) {
    // A .NET List keeps its items in "_items" and its count in "_size"; the array is often longer
    // than the count.
    const Value* items = Field(list, "_items");
    const auto ref = items ? items->AsObject() : std::nullopt;
    const nrbf::ArrayObject* array = ref ? graph.Array(*ref) : nullptr;
    if (!Int32(list, "_size", size)) {
        return nullptr;
    }
    // Tests the element class the array declares; Shared still checks each item. The schema's
    // record name is compared as it stands, so it must carry no assembly parts.
    if (!array || array->shape != nrbf::ArrayShape::Single ||
        array->elementType.binaryType != BinaryType::Class ||
        SaveSchema::WithoutAssemblies(array->elementType.className) != recordLayout->name) {
        Fail("the list has no array of " + std::string(ShortName(recordLayout->name)));
        return nullptr;
    }
    // The negative test comes before the cast, which would turn −1 into a huge unsigned number. A
    // size equal to the array's length is accepted, one more is not.
    if (size < 0 || static_cast<std::size_t>(size) > array->elements.size()) {
        Fail("the list claims " + std::to_string(size) + " items in an array of " +
             std::to_string(array->elements.size()));
        return nullptr;
    }
    return array;
}

// The list layout and the record layout passed to List must belong together, and the reader must
// fill the record type of that same layout.
bool GraphReader::Furniture(const ClassObject& object, FurnitureData& out) {
    return Int32(object, "FurnitureID", out.FurnitureID) && Text(object, "Name", out.Name) &&
           Place(object, "Location", out.Location) &&
           Turn(object, "Orientation", out.Orientation) &&
           Boolean(object, "WasMoving", out.WasMoving) &&
           List(object, "SavedShelves", layouts.shelfList, layouts.shelfData, &GraphReader::Shelf,
                out.SavedShelves);
}

bool GraphReader::Shelf(const ClassObject& object, ShelfData& out) {
    // Copied as stored: the decoder checks the kind of a value, not whether the id or the quantity
    // makes sense.
    return Int32(object, "ProductID", out.ProductID) && Int32(object, "Quantity", out.Quantity);
}

bool GraphReader::Box(const ClassObject& object, BoxData& out) {
    return Text(object, "Name", out.Name) && Place(object, "Location", out.Location) &&
           Turn(object, "Orientation", out.Orientation) &&
           Int32(object, "ProductID", out.ProductID) && Int32(object, "Quantity", out.Quantity) &&
           Boolean(object, "IsOpen", out.IsOpen);
}

bool GraphReader::Price(const ClassObject& object, CustomPrice& out) {
    // Spelled "ProductId" here but "ProductID" in shelves and boxes; Field compares
    // case-sensitively, so the two cannot be swapped.
    return Int32(object, "ProductId", out.ProductId) &&
           Int64(object, "PriceInCents", out.PriceInCents);
}

bool GraphReader::Summary(const ClassObject& object, SummaryData& out) {
    // The customer count is a plain Int32, while the three amounts are decimals and go through
    // Money.
    return Int32(object, "TotalCustomers", out.TotalCustomers) &&
           Money(object, "PreviousBalance", out.PreviousBalance) &&
           Money(object, "TotalRevenues", out.TotalRevenues) &&
           Money(object, "TotalSpending", out.TotalSpending);
}

bool GraphReader::Mission(const ClassObject& object, MissionData& out) {
    return Int32(object, "MissionID", out.MissionID) && Int32(object, "Progress", out.Progress) &&
           Boolean(object, "IsComplete", out.IsComplete);
}

bool GraphReader::State(GameData& out) {
    // Tested apart from Instance to give its own message when the root is, say, a string or an
    // array.
    const ClassObject* root = graph.Class(graph.Root());
    if (!root) {
        return Fail("the save holds no record, where a GameData was expected");
    }
    const ClassObject* state = nullptr;
    // Instance has to come first: it sets `state` and establishes that the expected members exist,
    // on which the dereferenced Field results for the summary and the mission rely. Members are
    // read in the order written, so the first bad one supplies the message.
    return Instance(Value::Object(graph.Root()), layouts.gameData, {"the save", {}}, state) &&
           Text(*state, "StoreName", out.StoreName) &&
           Money(*state, "PlayerMoney", out.PlayerMoney) &&
           Int32(*state, "CurrentLevel", out.CurrentLevel) &&
           Int32(*state, "CurrentExperience", out.CurrentExperience) &&
           List(*state, "SavedFurnitures", layouts.furnitureList, layouts.furnitureData,
                &GraphReader::Furniture, out.SavedFurnitures) &&
           List(*state, "SavedBoxes", layouts.boxList, layouts.boxData, &GraphReader::Box,
                out.SavedBoxes) &&
           List(*state, "CustomPrices", layouts.customPriceList, layouts.customPrice,
                &GraphReader::Price, out.CustomPrices) &&
           Money(*state, "PendingOrdersValue", out.PendingOrdersValue) &&
           Money(*state, "UnpaidProductsValue", out.UnpaidProductsValue) &&
           Set(*state, "LicensedProducts", out.LicensedProducts) &&
           Int32(*state, "ExpansionLevel", out.ExpansionLevel) &&
           Int32(*state, "TotalDays", out.TotalDays) &&
           Int32(*state, "TotalMinutes", out.TotalMinutes) &&
           Shared(*Field(*state, "CurrentSummary"), layouts.summaryData, &GraphReader::Summary,
                  out.CurrentSummary) &&
           Shared(*Field(*state, "CurrentMission"), layouts.missionData, &GraphReader::Mission,
                  out.CurrentMission);
}

}  // namespace

// Bounds nesting and element count while the stream is being parsed, before GraphReader sees
// anything; limits not set here keep the stream reader's defaults.
nrbf::ReadLimits SaveDecoder::SaveReadLimits() {
    nrbf::ReadLimits limits;
    limits.maxDepth = SaveLimits::MaxDepth;
    limits.maxElements = SaveLimits::MaxElements;
    return limits;
}

// Reports two kinds of failure: a malformed stream, with the byte where parsing stopped, and a
// well-formed stream that does not hold the expected records, with the message from GraphReader.
DecodeResult SaveDecoder::Decode(std::span<const std::uint8_t> bytes) {
    DecodeResult result;
    const nrbf::ReadResult read = nrbf::ReadStream(bytes, SaveReadLimits());
    if (!read.ok) {
        result.error = read.error + " (at byte " + std::to_string(read.errorOffset) + ")";
        return result;
    }
    // The reader only borrows the graph, so `read` must stay alive until State has returned.
    GraphReader reader(read.graph);
    // Filled apart from `result`, so that a failure halfway never hands a partly read state to the
    // caller.
    GameData data;
    if (!reader.State(data)) {
        result.error = reader.Error();
        return result;
    }
    result.ok = true;
    result.data = std::move(data);
    return result;
}

}  // namespace game
