// One-pixel solid lines written straight into an RGB32 picture, with the
// pixels the raster painter gives them (its one-pixel pen, no smoothing).
//
// The painter steps a line along its longer axis in 26.6 fixed point, one
// pixel per row (or column) whose centre the line crosses, after cutting
// the line to a frame one pixel wider than the picture on every side; the
// pixels that then fall outside the picture are left out. Within one batch
// of lines it remembers the direction of the last line that left pixels: a
// line that turns back on it (the same axis, the other way) starts half a
// pixel earlier. A line of no length is its one pixel.
//
// Only the part inside that frame is stepped, so a line far longer than the
// picture costs no more than its visible part.
//
// A patterned line is drawn as the painter draws a line on its own (a batch
// of one): its pattern starts afresh at the first pixel stepped from the
// line's start (the start's side of the frame when the line is cut there),
// one pattern place a pixel.
#pragma once

#include <QRgb>
#include <cstdint>

#include "model/point.h"
#include "platform/pixel_stamps.h"

namespace vemu::platform {

// The direction of the last line of a batch that left pixels: 0 none (a
// fresh batch), 1 down, 2 up, 4 right, 8 left.
using ThinLineDirection = int;

// Draws the line from `from` to `to` (clamped coordinates) in `color` and
// returns the batch's direction after it.
ThinLineDirection DrawThinLine(const StampTarget& target, model::TPoint from, model::TPoint to, QRgb color,
                               ThinLineDirection last);

// The pixels a patterned line leaves: pixel k from the line's start when bit
// k % period of `bits` is set.
struct ThinLinePattern {
  std::uint32_t bits;
  int period;
};
inline constexpr ThinLinePattern kDottedLine{0b001, 3};           // 1 on, 2 off
inline constexpr ThinLinePattern kDashDottedLine{0b001001111, 9};  // 4 on, 2 off, 1 on, 2 off

// Draws the line from `from` to `to` (clamped coordinates) in `color` with
// the pattern, as a batch of one.
void DrawPatternedThinLine(const StampTarget& target, model::TPoint from, model::TPoint to, QRgb color,
                           ThinLinePattern pattern);

}  // namespace vemu::platform
