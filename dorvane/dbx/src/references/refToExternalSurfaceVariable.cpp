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

// Reports name the reference's source and the lines users know them by.
constexpr const char* kSource = "ref_to_external_surface";

#define KRV_VAR_CHECK(call, line) ::krv::arx::checkErrorStatusEqual((call), Acad::eOk, #call, kSource, line)

}  // namespace

AcDbObjectId makeReferenceViaAcDbVariable(const AcDbObjectId& surfaceId, const AcDbSubentId& subentId)
{
  KRV_VUVTransactionManager tm(surfaceId.database());
  const AcDbObjectId idNetwork = AcDbAssocNetwork::getInstanceFromDatabase(tm.db(), true);
  if (idNetwork.isNull()) {
    KRV_REPORT_AT("!idNetwork.isNull()", kSource, 42);
    return AcDbObjectId::kNull;
  }
  AcDbObject* object = nullptr;
  AcDbAssocNetwork* network = nullptr;
  if (tm.getObject(object, idNetwork, AcDb::kForWrite, false, false) == Acad::eOk && object && !object->isAProxy())
    network = AcDbAssocNetwork::cast(object);
  if (!network) {
    KRV_REPORT_AT("network", kSource, 47);
    return AcDbObjectId::kNull;
  }

  auto* assocVar = new AcDbAssocVariable();
  assocVar->setName(AcString(L"KRV_RefToExternalSurface"), false);
  AcDbObjectId assocVarId;
  KRV_VAR_CHECK(network->database()->addAcDbObject(assocVarId, assocVar), 55);
  KRV_VAR_CHECK(network->addAction(assocVarId, true), 56);

  auto* dependency = new AcDbAssocGeomDependency();
  AcDbObjectId dependencyId;
  KRV_VAR_CHECK(network->database()->addAcDbObject(dependencyId, dependency), 61);
  KRV_VAR_CHECK(assocVar->addDependency(dependencyId, true), 62);

  const AcDbCompoundObjectId compId(surfaceId, AcDbObjectIdArray(), surfaceId.database());
  KRV_VAR_CHECK(dependency->attachToObject(compId), 66);
  // Always a face, whatever kind of sub-entity was passed.
  const AcDbSubentId myid(AcDb::kFaceSubentType, subentId.index());
  KRV_VAR_CHECK(dependency->setSubentity(myid), 68);
  KRV_VAR_CHECK(dependency->close(), 71);
  KRV_VAR_CHECK(assocVar->close(), 72);
  return assocVarId;
}

}  // namespace arx
}  // namespace assoc
}  // namespace krv
