// How a tree of JSON values is kept as rows of (path, value): every leaf (a number, a
// string, a boolean, an array) is one row at its full path, written in document order so
// that objects read back with their keys in the order they were written. An empty object
// or null is no row at all. Shared by the stores that keep rows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/online/realtime_database.h"

namespace engine {

struct NodeLeaf {
    std::string path;
    std::string json;  // the leaf's value as compact JSON text
};

// The leaves of a JSON text placed at path, or null with error set when it is not JSON.
std::optional<std::vector<NodeLeaf>> FlattenJson(const std::string& path, std::string_view json,
                                                 std::string& error);
// The JSON text of a value.
std::string ValueJson(const DatabaseValue& value);
// The node at path from the rows at or below it, given in the order they were written;
// "null" when there are none.
std::string AssembleNode(std::string_view path, const std::vector<NodeLeaf>& rows);
// The paths above path, nearest last ("a/b/c" gives "a", "a/b").
std::vector<std::string> AncestorPaths(std::string_view path);
// Rows strictly below path lie in [path + "/", path + "0"): '0' follows '/' in bytes.
std::string DescendantLow(std::string_view path);
std::string DescendantHigh(std::string_view path);

}  // namespace engine
