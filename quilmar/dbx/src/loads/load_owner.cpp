// The owner element of a finite-element load: opening, class and local
// system.
#include "loads/load_owner.h"

#include "KRV_CQuilmarBoundary.h"
#include "KRV_CQuilmarLinear.h"
#include "KRV_CWzqNode.h"
#include "KRV_CWzqQuad.h"

#include "KRV_VUVTransactionManager.h"

#include "db/dbproxy.h"
#include "rx/rxdict.h"

#include <deque>

namespace {

// Opens the element a load sits on through the caller's transaction manager and answers what the
// load needs to know of it. openElement is the one way to the object: it turns a null id, a failed
// open or a proxy into null, so openOwnerElement and ownerLocalSystem have a single case to
// handle. isOfClass works on an object that is already open and finds the class by its registered
// name.
bool isProxy(const AcDbObject* object)
{
  return object->isKindOf(AcDbProxyObject::desc()) || object->isKindOf(AcDbProxyEntity::desc());
}

AcDbObject* openElement(KRV_VUVTransactionManager& tm, const AcDbObjectId& id, AcDb::OpenMode mode, bool openErased)
{
  if (id.isNull()) return nullptr;
  AcDbObject* object = nullptr;
  // A proxy stands in for an object whose class is not loaded and has none of its methods, so it
  // counts as not found.
  if (tm.getObject(object, id, mode, openErased, false) != Acad::eOk || !object || isProxy(object)) return nullptr;
  return object;
}

}  // namespace

namespace krv {
namespace fe {

KRV_CQuilmarBase* openOwnerElement(KRV_VUVTransactionManager& tm, const AcDbObjectId& id, AcDb::OpenMode mode,
                                   bool openErased)
{
  return dynamic_cast<KRV_CQuilmarBase*>(openElement(tm, id, mode, openErased));
}

namespace {

AcRxClass* registeredClass(const wchar_t* className)
{
  AcRxDictionary* classes = acrxClassDictionary;
  return classes ? AcRxClass::cast(classes->at(className)) : nullptr;
}

}  // namespace

bool isOfClass(const AcRxObject* object, const wchar_t* className)
{
  const AcRxClass* cls = registeredClass(className);
  return object && cls && object->isKindOf(cls);
}

void ownerLocalSystem(KRV_VUVTransactionManager& tm, const AcDbObjectId& id, AcGePoint3d& origin, AcGeVector3d& x,
                      AcGeVector3d& y, AcGeVector3d& z)
{
  const AcDbObject* object = openElement(tm, id, AcDb::kForRead, false);
  // The casts give null for a null object, so nothing is written then; a caller that uses the
  // outputs must set them beforehand.
  if (const KRV_CQuilmarLinear* linear = KRV_CQuilmarLinear::cast(object)) {
    linear->getLocalCoordinateSystem(origin, x, y, z);
  } else if (const KRV_CQuilmarBoundary* boundary = KRV_CQuilmarBoundary::cast(object)) {
    // A boundary without nodes has no start point: no system either.
    std::deque<AcDbObjectId> nodes;
    boundary->getNodeIds(nodes);
    if (nodes.empty()) return;
    origin = boundary->getStartPoint();
    x = AcGeVector3d::kXAxis;
    y = AcGeVector3d::kYAxis;
    z = AcGeVector3d::kZAxis;
  } else if (const KRV_CWzqQuad* quad = KRV_CWzqQuad::cast(object)) {
    origin = quad->getMiddlePoint();
    x = quad->getLocalXAxis();
    z = quad->getNormal();
    // The cross product makes a right-handed system: z (0,0,1) and x (1,0,0) give y (0,1,0).
    y = z.crossProduct(x);
  } else if (const KRV_CWzqNode* node = KRV_CWzqNode::cast(object)) {
    origin = node->getKnotPoint();
    x = AcGeVector3d::kXAxis;
    y = AcGeVector3d::kYAxis;
    z = AcGeVector3d::kZAxis;
  }
}

}  // namespace fe
}  // namespace krv
