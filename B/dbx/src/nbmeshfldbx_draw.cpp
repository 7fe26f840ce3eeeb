// Mesh fields draw themselves: the world, viewport and proxy-graphics
// entries, the common start (self-erase of an empty field, the mesh style,
// the scale corrections), the reduced picture while dragged and the full
// picture with the outline and its holes.
#include "KRV_CAcMeshField.h"

#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CViewObject.h"
#include "krvb_drawline.h"
#include "krvb_drawnlinks.h"
#include "krvb_companion.h"
#include "krvb_lookups.h"
#include "krvb_meshdraw.h"
#include "krvb_proxygraphics.h"

#include "KRV_CDrawScaler.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvcommondraw.h"
#include "krvvpdraw.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

using krv::reinf::MeshFieldStatics;

using krv::reinf::drawLine;

namespace {

constexpr const char* kSrcMeshFieldFile = "meshflvrdbx";

bool g_worldDrawReported = false;
bool g_viewportDrawReported = false;
bool g_saveAsReported = false;

bool isZero(double value) { return std::fabs(value) <= krv::reinf::GL_EPS; }

// Two vertices at one place: the outline is not drawn yet.
bool degenerate(const AcDbPolyline& poly)
{
  if (poly.numVerts() != 2) return false;
  AcGePoint2d a, b;
  poly.getPointAt(0, a);
  poly.getPointAt(1, b);
  return a.isEqualTo(b);
}

}  // namespace

Adesk::Boolean KRV_CAcMeshField::subWorldDraw(AcGiWorldDraw* draw)
{
  try {
    m_DrawExcessSeparatly = calcExcessSeparatly(draw);
    if (MeshFieldStatics::deferDrawUntilLoaded(this)) return Adesk::kTrue;
    if (!getOnlyWorldDraw()) return Adesk::kFalse;
    KRV_CDrawScaler scaler(draw);
    const krv::reinf::DrawnLinks links;
    m_WorldDrawActive = 1;
    commonDraw(draw);
    m_WorldDrawActive = 0;
    return Adesk::kTrue;
  } catch (...) {
    m_WorldDrawActive = 0;
    krv::base::reportCriticalError(g_worldDrawReported);
    return 2;
  }
}

void KRV_CAcMeshField::subViewportDraw(AcGiViewportDraw* draw)
{
  try {
    KRV_CDrawScaler scaler(draw);
    const krv::reinf::DrawnLinks links;
    m_WorldDrawActive = 1;
    try {
      commonDraw(draw);
    } catch (int) {
      // The drawing was given up on purpose (a locked field to renumber).
    }
    m_WorldDrawActive = 0;
  } catch (...) {
    m_WorldDrawActive = 0;
    krv::base::reportCriticalError(g_viewportDrawReported);
  }
}

void KRV_CAcMeshField::saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType)
{
  try {
    if (!krv::reinf::writeProxyGraphics()) return;
    if (isErased() || objectId().isNull()) return;
    const krv::reinf::DrawnLinks links;
    const krv::reinf::ProxyGraphicsScale scale(draw);
    try {
      AcDbEntity::saveAs(draw, saveType);
      commonDraw(draw);
    } catch (int) {
    }
  } catch (...) {
    krv::base::reportCriticalError(g_saveAsReported);
  }
}

void KRV_CAcMeshField::commonDraw(AcGiCommonDraw* draw)
{
  if (KRV_CViewObject2ARX* const viewExt = KRV_CViewObject::getProtExt())
    if (viewExt->suppressDraw()) return;
  if (KRV_CViewObject::getExportLayoutIsActive()) return;

  std::set<KRV_CAcMeshField*>& eraseList = getStaticEraseList();
  if (eraseList.count(this) || m_MeshRowArray.empty()) {
    // The field goes: the companion emptied it or marked it.
    if (!objectId().isNull()) {
      KRV_VUVTransactionManager trans(database());
      AcDbObject* self = nullptr;
      krv::base::statusCheck(trans.getObject(self, objectId(), AcDb::kForWrite, false, true), kSrcMeshFieldFile,
                             __LINE__);
      // Drawn while open for reading outside a transaction: opened for
      // write in place.
      if (!isWriteEnabled()) krv::base::statusCheck(upgradeOpen(), kSrcMeshFieldFile, __LINE__);
      krv::base::statusCheck(erase(Adesk::kTrue), kSrcMeshFieldFile, __LINE__);
    }
    eraseList.erase(this);
    return;
  }
  krvSetSelectionMarker(draw, 1);

  if (m_MeshStyleId.isNull()) {
    if (m_MeshStyleName.IsEmpty()) get_actualMeshStyle(m_MeshStyleName);
    AcDbDatabase* const db = database() ? database() : acdbHostApplicationServices()->workingDatabase();
    m_MeshStyleId = get_MeshStyleObj(m_MeshStyleName, db, nullptr);
  }
  if (m_MeshStyleId.isNull()) return;

  if (draw->regenType() == kAcGiStandardDisplay && isNewObject())
    m_nmCorrection = krv_getNM(m_PtInsert, m_nmCorrection, this);
  m_ViewportTBCorrection = krv_GetViewPortTBCorrection(draw);
  if (draw->isDragging() && m_MeshView != KRV_CNBEnums::kMPOS) {
    try {
      commonDrawDragging(draw);
    } catch (...) {
      // The picture while dragging is a help only.
    }
  } else {
    commonDrawNotDragging(draw);
  }
  m_Draw4PolymeshDlg = 0;
}

void KRV_CAcMeshField::commonDrawDragging(AcGiCommonDraw* draw)
{
  if (const KRV_CMeshStyle* style = getMS()) setLCLine(*style, draw, this, m_MeshView);
  if (!m_Rectangular && !degenerate(*this)) {
    krv_CommonDrawPline(draw, *this, -1, false, 0.0);
  } else {
    std::vector<AcGePoint3d> corners(4);
    getCornerPts(corners, 1, nullptr, 0);
    AcGePoint3d pts[5] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
    const int count = m_MeshView == 2 ? 2 : 5;
    // An edited drawing mesh draws no bars while dragged: its field shows
    // its outline as any other.
    if (bendedSideView())
      krv_CommonDrawPline(draw, *this, -1, false, 0.0);
    else
      draw->rawGeometry()->polyline(static_cast<Adesk::UInt32>(count), pts, nullptr, -1);
    if (!m_pDrawingMesh)
      if (KRV_CMeshField2ARX* const ext = getProtExt()) ext->onDragging(this, draw);
    if (m_MeshView == 2 && !isZero(m_DistBothSides)) {
      std::vector<AcGePoint3d> side(pts, pts + 2);
      bothSidesPts(side);
      drawLine(draw, side[0], side[1]);
    }
  }
  for (std::size_t i = 0; i < m_Arrows4MPOS.size(); ++i)
    drawLine(draw, m_PtInsert, getMPOSEndPoint(static_cast<int>(i)));
  // The first placed mesh draws the bars of the drawing mesh, or its single
  // bars for a mesh type of the drawing-mesh kind while the dimensions are
  // shown (a drawing mesh leaves its bars out while dragged, but draws the
  // dimensions of a mesh type).
  const KRV_CMeshPlaced* const first =
      m_MeshRowArray.empty() || m_MeshRowArray[0].getSize() == 0 ? nullptr : &m_MeshRowArray[0][0];
  if (!first) return;
  if (m_pDrawingMesh)
    first->cDrawDrawingMeshBars(draw);
  else if (m_Mesh.kindOfMesh() == KRV_MeshInfo::kDrawingMesh && m_DrawZMDim)
    first->cDrawSingleBars(draw, nullptr, 0);
}

void KRV_CAcMeshField::commonDrawNotDragging(AcGiCommonDraw* draw)
{
  if (isErased()) return;
  m_LapLengthCounter = 0;
  const bool standard = draw->regenType() == kAcGiStandardDisplay;
  if (m_SizeChanged && !isNewObject() && standard) {
    m_LapLengthVecs.clear();
    if (!m_Rectangular)
      addPolygonalsToReInit(this);
    else if (KRV_CMeshField2ARX* const ext = getProtExt())
      ext->onSizeChanged(this);
  }
  m_ActualDistLabel = 1;
  if ((standard && !objectId().isNull()) || (!m_Rectangular && m_Draw4PolymeshDlg)) {
    kindOfBlock(1);
    correctPM(draw);
  }
  if (m_MeshView == KRV_CNBEnums::kMPOS)
    m_Arrows4MPOS.erase(std::remove_if(m_Arrows4MPOS.begin(), m_Arrows4MPOS.end(),
                                       [](const KRV_CMPOSArrow& arrow) { return isZero(arrow.distance); }),
                        m_Arrows4MPOS.end());

  const std::set<CString>& visible = getStaticVisibleLabels();
  if (visible.empty() || isLabelIn()) {
    // Each row draws its placed meshes, and every row but the first its
    // laps towards the previous row.
    int meshCounter = 0;
    for (std::size_t k = 0; k < m_MeshRowArray.size(); ++k) {
      if (m_DrawOnlyFrame) continue;
      m_MeshRowArray[k].commonDraw(draw, m_MFDT, meshCounter);
      if (k > 0 && visible.empty())
        m_MeshRowArray[k].drawLapLengthRow(draw, m_Rectangular ? 1 : static_cast<int>(k), m_LapLengthCounter);
    }
    if (!m_Rectangular && visible.empty() && !m_Draw4PolymeshDlg) {
      if (const KRV_CMeshStyle* style = getMS()) style->set_MeshLine(draw, this, KRV_CMSEnums::kLnFieldOutline, 1);
      krv_CommonDrawPline(draw, *this, -1, false, 0.0);
      for (int i = 0; i < m_PolyMeshData.getNrOfHoles(); ++i)
        krv_CommonDrawPline(draw, m_PolyMeshData.getaHole(i), -1, false, 0.0);
    }
  }

  KRV_CMeshFieldData& data = m_MeshFieldData.get(draw);
  if (m_MeshView == 2 && krv::reinf::EQUAL(data.m_DistLabelMem[1], krv::reinf::kUnsetValue, krv::reinf::GL_EPS))
    data.m_DistLabelMem[1] = data.m_DistLabelMem[0];
}

bool KRV_CAcMeshField::isLabelIn() const
{
  std::set<const KRV_CMeshPlaced*> meshes;
  for (const KRV_CMeshRow& row : m_MeshRowArray) row.findGSMarker(meshes, -1);
  const std::set<CString>& visible = getStaticVisibleLabels();
  return std::any_of(meshes.begin(), meshes.end(),
                     [&visible](const KRV_CMeshPlaced* mesh) { return visible.count(mesh->getLabel()) != 0; });
}

int KRV_CAcMeshField::correctPM(const AcGiCommonDraw* draw)
{
  for (KRV_CMeshRow& row : m_MeshRowArray) row.correctPM(draw);
  return 1;
}
