// The axis grid: its runtime class, construction, the cross-family
// settings, turning and moving, the transformation of its member axes, the
// summary rules of its spacing records, and drawing through its members.
#include "KRV_CAxisRaster.h"
#include "KRV_CAxisRightClick.h"
#include "axis_internal.h"

#include "KRV_CSaveProxyDbx.h"
#include "krvgeomqueries.h"
#include "krvpolyline.h"

#include "gi/gidraw.h"

#include <cmath>

using krv::axis::checkStatus;
using krv::axis::kSrcRaster;

// The runtime class is registered directly under AcDbEntity although the C++ base is KRV_CAxis, so
// a runtime type test walks a shorter chain than the C++ inheritance.
ACRX_DXF_DEFINE_MEMBERS(KRV_CAxisRaster, AcDbEntity, 31, 81, 0, KRV_AXISRASTER, KRV_OE_LOADER_201)

namespace {

// Two coordinates count as one within kEps, or, both not 0, within
// |a| kEps / 100.
bool sameCoordinate(double a, double b)
{
  // Without this test an infinite a and a finite b other than 0 would pass the last line, since
  // both sides of its comparison are then infinite.
  if (!std::isfinite(a) || !std::isfinite(b)) return false;  // no tolerance holds for these
  const double d = std::fabs(a - b);
  if (d <= krv::axis::kEps) return true;
  // This bound exceeds kEps only beyond |a| = 100: at 1000000 a difference of 10000 kEps still
  // counts as equal.
  return a != 0.0 && b != 0.0 && d <= std::fabs(a) * krv::axis::kEps * 0.01;
}

}  // namespace

KRV_CAxisRaster::KRV_CAxisRaster(const AcGePoint3d& start, const AcGePoint3d& end) : KRV_CAxis(start, end)
{
  m_dTHmmCross = m_dTHmm;
  m_textColorIndexCross = m_textColorIndex;
  m_axisColorIndexCross = colorIndex();
  m_captionCross[0] = m_captionStart;
  m_captionCross[1] = m_captionEnd;
  m_bCircleSize = 1;
  AcGePoint3d s, e;
  checkStatus(getStartPoint(s), kSrcRaster, __LINE__);
  checkStatus(getEndPoint(e), kSrcRaster, __LINE__);
  // A grid needs a baseline to have a direction, so an end that falls on the start is moved off by
  // the arbitrary X axis, the same axis angle() measures from.
  if (sameCoordinate(s.x, e.x) && sameCoordinate(s.y, e.y) && sameCoordinate(s.z, e.z))
    checkStatus(setEndPoint(e + krv_GetArbitraryXAxis(normal())), kSrcRaster, __LINE__);
}

KRV_CAxisRaster::~KRV_CAxisRaster()
{
  clearFamily(0);
  clearFamily(1);
}

void KRV_CAxisRaster::clearFamily(int i)
{
  for (KRV_CAxis* axis : m_axes[i]) delete axis;
  m_axes[i].clear();
  // The lookup still holds the pointers just deleted, and a new family of the same size would pass
  // the size test in holdsAlong. Clearing family 1 drops it too, at the cost of one rebuild.
  m_alongIndexed = kNotIndexed;
}

std::vector<KRV_CAxis*>& KRV_CAxisRaster::vecAxisNc(int i)
{
  assertWriteEnabled();
  // The caller may change the family in place.
  m_alongIndexed = kNotIndexed;
  // Ask for the reference anew before each change: swapping one axis for another through a kept
  // reference leaves the size as it was, and holdsAlong would not notice.
  return m_axes[i];
}

bool KRV_CAxisRaster::holdsAlong(const KRV_CAxis* axis) const
{
  const std::vector<KRV_CAxis*>& along = m_axes[0];
  // The size at the last build doubles as the validity mark. With three axes indexed, further
  // calls go straight to the lookup; a fourth axis makes the sizes differ and forces a rebuild.
  if (m_alongIndexed != along.size()) {
    m_alongIndex.clear();
    m_alongIndex.insert(along.begin(), along.end());
    m_alongIndexed = along.size();
  }
  return m_alongIndex.count(axis) != 0;
}

std::vector<KRV_CDistNr>& KRV_CAxisRaster::axisArrayNc(int i)
{
  assertWriteEnabled();
  return m_records[i];
}

void KRV_CAxisRaster::setCaptionCross(int i, int value)
{
  // Here and in the other setters this comes before the assignment, because it records the state
  // for undo, which must still be the old one.
  assertWriteEnabled();
  m_captionCross[i] = value;
}

void KRV_CAxisRaster::setDTHmmCross(double value)
{
  assertWriteEnabled();
  m_dTHmmCross = value;
}

void KRV_CAxisRaster::setLapLength(int i, int k, double value)
{
  assertWriteEnabled();
  m_lapLength[i][k] = value;
}

void KRV_CAxisRaster::setTextColorIndexCross(Adesk::UInt16 value)
{
  assertWriteEnabled();
  m_textColorIndexCross = value;
}

void KRV_CAxisRaster::setRasterType(RasterType value)
{
  assertWriteEnabled();
  m_rasterType = value;
}

void KRV_CAxisRaster::setInsertCorner(InsertCorner value)
{
  assertWriteEnabled();
  m_insertCorner = value;
}

void KRV_CAxisRaster::setCreate(int i, int value)
{
  assertWriteEnabled();
  m_create[i] = value;
}

void KRV_CAxisRaster::setSummaryLen(int i, double value)
{
  assertWriteEnabled();
  m_summaryLen[i] = value;
}

void KRV_CAxisRaster::setPosNumberCross(const CString& value)
{
  assertWriteEnabled();
  m_posNumberCross = value;
}

void KRV_CAxisRaster::setAxisColorIndexAlong(Adesk::UInt16 colour)
{
  assertWriteEnabled();
  // The grid's own entity colour serves as the along colour, so only the cross colour needs a
  // field.
  setColorIndex(colour, true);
  for (KRV_CAxis* axis : m_axes[0]) axis->setColorIndex(colour, true);
  recordGraphicsModified(true);
}

void KRV_CAxisRaster::setAxisColorIndexCross(Adesk::UInt16 colour)
{
  assertWriteEnabled();
  m_axisColorIndexCross = colour;
  for (KRV_CAxis* axis : m_axes[1]) axis->setColorIndex(colour, true);
  recordGraphicsModified(true);
}

// ---- placement -----------------------------------------------------------------

double KRV_CAxisRaster::angle() const
{
  AcGePoint3d s, e;
  checkStatus(getStartPoint(s), kSrcRaster, __LINE__);
  checkStatus(getEndPoint(e), kSrcRaster, __LINE__);
  const AcGeVector3d v = e - s;
  if (v.length() <= 0.0011920928955078125) return 0.0;
  const AcGeVector3d n = normal();
  // The result runs from 0 up to a full turn about the normal: with normal Z, a baseline towards
  // +Y gives pi/2 and one towards -Y gives 3 pi/2, not -pi/2.
  return krv_GetArbitraryXAxis(n).angleTo(v, n);
}

Acad::ErrorStatus KRV_CAxisRaster::setAngle(double a)
{
  const double c = angle();
  AcGePoint3d s;
  checkStatus(getStartPoint(s), kSrcRaster, __LINE__);
  if (std::fabs(a - c) <= krv::axis::kEps) return Acad::eOk;
  AcGeMatrix3d rotation;
  // Only the difference is applied, about the start point: going from pi/2 to pi turns by pi/2.
  // transformBy takes the member axes along.
  rotation.setToRotation(a - c, normal(), s);
  return transformBy(rotation);
}

Acad::ErrorStatus KRV_CAxisRaster::setStartPoint(const AcGePoint3d& p)
{
  assertWriteEnabled();
  AcGePoint3d s;
  checkStatus(getStartPoint(s), kSrcRaster, __LINE__);
  const AcGeVector3d v = p - s;
  if (v.length() <= krv::axis::kEps) return Acad::eOk;
  AcGeMatrix3d translation;
  translation.setToTranslation(v);
  return transformBy(translation);
}

Acad::ErrorStatus KRV_CAxisRaster::subTransformBy(const AcGeMatrix3d& xform)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    AcGeMatrix3d m = xform;
    const double s = m.scale();
    const double d = std::fabs(s - 1.0);
    // A scaling matrix becomes the identity, so grid and members stay as they are and the call
    // still returns eOk. The spacing records are not changed here, and scaled axes would no longer
    // agree with them.
    if (d > krv::axis::kEps && (s == 0.0 || d > std::fabs(s) * krv::axis::kEps * 0.01))
      m = AcGeMatrix3d::kIdentity;
    checkStatus(KRV_CAxis::subTransformBy(m), kSrcRaster, __LINE__);
    for (int i = 0; i < 2; ++i)
      for (KRV_CAxis* axis : m_axes[i]) checkStatus(axis->subTransformBy(m), kSrcRaster, __LINE__);
    return Acad::eOk;
  });
}

// ---- summary rules ------------------------------------------------------------------

double KRV_CAxisRaster::calcSummaryLength(int i) const
{
  const int j = i == 0 ? 1 : 0;
  const std::vector<KRV_CDistNr>& records = m_records[j];
  // The length for family i follows from the spacings of the other family j. If j is not to be
  // created, its stored summary length stands in, provided i is.
  if (m_create[j] == 0) return m_create[i] != 0 ? m_summaryLen[j] : 0.0;
  double sum = 0.0;
  if (m_rasterType == kCartesian) {
    // Records (nr 2, dist 5) and (3, 4) give 10 + 12 = 22; with -1 as the first nr that record is
    // left out and 12 remains.
    for (std::size_t k = 0; k < records.size(); ++k)
      if (!(k == 0 && records[k].nr == -1)) sum += records[k].nr * records[k].dist;
    return sum;
  }
  for (std::size_t k = 0; k < records.size(); ++k) {
    // The first record counts one spacing less: (3, 0.5) and (2, 0.25) give 2 * 0.5 + 2 * 0.25 =
    // 1.5.
    const Adesk::Int32 c = k == 0 ? records[k].nr - 1 : records[k].nr;
    if (c > 0) sum += c * records[k].dist;
  }
  // The corner test compares with the first spacing; a family without
  // spacing records has none to compare with.
  auto cornerTest = [&]() { return !records.empty() && sum >= records[0].dist ? 0.0 : sum; };
  // For i = 1 the sum is an angle taken from the along records, so more than a full turn yields 0.
  // Without cross records the corner decides: at kCorner3, (1, 2) and (3, 1) sum to 3, which
  // reaches the first spacing 2, and 0 is returned.
  if (i == 1) {
    if (!m_records[1].empty()) return sum > krv::axis::kTwoPi ? 0.0 : sum;
    return m_insertCorner == kCorner3 ? cornerTest() : sum;
  }
  return m_insertCorner == kCorner2 || m_insertCorner == kCorner3 ? cornerTest() : sum;
}

double KRV_CAxisRaster::getSummaryAngle(int flag) const
{
  if (m_create[0] != 0) {
    double sum = 0.0;
    for (std::size_t k = 0; k < m_records[0].size(); ++k) {
      // The first record's nr is ignored: (3, 0.5) and (2, 0.25) give 0.5 + 0.5 = 1.0 for flag 0
      // and 0.5 for any other flag.
      const double m = k == 0 ? (flag == 0 ? 1.0 : 0.0) : m_records[0][k].nr;
      sum += m * m_records[0][k].dist;
    }
    return sum;
  }
  if (m_create[1] != 0) {
    // Without a first cross spacing, or with one of 0, there is no angle.
    if (m_records[1].empty() || m_records[1][0].dist == 0.0) return 0.0;
    return m_summaryLen[0] / m_records[1][0].dist;
  }
  return 0.0;
}

// ---- drawing and the entity protocol ----------------------------------------------

Adesk::Boolean KRV_CAxisRaster::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

void KRV_CAxisRaster::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  static bool reported = false;
  try {
    // The host gets here because subWorldDraw returns false, which asks for drawing per viewport.
    commonDraw(viewportDraw);
  } catch (...) {
    krv::base::reportCriticalError(reported);
  }
}

void KRV_CAxisRaster::commonDraw(AcGiCommonDraw* draw)
{
  for (int i = 0; i < 2; ++i)
    for (KRV_CAxis* axis : m_axes[i]) axis->commonDraw(draw);
}

void KRV_CAxisRaster::saveAs(AcGiWorldDraw* worldDraw, AcDb::SaveType)
{
  static bool reported = false;
  try {
    if (krv_getSaveProxy()) commonDraw(worldDraw);
  } catch (...) {
    krv::base::reportCriticalError(reported);
  }
}

Acad::ErrorStatus KRV_CAxisRaster::subExplode(AcDbVoidPtrArray& entitySet) const
{
  // The extension pointer starts out null, and until it is set a grid cannot be exploded.
  if (ms_protExt) return ms_protExt->explodeRaster(this, entitySet);
  return Acad::eCannotExplodeEntity;
}

void KRV_CAxisRaster::subList() const {}

Acad::ErrorStatus KRV_CAxisRaster::subGetClassID(CLSID* classId) const
{
  assertReadEnabled();
  static const CLSID kClassId = {0x5D8A052C, 0x2010, 0x4B2D, {0xAD, 0xD8, 0xED, 0xCD, 0xA1, 0x3C, 0x07, 0x63}};
  if (classId) *classId = kClassId;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAxisRaster::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                     Adesk::Boolean extend) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    return krv_getClosestPointTo(this, givenPoint, pointOnCurve, extend, nullptr);
  });
}

Adesk::Boolean KRV_CAxisRaster::isPlanar() const { return Adesk::kTrue; }

Acad::ErrorStatus KRV_CAxisRaster::getPlane(AcGePlane&, AcDb::Planarity& planarity) const
{
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}
