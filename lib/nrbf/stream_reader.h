// Reads an [MS-NRBF] stream (what .NET's BinaryFormatter writes) into a Graph.
//
// Accepts every record of an object-graph stream: the class records with or without member
// types, ClassWithId, BinaryLibrary anywhere a record may stand, strings, all four array
// records with every shape, boxed primitives, null runs, references forward and backward,
// shared objects and cycles. Refuses anything else with a message and the byte offset where
// it went wrong: unknown or misplaced records, bad codes, ids defined twice or never
// defined, references to objects of the wrong kind, malformed text, truncation, bytes after
// the end. Remoting records (MethodCall, MethodReturn) are refused as unsupported.
// It never reads out of bounds, recursion is bounded by maxDepth, and memory by the input
// size and maxElements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "lib/nrbf/graph.h"

namespace nrbf {

struct ReadLimits {
    std::size_t maxDepth = 64;           // records nested inside records
    std::size_t maxElements = 1u << 20;  // objects, members and array items in all [nulls count]
};

struct [[nodiscard]] ReadResult {
    bool ok = false;
    Graph graph;                  // the objects read, when ok
    std::string error;            // what was wrong, for a person; empty when ok
    std::size_t errorOffset = 0;  // byte offset of the fault
};

// Reads exactly one stream that fills `bytes` from first byte to last.
ReadResult ReadStream(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace nrbf
