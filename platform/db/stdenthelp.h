#pragma once
// Helpers shared by the standard text, hatch, region and spline entities
// (private to db).
#include "db/dbid.h"
#include "filer/dwgfiler.h"
#include "ge/gegbl.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "gi/gitextstyle.h"

#include <string>

class AcDbDatabase;

namespace plat::db::stdent {

// The class version leading each standard entity's DWG fields. A record of
// a later version than the reader knows is refused with eMakeMeProxy, so
// the drawing keeps it unchanged as a proxy.
Acad::ErrorStatus readVersion(AcDbDwgFiler* filer, Adesk::Int16 known);

// The unit x and y axes of the plane of a normal (arbitrary-axis rule); a
// zero normal gives the world axes.
void planeAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis);

// The direction of angle `rotation` in the plane of the normal, measured
// from the plane's x axis; and the angle of a direction in that plane.
AcGeVector3d directionInPlane(const AcGeVector3d& normal, double rotation);
double angleInPlane(const AcGeVector3d& normal, const AcGeVector3d& direction);

// Name of a text style record, empty for none; the record of that name in
// the text-style table of db, null when there is none.
std::wstring textStyleName(AcDbObjectId styleId);
AcDbObjectId textStyleNamed(AcDbDatabase* db, const std::wstring& name);

// The drawing style of a text: the record's font files and flags, with the
// text's own size, width factor and obliquing angle.
AcGiTextStyle giTextStyle(AcDbObjectId styleId, double height, double widthFactor, double oblique);

// A normal made unit; the z axis for a zero vector.
AcGeVector3d unitNormal(const AcGeVector3d& normal);

// A normal or direction read from a file made unit, into `unit`: false for
// one with a component that is not finite or with no length, which no
// entity can take. A vector of huge components (1e308) is scaled by its
// largest one first, so that it is made unit as any other.
bool unitFromFile(const AcGeVector3d& v, AcGeVector3d& unit);

}  // namespace plat::db::stdent
