#pragma once
// krv::geom::CoordinateSystem: an orthonormal right-handed frame of three
// axes without origin, kept as one matrix; each setter changes one axis and
// re-derives the others so that the frame stays orthonormal.
#include "geomExport.h"

#include "ge/gemat3d.h"
#include "ge/gevec3d.h"

namespace krv {
namespace geom {

class KRVGEOM_EXPORT CoordinateSystem {
public:
  explicit CoordinateSystem(const AcGeMatrix3d& m = AcGeMatrix3d::kIdentity) : m_frame(m) {}

  // X and Z as given (not normalised), Y = Z x X.
  void fromXZ(const AcGeVector3d& x, const AcGeVector3d& z);
  AcGeVector3d getX() const;
  AcGeVector3d getY() const;
  AcGeVector3d getZ() const;
  // Pairwise perpendicular axes of unit length (module tolerance).
  bool isValid() const;
  // New X (Y) projected into the plane perpendicular to Z; Z kept.
  void setX(AcGeVector3d v);
  void setY(AcGeVector3d v);
  // New Z; X the old X projected into the plane perpendicular to it.
  void setZ(AcGeVector3d v);

  const AcGeMatrix3d& matrix() const { return m_frame; }

private:
  void set(const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z);
  // The common entry of the setters: false when v is zero.
  bool enterSetter(const AcGeVector3d& v);

  AcGeMatrix3d m_frame;
};

}  // namespace geom
}  // namespace krv
