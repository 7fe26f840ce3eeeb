// The foot of a perpendicular through the host's line.
#include "krvb_perpfoot.h"

#include "krv_basecheck.h"

#include "db/dbline.h"

namespace {

constexpr const char* kSrcPerpFoot = "krvb_perpfoot";

}  // namespace

void krv_LotRX(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b, AcGePoint3d& foot)
{
  // Kept between calls, so both ends must be set anew before the query.
  static AcDbLine line;
  krv::base::statusCheck(line.setStartPoint(a), kSrcPerpFoot, __LINE__);
  krv::base::statusCheck(line.setEndPoint(b), kSrcPerpFoot, __LINE__);
  // The line counts as endless: for a (0,0), b (10,0) and p (15,3) the foot is (15,0).
  krv::base::statusCheck(line.getClosestPointTo(p, foot, Adesk::kTrue), kSrcPerpFoot, __LINE__);
}
