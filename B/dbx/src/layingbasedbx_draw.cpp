// The lines a laying view draws towards its bars and towards its label
// block.
#include "KRV_CLayingBase.h"

#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CRcStyle.h"
#include "krvb_drawline.h"
#include "krvb_companion.h"
#include "krvb_meshdraw.h"
#include "krvb_meshgeom.h"

#include "krvdrawhelpers.h"
#include "krvgeomqueries.h"

#include "dbextents.h"
#include "db/dbline.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "ge/gelnsg3d.h"
#include "ge/geplane.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <utility>

using krv::reinf::drawLine;

namespace {

// Draws two kinds of line for a laying view: the arrow line towards its bars and the leader
// towards its label block. cDrawArrows projects its two points onto the view's plane, trims them
// against the frame polyline and caps the length, while cDrawLine2TextBlock probes for the place
// where the leader meets the label. Both may change arguments in place, the points in the first
// and the stroke in the second. FlagKeeper holds a display flag of the view at zero while the
// second one probes.
constexpr double kSmall = 0.0011920928955078125;
constexpr Adesk::Int64 kNoMarker = INT_MIN;

// Restores a flag of the view when the scope ends.
class FlagKeeper {
public:
  // Sets the flag to 0 at once and keeps the old value; with a null pointer both ends do nothing.
  explicit FlagKeeper(Adesk::Int32* flag) : m_flag(flag), m_saved(flag ? *flag : 0)
  {
    if (m_flag) *m_flag = 0;
  }
  ~FlagKeeper()
  {
    if (m_flag) *m_flag = m_saved;
  }
  // A copy would write the saved value back a second time, at the end of its own scope.
  FlagKeeper(const FlagKeeper&) = delete;
  FlagKeeper& operator=(const FlagKeeper&) = delete;

private:
  Adesk::Int32* m_flag;
  Adesk::Int32 m_saved;
};

}  // namespace

void KRV_CLayingBase::cDrawArrows(AcGiCommonDraw* draw, AcGePoint3d pts[2], const AcDbPolyline& frame,
                                  int keepStart, double maxLength) const
{
  // A first point with -DBL_MAX in all three coordinates stands for no point, so nothing is drawn.
  if (pts[0].isEqualTo(AcGePoint3d(-DBL_MAX, -DBL_MAX, -DBL_MAX))) return;
  const KRV_CRcSLView* line = getRcSLView();
  if (line && !line->getDrawTextBlock()) return;
  // The extension gets the points as they came, before any projection or trimming; without an
  // extension the drag goes on through the code below.
  if (draw->isDragging() && !keepStart) {
    if (KRV_CViewObject2ARX* ext = getProtExt()) {
      ext->cDrawArrows(this, draw, pts);
      return;
    }
  }
  const KRV_CRcSoBView* setOfBars = KRV_CRcSoBView::cast(this);
  const bool cut = setOfBars && getLayingType() == KRV_CRcEnums::kLT_S1;
  if (cut && !keepStart) return;

  // Both points go to the plane through the insertion point, so a difference in height adds
  // nothing to the length measured below.
  const AcGePlane plane(m_ptInsert, frame.normal());
  pts[0] = pts[0].orthoProject(plane);
  pts[1] = pts[1].orthoProject(plane);
  bool found = false;
  if (frame.numVerts() > 0) {
    AcDbLine segment(pts[0], pts[1]);
    AcGePoint3dArray hits;
    segment.intersectWith(&frame, AcDb::kOnBothOperands, hits);
    if (!hits.isEmpty()) {
      pts[0] = hits[0];
      found = true;
    } else if (!keepStart) {
      pts[0] = pts[1];
    }
  }
  const double d = pts[0].distanceTo(pts[1]);
  // A length of 8 with a cap of 5 passes the ratio 0.625. With a cap of 0 or more, d is above zero
  // here and the division is defined.
  if (d > maxLength) {
    AcGePoint3d end;
    krv_pzzpRX(pts[0], pts[1], maxLength / d, end);
    pts[1] = end;
  }

  if (cut && keepStart && !found) {
    // The bars of a cut hang on a guide line along the first arrow.
    if (getTextBlockVecs(draw).getVector(0).isZeroLength() || setOfBars->getNrOfArrows() == 0) return;
    // closestPointTo stays on the segment, so a bar beyond the arrow's tip is taken to the tip.
    // Four children give three pieces, and a null child drops the pieces on both sides of it.
    const AcGeLineSeg3d guide(m_ptInsert, m_ptInsert + setOfBars->getVecArrowNr(0));
    for (int i = 0; i + 1 < setOfBars->getNrOfChildren(); ++i) {
      const KRV_CRcSBView* a = setOfBars->getChildNrView(i);
      const KRV_CRcSBView* b = setOfBars->getChildNrView(i + 1);
      if (!a || !b) continue;
      drawLine(draw, guide.closestPointTo(a->getPtInsert()), guide.closestPointTo(b->getPtInsert()));
    }
    return;
  }
  // A set of bars that keeps its start needs a hit on the frame; other views go on with the start
  // untrimmed.
  if (setOfBars && keepStart && !found) return;
  drawLine(draw, pts[0], pts[1]);
}

void KRV_CLayingBase::cDrawLine2TextBlock(AcGiCommonDraw* draw, const AcGePoint3d pts[2], AcGeVector3d& stroke,
                                          int noLine) const
{
  const KRV_CRcSoBView* setOfBars = KRV_CRcSoBView::cast(this);
  const KRV_CRcSLView* lineView = KRV_CRcSLView::cast(this);
  const AcGeVector3d nrm = normal();

  AcGeVector3d v(0.0, 0.0, 0.0);
  if (setOfBars) {
    v = getTextBlockVecs(draw).getVector(0);
    v.rotateBy(setOfBars->getTBConnection() != KRV_CRcEnums::kFront ? setOfBars->endAngle()
                                                                     : setOfBars->startAngle(),
               nrm);
    // A quarter turn clockwise about the normal: with normal (0,0,1) a stroke of (1,0,0) becomes
    // (0,-1,0).
    stroke.rotateBy(-1.5707963267948966, nrm);
  }
  AcGePoint3d t[6];
  getTextBlockPts(draw, t, 1);
  const KRV_CRcStyle* style = getRcStyle();
  if (style)
    style->set_RcLine(draw, this, setOfBars ? KRV_CRcEnums::kLnSpiralDim : KRV_CRcEnums::kLnSetList);

  AcGePoint3d p = pts[1];
  AcGePoint3d q = pts[0];
  if ((setOfBars && setOfBars->getTBConnection() == KRV_CRcEnums::kFront) || lineView) {
    std::swap(p, q);
    stroke = -stroke;
  }
  if (setOfBars && setOfBars->getPartLengthType() == KRV_CRcEnums::kPLT_Arc) v = t[0] - p;
  // Must be taken before q is replaced below, while p and q are still the two given ends. It
  // matters only without a swap, since after one p already is pts[0].
  const bool farSide = t[0].distanceTo(p) > t[0].distanceTo(q);
  v *= getViewportTBCorrection();

  // The intersections below must see the label block alone.
  Adesk::Int32* hidden = nullptr;
  if (setOfBars) {
    q = p + v;
    hidden = &const_cast<KRV_CRcSoBView*>(setOfBars)->drawBaseLineFlag();
  } else if (lineView) {
    q = t[0];
    hidden = &lineView->getDrawGroupLineBetween();
  }
  // Lives to the end of the method, so the flag is still 0 during the final drawLine calls.
  const FlagKeeper keeper(hidden);

  AcDbLine line(p, q);
  AcGePoint3dArray hits;
  AcDbPolyline box;
  const bool boxed = style && static_cast<int>(style->getFrameForm()) == 5;
  if (boxed) {
    AcDbExtents ext;
    AcGePoint3d basePt;
    getGeomExtentsOnlyTextBlock(ext, 0.0, basePt, 0);
    const AcGePoint3d lo = ext.minPoint();
    const AcGePoint3d hi = ext.maxPoint();
    // Corners (0,0) and (4,2) give (0,0), (4,0), (4,2), (0,2); closing the polyline adds the
    // fourth side to the test.
    box.addVertexAt(0, AcGePoint2d(lo.x, lo.y), 0.0, -1.0, -1.0);
    box.addVertexAt(1, AcGePoint2d(hi.x, lo.y), 0.0, -1.0, -1.0);
    box.addVertexAt(2, AcGePoint2d(hi.x, hi.y), 0.0, -1.0, -1.0);
    box.addVertexAt(3, AcGePoint2d(lo.x, hi.y), 0.0, -1.0, -1.0);
    box.setClosed(Adesk::kTrue);
    box.intersectWith(&line, AcDb::kOnBothOperands, hits);
    if (hits.isEmpty()) {
      // Only the start moves, so the second try covers the short piece from q + stroke to q.
      line.setStartPoint(q + stroke);
      line.intersectWith(&box, AcDb::kExtendArg, hits);
    }
  } else {
    krv_intersectWith(this, &line, AcDb::kOnBothOperands, hits, kNoMarker, kNoMarker, nullptr);
    if (hits.isEmpty()) {
      line.setStartPoint(q + stroke);
      krv_intersectWith(&line, this, AcDb::kExtendArg, hits, kNoMarker, kNoMarker, nullptr);
    }
  }
  if (farSide) p = pts[0];

  bool reached = false;
  if (!hits.isEmpty()) {
    if (std::fabs(p.z) <= kSmall) p.z = 0.0;
    if (std::fabs(t[0].z) <= kSmall) t[0].z = 0.0;
    AcDbLine toBlock(p, t[0]);
    AcGePoint3dArray onBlock;
    if (boxed)
      box.intersectWith(&toBlock, AcDb::kOnBothOperands, onBlock);
    else
      krv_intersectWith(this, &toBlock, AcDb::kOnBothOperands, onBlock, kNoMarker, kNoMarker, nullptr);
    // Of several crossings the one nearest p wins, so the leader stops at the near side of the
    // label. Without a crossing q falls back to p, and the stroke below is drawn there.
    q = onBlock.isEmpty() ? p : findNearestPt(p, onBlock);
    reached = !onBlock.isEmpty();
  }

  // The counter lives in the view and runs on from call to call, which gives leader and stroke
  // markers of their own.
  int& marker = const_cast<KRV_CLayingBase*>(this)->m_SelectionMarker;
  krvSetSelectionMarker(draw, ++marker);
  const KRV_CRcSLView* owner = getRcSLView();
  if (!noLine && owner && owner->getDrawGroupLine()) drawLine(draw, p, q);
  if (!reached && !noLine) {
    p = q + stroke;
    krvSetSelectionMarker(draw, ++marker);
    drawLine(draw, p, q);
  }
}
