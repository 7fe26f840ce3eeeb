// The reinforcement-area object, as the carpet area reads it.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_CReinfAreaObject.h"

// Gives the carpet side an area object whose steel setters fill the direction picked by dir(xsi),
// set its kind and switch it on, while getChangeStatus tells from the caller's stamp whether the
// cached list has changed.
ACRX_DXF_DEFINE_MEMBERS(KRV_CReinfAreaObject, KRV_CAreaObject, 31, 81, 0, KRV_REINF_AREA_OBJECT, KRV_OMBRIX_DBX)

KRV_CDocData<KRV_CRoreraRiduObjectCache> KRV_CReinfAreaObject::m_objCache{KRV_CRoreraRiduObjectCache()};

// ---- reinforcement-area object

KRV_CReinfAreaObject::KRV_CReinfAreaObject(const AcDbPolyline& outline, bool upperLayer)
    : KRV_CAreaObject(outline), m_upperLayer(upperLayer)
{
}

bool KRV_CReinfAreaObject::getChangeStatus(const CString& listName, std::vector<AcDbObjectId>& ids,
                                           unsigned long& stamp, AcDbDatabase* database)
{
  // Kept before getObjects is handed stamp, so the comparison uses the state the caller last saw.
  const unsigned long remembered = stamp;
  KRV_CRoreraRiduObjectCache& cache = m_objCache.get(database);
  ids = getObjects(desc(), listName, cache, stamp, database);
  return cache.hasChanged(remembered);
}

// Diameter, spacing and count keep their values; the kind alone tells which ones count.
void KRV_CReinfAreaObject::setReqAs(bool xsi, double requiredAs)
{
  assertWriteEnabled();
  dir(xsi).type = kRequiredAs;
  dir(xsi).requiredAs = requiredAs;
  dir(xsi).active = true;
}

void KRV_CReinfAreaObject::setDistDiam(bool xsi, double diameter, double spacing)
{
  assertWriteEnabled();
  dir(xsi).type = kDistDiam;
  dir(xsi).diameter = diameter;
  dir(xsi).spacing = spacing;
  dir(xsi).active = true;
}

void KRV_CReinfAreaObject::setDiamCount(bool xsi, double diameter, int count)
{
  assertWriteEnabled();
  dir(xsi).type = kDiamCount;
  dir(xsi).diameter = diameter;
  dir(xsi).count = count;
  dir(xsi).active = true;
}

// Can switch a direction off without losing its steel values, since kind and numbers are not
// touched.
void KRV_CReinfAreaObject::setFlags(bool xsi, bool active, bool anchorage, bool exclusive)
{
  assertWriteEnabled();
  dir(xsi).active = active;
  dir(xsi).anchorage = anchorage;
  dir(xsi).exclusive = exclusive;
}
