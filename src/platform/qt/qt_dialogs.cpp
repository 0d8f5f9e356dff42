/*
 * Implements the program's dialog interface with modal Qt windows: message boxes, a text prompt,
 * open and save file choosers, a colour picker, a line editor and a list choice. Each dialog gets
 * its owner from owner(), which takes the window OpeningWindow finds and falls back to the main
 * window given at construction. Every method first checks answerWithoutShowing_; once
 * AnswerWithoutShowing sets it, no dialog is shown and the declining answer or nullopt comes back
 * at once. File filters go to Qt as one ";;"-joined string built by filterString, and
 * filterIndexOf turns the entry the dialog reports back into a 1-based index.
 */
#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/qt/qt_text.h"

namespace vemu::platform {
namespace {

// Each (description, patterns) pair becomes "description (patterns)" with semicolons turned to
// spaces, so {"Text files", "*.txt;*.log"} gives "Text files (*.txt *.log)". The entry at 1-based
// position request.filterIndex is written to *selected; when no position matches, *selected is
// left as it was.
QString filterString(const FileDialogRequest& request, QString* selected) {
  QStringList parts;
  int index = 1;
  for (const auto& [description, patterns] : request.filters) {
    QString pattern = fromUtf8(patterns);
    pattern.replace(';', ' ');
    QString entry = fromUtf8(description) + " (" + pattern + ")";
    if (index == request.filterIndex) *selected = entry;
    parts << entry;
    ++index;
  }
  return parts.join(";;");
}

// The index (from 1) of the filter entry the dialog reports as chosen; the
// offered one when the entry is not among them.
int filterIndexOf(const FileDialogRequest& request, const QString& selected) {
  QString unused;
  // The entries are rebuilt by the same function, so the comparison is against exactly the strings
  // the dialog was offered.
  const QStringList entries = filterString(request, &unused).split(";;");
  const qsizetype found = entries.indexOf(selected);
  // A match at list position 2 gives index 3.
  return found < 0 ? request.filterIndex : static_cast<int>(found) + 1;
}

// Texts break their lines with CR, LF or both; the screen wants LF alone.
QString screenText(const std::string& text) {
  QString result = fromUtf8(text);
  // CRLF is replaced before lone CR so that the pair becomes one LF, not two: "a\r\nb\rc" becomes
  // "a\nb\nc".
  result.replace("\r\n", "\n");
  result.replace("\n\r", "\n");
  result.replace('\r', '\n');
  return result;
}

QString startPath(const FileDialogRequest& request) {
  // A name with its folder (a file loaded or saved before) starts there.
  if (request.initialDir.empty() || request.fileName.rfind('/', 0) == 0) return fromUtf8(request.fileName);
  QString dir = fromUtf8(request.initialDir);
  if (request.fileName.empty()) return dir;
  return dir + "/" + fromUtf8(request.fileName);
}

// The answer of a box closed without a choice: Cancel, else the one
// button that declines (No, Abort), else OK.
MsgResult DecliningAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return MsgResult::Ok;
    case MsgButtons::YesNo: return MsgResult::No;
    case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel: break;
  }
  // OkCancel and YesNoCancel both fall through to Cancel.
  return MsgResult::Cancel;
}

}  // namespace

QWidget* OpeningWindow() {
  // A modal window wins even when another window is the active one.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  QWidget* active = QApplication::activeWindow();
  // A menu or a hint is no window a dialog could belong to.
  if (active && (active->windowType() == Qt::Popup || active->windowType() == Qt::ToolTip)) return nullptr;
  return active;
}

void BelongToOpeningModal(QDialog& dialog) {
  QWidget* modal = QApplication::activeModalWidget();
  // Only a dialog without a parent, opened while some other modal window is active, is changed; a
  // dialog with a parent keeps that one.
  if (!modal || modal == &dialog || dialog.parentWidget()) return;
  dialog.winId();  // makes the window, so that its owner can be set
  if (QWindow* window = dialog.windowHandle()) window->setTransientParent(modal->windowHandle());
}

QWidget* QtDialogs::owner() const {
  QWidget* opening = OpeningWindow();
  return opening ? opening : parent_;
}

void QtDialogs::AnswerWithoutShowing() {
  // Set before the loops are closed, so any dialog asked for while they unwind, and every later
  // one, answers at once.
  answerWithoutShowing_ = true;
  // Each open dialog's loop returns; the innermost answers first.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Only visible modal top-level windows are touched: a QDialog is rejected so its exec returns,
    // any other such window is closed.
    if (!window->isVisible() || !window->isModal()) continue;
    if (auto* dialog = qobject_cast<QDialog*>(window))
      dialog->reject();
    else
      window->close();
  }
}

MsgResult QtDialogs::messageBox(const std::string& caption, const std::string& text,
                                MsgButtons buttons, MsgIcon icon) {
  if (answerWithoutShowing_) return DecliningAnswer(buttons);
  QMessageBox box(owner());
  box.setWindowTitle(caption.empty() ? QStringLiteral("Vemu") : fromUtf8(caption));
  box.setText(screenText(text));
  switch (icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Confirmation: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
  }
  switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case MsgButtons::AbortRetryIgnore:
      box.setStandardButtons(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
      break;
  }
  const int chosen = box.exec();
  // Read again after exec: when AnswerWithoutShowing closed this box while it was open, the
  // declining answer is returned, as for a box that was never shown.
  if (answerWithoutShowing_) return DecliningAnswer(buttons);
  switch (chosen) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    // Any other result counts as Cancel.
    default: return MsgResult::Cancel;
  }
}

std::optional<std::string> QtDialogs::inputQuery(const std::string& caption,
                                                 const std::string& prompt,
                                                 const std::string& initial) {
  if (answerWithoutShowing_) return std::nullopt;
  bool ok = false;
  QString text = QInputDialog::getText(owner(), fromUtf8(caption), fromUtf8(prompt),
                                       QLineEdit::Normal, fromUtf8(initial), &ok);
  // ok is false when the prompt is cancelled; an accepted empty text comes back as an empty
  // string, not nullopt.
  if (!ok) return std::nullopt;
  return toUtf8(text);
}

std::optional<ChosenFile> QtDialogs::chooseOpenFile(const FileDialogRequest& request) {
  if (answerWithoutShowing_) return std::nullopt;
  QString selected;
  const QString filter = filterString(request, &selected);
  // `selected` goes in as the preselected filter and comes back holding the one the user left
  // chosen.
  const QString file = QFileDialog::getOpenFileName(owner(), fromUtf8(request.title), startPath(request),
                                                    filter, &selected);
  // An empty name means the dialog was cancelled.
  if (file.isEmpty()) return std::nullopt;
  return ChosenFile{toUtf8(file), filterIndexOf(request, selected)};
}

std::optional<ChosenFile> QtDialogs::chooseSaveFile(const FileDialogRequest& request) {
  if (answerWithoutShowing_) return std::nullopt;
  QString selected;
  const QString filter = filterString(request, &selected);
  QFileDialog::Options options;
  // Qt asks before overwriting unless this option is set, so the request's flag only ever turns
  // the question off.
  if (!request.confirmOverwrite) options |= QFileDialog::DontConfirmOverwrite;
  const QString file = QFileDialog::getSaveFileName(owner(), fromUtf8(request.title), startPath(request),
                                                    filter, &selected, options);
  if (file.isEmpty()) return std::nullopt;
  return ChosenFile{toUtf8(file), filterIndexOf(request, selected)};
}

// The same dialog as chooseOpenFile, with the chosen filter dropped.
std::optional<std::string> QtDialogs::openFile(const FileDialogRequest& request) {
  auto chosen = chooseOpenFile(request);
  if (!chosen) return std::nullopt;
  return std::move(chosen->path);
}

std::optional<std::string> QtDialogs::saveFile(const FileDialogRequest& request) {
  auto chosen = chooseSaveFile(request);
  if (!chosen) return std::nullopt;
  return std::move(chosen->path);
}

std::optional<std::uint32_t> QtDialogs::chooseColor(std::uint32_t initial) {
  if (answerWithoutShowing_) return std::nullopt;
  QColor chosen = QColorDialog::getColor(colorFromRef(initial), owner());
  // An invalid colour means the picker was cancelled.
  if (!chosen.isValid()) return std::nullopt;
  return colorToRef(chosen);
}

std::optional<std::vector<std::string>> QtDialogs::editText(const TextEditRequest& request) {
  if (answerWithoutShowing_) return std::nullopt;
  QDialog dialog(owner());
  dialog.setWindowTitle(fromUtf8(request.caption));
  dialog.resize(request.width, request.height);
  // The layout and widgets are children of the dialog on the stack, so they go with it when the
  // function returns; the memo is read before that.
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(screenText(request.text), &dialog));
  auto* memo = new QPlainTextEdit(&dialog);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QStringList lines;
  for (const auto& line : request.lines) lines << fromUtf8(line);
  // Lines are joined with '\n' here and split on '\n' below, so unchanged text comes back as the
  // same lines; an empty request.lines comes back as one empty line, since splitting an empty text
  // yields one element.
  memo->setPlainText(lines.join('\n'));
  layout->addWidget(memo);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  std::vector<std::string> result;
  for (const QString& line : memo->toPlainText().split('\n')) result.push_back(toUtf8(line));
  return result;
}

std::optional<int> QtDialogs::chooseItem(const ChoiceRequest& request) {
  if (answerWithoutShowing_) return std::nullopt;
  QDialog dialog(owner());
  dialog.setWindowTitle(fromUtf8(request.caption));
  dialog.setMinimumWidth(request.width);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(screenText(request.text), &dialog));
  auto* list = new QComboBox(&dialog);
  for (const auto& item : request.items) list->addItem(fromUtf8(item));
  list->setCurrentIndex(request.initial);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The 0-based index of the chosen item, or -1 when the list has no items.
  return list->currentIndex();
}

}  // namespace vemu::platform
