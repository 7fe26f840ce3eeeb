// The structural area's local coordinate system: its setters, the system
// derived from the outline and the structural system, the displayed system
// with its origin, and the x axis aligned to a reference object.
#include "beArea.h"
#include "beElementLoads.h"

#include "CoordinateSystem.h"
#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "doc.h"
#include "geomTol.h"
#include "plugin_general.h"
#include "usesystem.h"
#include "visualization_settings.h"

#include "dbextents.h"
#include "ge/geplane.h"

#include <cmath>

namespace krv {
namespace be {

namespace {

// Sets up and derives the local axes of the area. The setters go through changeLocalSystem, which
// tells the loads and then writes the changed system back to m_localXform.
// recalcNormalFromSegments starts from the outline and then turns the axes by the structural
// system's directions. A reference object can steer the x axis: updateBEAreaCoordinateSystem
// stores the direction as seen from the area's centre, while getCSParameter works it out again for
// display when the origin has been moved away from the centre.
void raise(const char* expression, int line)
{
  KRV_REPORT_AT(expression, __FILE__, line);
}

// The centre of the entity's geometric extents; none for a zero diagonal.
boost::optional<AcGePoint3d> extentsCentre(const AcDbEntity& entity)
{
  AcDbExtents extents;
  entity.getGeomExtents(extents);
  const AcGeVector3d extentDiag = extents.maxPoint() - extents.minPoint();
  if (extentDiag.isZeroLength()) {
    raise("!extentDiag.isZeroLength()", __LINE__);
    return boost::none;
  }
  return extents.minPoint() + extentDiag * 0.5;
}

// The direction from `from` to the point projected onto the plane through
// `from` with normal z, turned about z by the rotation.
AcGeVector3d towards(const AcGePoint3d& from, const AcGePoint3d& point, const AcGeVector3d& z, double rotation)
{
  // Projecting first keeps the direction within the plane, so it can serve as an x axis at right
  // angles to z. From the origin with z = (0, 0, 1), a target at (3, 4, 7) projects to (3, 4, 0)
  // and gives (0.6, 0.8, 0).
  AcGeVector3d d = (point.orthoProject(AcGePlane(from, z)) - from).normal();
  if (std::fabs(rotation) > krv::geom::GL_EPS)
    d.rotateBy(rotation, z).normalize();
  return d;
}

}  // namespace

// The setters for single axes and for x with z share this path, so none of them can change the
// matrix without the loads being told.
void KRV_BEArea::changeLocalSystem(const std::function<void(krv::geom::CoordinateSystem&)>& change)
{
  assertWriteEnabled();
  // The loads on the area redraw in the system about to come.
  BEPlugin_ElementLoads2::notifyOwnerChanged(*this);
  krv::geom::CoordinateSystem cs(m_localXform);
  change(cs);
  m_localXform = cs.matrix();
}

void KRV_BEArea::setLocalX(const AcGeVector3d& v)
{
  changeLocalSystem([&](krv::geom::CoordinateSystem& cs) { cs.setX(v); });
}

void KRV_BEArea::setLocalY(const AcGeVector3d& v)
{
  changeLocalSystem([&](krv::geom::CoordinateSystem& cs) { cs.setY(v); });
}

void KRV_BEArea::setNormal(const AcGeVector3d& v)
{
  changeLocalSystem([&](krv::geom::CoordinateSystem& cs) { cs.setZ(v); });
}

void KRV_BEArea::setLocalXZ(const AcGeVector3d& x, const AcGeVector3d& z)
{
  changeLocalSystem([&](krv::geom::CoordinateSystem& cs) { cs.fromXZ(x, z); });
}

bool KRV_BEArea::recalcNormalFromSegments()
{
  assertWriteEnabled();
  // Without a system from the outline nothing is changed, and this is the one case that returns
  // false.
  const boost::optional<AcGeMatrix3d> fromSegments = getCoordinateSystemFromSegments();
  if (!fromSegments)
    return false;
  // Stored at once, so the outline's own system stands if there is no structural system or the
  // adjusted axes prove invalid.
  m_localXform = *fromSegments;
  krv::UseSystem sys(this);
  if (!sys) {
    raise("sys", __LINE__);
    return true;
  }
  krv::geom::CoordinateSystem c(m_localXform);
  AcGeVector3d globalX, globalY, globalZ;
  sys->getCoordinateSystem(globalX, globalY, globalZ);
  const AcGeVector3d cz = c.getZ();
  // Removes the part along the normal, leaving the global axis as seen in the area's plane. With
  // normal and global X both (1, 0, 0) nothing remains, the result has no unit length, and global
  // Y is taken instead.
  const AcGeVector3d projX = (globalX - cz * globalX.dotProduct(cz)).normal();
  const AcGeVector3d projY = (globalY - cz * globalY.dotProduct(cz)).normal();
  if (projX.isUnitLength())
    c.setX(projX);
  else if (projY.isUnitLength())
    c.setX(projY);

  AcGeVector3d g = sys->gravityDirectionVectorWcs();
  boost::optional<AcGeVector3d> workingX;
  // A working plane replaces gravity as the direction to compare with, and its negative y axis is
  // kept for the x axis further down.
  if (const auto plane = sys->properties().getValueNotThrow<AcGeMatrix3d>("cme_working_plane")) {
    g = *plane * AcGeVector3d::kZAxis;
    workingX = *plane * AcGeVector3d(0, -1, 0);
  }
  // For this system type the local y axis should not point against g. With x = (1, 0, 0), y = (0,
  // 1, 0) and g = (0, -1, 0) the dot product is -1, and the new z is x cross g = (0, 0, -1), which
  // brings y onto g. If y needs no turn, the z test of the next branch still applies.
  if (sys->get_type() == krv::SYSTEM_1 && !c.getY().isCodirectionalTo(g) && g.dotProduct(c.getY()) < 0)
    c.fromXZ(c.getX(), c.getX().crossProduct(g));
  else if (!c.getZ().isCodirectionalTo(g) && g.dotProduct(c.getZ()) < 0)
    c.setZ(-c.getZ());
  // Comes last, so the working plane overrides the x axis chosen from the global axes.
  if (workingX)
    c.setX(*workingX);
  if (c.isValid())
    m_localXform = c.matrix();
  return true;
}

boost::optional<AcGePoint3d> KRV_BEArea::getCSOrigin() const
{
  const std::pair<bool, AcGePoint3d> centre = _getCenter();
  if (!centre.first)
    return boost::none;
  if (const auto* general = getPlugin<krv::elem::Plugin_General>())
    return centre.second + general->getTextAttachmentOffset();
  return centre.second;
}

// A false return can leave the origin already written, so the outputs count only when it returns
// true. A reference that cannot be read or has no extent still returns true, with the stored axes.
bool KRV_BEArea::getCSParameter(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z,
                                double& size) const
{
  const boost::optional<AcGePoint3d> csOrigin = getCSOrigin();
  if (!csOrigin)
    return false;
  origin = *csOrigin;
  krv::UseSystem sys(this);
  if (!sys)
    return false;
  size = sys->visSettings().getSize(6);
  x = localX();
  y = localY();
  z = normal();

  const AcDbObjectId reference = getProperties().getValueNotThrow<AcDbObjectId>(PropId_LocalXReference).value_or(AcDbObjectId());
  const std::pair<bool, AcGePoint3d> centre = _getCenter();
  // When origin and centre coincide the stored axes are kept; a new direction is needed only where
  // the text offset has shifted the origin.
  if (reference.isNull() || reference.isErased() || !centre.first || centre.second.isEqualTo(origin))
    return true;
  KRV_VUVTransactionManager tm(reference.database());
  const auto* refElem = krvGetObject<AcDbEntity>(tm, reference, AcDb::kForRead);
  if (!refElem) {
    raise("refElem", __LINE__);
    return true;
  }
  const boost::optional<AcGePoint3d> target = extentsCentre(*refElem);
  if (!target) {
    raise("0", __LINE__);
    return true;
  }
  x = towards(origin, *target, z, getProperties().getValueNotThrow<double>(PropId_LocalXRotation).value_or(0.0));
  // Rebuilt from the new x, so that the three axes stay perpendicular and right-handed.
  y = z.crossProduct(x).normal();
  return true;
}

void updateBEAreaCoordinateSystem(KRV_BEArea& area)
{
  // Done ahead of the returns below, so the area redraws even if it has no reference or the
  // reference cannot be opened.
  area.recordGraphicsModified(true);
  const AcDbObjectId reference =
      area.getProperties().getValueNotThrow<AcDbObjectId>(KRV_BEArea::PropId_LocalXReference).value_or(AcDbObjectId());
  if (reference.isNull())
    return;
  KRV_VUVTransactionManager tm(reference.database());
  const auto* entity = krvGetObject<AcDbEntity>(tm, reference, AcDb::kForRead);
  if (!entity)
    return;
  const boost::optional<AcGePoint3d> target = extentsCentre(*entity);
  const std::pair<bool, AcGePoint3d> centre = area._getCenter();
  if (!centre.first || !target) {
    raise("0", __LINE__);
    return;
  }
  // The direction starts at the centre, not at the shifted display origin, and setLocalX needs the
  // area open for write.
  area.setLocalX(towards(centre.second, *target, area.normal(),
                         area.getProperties().getValueNotThrow<double>(KRV_BEArea::PropId_LocalXRotation).value_or(0.0)));
}

}  // namespace be
}  // namespace krv
