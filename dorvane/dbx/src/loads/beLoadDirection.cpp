// The direction of a load from its load-type code.
#include "beLoadDirection.h"
#include "beArea.h"
#include "beCurve.h"
#include "bePoint.h"

#include "doc.h"
#include "loadtypes.h"

namespace krv {
namespace be {

namespace {

// Turns a load-type code into a direction: frameFor supplies three axes and getLoadDirection picks
// one by the code. Local codes with an element use that element's axes, the rest those of the
// system. The result need not have unit length, and a code outside the table gives the zero
// vector.
struct Frame {
  AcGeVector3d x, y, z;
};

Frame frameFor(const krv::System& system, int loadType, const BEBase* element)
{
  Frame f;
  // A local code without an element falls through to the system's axes.
  if (krv::elem::isLocal(loadType) && element) {
    if (const auto* point = dynamic_cast<const KRV_BEPoint*>(element)) {
      f.x = point->getLocalX();
      f.y = point->getLocalY();
      f.z = point->getLocalZ();
    } else if (const auto* line = dynamic_cast<const KRV_BECurve*>(element)) {
      // The derivative at mid-length as it is, not of unit length.
      f.x = line->getFirstDerivAtNormalizedDist(0.5);
      f.z = line->normal();
      f.y = f.z.crossProduct(f.x).normal();
    } else if (const auto* area = dynamic_cast<const KRV_BEArea*>(element)) {
      f.x = area->localX();
      f.y = area->localY();
      f.z = area->normal();
    }
    return f;
  }
  system.getCoordinateSystem(f.x, f.y, f.z);
  return f;
}

}  // namespace

AcGeVector3d getLoadDirection(const krv::System& system, int loadType, const BEBase* element)
{
  const Frame f = frameFor(system, loadType, element);
  switch (loadType) {
    case 10:
      // The sign gives the sense and the number the axis: -3 gives -z and 2 gives y. The default
      // takes in 3 and every value not listed.
      switch (system.gravityDirection()) {
        case -3: return -f.z;
        case -2: return -f.y;
        case -1: return -f.x;
        case 1: return f.x;
        case 2: return f.y;
        default: return f.z;
      }
    case 11: case 14: case 21: case 24: case 27: case 31: case 34: case 37: case 41: case 44:
      return f.x;
    case 12: case 15: case 22: case 25: case 28: case 32: case 35: case 38: case 42: case 45:
      return f.y;
    case 13: case 16: case 23: case 26: case 29: case 33: case 36: case 39: case 43: case 46:
      return f.z;
    default:
      return AcGeVector3d::kIdentity;
  }
}

}  // namespace be
}  // namespace krv
