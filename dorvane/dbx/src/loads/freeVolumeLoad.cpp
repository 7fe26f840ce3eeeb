// The free volume load: its increment, the cone drawn from its point in the
// increment direction, element information and records.
#include "freeVolumeLoad.h"
#include "base/assertSources.h"

#include "bePoint.h"
#include "loads/freeLoadCommon.h"

#include "dbelement.h"
#include "doc.h"
#include "krv_draw.h"
#include "loadbase.h"

#include "SmartAssert.h"
#include "krvserialization.h"

#include "ge/gegbl.h"
#include "ge/gemat3d.h"
#include "gi/gigeometry.h"


namespace {
// Models a load at one point that carries an increment value and a direction, and shows it as a
// cone opening from that point along the direction. getIncrementDirectionVector turns the stored
// direction into a vector, getSecondPoint uses it to find the centre of the cone's base, and
// onWorldDraw builds the whole figure from the two points at draw time. A move of the owner
// therefore has to change just the vertex. The increment and direction are filed both in the
// binary record and as key-value pairs.
constexpr const char* kSource = krv::be::source::kVolumeLoad;
}  // namespace

namespace krv {
namespace elem {

namespace {
#define KRV_VOLUME_ASSERT(expression) KRV_REPORT_AT(expression, kSource, __LINE__)

// The cone's length and base radius in database units.
constexpr double kConeLength = 10.0;
}  // namespace

FreeVolumeLoad::FreeVolumeLoad() = default;
FreeVolumeLoad::~FreeVolumeLoad() = default;

KRV_DEFINE_LOAD_PLUGIN(FreeVolumeLoad, "krv.load.freevolumeload.1");

FreeVolumeLoadData::IncrementDirection FreeVolumeLoad::getLoadIncrementDirection() const
{
  assertReadEnabled();
  return m_data.incrementDirection;
}

void FreeVolumeLoad::setLoadIncrementDirection(FreeVolumeLoadData::IncrementDirection direction)
{
  assertWriteEnabled();
  m_data.incrementDirection = direction;
}

double FreeVolumeLoad::getLoadIncrementValue() const
{
  assertReadEnabled();
  return m_data.incrementValue;
}

void FreeVolumeLoad::setLoadIncrementValue(double value)
{
  assertWriteEnabled();
  m_data.incrementValue = value;
}

// Gravity is asked from the system, while the other directions are fixed world axes. A number
// outside the enumeration, which the cast in onLoad can produce, is reported and treated as +Z.
AcGeVector3d FreeVolumeLoad::getIncrementDirectionVector(const krv::System& system) const
{
  assertReadEnabled();
  switch (m_data.incrementDirection) {
  case FreeVolumeLoadData::ID_GRAVITY: return system.gravityDirectionVectorWcs2();
  case FreeVolumeLoadData::ID_POS_X: return AcGeVector3d::kXAxis;
  case FreeVolumeLoadData::ID_NEG_X: return -AcGeVector3d::kXAxis;
  case FreeVolumeLoadData::ID_POS_Y: return AcGeVector3d::kYAxis;
  case FreeVolumeLoadData::ID_NEG_Y: return -AcGeVector3d::kYAxis;
  case FreeVolumeLoadData::ID_POS_Z: return AcGeVector3d::kZAxis;
  case FreeVolumeLoadData::ID_NEG_Z: return -AcGeVector3d::kZAxis;
  default: KRV_VOLUME_ASSERT("false"); return AcGeVector3d::kZAxis;
  }
}

// Expects exactly one vertex. With more, the mismatch is reported and the first is used; with
// none, the origin stands in so that callers still get a point.
AcGePoint3d FreeVolumeLoad::getFirstPoint() const
{
  const Vertices& vertices = getVertices();
  if (vertices.size() != 1)
    KRV_VOLUME_ASSERT("vertices.size() == 1");
  return vertices.empty() ? AcGePoint3d::kOrigin : vertices[0].pt;
}

AcGePoint3d FreeVolumeLoad::getSecondPoint(const krv::System& system) const
{
  const double f = system.converter().fromZtb(1.0);
  // With a conversion factor of 1, a load at the origin and direction -Z, the result is (0, 0,
  // -10).
  return getFirstPoint() + kConeLength * f * getIncrementDirectionVector(system);
}

// There is no geometry to prepare, because the cone is computed from the vertex whenever it is
// drawn.
bool FreeVolumeLoad::onUpdateVisualisationGeometry()
{
  assertWriteEnabled();
  return true;
}

bool FreeVolumeLoad::configureLoadInterpolation(const krv::System&, detail::LoadVisualizationData&) const
{
  assertReadEnabled();
  return true;
}

void FreeVolumeLoad::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  assertReadEnabled();
  if (!getValueAt(0)) {
    KRV_VOLUME_ASSERT("loadValue");
    return;
  }
  const AcGePoint3d a = getFirstPoint();
  const AcGePoint3d b = getSecondPoint(system);
  // The axis keeps its full length and is not a unit vector, so it is normalised further down
  // where just the direction counts.
  const AcGeVector3d axis = b - a;
  // The base radius equals the cone's length for a unit direction, which makes the sides rise at
  // 45 degrees.
  const double r = kConeLength * system.converter().fromZtb(1.0);
  AcGiGeometry& geometry = draw.geometry();
  geometry.circle(b, r, axis);
  const AcGePoint3d shaft[2] = {a, b};
  geometry.polyline(2, shaft);
  AcGeVector3d reference = AcGeVector3d::kYAxis;
  // A cross product of parallel vectors is zero and gives no spoke direction. An axis along +Y or
  // -Y therefore switches the reference to Z.
  if (reference.isParallelTo(axis, AcGeContext::gTol))
    reference = AcGeVector3d::kZAxis;
  const AcGeVector3d w = axis.crossProduct(reference);
  // w is perpendicular to the axis, and crossing the axis with w again stays in the base plane.
  // Scaled to r, the spoke ends on the circle drawn above.
  AcGeVector3d spoke = r * axis.crossProduct(w).normal();
  // About 60 degrees, so six steps go round the base once.
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(3.14 / 3, axis);
  for (int i = 0; i < 6; ++i) {
    // The spoke is turned before it is drawn, so the first line is already one step away from the
    // starting direction and the last comes back to it.
    spoke.transformBy(turn);
    draw.line(a, b + spoke);
  }
  // The head is sized for a fixed value of 10, so it does not grow or shrink with the load's own
  // value.
  const double size = getArrowHeadLen(system, scaleLoadValueForDisplay(system, getType(), 10));
  krv::drawArrowHead2D(draw, b, -axis.normal(), size, false, true);
}

// Empty because the world pass draws the complete figure.
void FreeVolumeLoad::onViewportDraw(krv::AcadViewportDraw&, krv::System&) {}

void FreeVolumeLoad::onMoved()
{
  assertWriteEnabled();
  const auto* point = dynamic_cast<const krv::be::KRV_BEPoint*>(owner());
  // A free load follows its owner; a bound one, or one without a vertex, keeps its data as it is.
  // The base handler is called either way.
  if (getElement().isNull() && point && !getVertices().empty())
    getVerticesForWrite()[0].pt = point->getPosition();
  GenericLoad::onMoved();
}

void FreeVolumeLoad::onAppendElementInfo(krv::ElementInfoContext& ctx) const
{
  assertReadEnabled();
  if (!owner())
    KRV_VOLUME_ASSERT("owner()");
  ctx.m_stream << L"Free Volume Load";
  if (!getVertices().empty())
    appendLoadDetails(ctx, getVertices(), getLoadCases(), 1);
}

bool FreeVolumeLoad::onSave(krv::serialization::IOutArchive& ar) const
{
  assertReadEnabled();
  if (!FreeLoadBase::onSave(ar))
    return false;
  // The direction is filed as an int, and onLoad has to read the same types in the same order.
  ar & kVersion & m_data.incrementValue & static_cast<int>(m_data.incrementDirection) & kMagic;
  return true;
}

bool FreeVolumeLoad::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  assertWriteEnabled();
  if (!FreeLoadBase::onLoad(ar, version))
    return false;
  unsigned int own = 0;
  ar & own;
  // Checked before the increment is read, so a record with a newer layout is not interpreted by
  // these fields.
  if (!acceptLoadVersion(own, kVersion, kSource, __LINE__))
    return false;
  int direction = 0;
  ar & m_data.incrementValue & direction;
  m_data.incrementDirection = static_cast<FreeVolumeLoadData::IncrementDirection>(direction);
  // Both members are already replaced at this point; a wrong marker makes the load fail but does
  // not restore them.
  return readLoadMarker(ar, kMagic, kSource, __LINE__);
}

bool FreeVolumeLoad::onSave(krv::KeyValueStorage& kv) const
{
  FreeLoadBase::onSave(kv);
  // A volume load is always free.
  std::string prefix;
  // The prefix depends on the distribution and the free flag, so a reader has to build it from the
  // same two values to find the keys.
  LoadBase::createSaveString(getDistribution(), true, prefix);
  kv.put(prefix + "increment", m_data.incrementValue);
  kv.put(prefix + "increment_direction", static_cast<int>(m_data.incrementDirection));
  return true;
}

}  // namespace elem
}  // namespace krv
