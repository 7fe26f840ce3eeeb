#include "building.h"

namespace building {

bool addAnalysisModel(Drawing&, const Bay&)
{
  return true;
}

}  // namespace building
