// The timber hatch: its rings drawn or exploded as arcs, their
// intersections with the loops, the owner change through the working
// drawing, and the object and reactor operations it passes to the hatch.
#include "KRV_CWoodHatch.h"

#include "gm_common.h"

#include "KRV_CObjOpenPtr.h"

#include "ap/commandline.h"

#include "db/dbarc.h"
#include "db/dbhostapp.h"
#include "ge/gecint2d.h"
#include "ge/geell2d.h"
#include "ge/gelnsg2d.h"
#include "ge/genurb2d.h"
#include "ge/getol.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/stepcount.h"

#include <algorithm>
#include <cmath>
#include <vector>

ACRX_DXF_DEFINE_MEMBERS(KRV_CWoodHatch, AcDbHatch, 31, 81, 3071, KRV_WOODHATCH, TEKORAL_DBX)

namespace {

constexpr double kStart = 10000000000.0;

void widen(AcGePoint2d& lo, AcGePoint2d& hi, const AcGePoint2d& p)
{
  lo.x = std::min(lo.x, p.x);
  lo.y = std::min(lo.y, p.y);
  hi.x = std::max(hi.x, p.x);
  hi.y = std::max(hi.y, p.y);
}

// A loop as the hatch hands it out: in polyline form when it has one, else
// as edges; status that of the form read.
struct LoopForm {
  Acad::ErrorStatus status = Acad::eOk;
  bool polyline = false;
  AcGePoint2dArray vertices;
  AcGeDoubleArray bulges;
  AcGeVoidPointerArray edges;
  AcGeIntArray edgeTypes;
};

LoopForm readLoop(const AcDbHatch& hatch, int loopIndex)
{
  LoopForm loop;
  Adesk::Int32 type = 0;
  loop.status = hatch.getLoopAt(loopIndex, type, loop.vertices, loop.bulges);
  loop.polyline = loop.status == Acad::eOk;
  if (!loop.polyline) loop.status = hatch.getLoopAt(loopIndex, type, loop.edges, loop.edgeTypes);
  return loop;
}

// The box of the outer loop's contribution points; false when the loop can
// be read in neither form or contributes no point.
bool outerBox(const LoopForm& loop, AcGePoint2d& lo, AcGePoint2d& hi)
{
  lo.set(kStart, kStart);
  hi.set(-kStart, -kStart);
  if (loop.status != Acad::eOk) return false;
  if (loop.polyline) {
    for (const AcGePoint2d& p : loop.vertices) widen(lo, hi, p);
  } else {
    const AcGeVoidPointerArray& edges = loop.edges;
    const AcGeIntArray& edgeTypes = loop.edgeTypes;
    for (int i = 0; i < edges.length() && i < edgeTypes.length(); ++i) {
      switch (edgeTypes[i]) {
      case AcDbHatch::kLine: {
        const auto* line = static_cast<const AcGeLineSeg2d*>(edges[i]);
        widen(lo, hi, line->startPoint());
        widen(lo, hi, line->endPoint());
        break;
      }
      case AcDbHatch::kCirArc: {
        const auto* arc = static_cast<const AcGeCircArc2d*>(edges[i]);
        const AcGeVector2d r(arc->radius(), arc->radius());
        widen(lo, hi, arc->center() + r);
        widen(lo, hi, arc->center() - r);
        break;
      }
      case AcDbHatch::kEllArc: {
        const auto* ell = static_cast<const AcGeEllipArc2d*>(edges[i]);
        widen(lo, hi, ell->center() + ell->minorAxis());
        widen(lo, hi, ell->center() - ell->minorAxis());
        break;
      }
      case AcDbHatch::kSpline: {
        // Its first and last fit point; a spline without fit points adds none.
        const auto* curve = static_cast<const AcGeCurve2d*>(edges[i]);
        if (!curve->isKindOf(AcGe::kNurbCurve2d)) break;
        const auto* spline = static_cast<const AcGeNurbCurve2d*>(curve);
        AcGePoint2d p;
        if (spline->getFitPointAt(0, p)) widen(lo, hi, p);
        if (spline->getFitPointAt(spline->numFitPoints() - 1, p)) widen(lo, hi, p);
        break;
      }
      default: break;
      }
    }
  }
  return lo.x <= hi.x && lo.y <= hi.y;
}

void addHits(const AcGeCircArc2d& circle, const AcGeLineSeg2d& seg, AcGePoint2dArray& points)
{
  int n = 0;
  AcGePoint2d p1, p2;
  if (!circle.intersectWith(seg, n, p1, p2, AcGeContext::gTol)) return;
  if (n >= 1) points.append(p1);
  if (n >= 2) points.append(p2);
}

void addHits(const AcGeCircArc2d& circle, const AcGeCurve2d& curve, AcGePoint2dArray& points)
{
  const AcGeCurveCurveInt2d hits(curve, circle, AcGeContext::gTol);
  for (int k = 0; k < hits.numIntPoints(); ++k) points.append(hits.intPoint(k));
}

// Hands each piece of a loop to `use`, in order, as an AcGeLineSeg2d or an
// AcGeCurve2d. Answers the status the loop was read with.
template <class Use>
Acad::ErrorStatus walkLoop(const LoopForm& loop, Use&& use)
{
  if (loop.status != Acad::eOk) return loop.status;
  if (loop.polyline) {
    const AcGePoint2dArray& vertices = loop.vertices;
    const AcGeDoubleArray& bulges = loop.bulges;
    const int n = vertices.length();
    for (int i = 0; i < n; ++i) {
      const AcGePoint2d& a = vertices[i];
      const AcGePoint2d& b = vertices[(i + 1) % n];
      if (a.isEqualTo(b)) continue;
      const double bulge = i < bulges.length() ? bulges[i] : 0.0;
      if (bulge != 0.0)
        use(static_cast<const AcGeCurve2d&>(AcGeCircArc2d(a, b, bulge, Adesk::kTrue)));
      else
        use(AcGeLineSeg2d(a, b));
    }
    return loop.status;
  }
  const AcGeVoidPointerArray& edges = loop.edges;
  const AcGeIntArray& edgeTypes = loop.edgeTypes;
  for (int i = 0; i < edges.length() && i < edgeTypes.length(); ++i) {
    switch (edgeTypes[i]) {
    case AcDbHatch::kLine: use(*static_cast<const AcGeLineSeg2d*>(edges[i])); break;
    case AcDbHatch::kCirArc:
    case AcDbHatch::kEllArc:
    case AcDbHatch::kSpline: use(*static_cast<const AcGeCurve2d*>(edges[i])); break;
    default: break;
    }
  }
  return loop.status;
}

// The distances from c that a piece's points can have, widened by more than
// the tolerance of the intersections: only rings of a radius between them
// can meet the piece.
struct Span {
  double nearest;
  double farthest;
};

Span widened(double nearest, double farthest)
{
  const double pad = 10.0 * AcGeContext::gTol.equalPoint() + 1e-9 * std::fabs(farthest);
  return {nearest - pad, farthest + pad};
}

Span spanOf(const AcGeLineSeg2d& seg, const AcGePoint2d& c)
{
  const AcGePoint2d a = seg.startPoint(), b = seg.endPoint();
  const AcGeVector2d ab = b - a;
  const double length2 = ab.dotProduct(ab);
  const double t = length2 > 0.0 ? std::clamp((c - a).dotProduct(ab) / length2, 0.0, 1.0) : 0.0;
  return widened(c.distanceTo(a + ab * t), std::max(c.distanceTo(a), c.distanceTo(b)));
}

Span spanOfDisk(const AcGePoint2d& centre, double radius, const AcGePoint2d& c)
{
  const double d = c.distanceTo(centre);
  return widened(d - radius, d + radius);
}

// An arc of at most half a turn lies in the circle over its chord, a longer
// one in its own circle; other curves in their box.
Span spanOf(const AcGeCurve2d& curve, const AcGePoint2d& c)
{
  if (curve.type() == AcGe::kCircArc2d) {
    const auto& arc = static_cast<const AcGeCircArc2d&>(curve);
    if (std::fabs(arc.endAng() - arc.startAng()) <= 3.14159265358979323846) {
      const AcGePoint2d a = arc.startPoint(), b = arc.endPoint();
      return spanOfDisk(a + (b - a) * 0.5, 0.5 * a.distanceTo(b), c);
    }
    return spanOfDisk(arc.center(), arc.radius(), c);
  }
  AcGePoint2d lo, hi;
  curve.orthoBoundBlock().getMinMaxPoints(lo, hi);
  const double dx = std::max({lo.x - c.x, 0.0, c.x - hi.x}), dy = std::max({lo.y - c.y, 0.0, c.y - hi.y});
  const double fx = std::max(std::fabs(c.x - lo.x), std::fabs(c.x - hi.x));
  const double fy = std::max(std::fabs(c.y - lo.y), std::fabs(c.y - hi.y));
  const double pad = 1e-6 * lo.distanceTo(hi);
  return widened(std::hypot(dx, dy) - pad, std::hypot(fx, fy) + pad);
}

}  // namespace

KRV_CWoodHatch::KRV_CWoodHatch() = default;

KRV_CWoodHatch::KRV_CWoodHatch(const KRV_CWoodHatch& other) : AcDbHatch() { copyHatch(other); }

KRV_CWoodHatch& KRV_CWoodHatch::operator=(const KRV_CWoodHatch& other)
{
  if (this != &other) copyHatch(other);
  return *this;
}

void KRV_CWoodHatch::copyHatch(const KRV_CWoodHatch& other)
{
  copyFrom(&other);
  mFaktor = other.mFaktor;
}

KRV_CWoodHatch::~KRV_CWoodHatch() = default;

Acad::ErrorStatus KRV_CWoodHatch::m_Faktor(double& value) const
{
  assertReadEnabled();
  value = mFaktor;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CWoodHatch::setm_Faktor(double value)
{
  assertWriteEnabled();
  mFaktor = value;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CWoodHatch::getIntPkt(int loopIndex, AcGeCircArc2d circle, AcGePoint2dArray& points) const
{
  return walkLoop(readLoop(*this, loopIndex), [&](const auto& piece) { addHits(circle, piece, points); });
}

// The rings of radius first + k * spacing, k from 0 while below reach, that
// a piece of distances `span` from the centre can meet: [lo, hi], empty
// where hi < lo.
struct RingRange {
  int lo;
  int hi;
};

RingRange ringsMet(const Span& span, double first, double spacing, int count)
{
  const double from = std::ceil((span.nearest - first) / spacing);
  const double to = std::floor((span.farthest - first) / spacing);
  const int lo = std::isfinite(from) ? static_cast<int>(std::clamp(from, 0.0, double(count))) : 0;
  const int hi = std::isfinite(to) ? static_cast<int>(std::clamp(to, -1.0, double(count - 1))) : count - 1;
  return {lo, hi};
}

// Without a readable outer loop, with a pattern scale that is not positive
// or with a box that is not finite there are no rings. A spacing that would
// give more than kMaxRings rings (a tiny scale, a far vertex), or more than
// kMaxMeetings meetings of the rings with the loops' pieces, is widened to
// give no more, and the hatch says so once.
Acad::ErrorStatus KRV_CWoodHatch::ExplodeOrWorldDraw(AcDbVoidPtrArray& entitySet, AcGiWorldDraw* worldDraw) const
{
  const int n = numLoops();
  if (n < 1) return Acad::eOk;
  const LoopForm outer = readLoop(*this, 0);
  AcGePoint2d lo, hi;
  double s = patternScale() * 0.14;
  if (!outerBox(outer, lo, hi) || !(s > 0.0)) return Acad::eOk;
  const double h = std::fabs(hi.y - lo.y);
  const AcGeVector2d diagonal = AcGeVector2d(1.0, 0.0).rotateBy(0.7853981633974483) / 3.0 * h;
  const AcGePoint2d c = hi + diagonal;
  const double reach = std::sqrt(std::pow(std::fabs(c.x - lo.x), 2) + std::pow(std::fabs(c.y - lo.y), 2));
  const double first = s * 0.5 + h * 0.3333333333333333;
  if (!std::isfinite(reach) || !std::isfinite(first) || !(reach > first)) return Acad::eOk;
  const auto saySpacingWidened = [&](const wchar_t* what, int most) {
    if (mRingsCapReported) return;
    mRingsCapReported = true;
    acutPrintf(L"\nTimber hatch %llX: its pattern scale gives more than %d %ls; they are drawn farther apart.\n",
               static_cast<unsigned long long>(objectId().handle().value()), most, what);
  };
  double rings = std::ceil((reach - first) / s);
  if (!plat::gi::stepsWithin(rings, kMaxRings)) {
    saySpacingWidened(L"rings", kMaxRings);
    s = (reach - first) / kMaxRings;
    rings = kMaxRings;
  }
  const auto ringCount = [&] {
    const int most = static_cast<int>(plat::gi::stepCount(rings, kMaxRings));
    int count = 0;
    while (count < most && reach > first + count * s) ++count;
    return count;
  };
  int count = ringCount();
  // Each loop is read once; each of its pieces meets only the rings whose
  // radius lies between its nearest and farthest point.
  std::vector<LoopForm> loops;
  loops.push_back(outer);
  for (int k = 1; k < n; ++k) loops.push_back(readLoop(*this, k));
  // The meetings of every piece with the rings at the spacing s, each
  // piece's span taken as it comes (a great outline keeps no list of them);
  // outerRead tells whether the outer loop could be walked.
  const auto meetings = [&](bool* outerRead) {
    double total = 0.0;
    const auto add = [&](const auto& piece) {
      const RingRange met = ringsMet(spanOf(piece, c), first, s, count);
      if (met.hi >= met.lo) total += met.hi - met.lo + 1;
    };
    const bool read = walkLoop(loops[0], add) == Acad::eOk;
    if (outerRead != nullptr) *outerRead = read;
    if (read)
      for (std::size_t k = 1; k < loops.size(); ++k) walkLoop(loops[k], add);
    return total;
  };
  bool outerRead = false;
  double total = meetings(&outerRead);
  if (!outerRead) return Acad::eOk;
  // The meetings fall about as the spacing grows, down to one ring.
  for (; total > kMaxMeetings && count > 1; total = meetings(nullptr)) {
    saySpacingWidened(L"meetings of its rings with its outline", kMaxMeetings);
    s *= 1.0625 * total / kMaxMeetings;
    rings = std::ceil((reach - first) / s);
    count = ringCount();
  }
  // The points of a ring come in the order of the loops and of their pieces.
  std::vector<std::vector<AcGePoint2d>> hits(static_cast<std::size_t>(count));
  AcGePoint2dArray found;
  const auto meet = [&](const auto& edge) {
    const RingRange met = ringsMet(spanOf(edge, c), first, s, count);
    for (int ring = met.lo; ring <= met.hi; ++ring) {
      found.setLogicalLength(0);
      addHits(AcGeCircArc2d(c, first + ring * s), edge, found);
      hits[static_cast<std::size_t>(ring)].insert(hits[static_cast<std::size_t>(ring)].end(), found.begin(), found.end());
    }
  };
  for (const LoopForm& loop : loops) walkLoop(loop, meet);
  for (int ring = 0; ring < count; ++ring) {
    const double r = first + ring * s;
    std::vector<AcGePoint2d>& sorted = hits[static_cast<std::size_t>(ring)];
    std::stable_sort(sorted.begin(), sorted.end(), [&](const AcGePoint2d& a, const AcGePoint2d& b) {
      return (c - a).angle() < (c - b).angle();
    });
    for (std::size_t k = 0; k + 1 < sorted.size(); k += 2) {
      const AcGePoint2d& p = sorted[k];
      const AcGePoint2d& q = sorted[k + 1];
      const double a1 = (p - c).angle();
      const double a2 = (q - c).angle();
      if (worldDraw) {
        worldDraw->geometry().circularArc(AcGePoint3d(c.x, c.y, 0.0), r, AcGeVector3d::kZAxis,
                                          AcGeVector3d(p.x - c.x, p.y - c.y, 0.0), a2 - a1, kAcGiArcSimple);
      } else {
        auto* arc = new AcDbArc(AcGePoint3d(c.x, c.y, 0.0), r, a1, a2);
        arc->setPropertiesFrom(this, Adesk::kTrue);
        entitySet.append(arc);
      }
    }
  }
  return Acad::eOk;
}

Adesk::Boolean KRV_CWoodHatch::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  AcDbVoidPtrArray none;
  ExplodeOrWorldDraw(none, worldDraw);
  return Adesk::kTrue;
}

void KRV_CWoodHatch::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  assertReadEnabled();
  AcDbObject::subViewportDraw(viewportDraw);
}

Acad::ErrorStatus KRV_CWoodHatch::subExplode(AcDbVoidPtrArray& entitySet) const
{
  assertReadEnabled();
  return ExplodeOrWorldDraw(entitySet, nullptr);
}

Acad::ErrorStatus KRV_CWoodHatch::setOwnerId(AcDbObjectId ownerId)
{
  if (ownerId == this->ownerId()) return Acad::eOk;
  KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase());
  if (!isWriteEnabled() && !objectId().isNull()) krvGetObject<KRV_CWoodHatch>(tm, objectId(), AcDb::kForWrite, false);
  assertWriteEnabled();
  return AcDbHatch::setOwnerId(ownerId);
}

Acad::ErrorStatus KRV_CWoodHatch::subOpen(AcDb::OpenMode mode)
{
  if (mode == AcDb::kForRead) assertReadEnabled();
  if (mode == AcDb::kForWrite) assertWriteEnabled();
  if (mode == AcDb::kForNotify) assertNotifyEnabled();
  return AcDbHatch::subOpen(mode);
}

// The rest checks the open state and passes to the hatch.
#define KRV_WOOD_PASS(CHECK, RESULT, NAME, PARAMS, ARGS, CONST) \
  RESULT KRV_CWoodHatch::NAME PARAMS CONST                      \
  {                                                             \
    CHECK();                                                    \
    return AcDbHatch::NAME ARGS;                                \
  }

KRV_WOOD_PASS(assertReadEnabled, Acad::ErrorStatus, subCancel, (), (), )
KRV_WOOD_PASS(assertReadEnabled, Acad::ErrorStatus, subClose, (), (), )
KRV_WOOD_PASS(assertReadEnabled, Acad::ErrorStatus, subErase, (Adesk::Boolean erasing), (erasing), )
KRV_WOOD_PASS(assertReadEnabled, Acad::ErrorStatus, subDeepClone,
              (AcDbObject * owner, AcDbObject * &clone, AcDbIdMapping & idMap, Adesk::Boolean isPrimary),
              (owner, clone, idMap, isPrimary), const)
KRV_WOOD_PASS(assertReadEnabled, Acad::ErrorStatus, subWblockClone,
              (AcRxObject * owner, AcDbObject * &clone, AcDbIdMapping & idMap, Adesk::Boolean isPrimary),
              (owner, clone, idMap, isPrimary), const)
KRV_WOOD_PASS(assertReadEnabled, resbuf*, xData, (const ACHAR* regappName), (regappName), const)
KRV_WOOD_PASS(assertReadEnabled, void, xmitPropagateModify, (), (), const)
KRV_WOOD_PASS(assertWriteEnabled, Acad::ErrorStatus, setXData, (const resbuf* xdata), (xdata), )
KRV_WOOD_PASS(assertWriteEnabled, void, addPersistentReactor, (AcDbObjectId objId), (objId), )
KRV_WOOD_PASS(assertWriteEnabled, Acad::ErrorStatus, removePersistentReactor, (AcDbObjectId objId), (objId), )
KRV_WOOD_PASS(assertWriteEnabled, void, recvPropagateModify, (const AcDbObject* subObj), (subObj), )
KRV_WOOD_PASS(assertWriteEnabled, Acad::ErrorStatus, subHandOverTo, (AcDbObject * newObject), (newObject), )
KRV_WOOD_PASS(assertWriteEnabled, Acad::ErrorStatus, subSwapIdWith,
              (AcDbObjectId otherId, Adesk::Boolean swapXdata, Adesk::Boolean swapExtDict),
              (otherId, swapXdata, swapExtDict), )
KRV_WOOD_PASS(assertWriteEnabled, Acad::ErrorStatus, decomposeForSave,
              (AcDb::AcDbDwgVersion version, AcDbObject * &replaceObj, AcDbObjectId & replaceId,
               Adesk::Boolean & exchangeXData),
              (version, replaceObj, replaceId, exchangeXData), )
KRV_WOOD_PASS(assertNotifyEnabled, void, cancelled, (const AcDbObject* dbObj), (dbObj), )
KRV_WOOD_PASS(assertNotifyEnabled, void, copied, (const AcDbObject* dbObj, const AcDbObject* newObj),
              (dbObj, newObj), )
KRV_WOOD_PASS(assertNotifyEnabled, void, erased, (const AcDbObject* dbObj, Adesk::Boolean erasing),
              (dbObj, erasing), )
KRV_WOOD_PASS(assertNotifyEnabled, void, goodbye, (const AcDbObject* dbObj), (dbObj), )
KRV_WOOD_PASS(assertNotifyEnabled, void, openedForModify, (const AcDbObject* dbObj), (dbObj), )
KRV_WOOD_PASS(assertNotifyEnabled, void, modified, (const AcDbObject* dbObj), (dbObj), )
KRV_WOOD_PASS(assertNotifyEnabled, void, subObjModified, (const AcDbObject* dbObj, const AcDbObject* subObj),
              (dbObj, subObj), )
KRV_WOOD_PASS(assertNotifyEnabled, void, modifyUndone, (const AcDbObject* dbObj), (dbObj), )
KRV_WOOD_PASS(assertNotifyEnabled, void, modifiedXData, (const AcDbObject* dbObj), (dbObj), )
KRV_WOOD_PASS(assertNotifyEnabled, void, unappended, (const AcDbObject* dbObj), (dbObj), )
KRV_WOOD_PASS(assertNotifyEnabled, void, reappended, (const AcDbObject* dbObj), (dbObj), )
KRV_WOOD_PASS(assertNotifyEnabled, void, objectClosed, (const AcDbObjectId objId), (objId), )
KRV_WOOD_PASS(assertNotifyEnabled, void, modifiedGraphics, (const AcDbEntity* dbEnt), (dbEnt), )

#undef KRV_WOOD_PASS
