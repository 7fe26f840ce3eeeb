// The in-memory DWG filer of typed values.
#include "DwgBufferFiler.h"

#include "krv_blob.h"

#include "SmartAssert.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gescl3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"
#include "rx/acutmem.h"

#include <cstring>
#include <limits>

namespace krv {

ACRX_DEFINE_MEMBERS(DwgBufferFiler)
ACRX_DEFINE_RXINIT_(DwgBufferFiler, newAcRxClass(ACRX_T("DwgBufferFiler"), ACRX_T("AcDbDwgFiler"), 0, 0, 0,
                                                 &plat::rxCreateInstance<DwgBufferFiler>, nullptr, nullptr,
                                                 appNameChange))

namespace {

// The source and lines the filer's reports name.
constexpr const char* kSource = "geom/dbx/src/DwgBufferFiler";
constexpr int kLineNullDestination = 10;
constexpr int kLineSeek = 337;
constexpr int kLineTell = 346;

// The address kind, apart from other pointers a value could hold.
struct Address {
  const void* value;
};

}  // namespace

DwgBufferFiler::DwgBufferFiler() = default;
DwgBufferFiler::DwgBufferFiler(const DwgBufferFiler& other)
    : AcDbDwgFiler(other), m_status(other.m_status), m_type(other.m_type), m_buffer(other.m_buffer)
{
}
DwgBufferFiler::~DwgBufferFiler() = default;

template <class T>
Acad::ErrorStatus DwgBufferFiler::write(const T& value)
{
  m_buffer.emplace_back(value);
  return Acad::eOk;
}

template <class T>
Acad::ErrorStatus DwgBufferFiler::read(T* out)
{
  KRV_ASSERT_AT(out, kSource, kLineNullDestination);
  if (!out)
    return Acad::eInvalidInput;
  if (m_buffer.empty())
    return Acad::eInvalidInput;
  const boost::any front = std::move(m_buffer.front());
  m_buffer.pop_front();
  if (const T* value = boost::any_cast<T>(&front)) {
    *out = *value;
    return Acad::eOk;
  }
  return Acad::eInvalidInput;
}

Acad::ErrorStatus DwgBufferFiler::readHardOwnershipId(AcDbHardOwnershipId* id) { return read(id); }
Acad::ErrorStatus DwgBufferFiler::writeHardOwnershipId(const AcDbHardOwnershipId& id) { return write(id); }
Acad::ErrorStatus DwgBufferFiler::readSoftOwnershipId(AcDbSoftOwnershipId* id) { return read(id); }
Acad::ErrorStatus DwgBufferFiler::writeSoftOwnershipId(const AcDbSoftOwnershipId& id) { return write(id); }
Acad::ErrorStatus DwgBufferFiler::readHardPointerId(AcDbHardPointerId* id) { return read(id); }
Acad::ErrorStatus DwgBufferFiler::writeHardPointerId(const AcDbHardPointerId& id) { return write(id); }
Acad::ErrorStatus DwgBufferFiler::readSoftPointerId(AcDbSoftPointerId* id) { return read(id); }
Acad::ErrorStatus DwgBufferFiler::writeSoftPointerId(const AcDbSoftPointerId& id) { return write(id); }
Acad::ErrorStatus DwgBufferFiler::readInt8(Adesk::Int8* value) { return read(value); }
Acad::ErrorStatus DwgBufferFiler::writeInt8(Adesk::Int8 value) { return write(value); }
Acad::ErrorStatus DwgBufferFiler::readString(AcString& text) { return read(&text); }
Acad::ErrorStatus DwgBufferFiler::writeString(const AcString& text) { return write(text); }
Acad::ErrorStatus DwgBufferFiler::writeString(const ACHAR* text) { return write(AcString(text ? text : L"")); }
Acad::ErrorStatus DwgBufferFiler::readAcDbHandle(AcDbHandle* handle) { return read(handle); }
Acad::ErrorStatus DwgBufferFiler::writeAcDbHandle(const AcDbHandle& handle) { return write(handle); }
Acad::ErrorStatus DwgBufferFiler::readInt64(Adesk::Int64*) { return Acad::eOk; }
Acad::ErrorStatus DwgBufferFiler::writeInt64(Adesk::Int64) { return Acad::eOk; }
Acad::ErrorStatus DwgBufferFiler::readUInt64(Adesk::UInt64*) { return Acad::eOk; }
Acad::ErrorStatus DwgBufferFiler::writeUInt64(Adesk::UInt64) { return Acad::eOk; }
Acad::ErrorStatus DwgBufferFiler::readInt32(Adesk::Int32* value) { return read(value); }
Acad::ErrorStatus DwgBufferFiler::writeInt32(Adesk::Int32 value) { return write(value); }
Acad::ErrorStatus DwgBufferFiler::writeInt16(Adesk::Int16 value) { return write(value); }
Acad::ErrorStatus DwgBufferFiler::readUInt32(Adesk::UInt32* value) { return read(value); }
Acad::ErrorStatus DwgBufferFiler::writeUInt32(Adesk::UInt32 value) { return write(value); }
Acad::ErrorStatus DwgBufferFiler::readUInt16(Adesk::UInt16* value) { return read(value); }
Acad::ErrorStatus DwgBufferFiler::writeUInt16(Adesk::UInt16 value) { return write(value); }
Acad::ErrorStatus DwgBufferFiler::readUInt8(Adesk::UInt8* value) { return read(value); }
Acad::ErrorStatus DwgBufferFiler::writeUInt8(Adesk::UInt8 value) { return write(value); }
Acad::ErrorStatus DwgBufferFiler::readBoolean(Adesk::Boolean* value) { return read(value); }
Acad::ErrorStatus DwgBufferFiler::writeBoolean(Adesk::Boolean value) { return write(value); }
Acad::ErrorStatus DwgBufferFiler::readBool(bool* value) { return read(value); }
Acad::ErrorStatus DwgBufferFiler::writeBool(bool value) { return write(value); }
Acad::ErrorStatus DwgBufferFiler::readDouble(double* value) { return read(value); }
Acad::ErrorStatus DwgBufferFiler::writeDouble(double value) { return write(value); }
Acad::ErrorStatus DwgBufferFiler::readPoint2d(AcGePoint2d* value) { return read(value); }
Acad::ErrorStatus DwgBufferFiler::writePoint2d(const AcGePoint2d& value) { return write(value); }
Acad::ErrorStatus DwgBufferFiler::readPoint3d(AcGePoint3d* value) { return read(value); }
Acad::ErrorStatus DwgBufferFiler::writePoint3d(const AcGePoint3d& value) { return write(value); }
Acad::ErrorStatus DwgBufferFiler::readVector2d(AcGeVector2d* value) { return read(value); }
Acad::ErrorStatus DwgBufferFiler::writeVector2d(const AcGeVector2d& value) { return write(value); }
Acad::ErrorStatus DwgBufferFiler::readVector3d(AcGeVector3d* value) { return read(value); }
Acad::ErrorStatus DwgBufferFiler::writeVector3d(const AcGeVector3d& value) { return write(value); }
Acad::ErrorStatus DwgBufferFiler::readScale3d(AcGeScale3d* value) { return read(value); }
Acad::ErrorStatus DwgBufferFiler::writeScale3d(const AcGeScale3d& value) { return write(value); }

Acad::ErrorStatus DwgBufferFiler::readInt16(Adesk::Int16* value)
{
  if (!value) {
    KRV_REPORT_AT("out", kSource, kLineNullDestination);
    return Acad::eInvalidInput;
  }
  if (!m_buffer.empty())
    if (const Adesk::UInt16* u = boost::any_cast<Adesk::UInt16>(&m_buffer.front())) {
      *value = static_cast<Adesk::Int16>(*u);
      m_buffer.pop_front();
      return Acad::eOk;
    }
  return read(value);
}

Acad::ErrorStatus DwgBufferFiler::readString(ACHAR** text)
{
  KRV_ASSERT_AT(text, kSource, __LINE__);
  if (!text)
    return Acad::eInvalidInput;
  AcString value;
  const Acad::ErrorStatus es = read(&value);
  *text = acutNewString(value.kwszPtr());
  return es;
}

Acad::ErrorStatus DwgBufferFiler::writeBChunk(const ads_binary& chunk)
{
  return write(Blob(chunk.buf, chunk.clen > 0 ? static_cast<std::size_t>(chunk.clen) : 0));
}

Acad::ErrorStatus DwgBufferFiler::writeBytes(const void* data, Adesk::UIntPtr size)
{
  return write(Blob(data, size));
}

Acad::ErrorStatus DwgBufferFiler::readBChunk(ads_binary* chunk)
{
  if (!chunk) {
    KRV_REPORT_AT("out", kSource, 128);
    return Acad::eInvalidInput;
  }
  Blob blob;
  const Acad::ErrorStatus es = read(&blob);
  chunk->buf = nullptr;
  acutNewBuffer(chunk->buf, blob.len);
  if (blob.len > static_cast<std::size_t>(std::numeric_limits<short>::max()))
    KRV_REPORT_AT("blob.size() <= std::numeric_limits<short>::max()", kSource, 137);
  chunk->clen = static_cast<short>(blob.len);
  if (blob.len != 0)
    std::memcpy(chunk->buf, blob.data, blob.len);
  return es;
}

Acad::ErrorStatus DwgBufferFiler::readBytes(void* data, Adesk::UIntPtr size)
{
  KRV_ASSERT_AT(data, kSource, __LINE__);
  if (!data)
    return Acad::eInvalidInput;
  Blob blob;
  const Acad::ErrorStatus es = read(&blob);
  if (es != Acad::eOk)
    return es;
  // A request beyond the stored block would read past its bytes.
  if (size > blob.len)
    return Acad::eInvalidInput;
  if (size != 0)
    std::memcpy(data, blob.data, size);
  return Acad::eOk;
}

Acad::ErrorStatus DwgBufferFiler::readAddress(void** address)
{
  // A typed read: a null destination is reported as every such read's.
  if (!address) {
    KRV_REPORT_AT("out", kSource, kLineNullDestination);
    return Acad::eInvalidInput;
  }
  Address value{nullptr};
  const Acad::ErrorStatus es = read(&value);
  if (es == Acad::eOk)
    *address = const_cast<void*>(value.value);
  return es;
}

Acad::ErrorStatus DwgBufferFiler::writeAddress(const void* address)
{
  return write(Address{address});
}

Acad::ErrorStatus DwgBufferFiler::seek(Adesk::Int64, int)
{
  KRV_ASSERT_AT(false, kSource, kLineSeek);
  return Acad::eNotImplementedYet;
}

Adesk::Int64 DwgBufferFiler::tell() const
{
  KRV_ASSERT_AT(false, kSource, kLineTell);
  return static_cast<Adesk::Int64>(m_buffer.size());
}

}  // namespace krv
