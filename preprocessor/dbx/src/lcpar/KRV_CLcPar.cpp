// The load-case parameter object: its record, the range check and the DWG
// and DXF filing. Filing asserts each failing filer call and goes on; an
// exception inside a filing function is reported once and answered with 2.
#include "KRV_CLcPar.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "marvexon_name.h"
#include "krvdxfitems.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "rx/acutmem.h"
#include "krv_versionrule.h"

#include <cstring>
#include <cwchar>
#include <string>

// Holds one load-case record and moves it between callers, DWG and DXF. getData and setData copy
// the whole record, check tests its numeric ranges on request, and the four filing functions read
// or write it field by field. Writers and readers depend on the same field order, opened by a
// version number and closed by a marker. The writers put out the full current layout, while the
// readers use the version to leave out fields that older records lack. Names reach the record
// through storeName, both from the readers and from setData.
ACRX_DXF_DEFINE_MEMBERS(KRV_CLcPar, AcDbObject, 21, 126, 0, KRV_CLCPAr, KRV_OE_LOADER_201)

namespace {

constexpr const char* kSrc = "krvglast";
// Written by dxfOutFields and demanded by dxfInFields. With another text here, DXF data filed
// under the present one would be answered with eBadDxfSequence.
constexpr const wchar_t* kDxfSubclass = L"KRV_CLCPAr";
using krv::preproc::kModuleName;

// One flag for each filing function. They sit at file scope, so all objects of the class share
// them, not one set per object.
bool g_reportedDwgIn = false;
bool g_reportedDwgOut = false;
bool g_reportedDxfIn = false;
bool g_reportedDxfOut = false;

// The line comes in as a parameter because __LINE__ used in here would name this helper instead of
// the filer call that failed.
void st(Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrc, line);
}

// The record's name without reading past its buffer.
AcString nameOf(const LC& record)
{
  // A name that fills szName completely has no terminator. The count stops at the end of the
  // buffer, and the std::wstring supplies the terminator that AcString needs.
  const std::size_t n = wcsnlen(record.szName, sizeof(record.szName) / sizeof(wchar_t));
  return AcString(std::wstring(record.szName, n).c_str());
}

// The fields of the older versions that a reader of this version fills in.
void completeOlderRecord(LC& record, Adesk::Int32 version)
{
  // Must run after sCode has been read. A version 3 record with sCode 12 ends with iCode 12 and
  // iCode2 0; from version 4 on both values come from the record itself and stay untouched.
  if (version >= 4) return;
  record.iCode = record.sCode;
  record.iCode2 = 0;
}

}  // namespace

KRV_CLcPar::KRV_CLcPar()
{
  // Zero also stands in for fields an old record lacks: reading a version 1 record into a new
  // object leaves dExtra and dPsi12 at 0.
  std::memset(&m_lcPar, 0, sizeof(m_lcPar));
}

KRV_CLcPar::KRV_CLcPar(const LC& record) : m_lcPar(record) {}

// Only the record is copied. The AcDbObject base is built afresh, so the copy does not take over
// the database identity of the other object.
KRV_CLcPar::KRV_CLcPar(const KRV_CLcPar& other) : AcDbObject(), m_lcPar(other.m_lcPar) {}

KRV_CLcPar& KRV_CLcPar::operator=(const KRV_CLcPar& other)
{
  m_lcPar = other.m_lcPar;
  return *this;
}

KRV_CLcPar::~KRV_CLcPar() = default;

void KRV_CLcPar::getData(LF& out) const
{
  assertReadEnabled();
  out = m_lcPar;
}

void KRV_CLcPar::setData(const LF& in)
{
  assertWriteEnabled();
  m_lcPar = in;
  // The name a caller hands in is kept as the readers would keep it, so
  // that the record reads back as it was set.
  const std::wstring name(in.szName, wcsnlen(in.szName, sizeof(in.szName) / sizeof(wchar_t)));
  storeName(m_lcPar, name.c_str());
}

// Fits a name into the fixed buffer. A name of up to kMaxWholeName characters is kept whole, but
// one character more cuts it to kMaxWholeName - 1, not to kMaxWholeName. A null name counts as
// empty.
void KRV_CLcPar::storeName(LC& record, const wchar_t* name)
{
  const std::size_t length = name ? std::wcslen(name) : 0;
  const std::size_t kept = length <= static_cast<std::size_t>(kMaxWholeName) ? length : kMaxWholeName - 1;
  std::wmemcpy(record.szName, name ? name : L"", kept);
  // Clears the whole rest of the buffer, so no characters of a longer former name stay behind the
  // new one.
  std::wmemset(record.szName + kept, L'\0', sizeof(record.szName) / sizeof(wchar_t) - kept);
}

// Reports each value outside its range and goes on to the next, changing nothing. Neither setData
// nor the readers call it, so a record can hold values outside these limits until someone asks.
void KRV_CLcPar::check() const
{
  const LC& r = m_lcPar;
  // Both limits belong to the range. A NaN fails both comparisons and is therefore reported as
  // well.
  const auto within = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
  const struct {
    bool ok;
    const char* text;
  } tests[] = {
      {r.iNb >= 0 && r.iNb <= 10000, "m_lcPar.iNb >= 0 && m_lcPar.iNb <= 10000"},
      {within(r.dPsi0, 0., 10000.), "m_lcPar.dPsi0 >= 0. && m_lcPar.dPsi0 <= 10000."},
      {within(r.dPsi1, 0., 10000.), "m_lcPar.dPsi1 >= 0. && m_lcPar.dPsi1 <= 10000."},
      {within(r.dPsi2, 0., 10000.), "m_lcPar.dPsi2 >= 0. && m_lcPar.dPsi2 <= 10000."},
      {within(r.dXFac, -10000., 10000.), "m_lcPar.dXFac >= -10000. && m_lcPar.dXFac <= 10000."},
      {within(r.dYFac, -10000., 10000.), "m_lcPar.dYFac >= -10000. && m_lcPar.dYFac <= 10000."},
      {within(r.dZFac, -10000., 10000.), "m_lcPar.dZFac >= -10000. && m_lcPar.dZFac <= 10000."},
      {within(r.dFavourFac, 0., 10000.), "m_lcPar.dFavourFac >= 0. && m_lcPar.dFavourFac <= 10000."},
      {within(r.dUnfavourFac, 0., 10000.), "m_lcPar.dUnfavourFac >= 0. && m_lcPar.dUnfavourFac <= 10000."},
      {within(r.dPsi12, 0., 10000.), "m_lcPar.dPsi12 >= 0. && m_lcPar.dPsi12 <= 10000."},
  };
  // Each test has its own fixed number, raised whether or not the test fails: iNb reports 58 and
  // dPsi12, the tenth, 67. Inserting a test in the middle shifts the numbers of those after it.
  int line = 58;
  for (const auto& t : tests) {
    if (!t.ok) krv::base::raiseAssert(t.text, kSrc, line);
    ++line;
  }
}

Acad::ErrorStatus KRV_CLcPar::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(g_reportedDwgIn, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    st(AcDbObject::dwgInFields(filer), __LINE__);
    Adesk::Int32 version = 0;
    st(filer->readInt32(&version), __LINE__);
    // Leaves before any field of the record is touched. eMakeMeProxy lets the drawing keep the
    // newer data as a proxy object.
    if (krv::isNewerVersion(version, kVersion)) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(version, kVersion, kModuleName);

    LC& r = m_lcPar;
    st(filer->readInt32(&r.iNb), __LINE__);
    ACHAR* name = nullptr;
    st(filer->readString(&name), __LINE__);
    // If the filer hands out no string, the former name stays. The buffer belongs to this function
    // and is released once storeName has copied it.
    if (name) storeName(r, name);
    acutDelBuffer(name);
    st(filer->readInt16(&r.sCode), __LINE__);
    for (double* v : {&r.dPsi0, &r.dPsi1, &r.dPsi2, &r.dXFac, &r.dYFac, &r.dZFac, &r.dFavourFac, &r.dUnfavourFac})
      st(filer->readDouble(v), __LINE__);
    st(filer->readBoolean(&r.bFlag), __LINE__);
    // Each step reads what that version added. Reading a field the record does not hold would take
    // the next value in its place and shift everything after it.
    if (version >= 2) st(filer->readDouble(&r.dExtra), __LINE__);
    if (version >= 3) st(filer->readDouble(&r.dPsi12), __LINE__);
    if (version >= 4) {
      st(filer->readInt32(&r.iCode), __LINE__);
      st(filer->readInt32(&r.iCode2), __LINE__);
    }
    completeOlderRecord(r, version);
    // The marker is read to move the filer past the record; its value is not compared.
    Adesk::Int32 marker = 0;
    st(filer->readInt32(&marker), __LINE__);
    // st only reports, so the filer's own status is what tells the caller that a read failed.
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CLcPar::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDwgOut, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertReadEnabled();
    st(AcDbObject::dwgOutFields(filer), __LINE__);
    const LC& r = m_lcPar;
    // All fields follow without a version test, so a new field needs a higher kVersion, a place
    // before the marker and a matching test in both readers.
    st(filer->writeInt32(kVersion), __LINE__);
    st(filer->writeInt32(r.iNb), __LINE__);
    st(filer->writeString(nameOf(r)), __LINE__);
    st(filer->writeInt16(r.sCode), __LINE__);
    for (double v : {r.dPsi0, r.dPsi1, r.dPsi2, r.dXFac, r.dYFac, r.dZFac, r.dFavourFac, r.dUnfavourFac})
      st(filer->writeDouble(v), __LINE__);
    st(filer->writeBoolean(r.bFlag), __LINE__);
    st(filer->writeDouble(r.dExtra), __LINE__);
    st(filer->writeDouble(r.dPsi12), __LINE__);
    st(filer->writeInt32(r.iCode), __LINE__);
    st(filer->writeInt32(r.iCode2), __LINE__);
    st(filer->writeInt32(kEndMarker), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CLcPar::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(g_reportedDxfIn, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    st(AcDbObject::dxfInFields(filer), __LINE__);
    if (!filer->atSubclassData(kDxfSubclass)) return Acad::eBadDxfSequence;

    krv::base::DxfItemReader in(filer, kSrc);
    Adesk::Int32 version = 0;
    // A version the reader refuses ends here, with the record still unchanged.
    const Acad::ErrorStatus head = in.version(version, kVersion, AcDb::kDxfInt32, __LINE__);
    if (head != Acad::eOk) return head;
    krv_warnOnNewVersion(version, kVersion, kModuleName);

    LC& r = m_lcPar;
    in.int32(r.iNb, AcDb::kDxfInt32, __LINE__);
    CString name;
    if (in.text(name, AcDb::kDxfText, __LINE__)) storeName(r, name.GetString());
    in.int16(r.sCode, AcDb::kDxfInt32, __LINE__);
    for (double* v : {&r.dPsi0, &r.dPsi1, &r.dPsi2, &r.dXFac, &r.dYFac, &r.dZFac, &r.dFavourFac, &r.dUnfavourFac})
      in.real(*v, AcDb::kDxfReal, __LINE__);
    // Starts from the present value and is stored only after a successful read, so a missing group
    // keeps the flag.
    bool flag = r.bFlag != 0;
    if (in.boolean(flag, AcDb::kDxfBool, __LINE__)) r.bFlag = flag ? Adesk::kTrue : Adesk::kFalse;
    if (version >= 2) in.real(r.dExtra, AcDb::kDxfReal, __LINE__);
    if (version >= 3) in.real(r.dPsi12, AcDb::kDxfReal, __LINE__);
    if (version >= 4) {
      in.int32(r.iCode, AcDb::kDxfInt32, __LINE__);
      in.int32(r.iCode2, AcDb::kDxfInt32, __LINE__);
    }
    in.skip(AcDb::kDxfInt32, __LINE__);  // the end marker, its value not tested
    // Returns before the older-version step, so iCode is not derived from an sCode that may not
    // have been read.
    if (in.failed()) return filer->filerStatus();
    // The integers before the marker share its group: one of them written
    // twice leaves a group after it.
    if (!filer->atEndOfObject() && !filer->atExtendedData())
      return filer->setError(Acad::eDxfReadFailed, L"load-case parameters: a group after the end marker");
    completeOlderRecord(r, version);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CLcPar::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDxfOut, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertReadEnabled();
    st(AcDbObject::dxfOutFields(filer), __LINE__);
    const LC& r = m_lcPar;
    st(filer->writeItem(AcDb::kDxfSubclass, kDxfSubclass), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, kVersion), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, r.iNb), __LINE__);
    st(filer->writeString(AcDb::kDxfText, nameOf(r)), __LINE__);
    st(filer->writeInt16(AcDb::kDxfInt32, r.sCode), __LINE__);
    for (double v : {r.dPsi0, r.dPsi1, r.dPsi2, r.dXFac, r.dYFac, r.dZFac, r.dFavourFac, r.dUnfavourFac})
      st(filer->writeDouble(AcDb::kDxfReal, v), __LINE__);
    st(filer->writeBoolean(AcDb::kDxfBool, r.bFlag), __LINE__);
    st(filer->writeDouble(AcDb::kDxfReal, r.dExtra), __LINE__);
    st(filer->writeDouble(AcDb::kDxfReal, r.dPsi12), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, r.iCode), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, r.iCode2), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, kEndMarker), __LINE__);
    return filer->filerStatus();
  });
}
