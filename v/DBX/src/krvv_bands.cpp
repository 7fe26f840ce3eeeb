// What the gradient band and the cross-fall band share.
#include "krvv_bands.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"

#include <cmath>

namespace krv {
namespace alv {

bool nearValue(double value, double other)
{
  const double d = std::fabs(value - other);
  return d <= kBandTol || (value != 0.0 && d <= std::fabs(value) * kBandTol * 0.01);
}

int linearPrecision()
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  return db ? db->luprec() : 4;
}

CString stationText(double station)
{
  CString text;
  krvv_station_real2cstr(station, text);
  return text;
}

CString heightText(double value)
{
  CString text;
  text.Format(L"%.*f", linearPrecision(), value);
  return text;
}

double textWidth(const AcGiTextStyle& style, const CString& text)
{
  return style.extents(text.GetString(), Adesk::kFalse, -1, Adesk::kFalse).x;
}

}  // namespace alv
}  // namespace krv
