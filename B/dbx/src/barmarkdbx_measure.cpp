// The barmark's measurements: real diameter, shape and stirrup-mesh texts,
// bending-roll diameters, bar lengths in metres and in a display unit,
// spiral and ring lengths, leg lengths and the length addition in detail
// frames.
#include "KRV_CBarMark.h"

#include "KRV_CRcBMStVar.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcBending.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSpiralData.h"
#include "krvb_companion.h"
#include "KRV_CAcMeshField.h"
#include "krvb_lengthtext.h"
#include "krvb_lookups.h"
#include "krvb_meshgeom.h"
#include "barmarkdbx.h"
#include "krvb_rcutils.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvnumeric.h"

#include "ge/gearc3d.h"

#include <cmath>
#include <vector>

namespace {

bool isSpiral(KRV_CNBEnums::ShapeForm shape) { return shape == KRV_CNBEnums::kE1 || shape == KRV_CNBEnums::k77; }

// The rounding step of a bar length in metres: the step of B1, B3 and D1
// bars or the step of all other shapes (the parameters hold centimetres).
double lengthStep(const KRV_CRcParam* param, KRV_CNBEnums::ShapeForm shape)
{
  if (!param) return 0.0;
  const bool b1b3d1 = shape == KRV_CNBEnums::kB1 || shape == KRV_CNBEnums::kB3 || shape == KRV_CNBEnums::kD1;
  return (b1b3d1 ? param->getSumLenB1B3D1() : param->getSumLenRest()) / 100.0;
}

// Adds what the bar ends add to the bar, each end rounded to *step (a part
// length, rounded down when the drawing asks for it) when a step is given.
double addBarEndLengths(double length, const KRV_CBarEndDef& barEnds, const double* step)
{
  for (double add : barEnds.additionalBarLength()) {
    if (step) {
      specialRound(add, false, *step);
      add = krv_round1(add, *step);
    }
    length += add;
  }
  return length;
}

double roundTo(double value, const double* step) { return step ? krv_round1(value, *step) : value; }

// The bar's axis length from the view's outline ring: half the ring less
// one real diameter, in metres. The view is switched to its outline for the
// measurement; afterwards all its next-draw switches are cleared.
double axisLengthOf(const KRV_CRcBMView& orig, double realDiameter, bool noEnds)
{
  KRV_VUVTransactionManager trans(orig.database());
  KRV_CRcBMView* writable = orig.objectId().isNull()
                                ? nullptr
                                : krvGetObject<KRV_CRcBMView>(trans, orig.objectId(), AcDb::kForWrite);
  if (writable) writable->nextWdOutLine();
  const KRV_CRcBMView& view = writable ? *writable : orig;
  AcDbPolyline ring, unused, working;
  view.getOutLinePoly(ring, unused, false, working, noEnds);
  if (writable) writable->nextWdReset();
  double end = 0.0;
  double ringLength = 0.0;
  krv::base::statusCheck(ring.getEndParam(end), krv::reinf::kSrcBarMark, krv::reinf::kLineAxisRingEnd);
  krv::base::statusCheck(ring.getDistAtParam(end, ringLength), krv::reinf::kSrcBarMark,
                         krv::reinf::kLineAxisRingLength);
  return (ringLength * 0.5 - realDiameter / 1000.0) / view.getNmCorrect();
}

}  // namespace

double KRV_CBarMark::getRealDiameter() const { return isAStirrup() ? 0.0 : getRealBarDiameter(getDiameter()); }

KRV_CNBEnums::ShapeForm KRV_CBarMark::getShapeExactIsoNorm() const
{
  const KRV_CNBEnums::ShapeForm shape = getShape();
  const KRV_CRcParam* param = KRV_CRcParam::instance(database());
  if (!param || param->getNorm4Shape() != 1 || !param->getExactIsoNorm()) return shape;
  KRV_VUVTransactionManager trans(database());
  const KRV_CRcBMView* view = getBMOrig();
  if (!view || !view->getAdditionBendSym()) return shape;
  // Under the exact ISO norm a bar with a bending symbol is named by the
  // codes of bars with their own bending rolls.
  if (shape == KRV_CNBEnums::k11) return KRV_CNBEnums::k12;
  if (shape == KRV_CNBEnums::k12 || shape == KRV_CNBEnums::kX3D) return shape;
  return KRV_CNBEnums::k99;
}

CString KRV_CBarMark::getShapeAsStr() const { return krvGetShapeAsStr(getShapeExactIsoNorm()); }

const KRV_CMesh* KRV_CBarMark::getMesh() const
{
  if (!isAStirrup()) return nullptr;
  // The mesh of the first mesh field among the placed meshes under the
  // label.
  std::set<KRV_CAcMeshField*> fields;
  if (!getAllMeshFields(fields, -1))
    krv::base::raiseAssert("getAllMeshFields(setOfMeshFields)", krv::reinf::kSrcBarMark, krv::reinf::kLineMeshFields);
  return fields.empty() ? nullptr : &(*fields.begin())->getMesh();
}

CString KRV_CBarMark::getNakedType() const { return makeNakedSMType(m_SMType); }

CString KRV_CBarMark::getSMTypeNoNaked() const { return getNakedType() + (m_SMLong ? L"-B" : L"-BT"); }

int KRV_CBarMark::getNrOfHooks() const { return static_cast<int>(m_BarEndDef.numberOfHooks()); }

// ---- bending-roll diameters

double KRV_CBarMark::getDBR() const
{
  // The cache is filled by a query: the object is not changed otherwise.
  double& cached = const_cast<KRV_CBarMark*>(this)->m_BendingRadius;
  KRV_CViewObject2ARX* views = krv::reinf::CompanionExtensions::viewObject;
  if (cached < 0.0 && views) cached = views->getBendingRollDiameter(m_GeoData.getStDiam(), &m_Material, 0, 0);
  // A bending symbol on the original view gives the diameter as a multiple
  // of the bar diameter.
  KRV_VUVTransactionManager trans(database());
  const KRV_CRcBMView* view = getBMOrig();
  const KRV_CRcBending* symbol = view ? view->getAdditionBendSym() : nullptr;
  const double r = symbol ? getDiameter() * symbol->getFactor() / 2000.0 : cached;
  return r > 0.0 ? r : 0.0;
}

double KRV_CBarMark::getDBRHook() const
{
  double& cached = const_cast<KRV_CBarMark*>(this)->m_BendingRadiusHook;
  KRV_CViewObject2ARX* views = krv::reinf::CompanionExtensions::viewObject;
  if (cached < 0.0 && views) cached = views->getBendingRollDiameter(m_GeoData.getStDiam(), &m_Material, 1, 0);
  const KRV_CNBEnums::ShapeForm shape = getShape();
  if (shape == KRV_CNBEnums::kB1 || shape == KRV_CNBEnums::kB2 || shape == KRV_CNBEnums::k51) return getDBR();
  return cached;
}

void KRV_CBarMark::deleteBendingRadius() { m_BendingRadius = -FLT_MAX; }

void KRV_CBarMark::deleteBendingRadiusHook() { m_BendingRadiusHook = -FLT_MAX; }

// ---- lengths

double KRV_CBarMark::getVECPRMAddition() const
{
  if (m_VECPRMAddition >= 0.0) return m_VECPRMAddition;
  const KRV_CRcParam* param = KRV_CRcParam::instance(database());
  return param ? param->getCPRMAddition() : 0.0;
}

double KRV_CBarMark::getLengthInM(bool round, bool roundTotalOnly, bool noEnds) const
{
  if (isErased() || getNrOfViews() == 0) return 0.0;
  const double step = lengthStep(KRV_CRcParam::instance(database()), getShape());
  const double* q = round ? &step : nullptr;

  // Bars of varying length measure the table's mean length.
  if (const KRV_CRcBMStVar* table = getStVar()) return roundTo(table->calcMidLen(q), q);
  double length = 0.0;
  switch (getShape()) {
  case KRV_CNBEnums::kE1:
  case KRV_CNBEnums::k77:
    length = getTotalSpiralLength(q);
    break;
  case KRV_CNBEnums::kE3:
    length = getE3Length(q, noEnds);
    break;
  case KRV_CNBEnums::kX3D:
    length = get3DLength(q);
    break;
  default: {
    const KRV_CRcBMView* view = getBMOrig();
    if (!view) return 0.0;
    const KRV_CRcParam* param = KRV_CRcParam::instance(database());
    if (param && param->getUseAxisLength() != 0) {
      length = axisLengthOf(*view, getRealDiameter(), noEnds);
      break;
    }
    const double* parts = round && !roundTotalOnly ? &step : nullptr;
    length = m_DimData.calcSumLength(view, getShape(), getDBR(), getRealDiameter(), getDiameter(), parts, nullptr);
    if (!noEnds) length = addBarEndLengths(length, m_BarEndDef, parts);
    break;
  }
  }
  return roundTo(length, q);
}

double KRV_CBarMark::get3DLength(const double* step) const
{
  const KRV_CRcBMView* view = getViewNr(0);
  if (!view) return 0.0;
  double end = 0.0;
  double length = 0.0;
  krv::base::statusCheck(view->getEndParam(end), krv::reinf::kSrcBarMark, krv::reinf::kLine3DEnd);
  krv::base::statusCheck(view->getDistAtParam(end, length), krv::reinf::kSrcBarMark, krv::reinf::kLine3DLength);
  return roundTo(length / view->getNmCorrect(), step);
}

double KRV_CBarMark::getLengthInUnit(const KRV_CRcStyle* style, CString& unitText, const AcGiCommonDraw*, bool round,
                                     bool roundTotalOnly) const
{
  double length = getLengthInM(round, roundTotalOnly, false);
  if (!style) return length;
  krvGetLengthInUnit(style->getUnit(), length, unitText);
  // Bars of varying length show their mean length with the style's marker.
  if (getStVar()) {
    if (style->getDisplayUnit() != 0)
      unitText += style->getStVariMText();
    else
      unitText = style->getStVariMText();
  }
  return length;
}

double KRV_CBarMark::getSpiralDiameter(double* arcLength) const
{
  const KRV_CNBEnums::ShapeForm shape = getShape();
  if (!isSpiral(shape) && shape != KRV_CNBEnums::kE3) return 0.0;
  // The first arc of the original view gives the diameter and the arc
  // length (in drawing units).
  const KRV_CRcBMView* view = getBMOrig();
  if (!view) return 0.0;
  AcGeCircArc3d arc;
  krv::base::statusCheck(view->getArcSegAt(0, arc), krv::reinf::kSrcBarMark, krv::reinf::kLineSpiralArc);
  if (arcLength) *arcLength = arc.length(arc.paramOf(arc.startPoint()), arc.paramOf(arc.endPoint()));
  return 2.0 * arc.radius() / view->getNmCorrect();
}

double KRV_CBarMark::getE3Length(const double* step, bool noEnds) const
{
  // A ring whose view has four vertices is a closed circle with a lap;
  // other rings measure their arc.
  const KRV_CRcBMView* first = getViewNr(0);
  const unsigned int verts = first ? first->numVerts() : 0;
  double arc = 0.0;
  const double diameter = getSpiralDiameter(&arc);
  double length = verts == 4 ? diameter * M_PI + m_VELapLength : arc;
  if (!noEnds) length = addBarEndLengths(length, m_BarEndDef, step);
  return roundTo(length, step);
}

double KRV_CBarMark::getTotalSpiralLength(const double* step) const
{
  double diameter = getSpiralDiameter(nullptr);
  const KRV_CRcParam* param = KRV_CRcParam::instance(database());
  // The axis of the helix lies one bar diameter inside its outline.
  if (param && param->getUseAxisLength() != 0) diameter -= getDiameter() / 1000.0;
  double length = 0.0;
  if (m_pSpiralData) length = m_pSpiralData->calcSpiralLength(0.0, AcGeVector3d(0.0, 0.0, 1.0), diameter, 1.0);
  return roundTo(length, step);
}

double KRV_CBarMark::getLegLength(int leg, int flag, double* step) const
{
  // A distribution-bar view has one leg: its running metres.
  const KRV_CRcBMView* view = getBMOrig();
  double length = 0.0;
  if (view && !view->isVEBar())
    length = krvGetLegLength(*view, leg, flag);
  else if (view && leg == 0)
    length = m_VECurrentMeter;
  return roundTo(length, step);
}
