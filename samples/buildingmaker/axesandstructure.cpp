#include "building.h"

namespace building {

bool addAxesAndStructure(Drawing&, const Bay&)
{
  return true;
}

}  // namespace building
