// Whether two barmarks describe the same bar, whether a barmark is the bar
// of a placed stirrup mesh, the companion application's likeness questions,
// and how a barmark takes over another one's bar.
#include "KRV_CBarMark.h"

#include "KRV_CBarMark2ARX.h"
#include "KRV_CAcMeshField.h"
#include "KRV_CAdditions.h"
#include "KRV_CMeshParam.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcParam.h"
#include "KRV_CSpiralData.h"
#include "KRV_CStyleSub.h"

#include "barmarkdbx.h"
#include "krvb_lookups.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvpolyline.h"

#include "db/dbpline.h"
#include "ge/gepoly3d.h"

#include <cmath>

using krv::reinf::EQUAL;
using krv::reinf::GL_EPS;
using krv::reinf::zeroRotation;

namespace {

bool isSpiral(KRV_CNBEnums::ShapeForm shape) { return shape == KRV_CNBEnums::kE1 || shape == KRV_CNBEnums::k77; }

}  // namespace

namespace {

// The view whose outline stands for the barmark's shape: the original
// view, else the first copy, else the last view.
const KRV_CRcBMView* shapeView(const KRV_CBarMark& mark)
{
  if (const KRV_CRcBMView* view = mark.getBMOrig()) return view;
  for (int i = 0; i < mark.getNrOfViews(); ++i) {
    const KRV_CRcBMView* view = mark.getViewNr(i);
    if (view && view->getViewType() == KRV_CViewObject::kCopy_BM) return view;
  }
  return mark.getViewNr(mark.getNrOfViews() - 1);
}

void checkStatus(Acad::ErrorStatus status, int line) { krv::base::statusCheck(status, krv::reinf::kSrcBarMark, line); }

// The additions of two views (of the same number) match: a bending symbol
// on the first view settles it; otherwise every addition of the first
// finds one of the same class, vertex, text and steel grade on the second,
// whose additions are not looked at when it carries a bending symbol.
bool additionsMatch(const KRV_CViewObject& first, const KRV_CViewObject& second)
{
  if (first.getAdditionBendSym()) return true;
  const bool secondHasSymbol = second.getAdditionBendSym() != nullptr;
  for (int i = 0; i < first.getNrOfAdds(); ++i) {
    const KRV_CAdditions* a = first.getAddNr(i);
    bool found = false;
    for (int j = 0; !found && !secondHasSymbol && j < second.getNrOfAdds(); ++j) {
      const KRV_CAdditions* b = second.getAddNr(j);
      found = a && b && a->isA() == b->isA() && a->getVertex() == b->getVertex() && a->getText() == b->getText() &&
              a->getMaterial() == b->getMaterial();
    }
    if (!found) return false;
  }
  return true;
}

// The 3D bar of the view turned to its zero position.
AcGePolyline3d zeroed3DBar(const KRV_CRcBMView& view)
{
  AcGePolyline3d bar = view.get3DBarData();
  bar.transformBy(zeroRotation(view));
  return bar;
}

}  // namespace

bool KRV_CBarMark::operator==(const KRV_CBarMark& other) const
{
  if (this == &other) return true;
  if (database() && other.database() && database() != other.database()) return false;
  if (m_SMType != other.m_SMType) return false;
  KRV_VUVTransactionManager trans(database());
  const KRV_CRcBMView* orig = getBMOrig();
  const KRV_CRcBMView* otherOrig = other.getBMOrig();
  if (orig && otherOrig && getBendingDiam() != other.getBendingDiam()) return false;

  const KRV_CRcParam* param = KRV_CRcParam::instance(database());
  if (param && param->getNewPosOnEqual() == 1) return false;

  if (!isAStirrup() && !other.isAStirrup() && !EQUAL(getDiameter(), other.getDiameter(), GL_EPS)) return false;
  if (m_StVarId != other.m_StVarId) return false;

  if (getNrOfViews() > 0 && other.getNrOfViews() > 0) {
    const bool space = getShape() == KRV_CNBEnums::kX3D;
    // A bar in space is never the same bar as a plane one.
    if (space != (other.getShape() == KRV_CNBEnums::kX3D)) return false;
    if (space ? !compare3DShapes(*this, other, true) : !compare2DShapes(*this, other, true)) return false;
  }

  if (m_BarEndDef != other.m_BarEndDef) return false;
  if (m_Material != other.m_Material) return false;

  if (isSpiral(getShape()) && isSpiral(other.getShape())) {
    // Spirals without spiral data cannot be shown to be the same bar.
    if (!m_pSpiralData || !other.m_pSpiralData || !(*m_pSpiralData == *other.m_pSpiralData)) return false;
    return EQUAL(getSpiralDiameter(nullptr), other.getSpiralDiameter(nullptr), GL_EPS);
  }

  if (orig && otherOrig) {
    if (orig->getNrOfAdds() != otherOrig->getNrOfAdds()) return false;
    if (orig->getNrOfAdds() > 0 && !additionsMatch(*orig, *otherOrig)) return false;
  }

  if (!isAStirrup() || !other.isAStirrup()) return true;
  if (m_SMType != other.m_SMType || m_SMLong != other.m_SMLong) return false;
  // The extents across the bars: long bars lie across the mesh's width.
  const KRV_CMeshParam* meshParam = KRV_CMeshParam::instance(database());
  const double tol = (m_SMLong == 1 ? meshParam->getTolEqCross() : meshParam->getTolEqLong()) / 100.0;
  return EQUAL(m_SMLength, other.m_SMLength, tol);
}

bool KRV_CBarMark::operator==(const KRV_CMeshPlaced& mesh) const
{
  // Without the companion application, or for a mesh of another drawing,
  // every stirrup mesh passes.
  const KRV_CAcMeshField* field = mesh.getMeshField();
  if (!getProtExt() || (field && field->database() != database())) return mesh.isAStirrup();
  if (!mesh.isAStirrup() || m_SMType != mesh.getNakedType()) return false;
  const KRV_CMeshParam* meshParam = KRV_CMeshParam::instance(database());
  const double tolLong = meshParam->getTolEqLong() / 100.0;
  const double tolCross = meshParam->getTolEqCross() / 100.0;
  const double length = getLengthInM(true, false, false);
  if (m_SMLong == 1)
    return EQUAL(length, mesh.getRealLength(), tolLong + GL_EPS) && m_SMLength >= mesh.getRealWidth() - tolCross - GL_EPS;
  return m_SMLength >= mesh.getRealLength() - tolCross - GL_EPS && EQUAL(length, mesh.getRealWidth(), tolCross + GL_EPS);
}

bool KRV_CBarMark::operator==(const KRV_CMeshBarBase& other) const { return other == *this; }

bool KRV_CBarMark::like(const KRV_CMeshPlaced& mesh, bool flag) const
{
  // Only a stirrup mesh can be alike, and only the companion says so.
  if (!mesh.isAStirrup()) return false;
  KRV_CBarMark2ARX* ext = getProtExt();
  return ext && ext->likeMeshPlaced(this, &mesh, flag) == 1;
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

  // Every view takes the bar of the other barmark's first view.
  KRV_VUVTransactionManager trans(database(), true);
  const KRV_CRcBMView* source = other.getNrOfViews() > 0 ? other.getViewNr(0) : nullptr;
  if (!source) return;
  for (int i = 0; i < getNrOfViews(); ++i) {
    KRV_CRcBMView* target = getViewNrNc(i);
    if (!target) continue;
    if (source->isA3DBar()) {
      AcGePolyline3d bar = source->get3DBarData();
      bar.transformBy(zeroRotation(*source));
      bar.transformBy(zeroRotation(*target).inverse());
      target->get3DBarDataNc() = bar;
      const AcGePoint3d start = bar.numFitPoints() > 0 ? bar.fitPointAt(0) : AcGePoint3d::kOrigin;
      target->initGeoVO(&start, nullptr, nullptr, nullptr);
      continue;
    }
    AcDbPolyline outline;
    checkStatus(krv_copyPoly(*source, outline), __LINE__);
    AcGeMatrix3d scaling;
    scaling.setToScaling(target->getNmCorrect() / source->getNmCorrect(), AcGePoint3d::kOrigin);
    checkStatus(outline.transformBy(scaling), __LINE__);
    AcDbPolyline placed;
    checkStatus(krv_moveIntoPoly(outline, *target, placed), __LINE__);
    target->assertWriteEnabled();
    checkStatus(krv_copyPoly(placed, *target), __LINE__);
  }
}

void KRV_CBarMark::copyShape2Poly(AcDbPolyline& out) const
{
  KRV_VUVTransactionManager trans(database());
  const KRV_CRcBMView* view = shapeView(*this);
  if (view) checkStatus(krv_copyPoly(*view, out), __LINE__);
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

void KRV_CBarMark::setTolerances4Compare(AcArray<double>& tol, bool equal) const
{
  const KRV_CRcParam* param = KRV_CRcParam::instance(database());
  double mid = GL_EPS;
  double end = GL_EPS;
  if (param) {
    mid = (equal ? param->getEqualMid() : param->getSimMid()) * 0.01 + GL_EPS;
    end = (equal ? param->getEqualEnd() : param->getSimEnd()) * 0.01 + GL_EPS;
  }
  if (getShape() == KRV_CNBEnums::kB1) end = mid;
  tol.setLogicalLength(0);
  const KRV_CRcBMView* view = getNrOfViews() > 0 ? getViewNr(0) : nullptr;
  if (!view) return;
  const int n = static_cast<int>(view->numVerts());
  for (int i = 0; i < n - 1; ++i) tol.append(mid);
  if (tol.length() > 0) {
    tol[0] = end;
    tol[tol.length() - 1] = end;
  }
  if (getShape() == KRV_CNBEnums::kE3 && !equal && tol.length() >= 2) tol[1] *= 3.0;
}


bool compare2DShapes(const KRV_CBarMark& a, const KRV_CBarMark& b, bool equal)
{
  KRV_VUVTransactionManager trans(a.database());
  const KRV_CRcBMView* va = shapeView(a);
  const KRV_CRcBMView* vb = shapeView(b);
  // Barmarks whose views cannot be opened have no shape to compare.
  if (!va || !vb) return false;
  AcDbPolyline p1;
  AcDbPolyline p2;
  checkStatus(krv_copyPoly(*va, p1), __LINE__);
  checkStatus(krv_copyPoly(*vb, p2), __LINE__);

  AcGePoint3d s1;
  AcGePoint3d s2;
  checkStatus(p1.getStartPoint(s1), __LINE__);
  checkStatus(p2.getStartPoint(s2), __LINE__);
  AcGeMatrix3d scaling;
  scaling.setToScaling(krv_getNM(s2, 1.0, &b) / krv_getNM(s1, 1.0, &a), AcGePoint3d::kOrigin);
  checkStatus(p1.transformBy(scaling), __LINE__);

  AcArray<double> tol;
  a.setTolerances4Compare(tol, equal);
  const AcArray<double>* tolerances = tol.length() > 0 ? &tol : nullptr;
  const bool mirrored = true;
  const bool forward = false;
  const int r = krv_comparePoly(p1, p2, nullptr, tolerances, &forward, &mirrored);
  if (r == 0) {
    const bool reversed = true;
    return krv_comparePoly(p1, p2, nullptr, tolerances, &reversed, &mirrored) == 1 &&
           a.barEndDef().equalInverse(b.barEndDef());
  }
  if (a.getShape() == KRV_CNBEnums::k67) {
    double bulge1 = 0.0;
    double bulge2 = 0.0;
    checkStatus(p1.getBulgeAt(0, bulge1), __LINE__);
    checkStatus(p2.getBulgeAt(0, bulge2), __LINE__);
    // Arcs turning the same way need the same bar ends, opposite ones the
    // mirrored ends.
    if (bulge1 * bulge2 > GL_EPS) return !(a.barEndDef() != b.barEndDef()) && r == 1;
    return a.barEndDef().equalOtherside(b.barEndDef()) && r == 1;
  }
  return !(a.barEndDef() != b.barEndDef()) && r == 1;
}

bool compare3DShapes(const KRV_CBarMark& a, const KRV_CBarMark& b, bool equal)
{
  KRV_VUVTransactionManager trans(a.database());
  const KRV_CRcBMView* va = a.getBMOrig();
  const KRV_CRcBMView* vb = b.getBMOrig();
  if (!va || !vb) return false;
  if (va->get3DBarData().numFitPoints() != vb->get3DBarData().numFitPoints()) return false;
  const AcGePolyline3d p1 = zeroed3DBar(*va);
  const AcGePolyline3d p2 = zeroed3DBar(*vb);
  AcArray<double> tol;
  a.setTolerances4Compare(tol, equal);
  return compare3DPoly(p1, p2, tol) == 1;
}

AcGeMatrix3d krv::reinf::zeroRotation(const KRV_CRcBMView& view)
{
  AcGeMatrix3d m[3];
  // Only the matrices are asked for; the view is not changed.
  const_cast<KRV_CRcBMView&>(view).rotate3DBarToZero(0, m);
  return m[2] * m[1] * m[0];
}
