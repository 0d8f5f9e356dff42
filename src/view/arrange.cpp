#include "view/arrange.h"

#include <algorithm>
#include <cstdlib>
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
  const TPoint screenP = ctx.view->LogicalToScreen(p);
  const platform::TSize size = canvas.Size();
  // Only n and the member being looked at move, and each push depends only
  // on p and where that member was when the turn began; n's moves are sums.
  // So the pushes may come in any order, and so may their lines (each one
  // starts its pattern afresh, in the same colour), save the last in list
  // order, where the pen must end: that one is held back to the end.
  std::int64_t nx = 0, ny = 0;
  std::uint32_t heldMember = 0;
  bool held = false;
  TPoint heldEnd{};
  const auto draw = [&](TPoint screenR) {
    if (!leaveOutUnseen || LineMayShow(screenP, screenR, size)) DrawLine(screenP, screenR, canvas);
  };
  const auto line = [&](std::uint32_t member, TPoint screenR) {
    if (held && member < heldMember) return draw(screenR);
    if (held) draw(heldEnd);
    held = true;
    heldMember = member;
    heldEnd = screenR;
  };
  const auto push = [&](std::uint32_t member, TPoint at) {
    const std::int64_t dx = std::int64_t{at.x} - p.x;
    const std::int64_t dy = std::int64_t{at.y} - p.y;
    const std::int64_t d = std::llabs(dx) + std::llabs(dy);
    if (d == 0) {
      nx += 10;
      ny += 10;
      return at;
    }
    line(member, ctx.view->LogicalToScreen(at));
    const double f = static_cast<double>(MemberGrid::kReach - d) / static_cast<double>(MemberGrid::kReach);
    const std::int64_t ex = RoundEven(f * static_cast<double>(dx));
    const std::int64_t ey = RoundEven(f * static_cast<double>(dy));
    nx -= ex;
    ny -= ey;
    return TPoint{Wrap(at.x + ex), Wrap(at.y + ey)};
  };
  const std::vector<std::uint32_t>& shared = grid.PushWithinReach(p, push);
  // Nodes listed more than once: in list order, each from where it is now.
  for (const std::uint32_t member : shared) {
    TheNode& r = grid.Member(member);
    if (&r == &n) continue;
    const TPoint at = r.GetPos();
    if (std::llabs(std::int64_t{at.x} - p.x) + std::llabs(std::int64_t{at.y} - p.y) >= MemberGrid::kReach) continue;
    const TPoint to = push(member, at);
    r.X = to.x;
    r.Y = to.y;
    grid.Moved(member);
  }
  if (held && leaveOutUnseen && !LineMayShow(screenP, heldEnd, size)) canvas.MoveTo(heldEnd);
  else if (held) DrawLine(screenP, heldEnd, canvas);
  MoveNode(n, nx, ny);
  grid.Moved(k);
  canvas.pen.Style = platform::PenStyle::Solid;
}

}  // namespace vemu::view
