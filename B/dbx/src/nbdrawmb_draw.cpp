// Drawing a drawing mesh: the mapping into the mesh field's plane, the bar
// lines and the upkeep of the field's stored dimension places.
#include "KRV_CDrawingMesh.h"

#include "nbdrawmb_draw.h"

#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshRow.h"
#include "krvb_drawline.h"
#include "krvb_meshdraw.h"

#include "KRV_VUVTransactionManager.h"
#include "krvpolyline.h"

#include "ge/gemat3d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"

#include <stdexcept>

namespace krv {
namespace reinf {
namespace drawmesh {

const KRV_CMeshStyle* dimStyle(const KRV_CAcMeshField& field)
{
  if (const KRV_CMeshStyle* style = field.getMS()) return style;
  // Starts as null so that callers get null, which they test for, if no style is supplied.
  KRV_CMeshStyle* actual = nullptr;
  get_MeshStyleObj(&actual);
  return actual;
}

AcGeVector3d turned(const KRV_CAcMeshField& field, AcGeVector3d v, double angle)
{
  // v is a copy, so rotating it in place leaves the caller's vector unchanged.
  return v.rotateBy(angle, field.normal());
}

const AcGiTextStyle& dimTextStyle(const KRV_CMeshStyle* style, AcGiCommonDraw* draw, double nmCorrect)
{
  if (style) return style->set_Textstyle(draw, KRV_CMSEnums::kTxDrawingMeshDim, nmCorrect);
  // Static because a reference to it is returned, which must stay valid after the call.
  static const AcGiTextStyle plain;
  return plain;
}

}  // namespace drawmesh
}  // namespace reinf
}  // namespace krv

using namespace krv::reinf::drawmesh;
using krv::reinf::drawLine;

namespace {

constexpr double kHalfPi = 1.5707963267948966;

const KRV_CAcMeshField& needField(const KRV_CAcMeshField* field)
{
  if (!field) throw std::logic_error("drawing mesh without a mesh field");
  return *field;
}

// Stored dimension places may change: not while undo or redo runs, not
// while the drawing is saved.
bool mayChangeRecords()
{
  return !KRV_VUVTransactionManager::getUndoRedoActive() && KRV_VUVTransactionManager::getTransactionsAllowed();
}

}  // namespace

void KRV_CDrawingMesh::getTransformMat(AcGeMatrix3d& m, int reverse, const AcGePoint3d* insertion) const
{
  const KRV_CAcMeshField& field = needField(m_pMeshField);
  const AcGePoint3d p = insertion ? *insertion : field.getPtInsert();
  const double a = field.getAngle();
  const double s = getNmCorrect();
  const AcGeVector3d normal = field.normal();
  if (!reverse) {
    // The rightmost factor acts first: move the mesh origin to p, scale about p, rotate about p.
    // With p = (10,0,0), scale 2 and a quarter turn about z, the point (1,0,0) goes to (11,0,0),
    // (12,0,0) and then (10,2,0).
    m = AcGeMatrix3d::rotation(a, normal, p) * AcGeMatrix3d::scaling(s, p) *
        AcGeMatrix3d::translation(p - AcGePoint3d::kOrigin);
  } else {
    // Undoes the three steps in the opposite order, taking (10,2,0) back to (1,0,0). The scale
    // must not be zero.
    m = AcGeMatrix3d::translation(AcGePoint3d::kOrigin - p) * AcGeMatrix3d::scaling(1.0 / s, p) *
        AcGeMatrix3d::rotation(-a, normal, p);
  }
}

void KRV_CDrawingMesh::cDrawSingleBars(AcGiCommonDraw* draw, int dir, int& marker, std::list<KRV_CPtsDiam>* collect,
                                       const AcGeMatrix3d& m, int drawDouble) const
{
  if (draw) {
    // A field without a style of its own draws the bars with the current
    // line properties.
    if (const KRV_CMeshStyle* style = m_pMeshField ? m_pMeshField->getMS() : nullptr)
      style->set_MeshLine(draw, m_pMeshField, KRV_CMSEnums::kLnDrawingMeshBar, 1);
  }
  for (const KRV_CPtsDiam& original : m_bars[dir]) {
    // Works on a copy: m_bars keeps mesh coordinates, while the drawing and collect receive the
    // transformed ones.
    KRV_CPtsDiam bar = original;
    bar.m_start.transformBy(m);
    bar.m_end.transformBy(m);
    if (draw) {
      // The caller's counter runs on through both directions, so each bar of one drawing pass gets
      // its own marker.
      krvSetSelectionMarker(draw, marker++);
      drawLine(draw, bar.m_start, bar.m_end);
      if (drawDouble && bar.m_doubleBar) cDrawSingleBarsDbl(draw, bar);
    }
    if (collect) collect->push_back(bar);
  }
}

void KRV_CDrawingMesh::cDrawSingleBarsDbl(AcGiCommonDraw* draw, const KRV_CPtsDiam& bar) const
{
  const KRV_CAcMeshField& field = needField(m_pMeshField);
  // The ends are already transformed but the diameter is not, so the scale is applied to it here.
  // The second line lies one diameter beside the first.
  const AcGeVector3d u =
      turned(field, (bar.m_end - bar.m_start).normal(), kHalfPi) * (getNmCorrect() * bar.m_diameter);
  drawLine(draw, bar.m_start + u, bar.m_end + u);
}

// Also runs without a draw object, to gather results. With collect it fills the list with
// transformed bars and leaves out the dimensions; with overhangs it leaves out the bars and lets
// the dimension pass fill in the edge distances. Without placed, the field's first row must hold
// at least one placed mesh.
int KRV_CDrawingMesh::commonDraw(AcGiCommonDraw* draw, std::list<KRV_CPtsDiam>* collect, double* overhangs,
                                 int force, const KRV_CMeshPlaced* placed) const
{
  const KRV_CAcMeshField& field = needField(m_pMeshField);
  const KRV_CMeshPlaced& ref = placed ? *placed : *field[0].getMeshPlacedArray().at(0);
  const KRV_CAcMeshField* refField = ref.getMeshField();
  if (!refField) refField = &field;

  AcGeMatrix3d m;
  if (placed) {
    const AcGePoint3d insertion = placed->getInsertPt();
    getTransformMat(m, 0, &insertion);
  } else {
    getTransformMat(m, 0, nullptr);
  }
  const AcGeVector3d xAxis = krv_GetArbitraryXAxis(field.normal());
  int marker = 0;
  // Counts through both directions, for each the diameters and then the spacings. The count is the
  // index of the stored place, so a change in drawing order would hand places to the wrong
  // dimensions.
  std::size_t dimIndex = 0;
  const KRV_CMesh* meshType = ref.getMesh();
  const KRV_MeshInfo::KindOfMesh kind = (meshType ? *meshType : field.getMesh()).kindOfMesh();
  const bool dimensioned = (kind == KRV_MeshInfo::kListMesh || kind == KRV_MeshInfo::kDrawingMesh) &&
                           refField->getDrawZMDim() && !collect && !refField->getDrawingMeshNc();
  for (int dir = 0; dir < 2; ++dir) {
    if (!overhangs && (ref.singleBarsDrawn() || force) && !(draw && draw->isDragging()))
      cDrawSingleBars(draw, dir, marker, collect, m, 1);
    // The test for bars is required: cDrawDimDist() takes the first bar of the list unchecked.
    if (dimensioned && !m_bars[dir].empty()) {
      cDrawDimDiam(draw, dir, dimIndex, xAxis);
      cDrawDimDist(draw, dir, dimIndex, xAxis, overhangs);
    }
  }

  // Places of dimensions no longer drawn go, all but one.
  const std::size_t stored = field.getVecPosZMDim().size();
  // With five dimensions drawn, six stored places stay as they are, while seven are cut to five.
  // Passes for other kinds of display do not trim.
  if (stored > dimIndex + 1 && (!draw || draw->regenType() == kAcGiStandardDisplay) && mayChangeRecords())
    const_cast<KRV_CAcMeshField&>(field).getVecPosZMDimNc().resize(dimIndex);
  return 1;
}
