// The set-of-bars view's DWG and DXF records: the laying-base part, the
// arrows with their cut marks, the display flags, the per-viewport records,
// the lap-text offsets, the lengths, the connection of the label block and
// the text-position chunk, then the closing value.
#include "KRV_CRcSoBView.h"

#include "krvb_filing.h"
#include "krvb_rcutils.h"
#include "rc_vwsobdbx.h"

#include "krv_basecheck.h"
#include "krvrecordcount.h"
#include "krvrxuti_dbx.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

using krv::reinf::kSrcSoBView;

namespace {

// A list of cut marks: its count, then each mark. A negative count cannot
// be right; a larger one than the record holds fails the filer at the items
// it runs into.
void readCutMarks(krv::reinf::DwgItems& in, std::vector<BV3CutMark>& list)
{
  // The count is used as a loop limit and not to reserve memory, so a damaged large value cannot
  // force a huge allocation. The loop also ends as soon as the filer is no longer in order.
  const Adesk::Int32 marks = in.count(in.int32(__LINE__));
  list.clear();
  for (Adesk::Int32 k = 0; k < marks && in.ok(); ++k) {
    BV3CutMark mark;
    mark.m_DrawCut = in.boolean(__LINE__);
    KRV_SOB_CHECK(in.filer->readPoint3d(&mark.m_PtCut));
    list.push_back(mark);
  }
}

bool readCutMarks(krv::reinf::DxfGroups& in, std::vector<BV3CutMark>& list)
{
  const long marks = in.int32(AcDb::kDxfInt32, __LINE__);
  // BadRecord is caught in dxfInFields, which turns it into an error on the filer.
  if (marks < 0) throw krv::reinf::BadRecord();
  list.clear();
  // Each entry is expected to begin with the code of its first field, here the flag; the point
  // follows inside the entry. The result is passed up so that a caller can stop reading when the
  // list breaks off.
  return in.entries(marks, krv::base::kInt16OrTwin, __LINE__, [&](Adesk::Int64) {
    BV3CutMark mark;
    mark.m_DrawCut = in.int32(krv::base::kInt16OrTwin, __LINE__);
    mark.m_PtCut = in.point(AcDb::kDxfXCoord, __LINE__);
    list.push_back(mark);
  });
}

}  // namespace

void KRV_CRcSoBView::readOldBlockAngle(double angle)
{
  // Older records hold one block angle for the whole view instead of per-viewport records. It is
  // stored in the entry obtained with a null draw context; the cast picks the overload that takes
  // a draw context.
  m_SLSoBData.get(static_cast<const AcGiCommonDraw*>(nullptr)).setAngle4Block(angle);
}

void KRV_CRcSoBView::checkTBConnection() const
{
  // The cast to unsigned covers both ends with one comparison: a stored -1 becomes 65535 and fails
  // just as 3 does, while 0, 1 and 2 pass. The value itself is not corrected.
  if (static_cast<unsigned short>(m_TBConnection) > 2)
    krv::base::raiseAssert("m_TBConnection == KRV_CRcEnums::kFront || m_TBConnection == KRV_CRcEnums::kMid || "
                           "m_TBConnection == KRV_CRcEnums::kEnd",
                           kSrcSoBView, __LINE__);
}

// ---- DWG

Acad::ErrorStatus KRV_CRcSoBView::dwgOutFields(AcDbDwgFiler* filer) const
{
  // The order of writes is the record format. There are no tags in DWG data, so readOwnDwg must
  // take the same types in the same order, and a new field needs a version test there.
  try {
    assertReadEnabled();
    KRV_SOB_CHECK(dwgOutFieldsRc(filer));
    const int arrows = getNrOfArrows();
    // The special pointer has a list of cut marks but no arrow, so it is not part of the written
    // count. With two arrows and a special pointer the record holds 2, arrow, list, arrow, list,
    // list.
    const int lists = arrows + (hasABV3PtrSpecial() ? 1 : 0);
    KRV_SOB_CHECK(filer->writeInt32(arrows));
    for (int i = 0; i < lists; ++i) {
      if (i < arrows) KRV_SOB_CHECK(filer->writeVector3d(m_VecArrowsSoBBV3[static_cast<size_t>(i)]));
      // A spiral stores arrows without cut marks. The reader goes by the same view type, so
      // m_ViewType has to be known before this part is read.
      if (m_ViewType == kSpiral) continue;
      static const std::vector<BV3CutMark> none;
      // m_BV3CutMarks may be shorter than the number of arrows. The empty list then stands in and
      // writes a count of 0, since the reader expects one count after each arrow.
      const std::vector<BV3CutMark>& marks =
          static_cast<size_t>(i) < m_BV3CutMarks.size() ? m_BV3CutMarks[static_cast<size_t>(i)] : none;
      KRV_SOB_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(marks.size())));
      for (const BV3CutMark& mark : marks) {
        KRV_SOB_CHECK(filer->writeBoolean(mark.m_DrawCut));
        KRV_SOB_CHECK(filer->writePoint3d(mark.m_PtCut));
      }
    }
    KRV_SOB_CHECK(filer->writeDouble(m_ShownLength));
    KRV_SOB_CHECK(filer->writeDouble(m_DistTo1stBar));
    for (Adesk::Int32 shown : m_NrBarsDispl) KRV_SOB_CHECK(filer->writeInt32(shown));
    KRV_SOB_CHECK(filer->writeBoolean(m_DrawAllBars));
    KRV_SOB_CHECK(filer->writeBoolean(m_DrawNoBars));
    KRV_SOB_CHECK(filer->writeBoolean(m_DrawCutDisplay));
    KRV_SOB_CHECK(filer->writeBoolean(m_DrawFilled));
    KRV_SOB_CHECK(filer->writeBoolean(m_DrawBaseLine));
    KRV_SOB_CHECK(filer->writeBoolean(m_DrawLinLayDist));
    // Takes the place of the single block angle that records before kVersionPerViewport hold here.
    KRV_SOB_CHECK(m_SLSoBData.dwgOutFields(filer, this));
    KRV_SOB_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(m_BV2LapText.size())));
    for (const AcGeVector3d& offset : m_BV2LapText) KRV_SOB_CHECK(filer->writeVector3d(offset));
    KRV_SOB_CHECK(filer->writeDouble(m_Length));
    KRV_SOB_CHECK(filer->writeDouble(m_MaxDistOfBars));
    KRV_SOB_CHECK(filer->writeDouble(m_PosMiddleBars));
    KRV_SOB_CHECK(filer->writeDouble(m_Angle4Laying));
    KRV_SOB_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_TBConnection)));
    // This method is const and the chunk wrapper is given a non-const pointer, so it works on a
    // copy.
    TextPosValues chunk = m_TextPos;
    KRV_SOB_CHECK(KRV_CBinaryChunk<TextPosValues>(&chunk).dwgOutFields(filer));
    KRV_SOB_CHECK(filer->writeInt32(kEndMarker));
    return filer->filerStatus();
  } catch (...) {
    static bool s_reported = false;
    krv::base::reportCriticalError(s_reported);
    return Acad::eDwgObjectImproperlyRead;
  }
}

void KRV_CRcSoBView::readOwnDwg(AcDbDwgFiler* filer, long version)
{
  krv::reinf::DwgItems in{filer, kSrcSoBView};
  // Counts are taken one entry at a time: a damaged count ends with the filer.
  const Adesk::Int32 arrows = in.count(in.int32(__LINE__));
  // The lists below are sized from this count at once, so it is limited first: 99999 is the
  // highest value accepted, and the rest of the record must be able to hold that many.
  if (arrows >= 100000 || !krv::base::dwgRecordHolds(filer, arrows)) throw krv::reinf::BadRecord();
  const bool spiral = m_ViewType == kSpiral;
  m_VecArrowsSoBBV3.assign(static_cast<size_t>(arrows), AcGeVector3d());
  // One list for each arrow, also for a spiral, whose lists stay empty. That keeps the index of a
  // list equal to the index of its arrow.
  m_BV3CutMarks.assign(static_cast<size_t>(arrows), {});
  for (size_t i = 0; i < m_VecArrowsSoBBV3.size() && in.ok(); ++i) {
    KRV_SOB_CHECK(filer->readVector3d(&m_VecArrowsSoBBV3[i]));
    if (!spiral) readCutMarks(in, m_BV3CutMarks[i]);
  }
  // The special pointer's list, the last, is a count where the shown length
  // would stand.
  if (!spiral && in.ok() && krv::base::dwgInt32Follows(filer)) {
    m_BV3CutMarks.emplace_back();
    readCutMarks(in, m_BV3CutMarks.back());
  }
  m_ShownLength = in.real(__LINE__);
  // Fields added to the format later are read behind a version test. For an older record the
  // member keeps the value it had, and the item is not taken from the filer, as that would shift
  // everything after it.
  if (version >= kVersionDistTo1st) m_DistTo1stBar = in.real(__LINE__);
  for (Adesk::Int32& shown : m_NrBarsDispl) shown = in.int32(__LINE__);
  m_DrawAllBars = in.boolean(__LINE__);
  if (version >= kVersionDrawNoBars) m_DrawNoBars = in.boolean(__LINE__);
  m_DrawCutDisplay = in.boolean(__LINE__);
  m_DrawFilled = in.boolean(__LINE__);
  m_DrawBaseLine = in.boolean(__LINE__);
  // This flag came in with the same version as m_DrawNoBars, although it stands three fields
  // further on.
  if (version >= kVersionDrawNoBars) m_DrawLinLayDist = in.boolean(__LINE__);
  if (version >= kVersionPerViewport)
    KRV_SOB_CHECK(m_SLSoBData.dwgInFields(filer, version));
  else
    readOldBlockAngle(in.real(__LINE__));
  const Adesk::Int32 offsets = in.count(in.int32(__LINE__));
  // Cleared first, because the object may already hold offsets when it is read again, for example
  // on undo.
  m_BV2LapText.clear();
  for (Adesk::Int32 k = 0; k < offsets && in.ok(); ++k) {
    AcGeVector3d offset;
    KRV_SOB_CHECK(filer->readVector3d(&offset));
    m_BV2LapText.push_back(offset);
  }
  if (version >= kVersionLengths) {
    m_Length = in.real(__LINE__);
    m_MaxDistOfBars = in.real(__LINE__);
  }
  if (version >= kVersionPosMiddle) m_PosMiddleBars = in.real(__LINE__);
  if (version >= kVersionAngle) {
    m_Angle4Laying = in.real(__LINE__);
  } else {
    // Older records have no laying angle of their own; it is taken from the parent line, or set to
    // 0 when there is no parent.
    const KRV_CRcSLView* line = getParentView();
    m_Angle4Laying = line ? line->getAngle4LayingOld() : 0.0;
  }
  // The connection shares its version with the distance to the first bar. In older records a Harp
  // is given kEnd, and other laying types keep the value they had.
  if (version >= kVersionDistTo1st) {
    m_TBConnection = static_cast<KRV_CRcEnums::TBConnection>(static_cast<Adesk::Int16>(in.int16(__LINE__)));
    checkTBConnection();
  } else if (getLayingType() == KRV_CRcEnums::kLT_Harp) {
    m_TBConnection = KRV_CRcEnums::kEnd;
  }
  KRV_SOB_CHECK(KRV_CBinaryChunk<TextPosValues>(&m_TextPos).dwgInFields(filer));
  // The closing value is read to move the filer past it and is not compared with kEndMarker.
  in.int32(__LINE__);  // closing value
}

Acad::ErrorStatus KRV_CRcSoBView::dwgInFields(AcDbDwgFiler* filer)
{
  try {
    assertWriteEnabled();
    long version = 0;
    const Acad::ErrorStatus es = dwgInFieldsRc(filer, version);
    // Passed on unchanged and ahead of the check, since this status tells the host to keep the
    // object as a proxy and is not a read error.
    if (es == Acad::eMakeMeProxy) return es;
    KRV_SOB_CHECK(es);
    readOwnDwg(filer, version);
    return filer->filerStatus();
  } catch (const krv::reinf::BadRecord&) {
    // An error the filer already carries is kept, as it is the earlier cause; the general one is
    // set just when the filer still reports eOk.
    if (filer->filerStatus() == Acad::eOk) filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return filer->filerStatus();
  } catch (...) {
    static bool s_reported = false;
    krv::base::reportCriticalError(s_reported);
    return Acad::eDwgObjectImproperlyRead;
  }
}

// ---- DXF

Acad::ErrorStatus KRV_CRcSoBView::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    assertReadEnabled();
    // When this returns true the view's own fields are not written and the host is told eOk, so
    // the export goes on.
    if (avoidR12DXFOUT(this, filer)) return Acad::eOk;
    KRV_SOB_CHECK(dxfOutFieldsRc(filer, L"KRV_CRcSoBView"));
    const int arrows = getNrOfArrows();
    // Same layout as in DWG: the special pointer's list comes last and is not counted among the
    // arrows.
    const int lists = arrows + (hasABV3PtrSpecial() ? 1 : 0);
    KRV_SOB_CHECK(filer->writeInt32(AcDb::kDxfInt32, arrows));
    for (int i = 0; i < lists; ++i) {
      if (i < arrows) KRV_SOB_CHECK(filer->writeVector3d(AcDb::kDxfXCoord, m_VecArrowsSoBBV3[static_cast<size_t>(i)]));
      if (m_ViewType == kSpiral) continue;
      static const std::vector<BV3CutMark> none;
      const std::vector<BV3CutMark>& marks =
          static_cast<size_t>(i) < m_BV3CutMarks.size() ? m_BV3CutMarks[static_cast<size_t>(i)] : none;
      KRV_SOB_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(marks.size())));
      for (const BV3CutMark& mark : marks) {
        KRV_SOB_CHECK(filer->writeBoolean(AcDb::kDxfInt16, mark.m_DrawCut));
        KRV_SOB_CHECK(filer->writePoint3d(AcDb::kDxfXCoord, mark.m_PtCut));
      }
    }
    KRV_SOB_CHECK(filer->writeDouble(AcDb::kDxfReal, m_ShownLength));
    KRV_SOB_CHECK(filer->writeDouble(AcDb::kDxfReal, m_DistTo1stBar));
    for (Adesk::Int32 shown : m_NrBarsDispl) KRV_SOB_CHECK(filer->writeInt32(AcDb::kDxfInt32, shown));
    // The six flags go out in the order readOwnDxf takes them. They share one group code, so a
    // swapped pair would be read without any error.
    for (Adesk::Int32 flag :
         {m_DrawAllBars, m_DrawNoBars, m_DrawCutDisplay, m_DrawFilled, m_DrawBaseLine, m_DrawLinLayDist})
      KRV_SOB_CHECK(filer->writeBoolean(AcDb::kDxfInt16, flag));
    KRV_SOB_CHECK(m_SLSoBData.dxfOutFields(filer));
    KRV_SOB_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_BV2LapText.size())));
    for (const AcGeVector3d& offset : m_BV2LapText) KRV_SOB_CHECK(filer->writeVector3d(AcDb::kDxfXCoord, offset));
    // These four reals also share one code, and their order alone tells them apart.
    for (double value : {m_Length, m_MaxDistOfBars, m_PosMiddleBars, m_Angle4Laying})
      KRV_SOB_CHECK(filer->writeDouble(AcDb::kDxfReal, value));
    KRV_SOB_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_TBConnection));
    TextPosValues chunk = m_TextPos;
    KRV_SOB_CHECK(KRV_CBinaryChunk<TextPosValues>(&chunk).dxfOutFields(filer));
    KRV_SOB_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
    return filer->filerStatus();
  } catch (...) {
    static bool s_reported = false;
    krv::base::reportCriticalError(s_reported);
    return Acad::eBadDxfSequence;
  }
}

void KRV_CRcSoBView::readOwnDxf(AcDbDxfFiler* filer, long version)
{
  // The groups are taken in the written order, each under its writer's code.
  krv::reinf::DxfGroups in(filer, kSrcSoBView);
  const long arrows = in.int32(AcDb::kDxfInt32, __LINE__);
  // The same limit as for DWG, tested before any entry is read.
  if (arrows < 0 || arrows >= 100000) throw krv::reinf::BadRecord();
  const bool spiral = m_ViewType == kSpiral;
  m_VecArrowsSoBBV3.clear();
  m_BV3CutMarks.clear();
  // Arrows are written as vectors under the point code and read back as points. Each arrow adds
  // its cut-mark list at once, so both vectors grow together. If the entries break off, reading
  // stops and the remaining members keep their values.
  if (!in.entries(arrows, AcDb::kDxfXCoord, __LINE__, [&](Adesk::Int64) {
        m_VecArrowsSoBBV3.push_back(in.point(AcDb::kDxfXCoord, __LINE__).asVector());
        m_BV3CutMarks.emplace_back();
        if (!spiral) readCutMarks(in, m_BV3CutMarks.back());
      }))
    return;
  // The special pointer's list, the last, is a count where the shown length
  // would stand.
  if (!spiral && in.groupFollows(AcDb::kDxfInt32, __LINE__)) {
    m_BV3CutMarks.emplace_back();
    if (!readCutMarks(in, m_BV3CutMarks.back())) return;
  }
  m_ShownLength = in.real(AcDb::kDxfReal, __LINE__);
  // The version tests must match those in readOwnDwg, because both formats gained these fields
  // with the same versions.
  if (version >= kVersionDistTo1st) m_DistTo1stBar = in.real(AcDb::kDxfReal, __LINE__);
  for (Adesk::Int32& shown : m_NrBarsDispl) shown = static_cast<Adesk::Int32>(in.int32(AcDb::kDxfInt32, __LINE__));
  m_DrawAllBars = in.int32(krv::base::kInt16OrTwin, __LINE__);
  if (version >= kVersionDrawNoBars) m_DrawNoBars = in.int32(krv::base::kInt16OrTwin, __LINE__);
  m_DrawCutDisplay = in.int32(krv::base::kInt16OrTwin, __LINE__);
  m_DrawFilled = in.int32(krv::base::kInt16OrTwin, __LINE__);
  m_DrawBaseLine = in.int32(krv::base::kInt16OrTwin, __LINE__);
  if (version >= kVersionDrawNoBars) m_DrawLinLayDist = in.int32(krv::base::kInt16OrTwin, __LINE__);
  // Newer records have a block of per-viewport data at this place, older ones a single angle that
  // goes to readOldBlockAngle.
  if (version >= kVersionPerViewport)
    KRV_SOB_CHECK(m_SLSoBData.dxfInFields(filer, version));
  else
    readOldBlockAngle(krv::reinf::groupReal(in.older(__LINE__)));
  const long offsets = in.int32(AcDb::kDxfInt32, __LINE__);
  // No upper limit is set here; the offsets are added one by one as their groups are found.
  if (offsets < 0) throw krv::reinf::BadRecord();
  m_BV2LapText.clear();
  if (!in.entries(offsets, AcDb::kDxfXCoord, __LINE__,
                  [&](Adesk::Int64) { m_BV2LapText.push_back(in.point(AcDb::kDxfXCoord, __LINE__).asVector()); }))
    return;
  if (version >= kVersionLengths) {
    m_Length = in.real(AcDb::kDxfReal, __LINE__);
    m_MaxDistOfBars = in.real(AcDb::kDxfReal, __LINE__);
  }
  if (version >= kVersionPosMiddle) m_PosMiddleBars = in.real(AcDb::kDxfReal, __LINE__);
  if (version >= kVersionAngle) m_Angle4Laying = in.real(AcDb::kDxfReal, __LINE__);
  if (version >= kVersionDistTo1st) {
    m_TBConnection = static_cast<KRV_CRcEnums::TBConnection>(in.int16(AcDb::kDxfInt16, __LINE__));
    // Checked right after reading, so that a value outside 0 to 2 is noticed at its source and not
    // later when the label block is placed.
    checkTBConnection();
  } else if (getLayingType() == KRV_CRcEnums::kLT_Harp) {
    m_TBConnection = KRV_CRcEnums::kEnd;
  }
  in.chunkOf(m_TextPos, __LINE__);
  in.int32(AcDb::kDxfInt32, __LINE__);  // closing value
}

Acad::ErrorStatus KRV_CRcSoBView::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    assertWriteEnabled();
    long version = 0;
    const Acad::ErrorStatus es = dxfInFieldsRc(filer, L"KRV_CRcSoBView", version);
    // Any status other than eOk from the base part ends the read before the view's own groups are
    // touched, a proxy request included.
    if (es != Acad::eOk) return es;
    readOwnDxf(filer, version);
    return filer->filerStatus();
  } catch (const krv::reinf::BadRecord&) {
    // A wrong count is reported on the filer with a message for the user, and the status returned
    // is the one the filer then holds.
    filer->setError(Acad::eDwgObjectImproperlyRead, L"\nError: KRV_CRcSoBView record with a wrong count");
    return filer->filerStatus();
  } catch (...) {
    static bool s_reported = false;
    krv::base::reportCriticalError(s_reported);
    return Acad::eDxfReadFailed;
  }
}
