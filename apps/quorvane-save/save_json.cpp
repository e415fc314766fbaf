/*
 * Turns a GameData into an ordered JSON document and back, strictly. On the way out, small free
 * functions each convert one kind of value or record, and ToJson nests their results. On the way
 * in, Parse streams the text through a depth check, builds the document and hands it to FromJson,
 * where a JsonReader walks it record by record. Reading stops at the first fault, whose path and
 * reason stay in the reader's one error string. The key names are spelled out separately for each
 * direction and have to agree, or a written save will not read back.
 */
#include "apps/quorvane-save/save_json.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "game/core/save_limits.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// ---- To JSON ----------------------------------------------------------------------------

Json Text(const std::optional<std::string>& text) {
    // A missing text and an empty one stay apart: the first becomes null, the second "".
    return text ? Json(*text) : Json(nullptr);
}

// Money goes out as a string, not a JSON number, so no reader can round it through a double on the
// way.
Json Money(const money::Decimal& amount) {
    return amount.ToString();
}

// A float's exact value as a double, which JSON prints and parses back exactly.
Json Number(float value) {
    // JSON has no literal for NaN or the infinities, and the library would print them as null.
    // They become words instead, the same three that JsonReader::Float takes back.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return static_cast<double>(value);
}

// A braced list whose items are all pairs starting with a string becomes a JSON object, not an
// array. The record functions below build their objects the same way, and ordered_json keeps the
// members in the order written here.
Json Place(const Location& at) {
    return {{"X", Number(at.X)}, {"Y", Number(at.Y)}, {"Z", Number(at.Z)}};
}

Json Turn(const Orientation& turn) {
    return {
        {"X", Number(turn.X)}, {"Y", Number(turn.Y)}, {"Z", Number(turn.Z)}, {"W", Number(turn.W)}};
}

Json Shelf(const ShelfData& shelf) {
    return {{"ProductID", shelf.ProductID}, {"Quantity", shelf.Quantity}};
}

// Walks any record list with the function for one record passed in, so shelves, furniture, boxes
// and prices share it. Null survives on two levels: an absent list becomes null, and a null record
// inside a list becomes a null item in its place, which keeps the positions of the others.
template <typename Record>
Json List(const RecordList<Record>& list, Json (*item)(const Record&)) {
    if (!list) {
        return nullptr;
    }
    // A default Json is null, so without this line an empty list would come out as null and read
    // back as absent instead of [].
    Json items = Json::array();
    for (const std::shared_ptr<Record>& record : *list) {
        items.push_back(record ? item(*record) : Json(nullptr));
    }
    return items;
}

// The only list item that holds a list of its own: its shelves go through List again, one level
// further down.
Json Furniture(const FurnitureData& piece) {
    return {
        {"FurnitureID", piece.FurnitureID},  {"Name", Text(piece.Name)},
        {"Location", Place(piece.Location)}, {"Orientation", Turn(piece.Orientation)},
        {"WasMoving", piece.WasMoving},      {"SavedShelves", List(piece.SavedShelves, &Shelf)}};
}

Json Box(const BoxData& box) {
    return {{"Name", Text(box.Name)},
            {"Location", Place(box.Location)},
            {"Orientation", Turn(box.Orientation)},
            {"ProductID", box.ProductID},
            {"Quantity", box.Quantity},
            {"IsOpen", box.IsOpen}};
}

Json Price(const CustomPrice& price) {
    return {{"ProductId", price.ProductId}, {"PriceInCents", price.PriceInCents}};
}

// Takes the pointer itself, unlike the list item functions, because no List stands in front of it
// to handle null.
Json Summary(const std::shared_ptr<SummaryData>& summary) {
    if (!summary) {
        return nullptr;
    }
    return {{"TotalCustomers", summary->TotalCustomers},
            {"PreviousBalance", Money(summary->PreviousBalance)},
            {"TotalRevenues", Money(summary->TotalRevenues)},
            {"TotalSpending", Money(summary->TotalSpending)}};
}

Json Mission(const std::shared_ptr<MissionData>& mission) {
    if (!mission) {
        return nullptr;
    }
    return {{"MissionID", mission->MissionID},
            {"Progress", mission->Progress},
            {"IsComplete", mission->IsComplete}};
}

// The std::set gives its ids in ascending order without duplicates, so the same set prints the
// same array each time.
Json Set(const std::optional<std::set<std::int32_t>>& set) {
    return set ? Json(*set) : Json(nullptr);
}

// ---- From JSON --------------------------------------------------------------------------

class JsonReader {
public:
    bool State(const Json& json, GameData& out);
    const std::string& Error() const { return error; }

private:
    // Always returns false, so that a check can record its message and give up in one return
    // statement. An empty path means the whole document and is shown as "the save".
    bool Fail(const std::string& where, const std::string& what) {
        error = (where.empty() ? std::string("the save") : where) + ": " + what;
        return false;
    }

    // An object with exactly these keys.
    bool Members(const Json& json, const std::string& where,
                 std::initializer_list<const char*> keys);
    // Both bounds are inclusive, and out is written only when the value fits.
    bool Int64(const Json& json, const std::string& where, std::int64_t low, std::int64_t high,
               std::int64_t& out);
    bool Int32(const Json& json, const std::string& where, std::int32_t& out);
    bool Boolean(const Json& json, const std::string& where, bool& out);
    bool Float(const Json& json, const std::string& where, float& out);
    bool Money(const Json& json, const std::string& where, money::Decimal& out);
    bool Text(const Json& json, const std::string& where, std::optional<std::string>& out);
    bool Place(const Json& json, const std::string& where, Location& out);
    bool Turn(const Json& json, const std::string& where, Orientation& out);
    bool Set(const Json& json, const std::string& where,
             std::optional<std::set<std::int32_t>>& out);

    // Read a nullable record, or a nullable list of them, with the method for one record passed as
    // a member pointer. List uses Shared for its items, so a null item is accepted and becomes a
    // null pointer.
    template <typename Record>
    bool Shared(const Json& json, const std::string& where, std::shared_ptr<Record>& out,
                bool (JsonReader::*read)(const Json&, const std::string&, Record&));
    template <typename Record>
    bool List(const Json& json, const std::string& where, RecordList<Record>& out,
              bool (JsonReader::*read)(const Json&, const std::string&, Record&));

    bool Furniture(const Json& json, const std::string& where, FurnitureData& out);
    bool Shelf(const Json& json, const std::string& where, ShelfData& out);
    bool Box(const Json& json, const std::string& where, BoxData& out);
    bool Price(const Json& json, const std::string& where, CustomPrice& out);
    bool Summary(const Json& json, const std::string& where, SummaryData& out);
    bool Mission(const Json& json, const std::string& where, MissionData& out);

    // Set by Fail alone. Since each failure returns straight up through the && chains, it holds
    // the first fault found, and it stays empty while reading succeeds.
    std::string error;
};

// Builds the path shown in messages. Starting from "SavedFurnitures", List adds "[2]", Furniture
// adds ".SavedShelves", List adds "[0]" and Shelf adds ".Quantity", giving
// "SavedFurnitures[2].SavedShelves[0].Quantity". At the top, where the path is empty, the key
// stands without a dot.
std::string At(const std::string& where, const char* key) {
    return where.empty() ? std::string(key) : where + "." + key;
}

// Has to run before a record's members are looked up: operator[] on a const Json must not be asked
// for a key that is absent. The record methods put it first in their && chain for that reason. The
// order of the members in the JSON does not matter.
bool JsonReader::Members(const Json& json, const std::string& where,
                         std::initializer_list<const char*> keys) {
    if (!json.is_object()) {
        return Fail(where, "expected an object");
    }
    for (const char* key : keys) {
        if (!json.contains(key)) {
            return Fail(At(where, key), "missing");
        }
    }
    // All expected keys are present by now and keys in an object are unique, so an equal count
    // proves there are no others. For X, Y and Z an object of four members must hold one stranger,
    // and the loop runs only to name it. This relies on the caller listing no key twice.
    if (json.size() != keys.size()) {
        for (const auto& [key, value] : json.items()) {
            bool known = false;
            for (const char* expected : keys) {
                known = known || key == expected;
            }
            if (!known) {
                return Fail(At(where, key.c_str()), "not a member of a save");
            }
        }
    }
    return true;
}

bool JsonReader::Int64(const Json& json, const std::string& where, std::int64_t low,
                       std::int64_t high, std::int64_t& out) {
    // The parser stores non-negative whole numbers as unsigned, and is_number_integer accepts both
    // kinds. They are compared as unsigned because 18446744073709551615 read as signed would turn
    // into -1 and pass. That branch does not look at low, so low must not be above zero, nor high
    // below it. A value such as 5.0 is stored as a float and refused.
    const bool fits = json.is_number_integer() &&
                      (json.is_number_unsigned()
                           ? json.get<std::uint64_t>() <= static_cast<std::uint64_t>(high)
                           : json.get<std::int64_t>() >= low && json.get<std::int64_t>() <= high);
    if (!fits) {
        return Fail(where, "expected a whole number from " + std::to_string(low) + " to " +
                               std::to_string(high));
    }
    out = json.get<std::int64_t>();
    return true;
}

bool JsonReader::Int32(const Json& json, const std::string& where, std::int32_t& out) {
    std::int64_t wide = 0;
    if (!Int64(json, where, std::numeric_limits<std::int32_t>::min(),
               std::numeric_limits<std::int32_t>::max(), wide)) {
        return false;
    }
    // The cast loses nothing, as Int64 has held the value to the 32-bit range: 2147483648 is
    // already refused above.
    out = static_cast<std::int32_t>(wide);
    return true;
}

bool JsonReader::Boolean(const Json& json, const std::string& where, bool& out) {
    if (!json.is_boolean()) {
        return Fail(where, "expected true or false");
    }
    out = json.get<bool>();
    return true;
}

bool JsonReader::Float(const Json& json, const std::string& where, float& out) {
    // Only the three exact words count. Any other string, "nan" or "1.5" included, falls through
    // to the number check and fails there.
    if (json.is_string()) {
        const std::string& word = json.get_ref<const std::string&>();
        const float infinity = std::numeric_limits<float>::infinity();
        if (word == "NaN" || word == "Infinity" || word == "-Infinity") {
            out = word == "NaN" ? std::numeric_limits<float>::quiet_NaN()
                                : (word == "Infinity" ? infinity : -infinity);
            return true;
        }
    }
    // The 0.0 only stands in for a value that is not a number, which the next condition refuses
    // anyway. The size test must come before the cast to float, since converting a double beyond
    // the float range is undefined: 1e39 is refused, while 0.1 is rounded to the nearest float.
    const double value = json.is_number() ? json.get<double>() : 0.0;
    if (!json.is_number() || std::fabs(value) > std::numeric_limits<float>::max()) {
        return Fail(
            where, "expected a number in single precision, \"NaN\", \"Infinity\" or \"-Infinity\"");
    }
    out = static_cast<float>(value);
    return true;
}

bool JsonReader::Money(const Json& json, const std::string& where, money::Decimal& out) {
    // A plain JSON number is refused even when it looks right, since it may have passed through a
    // double already: "12.50" is read, 12.50 is not.
    const auto amount =
        json.is_string() ? money::Decimal::Parse(json.get_ref<const std::string&>()) : std::nullopt;
    if (!amount) {
        return Fail(where, "expected a decimal as text, such as \"1234.50\"");
    }
    out = *amount;
    return true;
}

bool JsonReader::Text(const Json& json, const std::string& where, std::optional<std::string>& out) {
    if (json.is_null()) {
        out.reset();
        return true;
    }
    if (!json.is_string()) {
        return Fail(where, "expected a string or null");
    }
    out = json.get<std::string>();
    return true;
}

bool JsonReader::Place(const Json& json, const std::string& where, Location& out) {
    // The && chain stops at the first member that fails, so out may be partly filled when this
    // returns false. The other record methods behave alike, and their callers drop the record in
    // that case.
    return Members(json, where, {"X", "Y", "Z"}) && Float(json["X"], At(where, "X"), out.X) &&
           Float(json["Y"], At(where, "Y"), out.Y) && Float(json["Z"], At(where, "Z"), out.Z);
}

bool JsonReader::Turn(const Json& json, const std::string& where, Orientation& out) {
    return Members(json, where, {"X", "Y", "Z", "W"}) && Float(json["X"], At(where, "X"), out.X) &&
           Float(json["Y"], At(where, "Y"), out.Y) && Float(json["Z"], At(where, "Z"), out.Z) &&
           Float(json["W"], At(where, "W"), out.W);
}

// Null gives no set at all and [] an empty one. An id listed twice is kept once, so [3, 3, 5] is
// read as 3 and 5.
bool JsonReader::Set(const Json& json, const std::string& where,
                     std::optional<std::set<std::int32_t>>& out) {
    if (json.is_null()) {
        out.reset();
        return true;
    }
    if (!json.is_array()) {
        return Fail(where, "expected a list of product ids or null");
    }
    // Needed before the loop: it makes the set exist even when the array has no items, and clears
    // whatever out held.
    out.emplace();
    for (std::size_t i = 0; i < json.size(); ++i) {
        std::int32_t id = 0;
        if (!Int32(json[i], where + "[" + std::to_string(i) + "]", id)) {
            return false;
        }
        out->insert(id);
    }
    return true;
}

template <typename Record>
bool JsonReader::Shared(const Json& json, const std::string& where, std::shared_ptr<Record>& out,
                        bool (JsonReader::*read)(const Json&, const std::string&, Record&)) {
    if (json.is_null()) {
        out.reset();
        return true;
    }
    // Filled on the side and handed over only when complete, so out never points to a half-read
    // record.
    auto record = std::make_shared<Record>();
    if (!(this->*read)(json, where, *record)) {
        return false;
    }
    out = std::move(record);
    return true;
}

template <typename Record>
bool JsonReader::List(const Json& json, const std::string& where, RecordList<Record>& out,
                      bool (JsonReader::*read)(const Json&, const std::string&, Record&)) {
    if (json.is_null()) {
        out.reset();
        return true;
    }
    if (!json.is_array()) {
        return Fail(where, "expected a list or null");
    }
    // Creates the list before its first item, so that [] ends as an empty list and not as an
    // absent one.
    out.emplace();
    for (std::size_t i = 0; i < json.size(); ++i) {
        std::shared_ptr<Record> record;
        if (!Shared(json[i], where + "[" + std::to_string(i) + "]", record, read)) {
            return false;
        }
        out->push_back(std::move(record));
    }
    return true;
}

bool JsonReader::Furniture(const Json& json, const std::string& where, FurnitureData& out) {
    return Members(
               json, where,
               {"FurnitureID", "Name", "Location", "Orientation", "WasMoving", "SavedShelves"}) &&
           Int32(json["FurnitureID"], At(where, "FurnitureID"), out.FurnitureID) &&
           Text(json["Name"], At(where, "Name"), out.Name) &&
           Place(json["Location"], At(where, "Location"), out.Location) &&
           Turn(json["Orientation"], At(where, "Orientation"), out.Orientation) &&
           Boolean(json["WasMoving"], At(where, "WasMoving"), out.WasMoving) &&
           List(json["SavedShelves"], At(where, "SavedShelves"), out.SavedShelves,
                &JsonReader::Shelf);
}

bool JsonReader::Shelf(const Json& json, const std::string& where, ShelfData& out) {
    return Members(json, where, {"ProductID", "Quantity"}) &&
           Int32(json["ProductID"], At(where, "ProductID"), out.ProductID) &&
           Int32(json["Quantity"], At(where, "Quantity"), out.Quantity);
}

bool JsonReader::Box(const Json& json, const std::string& where, BoxData& out) {
    return Members(json, where,
                   {"Name", "Location", "Orientation", "ProductID", "Quantity", "IsOpen"}) &&
           Text(json["Name"], At(where, "Name"), out.Name) &&
           Place(json["Location"], At(where, "Location"), out.Location) &&
           Turn(json["Orientation"], At(where, "Orientation"), out.Orientation) &&
           Int32(json["ProductID"], At(where, "ProductID"), out.ProductID) &&
           Int32(json["Quantity"], At(where, "Quantity"), out.Quantity) &&
           Boolean(json["IsOpen"], At(where, "IsOpen"), out.IsOpen);
}

// The cents may use the whole 64-bit range, so for them Int64 checks only that the number is whole
// and can be held.
bool JsonReader::Price(const Json& json, const std::string& where, CustomPrice& out) {
    return Members(json, where, {"ProductId", "PriceInCents"}) &&
           Int32(json["ProductId"], At(where, "ProductId"), out.ProductId) &&
           Int64(json["PriceInCents"], At(where, "PriceInCents"),
                 std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                 out.PriceInCents);
}

bool JsonReader::Summary(const Json& json, const std::string& where, SummaryData& out) {
    return Members(json, where,
                   {"TotalCustomers", "PreviousBalance", "TotalRevenues", "TotalSpending"}) &&
           Int32(json["TotalCustomers"], At(where, "TotalCustomers"), out.TotalCustomers) &&
           Money(json["PreviousBalance"], At(where, "PreviousBalance"), out.PreviousBalance) &&
           Money(json["TotalRevenues"], At(where, "TotalRevenues"), out.TotalRevenues) &&
           Money(json["TotalSpending"], At(where, "TotalSpending"), out.TotalSpending);
}

bool JsonReader::Mission(const Json& json, const std::string& where, MissionData& out) {
    return Members(json, where, {"MissionID", "Progress", "IsComplete"}) &&
           Int32(json["MissionID"], At(where, "MissionID"), out.MissionID) &&
           Int32(json["Progress"], At(where, "Progress"), out.Progress) &&
           Boolean(json["IsComplete"], At(where, "IsComplete"), out.IsComplete);
}

// Reads the whole document. The path starts empty, so the member names serve as paths without At.
// A member added to ToJson must be added to the key list here and be read below it, otherwise
// Members refuses the JSON that ToJson writes.
bool JsonReader::State(const Json& json, GameData& out) {
    return Members(json, "",
                   {"StoreName", "PlayerMoney", "CurrentLevel", "CurrentExperience",
                    "SavedFurnitures", "SavedBoxes", "CustomPrices", "PendingOrdersValue",
                    "UnpaidProductsValue", "LicensedProducts", "ExpansionLevel", "TotalDays",
                    "TotalMinutes", "CurrentSummary", "CurrentMission"}) &&
           Text(json["StoreName"], "StoreName", out.StoreName) &&
           Money(json["PlayerMoney"], "PlayerMoney", out.PlayerMoney) &&
           Int32(json["CurrentLevel"], "CurrentLevel", out.CurrentLevel) &&
           Int32(json["CurrentExperience"], "CurrentExperience", out.CurrentExperience) &&
           List(json["SavedFurnitures"], "SavedFurnitures", out.SavedFurnitures,
                &JsonReader::Furniture) &&
           List(json["SavedBoxes"], "SavedBoxes", out.SavedBoxes, &JsonReader::Box) &&
           List(json["CustomPrices"], "CustomPrices", out.CustomPrices, &JsonReader::Price) &&
           Money(json["PendingOrdersValue"], "PendingOrdersValue", out.PendingOrdersValue) &&
           Money(json["UnpaidProductsValue"], "UnpaidProductsValue", out.UnpaidProductsValue) &&
           Set(json["LicensedProducts"], "LicensedProducts", out.LicensedProducts) &&
           Int32(json["ExpansionLevel"], "ExpansionLevel", out.ExpansionLevel) &&
           Int32(json["TotalDays"], "TotalDays", out.TotalDays) &&
           Int32(json["TotalMinutes"], "TotalMinutes", out.TotalMinutes) &&
           Shared(json["CurrentSummary"], "CurrentSummary", out.CurrentSummary,
                  &JsonReader::Summary) &&
           Shared(json["CurrentMission"], "CurrentMission", out.CurrentMission,
                  &JsonReader::Mission);
}

// Reads the JSON without building it, to refuse nesting deeper than any save before the
// document is built: a hostile file of a hundred thousand levels would otherwise exhaust
// the stack of whatever walks it.
class DepthCheck : public nlohmann::json_sax<Json> {
public:
    // Plain values and keys do not nest, so they are let through uncounted. Returning false from
    // one of these callbacks ends the parse.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    // Called by the parser on malformed text. It keeps the library's message for Parse and stops.
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& failure) override {
        error = std::string("not JSON: ") + failure.what();
        return false;
    }

    const std::string& Error() const { return error; }

private:
    // Counts the level just opened, arrays and objects alike: [[1]] reaches depth 2. A depth equal
    // to the limit is still accepted, and the first level beyond it stops the parse.
    bool Enter() {
        if (++depth <= SaveLimits::MaxJsonDepth)
            return true;
        error = "nested deeper than a save goes (" + std::to_string(SaveLimits::MaxJsonDepth) +
                " levels of arrays and objects)";
        return false;
    }
    // Every closing bracket takes back its own level, so depth measures nesting and not the number
    // of brackets: [[], []] never goes beyond 2.
    bool Leave() {
        --depth;
        return true;
    }

    std::size_t depth = 0;
    std::string error;
};

}  // namespace

// Goes over the text twice, first for depth and syntax without building anything, then to build
// the document. The order matters, as the check protects only what comes after it.
JsonResult SaveJson::Parse(const std::string& text) {
    JsonResult result;
    DepthCheck check;
    // False means either a syntax error or too deep a nesting; the check has stored the matching
    // message in both cases.
    if (!Json::sax_parse(text, &check)) {
        result.error = check.Error();
        return result;
    }
    Json json;
    // Library exceptions become an error result here, so the caller has one way to learn of a
    // refusal.
    try {
        json = Json::parse(text);
    } catch (const nlohmann::json::exception& failure) {
        result.error = std::string("not JSON: ") + failure.what();
        return result;
    }
    return FromJson(json);
}

// The order of the entries is the order in the printed JSON. The names must match those in
// JsonReader::State letter for letter.
nlohmann::ordered_json SaveJson::ToJson(const GameData& data) {
    return {{"StoreName", Text(data.StoreName)},
            {"PlayerMoney", Money(data.PlayerMoney)},
            {"CurrentLevel", data.CurrentLevel},
            {"CurrentExperience", data.CurrentExperience},
            {"SavedFurnitures", List(data.SavedFurnitures, &Furniture)},
            {"SavedBoxes", List(data.SavedBoxes, &Box)},
            {"CustomPrices", List(data.CustomPrices, &Price)},
            {"PendingOrdersValue", Money(data.PendingOrdersValue)},
            {"UnpaidProductsValue", Money(data.UnpaidProductsValue)},
            {"LicensedProducts", Set(data.LicensedProducts)},
            {"ExpansionLevel", data.ExpansionLevel},
            {"TotalDays", data.TotalDays},
            {"TotalMinutes", data.TotalMinutes},
            {"CurrentSummary", Summary(data.CurrentSummary)},
            {"CurrentMission", Mission(data.CurrentMission)}};
}

JsonResult SaveJson::FromJson(const nlohmann::ordered_json& json) {
    JsonResult result;
    JsonReader reader;
    // Read into a local first: a failure halfway through leaves result.data empty, so a caller can
    // test data alone to know whether the save is whole.
    GameData data;
    if (!reader.State(json, data)) {
        result.error = reader.Error();
        return result;
    }
    result.data = std::move(data);
    return result;
}

}  // namespace game
