// The single-bar view's DWG and DXF records: the laying-base part, then
// the view's own fields by record version, then the closing value.
#include "KRV_CRcSBView.h"

#include "krvb_filing.h"
#include "krvb_rcutils.h"
#include "rc_vwsbdbx.h"

#include "krv_basecheck.h"
#include "krvrxuti_dbx.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

using krv::reinf::kSrcSBView;

// Writes and reads the same sequence in DWG and DXF: laying-base part, two switches, two vectors,
// bundle count, reserve byte and closing value. The order must stay equal in writer and reader,
// since nothing in the record names a field. Reading gets the version from the base part, hands it
// to readOwnDwg or readOwnDxf, and then lets noteOldSpiral register old views for
// correctOldSpirals. Exceptions end in each method's catch block, which reports them and returns
// an error status.
Acad::ErrorStatus KRV_CRcSBView::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    assertReadEnabled();
    KRV_SB_CHECK(dwgOutFieldsRc(filer));
    KRV_SB_CHECK(filer->writeBoolean(m_DrawS1Line));
    KRV_SB_CHECK(filer->writeBoolean(m_Reestablish));
    KRV_SB_CHECK(filer->writeVector3d(m_Sym4UpBending[0]));
    KRV_SB_CHECK(filer->writeVector3d(m_Sym4UpBending[1]));
    KRV_SB_CHECK(filer->writeInt16(m_Nr4BarBundles));
    // KRV_CBinaryChunk wants a pointer to a non-const char, which a const method cannot give for
    // its member, so a copy is written.
    char reserved = m_SBReserveByte;
    KRV_SB_CHECK(KRV_CBinaryChunk<char>(&reserved).dwgOutFields(filer));
    KRV_SB_CHECK(filer->writeInt32(kEndMarker));
    return filer->filerStatus();
  } catch (...) {
    static bool s_reported = false;
    krv::base::reportCriticalError(s_reported);
    return Acad::eNotApplicable;
  }
}

void KRV_CRcSBView::readOwnDwg(AcDbDwgFiler* filer, long version)
{
  krv::reinf::DwgItems in{filer, kSrcSBView};
  m_DrawS1Line = in.boolean(__LINE__);
  // Older records lack this value. Reading it anyway would shift all the fields that follow; the
  // member keeps its present value instead.
  if (version >= kVersionReestablish) m_Reestablish = in.boolean(__LINE__);
  KRV_SB_CHECK(filer->readVector3d(&m_Sym4UpBending[0]));
  KRV_SB_CHECK(filer->readVector3d(&m_Sym4UpBending[1]));
  // Read only where the record has it; otherwise the count stays as constructed. The value is not
  // limited here, but check expects 1 to 3.
  if (version >= kVersionBundles) m_Nr4BarBundles = static_cast<Adesk::Int16>(in.int16(__LINE__));
  KRV_SB_CHECK(KRV_CBinaryChunk<char>(&m_SBReserveByte).dwgInFields(filer));
  // Consumed so that the filer stands behind the record; it is not compared with kEndMarker.
  in.int32(__LINE__);  // closing value
}

Acad::ErrorStatus KRV_CRcSBView::dwgInFields(AcDbDwgFiler* filer)
{
  try {
    assertWriteEnabled();
    long version = 0;
    const Acad::ErrorStatus es = dwgInFieldsRc(filer, version);
    // Returned before the status check, because it is a request to the host to keep the object as
    // a proxy and not a read failure to report.
    if (es == Acad::eMakeMeProxy) return es;
    KRV_SB_CHECK(es);
    readOwnDwg(filer, version);
    // Comes after the fields, as the decision needs the vertex count: only views older than
    // kVersionTree with more than two vertices are noted.
    noteOldSpiral(version);
    return filer->filerStatus();
  } catch (...) {
    static bool s_reported = false;
    krv::base::reportCriticalError(s_reported);
    return Acad::eDwgObjectImproperlyRead;
  }
}

Acad::ErrorStatus KRV_CRcSBView::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    assertReadEnabled();
    // The skipped object counts as success, so the export of the rest goes on.
    if (avoidR12DXFOUT(this, filer)) return Acad::eOk;
    KRV_SB_CHECK(dxfOutFieldsRc(filer, L"KRV_CRcSBView"));
    KRV_SB_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_DrawS1Line));
    KRV_SB_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_Reestablish));
    // Both vectors carry the same group code, so only their order tells them apart.
    KRV_SB_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, m_Sym4UpBending[0]));
    KRV_SB_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, m_Sym4UpBending[1]));
    KRV_SB_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_Nr4BarBundles));
    char reserved = m_SBReserveByte;
    KRV_SB_CHECK(KRV_CBinaryChunk<char>(&reserved).dxfOutFields(filer));
    KRV_SB_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
    return filer->filerStatus();
  } catch (...) {
    static bool s_reported = false;
    krv::base::reportCriticalError(s_reported);
    return Acad::eNotApplicable;
  }
}

void KRV_CRcSBView::readOwnDxf(AcDbDxfFiler* filer, long version)
{
  // The items are taken in the written order, each under its writer's code.
  krv::reinf::DxfItems in(filer, kSrcSBView);
  // The two switches whole, as their binary record holds them.
  in.int32(m_DrawS1Line, AcDb::kDxfInt32, __LINE__);
  // Same version limits as in readOwnDwg; a group taken too early would belong to the next field.
  if (version >= kVersionReestablish) in.int32(m_Reestablish, AcDb::kDxfInt32, __LINE__);
  in.vector(m_Sym4UpBending[0], AcDb::kDxfNormalX, __LINE__);
  in.vector(m_Sym4UpBending[1], AcDb::kDxfNormalX, __LINE__);
  if (version >= kVersionBundles) in.int16(m_Nr4BarBundles, AcDb::kDxfInt16, __LINE__);
  in.chunkOf(m_SBReserveByte, __LINE__);
  in.skip(AcDb::kDxfInt32, __LINE__);  // closing value
}

Acad::ErrorStatus KRV_CRcSBView::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    assertWriteEnabled();
    long version = 0;
    const Acad::ErrorStatus es = dxfInFieldsRc(filer, L"KRV_CRcSBView", version);
    // Any status but eOk goes back to the host unreported, where DWG reading does this for
    // eMakeMeProxy alone.
    if (es != Acad::eOk) return es;
    readOwnDxf(filer, version);
    AcGePoint3d start;
    KRV_SB_CHECK(getStartPoint(start));
    // The insertion point follows the start of the polyline just read, replacing whatever it held
    // before.
    m_ptInsert = start;
    noteOldSpiral(version);
    return filer->filerStatus();
  } catch (...) {
    static bool s_reported = false;
    krv::base::reportCriticalError(s_reported);
    return Acad::eNotApplicable;
  }
}
