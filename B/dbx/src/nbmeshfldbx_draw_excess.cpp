// Mesh fields: the parts of mesh lines outside the field's outline or in
// its holes. Whether lines go through the cutting at all is decided once
// per world draw; then each line is cut at the outline and the holes, and
// each piece is drawn in the line kind of where it lies, or left out.
#include "KRV_CAcMeshField.h"

#include "KRV_CMeshStyle.h"
#include "krvb_meshdraw.h"
#include "krvb_meshgeom.h"

#include "krv_basecheck.h"
#include "krvdrawhelpers.h"
#include "krvpolyline.h"

#include "db/dbline.h"
#include "ge/gegbl.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"

#include <set>

namespace {

constexpr const char* kSrcMeshFieldFile = "meshflvrdbx";

// The start of the segment being cut; the points on it are ordered by their
// distance from it, points at one place count once.
AcGePoint3d g_cutStart;

struct NearerToCutStart {
  bool operator()(const AcGePoint3d& a, const AcGePoint3d& b) const
  {
    return !a.isEqualTo(b) && a.distanceTo(g_cutStart) < b.distanceTo(g_cutStart);
  }
};

bool sameLine(const KRV_CStyleLine& a, const KRV_CStyleLine& b)
{
  return a.m_Linetype == b.m_Linetype && a.m_Color == b.m_Color && a.m_LineWeight == b.m_LineWeight;
}

}  // namespace

int KRV_CAcMeshField::calcExcessSeparatly(AcGiCommonDraw* draw)
{
  if (m_Rectangular || m_Draw4PolymeshDlg ||
      (draw && (draw->isDragging() || draw->regenType() != kAcGiStandardDisplay))) {
    m_DrawExcessSeparatly = 0;
    return 0;
  }
  if (!m_PolyMeshData.getDrawExcess()) {
    krv::base::statusCheck(krv_copyPoly(*this, m_PurePolyMesh), kSrcMeshFieldFile, __LINE__);
    m_DrawExcessSeparatly = 1;
    return 1;
  }
  if (m_MeshStyleId.isNull()) return 0;
  const KRV_CMeshStyle* style = getMS();
  if (!style) return 0;
  const bool view0 = m_MeshView == 0;
  const KRV_CStyleLine& mesh = style->getMSLine(view0 ? KRV_CMSEnums::kLnMesh0 : KRV_CMSEnums::kLnMesh1);
  const KRV_CStyleLine& excess = style->getMSLine(view0 ? KRV_CMSEnums::kLnExcess0 : KRV_CMSEnums::kLnExcess1);
  m_DrawExcessSeparatly = sameLine(mesh, excess) ? 0 : 1;
  if (m_DrawExcessSeparatly) krv::base::statusCheck(krv_copyPoly(*this, m_PurePolyMesh), kSrcMeshFieldFile, __LINE__);
  return m_DrawExcessSeparatly;
}

void KRV_CAcMeshField::drawExcessParts(AcGiCommonDraw* draw, int count, const AcGePoint3d* points,
                                       int diagonal) const
{
  for (int k = 0; k < count; ++k) {
    AcDbLine segment(points[k], points[k + 1]);
    AcGePoint3dArray crossings;
    segment.intersectWith(&m_PurePolyMesh, AcDb::kOnBothOperands, crossings);
    for (int i = 0; i < m_PolyMeshData.getNrOfHoles(); ++i)
      segment.intersectWith(&m_PolyMeshData.getaHole(i), AcDb::kOnBothOperands, crossings);
    g_cutStart = points[k];
    std::set<AcGePoint3d, NearerToCutStart> ordered;
    ordered.insert(points[k]);
    ordered.insert(points[k + 1]);
    for (const AcGePoint3d& p : crossings) ordered.insert(p);
    for (auto it = ordered.begin(); std::next(it) != ordered.end(); ++it)
      drawExcessPart(draw, *it, *std::next(it), diagonal);
  }
}

void KRV_CAcMeshField::drawExcessPart(AcGiCommonDraw* draw, const AcGePoint3d& from, const AcGePoint3d& to,
                                      int diagonal) const
{
  AcGePoint3d middle;
  krv_pzzpRX(from, to, 0.5, middle);
  const bool drawExcess = m_PolyMeshData.getDrawExcess() != 0;
  bool inside = krvTestPtInside(middle, m_PurePolyMesh, 0) != 0;
  if (!inside && !drawExcess) return;
  if (inside) {
    for (int i = 0; i < m_PolyMeshData.getNrOfHoles(); ++i) {
      if (!krvTestPtInside(middle, m_PolyMeshData.getaHole(i), 0)) continue;
      if (!drawExcess) return;
      inside = false;
      break;
    }
  }
  if (const KRV_CMeshStyle* style = getMS()) {
    if (!inside)
      setLCExcess(*style, draw, this, m_MeshView);
    else if (diagonal)
      style->set_MeshLine(draw, this, m_MeshView == 0 ? KRV_CMSEnums::kLnDiag0 : KRV_CMSEnums::kLnDiag1, 1);
    else
      setLCLine(*style, draw, this, m_MeshView);
  }
  const AcGePoint3d pts[2] = {from, to};
  draw->rawGeometry()->polyline(2, pts, nullptr, -1);
}
