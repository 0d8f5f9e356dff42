/*
 * Builds and keeps the grid for one frame's members. The constructor numbers the level's members,
 * records each node's first place in an open hash table, chains repeated places, sizes the bucket
 * table and files every member. A reported move refiles the member from its node's position. A
 * push-apart result stays only in the entry, flagged held, until HandBack writes it to the node.
 * BeginTurn hands back the positions a turn will read and then takes the member out; the
 * destructor hands back whatever is still held.
 */
#include "view/member_grid.h"

namespace vemu::view {

using model::TheLine;
using model::TheNode;
using model::TPoint;

static_assert(MemberGrid::kReach > 0);

MemberGrid::MemberGrid(const TheNode* level) {
  std::size_t count = 0;
  if (level)
    for (const TheLine* l = level->FirstLine.get(); l; l = l->Next.get())
      count += l->Kind == model::alHaveItem && l->Node;
  // The known table is the least power of two, at least 2, that is at least twice the member
  // count: 3 members give 8 slots, none gives 2.
  int bits = 1;
  while ((std::size_t{1} << bits) < 2 * count) ++bits;
  // The multiplicative hash keeps only the top bits of the product, exactly enough to index the
  // table.
  knownShift_ = 64 - bits;
  known_.assign(std::size_t{1} << bits, {});
  places_.reserve(count);
  if (!level) return;
  for (const TheLine* l = level->FirstLine.get(); l; l = l->Next.get()) {
    if (l->Kind != model::alHaveItem || !l->Node) continue;
    const auto k = static_cast<std::uint32_t>(places_.size());
    std::size_t i = KnownSlot(l->Node);
    while (known_[i].node && known_[i].node != l->Node) i = (i + 1) & (known_.size() - 1);
    const bool added = !known_[i].node;
    if (added) known_[i] = {l->Node, k};
    // Each place points at its node's first place; a repeat is chained onto the end, so
    // MovedEveryPlace visits every place of a node in list order.
    places_.push_back({l->Node, known_[i].first});
    if (!added) {
      // A node listed again: chained behind its last place so far.
      std::uint32_t last = known_[i].first;
      while (places_[last].nextSameNode != kNone) last = places_[last].nextSameNode;
      places_[last].nextSameNode = k;
    }
  }
  SizeTable();
  // Filing waits until SizeTable has fixed the masks; shared nodes are tagged so that searches
  // list them instead of pushing them.
  for (std::uint32_t k = 0; k < Count(); ++k) {
    const TheNode& n = *places_[k].node;
    File(k, {n.X, n.Y, k | (ListedOnce(k) ? 0 : kShared)});
  }
}

MemberGrid::~MemberGrid() {
  for (std::uint32_t k = 0; k < Count(); ++k) HandBack(k);
}

void MemberGrid::SizeTable() {
  // As many columns and rows as the members' cells span (and the cells
  // around them), at least a search's span each; at most about two buckets
  // a member.
  std::uint32_t left = UINT32_MAX, right = 0, top = UINT32_MAX, bottom = 0;
  for (const Place& place : places_) {
    const std::uint32_t cx = CellOf(place.node->X), cy = CellOf(place.node->Y);
    left = std::min(left, cx);
    right = std::max(right, cx);
    top = std::min(top, cy);
    bottom = std::max(bottom, cy);
  }
  // With kSpan at 6, this gives 3, since 2^3 is the first power of two at least 6.
  constexpr std::uint32_t kLeast = [] {
    std::uint32_t bits = 0;
    while ((std::int64_t{1} << bits) < kSpan) ++bits;
    return bits;
  }();
  const auto bitsFor = [](std::int64_t span) {
    std::uint32_t bits = kLeast;
    while (bits < 28 && (std::int64_t{1} << bits) < span) ++bits;
    return bits;
  };
  std::uint32_t columnBits = places_.empty() ? kLeast : bitsFor(std::int64_t{right} - left + kSpan);
  std::uint32_t rowBits = places_.empty() ? kLeast : bitsFor(std::int64_t{bottom} - top + kSpan);
  // With 100 members the total is at most 8 bits, so a spread of 10 column bits by 3 row bits
  // drops the columns to 5. Only the wider side shrinks, and most is at least 2 * kLeast, so
  // neither side falls below kLeast.
  const std::uint32_t most = std::max<std::uint32_t>(2 * kLeast, bitsFor(2 * std::int64_t{Count()}));
  while (columnBits + rowBits > most) (columnBits >= rowBits ? columnBits : rowBits) -= 1;
  columnBits_ = columnBits;
  columnMask_ = (1u << columnBits) - 1;
  rowMask_ = (1u << rowBits) - 1;
  buckets_.assign(std::size_t{1} << (columnBits + rowBits), {});
}

void MemberGrid::File(std::uint32_t k, Entry entry) {
  Place& place = places_[k];
  place.bucket = BucketAt(entry.x, entry.y);
  std::vector<Entry>& bucket = buckets_[place.bucket];
  place.slot = static_cast<std::uint32_t>(bucket.size());
  bucket.push_back(entry);
}

MemberGrid::Entry MemberGrid::Unfile(std::uint32_t k) {
  Place& place = places_[k];
  std::vector<Entry>& bucket = buckets_[place.bucket];
  const Entry entry = bucket[place.slot];
  const Entry last = bucket.back();
  // Removal swaps in the bucket's last entry, which gets its new slot through the member number in
  // its tag.
  bucket[place.slot] = last;
  places_[last.tagged & kMemberBits].slot = place.slot;
  bucket.pop_back();
  place.bucket = kNone;
  return entry;
}

void MemberGrid::Refile(std::uint32_t k) {
  const Place& place = places_[k];
  if (place.bucket == kNone) return;
  const TheNode& n = *place.node;
  Entry& entry = EntryOf(place);
  // The node's own position counts from now on.
  const Entry moved{n.X, n.Y, entry.tagged & ~kHeld};
  // When the bucket is the same, the entry is overwritten in place and keeps its slot.
  if (BucketAt(n.X, n.Y) == place.bucket) {
    entry = moved;
  } else {
    Unfile(k);
    File(k, moved);
  }
}

void MemberGrid::MovedEveryPlace(std::uint32_t k) {
  for (std::uint32_t j = places_[k].firstSameNode; j != kNone; j = places_[j].nextSameNode) Refile(j);
}

void MemberGrid::Moved(const TheNode& n) {
  const std::uint32_t k = FirstPlace(&n);
  if (k != kNone) Moved(k);
}

void MemberGrid::HandBack(std::uint32_t k) {
  const Place& place = places_[k];
  if (place.bucket == kNone) return;
  Entry& entry = EntryOf(place);
  // Only positions the push left in the grid are written back; without the flag, the node already
  // holds the latest position.
  if (!(entry.tagged & kHeld)) return;
  place.node->X = entry.x;
  place.node->Y = entry.y;
  entry.tagged &= ~kHeld;
}

void MemberGrid::HandBack(const TheNode& n) {
  const std::uint32_t k = FirstPlace(&n);
  // Shared nodes are never held, since searches skip them, so only a node listed once is looked
  // at.
  if (k != kNone && ListedOnce(k)) HandBack(k);
}

void MemberGrid::BeginTurn(std::uint32_t k) {
  const Place& place = places_[k];
  HandBack(k);
  const TheNode& n = *place.node;
  for (const TheLine* l = n.FirstLine.get(); l; l = l->Next.get())
    if (l->Node) HandBack(*l->Node);
  if (n.Upper) HandBack(*n.Upper);
  // HandBack reads the entry, so the member leaves the grid only after its positions are back in
  // the nodes.
  if (place.bucket != kNone) Unfile(k);
}

}  // namespace vemu::view
