// Readable texts: whether a text reads upside down or from the back, and
// the angle turned by pi that keeps it readable.
#include "krvdrawhelpers.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_setupaccess.h"
#include "krvnumeric.h"
#include "krvpolyline.h"
#include "krvtolerance.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbviewport.h"
#include "gi/gidraw.h"
#include "gi/giviewport.h"

#include <cmath>
#include <cstring>

using krv::base::kSrcLibDbx;
using krv::base::raiseAssert;
using krv::base::statusCheck;

namespace {

// From just above pi/2 up to and including just above 3pi/2.
bool readsUpsideDown(double angle)
{
  // The range is exactly pi wide, open below and closed above, so a turn by pi leads out of it. An
  // angle of 91 degrees still reads well, 92 does not; 271 degrees is upside down and turns to 91.
  return angle > 1.5894417122103477 && angle <= 4.731034365800141;
}

const AcGiViewportDraw* asViewportDraw(const AcGiCommonDraw* draw)
{
  return draw && draw->isKindOf(AcGiViewportDraw::desc()) ? static_cast<const AcGiViewportDraw*>(draw) : nullptr;
}

// Null when the object is not a viewport, which callers must handle. The pointer comes from trans,
// so use it only while trans lives.
AcDbViewport* openViewport(KRV_VUVTransactionManager& trans, const AcDbObjectId& id, int statusLine)
{
  AcDbObject* obj = nullptr;
  statusCheck(trans.getObject(obj, id, AcDb::kForRead, false, false), kSrcLibDbx, statusLine);
  return AcDbViewport::cast(obj);
}

// The X axis of the setup system: the arbitrary axis of z turned by angle
// about z. The last one is kept, by z and angle compared bit for bit, for a
// unit z (whose arbitrary axis always exists): every text of a drawing asks
// for the same.
AcGeVector3d setupXAxis(const AcGeVector3d& z, double angle)
{
  static double keptKey[4] = {0.0, 0.0, 0.0, 0.0};
  static AcGeVector3d keptAxis;
  static bool kept = false;
  const double key[4] = {z.x, z.y, z.z, angle};
  if (kept && std::memcmp(keptKey, key, sizeof key) == 0) return keptAxis;
  AcGeVector3d x = krv_GetArbitraryXAxis(z);
  x.rotateBy(angle, z);
  // Only a unit z is kept, tested by its squared length. The key is written together with the
  // axis, as a hit returns the axis without any further test.
  if (std::fabs(z.x * z.x + z.y * z.y + z.z * z.z - 1.0) < 1e-6) {
    std::memcpy(keptKey, key, sizeof key);
    keptAxis = x;
    kept = true;
  }
  return x;
}

}  // namespace

// Judges the text as the viewport shows it if pDraw has one, otherwise in the setup system of the
// drawing. Both flags are cleared first, so the early return leaves them false.
void krv_arrangeTextDir(const AcGeVector3d& normal, const AcGeVector3d& textDir, const AcGiCommonDraw* pDraw,
                        bool& isBack, bool& isUpsideDown)
{
  if (!pDraw) raiseAssert("pDraw != NULL", kSrcLibDbx, 1894);
  if (normal.isZeroLength()) raiseAssert("!normal.isZeroLength()", kSrcLibDbx, 1895);
  if (textDir.isZeroLength()) raiseAssert("!textDir.isZeroLength()", kSrcLibDbx, 1896);
  isBack = false;
  isUpsideDown = false;

  const AcGiViewportDraw* vpd = asViewportDraw(pDraw);
  if (vpd && vpd->viewportObjectId().isValid()) {
    AcGeVector3d tested = textDir;
    if (vpd->viewport().viewportId() != 0) {
      const AcDbObjectId viewportId = vpd->viewportObjectId();
      if (!viewportId.isValid()) raiseAssert("viewportId.isValid()", kSrcLibDbx, 1934);
      KRV_VUVTransactionManager trans(acdbHostApplicationServices()->workingDatabase());
      const AcDbViewport* pViewport = openViewport(trans, viewportId, 1939);
      if (!pViewport) {
        raiseAssert("pViewport != NULL", kSrcLibDbx, 1941);
        return;
      }
      // The view direction points towards the viewer. With a view of (0, 0, 1) and a normal of (0,
      // 0, -1) the product is -1, so the text is seen from the back.
      isBack = pViewport->viewDirection().dotProduct(normal) < 0.0;
      AcGeMatrix3d toPaper;
      modelspace2paperspace(pViewport, toPaper);
      // The direction is taken to paper space before it is measured, so that the viewport's own
      // rotation counts.
      tested = toPaper * textDir;
    }
    isUpsideDown = readsUpsideDown(AcGeVector3d::kXAxis.angleTo(tested, AcGeVector3d::kZAxis));
    return;
  }

  isBack = normal.dotProduct(AcGeVector3d::kZAxis) < 0.0;
  const AcGeVector3d z = krv_getSetupZDirFromSetup();
  const double setupAngle = krv_getSetupAngFromSetup();
  // Without a viewport the angle is measured about the setup's z from its turned X axis, not from
  // the world's X axis.
  const AcGeVector3d x = setupXAxis(z, setupAngle);
  const double b = krv_wmod(x.angleTo(textDir, z) + 4.440892098500626e-10);
  isUpsideDown = readsUpsideDown(b);
}

// Turns angle by pi if the text would read upside down, and returns it in the caller's own
// measure. Here u is the direction of the reference X axis and t the rotation of the view.
double krv_ang2(double angle, int ucs, const AcGiCommonDraw* pDraw)
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const AcGeVector3d ucsX = db->ucsxdir();
  double u = std::atan2(ucsX.y, ucsX.x);
  double t = 0.0;
  if (db->tilemode()) {
    const AcGeVector3d n = ucsX.crossProduct(db->ucsydir()).normal();
    const AcGeVector3d z = krv_getSetupZDirFromSetup(db);
    using krv::base::tolEqual;
    // The setup angle is a turn about the setup's z, so it applies only when the user system has
    // the same normal.
    if (tolEqual(n.x, z.x) && tolEqual(n.y, z.y) && tolEqual(n.z, z.z)) t = krv_getSetupAngFromSetup(db);
  } else {
    const AcGiViewportDraw* vpd = asViewportDraw(pDraw);
    if (vpd && krv_IsAcGiViewportDrawImp(pDraw) && !vpd->viewportObjectId().isNull()) {
      KRV_VUVTransactionManager trans(db);
      AcGeVector3d v = AcGeVector3d::kXAxis;
      if (const AcDbViewport* viewport = openViewport(trans, vpd->viewportObjectId(), 1694)) {
        // In a viewport the reference axis follows from the view direction and replaces the user
        // system's. If the object is no viewport, v stays the X axis and u becomes 0.
        v = krv_GetArbitraryXAxis(viewport->viewDirection());
        t = viewport->twistAngle();
      }
      u = std::atan2(v.y, v.x);
    }
  }
  // Has to come after both branches, as the viewport branch sets u anew.
  if (ucs == 0) u = 0.0;
  double c = krv_wmod(angle - u + t);
  if (readsUpsideDown(c)) c -= 3.141592653589793;
  // Takes the shift back, so only the turn by pi remains. With u = 0, t = pi/2 and angle = pi/4, c
  // is 3pi/4, turns to -pi/4, and the result is -3pi/4; results may thus be negative.
  return c - t + u;
}

// With no draw object the viewport is never looked at: outside tile mode only the user system's X
// axis counts, and t stays 0.
double krv_ang1(double angle)
{
  return krv_ang2(angle, 1, nullptr);
}

double krv_ang3(double angle, const AcGiCommonDraw* pDraw)
{
  return krv_ang2(angle, 1, pDraw);
}
