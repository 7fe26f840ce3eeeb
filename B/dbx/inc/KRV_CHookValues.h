#pragma once
// The hook description of older extract records: a hook type, a direction
// switch and a length for each end of the bar. Newer records describe bar
// ends with their own definitions, so these values are only ever read.
// Also the angle at a vertex of a bar polyline.
#include "tekoralb_export.h"

#include "acadstrc.h"
#include "adesk.h"

#include <cfloat>

class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbPolyline;

struct TEKORALB_EXPORT KRV_CHookValues {
  Adesk::Int32 m_HookTypeStart = 0;  // filed as Int16
  Adesk::Int32 m_HookTypeEnd = 0;    // filed as Int16
  Adesk::Boolean m_HookDirStart = 0;
  Adesk::Boolean m_HookDirEnd = 0;
  // -FLT_MAX: no length given.
  double m_HookLengthStart = -static_cast<double>(FLT_MAX);
  double m_HookLengthEnd = -static_cast<double>(FLT_MAX);

  // version: that of the enclosing extract record. Records before 700 hold
  // one length for both ends.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version);
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version);
};

// The angle at vertex `index`, in [0, 2 pi): from the direction back along
// the segment that ends at the vertex to the direction forward along the
// segment that starts there (tangents for arc segments), counter-clockwise
// about the polyline's normal. Below pi the polyline turns right, above pi
// left. pi at the first vertex, at the last vertex of an open polyline and
// for an index without a vertex.
TEKORALB_EXPORT double getAngleAtVertex(const AcDbPolyline& pline, int index);
