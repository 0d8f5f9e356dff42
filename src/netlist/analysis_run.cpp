/*
 * Carries out one analysis run: the memo is saved as "cir" in the program folder, the old "clc"
 * and "out" results are deleted, and the batch file picked by the settings is started and waited
 * for. The same file also appends a file's text to the memo, capped by a byte bound and a line
 * bound, with a closing line when the text was cut. A file shown in part is noted with the memo,
 * and its whole text is kept where it can be read. SaveLogToFile then writes that whole text in
 * place of the shown part, or refuses the save.
 */
#include "netlist/analysis_run.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "catalogue/messages.h"
#include "catalogue/settings.h"
#include "platform/dialogs.h"
#include "platform/process_wait.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace vemu::netlist {
namespace {

namespace platform = vemu::platform;

void ReportError(const std::string& caption, const std::string& text) {
  platform::dialogs().messageBox(caption, text, platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Removes an old result file; false (reported) when it is there and stays.
bool RemoveOldResult(const std::string& path) {
  // A file that is not there (ENOENT) counts as removed, just like a successful unlink; errno is
  // read straight after the failed call, so strerror reports that failure.
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  ReportError("Run", "Cannot delete the old result file " + path + ": " + std::strerror(errno));
  return false;
}

}  // namespace

std::string BatchFileName(int computationType) {
  // Index 2 gives "bat3.bat"; -1 or 7 are first turned into 0 and give "bat1.bat".
  if (computationType < 0 || computationType > 3) computationType = 0;
  return "bat" + std::to_string(computationType + 1) + ".bat";
}

RunOutcome RunProgramAndWait(const std::string& program, const std::string& parameter,
                             platform::ProcessWait& wait, platform::ChildOutput output) {
  std::vector<std::string> arguments;
  // An empty parameter passes no argument at all, not an empty one.
  if (!parameter.empty()) arguments.push_back(parameter);
  std::string error;
  const auto plan = platform::PlanLaunch(program, arguments, error);
  // Start is tried only when PlanLaunch gave a plan; a failure in either step leaves its reason in
  // `error`. The working folder is the program's path up to and including its last '/', or empty
  // when there is none.
  auto process = plan ? platform::ChildProcess::Start(*plan, FolderOf(program), error, output) : std::nullopt;
  if (!process) {
    ReportError("Run", "Cannot start " + program + ": " + error);
    return RunOutcome::NotStarted;
  }
  // A wait that returns false means the user stopped the program.
  return wait.WaitFor(*process, program) ? RunOutcome::Finished : RunOutcome::Cancelled;
}

std::string ShortenedFileLine(const std::string& path, std::size_t shownLines) {
  if (shownLines > 0) return "[only the first " + std::to_string(shownLines) + " lines of " + path + " are shown]";
  // A count of 0 means the byte bound cut the file; the size in MB comes from whole-number
  // division of kShownFileBytes.
  return "[only the first " + std::to_string(kShownFileBytes / (1024 * 1024)) + " MB of " + path + " are shown]";
}

namespace {
// `part` is what the byte bound leaves of the file (`cut`: less than all of
// it); of that, at most kShownFileLines lines are shown, joined by line
// feeds into one text for the memo. True when the file is shown in part.
bool AddPart(AnalysisLog& log, const std::string& path, std::string_view part, bool cut) {
  platform::LineCursor cursor(part);
  std::string joined;
  joined.reserve(part.size());
  std::size_t count = 0;
  // `count` is the number of lines taken; the loop ends at kShownFileLines or at the end of
  // `part`.
  for (std::string_view line; count < kShownFileLines && cursor.next(line); ++count) {
    if (count > 0) joined.push_back('\n');
    joined.append(line);
  }
  // The cursor stopped before the end of `part`, so lines were left after the last one shown.
  const bool lineBound = cursor.offset() < part.size();
  if (count > 0) log.AddFileText(joined);
  // Neither bound cut anything, so the whole file is in the memo and nothing is noted.
  if (!cut && !lineBound) return false;
  // When both bounds apply, the line bound's wording with the count wins.
  log.AddText(ShortenedFileLine(path, lineBound ? count : 0));
  log.NoteShownInPart(path, count);
  return true;
}
}  // namespace

bool AddShownPart(AnalysisLog& log, const std::string& path, std::string_view bytes) {
  // `shown` shorter than `bytes` means the byte bound cut the text.
  const std::size_t shown = platform::headLength(bytes, kShownFileBytes);
  return AddPart(log, path, bytes.substr(0, shown), shown < bytes.size());
}

void ShowFileText(AnalysisLog& log, const std::string& path, std::string_view bytes) {
  log.ClearLog();
  AddShownPart(log, path, bytes);
}

void LoadFileIntoLog(AnalysisLog& log, const std::string& path) {
  if (!platform::fileExists(path)) {
    log.AddText(catalogue::GetMsg(0) + " " + path);
    return;
  }
  // Only the head is read at first; a short file is then already whole.
  auto head = platform::readFileHead(path, kShownFileBytes);
  if (!head) {
    ReportError("Vemu", "Cannot read " + path);
    return;
  }
  // If the whole read fails, the head is still shown further down, but no whole text is kept
  // because head->cut holds, so a later save is refused.
  if (head->cut) {
    // Longer than shown: read whole, so that a save of the memo writes all
    // of it. A file too large for that is shown all the same, and a save of
    // the memo is then refused.
    if (auto whole = platform::readFileBytes(path, platform::kCircuitReadLimit)) {
      if (AddShownPart(log, path, *whole)) log.KeepWholeText(path, std::move(*whole));
      return;
    }
  }
  // A head that is not cut is the whole file, so it is kept when only the line bound cut it.
  if (AddPart(log, path, head->bytes, head->cut) && !head->cut) log.KeepWholeText(path, std::move(head->bytes));
}

std::string ShownInPartRefusal(const std::string& path, bool changed) {
  return "Not written: the text window shows only a part of " + path +
         (changed ? ", and its text was changed." : ", and the whole file is too large to keep.");
}

bool SaveLogToFile(const AnalysisLog& log, const std::string& path) {
  const std::vector<std::string> lines = log.LogLines();
  const ShownParts& parts = log.PartsShown();
  // The memo no longer where the parts were noted: what it shows is written.
  const bool whole = !parts.empty() && (log.ChangedByUser() || parts.Match(lines));
  if (whole) {
    // A memo changed by the user is refused, naming the first noted file; otherwise the save is
    // refused only when some noted file has no whole text.
    const PartlyShownFile* refused = log.ChangedByUser() ? &parts.parts().front() : parts.WithoutWhole();
    if (refused) {
      ReportError("Vemu", ShownInPartRefusal(refused->path, log.ChangedByUser()));
      return false;
    }
  }
  platform::SafeFileWriter writer(path);
  if (whole) {
    parts.WriteWhole(lines, writer);
  } else {
    for (const std::string& line : lines) writer.writeLine(line);
  }
  // Success depends only on commit; when the writer gives an error text, it is added to the
  // report.
  if (writer.commit()) return true;
  const std::string& error = writer.error();
  ReportError("Vemu", "Cannot write " + path + (error.empty() ? std::string() : ": " + error));
  return false;
}

std::string CancelledRunLine(const std::string& program) { return "Run cancelled: " + program; }

bool BuildNetlistForRun(AnalysisHost& host) {
  const bool complete = host.BuildNetlist() == BuildEnd::Complete;
  host.SetRunButtonEnabled(complete);
  // Status panel 2 is set only for a stopped build; a complete build leaves it as it was.
  if (!complete) host.SetStatusText(2, kNetlistStoppedText);
  return complete;
}

bool CreateTextFile(AnalysisHost& host) {
  const bool complete = BuildNetlistForRun(host);
  if (host.ListNotPacked()) host.Log().AddText("List not packed.");
  return complete;
}

bool RunAnalysis(AnalysisHost& host, const catalogue::Settings& settings) {
  host.SetRunButtonEnabled(false);
  const std::string folder = platform::programFolder();
  // A failed chdir is only shown in status panel 0, and the run goes on; with an empty folder
  // every path stays relative.
  if (!folder.empty() && ::chdir(folder.c_str()) != 0) host.SetStatusText(0, "Cannot enter " + folder);
  const std::string batch = folder + BatchFileName(settings.BoxBat);
  const std::string cir = folder + "cir";
  AnalysisLog& log = host.Log();
  // The save comes before ClearLog because the memo holds the netlist being saved.
  if (!SaveLogToFile(log, cir)) return false;
  log.ClearLog();
  log.AddText(catalogue::GetMsg(25) + cir);
  // "out" is tried only after "clc" was removed.
  if (!RemoveOldResult(folder + "clc") || !RemoveOldResult(folder + "out")) return false;
  log.AddText("Run " + batch);
  // NotStarted also leads to true: its failure was already reported, and the loader reports the
  // missing results.
  if (host.RunAndWait(batch, std::string()) == RunOutcome::Cancelled) {
    log.AddText(CancelledRunLine(batch));
    return false;
  }
  return true;
}

}  // namespace vemu::netlist
