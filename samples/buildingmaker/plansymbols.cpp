#include "building.h"

namespace building {

bool addPlanSymbols(Drawing&, const Bay&)
{
  return true;
}

}  // namespace building
