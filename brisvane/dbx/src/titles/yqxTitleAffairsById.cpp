// The title registry's entries made from the objects themselves: each kind
// of object opened as its class, its title and number taken from it.
#include "KRV_YqxcircularReinforcement.h"
#include "KRV_YqxlineReinforcement.h"
#include "KRV_YqxpointReinforcement.h"
#include "KRV_YqxsectionNonEffective.h"
#include "KRV_YqxsectionPanel.h"
#include "KRV_YqxsectionWeld.h"
#include "KRV_YqxshearCut.h"
#include "KRV_YqxstressPoint.h"
#include "KRV_YqxtitleAffairs.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"


namespace {

constexpr const char* kSource = "base/src/brisvane/dbx/BrisvaneTitleAffairs";

// The title of an object of the class that carries no number.
template <class T>
bool titleOnly(AcDbObject* object, void (T::*getTitle)(CString&) const, CString& title)
{
  const T* typed = T::cast(object);
  if (!typed) return false;
  (typed->*getTitle)(title);
  return true;
}

// Title and number of the object, false when it adds nothing.
bool titleOf(AcDbObject* object, int type, CString& title, int& number)
{
  switch (type) {
  case KRV_YqxtitleAffairs::kStressPoint:
    // A generated stress point is the program's, not the user's.
    if (const auto* point = KRV_YqxstressPoint::cast(object); point && !point->getIsItGenerated()) {
      point->getStresssPointTitle(title);
      return true;
    }
    return false;
  case KRV_YqxtitleAffairs::kCircularReinforcement:
    if (const auto* circle = KRV_YqxcircularReinforcement::cast(object)) {
      title.Empty();
      number = circle->getSubElemIndex();
      return true;
    }
    return false;
  case KRV_YqxtitleAffairs::kPointReinforcement:
    if (const auto* point = KRV_YqxpointReinforcement::cast(object)) {
      point->getPointReinforcementTitle(title);
      number = point->getSubElemIndex();
      return true;
    }
    return false;
  case KRV_YqxtitleAffairs::kLineReinforcement:
    if (const auto* line = KRV_YqxlineReinforcement::cast(object)) {
      line->getLineReinforcementTitle(title);
      number = line->getSubElemIndex();
      return true;
    }
    return false;
  case KRV_YqxtitleAffairs::kSectionPanel:
    return titleOnly(object, &KRV_YqxsectionPanel::getSectionPanelTitle, title);
  case KRV_YqxtitleAffairs::kSectionWeld:
    return titleOnly(object, &KRV_YqxsectionWeld::getSectionWeldTitle, title);
  case KRV_YqxtitleAffairs::kNonEffective:
    return titleOnly(object, &KRV_YqxsectionNonEffective::getNonEffectiveTitle, title);
  case KRV_YqxtitleAffairs::kShearCut:
    return titleOnly(object, &KRV_YqxshearCut::getShearCutTitle, title);
  default:
    return false;
  }
}

}  // namespace

bool KRV_YqxtitleAffairs::addElemByID(AcDbObjectId id, int type, const CString& typeName)
{
  KRV_VUVTransactionManager transaction;
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus es = transaction.getObject(object, id, AcDb::kForRead, false, false);
  krv::base::statusCheck(es, kSource, __LINE__);
  if (es != Acad::eOk || !object) return false;
  CString title;
  int number = -1;
  if (titleOf(object, type, title, number)) addElem(id, 0, title, number, typeName);
  return false;
}
