/*
 * Handles the "create from netlist" menu command. After the unsaved-work question and the open
 * dialog, it reads the netlist file whole and replaces the circuit with a new empty one. The
 * file's text goes into the text window, the user picks a layout, and the circuit is built from
 * the full text when a layout was picked. The text window then gets the whole text either way.
 */
#include "netlist/netlist_import_commands.h"

#include <utility>

#include "catalogue/messages.h"
#include "files/file_commands.h"
#include "platform/dialogs.h"
#include "platform/text_file.h"

namespace vemu::netlist {

using catalogue::GetMsg;
using platform::MsgButtons;
using platform::MsgIcon;

std::vector<std::string> LayoutQuestionItems() {
  // The items' order matters: AskLayout turns the chosen index directly into an ImportLayout.
  return {"1 - кое как  (...)", "2 - кружком  (circle)", "3 - случайно (random)"};
}

void NetlistImportCommands::CreateFromCir1Click() {
  dialog_.filterIndex = files::kNetlistFilter;
  if (!c_.host.ConfirmDiscardUnsaved()) return;
  c_.host.EnableSave();
  c_.host.SetCurrentNode(nullptr);
  platform::FileDialogRequest request;
  request.title = c_.host.ImportItemHint();
  request.filters = files::CircuitDialogFilters();
  request.filterIndex = files::kNetlistFilter;
  request.initialDir = dialog_.initialDir;
  request.fileName = dialog_.fileName;
  if (const auto chosen = platform::dialogs().chooseOpenFile(request)) {
    // A file chosen under another filter is not imported; message 30 and the path are shown
    // instead.
    if (chosen->filterIndex == files::kNetlistFilter)
      OpenNetlistAndBuild(chosen->path);
    else
      platform::dialogs().showMessage(GetMsg(30) + "\r" + chosen->path);
  }
  // The circuit filter is put back after the dialog, whether a file was chosen or not.
  dialog_.filterIndex = files::kCircuitFilter;
}

void NetlistImportCommands::OpenNetlistAndBuild(const std::string& path) {
  std::string reason;
  auto bytes = platform::readFileBytes(path, platform::kCircuitReadLimit, &reason);
  // On a failed read nothing has been changed yet, so the current circuit stays.
  if (!bytes) {
    platform::dialogs().messageBox("Error", "Cannot read the file " + path + ":\r\n" + reason, MsgButtons::Ok,
                                   MsgIcon::Error);
    return;
  }
  c_.host.NewCircuit();
  c_.host.SetModified(false);
  c_.host.SetCaption(GetMsg(20) + path);
  c_.host.ShowFileInTextWindow(path, *bytes);
  const auto layout = AskLayout();
  if (layout) {
    // Built from the whole file, though the text window may show only its first part.
    NetlistImport(c_).BuildFromNetlist(std::string_view(*bytes), *layout);
    c_.host.ComputeItemsRect();
    c_.host.UpdateScrollBars();
  }  // else the empty circuit and the text stay
  // This comes after the build because the build reads a view of `bytes`, which the move empties.
  c_.host.KeepFileOfTextWindow(path, std::move(*bytes));
}

std::optional<ImportLayout> NetlistImportCommands::AskLayout() {
  platform::ChoiceRequest request;
  request.caption = "Information";
  request.text = "Test";
  request.items = LayoutQuestionItems();
  request.initial = static_cast<int>(ImportLayout::Circle);
  request.width = 210;
  const auto chosen = platform::dialogs().chooseItem(request);
  // Cancelling, or an index outside the items, gives no layout, so nothing is built.
  if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(request.items.size())) return std::nullopt;
  return static_cast<ImportLayout>(*chosen);
}

}  // namespace vemu::netlist
