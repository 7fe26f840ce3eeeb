#pragma once
// The memory-buffer archives: members filed through the archive interfaces
// become a plain little-endian byte block and back. Object ids travel beside
// the bytes in two queues.
#include "zodazav_export.h"

#include "idqueue.h"
#include "krv_blob.h"
#include "krvserialization.h"

#include <cstdint>

namespace krv {
namespace serialization {

class ZODAZAV_EXPORT BinaryOutArchive : public IOutArchive {
public:
  BinaryOutArchive();
  ~BinaryOutArchive() override;

  std::uint64_t marker() const override { return m_count; }
  // The bytes written (marker() of them) and the ids, in write order.
  const unsigned char* data() const { return buffer_.data; }
  const IdQueue& softPointers() const { return softPointers_; }
  const IdQueue& hardPointers() const { return hardPointers_; }
  std::size_t capacity() const { return buffer_.len; }

  IOutArchive& operator&(const AcDbHardPointerId& value) override;
  IOutArchive& operator&(const AcDbSoftPointerId& value) override;
  IOutArchive& operator&(const AcGeMatrix3d& value) override;
  IOutArchive& operator&(const AcGeVector3d& value) override;
  IOutArchive& operator&(const AcGePoint3d& value) override;
  IOutArchive& operator&(const AcGeMatrix2d& value) override;
  IOutArchive& operator&(const AcGeVector2d& value) override;
  IOutArchive& operator&(const AcGePoint2d& value) override;
  IOutArchive& operator&(const krv::Blob& value) override;
  IOutArchive& operator&(const VoidPtrData& value) override;
  IOutArchive& operator&(const std::wstring& value) override;
  IOutArchive& operator&(const std::string& value) override;
  IOutArchive& operator&(double value) override;
  IOutArchive& operator&(float value) override;
  IOutArchive& operator&(long long value) override;
  IOutArchive& operator&(int value) override;
  IOutArchive& operator&(short value) override;
  IOutArchive& operator&(signed char value) override;
  IOutArchive& operator&(unsigned long long value) override;
  IOutArchive& operator&(unsigned int value) override;
  IOutArchive& operator&(unsigned short value) override;
  IOutArchive& operator&(unsigned char value) override;
  IOutArchive& operator&(bool value) override;

private:
  void put(const void* bytes, std::size_t k);

  krv::Blob buffer_;
  std::uint64_t m_count = 0;
  IdQueue softPointers_;
  IdQueue hardPointers_;
};

class ZODAZAV_EXPORT BinaryInArchive : public IInArchive {
public:
  BinaryInArchive(const void* data, std::uint64_t size);
  ~BinaryInArchive() override;

  std::uint64_t marker() const override { return static_cast<std::uint64_t>(m_pos - m_start); }
  // Bytes not read yet.
  std::uint64_t remaining() const { return size_ - marker(); }
  IdQueue softPointers_;
  IdQueue hardPointers_;

  IInArchive& operator&(AcDbHardPointerId& value) override;
  IInArchive& operator&(AcDbSoftPointerId& value) override;
  IInArchive& operator&(AcGeMatrix3d& value) override;
  IInArchive& operator&(AcGeVector3d& value) override;
  IInArchive& operator&(AcGePoint3d& value) override;
  IInArchive& operator&(AcGeMatrix2d& value) override;
  IInArchive& operator&(AcGeVector2d& value) override;
  IInArchive& operator&(AcGePoint2d& value) override;
  IInArchive& operator&(krv::Blob& value) override;
  IInArchive& operator&(VoidPtrData& value) override;
  IInArchive& operator&(std::wstring& value) override;
  IInArchive& operator&(std::string& value) override;
  IInArchive& operator&(double& value) override;
  IInArchive& operator&(float& value) override;
  IInArchive& operator&(long long& value) override;
  IInArchive& operator&(int& value) override;
  IInArchive& operator&(short& value) override;
  IInArchive& operator&(signed char& value) override;
  IInArchive& operator&(unsigned long long& value) override;
  IInArchive& operator&(unsigned int& value) override;
  IInArchive& operator&(unsigned short& value) override;
  IInArchive& operator&(unsigned char& value) override;
  IInArchive& operator&(bool& value) override;

private:
  template <class T>
  void get(T& value);
  // Throws "filer error" unless n more bytes are there.
  void need(std::uint64_t n) const;

  const unsigned char* m_start;
  std::uint64_t size_;
  const unsigned char* m_pos;
};

}  // namespace serialization
}  // namespace krv
