#include "catalogue/language_switch.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace vemu::catalogue {
namespace {

// What the language switch's error messages end in when it changed no file.
constexpr const char* kNothingSwitched = "; nothing was switched";

void ReportError(const std::string& text) {
  platform::dialogs().messageBox(std::string(), text, platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

// setup.sym patched for the language, read but not yet written.
struct PatchedSetupSym {
  PatchResult result = PatchResult::NoFile;
  std::string path;
  std::string before;  // its bytes as read
  std::vector<std::string> lines;
};

// Reads setup.sym and patches its lines; a missing or unreadable file is
// reported here.
PatchedSetupSym ReadPatchedSetupSym(bool russian) {
  PatchedSetupSym sym;
  sym.path = platform::programFolder() + "setup.sym";
  if (!platform::fileExists(sym.path)) {
    platform::dialogs().messageBox(std::string(), "Cannot find " + sym.path, platform::MsgButtons::Ok,
                                   platform::MsgIcon::Information);
    return sym;
  }
  std::string reason;
  auto bytes = platform::readFileBytes(sym.path, platform::kSettingsReadLimit, &reason);
  if (!bytes) {
    ReportError(platform::withSizeReason("Cannot read file " + sym.path, reason));
    sym.result = PatchResult::Failed;
    return sym;
  }
  sym.before = std::move(*bytes);
  sym.lines = PatchSetupSymLines(platform::splitLines(sym.before), russian);
  sym.result = PatchResult::Patched;
  return sym;
}

// A file the language switch replaces: what it is to hold, and what it held
// (nothing when it did not exist).
struct Replacement {
  std::string path;
  std::string bytes;
  std::optional<std::string> before;
};

std::string WithCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

bool Replace(const std::string& path, std::string bytes, std::string& error) {
  platform::SafeFileWriter writer(path);
  writer.write(std::move(bytes));
  if (writer.commit()) return true;
  error = writer.error();
  return false;
}

// Removes a file that a write made where nothing was: where a link (one
// that led nowhere) names it, the file it now leads to, so the link stays.
bool RemoveMade(const std::string& path, std::string& error) {
  std::error_code failed;
  const auto made = std::filesystem::canonical(path, failed);
  if (!failed && std::filesystem::remove(made, failed)) return true;
  error = "Cannot delete file " + path + ": " + failed.message();
  return false;
}

// Puts back what the first `count` files held, through the writer too (a
// file that did not exist is removed); empty when all are back, else why
// the first that could not be was not.
std::string PutBack(const std::vector<Replacement>& files, std::size_t count) {
  std::string first;
  for (std::size_t i = 0; i < count; ++i) {
    const Replacement& file = files[i];
    std::string error;
    if (file.before ? Replace(file.path, *file.before, error) : RemoveMade(file.path, error)) continue;
    if (first.empty()) first = error;
  }
  return first;
}

// Replaces every file or none: each is checked before any is written, and
// when a write still fails those written before it are put back. False
// when nothing was replaced: `error` says why, and that nothing was
// switched.
bool ReplaceAllOrNone(std::vector<Replacement>& files, std::string& error) {
  for (const Replacement& file : files) {
    error = platform::replaceRefusal(file.path);
    if (!error.empty()) {
      error += kNothingSwitched;
      return false;
    }
  }
  for (Replacement& file : files) {
    if (file.before || !platform::fileExists(file.path)) continue;
    std::string reason;
    file.before = platform::readFileBytes(file.path, platform::kSettingsReadLimit, &reason);
    if (!file.before) {
      error = platform::withSizeReason("Cannot read file " + file.path, reason) + kNothingSwitched;
      return false;
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (Replace(files[i].path, files[i].bytes, error)) continue;
    const std::string notBack = PutBack(files, i);
    error += notBack.empty() ? std::string(kNothingSwitched) : "; " + notBack;
    return false;
  }
  return true;
}

}  // namespace

LanguagePack LanguagePackOfTag(int tag) {
  switch (tag) {
    case 1: return {"L1r.txt", "L2r.txt", true};
    case 2: return {"L1e.txt", "L2e.txt", false};
    case 3: return {"L1p.txt", "L2p.txt", false};
    default: return {"L1g.txt", "L2g.txt", false};
  }
}

std::vector<std::string> PatchSetupSymLines(const std::vector<std::string>& lines, bool russian) {
  std::vector<std::string> out;
  out.reserve(lines.size() + 1);
  std::size_t i = 0;
  for (; i < lines.size(); ++i) {
    out.push_back(lines[i]);
    if (lines[i] == kSetupSymMarker) break;
  }
  if (i == lines.size()) return out;  // no marker: unchanged
  out.emplace_back(russian ? "0" : "1");
  // The line after the marker is replaced; the rest follows as it is.
  for (i += 2; i < lines.size(); ++i) out.push_back(lines[i]);
  return out;
}

PatchResult PatchSetupSym(bool russian) {
  const PatchedSetupSym sym = ReadPatchedSetupSym(russian);
  if (sym.result != PatchResult::Patched) return sym.result;
  std::string error;
  if (!platform::writeLines(sym.path, sym.lines, &error)) {
    ReportError(error);
    return PatchResult::Failed;
  }
  return PatchResult::Patched;
}

SwitchResult SwitchLanguage(int tag, MessageList& messages) {
  const LanguagePack pack = LanguagePackOfTag(tag);
  PatchedSetupSym sym = ReadPatchedSetupSym(pack.russian);
  if (sym.result == PatchResult::Failed) return SwitchResult::Failed;
  std::vector<Replacement> files;
  if (sym.result == PatchResult::Patched) files.push_back({sym.path, WithCrLf(sym.lines), std::move(sym.before)});

  const std::string folder = platform::imagesFolder();
  const std::string m = folder + "language1.txt";
  const std::string c = folder + "language2.txt";
  const std::string p1 = folder + pack.messageFile;
  const std::string p2 = folder + pack.captionsFile;
  std::string error;
  if (!platform::fileExists(p1) || !platform::fileExists(p2)) {
    // setup.sym is patched all the same.
    if (!ReplaceAllOrNone(files, error)) {
      ReportError(error);
      return SwitchResult::Failed;
    }
    platform::dialogs().showMessage(GetMsg(0) + " " + p1 + " or " + p2);
    return SwitchResult::PackMissing;
  }
  // setup.sym and both language files change together or not at all.
  for (const auto& [pathOfPack, target] : {std::pair{p1, m}, std::pair{p2, c}}) {
    std::string reason;
    auto bytes = platform::readFileBytes(pathOfPack, platform::kSettingsReadLimit, &reason);
    if (!bytes) {
      ReportError(platform::withSizeReason("Cannot read file " + pathOfPack, reason) + kNothingSwitched);
      return SwitchResult::Failed;
    }
    files.push_back({target, std::move(*bytes), std::nullopt});
  }
  if (!ReplaceAllOrNone(files, error)) {
    ReportError(error);
    return SwitchResult::Failed;
  }
  std::string reason;
  auto loaded = LoadMessageFile(m, &reason);
  if (!loaded) {
    ReportError(platform::withSizeReason("Cannot read file " + m, reason));
    return SwitchResult::Failed;
  }
  messages = std::move(*loaded);
  return SwitchResult::Switched;
}

}  // namespace vemu::catalogue
