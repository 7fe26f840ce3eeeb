#include "building.h"

namespace building {

bool addReinforcement(Drawing&, const Bay&)
{
  return true;
}

}  // namespace building
