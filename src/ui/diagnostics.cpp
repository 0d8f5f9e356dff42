/*
 * Turns what the DiagnosticsHost reports into memo lines, with free functions that do the
 * formatting. Each Diagnostics command asks the host for its data (graph, type table, window
 * records, handles, tool-bar position), gives it to a formatter and hands the result back through
 * SetMemoLines or AddMemoLine. Text changes code page at the edges: the node tree dump works in
 * code page 1251, so type descriptions are converted to it on the way in and the dump's lines back
 * to UTF-8 on the way out.
 */
#include "ui/diagnostics.h"

#include <cstdio>
#include <utility>

#include "model/node_tree_dump.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"

namespace vemu::ui {

namespace {

// Supplies the node tree dump with each type code's description, taken from the type table and
// converted to code page 1251 because the dump works in that code page. A code below zero or at or
// past the table's size gets no description instead of reading outside the table.
class TypeTableDescriptions final : public model::NodeTreeDumpHost {
 public:
  explicit TypeTableDescriptions(const catalogue::NodeTypeTable& types) : types_(types) {}
  std::optional<std::string> TypeDescription(int code) const override {
    if (code < 0 || static_cast<std::size_t>(code) >= types_.size()) return std::nullopt;
    return platform::utf8ToCp1251(types_[static_cast<std::size_t>(code)].Uinfo);
  }

 private:
  const catalogue::NodeTypeTable& types_;
};

// A list of strings, each with an object beside it.
class StringList {
 public:
  // The new item's index is the size before the push, so the first item gets 0.
  int AddObject(std::string text, std::intptr_t object) {
    items_.emplace_back(std::move(text), object);
    return static_cast<int>(items_.size()) - 1;
  }
  // Uses at(), so an index that AddObject never returned throws std::out_of_range instead of
  // reading past the end.
  std::intptr_t Objects(int index) const { return items_.at(static_cast<std::size_t>(index)).second; }

 private:
  std::vector<std::pair<std::string, std::intptr_t>> items_;
};

}  // namespace

void Diagnostics::DumpNodeTree() {
  const TypeTableDescriptions types(host_.NodeTypes());
  // The second build's dump uses the Second form; every other build gets the Full form.
  const model::DumpForm form = host_.SecondBuild() ? model::DumpForm::Second : model::DumpForm::Full;
  // A memo's worth, as the text window shows a file: a circuit of a million
  // nodes is not listed in full, only counted.
  model::NodeTreeDump dump = model::DumpNodeTree(host_.Graph(), form, types,
                                                 {platform::kShownTextLines, platform::kShownTextBytes});
  // Converted in place before the cut line is added, because NodeTreeCutLine already returns
  // UTF-8.
  for (std::string& line : dump.lines) line = platform::cp1251ToUtf8(line);
  // The count given is the number of dump lines before the cut line is pushed, i.e. the lines
  // actually listed.
  if (dump.cut) dump.lines.push_back(NodeTreeCutLine(dump.lines.size(), dump.nodesLeftOut));
  host_.SetMemoLines(dump.lines);
}

void Diagnostics::ListAllComponents() { host_.SetMemoLines(ComponentListing(host_.Forms())); }

void Diagnostics::ListAllTypes() { host_.SetMemoLines(TypeListing(host_.NodeTypes())); }

void Diagnostics::ListWindowHandles() { host_.SetMemoLines(WindowHandleListing(host_.Handles())); }

void Diagnostics::ReportToolBarTop() {
  host_.AddMemoLine("ToolBarNewSaveLoad.Top=" + std::to_string(host_.FileToolBarTop()));
}

// The splitter follows the memo only in the full build; the second build shows or hides the memo
// alone.
void Diagnostics::ToggleMemo() { host_.ShowMemo(!host_.MemoVisible(), !host_.SecondBuild()); }

void Diagnostics::Debug() {
  // The repair runs first, so the caption check is the last thing Debug shows.
  host_.RepairSubCircuitLines();
  host_.SetCaption(StringListCheckCaption());
}

// Each form gives two header lines, then at most one line per component. Other components give
// none. For a label Label1 of class TLabel with text X on form Form1, the line is
// "(TLabel):Form1.Label1.Caption=X". A menu item's line has a space after the equals sign.
std::vector<std::string> ComponentListing(const std::vector<FormRecord>& forms) {
  std::vector<std::string> lines;
  for (const FormRecord& form : forms) {
    lines.push_back("*     " + form.name + ":" + form.className);
    lines.push_back("   Caption=" + form.caption);
    for (const ComponentRecord& c : form.components) {
      const std::string base = "(" + c.className + "):" + form.name + "." + c.name;
      switch (c.kind) {
        case ComponentKind::HintedControl:
          lines.push_back(base + ".Hint=" + c.text);
          break;
        case ComponentKind::Label:
          lines.push_back(base + ".Caption=" + c.text);
          break;
        case ComponentKind::MenuItem:
          lines.push_back(base + ".Caption= " + c.text);
          break;
        case ComponentKind::Other:
          break;
      }
    }
  }
  return lines;
}

std::string NodeTreeCutLine(std::size_t shownLines, std::size_t nodesLeftOut) {
  return "[only the first " + std::to_string(shownLines) + " lines are shown; " + std::to_string(nodesLeftOut) +
         " more nodes are not shown]";
}

std::vector<std::string> TypeListing(const catalogue::NodeTypeTable& types) {
  std::vector<std::string> lines;
  // The file name is converted from code page 1251, while the description is used as it stands
  // because it is already UTF-8. A type 0 gives "0: FILE,DESCRIPTION".
  for (std::size_t code = 0; code < types.size(); ++code)
    lines.push_back(std::to_string(code) + ": " + platform::cp1251ToUtf8(types[code].filename.str()) + "," +
                    types[code].Uinfo);
  return lines;
}

std::vector<std::string> WindowHandleListing(const WindowHandles& handles) {
  return {"Application.Handle= " + std::to_string(handles.application), "Application.Title= " + handles.title,
          "Form1.Handle= " + std::to_string(handles.form1), "Form1.Text= " + handles.caption};
}

std::string StringListCheckCaption() {
  StringList list;
  // 4660 is 0x1234, so the masks give 0x1200 and 0x34, which print as "a=1200 b=34". The largest
  // possible text is well within the 64-byte buffer.
  const int index = list.AddObject("", 4660);
  const auto value = static_cast<unsigned>(list.Objects(index));
  char text[64];
  std::snprintf(text, sizeof text, "L=%u a=%x b=%X", value, value & 0xFF00u, value & 0xFFu);
  return text;
}

}  // namespace vemu::ui
