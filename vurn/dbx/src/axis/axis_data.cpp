// The axis's data: the type rules, the geometry type with its cloning rule,
// the parametrisation, the approximation points and the project-database
// records of a primary axis.
#include "KRV_VURN_Axis.h"
#include "axis/axis_assert.h"

#include "beElementProperties.h"

#include <algorithm>
#include <stdexcept>

namespace krv {

namespace {

bool isPlaneKind(std::int32_t kind)
{
  return kind == ztbaxis::RK_PLANE_101 || kind == ztbaxis::RK_PLANE_102 || kind == ztbaxis::RK_PLANE_121 ||
         kind == ztbaxis::RK_PLANE_122;
}

// The list of kinds that survive _filterBlobs. A kind missing here is dropped by setBlobs and when
// records older than version 12 are read, so a new kind that has to be stored must be added.
bool isKeptKind(std::int32_t kind)
{
  switch (kind) {
  case ztbaxis::RK_PLANE_101:
  case ztbaxis::RK_PLANE_102:
  case ztbaxis::RK_SECONDARY_AXIS:
  case ztbaxis::RK_110:
  case ztbaxis::RK_PLANE_121:
  case ztbaxis::RK_PLANE_122:
  case ztbaxis::RK_181:
  case ztbaxis::RK_182: return true;
  default: return false;
  }
}

}  // namespace

AcGeVector3d KRV_VURN_Axis::CommonDataAccess::getZAxis() const
{
  m_axis.assertReadEnabled();
  return m_data.zAxis;
}

void KRV_VURN_Axis::CommonDataAccess::setZAxis(const AcGeVector3d& v)
{
  m_axis.assertWriteEnabled();
  m_data.zAxis = v;
}

// The type can be set once, starting from T_UNKNOWN. Setting the same type again returns early and
// so keeps the existing data, while a change between primary and secondary is reported and
// ignored. Setting the type also creates the data that the rest of the class tests for null.
void KRV_VURN_Axis::setType(Type t)
{
  if (t == m_type) return;
  if (m_type != T_UNKNOWN) {
    VURN_AXIS_RAISE("m_type == T_UNKNOWN").error("Cannot switch type of AXIS!");
    return;
  }
  m_type = t;
  if (t == T_PRIMARY) {
    m_primary_axis_data = std::make_shared<PrimaryAxisData>();
  } else {
    m_secondary_axis_data = std::make_shared<SecondaryAxisData>();
    m_geometryType = GT_SECONDARY;
  }
}

KRV_VURN_Axis::Type KRV_VURN_Axis::getType() const
{
  assertReadEnabled();
  return m_type;
}

bool KRV_VURN_Axis::isPrimaryAxis() const
{
  assertReadEnabled();
  return m_type == T_PRIMARY;
}

bool KRV_VURN_Axis::isSecondaryAxis() const
{
  assertReadEnabled();
  return m_type == T_SECONDARY;
}

KRV_VURN_Axis::GeometryType KRV_VURN_Axis::getGeometryType() const
{
  assertReadEnabled();
  return m_geometryType;
}

// GT_PLANE_Z0 also replaces the parametrisation and the plane with the XY plane through the
// origin. The other types leave both as they are, so a caller that needs different values sets
// them with setParametrization afterwards.
void KRV_VURN_Axis::setGeometryType(GeometryType g)
{
  assertWriteEnabled();
  m_geometryType = g;
  if (g == GT_PLANE_Z0) {
    m_parametrization = P_PLANE;
    m_plane = AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
  }
  // Has to come after the assignment above, since the rule is taken from m_geometryType.
  applyCloningRule();
}

// GT_FOLLOW_NORMAL removes the key instead of storing true; the other types store an explicit
// false. Code that assigns m_geometryType directly has to call this itself, as readFields does.
void KRV_VURN_Axis::applyCloningRule()
{
  elem::PropertyTree& tree = properties(AcDb::kForWrite);
  if (m_geometryType == GT_FOLLOW_NORMAL)
    tree.erase(be::kCanBeClonedKey);
  else
    tree.put(be::kCanBeClonedKey, boost::any(false));
}

// The first record of a plane kind decides. With the kinds RK_110, RK_PLANE_102 the loop skips the
// first, stops at the second and yields GT_PLANE_Z0; with RK_110 alone the result stays
// GT_FOLLOW_NORMAL.
void KRV_VURN_Axis::determineGeometryTypeFromBlobs()
{
  assertWriteEnabled();
  VURN_AXIS_ASSERT(m_primary_axis_data);
  if (!m_primary_axis_data) return;
  GeometryType result = GT_FOLLOW_NORMAL;
  for (const Blob& b : m_primary_axis_data->blobs) {
    std::int32_t kind = 0;
    if (!ztbaxis::recordKind(b, kind)) {
      // An empty record ends the search, and the default found so far is still applied. A record
      // that has bytes but no readable kind is merely skipped.
      if (b.len == 0) {
        VURN_AXIS_RAISE("!b.is_empty()");
        break;
      }
      continue;
    }
    if (isPlaneKind(kind)) {
      result = GT_PLANE_Z0;
      break;
    }
  }
  setGeometryType(result);
}

KRV_VURN_Axis::Parametrization KRV_VURN_Axis::getParametrizationType() const
{
  assertReadEnabled();
  return m_parametrization;
}

void KRV_VURN_Axis::setParametrization(Parametrization p, const boost::optional<AcGePlane>& plane)
{
  assertWriteEnabled();
  m_parametrization = p;
  m_plane = plane;
}

const boost::optional<AcGePlane>& KRV_VURN_Axis::getPlane() const
{
  assertReadEnabled();
  return m_plane;
}

const std::deque<ztbaxis::GeomPoint>& KRV_VURN_Axis::getPoints() const
{
  assertReadEnabled();
  return m_common.points;
}

// Stores the points and leaves the curve untouched; setApproximatedGeometry is the call that also
// rebuilds the segment.
void KRV_VURN_Axis::setPoints(const std::deque<ztbaxis::GeomPoint>& points)
{
  assertWriteEnabled();
  m_common.points = points;
}

const std::list<Blob>& KRV_VURN_Axis::getBlobs() const
{
  assertReadEnabled();
  VURN_AXIS_ASSERT(m_type == T_PRIMARY);
  VURN_AXIS_ASSERT(m_primary_axis_data);
  // The return type is a reference, so there is no list to hand out when the data is missing.
  if (!m_primary_axis_data) throw std::runtime_error("INTERNAL ERROR");
  return m_primary_axis_data->blobs;
}

void KRV_VURN_Axis::addBlob(const Blob& b)
{
  assertWriteEnabled();
  VURN_AXIS_ASSERT(m_type == T_PRIMARY);
  VURN_AXIS_ASSERT(m_primary_axis_data);
  // Empty records are dropped here because determineGeometryTypeFromBlobs and getNormalFromBlobs
  // stop at one. The kind is not filtered, unlike in setBlobs.
  if (m_primary_axis_data && b.len != 0) m_primary_axis_data->blobs.push_back(b);
}

void KRV_VURN_Axis::setBlobs(const std::list<Blob>& blobs)
{
  assertWriteEnabled();
  VURN_AXIS_ASSERT(m_type == T_PRIMARY);
  VURN_AXIS_ASSERT(m_primary_axis_data);
  if (!m_primary_axis_data) return;
  m_primary_axis_data->blobs = blobs;
  _filterBlobs(m_primary_axis_data->blobs);
}

void KRV_VURN_Axis::clearBlobs()
{
  assertWriteEnabled();
  VURN_AXIS_ASSERT(m_type == T_PRIMARY);
  VURN_AXIS_ASSERT(m_primary_axis_data);
  if (m_primary_axis_data) m_primary_axis_data->blobs.clear();
}

void KRV_VURN_Axis::_filterBlobs(std::list<Blob>& blobs)
{
  blobs.remove_if([](const Blob& b) {
    std::int32_t kind = 0;
    return !ztbaxis::recordKind(b, kind) || !isKeptKind(kind);
  });
}

}  // namespace krv
