// Mesh fields: the per-viewport label distances with their filing, the
// corner points of the field in its views, the drawn size, the plane test
// and the arrows of the mesh-position view.
#include "KRV_CAcMeshField.h"

#include "KRV_CBarMark.h"
#include "KRV_CCPRMFrame.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CRcSoBView.h"
#include "krvb_filing.h"
#include "krvb_globals.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvnumeric.h"
#include "krvostream.h"
#include "krvpolyline.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "ge/gegbl.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr const char* kSrcMeshField = "nbmeshfldbx";
constexpr double kOnPlaneTolerance = 0.0011920928955078125;

// Adds this source's name, so that the calls below give only the status and their number.
void statusCheck(Acad::ErrorStatus status, int line) { krv::base::statusCheck(status, kSrcMeshField, line); }

}  // namespace

// ---- per-viewport record

KRV_CMeshFieldData::KRV_CMeshFieldData() : m_DistLabelMem{krv::reinf::kUnsetValue, krv::reinf::kUnsetValue} {}

void KRV_CMeshFieldData::check() const
{
  // Values may be in transition while undo or redo runs, so they are checked only outside of it
  // and only with debug checks on.
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  KRV_BASE_CHECK(krvDBGChk(m_DistLabelMem[0]), "krvDBGChk(m_DistLabelMem[0])", kSrcMeshField, 1425);
  KRV_BASE_CHECK(krvDBGChk(m_DistLabelMem[1]), "krvDBGChk(m_DistLabelMem[1])", kSrcMeshField, 1426);
}

// Reads the two distances in the order dwgOutFields writes them; swapping either side alone would
// exchange the labels. Field records before version 800 do not come through here: dwgInRecord
// reads their two values straight into the data it gets for a null draw.
Acad::ErrorStatus KRV_CMeshFieldData::dwgInFields(AcDbDwgFiler* filer, long /*version*/)
{
  statusCheck(filer->readDouble(&m_DistLabelMem[0]), 1436);
  statusCheck(filer->readDouble(&m_DistLabelMem[1]), 1437);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMeshFieldData::dwgOutFields(AcDbDwgFiler* filer) const
{
  statusCheck(filer->writeDouble(m_DistLabelMem[0]), 1449);
  statusCheck(filer->writeDouble(m_DistLabelMem[1]), 1450);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMeshFieldData::dxfInFields(AcDbDxfFiler* filer, long /*version*/)
{
  krv::reinf::DxfGroups groups(filer, kSrcMeshField);
  for (double& distance : m_DistLabelMem) {
    const resbuf& rb = groups.next(AcDb::kDxfReal, 1465);
    // A group that is not the expected item leaves the distance at its former value.
    if (groups.atItem()) distance = krv::reinf::groupReal(rb);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMeshFieldData::dxfOutFields(AcDbDxfFiler* filer) const
{
  statusCheck(filer->writeDouble(AcDb::kDxfReal, m_DistLabelMem[0]), 1480);
  statusCheck(filer->writeDouble(AcDb::kDxfReal, m_DistLabelMem[1]), 1481);
  return filer->filerStatus();
}

const KRV_CMeshFieldData& KRV_CAcMeshField::getMeshFieldData(const AcGiCommonDraw* draw) const
{
  return m_MeshFieldData.get(draw);
}

KRV_CMeshFieldData& KRV_CAcMeshField::getMeshFieldDataNc(AcGiCommonDraw* draw) { return m_MeshFieldData.get(draw); }

// ---- label distance

void KRV_CAcMeshField::toggleActualDistLabel() const { m_ActualDistLabel = m_ActualDistLabel == 0 ? 1 : 0; }

// Each call switches to the other of the two remembered distances, so successive calls alternate
// between them although the method is const. The extension answers when the chosen slot still
// holds -FLT_MAX; without an extension that value can reach the caller, with a result of 1.
int KRV_CAcMeshField::getDistLabel(const std::vector<AcGePoint3d>& pts, double& dist, const AcGiCommonDraw* draw) const
{
  using krv::reinf::EQUAL;
  using krv::reinf::GL_EPS;
  const KRV_CMeshFieldData& record = getMeshFieldData(draw);
  // Must come before the lookup: it turns any value other than 0 into 0, which keeps the index
  // within 0 and 1 even after a stored value that was read without a range test.
  toggleActualDistLabel();
  const double remembered = record.m_DistLabelMem[m_ActualDistLabel];
  KRV_CMeshField2ARX* const ext = getProtExt();
  if (EQUAL(remembered, -FLT_MAX, GL_EPS) && ext) return ext->getDistLabel(this, pts, dist, draw);
  // A distance the caller has already set is kept; only -FLT_MAX asks for the remembered one.
  if (EQUAL(dist, -FLT_MAX, GL_EPS)) dist = remembered;
  return 1;
}

// ---- corner points

void KRV_CAcMeshField::getDrawnSize(double& length, double& width) const
{
  length = m_Length;
  width = m_Width;
  // A stirrup field shows the shown length of the first placed mesh of its
  // first row, in place of its length, or of its width for an unnamed type
  // or one ending in "-BT"; the replaced value keeps its sign.
  if (m_IsAStirrup != 1 || m_MeshView == 2 || m_MeshView == KRV_CNBEnums::kMPOS) return;
  // A field without a placed mesh (a damaged record) shows its own size.
  const KRV_CMeshPlaced* first = nullptr;
  // The size test guards the access to element 0 in the next statement.
  if (!m_MeshRowArray.empty() && m_MeshRowArray.front().getSize())
    first = m_MeshRowArray.front().getMeshPlacedArray()[0];
  if (!first) return;
  const double shown = first->getShownLength();
  // Zero counts as positive. With a width of -2 and a shown length of 5, the width becomes -5, so
  // the field still extends to the same side.
  const auto sign = [](double value) { return value >= 0.0 ? 1.0 : -1.0; };
  const CString& type = m_Mesh.getType();
  if (!type.IsEmpty() && type.Right(3) != L"-BT")
    length = sign(m_Length) * shown;
  else
    width = sign(m_Width) * shown;
}

// Fills the four corners by index without resizing, so pts must already hold at least four points.
// The size comes from the old values if asked for, else from the mesh being edited, else from
// getDrawnSize. A view that is neither 0 to 2 nor kMPOS leaves pts unchanged and still returns 1.
int KRV_CAcMeshField::getCornerPts(std::vector<AcGePoint3d>& pts, int applyCorrection, double* factor, int useOld) const
{
  using krv::reinf::GL_EPS;
  double length = 0.0, width = 0.0;
  if (useOld) {
    length = m_OldLength;
    width = m_OldWidth;
  } else if (m_pMesh4Edit) {
    length = m_pMesh4Edit->getRealLength();
    width = m_pMesh4Edit->getRealWidth();
  } else {
    getDrawnSize(length, width);
  }
  const AcGeVector3d z = normal();
  AcGeVector3d x = krv_GetArbitraryXAxis(z);
  x.normalize();
  // Crossing the normal with x gives a y in the field's plane, a quarter turn counter-clockwise
  // from x.
  AcGeVector3d y = z.crossProduct(x);
  y.normalize();
  AcGeVector3d vecX, vecY;
  if (m_MeshView >= 0 && m_MeshView <= 2) {
    // The width runs along x and the length along y: at angle 0, width 2 and length 5 span 2 by 5.
    vecX = x * width;
    vecY = y * length;
  } else if (m_MeshView == KRV_CNBEnums::kMPOS) {
    // These are half sizes, since the corners lie on both sides of the insertion point. Sizes
    // under GL_EPS, negative ones included, fall back to 0.3 and 0.2, which gives a box of 0.6 by
    // 0.4 before the viewport correction.
    const double a = m_SizeMBMPOS[0] < GL_EPS ? 0.3 : m_SizeMBMPOS[0];
    const double b = m_SizeMBMPOS[1] < GL_EPS ? 0.2 : m_SizeMBMPOS[1];
    vecX = x * (a * m_ViewportTBCorrection);
    vecY = y * (b * m_ViewportTBCorrection);
    // The vectors already carry the viewport correction; leaving this set would scale them by the
    // other factor as well.
    applyCorrection = 0;
  }
  vecX.rotateBy(m_Angle, z);
  vecY.rotateBy(m_Angle, z);
  if (applyCorrection) {
    // A factor passed by the caller replaces m_nmCorrection, even when it is zero.
    const double c = factor ? *factor : m_nmCorrection;
    vecX *= c;
    vecY *= c;
  }
  // The mesh being edited (polygonal fields only) starts the points at its
  // own insertion corner.
  AcGePoint3d origin = useOld ? m_OldPtInsert : m_PtInsert;
  if (m_pMesh4Edit) origin = m_pMesh4Edit->getCornerPt(KRV_CNBEnums::CornerPT(0));
  getCornerPtsView(pts, origin, vecX, vecY);
  return 1;
}

void KRV_CAcMeshField::getCornerPtsView(std::vector<AcGePoint3d>& pts, const AcGePoint3d& origin,
                                        const AcGeVector3d& vecX, const AcGeVector3d& vecY) const
{
  switch (m_MeshView) {
  case 0:
  case 1:
    // Runs round the outline: from origin (0,0) with width 2 and length 5 the corners are (0,0),
    // (2,0), (2,5), (0,5). Callers rely on neighbours in the array sharing an edge.
    pts[0] = origin;
    pts[1] = origin + vecX;
    pts[2] = origin + vecX + vecY;
    pts[3] = origin + vecY;
    break;
  case 2:
    if (bendedSideView()) {
      // A bended field takes its ends from the polyline itself, so origin, both vectors and the
      // correction in them have no effect here.
      statusCheck(getStartPoint(pts[0]), 759);
      AcGePoint3d end = pts[1];
      statusCheck(getEndPoint(end), 760);
      pts[1] = pts[2] = pts[3] = end;
    } else if (m_SideView == 1) {
      pts[0] = pts[3] = origin;
      pts[1] = pts[2] = origin + vecX;
    } else if (m_SideView == 0) {
      pts[0] = origin;
      pts[1] = pts[2] = pts[3] = origin + vecY;
    }
    break;
  case KRV_CNBEnums::kMPOS:
    // Centred on the insertion point; the origin passed in is not used in this view.
    pts[0] = m_PtInsert - vecX - vecY;
    pts[1] = m_PtInsert + vecX - vecY;
    pts[2] = m_PtInsert + vecX + vecY;
    pts[3] = m_PtInsert - vecX + vecY;
    break;
  default:
    break;
  }
}

void KRV_CAcMeshField::bothSidesPts(std::vector<AcGePoint3d>& pts) const
{
  // The shift is square to the drawn line: with distance 0.1, angle 0 and correction 1 it is 0.1
  // towards -y when m_SideView is not 0, and towards +x when it is 0. A negative distance goes to
  // the opposite side. Only the first two points move.
  AcGeVector3d v = m_SideView != 0 ? AcGeVector3d(0.0, -m_DistBothSides, 0.0) : AcGeVector3d(m_DistBothSides, 0.0, 0.0);
  v.rotateBy(m_Angle, normal());
  v *= m_nmCorrection;
  pts[0] += v;
  pts[1] += v;
}

// The magnitude decides, so a negative radius also counts as bended.
int KRV_CAcMeshField::bendedSideView() const { return std::fabs(m_Radius) > krv::reinf::GL_EPS ? 1 : 0; }

int KRV_CAcMeshField::testPtOnPLane(const AcGePoint3d& point) const
{
  const AcGeVector3d n = normal().normal();
  // Projecting onto the unit normal gives the distance from the unbounded plane; a point far
  // outside the outline still passes.
  return std::fabs((point - m_PtInsert).dotProduct(n)) < kOnPlaneTolerance ? 1 : 0;
}

// ---- mesh-position view

KRV_CMPOSArrow KRV_CAcMeshField::getMPOSArrow(const AcGePoint3d& point) const
{
  KRV_CMPOSArrow arrow;
  const AcGeVector3d v = point - m_PtInsert;
  // Stored free of the correction, which getMPOSEndPoint multiplies back in: at correction 2, a
  // point 10 away is kept as 5. The correction must not be zero.
  arrow.distance = v.length() / m_nmCorrection;
  std::vector<AcGePoint3d> corners(4);
  getCornerPts(corners, 1, nullptr, 0);
  // This edge is already turned by m_Angle, so the stored angle is relative to the field and stays
  // valid when the field is rotated.
  const AcGeVector3d edge = corners[1] - corners[0];
  arrow.angle = krv_wmod(edge.angleTo(v, normal()));
  return arrow;
}

AcGePoint3d KRV_CAcMeshField::getMPOSEndPoint(int index) const
{
  // The index is not tested here; it must lie below the number of arrows.
  const KRV_CMPOSArrow& arrow = m_Arrows4MPOS[static_cast<std::size_t>(index)];
  AcGeVector3d u;
  AcGeContext::gOrthoVector(normal(), u);
  u *= m_nmCorrection * arrow.distance;
  // Adds the field's own rotation to the arrow's relative angle, the reverse of what getMPOSArrow
  // measures.
  u.rotateBy(arrow.angle + m_Angle, normal());
  return m_PtInsert + u;
}

double KRV_CAcMeshField::getNrMPOS4CPRM() const
{
  // A stirrup field in the mesh-position view counts its positions from the
  // laying length of the detail frame it lies in and the mesh-bar length of
  // its first row's extract barmark.
  if (m_MeshView == KRV_CNBEnums::kMPOS && m_IsAStirrup == 1 && !KRV_CCPRMFrame::getAllCPRMFrames().empty() &&
      !m_MeshRowArray.empty()) {
    const KRV_CCPRMFrame* const frame = getCPRMFrame4Pt(m_PtInsert);
    // The extract is looked up only with a frame at hand, so the one test below covers both
    // pointers.
    const KRV_CBarMark* const extract = frame ? m_MeshRowArray.front().getExtract() : nullptr;
    if (extract) {
      // A barmark without a mesh-bar length stands for no bars.
      if (krv::reinf::EQUAL(extract->getSMLength(), 0.0)) return 0.0;
      // The quotient is not rounded: a laying length of 10 over a bar length of 4 gives 2.5.
      return frame->getLengthOfAllLayings() / extract->getSMLength();
    }
  }
  // Reached for other fields, and also when the frame or the extract barmark is absent.
  return static_cast<double>(m_NrMPOS);
}

// Counts entries, not live lines: one that a read has left null still gives 1.
int KRV_CAcMeshField::hasMPOSaMeshline() const { return m_MPOSMeshlines.empty() ? 0 : 1; }

// ---- rows and placed meshes

int KRV_CAcMeshField::findGSMarker(std::set<const KRV_CMeshPlaced*>& found, long marker) const
{
  // Adds to the caller's set without clearing it, so a set that was not empty on entry gives 1
  // even if no row matches.
  for (const KRV_CMeshRow& row : m_MeshRowArray) row.findGSMarker(found, marker);
  return found.empty() ? 0 : 1;
}

const KRV_CBarMark* KRV_CAcMeshField::getExtract() const
{
  // Null for a field that is not a stirrup or has no rows, so callers have to test the result.
  return m_IsAStirrup == 1 && !m_MeshRowArray.empty() ? m_MeshRowArray.front().getExtract() : nullptr;
}

double KRV_CAcMeshField::getTotalNr(const CString& label) const
{
  // Only the first row is asked; further rows do not add to the number.
  return m_MeshRowArray.empty() ? 0.0 : m_MeshRowArray.front().getTotalNr(label);
}

void KRV_CAcMeshField::makeEqual(const KRV_CMeshPlaced& pattern, const KRV_CMeshPlaced& source)
{
  for (KRV_CMeshRow& row : m_MeshRowArray) row.makeEqual(pattern, source);
}
