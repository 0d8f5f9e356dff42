// The members of the shown level during one frame of the arrangement mode,
// numbered in list order and filed by position in square cells as wide as
// the push-apart's reach, so that the later members near a point are found
// without looking at every one of them. Whoever moves a member's node says
// so (`Moved`) and the node is filed again; a member that has been handled
// leaves the grid (`Leave`), since the push-apart only looks forward.
//
// The cells are folded onto a table of buckets sized to the members' spread
// when the grid is made (cells a table's width apart share a bucket); each
// bucket keeps its members' positions beside their numbers, so a search
// reads no node.
#pragma once

#include <cstdint>
#include <unordered_map>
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

  std::uint32_t Count() const { return static_cast<std::uint32_t>(places_.size()); }
  model::TheNode& Member(std::uint32_t k) const { return *places_[k].node; }

  // Member k's node moved: each of its places still in the grid is filed
  // again.
  void Moved(std::uint32_t k) {
    if (ListedOnce(k)) Refile(k);
    else MovedEveryPlace(k);
  }
  // The same for a node given by itself; nothing when it is no member.
  void Moved(const model::TheNode& n);
  // Member k is handled: its place leaves the grid.
  void Leave(std::uint32_t k);
  // A member found near a point, its node and where the node was then.
  struct Near {
    std::uint32_t member;
    model::TPoint at;
    model::TheNode* node;
  };
  // The members numbered above k whose node lies within reach of p now,
  // in list order (the grid's own list, kept until the next call).
  const std::vector<Near>& LaterWithinReach(std::uint32_t k, model::TPoint p);
  // Whether member k's node is listed only once as a member (and so moves
  // only when member k is moved).
  bool ListedOnce(std::uint32_t k) const { return places_[k].firstSameNode == k && places_[k].nextSameNode == kNone; }
  // Asks the processor to fetch what moving a member found near will
  // touch, while the members before it are handled.
  void Prefetch(const Near& near) const {
#if defined(__GNUC__)
    __builtin_prefetch(near.node, 1);
    __builtin_prefetch(&places_[near.member], 1);
#endif
  }

 private:
  struct Place {
    model::TheNode* node;
    std::uint32_t firstSameNode;
    std::uint32_t nextSameNode = kNone;
    std::uint32_t bucket = kNone;  // kNone: not in the grid
    std::uint32_t slot = 0;        // its index in its bucket
  };
  struct Entry {
    std::int32_t x;
    std::int32_t y;
    std::uint32_t member;
    model::TheNode* node;
  };

  // Cells are numbered from the lowest coordinate up: a multiple of the
  // reach at least 2^31 is added first, so the division is of a number
  // that is never negative.
  static constexpr std::int64_t kCellOffset = 28633116 * kReach;
  static std::uint32_t CellOf(std::int32_t v) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(v + kCellOffset) / kReach);
  }
  // The low bits of a cell number are its remainder by the power of two.
  std::uint32_t BucketOf(std::uint32_t cx, std::uint32_t cy) const {
    return (cx & columnMask_) | ((cy & rowMask_) << columnBits_);
  }
  std::uint32_t BucketOf(const model::TheNode& n) const { return BucketOf(CellOf(n.X), CellOf(n.Y)); }
  void Refile(std::uint32_t k) {
    const Place& place = places_[k];
    if (place.bucket == kNone) return;
    const model::TheNode& n = *place.node;
    if (BucketOf(n) != place.bucket) return FileElsewhere(k);
    Entry& entry = buckets_[place.bucket][place.slot];
    entry.x = n.X;
    entry.y = n.Y;
  }
  void MovedEveryPlace(std::uint32_t k);
  void SizeTable();
  void File(std::uint32_t k);
  void Unfile(std::uint32_t k);
  void FileElsewhere(std::uint32_t k);

  std::vector<Place> places_;
  std::unordered_map<const model::TheNode*, std::uint32_t> firstPlace_;
  // The table: columns (a power of two) times rows (likewise) buckets.
  std::uint32_t columnBits_ = 2;
  std::uint32_t columnMask_ = 3;
  std::uint32_t rowMask_ = 3;
  std::vector<std::vector<Entry>> buckets_;
  // A search's finds as they come, their keys (member number, then the
  // index of the find) and the finds in order.
  std::vector<Near> found_;
  std::vector<std::uint64_t> keys_;
  std::vector<Near> nearby_;
};

}  // namespace vemu::view
