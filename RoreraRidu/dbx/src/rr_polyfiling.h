#pragma once
// An embedded outline inside a record. In DWG the polyline files its own
// fields. In DXF its geometry is filed as a fixed run of groups (subclass,
// vertex count, flags, elevation, each vertex with its bulge, normal) so
// that the record's own groups after it are read by position and not taken
// for the polyline's.
#include "rr_filing.h"

#include "db/dbpline.h"

namespace krv {
namespace rr {

void dxfOutPolyline(AcDbDxfFiler* filer, const AcDbPolyline& polyline, const char* source);
// False when the run is damaged (the filer then holds the failure).
bool dxfInPolyline(DxfItems& items, AcDbPolyline& polyline, int line);

}  // namespace rr
}  // namespace krv
