// Real diameters and bar numbers of nominal diameters, cached per drawing.
#include "krvb_rcutils.h"

#include "KRV_CRcParam.h"
#include "KRV_CStliTab.h"
#include "krvb_companion.h"
#include "krvnumeric.h"

#include <cmath>
#include <map>

namespace {

// The steel list's entry of the nominal diameter, when the companion
// application fills the list; null otherwise or when the list lacks it.
const KRV_BarDiameterInfo* steelListEntry(double nominal)
{
  const KRV_CBarDiameterList& list = KRV_CStliTab::instance()->barDiameters();
  const int index = list.indexOf(nominal);
  return index >= 0 ? &list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

double getRealBarDiameter(double nominal)
{
  static KRV_CDocData<std::map<double, double>> cache{std::map<double, double>()};
  std::map<double, double>& values = cache.get();
  if (nominal < 0.0) {
    values.clear();
    return 0.0;
  }
  // Not a number would break the map's order; it is answered, not kept.
  const bool cacheable = !std::isnan(nominal);
  if (cacheable) {
    const auto it = values.find(nominal);
    if (it != values.end()) return it->second;
  }
  double real = nominal;
  if (krv::reinf::CompanionExtensions::meshField) {
    const KRV_BarDiameterInfo* entry = steelListEntry(nominal);
    CString name;
    if (entry) {
      real = entry->realDiameter;
      name = entry->name;
    } else {
      wchar_t buffer[64];
      name = krv_ftos(nominal, 0, 2, buffer, 64);
    }
    krvGetRcParamNc()->getSTLIinDWG().addDiameter(nominal, real, name);
  } else {
    real = krvGetRcParamNc()->getSTLIinDWG().getRealDiameter(nominal);
  }
  if (cacheable) values[nominal] = real;
  return real;
}

CString getBarNumber(double nominal, const KRV_CRcStyle* style)
{
  static KRV_CDocData<std::map<double, CString>> cache{std::map<double, CString>()};
  std::map<double, CString>& texts = cache.get();
  if (nominal < 0.0) {
    texts.clear();
    return CString();
  }
  const bool cacheable = !std::isnan(nominal);
  if (cacheable) {
    const auto it = texts.find(nominal);
    if (it != texts.end()) return it->second;
  }
  CString text;
  if (krv::reinf::CompanionExtensions::meshField) {
    const KRV_BarDiameterInfo* entry = steelListEntry(nominal);
    text = entry ? entry->name : krv_GetStr4Block(nominal, style, nullptr);
    CString recorded = text;  // the table may complete its copy; the answer stays
    krvGetRcParamNc()->getSTLIinDWG().addDiameter(nominal, 0.0, recorded);
  } else {
    text = krvGetRcParamNc()->getSTLIinDWG().getBarNumber(nominal);
  }
  if (cacheable) texts[nominal] = text;
  return text;
}
