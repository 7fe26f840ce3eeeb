// The host variable that tracks a face of an external surface: one
// dependency on the face, in the drawing's default associativity network.
#include "refToExternalSurface.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "krv_checkstatus.h"

#include "db/dbassoc.h"
#include "db/dbcompoundid.h"
#include "db/dbdatabase.h"

namespace krv {
namespace assoc {
namespace arx {

namespace {

#define KRV_VAR_CHECK(call) ::krv::arx::checkErrorStatusEqual((call), Acad::eOk, #call, __FILE__, __LINE__)

}  // namespace

AcDbObjectId makeReferenceViaAcDbVariable(const AcDbObjectId& surfaceId, const AcDbSubentId& subentId)
{
  KRV_VUVTransactionManager tm(surfaceId.database());
  const AcDbObjectId idNetwork = AcDbAssocNetwork::getInstanceFromDatabase(tm.db(), true);
  if (idNetwork.isNull()) {
    ::krv::smartassert::createSmartAssert("!idNetwork.isNull()").setFileContext(__FILE__, __LINE__);
    return AcDbObjectId::kNull;
  }
  AcDbObject* object = nullptr;
  AcDbAssocNetwork* network = nullptr;
  if (tm.getObject(object, idNetwork, AcDb::kForWrite, false, false) == Acad::eOk && object && !object->isAProxy())
    network = AcDbAssocNetwork::cast(object);
  if (!network) {
    ::krv::smartassert::createSmartAssert("network").setFileContext(__FILE__, __LINE__);
    return AcDbObjectId::kNull;
  }

  auto* assocVar = new AcDbAssocVariable();
  assocVar->setName(AcString(L"KRV_RefToExternalSurface"), false);
  AcDbObjectId assocVarId;
  KRV_VAR_CHECK(network->database()->addAcDbObject(assocVarId, assocVar));
  KRV_VAR_CHECK(network->addAction(assocVarId, true));

  auto* dependency = new AcDbAssocGeomDependency();
  AcDbObjectId dependencyId;
  KRV_VAR_CHECK(network->database()->addAcDbObject(dependencyId, dependency));
  KRV_VAR_CHECK(assocVar->addDependency(dependencyId, true));

  const AcDbCompoundObjectId compId(surfaceId, AcDbObjectIdArray(), surfaceId.database());
  KRV_VAR_CHECK(dependency->attachToObject(compId));
  // Always a face, whatever kind of sub-entity was passed.
  const AcDbSubentId myid(AcDb::kFaceSubentType, subentId.index());
  KRV_VAR_CHECK(dependency->setSubentity(myid));
  KRV_VAR_CHECK(dependency->close());
  KRV_VAR_CHECK(assocVar->close());
  return assocVarId;
}

}  // namespace arx
}  // namespace assoc
}  // namespace krv
