#include "view/draw_primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "view/my_scale.h"
#include "view/view_globals.h"

namespace vemu::view {

void DrawArrow(TPoint a, TPoint b, Canvas& canvas) { DrawArrowAt(a, b, canvas, 1.0); }

void DrawArrowAt(TPoint a, TPoint b, Canvas& canvas, double t) {
  // Screen points are clamped first, so the sums below stay far inside 64 bits.
  a = platform::ClampPoint(a);
  b = platform::ClampPoint(b);
  const std::int64_t dx = std::int64_t{b.x} - a.x;
  const std::int64_t dy = std::int64_t{b.y} - a.y;
  std::int64_t len = RoundEven(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
  if (len == 0) len = 1;
  // The head size is held to the widest range any setting gives it.
  const int size = ClampTextArrowSize(ArrowSize);
  const std::int64_t hx = RoundEven(static_cast<double>(dx) / static_cast<double>(len) * size);
  const std::int64_t hy = RoundEven(static_cast<double>(dy) / static_cast<double>(len) * size);
  DrawLine(a, b, canvas);
  const std::int64_t px = std::int64_t{RoundEven(static_cast<double>(dx) * t)} + a.x;
  const std::int64_t py = std::int64_t{RoundEven(static_cast<double>(dy) * t)} + a.y;
  const TPoint p{platform::ClampCoord(px), platform::ClampCoord(py)};
  canvas.MoveTo(p);
  canvas.LineTo(platform::ClampCoord(px + hy - hx), platform::ClampCoord(py - hx - hy));
  canvas.MoveTo(platform::ClampCoord(px - hy - hx), platform::ClampCoord(py + hx - hy));
  canvas.LineTo(p);
}

namespace {

// The weights of the eleven curve points, t = i / 10: w1 = cos(pi t)(1 - t),
// w2 = sin(pi t), w3 = -t cos(pi t). Worked out once; the same expressions
// give the same values on every call.
struct CurveWeights {
  static constexpr std::size_t kPadded = 12;  // the twelfth weights are naught
  double w1[kPadded], w2[kPadded], w3[kPadded];
};

const CurveWeights& Weights() {
  static const CurveWeights weights = [] {
    CurveWeights w{};
    for (int i = 0; i <= 10; ++i) {
      const double t = i / 10.0;
      w.w1[i] = std::cos(std::numbers::pi * t) * (1 - t);
      w.w2[i] = std::sin(std::numbers::pi * t);
      w.w3[i] = -t * std::cos(std::numbers::pi * t);
    }
    return w;
  }();
  return weights;
}

}  // namespace

CurvePoints CurveThrough(TPoint a, TPoint b, TPoint c) {
  a = platform::ClampPoint(a);
  b = platform::ClampPoint(b);
  c = platform::ClampPoint(c);
  const double third = 1.0 / 3.0;
  const TPoint m{RoundEven((std::int64_t{a.x} + b.x + c.x) * third),
                 RoundEven((std::int64_t{a.y} + b.y + c.y) * third)};
  const TPoint da = PointDiff(a, m);
  const TPoint db = PointDiff(b, m);
  const TPoint dc = PointDiff(c, m);
  const CurveWeights& w = Weights();
  // The points are clamped, so every product lies far inside 32 bits and
  // rounds as RoundEven does without its range checks; the sums stay within
  // 2^23, so they need no wrapping either. (The loops run over whole rows
  // of the weights, padded to twelve, so they can work on pairs at once.)
  constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to an integer, halves to even
  const auto round = [](double v) { return static_cast<std::int32_t>((v + kShift) - kShift); };
  const auto along = [&w, &round](std::int32_t mid, double d1, double d2, double d3, std::int32_t* out) {
    for (std::size_t i = 0; i < CurveWeights::kPadded; ++i)
      out[i] = std::clamp(mid + round(d1 * w.w1[i]) + round(d2 * w.w2[i]) + round(d3 * w.w3[i]), -platform::kCoordLimit,
                          platform::kCoordLimit);
  };
  std::int32_t xs[CurveWeights::kPadded], ys[CurveWeights::kPadded];
  along(m.x, da.x, db.x, dc.x, xs);
  along(m.y, da.y, db.y, dc.y, ys);
  CurvePoints curve;
  curve.at[0] = a;
  for (std::size_t i = 0; i + 1 < curve.at.size(); ++i) curve.at[i + 1] = {xs[i], ys[i]};
  return curve;
}

void DrawCurvedArrow(const CurvePoints& curve, Canvas& canvas) {
  for (std::size_t i = 1; i < curve.at.size(); ++i) {
    if (i == CurvePoints::kHead)
      DrawArrow(curve.at[i - 1], curve.at[i], canvas);
    else
      DrawLine(curve.at[i - 1], curve.at[i], canvas);
  }
}

void DrawCurvedArrow(TPoint a, TPoint b, TPoint c, Canvas& canvas) { DrawCurvedArrow(CurveThrough(a, b, c), canvas); }

bool SegmentMayMeet(TPoint a, TPoint b, std::int64_t reach, platform::TSize picture) {
  const std::int64_t left = -reach, top = -reach;
  const std::int64_t right = std::int64_t{picture.cx} - 1 + reach, bottom = std::int64_t{picture.cy} - 1 + reach;
  // Apart along an axis of the picture ...
  if (std::max(a.x, b.x) < left || std::min(a.x, b.x) > right) return false;
  if (std::max(a.y, b.y) < top || std::min(a.y, b.y) > bottom) return false;
  // ... or across the segment: every corner of the widened picture on one side of its line.
  const std::int64_t dx = std::int64_t{b.x} - a.x, dy = std::int64_t{b.y} - a.y;
  const auto side = [&](std::int64_t x, std::int64_t y) { return dx * (y - a.y) - dy * (x - a.x); };
  const std::int64_t s1 = side(left, top), s2 = side(right, top), s3 = side(left, bottom), s4 = side(right, bottom);
  if (s1 > 0 && s2 > 0 && s3 > 0 && s4 > 0) return false;
  if (s1 < 0 && s2 < 0 && s3 < 0 && s4 < 0) return false;
  return true;
}

void DrawCurvedArrowWhereSeen(const CurvePoints& curve, Canvas& canvas) {
  const platform::TSize picture = canvas.Size();
  // A pen of width w marks pixels within w / 2 of a line (and a little for
  // rounding); the head's two strokes reach at most twice its size from its tip.
  const std::int64_t reach = std::int64_t{std::max(canvas.pen.Width, 1)} + 8;
  const std::int64_t headReach = reach + 2 * std::int64_t{ClampTextArrowSize(ArrowSize)};
  for (std::size_t i = 1; i < curve.at.size(); ++i) {
    const bool head = i == CurvePoints::kHead;
    if (!SegmentMayMeet(curve.at[i - 1], curve.at[i], head ? headReach : reach, picture)) continue;
    if (head)
      DrawArrow(curve.at[i - 1], curve.at[i], canvas);
    else
      DrawLine(curve.at[i - 1], curve.at[i], canvas);
  }
}

}  // namespace vemu::view
