// The memory-buffer archives. Values are stored little-endian without tags
// or padding; counts of strings and blocks as unsigned 32-bit numbers.
#include "serarchives.h"

#include "ztb.h"

#include "SmartAssert.h"

#include <cstring>
#include <typeinfo>

namespace krv {
namespace serialization {

BinaryOutArchive::BinaryOutArchive() = default;
BinaryOutArchive::~BinaryOutArchive() = default;

void BinaryOutArchive::put(const void* bytes, std::size_t k)
{
  if (m_count + k > buffer_.len)
    buffer_.resize(static_cast<std::size_t>(m_count) + k + 512);
  if (k)
    std::memcpy(buffer_.data + m_count, bytes, k);
  m_count += k;
}

IOutArchive& BinaryOutArchive::operator&(const AcDbHardPointerId& value)
{
  hardPointers_.push_back(value);
  return *this;
}

IOutArchive& BinaryOutArchive::operator&(const AcDbSoftPointerId& value)
{
  softPointers_.push_back(value);
  return *this;
}

IOutArchive& BinaryOutArchive::operator&(const AcGeMatrix3d& value)
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      *this & value(r, c);
  return *this;
}

IOutArchive& BinaryOutArchive::operator&(const AcGeVector3d& v) { return *this & v.x & v.y & v.z; }
IOutArchive& BinaryOutArchive::operator&(const AcGePoint3d& p) { return *this & p.x & p.y & p.z; }

IOutArchive& BinaryOutArchive::operator&(const AcGeMatrix2d& value)
{
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      *this & value(r, c);
  return *this;
}

IOutArchive& BinaryOutArchive::operator&(const AcGeVector2d& v) { return *this & v.x & v.y; }
IOutArchive& BinaryOutArchive::operator&(const AcGePoint2d& p) { return *this & p.x & p.y; }

IOutArchive& BinaryOutArchive::operator&(const krv::Blob& value)
{
  return *this & VoidPtrData{value.data, value.len};
}

IOutArchive& BinaryOutArchive::operator&(const VoidPtrData& value)
{
  if (m_count + 4 + value.size_ > buffer_.len)
    buffer_.resize(static_cast<std::size_t>(m_count + 4 + value.size_ + 512));
  const auto count = static_cast<std::uint32_t>(value.size_);
  put(&count, 4);
  const std::uint64_t m0 = marker();
  if (value.size_ > 0) {
    const void* from = value.data_;
    KRV_ASSERT(from);
    if (from)
      put(from, static_cast<std::size_t>(value.size_));
    const std::uint64_t m1 = marker();
    KRV_ASSERT((m1 - m0) == value.size_)(m1)(m0)(m1 - m0)(value.size_);
  }
  return *this;
}

IOutArchive& BinaryOutArchive::operator&(const std::wstring& value)
{
  *this & static_cast<unsigned int>(value.size());
  for (wchar_t c : value)
    *this & static_cast<unsigned int>(static_cast<std::uint16_t>(c));
  return *this;
}

IOutArchive& BinaryOutArchive::operator&(const std::string& value)
{
  return *this & VoidPtrData{const_cast<char*>(value.data()), value.size()};
}

#define KRV_PUT_SCALAR(T)                               \
  IOutArchive& BinaryOutArchive::operator&(T value)     \
  {                                                     \
    put(&value, sizeof value);                          \
    return *this;                                       \
  }
KRV_PUT_SCALAR(double)
KRV_PUT_SCALAR(float)
KRV_PUT_SCALAR(long long)
KRV_PUT_SCALAR(int)
KRV_PUT_SCALAR(short)
KRV_PUT_SCALAR(signed char)
KRV_PUT_SCALAR(unsigned long long)
KRV_PUT_SCALAR(unsigned int)
KRV_PUT_SCALAR(unsigned short)
KRV_PUT_SCALAR(unsigned char)
#undef KRV_PUT_SCALAR

IOutArchive& BinaryOutArchive::operator&(bool value) { return *this & static_cast<unsigned char>(value ? 1 : 0); }

BinaryInArchive::BinaryInArchive(const void* data, std::uint64_t size)
    : m_start(static_cast<const unsigned char*>(data)), size_(size), m_pos(m_start)
{
}

BinaryInArchive::~BinaryInArchive() = default;

void BinaryInArchive::need(std::uint64_t n) const
{
  if (marker() + n > size_)
    throw krv::Exception("filer error");
}

template <class T>
void BinaryInArchive::get(T& value)
{
  const std::uint64_t currOffset = marker();
  if ((currOffset + sizeof(T)) > size_) {
    const std::string type = typeid(T).name();
    KRV_ASSERT((currOffset + sizeof(T)) <= size_)(currOffset)(size_)(sizeof(T))(type);
    throw krv::Exception("filer error");
  }
  std::memcpy(&value, m_pos, sizeof(T));
  m_pos += sizeof(T);
}

IInArchive& BinaryInArchive::operator&(AcDbHardPointerId& value)
{
  KRV_ASSERT(!hardPointers_.empty());
  if (hardPointers_.empty()) {
    value = AcDbObjectId();
  } else {
    value = hardPointers_.front();
    hardPointers_.pop_front();
  }
  return *this;
}

IInArchive& BinaryInArchive::operator&(AcDbSoftPointerId& value)
{
  KRV_ASSERT(!softPointers_.empty());
  if (softPointers_.empty()) {
    value = AcDbObjectId();
  } else {
    value = softPointers_.front();
    softPointers_.pop_front();
  }
  return *this;
}

IInArchive& BinaryInArchive::operator&(AcGeMatrix3d& value)
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      *this & value.entry[r][c];
  return *this;
}

IInArchive& BinaryInArchive::operator&(AcGeVector3d& v) { return *this & v.x & v.y & v.z; }
IInArchive& BinaryInArchive::operator&(AcGePoint3d& p) { return *this & p.x & p.y & p.z; }

IInArchive& BinaryInArchive::operator&(AcGeMatrix2d& value)
{
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      *this & value.entry[r][c];
  return *this;
}

IInArchive& BinaryInArchive::operator&(AcGeVector2d& v) { return *this & v.x & v.y; }
IInArchive& BinaryInArchive::operator&(AcGePoint2d& p) { return *this & p.x & p.y; }

IInArchive& BinaryInArchive::operator&(krv::Blob& value)
{
  const std::uint64_t currOffset = marker();
  KRV_ASSERT((currOffset + sizeof(std::uint32_t)) <= size_)(currOffset)(size_);
  unsigned int n = 0;
  *this & n;
  need(n);
  value.allocate(n);
  if (n)
    std::memcpy(value.data, m_pos, n);
  m_pos += n;
  return *this;
}

IInArchive& BinaryInArchive::operator&(VoidPtrData& in)
{
  const std::uint64_t currOffset = marker();
  KRV_ASSERT((currOffset + sizeof(std::uint32_t) + in.size_) <= size_)(currOffset)(size_)(in.size_);
  unsigned int storedSize = 0;
  *this & storedSize;
  KRV_ASSERT(storedSize == in.size_)(storedSize)(in.size_);
  need(storedSize);
  const std::uint64_t n = std::min<std::uint64_t>(in.size_, storedSize);
  if (n)
    std::memcpy(in.data_, m_pos, static_cast<std::size_t>(n));
  m_pos += storedSize;
  return *this;
}

IInArchive& BinaryInArchive::operator&(std::wstring& value)
{
  unsigned int n = 0;
  *this & n;
  need(static_cast<std::uint64_t>(n) * 4);
  value.assign(n, L'\0');
  for (unsigned int i = 0; i < n; ++i) {
    unsigned int unit = 0;
    *this & unit;
    value[i] = static_cast<wchar_t>(unit & 0xFFFF);
  }
  return *this;
}

IInArchive& BinaryInArchive::operator&(std::string& value)
{
  unsigned int n = 0;
  *this & n;
  need(n);
  value.assign(reinterpret_cast<const char*>(m_pos), n);
  m_pos += n;
  return *this;
}

#define KRV_GET_SCALAR(T)                              \
  IInArchive& BinaryInArchive::operator&(T& value)     \
  {                                                    \
    get(value);                                        \
    return *this;                                      \
  }
KRV_GET_SCALAR(double)
KRV_GET_SCALAR(float)
KRV_GET_SCALAR(long long)
KRV_GET_SCALAR(int)
KRV_GET_SCALAR(short)
KRV_GET_SCALAR(signed char)
KRV_GET_SCALAR(unsigned long long)
KRV_GET_SCALAR(unsigned int)
KRV_GET_SCALAR(unsigned short)
KRV_GET_SCALAR(unsigned char)
#undef KRV_GET_SCALAR

IInArchive& BinaryInArchive::operator&(bool& value)
{
  unsigned char byte = 0;
  get(byte);
  value = byte == 1;
  return *this;
}

}  // namespace serialization
}  // namespace krv
