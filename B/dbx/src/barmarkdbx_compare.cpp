// Whether two barmarks describe the same bar, whether a barmark is the bar
// of a placed stirrup mesh, the companion application's likeness questions,
// and how a barmark takes over another one's bar.
#include "KRV_CBarMark.h"

#include "KRV_CBarMark2ARX.h"
#include "KRV_CMeshParam.h"
#include "KRV_CRcParam.h"
#include "KRV_CSpiralData.h"
#include "KRV_CStyleSub.h"

#include "ge/gepoly3d.h"

#include <cmath>

using krv::reinf::EQUAL;
using krv::reinf::GL_EPS;

namespace {

bool isSpiral(KRV_CNBEnums::ShapeForm shape) { return shape == KRV_CNBEnums::kE1 || shape == KRV_CNBEnums::k77; }

}  // namespace

bool KRV_CBarMark::operator==(const KRV_CBarMark& other) const
{
  if (this == &other) return true;
  if (database() && other.database() && database() != other.database()) return false;
  if (m_SMType != other.m_SMType) return false;
  // Barmarks whose original views both exist compare their bending-roll
  // texts here once the class of bending-shape views is part of the module.

  const KRV_CRcParam* param = KRV_CRcParam::instance(database());
  if (param && param->getNewPosOnEqual() == 1) return false;

  if (!isAStirrup() && !other.isAStirrup() && !EQUAL(getDiameter(), other.getDiameter(), GL_EPS)) return false;
  if (m_StVarId != other.m_StVarId) return false;

  if (getNrOfViews() > 0 && other.getNrOfViews() > 0) {
    // A bar in space is never the same bar as a plane one.
    if ((getShape() == KRV_CNBEnums::kX3D) != (other.getShape() == KRV_CNBEnums::kX3D)) return false;
    // The outlines of the views (their 3D bars for bars in space) are
    // compared here once the class of bending-shape views is part of the
    // module.
  }

  if (m_BarEndDef != other.m_BarEndDef) return false;
  if (m_Material != other.m_Material) return false;

  if (isSpiral(getShape()) && isSpiral(other.getShape())) {
    // Spirals without spiral data cannot be shown to be the same bar.
    if (!m_pSpiralData || !other.m_pSpiralData || !(*m_pSpiralData == *other.m_pSpiralData)) return false;
    return EQUAL(getSpiralDiameter(nullptr), other.getSpiralDiameter(nullptr), GL_EPS);
  }

  // The additions of the original views are matched here once the class of
  // bending-shape views is part of the module.

  if (!isAStirrup() || !other.isAStirrup()) return true;
  if (m_SMType != other.m_SMType || m_SMLong != other.m_SMLong) return false;
  // The extents across the bars: long bars lie across the mesh's width.
  const KRV_CMeshParam* meshParam = KRV_CMeshParam::instance(database());
  const double tol = (m_SMLong == 1 ? meshParam->getTolEqCross() : meshParam->getTolEqLong()) / 100.0;
  return EQUAL(m_SMLength, other.m_SMLength, tol);
}

bool KRV_CBarMark::operator==(const KRV_CMeshPlaced&) const
{
  // Whether the barmark is the bar of a placed stirrup mesh is answered
  // from the placed mesh's type and size once the class of placed meshes is
  // part of the module; until then no placed mesh exists to be asked.
  return false;
}

bool KRV_CBarMark::operator==(const KRV_CMeshBarBase& other) const { return other == *this; }

bool KRV_CBarMark::like(const KRV_CMeshPlaced& mesh, bool flag) const
{
  // Only a stirrup mesh can be alike; the placed mesh tells whether it is
  // one once its class is part of the module, and until then no placed mesh
  // exists to be asked.
  static_cast<void>(mesh);
  static_cast<void>(flag);
  return false;
}

bool KRV_CBarMark::like(const KRV_CBarMark& other, bool flag) const
{
  KRV_CBarMark2ARX* ext = getProtExt();
  return ext && ext->likeBarMark(this, &other, flag) == 1;
}

bool KRV_CBarMark::like(const KRV_CMeshBarBase& other, bool flag) const { return other.like(*this, flag); }

void KRV_CBarMark::makeLike(const KRV_CBarMark& other)
{
  assertWriteEnabled();
  m_Label = other.m_Label;
  m_GeoData = other.m_GeoData;
  m_DimData = other.m_DimData;
  m_Material = other.m_Material;
  m_AddLabelText = other.m_AddLabelText;
  // The views take the outline (or the 3D bar) of the other barmark's first
  // view here once the class of bending-shape views is part of the module.
}

int compare3DPoly(const AcGePolyline3d& p1, const AcGePolyline3d& p2, const AcArray<double>& tol)
{
  const int n = p1.numFitPoints();
  if (n != p2.numFitPoints() || p1.isClosed() != p2.isClosed()) return 0;
  // A polyline of fewer than two points has no segments.
  if (n < 2) return 0;
  // A segment without a tolerance of its own cannot be shown to be equal.
  if (tol.length() < n - 1) return 0;
  for (int i = 0; i < n - 1; ++i) {
    AcGeTol t;
    t.setEqualPoint(tol[i]);
    t.setEqualVector(tol[i]);
    const AcGePoint3d s1 = p1.fitPointAt(i), e1 = p1.fitPointAt(i + 1);
    const AcGePoint3d s2 = p2.fitPointAt(i), e2 = p2.fitPointAt(i + 1);
    if (!s1.isEqualTo(s2, t) || !e1.isEqualTo(e2, t)) return 0;
    if (std::fabs(s1.distanceTo(e1) - s2.distanceTo(e2)) > tol[i]) return 0;
  }
  return 1;
}
