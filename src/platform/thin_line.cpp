#include "platform/thin_line.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vemu::platform {

namespace {

constexpr ThinLineDirection kDown = 1, kUp = 2, kRight = 4, kLeft = 8;

// Cuts the line where its coordinate `a` leaves [lo, hi], moving `b` along;
// false when the line lies wholly on one side. The quotient is formed
// before the product, as the painter forms it, so the cut ends agree with
// its own to the last bit.
bool CutAxis(double& a1, double& b1, double& a2, double& b2, double lo, double hi) {
  if (a1 < lo) {
    if (a2 <= lo) return false;
    b1 += (b2 - b1) / (a2 - a1) * (lo - a1);
    a1 = lo;
  } else if (a1 > hi) {
    if (a2 >= hi) return false;
    b1 += (b2 - b1) / (a2 - a1) * (hi - a1);
    a1 = hi;
  }
  if (a2 < lo) {
    b2 += (b2 - b1) / (a2 - a1) * (lo - a2);
    a2 = lo;
  } else if (a2 > hi) {
    b2 += (b2 - b1) / (a2 - a1) * (hi - a2);
    a2 = hi;
  }
  return true;
}

// A coordinate in 26.6 fixed point, the fraction cut off toward zero.
int To26Dot6(double v) { return static_cast<int>(v * 64.0); }

// The line in 26.6 fixed point, stepped along its major axis `a` (rows for
// a steep line, columns otherwise); `b` is the other axis.
struct MajorLine {
  int a1, b1, a2, b2;
  ThinLineDirection forward, backward;
  bool steep;
};

// How many rows ahead a steep solid line asks for its pixels' memory.
constexpr int kAhead = 8;

// Writes the pixels of major coordinates a .. end - 1 that lie in the
// picture, the minor one b >> 16 (b growing by inc per pixel). A patterned
// line writes the pixel i places after the first when bit i % period of
// `mask` is set.
template <bool steep, bool patterned>
void Plot(const StampTarget& target, int a, int end, int b, int inc, QRgb color, std::uint32_t mask, int period) {
  const auto minorSize = static_cast<std::uint32_t>(steep ? target.width : target.height);
  const auto inPicture = [minorSize](std::int64_t minor) { return static_cast<std::uint32_t>(minor >> 16) < minorSize; };
  // The pixels before the picture's first row or column are left out, then
  // those beside it: they come first or last, as the minor coordinate only
  // grows or only shrinks along the line.
  int skipped = a < 0 ? -a : 0;
  a += skipped;
  b += skipped * inc;
  end = std::min(end, steep ? target.height : target.width);
  for (; a < end && !inPicture(b); ++a, b += inc) ++skipped;
  if (a >= end) return;
  for (std::int64_t last = b + std::int64_t{end - 1 - a} * inc; !inPicture(last); last -= inc) --end;
  int phase = patterned ? skipped % period : 0;
  const qsizetype stride = target.bytesPerLine;
  if constexpr (steep) {
    uchar* row = target.bits + a * stride;
    for (; a < end; ++a, row += stride, b += inc) {
      // (Each pixel of a steep line lies in a row of its own: the rows to come
      // are asked for early when the picture is larger than the cache.)
      if constexpr (!patterned)
        __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(row) + kAhead * stride +
                                                         ((b + kAhead * inc) >> 16) * 4),
                           1, 3);
      if (!patterned || ((mask >> phase) & 1u)) reinterpret_cast<QRgb*>(row)[b >> 16] = color;
      if (patterned && ++phase == period) phase = 0;
    }
  } else {
    uchar* column = target.bits + qsizetype{a} * 4;
    for (; a < end; ++a, column += 4, b += inc) {
      if (!patterned || ((mask >> phase) & 1u)) *reinterpret_cast<QRgb*>(column + (b >> 16) * stride) = color;
      if (patterned && ++phase == period) phase = 0;
    }
  }
}

ThinLineDirection Step(const StampTarget& target, MajorLine l, QRgb color, ThinLineDirection last,
                       const ThinLinePattern* pattern) {
  ThinLineDirection direction = l.forward;
  const bool reversed = l.a1 > l.a2;
  if (reversed) {
    std::swap(l.a1, l.a2);
    std::swap(l.b1, l.b2);
    direction = l.backward;
  }
  // The minor step per major pixel, 16.16 fixed point, cut toward zero.
  const auto inc = static_cast<int>((static_cast<std::int64_t>(l.b2 - l.b1) * 65536) / (l.a2 - l.a1));
  int b = l.b1 * 1024;
  // A line that turns back on the last one reaches half a pixel further toward their common end.
  const ThinLineDirection turned = direction == kDown || direction == kUp ? direction ^ 3 : direction ^ 12;
  if (last == turned) {
    if (reversed) {
      l.a2 += 32;
    } else {
      l.a1 -= 32;
      b -= inc >> 1;
    }
  }
  int a = (l.a1 + 32) >> 6;
  const int end = (l.a2 + 32) >> 6;
  if (a == end) return last;
  b += (((a << 6) + (inc > 0 ? 32 : 0) - l.a1) * inc) >> 6;
  if (!pattern) {
    if (l.steep)
      Plot<true, false>(target, a, end, b, inc, color, 0, 1);
    else
      Plot<false, false>(target, a, end, b, inc, color, 0, 1);
    return direction;
  }
  // The pattern counts from the line's start: for a line stepped against its
  // direction, from the last pixel stepped.
  const int period = pattern->period, count = end - a;
  std::uint32_t mask = 0;
  for (int i = 0; i < period; ++i) {
    const int place = reversed ? ((count - 1 - i) % period + period) % period : i;
    mask |= ((pattern->bits >> place) & 1u) << i;
  }
  if (l.steep)
    Plot<true, true>(target, a, end, b, inc, color, mask, period);
  else
    Plot<false, true>(target, a, end, b, inc, color, mask, period);
  return direction;
}

ThinLineDirection Draw(const StampTarget& target, model::TPoint from, model::TPoint to, QRgb color,
                       ThinLineDirection last, const ThinLinePattern* pattern) {
  if (!target.bits) return last;
  if (from == to) {
    if (static_cast<std::uint32_t>(from.x) < static_cast<std::uint32_t>(target.width) &&
        static_cast<std::uint32_t>(from.y) < static_cast<std::uint32_t>(target.height))
      reinterpret_cast<QRgb*>(target.bits + static_cast<qsizetype>(from.y) * target.bytesPerLine)[from.x] = color;
    return last;
  }
  double x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
  // The frame: one pixel beyond the picture on the left and top, two on the right and bottom.
  if (!CutAxis(x1, y1, x2, y2, -1.0, target.width + 1.0)) return last;
  if (!CutAxis(y1, x1, y2, x2, -1.0, target.height + 1.0)) return last;
  const int fx1 = To26Dot6(x1), fy1 = To26Dot6(y1), fx2 = To26Dot6(x2), fy2 = To26Dot6(y2);
  if (std::abs(fx2 - fx1) < std::abs(fy2 - fy1))
    return Step(target, {fy1, fx1, fy2, fx2, kDown, kUp, true}, color, last, pattern);
  if (fx1 == fx2) return last;
  return Step(target, {fx1, fy1, fx2, fy2, kRight, kLeft, false}, color, last, pattern);
}

}  // namespace

ThinLineDirection DrawThinLine(const StampTarget& target, model::TPoint from, model::TPoint to, QRgb color,
                               ThinLineDirection last) {
  return Draw(target, from, to, color, last, nullptr);
}

void DrawPatternedThinLine(const StampTarget& target, model::TPoint from, model::TPoint to, QRgb color,
                           ThinLinePattern pattern) {
  Draw(target, from, to, color, 0, &pattern);
}

}  // namespace vemu::platform
