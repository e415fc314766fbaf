/*
 * Turns a JSON text into path and value rows and builds the text back from them. Flattening walks
 * the parsed objects depth first and checks each resulting path; assembling splits the paths again
 * and nests the leaves. Both use the JSON type that keeps insertion order, so rows must stay in
 * their written order for keys to come back in place.
 */
#include "engine/online/node_tree.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using OrderedJson = nlohmann::ordered_json;

// At "u", {"a":{"b":1},"c":[2]} gives u/a/b with 1 and u/c with [2]; an array is not descended
// into.
void Flatten(const std::string& path, const OrderedJson& value, std::vector<NodeLeaf>& leaves) {
    if (value.is_null())
        return;
    if (value.is_object()) {
        for (const auto& [key, child] : value.items())
            Flatten(path.empty() ? key : path + "/" + key, child, leaves);
        return;
    }
    leaves.push_back({path, value.dump()});
}

std::vector<std::string_view> Segments(const std::string_view path) {
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    // A trailing slash yields an empty last segment ("a/" gives "a" and ""), while an empty path
    // yields none. The views point into the caller's text.
    while (start <= path.size() && !path.empty()) {
        const std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            segments.push_back(path.substr(start));
            break;
        }
        segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

}  // namespace

std::optional<std::vector<NodeLeaf>> FlattenJson(const std::string& path,
                                                 const std::string_view json, std::string& error) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    const OrderedJson value = OrderedJson::parse(json, nullptr, false);
    if (value.is_discarded()) {
        error = "The value is not valid JSON.";
        return std::nullopt;
    }
    std::vector<NodeLeaf> leaves;
    Flatten(path, value, leaves);
    for (const NodeLeaf& leaf : leaves) {
        for (const std::string_view segment : Segments(leaf.path)) {
            if (!IsValidPathSegment(segment)) {
                error = "The value holds a key that cannot be a path segment.";
                return std::nullopt;
            }
        }
    }
    return leaves;
}

std::string ValueJson(const DatabaseValue& value) {
    return std::visit([](const auto& v) { return OrderedJson(v).dump(); }, value);
}

std::string AssembleNode(const std::string_view path, const std::vector<NodeLeaf>& rows) {
    OrderedJson node;
    for (const NodeLeaf& row : rows) {
        OrderedJson leaf = OrderedJson::parse(row.json, nullptr, false);
        if (leaf.is_discarded())
            continue;
        if (row.path == path)
            return leaf.dump();
        // Every row must lie at or below path, or the cut would be wrong: under "a", "a/b/c" loses
        // two characters and leaves "b/c".
        std::string_view relative = row.path;
        relative.remove_prefix(path.empty() ? 0 : path.size() + 1);
        OrderedJson* at = &node;
        for (const std::string_view segment : Segments(relative)) {
            // A fresh node is null and becomes an object before it can take a key.
            if (!at->is_object())
                *at = OrderedJson::object();
            at = &(*at)[std::string(segment)];
        }
        *at = std::move(leaf);
    }
    return node.dump();
}

std::vector<std::string> AncestorPaths(const std::string_view path) {
    std::vector<std::string> ancestors;
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
         slash = path.find('/', slash + 1))
        ancestors.emplace_back(path.substr(0, slash));
    return ancestors;
}

std::string DescendantLow(const std::string_view path) {
    return std::string(path) + "/";
}

std::string DescendantHigh(const std::string_view path) {
    return std::string(path) + "0";
}

}  // namespace engine
