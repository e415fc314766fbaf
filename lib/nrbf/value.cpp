/*
 * Builds values and reads them back, holding any fixed-size primitive in one 64-bit field beside
 * its type. The factories widen through an unsigned type of the same width, so unused high bits
 * are zero; the readers test the type through BitsIf and narrow again. Equality compares the raw
 * fields and so depends on that padding. Only a Decimal keeps its content elsewhere, in a shared
 * string.
 */
#include "lib/nrbf/value.h"

#include <bit>
#include <utility>

namespace nrbf {

Value Value::Boolean(bool value) {
    return {PrimitiveType::Boolean, value ? 1u : 0u};
}

Value Value::Byte(std::uint8_t value) {
    return {PrimitiveType::Byte, value};
}

// Passing through uint8_t prevents sign extension: -1 is stored as 0xFF, not as 64 set bits. The
// other signed factories do the same at their widths.
Value Value::SByte(std::int8_t value) {
    return {PrimitiveType::SByte, static_cast<std::uint8_t>(value)};
}

Value Value::Int16(std::int16_t value) {
    return {PrimitiveType::Int16, static_cast<std::uint16_t>(value)};
}

Value Value::UInt16(std::uint16_t value) {
    return {PrimitiveType::UInt16, value};
}

Value Value::Int32(std::int32_t value) {
    return {PrimitiveType::Int32, static_cast<std::uint32_t>(value)};
}

Value Value::UInt32(std::uint32_t value) {
    return {PrimitiveType::UInt32, value};
}

Value Value::Int64(std::int64_t value) {
    return {PrimitiveType::Int64, static_cast<std::uint64_t>(value)};
}

Value Value::UInt64(std::uint64_t value) {
    return {PrimitiveType::UInt64, value};
}

// Copies the bit pattern instead of converting the number, so NaN payloads and the sign of zero
// survive.
Value Value::Single(float value) {
    return {PrimitiveType::Single, std::bit_cast<std::uint32_t>(value)};
}

Value Value::Double(double value) {
    return {PrimitiveType::Double, std::bit_cast<std::uint64_t>(value)};
}

Value Value::Char(char16_t value) {
    return {PrimitiveType::Char, value};
}

// The string is immutable, so copies of the value can share it. `bits` stays 0 and plays no part
// in comparing decimals.
Value Value::Decimal(std::string text) {
    Value value(PrimitiveType::Decimal, 0);
    value.text = std::make_shared<const std::string>(std::move(text));
    return value;
}

Value Value::DateTime(std::uint64_t ticksAndKind) {
    return {PrimitiveType::DateTime, ticksAndKind};
}

Value Value::TimeSpan(std::int64_t ticks) {
    return {PrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks)};
}

Value Value::FromBits(PrimitiveType type, std::uint64_t bits) {
    const std::size_t size = FixedSize(type);
    // Bits beyond the type's size are dropped: a size of 2 gives the mask 0xFFFF. Size 8 is
    // handled apart because shifting by 64 is undefined.
    const std::uint64_t mask = size >= 8 ? ~0ull : (1ull << (8 * size)) - 1;
    // Any nonzero byte becomes 1, so a Boolean read as 2 equals Boolean(true).
    if (type == PrimitiveType::Boolean) {
        return Boolean((bits & mask) != 0);
    }
    return {type, bits & mask};
}

// The type stays Null, so BitsIf never mistakes an object's index for a number.
Value Value::Object(ObjectRef object) {
    Value value;
    value.kind = Kind::Object;
    value.bits = object.index;
    return value;
}

std::optional<std::uint8_t> Value::AsByte() const {
    const auto raw = BitsIf(PrimitiveType::Byte);
    return raw ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(*raw)) : std::nullopt;
}

// Narrowing restores the sign: 0xFF comes back as -1.
std::optional<std::int8_t> Value::AsSByte() const {
    const auto raw = BitsIf(PrimitiveType::SByte);
    return raw ? std::optional<std::int8_t>(static_cast<std::int8_t>(*raw)) : std::nullopt;
}

std::optional<std::int16_t> Value::AsInt16() const {
    const auto raw = BitsIf(PrimitiveType::Int16);
    return raw ? std::optional<std::int16_t>(static_cast<std::int16_t>(*raw)) : std::nullopt;
}

std::optional<std::uint16_t> Value::AsUInt16() const {
    const auto raw = BitsIf(PrimitiveType::UInt16);
    return raw ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(*raw)) : std::nullopt;
}

std::optional<std::uint32_t> Value::AsUInt32() const {
    const auto raw = BitsIf(PrimitiveType::UInt32);
    return raw ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*raw)) : std::nullopt;
}

std::optional<std::uint64_t> Value::AsUInt64() const {
    return BitsIf(PrimitiveType::UInt64);
}

std::optional<double> Value::AsDouble() const {
    const auto raw = BitsIf(PrimitiveType::Double);
    if (!raw) {
        return std::nullopt;
    }
    return std::bit_cast<double>(*raw);
}

std::optional<char16_t> Value::AsChar() const {
    const auto raw = BitsIf(PrimitiveType::Char);
    return raw ? std::optional<char16_t>(static_cast<char16_t>(*raw)) : std::nullopt;
}

// The view points into the shared string, so it is valid only while some Value still holds that
// string.
std::optional<std::string_view> Value::AsDecimalText() const {
    if (kind != Kind::Primitive || type != PrimitiveType::Decimal) {
        return std::nullopt;
    }
    // A Decimal made by FromBits has no string and reads as empty text.
    return text ? std::string_view(*text) : std::string_view();
}

std::optional<std::uint64_t> Value::AsDateTime() const {
    return BitsIf(PrimitiveType::DateTime);
}

std::optional<std::int64_t> Value::AsTimeSpan() const {
    const auto raw = BitsIf(PrimitiveType::TimeSpan);
    return raw ? std::optional<std::int64_t>(static_cast<std::int64_t>(*raw)) : std::nullopt;
}

bool Value::operator==(const Value& other) const {
    // Values sharing one string match without comparing characters, as do two with none; otherwise
    // both must have a string with the same content.
    const bool sameText = text == other.text || (text && other.text && *text == *other.text);
    return kind == other.kind && type == other.type && bits == other.bits && sameText;
}

}  // namespace nrbf
