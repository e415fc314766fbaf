/*
 * Builds starting inputs for fuzzing: four small object graphs made by hand, each exercising
 * different parts of the MS-NRBF format, and two encoded game saves. The graph builders add
 * objects to an nrbf::Graph, link them through the references that Add returns and name one as the
 * root. Written turns a graph into bytes, Saved does so for game data, and SeedStreams collects
 * the results under fixed names. A seed that cannot be produced aborts the process instead of
 * being left out.
 */
#include "fuzz/seed_corpus.h"

#include <cstdlib>
#include <memory>

#include "game/core/save_encoder.h"
#include "lib/nrbf/graph.h"
#include "lib/nrbf/stream_writer.h"
#include "tests/game/core/sample_game_states.h"

namespace fuzz {
namespace {

using nrbf::ArrayObject;
using nrbf::ArrayShape;
using nrbf::ClassLayout;
using nrbf::ClassObject;
using nrbf::Graph;
using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::Value;

// The library named by the made-up Seeds classes, spelt the way .NET writes an assembly's full
// name.
constexpr const char* Library = "Seeds, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The layout is shared and const because several objects can use the same one, as the three nodes
// in SharedAndCyclic do.
std::shared_ptr<const ClassLayout> Layout(std::string name, std::string library,
                                          std::vector<nrbf::MemberInfo> members,
                                          bool typed = true) {
    return std::make_shared<const ClassLayout>(
        ClassLayout{std::move(name), std::move(library), std::move(members), typed});
}

// Values are matched to members by position, so the two lists must stay in step, 18 entries each.
// A member added to one needs its value at the same place in the other.
Graph EveryPrimitive() {
    Graph graph;
    const auto layout = Layout("Seeds.Primitives", Library,
                               {{"b", MemberType::Primitive(PrimitiveType::Boolean)},
                                {"u8", MemberType::Primitive(PrimitiveType::Byte)},
                                {"c", MemberType::Primitive(PrimitiveType::Char)},
                                {"m", MemberType::Primitive(PrimitiveType::Decimal)},
                                {"d", MemberType::Primitive(PrimitiveType::Double)},
                                {"i16", MemberType::Primitive(PrimitiveType::Int16)},
                                {"i32", MemberType::Primitive(PrimitiveType::Int32)},
                                {"i64", MemberType::Primitive(PrimitiveType::Int64)},
                                {"i8", MemberType::Primitive(PrimitiveType::SByte)},
                                {"f", MemberType::Primitive(PrimitiveType::Single)},
                                {"span", MemberType::Primitive(PrimitiveType::TimeSpan)},
                                {"when", MemberType::Primitive(PrimitiveType::DateTime)},
                                {"u16", MemberType::Primitive(PrimitiveType::UInt16)},
                                {"u32", MemberType::Primitive(PrimitiveType::UInt32)},
                                {"u64", MemberType::Primitive(PrimitiveType::UInt64)},
                                {"text", MemberType::String()},
                                {"nothing", MemberType::String()},
                                {"boxed", MemberType::Object()}});
    // Five of the 15 characters lie outside ASCII and take two bytes each in UTF-8, so the byte
    // length is 20 and differs from the character count.
    const auto text = graph.AddString("Çağrı Market İş");
    // The values lean towards edges: a byte above 127, negative signed numbers, and the largest
    // UInt16 and UInt64. "nothing" gets an empty value, and "boxed" is declared as an object but
    // holds a bare Int32, so its type has to be stored along with the value.
    graph.SetRoot(graph.Add(ClassObject{
        layout,
        {Value::Boolean(true), Value::Byte(200), Value::Char(u'ş'), Value::Decimal("-1234567.89"),
         Value::Double(-0.5), Value::Int16(-2), Value::Int32(-3), Value::Int64(-4),
         Value::SByte(-5), Value::Single(1.5f), Value::TimeSpan(600000000),
         Value::DateTime(0x48D9'5A4B'C2F0'0000ull), Value::UInt16(65535), Value::UInt32(7),
         Value::UInt64(~0ull), Value::Object(text), Value(), Value::Int32(42)},
        false}));
    return graph;
}

// A list of nodes that point at each other, with a struct inline in each and a shared name.
Graph SharedAndCyclic() {
    Graph graph;
    const auto point = Layout("Seeds.Point", Library,
                              {{"X", MemberType::Primitive(PrimitiveType::Single)},
                               {"Y", MemberType::Primitive(PrimitiveType::Single)}});
    const auto node = Layout("Seeds.Node", Library,
                             {{"name", MemberType::String()},
                              {"at", MemberType::Class("Seeds.Point", Library)},
                              {"next", MemberType::Class("Seeds.Node", Library)}});
    // Added once and referred to by all three nodes, which makes the string a shared object.
    const auto name = graph.AddString("shared");
    std::vector<nrbf::ObjectRef> nodes;
    for (int i = 0; i < 3; ++i) {
        // The true at the end sets the points, the inline structs, apart from the nodes, which
        // pass false. Each node gets a point of its own, with X running 0, 1, 2.
        const auto at = graph.Add(
            ClassObject{point, {Value::Single(static_cast<float>(i)), Value::Single(-1.0f)}, true});
        // The next member stays empty for now, because the node it should point at may not exist
        // yet.
        nodes.push_back(
            graph.Add(ClassObject{node, {Value::Object(name), Value::Object(at), {}}, false}));
    }
    // Closes the ring once every reference is known: node 0 points at 1, 1 at 2, and (2 + 1) % 3
    // brings 2 back to 0. Index 2 is the position of "next" in the layout.
    for (int i = 0; i < 3; ++i) {
        graph.MutableClass(nodes[i])->values[2] = Value::Object(nodes[(i + 1) % 3]);
    }
    // Any node would do as the root, since the ring leads from each to the other two.
    graph.SetRoot(nodes[0]);
    return graph;
}

Graph EveryArray() {
    Graph graph;
    std::vector<Value> items;
    const auto ints = graph.Add(ArrayObject::Single(MemberType::Primitive(PrimitiveType::Int32),
                                                    {Value::Int32(1), Value::Int32(-1)}));
    // One significant digit after a long run of zeros, a value that binary floating point cannot
    // hold exactly.
    const auto money =
        graph.Add(ArrayObject::Single(MemberType::Primitive(PrimitiveType::Decimal),
                                      {Value::Decimal("0.0000000000000000000000000001")}));
    const auto word = graph.AddString("word");
    // The same string object stands on both sides of an empty slot, so the array holds a repeated
    // reference as well as a null.
    const auto strings = graph.Add(ArrayObject::Single(
        MemberType::String(), {Value::Object(word), Value(), Value::Object(word)}));
    // Elements are kept in one flat list, whose size must be the product of the lengths: 2 * 3 =
    // 6.
    ArrayObject grid;
    grid.shape = ArrayShape::Rectangular;
    grid.lengths = {2, 3};
    grid.elementType = MemberType::Primitive(PrimitiveType::Int16);
    for (int i = 0; i < 6; ++i) {
        grid.elements.push_back(Value::Int16(static_cast<std::int16_t>(i)));
    }
    // With a lower bound of -5 and length 2, the valid indices are -5 and -4. The elements are
    // themselves string arrays, one present and one empty.
    ArrayObject offset;
    offset.shape = ArrayShape::SingleOffset;
    offset.lengths = {2};
    offset.lowerBounds = {-5};
    offset.elementType = MemberType::StringArray();
    offset.elements = {Value::Object(strings), Value()};
    ArrayObject jagged;
    jagged.shape = ArrayShape::Jagged;
    jagged.lengths = {2};
    jagged.elementType = MemberType::PrimitiveArray(PrimitiveType::Int32);
    // Both rows are the same array object, so the jagged array shares a reference rather than
    // holding two copies.
    jagged.elements = {Value::Object(ints), Value::Object(ints)};
    // Only slots 0, 2, 5, 150 and 299 are filled, which leaves runs of 1, 2, 144 and 148 empty
    // values. The format can store such a run as a count; without slot 150 the last two would
    // merge into one of 293, more than a one-byte count can hold.
    std::vector<Value> sparse(300);
    sparse[0] = Value::Object(graph.Add(std::move(grid)));
    sparse[2] = Value::Object(graph.Add(std::move(offset)));
    sparse[5] = Value::Object(graph.Add(std::move(jagged)));
    sparse[299] = Value::Object(money);
    sparse[150] = Value::Byte(9);
    // The element type is Object because the slots mix arrays of different kinds with a bare byte.
    graph.SetRoot(graph.Add(ArrayObject::Single(MemberType::Object(), std::move(sparse))));
    return graph;
}

// The layouts .NET gives List`1 and HashSet`1, and a class written without member types.
Graph CollectionsAndUntyped() {
    Graph graph;
    // A generic type's name spells out the assembly of its type argument, so this text becomes
    // part of the list's class name.
    const std::string system =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    const auto list =
        Layout("System.Collections.Generic.List`1[[System.Int32, " + system + "]]", "",
               {{"_items", MemberType::PrimitiveArray(PrimitiveType::Int32)},
                {"_size", MemberType::Primitive(PrimitiveType::Int32)},
                {"_version", MemberType::Primitive(PrimitiveType::Int32)}});
    // The members have names but empty types, and typed is false to match. What a and b hold can
    // then be told only from the values themselves.
    const auto untyped = Layout("Seeds.Loose", Library, {{"a", {}}, {"b", {}}}, false);
    const auto items =
        graph.Add(ArrayObject::Single(MemberType::Primitive(PrimitiveType::Int32),
                                      {Value::Int32(5), Value::Int32(6), Value::Int32(0)}));
    // The backing array has three slots but _size is 2, so the list contains 5 and 6 and the last
    // 0 is spare capacity, as in a .NET list that has room to grow.
    const auto numbers = graph.Add(
        ClassObject{list, {Value::Object(items), Value::Int32(2), Value::Int32(2)}, false});
    graph.SetRoot(
        graph.Add(ClassObject{untyped, {Value::Object(numbers), Value::Int64(-8)}, false}));
    return graph;
}

Seed Written(std::string name, const Graph& graph) {
    nrbf::WriteResult written = nrbf::WriteStream(graph);
    if (!written.ok) {
        std::abort();  // a seed that cannot be written is a bug in this file
    }
    return {std::move(name), std::move(written.bytes)};
}

// Goes through the game's own encoder instead of a hand-made graph, so these seeds follow the save
// layout without being described here.
Seed Saved(std::string name, const game::GameData& data) {
    game::EncodeResult encoded = game::SaveEncoder::Encode(data);
    if (!encoded.ok) {
        std::abort();
    }
    return {std::move(name), std::move(encoded.bytes)};
}

}  // namespace

// make_seed_corpus uses a seed's name as its file name, so names must differ and contain no path
// separators.
std::vector<Seed> SeedStreams() {
    std::vector<Seed> seeds;
    seeds.push_back(Written("primitives", EveryPrimitive()));
    seeds.push_back(Written("shared-and-cyclic", SharedAndCyclic()));
    seeds.push_back(Written("arrays", EveryArray()));
    seeds.push_back(Written("collections-and-untyped", CollectionsAndUntyped()));
    seeds.push_back(Saved("save-edge-cases", game::testing::EdgeCases()));
    // A default-constructed state, the counterpart to the edge cases above.
    seeds.push_back(Saved("save-empty", game::GameData()));
    return seeds;
}

}  // namespace fuzz
