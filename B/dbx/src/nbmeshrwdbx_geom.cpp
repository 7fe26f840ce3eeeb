// Mesh rows: their size along and across, the kinds of rows that are drawn
// as a whole, the arc of a bent side view and the bookkeeping over their
// placed meshes.
#include "KRV_CMeshRow.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CMeshPlaced.h"
#include "krvb_resources.h"

#include "KRV_CMDIDataManager.h"
#include "krv_basecheck.h"
#include "krvcommondraw.h"
#include "krvostream.h"
#include "krvpolyline.h"
#include "krvtolerance.h"

#include "db/dbpline.h"
#include "ge/gemat3d.h"

#include <cmath>
#include <stdexcept>

namespace {

// Measures a row, decides whether it can be drawn as a whole, draws the arc of a bent side view
// and gathers labels, markers and grips from the placed meshes. In a rectangular field the size
// along the row is the field's own; otherwise it is the sum of the mesh sizes less the laps
// between them. Walks such as wholeRowSameType and subErase follow the slots without a null test,
// so the row has to be filled before they run.
constexpr const char* kSrcMeshRow = "nbmeshrwdbx";
constexpr double kEps = krv::base::kGlEps;

// Rows displaced in y (1) run along the meshes' length.
constexpr int kInY = 1;

bool runsAlongLength(const KRV_CAcMeshField& field) { return field.getDisplace2nd() == kInY; }

// The mesh-type name a placed mesh is of.
const CString& typeName(const KRV_CMeshPlaced& mesh, const KRV_CAcMeshField& field)
{
  // A placed mesh without a mesh type of its own counts as one of the field's type.
  const KRV_CMesh* type = mesh.getMesh();
  return (type ? *type : field.getMesh()).getType();
}

// Whether the old-stirrup notice was shown in a drawing.
KRV_CDocData<int>& stirrupNoticeShown()
{
  static KRV_CDocData<int> shown{0};
  return shown;
}

}  // namespace

double KRV_CMeshRow::meshLength(const KRV_CMeshPlaced& mesh) const
{
  const double length = mesh.getRealLength();
  // Only a negative size means unset: -1 in a field of length 6.0 gives 6.0, while 0.0 stays 0.0.
  return length < 0.0 ? field().getLength() : length;
}

double KRV_CMeshRow::meshWidth(const KRV_CMeshPlaced& mesh) const
{
  const double width = mesh.getRealWidth();
  return width < 0.0 ? field().getWidth() : width;
}

double KRV_CMeshRow::getLength() const
{
  const KRV_CAcMeshField& f = field();
  const bool alongLength = runsAlongLength(f);
  if (f.isRectangular()) return alongLength ? f.getLength() : meshLength(getFirstNotModified());
  if (m_MeshPlacedArray.empty()) return 0.0;
  if (!alongLength) return meshLength(*m_MeshPlacedArray.front());
  double length = 0.0;
  for (std::size_t i = 0; i < m_MeshPlacedArray.size(); ++i) {
    length += meshLength(*m_MeshPlacedArray[i]);
    // There is one lap fewer than there are meshes: three of length 5.0 with a lap of 0.5 make
    // 15.0 - 1.0 = 14.0.
    if (i > 0) length -= f.getMinLapLength(1);
  }
  return length;
}

double KRV_CMeshRow::getWidth() const
{
  const KRV_CAcMeshField& f = field();
  const bool alongLength = runsAlongLength(f);
  if (f.isRectangular()) return alongLength ? meshWidth(*m_MeshPlacedArray.at(0)) : f.getWidth();
  if (m_MeshPlacedArray.empty()) return 0.0;
  if (alongLength) return meshWidth(*m_MeshPlacedArray.front());
  double width = 0.0;
  for (std::size_t i = 0; i < m_MeshPlacedArray.size(); ++i) {
    width += meshWidth(*m_MeshPlacedArray[i]);
    if (i > 0) width -= f.getMinLapLength(0);
  }
  return width;
}

double KRV_CMeshRow::getRadius() const { return m_pAcMeshField ? m_pAcMeshField->getRadius() : 0.0; }

const KRV_CMeshPlaced& KRV_CMeshRow::getFirstNotModified() const
{
  const KRV_CMesh* own = &field().getMesh();
  // Compared by address, not by type name: only a mesh that refers to the field's own mesh object
  // matches. With no match the first mesh stands in, and an empty row throws.
  for (const KRV_CMeshPlaced* mesh : m_MeshPlacedArray)
    if (mesh && mesh->getMesh() == own) return *mesh;
  return *m_MeshPlacedArray.at(0);
}

void KRV_CMeshRow::getBendedValues(double& bulge, AcGeVector3d* vectors, const AcGePoint3d* points) const
{
  const KRV_CAcMeshField& f = field();
  vectors[0] = points[0] - f.getPtInsert();
  vectors[1] = points[1] - f.getPtInsert();
  // The bulge of a polyline arc is the tangent of a quarter of its angle, here taken about the
  // insertion point as centre: a quarter circle gives about 0.414, a half circle 1. The angle is
  // measured about the field's normal, so swapping the points gives the rest of the circle.
  bulge = std::tan(vectors[0].angleTo(vectors[1], f.normal()) / 4.0);
}

int KRV_CMeshRow::cDrawBendedSideView(AcGiCommonDraw* draw, const AcGePoint3d* points) const
{
  double bulge = 0.0;
  AcGeVector3d vectors[2];
  getBendedValues(bulge, vectors, points);
  const AcGeVector3d normal = field().normal();
  AcDbPolyline arc;
  arc.setNormal(normal);
  // A polyline has one elevation for all its vertices, so the second point has to lie in the same
  // plane as the first.
  arc.setElevation((AcGeMatrix3d::worldToPlane(normal) * points[0]).z);
  // A bulge belongs to the segment that starts at its vertex; the last vertex of this open arc
  // therefore gets 0.
  krv::base::statusCheck(krvAddVertexAt(arc, 0, points[0], bulge, -1.0, -1.0), kSrcMeshRow, __LINE__);
  krv::base::statusCheck(krvAddVertexAt(arc, 1, points[1], 0.0, -1.0, -1.0), kSrcMeshRow, __LINE__);
  return krv_CommonDrawPline(draw, arc, -1, false, 0.0);
}

int KRV_CMeshRow::cDrawBendedBaseline(AcGiCommonDraw* draw, const AcGePoint3d* points) const
{
  return cDrawBendedSideView(draw, points);
}

int KRV_CMeshRow::wholeRowSameLabel() const
{
  for (const KRV_CMeshPlaced* mesh : m_MeshPlacedArray)
    if (mesh->getLabel() != m_MeshPlacedArray.front()->getLabel()) return FALSE;
  return TRUE;
}

int KRV_CMeshRow::wholeRowSameType() const
{
  const KRV_CAcMeshField& f = field();
  if (!f.isRectangular()) return wholeRowSameTypePoly();
  for (const KRV_CMeshPlaced* mesh : m_MeshPlacedArray)
    if (typeName(*mesh, f) != f.getMesh().getType()) return FALSE;
  return TRUE;
}

int KRV_CMeshRow::wholeRowSameTypePoly() const
{
  const KRV_CAcMeshField& f = field();
  const std::size_t n = m_MeshPlacedArray.size();
  // The second mesh is the reference because the first may differ: both ends are left out of the
  // loop below, as the whole-row drawing can draw them singly.
  const KRV_CMeshPlaced& ref = *m_MeshPlacedArray.at(n > 1 ? 1 : 0);
  const CString& fieldType = f.getMesh().getType();
  if (typeName(ref, f) != fieldType) return FALSE;
  // The distance from one full mesh to the next: a maximum length of 6.0 and a lap of 0.5 give
  // 5.5, so the mesh at index 3 is expected 11.0 from the reference at index 1.
  const double step = runsAlongLength(f) ? f.getMesh().getMaxLength() - f.getMinLapLength(1)
                                         : f.getMesh().getMaxWidth() - f.getMinLapLength(0);
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const KRV_CMeshPlaced& mesh = *m_MeshPlacedArray[i];
    if (typeName(mesh, f) != fieldType || mesh.getLabel() != ref.getLabel()) return FALSE;
    if (std::fabs(mesh.getDisplacement().y) > kEps) return FALSE;
    if (i >= 2) {
      const double measured = mesh.getDisplacement().x - ref.getDisplacement().x;
      const double expected = static_cast<double>(i - 1) * step;
      const double d = std::fabs(measured - expected);
      // The relative bound is wider than kEps only for offsets above 100, where rounding grows
      // with the size of the numbers.
      const bool equal = d <= kEps || (measured != 0.0 && expected != 0.0 && d <= std::fabs(measured) * kEps * 0.01);
      if (!equal) return FALSE;
    }
  }
  return TRUE;
}

int KRV_CMeshRow::is1stInField() const
{
  try {
    return &field()[0] == this ? TRUE : FALSE;
  } catch (const std::out_of_range&) {
    return FALSE;
  }
}

void KRV_CMeshRow::getAllPositions(std::map<CString, int>& counts) const
{
  // Adds to the counts already in the map, so one map can be carried through several rows; meshes
  // without a label are left out.
  for (const KRV_CMeshPlaced* mesh : m_MeshPlacedArray)
    if (!mesh->getLabel().IsEmpty()) ++counts[mesh->getLabel()];
}

std::size_t KRV_CMeshRow::getAdditionalTextBlockGrips(AcGiCommonDraw* draw) const
{
  std::size_t count = getTextBlockVecs(draw).numberOfNeededVecs();
  for (const KRV_CMeshPlaced* mesh : m_MeshPlacedArray) count += mesh->getTextBlockVecs(draw).numberOfNeededVecs();
  return count;
}

int KRV_CMeshRow::findGSMarker(std::set<const KRV_CMeshPlaced*>& meshes, long marker) const
{
  // A marker of -1 takes in all meshes. Meshes drawn as one run share a marker, so a single marker
  // can bring in several; the set is added to, not cleared.
  for (const KRV_CMeshPlaced* mesh : m_MeshPlacedArray)
    if (marker == -1 || mesh->getGSMarker() == marker) meshes.insert(mesh);
  return TRUE;
}

Acad::ErrorStatus KRV_CMeshRow::subErase(int erasing)
{
  for (KRV_CMeshPlaced* mesh : m_MeshPlacedArray) krv::base::statusCheck(mesh->subErase(erasing), kSrcMeshRow, 1051);
  return Acad::eOk;
}

int getOldStirrupSplit(int isStirrup, const std::vector<KRV_CMeshPlaced*>& meshes)
{
  if (!isStirrup || meshes.size() < 2) return FALSE;
  bool split = false;
  for (const KRV_CMeshPlaced* mesh : meshes)
    if (mesh->getLabel() != meshes.front()->getLabel()) split = true;
  if (!split) return FALSE;
  // The drawing code asks for the split each time it draws a whole row, so without this flag the
  // notice would come up again at every redraw.
  int& shown = stirrupNoticeShown().get(nullptr);
  if (!shown) {
    krvBeep << krv_loadResString(krv::reinf::kIdsStirrupCountChanged, krv::reinf::kStirrupCountChangedDe)
            << kKrvHintBox;
    shown = 1;
  }
  return TRUE;
}
