// The DWG and DXF records of detail-frame layings.
#include "KRV_CCPRMLaying.h"
#include "KRV_CCPRMFrame.h"

#include "CPRMFRAMEDBX.h"
#include "krvb_filing.h"
#include "krvb_rcutils.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "krvrxuti_dbx.h"

#include "db/dbdatabase.h"
#include "db/dblinks.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "krv_versionrule.h"

#include <memory>

using krv::base::reportCriticalError;
using krv::reinf::groupVector;
using krv::reinf::kSrcCPRMLaying;

namespace {

bool g_dwgInReported = false;
bool g_dwgOutReported = false;
bool g_dxfInReported = false;
bool g_dxfOutReported = false;

const wchar_t* const kSubclass = L"KRV_CCPRMLaying";
// Records of this version and older have no stored length.
constexpr Adesk::Int32 kWithoutLengthOnly = 701;

// The name of the drawing's current linetype as the table holds it;
// "ByLayer" when the table has no such record.
CString currentLinetype(AcDbDatabase* db, AcDbLinetypeTable* table)
{
  AcDbLinetypeTableIterator* raw = nullptr;
  if (!table || table->newIterator(raw) != Acad::eOk || !raw) return L"ByLayer";
  std::unique_ptr<AcDbLinetypeTableIterator> iterator(raw);
  if (iterator->seek(db->celtype()) != Acad::eOk || iterator->done()) return L"ByLayer";
  AcDbLinetypeTableRecord* record = nullptr;
  if (iterator->getRecord(record, AcDb::kForRead) != Acad::eOk || !record) return L"ByLayer";
  const ACHAR* name = nullptr;
  CString result(L"ByLayer");
  if (record->getName(name) == Acad::eOk && name) result = name;
  KRV_LAYING_CHECK(record->close());
  return result;
}

// Reads the group line entry of a binary record with `read(table,
// replacement, last missing name, repeats)`: in a drawing the linetype is
// resolved in its table, a missing one replaced by the current linetype.
template <class Read>
Acad::ErrorStatus readGroupline(AcDbDatabase* db, Read read)
{
  AcDbLinetypeTable* table = nullptr;
  CString replacement;
  if (db) {
    KRV_LAYING_CHECK(db->getLinetypeTable(table, AcDb::kForRead));
    replacement = currentLinetype(db, table);
  }
  CString missingName;
  int repeats = 0;
  const Acad::ErrorStatus es = read(table, replacement, missingName, repeats);
  if (table) KRV_LAYING_CHECK(table->close());
  return es;
}

}  // namespace

Acad::ErrorStatus KRV_CCPRMLaying::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    assertReadEnabled();
    KRV_LAYING_CHECK(AcDbPolyline::dwgOutFields(filer));
    KRV_LAYING_CHECK(filer->writeInt32(kCurrentVersion));
    KRV_LAYING_CHECK(filer->writeSoftPointerId(m_FrameId));
    KRV_LAYING_CHECK(m_StyleText.dwgOutFields(filer));
    KRV_LAYING_CHECK(filer->writeBoolean(static_cast<Adesk::Boolean>(m_DisplayLength)));
    KRV_LAYING_CHECK(filer->writeDouble(m_Dist2Groupline));
    KRV_LAYING_CHECK(filer->writeDouble(m_LayingWidth));
    KRV_LAYING_CHECK(m_StyleGroupline.dwgOutFields(filer));
    KRV_LAYING_CHECK(filer->writeVector3d(m_vecToBlock));
    KRV_LAYING_CHECK(filer->writeDouble(m_Angle4Block));
    KRV_LAYING_CHECK(filer->writeDouble(m_LengthOnly));
    char reserved = m_Reserved;
    KRV_CBinaryChunk<char> chunk(&reserved);
    KRV_LAYING_CHECK(chunk.dwgOutFields(filer));
    KRV_LAYING_CHECK(filer->writeInt32(kEndMarker));
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dwgOutReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CCPRMLaying::dwgInFields(AcDbDwgFiler* filer)
{
  try {
    assertWriteEnabled();
    KRV_LAYING_CHECK(AcDbPolyline::dwgInFields(filer));
    Adesk::Int32 version = 0;
    KRV_LAYING_CHECK(filer->readInt32(&version));
    if (krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(version, kCurrentVersion, krv::reinf::moduleNameForWarnings());

    AcDbSoftPointerId frameId;
    KRV_LAYING_CHECK(filer->readSoftPointerId(&frameId));
    m_FrameId = frameId;
    plat::takeLink(this, m_FrameId, KRV_CCPRMFrame::desc());

    AcDbDatabase* db = database();
    KRV_LAYING_CHECK(krv::reinf::cprmReadStyleText(
        db, krv::reinf::kSrcCPRMLaying,
        [&](AcDbTextStyleTable* table, const CString& replacement, CString& missingName, int& repeats) {
          return m_StyleText.dwgInFields(filer, version, table, replacement, missingName, repeats);
        }));

    Adesk::Boolean display = 0;
    KRV_LAYING_CHECK(filer->readBoolean(&display));
    m_DisplayLength = display;
    KRV_LAYING_CHECK(filer->readDouble(&m_Dist2Groupline));
    KRV_LAYING_CHECK(filer->readDouble(&m_LayingWidth));

    KRV_LAYING_CHECK(readGroupline(
        db, [&](AcDbLinetypeTable* table, const CString& replacement, CString& missingName, int& repeats) {
          return m_StyleGroupline.dwgInFields(filer, version, table, replacement, missingName, repeats);
        }));

    KRV_LAYING_CHECK(filer->readVector3d(&m_vecToBlock));
    KRV_LAYING_CHECK(filer->readDouble(&m_Angle4Block));
    if (version > kWithoutLengthOnly) KRV_LAYING_CHECK(filer->readDouble(&m_LengthOnly));
    KRV_CBinaryChunk<char> chunk(&m_Reserved);
    KRV_LAYING_CHECK(chunk.dwgInFields(filer));
    Adesk::Int32 marker = 0;
    KRV_LAYING_CHECK(filer->readInt32(&marker));
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dwgInReported);
    return Acad::eDwgObjectImproperlyRead;
  }
}

Acad::ErrorStatus KRV_CCPRMLaying::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    if (avoidR12DXFOUT(this, filer)) return Acad::eOk;
    assertReadEnabled();
    KRV_LAYING_CHECK(AcDbPolyline::dxfOutFields(filer));
    KRV_LAYING_CHECK(filer->writeString(AcDb::kDxfSubclass, kSubclass));
    KRV_LAYING_CHECK(filer->writeInt32(AcDb::kDxfInt32, kCurrentVersion));
    KRV_LAYING_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_FrameId));
    KRV_LAYING_CHECK(m_StyleText.dxfOutFields(filer));
    KRV_LAYING_CHECK(filer->writeBoolean(AcDb::kDxfBool, static_cast<Adesk::Boolean>(m_DisplayLength)));
    KRV_LAYING_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Dist2Groupline));
    KRV_LAYING_CHECK(filer->writeDouble(AcDb::kDxfReal, m_LayingWidth));
    KRV_LAYING_CHECK(m_StyleGroupline.dxfOutFields(filer));
    KRV_LAYING_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, m_vecToBlock));
    KRV_LAYING_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Angle4Block));
    KRV_LAYING_CHECK(filer->writeDouble(AcDb::kDxfReal, m_LengthOnly));
    char reserved = m_Reserved;
    KRV_CBinaryChunk<char> chunk(&reserved);
    KRV_LAYING_CHECK(chunk.dxfOutFields(filer));
    KRV_LAYING_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dxfOutReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CCPRMLaying::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    assertWriteEnabled();
    KRV_LAYING_CHECK(AcDbPolyline::dxfInFields(filer));
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    krv::reinf::DxfGroups in(filer, kSrcCPRMLaying);
    long version = 0;
    const Acad::ErrorStatus es = in.version(version, static_cast<long>(kCurrentVersion), AcDb::kDxfInt32, __LINE__);
    if (es != Acad::eOk) return es;
    krv_warnOnNewVersion(static_cast<int>(version), kCurrentVersion, krv::reinf::moduleNameForWarnings());
    m_FrameId = in.id(AcDb::kDxfSoftPointerId, __LINE__);
    plat::takeLink(this, m_FrameId, KRV_CCPRMFrame::desc());
    KRV_LAYING_CHECK(m_StyleText.dxfInFields(filer, version));
    m_DisplayLength = in.int32(AcDb::kDxfBool, __LINE__);
    m_Dist2Groupline = in.real(AcDb::kDxfReal, __LINE__);
    m_LayingWidth = in.real(AcDb::kDxfReal, __LINE__);
    KRV_LAYING_CHECK(m_StyleGroupline.dxfInFields(filer, version));
    m_vecToBlock = groupVector(in.next(AcDb::kDxfNormalX, __LINE__));
    m_Angle4Block = in.real(AcDb::kDxfReal, __LINE__);
    if (version > kWithoutLengthOnly) m_LengthOnly = in.real(AcDb::kDxfReal, __LINE__);
    in.chunkOf(m_Reserved, __LINE__);
    in.next(AcDb::kDxfInt32, __LINE__);
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dxfInReported);
    return Acad::eNotApplicable;
  }
}
