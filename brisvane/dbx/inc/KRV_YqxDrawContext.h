#pragma once
// KRV_YqxDrawContext: what a cross-section entity takes from the drawing's
// current main frame for one draw or grip call: the size unit of its
// symbols and texts, the frame's normal, the frame's axes for symbols and
// whether the cross section may be edited. Defaults without a frame.
#include "brisvane_export.h"

#include "ge/gemat3d.h"
#include "ge/gevec3d.h"

class AcDbEntity;

struct KRV_BRISVANE_EXPORT KRV_YqxDrawContext {
  // Only the entity's database is used.
  explicit KRV_YqxDrawContext(const AcDbEntity* elem);

  double scale = 1.0;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  AcGeMatrix3d matrix;
  bool editable = false;
};
