// Graphs written by the writer come back from the reader exactly: every primitive bit for
// bit, every array shape, nulls, shared objects as one object, cycles, inline value types.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "lib/nrbf/graph.h"
#include "lib/nrbf/stream_reader.h"
#include "lib/nrbf/stream_writer.h"

namespace nrbf {
namespace {

// Each test builds a Graph in memory, sends it through WriteStream and ReadStream, and compares
// the graph that comes back with what was put in. RoundTrip carries that path, while Layout and
// Holder build the small classes the graphs need. An object reference belongs to the graph that
// issued it, so checks start from the returned graph's own root and follow the references found
// there. Two tests also search the written bytes, because how often a name or string was emitted
// does not show in the values read back.
constexpr const char* Library = "Tests, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Makes a layout whose members carry types; the final true is the flag that the untyped layout
// test sets to false. The result is shared and const, so many ClassObjects can point at one layout
// and none can alter it for the others.
std::shared_ptr<const ClassLayout> Layout(std::string name, std::vector<MemberInfo> members,
                                          std::string library = Library) {
    return std::make_shared<const ClassLayout>(
        ClassLayout{std::move(name), std::move(library), std::move(members), true});
}

// Uses EXPECT because ASSERT macros return without a value and cannot stand in a function that
// returns a Graph. A failure is therefore recorded and execution goes on, which is why callers
// check the root for null before they use it.
Graph RoundTrip(const Graph& graph) {
    const WriteResult written = WriteStream(graph);
    EXPECT_TRUE(written.ok) << written.error;
    ReadResult read = ReadStream(written.bytes);
    EXPECT_TRUE(read.ok) << read.error << " at byte " << read.errorOffset;
    // The graph is a member of a local, which a return statement would copy; the explicit move
    // avoids that, and is why read is not const.
    return std::move(read.graph);
}

// One class holding `value` in a member of `type`, as the root.
Graph Holder(const MemberType& type, const Value& value) {
    Graph graph;
    graph.SetRoot(
        graph.Add(ClassObject{Layout("Tests.Holder", {{"value", type}}), {value}, false}));
    return graph;
}

// The name becomes the test's suffix, so it must be unique and hold only characters GoogleTest
// accepts there. The type must match the kind held by value, since the first pass declares the
// member with it.
struct PrimitiveCase {
    const char* name;
    PrimitiveType type;
    Value value;
};

class PrimitiveRoundTripTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Runs each value twice: in a member declared with its own primitive type, then in one declared
// Object, where the stream must record the type next to the value. The comparison relies on Value
// equality being stricter than floating-point ==, under which the NaN case would never match
// itself and -0.0 would pass as 0.0.
TEST_P(PrimitiveRoundTripTest, ComesBackBitForBitBareAndBoxed) {
    const PrimitiveCase& c = GetParam();
    for (const MemberType& slot : {MemberType::Primitive(c.type), MemberType::Object()}) {
        const Graph back = RoundTrip(Holder(slot, c.value));
        const ClassObject* holder = back.Class(back.Root());
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->values.at(0), c.value);
    }
}

// The values sit where an encoding is likeliest to slip: the ends of integer ranges, a negative
// zero, the smallest subnormal float, and characters that need one, two and three UTF-8 bytes.
// Decimals must keep their scale, so -2.50 may not return as -2.5, and the largest one fills all
// 96 bits (2^96 - 1). The DateTime value has both its highest and lowest bits set, so a loss at
// either end shows.
INSTANTIATE_TEST_SUITE_P(
    EveryPrimitive, PrimitiveRoundTripTest,
    ::testing::Values(
        PrimitiveCase{"BooleanTrue", PrimitiveType::Boolean, Value::Boolean(true)},
        PrimitiveCase{"BooleanFalse", PrimitiveType::Boolean, Value::Boolean(false)},
        PrimitiveCase{"Byte", PrimitiveType::Byte, Value::Byte(255)},
        PrimitiveCase{"SByte", PrimitiveType::SByte, Value::SByte(-128)},
        PrimitiveCase{"Int16", PrimitiveType::Int16, Value::Int16(-32768)},
        PrimitiveCase{"UInt16", PrimitiveType::UInt16, Value::UInt16(65535)},
        PrimitiveCase{"Int32", PrimitiveType::Int32,
                      Value::Int32(std::numeric_limits<std::int32_t>::min())},
        PrimitiveCase{"UInt32", PrimitiveType::UInt32, Value::UInt32(0xFFFFFFFFu)},
        PrimitiveCase{"Int64", PrimitiveType::Int64,
                      Value::Int64(std::numeric_limits<std::int64_t>::min())},
        PrimitiveCase{"UInt64", PrimitiveType::UInt64, Value::UInt64(~0ull)},
        PrimitiveCase{"SingleNegativeZero", PrimitiveType::Single, Value::Single(-0.0f)},
        PrimitiveCase{"SingleNaN", PrimitiveType::Single, Value::Single(std::nanf("7"))},
        PrimitiveCase{"SingleSubnormal", PrimitiveType::Single, Value::Single(1e-45f)},
        PrimitiveCase{"DoubleInfinity", PrimitiveType::Double, Value::Double(-INFINITY)},
        PrimitiveCase{"DoubleTenth", PrimitiveType::Double, Value::Double(0.1)},
        PrimitiveCase{"CharAscii", PrimitiveType::Char, Value::Char(u'A')},
        PrimitiveCase{"CharTwoBytes", PrimitiveType::Char, Value::Char(u'ş')},
        PrimitiveCase{"CharThreeBytes", PrimitiveType::Char, Value::Char(u'€')},
        PrimitiveCase{"DecimalMoney", PrimitiveType::Decimal, Value::Decimal("1234567.89")},
        PrimitiveCase{"DecimalTrailingZeros", PrimitiveType::Decimal, Value::Decimal("-2.50")},
        PrimitiveCase{"Decimal28Places", PrimitiveType::Decimal,
                      Value::Decimal("0.0000000000000000000000000001")},
        PrimitiveCase{"DecimalMax", PrimitiveType::Decimal,
                      Value::Decimal("79228162514264337593543950335")},
        PrimitiveCase{"TimeSpan", PrimitiveType::TimeSpan, Value::TimeSpan(-1)},
        PrimitiveCase{"DateTime", PrimitiveType::DateTime, Value::DateTime(0x8000000000000001ull)}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return info.param.name; });

// An empty string and a null must stay distinct: member b refers to a string object with no
// characters, while member c refers to nothing.
TEST(StreamRoundTripTest, StringsKeepEveryCharacterAndNullStaysNull) {
    Graph graph;
    const auto layout = Layout(
        "Tests.Names",
        {{"a", MemberType::String()}, {"b", MemberType::String()}, {"c", MemberType::String()}});
    const auto turkish = graph.AddString("Çağrı Market İş");
    const auto empty = graph.AddString("");
    // The bare {} is a default Value, which is null.
    graph.SetRoot(
        graph.Add(ClassObject{layout, {Value::Object(turkish), Value::Object(empty), {}}, false}));

    const Graph back = RoundTrip(graph);
    const ClassObject* names = back.Class(back.Root());
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(back.String(*names->values[0].AsObject())->value, "Çağrı Market İş");
    EXPECT_EQ(back.String(*names->values[1].AsObject())->value, "");
    EXPECT_TRUE(names->values[2].IsNull());
}

// Sharing is tested for a class instance and for a string, each referred to from two members of
// the root.
TEST(StreamRoundTripTest, AnObjectReferencedTwiceIsWrittenOnceAndReadAsOne) {
    Graph graph;
    const auto leaf = Layout("Tests.Leaf", {{"n", MemberType::Primitive(PrimitiveType::Int32)}});
    const auto pair = Layout("Tests.Pair", {{"left", MemberType::Class("Tests.Leaf", Library)},
                                            {"right", MemberType::Class("Tests.Leaf", Library)},
                                            {"name", MemberType::String()},
                                            {"again", MemberType::String()}});
    const auto shared = graph.Add(ClassObject{leaf, {Value::Int32(7)}, false});
    const auto name = graph.AddString("one string");
    graph.SetRoot(graph.Add(ClassObject{
        pair,
        {Value::Object(shared), Value::Object(shared), Value::Object(name), Value::Object(name)},
        false}));

    const WriteResult written = WriteStream(graph);
    ASSERT_TRUE(written.ok) << written.error;
    const std::string bytes(written.bytes.begin(), written.bytes.end());
    // Searching from the front and from the back gives the same offset for a single occurrence; a
    // second copy would make the two differ.
    EXPECT_EQ(bytes.find("one string"), bytes.rfind("one string")) << "the string is written once";

    const Graph back = RoundTrip(graph);
    const ClassObject* root = back.Class(back.Root());
    ASSERT_NE(root, nullptr);
    // Object values compare by reference, so equality here means one object and not two with equal
    // contents.
    EXPECT_EQ(root->values[0], root->values[1]);
    EXPECT_EQ(root->values[2], root->values[3]);
    EXPECT_EQ(back.Size(), 3u);  // root, leaf, string
}

// The graph holds two loops: a to b and back to a, and a directly to itself. A reader must accept
// references to objects whose members are still being filled.
TEST(StreamRoundTripTest, CyclesSurviveAndSelfReferencesPointHome) {
    Graph graph;
    const auto node = Layout("Tests.Node", {{"next", MemberType::Class("Tests.Node", Library)},
                                            {"self", MemberType::Object()}});
    // Object a starts with null members because b does not exist yet. Once b has been added
    // pointing at a, a's values are replaced and the loop closes.
    const auto a = graph.Add(ClassObject{node, {{}, {}}, false});
    const auto b = graph.Add(ClassObject{node, {Value::Object(a), {}}, false});
    graph.MutableClass(a)->values = {Value::Object(b), Value::Object(a)};
    graph.SetRoot(a);

    const Graph back = RoundTrip(graph);
    const ObjectRef rootRef = back.Root();
    const ClassObject* root = back.Class(rootRef);
    ASSERT_NE(root, nullptr);
    // Compared with the returned graph's root, not with a, which is a reference into the graph
    // that was written.
    EXPECT_EQ(*root->values[1].AsObject(), rootRef);
    const ClassObject* next = back.Class(*root->values[0].AsObject());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(*next->values[0].AsObject(), rootRef);
}

// The true in the Point object marks it as a value type. One such object used from two members is
// written out in full at each use, so the returned graph holds two separate objects.
TEST(StreamRoundTripTest, ValueTypesStayInlineAndEachUseIsItsOwnCopy) {
    Graph graph;
    const auto point = Layout("Tests.Point", {{"X", MemberType::Primitive(PrimitiveType::Single)}});
    const auto line = Layout("Tests.Line", {{"from", MemberType::Class("Tests.Point", Library)},
                                            {"to", MemberType::Class("Tests.Point", Library)}});
    const auto at = graph.Add(ClassObject{point, {Value::Single(2.5f)}, true});
    graph.SetRoot(graph.Add(ClassObject{line, {Value::Object(at), Value::Object(at)}, false}));

    const Graph back = RoundTrip(graph);
    const ClassObject* root = back.Class(back.Root());
    ASSERT_NE(root, nullptr);
    const ClassObject* from = back.Class(*root->values[0].AsObject());
    const ClassObject* to = back.Class(*root->values[1].AsObject());
    ASSERT_TRUE(from && to);
    // Different references but, as checked below, equal contents: this is the reverse of what the
    // shared object test expects for reference types.
    EXPECT_NE(root->values[0], root->values[1]);
    EXPECT_TRUE(from->valueType && to->valueType);
    EXPECT_EQ(from->values, to->values);
}

// Packs the array kinds into one object array, so that nested arrays, a shared inner array, nulls
// and a boxed primitive all pass through a single stream.
TEST(StreamRoundTripTest, EveryArrayShapeComesBackWithItsBoundsAndItems) {
    Graph graph;
    ArrayObject grid;
    grid.shape = ArrayShape::RectangularOffset;
    // Two rows by three columns need 2 * 3 = 6 elements. With lower bounds -1 and 10 the indices
    // run from -1 to 0 and from 10 to 12.
    grid.lengths = {2, 3};
    grid.lowerBounds = {-1, 10};
    grid.elementType = MemberType::Primitive(PrimitiveType::Double);
    for (int i = 0; i < 6; ++i) {
        // Gives 0.0 to 2.5 in steps of a half, so every element is distinct and a swapped order
        // would be noticed.
        grid.elements.push_back(Value::Double(i * 0.5));
    }
    const auto ints = graph.Add(ArrayObject::Single(MemberType::Primitive(PrimitiveType::Int32),
                                                    {Value::Int32(1), Value::Int32(2)}));
    ArrayObject jagged;
    jagged.shape = ArrayShape::Jagged;
    jagged.lengths = {3};
    jagged.elementType = MemberType::PrimitiveArray(PrimitiveType::Int32);
    // The same inner array stands at both ends with a null between them, so sharing and nulls are
    // covered inside a jagged array too.
    jagged.elements = {Value::Object(ints), Value(), Value::Object(ints)};
    const auto text = graph.AddString("x");
    const auto strings =
        graph.Add(ArrayObject::Single(MemberType::String(), {Value::Object(text), Value()}));
    // No Tests.Leaf object exists in this graph, so the library must be declared on the strength
    // of the element type alone.
    const auto empty = graph.Add(ArrayObject::Single(MemberType::Class("Tests.Leaf", Library), {}));
    const auto gridRef = graph.Add(grid);
    const auto jaggedRef = graph.Add(jagged);
    graph.SetRoot(graph.Add(ArrayObject::Single(
        MemberType::Object(), {Value::Object(gridRef), Value::Object(jaggedRef),
                               Value::Object(strings), Value::Object(empty), Value::Int16(3)})));

    const Graph back = RoundTrip(graph);
    const ArrayObject* root = back.Array(back.Root());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->elements.size(), 5u);
    // The grid holds plain doubles and no references, so arrays from two different graphs can be
    // compared whole.
    EXPECT_EQ(*back.Array(*root->elements[0].AsObject()), grid);
    const ArrayObject* jaggedBack = back.Array(*root->elements[1].AsObject());
    ASSERT_NE(jaggedBack, nullptr);
    EXPECT_EQ(jaggedBack->elements[0], jaggedBack->elements[2]);
    EXPECT_EQ(back.Array(*root->elements[3].AsObject())->elements.size(), 0u);
    EXPECT_EQ(root->elements[4], Value::Int16(3));
}

// One zero length makes the whole array empty, wherever it stands. In the last case the first two
// lengths already multiply to about 4.6e18 before the zero arrives, so an element count must not
// be rejected or wrapped on a partial product.
TEST(StreamRoundTripTest, ARectangularArrayWithAnEmptyDimensionHasNoItems) {
    for (const std::vector<std::int32_t>& lengths :
         {std::vector<std::int32_t>{1, 0}, {0, 5}, {INT32_MAX, INT32_MAX, 0}}) {
        Graph graph;
        ArrayObject array;
        array.shape = ArrayShape::Rectangular;
        array.lengths = lengths;
        array.elementType = MemberType::PrimitiveArray(PrimitiveType::Int32);
        graph.SetRoot(graph.Add(array));
        const Graph back = RoundTrip(graph);
        ASSERT_NE(back.Array(back.Root()), nullptr);
        EXPECT_EQ(*back.Array(back.Root()), array);
    }
}

// Runs of nulls are compressed into ObjectNull, ObjectNullMultiple256 and ObjectNullMultiple;
// the boundaries between those are where an off-by-one would lose or add an item.
class NullRunTest : public ::testing::TestWithParam<int> {};

// Builds "edge", then run nulls, then "edge" again; a run of 1 gives three items. An item lost or
// added changes the size or moves a neighbour.
TEST_P(NullRunTest, RunsOfNullsKeepTheirLengthAndNeighbours) {
    const int run = GetParam();
    Graph graph;
    const auto text = graph.AddString("edge");
    // Elements start as default Values, which are null, so only the two ends need setting.
    std::vector<Value> items(static_cast<std::size_t>(run) + 2);
    items.front() = Value::Object(text);
    items.back() = Value::Object(text);
    graph.SetRoot(graph.Add(ArrayObject::Single(MemberType::String(), items)));

    const Graph back = RoundTrip(graph);
    const ArrayObject* array = back.Array(back.Root());
    ASSERT_NE(array, nullptr);
    // Must stop the test on a mismatch, because the loop below indexes up to run.
    ASSERT_EQ(array->elements.size(), items.size());
    EXPECT_FALSE(array->elements.front().IsNull());
    EXPECT_FALSE(array->elements.back().IsNull());
    for (int i = 1; i <= run; ++i) {
        EXPECT_TRUE(array->elements[static_cast<std::size_t>(i)].IsNull()) << i;
    }
}

// 1 is a lone null and 2 the shortest real run; 255 is the largest count one byte can hold and 256
// the first that needs a wider one.
INSTANTIATE_TEST_SUITE_P(Boundaries, NullRunTest, ::testing::Values(1, 2, 255, 256, 1000));

// In the untyped layout the members have default types and the flag is false, so each value must
// carry its own type in the stream. The System.Int32 object is a class instance with one member,
// and must come back as that and not as a bare primitive.
TEST(StreamRoundTripTest, UntypedLayoutsAndSystemClassesKeepTheirKind) {
    Graph graph;
    const auto loose = std::make_shared<const ClassLayout>(
        ClassLayout{"Tests.Loose", Library, {{"a", {}}, {"b", {}}}, false});
    const auto boxed =
        Layout("System.Int32", {{"m_value", MemberType::Primitive(PrimitiveType::Int32)}}, "");
    const auto number = graph.Add(ClassObject{boxed, {Value::Int32(5)}, false});
    graph.SetRoot(
        graph.Add(ClassObject{loose, {Value::Object(number), Value::Boolean(true)}, false}));

    const Graph back = RoundTrip(graph);
    const ClassObject* root = back.Class(back.Root());
    ASSERT_NE(root, nullptr);
    // The reader builds its own layout, so the contents are compared and not the pointers.
    EXPECT_EQ(*root->layout, *loose);
    EXPECT_EQ(root->values[1], Value::Boolean(true));
    const ClassObject* boxedBack = back.Class(*root->values[0].AsObject());
    ASSERT_NE(boxedBack, nullptr);
    EXPECT_EQ(*boxedBack, *graph.Class(number));
}

// Fifty objects share one layout; it should be described in the stream once and be a single object
// again after reading.
TEST(StreamRoundTripTest, ManyInstancesOfOneClassShareTheirLayoutAfterReading) {
    Graph graph;
    const auto leaf = Layout("Tests.Leaf", {{"n", MemberType::Primitive(PrimitiveType::Int32)}});
    std::vector<Value> items;
    for (int i = 0; i < 50; ++i) {
        items.push_back(Value::Object(graph.Add(ClassObject{leaf, {Value::Int32(i)}, false})));
    }
    graph.SetRoot(graph.Add(ArrayObject::Single(MemberType::Class("Tests.Leaf", Library), items)));

    const WriteResult written = WriteStream(graph);
    ASSERT_TRUE(written.ok) << written.error;
    const std::string bytes(written.bytes.begin(), written.bytes.end());
    std::size_t mentions = 0;
    // Each search resumes one character after the last match, so every occurrence is counted.
    for (std::size_t at = bytes.find("Tests.Leaf"); at != std::string::npos;
         at = bytes.find("Tests.Leaf", at + 1)) {
        ++mentions;
    }
    EXPECT_EQ(mentions, 2u)
        << "the array's item type and the first instance; the rest use ClassWithId";

    const ReadResult read = ReadStream(written.bytes);
    ASSERT_TRUE(read.ok) << read.error;
    const ArrayObject* array = read.graph.Array(read.graph.Root());
    ASSERT_NE(array, nullptr);
    const ClassObject* first = read.graph.Class(*array->elements.front().AsObject());
    const ClassObject* last = read.graph.Class(*array->elements.back().AsObject());
    // Compares the shared pointers, so equal but separate layouts would fail here.
    EXPECT_EQ(first->layout, last->layout);
    EXPECT_EQ(last->values[0], Value::Int32(49));
}

}  // namespace
}  // namespace nrbf
