// The DWG and DXF records of detail frames.
#include "KRV_CCPRMFrame.h"

#include "CPRMFRAMEDBX.h"
#include "krvb_filing.h"
#include "krvb_rcutils.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "krvrxuti_dbx.h"

#include "KRV_CCPRMLaying.h"
#include "db/dbdatabase.h"
#include "db/dblinks.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "krv_versionrule.h"

using krv::base::reportCriticalError;
using krv::reinf::groupVector;
using krv::reinf::kSrcCPRMFrame;

namespace {

// One flag for each operation, so that a failure reported while reading DWG does not silence the
// first one while writing DXF.
bool g_dwgInReported = false;
bool g_dwgOutReported = false;
bool g_dxfInReported = false;
bool g_dxfOutReported = false;

// Written ahead of the frame's own DXF groups and looked for again on reading; both sides must use
// the same text.
const wchar_t* const kSubclass = L"KRV_CCPRMFrame";

// Records read through these filers are no new reading of the frame.
bool isCopyFiler(AcDb::FilerType type)
{
  return type == AcDb::kUndoFiler || type == AcDb::kIdXlateFiler || type == AcDb::kWblockCloneFiler;
}

}  // namespace

Acad::ErrorStatus KRV_CCPRMFrame::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    assertReadEnabled();
    // The polyline's data comes first, then the frame's own. dwgInFields reads in exactly this
    // order, so a field added or moved here has to change there too.
    KRV_FRAME_CHECK(AcDbPolyline::dwgOutFields(filer));
    // Stands before all other fields of the frame, so that a reader can turn down a newer record
    // before it meets a layout it does not know.
    KRV_FRAME_CHECK(filer->writeInt32(kCurrentVersion));
    KRV_FRAME_CHECK(filer->writeString(m_strDetail.GetString()));
    // The number precedes the ids because the reader has no other way to tell where they end: with
    // 3 layings it reads 3 soft pointers and then expects the text style.
    KRV_FRAME_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_AddedCPRMLayings.size())));
    // Soft pointers neither own the layings nor keep them from being purged.
    for (const AcDbObjectId& id : m_AddedCPRMLayings) KRV_FRAME_CHECK(filer->writeSoftPointerId(id));
    KRV_FRAME_CHECK(m_StyleText.dwgOutFields(filer));
    KRV_FRAME_CHECK(filer->writeVector3d(m_vecToBlock));
    KRV_FRAME_CHECK(filer->writeDouble(m_Angle4Block));
    // The chunk takes a pointer to a char it may change, which a const method cannot give for the
    // member, so a local copy is written.
    char reserved = m_Reserved;
    KRV_CBinaryChunk<char> chunk(&reserved);
    KRV_FRAME_CHECK(chunk.dwgOutFields(filer));
    KRV_FRAME_CHECK(filer->writeInt32(kEndMarker));
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dwgOutReported);
    return Acad::eNotApplicable;
  }
}

// The layings name detail-frame layings: an entry naming any other object,
// an erased one or one the drawing lacks leaves the set once the drawing is
// read.
void KRV_CCPRMFrame::takeLayingLinks() { plat::takeLinks(this, m_AddedCPRMLayings, KRV_CCPRMLaying::desc()); }

Acad::ErrorStatus KRV_CCPRMFrame::dwgInFields(AcDbDwgFiler* filer)
{
  try {
    const AcDb::FilerType type = filer->filerType();
    assertWriteEnabled();
    KRV_FRAME_CHECK(AcDbPolyline::dwgInFields(filer));
    Adesk::Int32 version = 0;
    KRV_FRAME_CHECK(filer->readInt32(&version));
    // Tells the host to keep the object as a proxy. Nothing after the version is read, and the
    // frame is not listed.
    if (krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(version, kCurrentVersion, krv::reinf::moduleNameForWarnings());

    AcString detail;
    KRV_FRAME_CHECK(filer->readString(detail));
    m_strDetail = detail.kwszPtr();

    Adesk::Int16 count = 0;
    KRV_FRAME_CHECK(filer->readInt16(&count));
    // The same object can be read into again, for instance by undo; without this the earlier ids
    // would remain beside those of the record.
    m_AddedCPRMLayings.clear();
    for (int i = 0; i < count; ++i) {
      AcDbSoftPointerId id;
      KRV_FRAME_CHECK(filer->readSoftPointerId(&id));
      m_AddedCPRMLayings.insert(id);
    }
    takeLayingLinks();

    // The style entry gets the record's version and, if the frame has a drawing, the text style
    // table to look its name up in.
    KRV_FRAME_CHECK(krv::reinf::cprmReadStyleText(
        database(), krv::reinf::kSrcCPRMFrame,
        [&](AcDbTextStyleTable* table, const CString& replacement, CString& missingName, int& repeats) {
          return m_StyleText.dwgInFields(filer, version, table, replacement, missingName, repeats);
        }));

    KRV_FRAME_CHECK(filer->readVector3d(&m_vecToBlock));
    KRV_FRAME_CHECK(filer->readDouble(&m_Angle4Block));
    KRV_CBinaryChunk<char> chunk(&m_Reserved);
    KRV_FRAME_CHECK(chunk.dwgInFields(filer));
    Adesk::Int32 marker = 0;
    // Read only to move past the marker; its value is not compared.
    KRV_FRAME_CHECK(filer->readInt32(&marker));

    // Comes last, when outline and in-a-block state can be judged on a filled frame. Undo, id
    // translation and block cloning pass their records through here too, and these leave the list
    // alone.
    if (database() && !isCopyFiler(type)) addToFrameList(this);
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dwgInReported);
    return Acad::eDwgObjectImproperlyRead;
  }
}

Acad::ErrorStatus KRV_CCPRMFrame::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    // When this check holds, success is returned with nothing written, not even the polyline's
    // groups.
    if (avoidR12DXFOUT(this, filer)) return Acad::eOk;
    assertReadEnabled();
    KRV_FRAME_CHECK(AcDbPolyline::dxfOutFields(filer));
    // Separates the frame's groups from the polyline's, which may use the same codes.
    KRV_FRAME_CHECK(filer->writeString(AcDb::kDxfSubclass, kSubclass));
    KRV_FRAME_CHECK(filer->writeInt32(AcDb::kDxfInt32, kCurrentVersion));
    KRV_FRAME_CHECK(filer->writeString(AcDb::kDxfText, m_strDetail.GetString()));
    KRV_FRAME_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_AddedCPRMLayings.size())));
    for (const AcDbObjectId& id : m_AddedCPRMLayings) KRV_FRAME_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, id));
    KRV_FRAME_CHECK(m_StyleText.dxfOutFields(filer));
    // The code serves only to carry three coordinates; the value is the label's offset, not a
    // normal.
    KRV_FRAME_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, m_vecToBlock));
    KRV_FRAME_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Angle4Block));
    char reserved = m_Reserved;
    KRV_CBinaryChunk<char> chunk(&reserved);
    KRV_FRAME_CHECK(chunk.dxfOutFields(filer));
    KRV_FRAME_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dxfOutReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CCPRMFrame::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    assertWriteEnabled();
    KRV_FRAME_CHECK(AcDbPolyline::dxfInFields(filer));
    // Without the marker the groups that follow are not the frame's, so reading stops before any
    // of its own members is changed.
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    krv::reinf::DxfGroups in(filer, kSrcCPRMFrame);
    long version = 0;
    // A status other than eOk goes straight back to the host, before the detail or the layings are
    // touched.
    const Acad::ErrorStatus es = in.version(version, static_cast<long>(kCurrentVersion), AcDb::kDxfInt32, __LINE__);
    if (es != Acad::eOk) return es;
    krv_warnOnNewVersion(static_cast<int>(version), kCurrentVersion, krv::reinf::moduleNameForWarnings());
    m_strDetail = in.text(AcDb::kDxfText, __LINE__);
    const int count = in.int16(AcDb::kDxfInt16, __LINE__);
    // If the ids cannot all be read, the filer's status is returned at once: the links are not
    // taken and the frame is not listed.
    if (!in.entries(count, AcDb::kDxfSoftPointerId, __LINE__,
                    [&](Adesk::Int64) { m_AddedCPRMLayings.insert(in.id(AcDb::kDxfSoftPointerId, __LINE__)); }))
      return filer->filerStatus();
    takeLayingLinks();
    KRV_FRAME_CHECK(m_StyleText.dxfInFields(filer, version));
    // From here on the groups are taken strictly in the order dxfOutFields wrote them: offset,
    // angle, reserved chunk, end marker.
    m_vecToBlock = groupVector(in.next(AcDb::kDxfNormalX, __LINE__));
    m_Angle4Block = in.real(AcDb::kDxfReal, __LINE__);
    in.chunkOf(m_Reserved, __LINE__);
    in.next(AcDb::kDxfInt32, __LINE__);
    // No filer type is asked for here, unlike in dwgInFields. A frame without a drawing or outside
    // model space is still turned away by addToFrameList itself.
    addToFrameList(this);
    return filer->filerStatus();
  } catch (...) {
    reportCriticalError(g_dxfInReported);
    return Acad::eNotApplicable;
  }
}
