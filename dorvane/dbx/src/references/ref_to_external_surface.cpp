// The link action that makes a dependent object follow a face of an
// external surface: evaluation through the host variable, unlinking, its
// record, and its registration while the module is loaded.
#include "krv_versionrule.h"
#include "refToExternalSurface.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "krv_checkstatus.h"

#include "ap/commandline.h"
#include "db/dbassoc.h"
#include "db/dbassocpersubent.h"
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dblinks.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "filer/dwgfiler.h"
#include "rx/rxclass.h"

namespace krv {

namespace {

// Every report names the action's source and the line users know it by.
constexpr const char* kSource = "ref_to_external_surface";

// A status other than eOk is reported and ends the filing with it.
#define KRV_REF_FILE(call, line)                                                                      \
  do {                                                                                                \
    const Acad::ErrorStatus errorStatus = (call);                                                     \
    if (!::krv::arx::checkErrorStatusEqual(errorStatus, Acad::eOk, "errorStatus", kSource, line))     \
      return errorStatus;                                                                             \
  } while (0)

#define KRV_REF_CHECK(call, line) ::krv::arx::checkErrorStatusEqual((call), Acad::eOk, #call, kSource, line)

void report(const char* expression, int line)
{
  KRV_REPORT_AT(expression, kSource, line);
}

// The database of the id, else the working one; each miss is reported at
// its own line.
AcDbDatabase* databaseOf(const AcDbObjectId& id, int noIdDatabaseLine, int noWorkingDatabaseLine)
{
  if (AcDbDatabase* db = id.database())
    return db;
  report("db", noIdDatabaseLine);
  if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase())
    return db;
  report("db", noWorkingDatabaseLine);
  return nullptr;
}

template <class T>
T* openAs(KRV_VUVTransactionManager& tm, const AcDbObjectId& id, AcDb::OpenMode mode)
{
  AcDbObject* object = nullptr;
  if (id.isNull() || tm.getObject(object, id, mode, false, false) != Acad::eOk || !object || object->isAProxy())
    return nullptr;
  return T::cast(object);
}

// The link action's id in the older registry while the module is loaded;
// at unload the transfer function goes too.
struct Registration {
  Registration()
  {
    krv::AssocActionRegistry::instance().add(AssocAction_RefToExternalSurface::s_id(),
                                             &AssocAction_RefToExternalSurface::create);
  }
  ~Registration()
  {
    krv::AssocActionRegistry::instance().remove(AssocAction_RefToExternalSurface::s_id());
    AssocAction_RefToExternalSurface::s_transferGeometryFn.clear();
  }
};

}  // namespace

AssocAction_RefToExternalSurface::TransferGeometryFn AssocAction_RefToExternalSurface::s_transferGeometryFn;

namespace {
const Registration registration;
}  // namespace

AssocAction_RefToExternalSurface::SetTransferGeometryFn::SetTransferGeometryFn(TransferGeometryFn fn)
{
  if (s_transferGeometryFn)
    report("!AssocAction_RefToExternalSurface::s_transferGeometryFn", 85);
  s_transferGeometryFn = fn;
}

AssocAction_RefToExternalSurface::SetTransferGeometryFn::~SetTransferGeometryFn()
{
  s_transferGeometryFn.clear();
}

AssocAction_RefToExternalSurface::AssocAction_RefToExternalSurface()
{
  setFlags(flags() | kOnModified);
}

AssocAction_RefToExternalSurface::~AssocAction_RefToExternalSurface() = default;

krv::AssocAction* AssocAction_RefToExternalSurface::create()
{
  return new AssocAction_RefToExternalSurface();
}

std::string AssocAction_RefToExternalSurface::s_id()
{
  return "RefToExternalSurface_1";
}

std::string AssocAction_RefToExternalSurface::isA() const
{
  return s_id();
}

void AssocAction_RefToExternalSurface::setSourcePersSubentId(const AcDbObjectId&,
                                                             const boost::optional<AcDbSubentId>&)
{
  KRV_REPORT_AT("0", kSource, 426).debug("DEPRECATED/DISABLED CODE PATH!");
}

void AssocAction_RefToExternalSurface::evaluate(const AcDbObjectId& from, const AcDbObjectId& to)
{
  if (!s_transferGeometryFn) {
    report("s_transferGeometryFn", 222);
    if (!s_transferGeometryFn)
      return;
  }
  KRV_VUVTransactionManager tm(m_assocVarId.database());
  const AcDbAssocVariable* assocVar = openAs<AcDbAssocVariable>(tm, m_assocVarId, AcDb::kForRead);
  if (!assocVar) {
    report("assocVar", 229);
    return;
  }
  AcDbObjectIdArray dependencyIds;
  KRV_REF_CHECK(assocVar->getDependencies(true, true, dependencyIds), 234);
  if (dependencyIds.isEmpty()) {
    report("!dependencyIds.isEmpty()", 235);
    return;
  }
  if (dependencyIds.length() != 1)
    KRV_REPORT_AT("dependencyIds.length() == 1", kSource, 239)
        .printValue(dependencyIds.length(), std::string("dependencyIds.length()"));
  const AcDbAssocGeomDependency* dependency = openAs<AcDbAssocGeomDependency>(tm, dependencyIds[0], AcDb::kForRead);
  if (!dependency) {
    report("dependency", 241);
    return;
  }
  AcArray<AcDbSubentId> subentIds;
  KRV_REF_CHECK(dependency->getTransientSubentIds(subentIds), 246);
  if (subentIds.isEmpty()) {
    report("!subentIds.isEmpty()", 247);
    return;
  }
  if (subentIds.length() != 1)
    KRV_REPORT_AT("subentIds.length() == 1", kSource, 251)
        .printValue(subentIds.length(), std::string("subentIds.length()"));
  // What the transfer answers is not looked at.
  s_transferGeometryFn(from, to, boost::optional<AcDbSubentId>(subentIds[0]));
}

void AssocAction_RefToExternalSurface::unlink(const AcDbObjectId&, const AcDbObjectId&)
{
  if (m_assocVarId.isNull())
    return;
  AcDbAssocVariable* assocVar = nullptr;
  if (acdbOpenObject(assocVar, m_assocVarId, AcDb::kForWrite) != Acad::eOk || !assocVar) {
    report("assocVar", 264);
    return;
  }
  KRV_REF_CHECK(assocVar->removeAllDependencies(true), 268);
  assocVar->close();

  const AcDbObjectId idNetwork = AcDbAssocNetwork::getInstanceFromDatabase(m_assocVarId.database(), false);
  if (idNetwork.isNull()) {
    report("!idNetwork.isNull()", 272);
    return;
  }
  AcDbAssocNetwork* network = nullptr;
  if (acdbOpenObject(network, idNetwork, AcDb::kForWrite) != Acad::eOk || !network) {
    report("network", 277);
    return;
  }
  KRV_REF_CHECK(network->removeAction(m_assocVarId, true), 281);
  m_assocVarId = AcDbObjectId::kNull;
  network->close();
}

Acad::ErrorStatus AssocAction_RefToExternalSurface::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_REF_FILE(filer->writeUInt32(kVersion), 291);
  KRV_REF_FILE(krv::AssocAction::dwgOutFields(filer), 294);
  if (!databaseOf(m_sourceId, 298, 300))
    return Acad::eNoDatabase;
  if (m_subentId) {
    KRV_REF_FILE(filer->writeBool(true), 307);
    KRV_REF_FILE(filer->writeSoftPointerId(m_sourceId), 308);
    KRV_REF_FILE(filer->writeAcDbHandle(m_sourceId.handle()), 309);
    KRV_REF_FILE(m_subentId->dwgOutFields(filer), 310);
  } else {
    KRV_REF_FILE(filer->writeBool(false), 314);
  }
  KRV_REF_FILE(filer->writeHardPointerId(m_assocVarId), 317);
  KRV_REF_FILE(filer->writeUInt32(kMagic), 320);
  return Acad::eOk;
}

bool AssocAction_RefToExternalSurface::readAndCheckVersion(AcDbDwgFiler* filer, std::uint32_t* version)
{
  Adesk::UInt32 read = 0;
  if (!::krv::arx::checkErrorStatusEqual(filer->readUInt32(&read), Acad::eOk, "errorStatus", kSource, 211))
    return false;
  if (version)
    *version = read;
  if (!krv::isNewerVersion(read, kVersion))
    return true;
  KRV_REPORT_AT("version <= kVersion", kSource, 211)
      .printValue(read, std::string("version"))
      .printValue(kVersion, std::string("kVersion"));
  return false;
}

bool AssocAction_RefToExternalSurface::readAndCheckMagicNo(AcDbDwgFiler* filer)
{
  Adesk::UInt32 magic = 0;
  if (!::krv::arx::checkErrorStatusEqual(filer->readUInt32(&magic), Acad::eOk, "errorStatus", kSource, 211))
    return false;
  if (magic == kMagic)
    return true;
  KRV_REPORT_AT("magic == kMagic", kSource, 211)
      .printValue(magic, std::string("magic"))
      .printValue(kMagic, std::string("kMagic"));
  return false;
}

// A refused version or marker keeps the object as a proxy; a failed read
// ends with its own status.
static Acad::ErrorStatus refusal(AcDbDwgFiler* filer)
{
  return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eMakeMeProxy;
}

Acad::ErrorStatus AssocAction_RefToExternalSurface::dwgInFields(AcDbDwgFiler* filer)
{
  std::uint32_t version = 0;
  if (!readAndCheckVersion(filer, &version))
    return refusal(filer);
  KRV_REF_FILE(krv::AssocAction::dwgInFields(filer), 334);
  m_sourceId = AcDbObjectId::kNull;
  m_subentId.reset();
  if (version >= 2) {
    bool hasSubent = false;
    KRV_REF_FILE(filer->readBool(&hasSubent), 342);
    if (hasSubent) {
      AcDbSoftPointerId source;
      KRV_REF_FILE(filer->readSoftPointerId(&source), 346);
      m_sourceId = source;
      plat::takeLink(readHolder(), m_sourceId, AcDbEntity::desc());
      AcDbHandle handle;
      KRV_REF_FILE(filer->readAcDbHandle(&handle), 350);
      AcDbAssocPersSubentId* created = nullptr;
      const Acad::ErrorStatus es =
          AcDbAssocPersSubentId::createObjectAndDwgInFields(filer, created, m_sourceId.database());
      m_subentId.reset(created);
      KRV_REF_FILE(es, 352);
      if (!m_subentId)
        report("m_subentId", 353);
      else if (m_subentId->isNull())
        report("!m_subentId->isNull()", 356);
      if (!handle.isNull() && m_subentId)
        listSubentities(handle);
    }
  }
  m_assocVarId = AcDbObjectId::kNull;
  if (version >= 3) {
    AcDbHardPointerId assocVarId;
    KRV_REF_CHECK(filer->readHardPointerId(&assocVarId), 406);
    m_assocVarId = assocVarId;
    plat::takeLink(readHolder(), m_assocVarId, AcDbAssocVariable::desc());
  }
  if (!readAndCheckMagicNo(filer))
    return refusal(filer);
  return Acad::eOk;
}

void AssocAction_RefToExternalSurface::listSubentities(const AcDbHandle& handle) const
{
  AcDbDatabase* db = databaseOf(m_sourceId, 366, 368);
  if (!db)
    return;
  AcDbObjectId entityId;
  if (db->getAcDbObjectId(entityId, false, handle) != Acad::eOk)
    return;
  // Opened for write as the sub-entity protocol asks; nothing is changed.
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, entityId, AcDb::kForWrite) != Acad::eOk || !entity)
    return;
  if (const auto* pe = AcDbAssocPersSubentIdPE::cast(entity->queryX(AcDbAssocPersSubentIdPE::desc()))) {
    AcArray<AcDbSubentId> subentIds;
    if (pe->getTransientSubentIds(entity, m_subentId.get(), subentIds) == Acad::eOk)
      for (int i = 0; i < subentIds.length(); ++i) {
        AcDbEntity* subentity = entity->subentPtr(AcDbFullSubentPath(entityId, subentIds[i]));
        if (!subentity)
          continue;
        acutPrintf(L"\n . %s", subentity->isA()->name());
        delete subentity;
      }
  }
  entity->close();
}

}  // namespace krv
