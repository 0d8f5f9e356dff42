// The node tree as text lines, for the diagnostic memo: every node without an
// owner with its members, sub-circuits' members indented between braces, and
// each member's links other than membership. Lines are code page 1251 bytes.
// The indent stops growing at a fixed depth, so a deep chain of
// sub-circuits gives lines of bounded length.
#pragma once

#include <cstddef>
#include <optional>
#include <limits>
#include <string>
#include <vector>

#include "model/graph.h"

namespace vemu::model {

class NodeTreeDumpHost {
 public:
  virtual ~NodeTreeDumpHost() = default;
  // The description of a type code; none for a code the table does not have.
  virtual std::optional<std::string> TypeDescription(int code) const = 0;
};

// The full program's form: "SUBCIRCUIT (...)", "[#n] ", values, type texts and
// the current node's mark. The second build's: "Start Tree ", "[n] ", the type
// code only, link lines naming both ends.
enum class DumpForm { Full, Second };

// Members deeper than this many levels of sub-circuits are indented as deep
// as these and carry their depth as "<depth> " after the indent.
inline constexpr std::size_t kDumpIndentLevels = 64;

// How much of the dump is made: no line is made once either bound is reached
// (`bytes` counts each line with one line break).
struct DumpLimit {
  std::size_t lines = std::numeric_limits<std::size_t>::max();
  std::size_t bytes = std::numeric_limits<std::size_t>::max();
};

// The dump up to a number of lines.
struct NodeTreeDump {
  std::vector<std::string> lines;
  // The dump went on past the limit: lines were left out.
  bool cut = false;
  // The nodes whose own line was left out (each counted once).
  std::size_t nodesLeftOut = 0;
};

// Renumbers the graph 1..N first. Each node is listed once: a member reached
// again (a member listed twice, a damaged membership cycle) is left out.
// Once `limit` is reached no further line is made; the rest of
// the tree is only walked, to count the nodes left out.
NodeTreeDump DumpNodeTree(TheBaseOfGraf& graph, DumpForm form, const NodeTreeDumpHost& host, DumpLimit limit);
// The whole dump, however long.
std::vector<std::string> DumpNodeTree(TheBaseOfGraf& graph, DumpForm form, const NodeTreeDumpHost& host);

}  // namespace vemu::model
