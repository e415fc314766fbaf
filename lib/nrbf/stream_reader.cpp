/*
 * Parses a whole [MS-NRBF] byte stream into a Graph, or stops at the first error and reports it
 * with its offset. Control runs from the header through the top-level records to the end marker;
 * class and array records recurse through their slots, where further records may be nested.
 * Objects live in one vector and refer to each other by index, so a reference may precede its
 * target. Type rules for inline objects are checked at once, those for references after the last
 * record. One element budget and one depth limit apply to the whole parse.
 */
#include "lib/nrbf/stream_reader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lib/nrbf/record_type.h"
#include "lib/nrbf/slot_rules.h"
#include "lib/nrbf/wire_text.h"

namespace nrbf {
namespace {

constexpr std::size_t MaxRank = 32;  // as .NET's arrays

// Little-endian reads that never run past the end; each returns false when it would.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes_) : bytes(bytes_) {}

    std::size_t Offset() const { return position; }
    std::size_t Size() const { return bytes.size(); }
    std::size_t Remaining() const { return bytes.size() - position; }

    bool Byte(std::uint8_t& out) {
        if (Remaining() < 1) {
            return false;
        }
        out = bytes[position++];
        return true;
    }

    // size has to be 1, 2, 4 or 8: any other value would take the default branch and read eight
    // bytes after a check for a different number. A failed read leaves both position and out
    // untouched.
    bool Bits(std::size_t size, std::uint64_t& out) {
        if (Remaining() < size) {
            return false;
        }
        switch (size) {  // fixed counts, so that each loop unrolls
            case 1:
                out = Little<1>();
                break;
            case 2:
                out = Little<2>();
                break;
            case 4:
                out = Little<4>();
                break;
            default:
                out = Little<8>();
                break;
        }
        position += size;
        return true;
    }

    bool Int32(std::int32_t& out) {
        std::uint64_t bits = 0;
        if (!Bits(4, bits)) {
            return false;
        }
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
        return true;
    }

    // out points into the input instead of copying it, so callers that keep the text copy it
    // themselves. A size of 0 succeeds even at the very end and gives an empty view.
    bool Text(std::size_t size, std::string_view& out) {
        if (Remaining() < size) {
            return false;
        }
        out = std::string_view(reinterpret_cast<const char*>(bytes.data() + position), size);
        position += size;
        return true;
    }

private:
    template <std::size_t Size>
    std::uint64_t Little() const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < Size; ++i) {
            // Byte i lands at bit 8 * i: 2C 01 gives 0x2C | 0x01 << 8, which is 300. The widening
            // cast comes first because a shift of 32 or more on an int would be undefined.
            value |= static_cast<std::uint64_t>(bytes[position + i]) << (8 * i);
        }
        return value;
    }

    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

// A reference whose target may come later; checked once every object is known.
struct PendingCheck {
    std::uint32_t target;
    SlotRule rule;
    std::size_t offset;
};

// One parse of one stream. The Read methods return false once something has failed, after Fail has
// recorded why, so callers chain them with || or && and pass the false on. Objects are handed back
// as an index and not as a pointer, because the vector may reallocate whenever a nested record
// adds an entry.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const ReadLimits& limits_)
        : in(bytes), limits(limits_), budget(limits_.maxElements) {
        // A class record takes at least 10 bytes; a guess that spares most reallocations.
        objects.reserve(std::min<std::size_t>({bytes.size() / 10, limits_.maxElements, 1u << 16}));
    }

    ReadResult Run();

private:
    bool Fail(std::string message);
    bool Truncated() { return Fail("the stream ends too early"); }
    bool Spend(std::size_t count);
    bool TooMany();

    bool ReadByte(std::uint8_t& out) { return in.Byte(out) || Truncated(); }
    bool ReadInt32(std::int32_t& out) { return in.Int32(out) || Truncated(); }
    bool ReadCount(std::int32_t& out, const char* what);
    bool ReadString(std::string& out);
    bool ReadChar(Value& out);
    bool ReadPrimitive(PrimitiveType type, Value& out);
    bool ReadPrimitiveCode(PrimitiveType& out);

    bool ReadHeader();
    bool ReadTopLevel();
    bool ReadLibrary();
    bool LibraryName(std::int32_t id, std::string& out);
    bool ReadObject(RecordType type, bool inlined, std::size_t depth, std::uint32_t& out);
    bool ReadClass(RecordType type, bool inlined, std::size_t depth, std::uint32_t& out);
    bool ReadClassInfo(std::int32_t& id, ClassLayout& layout);
    bool ReadClassWithId(bool inlined, std::size_t depth, std::uint32_t& out);
    bool ReadMemberTypes(ClassLayout& layout);
    bool ReadTypeInfo(MemberType& type);
    bool ReadMemberValues(const ClassLayout& layout, std::size_t depth, std::vector<Value>& out);
    // The member values of a class object whose layout is known, kept under index out.
    bool ReadClassObject(std::shared_ptr<const ClassLayout> layout, bool inlined, std::size_t depth,
                         std::uint32_t out);
    bool ReadStringObject(std::uint32_t& out);
    bool ReadSingleArray(RecordType type, std::size_t depth, std::uint32_t& out);
    bool ReadBinaryArray(std::size_t depth, std::uint32_t& out);
    bool ReadArrayHead(ArrayObject& array, std::uint64_t& count);
    bool ReadLengths(std::size_t rank, ArrayObject& array, std::uint64_t& count);
    bool ReadLowerBounds(ArrayObject& array);
    bool ReadItems(const MemberType& type, std::uint64_t count, std::size_t depth,
                   std::vector<Value>& out);
    bool ReadSlot(const MemberType& type, std::size_t depth, Value& out, std::size_t* nullRun);
    bool ReadSlotRecord(const SlotRule& rule, std::size_t depth, Value& out, std::size_t* nullRun);
    bool ReadNullRun(RecordType type, std::size_t* nullRun, Value& out);
    bool ReadReference(const SlotRule& rule, Value& out);

    bool Claim(std::int32_t id, bool mustBePositive, std::uint32_t& index);
    bool Mention(std::int32_t id, std::uint32_t& index);
    bool Slot(std::int32_t id, std::uint32_t& index);
    std::optional<std::uint32_t> Find(std::int32_t id) const;
    bool ClassLayoutOf(std::int32_t id, std::shared_ptr<const ClassLayout>& out);
    bool Finish();

    Cursor in;
    ReadLimits limits;
    // What is left of maxElements. Members, array items and newly seen object ids all draw on it:
    // a class instance with three members costs four, unless its id was already paid for by an
    // earlier reference.
    std::size_t budget;
    std::int32_t rootId = 0;

    // objects, defined, idOfIndex and layoutOfIndex run in parallel: Slot adds one entry to each
    // at a time, and an index given out stays valid for the rest of the parse.
    std::vector<Object> objects;
    std::vector<bool> defined;
    std::vector<std::int32_t> idOfIndex;
    std::vector<std::shared_ptr<const ClassLayout>> layoutOfIndex;  // class records only
    // .NET numbers objects 1, 2, 3…, so ids up to the stream's size index a table directly
    // (its size bounded by the input); other ids go to the map.
    std::vector<std::uint32_t> denseIndex;  // index + 1; 0 for none
    std::unordered_map<std::int32_t, std::uint32_t> sparseIndex;
    std::unordered_map<std::int32_t, std::string> libraries;
    std::vector<PendingCheck> checks;

    std::string error;
    std::size_t errorOffset = 0;
};

// Only the first message counts, so a caller further out cannot cover the cause with a vaguer one.
// The offset is where the cursor stands, which may be past the bytes that were refused. The result
// is always false, so that it can end a return statement.
bool Parser::Fail(std::string message) {
    if (error.empty()) {
        error = std::move(message);
        errorOffset = in.Offset();
    }
    return false;
}

bool Parser::TooMany() {
    return Fail("the stream holds more than " + std::to_string(limits.maxElements) +
                " objects, members and items");
}

bool Parser::Spend(std::size_t count) {
    if (count > budget) {
        return TooMany();
    }
    budget -= count;
    return true;
}

// Refuses negatives here so that callers can cast the count to an unsigned type; -1 would
// otherwise become an enormous size.
bool Parser::ReadCount(std::int32_t& out, const char* what) {
    if (!ReadInt32(out)) {
        return false;
    }
    if (out < 0) {
        return Fail(std::string("negative ") + what);
    }
    return true;
}

// LengthPrefixedString: a 7-bit-encoded length of at most 2^31 - 1, then UTF-8.
bool Parser::ReadString(std::string& out) {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        std::uint8_t byte = 0;
        if (!ReadByte(byte)) {
            return false;
        }
        // The fifth byte supplies bits 28 to 30, so it may hold at most 7. That also rules out its
        // continuation bit, which ends the loop after five bytes at the latest.
        if (shift == 28 && byte > 0x07) {
            return Fail("a string length does not fit in 31 bits");
        }
        // Each byte adds seven bits, lowest first: AC 02 gives 0x2C | 2 << 7, which is 300.
        length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    std::string_view text;
    if (!in.Text(length, text)) {
        return Truncated();
    }
    if (!IsValidUtf8(text)) {
        return Fail("a string is not valid UTF-8");
    }
    out.assign(text);
    return true;
}

// A Char is the UTF-8 of one UTF-16 code unit, so at most three bytes and never a surrogate.
bool Parser::ReadChar(Value& out) {
    std::uint8_t lead = 0;
    if (!ReadByte(lead)) {
        return false;
    }
    const std::size_t length = Utf8SequenceLength(lead);
    // Four-byte sequences encode code points above U+FFFF, which take two UTF-16 units and so
    // cannot be a Char.
    if (length == 0 || length == 4) {
        return Fail("a Char is not one UTF-16 code unit in UTF-8");
    }
    std::string sequence(1, static_cast<char>(lead));
    std::string_view rest;
    if (!in.Text(length - 1, rest)) {
        return Truncated();
    }
    sequence += rest;
    if (!IsValidUtf8(sequence)) {
        return Fail("a Char is not valid UTF-8");
    }
    // The lead byte keeps its low five bits in a two-byte sequence and its low four in a
    // three-byte one, then each continuation byte adds six. E2 82 AC goes 0x2, 0x82, 0x20AC.
    unsigned unit = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
    for (const char c : rest) {
        unit = (unit << 6) | (static_cast<unsigned char>(c) & 0x3F);
    }
    out = Value::Char(static_cast<char16_t>(unit));
    return true;
}

// Char and Decimal have to be dealt with before the fixed-size path: FixedSize gives 0 for them,
// and Cursor::Bits takes no such size.
bool Parser::ReadPrimitive(PrimitiveType type, Value& out) {
    switch (type) {
        case PrimitiveType::Char:
            return ReadChar(out);
        case PrimitiveType::Decimal: {
            std::string text;
            if (!ReadString(text)) {
                return false;
            }
            if (!IsDecimalText(text)) {
                return Fail("a Decimal is not decimal text");
            }
            out = Value::Decimal(std::move(text));
            return true;
        }
        case PrimitiveType::Null:
        case PrimitiveType::String:
            return Fail("Null and String are not primitive values");
        default:
            break;
    }
    std::uint64_t bits = 0;
    if (!in.Bits(FixedSize(type), bits)) {
        return Truncated();
    }
    if (type == PrimitiveType::Boolean && bits > 1) {
        return Fail("a Boolean is neither 0 nor 1");
    }
    out = Value::FromBits(type, bits);
    return true;
}

bool Parser::ReadPrimitiveCode(PrimitiveType& out) {
    std::uint8_t code = 0;
    if (!ReadByte(code)) {
        return false;
    }
    if (!IsValuePrimitive(code)) {
        return Fail("primitive type code " + std::to_string(code) + " is not a value type");
    }
    out = static_cast<PrimitiveType>(code);
    return true;
}

// Reads the record type byte and four Int32s, 17 bytes in all. rootId is only stored here: its
// object comes later, so Finish does the lookup. headerId is read just to move past it.
bool Parser::ReadHeader() {
    std::uint8_t type = 0;
    std::int32_t headerId = 0;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    if (!ReadByte(type)) {
        return false;
    }
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
        return Fail("the stream does not start with a SerializedStreamHeader");
    }
    if (!ReadInt32(rootId) || !ReadInt32(headerId) || !ReadInt32(major) || !ReadInt32(minor)) {
        return false;
    }
    if (major != 1 || minor != 0) {
        return Fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
                    " is not 1.0");
    }
    return true;
}

// The loop ends with success only at MessageEnd, so a stream that stops without one fails as
// truncated when the next type byte is read.
bool Parser::ReadTopLevel() {
    for (;;) {
        std::uint8_t code = 0;
        if (!ReadByte(code)) {
            return false;
        }
        const auto type = static_cast<RecordType>(code);
        switch (type) {
            case RecordType::MessageEnd:
                return true;
            case RecordType::BinaryLibrary:
                if (!ReadLibrary()) {
                    return false;
                }
                continue;
            case RecordType::MethodCall:
            case RecordType::MethodReturn:
                return Fail("remoting method records are not supported");
            default:
                break;
        }
        std::uint32_t index = 0;
        if (!ReadObject(type, false, 0, index)) {
            return false;
        }
    }
}

// Library ids are kept apart from object ids, so library 2 and object 2 can exist side by side.
bool Parser::ReadLibrary() {
    std::int32_t id = 0;
    std::string name;
    if (!ReadInt32(id) || !ReadString(name)) {
        return false;
    }
    if (id <= 0) {
        return Fail("library id " + std::to_string(id) + " is not positive");
    }
    if (name.empty()) {
        return Fail("library " + std::to_string(id) + " has no name");
    }
    if (!libraries.emplace(id, std::move(name)).second) {
        return Fail("library id " + std::to_string(id) + " is defined twice");
    }
    return true;
}

// The library record has to come before the first use of its id; unlike objects, libraries have no
// forward references. The name is copied into the layout or type that asked for it.
bool Parser::LibraryName(std::int32_t id, std::string& out) {
    const auto found = libraries.find(id);
    if (found == libraries.end()) {
        return Fail("library id " + std::to_string(id) + " has not been defined");
    }
    out = found->second;
    return true;
}

// Dispatches a record that defines an object, and is the place that limits recursion. The top
// level passes depth 0 and each inline record one more than its holder, so with maxDepth 2 a
// top-level object may hold a record that holds another, and a third level is refused.
bool Parser::ReadObject(RecordType type, bool inlined, std::size_t depth, std::uint32_t& out) {
    if (depth > limits.maxDepth) {
        return Fail("records are nested deeper than " + std::to_string(limits.maxDepth));
    }
    switch (type) {
        case RecordType::ClassWithId:
            return ReadClassWithId(inlined, depth, out);
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return ReadClass(type, inlined, depth, out);
        case RecordType::BinaryObjectString:
            return ReadStringObject(out);
        case RecordType::BinaryArray:
            return ReadBinaryArray(depth, out);
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return ReadSingleArray(type, depth, out);
        default:
            return Fail("record type " + std::to_string(static_cast<int>(type)) +
                        " cannot stand here");
    }
}

bool Parser::ReadClass(RecordType type, bool inlined, std::size_t depth, std::uint32_t& out) {
    const bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                       type == RecordType::ClassWithMembersAndTypes;
    const bool system = type == RecordType::SystemClassWithMembers ||
                        type == RecordType::SystemClassWithMembersAndTypes;
    auto layout = std::make_shared<ClassLayout>();
    layout->typed = typed;
    std::int32_t id = 0;
    std::int32_t libraryId = 0;
    // These reads follow the order on the wire, and || stops at the first failure. Records without
    // type information skip ReadMemberTypes, so their members keep the default type. Claim comes
    // last, once the layout is complete.
    if (!ReadClassInfo(id, *layout) || (typed && !ReadMemberTypes(*layout)) ||
        (!system && (!ReadInt32(libraryId) || !LibraryName(libraryId, layout->libraryName))) ||
        !Claim(id, false, out)) {
        return false;
    }
    return ReadClassObject(std::move(layout), inlined, depth, out);
}

// ClassInfo: the object's id, the class name and the member names.
bool Parser::ReadClassInfo(std::int32_t& id, ClassLayout& layout) {
    std::int32_t count = 0;
    if (!ReadInt32(id) || !ReadString(layout.name) || !ReadCount(count, "member count")) {
        return false;
    }
    // Every member name takes at least a byte, which bounds the count before anything is kept.
    if (static_cast<std::size_t>(count) > in.Remaining()) {
        return Truncated();
    }
    if (!Spend(static_cast<std::size_t>(count))) {
        return false;
    }
    layout.members.resize(static_cast<std::size_t>(count));
    for (MemberInfo& member : layout.members) {
        if (!ReadString(member.name)) {
            return false;
        }
    }
    return true;
}

// Another instance of a class already described: the record carries only its own id and the id of
// an earlier object of that class. The layout is shared, but each instance pays for its own member
// values.
bool Parser::ReadClassWithId(bool inlined, std::size_t depth, std::uint32_t& out) {
    std::int32_t id = 0;
    std::int32_t metadataId = 0;
    if (!ReadInt32(id) || !ReadInt32(metadataId)) {
        return false;
    }
    std::shared_ptr<const ClassLayout> layout;
    if (!ClassLayoutOf(metadataId, layout) || !Spend(layout->members.size()) ||
        !Claim(id, false, out)) {
        return false;
    }
    return ReadClassObject(std::move(layout), inlined, depth, out);
}

// MemberTypeInfo: every member's BinaryTypeEnumeration, then the additional information of
// those that carry one, in member order.
bool Parser::ReadMemberTypes(ClassLayout& layout) {
    // Two passes, because the wire groups the codes first. For members typed Primitive, String,
    // Primitive come three codes and then two primitive codes, the String adding nothing.
    for (MemberInfo& member : layout.members) {
        std::uint8_t code = 0;
        if (!ReadByte(code)) {
            return false;
        }
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            return Fail("binary type code " + std::to_string(code) + " is unknown");
        }
        member.type.binaryType = static_cast<BinaryType>(code);
    }
    for (MemberInfo& member : layout.members) {
        if (!ReadTypeInfo(member.type)) {
            return false;
        }
    }
    return true;
}

// Also serves BinaryArray for its item type. The types under default carry no extra bytes, so
// reading anything for them would shift all that follows.
bool Parser::ReadTypeInfo(MemberType& type) {
    switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            return ReadPrimitiveCode(type.primitive);
        case BinaryType::SystemClass:
            return ReadString(type.className);
        case BinaryType::Class: {
            std::int32_t libraryId = 0;
            return ReadString(type.className) && ReadInt32(libraryId) &&
                   LibraryName(libraryId, type.libraryName);
        }
        default:
            return true;
    }
}

bool Parser::ReadClassObject(std::shared_ptr<const ClassLayout> layout, const bool inlined,
                             const std::size_t depth, const std::uint32_t out) {
    // Published before the members are read, since a nested ClassWithId may already name this
    // object for its layout, as when a list node holds the next node inline.
    layoutOfIndex[out] = layout;
    ClassObject object{std::move(layout), {}, inlined};
    if (!ReadMemberValues(*object.layout, depth, object.values)) {
        return false;
    }
    // Stored by index after the members are read: a reference to objects[out] taken earlier could
    // dangle, as nested records grow the vector.
    objects[out] = std::move(object);
    return true;
}

bool Parser::ReadMemberValues(const ClassLayout& layout, std::size_t depth,
                              std::vector<Value>& out) {
    out.reserve(layout.members.size());
    for (const MemberInfo& member : layout.members) {
        Value value;
        // The null pointer tells ReadNullRun that runs are not allowed here: one slot has to give
        // exactly one member its value.
        if (!ReadSlot(member.type, depth, value, nullptr)) {
            return false;
        }
        out.push_back(std::move(value));
    }
    return true;
}

bool Parser::ReadStringObject(std::uint32_t& out) {
    std::int32_t id = 0;
    StringObject object;
    if (!ReadInt32(id) || !ReadString(object.value) || !Claim(id, true, out)) {
        return false;
    }
    objects[out] = std::move(object);
    return true;
}

bool Parser::ReadSingleArray(RecordType type, std::size_t depth, std::uint32_t& out) {
    std::int32_t id = 0;
    std::int32_t length = 0;
    if (!ReadInt32(id) || !ReadCount(length, "array length")) {
        return false;
    }
    ArrayObject array;
    array.lengths = {length};
    if (type == RecordType::ArraySinglePrimitive) {
        array.elementType.binaryType = BinaryType::Primitive;
        if (!ReadPrimitiveCode(array.elementType.primitive)) {
            return false;
        }
    } else if (type == RecordType::ArraySingleString) {
        array.elementType = MemberType::String();
    }
    // The id is claimed before the items, so an item that defines the same id again is refused as
    // a duplicate, while one that refers to it finds its index.
    if (!Claim(id, true, out) ||
        !ReadItems(array.elementType, static_cast<std::uint64_t>(length), depth, array.elements)) {
        return false;
    }
    objects[out] = std::move(array);
    return true;
}

bool Parser::ReadBinaryArray(std::size_t depth, std::uint32_t& out) {
    std::int32_t id = 0;
    ArrayObject array;
    std::uint64_t count = 0;
    // ReadArrayHead only compares count with the budget; ReadItems is what spends it, after Claim
    // may have taken one element for the id.
    if (!ReadInt32(id) || !ReadArrayHead(array, count) || !Claim(id, true, out) ||
        !ReadItems(array.elementType, count, depth, array.elements)) {
        return false;
    }
    objects[out] = std::move(array);
    return true;
}

// BinaryArray after its id: shape, rank, lengths, lower bounds, item type. `count` is the
// number of items, which stays within the element budget.
bool Parser::ReadArrayHead(ArrayObject& array, std::uint64_t& count) {
    std::uint8_t shape = 0;
    std::int32_t rank = 0;
    if (!ReadByte(shape) || !ReadInt32(rank)) {
        return false;
    }
    if (shape > static_cast<std::uint8_t>(ArrayShape::RectangularOffset)) {
        return Fail("array shape " + std::to_string(shape) + " is unknown");
    }
    array.shape = static_cast<ArrayShape>(shape);
    const bool single =
        array.shape == ArrayShape::Single || array.shape == ArrayShape::SingleOffset;
    if (rank < 1 || static_cast<std::size_t>(rank) > MaxRank || (single && rank != 1)) {
        return Fail("array rank " + std::to_string(rank) + " does not fit its shape");
    }
    if (!ReadLengths(static_cast<std::size_t>(rank), array, count)) {
        return false;
    }
    // Relies on the offset shapes being the last enumerators of ArrayShape; the other shapes carry
    // no bounds on the wire.
    if (array.shape >= ArrayShape::SingleOffset && !ReadLowerBounds(array)) {
        return false;
    }
    std::uint8_t itemType = 0;
    if (!ReadByte(itemType)) {
        return false;
    }
    if (itemType > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        return Fail("binary type code " + std::to_string(itemType) + " is unknown");
    }
    array.elementType.binaryType = static_cast<BinaryType>(itemType);
    return ReadTypeInfo(array.elementType);
}

// The lengths and their product, where a zero anywhere wins over a huge product before it.
bool Parser::ReadLengths(std::size_t rank, ArrayObject& array, std::uint64_t& count) {
    count = 1;
    bool tooMany = false;
    for (std::size_t i = 0; i < rank; ++i) {
        std::int32_t length = 0;
        if (!ReadCount(length, "array length")) {
            return false;
        }
        array.lengths.push_back(length);
        // Dividing the budget avoids an overflowing product. With a budget of 100 and lengths 20,
        // 10, 0, the first gives count 20, the second finds 20 > 100 / 10 and sets tooMany, and
        // the third makes count 0, so the empty array is accepted.
        if (length != 0 && count > budget / static_cast<std::uint64_t>(length)) {
            tooMany = true;
        } else {
            count *= static_cast<std::uint64_t>(length);
        }
    }
    return count == 0 || !tooMany || TooMany();
}

bool Parser::ReadLowerBounds(ArrayObject& array) {
    for (const std::int32_t length : array.lengths) {
        std::int32_t bound = 0;
        if (!ReadInt32(bound)) {
            return false;
        }
        // The sum is made in 64 bits. A bound of 2147483647 with length 1 just fits, as the last
        // index is the bound itself; length 2 does not.
        if (static_cast<std::int64_t>(bound) + length - 1 > INT32_MAX) {
            return Fail("an array's upper bound does not fit in 32 bits");
        }
        array.lowerBounds.push_back(bound);
    }
    return true;
}

bool Parser::ReadItems(const MemberType& type, std::uint64_t count, std::size_t depth,
                       std::vector<Value>& out) {
    if (!Spend(count)) {
        return false;
    }
    // For items of fixed size the whole array can be checked at once: 1000 Int32 items with 400
    // bytes left stop here, as 1000 > 400 / 4. Other item types get 0 and are checked as they are
    // read.
    const std::size_t size =
        type.binaryType == BinaryType::Primitive ? FixedSize(type.primitive) : 0;
    if (size > 0 && count > in.Remaining() / size) {
        return Truncated();
    }
    // Null runs let a short stream declare many items, so grow with what is actually read.
    out.reserve(std::min<std::uint64_t>(count, in.Remaining()));
    while (out.size() < count) {
        std::size_t nullRun = 0;
        Value value;
        if (!ReadSlot(type, depth, value, &nullRun)) {
            return false;
        }
        if (nullRun == 0) {
            out.push_back(std::move(value));
        } else if (nullRun <= count - out.size()) {
            // The added entries are default Values, the same null that ObjectNull gives. A run has
            // to fit in what is left: with 5 items and 3 already read, 2 nulls are accepted and 3
            // are not.
            out.resize(out.size() + nullRun);
        } else {
            return Fail("a run of " + std::to_string(nullRun) + " nulls overflows its array");
        }
    }
    return true;
}

// Raw slots have no record type byte, just the bare value, so they must not reach ReadSlotRecord,
// which would take the first byte of the value for a record type.
bool Parser::ReadSlot(const MemberType& type, std::size_t depth, Value& out, std::size_t* nullRun) {
    const SlotRule rule = RuleFor(type);
    if (rule.kind == SlotKind::Raw) {
        return ReadPrimitive(type.primitive, out);
    }
    return ReadSlotRecord(rule, depth, out, nullRun);
}

bool Parser::ReadSlotRecord(const SlotRule& rule, std::size_t depth, Value& out,
                            std::size_t* nullRun) {
    for (;;) {
        std::uint8_t code = 0;
        if (!ReadByte(code)) {
            return false;
        }
        const auto type = static_cast<RecordType>(code);
        switch (type) {
            case RecordType::BinaryLibrary:
                if (!ReadLibrary()) {
                    return false;
                }
                // A library may be defined right in front of the record that needs it; it fills no
                // slot, so the loop goes on to the next record.
                continue;
            case RecordType::ObjectNull:
                out = Value();
                return true;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple:
                return ReadNullRun(type, nullRun, out);
            case RecordType::MemberReference:
                return ReadReference(rule, out);
            case RecordType::MemberPrimitiveTyped: {
                PrimitiveType primitive = PrimitiveType::Null;
                if (rule.kind != SlotKind::Any) {
                    return Fail("a boxed primitive stands where its type does not allow one");
                }
                return ReadPrimitiveCode(primitive) && ReadPrimitive(primitive, out);
            }
            default:
                break;
        }
        std::uint32_t index = 0;
        if (!ReadObject(type, true, depth + 1, index)) {
            return false;
        }
        // Can be checked now, since ReadObject has stored the finished object at index. A
        // reference, whose target may not have been read yet, waits for Finish.
        if (!Admits(rule, objects[index])) {
            return Fail("an object stands where its type does not allow it");
        }
        out = Value::Object(ObjectRef{index});
        return true;
    }
}

bool Parser::ReadNullRun(RecordType type, std::size_t* nullRun, Value& out) {
    if (nullRun == nullptr) {
        return Fail("a run of nulls stands outside an array");
    }
    std::int32_t count = 0;
    if (type == RecordType::ObjectNullMultiple256) {
        std::uint8_t small = 0;
        if (!ReadByte(small)) {
            return false;
        }
        count = small;
    } else if (!ReadInt32(count)) {
        return false;
    }
    // An empty run would leave nullRun at 0, which ReadItems takes to mean a single value, and it
    // would then store a null that the stream did not declare.
    if (count < 1) {
        return Fail("a run of nulls is empty");
    }
    *nullRun = static_cast<std::size_t>(count);
    out = Value();
    return true;
}

bool Parser::ReadReference(const SlotRule& rule, Value& out) {
    std::int32_t id = 0;
    std::uint32_t index = 0;
    const std::size_t offset = in.Offset();
    if (!ReadInt32(id) || !Mention(id, index)) {
        return false;
    }
    // Queued even if the target is already known, because Finish also uses this list to find the
    // class objects whose valueType it clears.
    checks.push_back({index, rule, offset});
    out = Value::Object(ObjectRef{index});
    return true;
}

// Registers the object that a record defines under `id`, refusing ids defined twice.
bool Parser::Claim(std::int32_t id, bool mustBePositive, std::uint32_t& index) {
    // Class records may carry a negative id, strings and arrays may not. 0 is refused throughout,
    // and Mention takes only positive ids, so a class with a negative id can be the source of a
    // layout but not the target of a reference.
    if (id == 0 || (mustBePositive && id < 0)) {
        return Fail("object id " + std::to_string(id) + " is not allowed here");
    }
    if (!Slot(id, index)) {
        return false;
    }
    // An entry may exist already because of an earlier reference; it is a duplicate only if
    // another record has claimed it.
    if (defined[index]) {
        return Fail("object id " + std::to_string(id) + " is defined twice");
    }
    defined[index] = true;
    return true;
}

// The object a MemberReference names; it may be defined later in the stream.
bool Parser::Mention(std::int32_t id, std::uint32_t& index) {
    if (id <= 0) {
        return Fail("a reference to object id " + std::to_string(id) + ", which is not positive");
    }
    return Slot(id, index);
}

// The index of the object with `id`, making room for it when it has not been seen yet.
bool Parser::Slot(std::int32_t id, std::uint32_t& index) {
    if (const auto known = Find(id)) {
        index = *known;
        return true;
    }
    if (!Spend(1)) {
        return false;
    }
    index = static_cast<std::uint32_t>(objects.size());
    // The same test as in Find: if the two differed, an id would be stored in one place and sought
    // in the other.
    if (id > 0 && static_cast<std::size_t>(id) <= in.Size()) {
        if (denseIndex.size() <= static_cast<std::size_t>(id)) {
            // Doubles the table, but to no less than id + 1 and no more than the stream's size +
            // 1. For a 1000-byte stream, a table of 8 entries and id 8, that gives 16 entries.
            denseIndex.resize(std::max<std::size_t>(
                static_cast<std::size_t>(id) + 1, std::min(in.Size() + 1, denseIndex.size() * 2)));
        }
        // Stored plus one, so that the zeros from resize mean no object; index 0 is kept as 1.
        denseIndex[static_cast<std::size_t>(id)] = index + 1;
    } else {
        sparseIndex.emplace(id, index);
    }
    objects.emplace_back();
    defined.push_back(false);
    idOfIndex.push_back(id);
    layoutOfIndex.emplace_back();
    return true;
}

std::optional<std::uint32_t> Parser::Find(std::int32_t id) const {
    if (id > 0 && static_cast<std::size_t>(id) <= in.Size()) {  // Slot keeps these in the table
        const std::size_t at = static_cast<std::size_t>(id);
        const std::uint32_t entry = at < denseIndex.size() ? denseIndex[at] : 0;
        return entry == 0 ? std::nullopt : std::optional<std::uint32_t>(entry - 1);
    }
    const auto found = sparseIndex.find(id);
    return found == sparseIndex.end() ? std::nullopt : std::optional<std::uint32_t>(found->second);
}

// The layout of the class record with `id`, which must have appeared already.
bool Parser::ClassLayoutOf(std::int32_t id, std::shared_ptr<const ClassLayout>& out) {
    // A known id is not enough: strings, arrays and objects only referred to so far have an empty
    // layout pointer.
    const auto index = Find(id);
    if (index && layoutOfIndex[*index]) {
        out = layoutOfIndex[*index];
        return true;
    }
    return Fail("ClassWithId refers to class " + std::to_string(id) + ", which has not appeared");
}

// Runs once all records are read. The test for undefined objects has to come first, as the type
// checks after it would otherwise look at placeholders.
bool Parser::Finish() {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!defined[i]) {
            return Fail("object " + std::to_string(idOfIndex[i]) +
                        " is referred to but never defined");
        }
    }
    for (const PendingCheck& check : checks) {
        if (!Admits(check.rule, objects[check.target])) {
            // Set directly instead of through Fail, which would record the end of the stream as
            // the offset.
            errorOffset = check.offset;
            error = "a reference to object " + std::to_string(idOfIndex[check.target]) +
                    " stands where its type does not allow that object";
            return false;
        }
        // An inline record that is also referenced has an identity to keep: writing it inline
        // at every use would copy it (and nested shared records would multiply).
        if (auto* instance = std::get_if<ClassObject>(&objects[check.target])) {
            instance->valueType = false;
        }
    }
    // Id 0 is never registered, so a header that names root 0 fails here.
    if (!Find(rootId)) {
        return Fail("the root object " + std::to_string(rootId) + " is not in the stream");
    }
    return true;
}

ReadResult Parser::Run() {
    ReadResult result;
    bool ok = ReadHeader() && ReadTopLevel();
    if (ok && in.Remaining() > 0) {
        ok = Fail("bytes follow the end of the stream");
    }
    ok = ok && Finish();
    if (!ok) {
        result.error = error;
        result.errorOffset = errorOffset;
        return result;
    }
    const ObjectRef root{*Find(rootId)};
    result.ok = true;
    // Moves the objects out, so a parser is good for a single Run.
    result.graph = Graph(std::move(objects), root);
    return result;
}

}  // namespace

// Uses a fresh parser for each call. The names and texts in the graph are copies, so the bytes
// need to last only until this returns.
ReadResult ReadStream(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    return Parser(bytes, limits).Run();
}

}  // namespace nrbf
