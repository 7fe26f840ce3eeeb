// The registered standards most query tests run against.
#include "QueryWorld.h"

namespace reinfstd_test {

QueryWorld buildQueryWorld()
{
  markStandard(L"{D1000000-0000-0000-0000-000000000001}", L"DIN 1045");
  markStandard(L"{D2000000-0000-0000-0000-000000000002}", L"EC2");
  setVersion(L"{D2000000-0000-0000-0000-000000000002}", 2);
  markStandard(L"{D3000000-0000-0000-0000-000000000003}", L"DIN 1045-1");
  return {serve(L"{D1000000-0000-0000-0000-000000000001}"), serve(L"{D2000000-0000-0000-0000-000000000002}")};
}

}  // namespace reinfstd_test
