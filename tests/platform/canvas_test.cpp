/*
 * Tests the canvas layer: ImageCanvas painting into a QImage, RecordingCanvas writing each call as
 * one text line, and the view's arrow primitives drawn on the recording canvas. Colours are
 * 0x00BBGGRR values, which Rgb turns into QRgb for comparison. ImageCanvas paints into its image
 * on Flush or when it goes out of scope, which is why pixels are read only after the inner blocks.
 * In its stamped mode small shapes are copied from stamps, and the last two tests compare that
 * mode pixel for pixel with the painter drawing directly.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <random>
#include <vector>

#include "platform/image_canvas.h"
#include "platform/recording_canvas.h"
#include "view/draw_primitives.h"
#include "view/view_globals.h"

namespace vemu::platform {
namespace {

// The low byte is red, then green, then blue: 0x0000FF gives qRgb(255, 0, 0) and 0xFF0000 gives
// qRgb(0, 0, 255).
QRgb Rgb(std::uint32_t ref) { return qRgb(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF); }

TEST(ImageCanvas, PaintsInTheCanvasColoursAndClipsPixels) {
  QImage image(60, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    ImageCanvas canvas(image);
    canvas.pen = {0x0000FF, 1, PenStyle::Solid};  // red
    canvas.MoveTo(5, 5);
    canvas.LineTo(30, 5);
    EXPECT_EQ(canvas.PenPos(), (TPoint{30, 5}));
    canvas.brush = {0xFF0000, BrushStyle::Solid};  // blue
    canvas.pen.Color = 0x000000;
    canvas.Rectangle(10, 10, 20, 20);
    // Pixels outside the 60 by 40 image are dropped silently, while 59, 39, the last pixel, is
    // set.
    canvas.SetPixel(-1, 3, 0x00FF00);
    canvas.SetPixel(1000, 3, 0x00FF00);
    canvas.SetPixel(59, 39, 0x008000);
    canvas.brush.Color = 0x80000005u;  // window colour: white
    canvas.FillRect(40, 10, 50, 20);
  }
  // The red line from x 5 to 30 at y 5 covers x 15.
  EXPECT_EQ(image.pixel(15, 5), Rgb(0x0000FF));
  EXPECT_EQ(image.pixel(10, 10), Rgb(0x000000));  // outline
  EXPECT_EQ(image.pixel(19, 19), Rgb(0x000000));  // last pixel inside the box
  EXPECT_EQ(image.pixel(20, 20), Rgb(0xFFFFFF));  // right and bottom are outside
  EXPECT_EQ(image.pixel(15, 15), Rgb(0xFF0000));  // fill
  EXPECT_EQ(image.pixel(59, 39), Rgb(0x008000));
  EXPECT_EQ(image.pixel(45, 15), Rgb(0xFFFFFF));
}

// Later calls paint over earlier ones, even with pen and brush changes between them.
TEST(ImageCanvas, LinesKeepTheirOrderAmongPensAndShapes) {
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    ImageCanvas canvas(image);
    canvas.pen = {0x0000FF, 1, PenStyle::Solid};
    canvas.MoveTo(0, 5);
    canvas.LineTo(39, 5);                          // red ...
    canvas.pen.Color = 0xFF0000;
    canvas.MoveTo(10, 5);
    canvas.LineTo(20, 5);                          // ... under blue
    canvas.brush = {0x00FF00, BrushStyle::Solid};
    canvas.pen.Color = 0x00FF00;
    canvas.Rectangle(15, 0, 25, 10);               // green box over both
    canvas.pen = {0x000000, 3, PenStyle::Solid};
    canvas.MoveTo(22, 2);
    canvas.LineTo(22, 8);                          // a black bar over the box
    canvas.Flush();
    EXPECT_EQ(image.pixel(22, 5), Rgb(0x000000));  // visible while the canvas lives
    canvas.pen = {0x0000FF, 1, PenStyle::Dot};
    canvas.MoveTo(30, 15);
    canvas.LineTo(39, 15);
  }
  // x 5 and 30 lie outside both the blue segment and the green box, so the first line's red shows
  // there.
  EXPECT_EQ(image.pixel(5, 5), Rgb(0x0000FF));
  EXPECT_EQ(image.pixel(12, 5), Rgb(0xFF0000));
  EXPECT_EQ(image.pixel(17, 5), Rgb(0x00FF00));
  EXPECT_EQ(image.pixel(30, 5), Rgb(0x0000FF));
  EXPECT_EQ(image.pixel(30, 15), Rgb(0x0000FF));  // a dotted line starts with a dot
}

// With a null image every call is a no-op that does not crash. Only the pen position is still
// tracked, the size reads 0 by 0, and the image stays null.
TEST(ImageCanvas, APictureThatFailedToBeMadeIsNeverPaintedOn) {
  QImage none;
  ImageCanvas canvas(none);
  canvas.MoveTo(1, 1);
  canvas.LineTo(5, 5);
  canvas.Rectangle(0, 0, 4, 4);
  canvas.TextOut(0, 0, "R1");
  canvas.SetPixel(0, 0, 0);
  EXPECT_EQ(canvas.PenPos(), (TPoint{5, 5}));
  EXPECT_EQ(canvas.Size(), (TSize{0, 0}));
  EXPECT_TRUE(none.isNull());
}

TEST(ImageCanvas, TransparentPictureLeavesItsKeyColourOut) {
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(qRgb(255, 0, 255));
  picture.setPixel(1, 1, qRgb(0, 0, 0));
  QImage image(10, 10, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    ImageCanvas canvas(image);
    // Magenta is the key colour: drawn transparent, those pixels keep the white beneath, while the
    // opaque copy at 6, 6 paints magenta. Drawing an empty picture changes nothing.
    canvas.Draw(2, 2, picture, true);
    canvas.Draw(6, 6, picture, false);
    canvas.Draw(0, 0, QImage(), true);
  }
  EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(3, 3), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(6, 6), qRgb(255, 0, 255));
}

TEST(CanvasText, ExtentsAreStableAndCyrillicIsDrawn) {
  RecordingCanvas canvas;
  const TSize empty = canvas.TextExtent("");
  const TSize r1 = canvas.TextExtent("R1");
  EXPECT_EQ(empty.cx, 0);
  EXPECT_GT(r1.cx, 0);
  // The empty text has width 0 but the same height as "R1", so line height does not depend on
  // content.
  EXPECT_EQ(r1.cy, empty.cy);
  EXPECT_GT(canvas.TextExtent("\xD0\xEE").cx, 0);  // two Cyrillic letters in code page 1251
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    ImageCanvas ic(image);
    // Both canvases must measure text alike.
    EXPECT_EQ(ic.TextExtent("R1"), r1);
    // A clear brush leaves no background box, so more than five dark pixels can only come from the
    // drawn glyphs.
    ic.brush.Style = BrushStyle::Clear;
    ic.TextOut(2, 2, "\xD0\xEE");
  }
  int dark = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) dark += qGray(image.pixel(x, y)) < 128;
  EXPECT_GT(dark, 5);
}

TEST(RecordingCanvas, ListsCallsWithStateAndClampsCoordinates) {
  RecordingCanvas canvas({100, 100});
  canvas.pen = {0x00FF00, 2, PenStyle::Dot};
  canvas.MoveTo(1, 2);
  // Recorded coordinates are clamped: 2,000,000,000 becomes 1,048,576. The line also records its
  // start, taken from the pen position set by MoveTo.
  canvas.LineTo(3, 2000000000);
  canvas.brush.Style = BrushStyle::Clear;
  canvas.Ellipse(0, 0, 4, 4);
  // x 100 is outside a 100-wide canvas, so no "pixel" line is recorded.
  canvas.SetPixel(100, 0, 0);
  canvas.FontColor = 0xFFFFFF;
  canvas.TextOut(5, 6, "a b");
  EXPECT_EQ(canvas.Text(),
            "move 1 2\n"
            "line 1 2 3 1048576 pen:00FF00/2/dot\n"
            "ellipse 0 0 4 4 pen:00FF00/2/dot brush:clear\n"
            "text 5 6 font:FFFFFF brush:clear \"a b\"\n");
}

TEST(DrawPrimitives, ArrowHeadAndCurveFollowTheirPoints) {
  // ArrowSize is a global and is restored at the end so other tests see its old value.
  const int saved = view::ArrowSize;
  view::ArrowSize = 6;
  RecordingCanvas canvas;
  // After the shaft, the two head lines run from ArrowSize pixels back along the shaft, x 94, to 6
  // pixels either side of it, and back to the tip.
  view::DrawArrowAt({0, 0}, {100, 0}, canvas, 1.0);
  EXPECT_EQ(canvas.Text(),
            "move 0 0\nline 0 0 100 0 pen:000000/1/solid\n"
            "move 100 0\nline 100 0 94 -6 pen:000000/1/solid\n"
            "move 94 6\nline 94 6 100 0 pen:000000/1/solid\n");
  canvas.calls.clear();
  view::DrawCurvedArrow({0, 0}, {50, 50}, {100, 0}, canvas);
  // Eleven segments, the arrow (three lines) on the eighth.
  EXPECT_EQ(canvas.calls.size(), 2u * 10 + 6);
  // The curve begins with a zero-length line at its start point.
  EXPECT_EQ(canvas.calls[1], "line 0 0 0 0 pen:000000/1/solid");
  // The pen ends on the curve's last point.
  EXPECT_EQ(canvas.PenPos(), (TPoint{100, 0}));
  view::ArrowSize = saved;
}

}  // namespace
}  // namespace vemu::platform

namespace vemu::platform {
namespace {

// Small shapes are copied from stamps; the pixels must be those the painter
// draws directly, wherever the shape lands.
TEST(ImageCanvas, StampedShapesMatchDirectDrawing) {
  // The box is l, t, r, b, the corner size is cw by ch, and width is the pen width.
  struct Case {
    bool ellipse;
    int l, t, r, b, cw, ch, width;
    BrushStyle brush;
  };
  // The second case starts at x -5, so its stamp is cut at the left edge; the others cover both
  // brush styles and pen widths 1 to 3.
  const Case cases[] = {{false, 7, 9, 40, 24, 25, 15, 1, BrushStyle::Solid},
                        {false, -5, 3, 17, 25, 20, 20, 2, BrushStyle::Solid},
                        {true, 30, 31, 42, 39, 0, 0, 1, BrushStyle::Solid},
                        {true, 11, 40, 51, 60, 0, 0, 3, BrushStyle::Clear},
                        {false, 50, 2, 79, 28, 25, 15, 2, BrushStyle::Clear}};
  for (const Case& c : cases) {
    QImage stamped(90, 70, QImage::Format_RGB32);
    stamped.fill(Qt::white);
    QImage direct = stamped.copy();
    {
      ImageCanvas canvas(stamped);
      canvas.pen = {0x008000, c.width, PenStyle::Solid};
      canvas.brush = {0x00FFFF, c.brush};
      if (c.ellipse)
        canvas.Ellipse(c.l, c.t, c.r, c.b);
      else
        canvas.RoundRect(c.l, c.t, c.r, c.b, c.cw, c.ch);
    }
    {
      QPainter p(&direct);
      QPen pen(QColor(0, 128, 0), c.width);
      // The reference pen uses flat caps at width 1 and square caps above it, with round joins.
      pen.setCapStyle(c.width == 1 ? Qt::FlatCap : Qt::SquareCap);
      pen.setJoinStyle(Qt::RoundJoin);
      p.setPen(pen);
      // 0x00FFFF in BBGGRR order is yellow.
      if (c.brush == BrushStyle::Solid) p.setBrush(QColor(255, 255, 0));
      // The rectangle is one pixel narrower and shorter than r - l and b - t, because the
      // painter's outline covers one pixel beyond it. The right and bottom edges thus stay
      // outside, as on the canvas.
      const QRect box(c.l, c.t, c.r - c.l - 1, c.b - c.t - 1);
      if (c.ellipse)
        p.drawEllipse(box);
      else
        p.drawRoundedRect(box, c.cw / 2.0, c.ch / 2.0, Qt::AbsoluteSize);
    }
    EXPECT_EQ(stamped, direct) << "shape at " << c.l << "," << c.t << " width " << c.width;
  }
}

}  // namespace
}  // namespace vemu::platform

namespace vemu::platform {
namespace {

// Every kind of call the drawing makes, many times over at random places
// (inside, across the edges, outside): the stamped canvas leaves the same
// pixels as the painter alone, also for one-pixel lines whose pixels depend
// on the line before them in the painter's batch.
TEST(ImageCanvas, StampedDrawingMatchesThePainterAlone) {
  using Draw = std::function<void(Canvas&, std::mt19937&)>;
  // Gives -20 to size + 19, so shapes fall inside, across the edges and outside.
  const auto coord = [](std::mt19937& r, int size) { return static_cast<int>(r() % (size + 40)) - 20; };
  // A random step from -reach to reach.
  const auto step = [](std::mt19937& r, int reach) { return static_cast<int>(r() % (2 * reach + 1)) - reach; };
  const auto pen = [](Canvas& c, std::mt19937& r) {
    // Colour from two choices and width 1 to 4. The style is solid four times in five, else dotted
    // or dash-dotted, and the brush is solid two times in three.
    c.pen = {r() % 2 ? 0x0000FFu : 0xC0C0C0u, static_cast<int>(r() % 4) + 1,
             r() % 5 ? PenStyle::Solid : r() % 2 ? PenStyle::Dot : PenStyle::DashDot};
    c.brush = {0x00FFFF, r() % 3 ? BrushStyle::Solid : BrushStyle::Clear};
  };
  const std::pair<const char*, Draw> kinds[] = {
      {"curves of short lines", [&](Canvas& c, std::mt19937& r) {
         if (r() % 8 == 0) pen(c, r);
         c.MoveTo(coord(r, 160), coord(r, 120));
         // Twelve short steps of up to 9 pixels from the pen position, each line continuing the
         // last.
         for (int i = 0; i < 12; ++i) c.LineTo(c.PenPos().x + step(r, 9), c.PenPos().y + step(r, 9));
       }},
      {"long lines", [&](Canvas& c, std::mt19937& r) {
         if (r() % 4 == 0) pen(c, r);
         c.MoveTo(coord(r, 160), coord(r, 120));
         c.LineTo(coord(r, 160), coord(r, 120));
       }},
      {"lines far beyond the picture, turning back and of no length", [&](Canvas& c, std::mt19937& r) {
         if (r() % 4 == 0) pen(c, r);
         const auto far = [&](int size) {
           const int k = static_cast<int>(r() % 4);
           // One time in four a point up to 2,000,000 away, one in four an ordinary coordinate,
           // and otherwise one derived from the pen's x. With the one-in-five kept coordinates
           // below, this gives axis-parallel, turning and zero-length lines.
           return k == 0 ? static_cast<int>(r() % 4'000'000) - 2'000'000 : k == 1 ? coord(r, size) : c.PenPos().x % size;
         };
         c.MoveTo(far(160), far(120));
         for (int i = 0; i < 4; ++i) c.LineTo(r() % 5 ? far(160) : c.PenPos().x, r() % 5 ? far(120) : c.PenPos().y);
       }},
      {"dotted and dash-dotted lines among solid ones, short, long, cut and turning back", [&](Canvas& c, std::mt19937& r) {
         // Width-1 pens only, in dotted, dash-dotted or solid style.
         c.pen = {r() % 2 ? 0xFF0000u : 0x0000FFu, 1, r() % 4 ? r() % 2 ? PenStyle::DashDot : PenStyle::Dot : PenStyle::Solid};
         c.MoveTo(coord(r, 160), coord(r, 120));
         for (int i = 0; i < 6; ++i)
           c.LineTo(r() % 3 ? c.PenPos().x + step(r, r() % 2 ? 12 : 200) : c.PenPos().x, c.PenPos().y + step(r, r() % 2 ? 12 : 200));
       }},
      {"polygons and polylines", [&](Canvas& c, std::mt19937& r) {
         pen(c, r);
         std::vector<TPoint> points;
         const TPoint o{coord(r, 160), coord(r, 120)};
         for (int i = 0; i < 3 + static_cast<int>(r() % 4); ++i) points.push_back({o.x + step(r, 12), o.y + step(r, 12)});
         if (r() % 2) c.Polygon(points); else c.Polyline(points);
       }},
      {"boxes, round boxes, ellipses, arcs", [&](Canvas& c, std::mt19937& r) {
         pen(c, r);
         const int l = coord(r, 160), t = coord(r, 120), w = 2 + static_cast<int>(r() % 30), h = 2 + static_cast<int>(r() % 30);
         switch (r() % 4) {
           case 0: c.Rectangle(l, t, l + w, t + h); break;
           // Round boxes and ellipses are drawn twice and arcs three times at the same place, so a
           // repeated shape must still match the painter.
           case 1: c.RoundRect(l, t, l + w, t + h, 25, 15), c.RoundRect(l, t, l + w, t + h, 25, 15); break;
           case 2: c.Ellipse(l, t, l + w, t + h), c.Ellipse(l, t, l + w, t + h); break;
           default: {
             const int sx = l + step(r, 20), sy = t + step(r, 20), ex = l + step(r, 20), ey = t + step(r, 20);
             for (int again = 0; again < 3; ++again) c.Arc(l, t, l + w, t + h, sx, sy, ex, ey);
           }
         }
       }},
      {"texts", [&](Canvas& c, std::mt19937& r) {
         c.FontColor = r() % 2 ? 0x000000u : 0xFFFFFFu;
         c.brush.Style = r() % 2 ? BrushStyle::Solid : BrushStyle::Clear;
         const char* texts[] = {"R1= 10k", "12", "\xD0\xEE AV", "Upper level", " "};
         c.TextOut(coord(r, 160), coord(r, 120), texts[r() % 5]);
       }},
      {"pixels", [&](Canvas& c, std::mt19937& r) { c.SetPixel(coord(r, 160), coord(r, 120), 0x008000); }},
  };
  std::mt19937 mix(11);
  for (const auto& [name, draw] : kinds) {
    for (int round = 0; round < 200; ++round) {
      QImage stamped(160, 120, QImage::Format_RGB32);
      stamped.fill(Qt::white);
      QImage direct = stamped.copy();
      // One seed per round, so both canvases replay exactly the same calls.
      const std::uint32_t seed = mix();
      for (auto [image, stamps] : {std::pair{&stamped, true}, std::pair{&direct, false}}) {
        std::mt19937 r(seed);
        // stamps is true for the first image only, and the second is drawn by the painter alone.
        ImageCanvas canvas(*image, stamps);
        for (int i = 0; i < 30; ++i) draw(canvas, r);
      }
      // ASSERT stops at the first differing round, whose name and number are reported.
      ASSERT_EQ(stamped, direct) << name << ", round " << round;
    }
  }
}

}  // namespace
}  // namespace vemu::platform
