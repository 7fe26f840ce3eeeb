// The bending-shape view's DWG and DXF records: the view-object block, then
// the view's own fields by record version, then the closing value.
#include "KRV_CRcBMView.h"

#include "KRV_CBarMark.h"
#include "KRV_CHookValues.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSoCList.h"
#include "krvb_companion.h"
#include "krvb_filing.h"
#include "krvb_rcutils.h"
#include "krvb_resources.h"
#include "rc_vwbmdbx.h"

#include "KRV_VUVTransactionManager.h"
#include "acadserialization.h"
#include "krv_basecheck.h"
#include "krvostream.h"
#include "krvrxuti_dbx.h"

#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "rx/acutmem.h"

#include <cmath>

namespace {

using krv::base::kInt16OrTwin;

// Stands after the view's own fields in both record kinds. The readers take it off the filer to
// finish the record but do not compare it.
constexpr Adesk::Int32 kClosingValue = 48664173;
constexpr double kEps = 2.220446049250313e-10;

// Records older than these lack the field.
constexpr long kVersionCorrDim = 113;      // before: dimensions wait for correction
// The writers below file the current layout without asking for a version, while the readers use
// these limits to pass over what an older record lacks. A new field therefore needs its own limit
// here and the same position in all four methods that write or read fields.
constexpr long kVersionShowDim = 119;      // shown flags of the leg dimensions
constexpr long kVersionMirror = 102;       // mirror flag
constexpr long kVersionDroppedVec = 105;   // up to this: a vector no longer used
constexpr long kVersionIds = 200;          // barmark and style ids
constexpr long kVersionSetOfBars = 300;    // set-of-bars id
constexpr long kVersionScale = 400;        // scale, symbols, capped sides, E1 switch
constexpr long kVersionMeshLabel = 700;    // mesh label content and 3D bar
constexpr long kVersionAddition = 703;     // additions shown
constexpr long kVersionVpMap = 800;        // per-viewport records
constexpr long kVersionStage = 900;        // stage, add number, create version
constexpr long kVersionBarEnds = 1102;     // own bar ends
constexpr long kVersionDimSpecs = 1105;    // own bar-end dimension placements
constexpr long kVersionBlockIds = 1200;    // block ids of the bar ends in use

// The name is filed instead of the id, because an id has meaning only within the list that gave
// it. On reading, setSoCIdFromName turns the name back into an id of the list then present.
// Without a parameter object or list the name is empty.
CString stageName(int socId)
{
  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
  const KRV_CSoCList* list = param ? param->getSoCList() : nullptr;
  return list ? list->getName(socId) : CString();
}

// Brings a filed 32-bit value down to 0 or 1. The caller passes its own line, so that a failed
// read is reported at the field concerned and not in this helper.
int readFlag(AcDbDwgFiler* filer, int line)
{
  Adesk::Int32 v = 0;
  ::krv::base::statusCheck(filer->readInt32(&v), ::krv::reinf::kSrcBMView, line);
  return v ? 1 : 0;
}

}  // namespace

// Counterpart of stageName. A name the list does not know is added to it, so reading a drawing can
// make the list longer. Without a list the id keeps its former value.
void KRV_CRcBMView::setSoCIdFromName(const CString& name)
{
  KRV_CRcParam* param = KRV_CRcParam::instanceNc(nullptr);
  KRV_CSoCList* list = param ? param->getSoCListNc() : nullptr;
  if (!list) return;
  m_SoCId = list->doesNameExist(name) ? list->getId(name) : list->add(name, 1);
}

// The order of the writes is the record format: nothing in a DWG record names a field, so
// readOwnDwg has to take the values in just this order and with the same widths. Moving one line
// shifts everything behind it.
Acad::ErrorStatus KRV_CRcBMView::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    assertReadEnabled();
    // Held for the whole method, since barEndDef() further down may hand back a reference into the
    // barmark, which has to stay open while its ends are asked for their blocks.
    KRV_VUVTransactionManager trans(database());
    const AcDb::FilerType type = filer->filerType();
    dwgOutFieldsVO(filer);
    KRV_BM_CHECK(m_BMViewData.dwgOutFields(filer, this));
    KRV_BM_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(m_VecDimValues.size())));
    // All offsets come first, then all flags, not in pairs. Two dimensions give offset 0, offset
    // 1, flag 0, flag 1. This lets the reader leave out the flags as one run for records older
    // than 119.
    for (const KRV_CDimValues& dim : m_VecDimValues) KRV_BM_CHECK(filer->writeVector3d(dim.m_DimOffset));
    for (const KRV_CDimValues& dim : m_VecDimValues) KRV_BM_CHECK(filer->writeBoolean(dim.m_DimVisible));
    KRV_BM_CHECK(filer->writeBoolean(m_IsMirrored));
    KRV_BM_CHECK(filer->writeSoftPointerId(m_BarMarkId));
    KRV_BM_CHECK(filer->writeHardPointerId(m_RcStyleId));
    KRV_BM_CHECK(filer->writeSoftPointerId(m_SetOfBarId));
    KRV_BM_CHECK(filer->writeDouble(m_rScaleFactor));
    KRV_BM_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_BendingSymbol[0])));
    KRV_BM_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_BendingSymbol[1])));
    KRV_BM_CHECK(filer->writeDouble(m_Capped[0]));
    KRV_BM_CHECK(filer->writeDouble(m_Capped[1]));
    KRV_BM_CHECK(filer->writeBoolean(m_bE1ViewToggled));
    KRV_BM_CHECK(filer->writeInt32(m_SMMBView));
    KRV_BM_CHECK(AcGeDwgIO::outFields(filer, m_3DBar));
    KRV_BM_CHECK(filer->writeBoolean(m_bShowAddition));
    KRV_BM_CHECK(filer->writeString(stageName(m_SoCId).GetString()));
    KRV_BM_CHECK(filer->writeInt16(m_SoCAddNumber));
    KRV_BM_CHECK(filer->writeInt32(m_CreateVersion));
    KRV_BM_CHECK(m_BarEndDef.dwgOutFields(filer));
    {
      krv::serialization::AcadDWGIOutArchive archive(*filer);
      m_BarEndDimSpec.writeData(archive);
    }
    // Not necessarily the pair filed above: that was the view's own m_BarEndDef, while this is the
    // barmark's pair when the view follows its barmark. The blocks of the ends really shown are
    // filed as hard pointers, which keeps AutoCAD from purging them. Two ids are written in any
    // case, null for an end that is missing, so the record length does not vary.
    const KRV_CBarEndDefAcad& inUse = barEndDef();  // a missing end has no block
    for (const KRV_CBarEnd* end : {inUse.endAt(true), inUse.endAt(false)})
      KRV_BM_CHECK(filer->writeHardPointerId(end ? end->blockId() : AcDbHardPointerId()));
    // The chunk wants a pointer it could write through, and this method is const, so it gets a
    // local copy.
    Adesk::Int32 follow = m_ExInFwReestablishValue;
    KRV_CBinaryChunk<Adesk::Int32>(&follow).dwgOutFields(filer);
    // These four values travel with a copy made in memory but do not go into a drawing file. The
    // reader tests the same filer type at the same place; if one test changes, the other has to
    // follow, or the closing value is read from the wrong position.
    if (type == AcDb::kCopyFiler) {
      KRV_BM_CHECK(filer->writeInt32(m_WdNoBlock));
      KRV_BM_CHECK(filer->writeInt32(m_WdOutLine));
      KRV_BM_CHECK(filer->writeInt32(m_WdNoOutLine));
      KRV_BM_CHECK(filer->writeInt32(m_WasOnceABMOrig));
    }
    KRV_BM_CHECK(filer->writeInt32(kClosingValue));
    // Comes after the closing value and has no counterpart in readOwnDwg, as a purge filer gathers
    // references and is not read back into a view.
    if (type == AcDb::kPurgeFiler) dwgOutFieldsPurge(filer);
    return filer->filerStatus();
  } catch (...) {
    // AutoCAD calls this override, so no exception may leave it. The failure is reported and
    // becomes a status.
    static bool s_reported = false;
    krv::base::reportCriticalError(s_reported);
    return Acad::eNotApplicable;
  }
}

// Takes the fields in the order dwgOutFields wrote them, after dwgInFieldsVO has read the
// view-object block and found the version. A field the record is too old for keeps the value the
// object already had, except where a branch here sets one.
void KRV_CRcBMView::readOwnDwg(AcDbDwgFiler* filer, long version)
{
  const AcDb::FilerType type = filer->filerType();
  if (version >= kVersionVpMap) {
    KRV_BM_CHECK(m_BMViewData.dwgInFields(filer, version));
  } else {
    // Before version 800 a record held one vector for the whole view. It goes into the entry for
    // no particular viewport, where the per-viewport records of newer drawings would otherwise be.
    AcGeVector3d vec;
    KRV_BM_CHECK(filer->readVector3d(&vec));
    m_BMViewData.get(KRV_CVpDepData<KRV_CBMViewData>::actualKey(nullptr)).setVecToBlock(vec);
  }
  krv::reinf::DwgItems in{filer, krv::reinf::kSrcBMView};
  // The entries are taken one by one: a damaged count ends with the filer.
  const Adesk::Int32 count = in.int32(__LINE__);
  m_VecDimValues.clear();
  // The list is not sized from the count, so a huge number costs no memory, and a negative one
  // gives an empty list. An entry is added after its read has succeeded; a count of 1000 in a
  // record that ends after 3 leaves 3 entries.
  for (Adesk::Int32 i = 0; i < count; ++i) {
    KRV_CDimValues dim;
    KRV_BM_CHECK(filer->readVector3d(&dim.m_DimOffset));
    if (filer->filerStatus() != Acad::eOk) break;
    m_VecDimValues.push_back(dim);
  }
  // Runs over the entries really read, not over the filed count. Older records leave the flag as
  // KRV_CDimValues sets it.
  if (version >= kVersionShowDim)
    for (KRV_CDimValues& dim : m_VecDimValues) dim.m_DimVisible = in.boolean(__LINE__);
  if (version >= kVersionMirror) m_IsMirrored = in.boolean(__LINE__);
  // Present in versions 102 to 105, both included. The value is not kept, but it has to be read,
  // or the ids behind it would be taken from the wrong place. A record of version 106 has no such
  // vector.
  if (version >= kVersionMirror && version <= kVersionDroppedVec) {
    AcGeVector3d dropped;
    KRV_BM_CHECK(filer->readVector3d(&dropped));
  }
  if (version >= kVersionIds) {
    AcDbSoftPointerId barMarkId;
    // An unknown handle is accepted here because the object it names may be absent from the
    // drawing; a view that lost its barmark is still readable. Other failures raise the assertion.
    Acad::ErrorStatus es = filer->readSoftPointerId(&barMarkId);
    if (es != Acad::eOk && es != Acad::eUnknownHandle)
      krv::base::raiseAssert("es == Acad::eOk || es == Acad::eUnknownHandle", krv::reinf::kSrcBMView, __LINE__);
    // Ids are stored and not opened at this point, as the objects they name may come later in the
    // drawing than the view. takeLinks deals with what they lead to.
    m_BarMarkId = barMarkId;
    AcDbHardPointerId styleId;
    es = filer->readHardPointerId(&styleId);
    if (es != Acad::eOk && es != Acad::eUnknownHandle)
      krv::base::raiseAssert("es == Acad::eOk || es == Acad::eUnknownHandle", krv::reinf::kSrcBMView, __LINE__);
    m_RcStyleId = styleId;
  }
  if (version >= kVersionSetOfBars) {
    AcDbSoftPointerId setOfBarId;
    KRV_BM_CHECK(filer->readSoftPointerId(&setOfBarId));
    m_SetOfBarId = setOfBarId;
  }
  if (version >= kVersionScale) {
    m_rScaleFactor = in.real(__LINE__);
    // End markers exist in versions 400 to 899 alone and sit between the scale and the symbols. A
    // record of version 450 has them, one of version 900 goes straight on to the symbols.
    if (version < kVersionStage) m_EndMarker.dwgInFields(filer, version);
    m_BendingSymbol[0] = static_cast<BendingSymbol>(in.int16(__LINE__));
    m_BendingSymbol[1] = static_cast<BendingSymbol>(in.int16(__LINE__));
    m_Capped[0] = in.real(__LINE__);
    m_Capped[1] = in.real(__LINE__);
    m_bE1ViewToggled = in.boolean(__LINE__);
  }
  if (version >= kVersionMeshLabel) {
    m_SMMBView = in.int32(__LINE__);
    KRV_BM_CHECK(AcGeDwgIO::inFields(filer, m_3DBar));
  }
  if (version >= kVersionAddition) m_bShowAddition = in.boolean(__LINE__);
  if (version >= kVersionStage) {
    // The filer allocates the string and the caller has to free it. The CString copies the text
    // before the buffer is released, and a null pointer is replaced first.
    ACHAR* name = nullptr;
    KRV_BM_CHECK(filer->readString(&name));
    setSoCIdFromName(CString(name ? name : L""));
    acutDelBuffer(name);
    m_SoCAddNumber = static_cast<Adesk::Int16>(in.int16(__LINE__));
    m_CreateVersion = in.int32(__LINE__);
  } else {
    // Set outright, so that a version the object already carried does not survive the reading of a
    // record that has none.
    m_CreateVersion = 0;
  }
  if (version >= kVersionBarEnds) KRV_BM_CHECK(m_BarEndDef.dwgInFields(filer, static_cast<int>(version)));
  if (version >= kVersionDimSpecs) {
    krv::serialization::AcadDWGIInArchive archive(*filer);
    m_BarEndDimSpec.readData(archive, static_cast<int>(version));
  }
  if (version >= kVersionBlockIds) {
    // The two ids were filed for the sake of the references and are read only to move past them;
    // the view finds its blocks through its bar ends.
    AcDbHardPointerId dropped;
    KRV_BM_CHECK(filer->readHardPointerId(&dropped));
    KRV_BM_CHECK(filer->readHardPointerId(&dropped));
  }
  // Until this line the object still has its former follow value, so code above it must not rely
  // on barEndDef() to choose between the view's pair and the barmark's.
  KRV_CBinaryChunk<Adesk::Int32>(&m_ExInFwReestablishValue).dwgInFields(filer);
  if (type == AcDb::kCopyFiler) {
    m_WdNoBlock = readFlag(filer, __LINE__);
    m_WdOutLine = readFlag(filer, __LINE__);
    m_WdNoOutLine = readFlag(filer, __LINE__);
    m_WasOnceABMOrig = readFlag(filer, __LINE__);
  }
  in.int32(__LINE__);  // closing value
}

// What follows a read: old dimensions queued for correction, hook
// dimensions and legs of old records taken out of the view, an old block angle folded into the
// view's angle.
// The barmark, the style and the set of bars read (older records give the
// first two in the view-object part) name what they take: any other object,
// an erased one or one the drawing lacks leaves the link null once the
// drawing is read.
void KRV_CRcBMView::takeLinks()
{
  plat::takeLink(this, m_BarMarkId, KRV_CBarMark::desc());
  plat::takeLink(this, m_RcStyleId, KRV_CRcStyle::desc());
  plat::takeLink(this, m_SetOfBarId, KRV_CRcSoBView::desc());
}

// Shared by both readers and run once the fields are in place, because it decides by the view
// type, the links, the dimensions and the follow value just read. The links come first, since the
// hook step below asks for the barmark.
void KRV_CRcBMView::afterRead(AcDb::FilerType type, long version, bool dxf)
{
  takeLinks();
  // The list receives the view's address, not its id. Only original views and copies are queued.
  if (version < kVersionCorrDim && (m_ViewType == kOrig_BM || m_ViewType == kCopy_BM))
    getStaticBMViewsCorrDim().push_back(this);

  // Records before 1102 drew hooks as legs of the polyline, while now they belong to the bar ends.
  // The change is limited to file filers: a copy or an undo passes through the same reader and
  // would otherwise lose a real leg. From DWG it applies to views that follow their barmark, from
  // DXF to the others too.
  if (version < kVersionBarEnds && type == AcDb::kFileFiler && (dxf || getExInFwReestablish())) {
    // Has to run while the hook legs are still vertices, as the dimensions are matched to the bar
    // as it was filed.
    correctDimValuesForHooks();
    const unsigned int count = numVerts();
    const KRV_CBarMark* barMark = getBarMark();
    if (count > 2 && barMark) {
      const KRV_CHookValues& hooks = barMark->getHookValues();
      // The start goes first and the end index is worked out afresh afterwards. With 5 vertices
      // and hooks at both ends, vertex 0 goes, 4 remain, then vertex 3 goes and 3 remain. An index
      // taken from the earlier count would point past the end.
      if (hooks.m_HookTypeStart != 0) KRV_BM_CHECK(removeVertexAt(0));
      if (hooks.m_HookTypeEnd != 0 && AcDbPolyline::numVerts() > 0)
        KRV_BM_CHECK(removeVertexAt(AcDbPolyline::numVerts() - 1));
    }
  }

  // Applies when the shared entry is the only one and text blocks are not kept per viewport; with
  // several entries there would be no single angle to move into the view.
  if (m_BMViewData.size() == 1 && m_BMViewData.has(AcDbObjectId::kNull) && !krv::reinf::textBlocksPerViewport()) {
    KRV_CBMViewData& shared = m_BMViewData.get(AcDbObjectId::kNull);
    if (std::fabs(shared.getAngle4Block()) > kEps) {
      m_Angle += shared.getAngle4Block();
      // Cleared after it has been added, so the turn is not counted twice, neither in drawing nor
      // at the next reading. A view angle of 0.5 and a block angle of 0.25 become 0.75 and 0.
      shared.setAngle4Block(0.0);
    }
  }
}

// Three steps in fixed order: the view-object block, which yields the version, the view's own
// fields, which depend on it, and the follow-up in afterRead.
Acad::ErrorStatus KRV_CRcBMView::dwgInFields(AcDbDwgFiler* filer)
{
  try {
    assertWriteEnabled();
    KRV_VUVTransactionManager trans(database());
    long version = 0;
    const Acad::ErrorStatus es = dwgInFieldsVO(filer, version);
    // AutoCAD keeps the record as a proxy on this status, so the view's own fields must be left
    // untouched.
    if (es == Acad::eMakeMeProxy) return es;
    readOwnDwg(filer, version);
    afterRead(filer->filerType(), version, false);
    return filer->filerStatus();
  } catch (...) {
    static bool s_reported = false;
    krv::base::reportCriticalError(s_reported);
    return Acad::eDwgObjectImproperlyRead;
  }
}

// Same sequence as the DWG record, with a group code for each value. The ids of the blocks in use,
// the four values for copies and the purge part have no place here.
Acad::ErrorStatus KRV_CRcBMView::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    // When the helper declines the export, nothing is written and the call still counts as a
    // success, so the rest of the drawing goes on.
    if (avoidR12DXFOUT(this, filer)) return Acad::eOk;
    assertReadEnabled();
    dxfOutFieldsVO(filer, L"KRV_CRcBMView");
    KRV_BM_CHECK(m_BMViewData.dxfOutFields(filer));
    KRV_BM_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_VecDimValues.size())));
    for (const KRV_CDimValues& dim : m_VecDimValues)
      KRV_BM_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, dim.m_DimOffset));
    for (const KRV_CDimValues& dim : m_VecDimValues)
      KRV_BM_CHECK(filer->writeInt16(AcDb::kDxfInt16, dim.m_DimVisible ? 1 : 0));
    KRV_BM_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_IsMirrored));
    KRV_BM_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_BarMarkId));
    KRV_BM_CHECK(filer->writeObjectId(AcDb::kDxfHardPointerId, m_RcStyleId));
    KRV_BM_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_SetOfBarId));
    KRV_BM_CHECK(filer->writeDouble(AcDb::kDxfReal, m_rScaleFactor));
    KRV_BM_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_BendingSymbol[0])));
    KRV_BM_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_BendingSymbol[1])));
    KRV_BM_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Capped[0]));
    KRV_BM_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Capped[1]));
    // A 32-bit write under a 16-bit code; the reader accepts either form through kInt16OrTwin.
    KRV_BM_CHECK(filer->writeInt32(AcDb::kDxfInt16, m_bE1ViewToggled));
    KRV_BM_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_SMMBView));
    KRV_BM_CHECK(AcGeDxfIO::outFields(filer, m_3DBar));
    KRV_BM_CHECK(filer->writeBool(AcDb::kDxfBool, m_bShowAddition != 0));
    KRV_BM_CHECK(filer->writeString(AcDb::kDxfText, stageName(m_SoCId).GetString()));
    KRV_BM_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_SoCAddNumber));
    KRV_BM_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_CreateVersion));
    KRV_BM_CHECK(m_BarEndDef.dxfOutFields(filer));
    {
      krv::serialization::AcadDXFIOutArchive archive(*filer);
      m_BarEndDimSpec.writeData(archive);
    }
    Adesk::Int32 follow = m_ExInFwReestablishValue;
    KRV_CBinaryChunk<Adesk::Int32>(&follow).dxfOutFields(filer);
    KRV_BM_CHECK(filer->writeInt32(AcDb::kDxfInt32, kClosingValue));
    return filer->filerStatus();
  } catch (...) {
    static bool s_reported = false;
    krv::base::reportCriticalError(s_reported);
    return Acad::eNotApplicable;
  }
}

// Follows dxfOutFields group by group with the same version limits as readOwnDwg. The nested
// readers for viewport data, bar ends and the 3D bar work on the same filer, so each has to stop
// exactly where the next group begins.
void KRV_CRcBMView::readOwnDxf(AcDbDxfFiler* filer, long version)
{
  krv::reinf::DxfGroups in(filer, krv::reinf::kSrcBMView);
  if (version >= kVersionVpMap)
    KRV_BM_CHECK(m_BMViewData.dxfInFields(filer, version));
  else
    m_BMViewData.get(KRV_CVpDepData<KRV_CBMViewData>::actualKey(nullptr)).setVecToBlock(krv::reinf::groupVector(in.older(__LINE__)));
  const long count = in.int32(AcDb::kDxfInt32, __LINE__);
  m_VecDimValues.clear();
  // When the entries cannot all be taken, reading ends here. The later fields keep their former
  // values, and the caller still goes on to afterRead with what has arrived.
  if (!in.entries(count, AcDb::kDxfNormalX, __LINE__, [&](Adesk::Int64) {
        KRV_CDimValues dim;
        dim.m_DimOffset = in.point(AcDb::kDxfNormalX, __LINE__).asVector();
        m_VecDimValues.push_back(dim);
      }))
    return;
  if (version >= kVersionShowDim)
    for (KRV_CDimValues& dim : m_VecDimValues) dim.m_DimVisible = in.int16(AcDb::kDxfInt16, __LINE__) ? 1 : 0;
  // The mirror and E1 flags as filed, 0 or 1 or not, as the binary reader
  // keeps them; the E1 flag beyond 16 bits stands under 90.
  if (version >= kVersionMirror) m_IsMirrored = in.int32(AcDb::kDxfInt32, __LINE__);
  if (version >= kVersionIds) {
    m_BarMarkId = in.id(AcDb::kDxfSoftPointerId, __LINE__);
    m_RcStyleId = in.id(AcDb::kDxfHardPointerId, __LINE__);
  }
  if (version >= kVersionSetOfBars) m_SetOfBarId = in.id(AcDb::kDxfSoftPointerId, __LINE__);
  if (version >= kVersionScale) {
    m_rScaleFactor = in.real(AcDb::kDxfReal, __LINE__);
    if (version < kVersionStage) m_EndMarker.dxfInFields(filer, version);
    m_BendingSymbol[0] = static_cast<BendingSymbol>(in.int16(AcDb::kDxfInt16, __LINE__));
    m_BendingSymbol[1] = static_cast<BendingSymbol>(in.int16(AcDb::kDxfInt16, __LINE__));
    m_Capped[0] = in.real(AcDb::kDxfReal, __LINE__);
    m_Capped[1] = in.real(AcDb::kDxfReal, __LINE__);
    m_bE1ViewToggled = in.int32(kInt16OrTwin, __LINE__);
  }
  if (version >= kVersionMeshLabel) {
    m_SMMBView = in.int32(AcDb::kDxfInt32, __LINE__);
    KRV_BM_CHECK(AcGeDxfIO::inFields(filer, m_3DBar));
  }
  if (version >= kVersionAddition) m_bShowAddition = in.int16(AcDb::kDxfBool, __LINE__) ? 1 : 0;
  if (version >= kVersionStage) {
    // Goes the same way as in the DWG reader, so a stage name from an exchanged file can also add
    // an entry to the list.
    setSoCIdFromName(in.text(AcDb::kDxfText, __LINE__));
    m_SoCAddNumber = static_cast<Adesk::Int16>(in.int16(AcDb::kDxfInt16, __LINE__));
    m_CreateVersion = in.int32(AcDb::kDxfInt32, __LINE__);
  } else {
    m_CreateVersion = 0;
  }
  if (version >= kVersionBarEnds) KRV_BM_CHECK(m_BarEndDef.dxfInFields(filer, static_cast<int>(version)));
  if (version >= kVersionDimSpecs) {
    krv::serialization::AcadDXFIInArchive archive(*filer);
    m_BarEndDimSpec.readData(archive, static_cast<int>(version));
  }
  in.chunkOf(m_ExInFwReestablishValue, __LINE__);
  in.int32(AcDb::kDxfInt32, __LINE__);  // closing value
}

Acad::ErrorStatus KRV_CRcBMView::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    // An extract that follows its barmark is not changed by the companion
    // application's commands this way.
    if (KRV_CViewObject2ARX* ext = getProtExt()) {
      // All three conditions are needed: the view follows, the companion application's command is
      // running, and a barmark is there to follow. The test stands before assertWriteEnabled, so
      // the view is left exactly as it was, and the user gets a hint instead of an error status.
      if (getExInFwReestablish() && ext->getCommandState() == L"KRVCMDACTIVE" && getBarMark()) {
        krvBeep << krv_loadResString(krv::reinf::kIdsExtractNotModifiable, L"This extract cannot be modified in this way") << kKrvHint;
        return filer->filerStatus();
      }
    }
    assertWriteEnabled();
    long version = 0;
    const Acad::ErrorStatus es = dxfInFieldsVO(filer, L"KRV_CRcBMView", version);
    // Any status but eOk ends the reading here, before the view's own fields are touched.
    if (es != Acad::eOk) return es;
    readOwnDxf(filer, version);
    // Taken before afterRead, which can remove the first vertex of an old record, so this is the
    // start of the bar as filed. Without a start point the insertion point keeps its value.
    AcGePoint3d start;
    if (getStartPoint(start) == Acad::eOk) m_ptInsert = start;
    afterRead(filer->filerType(), version, true);
    return filer->filerStatus();
  } catch (...) {
    static bool s_reported = false;
    krv::base::reportCriticalError(s_reported);
    return Acad::eNotApplicable;
  }
}
