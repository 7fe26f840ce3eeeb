// The hatch-curve object: accessors, DWG and DXF records, the curve's
// notices passed on to the companion extension, and the lookups of
// isHatchCurve and the dictionary.
#include "KRVIhatchCurveReactor.h"

#include "KRV_CRightClickRx.h"
#include "gm_common.h"
#include "gm_filing.h"

#include "krvrxuti_dbx.h"

#include "db/dbcurve.h"
#include "db/dbdict.h"
#include "db/dbentname.h"
#include "db/dbhatch.h"
#include "db/dbhostapp.h"
#include "db/dblinks.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbreactor.h"
#include "db/dbsymtb.h"
#include "krv_versionrule.h"

using krv::gm::checkStatus;

// Keeps the data of one row of symbols on a curve: soft pointers to the curve, to the symbol block
// or hatch and to the symbols, with the numbers and texts that go with them. The writers put the
// fields out in a fixed order behind a version number; the readers take them back in that order,
// check the symbol count and pass the pointers through keepSymbolsHeld and takeLinks. Notices
// about the curve go on to a protocol extension. isHatchCurve finds the row again, from a curve
// through its persistent reactors or from a hatch through the dictionary of krv_getHatchCurveDict.
ACRX_DXF_DEFINE_MEMBERS(KRVIhatchCurveReactor, AcDbObject, 31, 81, 0, KRVIHATCHCURVEREACTOR, TEKORAL_DBX)

namespace {

constexpr const char* kSrc = "gm/dbx/src/hatchcurve";
constexpr const wchar_t* kSubclass = L"KRVIhatchCurveReactor";
// The key in the named objects dictionary. Drawings keep their rows under it, so a changed key
// would find nothing there and make a second, empty dictionary.
constexpr const wchar_t* kDictName = L"KRVI_HATCHCURVE";
// The status a filer gives for a reference to an object that is gone.
constexpr Acad::ErrorStatus kBrokenReference = static_cast<Acad::ErrorStatus>(12);

AcDb::DxfCode code(int c) { return static_cast<AcDb::DxfCode>(c); }

}  // namespace

KRVIhatchCurveReactor::KRVIhatchCurveReactor() = default;
KRVIhatchCurveReactor::~KRVIhatchCurveReactor() = default;

// Copies the row's data without a call to the base class, so the target keeps its own object id,
// owner and reactors. Both rows then name the same curve, yet the curve's reactor list is not
// touched here. A member added to the class needs a line here as well as in the writers and
// readers.
KRVIhatchCurveReactor& KRVIhatchCurveReactor::operator=(const KRVIhatchCurveReactor& o)
{
  if (this == &o) return *this;
  m_startParam = o.m_startParam;
  m_endParam = o.m_endParam;
  m_offvec = o.m_offvec;
  m_insFlag = o.m_insFlag;
  m_dEndWidth = o.m_dEndWidth;
  m_dStartWidth = o.m_dStartWidth;
  m_dScalefact = o.m_dScalefact;
  m_dInsDist = o.m_dInsDist;
  m_boFromStartCurve = o.m_boFromStartCurve;
  m_blkRecId = o.m_blkRecId;
  m_flag = o.m_flag;
  m_hatchType = o.m_hatchType;
  m_boDirNormal = o.m_boDirNormal;
  m_iAnzSymb = o.m_iAnzSymb;
  m_curveId = o.m_curveId;
  m_dAng = o.m_dAng;
  m_boFixAnz = o.m_boFixAnz;
  m_boFixDist = o.m_boFixDist;
  m_boNumbering = o.m_boNumbering;
  m_strNumberingPraefix = o.m_strNumberingPraefix;
  m_strNumberingPosition = o.m_strNumberingPosition;
  m_symbIds = o.m_symbIds;
  return *this;
}

// Makes a getter and setter pair for one member. assertWriteEnabled has to come before the
// assignment, since it checks that the object is open for write and saves the old state for undo.
// The setters test no ranges.
#define KRV_HC_FIELD(GET, SET, NAME, ARG, MEMBER, STORE) \
  GET KRVIhatchCurveReactor::NAME() const                 \
  {                                                       \
    assertReadEnabled();                                  \
    return MEMBER;                                        \
  }                                                       \
  Acad::ErrorStatus KRVIhatchCurveReactor::SET(ARG value) \
  {                                                       \
    assertWriteEnabled();                                 \
    MEMBER = STORE;                                       \
    return Acad::eOk;                                     \
  }
// setIAnzSymb takes a long and stores 32 bits. It sets the number alone and leaves m_symbIds as it
// is: after setSymbIds with 3 ids and setIAnzSymb(5) the getter gives 5, while dwgOutFields still
// writes 3, the length of the list.
KRV_HC_FIELD(AcDbSoftPointerId, setBlkRecId, blkRecId, const AcDbSoftPointerId&, m_blkRecId, value)
KRV_HC_FIELD(short, setBoDirNormal, boDirNormal, short, m_boDirNormal, value)
KRV_HC_FIELD(short, setBoFixAnz, boFixAnz, short, m_boFixAnz, value)
KRV_HC_FIELD(short, setBoFixDist, boFixDist, short, m_boFixDist, value)
KRV_HC_FIELD(int, setBoFromStartCurve, boFromStartCurve, int, m_boFromStartCurve, value)
KRV_HC_FIELD(short, setBoNumbering, boNumbering, short, m_boNumbering, value)
KRV_HC_FIELD(AcDbSoftPointerId, setCurveId, curveId, const AcDbSoftPointerId&, m_curveId, value)
KRV_HC_FIELD(double, setDAng, dAng, double, m_dAng, value)
KRV_HC_FIELD(double, setDEndWidth, dEndWidth, double, m_dEndWidth, value)
KRV_HC_FIELD(double, setDInsDist, dInsDist, double, m_dInsDist, value)
KRV_HC_FIELD(double, setDScalefact, dScalefact, double, m_dScalefact, value)
KRV_HC_FIELD(double, setDStartWidth, dStartWidth, double, m_dStartWidth, value)
KRV_HC_FIELD(double, setEndParam, endParam, double, m_endParam, value)
KRV_HC_FIELD(short, setFlag, flag, short, m_flag, value)
KRV_HC_FIELD(short, setHatchType, hatchType, short, m_hatchType, value)
KRV_HC_FIELD(long, setIAnzSymb, iAnzSymb, long, m_iAnzSymb, static_cast<Adesk::Int32>(value))
KRV_HC_FIELD(short, setInsFlag, insFlag, short, m_insFlag, value)
KRV_HC_FIELD(AcGeVector3d, setOffvec, offvec, const AcGeVector3d&, m_offvec, value)
KRV_HC_FIELD(double, setStartParam, startParam, double, m_startParam, value)
#undef KRV_HC_FIELD

CString& KRVIhatchCurveReactor::strNumberingPosition()
{
  assertReadEnabled();
  return m_strNumberingPosition;
}
Acad::ErrorStatus KRVIhatchCurveReactor::setStrNumberingPosition(const CString& value)
{
  assertWriteEnabled();
  m_strNumberingPosition = value;
  return Acad::eOk;
}
CString& KRVIhatchCurveReactor::strNumberingPraefix()
{
  assertReadEnabled();
  return m_strNumberingPraefix;
}
Acad::ErrorStatus KRVIhatchCurveReactor::setStrNumberingPraefix(const CString& value)
{
  assertWriteEnabled();
  m_strNumberingPraefix = value;
  return Acad::eOk;
}

Acad::ErrorStatus KRVIhatchCurveReactor::symbIds(AcDbObjectIdArray& ids) const
{
  assertReadEnabled();
  ids = m_symbIds;
  return Acad::eOk;
}

// Keeps m_iAnzSymb equal to the list's length, which setIAnzSymb does not. Null ids are taken as
// they come: the DWG writer files them, the DXF writer leaves them out.
Acad::ErrorStatus KRVIhatchCurveReactor::setSymbIds(const AcDbObjectIdArray& ids)
{
  assertWriteEnabled();
  m_symbIds = ids;
  m_iAnzSymb = ids.length();
  return Acad::eOk;
}

// DWG data carries no field names, so this order is the format: dwgInBody must read the same types
// in the same order. New fields go after the last one, under a higher kCurrentVersion and with a
// version test in the reader.
Acad::ErrorStatus KRVIhatchCurveReactor::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    checkStatus(filer->writeUInt16(kCurrentVersion), kSrc, __LINE__);
    checkStatus(filer->writeSoftPointerId(m_curveId), kSrc, __LINE__);
    checkStatus(filer->writeInt16(m_hatchType), kSrc, __LINE__);
    checkStatus(filer->writeInt16(m_flag), kSrc, __LINE__);
    checkStatus(filer->writeInt16(m_boDirNormal), kSrc, __LINE__);
    checkStatus(filer->writeSoftPointerId(m_blkRecId), kSrc, __LINE__);
    checkStatus(filer->writeBoolean(m_boFromStartCurve), kSrc, __LINE__);
    checkStatus(filer->writeDouble(m_dInsDist), kSrc, __LINE__);
    checkStatus(filer->writeDouble(m_dScalefact), kSrc, __LINE__);
    checkStatus(filer->writeDouble(m_dStartWidth), kSrc, __LINE__);
    checkStatus(filer->writeDouble(m_dEndWidth), kSrc, __LINE__);
    checkStatus(filer->writeInt16(m_insFlag), kSrc, __LINE__);
    checkStatus(filer->writeVector3d(m_offvec), kSrc, __LINE__);
    checkStatus(filer->writeDouble(m_startParam), kSrc, __LINE__);
    checkStatus(filer->writeDouble(m_endParam), kSrc, __LINE__);
    // The length of the list is written, not m_iAnzSymb, because exactly this many references
    // follow and the reader counts on it.
    checkStatus(filer->writeInt32(m_symbIds.length()), kSrc, __LINE__);
    for (int i = 0; i < m_symbIds.length(); ++i)
      checkStatus(filer->writeSoftPointerId(AcDbSoftPointerId(m_symbIds[i])), kSrc, __LINE__);
    // This method is const and the chunk takes a pointer to non-const data, so it gets a local
    // copy. The chunk stands before m_dAng because version 1 records end with it.
    unsigned char reserved = m_reserved;
    KRV_CBinaryChunk<unsigned char> chunk(&reserved);
    chunk.dwgOutFields(filer);
    checkStatus(filer->writeDouble(m_dAng), kSrc, __LINE__);
    checkStatus(filer->writeInt16(m_boFixAnz), kSrc, __LINE__);
    checkStatus(filer->writeInt16(m_boFixDist), kSrc, __LINE__);
    checkStatus(filer->writeInt16(m_boNumbering), kSrc, __LINE__);
    checkStatus(filer->writeString(AcString(static_cast<const wchar_t*>(m_strNumberingPraefix))), kSrc, __LINE__);
    checkStatus(filer->writeString(AcString(static_cast<const wchar_t*>(m_strNumberingPosition))), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

// A reference found broken while reading: the object goes and is refused.
Acad::ErrorStatus KRVIhatchCurveReactor::erasedWhileReading()
{
  checkStatus(erase(Adesk::kTrue), kSrc, __LINE__);
  return Acad::eMakeMeProxy;
}

// The curve read names a curve and the symbols name entities: any other
// object, an erased one or one the drawing lacks leaves the link null once
// the drawing is read, a symbol so left the list, as the readers leave out
// a null one. The symbol block names a block or the hatch of the row.
void KRVIhatchCurveReactor::takeLinks()
{
  plat::takeLink(this, m_curveId, AcDbCurve::desc());
  plat::takeLink(this, m_blkRecId, AcDbBlockTableRecord::desc(), AcDbHatch::desc());
  plat::takeLinks(this, m_symbIds, AcDbEntity::desc(), plat::NullLinks::LeftOut);
}

// Outside a file read, drops the ids that isValid refuses, nulls among them, and keeps the order
// of the rest. m_iAnzSymb stays as stored: of 5 symbols with one gone, symbIds gives 4 ids and
// iAnzSymb still 5.
void KRVIhatchCurveReactor::keepSymbolsHeld()
{
  // While a file is read an object named may come later in the file (DXF
  // reads entities after the objects): the links taken see to those.
  if (plat::readingFile(database())) return;
  AcDbObjectIdArray held;
  for (int i = 0; i < m_symbIds.length(); ++i)
    if (m_symbIds[i].isValid()) held.append(m_symbIds[i]);
  m_symbIds = held;
}

Acad::ErrorStatus KRVIhatchCurveReactor::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dwgInBody(filer); });
}

// Mirrors dwgOutFields. A failed read of the curve or the symbol block refuses the whole object
// through erasedWhileReading, while a symbol does so only for kBrokenReference; with another error
// that symbol is left out. Fields that an older record lacks keep the values the object already
// had.
Acad::ErrorStatus KRVIhatchCurveReactor::dwgInBody(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::UInt16 version = 0;
  checkStatus(filer->readUInt16(&version), kSrc, __LINE__);
  // Tested before the first member is overwritten: a newer record may have another layout, and as
  // a proxy its data are kept unread.
  if (krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
  es = filer->readSoftPointerId(&m_curveId);
  checkStatus(es, kSrc, __LINE__);
  if (es != Acad::eOk) return erasedWhileReading();
  checkStatus(filer->readInt16(&m_hatchType), kSrc, __LINE__);
  checkStatus(filer->readInt16(&m_flag), kSrc, __LINE__);
  checkStatus(filer->readInt16(&m_boDirNormal), kSrc, __LINE__);
  es = filer->readSoftPointerId(&m_blkRecId);
  checkStatus(es, kSrc, __LINE__);
  if (es != Acad::eOk) return erasedWhileReading();
  checkStatus(filer->readBoolean(&m_boFromStartCurve), kSrc, __LINE__);
  checkStatus(filer->readDouble(&m_dInsDist), kSrc, __LINE__);
  checkStatus(filer->readDouble(&m_dScalefact), kSrc, __LINE__);
  checkStatus(filer->readDouble(&m_dStartWidth), kSrc, __LINE__);
  checkStatus(filer->readDouble(&m_dEndWidth), kSrc, __LINE__);
  checkStatus(filer->readInt16(&m_insFlag), kSrc, __LINE__);
  checkStatus(filer->readVector3d(&m_offvec), kSrc, __LINE__);
  checkStatus(filer->readDouble(&m_startParam), kSrc, __LINE__);
  checkStatus(filer->readDouble(&m_endParam), kSrc, __LINE__);
  checkStatus(filer->readInt32(&m_iAnzSymb), kSrc, __LINE__);
  // The stored count stays; it drives the loop only when the record can hold it.
  es = krv::gm::checkDwgCount(filer, m_iAnzSymb);
  if (es != Acad::eOk) return es;
  // An object can be read again while it holds data, so the old list is emptied first. Room is set
  // aside only once checkDwgCount has accepted the count.
  m_symbIds.setLogicalLength(0);
  m_symbIds.setPhysicalLength(m_iAnzSymb);
  // Goes through every stored reference, null ones too, because the chunk follows directly after
  // the last. With a count of 3 and a null second reference the list gets 2 ids and m_iAnzSymb
  // stays 3.
  for (Adesk::Int32 i = 0; i < m_iAnzSymb; ++i) {
    AcDbSoftPointerId id;
    es = filer->readSoftPointerId(&id);
    checkStatus(es, kSrc, __LINE__);
    if (es == kBrokenReference) return erasedWhileReading();
    if (es == Acad::eOk && !id.isNull()) m_symbIds.append(id);
  }
  keepSymbolsHeld();
  takeLinks();
  KRV_CBinaryChunk<unsigned char> chunk(&m_reserved);
  chunk.dwgInFields(filer);
  // A version 1 record ends before this point, and m_dAng, m_boFixAnz and m_boFixDist stay as they
  // were. A version 2 record has these three but no numbering.
  if (version >= 2) {
    checkStatus(filer->readDouble(&m_dAng), kSrc, __LINE__);
    checkStatus(filer->readInt16(&m_boFixAnz), kSrc, __LINE__);
    checkStatus(filer->readInt16(&m_boFixDist), kSrc, __LINE__);
  }
  if (version >= 3) {
    checkStatus(filer->readInt16(&m_boNumbering), kSrc, __LINE__);
    AcString text;
    checkStatus(filer->readString(text), kSrc, __LINE__);
    m_strNumberingPraefix = text.kwszPtr();
    // Emptied between the two reads, so that a failed second one cannot hand the prefix on as the
    // position.
    text = AcString();
    checkStatus(filer->readString(text), kSrc, __LINE__);
    m_strNumberingPosition = text.kwszPtr();
  }
  return filer->filerStatus();
}

// Follows the field order of the DWG record, each field under a group code. Code 330 serves for
// the curve and again for the symbols, and 1 for both texts, so the reader tells them apart by
// position alone.
Acad::ErrorStatus KRVIhatchCurveReactor::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    checkStatus(filer->writeItem(AcDb::kDxfSubclass, kSubclass), kSrc, __LINE__);
    checkStatus(filer->writeInt16(code(70), static_cast<Adesk::Int16>(kCurrentVersion)), kSrc, __LINE__);
    checkStatus(filer->writeObjectId(code(330), m_curveId), kSrc, __LINE__);
    checkStatus(filer->writeInt16(code(71), m_hatchType), kSrc, __LINE__);
    checkStatus(filer->writeInt16(code(72), m_flag), kSrc, __LINE__);
    checkStatus(filer->writeInt16(code(73), m_boDirNormal), kSrc, __LINE__);
    checkStatus(filer->writeObjectId(code(331), m_blkRecId), kSrc, __LINE__);
    checkStatus(filer->writeBoolean(code(290), m_boFromStartCurve), kSrc, __LINE__);
    checkStatus(filer->writeDouble(code(40), m_dInsDist), kSrc, __LINE__);
    checkStatus(filer->writeDouble(code(41), m_dScalefact), kSrc, __LINE__);
    checkStatus(filer->writeDouble(code(42), m_dStartWidth), kSrc, __LINE__);
    checkStatus(filer->writeDouble(code(43), m_dEndWidth), kSrc, __LINE__);
    checkStatus(filer->writeInt16(code(74), m_insFlag), kSrc, __LINE__);
    checkStatus(filer->writeVector3d(code(10), m_offvec), kSrc, __LINE__);
    checkStatus(filer->writeDouble(code(44), m_startParam), kSrc, __LINE__);
    checkStatus(filer->writeDouble(code(45), m_endParam), kSrc, __LINE__);
    // Null ids are not written, so they must not be counted either: for a list of A, null, B group
    // 90 holds 2 and two 330 groups follow. A count of 3 would make the reader look for a group
    // that is not there.
    Adesk::Int32 written = 0;
    for (int i = 0; i < m_symbIds.length(); ++i)
      if (!m_symbIds[i].isNull()) ++written;
    checkStatus(filer->writeInt32(code(90), written), kSrc, __LINE__);
    for (int i = 0; i < m_symbIds.length(); ++i)
      if (!m_symbIds[i].isNull()) checkStatus(filer->writeObjectId(code(330), m_symbIds[i]), kSrc, __LINE__);
    unsigned char reserved = m_reserved;
    KRV_CBinaryChunk<unsigned char> chunk(&reserved);
    chunk.dxfOutFields(filer);
    checkStatus(filer->writeDouble(code(46), m_dAng), kSrc, __LINE__);
    checkStatus(filer->writeInt16(code(75), m_boFixAnz), kSrc, __LINE__);
    checkStatus(filer->writeInt16(code(76), m_boFixDist), kSrc, __LINE__);
    checkStatus(filer->writeInt16(code(77), m_boNumbering), kSrc, __LINE__);
    checkStatus(filer->writeString(code(1), static_cast<const wchar_t*>(m_strNumberingPraefix)), kSrc, __LINE__);
    checkStatus(filer->writeString(code(1), static_cast<const wchar_t*>(m_strNumberingPosition)), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRVIhatchCurveReactor::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dxfInBody(filer); });
}

// Takes the groups in strict order; a wrong code ends the read with the filer's error, and the
// members read up to then keep their new values. Unlike the DWG reader it does not erase the
// object for a broken curve or block reference: a handle that cannot be resolved gives a null
// link.
Acad::ErrorStatus KRVIhatchCurveReactor::dxfInBody(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  if (AcDbObject::dxfInFields(filer) != Acad::eOk) return filer->filerStatus();
  if (!filer->atSubclassData(kSubclass)) return krv::base::passOverRecord(filer);
  resbuf rb{};
  // The next group, which must carry that code.
  const auto expect = [&](int c, const wchar_t* message) {
    // Cleared first, so that a failed read cannot be judged by the last group. The two texts at
    // the end both have code 1, and a leftover restype would pass there.
    rb = resbuf{};
    if (filer->readItem(&rb) == Acad::eOk && rb.restype == c) return true;
    filer->pushBackItem();
    filer->setError(Acad::eInvalidDxfCode, message, c);
    return false;
  };
  const wchar_t* kExpected = L"nError: expected group code %d";
  using krv::gm::dxfInt;
  using krv::gm::dxfReal;
  const auto idOf = [&]() {
    AcDbObjectId id;
    acdbGetObjectId(id, rb.resval.rlname);
    return AcDbSoftPointerId(id);
  };
  if (!expect(70, L"nError: expected object version group code %d")) return filer->filerStatus();
  const long version = dxfInt(rb);
  // The binary record files the version unsigned: one below zero is newer.
  if (krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
  if (!expect(330, kExpected)) return filer->filerStatus();
  m_curveId = idOf();
  if (!expect(71, kExpected)) return filer->filerStatus();
  m_hatchType = static_cast<Adesk::Int16>(dxfInt(rb));
  if (!expect(72, kExpected)) return filer->filerStatus();
  m_flag = static_cast<Adesk::Int16>(dxfInt(rb));
  if (!expect(73, kExpected)) return filer->filerStatus();
  m_boDirNormal = static_cast<Adesk::Int16>(dxfInt(rb));
  if (!expect(331, kExpected)) return filer->filerStatus();
  m_blkRecId = idOf();
  if (!expect(290, kExpected)) return filer->filerStatus();
  m_boFromStartCurve = dxfInt(rb) != 0 ? Adesk::kTrue : Adesk::kFalse;
  // The order follows the group codes 40 to 43 of dxfOutFields: at i = 2 the expected code is 42
  // and the value goes to m_dStartWidth.
  double* const reals[] = {&m_dInsDist, &m_dScalefact, &m_dStartWidth, &m_dEndWidth};
  for (int i = 0; i < 4; ++i) {
    if (!expect(40 + i, kExpected)) return filer->filerStatus();
    *reals[i] = dxfReal(rb);
  }
  if (!expect(74, kExpected)) return filer->filerStatus();
  m_insFlag = static_cast<Adesk::Int16>(dxfInt(rb));
  if (!expect(10, kExpected)) return filer->filerStatus();
  m_offvec = krv::gm::dxfPoint(rb).asVector();
  if (!expect(44, kExpected)) return filer->filerStatus();
  m_startParam = dxfReal(rb);
  if (!expect(45, kExpected)) return filer->filerStatus();
  m_endParam = dxfReal(rb);
  if (!expect(90, kExpected)) return filer->filerStatus();
  m_iAnzSymb = static_cast<Adesk::Int32>(dxfInt(rb));
  const Acad::ErrorStatus bad = krv::gm::checkDxfCount(filer, m_iAnzSymb);
  if (bad != Acad::eOk) return bad;
  m_symbIds.setLogicalLength(0);
  krv::base::DxfItemReader symbols(filer, kSrc, krv::gm::kDxfRules);
  if (!symbols.entries(m_iAnzSymb, code(330), __LINE__, [&](Adesk::Int64) {
        const AcDbObjectId id = symbols.id(code(330), __LINE__);
        if (!id.isNull()) m_symbIds.append(id);
      }))
    return filer->filerStatus();
  keepSymbolsHeld();
  takeLinks();
  KRV_CBinaryChunk<unsigned char> chunk(&m_reserved);
  chunk.dxfInFields(filer);
  // As in DWG, version 1 has nothing after the chunk; version 2 adds groups 46, 75 and 76, and
  // version 3 adds 77 and the two texts.
  if (version >= 2) {
    if (!expect(46, kExpected)) return filer->filerStatus();
    m_dAng = dxfReal(rb);
    if (!expect(75, kExpected)) return filer->filerStatus();
    m_boFixAnz = static_cast<Adesk::Int16>(dxfInt(rb));
    if (!expect(76, kExpected)) return filer->filerStatus();
    m_boFixDist = static_cast<Adesk::Int16>(dxfInt(rb));
  }
  if (version >= 3) {
    if (!expect(77, kExpected)) return filer->filerStatus();
    m_boNumbering = static_cast<Adesk::Int16>(dxfInt(rb));
    if (!expect(1, kExpected)) return filer->filerStatus();
    m_strNumberingPraefix = krv::gm::dxfString(rb);
    if (!expect(1, kExpected)) return filer->filerStatus();
    m_strNumberingPosition = krv::gm::dxfString(rb);
  }
  return filer->filerStatus();
}

namespace {
// Gives null when the extension's class is not registered or the object has none. The callers then
// drop the notice, so the object works without the companion being loaded.
KRV_CRightClickRx* extensionOf(const AcDbObject* object)
{
  AcRxClass* cls = KRV_CRightClickRx::desc();
  return cls ? KRV_CRightClickRx::cast(object->x(cls)) : nullptr;
}
}  // namespace

// An erase and its undoing both arrive here; the extension gets 1 for the first and 0 for the
// second. It is handed this row, not the curve, whose pointer goes unused.
void KRVIhatchCurveReactor::erased(const AcDbObject*, Adesk::Boolean erasing)
{
  assertNotifyEnabled();
  if (KRV_CRightClickRx* rx = extensionOf(this)) rx->erased(this, erasing ? 1 : 0);
}

void KRVIhatchCurveReactor::modifiedGraphics(const AcDbEntity*)
{
  assertNotifyEnabled();
  if (KRV_CRightClickRx* rx = extensionOf(this)) rx->modified(this);
}

// Finds the dictionary of rows and creates it when the key is missing, so even a lookup can change
// the drawing. Without a database, or on an error of getAt other than a missing key, the id is
// null, and callers must be ready for that.
AcDbObjectId krv_getHatchCurveDict(AcDbDatabase* db)
{
  AcDbObjectId result;
  AcDbDictionary* nod = nullptr;
  const Acad::ErrorStatus opened = db ? db->getNamedObjectsDictionary(nod, AcDb::kForRead) : Acad::eNoDatabase;
  checkStatus(opened, kSrc, __LINE__);
  if (!nod) return result;
  const Acad::ErrorStatus found = nod->getAt(kDictName, result);
  if (found == Acad::eKeyNotFound) {
    auto* dict = new AcDbDictionary();
    const Acad::ErrorStatus up = nod->upgradeOpen();
    checkStatus(up, kSrc, __LINE__);
    // Once setAt succeeds the database owns the new dictionary, which is then closed; after a
    // failed upgrade or setAt nobody owns it and it must be deleted here.
    const Acad::ErrorStatus added = up == Acad::eOk ? nod->setAt(kDictName, dict, result) : up;
    checkStatus(added, kSrc, __LINE__);
    if (added == Acad::eOk)
      checkStatus(dict->close(), kSrc, __LINE__);
    else
      delete dict;
  } else if (found != Acad::eOk) {
    result = AcDbObjectId::kNull;
  }
  checkStatus(nod->close(), kSrc, __LINE__);
  return result;
}

// Answers 1 and sets reactorId when the object belongs to a row, else 0 with reactorId untouched.
// The loop over a curve's reactors runs to the end, so the last fitting row is given; the hatch
// search stops at the first. A hatch counts only with searchHatches set.
int isHatchCurve(const AcDbObjectId& id, AcDbObjectId& reactorId, bool searchHatches)
{
  if (!id.isValid()) return 0;
  KRV_VUVTransactionManager tm(id.database());
  AcDbObject* obj = nullptr;
  if (tm.getObject(obj, id, AcDb::kForRead, false, false) != Acad::eOk || !obj) return 0;
  int result = 0;
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  if (AcDbCurve::cast(obj)) {
    const AcDbVoidPtrArray* reactors = obj->reactors();
    for (int i = 0; reactors && i < reactors->length(); ++i) {
      // A transient reactor is a plain pointer in memory; only a persistent one stands for an
      // object id that can be opened.
      if (!acdbIsPersistentReactor((*reactors)[i])) continue;
      KRV_VUVTransactionManager inner(working);
      auto* hc = krv::gm::openAs<KRVIhatchCurveReactor>(inner, acdbPersistentReactorObjectId((*reactors)[i]),
                                                        AcDb::kForRead);
      // A row whose symbol block is gone does not make the curve a hatch curve.
      if (hc && hc->blkRecId().isValid() && !hc->blkRecId().isErased() && !hc->blkRecId().isNull()) {
        reactorId = hc->objectId();
        result = 1;
      }
    }
  } else if (AcDbHatch::cast(obj) && searchHatches) {
    const AcDbObjectId dictId = krv_getHatchCurveDict(working);
    KRV_VUVTransactionManager inner(dictId.database());
    AcDbDictionary* dict = krv::gm::openAs<AcDbDictionary>(inner, dictId, AcDb::kForRead);
    AcDbDictionaryIterator* it = dict ? dict->newIterator() : nullptr;
    for (; it && !it->done() && !result; it->next()) {
      AcDbObject* entry = nullptr;
      // getObject opens the entry, so each one opened has to be closed below, whether it fits or
      // not, or it would stay open.
      if (it->getObject(entry, AcDb::kForRead) != Acad::eOk || !entry) continue;
      if (auto* hc = KRVIhatchCurveReactor::cast(entry))
        if (hc->blkRecId() == id) {
          reactorId = it->objectId();
          result = 1;
        }
      checkStatus(entry->close(), kSrc, __LINE__);
    }
    delete it;
  }
  return result;
}
