#include "view/my_line.h"

#include <array>
#include <cmath>
#include <numbers>
#include <typeinfo>

#include "view/my_scale.h"
#include "view/view_globals.h"

namespace vemu::model {

std::unique_ptr<TheLine> CreateLink(const TheNode* n1, const TheNode* n2) {
  return std::make_unique<view::TMyLine>(n1, n2);
}

}  // namespace vemu::model

namespace vemu::view {

// Every link the circuit makes is a TMyLine: that is told at once, any
// other class goes the long way.
TMyLine* AsMyLine(model::TheLine* l) {
  if (l && typeid(*l) == typeid(TMyLine)) return static_cast<TMyLine*>(l);
  return dynamic_cast<TMyLine*>(l);
}
const TMyLine* AsMyLine(const model::TheLine* l) {
  if (l && typeid(*l) == typeid(TMyLine)) return static_cast<const TMyLine*>(l);
  return dynamic_cast<const TMyLine*>(l);
}

void StepAllSwings(const model::TheBaseOfGraf& graph, bool lineMoves) {
  for (model::TheNode* n = graph.FirstNode.get(); n; n = n->NextNode.get()) {
    // The next node and its first link are asked for while this one's links step.
    if (const model::TheNode* next = n->NextNode.get()) {
      __builtin_prefetch(next->NextNode.get());
      __builtin_prefetch(next->FirstLine.get());
    }
    for (model::TheLine* l = n->FirstLine.get(); l; l = l->Next.get()) {
      if (l->Kind == model::alHaveItem || !l->Node) continue;
      if (TMyLine* drawn = AsMyLine(l)) drawn->Step(lineMoves, LineSpeed);
    }
  }
}

void TMyLine::Step(bool lineMoves) { Step(lineMoves, LineSpeed); }

TMyLine::TMyLine(const model::TheNode* n1, const model::TheNode* n2) { Arm(n1, n2); }

void TMyLine::Arm(const model::TheNode* n1, const model::TheNode* n2) {
  Countdown = 100;
  if (!n1 || !n2) {
    SwingPoint = {200, 100};
    RestPoint = {200, 100};
  } else {
    // Formed in 64 bits so that far-off coordinates from a file cannot overflow.
    const std::int64_t cx = (std::int64_t{n2->X} + n1->X) / 2;
    const std::int64_t cy = (std::int64_t{n2->Y} + n1->Y) / 2;
    const std::int64_t a = (std::int64_t{n1->X} - n2->X) / 2;
    const std::int64_t b = (std::int64_t{n1->Y} - n2->Y) / 2;
    const TPoint c{static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy)};
    SwingPoint = {Saturate(cx - b), Saturate(cy + a / 2)};
    RestPoint = c;
  }
  CurPoint = SwingPoint;
}

void TMyLine::KickAround(const model::TheNode* current, const model::TheNode* other, int divisor) {
  Countdown = 100;
  RestPoint = {Saturate((std::int64_t{other->X} + current->X) / 2), Saturate((std::int64_t{other->Y} + current->Y) / 2)};
  SwingPoint = {Saturate(RestPoint.x - (std::int64_t{current->Y} - other->Y) / divisor),
                Saturate(RestPoint.y + (std::int64_t{current->X} - other->X) / divisor)};
}

void SwingLinksAt(model::TheNode* current, const model::TheNode* level) {
  if (!current || !level) return;
  current->forEachLine([current](model::TheLine* l) {
    TMyLine* drawn = AsMyLine(l);
    if (drawn && l->Node) drawn->KickAround(current, l->Node, 10);
  });
  level->forEachLine([current](model::TheLine* member) {
    if (member->Kind != model::alHaveItem || !member->Node) return;
    const model::TheNode* m = member->Node;
    m->forEachLine([current, m](model::TheLine* l) {
      TMyLine* drawn = AsMyLine(l);
      if (drawn && l->Node == current) drawn->KickAround(current, m, 20);
    });
  });
}

namespace {

// The swing's cosines at countdown n: x swings at half the rate of y.
struct SwingFactors {
  double x, y;
};

SwingFactors SwingFactorsOf(std::int32_t n) {
  const double pi = std::numbers::pi;
  return {std::cos((100 - n) * pi / 40), std::cos((100 - n) * pi / 20)};
}

// Every link of the circuit steps on every tick: the countdowns a swing
// runs through have their cosines worked out once (the same expressions,
// so the same values).
SwingFactors SwingFactorsAt(std::int32_t n) {
  constexpr std::int32_t kTabled = 100;
  static const auto table = [] {
    std::array<SwingFactors, kTabled + 1> t{};
    for (std::int32_t k = 0; k <= kTabled; ++k) t[static_cast<std::size_t>(k)] = SwingFactorsOf(k);
    return t;
  }();
  return n >= 0 && n <= kTabled ? table[static_cast<std::size_t>(n)] : SwingFactorsOf(n);
}

}  // namespace

void TMyLine::Step(bool lineMoves, int& lineSpeed) {
  if (!lineMoves) {
    Countdown = 0;
    CurPoint = RestPoint;
  }
  if (lineSpeed < 1 || lineSpeed > 10) lineSpeed = 1;
  if (Countdown > 0) Countdown -= lineSpeed;
  const std::int32_t n = Countdown;
  if (n < 1) {
    CurPoint = RestPoint;
    return;
  }
  // The amplitude times the countdown is formed in 64 bits: far-off ends do
  // not wrap round into a jump across the plane.
  const std::int64_t dx = (std::int64_t{SwingPoint.x} - RestPoint.x) * n;
  const std::int64_t dy = (std::int64_t{SwingPoint.y} - RestPoint.y) * n;
  const SwingFactors f = SwingFactorsAt(n);
  CurPoint.x = Saturate(RestPoint.x + std::int64_t{RoundEven(f.x * static_cast<double>(dx) / 100.0)});
  CurPoint.y = Saturate(RestPoint.y + std::int64_t{RoundEven(f.y * static_cast<double>(dy) / 100.0)});
}

}  // namespace vemu::view
