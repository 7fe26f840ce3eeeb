// The polyline builders of hooks of one bend and one leg.
#include "KRV_CBarEndAddDraw.h"
#include "KRV_CDimSpec.h"
#include "KRV_CHookBarEnd.h"
#include "KRV_CPolyAccessor.h"

#include "krv_basecheck.h"

#include "ge/gearc2d.h"
#include "ge/geintrvl.h"
#include "ge/geline2d.h"

#include <cmath>

namespace {

constexpr const char* kSrcHook = "B/dbx/src/SingleBendHookBarEnd";
constexpr const char* kTwoVertices = "poly.count() >= 2";
constexpr double kPi = 3.141592653589793;
// A bend of more than 175 degrees shows as a short straight piece in the schematic.
constexpr double kMaxSchematicBend = 3.0543261909900767;
// End segments with a smaller bulge count as straight.
constexpr double kStraightBulge = 1e-4;
// Above this bulge the end direction is taken from the arc's middle point.
constexpr double kDeepBulge = 0.9;

// A quarter turn counterclockwise that keeps the length: (1,0) becomes (0,1).
AcGeVector2d turn90(const AcGeVector2d& v) { return AcGeVector2d(-v.y, v.x); }

AcGeVector2d unit(const AcGeVector2d& v) { return v.normal(); }

// The unsigned angle between two vectors, 0 to pi.
double angleBetween(const AcGeVector2d& a, const AcGeVector2d& b)
{
  return std::atan2(std::fabs(a.crossProduct(b)), a.dotProduct(b));
}

// Evaluates the arc at the middle of its parameter range, which gives the point halfway along it.
AcGePoint2d middleOf(const AcGeCircArc2d& arc)
{
  AcGeInterval interval(1e-12);
  arc.getInterval(interval);
  return arc.evalPoint((interval.lowerBound() + interval.upperBound()) / 2.0);
}

// The normal of a leg G, turned to the side of the hook (or, for a leg
// across the hook side, away from the bar).
AcGeVector2d legNormal(const AcGeVector2d& G, const AcGeVector2d& n, const AcGePoint2d& P0, const AcGePoint2d& P1)
{
  // N keeps the length of G, so callers normalise it. When the leg runs almost along n, its normal
  // has no usable component towards the hook side, and the bar decides instead: for P0 = (0,0), P1
  // = (5,0) and G = (0,2), N is (-2,0), pointing away from the bar.
  AcGeVector2d N = turn90(G);
  if (std::fabs(unit(n).dotProduct(unit(N))) < 0.01) {
    if ((P0 - P1).dotProduct(N) < 0.0) N = -N;
  } else if (N.dotProduct(n) < 0.0) {
    N = -N;
  }
  return N;
}

}  // namespace

KRV_CSingleBendHookBarEnd::KRV_CSingleBendHookBarEnd(HookDir dir, double length) : KRV_CHookBarEnd(dir, length) {}

// The result is a diameter, widened by dr / 1000 on both sides. With dr = 20 and a table diameter
// of 0.08 it is 0.12.
double KRV_CSingleBendHookBarEnd::bendRollDiameter(double d, double dr, const KRV_CBarEndParameters& par)
{
  return par.hookBendingDiameter(d) + 2.0 * dr / 1000.0;
}

bool KRV_CSingleBendHookBarEnd::calcBendingCenter(const KRV_CPolyAccessor& poly, double, double R, double s,
                                                  bool mirror, AcGeVector2d& n, AcGePoint2d& C, AcGePoint2d& T,
                                                  AcGePoint2d& S) const
{
  if (poly.count() < 2) {
    krv::base::raiseAssert(kTwoVertices, kSrcHook, 160);
    return false;
  }
  AcGePoint2d A, B;
  double b = 0.0;
  poly.segment(0, A, B, b);
  AcGeVector2d o = A - B;
  // The chord leaves the end tangent by half the included angle, which at bulge 0.9 is already
  // about 84 degrees and beyond a half circle would point the wrong way. The chord to the arc's
  // middle halves that error.
  if (std::fabs(b) > kDeepBulge) o = A - middleOf(AcGeCircArc2d(A, B, b, Adesk::kFalse));
  o = unit(o);
  // n is the side the hook turns to. kRight and mirror each flip it, so together they cancel;
  // schematicSweep must follow the same rule.
  n = turn90(o);
  if (m_hookDir == kRight) n = -n;
  if (mirror) n = -n;
  calcBendingCenter(A, B, b, R, n, C, T, S, s);
  return true;
}

void KRV_CSingleBendHookBarEnd::calcBendingCenter(const AcGePoint2d& A, const AcGePoint2d& B, double b, double R,
                                                  const AcGeVector2d& n, AcGePoint2d& C, AcGePoint2d& T,
                                                  AcGePoint2d& S, double s) const
{
  const double r = R / 2.0 * s;
  // The circle touches the bar at T and the cross line through the bar's end at S, so a 90 degree
  // bend stays within the bar's original length. With A = (0,0), B = (5,0), n = (0,1) and r =
  // 0.05: C = (0.05,0.05), T = (0.05,0), S = (0,0.05). n must have unit length.
  if (std::fabs(b) < kStraightBulge) {
    const AcGeVector2d u = unit(B - A);
    C = A + u * r + unit(n) * r;
    T = C - unit(n) * r;
    S = A + n * r;
    return;
  }
  const AcGeCircArc2d K(A, B, b, Adesk::kFalse);
  const AcGePoint2d O = K.center();
  const AcGePoint2d Mk = middleOf(K);
  const bool inner = (O - A).dotProduct(n) > 0.0;
  const double side = inner ? 1.0 : -1.0;
  // On a curved bar the centre must lie r from the bar's arc and r from the radius through A. It
  // is found where the arc offset to the hook side meets a line parallel to that radius.
  const AcGeCircArc2d offsetArc(A + unit(O - A) * (side * r), Mk + unit(O - Mk) * (side * r),
                                B + unit(O - B) * (side * r));
  AcGeVector2d t = turn90(A - O);
  // t has to point into the bar. On a deep arc B may lie behind A, so the middle of the arc
  // decides the direction.
  const AcGePoint2d X = std::fabs(b) > kDeepBulge ? middleOf(offsetArc) : B;
  if ((X - A).dotProduct(t) < 0.0) t = -t;
  t = unit(t);
  int intersections = 0;
  AcGePoint2d p1, p2;
  offsetArc.intersectWith(AcGeLine2d(A + t * r, O + t * r), intersections, p1, p2);
  if (intersections > 0) {
    C = p1;
    // The line can cut the offset arc twice; the bend belongs to the crossing nearer the bar's
    // start.
    if (intersections > 1 && p2.distanceTo(A) < p1.distanceTo(A)) C = p2;
  } else {
    krv::base::raiseAssert("intersections > 0", kSrcHook, 122);
  }
  // T is the centre moved radially by r back onto the bar's arc: away from O when the hook turns
  // towards O, towards O otherwise.
  const bool towardsCentre = (O - C).dotProduct(n) > 0.0;
  T = towardsCentre ? C - unit(O - C) * r : C - unit(C - O) * r;
  S = towardsCentre ? A + unit(O - A) * r : A + unit(A - O) * r;
}

void KRV_CSingleBendHookBarEnd::addToPolyRoundedHook(KRV_CPolyChanger& poly, double, double Rb,
                                                     const AcGeVector2d& n, AcGePoint2d C, AcGePoint2d T,
                                                     const AcGePoint2d& S, double h, const KRV_CBarEndParameters& par,
                                                     const KRV_CPolyAccessor& bar, KRV_CBarEndAddDraw* draw,
                                                     const KRV_CDimSpec& spec, double s, HookVariants variant) const
{
  AcGePoint2d P0, P1;
  double b0 = 0.0;
  poly.segment(0, P0, P1, b0);
  // alpha is the part of the bend from T to S, 90 degrees on a straight bar. beta is what remains
  // beyond S, so a 90 degree hook has beta = 0 and ends at S, and a 180 degree hook goes a quarter
  // turn further.
  const double alpha = angleBetween(T - C, S - C);
  const AcGeVector2d u = unit(S - C);
  AcGeVector2d w = turn90(u);
  if (w.dotProduct(n) < 0.0) w = -w;
  const double beta = bendAngle(par, bar) - kPi / 2.0;
  const double rho = Rb / 2.0 * s;
  AcGePoint2d E = C + (u * std::cos(beta) + w * std::sin(beta)) * rho;

  // Q is the middle of the bend, halfway between the angles -alpha and beta. The side of the chord
  // it lies on gives the sign of the bulge for the segment from E to T.
  const double gamma = (beta + alpha) / 2.0 - alpha;
  const AcGePoint2d Q = C + (u * std::cos(gamma) + w * std::sin(gamma)) * rho;
  const AcGeVector2d F = turn90(E - T);
  const AcGePoint2d chordMiddle = T + (E - T) / 2.0;
  const double sigma = (Q - chordMiddle).dotProduct(F) < 0.0 ? -1.0 : 1.0;

  const double minimal = par.minimalDisplayHookLength();
  // Short legs are drawn at the minimal display length, while the dimension still reports
  // m_totalHookLength. The direction of G is the tangent of the bend at E.
  const double leg = minimal > h ? minimal : h;
  const AcGeVector2d G = (w * std::cos(beta) - u * std::sin(beta)) * (leg * s);

  if (variant == kClosedAngleHooks) {
    // The whole bend slides along the bar before anything is written, so bar, arc and leg still
    // join.
    const AcGeVector2d lock = unit(P1 - P0) * (par.stirrupLockDistAngle() * s);
    T += lock;
    C += lock;
    E += lock;
  }
  // The bar is cut back to T first, then built outwards: each front addition becomes vertex 0, so
  // the result begins with leg end, E, T. The bulge is the tangent of a quarter of the sweep,
  // 0.414 for 90 degrees.
  poly.changeStartPtSeg(0, T);
  poly.addSegmentFront(E, sigma * std::tan((alpha + beta) / 4.0));
  poly.addPointFront(E + G);

  if (!draw || !spec.show()) return;
  const AcGeVector2d N = legNormal(G, n, P0, P1);
  const AcGeVector2d o = spec.offset();
  // Starts at the middle of the leg; the offset's x counts along the leg and y along its normal,
  // the same axes moveDim uses.
  const AcGePoint2d D = E + G / 2.0 + unit(G) * o.x + unit(N) * o.y;
  draw->createDimensioning(poly.convertTo3d(D), poly.convertTo3d(G), poly.normal(), poly.convertTo3d(N),
                           m_totalHookLength);
}

bool KRV_CSingleBendHookBarEnd::prepare(const KRV_CPolyAccessor& poly, double d, double dr,
                                        const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar, double s,
                                        bool mirror, Bend& bend)
{
  bend.R = bendRollDiameter(d, dr, par);
  // On failure m_totalHookLength keeps its former value, and the callers leave their polylines
  // unchanged.
  if (!calcBendingCenter(poly, d, bend.R, s, mirror, bend.n, bend.C, bend.T, bend.S)) return false;
  const AcGePoint2d V0 = poly.vertex(0);
  bend.beta = bendAngle(par, bar) - kPi / 2.0;
  bend.alpha = angleBetween(bend.T - bend.C, bend.S - bend.C);
  double k = 0.0;
  const KRV_CBarEndParameters::HookLenCalcType type = par.hookLenCalcType();
  if (type == KRV_CBarEndParameters::kHookLenCalc0)
    k = (bend.R - dr / 1000.0) / 2.0 * (bend.alpha + bend.beta) - (V0 - bend.T).length() / s;
  else
    k = getOldAddLen(type, bend.R - 2.0 * dr / 1000.0, d / 1000.0, dr / 1000.0, par, poly);
  m_totalHookLength = hookLength(d) + k;
  return true;
}

void KRV_CSingleBendHookBarEnd::addToPolyRounded(KRV_CPolyChanger& poly, double d, double dr,
                                                 const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar,
                                                 double s, bool mirror, KRV_CBarEndAddDraw* draw,
                                                 const KRV_CDimSpec& spec, HookVariants variant)
{
  Bend bend;
  if (!prepare(poly, d, dr, par, bar, s, mirror, bend)) return;
  // The leg gets hookLength(d) without the addition k; the sum in m_totalHookLength serves the
  // dimension.
  addToPolyRoundedHook(poly, d, bend.R, bend.n, bend.C, bend.T, bend.S, hookLength(d), par, bar, draw, spec, s,
                       variant);
}

void KRV_CSingleBendHookBarEnd::addToPolyOutline(KRV_CPolyChanger& edge1, KRV_CPolyChanger& edge2, double d,
                                                 double dr, const KRV_CBarEndParameters& par,
                                                 const KRV_CPolyAccessor& bar, double s, bool mirror,
                                                 KRV_CBarEndAddDraw* draw, const KRV_CDimSpec& spec,
                                                 HookVariants variant)
{
  Bend bend;
  // The bend is worked out once, on edge1, and both edges get arcs around the same centre, which
  // keeps them c apart through the bend.
  if (!prepare(edge1, d, dr, par, bar, s, mirror, bend)) return;
  const AcGeVector2d n = unit(bend.n);
  const AcGePoint2d V1 = edge1.vertex(0);
  const AcGePoint2d V2 = edge2.vertex(0);
  const double c = dr / 1000.0 * s;
  const double h = hookLength(d);
  const double inner = bend.R - 2.0 * dr / 1000.0;
  AcGePoint2d C = bend.C, T = bend.T, S = bend.S;
  // The larger diameter belongs to the edge away from the hook side. If that is edge2, the bend
  // computed on edge1 is first shifted by c onto it; the inner points then lie c nearer to C. With
  // dr = 20, radii of 0.06 and 0.04 result. Only edge1 receives draw, so the hook is dimensioned
  // once.
  if ((V2 - V1).dotProduct(n) < 0.0) {
    // edge1 runs on the hook side: it is the inner edge.
    C -= n * c;
    T -= n * c;
    S -= n * c;
    addToPolyRoundedHook(edge2, d, bend.R, n, C, T, S, h, par, bar, nullptr, spec, s, variant);
    const AcGePoint2d innerT = T + unit(C - T) * c;
    const AcGePoint2d innerS = S + unit(C - S) * c;
    addToPolyRoundedHook(edge1, d, inner, n, C, innerT, innerS, h, par, bar, draw, spec, s, variant);
  } else {
    addToPolyRoundedHook(edge1, d, bend.R, n, C, T, S, h, par, bar, draw, spec, s, variant);
    const AcGePoint2d innerT = T + unit(C - T) * c;
    const AcGePoint2d innerS = S + unit(C - S) * c;
    addToPolyRoundedHook(edge2, d, inner, n, C, innerT, innerS, h, par, bar, nullptr, spec, s, variant);
  }
}

double KRV_CSingleBendHookBarEnd::schematicSweep(double beta, bool mirror) const
{
  // A 135 degree hook has beta = 45 degrees: plus 45 for a left hook, minus 45 for a right one,
  // and plus again when that one is mirrored.
  double phi = beta;
  if (m_hookDir == kRight) phi = -phi;
  if (mirror) phi = -phi;
  return phi;
}

void KRV_CSingleBendHookBarEnd::addToPolySchematic(KRV_CPolyChanger& poly, double d, double dr,
                                                   const KRV_CBarEndParameters& par, const KRV_CPolyAccessor& bar,
                                                   double s, bool mirror, KRV_CBarEndAddDraw* draw,
                                                   const KRV_CDimSpec& spec, HookVariants variant)
{
  if (poly.count() < 2) {
    krv::base::raiseAssert(kTwoVertices, kSrcHook, 305);
    return;
  }
  AcGePoint2d V0, V1;
  double b0 = 0.0;
  poly.segment(0, V0, V1, b0);
  Bend bend;
  if (!prepare(poly, d, dr, par, bar, s, mirror, bend)) return;
  const double phi = schematicSweep(bend.beta, mirror);

  // w is the leg direction of a 90 degree hook; turning it by phi gives the real one.
  AcGeVector2d w = unit(bend.S - V0);
  AcGePoint2d P = V0;
  double extra = 0.0;
  // Such a leg would fall almost onto the bar, so a cross piece as long as the bend diameter keeps
  // them apart. That piece counts towards the hook: with a total of 0.30 and R = 0.12, the leg
  // gets 0.18 unless the minimal length is larger.
  if (std::fabs(phi) + kPi / 2.0 > kMaxSchematicBend) {
    P = V0 + w * (bend.R * s);
    poly.addPointFront(P);
    extra = -bend.R;
  }
  w.rotateBy(phi);
  const double L = par.minimalDisplayHookLength();
  const double lambda = L > m_totalHookLength + extra ? L : m_totalHookLength + extra;
  AcGePoint2d Pe = P + w * (lambda * s);
  const double lambda1 = L > m_totalHookLength ? L : m_totalHookLength;
  if (variant == kClosedStandardHooks) {
    // The start is offset along the bar's last segment, taken from its end backwards, through an
    // extra vertex. The leg is shortened by the same q.
    const std::size_t count = bar.count();
    const AcGePoint2d Vn = bar.vertex(count - 1);
    const AcGePoint2d Vp = bar.vertex(count - 2);
    const double q = par.stirrupLockDistStandard();
    const AcGePoint2d Q = V0 + unit(Vp - Vn) * (q * s);
    poly.addPointFront(Q);
    Pe = Q + w * ((lambda1 - q) * s);
  } else if (variant == kClosedAngleHooks) {
    // Here the front vertex itself moves along the bar's first segment, with no vertex added, and
    // the leg again gives up q.
    const double q = par.stirrupLockDistAngle();
    const AcGeVector2d shift = unit(V1 - V0) * (q * s);
    const AcGePoint2d Q = V0 + shift;
    P += shift;
    poly.changePoint(0, Q);
    Pe = Q + w * ((lambda1 - q) * s);
  }
  poly.addPointFront(Pe);

  if (!draw || !spec.show()) return;
  const AcGeVector2d G = Pe - P;
  const AcGeVector2d N = legNormal(G, bend.n, V0, V1);
  const AcGeVector2d o = spec.offset();
  const AcGePoint2d D = P + G / 2.0 + unit(G) * o.x + unit(N) * o.y;
  draw->createDimensioning(poly.convertTo3d(D), poly.convertTo3d(G), poly.normal(), poly.convertTo3d(N),
                           m_totalHookLength);
}

void KRV_CSingleBendHookBarEnd::moveDim(KRV_CDimSpec& spec, std::size_t index, std::size_t& counter,
                                        const AcGeVector2d& displacement, const KRV_CPolyAccessor& bar,
                                        const KRV_CBarEndParameters& par, double d, double dr, double s,
                                        bool mirror) const
{
  if (!spec.show()) return;
  // The counter advances once for each visible dimension, even if no bend could be computed, so
  // index counts shown dimensions and skips hidden ones.
  if (index == counter) {
    AcGeVector2d n;
    AcGePoint2d C, T, S;
    if (calcBendingCenter(bar, d, bendRollDiameter(d, dr, par), s, mirror, n, C, T, S)) {
      AcGePoint2d V0, V1;
      double b0 = 0.0;
      bar.segment(0, V0, V1, b0);
      const double phi = schematicSweep(bendAngle(par, bar) - kPi / 2.0, mirror);
      AcGeVector2d w = unit(S - V0);
      w.rotateBy(phi);
      const double minimal = par.minimalDisplayHookLength();
      // Uses the length left by the last prepare call, since this method does not compute it.
      const double lambda = m_totalHookLength < minimal ? minimal : m_totalHookLength;
      const AcGeVector2d G = w * lambda;
      const AcGeVector2d N = legNormal(G, n, V0, V1);
      // Expresses the drag in the axes of the offset. With the leg along (0,1) and its normal
      // (-1,0), a displacement of (0.2,0.5) becomes (0.5,-0.2).
      spec.move(AcGeVector2d(displacement.dotProduct(unit(G)), displacement.dotProduct(unit(N))));
    }
  }
  ++counter;
}
