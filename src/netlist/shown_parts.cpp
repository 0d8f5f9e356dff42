/*
 * Records where files shown in part sit among the memo's lines, and later rebuilds the memo with
 * each part's whole text. Note takes a part that must end at the memo's current last line. It
 * fixes the part's first line and a digest of its shown lines plus the cut line after them. Keep
 * then attaches the whole text to the newest note of that path. Before WriteWhole runs, Match must
 * confirm that every noted range still holds the same bytes, in ascending order and without
 * overlap.
 */
#include "netlist/shown_parts.h"

#include "platform/text_file.h"

namespace vemu::netlist {
namespace {

// FNV-1a over the lines from `first`, `count` of them, each with an end.
std::uint64_t DigestOf(const std::vector<std::string>& lines, std::size_t first, std::size_t count) {
  // Each line is fed with a trailing line feed, so the lines "ab","c" and the lines "a","bc" give
  // different digests.
  std::uint64_t digest = 14695981039346656037ull;
  const auto add = [&digest](unsigned char byte) {
    digest ^= byte;
    digest *= 1099511628211ull;
  };
  for (std::size_t k = first; k < first + count; ++k) {
    for (char c : lines[k]) add(static_cast<unsigned char>(c));
    add('\n');
  }
  return digest;
}

}  // namespace

void ShownParts::Note(const std::string& path, std::size_t shownLines, const std::vector<std::string>& memoLines) {
  if (memoLines.size() < shownLines + 1) return;  // no such part in the memo
  PartlyShownFile part;
  part.path = path;
  part.firstLine = memoLines.size() - 1 - shownLines;
  part.shownLines = shownLines;
  part.shownDigest = DigestOf(memoLines, part.firstLine, shownLines + 1);
  parts_.push_back(std::move(part));
}

void ShownParts::Keep(const std::string& path, std::string&& whole) {
  // Searched from the back, so when a path is shown in part more than once, each Keep fills the
  // newest part that still has no text.
  for (auto part = parts_.rbegin(); part != parts_.rend(); ++part) {
    if (part->path == path && !part->whole) {
      part->whole = std::move(whole);
      return;
    }
  }
}

bool ShownParts::Match(const std::vector<std::string>& memoLines) const {
  std::size_t from = 0;
  for (const PartlyShownFile& part : parts_) {
    // from is one past the previous part's cut line, so a part that starts earlier overlaps or is
    // out of order; WriteWhole relies on ascending, disjoint ranges.
    if (part.firstLine < from || part.firstLine + part.shownLines + 1 > memoLines.size()) return false;
    if (DigestOf(memoLines, part.firstLine, part.shownLines + 1) != part.shownDigest) return false;
    from = part.firstLine + part.shownLines + 1;
  }
  return true;
}

const PartlyShownFile* ShownParts::WithoutWhole() const {
  for (const PartlyShownFile& part : parts_)
    if (!part.whole) return &part;
  return nullptr;
}

void ShownParts::WriteWhole(const std::vector<std::string>& memoLines, platform::SafeFileWriter& writer) const {
  std::size_t line = 0;
  for (const PartlyShownFile& part : parts_) {
    // Precondition: Match held and every part has a whole text, because *part.whole is read
    // without a check.
    for (; line < part.firstLine; ++line) writer.writeLine(memoLines[line]);
    platform::LineCursor cursor(*part.whole);
    for (std::string_view fileLine; cursor.next(fileLine);) writer.writeLine(fileLine);
    line = part.firstLine + part.shownLines + 1;
  }
  for (; line < memoLines.size(); ++line) writer.writeLine(memoLines[line]);
}

}  // namespace vemu::netlist
