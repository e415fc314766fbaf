// The save encoder and decoder: a state comes back exactly, the stream has the classes and
// members a .NET reader expects, the forms other writers use are read, and every fault is
// refused with a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/core/save_decoder.h"
#include "game/core/save_encoder.h"
#include "game/core/save_schema.h"
#include "lib/nrbf/stream_reader.h"
#include "lib/nrbf/stream_writer.h"
#include "tests/game/core/game_data_equality.h"
#include "tests/game/core/sample_game_states.h"

namespace game {
namespace {

using nrbf::ClassObject;
using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::Value;

// EXPECT is used because ASSERT works only in functions that return void. After a failed encoding
// the test is already marked as failed and goes on with whatever bytes there are.
std::vector<std::uint8_t> Encoded(const GameData& data) {
    EncodeResult encoded = SaveEncoder::Encode(data);
    EXPECT_TRUE(encoded.ok) << encoded.error;
    return std::move(encoded.bytes);
}

// After a failed decoding it returns a default state instead of dereferencing an empty optional,
// so the caller can still run its comparison.
GameData RoundTrip(const GameData& data) {
    DecodeResult decoded = SaveDecoder::Decode(Encoded(data));
    EXPECT_TRUE(decoded.ok) << decoded.error;
    return decoded.ok ? std::move(*decoded.data) : GameData();
}

TEST(SaveCodecTest, ALargeStoreComesBackExactly) {
    const GameData store = testing::LargeStore();
    testing::ExpectSameGameData(store, RoundTrip(store));
}

TEST(SaveCodecTest, TheRecordsEdgeCasesComeBackExactly) {
    const GameData edges = testing::EdgeCases();
    const GameData back = RoundTrip(edges);
    testing::ExpectSameGameData(edges, back);

    // Ends the test if the size is wrong, since the lines below index up to 3. They check the
    // cases directly, without relying on ExpectSameGameData.
    ASSERT_TRUE(back.SavedFurnitures && back.SavedFurnitures->size() == 4);
    EXPECT_FALSE((*back.SavedFurnitures)[0]->SavedShelves.has_value()) << "null, not empty";
    ASSERT_EQ((*back.SavedFurnitures)[1]->SavedShelves->size(), 3u);
    EXPECT_TRUE((*(*back.SavedFurnitures)[1]->SavedShelves)[0]->IsEmpty());
    EXPECT_EQ((*back.SavedFurnitures)[2], nullptr);
    EXPECT_TRUE((*back.SavedFurnitures)[3]->SavedShelves->empty()) << "empty, not null";
    EXPECT_EQ(back.CurrentMission, nullptr);
    ASSERT_EQ(back.SavedBoxes->size(), 2u);
    // Compares the pointers, not the contents: two equal copies of the box would fail.
    EXPECT_EQ((*back.SavedBoxes)[0], (*back.SavedBoxes)[1]) << "one box referenced twice";
    EXPECT_EQ(back.UnpaidProductsValue.ToString(), "-2.50");
    EXPECT_EQ(back.PendingOrdersValue.ToString(), "0.0000000000000000000000000001");
}

TEST(SaveCodecTest, ABalanceOf1234567Point89ComesBackAsExactlyThatDecimal) {
    GameData data;
    // This amount has no exact binary fraction, so a detour through a double could show up in the
    // text.
    data.PlayerMoney = *money::Decimal::Parse("1234567.89");
    EXPECT_EQ(RoundTrip(data).PlayerMoney.ToString(), "1234567.89");
}

TEST(SaveCodecTest, TheEmptyStateComesBackEmpty) {
    testing::ExpectSameGameData(GameData(), RoundTrip(GameData()));
}

TEST(SaveCodecTest, TextThatIsNotUtf8IsRefusedWhenSaving) {
    GameData data;
    // The byte 0xFF never occurs in UTF-8. The space after it matters, because a hexadecimal digit
    // there would be read as part of the escape.
    data.StoreName = "\xFF market";
    const EncodeResult encoded = SaveEncoder::Encode(data);
    EXPECT_FALSE(encoded.ok);
    EXPECT_NE(encoded.error.find("UTF-8"), std::string::npos) << encoded.error;
}

// The stream graph of an encoded state, for looking at and editing.
struct StreamGraph {
    nrbf::Graph graph;

    // Goes through the stream reader alone and leaves SaveDecoder out, so a test can look at the
    // stored records or change them before the decoder sees them.
    explicit StreamGraph(const GameData& data) {
        nrbf::ReadResult read = nrbf::ReadStream(Encoded(data));
        EXPECT_TRUE(read.ok) << read.error;
        graph = std::move(read.graph);
    }

    // The root must be a class record, as the pointer is dereferenced unchecked. The reference
    // leads into the graph, so changes made through it end up in the written stream.
    ClassObject& Root() { return *graph.MutableClass(graph.Root()); }

    // Finds a member under either of its spellings: first the backing field, as in
    // "<StoreName>k__BackingField", then the plain name, as in "_size". An unknown member fails
    // the test and yields 0, which keeps the callers within the record if it has members at all.
    static std::size_t Index(const ClassObject& object, std::string_view member) {
        auto index = object.IndexOf(SaveSchema::BackingField(member));
        if (!index) {
            index = object.IndexOf(member);
        }
        EXPECT_TRUE(index) << member;
        return index.value_or(0);
    }

    // The object that `member` of `object` refers to.
    ClassObject& Held(const ClassObject& object, std::string_view member) {
        // The member must hold a reference to a class record; a null or a primitive cannot be
        // followed here. Records stored inline, such as Location, are reached in the same way.
        return *graph.MutableClass(*object.values[Index(object, member)].AsObject());
    }

    // Changes the declared type and the value together, so that the record still agrees with its
    // layout. The layout sits behind a shared pointer: it is copied, changed and swapped in, which
    // leaves other records that hold the old one as they were.
    static void Retype(ClassObject& object, std::string_view member, MemberType type, Value value) {
        const std::size_t index = Index(object, member);
        auto layout = std::make_shared<nrbf::ClassLayout>(*object.layout);
        layout->members[index].type = std::move(type);
        object.layout = layout;
        object.values[index] = std::move(value);
    }

    // Layout and values are matched by position, so both lose the entry at the same index. Erasing
    // from one alone would shift the later members onto the wrong values.
    static void Remove(ClassObject& object, std::string_view member) {
        const std::size_t index = Index(object, member);
        auto layout = std::make_shared<nrbf::ClassLayout>(*object.layout);
        layout->members.erase(layout->members.begin() + static_cast<std::ptrdiff_t>(index));
        object.layout = layout;
        object.values.erase(object.values.begin() + static_cast<std::ptrdiff_t>(index));
    }

    // Affects the layout of this record only; the types named by members that refer to it stay as
    // they are.
    static void Rename(ClassObject& object, std::string name, std::string library) {
        auto layout = std::make_shared<nrbf::ClassLayout>(*object.layout);
        layout->name = std::move(name);
        layout->libraryName = std::move(library);
        object.layout = layout;
    }

    // Writes the graph to bytes again, so the decoder gets a real stream. An edit therefore has to
    // leave a graph that the writer accepts, or the test fails here and not at the fault it is
    // after.
    DecodeResult Decode() const {
        const nrbf::WriteResult written = nrbf::WriteStream(graph);
        EXPECT_TRUE(written.ok) << written.error;
        return SaveDecoder::Decode(written.bytes);
    }
};

TEST(SaveCodecTest, TheStreamHoldsTheClassesAndMembersADotNetReaderExpects) {
    StreamGraph stream(testing::LargeStore());
    const ClassObject& root = stream.Root();
    EXPECT_EQ(root.layout->name, "Pellanor.Quorvane.GameData");
    EXPECT_EQ(root.layout->libraryName,
              "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    std::vector<std::string> names;
    for (const nrbf::MemberInfo& member : root.layout->members) {
        names.push_back(member.name);
    }
    // First name, last name and count together catch a member lost or added at either end without
    // listing all fifteen.
    EXPECT_EQ(names.front(), "<StoreName>k__BackingField");
    EXPECT_EQ(names.back(), "<CurrentMission>k__BackingField");
    EXPECT_EQ(names.size(), 15u);

    const ClassObject& furniture = stream.Held(root, "SavedFurnitures");
    EXPECT_EQ(furniture.layout->name,
              "System.Collections.Generic.List`1[[Pellanor.Quorvane.FurnitureData, "
              "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]");
    EXPECT_EQ(furniture.layout->libraryName, "") << "List`1 is a system class";
    EXPECT_EQ(furniture.layout->members[0].name, "_items");

    const ClassObject& set = stream.Held(root, "LicensedProducts");
    // Drops the assembly names inside the brackets, so the check rests on the type names alone.
    EXPECT_EQ(SaveSchema::WithoutAssemblies(set.layout->name),
              "System.Collections.Generic.HashSet`1[[System.Int32]]");
    EXPECT_EQ(set.layout->libraryName, SaveSchema::SystemCore);
    // A set with items has four members. The fault cases below reach Capacity as values[2] and
    // Elements as values[3], so they depend on this order.
    ASSERT_EQ(set.layout->members.size(), 4u);
    EXPECT_EQ(set.layout->members[3].name, "Elements");
    EXPECT_EQ(SaveSchema::WithoutAssemblies(stream.Held(set, "Comparer").layout->name),
              "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32]]");

    const ClassObject& prices = stream.Held(root, "CustomPrices");
    // The first member of a list is `_items`, a reference to the array; the array's elements in
    // turn refer to the records.
    const auto* items = stream.graph.Array(*prices.values[0].AsObject());
    const ClassObject* price = stream.graph.Class(*items->elements[0].AsObject());
    // This record's members have plain names, unlike the backing fields of the root.
    EXPECT_EQ(price->layout->members[0].name, "ProductId");
    EXPECT_EQ(price->layout->members[1].name, "PriceInCents");

    const auto* boxes = stream.graph.Array(*stream.Held(root, "SavedBoxes").values[0].AsObject());
    const ClassObject* box = stream.graph.Class(*boxes->elements[0].AsObject());
    const ClassObject& location = stream.Held(*box, "Location");
    EXPECT_TRUE(location.valueType) << "stored inline in its owner";
    EXPECT_EQ(location.layout->members[2].name, "Z");
}

TEST(SaveCodecTest, ASetThatHoldsNothingIsStoredWithoutElementsAsDotNetDoes) {
    GameData data;
    data.LicensedProducts.emplace();
    StreamGraph stream(data);
    // Elements is the member left out; the other three remain.
    EXPECT_EQ(stream.Held(stream.Root(), "LicensedProducts").layout->members.size(), 3u);
    // An optional equals a set only when it holds one, so a null would fail here. The set has to
    // come back empty.
    EXPECT_EQ(RoundTrip(data).LicensedProducts, std::set<std::int32_t>());
}

TEST(SaveCodecTest, ReadsListsWithSpareCapacityMembersInAnotherOrderAndAnotherAssembly) {
    const GameData store = testing::EdgeCases();
    StreamGraph stream(store);
    ClassObject& root = stream.Root();
    // .NET's lists grow in steps, so their arrays are longer than their size.
    ClassObject& boxes = stream.Held(root, "SavedBoxes");
    // The array grows to 8 while `_size` stays at 2, so the decoder must take the first two items
    // and pass over the nulls behind them. The stored length is changed as well, to match the
    // elements.
    stream.graph.MutableArray(*boxes.values[0].AsObject())->elements.resize(8);
    stream.graph.MutableArray(*boxes.values[0].AsObject())->lengths = {8};
    // The same classes built into another assembly, with the members reflected in reverse.
    const std::string other =
        "Quorvane.Records, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
    // Only the assembly inside the type argument changes, so this list is accepted only if the
    // decoder does not insist on the assembly.
    StreamGraph::Rename(
        boxes, "System.Collections.Generic.List`1[[Pellanor.Quorvane.BoxData, " + other + "]]", "");
    auto reversed = std::make_shared<nrbf::ClassLayout>(*root.layout);
    // Members and values are both reversed, the values further down, so each value keeps its
    // member: StoreName moves from index 0 to 14 in both.
    std::reverse(reversed->members.begin(), reversed->members.end());
    for (nrbf::MemberInfo& member : reversed->members) {
        if (member.type.binaryType == nrbf::BinaryType::Class) {
            // Only members typed as a class of a library carry a library name. They follow the
            // root into the new assembly, so that the stream is consistent in itself.
            member.type.libraryName = other;
        }
    }
    reversed->libraryName = other;
    std::reverse(root.values.begin(), root.values.end());
    root.layout = reversed;

    const DecodeResult decoded = stream.Decode();
    ASSERT_TRUE(decoded.ok) << decoded.error;
    testing::ExpectSameGameData(store, *decoded.data);
}

// The 60 elements stay in the stream and Capacity alone becomes 0, which shows that the decoder
// goes by the capacity.
TEST(SaveCodecTest, ASetWithNoCapacityIsEmptyWhateverElementsItCarries) {
    GameData data = testing::LargeStore();
    StreamGraph stream(data);
    ClassObject& set = stream.Held(stream.Root(), "LicensedProducts");
    StreamGraph::Retype(set, "Capacity", MemberType::Primitive(PrimitiveType::Int32),
                        Value::Int32(0));
    const DecodeResult decoded = stream.Decode();
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.data->LicensedProducts, std::set<std::int32_t>());
}

// One way to break a valid save: `damage` edits the graph of an encoded LargeStore, and the
// decoder must then refuse it with an error that contains `message`.
struct FaultCase {
    const char* name;
    std::function<void(StreamGraph&)> damage;
    const char* message;  // a part of the error
};

class SaveDecoderFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SaveDecoderFaultTest, IsRefusedWithAMessageThatSaysWhat) {
    // Each case starts from a fresh, valid stream, so the refusal can only come from the edit.
    StreamGraph stream(testing::LargeStore());
    GetParam().damage(stream);
    const DecodeResult decoded = stream.Decode();
    EXPECT_FALSE(decoded.ok);
    // A refusal must not hand out a partly read state along with the error.
    EXPECT_FALSE(decoded.data.has_value());
    EXPECT_NE(decoded.error.find(GetParam().message), std::string::npos) << decoded.error;
}

// Follows the list to its array and on to the first element. It returns a reference into the
// graph, so repeated calls within one case reach the same box.
ClassObject& FirstBox(StreamGraph& stream) {
    const ClassObject& list = stream.Held(stream.Root(), "SavedBoxes");
    const auto* items = stream.graph.Array(*list.values[0].AsObject());
    return *stream.graph.MutableClass(*items->elements[0].AsObject());
}

// The numbers in some messages come from LargeStore, such as its 500 boxes, and have to change
// with it.
const FaultCase Faults[] = {
    {"RootOfAnotherType",
     [](StreamGraph& s) {
         // Points the root at a record that is valid in itself but of another class.
         s.graph.SetRoot(
             *s.Root().values[StreamGraph::Index(s.Root(), "CurrentSummary")].AsObject());
     },
     "is a Pellanor.Quorvane.SummaryData, not a Pellanor.Quorvane.GameData"},
    {"RootIsAString", [](StreamGraph& s) { s.graph.SetRoot(s.graph.AddString("GameData")); },
     "no record"},
    {"MoneyStoredAsInt32",
     [](StreamGraph& s) {
         // Type and value agree with each other, so the stream is well formed and only the game's
         // expectation is broken.
         StreamGraph::Retype(s.Root(), "PlayerMoney", MemberType::Primitive(PrimitiveType::Int32),
                             Value::Int32(5));
     },
     "GameData.PlayerMoney is stored as Int32, not as Decimal"},
    {"MemberMissing", [](StreamGraph& s) { StreamGraph::Remove(s.Root(), "TotalDays"); },
     "GameData.TotalDays is missing"},
    {"MemberTheGameDoesNotKnow",
     [](StreamGraph& s) {
         ClassObject& root = s.Root();
         auto layout = std::make_shared<nrbf::ClassLayout>(*root.layout);
         // The extra member goes into the layout here and its value into the record below; the two
         // must stay the same length.
         layout->members.push_back(
             {"<Cheat>k__BackingField", MemberType::Primitive(PrimitiveType::Int32)});
         root.layout = layout;
         root.values.push_back(Value::Int32(1));
     },
     "members the game does not know"},
    {"UntypedRecord",
     [](StreamGraph& s) {
         auto layout = std::make_shared<nrbf::ClassLayout>(*s.Root().layout);
         // Marks the layout as one without member types, while names and values stay in place.
         layout->typed = false;
         s.Root().layout = layout;
     },
     "without member types"},
    {"ListClaimsMoreItemsThanItHolds",
     [](StreamGraph& s) {
         // One more than the array holds: the smallest size that would read past its end.
         StreamGraph::Retype(s.Held(s.Root(), "SavedBoxes"), "_size",
                             MemberType::Primitive(PrimitiveType::Int32), Value::Int32(501));
     },
     "claims 501 items in an array of 500"},
    {"ListOfAnotherRecord",
     [](StreamGraph& s) {
         ClassObject& root = s.Root();
         // Copies the reference, so both members now lead to the furniture list. The list itself
         // is sound; only its item type is wrong for this member.
         root.values[StreamGraph::Index(root, "SavedBoxes")] =
             root.values[StreamGraph::Index(root, "SavedFurnitures")];
     },
     "GameData.SavedBoxes is a "
     "System.Collections.Generic.List`1[[Pellanor.Quorvane.FurnitureData]]"},
    {"LocationNull",
     [](StreamGraph& s) {
         // An empty Value is a null, put where the box's inline Location record was.
         FirstBox(s).values[StreamGraph::Index(FirstBox(s), "Location")] = Value();
     },
     "BoxData.Location is null"},
    {"MoneyOutOfRange",
     [](StreamGraph& s) {
         // 2^96, one above the largest decimal. The stream carries decimals as text, so it can
         // hold a number that the money type cannot.
         s.Root().values[StreamGraph::Index(s.Root(), "PlayerMoney")] =
             Value::Decimal("79228162514264337593543950336");
     },
     "GameData.PlayerMoney is not a decimal in range"},
    {"SetWithCapacityButNoElements",
     [](StreamGraph& s) { s.Held(s.Root(), "LicensedProducts").values[3] = Value(); },
     "capacity but no elements"},
    {"SetWithNegativeCapacity",
     [](StreamGraph& s) { s.Held(s.Root(), "LicensedProducts").values[2] = Value::Int32(-1); },
     "negative capacity"},
};

INSTANTIATE_TEST_SUITE_P(Damage, SaveDecoderFaultTest, ::testing::ValuesIn(Faults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             // GoogleTest builds the test's name from this, so the names in the
                             // table must be unique and use only letters, digits and underscores.
                             return info.param.name;
                         });

// Stops one short of the full size, which is a valid save. Each prefix is decoded from its start,
// so the work grows with the square of the length; the small state keeps that affordable.
TEST(SaveCodecTest, EveryTruncationOfASaveIsRefused) {
    const std::vector<std::uint8_t> bytes = Encoded(testing::EdgeCases());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const DecodeResult decoded = SaveDecoder::Decode(std::span(bytes.data(), size));
        // EXPECT lets the loop go on, so a failing run lists all the lengths that were accepted.
        EXPECT_FALSE(decoded.ok) << "accepted the first " << size << " of " << bytes.size()
                                 << " bytes";
        EXPECT_FALSE(decoded.error.empty());
    }
}

}  // namespace
}  // namespace game
