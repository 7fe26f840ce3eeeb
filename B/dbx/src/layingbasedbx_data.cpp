// What a laying view takes from its barmark or, without one, from its
// laying-line view, and the counts of the bars the view stands for.
#include "KRV_CLayingBase.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CSoCList.h"
#include "KRV_CSpiralData.h"
#include "krvb_drawnlinks.h"
#include "krvb_rcutils.h"
#include "krv_walkguard.h"
#include "rc_vwsobdbx.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CSScale.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "db/dbucs.h"
#include "ge/geassign.h"

namespace {

constexpr const char* kSrcLayingData = "B/dbx/src/layingbasedbx_data";

// The multiplier of the multiplier area at a point of the view's drawing.
int areaMultiplier(const AcGePoint3d& world, const AcDbEntity* view)
{
  AcGePoint3d user;
  // The last argument says that the value is a point and not a direction, so the origin of the
  // user coordinate system counts. The scaling follows on the converted point, which is then the
  // one tested.
  acdbWcs2Ucs(asDblArray(world), asDblArray(user), false);
  user.transformBy(KRV_CDrawScaler::getScaleMatrix());
  return PvmuChkEnt(asDblArray(user), view);
}

}  // namespace

// The barmark goes first, the laying-line view is asked only without one, and 0.0 means that
// neither exists. Label, added text, material and real diameter keep the same order.
double KRV_CLayingBase::getDiameter() const
{
  if (const KRV_CBarMark* barMark = getBarMark()) return barMark->getDiameter();
  const KRV_CRcSLView* line = getRcSLView();
  return line ? line->getDiameterNV() : 0.0;
}

const CString& KRV_CLayingBase::getLabel() const
{
  // Static because the method returns a reference: a local empty string would be gone when the
  // caller reads it.
  static const CString none;
  if (const KRV_CBarMark* barMark = getBarMark()) return barMark->getLabel();
  const KRV_CRcSLView* line = getRcSLView();
  return line ? line->getLabel() : none;
}

CString KRV_CLayingBase::getAddLabelText() const
{
  if (const KRV_CBarMark* barMark = getBarMark()) return barMark->getAddLabelText();
  const KRV_CRcSLView* line = getRcSLView();
  return line ? line->getAddLabelText() : CString();
}

const CString& KRV_CLayingBase::getMaterial() const
{
  static const CString none;
  if (const KRV_CBarMark* barMark = getBarMark()) return barMark->getMaterial();
  const KRV_CRcSLView* line = getRcSLView();
  return line ? line->getMaterialNV() : none;
}

double KRV_CLayingBase::getRealDiameter() const
{
  if (const KRV_CBarMark* barMark = getBarMark()) return barMark->getRealDiameter();
  const KRV_CRcSLView* line = getRcSLView();
  // The line view has no real diameter to ask for here, so it is worked out from its nominal one.
  return line ? getRealBarDiameter(line->getDiameterNV()) : 0.0;
}

// Only the barmark knows a shape; the laying-line view is not asked, and a fixed value stands for
// "no barmark".
KRV_CNBEnums::ShapeForm KRV_CLayingBase::getShape() const
{
  const KRV_CBarMark* barMark = getBarMark();
  return barMark ? barMark->getShape() : KRV_CNBEnums::ShapeForm(10);
}

CString KRV_CLayingBase::getShapeAsStr() const
{
  const KRV_CBarMark* barMark = getBarMark();
  return barMark ? barMark->getShapeAsStr() : CString(L"-");
}

KRV_CRcEnums::LayingType KRV_CLayingBase::getLayingType() const
{
  // The type comes from the laying-line view alone, even when there is a barmark. Without the line
  // it is kUndefined, so isLinearLaying then answers false.
  const KRV_CRcSLView* line = getRcSLView();
  return line ? line->getLayingType() : KRV_CRcEnums::kUndefined;
}

Adesk::Boolean KRV_CLayingBase::isLinearLaying() const
{
  switch (getLayingType()) {
    case KRV_CRcEnums::kLT_BV1:
    case KRV_CRcEnums::kLT_BV2:
    case KRV_CRcEnums::kLT_Harp:
    case KRV_CRcEnums::kCutLin:
      return Adesk::kTrue;
    default:
      return Adesk::kFalse;
  }
}

KRV_CSpiralData* KRV_CLayingBase::getSpiralDataNc()
{
  const KRV_CSpiralData* data = getSpiralData();
  if (!data) return nullptr;
  const KRV_CBarMark* owner = getBarMark();
  // Without a barmark the laying uses the drawing's own spiral data.
  if (!owner) return KRV_CBarMark::getStaticSpiralData();
  KRV_VUVTransactionManager trans(database());
  AcDbObject* object = nullptr;
  // The barmark from getBarMark is const, so it is opened again by its id for write. The
  // const_cast below rests on this: the data belongs to an object that is open for writing.
  if (trans.getObject(object, owner->objectId(), AcDb::kForWrite, false, false) != Acad::eOk || !object)
    return nullptr;
  KRV_CBarMark* barMark = KRV_CBarMark::cast(object);
  if (!barMark) return nullptr;
  // Must come before the caller changes the data, so that the database records the object's state
  // for undo and marks it as modified.
  barMark->assertWriteEnabled();
  return const_cast<KRV_CSpiralData*>(barMark->getSpiralData());
}

int KRV_CLayingBase::getMulti() const
{
  // The view's own insertion point is only the start value; with a laying line, the first child's
  // insertion point decides which multiplier area applies.
  AcGePoint3d at = m_ptInsert;
  if (const KRV_CRcSLView* line = getRcSLView()) {
    if (const KRV_CRcSoBView* first = line->getChildNrView(0))
      at = first->getPtInsert();
    else
      krv::base::raiseAssert("pRcSoBView", kSrcLayingData, __LINE__);
  }
  return areaMultiplier(at, this);
}

// Adds up the bars of the children and then applies this view's own factors. A set with 4 plain
// children counts 4; with an area multiplier of 2 and a stage multiplier of 3 it gives 4 * 2 * 3 =
// 24. A line with multiplier 2 over that set gives 48 when both switches are on.
double KRV_CLayingBase::getRealNumberOfBars(int withAreaAndStage, int withLayingMultiplier, const CString&,
                                            int) const
{
  // A view the count is in already (a cycle of links) counts no bar more.
  static const char kWalk = 0;
  const krv::base::WalkGuard walk(&kWalk, this);
  if (!walk.entered()) return 0.0;
  const KRV_CRcSLView* asLine = KRV_CRcSLView::cast(this);
  const KRV_CRcSoBView* asSetOfBars = KRV_CRcSoBView::cast(this);
  const KRV_CRcEnums::LayingType type = getLayingType();
  double n = 0.0;
  if (asLine && type == KRV_CRcEnums::kLT_Spiral) {
    n = 0.0;
  } else if (asSetOfBars && (type == KRV_CRcEnums::kLT_S1 || type == KRV_CRcEnums::kLT_BV3) &&
             !asSetOfBars->getDrawBaseLine()) {
    n = 0.0;
  } else if (asSetOfBars && type == KRV_CRcEnums::kLT_BV3) {
    n = asSetOfBars->getNrOfChildren4CPRM(nullptr);
  } else {
    for (const AcDbObjectId& id : m_ChildIdList) {
      // The children are looked up as the draw going on keeps them.
      const AcDbObject* object = id.isNull() ? nullptr : krv::reinf::DrawnLinks::object(id, true, [this, &id]() {
        KRV_VUVTransactionManager trans(database());
        AcDbObject* found = nullptr;
        return trans.getObject(found, id, AcDb::kForRead, true, false) == Acad::eOk ? found : nullptr;
      });
      if (!object || object->isAProxy()) {
        // A null slot, a child that cannot be opened and a proxy each count as one bar, as does a
        // child that is no laying view.
        n += 1.0;
        continue;
      }
      if (const KRV_CRcSLView* lineChild = KRV_CRcSLView::cast(object)) {
        // A line child that draws no text block adds nothing, not even one bar.
        if (!lineChild->getDrawTextBlock()) continue;
      }
      if (const KRV_CLayingBase* child = KRV_CLayingBase::cast(object))
        n += child->getRealNumberOfBars(withAreaAndStage, withLayingMultiplier, CString(), 0);
      else
        n += 1.0;
    }
  }
  if (asLine && n != 0.0 && withLayingMultiplier) n *= asLine->getMultiplier();
  // Only a set applies area and stage, at its own insertion point; a line gets them through its
  // children, so they are not applied twice. A count of zero skips the lookups.
  if (asSetOfBars && withAreaAndStage && n != 0.0) {
    n *= areaMultiplier(m_ptInsert, this);
    const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
    if (const KRV_CSoCList* stages = param ? param->getSoCList() : nullptr) n *= stages->getMultiplier(getSoCId());
  }
  return n;
}

Adesk::Boolean KRV_CLayingBase::isToDelete() const
{
  if (isErased()) return Adesk::kFalse;
  const KRV_CRcSoBView* asSetOfBars = KRV_CRcSoBView::cast(this);
  const KRV_CRcEnums::LayingType type = getLayingType();
  // Without child slots a view is due for deletion, except a kLT_BV3 set, whose bars are not
  // counted from this list.
  if (m_ChildIdList.isEmpty()) return asSetOfBars && type == KRV_CRcEnums::kLT_BV3 ? Adesk::kFalse : Adesk::kTrue;
  if (!asSetOfBars || !isLinearLaying()) return Adesk::kFalse;
  // A linear set goes only when all its slots are null: two null slots give true, one null and one
  // valid id give false.
  for (const AcDbObjectId& id : m_ChildIdList)
    if (!id.isNull()) return Adesk::kFalse;
  return Adesk::kTrue;
}

// Passes the call down the tree, where each view entered checks the update switch again before
// going on.
void KRV_CLayingBase::upDateArrowToBM() const
{
  static const char kWalk = 0;
  const krv::base::WalkGuard walk(&kWalk, this);
  if (!walk.entered()) return;
  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
  if (!param || param->getArrowUpdate() == 0) return;
  // A set of bars passes the update on to no child, a laying line only
  // when it has a single child slot.
  if (KRV_CRcSoBView::cast(this)) return;
  if (KRV_CRcSLView::cast(this) && m_ChildIdList.length() > 1) return;
  KRV_VUVTransactionManager trans(database());
  for (const AcDbObjectId& id : m_ChildIdList) {
    // The first null slot ends the loop, while a child that cannot be opened is only passed over:
    // with A, null, B just A is reached.
    if (id.isNull()) break;
    AcDbObject* object = nullptr;
    if (trans.getObject(object, id, AcDb::kForRead, false, false) != Acad::eOk || !object || object->isAProxy())
      continue;
    if (const KRV_CLayingBase* child = KRV_CLayingBase::cast(object)) child->upDateArrowToBM();
  }
}
