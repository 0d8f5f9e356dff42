// The main window's netlist import: "CreateCircuitFromCir", the load of a
// netlist file and the build itself, through the netlist layer with the
// window as its host.
#include <QAction>
#include <QPlainTextEdit>
#include <QStringList>

#include "netlist/analysis_run.h"
#include "netlist/netlist_import_commands.h"
#include "netlist/windows/text_window.h"
#include "platform/qt/qt_text.h"
#include "platform/random_source.h"
#include "ui/paint_box.h"
#include "ui/tform1.h"

namespace netlist = vemu::netlist;
namespace platform = vemu::platform;
using vemu::model::TheNode;

namespace {

// Adapts the main window to the netlist import's host interface. Each override forwards to a
// window member. Overrides that read an optional control or window check it first and fall back to
// 0, a scale of 1.0, false, an empty hint, or doing nothing.
class Form1ImportHost final : public netlist::NetlistImportHost {
 public:
  explicit Form1ImportHost(TForm1& form) : form_(form) {}

  int PaintBoxWidth() const override { return form_.PaintBox1 ? form_.PaintBox1->width() : 0; }
  int PaintBoxHeight() const override { return form_.PaintBox1 ? form_.PaintBox1->height() : 0; }
  std::int32_t GridStep() const override { return form_.GridStep; }
  double ViewScale() const override { return form_.View ? form_.View->Scale : 1.0; }
  // Modified is stored as an int. Only marking the circuit modified notes an unsaved edit;
  // clearing the flag does not.
  void SetModified(bool modified) override {
    form_.Modified = modified ? 1 : 0;
    if (modified) form_.NoteUnsavedEdit();
  }
  bool DiagnosticsChecked() const override { return form_.CIR1 && form_.CIR1->isChecked(); }
  void ShowDiagnosticMemo() override {
    form_.Memo1->clear();
    form_.Memo1->setVisible(true);
  }
  // The lines arrive in code page 1251. They are joined with newlines and appended in one call, so
  // the memo receives the whole batch as a single block.
  void AddDiagnosticLines(const std::vector<std::string>& lines) override {
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) shown.push_back(platform::fromCp1251(line));
    form_.Memo1->appendPlainText(shown.join(QLatin1Char('\n')));
  }
  bool ConfirmDiscardUnsaved() override { return form_.ConfirmDiscardUnsaved(); }
  void EnableSave() override {
    if (form_.Save1) form_.Save1->setEnabled(true);
  }
  void SetCurrentNode(TheNode* node) override { form_.SetCurrentNode(node); }
  std::string ImportItemHint() const override {
    return form_.CreateFromCir1 ? platform::toUtf8(form_.CreateFromCir1->toolTip()) : std::string();
  }
  void NewCircuit() override { form_.StartNewCircuit(); }
  void SetCaption(const std::string& text) override { form_.SetCaption(text); }
  void ShowFileInTextWindow(const std::string& path, std::string_view cp1251) override {
    if (TForm6* text = form_.App().Form6) netlist::ShowFileText(*text, path, cp1251);
  }
  void KeepFileOfTextWindow(const std::string& path, std::string&& cp1251) override {
    if (TForm6* text = form_.App().Form6) text->KeepWholeText(path, std::move(cp1251));
  }
  void ComputeItemsRect() override { form_.ComputeItemsRect(); }
  void UpdateScrollBars() override { form_.UpdateScrollBars(); }
  void RefreshLevelWindows() override { form_.RefreshLevelWindows(); }

 private:
  TForm1& form_;
};

// Runs one import command on the window.
template <typename Command>
void WithImport(TForm1& form, Command command) {
  // A new host and command object are made for each command and live only for this call. The
  // command object is given the window's open-dialog filter index, initial folder and file name.
  Form1ImportHost host(form);
  netlist::NetlistImportCommands commands({*form.Graph, form.NodeTypes, host, platform::randomSource()},
                                          {form.OpenDialogFilterIndex, form.DialogInitialFolder,
                                           form.OpenDialogFileName});
  command(commands);
}

}  // namespace

// The second build has its own import, which adds the netlist to the shown level instead of
// running the full build's command.
void TForm1::CreateFromCir1Click() {
  if (Profile().kind == ProgramKind::Second) {
    SecondBuildCreateFromCir1Click();
    return;
  }
  WithImport(*this, [](netlist::NetlistImportCommands& c) { c.CreateFromCir1Click(); });
}

void TForm1::OpenNetlistAndBuild(const std::string& fileName) {
  WithImport(*this, [&](netlist::NetlistImportCommands& c) { c.OpenNetlistAndBuild(fileName); });
}

// Builds from whatever lines the text window's memo holds, or from no lines when there is no text
// window. The mode is cast straight to ImportLayout, so callers must pass one of that enum's
// values.
void TForm1::BuildFromNetlist(int mode) {
  TForm6* text = App().Form6;
  const std::vector<std::string> lines = text ? text->MemoLines() : std::vector<std::string>();
  Form1ImportHost host(*this);
  netlist::NetlistImport({*Graph, NodeTypes, host, platform::randomSource()})
      .BuildFromNetlist(lines, static_cast<netlist::ImportLayout>(mode));
}

// Only the import item's trigger is connected here; the other import entries are called directly.
void TForm1::ConnectImportControls() {
  connect(CreateFromCir1, &QAction::triggered, this, [this] { CreateFromCir1Click(); });
}
