#pragma once
#include "db/dbid.h"
#include "filer/dxffiler.h"
#include "filer/memorydxffiler.h"
#include "filer/resbuf.h"

#include <string>
#include <typeinfo>

// Reading groups of an object's own fields.
namespace plat::db::dxf {

// The next group of the object, or false at its end (or at its extended
// data); nothing is consumed then.
inline bool next(AcDbDxfFiler* filer, resbuf& rb)
{
  // The filer of reading a drawing, object after object: in one call.
  if (typeid(*filer) == typeid(plat::MemoryDxfFiler))
    return static_cast<plat::MemoryDxfFiler*>(filer)->readGroupOfObject(rb);
  if (filer->atEndOfObject() || filer->atExtendedData())
    return false;
  return filer->readResBuf(&rb) == Acad::eOk;
}

// Passes over the object's next groups of code where the filer does that
// in one step; elsewhere next hands them over one by one.
inline void passOver(AcDbDxfFiler* filer, int code)
{
  if (typeid(*filer) == typeid(plat::MemoryDxfFiler))
    static_cast<plat::MemoryDxfFiler*>(filer)->skipGroupsOf(code);
}

inline std::wstring text(const resbuf& rb)
{
  return rb.resval.rstring != nullptr ? std::wstring(rb.resval.rstring) : std::wstring();
}

inline AcDbObjectId id(const resbuf& rb)
{
  AcDbObjectId result;
  result.setFromOldId(rb.resval.rlname[0]);
  return result;
}

// The release of the DXF the filer reads; groups that came with a later
// release may be missing from a record.
inline AcDb::AcDbDwgVersion release(AcDbDxfFiler* filer)
{
  AcDb::AcDbDwgVersion version = AcDb::kDHL_CURRENT;
  AcDb::MaintenanceReleaseVersion maintenance = AcDb::kMReleaseCurrent;
  return filer->dxfVersion(version, maintenance) == Acad::eOk ? version : AcDb::kDHL_CURRENT;
}

// Whether the records of the filer may leave their subclass markers out
// (DXF of release 12 and before).
inline bool markersOptional(AcDbDxfFiler* filer)
{
  return release(filer) < AcDb::kDHL_1012;
}

// Consumes the subclass marker or reports its absence (52), unless the
// records of the filer need none.
inline Acad::ErrorStatus subclass(AcDbDxfFiler* filer, const ACHAR* name)
{
  if (filer->atSubclassData(name) || markersOptional(filer))
    return Acad::eOk;
  return filer->setError(Acad::eBadDxfSequence, L"\nError: expected subclass marker %s", name);
}

}  // namespace plat::db::dxf
