#include "krv_setupaccess.h"

#include "KRV_CMDIDataManager.h"
#include "KRV_CProtExt.h"
#include "krv_basecheck.h"
#include "krv_regkeys.h"
#include "krvibase_statics.h"
#include "krvtolerance.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbucs.h"

#include <cfloat>
#include <cmath>

namespace {

using krv::base::kGlEps;
const wchar_t kSetupKey[] = L"SOFTWARE\\Korvalis\\2014\\CAD\\20.1_x64\\TEKORAL\\Setup";

using krv::base::s_metersPerUnit;

AcDbDatabase* orWorking(AcDbDatabase* db) { return db ? db : acdbHostApplicationServices()->workingDatabase(); }

double readPositiveDefault(const wchar_t* name, double fallback)
{
  double value = -1.0;
  krv_readKey(value, name, kSetupKey, HKEY_CURRENT_USER);
  return value > kGlEps ? value : fallback;
}

}  // namespace

double krv_getScaleFacFromSetup(AcDbDatabase* db)
{
  db = orWorking(db);
  if (!db) return krv_getDefaultScaleFacToMeter();
  const AcDb::UnitsValue units = db->insunits();
  if (units != AcDb::kUnitsUndefined) {
    double conversion = 1.0;
    const Acad::ErrorStatus es = acdbGetUnitsConversion(units, AcDb::kUnitsMeters, conversion);
    if (es != Acad::eOk) {
      krv::base::statusCheck(es, krv::base::kSrcSetupObj, __LINE__);
      conversion = 1.0;
    }
    return 1.0 / conversion;
  }
  const double metersPerUnit = s_metersPerUnit.get();
  if (metersPerUnit >= 0.0) return metersPerUnit > 0.0 ? 1.0 / metersPerUnit : metersPerUnit;

  if (KRV_CSimpleDocLock2ARX* bridge = KRV_CProtExtBase::ms_pProtExt) {
    const double unitsPerMeter = bridge->drawingUnitsPerMeter();
    if (unitsPerMeter > kGlEps) {
      AcDb::UnitsValue derived = AcDb::kUnitsUndefined;
      if (krv::base::tolEqual(unitsPerMeter, 1.0, 0.001))
        derived = AcDb::kUnitsMeters;
      else if (krv::base::tolEqual(unitsPerMeter, 1000.0, 0.001))
        derived = AcDb::kUnitsMillimeters;
      else if (krv::base::tolEqual(unitsPerMeter, 100.0, 0.001))
        derived = AcDb::kUnitsCentimeters;
      krv::base::statusCheck(db->setInsunits(derived), krv::base::kSrcSetupObj, __LINE__);
      s_metersPerUnit.get() = 1.0 / unitsPerMeter;
      return unitsPerMeter;
    }
  }
  return krv_getDefaultScaleFacToMeter();
}

double krv_scaleFacFromMeter(double value, AcDbDatabase* db) { return value * std::fabs(krv_getScaleFacFromSetup(db)); }

double krv_scaleFacToMeter(double value, AcDbDatabase* db)
{
  const double dRes1 = std::fabs(krv_getScaleFacFromSetup(db));
  KRV_BASE_CHECK(dRes1 > DBL_EPSILON * .1, "dRes1 > DBL_EPSILON*.1", krv::base::kSrcSetupObj, __LINE__);
  return value / dRes1;
}

double krv_getDefaultModelScale() { return readPositiveDefault(L"ModelMstb", 50.0); }

double krv_getDefaultScaleFacToMeter() { return readPositiveDefault(L"ScaleFacToMeter", 1.0); }

void krv_setDefaultModelScale(double value) { krv_writeKey(value, L"ModelMstb", kSetupKey, HKEY_CURRENT_USER); }

void krv_setDefaultScaleFacToMeter(double value)
{
  s_metersPerUnit.get() = -1.0;
  krv_writeKey(value, L"ScaleFacToMeter", kSetupKey, HKEY_CURRENT_USER);
}
