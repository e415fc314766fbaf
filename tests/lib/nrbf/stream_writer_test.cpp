// The writer lays streams out as .NET does (header, root first, libraries once and before
// use, objects in the order first referred to) and refuses graphs no stream can express.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "lib/nrbf/stream_reader.h"
#include "lib/nrbf/stream_writer.h"

namespace nrbf::writer_tests {
namespace {

// Tests the writer from both sides: graphs it can express are checked by their exact bytes or by
// where names fall in the stream, and graphs it cannot express must be refused. Written turns the
// output into a string so that names can be searched for, and Count tallies them. The refusals are
// a table of builder functions run through one parameterised test. Every builder except NoRoot
// sets a root, so the defect in its name is what the writer meets.
constexpr const char* Library = "Lib, Version=1.0.0.0";

// Ties the layout to Library, which is why the test with a second library builds its leaf layout
// by hand.
std::shared_ptr<const ClassLayout> Layout(std::string name, std::vector<MemberInfo> members) {
    return std::make_shared<const ClassLayout>(
        ClassLayout{std::move(name), Library, std::move(members), true});
}

// Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice in
// "aaa".
std::size_t Count(const std::string& haystack, const std::string& needle) {
    std::size_t count = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

// The iterator pair keeps zero bytes, which the stream is full of and which would end a C string
// early.
std::string Written(const Graph& graph) {
    const WriteResult written = WriteStream(graph);
    EXPECT_TRUE(written.ok) << written.error;
    return std::string(written.bytes.begin(), written.bytes.end());
}

// Compares the whole stream, so one extra, missing or reordered byte fails. No class is named in
// this graph, so no library record may appear.
TEST(StreamWriterTest, AStringRootIsHeaderStringAndEndExactly) {
    Graph graph;
    graph.SetRoot(graph.AddString("x"));
    const WriteResult written = WriteStream(graph);
    ASSERT_TRUE(written.ok) << written.error;
    const std::vector<std::uint8_t> expected = {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                                1,    0, 0, 0, 0, 0,    0,    0,  // header, root 1
                                                0x06, 1, 0, 0, 0, 1,    'x',  // BinaryObjectString
                                                0x0B};                        // MessageEnd
    EXPECT_EQ(written.bytes, expected);
}

// Objects are added as Third, First, Second, Root, so insertion order cannot pass by chance. Root
// refers to First and Second, and First to Third; the expected order is level by level, whereas
// following each reference to its end would put Third before Second.
TEST(StreamWriterTest, ObjectsFollowTheRootInTheOrderTheyAreFirstReferredTo) {
    Graph graph;
    const auto empty = [&](const char* name) { return Layout(name, {}); };
    const auto holder = [&](const char* name, int members) {
        std::vector<MemberInfo> infos;
        for (int i = 0; i < members; ++i) {
            // Declaring members as Object keeps the referred classes' names out of the holder's
            // own record; otherwise a search could find a name there and not at the object itself.
            infos.push_back({"m" + std::to_string(i), MemberType::Object()});
        }
        return Layout(name, infos);
    };
    const auto c = graph.Add(ClassObject{empty("T.Third"), {}, false});
    const auto a = graph.Add(ClassObject{holder("T.First", 1), {Value::Object(c)}, false});
    const auto b = graph.Add(ClassObject{empty("T.Second"), {}, false});
    graph.SetRoot(
        graph.Add(ClassObject{holder("T.Root", 2), {Value::Object(a), Value::Object(b)}, false}));

    const std::string bytes = Written(graph);
    const auto at = [&](const char* name) { return bytes.find(name); };
    EXPECT_LT(at("T.Root"), at("T.First"));
    EXPECT_LT(at("T.First"), at("T.Second"));
    EXPECT_LT(at("T.Second"), at("T.Third"));
}

// Two members and two instances all name the other library, giving the writer four chances to
// repeat it. The leaf objects come after the root, yet their library must precede it.
TEST(StreamWriterTest, EachLibraryIsWrittenOnceBeforeTheFirstRecordThatNamesIt) {
    Graph graph;
    const std::string other = "Other, Version=2.0.0.0";
    const auto leaf = std::make_shared<const ClassLayout>(ClassLayout{"T.Leaf", other, {}, true});
    const auto node = Layout("T.Node", {{"a", MemberType::Class("T.Leaf", other)},
                                        {"b", MemberType::Class("T.Leaf", other)}});
    const auto one = graph.Add(ClassObject{leaf, {}, false});
    const auto two = graph.Add(ClassObject{leaf, {}, false});
    graph.SetRoot(graph.Add(ClassObject{node, {Value::Object(one), Value::Object(two)}, false}));

    const std::string bytes = Written(graph);
    EXPECT_EQ(Count(bytes, Library), 1u);
    EXPECT_EQ(Count(bytes, other), 1u);
    EXPECT_LT(bytes.find(other), bytes.find("T.Node")) << "the root's member types name it";
    EXPECT_TRUE(ReadStream(std::vector<std::uint8_t>(bytes.begin(), bytes.end())).ok);
}

// Holds a function and not a finished Graph, so each graph is built only when its own test runs.
struct RefusalCase {
    const char* name;
    std::function<Graph()> build;
};

class StreamWriterRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// A refusal must also leave no bytes behind, so a caller cannot mistake a partial stream for
// output.
TEST_P(StreamWriterRefusalTest, IsRefusedWithAMessage) {
    const WriteResult written = WriteStream(GetParam().build());
    EXPECT_FALSE(written.ok);
    EXPECT_FALSE(written.error.empty());
    EXPECT_TRUE(written.bytes.empty());
}

// A graph whose root holds `value` in one member of `type`.
Graph Holding(MemberType type, Value value) {
    // Serves cases where the value itself clashes with the declared member type; HoldingObject
    // does the same for a referenced object.
    Graph graph;
    graph.SetRoot(graph.Add(
        ClassObject{Layout("T.Box", {{"v", std::move(type)}}), {std::move(value)}, false}));
    return graph;
}

Graph HoldingObject(MemberType type, Object object) {
    Graph graph;
    const auto held = graph.Add(std::move(object));
    graph.SetRoot(graph.Add(
        ClassObject{Layout("T.Box", {{"v", std::move(type)}}), {Value::Object(held)}, false}));
    return graph;
}

// Takes lengths and item count separately and does not reconcile them, so callers can make them
// disagree. The items are nulls in an Object array, which are valid, leaving only the shape to be
// refused.
ArrayObject ArrayWith(ArrayShape shape, std::vector<std::int32_t> lengths, std::size_t items) {
    ArrayObject array;
    array.shape = shape;
    array.lengths = std::move(lengths);
    array.elementType = MemberType::Object();
    array.elements.resize(items);
    return array;
}

Graph RootArray(ArrayObject array) {
    Graph graph;
    graph.SetRoot(graph.Add(std::move(array)));
    return graph;
}

const RefusalCase Refusals[] = {
    {"NoRoot", [] { return Graph(); }},
    {"DanglingRef", [] { return Holding(MemberType::Object(), Value::Object(ObjectRef{99})); }},
    {"Int64InInt32Member",
     [] { return Holding(MemberType::Primitive(PrimitiveType::Int32), Value::Int64(1)); }},
    {"NullInInt32Member",
     [] { return Holding(MemberType::Primitive(PrimitiveType::Int32), Value()); }},
    {"PrimitiveInStringMember", [] { return Holding(MemberType::String(), Value::Int32(1)); }},
    {"ClassInStringMember",
     [] {
         return HoldingObject(MemberType::String(), ClassObject{Layout("T.X", {}), {}, false});
     }},
    {"WrongPrimitiveArray",
     [] {
         // The array is empty, so the refusal must come from its element type and not from any
         // item.
         return HoldingObject(MemberType::PrimitiveArray(PrimitiveType::Int32),
                              ArrayObject::Single(MemberType::Primitive(PrimitiveType::Int64), {}));
     }},
    {"LoneSurrogateChar",
     [] { return Holding(MemberType::Primitive(PrimitiveType::Char), Value::Char(0xD800)); }},
    {"DecimalWithGroupSeparator",
     [] { return Holding(MemberType::Primitive(PrimitiveType::Decimal), Value::Decimal("1,5")); }},
    {"InvalidUtf8String", [] { return HoldingObject(MemberType::String(), StringObject{"\xFF"}); }},
    {"NoLayout",
     [] {
         Graph graph;
         graph.SetRoot(graph.Add(ClassObject{}));
         return graph;
     }},
    {"TooFewValues",
     [] {
         // The layout declares one member and the object supplies no value for it.
         Graph graph;
         graph.SetRoot(
             graph.Add(ClassObject{Layout("T.X", {{"a", MemberType::Object()}}), {}, false}));
         return graph;
     }},
    {"ClassTypeWithoutLibrary", [] { return Holding(MemberType::Class("T.X", ""), Value()); }},
    {"LengthsDisagreeWithItems", [] { return RootArray(ArrayWith(ArrayShape::Single, {3}, 2)); }},
    {"SingleOfRankTwo",
     [] {
         // 1 * 1 = 1 matches the single item, so only the rank can be the reason.
         return RootArray(ArrayWith(ArrayShape::Single, {1, 1}, 1));
     }},
    {"OffsetWithoutBounds", [] { return RootArray(ArrayWith(ArrayShape::SingleOffset, {1}, 1)); }},
    {"NegativeLength",
     [] {
         // -1 * -1 = 1 also matches the item count, so checking the product alone would let this
         // through; each length has to be checked.
         return RootArray(ArrayWith(ArrayShape::Rectangular, {-1, -1}, 1));
     }},
    {"ValueTypeContainingItself",
     [] {
         Graph graph;
         const auto layout = Layout("T.Loop", {{"self", MemberType::Object()}});
         // Added with a null first because its own reference is needed to fill the member. As a
         // value type it is written inline, so containing itself would never end.
         const auto loop = graph.Add(ClassObject{layout, {Value()}, true});
         graph.MutableClass(loop)->values[0] = Value::Object(loop);
         // The root is an ordinary object with the same layout, so the loop is reached through a
         // member.
         graph.SetRoot(graph.Add(ClassObject{layout, {Value::Object(loop)}, false}));
         return graph;
     }},
};

INSTANTIATE_TEST_SUITE_P(Graphs, StreamWriterRefusalTest, ::testing::ValuesIn(Refusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             // Used as the test's suffix, so each name in the table must be
                             // unique.
                             return info.param.name;
                         });

}  // namespace
}  // namespace nrbf::writer_tests
