// The line element's batch operations on arrays of object ids: reversing,
// flipping, turning and aiming the local axes of many elements at once.
#include "KRV_CQuilmarLinear.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "krv_basecheck.h"
#include "linear/linear_support.h"

#include <cstdio>

namespace {

constexpr const char* kSrc = "quilmar/dbx/krv_cquilmarlinear";

// Runs op on every line element of the ids, each open for write, inside one
// transaction scope; other ids are skipped after the status check.
template <class Op>
Acad::ErrorStatus forEachElement(const AcArray<AcDbObjectId>& ids, Op op)
{
  // Returns before a transaction scope is opened. The result is eOk here and also at the end, so
  // it does not tell the caller whether ids were skipped.
  if (ids.isEmpty()) return Acad::eOk;
  KRV_VUVTransactionManager tm;
  for (int i = 0; i < ids.length(); ++i) {
    AcDbObject* object = nullptr;
    const Acad::ErrorStatus es = tm.getObject(object, ids[i], AcDb::kForWrite, false, true);
    krv::base::statusCheck(es, kSrc, __LINE__);
    if (es != Acad::eOk) continue;
    if (KRV_CQuilmarLinear* element = KRV_CQuilmarLinear::cast(object)) op(*element);
  }
  return Acad::eOk;
}

AcGeVector3d axisOf(const KRV_CQuilmarLinear& element)
{
  return (element.endPoint() - element.startPoint()).normal();
}

// A normal made from a direction along the axis would be zero: the element
// keeps its normal and the refusal is reported.
void setNormalChecked(KRV_CQuilmarLinear& element, const AcGeVector3d& normal)
{
  if (normal.isZeroLength()) {
    krv::smartassert::createSmartAssert("!normal.isZeroLength()")
        .setFileContext(kSrc, __LINE__)
        .printValue(krv::fe::vectorText(axisOf(element)), "x")
        .error("direction parallel to the element axis");
    return;
  }
  element.setNormal(normal.normal());
}

void checkStatus(Acad::ErrorStatus es, int line)
{
  if (es != Acad::eOk) krv::base::raiseAssert("es == Acad::eOk", kSrc, line);
}

// From a point this close to the middle no usable direction can be formed, so the aiming
// operations leave such an element as it is. The limit is an absolute distance in drawing units.
bool nearMidpoint(const KRV_CQuilmarLinear& element, const AcGePoint3d& point)
{
  return point.distanceTo(element.getPointOnLine(0.5)) < 1e-4;
}

}  // namespace

bool krv::fe::isValidCoordinateSystem(const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z)
{
  // A zero vector has no direction, so it is sorted out before the angles are tested. Neither unit
  // length nor handedness is checked: a left-handed set of axes passes.
  if (x.isZeroLength() || y.isZeroLength() || z.isZeroLength()) return false;
  return x.isPerpendicularTo(y) && y.isPerpendicularTo(z) && x.isPerpendicularTo(z);
}

std::string krv::fe::vectorText(const AcGeVector3d& v)
{
  char text[128];
  // Three numbers in this format take at most 13 characters each, so the text fits the buffer with
  // room to spare.
  std::snprintf(text, sizeof text, "Vector3d(%g, %g, %g)", v.x, v.y, v.z);
  return text;
}

Acad::ErrorStatus KRV_CQuilmarLinear::turnAround(const AcArray<AcDbObjectId>& ids)
{
  return forEachElement(ids, [](KRV_CQuilmarLinear& e) { checkStatus(e.turnAround(), __LINE__); });
}

// Local x runs from start to end, so inverting it means exchanging the ends.
Acad::ErrorStatus KRV_CQuilmarLinear::invertX(const AcArray<AcDbObjectId>& ids)
{
  return turnAround(ids);
}

// Negating the normal turns y along with z, since y is the normal cross x. Axes y (0,1,0) and z
// (0,0,1) become (0,-1,0) and (0,0,-1), while x stays; invertZ can therefore share this code.
Acad::ErrorStatus KRV_CQuilmarLinear::invertY(const AcArray<AcDbObjectId>& ids)
{
  return forEachElement(ids, [](KRV_CQuilmarLinear& e) { e.setNormal(-e.normal()); });
}

Acad::ErrorStatus KRV_CQuilmarLinear::invertZ(const AcArray<AcDbObjectId>& ids)
{
  return invertY(ids);
}

Acad::ErrorStatus KRV_CQuilmarLinear::orientToGravity(const AcArray<AcDbObjectId>& ids)
{
  return forEachElement(ids, [](KRV_CQuilmarLinear& e) { e.orientToGravity(); });
}

// The elements turn about their own axes, starting from their present orientation, so repeated
// calls add up.
Acad::ErrorStatus KRV_CQuilmarLinear::rotateAboutLocalXAxis(const AcArray<AcDbObjectId>& ids, double angle)
{
  return forEachElement(ids, [angle](KRV_CQuilmarLinear& e) { checkStatus(e.rotateAboutLocalXAxis(angle), __LINE__); });
}

Acad::ErrorStatus KRV_CQuilmarLinear::setYDirection(const AcArray<AcDbObjectId>& ids, const AcGeVector3d& direction)
{
  // The direction need not be perpendicular to the element. With x (1,0,0) and direction (1,1,0)
  // the normal becomes (0,0,1) and y therefore (0,1,0), which is the direction without its part
  // along the axis.
  return forEachElement(ids, [&](KRV_CQuilmarLinear& e) { setNormalChecked(e, axisOf(e).crossProduct(direction)); });
}

Acad::ErrorStatus KRV_CQuilmarLinear::setYDirectionTowardsPoint(const AcArray<AcDbObjectId>& ids,
                                                                const AcGePoint3d& point)
{
  return forEachElement(ids, [&](KRV_CQuilmarLinear& e) {
    if (nearMidpoint(e, point)) return;
    // The direction is taken from the middle of the element in hand, so elements around the point
    // all turn their y axis towards it.
    const AcGeVector3d d = (point - e.getPointOnLine(0.5)).normal();
    setNormalChecked(e, axisOf(e).crossProduct(d));
  });
}

Acad::ErrorStatus KRV_CQuilmarLinear::setZDirection(const AcArray<AcDbObjectId>& ids, const AcGeVector3d& direction)
{
  // Comes before the check of the direction, so that a zero direction is not reported when there
  // is nothing to turn.
  if (ids.isEmpty()) return Acad::eOk;
  if (direction.isZeroLength()) {
    krv::smartassert::createSmartAssert("zDir.isZeroLength() == Adesk::kFalse")
        .setFileContext(kSrc, __LINE__)
        .printValue(krv::fe::vectorText(direction), "zDir")
        .error("");
  }
  return forEachElement(ids, [&](KRV_CQuilmarLinear& e) {
    const AcGeVector3d x = axisOf(e);
    // The double product removes the part along the axis. With x (1,0,0) and direction (1,0,1) the
    // inner product is (0,1,0) and the normal becomes (0,0,1).
    setNormalChecked(e, x.crossProduct(direction.crossProduct(x)));
  });
}

Acad::ErrorStatus KRV_CQuilmarLinear::setZDirectionTowardsPoint(const AcArray<AcDbObjectId>& ids,
                                                                const AcGePoint3d& point)
{
  return forEachElement(ids, [&](KRV_CQuilmarLinear& e) {
    if (nearMidpoint(e, point)) return;
    const AcGeVector3d x = axisOf(e);
    const AcGeVector3d d = (point - e.getPointOnLine(0.5)).normal();
    // A point straight ahead on the element's axis gives no sideways direction to aim at, so the
    // element keeps its normal without a report.
    if (d.isCodirectionalTo(x)) return;
    setNormalChecked(e, x.crossProduct(d.crossProduct(x)));
  });
}
