#pragma once
// The archives over the host's DWG and DXF filers. A filing override builds
// one on its stack from the filer it was given; the archive adds nothing of
// its own to the record. Failed host calls stay recorded in the filer's
// status.
#include "krvibase_export.h"
#include "krvserialization.h"

#include "filer/filerdefs.h"

class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbObject;
struct resbuf;

namespace krv {
namespace serialization {

struct KRVIBASE_EXPORT AcadDWGIOutArchive : IOutArchive {
  explicit AcadDWGIOutArchive(AcDbDwgFiler& filer);
  ~AcadDWGIOutArchive() override;
  std::uint64_t marker() const override;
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
  AcDbDwgFiler* m_filer;
};

struct KRVIBASE_EXPORT AcadDWGIInArchive : IInArchive {
  // holder: the object whose record is read (see IInArchive::holder).
  explicit AcadDWGIInArchive(AcDbDwgFiler& filer, AcDbObject* holder = nullptr);
  ~AcadDWGIInArchive() override;
  std::uint64_t marker() const override;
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
  AcDbDwgFiler* m_filer;
};

struct KRVIBASE_EXPORT AcadDXFIOutArchive : IOutArchive {
  explicit AcadDXFIOutArchive(AcDbDxfFiler& filer);
  ~AcadDXFIOutArchive() override;
  std::uint64_t marker() const override;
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
  AcDbDxfFiler* m_filer;
};

struct KRVIBASE_EXPORT AcadDXFIInArchive : IInArchive {
  explicit AcadDXFIInArchive(AcDbDxfFiler& filer, AcDbObject* holder = nullptr);
  ~AcadDXFIInArchive() override;
  std::uint64_t marker() const override;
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
  // The next group of the record; false when the filer delivered none.
  // The next group, taken only under `code`, the one the archive's writer
  // files for the value's type; another code fails the filer.
  bool readGroup(resbuf& rb, AcDb::DxfCode code);
  IInArchive& readId(AcDbObjectId& value, AcDb::DxfCode code);
  template <class Int>
  IInArchive& readInteger(Int& value, AcDb::DxfCode code);
  static bool takeReal(const resbuf& rb, double& value);

  AcDbDxfFiler* m_filer;
};

}  // namespace serialization
}  // namespace krv
