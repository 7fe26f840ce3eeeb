// Registration of the classes the parts' tests use: the records of the
// sample structural system, then the modules' own start-up.
#include "PartsTestSupport.h"

#include "BrisvaneTestSupport.h"

#include "KRV_CCSysPar.h"
#include "ztbrec.h"
#include "ztbrec_old.h"

namespace partstest {

void PartsDbTest::registerParts()
{
  KRV_CObjZtbRecord::rxInit();
  krv::KRV_ZtbRecord::rxInit();
  KRV_CCSysPar::rxInit();
  yqxtest::startModules();
}

}  // namespace partstest
