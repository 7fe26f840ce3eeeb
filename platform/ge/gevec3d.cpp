/*
 * Provides 3D vector arithmetic, conversion to and from plane coordinates, rotation, projection
 * and tolerance tests. The overloads without an error flag call the flagged ones and drop the
 * flag, so a failed projection then looks like an unchanged vector. rotateBy keeps its last
 * rotation per thread and reuses it while angle and axis repeat. The direction tests compare unit
 * vectors made by unitPair.
 */
#include "ge/gevec3d.h"

#include "ge/gemat3d.h"
#include "ge/geplanar.h"
#include "gelinalg.h"

#include <cmath>
#include <cstring>

const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);

AcGeVector3d::AcGeVector3d(const AcGePlanarEnt& pln, const AcGeVector2d& vec2d)
{
  AcGePoint3d o;
  AcGeVector3d u, v;
  // The plane's origin is fetched but not used, since a vector has no position. The axes are taken
  // with their own lengths, as convert2d also does.
  pln.getCoordSystem(o, u, v);
  *this = u * vec2d.x + v * vec2d.y;
}

AcGeVector2d AcGeVector3d::convert2d(const AcGePlanarEnt& pln) const
{
  AcGePoint3d o;
  AcGeVector3d u, v;
  pln.getCoordSystem(o, u, v);
  const double g11 = u.dotProduct(u), g12 = u.dotProduct(v), g22 = v.dotProduct(v);
  const double b1 = dotProduct(u), b2 = dotProduct(v);
  // Solves for the a and b that bring a * u + b * v nearest to this vector, so the axes may be
  // skew or not of unit length. For u = (2, 0, 0), v = (1, 1, 0) and the vector (3, 1, 5), det is
  // 4 and the result (1, 1); the part off the plane is dropped.
  const double det = g11 * g22 - g12 * g12;
  // Parallel or zero axes give no unique answer. Written as a negation, the test also catches a
  // NaN determinant.
  if (!(det > 0.0))
    return AcGeVector2d::kIdentity;
  return AcGeVector2d((b1 * g22 - b2 * g12) / det, (b2 * g11 - b1 * g12) / det);
}

AcGeVector3d& AcGeVector3d::normalizeFar()
{
  plat::ge::unitOfFarVector<3>(*this);
  return *this;
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol, AcGe::ErrorCondition& flag)
{
  const bool finite = std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
  flag = !finite ? AcGe::kDegenerateGeometry : (length() <= tol.equalVector() ? AcGe::k0This : AcGe::kOk);
  return normalize(tol);
}

AcGeVector3d& AcGeVector3d::setToSum(const AcGeVector3d& v1, const AcGeVector3d& v2)
{
  return *this = v1 + v2;
}

AcGeVector3d& AcGeVector3d::setToProduct(const AcGeVector3d& v, double s)
{
  return *this = v * s;
}

AcGeVector3d& AcGeVector3d::setToProduct(const AcGeMatrix3d& m, const AcGeVector3d& v)
{
  return *this = m * v;
}

namespace {

AcGeVector3d product(const double (&e)[4][4], const AcGeVector3d& v)
{
  // As a matrix's product: a coordinate that is not finite stays in the
  // rows that take it.
  if (!(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))) {
    // In the plain sums below, an entry of 0 times an infinite coordinate is NaN and would spoil
    // rows that do not depend on that coordinate.
    AcGeMatrix3d m;
    std::memcpy(m.entry, e, sizeof m.entry);
    return plat::ge::productOfNotFinite(m, v);
  }
  return AcGeVector3d(e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z,
                      e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
                      e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z);
}

}  // namespace

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m)
{
  return *this = m * *this;
}

namespace {
// The entries of the last rotation a vector was turned by, with its angle
// and axis (bits as they were): vectors come to be turned in runs of one
// rotation. One for each thread, in the threads' own room (the platform
// library is loaded with the program).
struct Turn {
  // False until a first rotation is stored; key and e mean nothing before that.
  bool kept = false;
  double key[4];
  double e[4][4];
};
// With the initial-exec model the variable is read at a fixed offset from the thread pointer,
// without a lookup call on each rotation.
thread_local Turn tLastTurn __attribute__((tls_model("initial-exec")));
}  // namespace

AcGeVector3d& AcGeVector3d::rotateBy(double angle, const AcGeVector3d& axis)
{
  // The rotation matrix's own entries and product, without the matrix.
  const double key[4] = {angle, axis.x, axis.y, axis.z};
  Turn& last = tLastTurn;
  // Bits are compared, not values: 0.0 and -0.0 count as different and merely cost a new
  // computation, while a NaN with the same bits matches itself.
  if (!last.kept || std::memcmp(key, last.key, sizeof key) != 0) {
    // Starting from the identity gives a defined value to any entry that rotationPart leaves
    // alone.
    double e[4][4] = {{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}};
    plat::ge::rotationPart(angle, axis, e);
    // The entries are finished in a local array and then stored with their key, so a key does not
    // stand beside a half-computed rotation.
    std::memcpy(last.e, e, sizeof e);
    std::memcpy(last.key, key, sizeof key);
    last.kept = true;
  }
  return *this = product(last.e, *this);
}

AcGeVector3d& AcGeVector3d::mirror(const AcGeVector3d& normalToPlane)
{
  const double nn = normalToPlane.lengthSqrd();
  if (nn == 0.0)
    return *this;
  // Takes away twice the part along the normal, which may have any length: (1, 2, 3) with normal
  // (0, 0, 2) has the factor 2 * 6 / 4 = 3 and gives (1, 2, -3).
  return *this -= normalToPlane * (2.0 * dotProduct(normalToPlane) / nn);
}

AcGeVector3d AcGeVector3d::orthoProject(const AcGeVector3d& planeNormal) const
{
  AcGe::ErrorCondition flag;
  return orthoProject(planeNormal, flag);
}

AcGeVector3d AcGeVector3d::orthoProject(const AcGeVector3d& planeNormal, AcGe::ErrorCondition& flag,
                                        const AcGeTol& tol) const
{
  // The vector comes back unchanged here, just as one already in the plane would; only the flag
  // tells the two apart.
  if (planeNormal.isZeroLength(tol)) {
    flag = AcGe::k0Arg1;
    return *this;
  }
  flag = AcGe::kOk;
  return *this - planeNormal * (dotProduct(planeNormal) / planeNormal.lengthSqrd());
}

AcGeVector3d AcGeVector3d::project(const AcGeVector3d& planeNormal, const AcGeVector3d& projectDirection) const
{
  AcGe::ErrorCondition flag;
  return project(planeNormal, projectDirection, flag);
}

AcGeVector3d AcGeVector3d::project(const AcGeVector3d& planeNormal, const AcGeVector3d& projectDirection,
                                   AcGe::ErrorCondition& flag, const AcGeTol& tol) const
{
  // The order of the checks decides the report: if both arguments are zero, the normal is named.
  if (planeNormal.isZeroLength(tol)) {
    flag = AcGe::k0Arg1;
    return *this;
  }
  if (projectDirection.isZeroLength(tol)) {
    flag = AcGe::k0Arg2;
    return *this;
  }
  // Such a direction runs along the plane and does not reach it; the divisor below would be zero
  // or close to it.
  if (projectDirection.isPerpendicularTo(planeNormal, tol)) {
    flag = AcGe::kPerpendicularArg1Arg2;
    return *this;
  }
  flag = AcGe::kOk;
  // Slides along the direction until the part along the normal is gone: (1, 2, 3) with normal (0,
  // 0, 1) and direction (1, 0, 1) moves by 3 and gives (-2, 2, 0).
  return *this - projectDirection * (dotProduct(planeNormal) / projectDirection.dotProduct(planeNormal));
}

double AcGeVector3d::angleTo(const AcGeVector3d& v) const
{
  // The cross product's length is not negative, so the angle lies in 0 .. pi and has no turning
  // sense.
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& refVec) const
{
  const double a = angleTo(v);
  // refVec chooses the side from which the turn is seen: (1, 0, 0) to (0, 1, 0) is pi/2 for (0, 0,
  // 1) but 3 pi/2 for (0, 0, -1). A refVec perpendicular to the cross product leaves the plain
  // angle.
  if (refVec.dotProduct(crossProduct(v)) >= 0.0)
    return a;
  const double b = plat::ge::kTwoPi - a;
  // A tiny angle is lost in the subtraction and leaves a full turn; returning 0 keeps the result
  // below 2 pi.
  return b >= plat::ge::kTwoPi ? 0.0 : b;
}

AcGeVector3d AcGeVector3d::perpVector() const
{
  AcGeVector3d res;
  AcGeContext::gOrthoVector(*this, res);
  return res;
}

namespace {
bool unitPair(const AcGeVector3d& a, const AcGeVector3d& b, const AcGeTol& tol, AcGeVector3d& ua,
              AcGeVector3d& ub)
{
  return plat::ge::unitAlong<3>(a, a.length(), tol.equalVector(), ua) &&
         plat::ge::unitAlong<3>(b, b.length(), tol.equalVector(), ub);
}
}  // namespace

bool AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
  AcGeVector3d a, b;
  return unitPair(*this, v, tol, a, b) && a.crossProduct(b).length() <= tol.equalVector();
}

bool AcGeVector3d::isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
  AcGeVector3d a, b;
  return unitPair(*this, v, tol, a, b) && (a - b).length() <= tol.equalVector();
}

bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
  AcGeVector3d a, b;
  return unitPair(*this, v, tol, a, b) && std::fabs(a.dotProduct(b)) <= tol.equalVector();
}

bool AcGeVector3d::isEqualTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
  return (*this - v).length() <= tol.equalVector();
}
