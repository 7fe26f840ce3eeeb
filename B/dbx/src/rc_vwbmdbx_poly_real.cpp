// The real faces of a bent bar: sharp corners of a face polyline become
// fillet arcs with the bending radius plus the face's radius addition.
#include "KRV_CRcBMView.h"

#include "KRV_CBarMark.h"
#include "KRV_CHookValues.h"
#include "KRV_CStyleSub.h"
#include "rc_vwbmdbx.h"

#include "krv_basecheck.h"
#include "krvnumeric.h"

#include "ge/gearc3d.h"
#include "ge/gelnsg3d.h"
#include "ge/gemat3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Rebuilds a sharp-cornered bar face with its bends rounded. calcRealPoly walks the inner vertices
// of the source and writes each result to the target, choosing a helper by whether the legs beside
// the vertex are straight or curved. Two values travel through the walk: f, the index where the
// next target vertex goes, and e, the bulge of the sweep a fillet has already taken from the start
// of the current arc. An arc's bulge may therefore be written at its first vertex and corrected
// when its far end is rounded. makeSimpleRealPoly instead rounds a polyline in place, with one
// radius for all its corners.
constexpr double kPi = 3.14159265358979323846;
constexpr double kEps = 2.220446049250313e-10;

// An arc that hardly bends counts as a straight leg.
void treatFlatArcAsLine(int& segType, int seg, const AcDbPolyline& poly)
{
  // Only the caller's local segment type changes; the source keeps its bulge. A bulge is the
  // tangent of a quarter of the sweep, so 0.001 stands for about 0.004 rad, or 0.23 degrees.
  if (segType != AcDbPolyline::kArc) return;
  double bulge = 0.0;
  KRV_BM_CHECK(poly.getBulgeAt(seg, bulge));
  if (std::fabs(bulge) < 0.001) segType = AcDbPolyline::kLine;
}

bool isStraightAngle(double angle) { return krv::reinf::EQUAL(angle, kPi, 0.01); }

// These segments have no usable direction for a fillet. calcRealPoly writes nothing for a vertex
// that has one on either side.
bool isDegenerate(int segType)
{
  return segType == AcDbPolyline::kCoincident || segType == AcDbPolyline::kPoint || segType == AcDbPolyline::kEmpty;
}

// The face's point p (world) in the plane coordinates of target.
AcGePoint2d toPlane(const AcDbPolyline& target, const AcGePoint3d& p)
{
  // The z of q is dropped because the target's own elevation carries it. The target's normal must
  // therefore be set before the first call.
  const AcGePoint3d q = AcGeMatrix3d::worldToPlane(target.normal()) * p;
  return AcGePoint2d(q.x, q.y);
}

bool tryFillet(const AcGeCurve3d& first, const AcGeCircArc3d& arc, double radius, AcGeCircArc3d& fillet,
               double& paramOnArc, bool absolute)
{
  double p1 = 0.0, p2 = 0.0;
  Adesk::Boolean ok = Adesk::kFalse;
  // The host works on a copy, so a failed attempt leaves the caller's fillet and paramOnArc as
  // they were.
  AcGeCircArc3d made = fillet;
  made.set(first, arc, radius, p1, p2, ok);
  if (!ok) return false;
  // The plain test wants both touching points past the start of their curves. The absolute test,
  // used once the centre has been nudged, accepts a parameter on either side of zero but still
  // refuses one at zero.
  if (absolute ? !(std::fabs(p1) > kEps && std::fabs(p2) > kEps) : !(p1 > kEps && p2 > kEps)) return false;
  fillet = made;
  paramOnArc = p2;
  return true;
}

// The fillet of the given radius from first into arc. When the host finds
// none the arc's centre is nudged a little to either side; the arc keeps a
// nudge that worked.
bool makeFilletArc(const AcGeCurve3d& first, AcGeCircArc3d& arc, double radius, AcGeCircArc3d& fillet,
                   double& paramOnArc)
{
  if (tryFillet(first, arc, radius, fillet, paramOnArc, false)) return true;
  AcGeInterval range;
  arc.getInterval(range);
  const AcGePoint3d centre = arc.center();
  const AcGePoint3d mid = arc.evalPoint((range.upperBound() - range.lowerBound()) / 2.0);
  // The mid point lies on the circle, so the nudge is the radius divided by 50000: 0.0001 for a
  // radius of 5.
  const AcGeVector3d delta = (mid - centre) / 50000.0;
  // On success the arc stays shifted, because paramOnArc belongs to the shifted arc and the caller
  // splits that same arc next. Only when both sides fail is the old centre put back.
  arc.setCenter(centre + delta);
  if (tryFillet(first, arc, radius, fillet, paramOnArc, true)) return true;
  arc.setCenter(centre - delta);
  if (tryFillet(first, arc, radius, fillet, paramOnArc, true)) return true;
  arc.setCenter(centre);
  return false;
}

// The part of arc after param, or null when the split gives no two pieces.
std::unique_ptr<AcGeCircArc3d> secondPiece(const AcGeCircArc3d& arc, double param)
{
  AcGeCurve3d* piece1 = nullptr;
  AcGeCurve3d* piece2 = nullptr;
  arc.getSplitCurves(param, piece1, piece2);
  // The split hands over newly allocated curves. Both are owned from here on, so the early return
  // frees whatever was made.
  std::unique_ptr<AcGeCurve3d> first(piece1);
  std::unique_ptr<AcGeCurve3d> second(piece2);
  // The type test has to come before the static_cast. The first piece is dropped on return, and
  // the second passes to the caller.
  if (!first || !second || second->type() != AcGe::kCircArc3d) return nullptr;
  return std::unique_ptr<AcGeCircArc3d>(static_cast<AcGeCircArc3d*>(second.release()));
}

// Holds references to the arrays given to calcRealPoly, so it must not outlive that call. The
// arrays are indexed by source vertex.
struct FaceArrays {
  const AcArray<double>& own;
  const AcArray<double>& other;
  const AcArray<int>& swapFlags;
  bool referenceFace;
};

// The fillet radius at a junction of an arc with a line: the smaller
// addition where the arc lies inside the turn of this face, else the larger.
double junctionRadius(const FaceArrays& face, int i, double R, double arcBulge, double angle)
{
  // A vertex without an addition of its own is bent with the bare radius.
  if (i >= face.own.length()) return R;
  const bool x = face.referenceFace != (arcBulge < 0.0);
  const bool swapped = i < face.swapFlags.length() && face.swapFlags[i] != 0;
  // The swap flag reverses the meaning of the turn. With R 20, own 5, other 2, the reference face,
  // a positive bulge and no swap, an angle of 1.5 makes x and z both true and gives 22; an angle
  // of 4 makes z false and gives 25.
  const bool z = (angle < kPi && !swapped) || (angle > kPi && swapped);
  const double other = i < face.other.length() ? face.other[i] : face.own[i];
  return R + (z == x ? std::min(face.own[i], other) : std::max(face.own[i], other));
}

double withSign(double value, double signOf) { return signOf < 0.0 ? -value : value; }

bool filletArcToLine(const AcDbPolyline& source, int i, AcDbPolyline& target, int& f, double R, double& e,
                     double angle, const FaceArrays& face)
{
  AcGeCircArc3d arc;
  AcGeLineSeg3d line;
  double arcBulge = 0.0;
  KRV_BM_CHECK(source.getArcSegAt(i - 1, arc));
  KRV_BM_CHECK(source.getLineSegAt(i, line));
  KRV_BM_CHECK(source.getBulgeAt(i - 1, arcBulge));
  // Reversed, the line runs into the corner and the arc runs out of it, the same layout as in
  // filletLineToArc. The second piece of the split is then the part of the arc that remains.
  arc.reverseParam();
  line.reverseParam();
  const double r = junctionRadius(face, i, R, arcBulge, angle);
  AcGeCircArc3d fillet;
  double paramOnArc = 0.0;
  if (!makeFilletArc(line, arc, r, fillet, paramOnArc)) return false;
  const std::unique_ptr<AcGeCircArc3d> piece = secondPiece(arc, paramOnArc);
  if (!piece) return false;
  const double phiF = getOpenAngle(fillet, 0);
  const double phiR = krv_wmod(piece->endAng() - piece->startAng());
  // Vertex f - 1 is where this arc starts in the target. phiR comes from the uncut source arc, so
  // the sweep already taken at its start has to come off. For a 90 degree arc losing 10 degrees at
  // each end, phiR is 80, e stands for 10, and the bulge becomes tan(70/4 degrees), about 0.315.
  KRV_BM_CHECK(target.setBulgeAt(f - 1, withSign(std::tan((phiR - 4.0 * std::atan(e)) / 4.0), arcBulge)));
  const double filletBulge = std::tan(phiF / 4.0);
  // The fillet was made from the line towards the arc, so its end point comes first along the
  // polyline. An angle below pi is a clockwise turn, which needs a negative bulge.
  KRV_BM_CHECK(target.addVertexAt(f, toPlane(target, fillet.endPoint()), angle < kPi ? -filletBulge : filletBulge));
  KRV_BM_CHECK(target.addVertexAt(f + 1, toPlane(target, fillet.startPoint()), 0.0));
  f += 2;
  // The next leg is a line, so no part of an arc has been used up.
  e = 0.0;
  return true;
}

bool filletLineToArc(const AcDbPolyline& source, int i, AcDbPolyline& target, int& f, double R, double& e,
                     double angle, const FaceArrays& face)
{
  AcGeLineSeg3d line;
  AcGeCircArc3d arc;
  double b = 0.0;
  KRV_BM_CHECK(source.getLineSegAt(i - 1, line));
  KRV_BM_CHECK(source.getArcSegAt(i, arc));
  KRV_BM_CHECK(source.getBulgeAt(i, b));
  const double r = junctionRadius(face, i, R, b, angle);
  AcGeCircArc3d fillet;
  double paramOnArc = 0.0;
  if (!makeFilletArc(line, arc, r, fillet, paramOnArc)) return false;
  const std::unique_ptr<AcGeCircArc3d> piece = secondPiece(arc, paramOnArc);
  if (!piece) return false;
  const double phiF = getOpenAngle(fillet, 0);
  const double phiR = krv_wmod(piece->endAng() - piece->startAng());
  // This has to be worked out before the next statement overwrites e with the sweep the new fillet
  // takes from the start of this arc.
  const double t = std::tan((phiR - 4.0 * std::atan(e)) / 4.0);
  e = std::tan((std::fabs(4.0 * std::atan(b)) - phiR) / 4.0);
  const double filletBulge = std::tan(phiF / 4.0);
  KRV_BM_CHECK(target.addVertexAt(f, toPlane(target, fillet.startPoint()), angle < kPi ? -filletBulge : filletBulge));
  // This bulge holds as long as the arc keeps its far end. If that end is rounded too,
  // filletArcToLine replaces it.
  KRV_BM_CHECK(target.addVertexAt(f + 1, toPlane(target, fillet.endPoint()), withSign(t, b)));
  f += 2;
  return true;
}

// The corner between two straight legs at vertex i, rounded with the
// bending radius plus the face's addition there.
void filletLines(const AcDbPolyline& source, int i, AcDbPolyline& target, int& f, double R,
                 const AcArray<double>& own)
{
  AcGePoint2d p, q, s;
  KRV_BM_CHECK(source.getPointAt(i - 1, p));
  KRV_BM_CHECK(source.getPointAt(i, q));
  KRV_BM_CHECK(source.getPointAt(i + 1, s));
  const AcGeVector2d w1 = (p - q).normal();
  const AcGeVector2d w2 = (s - q).normal();
  const double phi = krv_wmod(std::atan2(w2.y, w2.x) - std::atan2(w1.y, w1.x));
  const double r = i < own.length() ? R + own[i] : R;
  // The distance from the corner to each touching point is r / tan(phi / 2). With r 30, a phi of
  // 90 degrees gives 30 and a bulge of 0.414; 60 degrees gives about 52 and a bulge of 0.577. The
  // absolute value covers phi above pi.
  const double tangent = std::fabs(std::tan(kPi / 2.0 - phi / 2.0) * r);
  const double bulge = std::tan(std::fabs(kPi / 2.0 - phi / 2.0) / 2.0);
  KRV_BM_CHECK(target.addVertexAt(f, q + w1 * tangent, phi < kPi ? -bulge : bulge));
  KRV_BM_CHECK(target.addVertexAt(f + 1, q + w2 * tangent, 0.0));
  f += 2;
}

}  // namespace

void KRV_CRcBMView::calcRealPoly(const AcDbPolyline& source, AcDbPolyline& target, double R,
                                 const AcArray<double>& own, const AcArray<double>& other,
                                 const AcArray<int>& swapFlags, bool referenceFace) const
{
  KRV_BM_CHECK(target.reset(Adesk::kFalse, 0));
  target.setElevation(elevation());
  target.setNormal(normal());
  const int n = static_cast<int>(source.numVerts());
  if (n == 0) return;

  const FaceArrays face{own, other, swapFlags, referenceFace};
  auto copyVertex = [&](int i, int& f) {
    AcGePoint2d pt;
    double bulge = 0.0;
    KRV_BM_CHECK(source.getPointAt(i, pt));
    KRV_BM_CHECK(source.getBulgeAt(i, bulge));
    KRV_BM_CHECK(target.addVertexAt(f++, pt, bulge));
  };

  int f = 0;
  // The first vertex is copied with its source bulge, so filletArcToLine finds a vertex f - 1 to
  // correct even at the first corner.
  copyVertex(0, f);
  double e = 0.0;
  for (int i = 1; i <= n - 2; ++i) {
    int before = source.segType(i - 1);
    int after = source.segType(i);
    treatFlatArcAsLine(before, i - 1, source);
    treatFlatArcAsLine(after, i, source);
    if (isDegenerate(before) || isDegenerate(after)) continue;
    const double angle = getAngleAtVertex(source, i);
    const bool lineBefore = before == AcDbPolyline::kLine;
    const bool lineAfter = after == AcDbPolyline::kLine;
    if (isStraightAngle(angle)) {
      // On a straight run both touching points would fall on the vertex itself, so it is copied
      // unrounded.
      copyVertex(i, f);
      e = 0.0;
    } else if (lineBefore && lineAfter) {
      filletLines(source, i, target, f, R, own);
      e = 0.0;
    } else if (!lineBefore && lineAfter) {
      // The helpers return false before they touch the target, f or e, so the sharp corner can
      // still be copied in its place.
      if (!filletArcToLine(source, i, target, f, R, e, angle, face)) copyVertex(i, f);
    } else if (lineBefore && !lineAfter) {
      if (!filletLineToArc(source, i, target, f, R, e, angle, face)) copyVertex(i, f);
    } else {
      // A corner between two arcs stays sharp.
      copyVertex(i, f);
    }
  }
  // With a single vertex the start has already been copied, and a second copy would double it.
  if (n > 1) copyVertex(n - 1, f);
}

void KRV_CRcBMView::makeSimpleRealPoly(AcDbPolyline& poly) const
{
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark) return;
  const double k = getNmCorrect();
  // The diameter is in millimetres, hence the division by 1000. With k and the scale at 1, a DBR
  // of 0.05 and a diameter of 10 give 0.06.
  const double r = (barMark->getDBR() * k + barMark->getRealDiameter() * k / 1000.0) * getScaleFactor();
  // A rounded corner turns into two vertices, so the next corner lies two further on. The vertex
  // count is read anew on each pass because the polyline grows.
  int i = 1;
  while (i < static_cast<int>(poly.numVerts()) - 1) i += krvAddAdditionalArc(&poly, i, r) ? 2 : 1;
}
