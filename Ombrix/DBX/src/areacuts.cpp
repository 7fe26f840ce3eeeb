// Stretches of a bar line cut at the holes of a carpet's area and clipped
// to its outline, each end carrying the staggering length of its edge.
#include "KRV_COMBRIX_Area.h"
#include "om_polygon.h"

#include "ge/geintrvl.h"

#include <cmath>

using namespace krv::ombrix;

namespace {
constexpr double kIntervalTol = 1e-12;

// A staggering list may be shorter than its parameters; missing entries count as 0.
double at(const std::vector<double>& list, std::size_t i) { return i < list.size() ? list[i] : 0.0; }

// Keeps the two output lists in step: each entry of staggering belongs to the parameter at the
// same index.
void emit(std::vector<double>& result, std::vector<double>& staggering, double from, double to, double sFrom,
          double sTo)
{
  result.push_back(from);
  result.push_back(to);
  staggering.push_back(sFrom);
  staggering.push_back(sTo);
}
}  // namespace

// Removes the hole's stretches from each bar. A bar from 0 to 10 with staggering 1 and 2 and a
// hole from 3 to 5 gives 0, 3, 5, 10 with 1, 0, 0, 2, since ends at a hole carry no staggering.
// The hole's pairs must ascend, because after a cut only the rest behind it is looked at.
std::vector<double> KRV_COMBRIX_Area::cutBarsAtHole(const std::vector<double>& hole,
                                                    const std::vector<double>& parameters,
                                                    const std::vector<double>& staggeringIn,
                                                    std::vector<double>& staggeringOut) const
{
  if (hole.empty()) {
    staggeringOut = staggeringIn;
    return parameters;
  }
  // A copy, because entries are set to 0 during cutting. It is filled up so that w[k + 1] exists
  // for each pair.
  std::vector<double> w = staggeringIn;
  w.resize(std::max(w.size(), parameters.size()), 0.0);
  staggeringOut.clear();
  std::vector<double> result;
  // Lists are read in pairs; an unpaired last entry is ignored.
  for (std::size_t k = 0; k + 1 < parameters.size(); k += 2) {
    AcGeInterval span(parameters[k], parameters[k + 1], kIntervalTol);
    bool finished = false;
    for (std::size_t j = 0; j + 1 < hole.size() && !finished; j += 2) {
      const double lo = span.lowerBound(), hi = span.upperBound();
      const bool startIn = span.contains(hole[j]);
      const bool endIn = span.contains(hole[j + 1]);
      if (startIn && endIn) {
        emit(result, staggeringOut, lo, hole[j], w[k], 0.0);
        // The rest behind the hole becomes the new span, and its start is now a hole edge, so its
        // staggering goes to 0.
        span.setLower(hole[j + 1]);
        w[k] = 0.0;
      } else if (startIn) {
        // The hole reaches beyond the end of the bar, so nothing is left behind it.
        emit(result, staggeringOut, lo, hole[j], w[k], 0.0);
        finished = true;
      } else if (endIn) {
        emit(result, staggeringOut, hole[j + 1], hi, 0.0, w[k + 1]);
        finished = true;
      } else if (lo > hole[j] && hole[j + 1] > hi) {
        // The hole covers the whole span, and nothing is written for it.
        finished = true;
      }
    }
    if (!finished) emit(result, staggeringOut, span.lowerBound(), span.upperBound(), w[k], w[k + 1]);
  }
  return result;
}

// Keeps the parts of the outline's stretches that lie within the inner ones. An end that comes
// from the outline keeps its staggering; an end set by the inner area gets 0.
std::vector<double> KRV_COMBRIX_Area::cutBarsAtArea(const std::vector<double>& outline,
                                                    const std::vector<double>& outlineStaggering,
                                                    const std::vector<double>& inner,
                                                    std::vector<double>& staggeringOut) const
{
  // Cleared before outlineStaggering is read, so the two must not be the same list.
  staggeringOut.clear();
  syncAdditionalReinforcement();
  std::vector<double> result;
  for (std::size_t k = 0; k + 1 < outline.size(); k += 2) {
    const AcGeInterval span(outline[k], outline[k + 1], kIntervalTol);
    const double lo = span.lowerBound(), hi = span.upperBound();
    const double sLo = at(outlineStaggering, k), sHi = at(outlineStaggering, k + 1);
    for (std::size_t j = 0; j + 1 < inner.size(); j += 2) {
      const bool startIn = span.contains(inner[j]);
      const bool endIn = span.contains(inner[j + 1]);
      if (startIn && endIn) {
        emit(result, staggeringOut, inner[j], inner[j + 1], 0.0, 0.0);
      } else if (startIn) {
        // An outline from 0 to 10 with staggering 1 and 2 and an inner stretch from 6 to 14 gives
        // 6 to 10 with 0 and 2.
        emit(result, staggeringOut, inner[j], hi, 0.0, sHi);
      } else if (endIn) {
        emit(result, staggeringOut, lo, inner[j + 1], sLo, 0.0);
      } else {
        AcGeInterval common;
        // Neither inner end lies in the span, so the inner stretch either covers it or misses it.
        // An inner stretch from -1 to 12 over 0 to 10 gives 0 to 10 with both staggerings; without
        // a common part nothing is written.
        if (span.intersectWith(AcGeInterval(inner[j], inner[j + 1], kIntervalTol), common)) {
          const double a = common.lowerBound(), b = common.upperBound();
          emit(result, staggeringOut, a, b, std::fabs(a - lo) < kZeroTol ? sLo : 0.0,
               std::fabs(b - hi) < kZeroTol ? sHi : 0.0);
        }
      }
    }
  }
  return result;
}
