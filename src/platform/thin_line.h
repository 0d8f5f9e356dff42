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

}  // namespace vemu::platform
