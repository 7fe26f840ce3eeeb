// Node data by node id: fixity, number and position of the node, opened
// through the working database whichever drawing the caller belongs to.
#include "KRV_FE.h"

#include "KRV_CWzqNode.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "krv_basecheck.h"

#include "db/dbproxy.h"

namespace {

bool isProxy(const AcDbObject* object)
{
  return object->isKindOf(AcDbProxyObject::desc()) || object->isKindOf(AcDbProxyEntity::desc());
}

// The node of the id, open for read through the manager: null for an id
// that opens nothing (erased objects not included) or a proxy or other object.
const KRV_CWzqNode* openNode(KRV_VUVTransactionManager& tm, const AcDbObjectId& nodeId)
{
  AcDbObject* object = nullptr;
  if (tm.getObject(object, nodeId, AcDb::kForRead, false, true) != Acad::eOk || !object || isProxy(object))
    return nullptr;
  return KRV_CWzqNode::cast(object);
}

}  // namespace

int KRV_FE::getNodeFix(const AcDbObjectId& nodeId)
{
  KRV_ASSERT(!nodeId.isNull());
  if (nodeId.isNull()) return 0;
  KRV_VUVTransactionManager tm;
  const KRV_CWzqNode* pNode = openNode(tm, nodeId);
  KRV_ASSERT(pNode);
  return pNode ? pNode->getKnotFix() : 0;
}

int KRV_FE::getNodeNumber(const AcDbObjectId& nodeId)
{
  KRV_ASSERT(!nodeId.isNull());
  if (nodeId.isNull()) return 0;
  KRV_VUVTransactionManager tm;
  const KRV_CWzqNode* pNode = openNode(tm, nodeId);
  KRV_ASSERT(pNode);
  return pNode ? static_cast<int>(pNode->getNumber()) : 0;
}

Acad::ErrorStatus KRV_FE::getNodePoint(const AcDbObjectId& nodeId, AcGePoint3d& point)
{
  point = AcGePoint3d(0, 0, 0);
  KRV_ASSERT(nodeId.isValid() == Adesk::kTrue);
  static bool reported = false;
  try {
    KRV_VUVTransactionManager tm;
    AcDbObject* object = nullptr;
    tm.getObject(object, nodeId, AcDb::kForRead, true, true);
    const KRV_CWzqNode* node = object && !isProxy(object) ? KRV_CWzqNode::cast(object) : nullptr;
    if (!node) return Acad::eNotThatKindOfClass;
    point = node->getKnotPoint();
    return Acad::eOk;
  } catch (...) {
    krv::base::reportCriticalError(reported);
    return Acad::eOk;
  }
}
