/*
 * Finds handles below the database's seed that neither a stub nor a framing record uses, going
 * upwards from the last one given; a null handle means there is none.
 */
#include "db/dbplat.h"

#include "db/dbobjiter.h"
#include "db/dbsymtb.h"
#include "dbimpl.h"

#include <algorithm>

namespace plat {

AcDbHandle FreeHandles::next()
{
  if (mDb == nullptr)
    return AcDbHandle();
  if (!mGathered) {
    for (const AcDbObjectId& id : objectIds(mDb)) {
      AcDbHandle begin, end;
      blockFramingHandles(id, begin, end);
      for (const AcDbHandle& h : {begin, end, sequenceEndHandle(id)})
        if (!h.isNull())
          mFraming.push_back(h.value());
    }
    // The binary search below needs this order; the list is gathered once and serves all later
    // calls.
    std::sort(mFraming.begin(), mFraming.end());
    mGathered = true;
  }
  const db::StubStore& stubs = db::implOf(mDb).stubs;
  const Adesk::UInt64 seed = mDb->handseed().value();
  for (Adesk::UInt64 h = mLast + 1; h < seed; ++h) {
    if (stubs.find(h) != nullptr || std::binary_search(mFraming.begin(), mFraming.end(), h))
      continue;
    mLast = h;
    return AcDbHandle(h);
  }
  mLast = seed;
  return AcDbHandle();
}

}  // namespace plat
