/*
 * Carries cut marks over from one regeneration to the next and works out how a mark is turned
 * where two curves cross. krvRecalcNewCutMark appends exactly one mark per call, an old one where
 * it can, so that its draw flag survives. The two direction functions work from the curves'
 * tangents and hand the result back through dir.
 */
#include "krvb_cutmark.h"

#include "KRV_CDrawScaler.h"
#include "krv_basecheck.h"
#include "krvostream.h"
#include "krvpolyline.h"
#include "krvtolerance.h"

#include "db/dbcurve.h"
#include "db/dbpline.h"
#include "db/dbucs.h"
#include "ge/geplane.h"

namespace {

const char* const kSrcCutMark = "B/dbx/src/krvb_cutmark";

#define KRV_CUT_CHECK(expr) ::krv::base::statusCheck((expr), kSrcCutMark, __LINE__)

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kQuarterPi = kPi / 4.0;
constexpr double kGlEps = 2.220446049250313e-10;
// The regeneration types up to proxy graphics recompute their marks.
constexpr int kLastRecomputingRegen = 6;
// Parameters of the crossing curve tried for a direction that leaves the plane.
constexpr int kMaxDirectionParams = 1000;

bool samePoint(const AcGePoint3d& a, const AcGePoint3d& b)
{
  using krv::base::tolEqual;
  return tolEqual(a.x, b.x) && tolEqual(a.y, b.y) && tolEqual(a.z, b.z);
}

// A curve drawn as one closed piece: its direction is taken from its start.
bool closedInOnePiece(const AcDbCurve& curve)
{
  const AcDbPolyline* polyline = AcDbPolyline::cast(&curve);
  return !polyline || polyline->numVerts() == 2;
}

}  // namespace

bool BV3CutMark::operator==(const BV3CutMark& other) const { return samePoint(m_PtCut, other.m_PtCut); }

KRV_COStream& operator<<(KRV_COStream& stream, const BV3CutMark& mark)
{
  stream << L"bv3CutMark\n";
  stream << L"m_DrawCut : " << (mark.m_DrawCut ? L"TRUE" : L"FALSE") << L"\n";
  stream << L"m_PtCut   : " << mark.m_PtCut;
  return stream;
}

void krvRecalcNewCutMark(AcGiRegenType regenType, int index, const AcGePoint3d& point,
                         const std::vector<BV3CutMark>& oldMarks, std::vector<BV3CutMark>& marks)
{
  // Above type 6 the old mark is taken by its index, even if the point has moved; otherwise it is
  // found by its point. An index outside oldMarks falls through to a new, drawn mark.
  if (static_cast<int>(regenType) > kLastRecomputingRegen) {
    if (index >= 0 && static_cast<std::size_t>(index) < oldMarks.size()) {
      marks.push_back(oldMarks[static_cast<std::size_t>(index)]);
      return;
    }
  } else {
    for (const BV3CutMark& old : oldMarks) {
      if (samePoint(old.m_PtCut, point)) {
        marks.push_back(old);
        return;
      }
    }
  }
  BV3CutMark mark;
  mark.m_DrawCut = 1;
  mark.m_PtCut = point;
  marks.push_back(mark);
}

int krvGetCutMarkerVectors(const AcGePoint3d& point, const AcDbCurve& curve, const AcDbCurve& planar,
                           AcGeVector3d& dir, AcGeVector3d* second, const AcGeVector3d& normal, AcGeVector3d& dirUcs,
                           int* ucsFlag)
{
  AcGeVector3d ref = krv_GetArbitraryXAxis(normal);
  ref.rotateBy(kQuarterPi, normal);
  double refWcs[3] = {ref.x, ref.y, ref.z};
  // True passes the triple as a displacement, so the UCS origin is not added.
  acdbUcs2Wcs(refWcs, refWcs, true);
  ref.set(refWcs[0], refWcs[1], refWcs[2]);

  AcGePlane plane;
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  KRV_CUT_CHECK(planar.getPlane(plane, planarity));

  // Projects dir into the plane and fills dirUcs; false when nothing is left.
  const auto project = [&]() {
    dir = dir.orthoProject(plane.normal());
    dirUcs = dir;
    if (ucsFlag && *ucsFlag) {
      double v[3] = {dirUcs.x, dirUcs.y, dirUcs.z};
      acdbWcs2Ucs(v, v, true);
      dirUcs.set(v[0], v[1], v[2]);
    }
    return !dir.isZeroLength();
  };

  bool found = false;
  AcGePoint3d start;
  AcGePoint3d end;
  KRV_CUT_CHECK(curve.getStartPoint(start));
  KRV_CUT_CHECK(curve.getEndPoint(end));
  // A circle starting at (1,0,0) and cut at (0,1,0) gives the chord (-1,1,0). The flag is set
  // before project(), which reads it to turn dirUcs into UCS axes.
  if (closedInOnePiece(curve) && samePoint(start, end) && !samePoint(point, start)) {
    dir = point - start;
    if (ucsFlag) *ucsFlag = 1;
    found = project();
  }
  // Tries parameters 0, 1, 2 ... until a derivative keeps a part in the plane; a failing one ends
  // the search with dir not normalized.
  for (int k = 0; !found; ++k) {
    if (k == kMaxDirectionParams || curve.getFirstDeriv(static_cast<double>(k), dir) != Acad::eOk) {
      dirUcs = dir;
      return 2;
    }
    found = project();
  }
  dir.normalize();
  dirUcs.normalize();

  AcGePoint3d scaled = point;
  if (!krv::base::tolEqual(KRV_CDrawScaler::getScaleFactor(), 1.0))
    scaled.transformBy(KRV_CDrawScaler::getScaleMatrix());
  AcGeVector3d tangent;
  if (planar.getFirstDeriv(point, tangent) != Acad::eOk && planar.getFirstDeriv(scaled, tangent) != Acad::eOk)
    return 2;

  const double v = ref.angleTo(tangent);
  // Kind 1 is a tangent within 30 degrees of ref's line, whichever way it points: 20 or 170
  // degrees give 1, 90 gives 2.
  const int kind = v < 0.523598776 || v > 2.617993877589793 ? 1 : 2;
  if (second && tangent.length() > kGlEps) {
    *second = tangent;
    second->rotateBy(kHalfPi, normal);
  }
  return kind;
}

void krvAdjustCutMarkerDir(const AcDbCurve& a, const AcDbPolyline& b, const AcGePoint3d& point, AcGeVector3d& dir)
{
  AcGeVector3d tb;
  AcGeVector3d ta;
  b.getFirstDeriv(point, tb);
  a.getFirstDeriv(point, ta);
  double bulge = 0.0;
  KRV_CUT_CHECK(b.getBulgeAt(0, bulge));
  if (bulge > 0.0) {
    // The angle is unsigned: 60 degrees turns b's tangent by (180 + 60) / 2 = 120, while 120
    // degrees turns it by 60.
    const double angle = tb.angleTo(ta);
    dir = tb.normal();
    dir.rotateBy(angle < 1.5882496193148399 ? (kPi + angle) / 2.0 : angle / 2.0, AcGeVector3d::kZAxis);
    return;
  }
  dir = ta;
  dir.rotateBy(kQuarterPi, AcGeVector3d::kZAxis);
  const double c = AcGeVector3d::kXAxis.angleTo(dir, AcGeVector3d::kZAxis);
  // A direction in the second or fourth quadrant gets a quarter turn: 135 degrees becomes 225.
  if ((c > kHalfPi && c < kPi) || c > 3.0 * kHalfPi) dir.rotateBy(kHalfPi, AcGeVector3d::kZAxis);
  const double d = dir.angleTo(tb);
  // Keeps dir at least 15 degrees off b's tangent line: dir at 45 with tb at 50 turns to 135.
  // Coming last, this can undo the quadrant choice above.
  if (d < kPi / 12.0 || d > 2.8797932657906435) dir.rotateBy(kHalfPi, AcGeVector3d::kZAxis);
}
