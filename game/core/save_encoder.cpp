/*
 * Turns a game state into the bytes of a save in two stages: a builder walks the state and adds
 * its records, lists and texts to an object graph, then Encode has the graph written as a stream.
 * Children are added before their parent, because the parent's values hold references to them.
 * Maps from record addresses and text contents to references let a repeated record or text point
 * to one object. The finished stream must pass the size limit and the game's own stream reader
 * before it is handed out.
 */
#include "game/core/save_encoder.h"

#include <unordered_map>
#include <utility>

#include "game/core/save_decoder.h"
#include "game/core/save_limits.h"
#include "game/core/save_schema.h"
#include "lib/nrbf/stream_reader.h"
#include "lib/nrbf/stream_writer.h"

namespace game {
namespace {

using nrbf::ClassLayout;
using nrbf::ObjectRef;
using nrbf::Value;
using Layout = std::shared_ptr<const ClassLayout>;

// Serves for one build: Build moves the graph out, while the maps and the comparer keep references
// that belong to that graph, so a second call would mix references of two graphs. Encode therefore
// makes a fresh builder for each save.
class GraphBuilder {
public:
    nrbf::Graph Build(const GameData& data) {
        graph.Reserve(ObjectsFor(data));
        graph.SetRoot(*State(data).AsObject());
        return std::move(graph);
    }

private:
    // About how many objects the state makes: each piece of furniture is itself, its two
    // inline values, its shelf list, array and shelves; each box itself and two values.
    static std::size_t ObjectsFor(const GameData& data) {
        // Only a reservation, so a rough number will do; names are not counted. One piece with 4
        // shelves, 2 boxes and 3 prices give 16 + (5 + 4) + 3 * 2 + 3 = 34.
        std::size_t count = 16;
        if (data.SavedFurnitures) {
            for (const auto& piece : *data.SavedFurnitures) {
                count += 5 + (piece && piece->SavedShelves ? piece->SavedShelves->size() : 0);
            }
        }
        count += 3 * (data.SavedBoxes ? data.SavedBoxes->size() : 0);
        return count + (data.CustomPrices ? data.CustomPrices->size() : 0);
    }

    // Values pair with the layout's members by position, so callers list them in the order
    // SaveSchema declares. Place and Turn alone pass true for valueType.
    Value Add(const Layout& layout, std::vector<Value> values, bool valueType = false) {
        return Value::Object(graph.Add(nrbf::ClassObject{layout, std::move(values), valueType}));
    }

    // Keyed by address, not content: two equal records held separately stay two objects. The
    // addresses stay good because the state outlives the build.
    template <typename Record>
    using Seen = std::unordered_map<const Record*, ObjectRef>;

    // Null, or the record's object, made the first time the record is met.
    template <typename Record>
    Value Shared(const std::shared_ptr<Record>& record, Seen<Record>& seen,
                 Value (GraphBuilder::*make)(const Record&)) {
        if (!record) {
            return Value();
        }
        const auto known = seen.find(record.get());
        if (known != seen.end()) {
            return Value::Object(known->second);
        }
        // The record enters the map only after it is made. That is enough because the makers
        // descend from furniture to shelf and no further, so no record is met again while it is
        // still being made.
        const Value made = (this->*make)(*record);
        seen.emplace(record.get(), *made.AsObject());
        return made;
    }

    // An absent list becomes null, an empty one a list object with an array of no items. With
    // three entries of which the first and last are the same record, the array has three
    // references to two objects, and the list gets _size 3 and _version 3.
    template <typename Record>
    Value List(const RecordList<Record>& list, const Layout& layout, std::string_view recordClass,
               Seen<Record>& seen, Value (GraphBuilder::*make)(const Record&)) {
        if (!list) {
            return Value();
        }
        std::vector<Value> items;
        items.reserve(list->size());
        for (const std::shared_ptr<Record>& record : *list) {
            items.push_back(Shared(record, seen, make));
        }
        // Taken before the items are moved into the array below.
        const auto size = Value::Int32(static_cast<std::int32_t>(items.size()));
        const ObjectRef array = graph.Add(nrbf::ArrayObject::Single(
            nrbf::MemberType::Class(std::string(recordClass), std::string(SaveSchema::Library)),
            std::move(items)));
        return Add(layout, {Value::Object(array), size, size});
    }

    // Absent text is null, while an empty text is still a string object, so the two stay distinct.
    Value Text(const std::optional<std::string>& text) {
        if (!text) {
            return Value();
        }
        const auto [it, added] = strings.try_emplace(*text);
        if (added) {
            it->second = graph.AddString(*text);
        }
        return Value::Object(it->second);
    }

    static Value Money(const money::Decimal& amount) { return Value::Decimal(amount.ToString()); }

    // Not looked up in a map: each piece or box gets its own inline location, even when two stand
    // at the same spot.
    Value Place(const Location& at) {
        return Add(layouts.location,
                   {Value::Single(at.X), Value::Single(at.Y), Value::Single(at.Z)}, true);
    }

    Value Turn(const Orientation& turn) {
        return Add(layouts.orientation,
                   {Value::Single(turn.X), Value::Single(turn.Y), Value::Single(turn.Z),
                    Value::Single(turn.W)},
                   true);
    }

    Value Shelf(const ShelfData& shelf) {
        return Add(layouts.shelfData,
                   {Value::Int32(shelf.ProductID), Value::Int32(shelf.Quantity)});
    }

    // The braced values are evaluated left to right, so name, location, orientation and shelves
    // enter the graph in that order, before the piece itself.
    Value Furniture(const FurnitureData& piece) {
        return Add(layouts.furnitureData,
                   {Value::Int32(piece.FurnitureID), Text(piece.Name), Place(piece.Location),
                    Turn(piece.Orientation), Value::Boolean(piece.WasMoving),
                    List(piece.SavedShelves, layouts.shelfList, SaveSchema::ShelfDataClass, shelves,
                         &GraphBuilder::Shelf)});
    }

    Value Box(const BoxData& box) {
        return Add(layouts.boxData, {Text(box.Name), Place(box.Location), Turn(box.Orientation),
                                     Value::Int32(box.ProductID), Value::Int32(box.Quantity),
                                     Value::Boolean(box.IsOpen)});
    }

    Value Price(const CustomPrice& price) {
        return Add(layouts.customPrice,
                   {Value::Int32(price.ProductId), Value::Int64(price.PriceInCents)});
    }

    Value Summary(const SummaryData& summary) {
        return Add(layouts.summaryData,
                   {Value::Int32(summary.TotalCustomers), Money(summary.PreviousBalance),
                    Money(summary.TotalRevenues), Money(summary.TotalSpending)});
    }

    Value Mission(const MissionData& mission) {
        return Add(layouts.missionData,
                   {Value::Int32(mission.MissionID), Value::Int32(mission.Progress),
                    Value::Boolean(mission.IsComplete)});
    }

    // .NET Framework's HashSet`1 layout; one that never held an element has no Elements.
    Value Set(const std::optional<std::set<std::int32_t>>& set) {
        if (!set) {
            return Value();
        }
        if (!comparer) {
            comparer = graph.Add(nrbf::ClassObject{layouts.comparer, {}, false});
        }
        // Serves as both Version and Capacity: the set {3, 7, 9} gets 3 for each, and the array 3,
        // 7, 9, ascending as std::set iterates.
        const auto count = Value::Int32(static_cast<std::int32_t>(set->size()));
        if (set->empty()) {
            return Add(layouts.emptyIntSet, {count, Value::Object(*comparer), count});
        }
        std::vector<Value> elements;
        elements.reserve(set->size());
        for (const std::int32_t id : *set) {
            elements.push_back(Value::Int32(id));
        }
        const ObjectRef array = graph.Add(nrbf::ArrayObject::Single(
            nrbf::MemberType::Primitive(nrbf::PrimitiveType::Int32), std::move(elements)));
        return Add(layouts.intSet, {count, Value::Object(*comparer), count, Value::Object(array)});
    }

    // The fifteen values follow the member order of the gameData layout; a member added there
    // needs its value at the same position here.
    Value State(const GameData& data) {
        return Add(layouts.gameData,
                   {Text(data.StoreName), Money(data.PlayerMoney), Value::Int32(data.CurrentLevel),
                    Value::Int32(data.CurrentExperience),
                    List(data.SavedFurnitures, layouts.furnitureList,
                         SaveSchema::FurnitureDataClass, furniture, &GraphBuilder::Furniture),
                    List(data.SavedBoxes, layouts.boxList, SaveSchema::BoxDataClass, boxes,
                         &GraphBuilder::Box),
                    List(data.CustomPrices, layouts.customPriceList, SaveSchema::CustomPriceClass,
                         prices, &GraphBuilder::Price),
                    Money(data.PendingOrdersValue), Money(data.UnpaidProductsValue),
                    Set(data.LicensedProducts), Value::Int32(data.ExpansionLevel),
                    Value::Int32(data.TotalDays), Value::Int32(data.TotalMinutes),
                    Shared(data.CurrentSummary, summaries, &GraphBuilder::Summary),
                    Shared(data.CurrentMission, missions, &GraphBuilder::Mission)});
    }

    const SaveSchema::Layouts& layouts = SaveSchema::Get();
    nrbf::Graph graph;
    Seen<FurnitureData> furniture;
    Seen<ShelfData> shelves;
    Seen<BoxData> boxes;
    Seen<CustomPrice> prices;
    Seen<SummaryData> summaries;
    Seen<MissionData> missions;
    std::unordered_map<std::string, ObjectRef> strings;
    std::optional<ObjectRef> comparer;
};

}  // namespace

EncodeResult SaveEncoder::Encode(const GameData& data) {
    EncodeResult result;
    nrbf::WriteResult written = nrbf::WriteStream(GraphBuilder().Build(data));
    if (!written.ok) {
        result.error = "the game state cannot be saved: " + written.error;
        return result;
    }
    // Whatever the reader would refuse is refused here, so that a save never replaces a
    // readable one with one the game cannot load: the reader itself is the measure.
    if (written.bytes.size() > SaveLimits::MaxFileSize) {
        result.error =
            "the game state is too large to save: " + std::to_string(written.bytes.size()) +
            " bytes, and a save holds at most " + std::to_string(SaveLimits::MaxFileSize);
        return result;
    }
    // The size test comes first, so an oversized stream is not parsed at all. Only whether reading
    // succeeds counts; the result is not compared with the state.
    const nrbf::ReadResult readBack =
        nrbf::ReadStream(written.bytes, SaveDecoder::SaveReadLimits());
    if (!readBack.ok) {
        result.error = "the game state is too large to save: " + readBack.error;
        return result;
    }
    result.ok = true;
    // Moved only now, since the read-back needs the bytes in place.
    result.bytes = std::move(written.bytes);
    return result;
}

}  // namespace game
