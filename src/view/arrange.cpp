#include "view/arrange.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "model/node_types.h"
#include "view/draw_primitives.h"
#include "view/my_scale.h"

namespace vemu::view {

using model::TheLine;
using model::TheNode;
using model::TPoint;

namespace {

void MoveNode(TheNode& n, std::int64_t dx, std::int64_t dy) {
  n.X = Wrap(n.X + dx);
  n.Y = Wrap(n.Y + dy);
}

// Whether a thin line from a to b can set a pixel of a picture of `size`.
bool LineMayShow(TPoint a, TPoint b, platform::TSize size) {
  constexpr std::int32_t kMargin = 4;
  return std::max(a.x, b.x) >= -kMargin && std::min(a.x, b.x) < size.cx + kMargin &&
         std::max(a.y, b.y) >= -kMargin && std::min(a.y, b.y) < size.cy + kMargin;
}

}  // namespace

void ArrangePull(MemberGrid& grid, std::uint32_t k, TheNode& t, TPoint centring, bool centre, ArrangeSums& sums) {
  TheNode& n = grid.Member(k);
  const TPoint q = t.GetPos();
  sums.x += q.x;
  sums.y += q.y;
  ++sums.count;
  if (centre) MoveNode(n, centring.x, centring.y);
  const std::int64_t dx = std::int64_t{q.x} - n.X;
  const std::int64_t dy = std::int64_t{q.y} - n.Y;
  if (std::llabs(dx) + std::llabs(dy) > 5) {
    MoveNode(n, dx / 10, dy / 10);
    MoveNode(t, -(dx / 10), -(dy / 10));
    grid.Moved(t);
  }
  grid.Moved(k);
}

void ArrangeNeighbours(DrawContext& ctx, MemberGrid& grid, std::uint32_t k, TPoint p, const ArrangeSums& sums) {
  if (sums.count <= 1) return;
  TheNode& n = grid.Member(k);
  platform::Canvas& canvas = *ctx.canvas;
  canvas.pen = {0x0000FF, 1, platform::PenStyle::Solid};
  const std::int64_t mx = sums.x / sums.count;
  const std::int64_t my = sums.y / sums.count;
  std::int64_t hx = (mx - p.x) / 2;
  std::int64_t hy = (my - p.y) / 2;
  DrawLine(ctx.view->LogicalToScreen(p), ctx.view->LogicalToScreen({Wrap(mx + hx), Wrap(my + hy)}), canvas);
  hx /= 2;
  hy /= 2;
  MoveNode(n, hx, hy);
  grid.Moved(k);
  if (hx == 0 && hy == 0) return;
  for (TheLine* l = n.FirstLine.get(); l; l = l->Next.get())
    if (l->Kind != model::alHaveItem && l->Node) {
      MoveNode(*l->Node, -hx, -hy);
      grid.Moved(*l->Node);
    }
}

void ArrangePushApart(DrawContext& ctx, MemberGrid& grid, std::uint32_t k, TPoint p, bool leaveOutUnseen) {
  TheNode& n = grid.Member(k);
  platform::Canvas& canvas = *ctx.canvas;
  canvas.pen = {0xFF0000, 1, platform::PenStyle::DashDot};
  grid.Leave(k);
  // Only n and the member being looked at move in this loop, and p stays,
  // so the later members out of reach now are still out of reach in their
  // turn (a node listed twice is in reach at both places or at none): the
  // same pairs, in the same order, as when every later member is looked at.
  // A node listed once is still where the grid found it.
  const std::vector<MemberGrid::Near>& nearby = grid.LaterWithinReach(k, p);
  const TPoint screenP = ctx.view->LogicalToScreen(p);
  const platform::TSize size = canvas.Size();
  std::optional<TPoint> penLeftOutAt;
  constexpr std::size_t kAhead = 8;
  for (std::size_t c = 0; c < nearby.size(); ++c) {
    if (c + kAhead < nearby.size()) grid.Prefetch(nearby[c + kAhead]);
    const MemberGrid::Near& near = nearby[c];
    TheNode& r = *near.node;
    if (&r == &n) continue;
    const TPoint at = grid.ListedOnce(near.member) ? near.at : r.GetPos();
    const std::int64_t dx = std::int64_t{at.x} - p.x;
    const std::int64_t dy = std::int64_t{at.y} - p.y;
    const std::int64_t d = std::llabs(dx) + std::llabs(dy);
    if (d == 0) {
      MoveNode(n, 10, 10);
    } else if (d < MemberGrid::kReach) {
      const TPoint screenR = ctx.view->LogicalToScreen(at);
      if (leaveOutUnseen && !LineMayShow(screenP, screenR, size)) {
        penLeftOutAt = screenR;
      } else {
        DrawLine(screenP, screenR, canvas);
        penLeftOutAt.reset();
      }
      const double f = static_cast<double>(MemberGrid::kReach - d) / static_cast<double>(MemberGrid::kReach);
      const std::int64_t ex = RoundEven(f * static_cast<double>(dx));
      const std::int64_t ey = RoundEven(f * static_cast<double>(dy));
      MoveNode(n, -ex, -ey);
      r.X = Wrap(at.x + ex);
      r.Y = Wrap(at.y + ey);
      grid.Moved(near.member);
    }
  }
  if (penLeftOutAt) canvas.MoveTo(*penLeftOutAt);
  grid.Moved(k);
  canvas.pen.Style = platform::PenStyle::Solid;
}

}  // namespace vemu::view
