// What the laying-line view takes from its set-of-bars children: whether
// the lines of the laying are drawn, the connecting lines between
// consecutive children, the lap lengths between them, and the double-shear
// and extract-length answers of its first child.
#include "KRV_CRcSLView.h"

#include "KRV_CRcSoBView.h"
#include "KRV_CRcStyle.h"
#include "KRV_CStyleSub.h"
#include "krvb_rcutils.h"
#include "rc_vwsldbx.h"
#include "rc_vwsobdbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvcommondraw.h"
#include "krvnumeric.h"

#include "ge/gemat3d.h"
#include "ge/geray3d.h"
#include "gi/acgi.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The lowest finite double, a coordinate that no real label position reaches, so it can stand for
// "no label here".
constexpr double kNoLap = -1.7976931348623157e308;
// calcLapLengthPts writes this point for a gap without a lap, and drawLapLength skips the entries
// that equal it.
const AcGePoint3d kNoLapPoint(kNoLap, kNoLap, kNoLap);

// The second comparison adds half a turn, so a child drawn from its other end still counts as
// parallel to the laying.
bool parallelTo(const KRV_CRcSoBView& child, double angle)
{
  using krv::reinf::EQUAL;
  return EQUAL(child.getAngle(), angle) || EQUAL(krv_wmod(child.getAngle() + kPi), angle);
}

}  // namespace

// Returns null for an index out of range and for a null id in the list, so callers test the result
// before using it.
const KRV_CRcSoBView* KRV_CRcSLView::getChildNrView(int index) const
{
  if (index < 0 || index >= m_ChildIdList.length() || m_ChildIdList[index].isNull()) return nullptr;
  return krv::reinf::readViewAs<KRV_CRcSoBView>(database(), m_ChildIdList[index], true, true);
}

// The switch m_bDrawGroupLineBetween overrides the children. When it is on, the first child that
// draws its base line settles the answer and the rest are not opened.
int KRV_CRcSLView::drawSLBaseLine() const
{
  if (!m_bDrawGroupLineBetween) return Adesk::kFalse;
  KRV_VUVTransactionManager trans(database());
  for (const AcDbObjectId& id : m_ChildIdList) {
    if (id.isNull()) continue;
    AcDbObject* obj = nullptr;
    // A child that cannot be opened, or whose class is present just as a proxy, is passed over and
    // does not end the search.
    if (trans.getObject(obj, id, AcDb::kForRead, false, false) != Acad::eOk || !obj || obj->isAProxy()) continue;
    const KRV_CRcSoBView* child = KRV_CRcSoBView::cast(obj);
    if (child && child->getDrawBaseLine()) return Adesk::kTrue;
  }
  return Adesk::kFalse;
}

// Side 0 gives the ray that leaves the child beyond its end point; another side gives the one that
// leaves backwards from its insertion point. With no child, or a part length type other than
// straight or arc, the ray stays as the caller passed it.
void KRV_CRcSLView::getIntersectionRays(int index, int side, AcGeRay3d& ray) const
{
  const KRV_CRcSoBView* child = getChildNrView(index);
  if (!child) return;
  const AcGePoint3d start = child->getPtInsert();
  const AcGePoint3d end = child->endPointSoB();
  switch (child->getPartLengthType()) {
  case KRV_CRcEnums::kPLT_Straight:
    // For a child from (0,0) to (5,0), side 0 starts at (5,0) with direction (5,0), and side 1
    // starts at (0,0) with direction (-5,0).
    if (side == 0)
      ray.set(end, end - start);
    else
      ray.set(start, start - end);
    break;
  case KRV_CRcEnums::kPLT_Arc: {
    AcGeVector3d dir;
    // The derivative points from start to end along the arc, so at the start it has to be negated
    // to lead away from the child.
    KRV_SL_CHECK(child->getFirstDeriv(side == 0 ? 1.0 : 0.0, dir));
    if (side != 0) dir.negate();
    ray.set(side == 0 ? end : start, dir);
    break;
  }
  default: break;
  }
}

void KRV_CRcSLView::commonDrawSpacing(AcGiCommonDraw* draw)
{
  // Writing the bound as i + 1 keeps an empty list or a single child out of the loop. Four
  // children give the pairs 0-1, 1-2 and 2-3.
  for (int i = 0; i + 1 < m_ChildIdList.length(); ++i) {
    // A missing child would leave its ray at the default, and a line would be drawn to a place
    // that belongs to no bar.
    if (!getChildNrView(i) || !getChildNrView(i + 1)) continue;
    AcGeRay3d rays[2];
    getIntersectionRays(i, 0, rays[0]);
    getIntersectionRays(i + 1, 1, rays[1]);
    AcGePoint3d pts[3];
    // pts[1] holds a point just when the rays meet, hence the two ways of drawing below. If one
    // child ends at (5,0) heading along x and the next starts at (8,3) heading along y, the rays
    // meet at (8,0) and the line runs (5,0), (8,0), (8,3).
    const bool crossing = rays[0].intersectWith(rays[1], pts[1], AcGeContext::gTol);
    if (!rays[0].hasStartPoint(pts[0]))
      krv::base::raiseAssert("rays4Intersection[0].hasStartPoint(ptList[0])", krv::reinf::kSrcSLView, __LINE__);
    if (!rays[1].hasStartPoint(pts[2]))
      krv::base::raiseAssert("rays4Intersection[1].hasStartPoint(ptList[2])", krv::reinf::kSrcSLView, __LINE__);
    if (crossing) {
      draw->rawGeometry()->polyline(3, pts);
    } else {
      const AcGePoint3d line[2] = {pts[0], pts[2]};
      draw->rawGeometry()->polyline(2, line);
    }
  }
}

// The caller sizes pts beforehand, as the loop stops at its end. Texts grows by one entry for each
// gap handled, so both lists share the gap index. Without a style nothing is written at all.
void KRV_CRcSLView::calcLapLengthPts(AcGiCommonDraw* draw, std::vector<AcGePoint3d>& pts, AcGeVector3d& normal,
                                     AcGeVector3d& direction, std::vector<CString>* texts) const
{
  const KRV_CRcStyle* style = getRcStyle();
  if (!style) return;
  const AcGiTextStyle& textStyle = style->set_RcText(draw, KRV_CRcEnums::kTxLapLength, getNmCorrect());
  AcGeMatrix3d objectMatrix, blockMatrix;
  double frameGap = 0.0;
  AcGePoint2d labelExtents, labelSize;
  AcGeVector3d blockXDir;
  getValues4TextBlock(draw, textStyle, objectMatrix, blockMatrix, frameGap, labelExtents, labelSize, direction,
                      blockXDir, normal, nullptr);

  const int gaps = m_ChildIdList.length() - 1;
  for (int i = 0; i < gaps && i < static_cast<int>(pts.size()); ++i) {
    const KRV_CRcSoBView* a = getChildNrView(i);
    const KRV_CRcSoBView* b = getChildNrView(i + 1);
    // A lap is measured just between two straight children that both run along the laying's own
    // angle.
    const bool lap = a && b && a->getPartLengthType() == KRV_CRcEnums::kPLT_Straight &&
                     b->getPartLengthType() == KRV_CRcEnums::kPLT_Straight && parallelTo(*a, m_Angle) &&
                     parallelTo(*b, m_Angle);
    if (!lap) {
      pts[static_cast<std::size_t>(i)] = kNoLapPoint;
      // The empty text holds the place of this gap; without it the later texts would move to the
      // wrong points.
      if (texts) texts->push_back(CString());
      continue;
    }
    const AcGePoint3d startA = a->getPtInsert(), endA = a->endPointSoB();
    const AcGePoint3d startB = b->getPtInsert(), endB = b->endPointSoB();
    // The nearer pairing of one child's start with the other's end gives the lap. With A from 0 to
    // 10 and B from 8 to 18, d1 is 18 and d2 is 2, so p is 10, q is 8 and the lap is 2.
    const double d1 = startA.distanceTo(endB);
    const double d2 = startB.distanceTo(endA);
    const AcGePoint3d p = d2 <= d1 ? endA : startA;
    const AcGePoint3d q = d1 <= d2 ? endB : startB;
    const double value = correctStyleUnit(p.distanceTo(q) / getNmCorrect(), style, 0);
    const CString text = krv_GetStr4Block(value, style, nullptr);
    if (texts) texts->push_back(text);
    const AcGePoint2d size = textStyle.extents(text.GetString(), false, -1, false);
    // Shifts the label back by half its width and down by 2.5 text heights: a text of 4 by 1 gives
    // (-2, -2.5) before objectMatrix. Being a vector, it takes no translation from the matrix.
    const AcGeVector3d offset = objectMatrix * AcGeVector3d(-0.5 * size.x, -2.5 * size.y, 0.0);
    // Stored offsets count only when there is one for each gap.
    AcGeVector3d stored(0, 0, 0);
    if (m_LLOffset.size() == static_cast<std::size_t>(gaps)) stored = m_LLOffset[static_cast<std::size_t>(i)];
    // Stored offsets are kept relative to the unrotated laying, so they turn with it.
    stored.rotateBy(m_Angle, this->normal());
    pts[static_cast<std::size_t>(i)] = p + (q - p) * 0.5 + offset + stored;
  }
}

int KRV_CRcSLView::drawLapLength(AcGiCommonDraw* draw)
{
  const KRV_CRcStyle* style = getRcStyle();
  if (!style) return 1;
  const AcGiTextStyle& textStyle = style->set_RcText(draw, KRV_CRcEnums::kTxLapLength, getNmCorrect());
  const int gaps = m_ChildIdList.length() - 1;
  // Must come before the vector is sized: an empty child list gives -1, which would turn into a
  // huge size_t.
  if (gaps <= 0) return 1;
  // Filling with kNoLapPoint means that entries calcLapLengthPts does not reach are not drawn.
  std::vector<AcGePoint3d> pts(static_cast<std::size_t>(gaps), kNoLapPoint);
  AcGeVector3d normal, direction;
  std::vector<CString> texts;
  calcLapLengthPts(draw, pts, normal, direction, &texts);
  for (std::size_t i = 0; i < pts.size() && i < texts.size(); ++i) {
    if (pts[i].isEqualTo(kNoLapPoint)) continue;
    if (textStyle.textSize() > 1e-4)
      krv_CommonDrawText(draw, pts[i], normal, direction, texts[i].GetString(), -1, 0, textStyle,
                         style->getWipeOut4Text(), 0.005);
  }
  return 1;
}

int KRV_CRcSLView::isDoubleShear() const
{
  // The answer is worked out once and then kept, even though the method is const. A later change
  // of the first child shows up just when m_bDoubleShearStillUndefined is set again.
  if (!m_bDoubleShearStillUndefined) return m_bDoubleShear;
  const KRV_CRcSoBView* first = getChildNrView(0);
  if (first && first->getPartLengthType() == KRV_CRcEnums::kPLT_Arc &&
      std::fabs(first->getShownLength()) > krv::reinf::GL_EPS)
    m_bDoubleShear = 1;
  m_bDoubleShearStillUndefined = 0;
  return m_bDoubleShear;
}

// The length is returned even when it is too small to count. Found is set to 1 but not reset to 0,
// so the caller initialises it.
double KRV_CRcSLView::getVE_CM(int* found, std::map<double, int>* counts) const
{
  const KRV_CRcSoBView* first = getChildNrView(0);
  if (!first) return 0.0;
  const double length = first->getCPRMLength();
  if (length > krv::reinf::GL_EPS) {
    // A length of 10 with multiplier 4 adds 4 under the key 2.5; a further laying with the same
    // length per bar adds to that entry.
    if (found) *found = 1;
    // A laying without multiplier has no length per bar to count under.
    if (counts && m_Multiplier != 0) (*counts)[krv_round(length / m_Multiplier, 2)] += m_Multiplier;
  }
  return length;
}
