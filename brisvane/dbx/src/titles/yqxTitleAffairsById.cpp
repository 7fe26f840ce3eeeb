// The title registry's entries made from the objects themselves: each kind
// of object opened as its class, its title and number taken from it.
#include "KRV_YqxlineReinforcement.h"
#include "KRV_YqxpointReinforcement.h"
#include "KRV_YqxsectionNonEffective.h"
#include "KRV_YqxtitleAffairs.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"


namespace {

constexpr const char* kSource = "base/src/brisvane/dbx/BrisvaneTitleAffairs";

// Title and number of the object, false when it adds nothing.
bool titleOf(AcDbObject* object, int type, CString& title, int& number)
{
  switch (type) {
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
  case KRV_YqxtitleAffairs::kNonEffective:
    if (const auto* area = KRV_YqxsectionNonEffective::cast(object)) {
      area->getNonEffectiveTitle(title);
      return true;
    }
    return false;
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
