// The members of the shown level during one frame of the arrangement mode,
// numbered in list order and filed by position in square cells of 32 units,
// so that the later members near a point are found without looking at every
// one of them. Whoever moves a member's node says so (`Moved`) and the node
// is filed again; a member leaves the grid when its turn begins
// (`BeginTurn`), since the push-apart only looks forward.
//
// The cells are folded onto a table of buckets sized to the members' spread
// when the grid is made (cells a table's width apart share a bucket); each
// bucket keeps its members' positions beside their numbers, so a search
// reads no node. A node listed once that the push-apart moves is moved in
// its bucket only: the grid holds its position until the node is looked at
// again (its turn, a turn that links to it, the end of the frame).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/graph.h"
#include "model/point.h"

namespace vemu::view {

class MemberGrid {
 public:
  // Members closer than this (the sum of the x and y distances) push apart.
  static constexpr std::int64_t kReach = 75;
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // The members of `level` (its links of kind 1 that have a target), in
  // list order; none for a null level.
  explicit MemberGrid(const model::TheNode* level);
  // The positions the grid holds go back to their nodes.
  ~MemberGrid();
  MemberGrid(const MemberGrid&) = delete;
  MemberGrid& operator=(const MemberGrid&) = delete;

  std::uint32_t Count() const { return static_cast<std::uint32_t>(places_.size()); }
  model::TheNode& Member(std::uint32_t k) const { return *places_[k].node; }

  // Member k's turn begins: its node, the nodes it links to and its owner
  // get their positions back from the grid, and member k leaves it.
  void BeginTurn(std::uint32_t k);
  // Member k's node moved: each of its places still in the grid is filed
  // again.
  void Moved(std::uint32_t k) {
    if (ListedOnce(k)) Refile(k);
    else MovedEveryPlace(k);
  }
  // The same for a node given by itself; nothing when it is no member.
  void Moved(const model::TheNode& n);
  // Whether member k's node is listed only once as a member (and so moves
  // only when member k is moved).
  bool ListedOnce(std::uint32_t k) const { return places_[k].firstSameNode == k && places_[k].nextSameNode == kNone; }

  // Every member still in the grid whose node lies within reach of p: for
  // a node listed once, `push(member, at)` (in no particular order) gives
  // where it goes from `at`, and the grid holds that place for it; the
  // members whose node is listed more than once are left as they are and
  // listed, in list order (the grid's own list, kept until the next call).
  template <typename Push>
  const std::vector<std::uint32_t>& PushWithinReach(model::TPoint p, Push push);

 private:
  struct Place {
    model::TheNode* node;
    std::uint32_t firstSameNode;
    std::uint32_t nextSameNode = kNone;
    std::uint32_t bucket = kNone;  // kNone: not in the grid
    std::uint32_t slot = 0;        // its index in its bucket
  };
  // `tagged`: the member number with the two flags below.
  struct Entry {
    std::int32_t x;
    std::int32_t y;
    std::uint32_t tagged;
  };
  // The node is listed more than once; the grid holds the node's position.
  static constexpr std::uint32_t kShared = 1u << 31;
  static constexpr std::uint32_t kHeld = 1u << 30;
  static constexpr std::uint32_t kMemberBits = kHeld - 1;

  // Cells are numbered from the lowest coordinate up (2^31 is added first);
  // the numbers of points outside the 32-bit range wrap as the buckets do.
  static constexpr int kCellBits = 5;
  static constexpr std::int64_t kCell = std::int64_t{1} << kCellBits;
  // The most cells a search spans in a row or a column; the table is at
  // least this wide and high, so no bucket is looked at twice.
  static constexpr std::int64_t kSpan = 2 * (kReach - 1) / kCell + 2;
  static std::uint32_t CellOf(std::int64_t v) {
    return static_cast<std::uint32_t>((v + (std::int64_t{1} << 31)) >> kCellBits);
  }
  // The low bits of a cell number are its remainder by the power of two.
  std::uint32_t BucketOf(std::uint32_t cx, std::uint32_t cy) const {
    return (cx & columnMask_) | ((cy & rowMask_) << columnBits_);
  }
  std::uint32_t BucketAt(std::int32_t x, std::int32_t y) const { return BucketOf(CellOf(x), CellOf(y)); }
  Entry& EntryOf(const Place& place) { return buckets_[place.bucket][place.slot]; }
  // Asks the processor to fetch what will soon be read.
  static void Prefetch(const void* at) {
#if defined(__GNUC__)
    __builtin_prefetch(at);
#endif
  }
  void Refile(std::uint32_t k);
  void MovedEveryPlace(std::uint32_t k);
  void SizeTable();
  void File(std::uint32_t k, Entry entry);
  Entry Unfile(std::uint32_t k);
  // The node of member k gets its position from the grid when the grid
  // holds it.
  void HandBack(std::uint32_t k);
  void HandBack(const model::TheNode& n);

  // The first place of a node, kNone when it is no member: an open table
  // of the member nodes, a power of two long and at most half full.
  struct Known {
    const model::TheNode* node = nullptr;
    std::uint32_t first = kNone;
  };
  std::uint32_t FirstPlace(const model::TheNode* n) const {
    for (std::size_t i = KnownSlot(n);; i = (i + 1) & (known_.size() - 1)) {
      if (known_[i].node == n) return known_[i].first;
      if (!known_[i].node) return kNone;
    }
  }
  std::size_t KnownSlot(const model::TheNode* n) const {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(n) * 0x9E3779B97F4A7C15ull) >> knownShift_);
  }

  std::vector<Place> places_;
  std::vector<Known> known_;
  int knownShift_ = 63;
  // The table: columns (a power of two) times rows (likewise) buckets.
  std::uint32_t columnBits_ = 4;
  std::uint32_t columnMask_ = 15;
  std::uint32_t rowMask_ = 15;
  std::vector<std::vector<Entry>> buckets_;
  // A search's work lists: the slots within reach in one bucket, and the
  // members pushed out of their bucket.
  std::vector<std::uint32_t> inReach_;
  std::vector<std::uint32_t> leaving_;
  std::vector<std::uint32_t> shared_;
};

template <typename Push>
const std::vector<std::uint32_t>& MemberGrid::PushWithinReach(model::TPoint p, Push push) {
  std::vector<std::uint32_t>& shared = shared_;
  shared.clear();
  leaving_.clear();
  const std::int64_t px = p.x, py = p.y;
  // The buckets first, their entries asked for at once; then their search.
  std::array<std::uint32_t, kSpan * kSpan> searched;
  std::size_t buckets = 0;
  const std::int64_t rowFirst = (py - (kReach - 1) + (std::int64_t{1} << 31)) >> kCellBits;
  const std::int64_t rowLast = (py + (kReach - 1) + (std::int64_t{1} << 31)) >> kCellBits;
  for (std::int64_t row = rowFirst; row <= rowLast; ++row) {
    // The nearest y of the row decides how far along it the reach goes.
    const std::int64_t top = row * kCell - (std::int64_t{1} << 31);
    const std::int64_t dyMin = top > py ? top - py : (py > top + kCell - 1 ? py - (top + kCell - 1) : 0);
    const std::int64_t rx = kReach - 1 - dyMin;
    if (rx < 0) continue;
    const std::int64_t columnFirst = (px - rx + (std::int64_t{1} << 31)) >> kCellBits;
    const std::int64_t columnLast = (px + rx + (std::int64_t{1} << 31)) >> kCellBits;
    for (std::int64_t column = columnFirst; column <= columnLast; ++column) {
      const std::uint32_t b = BucketOf(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row));
      Prefetch(buckets_[b].data());
      searched[buckets++] = b;
    }
  }
  for (std::size_t s = 0; s < buckets; ++s) {
    const std::uint32_t b = searched[s];
    std::vector<Entry>& bucket = buckets_[b];
    const std::size_t size = bucket.size();
    if (size == 0) continue;
    if (inReach_.size() < size) inReach_.resize(size + size / 2);
    // Every slot is written; only those within reach are counted.
    std::size_t count = 0;
    for (std::size_t i = 0; i < size; ++i) {
      const Entry& e = bucket[i];
      const std::int64_t d = std::llabs(std::int64_t{e.x} - px) + std::llabs(std::int64_t{e.y} - py);
      inReach_[count] = static_cast<std::uint32_t>(i);
      count += static_cast<std::size_t>(d < kReach);
    }
    for (std::size_t c = 0; c < count; ++c) {
      Entry& e = bucket[inReach_[c]];
      const std::uint32_t k = e.tagged & kMemberBits;
      if (e.tagged & kShared) {
        shared.push_back(k);
        continue;
      }
      const model::TPoint to = push(k, model::TPoint{e.x, e.y});
      e.x = to.x;
      e.y = to.y;
      e.tagged |= kHeld;
      if (BucketAt(to.x, to.y) != b) {
        leaving_.push_back(k);
        Prefetch(&places_[k]);
      }
    }
  }
  // Filed again only now, so that no member is met twice.
  for (const std::uint32_t k : leaving_) File(k, Unfile(k));
  std::sort(shared.begin(), shared.end());
  return shared;
}

}  // namespace vemu::view
