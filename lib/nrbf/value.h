// One member value or array item of an [MS-NRBF] object graph: null, a primitive, or a
// reference to an object of the Graph. Primitives keep their exact bits (floats included)
// and a Decimal keeps the invariant text the stream carries, so nothing is lost in between.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lib/nrbf/object_ref.h"
#include "lib/nrbf/primitive_type.h"

namespace nrbf {

class Value {
public:
    // Null.
    Value() = default;

    static Value Boolean(bool value);
    static Value Byte(std::uint8_t value);
    static Value SByte(std::int8_t value);
    static Value Int16(std::int16_t value);
    static Value UInt16(std::uint16_t value);
    static Value Int32(std::int32_t value);
    static Value UInt32(std::uint32_t value);
    static Value Int64(std::int64_t value);
    static Value UInt64(std::uint64_t value);
    static Value Single(float value);
    static Value Double(double value);
    // One UTF-16 code unit; the writer refuses surrogates, which UTF-8 cannot carry alone.
    static Value Char(char16_t value);
    // A decimal as its invariant text: [-]digits[.digits]. The writer refuses other text.
    static Value Decimal(std::string text);
    // .NET's 64-bit DateTime: ticks in the low 62 bits, the kind in the top two.
    static Value DateTime(std::uint64_t ticksAndKind);
    static Value TimeSpan(std::int64_t ticks);
    // A fixed-size primitive from its bits [little-endian value, FixedSize(type) bytes used].
    static Value FromBits(PrimitiveType type, std::uint64_t bits);
    static Value Object(ObjectRef object);

    bool IsNull() const { return kind == Kind::Null; }
    bool IsPrimitive() const { return kind == Kind::Primitive; }
    bool IsObject() const { return kind == Kind::Object; }
    // The primitive's type [PrimitiveType::Null for null and for objects].
    PrimitiveType Type() const { return type; }
    // A fixed-size primitive's bits, a Char's code unit, an object's index; 0 for null.
    std::uint64_t Bits() const { return bits; }

    // The value when it is a primitive of exactly that type (or an object); nullopt otherwise.
    std::optional<bool> AsBoolean() const {
        const auto raw = BitsIf(PrimitiveType::Boolean);
        return raw ? std::optional<bool>(*raw != 0) : std::nullopt;
    }
    std::optional<std::uint8_t> AsByte() const;
    std::optional<std::int8_t> AsSByte() const;
    std::optional<std::int16_t> AsInt16() const;
    std::optional<std::uint16_t> AsUInt16() const;
    std::optional<std::int32_t> AsInt32() const {
        const auto raw = BitsIf(PrimitiveType::Int32);
        return raw ? std::optional<std::int32_t>(static_cast<std::int32_t>(*raw)) : std::nullopt;
    }
    std::optional<std::uint32_t> AsUInt32() const;
    std::optional<std::int64_t> AsInt64() const {
        const auto raw = BitsIf(PrimitiveType::Int64);
        return raw ? std::optional<std::int64_t>(static_cast<std::int64_t>(*raw)) : std::nullopt;
    }
    std::optional<std::uint64_t> AsUInt64() const;
    std::optional<float> AsSingle() const {
        const auto raw = BitsIf(PrimitiveType::Single);
        return raw ? std::optional<float>(std::bit_cast<float>(static_cast<std::uint32_t>(*raw)))
                   : std::nullopt;
    }
    std::optional<double> AsDouble() const;
    std::optional<char16_t> AsChar() const;
    std::optional<std::string_view> AsDecimalText() const;
    std::optional<std::uint64_t> AsDateTime() const;
    std::optional<std::int64_t> AsTimeSpan() const;
    std::optional<ObjectRef> AsObject() const {
        return kind == Kind::Object
                   ? std::optional<ObjectRef>(ObjectRef{static_cast<std::uint32_t>(bits)})
                   : std::nullopt;
    }

    // Exact: same kind, type, bits and text (so NaN equals the same NaN, 0.0 differs from -0.0).
    bool operator==(const Value& other) const;

private:
    enum class Kind : std::uint8_t { Null, Primitive, Object };

    Value(PrimitiveType type_, std::uint64_t bits_)
        : kind(Kind::Primitive), type(type_), bits(bits_) {}
    std::optional<std::uint64_t> BitsIf(PrimitiveType wanted) const {
        return kind == Kind::Primitive && type == wanted ? std::optional<std::uint64_t>(bits)
                                                         : std::nullopt;
    }

    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::Null;
    std::uint64_t bits = 0;
    // Decimal only. Shared and out of line, as decimals are rare and every other value stays small.
    std::shared_ptr<const std::string> text;
};

}  // namespace nrbf
