#pragma once
// Archives through which objects file their members: one pair of member
// routines written against these interfaces serves DWG, DXF and memory
// buffers. The order of the operations below is fixed: modules built apart
// share these tables.
#include "db/dbid.h"
#include "ge/gemat2d.h"
#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"

#include <boost/noncopyable.hpp>

#include <cstdint>
#include <string>

class AcDbObject;

namespace krv {

struct Blob;

namespace serialization {

// Bytes that the caller owns; on reading, the buffer that receives them.
struct VoidPtrData {
  void* data_;
  std::uint64_t size_;
};

struct IOutArchive : boost::noncopyable {
  virtual ~IOutArchive() = 0;
  virtual std::uint64_t marker() const = 0;
  virtual IOutArchive& operator&(const AcDbHardPointerId& value) = 0;
  virtual IOutArchive& operator&(const AcDbSoftPointerId& value) = 0;
  virtual IOutArchive& operator&(const AcGeMatrix3d& value) = 0;
  virtual IOutArchive& operator&(const AcGeVector3d& value) = 0;
  virtual IOutArchive& operator&(const AcGePoint3d& value) = 0;
  virtual IOutArchive& operator&(const AcGeMatrix2d& value) = 0;
  virtual IOutArchive& operator&(const AcGeVector2d& value) = 0;
  virtual IOutArchive& operator&(const AcGePoint2d& value) = 0;
  virtual IOutArchive& operator&(const krv::Blob& value) = 0;
  virtual IOutArchive& operator&(const VoidPtrData& value) = 0;
  virtual IOutArchive& operator&(const std::wstring& value) = 0;
  virtual IOutArchive& operator&(const std::string& value) = 0;
  virtual IOutArchive& operator&(double value) = 0;
  virtual IOutArchive& operator&(float value) = 0;
  virtual IOutArchive& operator&(long long value) = 0;
  virtual IOutArchive& operator&(int value) = 0;
  virtual IOutArchive& operator&(short value) = 0;
  virtual IOutArchive& operator&(signed char value) = 0;
  virtual IOutArchive& operator&(unsigned long long value) = 0;
  virtual IOutArchive& operator&(unsigned int value) = 0;
  virtual IOutArchive& operator&(unsigned short value) = 0;
  virtual IOutArchive& operator&(unsigned char value) = 0;
  virtual IOutArchive& operator&(bool value) = 0;
};

inline IOutArchive::~IOutArchive() {}

struct IInArchive : boost::noncopyable {
  virtual ~IInArchive() = 0;
  virtual std::uint64_t marker() const = 0;
  virtual IInArchive& operator&(AcDbHardPointerId& value) = 0;
  virtual IInArchive& operator&(AcDbSoftPointerId& value) = 0;
  virtual IInArchive& operator&(AcGeMatrix3d& value) = 0;
  virtual IInArchive& operator&(AcGeVector3d& value) = 0;
  virtual IInArchive& operator&(AcGePoint3d& value) = 0;
  virtual IInArchive& operator&(AcGeMatrix2d& value) = 0;
  virtual IInArchive& operator&(AcGeVector2d& value) = 0;
  virtual IInArchive& operator&(AcGePoint2d& value) = 0;
  virtual IInArchive& operator&(krv::Blob& value) = 0;
  virtual IInArchive& operator&(VoidPtrData& value) = 0;
  virtual IInArchive& operator&(std::wstring& value) = 0;
  virtual IInArchive& operator&(std::string& value) = 0;
  virtual IInArchive& operator&(double& value) = 0;
  virtual IInArchive& operator&(float& value) = 0;
  virtual IInArchive& operator&(long long& value) = 0;
  virtual IInArchive& operator&(int& value) = 0;
  virtual IInArchive& operator&(short& value) = 0;
  virtual IInArchive& operator&(signed char& value) = 0;
  virtual IInArchive& operator&(unsigned long long& value) = 0;
  virtual IInArchive& operator&(unsigned int& value) = 0;
  virtual IInArchive& operator&(unsigned short& value) = 0;
  virtual IInArchive& operator&(unsigned char& value) = 0;
  virtual IInArchive& operator&(bool& value) = 0;

  // The object whose record the archive reads, null where its reader named
  // none: a link read through krv::linkOf is taken as a link of it.
  AcDbObject* holder() const { return m_holder; }
  void setHolder(AcDbObject* holder) { m_holder = holder; }

private:
  AcDbObject* m_holder = nullptr;
};

inline IInArchive::~IInArchive() {}

}  // namespace serialization
}  // namespace krv
