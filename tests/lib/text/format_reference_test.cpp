// Replays format_reference.txt, thousands of values with the text a real .NET runtime
// (Mono) wrote for "{0:format}"; reference/FormatReference.cs writes the file.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/text/format.h"

namespace text {
namespace {

// Empty fields are kept, so n tabs give n + 1 fields: "a\t\tb" gives "a", "" and "b". The caller's
// check for four fields relies on this when a format is empty.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
        fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    return fields;
}

// Gives nullopt for an unknown kind or for decimal words that FromBits refuses; std::stoi and its
// relatives throw on text that is no number.
std::optional<FormatArg> ReadValue(const std::string& kind, const std::string& value) {
    std::istringstream in(value);
    if (kind == "int32")
        return FormatArg(std::stoi(value));
    if (kind == "int64")
        return FormatArg(static_cast<long long>(std::stoll(value)));
    if (kind == "double") {
        // The file holds the bit pattern as a signed integer, so no digits are lost in reading:
        // 4607182418800017408 is 1.0.
        const std::int64_t bits = std::stoll(value);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return FormatArg(d);
    }
    if (kind == "float") {
        // The 32-bit pattern works the same way: 1065353216 is 1.0f.
        const std::int32_t bits = std::stoi(value);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return FormatArg(f);
    }
    if (kind == "decimal") {
        std::array<std::int32_t, 4> bits{};
        for (auto& word : bits)
            in >> word;
        const auto d = money::Decimal::FromBits(bits);
        if (!d)
            return std::nullopt;
        return FormatArg(*d);
    }
    // The value counts ticks of 100 ns, so 750000000 becomes 75 s.
    if (kind == "timespan")
        return FormatArg(TimeSpan{static_cast<double>(std::stoll(value)) / 1e7});
    if (kind == "datetime") {
        DateTime d;
        in >> d.year >> d.month >> d.day >> d.hour >> d.minute >> d.second >> d.millisecond;
        return FormatArg(d);
    }
    return std::nullopt;
}

TEST(FormatReferenceTest, EveryValueIsWrittenAsDotNetWritesIt) {
    std::ifstream file(QUORVANE_FORMAT_REFERENCE);
    ASSERT_TRUE(file) << "missing " << QUORVANE_FORMAT_REFERENCE;

    int cases = 0;
    int failures = 0;
    std::string line;
    while (std::getline(file, line)) {
        const auto fields = SplitTabs(line);
        ASSERT_EQ(fields.size(), 4u) << line;
        const auto value = ReadValue(fields[0], fields[1]);
        ASSERT_TRUE(value.has_value()) << line;
        const std::string actual = Format("{0:" + fields[2] + "}", {*value});
        ++cases;
        // The count goes up on each mismatch, but only the first 20 are printed, so a broad
        // failure stays readable and is still counted in full.
        if (actual != fields[3] && ++failures <= 20) {
            ADD_FAILURE() << line << "\n  gave " << actual;
        }
    }
    EXPECT_EQ(failures, 0);
    // An empty or shortened file would otherwise pass without having compared anything.
    EXPECT_GT(cases, 2000);
}

}  // namespace
}  // namespace text
