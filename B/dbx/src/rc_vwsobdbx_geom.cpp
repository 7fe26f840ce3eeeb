// The set-of-bars view's bar line: its end, the connection point of the
// label block, and the outline of a spiral child.
#include "KRV_CRcSoBView.h"

#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcStyle.h"
#include "krvb_companion.h"
#include "rc_vwsobdbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krvpolyline.h"

#include "db/dbucs.h"
#include "ge/gearc3d.h"

// Places the ends and connection points of the bar line and builds the child view that outlines a
// spiral. The bar line runs from m_ptInsert over the scaled length at m_Angle, unless its first
// segment is an arc, in which case the polyline itself gives the end. The label block connects to
// the start, middle or end found this way, and the laying type decides whether that choice counts
// at all. The spiral path takes its points in order, fills the child, and then orients the child
// from its own corners.
bool KRV_CRcSoBView::hasArcStart() const
{
  return numVerts() > 1 && segType(0) == AcDbPolyline::kArc && isLinearLaying();
}

AcGePoint3d KRV_CRcSoBView::endPointSoB() const
{
  if (hasArcStart()) {
    AcGePoint3d end;
    KRV_SOB_CHECK(getEndPoint(end));
    return end;
  }
  // A temporary length other than kUnsetDouble wins over m_Length. With length 4, m_nmCorrection
  // 0.5 and an angle of 90 degrees, the end lies 2 units from m_ptInsert, across the arbitrary X
  // axis.
  const double length = m_LengthTMP == kUnsetDouble ? m_Length : m_LengthTMP;
  AcGeVector3d along = krv_GetArbitraryXAxis(normal()).normal() * (m_nmCorrection * length);
  return m_ptInsert + along.rotateBy(m_Angle, normal());
}

AcGePoint3d KRV_CRcSoBView::getPtTBConnection(KRV_CRcEnums::TBConnection connection) const
{
  const KRV_CRcSLView* line = getParentView();
  // Once the line has two or more children, the connection asked for is ignored and the middle is
  // used.
  if (line && line->getNrOfChildren() >= 2) connection = KRV_CRcEnums::kMid;
  switch (connection) {
  case KRV_CRcEnums::kFront: return m_ptInsert;
  case KRV_CRcEnums::kMid:
    if (hasArcStart()) {
      AcGeCircArc3d arc;
      KRV_SOB_CHECK(getArcSegAt(0, arc));
      return arc.evalPoint(arc.paramOf(arc.endPoint()) * 0.5);
    }
    return m_ptInsert + (endPointSoB() - m_ptInsert) * 0.5;
  case KRV_CRcEnums::kEnd: return endPointSoB();
  default: return AcGePoint3d::kOrigin;
  }
}

AcGePoint3d KRV_CRcSoBView::getPt4TextBlock()
{
  switch (getLayingType()) {
  case KRV_CRcEnums::kLT_BV1:
  case KRV_CRcEnums::kLT_BV2:
  case KRV_CRcEnums::kLT_Harp:
  case KRV_CRcEnums::kCutLin: return getPtTBConnection(m_TBConnection);
  case KRV_CRcEnums::kLT_BV3:
  case KRV_CRcEnums::kLT_S1:
  case KRV_CRcEnums::kLT_S1S: return m_ptInsert;
  default: return AcGePoint3d::kOrigin;
  }
}

void KRV_CRcSoBView::createChildrenSpiral(const std::vector<AcGePoint3d>* pts)
{
  if (!pts) return;
  // Without a child the companion application makes one; without it the
  // view has no outline to give.
  AcDbObjectId childId = m_ChildIdList.isEmpty() ? AcDbObjectId::kNull : m_ChildIdList[0];
  if (m_ChildIdList.isEmpty())
    if (KRV_CViewObject2ARX* ext = getProtExt()) ext->createFirstSpiralChild(this, childId);
  if (childId.isNull()) return;
  KRV_VUVTransactionManager trans(database());
  KRV_CRcSBView* child = krv::reinf::openViewAs<KRV_CRcSBView>(trans, childId, AcDb::kForWrite, true, true);
  if (!child) return;

  AcDbPolyline outline;
  for (size_t i = 0; i < pts->size(); ++i)
    KRV_SOB_CHECK(krvAddVertexAt(outline, static_cast<unsigned int>(i), (*pts)[i], 0.0, -1.0, -1.0));
  // The child must have the new outline before its corners are read below, since the insertion
  // point and angle are taken from them.
  KRV_SOB_CHECK(krv_copyPoly(outline, *child));

  AcGePoint3d corners[5];
  child->getSpiralCornerPts(corners);
  AcGeVector3d side = corners[1] - corners[0];
  AcGeVector3d sideUcs = side;
  // The last argument marks the value as a displacement, so the axes are turned but the UCS origin
  // is not subtracted.
  acdbWcs2Ucs(&side.x, &sideUcs.x, true);
  const AcGeVector3d childNormal = child->normal();
  const double angle = krv_GetArbitraryXAxis(childNormal).angleTo(sideUcs, childNormal);
  child->initGeoVO(&corners[0], &angle, nullptr, nullptr);
  calcInsertVecSpiral();

  if (const KRV_CRcStyle* style = getRcStyle()) KRV_SOB_CHECK(child->setLayer(style->getLayer().GetString()));
}
