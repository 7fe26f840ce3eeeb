#include "acadserialization.h"

#include "krvdxfitems.h"
#include "krvresbuf.h"

#include "SmartAssert.h"

#include "acstring.h"
#include "db/dbentname.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/filerpeek.h"
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "filer/resbuf.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <utility>

// The source the archives' reports name, whatever path they were built from.
#define KRV_ARCHIVE_SOURCE "base/dbx/src/acadserialisation"

// Every host call is followed by this test: a failed call whose status the
// host cannot name raises an assertion carrying the source and the line,
// also as its two values; the transfer goes on in every case and the status
// stays in the filer.
#define KRV_CHECK_ACAD_STATUS(status_expr)                                        \
  do {                                                                            \
    const Acad::ErrorStatus stat = (status_expr);                                 \
    if (stat != Acad::eOk) {                                                      \
      KRV_ASSERT_AT(acadErrorStatusText(stat), KRV_ARCHIVE_SOURCE, __LINE__)      \
      (KRV_ARCHIVE_SOURCE)(__LINE__);                                             \
    }                                                                             \
  } while (0)

namespace krv {
namespace serialization {

namespace {

// The code-page form of `length` wide characters into `value`. A text of
// ASCII only is its own code-page form, copied where `value` keeps its room;
// any other is converted. Both loops run over the whole text without a test
// per character.
void assignCodePageText(const wchar_t* text, std::size_t length, std::string& value)
{
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < length; ++i) bits |= static_cast<std::uint32_t>(text[i]);
  if (bits < 0x80) {
    value.resize(length);
    std::transform(text, text + length, value.begin(), [](wchar_t c) { return static_cast<char>(c); });
  } else {
    value = std::string(AcString(text).ansiPtr());
  }
}

}  // namespace

// ---------------------------------------------------------------- DWG out

AcadDWGIOutArchive::AcadDWGIOutArchive(AcDbDwgFiler& filer) : m_filer(&filer) {}
AcadDWGIOutArchive::~AcadDWGIOutArchive() {}
std::uint64_t AcadDWGIOutArchive::marker() const { return 0; }

IOutArchive& AcadDWGIOutArchive::operator&(const AcDbHardPointerId& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeHardPointerId(value));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(const AcDbSoftPointerId& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeSoftPointerId(value));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(const AcGeMatrix3d& value)
{
  KRV_CHECK_ACAD_STATUS(AcGeDwgIO::outFields(m_filer, value));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(const AcGeVector3d& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeVector3d(value));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(const AcGePoint3d& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writePoint3d(value));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(const AcGeMatrix2d& value)
{
  KRV_CHECK_ACAD_STATUS(AcGeDwgIO::outFields(m_filer, value));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(const AcGeVector2d& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeVector2d(value));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(const AcGePoint2d& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writePoint2d(value));
  return *this;
}
// The filer has no place for raw blocks.
IOutArchive& AcadDWGIOutArchive::operator&(const krv::Blob&) { return *this; }
IOutArchive& AcadDWGIOutArchive::operator&(const VoidPtrData&) { return *this; }
IOutArchive& AcadDWGIOutArchive::operator&(const std::wstring& value)
{
  const AcString text(value.c_str());
  KRV_CHECK_ACAD_STATUS(m_filer->writeString(text));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(const std::string& value)
{
  const AcString text(value.c_str(), false);
  KRV_CHECK_ACAD_STATUS(m_filer->writeString(text));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(double value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeDouble(value));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(float value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeDouble(static_cast<double>(value)));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(long long value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeInt64(value));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(int value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeInt32(value));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(short value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeInt16(value));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(signed char value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeInt8(value));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(unsigned long long value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeUInt64(value));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(unsigned int value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeUInt32(value));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(unsigned short value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeUInt16(value));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(unsigned char value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeUInt8(value));
  return *this;
}
IOutArchive& AcadDWGIOutArchive::operator&(bool value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeBool(value));
  return *this;
}

// ----------------------------------------------------------------- DWG in

AcadDWGIInArchive::AcadDWGIInArchive(AcDbDwgFiler& filer, AcDbObject* holder) : m_filer(&filer)
{
  setHolder(holder);
}
AcadDWGIInArchive::~AcadDWGIInArchive() {}
std::uint64_t AcadDWGIInArchive::marker() const { return 0; }

IInArchive& AcadDWGIInArchive::operator&(AcDbHardPointerId& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->readHardPointerId(&value));
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(AcDbSoftPointerId& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->readSoftPointerId(&value));
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(AcGeMatrix3d& value)
{
  KRV_CHECK_ACAD_STATUS(AcGeDwgIO::inFields(m_filer, value));
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(AcGeVector3d& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->readVector3d(&value));
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(AcGePoint3d& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->readPoint3d(&value));
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(AcGeMatrix2d& value)
{
  KRV_CHECK_ACAD_STATUS(AcGeDwgIO::inFields(m_filer, value));
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(AcGeVector2d& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->readVector2d(&value));
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(AcGePoint2d& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->readPoint2d(&value));
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(krv::Blob&) { return *this; }
IInArchive& AcadDWGIInArchive::operator&(VoidPtrData&) { return *this; }
IInArchive& AcadDWGIInArchive::operator&(std::wstring& value)
{
  KRV_CHECK_ACAD_STATUS(plat::readText(m_filer, value));
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(std::string& value)
{
  // A text of ASCII only is its own code-page form: taken from the record
  // into the value's room.
  if (plat::readAsciiString(m_filer, value)) return *this;
  AcString text;
  KRV_CHECK_ACAD_STATUS(m_filer->readString(text));
  assignCodePageText(text.kwszPtr(), static_cast<std::size_t>(text.length()), value);
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(double& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->readDouble(&value));
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(float& value)
{
  double wide = 0.0;
  KRV_CHECK_ACAD_STATUS(m_filer->readDouble(&wide));
  value = static_cast<float>(wide);
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(long long& value)
{
  Adesk::Int64 v = value;
  KRV_CHECK_ACAD_STATUS(m_filer->readInt64(&v));
  value = v;
  return *this;
}
// The reads through a variable of the filer's type start from the target's
// value, so a read that delivers nothing leaves the target as it was.
IInArchive& AcadDWGIInArchive::operator&(int& value)
{
  Adesk::Int32 v = value;
  KRV_CHECK_ACAD_STATUS(m_filer->readInt32(&v));
  value = v;
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(short& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->readInt16(&value));
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(signed char& value)
{
  Adesk::Int8 v = value;
  KRV_CHECK_ACAD_STATUS(m_filer->readInt8(&v));
  value = v;
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(unsigned long long& value)
{
  Adesk::UInt64 v = value;
  KRV_CHECK_ACAD_STATUS(m_filer->readUInt64(&v));
  value = v;
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(unsigned int& value)
{
  Adesk::UInt32 v = value;
  KRV_CHECK_ACAD_STATUS(m_filer->readUInt32(&v));
  value = v;
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(unsigned short& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->readUInt16(&value));
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(unsigned char& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->readUInt8(&value));
  return *this;
}
IInArchive& AcadDWGIInArchive::operator&(bool& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->readBool(&value));
  return *this;
}

// ---------------------------------------------------------------- DXF out

AcadDXFIOutArchive::AcadDXFIOutArchive(AcDbDxfFiler& filer) : m_filer(&filer) {}
AcadDXFIOutArchive::~AcadDXFIOutArchive() {}
std::uint64_t AcadDXFIOutArchive::marker() const { return 0; }

IOutArchive& AcadDXFIOutArchive::operator&(const AcDbHardPointerId& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeObjectId(AcDb::kDxfHardPointerId, value));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(const AcDbSoftPointerId& value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeObjectId(AcDb::kDxfSoftPointerId, value));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(const AcGeMatrix3d& value)
{
  KRV_CHECK_ACAD_STATUS(AcGeDxfIO::outFields(m_filer, value));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(const AcGeVector3d& value)
{
  KRV_CHECK_ACAD_STATUS(AcGeDxfIO::outFields(m_filer, value));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(const AcGePoint3d& value)
{
  KRV_CHECK_ACAD_STATUS(AcGeDxfIO::outFields(m_filer, value));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(const AcGeMatrix2d& value)
{
  KRV_CHECK_ACAD_STATUS(AcGeDxfIO::outFields(m_filer, value));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(const AcGeVector2d& value)
{
  KRV_CHECK_ACAD_STATUS(AcGeDxfIO::outFields(m_filer, value));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(const AcGePoint2d& value)
{
  KRV_CHECK_ACAD_STATUS(AcGeDxfIO::outFields(m_filer, value));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(const krv::Blob&) { return *this; }
IOutArchive& AcadDXFIOutArchive::operator&(const VoidPtrData&) { return *this; }
IOutArchive& AcadDXFIOutArchive::operator&(const std::wstring& value)
{
  const AcString text(value.c_str());
  KRV_CHECK_ACAD_STATUS(m_filer->writeString(AcDb::kDxfXTextString, text));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(const std::string& value)
{
  const AcString text(value.c_str(), false);
  KRV_CHECK_ACAD_STATUS(m_filer->writeString(AcDb::kDxfXTextString, text));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(double value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeDouble(AcDb::kDxfReal, value, -1));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(float value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeDouble(AcDb::kDxfReal, static_cast<double>(value), -1));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(long long value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeInt64(AcDb::kDxfInt64, value));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(int value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeInt32(AcDb::kDxfInt32, value));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(short value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeInt16(AcDb::kDxfInt16, value));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(signed char value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeInt8(AcDb::kDxfInt8, value));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(unsigned long long value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeUInt64(AcDb::kDxfInt64, value));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(unsigned int value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeUInt32(AcDb::kDxfInt32, value));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(unsigned short value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeUInt16(AcDb::kDxfInt16, value));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(unsigned char value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeUInt8(AcDb::kDxfInt8, value));
  return *this;
}
IOutArchive& AcadDXFIOutArchive::operator&(bool value)
{
  KRV_CHECK_ACAD_STATUS(m_filer->writeBool(AcDb::kDxfBool, value));
  return *this;
}

// ----------------------------------------------------------------- DXF in
//
// Every value but the geometry kinds is one group, under the code the writer
// files for its type. A read that delivers no group leaves the target as it
// was; a group under another code (one left out or written twice) fails the
// filer.

AcadDXFIInArchive::AcadDXFIInArchive(AcDbDxfFiler& filer, AcDbObject* holder) : m_filer(&filer)
{
  setHolder(holder);
}
AcadDXFIInArchive::~AcadDXFIInArchive() {}
std::uint64_t AcadDXFIInArchive::marker() const { return 0; }

bool AcadDXFIInArchive::readGroup(resbuf& rb, AcDb::DxfCode code)
{
  rb = resbuf{};
  const Acad::ErrorStatus es = m_filer->readResBuf(&rb);
  KRV_CHECK_ACAD_STATUS(es);
  return es == Acad::eOk && krv::base::dxfItemInGroup(m_filer, rb, code);
}

IInArchive& AcadDXFIInArchive::readId(AcDbObjectId& value, AcDb::DxfCode code)
{
  resbuf rb;
  if (!readGroup(rb, code)) return *this;
  // Only a group that carries an entity name is turned into an id; any
  // other group gives the null id rather than an id made of its bytes.
  if (plat::resbufValueKind(rb.restype) != plat::ResbufValueKind::Name) {
    value = AcDbObjectId::kNull;
    return *this;
  }
  KRV_CHECK_ACAD_STATUS(acdbGetObjectId(value, rb.resval.rlname));
  return *this;
}

IInArchive& AcadDXFIInArchive::operator&(AcDbHardPointerId& value) { return readId(value, AcDb::kDxfHardPointerId); }
IInArchive& AcadDXFIInArchive::operator&(AcDbSoftPointerId& value) { return readId(value, AcDb::kDxfSoftPointerId); }
IInArchive& AcadDXFIInArchive::operator&(AcGeMatrix3d& value)
{
  KRV_CHECK_ACAD_STATUS(AcGeDxfIO::inFields(m_filer, value));
  return *this;
}
IInArchive& AcadDXFIInArchive::operator&(AcGeVector3d& value)
{
  KRV_CHECK_ACAD_STATUS(AcGeDxfIO::inFields(m_filer, value));
  return *this;
}
IInArchive& AcadDXFIInArchive::operator&(AcGePoint3d& value)
{
  KRV_CHECK_ACAD_STATUS(AcGeDxfIO::inFields(m_filer, value));
  return *this;
}
IInArchive& AcadDXFIInArchive::operator&(AcGeMatrix2d& value)
{
  KRV_CHECK_ACAD_STATUS(AcGeDxfIO::inFields(m_filer, value));
  return *this;
}
IInArchive& AcadDXFIInArchive::operator&(AcGeVector2d& value)
{
  KRV_CHECK_ACAD_STATUS(AcGeDxfIO::inFields(m_filer, value));
  return *this;
}
IInArchive& AcadDXFIInArchive::operator&(AcGePoint2d& value)
{
  KRV_CHECK_ACAD_STATUS(AcGeDxfIO::inFields(m_filer, value));
  return *this;
}
IInArchive& AcadDXFIInArchive::operator&(krv::Blob&) { return *this; }
IInArchive& AcadDXFIInArchive::operator&(VoidPtrData&) { return *this; }

using krv::base::groupText;

IInArchive& AcadDXFIInArchive::operator&(std::wstring& value)
{
  resbuf rb;
  if (!readGroup(rb, AcDb::kDxfXTextString)) return *this;
  value = groupText(rb);
  return *this;
}
IInArchive& AcadDXFIInArchive::operator&(std::string& value)
{
  resbuf rb;
  if (!readGroup(rb, AcDb::kDxfXTextString)) return *this;
  const wchar_t* text = groupText(rb);
  assignCodePageText(text, std::wcslen(text), value);
  return *this;
}
IInArchive& AcadDXFIInArchive::operator&(double& value)
{
  resbuf rb;
  if (readGroup(rb, AcDb::kDxfReal)) takeReal(rb, value);
  return *this;
}
IInArchive& AcadDXFIInArchive::operator&(float& value)
{
  resbuf rb;
  double real = value;
  if (readGroup(rb, AcDb::kDxfReal)) {
    takeReal(rb, real);
    value = static_cast<float>(real);
  }
  return *this;
}
IInArchive& AcadDXFIInArchive::operator&(long long& value) { return readInteger(value, AcDb::kDxfInt64); }
IInArchive& AcadDXFIInArchive::operator&(int& value) { return readInteger(value, AcDb::kDxfInt32); }
IInArchive& AcadDXFIInArchive::operator&(short& value) { return readInteger(value, AcDb::kDxfInt16); }
IInArchive& AcadDXFIInArchive::operator&(signed char& value) { return readInteger(value, AcDb::kDxfInt8); }
IInArchive& AcadDXFIInArchive::operator&(unsigned long long& value) { return readInteger(value, AcDb::kDxfInt64); }
IInArchive& AcadDXFIInArchive::operator&(unsigned int& value) { return readInteger(value, AcDb::kDxfInt32); }
IInArchive& AcadDXFIInArchive::operator&(unsigned short& value) { return readInteger(value, AcDb::kDxfInt16); }
IInArchive& AcadDXFIInArchive::operator&(unsigned char& value) { return readInteger(value, AcDb::kDxfInt8); }
// Any non-zero integer is true, whatever its width.
IInArchive& AcadDXFIInArchive::operator&(bool& value)
{
  long long flag = value ? 1 : 0;
  readInteger(flag, AcDb::kDxfBool);
  value = flag != 0;
  return *this;
}

// A number is taken only from a numeric group (integers cut to the target's
// width, either kind for a real); a group of another kind gives 0, as a
// text read from a group without one is empty.
template <class Int>
IInArchive& AcadDXFIInArchive::readInteger(Int& value, AcDb::DxfCode code)
{
  resbuf rb;
  if (!readGroup(rb, code)) return *this;
  Adesk::Int64 whole = 0;
  krv::base::dxfItemInteger(rb, krv::base::RealAsInteger::Refused, whole);
  value = static_cast<Int>(whole);
  return *this;
}

bool AcadDXFIInArchive::takeReal(const resbuf& rb, double& value)
{
  if (krv::base::dxfItemReal(rb, true, value)) return true;
  value = 0.0;
  return false;
}

}  // namespace serialization
}  // namespace krv
