/*
 * For DXF versions up to 19, writes only an object's AcDbObject fields and returns 1; otherwise
 * writes nothing and returns 0.
 */
#include "krvb_rcutils.h"

#include "krvb_filing.h"

#include "db/dbobject.h"
#include "filer/dxffiler.h"

namespace {
const char* const kSrcAvoid = "B/dbx/src/krvb_avoidr12";
}

int avoidR12DXFOUT(const AcDbObject* obj, AcDbDxfFiler* filer)
{
  AcDb::AcDbDwgVersion version = AcDb::kDHL_CURRENT;
  AcDb::MaintenanceReleaseVersion maintenance = AcDb::kMReleaseCurrent;
  krv::base::statusCheck(filer->dwgVersion(version, maintenance), kSrcAvoid, __LINE__);
  if (version > 19) return 0;
  // The qualified call bypasses virtual dispatch, so an override of dxfOutFields can call this
  // function without recursing.
  krv::base::statusCheck(obj->AcDbObject::dxfOutFields(filer), kSrcAvoid, __LINE__);
  return 1;
}
