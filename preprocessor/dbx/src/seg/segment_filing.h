#pragma once
// The head and the end marker of one segment's record, shared by the two
// segment kinds, and the status check of the newer pre-processor records.
#include "SegmentedCurve.h"

#include "SmartAssert.h"
#include "filer/dwgfiler.h"
#include "krv_checkstatus.h"

#include <string>

// Files one call; a status other than eOk is reported and answered.
#define KRV_SEG_FILE(call)                                                                               \
  do {                                                                                                   \
    const Acad::ErrorStatus errorStatus = (call);                                                        \
    if (!::krv::arx::checkErrorStatusEqual(errorStatus, Acad::eOk, "errorStatus", __FILE__, __LINE__))   \
      return errorStatus;                                                                                \
  } while (0)

namespace krv {
namespace seg {
namespace detail {

constexpr Adesk::Int32 kSegmentHeaderVersion = 1;
constexpr Adesk::Int32 kSegmentVersion = 1;

// Header version, segment version, class id.
void writeHeader(AcDbDwgFiler& filer, const std::wstring& classId);
// eOk with the segment version read, eMakeMeProxy for a newer head or
// another kind's class id, the filer's status for a failing read.
Acad::ErrorStatus readHeader(AcDbDwgFiler& filer, const std::wstring& classId, Adesk::Int32& segmentVersion);

void writeTrailer(AcDbDwgFiler& filer, Adesk::Int32 magic);

template <class DerivedType>
Acad::ErrorStatus readTrailer(AcDbDwgFiler& filer)
{
  Adesk::Int32 magicno = 0;
  filer.readInt32(&magicno);
  if (magicno == DerivedType::kMagic) return Acad::eOk;
  KRV_ASSERT(magicno == DerivedType::kMagic)(magicno)(DerivedType::kMagic);
  return Acad::eMakeMeProxy;
}

// "Point3d(x, y, z)"
std::wostream& dumpPoint(std::wostream& out, const AcGePoint3d& p);

}  // namespace detail
}  // namespace seg
}  // namespace krv
