#pragma once
// Small helpers shared by the standard entities' sources.
#include "dbextents.h"
#include "filer/resbuf.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <cmath>

namespace plat::db::ent {


inline AcGePoint3d point(const resbuf& rb)
{
  return AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
}

inline AcGeVector3d vector(const resbuf& rb)
{
  return AcGeVector3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
}

inline bool finite(const AcGePoint3d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

inline bool finite(const AcGeVector3d& v)
{
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A usable extrusion direction: finite and not zero.
inline bool validNormal(const AcGeVector3d& v)
{
  return finite(v) && !v.isZeroLength();
}

// The unit vector along v. One of unit length is kept as it stands:
// normalizing it again may move its last digit, and a drawing read back
// must keep the directions it was saved with.
inline AcGeVector3d unitAlong(const AcGeVector3d& v)
{
  return v.isUnitLength() ? v : v.normal();
}

// Whether a normal is the z axis itself, bit for bit: the one normal a DXF
// record may leave out (its 210 group), as a reader takes the z axis for a
// record without it. A normal within the tolerance of the z axis but not
// on it is written, so that the DXF copy keeps it as the binary one does
// (the plane system, and the places in it, follow from its last bits).
inline bool isZAxis(const AcGeVector3d& v)
{
  return v.x == 0.0 && v.y == 0.0 && v.z == 1.0 && !std::signbit(v.x) && !std::signbit(v.y);
}

// The unit normal of a read value; the z axis for a degenerate one.
inline AcGeVector3d normalOrZ(const AcGeVector3d& v)
{
  return validNormal(v) ? unitAlong(v) : AcGeVector3d::kZAxis;
}

// A normal taken through a transform: the transformed direction, unit
// length; a transform that flattens it leaves the normal as it was.
inline AcGeVector3d transformNormal(const AcGeMatrix3d& xform, const AcGeVector3d& normal)
{
  AcGeVector3d n = xform * normal;
  return n.isZeroLength() ? normal : n.normal();
}

// The length a transform gives a vector of the normal's direction; used for
// thicknesses and heights along the normal.
inline double scaleAlong(const AcGeMatrix3d& xform, const AcGeVector3d& direction)
{
  return (xform * direction.normal()).length();
}

}  // namespace plat::db::ent
