// Replays decimal_reference.txt, thousands of operations with the results a real .NET
// runtime (Mono) gave for them; reference/DecimalReference.cs writes the file. Every result
// must match to the bit. Two differences from Mono are known and kept out of the file's
// comparisons: Mono parses "-0" as a positive zero where .NET Core (and Decimal) keeps the
// sign, so zeros from parsing are compared without it; and Mono converts a 64-bit magnitude
// of 2^63 or more to double with ties rounded up, one ulp from the correctly rounded double
// .NET Core and ToDouble give (none of the recorded cases lands on such a tie).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "lib/money/decimal.h"

namespace money {
namespace {

std::array<std::int32_t, 4> ReadBits(std::istream& in) {
    std::array<std::int32_t, 4> bits{};
    for (auto& word : bits)
        in >> word;
    return bits;
}

Decimal ReadDecimal(std::istream& in) {
    const auto value = Decimal::FromBits(ReadBits(in));
    EXPECT_TRUE(value.has_value());
    return value.value_or(Decimal());
}

std::string Bits(const std::optional<Decimal>& value) {
    if (!value)
        return "OVF";
    const auto b = value->GetBits();
    return std::to_string(b[0]) + " " + std::to_string(b[1]) + " " + std::to_string(b[2]) + " " +
           std::to_string(b[3]);
}

std::string Actual(const std::string& op, std::istream& in) {
    if (op == "add" || op == "sub" || op == "mul" || op == "div" || op == "cmp") {
        const Decimal a = ReadDecimal(in);
        const Decimal b = ReadDecimal(in);
        if (op == "add")
            return Bits(Decimal::TryAdd(a, b));
        if (op == "sub")
            return Bits(Decimal::TrySubtract(a, b));
        if (op == "mul")
            return Bits(Decimal::TryMultiply(a, b));
        if (op == "div")
            return b.IsZero() ? "DIV0" : Bits(Decimal::TryDivide(a, b));
        return std::to_string(Decimal::Compare(a, b));
    }
    if (op == "round") {
        const Decimal a = ReadDecimal(in);
        int places = 0;
        in >> places;
        return Bits(Decimal::Round(a, places)) + " " +
               Bits(Decimal::Round(a, places, MidpointRounding::AwayFromZero));
    }
    if (op == "whole") {
        const Decimal a = ReadDecimal(in);
        return Bits(Decimal::Truncate(a)) + " " + Bits(Decimal::Floor(a)) + " " +
               Bits(Decimal::Ceiling(a));
    }
    if (op == "text")
        return ReadDecimal(in).ToString();
    if (op == "double") {
        const double value = ReadDecimal(in).ToDouble();
        std::int64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return std::to_string(bits);
    }
    if (op == "float") {
        std::int32_t bits = 0;
        in >> bits;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return Bits(Decimal::TryFromFloat(value));
    }
    if (op == "fromdouble") {
        std::int64_t bits = 0;
        in >> bits;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return Bits(Decimal::TryFromDouble(value));
    }
    if (op == "parse") {
        std::string text;
        in >> text;
        const auto value = Decimal::Parse(text);
        if (!value)
            return "OVF or FMT";
        return Bits(value->IsZero() ? Decimal::Abs(*value) : *value);
    }
    return "unknown operation " + op;
}

TEST(DecimalReferenceTest, EveryOperationMatchesDotNet) {
    std::ifstream file(QUORVANE_DECIMAL_REFERENCE);
    ASSERT_TRUE(file) << "missing " << QUORVANE_DECIMAL_REFERENCE;

    int cases = 0;
    int failures = 0;
    std::string line;
    while (std::getline(file, line)) {
        const auto separator = line.find(" = ");
        ASSERT_NE(separator, std::string::npos) << line;
        std::istringstream in(line.substr(0, separator));
        std::string op;
        in >> op;
        std::string expected = line.substr(separator + 3);
        if (op == "parse" && (expected == "OVF" || expected == "FMT"))
            expected = "OVF or FMT";

        const std::string actual = Actual(op, in);
        ++cases;
        if (actual != expected && ++failures <= 20) {
            ADD_FAILURE() << line << "\n  gave " << actual;
        }
    }
    EXPECT_EQ(failures, 0);
    EXPECT_GT(cases, 2000);
}

}  // namespace
}  // namespace money
