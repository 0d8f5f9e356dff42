#include "model/node_tree_dump.h"

#include <limits>

namespace vemu::model {

namespace {

std::string KindLabel(int kind, DumpForm form) {
  switch (kind) {
    case alOutPin:
      return "beg";
    case alInPin:
      return "end";
    case alWire:
      return "n-n";
    case alControl:
      if (form == DumpForm::Full) return "info";
      break;
    default:
      break;
  }
  return std::to_string(kind);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string NamePart(const TheNode& m) {
  if (m.IsJunction() || m.IsElement() || m.NodeType == ntSubCircuit) return Quoted(m.Name.str());
  if (m.IsText()) return Quoted(m.Value);
  if (m.NodeType == ntRoot) return " SubCircuit ";
  return " noname-" + m.Name.str();
}

class TreeWriter {
 public:
  TreeWriter(TheBaseOfGraf& graph, DumpForm form, const NodeTreeDumpHost& host, DumpLimit limit)
      : graph_(graph), form_(form), host_(host), limit_(limit) {}

  NodeTreeDump Write() {
    Add([this] {
      return std::string(form_ == DumpForm::Full ? "Position units in Memory"
                                                 : "\xC3\xF0\xE0\xF4 \xE2 \xEF\xE0\xEC\xFF\xF2\xE8");
    });
    graph_.Renumber();
    listed_.assign(static_cast<std::size_t>(graph_.NodeCount()) + 1, false);
    graph_.forEachNode([this](const TheNode* n) {
      if (n->Upper || !FirstVisit(n)) return;
      const std::string code = std::to_string(n->NodeType);
      const bool shown = Add([&] {
        return form_ == DumpForm::Full ? "SUBCIRCUIT (" + n->Name.str() + ") #" + code
                                       : "Start Tree " + n->Name.str() + " #" + code;
      });
      if (!shown) ++dump_.nodesLeftOut;
      WriteMembers(n);
    });
    return std::move(dump_);
  }

 private:
  // One container whose members are being listed; `indent` is its members'
  // (left empty once no more lines are made).
  struct Level {
    const TheNode* container;
    const TheLine* next;
    std::string indent;
  };

  // The indent of the members `depth` levels down: two blanks a level, up to
  // kDumpIndentLevels levels; deeper ones keep that indent and show their
  // depth as a number, so no line grows with the depth of the circuit.
  static std::string Indent(std::size_t depth) {
    if (depth <= kDumpIndentLevels) return std::string(2 * depth, ' ');
    return std::string(2 * kDumpIndentLevels, ' ') + "<" + std::to_string(depth) + "> ";
  }

  bool Full() const { return dump_.lines.size() >= limit_.lines || bytes_ >= limit_.bytes; }

  // Adds the line `make` gives while there is room for it; past the limit
  // the line is not made and the dump is marked cut.
  template <typename MakeLine>
  bool Add(MakeLine make) {
    if (Full()) {
      dump_.cut = true;
      return false;
    }
    dump_.lines.push_back(make());
    bytes_ += dump_.lines.back().size() + 1;
    return true;
  }

  // Marks `n` as listed; false when it was already (the numbers are fresh
  // from Renumber, so each node has its own place).
  bool FirstVisit(const TheNode* n) {
    const auto number = static_cast<std::size_t>(n->Number);
    if (n->Number <= 0 || number >= listed_.size() || listed_[number]) return false;
    listed_[number] = true;
    return true;
  }

  // The members of `top` and everything below them, without recursion.
  void WriteMembers(const TheNode* top) {
    std::vector<Level> stack{{top, top->FirstLine.get(), Full() ? std::string() : Indent(0)}};
    while (!stack.empty()) {
      Level& level = stack.back();
      while (level.next && level.next->Kind != alHaveItem) level.next = level.next->Next.get();
      if (!level.next) {
        const TheNode* closed = level.container;
        stack.pop_back();
        if (stack.empty()) break;
        Add([&] { return stack.back().indent + "}"; });
        WriteLinks(*closed, stack.back().indent);
        continue;
      }
      const TheNode* m = level.next->Node;
      level.next = level.next->Next.get();
      if (!m || !FirstVisit(m)) continue;
      if (!Add([&] { return level.indent + MemberLine(*m); })) ++dump_.nodesLeftOut;
      if (m->IsContainer()) {
        Add([&] { return level.indent + "{"; });
        std::string inner = Full() ? std::string() : Indent(stack.size());
        stack.push_back({m, m->FirstLine.get(), std::move(inner)});  // `level` may move here
      } else {
        WriteLinks(*m, level.indent);
      }
    }
  }

  std::string MemberLine(const TheNode& m) const {
    const std::string code = std::to_string(m.NodeType);
    if (form_ == DumpForm::Second) return "[" + std::to_string(m.Number) + "] " + NamePart(m) + " #" + code;
    std::string line = "[#" + std::to_string(m.Number) + "] " + NamePart(m);
    if (!m.Value.empty()) line += "V=(" + m.Value + ")";
    line += " T=" + code + "-" + host_.TypeDescription(m.NodeType).value_or(std::string());
    if (&m == graph_.CurrentNode) line += " <<<SELECT>>>";
    return line;
  }

  void WriteLinks(const TheNode& m, const std::string& indent) {
    m.forEachLine([&](const TheLine* l) {
      if (l->Kind == alHaveItem) return;
      Add([&] {
        const std::string target = l->Node ? l->Node->Describe() : std::string("NIL");
        const std::string arrow = " --(" + KindLabel(l->Kind, form_) + ")--> " + target;
        return form_ == DumpForm::Full ? indent + arrow : indent + " --- " + m.Describe() + arrow;
      });
    });
  }

  TheBaseOfGraf& graph_;
  DumpForm form_;
  const NodeTreeDumpHost& host_;
  DumpLimit limit_;
  std::size_t bytes_ = 0;  // of the lines made, a line break each
  // By node number: listed already (or left out).
  std::vector<bool> listed_;
  NodeTreeDump dump_;
};

}  // namespace

NodeTreeDump DumpNodeTree(TheBaseOfGraf& graph, DumpForm form, const NodeTreeDumpHost& host, DumpLimit limit) {
  return TreeWriter(graph, form, host, limit).Write();
}

std::vector<std::string> DumpNodeTree(TheBaseOfGraf& graph, DumpForm form, const NodeTreeDumpHost& host) {
  return DumpNodeTree(graph, form, host, DumpLimit{}).lines;
}

}  // namespace vemu::model
