// The macro dictionary object: class registration, copying, audit and the
// DWG and DXF records. DXF keeps only the record version; the macro input
// travels in the DWG record alone.
#include "KRV_CMacroDictObj.h"

#include "filer/dwgfiler.h"
#include "filer/dxfpassover.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"

// Holds one input aggregate for each macro type side by side and files only the one that
// m_macroType selects. A DWG record runs in a fixed order: base part, version, type, then the part
// of that type, and the reader has to ask for the items in the same order. Each filing method lets
// AcDbObject go first and ends early if that fails. The version is judged before the type and the
// part, so a newer record becomes a proxy instead of being read with this layout.
ACRX_DXF_DEFINE_MEMBERS(KRV_CMacroDictObj, AcDbObject, 31, 81, 0x81, KRV_MACRO_DICT_OBJ, KRV_MacroDict)

namespace {
const wchar_t* const kSubclass = L"KRV_CMacroDictObj";
}  // namespace

KRV_CMacroDictObj::KRV_CMacroDictObj() = default;

// The base is default-constructed, so a copy takes over the macro input and the type but nothing
// of the source's AcDbObject part.
KRV_CMacroDictObj::KRV_CMacroDictObj(const KRV_CMacroDictObj& other)
    : AcDbObject(),
      m_wall(other.m_wall),
      m_stair(other.m_stair),
      m_shaft(other.m_shaft),
      m_column(other.m_column),
      m_macroType(other.m_macroType)
{
}

KRV_CMacroDictObj& KRV_CMacroDictObj::operator=(const KRV_CMacroDictObj& other)
{
  m_wall = other.m_wall;
  m_stair = other.m_stair;
  m_shaft = other.m_shaft;
  m_column = other.m_column;
  m_macroType = other.m_macroType;
  return *this;
}

KRV_CMacroDictObj::~KRV_CMacroDictObj() = default;

Acad::ErrorStatus KRV_CMacroDictObj::audit(AcDbAuditInfo* info)
{
  assertWriteEnabled();
  return AcDbObject::audit(info);
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  const Acad::ErrorStatus base = AcDbObject::dwgOutFields(filer);
  if (base != Acad::eOk) return base;
  filer->writeUInt16(kVersion);
  // Only the low 16 bits are filed and they are read back unsigned: a type of -1 would return as
  // 65535.
  filer->writeUInt16(static_cast<Adesk::UInt16>(m_macroType));
  switch (m_macroType) {
  case kWall: writeWall(filer); break;
  case kStair: writeStair(filer); break;
  case kShaft: writeShaft(filer); break;
  case kColumn: writeColumn(filer); break;
  default: break;  // the record ends with the type
  }
  // The part writers return nothing, so a failure inside them shows only in the filer's status.
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  const Acad::ErrorStatus base = AcDbObject::dwgInFields(filer);
  if (base != Acad::eOk) return base;
  Adesk::UInt16 version = 0;
  filer->readUInt16(&version);
  // Stored whatever the macro type is, and before the check below, so even a refused record
  // changes this one member.
  m_wall.version = version;
  if (version > kVersion) return Acad::eMakeMeProxy;
  Adesk::UInt16 type = 0;
  filer->readUInt16(&type);
  m_macroType = type;
  switch (m_macroType) {
  case kWall: readWall(filer, version); break;
  case kStair: readStair(filer, version); break;
  case kShaft: readShaft(filer, version); break;
  case kColumn: readColumn(filer, version); break;
  default: break;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMacroDictObj::dxfOutFields(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  const Acad::ErrorStatus base = AcDbObject::dxfOutFields(filer);
  if (base != Acad::eOk) return base;
  filer->writeString(AcDb::kDxfSubclass, kSubclass);
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(kVersion));
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CMacroDictObj::dxfInFields(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  if (AcDbObject::dxfInFields(filer) != Acad::eOk) return filer->filerStatus();
  // Without its marker the record leaves the object as it was.
  if (!filer->atSubclassData(kSubclass)) return plat::passOverRecord(filer);
  resbuf group{};
  filer->readItem(&group);
  if (group.restype != AcDb::kDxfInt16) {
    // Puts the unexpected group back, so that it is still there for whoever reads next.
    filer->pushBackItem();
    filer->setError(Acad::eInvalidDxfCode, L"Error: expected object version group code %d", AcDb::kDxfInt16);
  } else if (group.resval.rint < 0 || group.resval.rint > static_cast<Adesk::Int16>(kVersion)) {
    // A version below zero is the same bits as a newer one unsigned.
    return Acad::eMakeMeProxy;
  }
  return filer->filerStatus();
}
