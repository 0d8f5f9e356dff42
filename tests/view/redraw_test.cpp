// The redraw of the shown level on a recording canvas: the order of its
// passes, the feedback states, GraphBusy, a missing shown level, the failure
// path, the grid's limits and the arrangement mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "catalogue/node_type_table.h"
#include "model/graph.h"
#include "platform/image_canvas.h"
#include "platform/recording_canvas.h"
#include "view/arrange.h"
#include "view/draw_context.h"
#include "view/draw_primitives.h"
#include "view/my_line.h"
#include "view/redraw.h"
#include "view/view_globals.h"

using namespace vemu;
using model::TheNode;
using model::TPoint;

namespace {

// Counts the host callbacks, so tests can check how often a redraw reported failure and how often
// it showed its picture.
struct CountingHost : view::RedrawHost {
  int failed = 0;
  int shown = 0;
  void RedrawFailed() override { ++failed; }
  void ShowPicture() override { ++shown; }
};

// The root node is the shown level. The graph, view and canvas are tied into both the draw context
// and the redraw state, so each test only adds members and calls Draw.
struct Scene {
  model::TheBaseOfGraf graph;
  catalogue::Settings settings;
  catalogue::NodeTypeTable types;
  view::TMyScale view;
  // The recording canvas's 400x300 matches the view's WinRect and the paint box sizes set in the
  // constructor, which the grid and full-picture checks count on.
  platform::RecordingCanvas canvas{{400, 300}};
  view::DrawRandom random;
  view::DrawContext ctx;
  view::RedrawState state;
  CountingHost host;
  // Both values live in the Scene and the state reaches them through pointers, so tests can see
  // what a draw writes back. A finished draw clears the request to 0, and the label gesture sets
  // the mouse state to 0.
  std::int32_t mouseState = 0;
  std::uint8_t redrawRequest = 1;
  TheNode* root;

  Scene() {
    // Every node type gets the same grey 32x32 glyph, so pictures depend only on places and lines.
    QImage glyph(32, 32, QImage::Format_RGB32);
    glyph.fill(0x808080);
    catalogue::InitNodeTypeTable(types, model::NodeTypeCount, [&glyph](int) { return glyph; });
    root = graph.AddNode(nullptr, model::ntRoot);
    root->Name = "Upper Level";
    graph.MainNode = root;
    settings.CheckCross = false;
    view.WinRect = {0, 0, 400, 300};
    ctx.canvas = &canvas;
    ctx.view = &view;
    ctx.graph = &graph;
    ctx.settings = &settings;
    ctx.nodeTypes = &types;
    ctx.random = &random;
    state.graph = &graph;
    state.MouseState = &mouseState;
    state.RedrawRequest = &redrawRequest;
    state.PaintBoxWidth = 400;
    state.PaintBoxHeight = 300;
  }
  // The alHaveItem line from root is what makes the node a member of the shown level. A second
  // such line lists a member twice, as the grid test does.
  TheNode* Member(int type, int x, int y, const char* name = "") {
    TheNode* n = graph.AddNode(root, static_cast<std::uint8_t>(type));
    graph.AddLine(-2, root, n, model::alHaveItem);
    n->X = x;
    n->Y = y;
    n->Name = name;
    return n;
  }
  // A junction, a resistor and a second junction in a row.
  void SmallCircuit() {
    // Types 2 and 19 are the junction and the resistor of the comment above. The resistor's in and
    // out pins go to the two junctions.
    TheNode* a = Member(2, 100, 100, "1");
    TheNode* r = Member(19, 160, 100, "R1");
    TheNode* b = Member(2, 220, 100, "2");
    graph.AddLine(-2, r, a, model::alInPin);
    graph.AddLine(-2, r, b, model::alOutPin);
  }
  // Clearing the calls first makes each Draw return only its own frame. The mouse state is copied
  // into ctx by value, while the state reads it through its pointer.
  std::vector<std::string> Draw(bool feedback = true) {
    canvas.calls.clear();
    ctx.MouseState = mouseState;
    view::DrawAll(ctx, state, host, feedback);
    return canvas.calls;
  }
};

int Count(const std::vector<std::string>& calls, const std::string& part) {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [&](const std::string& c) { return c.find(part) != std::string::npos; }));
}

// Returns calls.size() when nothing matches, which the ASSERT_LT in the order test treats as a
// missing pass.
std::size_t First(const std::vector<std::string>& calls, const std::string& part) {
  for (std::size_t i = 0; i < calls.size(); ++i)
    if (calls[i].find(part) != std::string::npos) return i;
  return calls.size();
}

}  // namespace

TEST(Redraw, PassesComeInTheirOrder) {
  Scene s;
  s.SmallCircuit();
  // Mouse state 2 with these two points draws the gesture arrow from (10, 250) to (60, 250), which
  // is the fourth pass looked for below.
  s.mouseState = 2;
  s.ctx.DownPoint = {10, 250};
  s.ctx.MousePoint = {60, 250};
  const auto calls = s.Draw();
  // background, shadows, title, gesture arrow, wires, nodes
  const std::vector<std::size_t> order = {
      First(calls, "fill 0 0 400 300 FFFFFF"), First(calls, "pen:C0C0C0"),     First(calls, "text 5 5"),
      First(calls, "line 10 250 60 250 pen:000000"), First(calls, "pen:008000/1/solid"),
      First(calls, "brush:008000"),
  };
  for (std::size_t i = 0; i < order.size(); ++i)
    ASSERT_LT(order[i], calls.size()) << "pass " << i << " missing\n" << s.canvas.Text();
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_EQ(order[0], 0u);
  EXPECT_EQ(s.host.shown, 1);
  EXPECT_EQ(s.host.failed, 0);
  // A completed frame clears the pending request.
  EXPECT_EQ(s.redrawRequest, 0);
}

TEST(Redraw, GraphBusyLeavesEverythingAlone) {
  Scene s;
  s.SmallCircuit();
  model::GraphBusy = true;
  const auto calls = s.Draw();
  // The global is reset before the checks, so it cannot leak into later tests.
  model::GraphBusy = false;
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(s.host.shown, 0);
  // The request stays at 1, so the frame is still pending after a busy graph.
  EXPECT_EQ(s.redrawRequest, 1);
}

TEST(Redraw, MissingShownLevelIsNoFailure) {
  Scene s;
  s.SmallCircuit();
  s.graph.MainNode = nullptr;
  // CurrentNode is the root, which has no owner, so it cannot be taken as a member of the missing
  // level.
  s.graph.CurrentNode = s.root;  // a node without owner is no member of a missing level
  const auto calls = s.Draw();
  // The only text drawn is the notice, and no node brushes appear, yet the host counts it as shown
  // and not as failed.
  EXPECT_EQ(Count(calls, "\"Main=NIL\""), 1);
  EXPECT_EQ(Count(calls, "text"), 1);
  EXPECT_EQ(Count(calls, "brush:008000"), 0);
  EXPECT_EQ(s.host.failed, 0);
  EXPECT_EQ(s.host.shown, 1);
}

TEST(Redraw, FailureShowsItsTextStopsAndRestoresTheArrowSize) {
  Scene s;
  s.SmallCircuit();
  model::TheBaseOfGraf other;
  s.graph.MainNode = other.AddNode(nullptr, model::ntRoot);  // not a node of this circuit
  // ArrowSize is global, and the failure path must leave it as it found it.
  view::ArrowSize = 17;
  const auto calls = s.Draw();
  EXPECT_EQ(view::ArrowSize, 17);
  EXPECT_EQ(s.host.failed, 1);
  EXPECT_EQ(s.host.shown, 1);
  ASSERT_FALSE(calls.empty());
  // The failure text is the last thing drawn, so drawing stops after it.
  EXPECT_NE(calls.back().find("text 10 10"), std::string::npos);
  EXPECT_NE(calls.back().find("\"FVIEW - failed !!!\""), std::string::npos);
  EXPECT_EQ(s.redrawRequest, 0);
  s.graph.MainNode = s.root;
}

TEST(Redraw, OutOfRangeWidthsAndArrowSizesAreHeldToTheirRanges) {
  Scene s;
  s.SmallCircuit();
  TheNode* j = s.Member(2, 300, 200, "3");
  // Root's first line leads to junction "1", so the new junction is wired to it and the wire pass
  // draws a line with the out-of-range widths.
  s.graph.AddLine(-2, j, s.root->FirstLine->Node, model::alWire);
  s.ctx.LineWidth0 = 1000000;
  s.ctx.LineWidth1 = -4;
  view::ArrowSize = 5000;
  const auto calls = s.Draw();
  // The clamping applies to what is drawn; the global keeps its out-of-range value.
  EXPECT_EQ(view::ArrowSize, 5000);
  for (const std::string& c : calls) {
    const std::size_t at = c.find("pen:");
    if (at == std::string::npos) continue;
    // "pen:" plus six hex digits and "/" take 11 characters, so the width starts there. For
    // example, "pen:008000/1/solid" leaves "1/solid", and stoi gives 1.
    const int width = std::stoi(c.substr(at + 11));
    EXPECT_GE(width, 1) << c;
    EXPECT_LE(width, 10) << c;
  }
  // Later tests draw with an arrow size of 6 again.
  view::ArrowSize = 6;
}

TEST(Redraw, FeedbackStates) {
  struct Case {
    int mouseState;
    bool feedback;
    bool useGrid;
    int greenPixels;
    bool outline;   // the rubber band's green frame
    int blueMarks;  // lines of the mouse mark
  } cases[] = {
      {3, true, false, 100, true, 0}, {3, false, false, 100, false, 0}, {0, true, true, 0, false, 2},
      {0, false, true, 0, false, 0},  {1, true, false, 0, false, 0},
  };
  for (const Case& c : cases) {
    Scene s;
    s.mouseState = c.mouseState;
    s.settings.CheckUseGrid = c.useGrid;
    s.ctx.DownPoint = {20, 30};
    s.ctx.MousePoint = {120, 90};
    const auto calls = s.Draw(c.feedback);
    EXPECT_EQ(Count(calls, "pixel"), c.greenPixels) << c.mouseState << c.feedback;
    for (const std::string& p : calls) {
      if (p.rfind("pixel", 0) != 0) continue;
      int x = 0, y = 0;
      ASSERT_EQ(std::sscanf(p.c_str(), "pixel %d %d", &x, &y), 2);
      // Pixels lie inside the band from DownPoint (20, 30) up to, but not including, MousePoint
      // (120, 90).
      EXPECT_TRUE(x >= 20 && x < 120 && y >= 30 && y < 90) << p;
    }
    EXPECT_EQ(Count(calls, "line 20 30 20 90 pen:008000") == 1, c.outline) << c.mouseState << c.feedback;
    // Roundrects drawn with the same pen also match the first count, so they are taken off to
    // leave only the mark's lines.
    EXPECT_EQ(Count(calls, "pen:FF0000/1/solid") - Count(calls, "roundrect"), c.blueMarks);
  }
}

TEST(Redraw, LabelMoveGesture) {
  Scene s;
  s.SmallCircuit();
  // Root's lines follow the order the members were added, so the first is junction "1" and the
  // second is R1.
  TheNode* junction = s.root->FirstLine->Node;
  TheNode* resistor = s.root->FirstLine->Next->Node;
  s.mouseState = 6;
  s.state.DownNode = junction;  // over a junction the gesture ends
  s.Draw();
  EXPECT_EQ(s.mouseState, 0);
  EXPECT_EQ(s.graph.CurrentNode, junction);

  s.mouseState = 6;
  s.state.DownNode = resistor;
  s.ctx.MousePoint = {300, 200};
  auto calls = s.Draw();
  EXPECT_EQ(s.mouseState, 6);
  EXPECT_EQ(s.graph.CurrentNode, resistor);
  // R1 sits at (160, 100), so a ring of radius 20 spans 140..180 and 80..120, and a line runs from
  // it to the mouse.
  EXPECT_EQ(Count(calls, "ellipse 140 80 180 120"), 1);
  EXPECT_EQ(Count(calls, "line 160 100 300 200 pen:FF0000"), 1);

  // With no node under the press, the current node is cleared and a message is drawn at the mouse
  // instead.
  s.state.DownNode = nullptr;
  calls = s.Draw();
  EXPECT_EQ(s.graph.CurrentNode, nullptr);
  EXPECT_EQ(Count(calls, "text 300 200"), 1);  // message 40 at the mouse
}

TEST(Redraw, GridLimits) {
  struct Case {
    double scale;
    int step;
    bool lines;
  } cases[] = {{0.1, 15, false}, {0.1000001, 15, true}, {1.0, 0, false}, {1.0, -5, false}, {1.0, 15, true},
               {0.11, 1, true}};
  for (const Case& c : cases) {
    Scene s;
    s.settings.CheckSeeGrid = true;
    s.view.Scale = c.scale;
    s.ctx.GridStep = c.step;
    const auto calls = s.Draw();
    std::set<std::string> columnsAndRows;
    int dotted = 0;
    for (const std::string& l : calls) {
      if (l.find("/dot") == std::string::npos) continue;
      ++dotted;
      int x1, y1, x2, y2;
      ASSERT_EQ(std::sscanf(l.c_str(), "line %d %d %d %d", &x1, &y1, &x2, &y2), 4);
      // Each dotted line has its own column or row, so no grid line is drawn twice.
      EXPECT_TRUE(columnsAndRows.insert(x1 == x2 ? "x" + std::to_string(x1) : "y" + std::to_string(y1)).second) << l;
    }
    EXPECT_EQ(dotted > 0, c.lines) << c.scale << " " << c.step;
    // At most one line per pixel column and per row of the 400x300 canvas, plus two.
    EXPECT_LE(dotted, 400 + 300 + 2);
  }
  EXPECT_EQ(view::SnapToGrid(8, 15), 7);
  EXPECT_EQ(view::SnapToGrid(30, 15), 22);
  EXPECT_EQ(view::SnapToGrid(-10, 15), -8);
  // A step of 0 leaves the value as it is.
  EXPECT_EQ(view::SnapToGrid(-10, 0), -10);
}

TEST(Redraw, ArrangementCentresEachMemberOncePerFrame) {
  Scene s;
  TheNode* a = s.Member(2, 0, 0, "1");
  TheNode* b = s.Member(2, 100, 0, "2");
  // Two wire lines between a and b give b its two links, which the comment below counts.
  s.graph.AddLine(-2, a, b, model::alWire);
  s.graph.AddLine(-2, a, b, model::alWire);
  s.state.ArrangeMode = true;
  // The paint box, not the canvas, sets the centre: its middle (500, 400) minus the mean (50, 0)
  // gives the centring shift of (450, 400).
  s.state.PaintBoxWidth = 1000;
  s.state.PaintBoxHeight = 800;
  // The preview's paint (feedback off) never arranges.
  s.Draw(false);
  EXPECT_EQ(a->GetPos(), (TPoint{0, 0}));
  EXPECT_EQ(b->GetPos(), (TPoint{100, 0}));
  // Mean (50, 0), centring (450, 400) once, two pulls of a tenth to
  // (387, 328) and (163, 72), then the neighbour step of (29, 5), which b
  // takes back once for each of its two links.
  const auto calls = s.Draw(true);
  EXPECT_EQ(a->GetPos(), (TPoint{416, 333}));
  EXPECT_EQ(b->GetPos(), (TPoint{105, 62}));
  EXPECT_EQ(Count(calls, "\"-(Press ESC)-\""), 1);
}

TEST(Redraw, ArrangementPushesCoincidentMembersApart) {
  Scene s;
  TheNode* a = s.Member(19, 50, 50, "R1");
  TheNode* b = s.Member(19, 50, 50, "R2");
  TheNode* c = s.Member(19, 90, 50, "R3");
  s.state.ArrangeMode = true;
  s.Draw(true);
  // a steps by (10, 10) off b and is pushed from c (distance 40 from where
  // a was: 19 each); then b and c (distance 59: 13 each).
  EXPECT_EQ(a->GetPos(), (TPoint{41, 60}));
  EXPECT_EQ(b->GetPos(), (TPoint{37, 50}));
  EXPECT_EQ(c->GetPos(), (TPoint{122, 50}));
}

// One frame of the arrangement in the wire pass's order, every seventh
// member passed over as a probe is; the push-apart through the grid or,
// for `reference`, looking at every later member.
void ArrangeFrame(Scene& s, bool reference) {
  // The grid is built from the root's members and used for the whole frame.
  view::MemberGrid grid(s.root);
  std::uint32_t k = 0;
  for (model::TheLine* m = s.root->FirstLine.get(); m; m = m->Next.get()) {
    // Every listed line gets an index, including members that are skipped and members that are
    // listed twice.
    const std::uint32_t member = k++;
    TheNode& n = *m->Node;
    // BeginTurn is called for every member, also for those skipped just after it, so both paths
    // see the same sequence of turns.
    grid.BeginTurn(member);
    // Indexes 3, 10, 17 and so on are left out, standing for members a probe passes over.
    if (member % 7 == 3) continue;
    const TPoint p = n.GetPos();
    view::ArrangeSums sums;
    for (model::TheLine* l = n.FirstLine.get(); l; l = l->Next.get())
      if (l->Kind != model::alHaveItem) view::ArrangePull(grid, member, *l->Node, {3, -2}, l == n.FirstLine.get(), sums);
    view::ArrangeNeighbours(s.ctx, grid, member, p, sums);
    // The push lines of a turn in any order but the last.
    const auto sortTurn = [&s, from = s.canvas.calls.size()] {
      if (s.canvas.calls.size() > from) std::sort(s.canvas.calls.begin() + from, s.canvas.calls.end() - 1);
    };
    if (!reference) {
      view::ArrangePushApart(s.ctx, grid, member, p, false);
      sortTurn();
      continue;
    }
    // The reference path draws its push lines with the red dash-dot pen, like the push-apart it is
    // compared with.
    s.canvas.pen = {0xFF0000, 1, platform::PenStyle::DashDot};
    // Only later members are looked at, so each pair is handled once, and a member listed twice
    // meets itself, which is skipped.
    for (model::TheLine* l = m->Next.get(); l; l = l->Next.get()) {
      TheNode* r = l->Node;
      if (r == &n) continue;
      // Taking the differences in 64 bits keeps positions near the ends of int from overflowing.
      const std::int64_t dx = std::int64_t{r->X} - p.x, dy = std::int64_t{r->Y} - p.y;
      // The push grows as the Manhattan distance shrinks. For dx 40 and dy 0, d is 40 and (35 /
      // 75) * 40 = 18.67, which rounds to 19, the "19 each" of the coincident test.
      const std::int64_t d = std::llabs(dx) + std::llabs(dy), ex = view::RoundEven((75 - d) / 75.0 * dx),
                         ey = view::RoundEven((75 - d) / 75.0 * dy);
      // Coincident members cannot be pushed along a direction, so n steps by (10, 10) with
      // wrap-around and no line is drawn.
      if (d == 0) n.X = view::Wrap(n.X + 10LL), n.Y = view::Wrap(n.Y + 10LL);
      if (d == 0 || d >= 75) continue;
      view::DrawLine(s.view.LogicalToScreen(p), s.view.LogicalToScreen(r->GetPos()), s.canvas);
      // n moves away by the push and r moves the other way by the same amount.
      n.X = view::Wrap(n.X - ex), n.Y = view::Wrap(n.Y - ey), r->X = view::Wrap(r->X + ex), r->Y = view::Wrap(r->Y + ey);
    }
    sortTurn();
    s.canvas.pen.Style = platform::PenStyle::Solid;
  }
}

TEST(Redraw, ArrangementThroughTheGridPushesAsEveryPairIsLookedAt) {
  // Members at random in a square (on a lattice: many at one place),
  // randomly wired, some listed twice; the same pushes in the same order.
  struct Case { unsigned seed; int members, side, lattice, listedTwice, left, top; };
  // Each case sets seed, member count, side of the square, lattice spacing, extra listings, and
  // left and top. The last case starts near INT_MIN and INT_MAX to test wrap-around.
  for (const Case c : {Case{1, 60, 400, 1, 0, 0, 0}, Case{2, 250, 120, 1, 0, -60, -60}, Case{3, 150, 300, 25, 0, 0, 0},
                       Case{4, 120, 200, 10, 12, 0, 0}, Case{5, 120, 150, 1, 8, INT_MIN + 40, INT_MAX - 90}}) {
    Scene grid, reference;
    for (Scene* s : {&grid, &reference}) {
      // The same seed for both scenes builds identical graphs, so any difference comes from the
      // arrangement alone.
      std::mt19937 random(c.seed);
      std::vector<TheNode*> nodes;
      const auto at = [&](int from) {
        // Places are multiples of the lattice within the side, so with side 300 and lattice 25
        // each axis has only 12 values and many members meet.
        return view::Wrap(from + static_cast<std::int64_t>(random() % unsigned(c.side / c.lattice)) * c.lattice);
      };
      for (int i = 0; i < c.members; ++i) {
        const std::int32_t x = at(c.left);
        nodes.push_back(s->Member(i % 3 ? 19 : 2, x, at(c.top)));
      }
      for (int i = 0; i < c.members; ++i)
        s->graph.AddLine(-2, nodes[i], nodes[random() % nodes.size()], i % 2 ? model::alWire : model::alInPin);
      for (int i = 0; i < c.listedTwice; ++i) s->graph.AddLine(-2, s->root, nodes[random() % nodes.size()], model::alHaveItem);
    }
    for (int frame = 0; frame < 6; ++frame) {
      ArrangeFrame(grid, false);
      ArrangeFrame(reference, true);
      // The recorded calls must match exactly after every frame, not only at the end.
      ASSERT_EQ(grid.canvas.calls, reference.canvas.calls) << c.seed << " frame " << frame;
    }
    // Enough push lines must have been drawn for the comparison to mean something.
    EXPECT_GT(Count(grid.canvas.calls, "dashdot"), 20) << c.seed;
    // Walking all nodes through NextNode in step compares the final places of each one.
    for (TheNode *a = grid.root, *b = reference.root; a; a = a->NextNode.get(), b = b->NextNode.get())
      ASSERT_EQ(a->GetPos(), b->GetPos()) << c.seed << " " << a->Name.str();
  }
}

TEST(Redraw, ArrangementLeavingOutUnseenPushLinesKeepsThePicture) {
  // A crowd across the picture's right and lower edges, arranged with the
  // lines wholly outside left out and with every line drawn.
  Scene scenes[2];
  QImage pictures[2];
  for (int m = 0; m < 2; ++m) {
    std::mt19937 random(9);
    // The same seed gives both scenes 120 resistors in x 330..469 and y 230..369, across the
    // 400x300 picture's right and lower edges.
    for (int i = 0; i < 120; ++i) scenes[m].Member(19, 330 + int(random() % 140), 230 + int(random() % 140));
    scenes[m].state.ArrangeMode = true;
    scenes[m].state.LeaveOutUnseen = m == 0;
    pictures[m] = QImage(400, 300, QImage::Format_RGB32);
  }
  for (int frame = 0; frame < 3; ++frame) {
    for (int m = 0; m < 2; ++m) {
      // The image canvas lives only for this frame, so ctx is pointed back at the recording canvas
      // before it is destroyed.
      platform::ImageCanvas canvas(pictures[m]);
      scenes[m].ctx.canvas = &canvas;
      view::DrawAll(scenes[m].ctx, scenes[m].state, scenes[m].host, true);
      scenes[m].ctx.canvas = &scenes[m].canvas;
    }
    ASSERT_EQ(pictures[0], pictures[1]) << frame;
  }
  for (TheNode *a = scenes[0].root, *b = scenes[1].root; a; a = a->NextNode.get(), b = b->NextNode.get())
    EXPECT_EQ(a->GetPos(), b->GetPos());
}

TEST(Redraw, LeavingOutWhatLiesOutsideKeepsThePicture) {
  // Members far around a small picture, labels far from their elements and
  // wires that cross the picture with both ends outside: the picture is the
  // same whether what lies outside is handed to the painters or not.
  Scene s;
  std::vector<TheNode*> nodes;
  for (int k = 0; k < 60; ++k) {
    const int type = k % 3 == 0 ? 2 : 3 + k % 28;
    // Places step 230 across and 190 down from (-700, -500), reaching x 1370 and y 450, mostly
    // outside the 400x300 picture. Every third member is a junction, and the others take types 3
    // to 30.
    TheNode* n = s.Member(type, -700 + (k % 10) * 230, -500 + (k / 10) * 190, k % 3 ? "R7" : "5");
    n->Value = "22k";
    // Every fourth member, from the second on, has its label 260 to the left of its element.
    n->Wx = (k % 4 == 1) ? -260 : 0;
    n->Wy = -20;
    n->Selected = k % 5 == 0;
    nodes.push_back(n);
  }
  for (int k = 1; k < 60; k += 3) {
    s.graph.AddLine(-2, nodes[k], nodes[k - 1], model::alInPin);
    s.graph.AddLine(-2, nodes[k], nodes[(k + 11) % 60], model::alOutPin);
  }
  s.graph.AddLine(-2, nodes[0], nodes[59], model::alWire);
  auto render = [&s](bool leaveOut) {
    QImage image(400, 300, QImage::Format_RGB32);
    {
      // The canvas is scoped to this block, so it is gone before ctx is reset and the image is
      // returned.
      platform::ImageCanvas canvas(image);
      s.ctx.canvas = &canvas;
      s.state.LeaveOutUnseen = leaveOut;
      view::DrawAll(s.ctx, s.state, s.host, true);
    }
    s.ctx.canvas = &s.canvas;
    return image;
  };
  for (const TPoint origin : {TPoint{0, 0}, TPoint{350, 260}, TPoint{-120, 480}, TPoint{-453, 17}, TPoint{211, -389}}) {
    // Pen width runs from 1 to 9, taken from the origin's x.
    s.ctx.LineWidth0 = s.ctx.LineWidth1 = s.ctx.LineWidth2 = 1 + std::abs(origin.x) % 9;  // wide pens reach further
    const view::ArrowSizeKeeper arrowSize;  // and big heads
    view::ArrowSize = view::kArrowSizeMax;
    s.view.OriginX = origin.x;
    s.view.OriginY = origin.y;
    for (TheNode* n : nodes) n->X += 7;  // every link's swing starts again, also where it is not seen
    const QImage leftOut = render(true);
    // After a render that leaves things out, every link's rest point is the midpoint of its two
    // ends, also for links that were not drawn.
    for (TheNode* n : nodes)
      for (model::TheLine* l = n->FirstLine.get(); l; l = l->Next.get())
        EXPECT_EQ(view::AsMyLine(l)->RestPoint, (TPoint{(n->X + l->Node->X) / 2, (n->Y + l->Node->Y) / 2}));
    EXPECT_EQ(leftOut, render(false)) << origin.x << " " << origin.y;
  }
}

TEST(Redraw, WireIntoAnotherLevelShowsOnlyTheArrowAndTheBox) {
  Scene s;
  TheNode* x = s.Member(29, 0, 0, "X1");
  TheNode* outer = s.Member(2, 30, 40, "1");
  // The inner junction belongs to X1's level, and its wire leads to a junction on the root's
  // level.
  TheNode* inner = s.graph.AddNode(x, 2);
  s.graph.AddLine(-2, x, inner, model::alHaveItem);
  inner->X = 100;
  inner->Y = 100;
  inner->Name = "1";
  s.graph.AddLine(-2, inner, outer, model::alWire);
  // Showing X1's level puts the inner junction at (100, 100) on the screen with the outer one in
  // another level.
  s.graph.MainNode = x;
  s.ctx.LineWidth0 = 1;
  const auto calls = s.Draw();
  // 50 pixels toward the outer junction as seen from X1: (30, 40).
  EXPECT_EQ(Count(calls, "line 100 100 130 140 pen:FF0000/3/solid"), 1);
  EXPECT_EQ(Count(calls, "line 100 100 130 140 pen:00FFFF/1/solid"), 1);
  // The box spans 89..111 by 90..110 around the inner junction at (100, 100).
  EXPECT_EQ(Count(calls, "roundrect 89 90 111 110 20 20 pen:FF0000/1/solid brush:00FFFF"), 1);
  for (const std::string& c : calls)  // no wire line
    EXPECT_FALSE(c.rfind("line", 0) == 0 && c.find("pen:008000") != std::string::npos) << c;
  // A message naming X1 is drawn once.
  EXPECT_EQ(Count(calls, "\"MSG53 X1\""), 1);
}
