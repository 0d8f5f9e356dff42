/*
 * Builds the text window: a tool bar of seven stage buttons, a non-wrapping memo, a hidden button
 * and a context menu. It implements the analysis log on top of the memo. Log writes go through
 * AppendJoinedLines, which keeps the user-modified flag as it was and tracks one leading empty
 * line that the document itself cannot show. MemoLines reads the memo back as code page 1251
 * lines. ClearLog also forgets the parts noted in shown_, so notes always refer to the current
 * memo text. All tool buttons share one handler, which reads each button's Tag to decide which
 * later stages become available.
 */
#include "netlist/windows/text_window.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "catalogue/messages.h"
#include "catalogue/settings.h"
#include "files/file_commands.h"
#include "netlist/analysis_run.h"
#include "netlist/analysis_stages.h"
#include "netlist/windows/text_window_icons.h"
#include "netlist/windows/top_level_titles.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/qt/qt_text.h"
#include "platform/text_file.h"
#include "ui/tform1.h"

namespace platform = vemu::platform;

TForm6::TForm6(AppWindows& app, QWidget* parent) : QDialog(parent), app_(app) {
  setObjectName("Form6");
  setWindowTitle(QStringLiteral("Cir file"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setIconSize(QSize(32, 32));
  layout->addWidget(ToolBar1);
  ToolButton4 = AddToolButton("ToolButton4", vemu::netlist::kComputeCir, "Compute CIR", true);
  ToolButton1 = AddToolButton("ToolButton1", vemu::netlist::kLoadCir, "Load CIR-file", true);
  ToolButton5 = AddToolButton("ToolButton5", vemu::netlist::kComputeOut, "Comput OUT from CIR", false);
  ToolButton2 = AddToolButton("ToolButton2", vemu::netlist::kLoadOut, "Load OUT-file", true);
  ToolButton6 = AddToolButton("ToolButton6", vemu::netlist::kComputeClc, "Compute CLC from OUT", false);
  ToolButton3 = AddToolButton("ToolButton3", vemu::netlist::kLoadClc, "Load CLC-file", true);
  ToolButton7 = AddToolButton("ToolButton7", vemu::netlist::kLoadValues, "Load values to circuit", true);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(Memo1, 1);
  // Any change not made by AppendJoinedLines, such as a user edit, drops the remembered leading
  // empty line, because the document no longer matches it.
  connect(Memo1->document(), &QTextDocument::contentsChanged, this, [this] {
    if (!appending_) leadingEmptyLine_ = false;
  });

  Button1 = new QPushButton(QStringLiteral("Run Programms"), this);
  Button1->setObjectName("Button1");
  Button1->setVisible(false);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  CopytoClipboard1 = PopupMenu1->addAction(QStringLiteral("Copy to Clipboard"));
  CopytoClipboard1->setObjectName("CopytoClipboard1");
  connect(CopytoClipboard1, &QAction::triggered, this, [this] { CopytoClipboard1Click(); });
  SaveThisCIRfile1 = PopupMenu1->addAction(QStringLiteral("Save This CIR-file"));
  SaveThisCIRfile1->setObjectName("SaveThisCIRfile1");
  connect(SaveThisCIRfile1, &QAction::triggered, this, [this] { SaveThisCIRfile1Click(); });

  // The window sees the keys before its controls.
  installEventFilter(this);
  // The memo and its viewport are filtered too: key presses reach the focused memo and double
  // clicks reach its viewport, so the window's own filter would not see them.
  Memo1->installEventFilter(this);
  Memo1->viewport()->installEventFilter(this);
  app_.Form6 = this;
  FormCreate();
}

QToolButton* TForm6::AddToolButton(const char* name, int tag, const char* hint, bool enabled) {
  auto* button = new QToolButton(ToolBar1);
  button->setObjectName(name);
  // ToolButton1Click reads the Tag property to tell the buttons apart.
  button->setProperty("Tag", tag);
  button->setToolTip(QString::fromLatin1(hint));
  button->setIcon(TextWindowIcon(tag));
  button->setIconSize(QSize(32, 32));
  button->setEnabled(enabled);
  ToolBar1->addWidget(button);
  connect(button, &QToolButton::clicked, this, [this, button] { ToolButton1Click(button); });
  return button;
}

void TForm6::FormCreate() {
  // The window is placed 40 pixels below the main window's top-left corner when that window
  // exists; otherwise Qt's default position is kept.
  if (QWidget* main = app_.Form1) move(main->x(), main->y() + 40);
}

void TForm6::FormKeyPress(char key) {
  if (key == 27) hide();
}

bool TForm6::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && watched == Memo1->viewport()) {
    Memo1DblClick();
    // Returning false lets the memo still handle the double click itself.
    return false;
  }
  if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only Esc pressed in this window or one of its children is taken; returning true keeps the
    // memo from seeing it.
    if (widget && widget->window() == this && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      FormKeyPress(27);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TForm6::ToolButton1Click(QToolButton* sender) {
  if (!sender) return;
  const int tag = sender->property("Tag").toInt();
  // The window is hidden here and shown again at the end by ShowLog, which also raises and
  // activates it.
  hide();
  // Example: after Load CIR (kLoadCir) only the OUT computation is enabled, and after Load OUT
  // only the CLC computation; any other tag turns both off.
  ToolButton5->setEnabled(tag == vemu::netlist::kLoadCir || tag == vemu::netlist::kComputeCir);
  ToolButton6->setEnabled(tag == vemu::netlist::kLoadOut || tag == vemu::netlist::kComputeOut);
  // A netlist the user stopped is not offered to the analysis program.
  if (app_.Form1 && !app_.Form1->TextWindowStage(tag)) ToolButton5->setEnabled(false);
  setWindowTitle(sender->toolTip());
  ShowLog();
}

void TForm6::Memo1DblClick() {
  // A double click resets the tool bar: the four buttons that start from a file or from the
  // circuit are turned on, the two chained computations are turned off, and Load values is left as
  // it is.
  for (QToolButton* b : {ToolButton1, ToolButton2, ToolButton3, ToolButton4}) b->setEnabled(true);
  ToolButton5->setEnabled(false);
  ToolButton6->setEnabled(false);
}

bool TForm6::SaveMemoToFile(const std::string& path) { return vemu::netlist::SaveLogToFile(*this, path); }

void TForm6::SaveThisCIRfile1Click() {
  platform::FileDialogRequest request;
  request.filters = vemu::files::CircuitDialogFilters();
  request.filterIndex = vemu::files::kNetlistFilter;
  request.initialDir = platform::programFolder() + "FILES";
  if (app_.Form1) request.fileName = app_.Form1->SaveDialogFileName;
  const auto chosen = platform::dialogs().saveFile(request);
  if (!chosen) return;
  // The dialog does not say which filter was chosen at the end; a name of
  // the circuit filter is taken as the sign that it was not the netlist's,
  // so a circuit file is never overwritten with a netlist.
  const bool circuitName = chosen->size() >= 4 && chosen->compare(chosen->size() - 4, 4, ".dag") == 0;
  if (circuitName) {
    // The catalogue message numbered 30 is shown, followed by the chosen name after a carriage
    // return; nothing is saved.
    platform::dialogs().showMessage(vemu::catalogue::GetMsg(30) + "\r" + *chosen);
    return;
  }
  SaveMemoToFile(*chosen);
}

void TForm6::CopytoClipboard1Click() { Memo1->copy(); }

void TForm6::Button1Click() {
  ClearLog();
  // The memo is cleared first, so afterwards it holds only the titles.
  AppendLines(TopLevelWindowTitles());
}

std::vector<std::string> TForm6::MemoLines() const {
  std::vector<std::string> lines;
  const QTextDocument* doc = Memo1->document();
  // Example: AddText("") on an empty memo leaves the document empty, yet MemoLines returns one
  // empty line.
  if (doc->isEmpty()) {
    if (leadingEmptyLine_) lines.emplace_back();
    return lines;
  }
  lines.reserve(static_cast<std::size_t>(doc->blockCount()));
  // Each text block is one line, converted back to code page 1251 bytes.
  for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) lines.push_back(platform::toCp1251(b.text()));
  return lines;
}

void TForm6::SetMemoLines(const std::vector<std::string>& cp1251) {
  ClearLog();
  AddFileLines(cp1251);
}

void TForm6::AppendLines(const QStringList& lines) {
  if (!lines.isEmpty()) AppendJoinedLines(lines.join(QLatin1Char('\n')));
}

void TForm6::AppendJoinedLines(QString text) {
  appending_ = true;
  // The program's own lines leave the memo changed by the user or not, as it was.
  const bool changed = Memo1->document()->isModified();
  if (!Memo1->document()->isEmpty()) {
    // appendPlainText starts a new block, so the text begins on its own line.
    Memo1->appendPlainText(text);
  } else {
    // Worked: a pending empty line followed by "a" becomes "\na", which gives two lines and clears
    // the flag. A second empty text becomes "\n", which the document can show, so the flag clears
    // as well.
    if (leadingEmptyLine_) text.prepend(QLatin1Char('\n'));
    leadingEmptyLine_ = text.isEmpty();
    if (!text.isEmpty()) Memo1->setPlainText(text);
  }
  Memo1->document()->setModified(changed);
  appending_ = false;
}

void TForm6::ClearLog() {
  Memo1->clear();
  Memo1->document()->setModified(false);
  leadingEmptyLine_ = false;
  // Parts noted earlier refer to memo lines that are gone, so they are dropped together with the
  // text.
  shown_.Clear();
}

void TForm6::NoteShownInPart(const std::string& path, std::size_t shownLines) {
  // The memo's lines are read at the moment of the call, so the cut line must already be the
  // memo's last line.
  shown_.Note(path, shownLines, MemoLines());
}

bool TForm6::ChangedByUser() const { return Memo1->document()->isModified(); }

void TForm6::AddText(const std::string& utf8) { AppendLines({platform::fromUtf8(utf8)}); }

void TForm6::AddFileLines(const std::vector<std::string>& cp1251) {
  if (cp1251.empty()) return;
  // The lines joined and converted at once: a large file makes no text per line.
  std::size_t size = cp1251.size();
  for (const auto& line : cp1251) size += line.size();
  std::string joined;
  joined.reserve(size);
  for (const auto& line : cp1251) joined.append(line).push_back('\n');
  joined.pop_back();
  AddFileText(joined);
}

void TForm6::AddFileText(std::string_view cp1251) { AppendJoinedLines(platform::fromCp1251(cp1251)); }

void TForm6::SetLogCaption(const std::string& utf8) { setWindowTitle(platform::fromUtf8(utf8)); }

void TForm6::ShowLog() {
  show();
  raise();
  activateWindow();
}
