// Pattern lines of hatches and their areas.
#include "db/dbhatch.h"

#include "chainboxes.h"
#include "hatchloop.h"

#include "gi/stepcount.h"

#include <algorithm>
#include <cmath>

namespace chain = plat::db::chain;

namespace {

// Pattern lines of one evaluation at most; denser patterns are refused.
constexpr std::size_t kMaxLines = 1000000;

// A piece and the lines of a family it may meet, first to last, in steps of
// the spacing from the family's base.
struct Reach {
  const chain::Piece* piece;
  double from;
  double to;
};

// The lines first to last (indices) that each piece may meet, with one line
// to spare on each side: a line piece between its ends, an arc within its
// circle.
std::vector<Reach> reachesOf(const plat::db::hatch::Selected& sel, const AcGePoint2d& base, const AcGeVector2d& n,
                             double spacing, double first, double last)
{
  std::vector<Reach> reaches;
  for (const auto& c : sel.chains)
    for (const chain::Piece& p : c) {
      double lo = 0.0, hi = 0.0;
      if (p.bulge == 0.0) {
        const double a = (p.a - base).dotProduct(n) / spacing, b = (p.b - base).dotProduct(n) / spacing;
        lo = std::min(a, b);
        hi = std::max(a, b);
      } else {
        AcGePoint2d centre;
        double radius = 0.0, start = 0.0, sweep = 0.0;
        chain::arcOf(p, centre, radius, start, sweep);
        const double mid = (centre - base).dotProduct(n) / spacing, half = radius / std::fabs(spacing);
        lo = mid - half;
        hi = mid + half;
      }
      const double from = std::isfinite(lo) ? std::max(first, std::floor(lo) - 1.0) : first;
      const double to = std::isfinite(hi) ? std::min(last, std::ceil(hi) + 1.0) : last;
      if (from <= to)
        reaches.push_back({&p, from, to});
    }
  return reaches;
}

// A family's lines are numbered from its base, its dashes measured along a
// line from the line's base: numbers this far out (a base at 1e17) are
// counted again from the first line and the period nearest the boundary,
// which draws the same family, so that each step of one is a step.
constexpr double kFarSteps = 4294967296.0;

// The numbers of the family's lines between the corners of the boundary's
// box, in steps of the spacing from `base` across the lines.
void lineRange(const AcGePoint2d (&corners)[4], const AcGePoint2d& base, const AcGeVector2d& n, double spacing,
               double& first, double& last)
{
  double dmin = 1e300, dmax = -1e300;
  for (const auto& c : corners) {
    const double d = (c - base).dotProduct(n) / spacing;
    dmin = std::min(dmin, d);
    dmax = std::max(dmax, d);
  }
  first = std::ceil(dmin);
  last = std::floor(dmax);
}

}  // namespace

namespace plat::db::hatch {

Selected selectLoops(const std::vector<std::unique_ptr<AcDbHatch::Loop>>& loops, AcDbHatch::HatchStyle style)
{
  std::vector<chain::Chain> all;
  all.reserve(loops.size());
  for (const auto& loop : loops)
    all.push_back(loop->chain());
  Selected result;
  // Only loops whose box holds the probe can hold it.
  const chain::ChainBoxes boxes(all);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].empty())
      continue;
    int depth = 0;
    // A point just inside the loop's first piece tells what holds it.
    const AcGePoint2d probe = all[i][0].a;
    for (std::size_t j : boxes.around(probe, i))
      if (chain::contains(all[j], probe))
        ++depth;
    if ((style == AcDbHatch::kIgnore && depth > 0) || (style == AcDbHatch::kOuter && depth > 1))
      continue;
    result.chains.push_back(all[i]);
    result.depth.push_back(depth);
    result.loopIndex.push_back(i);
  }
  return result;
}

Acad::ErrorStatus patternLines(const Selected& sel, const std::vector<AcDbHatch::PatternLine>& pattern,
                               LineList& out)
{
  out.clear();
  if (sel.chains.empty())
    return Acad::eOk;
  AcGePoint2d lo(1e300, 1e300), hi(-1e300, -1e300);
  for (const auto& c : sel.chains) {
    AcGePoint2d l, h;
    chain::bounds(c, l, h);
    lo.set(std::min(lo.x, l.x), std::min(lo.y, l.y));
    hi.set(std::max(hi.x, h.x), std::max(hi.y, h.y));
  }
  const AcGePoint2d corners[4] = {lo, AcGePoint2d(hi.x, lo.y), hi, AcGePoint2d(lo.x, hi.y)};
  std::vector<double> ts, scratch;
  for (const auto& family : pattern) {
    const AcGeVector2d dir(std::cos(family.angle), std::sin(family.angle));
    const AcGeVector2d n(-dir.y, dir.x);
    AcGePoint2d base(family.baseX, family.baseY);
    const AcGeVector2d offset(family.offsetX, family.offsetY);
    const double spacing = offset.dotProduct(n);
    if (!(std::fabs(spacing) > 1e-12))
      continue;
    double first = 0.0, last = 0.0;
    lineRange(corners, base, n, spacing, first, last);
    if (!(std::fabs(first) < kFarSteps && std::fabs(last) < kFarSteps)) {
      base = base + offset * first;
      lineRange(corners, base, n, spacing, first, last);
    }
    const double lines = last - first + 1.0;
    if (!plat::gi::stepsWithin(lines, kMaxLines))
      return Acad::eInvalidInput;  // far too dense (or too far) to evaluate
    double period = 0.0, drawnPerPeriod = 0.0;
    for (double d : family.dashes) {
      period += std::fabs(d);
      drawnPerPeriod += d >= 0.0 ? 1.0 : 0.0;
    }
    // Far along the lines, the base moves to the box's first corner, by
    // whole periods of the dashes.
    const double unit = period > 0.0 ? period : 1.0;
    const double along = (corners[0] - base).dotProduct(dir) / unit;
    if (!(std::fabs(along) < kFarSteps))
      base = base + dir * (std::floor(along) * unit);
    // Each piece meets only the lines between its nearest and farthest
    // point across them: the lines are swept with the pieces they may meet.
    std::vector<Reach> reaches = reachesOf(sel, base, n, spacing, first, last);
    std::sort(reaches.begin(), reaches.end(), [](const Reach& a, const Reach& b) { return a.from < b.from; });
    std::vector<const Reach*> active;
    std::size_t next = 0;
    const std::size_t count = plat::gi::stepCount(lines);
    for (std::size_t line = 0; line < count; ++line) {
      const double k = first + static_cast<double>(line);
      const AcGePoint2d lineBase = base + offset * k;
      while (next < reaches.size() && reaches[next].from <= k)
        active.push_back(&reaches[next++]);
      active.erase(std::remove_if(active.begin(), active.end(), [k](const Reach* r) { return r->to < k; }),
                   active.end());
      ts.clear();
      for (const Reach* r : active)
        chain::crossings(*r->piece, lineBase, dir, ts, scratch);
      std::sort(ts.begin(), ts.end());
      for (std::size_t i = 0; i + 1 < ts.size(); i += 2) {
        const double t0 = ts[i], t1 = ts[i + 1];
        if (!(t1 > t0))
          continue;
        if (!(period > 0.0)) {
          out.emplace_back(lineBase + dir * t0, lineBase + dir * t1);
        } else {
          // Dashes repeat along the line from its base point: as many
          // periods as the piece spans, each adding its dashes.
          double u = std::floor(t0 / period) * period;
          const double periods = std::ceil((t1 - u) / period) + 1.0;
          if (!plat::gi::stepsWithin(periods * drawnPerPeriod, kMaxLines - out.size()))
            return Acad::eInvalidInput;
          const std::size_t periodCount = plat::gi::stepCount(periods);
          for (std::size_t r = 0; r < periodCount && u <= t1; ++r) {
            for (double d : family.dashes) {
              const double len = std::fabs(d);
              if (d >= 0.0) {
                const double a = std::max(u, t0), b = std::min(u + len, t1);
                if (b >= a && (len > 0.0 ? b > a : (u >= t0 && u <= t1)))
                  out.emplace_back(lineBase + dir * a, lineBase + dir * b);
              }
              u += len;
              if (u > t1)
                break;
            }
          }
        }
        if (out.size() > kMaxLines)
          return Acad::eInvalidInput;
      }
    }
  }
  return Acad::eOk;
}

}  // namespace plat::db::hatch

using plat::db::hatch::LineList;
using plat::db::hatch::Selected;
using plat::db::hatch::patternLines;
using plat::db::hatch::selectLoops;

Acad::ErrorStatus AcDbHatch::evaluateHatch(bool)
{
  assertWriteEnabled(false, false);
  LineList lines;
  Acad::ErrorStatus es = Acad::eOk;
  if (!isSolidFill())
    es = patternLines(selectLoops(mLoops, mStyle), mPattern, lines);
  mLines = es == Acad::eOk ? std::move(lines) : LineList();
  return es;
}

int AcDbHatch::numHatchLines() const
{
  assertReadEnabled();
  return static_cast<int>(mLines.size());
}

Acad::ErrorStatus AcDbHatch::getHatchLineDataAt(int lineIndex, AcGePoint2d& startPoint, AcGePoint2d& endPoint) const
{
  assertReadEnabled();
  if (lineIndex < 0 || lineIndex >= static_cast<int>(mLines.size()))
    return Acad::eInvalidIndex;
  startPoint = mLines[static_cast<std::size_t>(lineIndex)].first;
  endPoint = mLines[static_cast<std::size_t>(lineIndex)].second;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getHatchLinesData(AcGePoint2dArray& startPoints, AcGePoint2dArray& endPoints) const
{
  assertReadEnabled();
  startPoints.setLogicalLength(0);
  endPoints.setLogicalLength(0);
  for (const auto& line : mLines) {
    startPoints.append(line.first);
    endPoints.append(line.second);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getArea(double& area) const
{
  assertReadEnabled();
  const Selected sel = selectLoops(mLoops, mStyle);
  double total = 0.0;
  for (std::size_t i = 0; i < sel.chains.size(); ++i) {
    const double a = std::fabs(mLoops[sel.loopIndex[i]]->signedArea());
    total += (sel.depth[i] % 2 == 0) ? a : -a;
  }
  area = std::fabs(total);
  return Acad::eOk;
}

