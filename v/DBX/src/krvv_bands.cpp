// What the gradient band and the cross-fall band share.
#include "krvv_bands.h"

#include "krv_setupaccess.h"
#include "krvnumeric.h"

#include "db/dbdatabase.h"
#include "db/dbpoly2d.h"
#include "db/dbtext.h"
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

CString heightText(double value) { return valueLabel(L"%.*f", value); }

CString valueLabel(const wchar_t* format, double value)
{
  return krv_numberLabel(format, linearPrecision(), value);
}

double textSizeInMm(const AcGiTextStyle& style, double textSizeMM, bool styleFromDraw)
{
  if (!styleFromDraw) return textSizeMM;
  const double scale = krv_getDwgScaleFromSetup(acdbHostApplicationServices()->workingDatabase());
  if (!(scale > 0.0)) return textSizeMM;
  // A style sized as model space sizes it from the text size mm holds that
  // size: converting it back would only add rounding, and a band drawn and
  // saved over and over would file a size a little smaller each time.
  if (style.textSize() == scale * textSizeMM / 1000.0) return textSizeMM;
  return style.textSize() / scale * 1000.0;
}

double textWidth(const AcGiTextStyle& style, const CString& text)
{
  return style.extents(text.GetString(), Adesk::kFalse, -1, Adesk::kFalse).x;
}

AcDbEntity* onLayer(AcDbEntity* entity, const wchar_t* layer)
{
  entity->setLayer(layer, true, false);
  return entity;
}

AcDbText* bandText(const AcGePoint3d& at, const CString& value, const AcGiTextStyle& style, double rotation,
                   const wchar_t* layer)
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  auto* text = new AcDbText(at, value.GetString(), db ? db->textstyle() : AcDbObjectId(), style.textSize(), rotation);
  if (style.xScale() > 0.0) text->setWidthFactor(style.xScale());
  onLayer(text, layer);
  return text;
}

AcDb2dPolyline* bandPolyline(const AcArray<AcGePoint3d>& vertices, const AcArray<double>* bulges, const wchar_t* layer)
{
  auto* pl = new AcDb2dPolyline(AcDb::k2dSimplePoly, vertices, 0.0, Adesk::kFalse, 0.0, 0.0, bulges);
  onLayer(pl, layer);
  return pl;
}

}  // namespace alv
}  // namespace krv
