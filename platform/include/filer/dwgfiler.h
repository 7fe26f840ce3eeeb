#pragma once
#include "acadstrc.h"
#include "acstring.h"
#include "adesk.h"
#include "db/dbhandle.h"
#include "db/dbid.h"
#include "filer/filerdefs.h"
#include "filer/resbuf.h"
#include "rx/rxobject.h"

class AcDbAuditInfo;
class AcDbDatabase;
class AcDbIdRefQueue;
class AcGePoint2d;
class AcGePoint3d;
class AcGeScale3d;
class AcGeVector2d;
class AcGeVector3d;

// What drives a filer from outside; the platform's filers have nothing to
// tell it.
class AcDbFilerController {
public:
  AcDbFilerController() = default;
  virtual ~AcDbFilerController() = default;
};

// The binary filer of objects: dwgOutFields writes an object's fields into
// it, dwgInFields reads them back in the same order. Concrete filers decide
// where the values go (memory, a drawing file) and what ids become.
class AcDbDwgFiler : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbDwgFiler);

  AcDbDwgFiler() = default;
  AcDbDwgFiler(const AcDbDwgFiler&) = default;
  AcDbDwgFiler& operator=(const AcDbDwgFiler&) = default;
  ~AcDbDwgFiler() override = default;

  virtual Acad::ErrorStatus filerStatus() const = 0;
  virtual AcDb::FilerType filerType() const = 0;
  virtual void setFilerStatus(Acad::ErrorStatus status) = 0;
  virtual void resetFilerStatus() = 0;

  // The drawing version the values are filed for; this platform's current
  // one (31, maintenance 81) unless a filer says otherwise.
  virtual Acad::ErrorStatus dwgVersion(AcDb::AcDbDwgVersion& ver, AcDb::MaintenanceReleaseVersion& maintVer) const;

  virtual Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) = 0;
  virtual Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) = 0;
  virtual Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) = 0;
  virtual Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) = 0;
  virtual Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) = 0;
  virtual Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) = 0;
  virtual Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) = 0;
  virtual Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) = 0;

  virtual Acad::ErrorStatus readInt8(Adesk::Int8* value) = 0;
  virtual Acad::ErrorStatus writeInt8(Adesk::Int8 value) = 0;
  // A new text that the caller releases with acutDelBuffer.
  virtual Acad::ErrorStatus readString(ACHAR** text) = 0;
  virtual Acad::ErrorStatus writeString(const ACHAR* text) = 0;
  virtual Acad::ErrorStatus readString(AcString& text) = 0;
  virtual Acad::ErrorStatus writeString(const AcString& text) = 0;
  // chunk->buf is new memory that the caller releases with acdbFree.
  virtual Acad::ErrorStatus readBChunk(ads_binary* chunk) = 0;
  virtual Acad::ErrorStatus writeBChunk(const ads_binary& chunk) = 0;
  virtual Acad::ErrorStatus readAcDbHandle(AcDbHandle* handle) = 0;
  virtual Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& handle) = 0;
  virtual Acad::ErrorStatus readInt64(Adesk::Int64* value) = 0;
  virtual Acad::ErrorStatus writeInt64(Adesk::Int64 value) = 0;
  virtual Acad::ErrorStatus readInt32(Adesk::Int32* value) = 0;
  virtual Acad::ErrorStatus writeInt32(Adesk::Int32 value) = 0;
  virtual Acad::ErrorStatus readInt16(Adesk::Int16* value) = 0;
  virtual Acad::ErrorStatus writeInt16(Adesk::Int16 value) = 0;
  virtual Acad::ErrorStatus readUInt64(Adesk::UInt64* value) = 0;
  virtual Acad::ErrorStatus writeUInt64(Adesk::UInt64 value) = 0;
  virtual Acad::ErrorStatus readUInt32(Adesk::UInt32* value) = 0;
  virtual Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) = 0;
  virtual Acad::ErrorStatus readUInt16(Adesk::UInt16* value) = 0;
  virtual Acad::ErrorStatus writeUInt16(Adesk::UInt16 value) = 0;
  virtual Acad::ErrorStatus readUInt8(Adesk::UInt8* value) = 0;
  virtual Acad::ErrorStatus writeUInt8(Adesk::UInt8 value) = 0;
  virtual Acad::ErrorStatus readBoolean(Adesk::Boolean* value) = 0;
  virtual Acad::ErrorStatus writeBoolean(Adesk::Boolean value) = 0;
  virtual Acad::ErrorStatus readBool(bool* value) = 0;
  virtual Acad::ErrorStatus writeBool(bool value) = 0;
  virtual Acad::ErrorStatus readDouble(double* value) = 0;
  virtual Acad::ErrorStatus writeDouble(double value) = 0;
  virtual Acad::ErrorStatus readPoint2d(AcGePoint2d* value) = 0;
  virtual Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) = 0;
  virtual Acad::ErrorStatus readPoint3d(AcGePoint3d* value) = 0;
  virtual Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) = 0;
  virtual Acad::ErrorStatus readVector2d(AcGeVector2d* value) = 0;
  virtual Acad::ErrorStatus writeVector2d(const AcGeVector2d& value) = 0;
  virtual Acad::ErrorStatus readVector3d(AcGeVector3d* value) = 0;
  virtual Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) = 0;
  virtual Acad::ErrorStatus readScale3d(AcGeScale3d* value) = 0;
  virtual Acad::ErrorStatus writeScale3d(const AcGeScale3d& value) = 0;
  virtual Acad::ErrorStatus readBytes(void* data, Adesk::UIntPtr size) = 0;
  virtual Acad::ErrorStatus writeBytes(const void* data, Adesk::UIntPtr size) = 0;
  virtual Acad::ErrorStatus readAddress(void** address) = 0;
  virtual Acad::ErrorStatus writeAddress(const void* address) = 0;

  virtual Acad::ErrorStatus seek(Adesk::Int64 offset, int method) = 0;
  virtual Adesk::Int64 tell() const = 0;

  // The database the objects belong to; null unless the filer knows one.
  virtual AcDbDatabase* database() const;
  virtual Acad::ErrorStatus addReferences(AcDbIdRefQueue& queue);
  virtual bool usesReferences() const;
  virtual AcDbAuditInfo* getAuditInfo() const;
  virtual AcDbFilerController& controller() const;

private:
  mutable AcDbFilerController m_controller;
};

namespace plat {

// The drawing version every filer reports unless it sets its own: 31 and
// maintenance 81 until a test sets others to reach older-version branches.
void setCurrentDwgVersion(AcDb::AcDbDwgVersion ver, AcDb::MaintenanceReleaseVersion maintVer);
void currentDwgVersion(AcDb::AcDbDwgVersion& ver, AcDb::MaintenanceReleaseVersion& maintVer);

}  // namespace plat
