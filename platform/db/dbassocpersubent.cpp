/*
 * Files persistent sub-entity ids to DWG and DXF and resolves them to the transient ids they stand
 * for. A record begins with the class name and a version: the two createObject functions read the
 * name, make an object of that class and pass the filer to its virtual read method, which goes on
 * from the version. The simple kind adds one transient id as type, index and class name, and
 * resolves to that same id. The protocol extension at the end makes such simple ids and forwards
 * resolution to the id object it is given.
 */
#include "db/dbassocpersubent.h"
#include "partread.h"

#include "acstring.h"
#include "dxfhelp.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "rx/rxclass.h"
#include "stdenthelp.h"

#include <string>

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbAssocPersSubentId)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbAssocSimplePersSubentId)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbAssocPersSubentIdPE)

namespace dxf = plat::db::dxf;

namespace {

// Follows the class name in both file formats. The DXF reader takes versions from 1 up to this
// value and answers others with eMakeMeProxy.
constexpr Adesk::Int16 kVersion = 1;

// A new object of the named persistent sub-entity id class; null for names
// of other classes.
AcDbAssocPersSubentId* createNamed(const std::wstring& name)
{
  // The name comes from the file, so the class is looked up and its derivation checked before
  // create() runs. An unrelated class is refused without an object of it being made.
  AcRxClass* cls = plat::rxFindClass(name.c_str());
  if (cls == nullptr || !cls->isDerivedFrom(AcDbAssocPersSubentId::desc()))
    return nullptr;
  AcRxObject* object = cls->create();
  auto* result = AcDbAssocPersSubentId::cast(object);
  // An object that fails the cast has no other holder, so it is freed here. When create() gave
  // null, the delete does nothing.
  if (result == nullptr)
    delete object;
  return result;
}

// Reads one group into rb and demands the given code. The end of the data and a different code
// both end as eInvalidDxfCode on the filer; on success rb holds the value for the caller.
Acad::ErrorStatus expect(AcDbDxfFiler* filer, int code, resbuf& rb)
{
  if (dxf::next(filer, rb) && rb.restype == code)
    return Acad::eOk;
  return filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", code);
}

}  // namespace

AcDbAssocPersSubentId::AcDbAssocPersSubentId() = default;
AcDbAssocPersSubentId::~AcDbAssocPersSubentId() = default;

Acad::ErrorStatus AcDbAssocPersSubentId::dwgOutFields(AcDbDwgFiler* filer) const
{
  if (filer == nullptr)
    return Acad::eNullObjectPointer;
  // isA() is virtual, so this is the name of the object's actual class, which the createObject
  // functions need to choose what to create. Derived classes call this method first so that their
  // own values follow the header.
  filer->writeString(isA()->name());
  filer->writeInt16(kVersion);
  return filer->filerStatus();
}

// Starts at the version, although the writer puts the class name first: createObjectAndDwgInFields
// has already consumed the name. On a filer still standing at the name, the string would be taken
// for the version.
Acad::ErrorStatus AcDbAssocPersSubentId::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    if (filer == nullptr)
      return Acad::eNullObjectPointer;
    return plat::db::stdent::readVersion(filer, kVersion);
  });
}

Acad::ErrorStatus AcDbAssocPersSubentId::dxfOutFields(AcDbDxfFiler* filer) const
{
  if (filer == nullptr)
    return Acad::eNullObjectPointer;
  filer->writeString(AcDb::kDxfText, isA()->name());
  // Filed here as a 32-bit group, where DWG uses 16 bits; dxfInFields therefore takes it from
  // rlong.
  filer->writeInt32(AcDb::kDxfInt32, kVersion);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAssocPersSubentId::dxfInFields(AcDbDxfFiler* filer)
{
  if (filer == nullptr)
    return Acad::eNullObjectPointer;
  resbuf rb;
  Acad::ErrorStatus es = expect(filer, AcDb::kDxfInt32, rb);
  if (es != Acad::eOk)
    return es;
  // With kVersion at 1 just the value 1 passes: 0 and 2 both end in eMakeMeProxy.
  if (rb.resval.rlong > kVersion || rb.resval.rlong < 1)
    return filer->setError(Acad::eMakeMeProxy, L"\nError: persistent sub-entity id version %d is not known",
                           static_cast<int>(rb.resval.rlong));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAssocPersSubentId::createObjectAndDwgInFields(AcDbDwgFiler* filer,
                                                                    AcDbAssocPersSubentId*& created, AcDbDatabase*)
{
  // The result stays null until the whole record has been read, so after an error the caller has
  // nothing to free. On success the caller owns the new object.
  created = nullptr;
  if (filer == nullptr)
    return Acad::eNullObjectPointer;
  AcString name;
  Acad::ErrorStatus es = filer->readString(name);
  if (es != Acad::eOk)
    return es;
  AcDbAssocPersSubentId* object = createNamed(name.kwszPtr());
  if (object == nullptr)
    return Acad::eMakeMeProxy;
  // The virtual call lets the created class read its own values after the common header. A partly
  // read object is deleted rather than handed out.
  if ((es = object->dwgInFields(filer)) != Acad::eOk) {
    delete object;
    return es;
  }
  created = object;
  return Acad::eOk;
}

// Works like the DWG counterpart, but an unknown class is also set as an error on the filer, with
// the name in the message.
Acad::ErrorStatus AcDbAssocPersSubentId::createObjectAndDxfInFields(AcDbDxfFiler* filer,
                                                                    AcDbAssocPersSubentId*& created)
{
  created = nullptr;
  if (filer == nullptr)
    return Acad::eNullObjectPointer;
  resbuf rb;
  Acad::ErrorStatus es = expect(filer, AcDb::kDxfText, rb);
  if (es != Acad::eOk)
    return es;
  AcDbAssocPersSubentId* object = createNamed(dxf::text(rb));
  if (object == nullptr)
    return filer->setError(Acad::eMakeMeProxy, L"\nError: unknown persistent sub-entity id class %ls",
                           dxf::text(rb).c_str());
  if ((es = object->dxfInFields(filer)) != Acad::eOk) {
    delete object;
    return es;
  }
  created = object;
  return Acad::eOk;
}

// ------------------------------------------------ AcDbAssocSimplePersSubentId

AcDbAssocSimplePersSubentId::AcDbAssocSimplePersSubentId() = default;
AcDbAssocSimplePersSubentId::AcDbAssocSimplePersSubentId(const AcDbSubentId& subentId) : mSubentId(subentId) {}
AcDbAssocSimplePersSubentId::~AcDbAssocSimplePersSubentId() = default;

Acad::ErrorStatus AcDbAssocSimplePersSubentId::getTransientSubentIds(const AcDbEntity*,
                                                                     AcArray<AcDbSubentId>& subentIds) const
{
  // Emptied first, so that a null id gives eOk with an empty array instead of the caller's earlier
  // entries.
  subentIds.setLogicalLength(0);
  if (!isNull())
    subentIds.append(mSubentId);
  return Acad::eOk;
}

AcDb::SubentType AcDbAssocSimplePersSubentId::subentType(const AcDbEntity*) const
{
  return mSubentId.type();
}

bool AcDbAssocSimplePersSubentId::isNull() const
{
  // The type alone decides; an id of null type with index 7 still counts as null.
  return mSubentId.type() == AcDb::kNullSubentType;
}

namespace {

// An id without a class still yields a string to file, so the record keeps the same three values
// for each type.
const ACHAR* typeClassName(const AcDbSubentId& id)
{
  return id.typeClass() != nullptr ? id.typeClass()->name() : L"";
}

// The sub-entity id of filed values; a class type whose class is not
// registered keeps the class type without a class.
AcDbSubentId subentOf(Adesk::Int32 type, Adesk::Int64 index, const std::wstring& className)
{
  // The cast does not check the number, so the callers pass it through validType first.
  AcDbSubentId id(static_cast<AcDb::SubentType>(type), index);
  if (type == AcDb::kClassSubentType && !className.empty())
    if (AcRxClass* cls = plat::rxFindClass(className.c_str()))
      id.setTypeClass(cls);
  return id;
}

bool validType(Adesk::Int32 type)
{
  return type >= AcDb::kNullSubentType && type <= AcDb::kAxisSubentType;
}

}  // namespace

Acad::ErrorStatus AcDbAssocSimplePersSubentId::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbAssocPersSubentId::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // The order type, index, class name is repeated in dwgInFields and must change in both together.
  filer->writeInt32(static_cast<Adesk::Int32>(mSubentId.type()));
  filer->writeInt64(mSubentId.index());
  filer->writeString(typeClassName(mSubentId));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAssocSimplePersSubentId::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbAssocPersSubentId::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    Adesk::Int32 type = 0;
    Adesk::Int64 index = 0;
    AcString className;
    filer->readInt32(&type);
    filer->readInt64(&index);
    filer->readString(className);
    // One status check covers the three reads. The values stay in locals until status and type
    // have passed, so a failed read leaves mSubentId as it was.
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    if (!validType(type))
      return Acad::eDwgObjectImproperlyRead;
    mSubentId = subentOf(type, index, className.kwszPtr());
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbAssocSimplePersSubentId::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbAssocPersSubentId::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(mSubentId.type()));
  filer->writeInt64(AcDb::kDxfInt64, mSubentId.index());
  filer->writeString(AcDb::kDxfText, typeClassName(mSubentId));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAssocSimplePersSubentId::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbAssocPersSubentId::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  resbuf rb;
  if ((es = expect(filer, AcDb::kDxfInt32, rb)) != Acad::eOk)
    return es;
  // Copied out at once, because the next expect call reuses rb.
  const Adesk::Int32 type = rb.resval.rlong;
  if ((es = expect(filer, AcDb::kDxfInt64, rb)) != Acad::eOk)
    return es;
  const Adesk::Int64 index = rb.resval.mnLongPtr;
  if ((es = expect(filer, AcDb::kDxfText, rb)) != Acad::eOk)
    return es;
  // Checked after the three groups have been read and before the number is cast to the
  // enumeration.
  if (!validType(type))
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: sub-entity type %d out of range", static_cast<int>(type));
  mSubentId = subentOf(type, index, dxf::text(rb));
  return Acad::eOk;
}

// ---------------------------------------------------- AcDbAssocPersSubentIdPE

AcDbAssocPersSubentIdPE::AcDbAssocPersSubentIdPE() = default;
AcDbAssocPersSubentIdPE::~AcDbAssocPersSubentIdPE() = default;

Acad::ErrorStatus AcDbAssocPersSubentIdPE::createNewPersSubent(AcDbEntity*, const AcDbCompoundObjectId&,
                                                               const AcDbSubentId& subentId,
                                                               AcDbAssocPersSubentId*& persSubentId)
{
  persSubentId = nullptr;
  // A null id would resolve to nothing, so it is refused and the result stays null. Otherwise the
  // caller owns the new object; the entity and the compound id play no part in the choice.
  if (subentId.type() == AcDb::kNullSubentType)
    return Acad::eInvalidInput;
  persSubentId = new AcDbAssocSimplePersSubentId(subentId);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAssocPersSubentIdPE::getTransientSubentIds(const AcDbEntity* entity,
                                                                 const AcDbAssocPersSubentId* persSubentId,
                                                                 AcArray<AcDbSubentId>& subentIds) const
{
  // Emptied before the null check, so the error path leaves no old entries in the array either.
  subentIds.setLogicalLength(0);
  if (persSubentId == nullptr)
    return Acad::eNullObjectPointer;
  return persSubentId->getTransientSubentIds(entity, subentIds);
}
