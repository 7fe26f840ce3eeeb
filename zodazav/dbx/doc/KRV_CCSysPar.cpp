// KRV_CCSysPar: the parameter block, its DWG and DXF records, the design-code
// names of older drawings and the system codes of the system types.
#include "KRV_CCSysPar.h"

#include "recfiling.h"

#include "SmartAssert.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/filerpeek.h"
#include "filer/resbuf.h"
#include "ge/getol.h"
#include "krvdrawhelpers.h"
#include "krv_versionwarn.h"
#include "krvdxfitems.h"
#include "rx/acutmem.h"
#include "win/codepage.h"
#include "krv_versionrule.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

ACRX_DXF_DEFINE_MEMBERS(KRV_CCSysPar, AcDbObject, 21, 126, 0, KRV_CCSysPar, KRV_OE_LOADER_201)

namespace {

bool s_dwgInReported = false;
bool s_dwgOutReported = false;
bool s_dxfInReported = false;
bool s_dxfOutReported = false;

const Adesk::Int32 kDxfStamp = 30071996;
const std::size_t kVersionBytes = 132;

AcDb::DxfCode code(int group) { return static_cast<AcDb::DxfCode>(group); }

// A text field from a text, cut to the characters the field holds.
template <class Char, std::size_t N>
void copyCut(Char (&to)[N], const std::basic_string<Char>& from)
{
  const std::size_t n = std::min(from.size(), N - 1);
  std::copy_n(from.begin(), n, to);
  to[n] = Char();
}

// A narrow text field from a wide text, its narrow form cut to 15 characters.
void copyNarrow(char (&to)[16], const std::wstring& from) { copyCut(to, plat::toAnsi(from)); }

std::wstring widen(const char* text) { return plat::fromAnsi(std::string(text, strnlen(text, 16))); }

std::wstring readWide(AcDbDwgFiler* filer)
{
  AcString text;
  if (KRV_DOC_FILE(filer->readString(text)) != Acad::eOk)
    return std::wstring();
  return std::wstring(text.constPtr());
}

}  // namespace

void ccsys::oldCodeNameFromNorm()
{
  static const char* const names[] = {"DIN_1045", "EC_2", "BS_8110", "OEN_4700", "SIA_162", "US_AISC"};
  if (norm >= 0 && norm <= 5) {
    std::memset(codeName, 0, sizeof codeName);
    std::strncpy(codeName, names[norm], sizeof codeName - 1);
  }
  codeCategory[0] = '\0';
}

KRV_CCSysPar::KRV_CCSysPar() = default;
KRV_CCSysPar::KRV_CCSysPar(const ccsys& data) : m_data(data) {}
KRV_CCSysPar::~KRV_CCSysPar() = default;

KRV_CCSysPar& KRV_CCSysPar::operator=(const KRV_CCSysPar& other)
{
  m_data = other.m_data;
  return *this;
}

void KRV_CCSysPar::getData(ccsys& data) const
{
  assertReadEnabled();
  data = m_data;
}

void KRV_CCSysPar::setData(const ccsys& data)
{
  assertWriteEnabled();
  m_data = data;
}

int KRV_CCSysPar::get_igres(krv::SYSTEM system)
{
  switch (system) {
  case 0: return 127;
  case 1: return 35;
  case 3: return 28;
  default: return 0;
  }
}

int KRV_CCSysPar::get_iprob(krv::SYSTEM system, krv::ZUSTAND zustand, int options)
{
  if (system != 1 && system != 3)
    return 0;
  double n[3] = {0, 0, 1};
  krv_get_nvec(n);
  const bool alongZ = AcGeVector3d(n[0], n[1], n[2]).isEqualTo(AcGeVector3d::kZAxis);
  if (system == 1)
    return (alongZ ? 14 : 10) + (zustand == 9 ? 0 : static_cast<int>(zustand));
  return (alongZ ? 34 : 30) + ((options & 1) ? 1 : 0);
}

Acad::ErrorStatus KRV_CCSysPar::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(s_dwgOutReported, Acad::eNotApplicable, [&] {
    assertReadEnabled();
    KRV_DOC_FILE(AcDbObject::dwgOutFields(filer));
    const ccsys& d = m_data;
    KRV_DOC_FILE(filer->writeString(d.path));
    KRV_DOC_FILE(filer->writeString(d.projectName));
    for (Adesk::Int32 v : {Adesk::Int32(d.system), Adesk::Int32(d.zustand), d.anzkn, d.maxkn, d.iachs, d.igdiv,
                           d.option1, d.norm})
      KRV_DOC_FILE(filer->writeInt32(v));
    KRV_DOC_FILE(filer->writeDouble(d.real1));
    KRV_DOC_FILE(filer->writeBoolean(d.flag1));
    KRV_DOC_FILE(filer->writeBoolean(d.flag2));
    KRV_DOC_FILE(filer->writeDouble(d.real2));
    KRV_DOC_FILE(filer->writeBoolean(d.mode));
    KRV_DOC_FILE(filer->writeInt32(d.option2));
    KRV_DOC_FILE(filer->writeInt32(kMarker));
    KRV_DOC_FILE(filer->writeInt32(kVersion));
    KRV_DOC_FILE(filer->writeInt32(d.mode));
    KRV_DOC_FILE(filer->writeString(widen(d.codeName).c_str()));
    KRV_DOC_FILE(filer->writeInt32(d.option3));
    char version[kVersionBytes] = {};
    const std::string narrow = plat::toAnsi(d.versionWritten);
    std::memcpy(version, narrow.data(), std::min(narrow.size(), kVersionBytes));
    KRV_DOC_FILE(filer->writeBytes(version, kVersionBytes));
    Adesk::Int32 option5 = d.option5;
    ads_binary chunk{4, reinterpret_cast<char*>(&option5)};
    KRV_DOC_FILE(filer->writeBChunk(chunk));
    KRV_DOC_FILE(filer->writeInt32(d.option4));
    KRV_DOC_FILE(filer->writeString(widen(d.codeCategory).c_str()));
    KRV_DOC_FILE(filer->writeBoolean(d.codeNation));
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CCSysPar::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(s_dwgInReported, Acad::eMakeMeProxy, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    KRV_DOC_FILE(AcDbObject::dwgInFields(filer));
    ccsys& d = m_data;
    copyCut(d.path, readWide(filer));
    copyCut(d.projectName, readWide(filer));
    Adesk::Int32 ints[8] = {Adesk::Int32(d.system), Adesk::Int32(d.zustand), d.anzkn, d.maxkn, d.iachs, d.igdiv,
                            d.option1, d.norm};
    for (Adesk::Int32& v : ints)
      KRV_DOC_FILE(filer->readInt32(&v));
    d.system = static_cast<krv::SYSTEM>(ints[0]);
    d.zustand = static_cast<krv::ZUSTAND>(ints[1]);
    d.anzkn = ints[2];
    d.maxkn = ints[3];
    d.iachs = ints[4];
    d.igdiv = ints[5];
    d.option1 = ints[6];
    d.norm = ints[7];
    KRV_DOC_FILE(filer->readDouble(&d.real1));
    Adesk::Boolean b = 0;
    KRV_DOC_FILE(filer->readBoolean(&b));
    d.flag1 = b;
    KRV_DOC_FILE(filer->readBoolean(&b));
    d.flag2 = b;
    KRV_DOC_FILE(filer->readDouble(&d.real2));
    KRV_DOC_FILE(filer->readBoolean(&b));
    d.mode = b;
    KRV_DOC_FILE(filer->readInt32(&d.option2));

    d.codeName[0] = '\0';
    d.codeCategory[0] = '\0';
    d.codeNation = 0;
    Adesk::Int32 marker = 0;
    // A filer that cannot tell what is left is read on.
    if (plat::itemsLeft(filer) != 0)
      KRV_DOC_FILE(filer->readInt32(&marker));
    if (marker != kMarker) {
      d.mode = 1;
    } else {
      Adesk::Int32 version = 0;
      KRV_DOC_FILE(filer->readInt32(&version));
      // A version below zero is newer: its bits read unsigned are above the
      // current one, as the DXF reader takes it.
      if (krv::isNewerVersion(version, kVersion))
        return Acad::eMakeMeProxy;
      krv_warnOnNewVersion(version, kVersion, L"ZODaZAV.ARX");
      KRV_DOC_FILE(filer->readInt32(&d.mode));
      if (version > 1)
        copyNarrow(d.codeName, readWide(filer));
      d.option3 = 0;
      if (version > 2)
        KRV_DOC_FILE(filer->readInt32(&d.option3));
      if (version >= 4) {
        char bytes[kVersionBytes] = {};
        KRV_DOC_FILE(filer->readBytes(bytes, kVersionBytes));
        d.versionRead = plat::fromAnsi(std::string(bytes, strnlen(bytes, kVersionBytes)));
        ads_binary chunk{0, nullptr};
        if (KRV_DOC_FILE(filer->readBChunk(&chunk)) == Acad::eOk && chunk.buf) {
          if (chunk.clen > 1)
            std::memcpy(&d.option5, chunk.buf, std::min<std::size_t>(chunk.clen, 4));
          acutDelBuffer(chunk.buf);
        }
      }
      if (version >= 5)
        KRV_DOC_FILE(filer->readInt32(&d.option4));
      if (version >= 6)
        copyNarrow(d.codeCategory, readWide(filer));
      if (version >= 7) {
        KRV_DOC_FILE(filer->readBoolean(&b));
        d.codeNation = b;
      }
    }
    if (d.codeName[0] == '\0')
      d.oldCodeNameFromNorm();
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CCSysPar::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(s_dxfOutReported, Acad::eNotApplicable, [&] {
    assertReadEnabled();
    KRV_DOC_FILE(AcDbObject::dxfOutFields(filer));
    const ccsys& d = m_data;
    KRV_DOC_FILE(filer->writeString(code(100), L"KRV_CCSysPar"));
    KRV_DOC_FILE(filer->writeString(code(1), d.path));
    KRV_DOC_FILE(filer->writeString(code(1), d.projectName));
    for (Adesk::Int32 v : {Adesk::Int32(d.system), Adesk::Int32(d.zustand), d.anzkn, d.maxkn, d.iachs, d.igdiv,
                           d.option1, d.norm})
      KRV_DOC_FILE(filer->writeInt32(code(90), v));
    KRV_DOC_FILE(filer->writeDouble(code(40), d.real1));
    KRV_DOC_FILE(filer->writeBoolean(code(90), d.flag1));
    KRV_DOC_FILE(filer->writeBoolean(code(90), d.flag2));
    KRV_DOC_FILE(filer->writeDouble(code(40), d.real2));
    KRV_DOC_FILE(filer->writeBoolean(code(90), d.mode));
    KRV_DOC_FILE(filer->writeInt32(code(90), d.option2));
    KRV_DOC_FILE(filer->writeInt32(code(90), kDxfStamp));
    KRV_DOC_FILE(filer->writeInt32(code(90), kMarker));
    KRV_DOC_FILE(filer->writeInt32(code(90), kVersion));
    KRV_DOC_FILE(filer->writeInt32(code(90), d.mode));
    KRV_DOC_FILE(filer->writeString(code(1), widen(d.codeName).c_str()));
    KRV_DOC_FILE(filer->writeInt32(code(90), d.option3));
    KRV_DOC_FILE(filer->writeString(code(300), d.versionWritten.c_str()));
    Adesk::Int32 option5 = d.option5;
    ads_binary chunk{4, reinterpret_cast<char*>(&option5)};
    KRV_DOC_FILE(filer->writeBinaryChunk(code(310), chunk));
    KRV_DOC_FILE(filer->writeInt32(code(90), d.option4));
    KRV_DOC_FILE(filer->writeString(code(1), widen(d.codeCategory).c_str()));
    KRV_DOC_FILE(filer->writeBoolean(code(90), d.codeNation));
    return filer->filerStatus();
  });
}

namespace {

// The record's items in table order, each only under the group its writer
// files it under: an item under another code (a group left out or written
// twice) fails the filer and refuses the record.
class DxfItems {
public:
  explicit DxfItems(AcDbDxfFiler* filer) : m_read(filer, __FILE__) {}
  bool ok() const { return !m_read.failed(); }
  krv::base::DxfItemReader& reader() { return m_read; }

  std::wstring text(int group)
  {
    CString value;
    m_read.text(value, code(group), __LINE__);
    return std::wstring(static_cast<const wchar_t*>(value));
  }
  Adesk::Int32 integer() { return m_read.int32(code(90), __LINE__); }
  double real() { return m_read.real(code(40), __LINE__); }
  void chunk(Adesk::Int32& value)
  {
    m_read.skip(code(310), __LINE__);
    if (!ok()) return;
    const resbuf& rb = m_read.item();
    if (rb.resval.rbinary.clen > 1 && rb.resval.rbinary.buf)
      std::memcpy(&value, rb.resval.rbinary.buf, std::min<std::size_t>(rb.resval.rbinary.clen, 4));
  }

private:
  krv::base::DxfItemReader m_read;
};

}  // namespace

Acad::ErrorStatus KRV_CCSysPar::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(s_dxfInReported, Acad::eMakeMeProxy, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return filer->filerStatus();
    if (!filer->atSubclassData(L"KRV_CCSysPar")) return krv::base::passOverRecord(filer);
    ccsys d = m_data;
    DxfItems items(filer);
    copyCut(d.path, items.text(1));
    copyCut(d.projectName, items.text(1));
    d.system = static_cast<krv::SYSTEM>(items.integer());
    d.zustand = static_cast<krv::ZUSTAND>(items.integer());
    d.anzkn = items.integer();
    d.maxkn = items.integer();
    d.iachs = items.integer();
    d.igdiv = items.integer();
    d.option1 = items.integer();
    d.norm = items.integer();
    d.real1 = items.real();
    d.flag1 = items.integer();
    d.flag2 = items.integer();
    d.real2 = items.real();
    d.mode = items.integer();
    d.option2 = items.integer();
    items.integer();  // the stamp of the DXF record
    d.codeName[0] = '\0';
    d.codeCategory[0] = '\0';
    d.codeNation = 0;
    if (!items.ok())
      return filer->filerStatus();
    // The extended part is optional.
    const Adesk::Int32 marker = filer->atEndOfObject() ? 0 : items.integer();
    if (!items.ok())
      return filer->filerStatus();
    if (marker != kMarker) {
      // A record without the extended part ends here: an integer group
      // left out or written twice before it would take the marker's place.
      if (!filer->atEndOfObject())
        return filer->setError(Acad::eDxfReadFailed, L"group 90 holds %d where the record ends", marker);
      d.mode = 1;
    } else {
      Adesk::Int32 version = 0;
      const Acad::ErrorStatus head = items.reader().version(version, kVersion, code(90), __LINE__);
      if (head != Acad::eOk)
        return head;
      krv_warnOnNewVersion(version, kVersion, L"ZODaZAV.ARX");
      d.mode = items.integer();
      if (version > 1)
        copyNarrow(d.codeName, items.text(1));
      d.option3 = 0;
      if (version > 2)
        d.option3 = items.integer();
      if (version >= 4) {
        d.versionRead = items.text(300);
        items.chunk(d.option5);
      }
      if (version >= 5)
        d.option4 = items.integer();
      if (version >= 6)
        copyNarrow(d.codeCategory, items.text(1));
      if (version >= 7)
        d.codeNation = items.integer();
      if (!items.ok())
        return filer->filerStatus();
    }
    if (d.codeName[0] == '\0')
      d.oldCodeNameFromNorm();
    m_data = d;
    return filer->filerStatus();
  });
}
