// Drawing units per paper millimetre and the plan's axes for the position symbols.
#include "krv_postools.h"

#include "gm_common.h"

#include "krv_setupaccess.h"

#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbucs.h"
#include "db/dbviewport.h"

#include <cmath>

using krv::gm::checkStatus;

namespace {

constexpr const char* kSrc = "gm/dbx/src/positoolsdbx";
// The relative limit takes over once the first value exceeds 100 in size. At 1000 the values may
// differ by about 2.2e-9.
constexpr double kAbsTol = 2.220446049250313e-10;
constexpr double kRelTol = 2.220446049250313e-12;

// A value of zero is compared by the absolute limit alone, since a relative one would shrink to
// nothing. Two equal infinities count as different.
bool nearEqual(double a, double b)
{
  if (!std::isfinite(a) || !std::isfinite(b)) return false;  // no tolerance holds for these
  const double d = std::fabs(a - b);
  return d <= kAbsTol || (a != 0.0 && b != 0.0 && d <= std::fabs(a) * kRelTol);
}

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

}  // namespace

// With a setup factor of 1000 and a setup scale of 50 the result is 1000 / 1000 * 50 = 50.
double getmmScale(AcDbDatabase* db, const AcDbObjectId& viewportId)
{
  double scale = krv_getDwgScaleFromSetup(db);
  if (!viewportId.isNull()) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, viewportId, AcDb::kForRead) == Acad::eOk && obj) {
      bool paper = false;
      if (AcDbViewport* vp = AcDbViewport::cast(obj)) {
        // Number 1 is the layout's own paper viewport, where one unit is taken as one millimetre.
        if (vp->number() == 1) {
          paper = true;
        } else {
          const double s = vp->customScale();
          // A custom scale near 1 or not above zero keeps the setup's scale, which also prevents a
          // division by zero. When db is the working database the factor cancels out: a custom
          // scale of 0.02 gives 50.
          if (!nearEqual(s, 1.0) && s > kAbsTol) scale = 1000.0 / (krv_getScaleFacFromSetup(workingDb()) * s);
        }
      }
      checkStatus(obj->close(), kSrc, __LINE__);
      if (paper) return 1.0;
    }
  }
  return krv_getScaleFacFromSetup(db) / 1000.0 * scale;
}

// If neither the viewport nor the drawing supplies axes, result keeps what the caller put in.
void getMatSetup(const AcDbObjectId& viewportId, const AcGeVector3d& normal, AcGeMatrix3d& result)
{
  if (!viewportId.isNull()) {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, viewportId, AcDb::kForRead) == Acad::eOk && obj) {
      if (AcDbViewport* vp = AcDbViewport::cast(obj)) {
        AcGePoint3d origin;
        AcGeVector3d x, y;
        checkStatus(vp->getUcs(origin, x, y), kSrc, __LINE__);
        result.setCoordSystem(origin, x, y, x.crossProduct(y));
      }
      checkStatus(obj->close(), kSrc, __LINE__);
    }
  }
  AcDbDatabase* db = workingDb();
  if (!db) return;
  // In a layout the viewport's axes stand; in model space those of the setup or the UCS replace
  // them.
  if (!db->tilemode() && !viewportId.isNull()) return;
  const AcGeVector3d z = krv_getSetupZDirFromSetup(db);
  if (nearEqual(normal.x, z.x) && nearEqual(normal.y, z.y) && nearEqual(normal.z, z.z)) {
    const double a = krv_getSetupAngFromSetup(db);
    // For an angle of 90 degrees and z = (0,0,1), x is (0,1,0) and y becomes (-1,0,0).
    AcGeVector3d x(std::cos(a), std::sin(a), 0.0);
    x.normalize();
    result.setCoordSystem(db->ucsorg(), x, z.crossProduct(x), z);
    return;
  }
  acdbUcsMatrix(result, db);
}
