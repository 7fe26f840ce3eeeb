/*
 * Small helpers for plane geometry, record versions and text styles, used by the standard
 * entities. Plane work runs through one chain: unitNormal feeds planeAxes, and planeAxes feeds
 * both directionInPlane and angleInPlane, so an angle turned into a direction and back stays the
 * same up to a full turn. The text-style lookups peek at the records and answer an empty name or a
 * null id when nothing fits.
 */
#include "stdenthelp.h"

#include "db/dbdatabase.h"
#include "db/dbsymtb.h"
#include "objectstate.h"

#include <algorithm>
#include <cmath>

namespace plat::db::stdent {

Acad::ErrorStatus readVersion(AcDbDwgFiler* filer, Adesk::Int16 known)
{
  Adesk::Int16 version = 0;
  Acad::ErrorStatus es = filer->readInt16(&version);
  if (es != Acad::eOk)
    return es;
  // Versions count from 1, so zero and negative numbers are refused like later ones: with known 2,
  // just 1 and 2 pass.
  if (version > known || version < 1)
    return Acad::eMakeMeProxy;
  return Acad::eOk;
}

AcGeVector3d unitNormal(const AcGeVector3d& normal)
{
  const double len = normal.length();
  return len > 0.0 ? normal / len : AcGeVector3d::kZAxis;
}

bool unitFromFile(const AcGeVector3d& v, AcGeVector3d& unit)
{
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
    return false;
  const double largest = std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
  if (!(largest > 0.0))
    return false;
  // The largest component is now 1 in size, so the squares summed by length() cannot overflow;
  // those of 1e308 would.
  const AcGeVector3d scaled = v / largest;
  unit = scaled / scaled.length();
  return unit.isUnitLength();
}

void planeAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis)
{
  const AcGeVector3d n = unitNormal(normal);
  plat::arbitraryXAxis(n, xAxis);
  // This order of the product makes x, y and n right-handed, so angles grow counterclockwise seen
  // from the tip of n.
  yAxis = n.crossProduct(xAxis);
}

AcGeVector3d directionInPlane(const AcGeVector3d& normal, double rotation)
{
  AcGeVector3d x, y;
  planeAxes(normal, x, y);
  return x * std::cos(rotation) + y * std::sin(rotation);
}

double angleInPlane(const AcGeVector3d& normal, const AcGeVector3d& direction)
{
  AcGeVector3d x, y;
  planeAxes(normal, x, y);
  // The direction need not be unit: its length scales both products alike. atan2 answers from -pi
  // to pi, so -pi/2 becomes 3pi/2 below.
  double a = std::atan2(direction.dotProduct(y), direction.dotProduct(x));
  if (a < 0.0)
    a += 2.0 * M_PI;
  return a;
}

std::wstring textStyleName(AcDbObjectId styleId)
{
  const auto* record = AcDbTextStyleTableRecord::cast(peek(styleId));
  const ACHAR* name = record != nullptr ? record->getName() : nullptr;
  return name != nullptr ? std::wstring(name) : std::wstring();
}

AcDbObjectId textStyleNamed(AcDbDatabase* db, const std::wstring& name)
{
  AcDbObjectId id;
  if (db == nullptr || name.empty())
    return id;
  const auto* table = AcDbSymbolTable::cast(peek(db->textStyleTableId()));
  if (table != nullptr)
    table->getAt(name.c_str(), id);
  return id;
}

AcGiTextStyle giTextStyle(AcDbObjectId styleId, double height, double widthFactor, double oblique)
{
  AcGiTextStyle style;
  if (!styleId.isNull())
    fromAcDbTextStyle(style, styleId);  // a style that cannot be read leaves the defaults
  // Set after the record is loaded, so that the text's own values replace those of the record.
  style.setTextSize(height);
  style.setXScale(widthFactor);
  style.setObliquingAngle(oblique);
  return style;
}

}  // namespace plat::db::stdent
