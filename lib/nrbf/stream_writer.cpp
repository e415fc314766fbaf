/*
 * Turns an object graph into record bytes with a one-use Emitter that walks the graph breadth
 * first. Run writes the header and the root, then drains a queue of objects already referred to
 * but not yet written. WriteTop picks the record for each; members and items go through WriteSlot,
 * which writes raw bytes, a null, a boxed primitive, an inline string or value type, or a
 * reference whose target is queued. Objects, inline copies and libraries draw their ids from one
 * counter. A failure travels up as false, and Run then returns the message without the bytes.
 */
#include "lib/nrbf/stream_writer.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "lib/nrbf/record_type.h"
#include "lib/nrbf/slot_rules.h"
#include "lib/nrbf/wire_text.h"

namespace nrbf {
namespace {

// Matches the reader's default nesting limit, so that whatever is written can be read.
constexpr std::size_t MaxInlineDepth = 64;
constexpr std::size_t MaxArrayRank = 32;
// Longest run whose count fits the single count byte of ObjectNullMultiple256.
constexpr std::int32_t NullRunRecordLimit = 255;

// Output buffer that is only appended to. Its methods report no failure, so Emitter checks values
// before they get here; a record given up halfway stays in the buffer.
class Sink {
public:
    void Byte(std::uint8_t value) { bytes.push_back(value); }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }

    // Appends the low `size` bytes of `value`, least significant first: size 2 and value 0x0102
    // give 02 01. `size` must not exceed 8, since shifting a 64-bit value by 64 or more is
    // undefined.
    void Bits(std::size_t size, std::uint64_t value) {
        const std::size_t at = bytes.size();
        bytes.resize(at + size);
        for (std::size_t i = 0; i < size; ++i) {
            bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }

    void Int32(std::int32_t value) { Bits(4, static_cast<std::uint32_t>(value)); }

    // LengthPrefixedString; the caller has checked the text.
    void String(std::string_view text) {
        // Seven bits go out at a time, lowest first, with the top bit set on every byte but the
        // last. A length of 300 becomes AC 02: its low seven bits are 2C, with 80 added, and 300
        // >> 7 is 2.
        std::uint32_t length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            Byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    void Reserve(std::size_t size) { bytes.reserve(size); }
    std::vector<std::uint8_t> Take() { return std::move(bytes); }

private:
    std::vector<std::uint8_t> bytes;
};

// Holds the state of one stream and never resets it, so an instance is good for a single Run. The
// bool methods stop at the first false, which leaves its message in `error`.
class Emitter {
public:
    // `ids` gets its full size here and never grows, which keeps the reference that
    // WriteObjectSlot takes into it valid.
    explicit Emitter(const Graph& graph_) : graph(graph_), ids(graph_.Size(), 0) {}

    WriteResult Run();

private:
    bool Fail(std::string message);
    bool NewId(std::int32_t& out);
    bool Text(std::string_view text);

    bool WriteTop(std::uint32_t index);
    bool WriteString(const StringObject& object, std::int32_t id);
    bool WriteClass(const ClassObject& object, std::int32_t id, std::size_t depth);
    bool WriteClassHead(const ClassLayout& layout, std::int32_t id);
    bool WriteMemberTypes(const ClassLayout& layout);
    bool CheckType(const MemberType& type);
    bool WriteTypeInfo(const MemberType& type);
    bool EnsureLibrary(const std::string& name);
    bool EnsureLibraries(const ClassLayout& layout);
    bool WriteArray(const ArrayObject& array, std::int32_t id, std::size_t depth);
    bool CheckArray(const ArrayObject& array);
    bool WriteArrayHead(const ArrayObject& array, std::int32_t id);
    bool WriteItems(const ArrayObject& array, std::size_t depth);
    void WriteNullRun(std::int32_t count);
    bool WriteSlot(const MemberType& type, const Value& value, std::size_t depth);
    bool WriteObjectSlot(const SlotRule& rule, ObjectRef ref, std::size_t depth);
    bool WriteRaw(PrimitiveType type, const Value& value);

    // Held by reference: the graph must outlive the Emitter and stay unchanged during Run, also
    // because metadataIds is keyed on the addresses of its layouts.
    const Graph& graph;
    Sink out;
    std::vector<std::int32_t> ids;  // per object; 0 until it is given one
    // Starts at 1 because 0 in `ids` means that no id has been given.
    std::int32_t nextId = 1;
    // Objects that have an id but no record yet. One enters only at the moment its id is assigned,
    // so it is queued at most once.
    std::deque<std::uint32_t> queue;
    // Layout to the id of the first instance written with it. The key is the address, so equal
    // layouts at different addresses each get a full class record.
    std::unordered_map<const ClassLayout*, std::int32_t> metadataIds;
    std::unordered_map<std::string, std::int32_t> libraryIds;
    std::string error;
};

// Keeps the first message and ignores later ones. Returning false lets callers report and leave in
// one statement.
bool Emitter::Fail(std::string message) {
    if (error.empty()) {
        error = std::move(message);
    }
    return false;
}

// INT32_MAX itself is never handed out, so the increment cannot overflow.
bool Emitter::NewId(std::int32_t& out) {
    if (nextId == INT32_MAX) {
        return Fail("the graph needs more object ids than a stream has");
    }
    out = nextId++;
    return true;
}

// Checks before it writes, so a refused text leaves no bytes of its own. An empty text passes and
// becomes a single zero length byte.
bool Emitter::Text(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT32_MAX) || !IsValidUtf8(text)) {
        return Fail("a string is not valid UTF-8 of at most 2^31 - 1 bytes");
    }
    out.String(text);
    return true;
}

// The object must already have its id. Depth restarts at 0 here because only value types written
// inside one another add to it; a long chain of ordinary references costs queue entries, not
// stack.
bool Emitter::WriteTop(std::uint32_t index) {
    const Object& object = graph.Objects()[index];
    if (const auto* text = std::get_if<StringObject>(&object)) {
        return WriteString(*text, ids[index]);
    }
    if (const auto* instance = std::get_if<ClassObject>(&object)) {
        return WriteClass(*instance, ids[index], 0);
    }
    return WriteArray(std::get<ArrayObject>(object), ids[index], 0);
}

bool Emitter::WriteString(const StringObject& object, std::int32_t id) {
    out.Record(RecordType::BinaryObjectString);
    out.Int32(id);
    return Text(object.value);
}

// The first instance of a layout carries the full class description; later ones name that
// instance's id instead. Either way one slot per member follows, in layout order, which is why the
// value count must match first.
bool Emitter::WriteClass(const ClassObject& object, std::int32_t id, std::size_t depth) {
    if (!object.layout || object.values.size() != object.layout->members.size()) {
        return Fail("a class object's values do not match its layout");
    }
    const ClassLayout& layout = *object.layout;
    const auto known = metadataIds.find(&layout);
    if (known != metadataIds.end()) {  // its libraries have been written with it
        out.Record(RecordType::ClassWithId);
        out.Int32(id);
        out.Int32(known->second);
    } else if (!EnsureLibraries(layout) || !WriteClassHead(layout, id)) {
        return false;
    } else {
        // Recorded before the members are written, so that a value type of the same layout nested
        // in this instance can already point back to it.
        metadataIds.emplace(&layout, id);
    }
    // A layout without member types declares nothing, so each of its members is written under the
    // rule for Object.
    static const MemberType untyped = MemberType::Object();
    for (std::size_t i = 0; i < layout.members.size(); ++i) {
        const MemberType& type = layout.typed ? layout.members[i].type : untyped;
        if (!WriteSlot(type, object.values[i], depth)) {
            return false;
        }
    }
    return true;
}

// EnsureLibraries must have run first, since libraryIds.at throws for a name without an id. An
// empty library name selects the system class records, which carry no library id.
bool Emitter::WriteClassHead(const ClassLayout& layout, std::int32_t id) {
    const bool system = layout.libraryName.empty();
    if (layout.typed) {
        out.Record(system ? RecordType::SystemClassWithMembersAndTypes
                          : RecordType::ClassWithMembersAndTypes);
    } else {
        out.Record(system ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers);
    }
    out.Int32(id);
    if (!Text(layout.name)) {
        return false;
    }
    out.Int32(static_cast<std::int32_t>(layout.members.size()));
    for (const MemberInfo& member : layout.members) {
        if (!Text(member.name)) {
            return false;
        }
    }
    if (layout.typed && !WriteMemberTypes(layout)) {
        return false;
    }
    if (!system) {
        out.Int32(libraryIds.at(layout.libraryName));
    }
    return true;
}

// Takes two passes because all the type codes stand together, ahead of any details. Members of
// type Int32, String and SystemClass give three codes, then one primitive code, then a class name;
// String adds nothing. The first pass has checked every type by the time the second relies on it.
bool Emitter::WriteMemberTypes(const ClassLayout& layout) {
    for (const MemberInfo& member : layout.members) {
        if (!CheckType(member.type)) {
            return false;
        }
        out.Byte(static_cast<std::uint8_t>(member.type.binaryType));
    }
    for (const MemberInfo& member : layout.members) {
        if (!WriteTypeInfo(member.type)) {
            return false;
        }
    }
    return true;
}

bool Emitter::CheckType(const MemberType& type) {
    if (type.binaryType > BinaryType::PrimitiveArray) {
        return Fail("a member type has an unknown binary type");
    }
    const bool primitive =
        type.binaryType == BinaryType::Primitive || type.binaryType == BinaryType::PrimitiveArray;
    // The primitive code is checked only for the two kinds that write it; other kinds may hold
    // anything there.
    if (primitive && !IsValuePrimitive(static_cast<std::uint8_t>(type.primitive))) {
        return Fail("a primitive member type is not a value type");
    }
    // EnsureLibrary skips empty names, so without this check the lookup in WriteTypeInfo would
    // throw.
    if (type.binaryType == BinaryType::Class && type.libraryName.empty()) {
        return Fail("a Class member type names no library");
    }
    return true;
}

bool Emitter::WriteTypeInfo(const MemberType& type) {
    switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            out.Byte(static_cast<std::uint8_t>(type.primitive));
            return true;
        case BinaryType::SystemClass:
            return Text(type.className);
        case BinaryType::Class:
            if (!Text(type.className)) {
                return false;
            }
            out.Int32(libraryIds.at(type.libraryName));
            return true;
        default:
            return true;
    }
}

// Returns true when nothing needs writing, which includes the empty name of a system class. It
// must be called between records, never after the head of the record that needs the library has
// begun.
bool Emitter::EnsureLibrary(const std::string& name) {
    if (name.empty() || libraryIds.contains(name)) {
        return true;
    }
    std::int32_t id = 0;
    if (!NewId(id)) {
        return false;
    }
    out.Record(RecordType::BinaryLibrary);
    out.Int32(id);
    libraryIds.emplace(name, id);
    return Text(name);
}

// Every library the class record will name must have appeared before it.
bool Emitter::EnsureLibraries(const ClassLayout& layout) {
    if (!EnsureLibrary(layout.libraryName)) {
        return false;
    }
    // Without member types the record names no library but its own.
    if (!layout.typed) {
        return true;
    }
    for (const MemberInfo& member : layout.members) {
        if (member.type.binaryType == BinaryType::Class &&
            !EnsureLibrary(member.type.libraryName)) {
            return false;
        }
    }
    return true;
}

// The order matters: WriteArrayHead reads lengths[0] and looks up library ids on the strength of
// CheckArray.
bool Emitter::WriteArray(const ArrayObject& array, std::int32_t id, std::size_t depth) {
    return CheckArray(array) && WriteArrayHead(array, id) && WriteItems(array, depth);
}

bool Emitter::CheckArray(const ArrayObject& array) {
    const std::size_t rank = array.lengths.size();
    // Shapes from SingleOffset upward carry one lower bound per dimension; the others must have
    // none.
    const bool offset = array.shape >= ArrayShape::SingleOffset;
    const bool single =
        array.shape == ArrayShape::Single || array.shape == ArrayShape::SingleOffset;
    if (array.shape > ArrayShape::RectangularOffset || rank < 1 || rank > MaxArrayRank ||
        (single && rank != 1) || array.lowerBounds.size() != (offset ? rank : 0)) {
        return Fail("an array's shape, rank and bounds do not agree");
    }
    // The product of the lengths, where a zero anywhere wins over an overflow before it.
    std::uint64_t count = 1;
    bool overflow = false;
    bool zero = false;
    for (std::size_t i = 0; i < rank; ++i) {
        const std::int32_t length = array.lengths[i];
        // The last index is lower bound + length - 1, worked out in 64 bits so that it cannot
        // wrap. A lower bound of 2147483647 passes with length 1 and is refused with length 2.
        if (length < 0 ||
            (offset && static_cast<std::int64_t>(array.lowerBounds[i]) + length - 1 > INT32_MAX)) {
            return Fail("an array has a negative length or an upper bound beyond 32 bits");
        }
        zero = zero || length == 0;
        // Dividing first detects a product beyond 64 bits before it wraps. `count` is then stale,
        // and the flag decides instead.
        if (length != 0 && count > UINT64_MAX / static_cast<std::uint64_t>(length)) {
            overflow = true;
        } else {
            count *= static_cast<std::uint64_t>(length);
        }
    }
    // Lengths 2 and 3 need six items. Lengths 2147483647, 2147483647, 2147483647 and 0 overflow at
    // the third, yet describe an empty array and pass with no items.
    if (zero ? !array.elements.empty() : (overflow || count != array.elements.size())) {
        return Fail("an array's lengths do not multiply to its number of items");
    }
    return CheckType(array.elementType);
}

// Only zero-based, one-dimensional arrays of primitives, Object or String have a compact record.
// All others are spelled out as BinaryArray with shape, rank, lengths, bounds and item type.
bool Emitter::WriteArrayHead(const ArrayObject& array, std::int32_t id) {
    const BinaryType itemType = array.elementType.binaryType;
    const bool plain = array.shape == ArrayShape::Single;
    if (plain && (itemType == BinaryType::Primitive || itemType == BinaryType::Object ||
                  itemType == BinaryType::String)) {
        out.Record(itemType == BinaryType::Primitive ? RecordType::ArraySinglePrimitive
                   : itemType == BinaryType::Object  ? RecordType::ArraySingleObject
                                                     : RecordType::ArraySingleString);
        out.Int32(id);
        out.Int32(array.lengths[0]);
        if (itemType == BinaryType::Primitive) {
            out.Byte(static_cast<std::uint8_t>(array.elementType.primitive));
        }
        return true;
    }
    // The library record has to precede the array record, so this comes before any byte of the
    // head.
    if (itemType == BinaryType::Class && !EnsureLibrary(array.elementType.libraryName)) {
        return false;
    }
    out.Record(RecordType::BinaryArray);
    out.Int32(id);
    out.Byte(static_cast<std::uint8_t>(array.shape));
    out.Int32(static_cast<std::int32_t>(array.lengths.size()));
    for (const std::int32_t length : array.lengths) {
        out.Int32(length);
    }
    // CheckArray has made sure that this is empty for shapes without offsets, so they write
    // nothing here.
    for (const std::int32_t bound : array.lowerBounds) {
        out.Int32(bound);
    }
    out.Byte(static_cast<std::uint8_t>(itemType));
    return WriteTypeInfo(array.elementType);
}

// Neighbouring nulls are joined into one record. For the items A, null, null, null, B the scan
// starts at i = 1, stops at end = 4, writes a run of 3 and goes on at B.
bool Emitter::WriteItems(const ArrayObject& array, std::size_t depth) {
    const std::vector<Value>& items = array.elements;
    for (std::size_t i = 0; i < items.size();) {
        // Primitive items are never folded into a null run, as they stand in the array without
        // records of their own.
        if (array.elementType.binaryType == BinaryType::Primitive || !items[i].IsNull()) {
            if (!WriteSlot(array.elementType, items[i], depth)) {
                return false;
            }
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < items.size() && items[end].IsNull()) {
            ++end;
        }
        // The count field is a signed 32-bit number, so a longer run is split.
        for (std::size_t run = end - i; run > 0;) {
            const std::size_t chunk = std::min<std::size_t>(run, INT32_MAX);
            WriteNullRun(static_cast<std::int32_t>(chunk));
            run -= chunk;
        }
        i = end;
    }
    return true;
}

// `count` must be at least 1. One null takes one byte, 2 to 255 take two, and 256 or more take
// five.
void Emitter::WriteNullRun(std::int32_t count) {
    if (count == 1) {
        out.Record(RecordType::ObjectNull);
    } else if (count <= NullRunRecordLimit) {
        out.Record(RecordType::ObjectNullMultiple256);
        out.Byte(static_cast<std::uint8_t>(count));
    } else {
        out.Record(RecordType::ObjectNullMultiple);
        out.Int32(count);
    }
}

// The raw case comes before the null test: a raw slot has no record type in front, so an
// ObjectNull there would be read as data. WriteRaw refuses the null instead.
bool Emitter::WriteSlot(const MemberType& type, const Value& value, std::size_t depth) {
    const SlotRule rule = RuleFor(type);
    if (rule.kind == SlotKind::Raw) {
        return WriteRaw(type.primitive, value);
    }
    if (value.IsNull()) {
        out.Record(RecordType::ObjectNull);
        return true;
    }
    if (value.IsPrimitive()) {
        if (rule.kind != SlotKind::Any) {
            return Fail("a primitive stands where its declared type wants an object");
        }
        out.Record(RecordType::MemberPrimitiveTyped);
        out.Byte(static_cast<std::uint8_t>(value.Type()));
        return WriteRaw(value.Type(), value);
    }
    return WriteObjectSlot(rule, *value.AsObject(), depth);
}

// A value type is copied in place, a string is written in place at its first use, and anything
// else becomes a reference, with its own record following later from the queue.
bool Emitter::WriteObjectSlot(const SlotRule& rule, ObjectRef ref, std::size_t depth) {
    if (!graph.Contains(ref)) {
        return Fail("a value refers to object " + std::to_string(ref.index) +
                    ", which is not in the graph");
    }
    const Object& object = graph.Objects()[ref.index];
    if (!Admits(rule, object)) {
        return Fail("a value refers to an object that its declared type does not allow");
    }
    std::int32_t& id = ids[ref.index];
    const auto* instance = std::get_if<ClassObject>(&object);
    if (instance && instance->valueType) {
        std::int32_t copyId = 0;
        // This bounds the recursion through WriteClass and WriteSlot. A copy at depth 64 is still
        // written; one at depth 65 is refused.
        if (depth + 1 > MaxInlineDepth) {
            return Fail("value types nest deeper than 64 (does one contain itself?)");
        }
        // Every use takes a fresh id and leaves the object's entry in `ids` alone, since the
        // copies are separate instances.
        return NewId(copyId) && WriteClass(*instance, copyId, depth + 1);
    }
    // Zero means first mention. The id is fixed now, so the reference below can go out before the
    // object itself does.
    if (id == 0) {
        if (!NewId(id)) {
            return false;
        }
        if (const auto* text = std::get_if<StringObject>(&object)) {
            return WriteString(*text, id);
        }
        queue.push_back(ref.index);
    }
    out.Record(RecordType::MemberReference);
    out.Int32(id);
    return true;
}

// The type must match exactly: an Int32 value in an Int64 slot is refused, not widened.
bool Emitter::WriteRaw(PrimitiveType type, const Value& value) {
    if (!value.IsPrimitive() || value.Type() != type) {
        return Fail(std::string("a value does not match its declared type ") +
                    PrimitiveTypeName(type));
    }
    if (type == PrimitiveType::Char) {
        const char16_t unit = *value.AsChar();
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            return Fail("a Char is a lone surrogate, which UTF-8 cannot carry");
        }
        // The character goes out as one to three bytes with no length in front.
        std::string utf8;
        AppendUtf8(unit, utf8);
        for (const char c : utf8) {
            out.Byte(static_cast<std::uint8_t>(c));
        }
        return true;
    }
    if (type == PrimitiveType::Decimal) {
        const std::string_view text = *value.AsDecimalText();
        if (!IsDecimalText(text)) {
            return Fail("a Decimal's text is not [-]digits[.digits]");
        }
        // Text is not needed here, because IsDecimalText lets only ASCII through.
        out.String(text);
        return true;
    }
    out.Bits(FixedSize(type), value.Bits());
    return true;
}

WriteResult Emitter::Run() {
    WriteResult result;
    const ObjectRef root = graph.Root();
    if (!graph.Contains(root)) {
        result.error = "the graph's root is not one of its objects";
        return result;
    }
    // The header names the root, so its id must exist before the header is written.
    bool ok = NewId(ids[root.index]);
    out.Reserve(64 + 32 * graph.Size());  // about what a class instance takes
    out.Record(RecordType::SerializedStreamHeader);
    out.Int32(ids[root.index]);
    out.Int32(-1);  // header id: there are no remoting headers
    out.Int32(1);
    out.Int32(0);
    ok = ok && WriteTop(root.index);
    // WriteTop may add to the queue while it drains. The loop still ends, as no object is queued
    // twice.
    while (ok && !queue.empty()) {
        const std::uint32_t next = queue.front();
        queue.pop_front();
        ok = WriteTop(next);
    }
    if (!ok) {
        result.error = error;
        return result;
    }
    out.Record(RecordType::MessageEnd);
    result.ok = true;
    result.bytes = out.Take();
    return result;
}

}  // namespace

WriteResult WriteStream(const Graph& graph) {
    return Emitter(graph).Run();
}

}  // namespace nrbf
