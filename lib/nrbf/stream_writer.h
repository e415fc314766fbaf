// Writes a Graph as an [MS-NRBF] stream laid out as .NET's BinaryFormatter lays it out, so
// that .NET and Mono read it back as the same objects: the root first, then every other
// object in the order it is first referred to; strings where first used; value types
// (ClassObject::valueType) inline at every use; ClassWithId for each further instance of a
// layout; BinaryLibrary records just before their first use; null runs compressed.
// An object referenced from several places is written once. Graphs that no stream can
// express are refused: refs out of range, values that do not match their declared types,
// malformed text, array lengths that disagree with the items, value types nested deeper
// than 64 (so a value type that contains itself).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/nrbf/graph.h"

namespace nrbf {

struct [[nodiscard]] WriteResult {
    bool ok = false;
    std::vector<std::uint8_t> bytes;  // the whole stream, when ok
    std::string error;                // what was wrong with the graph; empty when ok
};

WriteResult WriteStream(const Graph& graph);

}  // namespace nrbf
