// The laying-line view's DWG and DXF records: the tree block, then the
// view's own fields by record version, then the closing value.
#include "KRV_CRcSLView.h"

#include "KRV_CDblStr.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSoCList.h"
#include "krvb_companion.h"
#include "krvb_filing.h"
#include "krvb_rcutils.h"
#include "rc_vwsldbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "db/dbcurve.h"
#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

namespace {

// Written as the last own value of both records. The readers take it off the filer without
// comparing it, so it keeps the reading position right but does not stop a damaged record.
constexpr Adesk::Int32 kClosingValue = 48664173;
// Names this class in the DXF record: it is handed to dxfOutFieldsRc() when writing and to
// dxfInFieldsRc() when reading, so both must use the same text. The DWG record does not use it.
constexpr const wchar_t* kMarker = L"KRV_CRcSLView";

// Records older than these lack the field.
constexpr long kVersionOwn = 200;            // diameter up to the style
constexpr long kVersionFormwork = 300;       // extract, formwork, lap, stage
constexpr long kVersionDistTo1stBar = 301;   // distance to the first bar
constexpr long kVersionSymbols = 400;        // single-bar laying, harp, symbols, copy points
constexpr long kVersionAddLabel = 500;       // additional label text
constexpr long kVersionLenFromVertex = 600;  // vertex of the length
constexpr long kVersionCreate = 700;         // create version
constexpr long kVersionPartLen = 701;        // lap lengths and group line switches
constexpr long kVersionVpMap = 800;          // block angles per viewport
constexpr long kVersionNrOfBars = 802;       // number of bars switch
constexpr long kVersionLenOfBM = 900;        // barmark length switch, table alignment
constexpr long kVersionExtractType = 1200;   // extract kind
constexpr long kVersionVertexType = 1104;    // kind of the vertex length
// DWG records of these versions were written without the additional text.
constexpr long kVersionNoAddLabelFirst = 1100;
// Both ends belong to the gap, as dwgHasAddLabelText() tests them.
constexpr long kVersionNoAddLabelLast = 1103;

// The stage is filed by name and not by number; setSoCIdFromName() turns the name back into a
// number of the list in use at reading. Without parameters or a list the name is empty.
CString stageName(int socId)
{
  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
  const KRV_CSoCList* list = param ? param->getSoCList() : nullptr;
  return list ? list->getName(socId) : CString();
}

// Version 499 has no text, 500 to 1099 have it, 1100 to 1103 lack it, and from 1104 on it is there
// again. Reading it in the gap would take the following string for it and shift all later fields.
// The DXF reader has no such gap and tests only for 500.
bool dwgHasAddLabelText(long version)
{
  return version >= kVersionAddLabel && (version < kVersionNoAddLabelFirst || version > kVersionNoAddLabelLast);
}

}  // namespace

void KRV_CRcSLView::setSoCIdFromName(const CString& name)
{
  KRV_CRcParam* param = KRV_CRcParam::instanceNc(nullptr);
  KRV_CSoCList* list = param ? param->getSoCListNc() : nullptr;
  // Without a list the stage number stays as it was.
  if (!list) return;
  // A name the list does not know is added to it, so reading a record can extend the shared list.
  m_SoCId = list->doesNameExist(name) ? list->getId(name) : list->add(name, 1);
}

void KRV_CRcSLView::convertOldLayingType(long version)
{
  // From version 400 on the kinds are stored in today's numbering and must not be touched.
  if (version >= kVersionSymbols) return;
  switch (static_cast<int>(m_LayingType)) {
  case 4:
    m_LayingType = KRV_CRcEnums::kLT_BV1;
    // Old kind 4 becomes kLT_BV1, and the flag notes that double shear is not settled yet. Records
    // this old do not hold m_bDoubleShear, so it cannot be read from them.
    m_bDoubleShearStillUndefined = 1;
    break;
  case 6:
    m_LayingType = KRV_CRcEnums::kLT_S1;
    // Kinds 6 and 8 are replaced at once, and the view is also put on a list for further
    // conversion, because changing the kind alone does not finish it.
    addConvertS2ToS1(this);
    break;
  case 8:
    m_LayingType = KRV_CRcEnums::kLT_S1S;
    addConvertS2ToS1(this);
    break;
  default: break;
  }
}

void KRV_CRcSLView::readOldBlockAngle(double angle)
{
  // Older records hold a single angle. It goes into the entry with the key for no viewport, the
  // same entry getAngle4TextBlock() reads.
  m_SLSoBData.get(KRV_CVpDepData<KRV_CSLSoBData>::actualKey(nullptr)).setAngle4Block(angle);
}

// The fields derived for records that lack them, once the chunk is read.
void KRV_CRcSLView::afterOwnFields(long version)
{
  // This uses m_LenFromVertex, so it must run after that field has been read. In a record of
  // version 1103, vertex 3 gives kind 2 and vertex -1 gives kind 0.
  if (version < kVersionVertexType) m_LenFromVertexType = m_LenFromVertex < 0 ? 0 : 2;
  // The record's own version stands in for the create version, so a record of version 650 gives
  // 650.
  if (version < kVersionCreate) m_CreateVersion = static_cast<Adesk::Int32>(version);
  // Before version 900 the alignment was not a field of its own and is taken from the m_StVarMidFw
  // value in m_SLValues.
  if (version < kVersionLenOfBM) m_StVarAlign = static_cast<STVARALIGN>(m_SLValues.m_StVarMidFw);
}

// ---- DWG

Acad::ErrorStatus KRV_CRcSLView::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    assertReadEnabled();
    KRV_VUVTransactionManager trans(database());
    const AcDb::FilerType type = filer->filerType();
    // The tree block has to come first, because reading it gives the version on which all later
    // reads depend.
    KRV_SL_CHECK(dwgOutFieldsRc(filer));
    // The count goes ahead of the offsets, since the reader has no other way to know where they
    // end.
    KRV_SL_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(m_LLOffset.size())));
    for (const AcGeVector3d& offset : m_LLOffset) KRV_SL_CHECK(filer->writeVector3d(offset));
    KRV_SL_CHECK(m_SLSoBData.dwgOutFields(filer, this));
    KRV_SL_CHECK(filer->writeDouble(m_Diameter));
    KRV_SL_CHECK(filer->writeInt32(m_Multiplier));
    KRV_SL_CHECK(filer->writeString(m_Material.GetString()));
    KRV_SL_CHECK(filer->writeString(m_Label.GetString()));
    KRV_SL_CHECK(filer->writeString(m_AddLabelText.GetString()));
    KRV_SL_CHECK(filer->writeString(m_Text.GetString()));
    KRV_SL_CHECK(filer->writeInt32(m_LayingType));
    KRV_SL_CHECK(filer->writeBoolean(m_DrawTextBlock));
    KRV_SL_CHECK(filer->writeBoolean(m_DrawAsExtract));
    KRV_SL_CHECK(filer->writeInt32(m_DrawAsExtractType));
    KRV_SL_CHECK(filer->writeVector3d(m_ExInFwViewDir));
    KRV_SL_CHECK(filer->writeBoolean(m_AsSingleBarLay));
    KRV_SL_CHECK(filer->writeSoftPointerId(m_ConnectedTo));
    // The style is a hard pointer and the formwork a soft one, so the style is held against
    // purging while the formwork curve is not.
    KRV_SL_CHECK(filer->writeHardPointerId(m_RcStyleId));
    KRV_SL_CHECK(filer->writeSoftPointerId(m_FrameWorkId));
    KRV_SL_CHECK(filer->writeDouble(m_LapLength));
    KRV_SL_CHECK(filer->writeBoolean(m_Alignment));
    KRV_SL_CHECK(filer->writeString(stageName(m_SoCId).GetString()));
    KRV_SL_CHECK(filer->writeDouble(m_DistTo1stBar));
    KRV_SL_CHECK(filer->writeBoolean(m_HarpLong));
    KRV_SL_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_BendingSymbol[0])));
    KRV_SL_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_BendingSymbol[1])));
    KRV_SL_CHECK(filer->writeBoolean(m_bDoubleShear));
    KRV_SL_CHECK(filer->writeBoolean(m_bDrawPartLenDim));
    KRV_SL_CHECK(filer->writeBoolean(m_bDrawGroupLine));
    KRV_SL_CHECK(filer->writeBoolean(m_bDrawNrOfBars));
    KRV_SL_CHECK(filer->writeBoolean(m_bDrawLenOfBM));
    KRV_SL_CHECK(filer->writeInt16(m_LenFromVertex));
    KRV_SL_CHECK(filer->writeInt32(m_LenFromVertexType));
    KRV_SL_CHECK(filer->writeInt32(m_CreateVersion));
    KRV_SL_CHECK(filer->writeInt32(m_StVarAlign));
    KRV_SL_CHECK(m_SLChunk.dwgOutFields(filer));
    // Copy points belong only to a copy within the program and never reach a drawing file. The
    // reader makes the same test on the filer type; if the two differed, the count would be taken
    // for the closing value.
    if (type == AcDb::kCopyFiler) {
      KRV_SL_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(m_CopyPts.size())));
      for (const AcGePoint3d& pt : m_CopyPts) KRV_SL_CHECK(filer->writePoint3d(pt));
    }
    KRV_SL_CHECK(filer->writeInt32(kClosingValue));
    // The purge part comes after the closing value and is only for purge filers, so it does not
    // affect what readOwnDwg() reads.
    if (type == AcDb::kPurgeFiler) dwgOutFieldsPurge(filer);
    return filer->filerStatus();
  } catch (...) {
    static bool s_reported = false;
    krv::base::reportCriticalError(s_reported);
    return Acad::eNotApplicable;
  }
}

void KRV_CRcSLView::readOwnDwg(AcDbDwgFiler* filer, long version)
{
  krv::reinf::DwgItems in{filer, krv::reinf::kSrcSLView};
  // The offsets are taken one by one: a damaged count ends with the filer.
  const Adesk::Int32 count = in.int32(__LINE__);
  // A view can be read more than once, for example by an undo, so the old offsets must go before
  // the new ones are added.
  m_LLOffset.clear();
  for (Adesk::Int32 i = 0; i < count && in.ok(); ++i) {
    AcGeVector3d offset;
    KRV_SL_CHECK(filer->readVector3d(&offset));
    // An offset whose read failed is not stored, so the list holds only complete ones.
    if (!in.ok()) break;
    m_LLOffset.push_back(offset);
  }
  // Exactly one of the two forms is in the record: the angles per viewport from version 800 on, a
  // single angle before that. Both branches must read, or the diameter would be taken from the
  // wrong place.
  if (version >= kVersionVpMap)
    KRV_SL_CHECK(m_SLSoBData.dwgInFields(filer, version));
  else
    readOldBlockAngle(in.real(__LINE__));

  if (version >= kVersionOwn) {
    m_Diameter = in.real(__LINE__);
    m_Multiplier = in.int32(__LINE__);
    m_Material = in.text(__LINE__);
    m_Label = in.text(__LINE__);
    // A skipped field keeps the value it had before; this holds for each conditional read here,
    // unless afterOwnFields() derives one.
    if (dwgHasAddLabelText(version)) m_AddLabelText = in.text(__LINE__);
    m_Text = in.text(__LINE__);
    m_LayingType = static_cast<KRV_CRcEnums::LayingType>(in.int32(__LINE__));
    // The conversion comes right after the kind is read, so everything later, such as the test for
    // kLT_Harp in afterRead(), sees only the converted kinds.
    convertOldLayingType(version);
    m_DrawTextBlock = in.boolean(__LINE__);
    if (version >= kVersionFormwork) m_DrawAsExtract = in.boolean(__LINE__);
    // This newer field sits between two older ones, so the tests follow the order in the record,
    // not the order of the versions. A record of version 1104 goes straight from the extract flag
    // to the view direction.
    if (version >= kVersionExtractType)
      m_DrawAsExtractType = static_cast<KRV_CRcEnums::DrawAsExtractType>(in.int32(__LINE__));
    if (version >= kVersionFormwork) KRV_SL_CHECK(filer->readVector3d(&m_ExInFwViewDir));
    if (version >= kVersionSymbols) m_AsSingleBarLay = in.boolean(__LINE__);
    // The filer reads into an id of the matching pointer kind, so each link is read into a local
    // first and then assigned to its member.
    AcDbSoftPointerId connected;
    KRV_SL_CHECK(filer->readSoftPointerId(&connected));
    m_ConnectedTo = connected;
    AcDbHardPointerId style;
    KRV_SL_CHECK(filer->readHardPointerId(&style));
    m_RcStyleId = style;
  }
  if (version >= kVersionFormwork) {
    AcDbSoftPointerId frameWork;
    KRV_SL_CHECK(filer->readSoftPointerId(&frameWork));
    m_FrameWorkId = frameWork;
    m_LapLength = in.real(__LINE__);
    m_Alignment = in.boolean(__LINE__);
    // Looking up the name may add it to the stage list, as described at setSoCIdFromName().
    setSoCIdFromName(in.text(__LINE__));
    if (version >= kVersionDistTo1stBar) m_DistTo1stBar = in.real(__LINE__);
  }
  if (version >= kVersionSymbols) {
    m_HarpLong = in.boolean(__LINE__);
    m_BendingSymbol[0] = static_cast<BendingSymbol>(in.int16(__LINE__));
    m_BendingSymbol[1] = static_cast<BendingSymbol>(in.int16(__LINE__));
    m_bDoubleShear = in.boolean(__LINE__);
  }
  if (version >= kVersionPartLen) {
    m_bDrawPartLenDim = in.boolean(__LINE__);
    m_bDrawGroupLine = in.boolean(__LINE__);
  }
  if (version >= kVersionNrOfBars) m_bDrawNrOfBars = in.boolean(__LINE__);
  if (version >= kVersionLenOfBM) m_bDrawLenOfBM = in.boolean(__LINE__);
  if (version >= kVersionLenFromVertex) m_LenFromVertex = static_cast<Adesk::Int16>(in.int16(__LINE__));
  if (version >= kVersionVertexType) m_LenFromVertexType = in.int32(__LINE__);
  if (version >= kVersionCreate) m_CreateVersion = in.int32(__LINE__);
  if (version >= kVersionLenOfBM) m_StVarAlign = static_cast<STVARALIGN>(in.int32(__LINE__));
  // The chunk has no version test: it is in each record that gets this far, after the last own
  // field.
  m_SLChunk.dwgInFields(filer);
  // All fields the derivations depend on have been read by now.
  afterOwnFields(version);
  // Mirrors the test in dwgOutFields(); the points lie between the chunk and the closing value.
  if (filer->filerType() == AcDb::kCopyFiler && version >= kVersionSymbols) {
    const Adesk::Int32 points = in.int32(__LINE__);
    m_CopyPts.clear();
    // The loop ends with the filer's state as well as with the count, as for the offsets.
    for (Adesk::Int32 i = 0; i < points && in.ok(); ++i) {
      AcGePoint3d pt;
      KRV_SL_CHECK(filer->readPoint3d(&pt));
      if (!in.ok()) break;
      m_CopyPts.push_back(pt);
    }
  }
  in.int32(__LINE__);  // closing value
}

// What a read from a file adds to the drawing's lists.
// The style read (older records give it in the view-object part) names a
// reinforcement style and the formwork a curve: any other object, an erased
// one or one the drawing lacks leaves the link null once the drawing is
// read.
void KRV_CRcSLView::takeLinks()
{
  plat::takeLink(this, m_RcStyleId, KRV_CRcStyle::desc());
  plat::takeLink(this, m_FrameWorkId, AcDbCurve::desc());
}

void KRV_CRcSLView::afterRead(AcDb::FilerType type, long version, bool dxf)
{
  // Links are taken up for every kind of read, including copies and undo; what follows is only for
  // reads from a file.
  takeLinks();
  if (type != AcDb::kFileFiler) return;
  // A harp's distance to the first bar is not worked out here. The view is only put on a list for
  // it, as other objects it needs may not have been read yet.
  if (m_LayingType == KRV_CRcEnums::kLT_Harp) addCalcDistTo1stBar(this);
  // The diameter comes from the barmark if that can be opened already, otherwise from the view;
  // the material is always the view's own. The pair is then offered to the list of missing
  // diameters.
  KRV_CDblStr pair(getDiameter(), m_Material);
  addMissingDBR(pair);

  // With the companion application a view read from a drawing file without
  // a first child is gone.
  if (dxf || !getProtExt() || version < kVersionOwn) return;
  // One usable first child is enough to keep the view. An empty list or a null first id leads on
  // to the erasing below.
  if (m_ChildIdList.length() != 0 && !m_ChildIdList[0].isNull()) return;
  KRV_VUVTransactionManager trans(database());
  AcDbObject* self = nullptr;
  // Erased views and views on locked layers are not opened here, so they give no object to erase.
  if (trans.getObject(self, objectId(), AcDb::kForWrite, false, false) != Acad::eOk) self = nullptr;
  // The reader itself may hold the view open for write.
  if (!self && !objectId().isNull() && isWriteEnabled() && !isErased()) self = this;
  // Erasing ends up in subErase(), which refuses without the companion application; the test of
  // getProtExt() above keeps that case away.
  if (self) KRV_SL_CHECK(self->erase(true));
}

Acad::ErrorStatus KRV_CRcSLView::dwgInFields(AcDbDwgFiler* filer)
{
  try {
    assertWriteEnabled();
    KRV_VUVTransactionManager trans(database());
    long version = 0;
    const Acad::ErrorStatus es = dwgInFieldsRc(filer, version);
    // This status has to be returned as it is, so that the drawing keeps the object as a proxy.
    // The check on the next line would treat it as a failure, and the caller would get
    // eDwgObjectImproperlyRead.
    if (es == Acad::eMakeMeProxy) return es;
    KRV_SL_CHECK(es);
    readOwnDwg(filer, version);
    // Runs last because it uses the laying kind, the material and the children, and may erase the
    // view.
    afterRead(filer->filerType(), version, false);
    return filer->filerStatus();
  } catch (...) {
    static bool s_reported = false;
    krv::base::reportCriticalError(s_reported);
    return Acad::eDwgObjectImproperlyRead;
  }
}

// ---- DXF

Acad::ErrorStatus KRV_CRcSLView::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    // Where the helper settles the output for the old R12 format, the method reports success and
    // writes nothing more.
    if (avoidR12DXFOUT(this, filer)) return Acad::eOk;
    assertReadEnabled();
    KRV_SL_CHECK(dxfOutFieldsRc(filer, kMarker));
    // The fields follow the order of the DWG record, each under a group code that readOwnDxf()
    // must ask for again. Copy points are left out, as they exist only for copy filers.
    KRV_SL_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_LLOffset.size())));
    for (const AcGeVector3d& offset : m_LLOffset) KRV_SL_CHECK(filer->writeVector3d(AcDb::kDxfXCoord, offset));
    KRV_SL_CHECK(m_SLSoBData.dxfOutFields(filer));
    KRV_SL_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Diameter));
    KRV_SL_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_Multiplier));
    KRV_SL_CHECK(filer->writeString(AcDb::kDxfText, m_Material.GetString()));
    KRV_SL_CHECK(filer->writeString(AcDb::kDxfText, m_Label.GetString()));
    KRV_SL_CHECK(filer->writeString(AcDb::kDxfText, m_AddLabelText.GetString()));
    KRV_SL_CHECK(filer->writeString(AcDb::kDxfText, m_Text.GetString()));
    KRV_SL_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_LayingType));
    KRV_SL_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_DrawTextBlock));
    KRV_SL_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_DrawAsExtract));
    KRV_SL_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_DrawAsExtractType));
    KRV_SL_CHECK(filer->writeVector3d(AcDb::kDxfXCoord, m_ExInFwViewDir));
    KRV_SL_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_AsSingleBarLay));
    KRV_SL_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_ConnectedTo));
    KRV_SL_CHECK(filer->writeObjectId(AcDb::kDxfHardPointerId, m_RcStyleId));
    KRV_SL_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, m_FrameWorkId));
    KRV_SL_CHECK(filer->writeDouble(AcDb::kDxfReal, m_LapLength));
    KRV_SL_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_Alignment));
    KRV_SL_CHECK(filer->writeString(AcDb::kDxfText, stageName(m_SoCId).GetString()));
    KRV_SL_CHECK(filer->writeDouble(AcDb::kDxfReal, m_DistTo1stBar));
    KRV_SL_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_HarpLong));
    KRV_SL_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_BendingSymbol[0]));
    KRV_SL_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_BendingSymbol[1]));
    KRV_SL_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_bDoubleShear));
    // These switches are integers in memory, so any value other than 0 is written as true.
    KRV_SL_CHECK(filer->writeBool(AcDb::kDxfBool, m_bDrawPartLenDim != 0));
    KRV_SL_CHECK(filer->writeBool(AcDb::kDxfBool, m_bDrawGroupLine != 0));
    KRV_SL_CHECK(filer->writeBool(AcDb::kDxfBool, m_bDrawNrOfBars != 0));
    KRV_SL_CHECK(filer->writeBool(AcDb::kDxfBool, m_bDrawLenOfBM != 0));
    KRV_SL_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_LenFromVertex));
    KRV_SL_CHECK(filer->writeInt32(AcDb::kDxfInt16, m_LenFromVertexType));
    KRV_SL_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_CreateVersion));
    KRV_SL_CHECK(filer->writeInt32(AcDb::kDxfInt16, m_StVarAlign));
    KRV_SL_CHECK(m_SLChunk.dxfOutFields(filer));
    KRV_SL_CHECK(filer->writeInt32(AcDb::kDxfInt32, kClosingValue));
    return filer->filerStatus();
  } catch (...) {
    static bool s_reported = false;
    krv::base::reportCriticalError(s_reported);
    return Acad::eNotApplicable;
  }
}

void KRV_CRcSLView::readOwnDxf(AcDbDxfFiler* filer, long version)
{
  krv::reinf::DxfGroups in(filer, krv::reinf::kSrcSLView);
  const long count = in.int32(AcDb::kDxfInt32, __LINE__);
  m_LLOffset.clear();
  // When the list cannot be read to its end, the reading stops and the remaining fields keep their
  // values. afterOwnFields() is then not reached either, but dxfInFields() still calls
  // afterRead().
  if (!in.entries(count, AcDb::kDxfXCoord, __LINE__,
                  [&](Adesk::Int64) { m_LLOffset.push_back(in.point(AcDb::kDxfXCoord, __LINE__).asVector()); }))
    return;
  // As in the DWG record, versions before 800 have one angle in this place, and it must be taken
  // off even though it is stored differently now.
  if (version >= kVersionVpMap)
    KRV_SL_CHECK(m_SLSoBData.dxfInFields(filer, version));
  else
    readOldBlockAngle(krv::reinf::groupReal(in.older(__LINE__)));

  if (version >= kVersionOwn) {
    m_Diameter = in.real(AcDb::kDxfReal, __LINE__);
    m_Multiplier = in.int32(AcDb::kDxfInt32, __LINE__);
    m_Material = in.text(AcDb::kDxfText, __LINE__);
    m_Label = in.text(AcDb::kDxfText, __LINE__);
    // Unlike the DWG reader, this one expects the text in versions 1100 to 1103 too.
    if (version >= kVersionAddLabel) m_AddLabelText = in.text(AcDb::kDxfText, __LINE__);
    m_Text = in.text(AcDb::kDxfText, __LINE__);
    m_LayingType = static_cast<KRV_CRcEnums::LayingType>(in.int32(AcDb::kDxfInt32, __LINE__));
    // The conversion is shared with the DWG reader, so an old kind ends up the same from either
    // format.
    convertOldLayingType(version);
    m_DrawTextBlock = in.int32(krv::base::kInt16OrTwin, __LINE__);
    if (version >= kVersionFormwork) m_DrawAsExtract = in.int32(krv::base::kInt16OrTwin, __LINE__);
    if (version >= kVersionExtractType)
      m_DrawAsExtractType = static_cast<KRV_CRcEnums::DrawAsExtractType>(in.int32(krv::base::kInt16OrTwin, __LINE__));
    if (version >= kVersionFormwork) m_ExInFwViewDir = in.point(AcDb::kDxfXCoord, __LINE__).asVector();
    if (version >= kVersionSymbols) m_AsSingleBarLay = in.int32(krv::base::kInt16OrTwin, __LINE__);
    m_ConnectedTo = in.id(AcDb::kDxfSoftPointerId, __LINE__);
    m_RcStyleId = in.id(AcDb::kDxfHardPointerId, __LINE__);
  }
  if (version >= kVersionFormwork) {
    m_FrameWorkId = in.id(AcDb::kDxfSoftPointerId, __LINE__);
    m_LapLength = in.real(AcDb::kDxfReal, __LINE__);
    m_Alignment = in.int32(krv::base::kInt16OrTwin, __LINE__);
    setSoCIdFromName(in.text(AcDb::kDxfText, __LINE__));
    if (version >= kVersionDistTo1stBar) m_DistTo1stBar = in.real(AcDb::kDxfReal, __LINE__);
  }
  if (version >= kVersionSymbols) {
    m_HarpLong = in.int32(krv::base::kInt16OrTwin, __LINE__);
    m_BendingSymbol[0] = static_cast<BendingSymbol>(in.int16(AcDb::kDxfInt16, __LINE__));
    m_BendingSymbol[1] = static_cast<BendingSymbol>(in.int16(AcDb::kDxfInt16, __LINE__));
    m_bDoubleShear = in.int32(krv::base::kInt16OrTwin, __LINE__);
  }
  // These switches are written under the boolean group code, while the flags above use the 16-bit
  // one; the code asked for must match the one written.
  if (version >= kVersionPartLen) {
    m_bDrawPartLenDim = in.int16(AcDb::kDxfBool, __LINE__);
    m_bDrawGroupLine = in.int16(AcDb::kDxfBool, __LINE__);
  }
  if (version >= kVersionNrOfBars) m_bDrawNrOfBars = in.int16(AcDb::kDxfBool, __LINE__);
  if (version >= kVersionLenOfBM) m_bDrawLenOfBM = in.int16(AcDb::kDxfBool, __LINE__);
  if (version >= kVersionLenFromVertex) m_LenFromVertex = static_cast<Adesk::Int16>(in.int16(AcDb::kDxfInt16, __LINE__));
  if (version >= kVersionVertexType) m_LenFromVertexType = in.int32(krv::base::kInt16OrTwin, __LINE__);
  if (version >= kVersionCreate) m_CreateVersion = static_cast<Adesk::Int32>(in.int32(AcDb::kDxfInt32, __LINE__));
  if (version >= kVersionLenOfBM) m_StVarAlign = static_cast<STVARALIGN>(in.int32(krv::base::kInt16OrTwin, __LINE__));
  in.chunk(m_SLChunk, __LINE__);
  // The same derivations as for DWG, again only after the last field they depend on.
  afterOwnFields(version);
  in.int32(AcDb::kDxfInt32, __LINE__);  // closing value
}

Acad::ErrorStatus KRV_CRcSLView::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    assertWriteEnabled();
    long version = 0;
    const Acad::ErrorStatus es = dxfInFieldsRc(filer, kMarker, version);
    // A record that is newer, or not of this class, is not read on.
    if (es == Acad::eMakeMeProxy || es == Acad::eBadDxfSequence) return es;
    // Any other failure leaves through the catch block, before own fields are read with a version
    // that may not be set.
    KRV_SL_CHECK(es);
    readOwnDxf(filer, version);
    // The true marks a DXF read: links and lists are handled as for DWG, but a view without a
    // first child is kept.
    afterRead(filer->filerType(), version, true);
    return filer->filerStatus();
  } catch (...) {
    static bool s_reported = false;
    krv::base::reportCriticalError(s_reported);
    return Acad::eNotApplicable;
  }
}
