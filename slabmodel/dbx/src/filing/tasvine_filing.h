#pragma once
// Filing helpers of the slab-model records: the version check, the reading
// that leaves the record version current again, a count read from a DWG
// record checked against what the record still holds, and the DXF groups of
// the group-by-group readers, each taken only when its kind is the field's.
#include "adesk.h"
#include "acadstrc.h"
#include "db/dbid.h"
#include "filer/resbuf.h"
#include "krv_basecheck.h"

#include <string>
#include <utility>

class AcDbDwgFiler;

namespace krv {
namespace tasvine {

// After a record's version was read: false for a record newer than
// `current` (its reader answers eMakeMeProxy); an older one gets the
// older-version notice.
bool acceptVersion(Adesk::Int64 version, Adesk::Int32 current);

// Reads a record through `read`, an exception reported once and answered
// with eMakeMeProxy; the element's record version is `current` again after
// every read, a refused one too.
template <typename Read>
Acad::ErrorStatus readKeepingVersion(bool& reported, Adesk::Int32& version, Adesk::Int32 current, Read&& read)
{
  const Acad::ErrorStatus es = krv::base::guardCritical(reported, Acad::eMakeMeProxy, std::forward<Read>(read));
  version = current;
  return es;
}

// Whether count entries of itemsEach filer items each fit into what is left
// of the record from the filer's position (which is kept). A negative count
// never fits; a filer that cannot tell what is left takes any other count.
bool countFits(AcDbDwgFiler* filer, Adesk::Int64 count, Adesk::Int64 itemsEach);

// The value of a DXF group; false, the field untouched, for a group of
// another kind.
bool dxfTake(const resbuf& rb, Adesk::Int32& value);
bool dxfTake(const resbuf& rb, double& value);
bool dxfTake(const resbuf& rb, std::wstring& value);
bool dxfTake(const resbuf& rb, AcDbObjectId& value);

}  // namespace tasvine
}  // namespace krv
