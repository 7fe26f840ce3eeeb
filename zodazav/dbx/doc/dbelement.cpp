// The project-database link of structural elements and its DWG block.
#include "dbelement.h"

#include "SmartAssert.h"
#include "acstring.h"
#include "filer/dwgfiler.h"
#include "krv_checkstatus.h"
#include "krv_versionwarn.h"

namespace krv {
namespace doc {

namespace {

const unsigned int DatabaseElementBase_kVersion = DatabaseElementBase::kVersion;
const unsigned int DatabaseElementBase_kMagic = DatabaseElementBase::kMagic;

// Hands the status of a filer call to the checker together with the call's source text and
// position. The macro itself holds no return, so each use is a plain statement.
#define KRV_LINK_FILE(call) ::krv::arx::checkErrorStatusEqual((call), Acad::eOk, #call, __FILE__, __LINE__)

}  // namespace

DatabaseElementBase::~DatabaseElementBase() = default;

void DatabaseElementBase::appendElementInfo(krv::ElementInfoContext&) const {}

// The order version, id, name, marker is the file format: dwgInFields reads the same four items in
// the same order, so a change to one needs the same change in the other.
Acad::ErrorStatus DatabaseElementBase::dwgOutFields(const DatabaseElementBase& constElem, AcDbDwgFiler& filer)
{
  // The interface's getter of the id is not constant.
  DatabaseElementBase& elem = const_cast<DatabaseElementBase&>(constElem);
  KRV_LINK_FILE(filer.writeUInt32(DatabaseElementBase_kVersion));
  KRV_LINK_FILE(filer.writeSoftPointerId(elem.getNodDatabaseId()));
  KRV_LINK_FILE(filer.writeString(AcString(elem.getNodDatabaseName().c_str())));
  KRV_LINK_FILE(filer.writeUInt32(DatabaseElementBase_kMagic));
  return Acad::eOk;
}

Acad::ErrorStatus DatabaseElementBase::dwgInFields(DatabaseElementBase& elem, AcDbDwgFiler& filer)
{
  Adesk::UInt32 version = 0;
  KRV_LINK_FILE(filer.readUInt32(&version));
  // A block of version 2 or higher leaves here before the id and name are read, with elem
  // unchanged.
  if (version > DatabaseElementBase_kVersion)
    return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(DatabaseElementBase_kVersion),
                       L"ZODaZAV.ARX");
  // Both parts go into locals first because setNodDatabaseId takes id and name together.
  AcDbSoftPointerId id;
  AcString name;
  KRV_LINK_FILE(filer.readSoftPointerId(&id));
  KRV_LINK_FILE(filer.readString(name));
  elem.setNodDatabaseId(id, std::wstring(name.constPtr()));
  // The marker closes the block; another value here shows that reading and writing fell out of
  // step.
  Adesk::UInt32 magic = 0;
  KRV_LINK_FILE(filer.readUInt32(&magic));
  KRV_ASSERT(magic == DatabaseElementBase_kMagic)(magic)(DatabaseElementBase_kMagic).debug("filer error");
  return Acad::eOk;
}

}  // namespace doc
}  // namespace krv
