// Mesh rows: the corners of the row and the outline of a run of its
// meshes, and what the row answers for all its meshes (extract, stirrup
// count, snap nodes, position labels).
#include "KRV_CMeshRow.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CMeshPlaced.h"

#include "krv_basecheck.h"
#include "krvpolyline.h"

namespace {

constexpr const char* kSrcMeshRow = "nbmeshrwdbx";
constexpr int kInY = 1;
constexpr int kSideView = 2;

KRV_CNBEnums::CornerPT corner(int c) { return static_cast<KRV_CNBEnums::CornerPT>(c); }

}  // namespace

// Corners 0 and 1 come from the first mesh. Corners 2 and 3 come from the last mesh, or from the
// first when fromFirst is not 0. A value outside 0 to 3 gives the origin; for the others the row
// must hold at least one mesh.
AcGePoint3d KRV_CMeshRow::getCornerPt(KRV_CNBEnums::CornerPT c, int fromFirst) const
{
  const int i = static_cast<int>(c);
  if (i < 0 || i > 3) return AcGePoint3d::kOrigin;
  const KRV_CMeshPlaced& mesh = (i < 2 || fromFirst) ? *m_MeshPlacedArray.at(0) : *m_MeshPlacedArray.back();
  return mesh.getCornerPt(c);
}

double KRV_CMeshRow::getAngle(int mode) const
{
  // Without a bend in the side view, or with mode 0, the field's own angle holds. Otherwise the
  // angle is that of the chord between two meshes, measured about the field normal from its
  // arbitrary X axis. An end mesh whose label differs from its neighbour's is passed over: with
  // labels A, B, B, C the chord runs from mesh 1 to mesh 2.
  const KRV_CAcMeshField& f = field();
  if (mode == 0 || !f.bendedSideView()) return f.getAngle();
  const std::size_t n = m_MeshPlacedArray.size();
  const KRV_CMeshPlaced& start =
      n > 1 && m_MeshPlacedArray[0]->getLabel() != m_MeshPlacedArray[1]->getLabel() ? *m_MeshPlacedArray[1]
                                                                                     : *m_MeshPlacedArray.at(0);
  const KRV_CMeshPlaced& end = n > 1 && m_MeshPlacedArray[n - 1]->getLabel() != m_MeshPlacedArray[n - 2]->getLabel()
                                   ? *m_MeshPlacedArray[n - 2]
                                   : *m_MeshPlacedArray.at(n - 1);
  const AcGeVector3d chord = end.getCornerPt(corner(f.getSideView() == 1 ? 2 : 1)) - start.getCornerPt(corner(0));
  return krv_GetArbitraryXAxis(f.normal()).angleTo(chord, f.normal());
}

void KRV_CMeshRow::rowsCornerPts(AcGePoint3d* out, std::size_t first, std::size_t last) const
{
  // The caller provides the array: views 0 and 1 fill five points, the side view fills four, and
  // other views leave it untouched.
  const KRV_CAcMeshField& f = field();
  const int view = f.getMeshView();
  const KRV_CMeshPlaced& fm = *m_MeshPlacedArray.at(first);
  const KRV_CMeshPlaced& lm = *m_MeshPlacedArray.at(last);
  if (view == 0 || view == 1) {
    out[0] = fm.getCornerPt(corner(0));
    out[2] = lm.getCornerPt(corner(3));
    // With kInY the outline takes two points on the first mesh and then two on the last; otherwise
    // it crosses to the last mesh after the first point and comes back for the fourth.
    if (f.getDisplace2nd() == kInY) {
      out[1] = fm.getCornerPt(corner(2));
      out[3] = lm.getCornerPt(corner(1));
    } else {
      out[1] = lm.getCornerPt(corner(2));
      out[3] = fm.getCornerPt(corner(1));
    }
    out[4] = out[0];
  } else if (view == kSideView) {
    out[0] = fm.getCornerPt(corner(0));
    // The side view is a single line, so the three remaining points coincide at its far end and
    // out[4] is not written.
    out[1] = out[2] = out[3] = lm.getCornerPt(corner(f.getSideView() == 0 ? 1 : 2));
  }
}

const KRV_CBarMark* KRV_CMeshRow::getExtract() const
{
  // The first mesh answers for the whole row, and only a stirrup row that has meshes gives an
  // extract.
  return isAStirrup() && !m_MeshPlacedArray.empty() ? m_MeshPlacedArray.front()->getExtract() : nullptr;
}

double KRV_CMeshRow::getTotalNr(const CString& label) const
{
  double nr = 0.0;
  for (const KRV_CMeshPlaced* mesh : m_MeshPlacedArray) nr += mesh->getTotalNr(label);
  return nr;
}

Acad::ErrorStatus KRV_CMeshRow::osnapNode(AcArray<AcGePoint3d>& points) const
{
  // Each mesh gets the same array, so the points add up over the row. A mesh's status goes to
  // statusCheck only and does not show in the result.
  for (const KRV_CMeshPlaced* mesh : m_MeshPlacedArray) krv::base::statusCheck(mesh->osnapNode(points), kSrcMeshRow, 1275);
  return Acad::eOk;
}

int KRV_CMeshRow::correctPM(const AcGiCommonDraw* draw)
{
  for (KRV_CMeshPlaced* mesh : m_MeshPlacedArray) mesh->correctPM(draw);
  return TRUE;
}
