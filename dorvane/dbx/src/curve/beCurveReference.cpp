// The structural line's reference geometry: the reference setters, the
// rebuild from an axis or an area contour, the notifications after a change
// and the local coordinate system.
#include "beArea.h"
#include "base/assertSources.h"
#include "beBeam.h"
#include "beCurve.h"
#include "beElementLoads.h"
#include "beElementProperties.h"
#include "bePluginGeneral.h"
#include "bePluginLinkElement.h"

#include "KRV_VUVTransactionManager.h"
#include "MovedElements.h"
#include "SmartAssert.h"
#include "geomAxis.h"
#include "krv_checkstatus.h"
#include "tools.h"
#include "usesystem.h"

#include "db/dbhostapp.h"

#include <memory>

namespace {
constexpr const char* kSource = krv::be::source::kCurve;
}  // namespace

namespace krv {
namespace be {

namespace {

// Lengths below this count as no line: updateGeometry asserts against it and getCSParameter
// refuses to build axes.
constexpr double GL_EPS = 2.220446049250313e-10;
// When set, the stored end points lead and the parameters are recomputed from them. onPostClone
// and moveReferenceGrip clear this bit as the literal 1u, so the values must stay in step.
constexpr Adesk::UInt32 kEndsRemembered = 1u;

// Switches and sizes of the display settings the local system reads.
constexpr unsigned int kSwitchShowAllCS = 1;
constexpr unsigned int kSwitchShowHighlightedCS = 5;
constexpr unsigned int kSwitchShowAllLineCS = 110;
constexpr unsigned int kSizeCS = 6;

AcDbDatabase* workingDatabase()
{
  return acdbHostApplicationServices()->workingDatabase();
}

void raiseCutFailed(Acad::ErrorStatus es, const char* file, int line)
{
  KRV_REPORT_AT("es == Acad::eOk && crv3d!=0", file, line)
      .printValue(static_cast<int>(es), "es")
      .error("");
}

}  // namespace

// The parent's segment grips are enabled only for a free line. The segments are not rebuilt here.
void KRV_BECurve::setReferenceMode(ReferenceMode mode)
{
  guardedAssign(m_refMode, mode);
  setSegmentedCurveGripPointsEnabled(m_refMode == REF_FREE);
}

// Rebuilds at once. On an area line the remembered-ends bit must be clear beforehand, as
// moveReferenceGrip arranges, or the rebuild derives the parameter from the old end again.
void KRV_BECurve::setRefParameter1(double p)
{
  KRV_ASSERT_AT(m_refMode == REF_AXIS || m_refMode == REF_AREA, kSource, __LINE__).error("");
  guardedAssign(m_refData.param1, p);
  updateGeometry();
}

void KRV_BECurve::setRefParameter2(double p)
{
  KRV_ASSERT_AT(m_refMode == REF_AXIS || m_refMode == REF_AREA, kSource, __LINE__).error("");
  guardedAssign(m_refData.param2, p);
  updateGeometry();
}

// Sets both values before a single rebuild. Moving an axis line from 2..5 to 6..9 with
// setRefParameter1(6) first would meet 6 and 5, which updateGeometry reports without rebuilding.
void KRV_BECurve::setRefParameters(double p1, double p2)
{
  KRV_ASSERT_AT(m_refMode == REF_AXIS || m_refMode == REF_AREA, kSource, __LINE__).error("");
  guardedAssign(m_refData.param1, p1);
  guardedAssign(m_refData.param2, p2);
  updateGeometry();
}

// The normal is the z axis of the local system and also fixes its y axis, so loads and link
// sources are notified when it is set.
void KRV_BECurve::setNormal(const AcGeVector3d& n)
{
  assertWriteEnabled();
  BEPlugin_ElementLoads2::notifyOwnerChanged(*this);
  assertWriteEnabled();
  notifyLinkSources();
  guardedAssign(m_normal, n);
}

void KRV_BECurve::notifyLinkSources()
{
  BEPlugin_ElementLinkSource::notifyOwnerChanged(*this);
}

// Does nothing for a line without a database or id, so callers need no test of their own.
void KRV_BECurve::registerMoved()
{
  if (AcDbDatabase* db = database(); db && !objectId().isNull())
    krv::MovedElements::instance(db).add(objectId(), isA());
}

// An axis line needs param2 strictly above param1; equal values are reported and the segments
// kept. An area line may have them reversed, because its piece can run past the contour's start. A
// free line with a valid id only reaches the length check.
void KRV_BECurve::updateGeometry()
{
  if (!m_refData.axisId.isValid())
    return;
  if (m_refMode == REF_AXIS) {
    if (m_refData.param2 > m_refData.param1)
      updateGeometryFromAxis();
    else
      KRV_REPORT_AT("m_refData.param2>m_refData.param1", kSource, __LINE__)
          .printValue(m_refData.param1, "m_refData.param1")
          .printValue(m_refData.param2, "m_refData.param2")
          .error("");
  } else if (m_refMode == REF_AREA) {
    updateGeometryFromArea();
  }
  KRV_ASSERT_AT(length() > GL_EPS, kSource, __LINE__).error("");
}

namespace {

// The reference element of the expected class open for read, or null with
// the report of what is wrong.
template <class T>
const T* openReference(KRV_VUVTransactionManager& tm, const AcDbObjectId& id, unsigned mode, unsigned expected,
                       const char* modeCheck, const char* classCheck)
{
  // The id, the mode and the class are checked in turn, each with its own report. Callers keep the
  // transaction manager alive for as long as they use the returned pointer.
  if (!id.isValid()) {
    KRV_REPORT_AT("m_refData.axisId.isValid()", kSource, __LINE__).error("");
    return nullptr;
  }
  if (mode != expected) {
    KRV_REPORT_AT(modeCheck, kSource, __LINE__)
        .printValue(mode, "m_refMode")
        .debug("reference mode mismatch");
    return nullptr;
  }
  // A proxy is of no class of ours, so the cast refuses it too.
  const T* element = T::cast(krvGetEntity(tm, id, AcDb::kForRead, false));
  // The cast yields null both for an entity that could not be opened and for one of another class,
  // so the two share one report.
  if (!element)
    KRV_REPORT_AT(classCheck, kSource, __LINE__).error("");
  return element;
}

}  // namespace

const krv::geom::KRV_GeomAxis* KRV_BECurve::acquireAxis(KRV_VUVTransactionManager& tm) const
{
  return openReference<krv::geom::KRV_GeomAxis>(tm, m_refData.axisId, m_refMode, REF_AXIS, "m_refMode == REF_AXIS",
                                                "axis");
}

const KRV_BEArea* KRV_BECurve::acquireArea(KRV_VUVTransactionManager& tm) const
{
  return openReference<KRV_BEArea>(tm, m_refData.axisId, m_refMode, REF_AREA, "m_refMode == REF_AREA", "area");
}

void KRV_BECurve::updateGeometryFromAxis()
{
  assertWriteEnabled();
  KRV_VUVTransactionManager tm(workingDatabase());
  const krv::geom::KRV_GeomAxis* axis = acquireAxis(tm);
  if (!axis)
    return;
  const double minS = axis->common().getMinS();
  const double maxS = axis->common().getMaxS();
  // Keeps the cut within the axis: with a range of 0 to 10, parameters -2 and 12 cut from 0 to 10.
  // The stored parameters keep their values.
  const auto clamp = [minS, maxS](double s) { return s < minS ? minS : (s > maxS ? maxS : s); };
  AcDbCurve* curve = nullptr;
  const Acad::ErrorStatus es = axis->createCurve(clamp(m_refData.param1), clamp(m_refData.param2), curve);
  // The old segments are still in place here, so a failed cut leaves the line's shape unchanged. A
  // curve returned along with an error is freed.
  if (es != Acad::eOk || !curve) {
    raiseCutFailed(es, kSource, __LINE__);
    delete curve;
    return;
  }
  clear();
  // The shared pointer takes over the new curve, so it must not be deleted after this.
  appendAtStartOrEnd(createSegment(boost::shared_ptr<AcDbCurve>(curve)), AF_SNAP_ENDPOINT | AF_NOTIFY_CHANGE);
}

Acad::ErrorStatus KRV_BECurve::areaPositionAt(const KRV_BEArea& area, const AcGePoint3d& point, double& value) const
{
  // Relative positions are the contour parameters the reference grips store.
  if (m_refData.paramMode == krv::ParameterOnCurve::M_ABSOLUTE)
    return area.getDistAtPoint(point, value);
  return area.getParamAtPoint(point, value);
}

// Takes ownership of the piece on both outcomes. With replace set, the old segments go only after
// the piece has proved usable.
bool KRV_BECurve::appendPiece(Acad::ErrorStatus es, krv::geom::KRV_SegmentedCurve* piece, bool replace)
{
  const std::unique_ptr<krv::geom::KRV_SegmentedCurve> owned(piece);
  if (es != Acad::eOk || !piece) {
    raiseCutFailed(es, kSource, __LINE__);
    return false;
  }
  if (replace)
    clear();
  // The segments are cloned because the piece that owns them is destroyed on return.
  for (size_t i = 0; i < piece->getSegmentCount(); ++i) {
    const krv::geom::KRV_GeomCurve* seg = piece->getSegmentAt(i);
    KRV_ASSERT_AT(seg, kSource, __LINE__).error("");
    if (seg)
      appendSegment(seg->makeClone(), AF_SNAP_ENDPOINT);
  }
  return true;
}

// Settles the two positions first, then cuts one or two pieces from the contour, and finally
// records the new ends for the next rebuild.
void KRV_BECurve::updateGeometryFromArea()
{
  assertWriteEnabled();
  KRV_VUVTransactionManager tm(workingDatabase());
  const KRV_BEArea* area = acquireArea(tm);
  if (!area)
    return;
  // Once the ends are remembered, their positions are looked up on the contour as it is now, so
  // the line stays near its place when the contour changes. An end that is not found keeps its old
  // parameter.
  if (m_refData.flags & kEndsRemembered) {
    double value = 0.0;
    if (areaPositionAt(*area, m_refData.startPoint, value) == Acad::eOk)
      m_refData.param1 = value;
    if (areaPositionAt(*area, m_refData.endPoint, value) == Acad::eOk)
      m_refData.param2 = value;
  } else {
    // The first rebuild trusts the stored parameters; later ones start from the ends saved below.
    m_refData.flags |= kEndsRemembered;
  }
  const double contourLength = getCurveLength(*area);
  const bool absolute = m_refData.paramMode == krv::ParameterOnCurve::M_ABSOLUTE;
  // The contour's parameter is its distance; relative positions are taken
  // as parameters as they stand.
  double p1 = m_refData.param1;
  double p2 = m_refData.param2;
  if (absolute) {
    // Absolute positions are distances and have to become contour parameters before cutting. The
    // locals start with the stored values.
    krv::arx::checkErrorStatusEqual(area->getParamAtDist(m_refData.param1, p1), Acad::eOk,
                                    "area->getParamAtDist(m_refData.param1,param1)", kSource, __LINE__);
    krv::arx::checkErrorStatusEqual(area->getParamAtDist(m_refData.param2, p2), Acad::eOk,
                                    "area->getParamAtDist(m_refData.param2,param2)", kSource, __LINE__);
  }
  // A start beyond the end means the line passes the contour's start. With a contour length of 20
  // and positions 18 and 3, the pieces 18 to 20 and 0 to 3 give a line of length 5.
  const bool wrap = p1 > p2;
  krv::geom::KRV_SegmentedCurve* piece = nullptr;
  const Acad::ErrorStatus first = area->createCurve(p1, wrap ? contourLength : p2, piece);
  appendPiece(first, piece, true);
  if (wrap) {
    double end = m_refData.param2;
    if (absolute)
      krv::arx::checkErrorStatusEqual(area->getParamAtDist(m_refData.param2, end), Acad::eOk,
                                      "area->getParamAtDist(m_refData.param2,param2)", kSource, __LINE__);
    piece = nullptr;
    const Acad::ErrorStatus second = area->createCurve(0.0, end, piece);
    // The second piece is added to the first, not put in its place. If the first cut failed, its
    // status is passed on so that the second piece is freed and never stands alone.
    appendPiece(first != Acad::eOk ? first : second, piece, false);
  }
  m_refData.startPoint = startPoint();
  m_refData.endPoint = endPoint();
  onGeometryChanged();
}

// A line still being created, or outside a database, is not registered as moved.
void KRV_BECurve::onGeometryChanged()
{
  if (database() && !isNewObject())
    registerMoved();
}

// The protocol extension reacts to the move before the link sources are notified.
void KRV_BECurve::onMoved()
{
  assertWriteEnabled();
  if (ms_protExt)
    ms_protExt->onMoved(this);
  assertWriteEnabled();
  notifyLinkSources();
}

// The outputs may be relied on only when the result is true, since some may be filled before a
// later check fails.
bool KRV_BECurve::getCSParameter(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z,
                                 double& size) const
{
  double startParam = 0.0, endParam = 0.0, startDist = 0.0, endDist = 0.0;
  if (getStartParam(startParam) != Acad::eOk || getEndParam(endParam) != Acad::eOk ||
      getDistAtParam(startParam, startDist) != Acad::eOk || getDistAtParam(endParam, endDist) != Acad::eOk)
    return false;
  if (length() < GL_EPS)
    return false;
  const UseSystem system(this);
  if (!system)
    return false;
  // The origin lies at 49 percent of the length: distances from 0 to 10 place it at 4.9.
  if (getPointAtDist(startDist + 0.49 * (endDist - startDist), origin) != Acad::eOk)
    return false;
  // The text offset can take the origin off the line, and the tangent has to be asked for at a
  // point on it, so that point is kept.
  const AcGePoint3d onLine = origin;
  if (const auto* general = getPlugin<BEPlugin_General>())
    origin += general->getTextAttachmentOffset();
  size = system->visSettings().getSize(kSizeCS);
  krv::arx::checkErrorStatusEqual(getFirstDeriv(onLine, x), Acad::eOk, "this->getFirstDeriv( pt, x )", kSource,
                                  __LINE__);
  x.normalize();
  // The order of the product makes the system right-handed: a normal of (0,0,1) and x of (1,0,0)
  // give y as (0,1,0).
  y = m_normal.crossProduct(x).normal();
  z = m_normal;
  return true;
}

// Two ways lead to true: both show-all switches on for a finished line with segments, or the
// highlight switch on for a line whose property subHighlight has set.
bool KRV_BECurve::isDisplayCS() const
{
  const UseSystem system(this);
  if (!system)
    return false;
  const krv::settings::Settings& settings = system->visSettings();
  if (settings.isOn(kSwitchShowAllCS) && settings.isOn(kSwitchShowAllLineCS) && !isNewObject() &&
      getSegmentCount() > 0)
    return true;
  return settings.isOn(kSwitchShowHighlightedCS) &&
         getProperties().getValueNotThrow<bool>(PropId_Highlighted).value_or(false);
}

}  // namespace be
}  // namespace krv
