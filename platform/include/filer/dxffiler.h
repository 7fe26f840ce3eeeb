#pragma once
#include "acadstrc.h"
#include "acstring.h"
#include "adesk.h"
#include "db/dbhandle.h"
#include "db/dbid.h"
#include "filer/filerdefs.h"
#include "filer/resbuf.h"
#include "rx/rxobject.h"

class AcDbDatabase;
class AcGePoint2d;
class AcGePoint3d;
class AcGeScale3d;
class AcGeVector2d;
class AcGeVector3d;

// The group-code filer of objects: dxfOutFields writes groups (a code and a
// value of the code's type), dxfInFields reads them back one by one. A value
// written under a code of another type keeps its text (a 32-bit integer under
// 40 reads back as a real). Readers are positional: readResBuf answers the
// next group whatever its code.
class AcDbDxfFiler : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbDxfFiler);

  // Precision of reals: kDfltPrec files every digit a double needs to read
  // back unchanged; the platform never files fewer.
  enum { kDfltPrec = -1, kMaxPrec = 16 };

  AcDbDxfFiler() = default;
  ~AcDbDxfFiler() override = default;

  virtual Acad::ErrorStatus rewindFiler() = 0;
  virtual Acad::ErrorStatus filerStatus() const = 0;
  virtual void resetFilerStatus() = 0;
  // Sets the status and a message formatted with the host's printf rules.
  virtual Acad::ErrorStatus setError(Acad::ErrorStatus status, const ACHAR* format, ...) = 0;
  // The same with the status eInvalidDxfCode.
  virtual Acad::ErrorStatus setError(const ACHAR* format, ...) = 0;
  virtual const ACHAR* errorMessage() const = 0;
  virtual AcDb::FilerType filerType() const = 0;
  virtual AcDbDatabase* database() const = 0;
  virtual Acad::ErrorStatus dwgVersion(AcDb::AcDbDwgVersion& ver, AcDb::MaintenanceReleaseVersion& maintVer) const = 0;
  virtual Acad::ErrorStatus dxfVersion(AcDb::AcDbDwgVersion& ver, AcDb::MaintenanceReleaseVersion& maintVer) const = 0;
  virtual bool includesDefaultValues() const = 0;

  // Reading. The resbuf's value is zero-filled, then set from the group;
  // strings and binary data stay owned by the filer.
  virtual Acad::ErrorStatus readResBuf(resbuf* rb) = 0;
  virtual Acad::ErrorStatus readItem(resbuf* rb) = 0;
  // Steps back over the group read last.
  virtual Acad::ErrorStatus pushBackItem() = 0;
  virtual bool atEOF() = 0;
  virtual bool atEndOfObject() = 0;
  virtual bool atExtendedData() = 0;
  // At a subclass marker (100) of that name: consumes it and answers true.
  virtual bool atSubclassData(const ACHAR* subClassName) = 0;
  virtual bool atEmbeddedObjectStart() = 0;

  // Writing.
  virtual Acad::ErrorStatus writeResBuf(const resbuf& rb) = 0;
  virtual Acad::ErrorStatus writeItem(const resbuf& rb) = 0;
  virtual Acad::ErrorStatus writeEmbeddedObjectStart() = 0;
  virtual Acad::ErrorStatus writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) = 0;
  virtual Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* text) = 0;
  virtual Acad::ErrorStatus writeString(AcDb::DxfCode code, const AcString& text) = 0;
  virtual Acad::ErrorStatus writeBChunk(AcDb::DxfCode code, const ads_binary& chunk) = 0;
  virtual Acad::ErrorStatus writeBinaryChunk(AcDb::DxfCode code, const ads_binary& chunk) = 0;
  virtual Acad::ErrorStatus writeAcDbHandle(AcDb::DxfCode code, const AcDbHandle& handle) = 0;
  virtual Acad::ErrorStatus writeInt8(AcDb::DxfCode code, Adesk::Int8 value) = 0;
  virtual Acad::ErrorStatus writeInt16(AcDb::DxfCode code, Adesk::Int16 value) = 0;
  virtual Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) = 0;
  virtual Acad::ErrorStatus writeInt64(AcDb::DxfCode code, Adesk::Int64 value) = 0;
  virtual Acad::ErrorStatus writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value) = 0;
  virtual Acad::ErrorStatus writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) = 0;
  virtual Acad::ErrorStatus writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) = 0;
  virtual Acad::ErrorStatus writeUInt64(AcDb::DxfCode code, Adesk::UInt64 value) = 0;
  // Both keep the integer given, whatever the code.
  virtual Acad::ErrorStatus writeBoolean(AcDb::DxfCode code, Adesk::Boolean value) = 0;
  virtual Acad::ErrorStatus writeBool(AcDb::DxfCode code, bool value) = 0;
  virtual Acad::ErrorStatus writeDouble(AcDb::DxfCode code, double value, int prec = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int prec = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int prec = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value, int prec = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value, int prec = kDfltPrec) = 0;
  virtual Acad::ErrorStatus writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value, int prec = kDfltPrec) = 0;

  // The older writeItem forms, each the writer of its value type.
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, const ACHAR* text) { return writeString(code, text); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcString& text) { return writeString(code, text); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcDbObjectId& id) { return writeObjectId(code, id); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, const ads_binary& chunk) { return writeBinaryChunk(code, chunk); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcDbHandle& handle) { return writeAcDbHandle(code, handle); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::Int8 value) { return writeInt8(code, value); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::Int16 value) { return writeInt16(code, value); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::Int32 value) { return writeInt32(code, value); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::Int64 value) { return writeInt64(code, value); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::UInt8 value) { return writeUInt8(code, value); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::UInt16 value) { return writeUInt16(code, value); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::UInt32 value) { return writeUInt32(code, value); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, Adesk::UInt64 value) { return writeUInt64(code, value); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, bool value) { return writeBool(code, value); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, double value, int prec = kDfltPrec) { return writeDouble(code, value, prec); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcGePoint2d& value, int prec = kDfltPrec) { return writePoint2d(code, value, prec); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcGePoint3d& value, int prec = kDfltPrec) { return writePoint3d(code, value, prec); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcGeVector2d& value, int prec = kDfltPrec) { return writeVector2d(code, value, prec); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcGeVector3d& value, int prec = kDfltPrec) { return writeVector3d(code, value, prec); }
  Acad::ErrorStatus writeItem(AcDb::DxfCode code, const AcGeScale3d& value, int prec = kDfltPrec) { return writeScale3d(code, value, prec); }
};
