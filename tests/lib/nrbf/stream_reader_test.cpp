// The reader accepts the forms other writers use (forward references, negative ids of
// inline structs, libraries inside records, untyped class records) and refuses every fault
// with a message: truncation anywhere, bad codes, huge counts, deep nesting, dangling ids.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lib/nrbf/stream_reader.h"
#include "lib/nrbf/stream_writer.h"
#include "tests/lib/nrbf/stream_bytes.h"

namespace nrbf {
namespace {

using testing::StreamBytes;

// Feeds hand-built and writer-made streams to ReadStream and checks the graph, or the error and
// its offset. The Box helpers leave a class record open just before its member's value, so each
// case appends only the part it is about, and usually the end record. Faults lists broken streams
// for one parameterised test, while a separate test proves that its base is valid. RichStream
// comes from the writer and is then cut short or damaged byte by byte.
constexpr std::uint8_t ClassWithMembersAndTypes = 5;
constexpr std::uint8_t ClassWithId = 1;
constexpr std::uint8_t ObjectString = 6;
constexpr std::uint8_t MemberReference = 9;
constexpr std::uint8_t ObjectNull = 10;
constexpr std::uint8_t TypeObject = 2;

// Header, library 2, and the head of class 1 "T.Box" with one member of the given binary
// type; the caller appends the type's additional information, the library id and the value.
StreamBytes BoxWithMember(std::uint8_t binaryType) {
    // The root id is 1 and the box has id 1, so the box is the root of every stream built on this.
    StreamBytes bytes;
    bytes.Header(1).Library(2, "Lib").Byte(ClassWithMembersAndTypes).Int32(1).String("T.Box");
    bytes.Int32(1).String("value").Byte(binaryType);
    return bytes;
}

// A box whose one member is a primitive of `code`; the caller appends the raw value.
StreamBytes BoxWithPrimitive(std::uint8_t code) {
    // Binary type 0 carries the primitive's code as additional information, and the box's library
    // id 2 comes after it.
    StreamBytes bytes = BoxWithMember(0);
    bytes.Byte(code).Int32(2);
    return bytes;
}

StreamBytes BoxWithString() {
    // Binary type 1 has no additional information, so the library id follows directly.
    StreamBytes bytes = BoxWithMember(1);
    bytes.Int32(2);
    return bytes;
}

StreamBytes BoxWithObject() {
    // A member of this type accepts a record of any kind, which the nesting and self-reference
    // cases need.
    StreamBytes bytes = BoxWithMember(TypeObject);
    bytes.Int32(2);
    return bytes;
}

ReadResult Read(const StreamBytes& bytes, const ReadLimits& limits = {}) {
    return ReadStream(bytes.Bytes(), limits);
}

TEST(StreamReaderTest, AcceptsForwardReferencesNegativeInlineIdsAndLibrariesInsideRecords) {
    StreamBytes bytes;
    bytes.Header(1).Library(2, "Lib");
    bytes.Byte(ClassWithMembersAndTypes).Int32(1).String("T.Root").Int32(2);
    // All type codes come first (4 for a class, then object), and then the additional information
    // of those that have some: here the class name and its library id. The last 2 is the library
    // of T.Root itself.
    bytes.String("at").String("next").Byte(4).Byte(TypeObject).String("T.Point").Int32(2).Int32(2);
    // "at": a struct inline, from a library that is only declared right before it.
    bytes.Library(3, "Other").Byte(ClassWithMembersAndTypes).Int32(-5).String("T.Point").Int32(1);
    // The one member X is a primitive of code 8, an Int32; 3 is the library declared just before,
    // and 4 is the value.
    bytes.String("X").Byte(0).Byte(8).Int32(3).Int32(4);
    // "next": an object that comes later, of the same class as the struct.
    bytes.Byte(MemberReference).Int32(7);
    // Object 7 repeats no member list: it borrows the one recorded under the negative id −5 and
    // supplies only its value, 9.
    bytes.Byte(ClassWithId).Int32(7).Int32(-5).Int32(9).End();

    const ReadResult read = Read(bytes);
    ASSERT_TRUE(read.ok) << read.error;
    const ClassObject* root = read.graph.Class(read.graph.Root());
    ASSERT_NE(root, nullptr);
    const ClassObject* at = read.graph.Class(*root->values[0].AsObject());
    const ClassObject* next = read.graph.Class(*root->values[1].AsObject());
    ASSERT_TRUE(at && next);
    // The record stood inline under a negative id, so it is read as a struct; the object with id 7
    // stood at the top level and is not.
    EXPECT_TRUE(at->valueType);
    EXPECT_EQ(at->layout->libraryName, "Other");
    EXPECT_EQ(at->values[0], Value::Int32(4));
    EXPECT_FALSE(next->valueType);
    // Both records must share one layout, since the second was described only by pointing at the
    // first.
    EXPECT_EQ(next->layout, at->layout);
    EXPECT_EQ(next->values[0], Value::Int32(9));
}

TEST(StreamReaderTest, AnInlineRecordThatIsAlsoReferencedKeepsItsIdentity) {
    StreamBytes bytes = BoxWithObject();
    // Object 3 borrows the layout of the box and stands inline as its value, and its own member
    // refers back to object 3, so the graph contains a cycle.
    bytes.Byte(ClassWithId).Int32(3).Int32(1).Byte(MemberReference).Int32(3).End();

    const ReadResult read = Read(bytes);
    ASSERT_TRUE(read.ok) << read.error;
    const ClassObject* inner =
        read.graph.Class(*read.graph.Class(read.graph.Root())->values[0].AsObject());
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->valueType) << "rewriting it inline would copy a shared object";
    // Writing has to succeed on a graph in which an object refers to itself.
    EXPECT_TRUE(WriteStream(read.graph).ok);
}

TEST(StreamReaderTest, ReadsClassRecordsWithoutMemberTypes) {
    StreamBytes bytes;
    // Record 3 lists names but no types, so each value has to announce its own kind.
    bytes.Header(1).Library(2, "Lib").Byte(3).Int32(1).String("T.Loose").Int32(2);
    bytes.String("a").String("b").Int32(2);
    // Eight bytes of FF, written as two 32-bit halves, make the Int64 −1.
    bytes.Byte(8).Byte(9).Int32(-1).Int32(-1);  // a boxed Int64
    bytes.Byte(ObjectString).Int32(4).String("b's text").End();

    const ReadResult read = Read(bytes);
    ASSERT_TRUE(read.ok) << read.error;
    const ClassObject* root = read.graph.Class(read.graph.Root());
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->layout->typed);
    EXPECT_EQ(root->values[0], Value::Int64(-1));
    EXPECT_EQ(read.graph.String(*root->values[1].AsObject())->value, "b's text");
}

struct FaultCase {
    // Becomes part of the test's name, so it must be unique and contain only letters, digits and
    // underscores.
    const char* name;
    StreamBytes bytes;
};

class StreamFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(StreamFaultTest, IsRefusedWithAMessage) {
    const ReadResult read = Read(GetParam().bytes);
    EXPECT_FALSE(read.ok);
    EXPECT_FALSE(read.error.empty());
    // An offset equal to the size is allowed, as the fault may be that the data has run out.
    EXPECT_LE(read.errorOffset, GetParam().bytes.Bytes().size());
}

// Leaves out the end record, so the table can use it as it is for a missing end, or close it and
// add bytes after that.
StreamBytes Valid() {
    StreamBytes bytes = BoxWithString();
    bytes.Byte(ObjectString).Int32(3).String("ok");
    return bytes;
}

// Stops after the length; the caller supplies the elements, often as a run of nulls.
StreamBytes ArrayOfObjects(std::int32_t length) {
    StreamBytes bytes;
    bytes.Header(1).Byte(16).Int32(1).Int32(length);
    return bytes;
}

// Stops after the rank, because what follows depends on the shape: lengths, lower bounds for some
// shapes, then the element type.
StreamBytes BinaryArrayHead(std::uint8_t shape, std::int32_t rank) {
    StreamBytes bytes;
    bytes.Header(1).Byte(7).Int32(1).Byte(shape).Int32(rank);
    return bytes;
}

// Each stream is meant to be broken in one way only, so a refusal can be put down to the fault
// named. Some stop right at the fault, without an end record.
std::vector<FaultCase> Faults() {
    // Several rows sit on a numeric edge. Length bytes FF FF FF FF 07 encode 2^31 − 1, far more
    // than the data present, and a last byte of 7F goes past 31 bits. Three lengths of 2^20
    // multiply to 2^60 elements. A lower bound of 2^31 − 1 with length 2 puts the last index at
    // 2^31, outside a signed 32-bit integer. A run of three nulls does not fit an array of two.
    std::vector<FaultCase> cases = {
        {"Empty", StreamBytes()},
        {"NoHeader", StreamBytes().Byte(ObjectString).Int32(1).String("x").End()},
        {"VersionTwo", StreamBytes().Byte(0).Int32(1).Int32(-1).Int32(2).Int32(0).End()},
        {"UnknownRecordType", StreamBytes().Header(1).Byte(19)},
        {"MethodCall", StreamBytes().Header(1).Byte(21).Int32(0)},
        {"NoMessageEnd", Valid()},
        {"BytesAfterTheEnd", Valid().End().Byte(0)},
        {"RootNotInStream", StreamBytes().Header(5).Byte(ObjectString).Int32(1).String("x").End()},
        {"IdDefinedTwice", StreamBytes()
                               .Header(1)
                               .Byte(ObjectString)
                               .Int32(1)
                               .String("a")
                               .Byte(ObjectString)
                               .Int32(1)
                               .String("b")
                               .End()},
        {"IdZero", StreamBytes().Header(0).Byte(ObjectString).Int32(0).String("x").End()},
        {"NegativeStringId",
         StreamBytes().Header(-1).Byte(ObjectString).Int32(-1).String("x").End()},
        {"DanglingReference", BoxWithString().Byte(MemberReference).Int32(9).End()},
        {"ReferenceToNegativeId", BoxWithObject().Byte(MemberReference).Int32(-3).End()},
        {"ReferenceToWrongKind", BoxWithString().Byte(MemberReference).Int32(1).End()},
        {"InlineObjectOfWrongKind",
         BoxWithString().Byte(ClassWithId).Int32(3).Int32(1).Byte(ObjectNull).End()},
        {"ClassWithIdWithoutMetadata",
         StreamBytes().Header(1).Byte(ClassWithId).Int32(1).Int32(42).End()},
        {"LibraryNeverDefined", StreamBytes()
                                    .Header(1)
                                    .Byte(ClassWithMembersAndTypes)
                                    .Int32(1)
                                    .String("T.X")
                                    .Int32(0)
                                    .Int32(9)
                                    .End()},
        {"LibraryDefinedTwice", StreamBytes().Header(1).Library(2, "a").Library(2, "b")},
        {"LibraryWithoutName", StreamBytes().Header(1).Library(2, "")},
        {"MemberReferenceAtTopLevel", StreamBytes().Header(1).Byte(MemberReference).Int32(1).End()},
        {"ObjectNullAtTopLevel", StreamBytes().Header(1).Byte(ObjectNull).End()},
        {"HugeMemberCount",
         StreamBytes().Header(1).Byte(4).Int32(1).String("T.X").Int32(INT32_MAX)},
        {"NegativeMemberCount", StreamBytes().Header(1).Byte(4).Int32(1).String("T.X").Int32(-1)},
        {"HugePrimitiveArray",
         StreamBytes().Header(1).Byte(15).Int32(1).Int32(INT32_MAX).Byte(8).Int32(0)},
        {"NegativeArrayLength", ArrayOfObjects(-1).End()},
        {"ArrayOfNullsBeyondTheBudget", ArrayOfObjects(INT32_MAX).Byte(14).Int32(INT32_MAX).End()},
        {"NullRunOverflowsArray", ArrayOfObjects(2).Byte(13).Byte(3).End()},
        {"EmptyNullRun", ArrayOfObjects(1).Byte(13).Byte(0).Byte(ObjectNull).End()},
        {"NullRunInAMember", BoxWithObject().Byte(13).Byte(1).End()},
        {"HugeStringLength", StreamBytes()
                                 .Header(1)
                                 .Byte(ObjectString)
                                 .Int32(1)
                                 .Byte(0xFF)
                                 .Byte(0xFF)
                                 .Byte(0xFF)
                                 .Byte(0xFF)
                                 .Byte(0x07)
                                 .Byte('x')},
        {"StringLengthBeyond31Bits", StreamBytes()
                                         .Header(1)
                                         .Byte(ObjectString)
                                         .Int32(1)
                                         .Byte(0xFF)
                                         .Byte(0xFF)
                                         .Byte(0xFF)
                                         .Byte(0xFF)
                                         .Byte(0x7F)},
        {"InvalidUtf8",
         StreamBytes().Header(1).Byte(ObjectString).Int32(1).String("\xC3\x28").End()},
        {"OverlongUtf8",
         StreamBytes().Header(1).Byte(ObjectString).Int32(1).String("\xC0\xAF").End()},
        {"EncodedSurrogate",
         StreamBytes().Header(1).Byte(ObjectString).Int32(1).String("\xED\xA0\x80").End()},
        {"BooleanTwo", BoxWithPrimitive(1).Byte(2).End()},
        {"CharSurrogate", BoxWithPrimitive(3).Byte(0xED).Byte(0xA0).Byte(0x80).End()},
        {"CharOutsideUtf16Unit",
         BoxWithPrimitive(3).Byte(0xF0).Byte(0x9F).Byte(0x98).Byte(0x80).End()},
        {"DecimalWithExponent", BoxWithPrimitive(5).String("1e5").End()},
        {"DecimalEmpty", BoxWithPrimitive(5).String("").End()},
        {"DecimalWithoutFraction", BoxWithPrimitive(5).String("3.").End()},
        {"PrimitiveCodeFour", BoxWithPrimitive(4).Int32(0).End()},
        {"PrimitiveCodeString", BoxWithPrimitive(18).String("x").End()},
        {"UnknownBinaryType", BoxWithMember(8).Int32(2).Byte(ObjectNull).End()},
        {"BoxedPrimitiveInStringMember", BoxWithString().Byte(8).Byte(8).Int32(1).End()},
        {"BoxedNull", BoxWithObject().Byte(8).Byte(17).End()},
        {"ArrayRankZero", BinaryArrayHead(0, 0).Byte(TypeObject).End()},
        {"SingleArrayOfRankTwo",
         BinaryArrayHead(0, 2).Int32(1).Int32(1).Byte(TypeObject).Byte(ObjectNull).End()},
        {"UnknownArrayShape", BinaryArrayHead(6, 1).Int32(0).Byte(TypeObject).End()},
        {"ArrayLengthsMultiplyBeyondTheBudget",
         BinaryArrayHead(2, 3).Int32(1 << 20).Int32(1 << 20).Int32(1 << 20).Byte(TypeObject).End()},
        {"UpperBoundBeyond32Bits",
         BinaryArrayHead(3, 1).Int32(2).Int32(INT32_MAX).Byte(TypeObject).Byte(13).Byte(2).End()},
    };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Faults, StreamFaultTest, ::testing::ValuesIn(Faults()),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             return info.param.name;
                         });

TEST(StreamReaderTest, TheValidBaseOfTheFaultTableIsAccepted) {
    // If the base itself were refused, the fault rows built on it would pass for the wrong reason.
    EXPECT_TRUE(Read(Valid().End()).ok) << Read(Valid().End()).error;
    // The counterpart of the overflowing null run: three nulls fill three slots exactly.
    EXPECT_TRUE(Read(ArrayOfObjects(3).Byte(13).Byte(3).End()).ok);
}

// `levels` structs, each inline in the one before.
StreamBytes Nested(int levels) {
    // The box is the first level and the loop adds the others, so 3 levels are the box, −1 and −2,
    // with a null in the innermost.
    StreamBytes bytes = BoxWithObject();
    for (int level = 1; level < levels; ++level) {
        // Each level needs an id of its own, and a negative one marks it as an inline struct; the
        // layout is borrowed from the box each time.
        bytes.Byte(ClassWithId).Int32(-level).Int32(1);
    }
    bytes.Byte(ObjectNull).End();
    return bytes;
}

TEST(StreamReaderTest, NestingIsAcceptedUpToTheLimitAndRefusedBeyondIt) {
    const ReadLimits limits;
    // The limit counts levels below the root, so maxDepth + 1 levels in total still pass and one
    // more does not.
    EXPECT_TRUE(Read(Nested(static_cast<int>(limits.maxDepth) + 1), limits).ok);
    const ReadResult deep = Read(Nested(static_cast<int>(limits.maxDepth) + 2), limits);
    EXPECT_FALSE(deep.ok);
    // Checks the reason as well, so that a refusal for another fault in the long stream does not
    // count.
    EXPECT_NE(deep.error.find("nested deeper"), std::string::npos) << deep.error;
    // Far past the limit, the reader has to stop with an error and not follow the nesting to its
    // end.
    EXPECT_FALSE(Read(Nested(100000)).ok);
}

TEST(StreamReaderTest, TheElementBudgetBoundsWhatFewBytesCanDeclare) {
    // 32 bytes that declare 1,048,576 elements: the array gives its length in four bytes, and a
    // single null run fills it. The size of the input therefore does not bound the memory asked
    // for.
    const StreamBytes bomb = ArrayOfObjects(1 << 20).Byte(14).Int32(1 << 20).End();
    ReadLimits small;
    small.maxElements = 1000;
    EXPECT_FALSE(Read(bomb, small).ok);
    ReadLimits large;
    // One above the array's length is enough for the same bytes to be read.
    large.maxElements = (1 << 20) + 1;
    EXPECT_TRUE(Read(bomb, large).ok);
}

// A stream with a bit of everything, for the damage tests below.
std::vector<std::uint8_t> RichStream() {
    const std::string lib = "Lib, Version=1.0.0.0";
    Graph graph;
    // One layout object serves all the points, as the next one serves all the items.
    const auto point = std::make_shared<const ClassLayout>(
        ClassLayout{"T.Point",
                    lib,
                    {{"X", MemberType::Primitive(PrimitiveType::Single)},
                     {"M", MemberType::Primitive(PrimitiveType::Decimal)},
                     {"C", MemberType::Primitive(PrimitiveType::Char)}},
                    true});
    const auto item = std::make_shared<const ClassLayout>(
        ClassLayout{"T.Item",
                    lib,
                    {{"name", MemberType::String()},
                     {"at", MemberType::Class("T.Point", lib)},
                     {"tags", MemberType::StringArray()},
                     {"counts", MemberType::PrimitiveArray(PrimitiveType::Int64)},
                     {"any", MemberType::Object()}},
                    true});
    // Has letters outside ASCII, so that cuts and damage also fall inside multi-byte characters.
    // The same string is used by the tags and by each item, which puts shared references into the
    // stream.
    const auto name = graph.AddString("Çağrı");
    // The two empty values are nulls after the string.
    const auto tags =
        graph.Add(ArrayObject::Single(MemberType::String(), {Value::Object(name), {}, {}}));
    const auto counts = graph.Add(ArrayObject::Single(MemberType::Primitive(PrimitiveType::Int64),
                                                      {Value::Int64(1), Value::Int64(-2)}));
    // Only slots 0, 2 and 4 are filled below. That leaves single nulls at 1 and 3 and a run of 255
    // from slot 5 to 259.
    std::vector<Value> items(260);
    for (int i = 0; i < 3; ++i) {
        // Marked as a value type, and a new one is made for each item, so no point is shared.
        const auto at = graph.Add(ClassObject{
            point, {Value::Single(1.5f * i), Value::Decimal("12.50"), Value::Char(u'ğ')}, true});
        // The boolean goes into a member typed as object, so a boxed primitive is covered too.
        items[static_cast<std::size_t>(i * 2)] = Value::Object(
            graph.Add(ClassObject{item,
                                  {Value::Object(name), Value::Object(at), Value::Object(tags),
                                   Value::Object(counts), Value::Boolean(true)},
                                  false}));
    }
    graph.SetRoot(graph.Add(ArrayObject::Single(MemberType::Class("T.Item", lib), items)));
    WriteResult written = WriteStream(graph);
    EXPECT_TRUE(written.ok) << written.error;
    return written.bytes;
}

TEST(StreamReaderTest, EveryTruncationOfAValidStreamIsRefused) {
    const std::vector<std::uint8_t> bytes = RichStream();
    // Without this, a stream that never reads would pass every check in the loop.
    ASSERT_TRUE(ReadStream(bytes).ok);
    // Stops one byte short of the full size, so only proper prefixes are tried, from the empty one
    // up.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const ReadResult read = ReadStream(std::span(bytes.data(), size));
        EXPECT_FALSE(read.ok) << "accepted the first " << size << " of " << bytes.size()
                              << " bytes";
    }
}

TEST(StreamReaderTest, DamageAnywhereIsReadOrRefusedAndWhatIsReadCanBeWritten) {
    const std::vector<std::uint8_t> original = RichStream();
    for (std::size_t at = 0; at < original.size(); ++at) {
        // Besides the extremes, 0x7F and 0x80 lie on either side of the bit that marks a longer
        // length prefix. Where the value equals the byte already there, the stream is unchanged
        // and simply reads.
        for (const std::uint8_t damage : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            std::vector<std::uint8_t> bytes = original;
            bytes[at] = damage;
            const ReadResult read = ReadStream(bytes);
            // Either outcome is fine for a damaged byte; the rule checked is that whatever graph
            // the reader accepts, the writer can write.
            if (read.ok) {
                EXPECT_TRUE(WriteStream(read.graph).ok)
                    << "byte " << at << " set to " << int{damage};
            }
        }
    }
}

}  // namespace
}  // namespace nrbf
