/*
 * Finds where two 2D curves meet, as single points and as shared stretches, with parameters on
 * both curves. set breaks composite curves into basic pieces and hands each pair to a Collector,
 * which uses closed forms for lines and circular arcs and refines polygon crossings for other
 * curves. Piece offsets turn local parameters into those of the whole curve. The results are then
 * sorted, cleared of repeated points and merged where overlaps continue each other. Only the
 * addresses of the input curves are kept, so those curves must still exist when a getPointOnCurve
 * method is called.
 */
#include "ge/gecint2d.h"

#include "ge/gearc2d.h"
#include "ge/gebbox2d.h"
#include "ge/gecomp2d.h"
#include "ge/gelent2d.h"
#include "ge/geponc2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTwoPi = 6.283185307179586;

// A basic curve of a decomposed input: global parameter = local + offset.
struct Piece
{
  const AcGeCurve2d* curve;
  double offset;
};

void decompose(const AcGeCurve2d& c, double offset, std::vector<Piece>& out)
{
  if (c.type() == AcGe::kCompositeCrv2d) {
    const auto& comp = static_cast<const AcGeCompositeCurve2d&>(c);
    AcGeVoidPointerArray list;
    comp.getCurveList(list);
    // Offsets add up through nested composites: a member starting at 10 that holds a piece
    // starting at 3 gives that piece the offset 13.
    for (int i = 0; i < list.length(); ++i)
      decompose(*static_cast<const AcGeCurve2d*>(list[i]), offset + comp.localToGlobalParam(0.0, i), out);
    return;
  }
  out.push_back({&c, offset});
}

// Missing bounds become infinities, so that limits can be shifted and compared without special
// cases; makeInterval turns them back into open ends.
double lowerOf(const AcGeInterval& iv) { return iv.isBoundedBelow() ? iv.lowerBound() : -kInf; }
double upperOf(const AcGeInterval& iv) { return iv.isBoundedAbove() ? iv.upperBound() : kInf; }

AcGeInterval makeInterval(double lo, double hi)
{
  // Callers may pass the ends in either order, as happens when two overlapping curves run in
  // opposite directions.
  if (lo > hi)
    std::swap(lo, hi);
  const bool below = std::isfinite(lo), above = std::isfinite(hi);
  if (below && above)
    return AcGeInterval(lo, hi);
  // The flag tells which end the single bound belongs to: true for the lower, false for the upper.
  if (below)
    return AcGeInterval(Adesk::kTrue, lo);
  if (above)
    return AcGeInterval(Adesk::kFalse, hi);
  return AcGeInterval();
}

AcGeInterval shifted(const AcGeInterval& iv, double by)
{
  return makeInterval(lowerOf(iv) + by, upperOf(iv) + by);
}

// Gathers results for one pair of pieces at a time, appending to vectors owned by the caller. pair
// must store the two pieces in mA and mB before anything else runs, since the add methods read
// their offsets and curves from there.
class Collector
{
public:
  Collector(const AcGeTol& tol, std::vector<AcGeCurveCurveInt2d::IntPoint>& pts,
            std::vector<AcGeCurveCurveInt2d::Overlap>& ovl)
    : mTol(tol), mPoints(pts), mOverlaps(ovl)
  {
  }

  void pair(const Piece& a, const Piece& b)
  {
    mA = a;
    mB = b;
    AcGePoint2d pa, pb;
    const bool aPoint = isPointLike(*a.curve, pa), bPoint = isPointLike(*b.curve, pb);
    if (aPoint || bPoint) {
      const AcGePoint2d p = aPoint ? pa : pb;
      if ((aPoint || b.curve->isOn(p, mTol)) && (bPoint || a.curve->isOn(p, mTol))
          && (!aPoint || !bPoint || pa.isEqualTo(pb, mTol)))
        addPoint(p);
      return;
    }
    // Linear entities are matched by kind, which takes in lines, rays and segments alike, while
    // arcs are matched by exact type.
    const bool aLine = a.curve->isKindOf(AcGe::kLinearEnt2d), bLine = b.curve->isKindOf(AcGe::kLinearEnt2d);
    const bool aArc = a.curve->type() == AcGe::kCircArc2d, bArc = b.curve->type() == AcGe::kCircArc2d;
    if (aLine && bLine)
      lines(static_cast<const AcGeLinearEnt2d&>(*a.curve), static_cast<const AcGeLinearEnt2d&>(*b.curve));
    else if (aArc && bArc)
      arcs(static_cast<const AcGeCircArc2d&>(*a.curve), static_cast<const AcGeCircArc2d&>(*b.curve));
    else if (aArc && bLine)
      lineArc(static_cast<const AcGeLinearEnt2d&>(*b.curve), static_cast<const AcGeCircArc2d&>(*a.curve));
    else if (aLine && bArc)
      lineArc(static_cast<const AcGeLinearEnt2d&>(*a.curve), static_cast<const AcGeCircArc2d&>(*b.curve));
    else
      general(*a.curve, *b.curve);
  }

private:
  // A segment or arc shorter than the tolerance counts as its start point.
  bool isPointLike(const AcGeCurve2d& c, AcGePoint2d& p) const
  {
    if (c.isKindOf(AcGe::kLinearEnt2d)) {
      p = c.evalPoint(0.0);
      // Only a segment can shrink to a point; a line or ray goes on however short its direction
      // vector is.
      return (c.evalPoint(1.0) - p).isZeroLength(mTol) && c.type() == AcGe::kLineSeg2d;
    }
    if (c.type() == AcGe::kCircArc2d) {
      const auto& arc = static_cast<const AcGeCircArc2d&>(c);
      p = arc.startPoint();
      // The radius alone decides for an arc, so a short sweep of a large circle still goes to the
      // arc routines. The negated test makes a NaN radius count as a point.
      return !(arc.radius() > mTol.equalPoint());
    }
    return false;
  }

  // For callers that know just the location: the parameters are recovered from the stored pieces
  // and then shifted to the whole curves.
  void addPoint(const AcGePoint2d& p)
  {
    mPoints.push_back({p, mA.curve->paramOf(p, mTol) + mA.offset, mB.curve->paramOf(p, mTol) + mB.offset});
  }

  // For callers that already have the local parameters, which spares a second search along the
  // curves.
  void addPoint(const AcGePoint2d& p, double localA, double localB)
  {
    mPoints.push_back({p, localA + mA.offset, localB + mB.offset});
  }

  void addOverlap(const AcGeInterval& ra, const AcGeInterval& rb)
  {
    mOverlaps.push_back({shifted(ra, mA.offset), shifted(rb, mB.offset)});
  }

  void lines(const AcGeLinearEnt2d& a, const AcGeLinearEnt2d& b)
  {
    if (!a.isColinearTo(b, mTol)) {
      AcGePoint2d p;
      if (a.intersectWith(b, p, mTol))
        addPoint(p);
      return;
    }
    const AcGePoint2d p1 = a.evalPoint(0.0), p2 = b.evalPoint(0.0);
    const AcGeVector2d v1 = a.evalPoint(1.0) - p1, v2 = b.evalPoint(1.0) - p2;
    const double ll = v1.lengthSqrd();
    // Stops on a zero or NaN length before it is used as a divisor.
    if (!(ll > 0.0))
      return;
    // Parameter u on b lies at t0 + k * u on a. With a from (0, 0) to (4, 0) and b from (6, 0) to
    // (2, 0), t0 is 1.5 and k is -1, so b covers [0.5, 1.5] of a. The overlap is [0.5, 1] on a
    // and, mapped back, [0.5, 1] on b.
    const double t0 = (p2 - p1).dotProduct(v1) / ll;
    const double k = v2.dotProduct(v1) / ll;
    if (!(std::fabs(k) > 0.0))
      return;
    AcGeInterval ia, ib;
    a.getInterval(ia);
    b.getInterval(ib);
    double m0 = t0 + k * lowerOf(ib), m1 = t0 + k * upperOf(ib);
    // A negative k means that the lines run in opposite directions, which reverses the mapped
    // limits.
    if (m0 > m1)
      std::swap(m0, m1);
    const double lo = std::max(lowerOf(ia), m0), hi = std::min(upperOf(ia), m1);
    const double len = std::sqrt(ll);
    // Parameters on a count in lengths of v1, so the distance tolerance is divided by that length.
    const double tolT = mTol.equalPoint() / len;
    // A stretch longer than the tolerance is an overlap. One within the tolerance of zero, even
    // slightly negative, is an end-to-end touch and is reported as its middle point; a wider gap
    // gives nothing.
    if (hi - lo > tolT) {
      addOverlap(makeInterval(lo, hi), makeInterval((lo - t0) / k, (hi - t0) / k));
    } else if (hi - lo >= -tolT) {
      const double t = 0.5 * (lo + hi);
      addPoint(a.evalPoint(t), t, (t - t0) / k);
    }
  }

  // The line may be either piece of the pair. The order of the arguments does not matter, because
  // addPoint works out both parameters from mA and mB.
  void lineArc(const AcGeLinearEnt2d& line, const AcGeCircArc2d& arc)
  {
    int n = 0;
    AcGePoint2d q[2];
    if (!arc.intersectWith(line, n, q[0], q[1], mTol))
      return;
    for (int i = 0; i < n && i < 2; ++i)
      addPoint(q[i]);
  }

  // The arc as a counter-clockwise run of absolute angles: its lowest
  // angle, its sweep, and the parameter at x radians along the run.
  struct Run
  {
    double alpha, sweep;
    const AcGeCircArc2d* arc;
    // A clockwise arc has its lowest angle at its end parameter, so its parameter falls as x
    // grows.
    double param(double x) const { return arc->isClockWise() ? arc->endAng() - x : arc->startAng() + x; }
  };

  static Run runOf(const AcGeCircArc2d& arc)
  {
    const double ref = arc.refVec().angle();
    // On a clockwise arc the angle at parameter t is ref - t. With ref 0 and parameters from 0 to
    // pi/2 the run starts at -pi/2, where param(0) correctly gives pi/2.
    const double alpha = arc.isClockWise() ? ref - arc.endAng() : ref + arc.startAng();
    return {alpha, arc.endAng() - arc.startAng(), &arc};
  }

  void arcs(const AcGeCircArc2d& a, const AcGeCircArc2d& b)
  {
    const bool sameCircle = a.center().isEqualTo(b.center(), mTol)
                            && std::fabs(a.radius() - b.radius()) <= mTol.equalPoint();
    if (!sameCircle) {
      int n = 0;
      AcGePoint2d q[2];
      if (a.intersectWith(b, n, q[0], q[1], mTol))
        for (int i = 0; i < n && i < 2; ++i)
          addPoint(q[i]);
      return;
    }
    const Run ra = runOf(a), rb = runOf(b);
    // fmod keeps the sign of its first argument, so a negative result is raised by a full turn to
    // bring d into [0, 2 pi).
    double d = std::fmod(rb.alpha - ra.alpha, kTwoPi);
    if (d < 0.0)
      d += kTwoPi;
    // The radius cannot be zero here, because pair has already taken out arcs whose radius is
    // within the tolerance.
    const double tolA = mTol.equalPoint() / a.radius();
    // The second arc may reach past the start of the first, so it is tried at both positions a
    // full turn apart. In degrees, an arc from 0 to 270 and one from 180 to 450 share two
    // stretches, [180, 270] and [0, 90].
    for (double shift : {d, d - kTwoPi}) {
      const double lo = std::max(0.0, shift), hi = std::min(ra.sweep, shift + rb.sweep);
      if (hi - lo > tolA) {
        addOverlap(makeInterval(ra.param(lo), ra.param(hi)), makeInterval(rb.param(lo - shift), rb.param(hi - shift)));
      } else if (hi - lo >= -tolA) {
        // In a near touch lo can be slightly above hi, which may put the middle just off an arc;
        // clamping keeps both positions within their sweeps.
        const double x = std::clamp(0.5 * (lo + hi), 0.0, ra.sweep);
        const double xb = std::clamp(x - shift, 0.0, rb.sweep);
        const double ang = ra.alpha + x;
        const AcGePoint2d p = a.center() + AcGeVector2d(std::cos(ang), std::sin(ang)) * a.radius();
        addPoint(p, ra.param(x), rb.param(xb));
      }
    }
  }

  // A straight piece of a curve: P + s V for s in [lo, hi], at the curve
  // parameter ta + s (tb - ta).
  struct Chord
  {
    AcGePoint2d p;
    AcGeVector2d v;
    double lo, hi, ta, tb;
    double param(double s) const { return ta + s * (tb - ta); }
  };

  // A straight curve is one chord; another is the polygon through points
  // of it that stay close to it.
  std::vector<Chord> chordsOf(const AcGeCurve2d& c) const
  {
    std::vector<Chord> out;
    AcGeInterval iv;
    c.getInterval(iv);
    if (c.isKindOf(AcGe::kLinearEnt2d)) {
      const AcGePoint2d p = c.evalPoint(0.0);
      // With ta = 0 and tb = 1 the chord's s is the curve's own parameter, and the limits may be
      // infinite for lines and rays.
      out.push_back({p, c.evalPoint(1.0) - p, lowerOf(iv), upperOf(iv), 0.0, 1.0});
      return out;
    }
    // A curve that is not straight and has no finite interval cannot be sampled, so it gives no
    // chords and hence no intersections.
    if (!iv.isBounded())
      return out;
    AcGePoint2d lo, hi;
    c.orthoBoundBlock().getMinMaxPoints(lo, hi);
    const double size = lo.distanceTo(hi);
    AcGePoint2dArray pts;
    AcGeDoubleArray params;
    // The sampling tolerance follows the size of the curve: a bounding diagonal of 50 gives 0.005,
    // unless the point tolerance is larger.
    c.getSamplePoints(iv.lowerBound(), iv.upperBound(), std::max(mTol.equalPoint(), 1e-4 * size), pts, params);
    for (int i = 0; i + 1 < pts.length(); ++i)
      out.push_back({pts[i], pts[i + 1] - pts[i], 0.0, 1.0, params[i], params[i + 1]});
    return out;
  }

  // Curves without closed forms: crossings of their chord polygons,
  // refined by Newton's method on C1(t1) = C2(t2) within the intervals.
  void general(const AcGeCurve2d& a, const AcGeCurve2d& b)
  {
    AcGeInterval ia, ib;
    a.getInterval(ia);
    b.getInterval(ib);
    const std::vector<Chord> ca = chordsOf(a), cb = chordsOf(b);
    // Chords cut inside the curve, so a true crossing near a joint can miss every chord. Finite
    // chords are therefore extended by a quarter of their length at each end: s = 1.2 is still
    // tried on [0, 1], but 1.3 is not. False candidates fail in refine, and repeats are removed in
    // set.
    constexpr double kSlack = 0.25;
    for (const Chord& x : ca)
      for (const Chord& y : cb) {
        const double cross = x.v.crossProduct(y.v);
        if (!(std::fabs(cross) > 0.0))
          continue;
        const AcGeVector2d w = y.p - x.p;
        // Solves x.p + s * x.v = y.p + u * y.v by crossing both sides with one direction, which
        // cancels the other unknown.
        const double s = w.crossProduct(y.v) / cross, u = w.crossProduct(x.v) / cross;
        // An endless chord gets no slack, as an infinite one would also accept points behind the
        // start of a ray.
        const double sx = std::isfinite(x.hi - x.lo) ? kSlack * (x.hi - x.lo) : 0.0;
        const double sy = std::isfinite(y.hi - y.lo) ? kSlack * (y.hi - y.lo) : 0.0;
        if (!(s >= x.lo - sx && s <= x.hi + sx && u >= y.lo - sy && u <= y.hi + sy))
          continue;
        double t1 = x.param(s), t2 = y.param(u);
        if (refine(a, ia, t1, b, ib, t2))
          addPoint(a.evalPoint(t1), t1, t2);
      }
  }

  // Takes t1 and t2 as starting guesses and leaves the improved values in them. The loop may stop
  // for several reasons, and only the final distance check decides whether the curves meet.
  bool refine(const AcGeCurve2d& a, const AcGeInterval& ia, double& t1, const AcGeCurve2d& b,
              const AcGeInterval& ib, double& t2) const
  {
    const auto clampTo = [](const AcGeInterval& iv, double t) { return std::clamp(t, lowerOf(iv), upperOf(iv)); };
    t1 = clampTo(ia, t1);
    t2 = clampTo(ib, t2);
    for (int it = 0; it < 30; ++it) {
      AcGeVector2dArray d1, d2;
      const AcGeVector2d f = a.evalPoint(t1, 1, d1) - b.evalPoint(t2, 1, d2);
      // Aims well below the point tolerance, so that an accepted point is not merely at the edge
      // of it.
      if (f.length() <= 1e-3 * mTol.equalPoint())
        break;
      // [d1 -d2] (dt1, dt2) = -f
      const double det = -d1[0].crossProduct(d2[0]);
      // Parallel tangents leave the step undefined. The current guess may still pass the final
      // check, as at a point of tangency.
      if (!(std::fabs(det) > 0.0))
        break;
      const double dt1 = -f.crossProduct(-d2[0]) / det;
      const double dt2 = d1[0].crossProduct(-f) / det;
      // Clamping keeps a step from leaving either curve, so a meeting at an end point can be
      // reached. If neither parameter moves any more, further rounds would change nothing.
      const double n1 = clampTo(ia, t1 + dt1), n2 = clampTo(ib, t2 + dt2);
      if (!std::isfinite(n1) || !std::isfinite(n2) || (n1 == t1 && n2 == t2))
        break;
      t1 = n1;
      t2 = n2;
    }
    return a.evalPoint(t1).distanceTo(b.evalPoint(t2)) <= mTol.equalPoint();
  }

  // These are references, so the tolerance and both vectors must outlive the collector; set passes
  // its own members.
  const AcGeTol& mTol;
  std::vector<AcGeCurveCurveInt2d::IntPoint>& mPoints;
  std::vector<AcGeCurveCurveInt2d::Overlap>& mOverlaps;
  Piece mA{nullptr, 0.0}, mB{nullptr, 0.0};
};

bool near(double a, double b, double tol)
{
  return a == b || std::fabs(a - b) <= tol;
}

// Overlaps of neighbouring pieces that continue each other become one.
void mergeOverlaps(std::vector<AcGeCurveCurveInt2d::Overlap>& ovl, double tol)
{
  // Sorting by the start on the first curve places each overlap right after the one it may
  // continue.
  std::sort(ovl.begin(), ovl.end(), [](const auto& x, const auto& y) { return lowerOf(x.range1) < lowerOf(y.range1); });
  std::vector<AcGeCurveCurveInt2d::Overlap> out;
  for (const auto& o : ovl) {
    if (!out.empty()) {
      auto& prev = out.back();
      const bool next1 = near(lowerOf(o.range1), upperOf(prev.range1), tol);
      // The second curve may run either way, so its range may continue at either end. First ranges
      // [0, 1] and [1, 2] with second ranges [5, 6] and [4, 5] merge into [0, 2] and [4, 6].
      const bool next2 = near(lowerOf(o.range2), upperOf(prev.range2), tol)
                         || near(upperOf(o.range2), lowerOf(prev.range2), tol);
      if (next1 && next2) {
        prev.range1 = makeInterval(lowerOf(prev.range1), upperOf(o.range1));
        prev.range2 = makeInterval(std::min(lowerOf(prev.range2), lowerOf(o.range2)),
                                   std::max(upperOf(prev.range2), upperOf(o.range2)));
        continue;
      }
    }
    out.push_back(o);
  }
  ovl.swap(out);
}

}  // namespace

AcGeCurveCurveInt2d::AcGeCurveCurveInt2d(const AcGeCurve2d& curve1, const AcGeCurve2d& curve2, const AcGeTol& tol)
{
  set(curve1, curve2, tol);
}

AcGeCurveCurveInt2d& AcGeCurveCurveInt2d::set(const AcGeCurve2d& curve1, const AcGeCurve2d& curve2, const AcGeTol& tol)
{
  mCurve1 = &curve1;
  mCurve2 = &curve2;
  mTol = tol;
  // Clearing the old results lets the same object be set again for other curves.
  mPoints.clear();
  mOverlaps.clear();
  std::vector<Piece> p1, p2;
  decompose(curve1, 0.0, p1);
  decompose(curve2, 0.0, p2);
  Collector col(mTol, mPoints, mOverlaps);
  for (const Piece& a : p1)
    for (const Piece& b : p2)
      col.pair(a, b);

  // Ordering by the first curve's parameter also decides which duplicate survives below: the one
  // met first along that curve.
  std::stable_sort(mPoints.begin(), mPoints.end(), [](const IntPoint& x, const IntPoint& y) { return x.param1 < y.param1; });
  std::vector<IntPoint> unique;
  for (const IntPoint& p : mPoints) {
    // A crossing at the joint of two pieces is found once for each piece, so points at the same
    // place are reduced to one.
    const bool seen = std::any_of(unique.begin(), unique.end(),
                                  [&](const IntPoint& q) { return q.point.isEqualTo(p.point, mTol); });
    if (!seen)
      unique.push_back(p);
  }
  mPoints.swap(unique);
  mergeOverlaps(mOverlaps, mTol.equalPoint());
  return *this;
}

AcGePoint2d AcGeCurveCurveInt2d::intPoint(int intNum) const
{
  // An index out of range gives the origin, which looks like a real result, so callers should
  // check the index against numIntPoints.
  return intNum >= 0 && intNum < numIntPoints() ? mPoints[static_cast<std::size_t>(intNum)].point
                                                : AcGePoint2d::kOrigin;
}

void AcGeCurveCurveInt2d::getIntParams(int intNum, double& param1, double& param2) const
{
  // Both outputs are zeroed first, so a bad index gives 0 for each.
  param1 = param2 = 0.0;
  if (intNum >= 0 && intNum < numIntPoints()) {
    param1 = mPoints[static_cast<std::size_t>(intNum)].param1;
    param2 = mPoints[static_cast<std::size_t>(intNum)].param2;
  }
}

void AcGeCurveCurveInt2d::getPointOnCurve1(int intNum, AcGePointOnCurve2d& pntOnCrv) const
{
  double t1 = 0.0, t2 = 0.0;
  getIntParams(intNum, t1, t2);
  // Without a stored curve the point keeps the curve it had and just its parameter changes.
  if (mCurve1)
    pntOnCrv.setCurve(*mCurve1);
  pntOnCrv.setParameter(t1);
}

void AcGeCurveCurveInt2d::getPointOnCurve2(int intNum, AcGePointOnCurve2d& pntOnCrv) const
{
  double t1 = 0.0, t2 = 0.0;
  getIntParams(intNum, t1, t2);
  if (mCurve2)
    pntOnCrv.setCurve(*mCurve2);
  pntOnCrv.setParameter(t2);
}

void AcGeCurveCurveInt2d::getOverlapRanges(int overlapNum, AcGeInterval& range1, AcGeInterval& range2) const
{
  if (overlapNum >= 0 && overlapNum < overlapCount()) {
    range1 = mOverlaps[static_cast<std::size_t>(overlapNum)].range1;
    range2 = mOverlaps[static_cast<std::size_t>(overlapNum)].range2;
  } else {
    // A bad index gives the empty-length range [0, 0] on both curves rather than leaving the
    // caller's intervals unchanged.
    range1.set(0.0, 0.0);
    range2.set(0.0, 0.0);
  }
}
