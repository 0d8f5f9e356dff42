#include "view/member_grid.h"

#include <algorithm>
#include <cstdlib>

namespace vemu::view {

using model::TheLine;
using model::TheNode;
using model::TPoint;

static_assert(MemberGrid::kReach > 0 && 28633116 * MemberGrid::kReach >= std::int64_t{1} << 31);

MemberGrid::MemberGrid(const TheNode* level) {
  if (!level) return;
  for (const TheLine* l = level->FirstLine.get(); l; l = l->Next.get()) {
    if (l->Kind != model::alHaveItem || !l->Node) continue;
    const auto k = static_cast<std::uint32_t>(places_.size());
    const auto [first, added] = firstPlace_.try_emplace(l->Node, k);
    places_.push_back({l->Node, first->second});
    if (!added) {
      // A node listed again: chained behind its last place so far.
      std::uint32_t last = first->second;
      while (places_[last].nextSameNode != kNone) last = places_[last].nextSameNode;
      places_[last].nextSameNode = k;
    }
  }
  SizeTable();
  for (std::uint32_t k = 0; k < Count(); ++k) File(k);
}

void MemberGrid::SizeTable() {
  // As many columns and rows as the members' cells span (and the cells
  // around them), at least four each, so that the nine cells of a search
  // are nine buckets; at most about two buckets a member.
  std::uint32_t left = UINT32_MAX, right = 0, top = UINT32_MAX, bottom = 0;
  for (const Place& place : places_) {
    const std::uint32_t cx = CellOf(place.node->X), cy = CellOf(place.node->Y);
    left = std::min(left, cx);
    right = std::max(right, cx);
    top = std::min(top, cy);
    bottom = std::max(bottom, cy);
  }
  const auto bitsFor = [](std::int64_t span) {
    std::uint32_t bits = 2;
    while (bits < 30 && (std::int64_t{1} << bits) < span) ++bits;
    return bits;
  };
  std::uint32_t columnBits = places_.empty() ? 2 : bitsFor(std::int64_t{right} - left + 3);
  std::uint32_t rowBits = places_.empty() ? 2 : bitsFor(std::int64_t{bottom} - top + 3);
  const std::uint32_t most = std::max<std::uint32_t>(4, bitsFor(2 * std::int64_t{Count()}));
  while (columnBits + rowBits > most) (columnBits >= rowBits ? columnBits : rowBits) -= 1;
  columnBits_ = columnBits;
  columnMask_ = (1u << columnBits) - 1;
  rowMask_ = (1u << rowBits) - 1;
  buckets_.assign(std::size_t{1} << (columnBits + rowBits), {});
}

void MemberGrid::File(std::uint32_t k) {
  Place& place = places_[k];
  const TheNode& n = *place.node;
  place.bucket = BucketOf(n);
  std::vector<Entry>& bucket = buckets_[place.bucket];
  place.slot = static_cast<std::uint32_t>(bucket.size());
  bucket.push_back({n.X, n.Y, k, place.node});
}

void MemberGrid::Unfile(std::uint32_t k) {
  Place& place = places_[k];
  std::vector<Entry>& bucket = buckets_[place.bucket];
  const Entry last = bucket.back();
  bucket[place.slot] = last;
  places_[last.member].slot = place.slot;
  bucket.pop_back();
  place.bucket = kNone;
}

void MemberGrid::FileElsewhere(std::uint32_t k) {
  Unfile(k);
  File(k);
}

void MemberGrid::MovedEveryPlace(std::uint32_t k) {
  for (std::uint32_t j = places_[k].firstSameNode; j != kNone; j = places_[j].nextSameNode) Refile(j);
}

void MemberGrid::Moved(const TheNode& n) {
  const auto it = firstPlace_.find(&n);
  if (it != firstPlace_.end()) Moved(it->second);
}

void MemberGrid::Leave(std::uint32_t k) {
  if (places_[k].bucket != kNone) Unfile(k);
}

const std::vector<MemberGrid::Near>& MemberGrid::LaterWithinReach(std::uint32_t k, TPoint p) {
  const std::uint32_t cx = CellOf(p.x);
  const std::uint32_t cy = CellOf(p.y);
  // Within reach means less than kReach apart in x and in y: the cell of p
  // and the eight around it (cell numbers wrap as the buckets do).
  std::size_t count = 0;
  for (std::uint32_t y = cy - 1; y != cy + 2; ++y)
    for (std::uint32_t x = cx - 1; x != cx + 2; ++x) {
      const std::vector<Entry>& bucket = buckets_[BucketOf(x, y)];
      if (found_.size() < count + bucket.size()) found_.resize(count + bucket.size());
      for (const Entry& e : bucket) {
        // Every entry is written; only those in reach are counted.
        found_[count] = {e.member, {e.x, e.y}, e.node};
        const std::int64_t d = std::llabs(std::int64_t{e.x} - p.x) + std::llabs(std::int64_t{e.y} - p.y);
        count += static_cast<std::size_t>(e.member > k) & static_cast<std::size_t>(d < kReach);
      }
    }
  keys_.resize(count);
  for (std::size_t i = 0; i < count; ++i) keys_[i] = (std::uint64_t{found_[i].member} << 32) | i;
  std::sort(keys_.begin(), keys_.end());
  nearby_.resize(count);
  for (std::size_t i = 0; i < count; ++i) nearby_[i] = found_[static_cast<std::uint32_t>(keys_[i])];
  return nearby_;
}

}  // namespace vemu::view
