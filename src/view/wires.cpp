/*
 * Turns links and probe connections into curves on the canvas and draws the background whirl. For
 * a link, WireCurve maps its two ends and its swinging middle (CurPoint) to screen points in an
 * order set by the link's kind. DrawWire and DrawWireWhereSeen draw that curve, add plus and minus
 * marks on pin links, and restart the link's swing through RearmSwing. TMyLine::Step then moves
 * CurPoint toward the new RestPoint on later frames. ProbeLinkCurves builds one or two curves from
 * a probe node's first two links that have a target, and DrawProbeLink colours and draws them.
 */
#include "view/wires.h"

#include <cmath>
#include <numbers>

#include "view/draw_primitives.h"
#include "view/my_scale.h"

namespace vemu::view {

namespace {

constexpr std::uint32_t kMarkColor = 0x0000FF;   // red
constexpr std::uint32_t kWhirlColor = 0xF0FBFF;  // cream

// A shadow is the screen point moved by ShadowPhase, so a shadow curve keeps the shape of the wire
// it belongs to.
TPoint Screen(const DrawContext& dc, TPoint logical, bool shadow) {
  const TPoint s = dc.view->LogicalToScreen(logical);
  return shadow ? ShadowOffset(dc.ShadowPhase, s) : s;
}

// The sum is taken in 64 bits, so ends near the 32-bit limits cannot overflow before halving.
TPoint Midpoint(TPoint a, TPoint b) {
  return {static_cast<std::int32_t>((std::int64_t{a.x} + b.x) / 2),
          static_cast<std::int32_t>((std::int64_t{a.y} + b.y) / 2)};
}

void SetMarkPen(Canvas& canvas) {
  canvas.pen.Color = kMarkColor;
  canvas.pen.Width = 3;
}

// A 6-pixel horizontal bar; DrawPlusBar crosses it with a vertical one to make a plus.
void DrawMinus(TPoint c, Canvas& canvas) {
  const std::int64_t x = c.x, y = c.y;
  canvas.MoveTo(platform::ClampCoord(x - 3), platform::ClampCoord(y));
  canvas.LineTo(platform::ClampCoord(x + 3), platform::ClampCoord(y));
}

void DrawPlusBar(TPoint c, Canvas& canvas) {
  const std::int64_t x = c.x, y = c.y;
  canvas.MoveTo(platform::ClampCoord(x), platform::ClampCoord(y - 3));
  canvas.LineTo(platform::ClampCoord(x), platform::ClampCoord(y + 3));
}

// The pen colour of a probe's connection curve by its type; other types keep the pen's colour.
void SetProbeColor(std::uint8_t type, Canvas& canvas) {
  switch (type) {
    case 31: canvas.pen.Color = 0xFF0000; break;  // blue
    case 35: canvas.pen.Color = 0x0000FF; break;  // red
    case 36: canvas.pen.Color = 0x00FFFF; break;  // yellow
    case 37: canvas.pen.Color = 0x00FF00; break;  // lime
    case 38: canvas.pen.Color = 0x000000; break;  // black
    default: break;
  }
}

// The first link from `from` on that has a target (links without one are left out).
const model::TheLine* NextLinkWithTarget(const model::TheLine* from) {
  while (from && !from->Node) from = from->Next.get();
  return from;
}

}  // namespace

std::optional<CurveCall> WireCurve(const DrawContext& dc, const TMyLine& L, TPoint P, TPoint Q, bool Shadow) {
  if (!dc.view) return std::nullopt;
  const TPoint sp = Screen(dc, P, Shadow);
  const TPoint sc = Screen(dc, L.CurPoint, Shadow);
  const TPoint sq = Screen(dc, Q, Shadow);
  // The middle point is always the curve's second point; only the order of the ends depends on the
  // kind. Links of any other kind give no curve.
  switch (L.Kind) {
    case model::alWire:     // owner -> middle -> target
    case model::alControl:
    case model::alOutPin:   // element -> net
      return CurveCall{sp, sc, sq};
    // The ends are swapped so the arrow head lands on the element, not the net.
    case model::alInPin:    // net -> element
      return CurveCall{sq, sc, sp};
    default:
      return std::nullopt;
  }
}

// Marks appear only on pin links outside shadows, either on every such link (CheckPlusMines) or
// only on the current node's links (CheckPMonCurrent).
bool WireShowsMarks(const DrawContext& dc, const TMyLine& L, bool Shadow, bool Current) {
  if (Shadow || !dc.settings) return false;
  if (L.Kind != model::alOutPin && L.Kind != model::alInPin) return false;
  const bool onCurrent = Current && dc.settings->CheckPMonCurrent;
  return onCurrent || dc.settings->CheckPlusMines;
}

void RearmSwing(const DrawContext& dc, TMyLine& L, TPoint P, TPoint Q) {
  // The ends moved: swing from where the middle was last drawn to the new midpoint.
  const TPoint m = Midpoint(P, Q);
  // An unchanged midpoint leaves a running swing alone, so redrawing every frame does not keep
  // restarting it.
  if (m == L.RestPoint) return;
  // The second build has no shortened swing after undo and redo.
  L.Countdown = dc.RedrawRequest && !dc.SecondBuild() ? 10 : 100;
  // The swing starts from where the middle was last drawn, so the wire does not jump. For example,
  // ends moved to (0,0) and (100,40) give a new rest point of (50,20).
  L.SwingPoint = L.CurPoint;
  L.RestPoint = m;
}

namespace {

void DrawWireSeen(const DrawContext& dc, TMyLine& L, TPoint P, TPoint Q, Canvas& canvas, bool Shadow, bool Current,
                  bool onlyWhereSeen) {
  if (!dc.view) return;
  // The curve is taken before the swing is re-armed, so this frame still passes through the
  // current middle. Re-arming happens even for kinds that draw no curve.
  const std::optional<CurveCall> curve = WireCurve(dc, L, P, Q, Shadow);
  RearmSwing(dc, L, P, Q);
  if (!curve) return;
  const CurvePoints points = CurveThrough(curve->A, curve->B, curve->C);
  if (onlyWhereSeen)
    DrawCurvedArrowWhereSeen(points, canvas);
  else
    DrawCurvedArrow(points, canvas);
  const bool marks = WireShowsMarks(dc, L, Shadow, Current);
  if (!marks) return;
  // On the middle of the link: a minus on an output terminal, a plus on an input.
  SetMarkPen(canvas);
  // The minus is drawn on every marked link; an input pin also gets the vertical bar, which turns
  // it into a plus.
  DrawMinus(curve->B, canvas);
  if (L.Kind == model::alInPin) DrawPlusBar(curve->B, canvas);
}

}  // namespace

void DrawWire(const DrawContext& dc, TMyLine& L, TPoint P, TPoint Q, Canvas& canvas, bool Shadow,
              bool Current) {
  DrawWireSeen(dc, L, P, Q, canvas, Shadow, Current, false);
}

void DrawWireWhereSeen(const DrawContext& dc, TMyLine& L, TPoint P, TPoint Q, Canvas& canvas, bool Shadow,
                       bool Current) {
  DrawWireSeen(dc, L, P, Q, canvas, Shadow, Current, true);
}

// Links without a target are skipped, and only the first two links that have one count.
ProbeCurves ProbeLinkCurves(const DrawContext& dc, const model::TheNode* N, bool Shadow) {
  ProbeCurves curves;
  if (!N || !dc.view) return curves;
  const model::TheLine* l1 = NextLinkWithTarget(N->FirstLine.get());
  if (!l1) return curves;
  const model::TheLine* l2 = NextLinkWithTarget(l1->Next.get());
  // From the node at the input side, through N, to the node at the output side.
  const model::TheNode* a = nullptr;
  const model::TheNode* b = nullptr;
  // With a single link, the probe itself is one end of the curve.
  if (!l2) {
    a = l1->Node;
    b = N;
    // With an output pin, the probe is on the input side, so it becomes the start.
    if (l1->Kind == model::alOutPin) std::swap(a, b);
  } else if (l1->Kind == model::alOutPin) {
    b = l1->Node;
    a = l2->Node;
  } else {
    a = l1->Node;
    b = l2->Node;
  }
  const TPoint sa = Screen(dc, a->GetPos(), Shadow);
  const TPoint sn = Screen(dc, N->GetPos(), Shadow);
  const TPoint sb = Screen(dc, b->GetPos(), Shadow);
  // For example, with sa=(0,0) and sn=(30,0), qx=10 and qy=0, so c1=(15,10) and c2=(15,-10): two
  // arcs that bulge apart and close a loop.
  if (l2 && l1->Node == l2->Node) {
    // Both links into one node: two arcs bulging to opposite sides close a loop.
    const std::int64_t qx = (std::int64_t{sn.x} - sa.x) / 3;
    const std::int64_t qy = (std::int64_t{sn.y} - sa.y) / 3;
    const std::int64_t mx = (std::int64_t{sa.x} + sn.x) / 2;
    const std::int64_t my = (std::int64_t{sa.y} + sn.y) / 2;
    const TPoint c1{platform::ClampCoord(mx - qy), platform::ClampCoord(my + qx)};
    const TPoint c2{platform::ClampCoord(mx + qy), platform::ClampCoord(my - qx)};
    curves.calls[0] = {sa, c1, sn};
    curves.calls[1] = {sn, c2, sa};
    curves.count = 2;
  } else {
    curves.calls[0] = {sa, sn, sb};
    curves.count = 1;
  }
  return curves;
}

void DrawProbeLink(const DrawContext& dc, const model::TheNode* N, bool Shadow, Canvas& canvas) {
  if (!N || !dc.view) return;
  // The width is put back to 1 after drawing, which the next pen user relies on.
  canvas.pen.Width = 3;
  if (Shadow)
    canvas.pen.Color = kShadowColor;
  else if (dc.SecondBuild())
    canvas.pen.Color = 0xFF0000;  // blue whatever the type
  else
    SetProbeColor(N->NodeType, canvas);
  const ProbeCurves curves = ProbeLinkCurves(dc, N, Shadow);
  for (int i = 0; i < curves.count; ++i) {
    const CurveCall& c = curves.calls[static_cast<std::size_t>(i)];
    DrawCurvedArrow(c.A, c.B, c.C, canvas);
  }
  canvas.pen.Width = 1;
}

void DrawWhirl(std::int32_t Counter, Canvas& canvas) {
  const platform::TSize clip = canvas.Size();
  const std::int32_t cx = clip.cx / 2;
  const std::int32_t cy = clip.cy / 2;
  // Each segment reaches one more step out, up to 22 steps, so the spiral's size follows the
  // canvas size.
  const std::int32_t sx = cx / 15;
  const std::int32_t sy = cy / 20;
  canvas.pen.Color = kWhirlColor;
  const double pi = std::numbers::pi;
  for (int j = 0; j <= 5; ++j) {
    canvas.MoveTo(cx, cy);
    for (int i = 0; i <= 21; ++i) {
      // This gives width 4 for segments 0–5, then 3, then 2, and 1 for segments 18–21.
      canvas.pen.Width = 4 - i / 6;
      // Angles are in degrees. Subtracting Counter turns all six arms together, and the different
      // x and y rates (31 and 30 per segment) skew the spiral.
      const double ax = 2 * pi * static_cast<double>(31 * i - std::int64_t{Counter} + 65 * j) / 360;
      const double ay = 2 * pi * static_cast<double>(30 * i - std::int64_t{Counter} + 70 * j) / 360;
      const std::int64_t dx = RoundEven(std::sin(ax) * static_cast<double>(std::int64_t{sx} * i + sx));
      const std::int64_t dy = RoundEven(std::cos(ay) * static_cast<double>(std::int64_t{sy} * i + sy));
      canvas.LineTo(platform::ClampCoord(cx + dx), platform::ClampCoord(cy + dy));
    }
  }
}

}  // namespace vemu::view
