// The named selection's DWG record (version 3): the first id set ended by a
// null id, the names, the second id set.
#include "NamedSelection.h"

#include "krv_checkstatus.h"
#include "krv_versionwarn.h"

#include "SmartAssert.h"
#include "filer/dwgfiler.h"
#include "krv_versionrule.h"

namespace krv {

ACRX_DXF_DEFINE_MEMBERS(KRV_NamedSelection, AcDbObject, 21, 126, 0, KRV_NAMED_SELECTION, KRV_OE_LOADER_201)

namespace {

const char* const kSource = "base\\src\\zodazav\\dbx\\NamedSelection";

#define KRV_SEL_FILE(call)                                                                           \
  do {                                                                                               \
    const Acad::ErrorStatus errorStatus = (call);                                                    \
    if (!::krv::arx::checkErrorStatusEqual(errorStatus, Acad::eOk, "errorStatus", kSource, __LINE__)) \
      return errorStatus;                                                                            \
  } while (false)

void reportNullFiler(int line)
{
  KRV_REPORT_AT("filer", kSource, line);
}

}  // namespace

KRV_NamedSelection::KRV_NamedSelection() = default;

KRV_NamedSelection::KRV_NamedSelection(const KRV_NamedSelection& other)
    : AcDbObject(), m_objectIds(other.m_objectIds), m_secondObjectIds(other.m_secondObjectIds), m_names(other.m_names)
{
}

KRV_NamedSelection& KRV_NamedSelection::operator=(const KRV_NamedSelection& other)
{
  if (this != &other) {
    m_objectIds = other.m_objectIds;
    m_secondObjectIds = other.m_secondObjectIds;
    m_names = other.m_names;
  }
  return *this;
}

KRV_NamedSelection::~KRV_NamedSelection() = default;

Acad::ErrorStatus KRV_NamedSelection::dwgOutFields(AcDbDwgFiler* filer) const
{
  if (!filer) {
    reportNullFiler(__LINE__);
    return Acad::eNullObjectPointer;
  }
  assertReadEnabled();
  KRV_SEL_FILE(AcDbObject::dwgOutFields(filer));
  KRV_SEL_FILE(filer->writeInt32(kVersion));
  for (const AcDbObjectId& id : m_objectIds)
    if (id.isValid())
      KRV_SEL_FILE(filer->writeSoftPointerId(AcDbSoftPointerId(id)));
  KRV_SEL_FILE(filer->writeSoftPointerId(AcDbSoftPointerId()));
  KRV_SEL_FILE(filer->writeUInt32(static_cast<Adesk::UInt32>(m_names.size())));
  for (const AcString& name : m_names)
    KRV_SEL_FILE(filer->writeString(name));
  KRV_SEL_FILE(filer->writeUInt32(static_cast<Adesk::UInt32>(m_secondObjectIds.size())));
  for (const AcDbObjectId& id : m_secondObjectIds)
    KRV_SEL_FILE(filer->writeSoftPointerId(AcDbSoftPointerId(id)));
  return Acad::eOk;
}

Acad::ErrorStatus KRV_NamedSelection::dwgInFields(AcDbDwgFiler* filer)
{
  if (!filer) {
    reportNullFiler(__LINE__);
    return Acad::eNullObjectPointer;
  }
  assertWriteEnabled();
  KRV_SEL_FILE(AcDbObject::dwgInFields(filer));
  Adesk::Int32 version = 0;
  Acad::ErrorStatus es = filer->readInt32(&version);
  if (es != Acad::eOk)
    return es;
  if (krv::isNewerVersion(version, kVersion))
    return Acad::eMakeMeProxy;
  if (version < kVersion)
    krv_warnOnNewVersion(version, kVersion, L"ZODaZAV.ARX");

  m_objectIds.clear();
  for (;;) {
    AcDbSoftPointerId id;
    KRV_SEL_FILE(filer->readSoftPointerId(&id));
    if (id.isNull())
      break;
    m_objectIds.insert(id);
  }
  if (version <= 2) {
    Adesk::UInt32 retired = 0;
    KRV_SEL_FILE(filer->readUInt32(&retired));
    for (Adesk::UInt32 i = 0; i < retired; ++i) {
      AcDbSoftPointerId id;
      KRV_SEL_FILE(filer->readSoftPointerId(&id));
    }
  }
  m_names.clear();
  Adesk::UInt32 count = 0;
  KRV_SEL_FILE(filer->readUInt32(&count));
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    AcString name;
    KRV_SEL_FILE(filer->readString(name));
    m_names.insert(name);
  }
  if (version < 2)
    return Acad::eOk;
  m_secondObjectIds.clear();
  KRV_SEL_FILE(filer->readUInt32(&count));
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    AcDbSoftPointerId id;
    KRV_SEL_FILE(filer->readSoftPointerId(&id));
    m_secondObjectIds.insert(id);
  }
  return Acad::eOk;
}

}  // namespace krv
