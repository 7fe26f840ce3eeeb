// The texts of a view's label block and the small queries its drawing asks.
#include "KRV_CViewObject.h"

#include "KRV_CBarMark.h"
#include "KRV_CLayingBase.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CMeshParam.h"
#include "KRV_CRcCoupling.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "krvb_companion.h"
#include "krvb_decimal.h"
#include "krvb_lengthtext.h"
#include "krvb_rcutils.h"
#include "viewobjtdbx.h"
#include "viewobjtdbx_label.h"
#include "viewobjtdbx_label_texts.h"

#include "KRV_VUVTransactionManager.h"
#include "krvlabeltext.h"
#include "krvnumeric.h"
#include "krvtolerance.h"

#include "db/dbdatabase.h"

#include <algorithm>
#include <cmath>

namespace {

bool isOrigOrStage(KRV_CViewObject::ViewType type)
{
  return type == KRV_CViewObject::kOrig_BM || type == KRV_CViewObject::kSoC_BM;
}

// The barmark of a bending-shape view; null for every other view.
const KRV_CBarMark* bendingShapeBarMark(const KRV_CViewObject* view)
{
  return krv::reinf::isBendingShapeView(view) ? view->getBarMark() : nullptr;
}

// Whether the barmark's variable-length table can be opened.
bool hasStVar(const KRV_CBarMark& barMark)
{
  const AcDbObjectId& id = barMark.getStVarId();
  if (id.isNull()) return false;
  KRV_VUVTransactionManager trans(barMark.database());
  AcDbObject* table = nullptr;
  return trans.getObject(table, id, AcDb::kForRead, false, false) == Acad::eOk && table;
}

// Whether the material is the default steel grade (the companion's, else
// the mesh parameters').
bool isDefaultSteelGrade(const CString& material)
{
  if (KRV_CViewObject2ARX* ext = KRV_CViewObject::getProtExt()) {
    CString grade;
    ext->getDefaultSteelGrade(grade, 1);
    return material.Compare(grade) == 0;
  }
  return material.Compare(KRV_CMeshParam::instance(nullptr)->getSteelGrade(nullptr)) == 0;
}

}  // namespace

CString KRV_CViewObject::getStrDiam(double diameter, const KRV_CRcStyle* style) const
{
  if (KRV_CRcParam::instance(nullptr)->getBarNumberAsDiam()) return getBarNumber(diameter, style);
  // A whole diameter as "%d" writes it; one that has no place in a label
  // gives no text.
  if (std::fabs(diameter) < 2147483647.0 && krv::base::tolEqual(diameter, std::floor(diameter)))
    return krv::reinf::decimalText(static_cast<int>(diameter));
  return krv_labelText(L"%.8g", krv_round1(diameter, 0.1));
}

CString KRV_CViewObject::getStrDiamSign() const
{
  const KRV_CRcStyle* style = krv::reinf::labelStyle(this);
  if (!style) return CString();
  CString sign = style->getDiamSign();
  const int at = sign.Find(L'\u00f8');
  if (at < 0) return sign;
  // sign.Left(at) + "%%c" + sign.Mid(at + 1, 10), made in one text.
  CString text(sign.GetString(), at);
  text += L"%%c";
  const int rest = std::min(sign.GetLength() - at - 1, 10);
  if (rest > 0) text += CString(sign.GetString() + at + 1, rest);
  return text;
}

namespace {

// The material of a bending-shape view of `barMark`: the first coupler,
// thread or nut among its additions gives its own instead of the barmark's.
const CString& bendingShapeMaterial(const KRV_CViewObject& view, const KRV_CBarMark& barMark)
{
  for (int i = 0; i < view.getNrOfAdds(); ++i) {
    const KRV_CAdditions* addition = view.getAddNr(i);
    if (dynamic_cast<const KRV_CRcCoupling*>(addition) || dynamic_cast<const KRV_CRcThread*>(addition) ||
        dynamic_cast<const KRV_CRcNut*>(addition))
      return addition->getMaterial();
  }
  return barMark.getMaterial();
}

}  // namespace

// Layings answer with their own material.
CString KRV_CViewObject::getMaterial() const
{
  if (const KRV_CLayingBase* laying = KRV_CLayingBase::cast(this)) return laying->getMaterial();
  const KRV_CBarMark* barMark = bendingShapeBarMark(this);
  return barMark ? bendingShapeMaterial(*this, *barMark) : CString();
}

namespace {

// Set-of-bars views give their spacing, and a laying-line view of a single
// laying the length of its barmark after it.
CString layingDistText(const KRV_CLayingBase* laying, const AcGiCommonDraw* draw)
{
  const KRV_CRcSLView* line = laying->getRcSLView();
  const KRV_CRcStyle* style = krv::reinf::labelStyle(laying);
  CString text;
  if (!line || !style) return text;
  const KRV_CRcSoBView* setOfBars = KRV_CRcSoBView::cast(laying);
  if (setOfBars && !line->getAsSingleBarLay() && setOfBars->getDrawLinLayDist() == 1)
    text = style->getDistText() + krv_GetStr4Block(setOfBars->getMaxDistOfBars(1, 0) * 100.0, style, nullptr);
  const KRV_CBarMark* barMark = line->getBarMark();
  if (barMark && line->getDrawLenOfBM() && line->getNrOfChildren() == 1) {
    text += style->getTextAfterDiam();
    if (const KRV_CRcBMView* orig = barMark->getBMOrig()) text += orig->getStrDist(draw);
  }
  return text;
}

}  // namespace

// Laying views give their spacing texts, views of variable-length bars the
// running metres of their laying units, original and stage views the bar
// length with its unit and a steel grade other than the default.
CString KRV_CViewObject::getStrDist(const AcGiCommonDraw* draw) const
{
  CString scratch;
  return distText(draw, scratch);
}

const CString& KRV_CViewObject::distText(const AcGiCommonDraw* draw, CString& scratch) const
{
  return krv::reinf::LabelTexts::get(this, draw, krv::reinf::LabelTexts::kDist, scratch, [&]() -> CString {
    if (const KRV_CLayingBase* laying = KRV_CLayingBase::cast(this)) return layingDistText(laying, draw);
    const KRV_CBarMark* barMark = bendingShapeBarMark(this);
    if (barMark && isVEBar()) return static_cast<const KRV_CRcBMView*>(this)->getStrDist4VE();
    const KRV_CRcStyle* style = krv::reinf::labelStyle(this);
    if (!barMark || !style || !isOrigOrStage(m_ViewType)) return CString();

    const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
    const KRV_CNBEnums::ShapeForm shape = barMark->getShape();
    const bool straightOrHook = shape == 0 || shape == 2 || shape == 6;
    const double step = (straightOrHook ? param->getSumLenB1B3D1() : param->getSumLenRest()) / 100.0;
    CString unitText;
    const double length = krv::reinf::LabelTexts::barLength(this, draw, unitText, [&](CString& unit) {
      return barMark->getLengthInUnit(style, unit, draw, true, !param->getNewLengthRoundMode());
    });

    const CString& before = style->getTextBevorLen();
    const CString number = krvLenAsString(length, style->getUnit(), 0, 1, &step);
    if (number.IsEmpty()) return CString();
    const CString none;
    const CString* unit = style->getDisplayUnit() || hasStVar(*barMark) ? &unitText : &none;
    const CString& after = style->getTextAfterLen();

    const CString& material = bendingShapeMaterial(*this, *barMark);
    if (isDefaultSteelGrade(material)) return krv::reinf::joinedText({&before, &number, unit, &after});
    const CString blank(L" ");
    return krv::reinf::joinedText({&before, &number, unit, &after, &blank, &material});
  });
}


// Layings answer with their laying-line view's type, every other view with
// kUndefined (10).
KRV_CRcEnums::LayingType KRV_CViewObject::getLayingType() const
{
  if (const KRV_CLayingBase* laying = KRV_CLayingBase::cast(this)) return laying->getLayingType();
  return KRV_CRcEnums::kUndefined;
}

int KRV_CViewObject::isTextBlockNeeded(int index, const AcGiCommonDraw* draw) const
{
  if (index < 0 || index >= KRV_CTextBlockVecs::kNrOfTexts) return 0;
  return getTextBlockVecs(draw).getNeeded(index);
}
