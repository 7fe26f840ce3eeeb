// An embedded outline inside a DXF record.
#include "rr_polyfiling.h"

namespace krv {
namespace rr {

// Files an outline's geometry as a run of DXF groups and rebuilds it from them. Writer and reader
// share one fixed order: subclass, vertex count, closed flag, elevation, a point and a bulge per
// vertex, then the normal. The reader goes by position and not by group code, so a group added or
// moved on one side must be added or moved on the other.
void dxfOutPolyline(AcDbDxfFiler* filer, const AcDbPolyline& polyline, const char* source)
{
  check(filer->writeString(AcDb::kDxfSubclass, L"AcDbPolyline"), source, __LINE__);
  check(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(polyline.numVerts())), source, __LINE__);
  check(filer->writeInt16(AcDb::kDxfInt16, polyline.isClosed() ? 1 : 0), source, __LINE__);
  check(filer->writeDouble(AcDb::kDxfElevation, polyline.elevation()), source, __LINE__);
  for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
    AcGePoint2d point;
    double bulge = 0.0;
    check(polyline.getPointAt(i, point), source, __LINE__);
    check(polyline.getBulgeAt(i, bulge), source, __LINE__);
    check(filer->writePoint2d(AcDb::kDxfXCoord, point), source, __LINE__);
    check(filer->writeDouble(static_cast<AcDb::DxfCode>(42), bulge), source, __LINE__);
  }
  check(filer->writeVector3d(AcDb::kDxfNormalX, polyline.normal()), source, __LINE__);
}

bool dxfInPolyline(DxfItems& items, AcDbPolyline& polyline, int line)
{
  CString subclass;
  if (!items.text(subclass, line)) return false;
  const long count = items.int32(line);
  const bool closed = items.int16(line) != 0;
  const double elevation = items.real(line);
  if (count < 0) {
    items.filer()->setError(Acad::eDxfReadFailed, L"a negative vertex count");
    return false;
  }
  // Old vertices go only now, so a missing subclass or a negative count leaves the caller's
  // polyline untouched.
  polyline.reset(false, 0);
  // The count cannot promise more vertices than the record holds: the first
  // item past them fails the filer.
  for (long i = 0; i < count; ++i) {
    if (!items.next(line) || plat::resbufValueKind(items.item().restype) != plat::ResbufValueKind::Point) {
      // A failure the filer already holds is kept; the vertex message is set only when the item
      // was there but is no point.
      if (items.filer()->filerStatus() == Acad::eOk)
        items.filer()->setError(Acad::eDxfReadFailed, L"a vertex of the outline is missing");
      return false;
    }
    const AcGePoint2d point(items.item().resval.rpoint[0], items.item().resval.rpoint[1]);
    const double bulge = items.real(line);
    polyline.addVertexAt(polyline.numVerts(), point, bulge);
  }
  if (!items.next(line)) return false;
  const resbuf& normal = items.item();
  // A last item of another kind is still consumed, but the polyline keeps the normal it has.
  if (plat::resbufValueKind(normal.restype) == plat::ResbufValueKind::Point)
    polyline.setNormal(AcGeVector3d(normal.resval.rpoint[0], normal.resval.rpoint[1], normal.resval.rpoint[2]));
  polyline.setElevation(elevation);
  polyline.setClosed(closed);
  return items.filer()->filerStatus() == Acad::eOk;
}

}  // namespace rr
}  // namespace krv
