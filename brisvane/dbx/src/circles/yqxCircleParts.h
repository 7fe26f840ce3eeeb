#pragma once
// What the circular reinforcement and the section circle share: the host
// circle they wrap, the section-circle record built from it, their record
// after the geometry curve's and their drawing.
#include "geomCurve.h"
#include "krv_blob.h"

#include "acadstrc.h"
#include "win/cstring.h"

class AcDbCircle;
class AcDbDwgFiler;
class AcGiWorldDraw;

namespace krv {
namespace yqx {

// A new host circle.
boost::shared_ptr<AcDbCurve> newCircle(const AcGePoint3d& centre, const AcGeVector3d& normal, double radius);
// The circle the geometry curve wraps, or null.
const AcDbCircle* wrappedCircle(const geom::KRV_GeomCurve& curve);

// The 36-byte record of a section circle: 102, 1, 1 for the kind
// "KreisQuerschnitt" (else 0), 0, minus the centre's x and y, the radius
// (negative for other kinds), 0, 0.
Blob sectionCircleRecord(const AcGePoint3d& centre, double radius, const CString& kind);

// The fields after the geometry curve's record: the data block, both
// construction stages and the end marker (read, not compared). Every filer
// call is checked, at the owner's source, and the first failure ends the
// filing.
Acad::ErrorStatus writeCircleFields(AcDbDwgFiler* filer, const Blob& record, Adesk::Int32 birth, Adesk::Int32 death,
                                    const char* source);
Acad::ErrorStatus readCircleFields(AcDbDwgFiler* filer, Blob& record, Adesk::Int32& birth, Adesk::Int32& death,
                                   const char* source);

// In hidden-line and shaded regenerations the disc of the entity with the
// material; false when the regeneration is another or no region results.
bool drawShadedDisc(AcGiWorldDraw* draw, const AcDbEntity& entity, const wchar_t* material);

}  // namespace yqx
}  // namespace krv
