#include "building.h"

namespace building {

bool addSlabAndCarpets(Drawing&, const Bay&)
{
  return true;
}

}  // namespace building
