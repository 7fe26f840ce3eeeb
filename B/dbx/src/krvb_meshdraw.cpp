/*
 * Helps the drawing of meshes and their laps: it reads the view's twist, tells output from screen
 * drawing, decides when text must be turned, and builds and places the lap label. The line setters
 * at the end map a mesh view number to a style entry and apply it to the draw. Several functions
 * read the UCS of the working drawing, so their results depend on which drawing is current as well
 * as on their arguments.
 */
#include "krvb_meshdraw.h"

#include "KRV_CMeshStyle.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvdrawhelpers.h"
#include "krvlabeltext.h"
#include "krvnumeric.h"
#include "krvpolyline.h"
#include "krvtolerance.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbucs.h"
#include "db/dbviewport.h"
#include "gi/gicontext.h"
#include "gi/gidraw.h"
#include "gi/gitraits.h"

#include <cmath>

namespace {

const char* const kSrcMeshDraw = "B/dbx/src/krvb_meshdraw";

#define KRV_DRAW_CHECK(expr) ::krv::base::statusCheck((expr), kSrcMeshDraw, __LINE__)

constexpr double kGlEps = 2.220446049250313e-10;
constexpr double kTextDirEps = 4.440892098500626e-10;

// Null for a world draw as well as for no draw; the class test is what makes the static cast
// valid.
const AcGiViewportDraw* asViewportDraw(const AcGiCommonDraw* draw)
{
  return draw && draw->isKindOf(AcGiViewportDraw::desc()) ? static_cast<const AcGiViewportDraw*>(draw) : nullptr;
}

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

}  // namespace

// Without a viewport draw the twist is 0. With a valid viewport id it is that viewport's own, or 0
// if the object is of another class; otherwise it is worked out from the UCS.
double getTwistAngle(const AcGiCommonDraw* draw)
{
  const AcGiViewportDraw* vpd = asViewportDraw(draw);
  if (!vpd) return 0.0;
  const AcDbObjectId viewportId = vpd->viewportObjectId();
  if (viewportId.isValid()) {
    KRV_VUVTransactionManager trans(nullptr);
    AcDbObject* obj = nullptr;
    KRV_DRAW_CHECK(trans.getObject(obj, viewportId, AcDb::kForRead, false, false));
    const AcDbViewport* viewport = AcDbViewport::cast(obj);
    return viewport ? viewport->twistAngle() : 0.0;
  }
  const AcDbDatabase* db = workingDatabase();
  const AcGeVector3d x = db->ucsxdir();
  const AcGeVector3d z = x.crossProduct(db->ucsydir());
  // The sign is reversed because the view turns against the UCS: a UCS turned 30 degrees about
  // world Z gives a twist of -30 degrees.
  return -krv_GetArbitraryXAxis(z).angleTo(x, z);
}

// Returns 1 while plotting, while graphics are saved for a proxy, or while the working drawing's
// thumbnail is made. The draw must not be null.
int krvIsPlotOrSave(AcGiCommonDraw* draw)
{
  if (draw->context()->isPlotGeneration()) return 1;
  if (draw->regenType() == kAcGiSaveWorldDrawForProxy) return 1;
  const AcDbDatabase* db = workingDatabase();
  return db && db->thumbnailBitmapInProgress() ? 1 : 0;
}

void krvSetSelectionMarker(AcGiCommonDraw* draw, int marker) { draw->subEntityTraits().setSelectionMarker(marker); }

// Returns 1 when krv_ang3 changes the angle. The extra kGlEps in b is half of kTextDirEps, so an
// angle that comes back unchanged still compares equal.
int turnTextDir(double angle, const AcGiCommonDraw* draw)
{
  const double a = krv_wmod(angle + kTextDirEps);
  const double b = krv_wmod(krv_ang3(a, draw) + kGlEps);
  return krv::base::tolEqual(a, b, kTextDirEps) ? 0 : 1;
}

int zAxisDown(const AcGeVector3d& normal)
{
  const AcDbDatabase* db = workingDatabase();
  const AcGeVector3d ucsZ = db->ucsxdir().crossProduct(db->ucsydir()).normal();
  double z[3] = {ucsZ.x, ucsZ.y, ucsZ.z};
  const double worldZ[3] = {0.0, 0.0, 1.0};
  acdbUcs2Ecs(z, z, worldZ, true);
  // Two unit vectors add up to less than 1 only when they are more than 120 degrees apart, so a
  // normal square to the axis does not count as down. The normal must have unit length.
  return (AcGeVector3d(z[0], z[1], z[2]) + normal).length() < 1.0 ? 1 : 0;
}

// Scales h by 100, with a further factor of 10 for millimetres or 0.3937 for inches: 0.25 gives
// 250 in millimetres and 25 in a unit without a factor. The sign is dropped.
CString lapLengthText(double h, KRV_CNBEnums::Units unit, int lapPrecision)
{
  double v = h;
  if (unit == KRV_CNBEnums::kUnitMm)
    v = h * 10.0;
  else if (unit == KRV_CNBEnums::kUnitInch)
    v = h * 0.3937;
  // The small addition keeps 0.29 * 100, which is 28.999999999999996 in floating point, from being
  // cut to 28. The range test that follows protects the casts to int and, being negated, also
  // stops NaN.
  const double t = std::fabs(krv_round(v, 5)) * 100.0 + kGlEps;
  // A lap that has no place in a label, or none as a whole number, gives
  // no text.
  if (!(t < 2147483647.0)) return CString();
  CString text;
  // A fraction up to 0.05 is dropped, so 25.04 prints as 25. A larger one shows one decimal if
  // lapPrecision asks for it and the unit is not millimetres; otherwise it is rounded.
  if (t - static_cast<int>(t + kGlEps) > 0.05)
    krv_labelFormat(text, lapPrecision && unit != KRV_CNBEnums::kUnitMm ? L"%.1f" : L"%.0f", t);
  else
    krv_labelFormat(text, L"%.0f", std::trunc(t));
  return text;
}

AcGeVector3d lapTextOffset(int corner, double lap, bool swap, bool rectangular, const AcGeVector2d& extents)
{
  const double w = extents.x;
  const double ht = extents.y;
  const double ahead = lap / 2.0 - w / 2.0;
  const double behind = -lap / 2.0 - w / 2.0;
  switch (corner) {
  case 0: return AcGeVector3d(ahead, 0.2 * ht, 0.0);
  case 1:
    if (rectangular) return AcGeVector3d(ahead, -1.2 * ht, 0.0);
    if (swap) return AcGeVector3d(ahead, -2.0 * ht, 0.0);
    return AcGeVector3d(behind, -1.2 * ht, 0.0);
  case 2:
    if (rectangular) return AcGeVector3d(behind, 0.2 * ht, 0.0);
    if (swap) return AcGeVector3d(ahead, 0.2 * ht, 0.0);
    return AcGeVector3d(behind, 1.2 * ht, 0.0);
  case 3: return AcGeVector3d(behind, -1.2 * ht, 0.0);
  case 4:
  case 5: return AcGeVector3d(ahead, -0.5 * ht, 0.0);
  case 6: return AcGeVector3d(behind, -0.5 * ht, 0.0);
  case 7: return AcGeVector3d(lap / 2.0 + w / 2.0, -0.5 * ht, 0.0);
  default: return AcGeVector3d(0.0, 0.0, 0.0);
  }
}

namespace {

// The entry of each mesh view 0, 1, 2; -1: none.
void setLineOfView(const KRV_CMeshStyle& style, AcGiCommonDraw* draw, const AcDbEntity* entity, int view,
                   const int (&entries)[3])
{
  // A view outside 0 to 2, or one without an entry, leaves the draw's current line settings as
  // they are.
  if (view < 0 || view > 2 || entries[view] < 0) return;
  style.set_MeshLine(draw, entity, static_cast<KRV_CMSEnums::LineName>(entries[view]), 1);
}

}  // namespace

void setLCLine(const KRV_CMeshStyle& style, AcGiCommonDraw* draw, const AcDbEntity* entity, int view)
{
  setLineOfView(style, draw, entity, view, {KRV_CMSEnums::kLnMesh0, KRV_CMSEnums::kLnMesh1, KRV_CMSEnums::kLnMesh2});
}

void setLCDiag(const KRV_CMeshStyle& style, AcGiCommonDraw* draw, const AcDbEntity* entity, int view)
{
  setLineOfView(style, draw, entity, view, {KRV_CMSEnums::kLnDiag0, KRV_CMSEnums::kLnDiag1, KRV_CMSEnums::kLnDiag2});
}

// View 2 has no excess line, so for it the settings made before this call stay in force.
void setLCExcess(const KRV_CMeshStyle& style, AcGiCommonDraw* draw, const AcDbEntity* entity, int view)
{
  setLineOfView(style, draw, entity, view, {KRV_CMSEnums::kLnExcess0, KRV_CMSEnums::kLnExcess1, -1});
}
