// Load-type predicates and the reference codes of free loads.
#include "loadtypes.h"

namespace krv {
namespace elem {

namespace {
bool within(int value, int low, int high) { return value >= low && value <= high; }

int offsetOf(LoadDistribution distribution)
{
  switch (distribution) {
  case LD_LINE: return 10;
  case LD_AREA: return 20;
  case LD_VOLUME: return 30;
  default: return 0;
  }
}

bool isSpecific(int type) { return within(type, FreeLoadReference::FIRST, FreeLoadReference::LAST_SPECIFIC); }
}  // namespace

bool isLocal(int type)
{
  return within(type, 11, 13) || within(type, 21, 23) || within(type, 31, 33) || within(type, 37, 39) ||
         within(type, 41, 43) || within(type, 47, 49) || within(type, 51, 56) || within(type, 101, 108);
}

bool isMoment(int type) { return within(type, 20, 29) || within(type, 1004, 1006) || type == 1011; }

bool isProjected(int type) { return within(type, 17, 19); }

namespace FreeLoadReference {

int toZtbCode(Type type, LoadDistribution distribution)
{
  return (isSpecific(type) ? static_cast<int>(type) : static_cast<int>(ANY)) + offsetOf(distribution);
}

Type fromZtbCode(int code, LoadDistribution distribution)
{
  const int type = code - offsetOf(distribution);
  return isSpecific(type) ? static_cast<Type>(type) : ANY;
}

}  // namespace FreeLoadReference
}  // namespace elem
}  // namespace krv
