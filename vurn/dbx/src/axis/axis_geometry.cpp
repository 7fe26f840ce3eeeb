// The axis's geometry: the curve through its approximation points, the
// normal of its geometry record, the reaction to geometry changes, the
// sub-curves of the companion and the cross section at a station.
#include "KRV_VURN_Axis.h"
#include "Plugin_Axis_Placement.h"
#include "axis/axis_assert.h"
#include "plugins/placement_tree.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "MovedElements.h"
#include "bePluginBeam.h"
#include "doc/doc.h"
#include "doc/usesystem.h"
#include "geomTol.h"
#include "krv_assoc_access.h"

#include "db/dbline.h"
#include "db/dbspline.h"
#include "ge/geintrvl.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstring>

namespace krv {

namespace {

constexpr double kStationTolerance = 0.0011920928955078125;
constexpr std::size_t kGeometryRecordSize = 92;
constexpr std::size_t kGeometryNormalOffset = 32;

// Accepts a fixed distance of about 0.0012 or, for large stations, a share of the bound. The share
// takes over once the bound exceeds 100: at 1000 it allows about 0.012.
bool nearStation(double bound, double s)
{
  const double d = std::fabs(bound - s);
  return d <= kStationTolerance || (bound != 0.0 && s != 0.0 && d <= std::fabs(bound) * kStationTolerance * 0.01);
}

}  // namespace

// Keeps all points as given but fits the curve only through those that differ from their
// predecessor, since coinciding neighbours give a spline no direction. Three points of which the
// first two coincide leave two, which makes a line, and the tangents are then not used.
void KRV_VURN_Axis::setApproximatedGeometry(const std::deque<ztbaxis::GeomPoint>& points,
                                            const AcGeVector3d& startTangent, const AcGeVector3d& endTangent)
{
  assertWriteEnabled();
  m_common.points = points;
  AcGePoint3dArray fit;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (i == 0 || !points[i].point.isEqualTo(points[i - 1].point, geom::gTol())) fit.append(points[i].point);
  boost::shared_ptr<AcDbCurve> curve;
  if (fit.length() == 2)
    curve = boost::make_shared<AcDbLine>(fit[0], fit[fit.length() - 1]);
  else
    curve = boost::make_shared<AcDbSpline>(fit, startTangent, endTangent, 4, 0.0);
  // The old segments have to go first, or the new one would be joined to them instead of replacing
  // them.
  clear();
  appendAtStartOrEnd(createSegment(curve), AF_SNAP_ENDPOINT | AF_NOTIFY_CHANGE);
}

// The first record of kind RK_GEOMETRY decides, and its vector is converted by the structural
// system, so the axis must belong to one. An empty record met earlier ends the search without a
// result; having no geometry record gives none without a report.
boost::optional<AcGeVector3d> KRV_VURN_Axis::getNormalFromBlobs() const
{
  assertReadEnabled();
  UseSystem system(this);
  if (!system) {
    VURN_AXIS_RAISE("system");
    return boost::none;
  }
  if (!m_primary_axis_data) {
    VURN_AXIS_RAISE("m_primary_axis_data");
    return boost::none;
  }
  for (const Blob& b : m_primary_axis_data->blobs) {
    if (b.len == 0) {
      VURN_AXIS_RAISE("!b.is_empty()");
      return boost::none;
    }
    std::int32_t kind = 0;
    if (!ztbaxis::recordKind(b, kind) || kind != ztbaxis::RK_GEOMETRY) continue;
    // The length is tested before the copy, which takes the 12 bytes from offset 32 to 43.
    if (b.len < kGeometryRecordSize) {
      VURN_AXIS_RAISE("b.size() >= sizeof(typeZTB_AXIS_GEO)")
          .printValue(b.len, "b.size()")
          .printValue(kGeometryRecordSize, "sizeof(typeZTB_AXIS_GEO)");
      return boost::none;
    }
    float n[3];
    // Copied instead of read through a float pointer, because the byte block promises no alignment
    // for floats.
    std::memcpy(n, b.data + kGeometryNormalOffset, sizeof(n));
    return system->converter().normalFromZtb(AcGeVector3d(n[0], n[1], n[2]));
  }
  return boost::none;
}

// Changes made while the axis is being filed are ignored. Afterwards the base class is informed
// for every geometry type, but only GT_FOLLOW_NORMAL carries the curve's new normal over into
// zAxis and marks the axis as moved.
void KRV_VURN_Axis::onGeometryChanged()
{
  if (m_inFiling) return;
  be::KRV_BECurve::onGeometryChanged();
  if (m_geometryType != GT_FOLLOW_NORMAL) return;
  m_common.zAxis = normal();
  // An axis not yet in a database has no such list to be entered in.
  if (AcDbDatabase* db = database()) MovedElements::instance(db).add(objectId(), isA());
}

Acad::ErrorStatus KRV_VURN_Axis::createCurve_3D(double, double, AcDbCurve*&) const
{
  assertReadEnabled();
  VURN_AXIS_RAISE("false");
  return Acad::eNotImplementedYet;
}

Acad::ErrorStatus KRV_VURN_Axis::createSubCurve_3D(double s1, double s2, geom::KRV_SegmentedCurve& curve) const
{
  assertReadEnabled();
  if (!s_pe) {
    VURN_AXIS_RAISE("s_pe");
    return static_cast<Acad::ErrorStatus>(506);
  }
  return s_pe->createSubCurve_3D(*this, s1, s2, curve);
}

// The bounds may come in either order. Besides the interval itself, a station just outside a bound
// counts: with bounds 2 and 5, station 5.0005 is within and 5.01 is not.
bool KRV_VURN_Axis::stationWithin(double s, double lower, double upper)
{
  if (lower > upper) std::swap(lower, upper);
  return AcGeInterval(lower, upper, 1e-12).contains(s) || nearStation(lower, s) || nearStation(upper, s);
}

// Searches the actions that lead from this axis under the given tag. The read dependencies of an
// action give its range of stations, the written ones its beams. If the range covers s but no beam
// names a cross section, the search goes on with the next action, and none is returned after the
// last.
boost::optional<int> KRV_VURN_Axis::getCrossSectionAt(double s) const
{
  assertReadEnabled();
  UseSystem system(this);
  if (!system) return boost::none;
  KRV_VUVTransactionManager tm(database(), false);
  assoc::arx::AccessNetwork network(tm, AcDb::kForRead);
  for (const assoc::ActionPtr& action : network.find_tagged_actions_from(objectId(), "axis_to_sln/update_geometry")) {
    // The first station read is the lower one, the last of the others the
    // upper one.
    double lower = 0.0, upper = 0.0;
    bool hasLower = false, hasUpper = false;
    for (const assoc::DependencyPtr& dependency : action->read_dependencies()) {
      // A station stored with the dependency takes precedence; the placement of the element is
      // opened only when there is none. A dependency offering neither is skipped.
      boost::optional<double> station = vurn::treeValue<double>(dependency->properties(), "s");
      if (!station) {
        const AcDbObjectId id = boost::any_cast<AcDbObjectId>(dependency->m_dependentOn);
        const elem::ElementBase* element = krvGetObject<elem::ElementBase>(tm, id, AcDb::kForRead, false);
        if (const Plugin_Axis_Placement* plc = element ? element->getPlugin<Plugin_Axis_Placement>() : nullptr)
          station = plc->getS();
      }
      if (!station) continue;
      // Stations read as 0, 4 and 9 give lower 0 and upper 9, as each later one overwrites upper.
      // The flags are needed because 0 is a valid station and cannot stand for a missing one.
      if (!hasLower) {
        lower = *station;
        hasLower = true;
      } else {
        upper = *station;
        hasUpper = true;
      }
    }
    // An action with fewer than two stations spans no range; it is reported and the others are
    // still searched.
    if (!hasLower || !hasUpper) {
      VURN_AXIS_RAISE("lower && upper");
      continue;
    }
    if (!stationWithin(s, lower, upper)) continue;
    // The start cross section of the first written element with a beam
    // that names one.
    for (const assoc::DependencyPtr& dependency : action->write_dependencies()) {
      const AcDbObjectId id = boost::any_cast<AcDbObjectId>(dependency->m_dependentOn);
      const elem::ElementBase* element = krvGetObject<elem::ElementBase>(tm, id, AcDb::kForRead, false);
      const be::BEPlugin_Beam* beam = element ? element->getPlugin<be::BEPlugin_Beam>() : nullptr;
      // A cross section number of 0 counts as not set, so the loop moves on to the next written
      // element.
      if (beam && beam->getStartCrossSection() != 0) return static_cast<int>(beam->getStartCrossSection());
    }
  }
  return boost::none;
}

}  // namespace krv
