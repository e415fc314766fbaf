// Composite formatting: the format text is copied with "{{" and "}}" unescaped and each item
// "{index[,alignment][:format]}" replaced by its argument, written by the argument's own
// formatter and padded to the alignment. The grammar is .NET's (digits right after the
// brace, blanks allowed after the index and around the alignment, no brace inside an item
// format); anything outside it makes the whole format malformed.
#include "lib/text/format.h"

#include "lib/text/number_format.h"
#include "lib/text/time_format.h"
#include "lib/text/utf8.h"

namespace text {
namespace {

// .NET's limit on an item's index and alignment.
constexpr int ItemLimit = 1000000;

struct Item {
    std::size_t index = 0;
    int alignment = 0;  // > 0 pads on the left, < 0 on the right
    std::string_view format;
};

class ItemReader {
public:
    ItemReader(std::string_view text, std::size_t position) : text(text), position(position) {}

    // Reads the item after its opening brace; returns the position after its closing brace.
    std::optional<std::size_t> Read(Item& item) {
        const auto index = Number();
        if (!index)
            return std::nullopt;
        item.index = static_cast<std::size_t>(*index);
        SkipBlanks();

        if (Peek() == ',') {
            ++position;
            SkipBlanks();
            const bool left = Peek() == '-';
            if (left)
                ++position;
            const auto width = Number();
            if (!width)
                return std::nullopt;
            item.alignment = left ? -*width : *width;
            SkipBlanks();
        }

        if (Peek() == ':') {
            const std::size_t start = ++position;
            while (position < text.size() && text[position] != '}') {
                if (text[position] == '{')
                    return std::nullopt;
                ++position;
            }
            item.format = text.substr(start, position - start);
        }

        if (Peek() != '}')
            return std::nullopt;
        return position + 1;
    }

private:
    char Peek() const { return position < text.size() ? text[position] : '\0'; }
    void SkipBlanks() {
        while (Peek() == ' ')
            ++position;
    }
    std::optional<int> Number() {
        if (Peek() < '0' || Peek() > '9')
            return std::nullopt;
        int value = 0;
        while (Peek() >= '0' && Peek() <= '9') {
            value = value * 10 + (text[position++] - '0');
            if (value >= ItemLimit)
                return std::nullopt;
        }
        return value;
    }

    std::string_view text;
    std::size_t position;
};

void AppendAligned(std::string& out, const std::string& value, int alignment) {
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    const std::size_t length = CodePointCount(value);
    const std::size_t padding = width > length ? width - length : 0;
    if (alignment > 0)
        out.append(padding, ' ');
    out += value;
    if (alignment < 0)
        out.append(padding, ' ');
}

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

std::string FormatValue(const FormatArg& value, std::string_view itemFormat) {
    return std::visit(
        Overloaded{
            [](bool v) -> std::string { return v ? "True" : "False"; },
            [](char v) { return std::string(1, v); },
            [&](std::int32_t v) { return FormatNumber(std::int64_t{v}, itemFormat, true); },
            [&](std::int64_t v) { return FormatNumber(v, itemFormat); },
            [&](std::uint64_t v) { return FormatNumber(v, itemFormat); },
            [&](float v) { return FormatNumber(v, itemFormat); },
            [&](double v) { return FormatNumber(v, itemFormat); },
            [&](const money::Decimal& v) { return FormatNumber(v, itemFormat); },
            [](std::string_view v) { return std::string(v); },
            [&](TimeSpan v) { return FormatTimeSpan(v, itemFormat); },
            [&](const DateTime& v) { return FormatDateTime(v, itemFormat); },
        },
        value.Get());
}

std::optional<std::string> TryFormat(std::string_view format,
                                     std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if (c == '{' && !doubled) {
            Item item;
            const auto next = ItemReader(format, i + 1).Read(item);
            if (!next || item.index >= args.size())
                return std::nullopt;
            AppendAligned(out, FormatValue(args.begin()[item.index], item.format), item.alignment);
            i = *next;
        } else if (c == '{' || c == '}') {
            if (!doubled)
                return std::nullopt;  // a '}' that closes nothing
            out.push_back(c);
            i += 2;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
    auto text = TryFormat(format, args);
    return text ? std::move(*text) : std::string(format);
}

}  // namespace text
