// The files the memo shows only in part, and the memo's text as a file takes
// it: every line of each such file in place of its shown lines and of the
// line that says it was cut.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vemu::platform {
class SafeFileWriter;
}

namespace vemu::netlist {

// One file shown in part: its first `shownLines` lines stand in the memo
// from line `firstLine` on, and the line that says so follows them.
struct PartlyShownFile {
  std::string path;
  std::size_t firstLine = 0;
  std::size_t shownLines = 0;
  std::uint64_t shownDigest = 0;  // of those memo lines and the line after them
  // The whole text the memo was filled from; nothing while it is not kept
  // (a file too large to read whole).
  std::optional<std::string> whole;
};

class ShownParts {
 public:
  // Notes the part that ends with the last line of `memoLines`.
  void Note(const std::string& path, std::size_t shownLines, const std::vector<std::string>& memoLines);
  // Gives the whole text to the last part of `path` that has none; the
  // text is dropped when there is no such part (the file was shown whole).
  void Keep(const std::string& path, std::string&& whole);
  void Clear() { parts_.clear(); }
  bool empty() const { return parts_.empty(); }
  const std::vector<PartlyShownFile>& parts() const { return parts_; }

  // Whether the memo still holds every part where it was noted, as shown.
  bool Match(const std::vector<std::string>& memoLines) const;
  // The first part whose whole text is not kept, or null.
  const PartlyShownFile* WithoutWhole() const;
  // Writes the memo's lines, each part's lines replaced by every line of
  // its whole text (parts that Match, each with its whole text).
  void WriteWhole(const std::vector<std::string>& memoLines, platform::SafeFileWriter& writer) const;

 private:
  std::vector<PartlyShownFile> parts_;
};

}  // namespace vemu::netlist
