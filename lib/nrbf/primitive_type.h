// The primitive types of an [MS-NRBF] stream (its PrimitiveTypeEnumeration), under their
// codes on the wire, and what the reader and writer need to know about each.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nrbf {

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Whether `code` is a primitive that a value can have (every code above but Null and String).
bool IsValuePrimitive(std::uint8_t code);
// Bytes one value takes on the wire [1, 2, 4 or 8]; 0 for Char and Decimal, whose size varies.
std::size_t FixedSize(PrimitiveType type);
// The type's name as the format spells it ("Int32"), for messages.
const char* PrimitiveTypeName(PrimitiveType type);

}  // namespace nrbf
