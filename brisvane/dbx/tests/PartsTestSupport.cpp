// Registration of the classes the parts' tests use.
#include "PartsTestSupport.h"

#include "KRV_YqxlineReinforcement.h"
#include "KRV_YqxpointReinforcement.h"
#include "KRV_YqxsectionNonEffective.h"

#include "KRV_CCSysPar.h"
#include "ztbrec.h"
#include "ztbrec_old.h"

namespace partstest {

void PartsDbTest::registerParts()
{
  KRV_CObjZtbRecord::rxInit();
  krv::KRV_ZtbRecord::rxInit();
  KRV_CCSysPar::rxInit();
  krv::geom::KRV_GeomCurve::rxInit();
  krv::geom::KRV_SegmentedCurve::rxInit();
  KRV_YqxmainFrame::rxInit();
  KRV_YqxlineReinforcement::rxInit();
  KRV_YqxpointReinforcement::rxInit();
  KRV_YqxsectionNonEffective::rxInit();
  acrxBuildClassHierarchy();
}

}  // namespace partstest
