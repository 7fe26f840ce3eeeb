#include "building.h"

namespace building {

bool addLoadsAndTendon(Drawing&, const Bay&)
{
  return true;
}

}  // namespace building
