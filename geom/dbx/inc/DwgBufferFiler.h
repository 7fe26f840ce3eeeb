#pragma once
// krv::DwgBufferFiler: a DWG filer that keeps each written value, typed, in
// a first-in first-out queue in memory, so that one object's DWG writer can
// be replayed into another object's DWG reader. A read takes the oldest
// value and hands it back only when it is of the kind asked for; ids,
// handles and addresses are kept as they are.
#include "geomExport.h"

#include "filer/dwgfiler.h"

#include <boost/any.hpp>

#include <deque>

namespace krv {

class KRVGEOM_EXPORT DwgBufferFiler : public AcDbDwgFiler {
public:
  ACRX_DECLARE_MEMBERS(DwgBufferFiler);

  DwgBufferFiler();
  DwgBufferFiler(const DwgBufferFiler& other);
  ~DwgBufferFiler() override;

  Acad::ErrorStatus filerStatus() const override { return m_status; }
  AcDb::FilerType filerType() const override { return m_type; }
  void setFilerStatus(Acad::ErrorStatus status) override { m_status = status; }
  void resetFilerStatus() override { m_status = Acad::eOk; }
  void setFilerType(AcDb::FilerType type) { m_type = type; }

  Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override;
  Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override;
  Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override;
  Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override;
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override;
  Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override;
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override;
  Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override;
  Acad::ErrorStatus readInt8(Adesk::Int8* value) override;
  Acad::ErrorStatus writeInt8(Adesk::Int8 value) override;
  // The text in a new string the caller frees with acutDelBuffer.
  Acad::ErrorStatus readString(ACHAR** text) override;
  Acad::ErrorStatus writeString(const ACHAR* text) override;
  Acad::ErrorStatus readString(AcString& text) override;
  Acad::ErrorStatus writeString(const AcString& text) override;
  // The bytes in a new buffer the caller frees with acutDelBuffer.
  Acad::ErrorStatus readBChunk(ads_binary* chunk) override;
  Acad::ErrorStatus writeBChunk(const ads_binary& chunk) override;
  Acad::ErrorStatus readAcDbHandle(AcDbHandle* handle) override;
  Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& handle) override;
  // The 64-bit integers are neither stored nor read.
  Acad::ErrorStatus readInt64(Adesk::Int64* value) override;
  Acad::ErrorStatus writeInt64(Adesk::Int64 value) override;
  Acad::ErrorStatus readInt32(Adesk::Int32* value) override;
  Acad::ErrorStatus writeInt32(Adesk::Int32 value) override;
  // Also reads a stored unsigned 16-bit value, as its bit pattern.
  Acad::ErrorStatus readInt16(Adesk::Int16* value) override;
  Acad::ErrorStatus writeInt16(Adesk::Int16 value) override;
  Acad::ErrorStatus readUInt64(Adesk::UInt64* value) override;
  Acad::ErrorStatus writeUInt64(Adesk::UInt64 value) override;
  Acad::ErrorStatus readUInt32(Adesk::UInt32* value) override;
  Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) override;
  Acad::ErrorStatus readUInt16(Adesk::UInt16* value) override;
  Acad::ErrorStatus writeUInt16(Adesk::UInt16 value) override;
  Acad::ErrorStatus readUInt8(Adesk::UInt8* value) override;
  Acad::ErrorStatus writeUInt8(Adesk::UInt8 value) override;
  Acad::ErrorStatus readBoolean(Adesk::Boolean* value) override;
  Acad::ErrorStatus writeBoolean(Adesk::Boolean value) override;
  Acad::ErrorStatus readBool(bool* value) override;
  Acad::ErrorStatus writeBool(bool value) override;
  Acad::ErrorStatus readDouble(double* value) override;
  Acad::ErrorStatus writeDouble(double value) override;
  Acad::ErrorStatus readPoint2d(AcGePoint2d* value) override;
  Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) override;
  Acad::ErrorStatus readPoint3d(AcGePoint3d* value) override;
  Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) override;
  Acad::ErrorStatus readVector2d(AcGeVector2d* value) override;
  Acad::ErrorStatus writeVector2d(const AcGeVector2d& value) override;
  Acad::ErrorStatus readVector3d(AcGeVector3d* value) override;
  Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) override;
  Acad::ErrorStatus readScale3d(AcGeScale3d* value) override;
  Acad::ErrorStatus writeScale3d(const AcGeScale3d& value) override;
  // eInvalidInput, nothing copied, for a null destination or more bytes
  // than the stored block holds.
  Acad::ErrorStatus readBytes(void* data, Adesk::UIntPtr size) override;
  Acad::ErrorStatus writeBytes(const void* data, Adesk::UIntPtr size) override;
  Acad::ErrorStatus readAddress(void** address) override;
  Acad::ErrorStatus writeAddress(const void* address) override;

  // No positions: seek is refused (eNotImplementedYet), tell answers the
  // number of values still stored; both assert.
  Acad::ErrorStatus seek(Adesk::Int64 offset, int method) override;
  Adesk::Int64 tell() const override;

private:
  template <class T>
  Acad::ErrorStatus write(const T& value);
  template <class T>
  Acad::ErrorStatus read(T* out);

  Acad::ErrorStatus m_status = Acad::eOk;
  AcDb::FilerType m_type = AcDb::kCopyFiler;
  std::deque<boost::any> m_buffer;
};

}  // namespace krv
