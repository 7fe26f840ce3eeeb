// The mesh field's DWG record: the polyline (only the entity part for undo
// filing), then the field's own data by the record version, versions 22 to
// 1200, and the state a read rebuilds: the multiplier area, the style of an
// old record, the stage of construction and the extract record.
#include "KRV_CAcMeshField.h"

#include "KRV_CDblStr.h"
#include "KRV_CDrawingMesh.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcBase.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSoCList.h"

#include "nbmeshfldbx_chunk.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CSScale.h"
#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "krvrxuti_dbx.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "krv_versionrule.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr const char* kSrcMeshFieldFile = "meshflvrdbx";
constexpr long kCurrentVersion = 1200;
constexpr long kOldestVersion = 22;
constexpr Adesk::Int32 kEndMarker = 12345663;

// Records of these versions changed the layout.
constexpr long kDistBothSidesFrom = 23;
constexpr long kExtractByViewFrom = 29;       // before: the stirrup flag says an extract follows
constexpr long kChunkFrom = 100;              // lap vectors, binary chunk, end marker
constexpr long kBSdbrFrom = 111;
constexpr long kOldExtractDimsBefore = 113;
constexpr long kStageFrom = 300;
constexpr long kDrawingMeshFrom = 600;        // drawing mesh, frame and dimension switches; Int32 displacement kind
constexpr long kPolyMeshFrom = 700;           // cut marks, outline data
constexpr long kViewportDataFrom = 800;       // per-viewport label distances; Int16 side view
constexpr long kMeshlinesFrom = 806;
constexpr long kStyleIdFrom = 900;
constexpr long kRadiusFrom = 1000;
constexpr long kTotalLengthFrom = 1104;

constexpr int kBarExtractView = 4;
constexpr std::size_t kChunkSize = krv::reinf::meshfieldchunk::kSize;

bool g_readReported = false;
bool g_writeReported = false;
bool g_auditReported = false;
bool g_decomposeReported = false;

// A stored count; a negative one counts as none. The elements are read one
// by one while the filer can read, so a count that cannot be right ends
// with the filer rather than with the memory; an element whose reading
// failed is not kept.
Adesk::Int32 countOf(Adesk::Int32 stored) { return stored < 0 ? 0 : stored; }

bool readable(AcDbDwgFiler* filer) { return filer->filerStatus() == Acad::eOk; }

}  // namespace

#define KRV_MF_CHECK(expr) ::krv::base::statusCheck((expr), kSrcMeshFieldFile, __LINE__)

Acad::ErrorStatus KRV_CAcMeshField::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    assertReadEnabled();
    if (filer->filerType() == AcDb::kUndoFiler)
      KRV_MF_CHECK(AcDbEntity::dwgOutFields(filer));
    else
      KRV_MF_CHECK(AcDbPolyline::dwgOutFields(filer));
    dwgOutRecord(filer);
    if (filer->filerType() == AcDb::kPurgeFiler) dwgOutFieldsPurge(filer);
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_writeReported);
    return Acad::eAmbiguousOutput;
  }
}

void KRV_CAcMeshField::dwgOutRecord(AcDbDwgFiler* filer) const
{
  KRV_MF_CHECK(filer->writeInt32(kCurrentVersion));
  KRV_MF_CHECK(filer->writePoint3d(m_PtInsert));
  KRV_MF_CHECK(filer->writeDouble(m_Angle));
  KRV_MF_CHECK(filer->writeDouble(m_Width));
  KRV_MF_CHECK(filer->writeDouble(m_Length));
  KRV_MF_CHECK(filer->writeDouble(m_Radius));
  KRV_MF_CHECK(m_Mesh.dwgOutFields(filer));
  KRV_MF_CHECK(filer->writeDouble(m_MinLapLength[0]));
  KRV_MF_CHECK(filer->writeDouble(m_MinLapLength[1]));
  KRV_MF_CHECK(filer->writeInt32(m_Layout[0]));
  KRV_MF_CHECK(filer->writeInt32(m_Layout[1]));
  KRV_MF_CHECK(filer->writeInt32(m_Displace2nd));
  KRV_MF_CHECK(filer->writeInt32(m_MeshView));
  KRV_MF_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_SideView)));
  KRV_MF_CHECK(filer->writeBoolean(static_cast<Adesk::Boolean>(m_Rectangular)));
  KRV_MF_CHECK(filer->writeInt16(m_MultArea));
  KRV_MF_CHECK(filer->writeDouble(m_nmCorrection));
  KRV_MF_CHECK(filer->writeInt16(m_MFDT));
  KRV_MF_CHECK(filer->writeInt16(m_NrMPOS));
  KRV_MF_CHECK(filer->writeDouble(m_BSdbr));
  KRV_MF_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(m_Arrows4MPOS.size())));
  for (const KRV_CMPOSArrow& arrow : m_Arrows4MPOS) {
    KRV_MF_CHECK(filer->writeDouble(arrow.distance));
    KRV_MF_CHECK(filer->writeDouble(arrow.angle));
  }
  KRV_MF_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(m_CutMarks.size())));
  for (const std::vector<BV3CutMark>& marks : m_CutMarks) {
    KRV_MF_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(marks.size())));
    for (const BV3CutMark& mark : marks) {
      KRV_MF_CHECK(filer->writeBoolean(static_cast<Adesk::Boolean>(mark.m_DrawCut)));
      KRV_MF_CHECK(filer->writePoint3d(mark.m_PtCut));
    }
  }
  KRV_MF_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(m_LapLengthVecs.size())));
  for (const AcGeVector3d& vec : m_LapLengthVecs) KRV_MF_CHECK(filer->writeVector3d(vec));
  KRV_MF_CHECK(filer->writeHardPointerId(AcDbHardPointerId(m_MeshStyleId)));
  KRV_MF_CHECK(filer->writeDouble(m_DistBothSides));
  KRV_MF_CHECK(filer->writeInt16(m_ActualDistLabel));
  KRV_MF_CHECK(filer->writePoint2d(AcGePoint2d(m_SizeMBMPOS[0], m_SizeMBMPOS[1])));
  KRV_MF_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(m_MeshRowArray.size())));
  for (const KRV_CMeshRow& row : m_MeshRowArray) KRV_MF_CHECK(row.dwgOutFields(filer));
  KRV_MF_CHECK(filer->writeBoolean(static_cast<Adesk::Boolean>(m_IsAStirrup)));
  if (extractFollows(kCurrentVersion)) KRV_MF_CHECK(extractToWrite().dwgOutFields(filer));
  KRV_MF_CHECK(filer->writeString(stageName().GetString()));
  KRV_MF_CHECK(filer->writeBool(m_UseTotalLength));
  KRV_MF_CHECK(filer->writeBoolean(m_pDrawingMesh ? Adesk::kTrue : Adesk::kFalse));
  if (m_pDrawingMesh) KRV_MF_CHECK(m_pDrawingMesh->dwgOutFields(filer));
  KRV_MF_CHECK(filer->writeBoolean(m_DrawFrame));
  KRV_MF_CHECK(filer->writeBoolean(m_DrawZMDim));
  KRV_MF_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_VecPosZMDim.size())));
  for (const KRV_CPosZMDim& dim : m_VecPosZMDim) KRV_MF_CHECK(dim.dwgOutFields(filer));
  KRV_MF_CHECK(m_PolyMeshData.dwgOutFields(filer));
  KRV_MF_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(m_MPOSMeshlines.size())));
  for (const AcDbObjectId& id : m_MPOSMeshlines) KRV_MF_CHECK(filer->writeSoftPointerId(AcDbSoftPointerId(id)));
  KRV_MF_CHECK(m_MeshFieldData.dwgOutFields(filer, this));
  unsigned char bytes[kChunkSize];
  krv::reinf::meshfieldchunk::encode(m_OldDistBothSides, m_IsLocked, bytes);
  KRV_MF_CHECK(filer->writeBChunk(ads_binary{static_cast<short>(kChunkSize), reinterpret_cast<char*>(bytes)}));
  KRV_MF_CHECK(filer->writeInt32(kEndMarker));
}

// The mesh lines name entities: an entry naming any other object, an erased
// one or one the drawing lacks is left null once the drawing is read.
void KRV_CAcMeshField::takeMeshlineLinks()
{
  plat::takeLinks(this, m_MPOSMeshlines, AcDbEntity::desc());
}

Acad::ErrorStatus KRV_CAcMeshField::dwgInFields(AcDbDwgFiler* filer)
{
  try {
    assertWriteEnabled();
    if (filer->filerType() == AcDb::kUndoFiler)
      KRV_MF_CHECK(AcDbEntity::dwgInFields(filer));
    else
      KRV_MF_CHECK(AcDbPolyline::dwgInFields(filer));
    Adesk::Int32 version = 0;
    KRV_MF_CHECK(filer->readInt32(&version));
    if (version < kOldestVersion || krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(version, kCurrentVersion, L"TekoralB.ARX");
    dwgInRecord(filer, version);
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_readReported);
    return Acad::eMakeMeProxy;
  }
}

// The rows of a field a read makes room for at once; a field of more rows
// grows as they come.
constexpr std::size_t kRowsReservedAtMost = 16;

void KRV_CAcMeshField::reserveRows(long count)
{
  if (count > 0)
    m_MeshRowArray.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), kRowsReservedAtMost));
}

void KRV_CAcMeshField::dwgInRecord(AcDbDwgFiler* filer, long version)
{
  const long v = version;
  KRV_MF_CHECK(filer->readPoint3d(&m_PtInsert));
  KRV_MF_CHECK(filer->readDouble(&m_Angle));
  KRV_MF_CHECK(filer->readDouble(&m_Width));
  KRV_MF_CHECK(filer->readDouble(&m_Length));
  if (v >= kRadiusFrom) KRV_MF_CHECK(filer->readDouble(&m_Radius));
  KRV_MF_CHECK(m_Mesh.dwgInFields(filer, static_cast<int>(v)));
  KRV_MF_CHECK(filer->readDouble(&m_MinLapLength[0]));
  KRV_MF_CHECK(filer->readDouble(&m_MinLapLength[1]));
  Adesk::Int32 value = 0;
  for (int i = 0; i < 2; ++i) {
    value = m_Layout[i];
    KRV_MF_CHECK(filer->readInt32(&value));
    m_Layout[i] = value;
  }
  if (v >= kDrawingMeshFrom) {
    value = m_Displace2nd;
    KRV_MF_CHECK(filer->readInt32(&value));
    m_Displace2nd = value;
  } else {
    Adesk::Boolean inX = Adesk::kFalse;
    KRV_MF_CHECK(filer->readBoolean(&inX));
    m_Displace2nd = inX ? 0 : 1;
  }
  value = m_MeshView;
  KRV_MF_CHECK(filer->readInt32(&value));
  m_MeshView = value;
  if (v >= kViewportDataFrom) {
    Adesk::Int16 side = static_cast<Adesk::Int16>(m_SideView);
    KRV_MF_CHECK(filer->readInt16(&side));
    m_SideView = side;
  } else {
    Adesk::Boolean side = Adesk::kTrue;
    KRV_MF_CHECK(filer->readBoolean(&side));
    m_SideView = side ? 1 : 0;
  }
  Adesk::Boolean rectangular = static_cast<Adesk::Boolean>(m_Rectangular);
  KRV_MF_CHECK(filer->readBoolean(&rectangular));
  m_Rectangular = rectangular;
  KRV_MF_CHECK(filer->readInt16(&m_MultArea));
  takeMultArea();
  KRV_MF_CHECK(filer->readDouble(&m_nmCorrection));
  KRV_MF_CHECK(filer->readInt16(&m_MFDT));
  KRV_MF_CHECK(filer->readInt16(&m_NrMPOS));
  if (v >= kBSdbrFrom) KRV_MF_CHECK(filer->readDouble(&m_BSdbr));

  Adesk::Int32 count = 0;
  KRV_MF_CHECK(filer->readInt32(&count));
  m_Arrows4MPOS.clear();
  for (Adesk::Int32 i = 0; i < countOf(count) && readable(filer); ++i) {
    KRV_CMPOSArrow arrow;
    KRV_MF_CHECK(filer->readDouble(&arrow.distance));
    KRV_MF_CHECK(filer->readDouble(&arrow.angle));
    if (readable(filer)) m_Arrows4MPOS.push_back(arrow);
  }
  if (v >= kPolyMeshFrom) {
    KRV_MF_CHECK(filer->readInt32(&count));
    m_CutMarks.clear();
    for (Adesk::Int32 i = 0; i < countOf(count) && readable(filer); ++i) {
      m_CutMarks.emplace_back();
      Adesk::Int32 marks = 0;
      KRV_MF_CHECK(filer->readInt32(&marks));
      for (Adesk::Int32 k = 0; k < countOf(marks) && readable(filer); ++k) {
        BV3CutMark mark;
        Adesk::Boolean draw = Adesk::kFalse;
        KRV_MF_CHECK(filer->readBoolean(&draw));
        mark.m_DrawCut = draw;
        KRV_MF_CHECK(filer->readPoint3d(&mark.m_PtCut));
        if (readable(filer)) m_CutMarks.back().push_back(mark);
      }
    }
  }
  if (v >= kChunkFrom) {
    KRV_MF_CHECK(filer->readInt32(&count));
    m_LapLengthVecs.clear();
    for (Adesk::Int32 i = 0; i < countOf(count) && readable(filer); ++i) {
      AcGeVector3d vec;
      KRV_MF_CHECK(filer->readVector3d(&vec));
      if (readable(filer)) m_LapLengthVecs.push_back(vec);
    }
  }
  CString oldStyleName;
  if (v >= kStyleIdFrom) {
    AcDbHardPointerId id;
    KRV_MF_CHECK(filer->readHardPointerId(&id));
    m_MeshStyleId = id;
    plat::takeLink(this, m_MeshStyleId, KRV_CMeshStyle::desc());
  } else {
    AcString name;
    KRV_MF_CHECK(filer->readString(name));
    oldStyleName = name.kwszPtr();
  }
  if (v < kViewportDataFrom) {
    KRV_CMeshFieldData& data = getMeshFieldDataNc(nullptr);
    KRV_MF_CHECK(filer->readDouble(&data.m_DistLabelMem[0]));
    KRV_MF_CHECK(filer->readDouble(&data.m_DistLabelMem[1]));
  }
  if (v >= kDistBothSidesFrom) KRV_MF_CHECK(filer->readDouble(&m_DistBothSides));
  KRV_MF_CHECK(filer->readInt16(&m_ActualDistLabel));
  AcGePoint2d size(m_SizeMBMPOS[0], m_SizeMBMPOS[1]);
  KRV_MF_CHECK(filer->readPoint2d(&size));
  m_SizeMBMPOS[0] = size.x;
  m_SizeMBMPOS[1] = size.y;

  // Rows already held are read again in place, so that what they keep of
  // other viewports stays; rows beyond the stored count go.
  KRV_MF_CHECK(filer->readInt32(&count));
  reserveRows(countOf(count));
  std::size_t rows = 0;
  for (Adesk::Int32 i = 0; i < countOf(count) && readable(filer); ++i, ++rows) {
    if (rows == m_MeshRowArray.size()) m_MeshRowArray.emplace_back(this);
    long rowVersion = v;
    KRV_MF_CHECK(m_MeshRowArray[rows].dwgInFields(filer, this, rowVersion));
  }
  m_MeshRowArray.erase(m_MeshRowArray.begin() + static_cast<std::ptrdiff_t>(rows), m_MeshRowArray.end());

  Adesk::Boolean stirrup = static_cast<Adesk::Boolean>(m_IsAStirrup);
  KRV_MF_CHECK(filer->readBoolean(&stirrup));
  m_IsAStirrup = stirrup;
  if (extractFollows(v)) {
    long extractVersion = v;
    KRV_MF_CHECK(newReadExtract().dwgInFields(filer, this, extractVersion));
    if (filer->filerType() == AcDb::kFileFiler) reportMissingBendingRoll();
  }
  if (v >= kStageFrom) {
    AcString name;
    KRV_MF_CHECK(filer->readString(name));
    takeStageName(CString(name.kwszPtr()));
  }
  if (v >= kTotalLengthFrom) KRV_MF_CHECK(filer->readBool(&m_UseTotalLength));
  if (v >= kDrawingMeshFrom) {
    Adesk::Boolean hasDrawingMesh = Adesk::kFalse;
    KRV_MF_CHECK(filer->readBoolean(&hasDrawingMesh));
    if (hasDrawingMesh) {
      if (!m_pDrawingMesh) m_pDrawingMesh = new KRV_CDrawingMesh(this);
      KRV_MF_CHECK(m_pDrawingMesh->dwgInFields(filer, v));
    } else {
      delete m_pDrawingMesh;
      m_pDrawingMesh = nullptr;
    }
    KRV_MF_CHECK(filer->readBoolean(&m_DrawFrame));
    KRV_MF_CHECK(filer->readBoolean(&m_DrawZMDim));
    Adesk::Int16 dims = 0;
    KRV_MF_CHECK(filer->readInt16(&dims));
    m_VecPosZMDim.clear();
    for (Adesk::Int16 i = 0; i < dims && readable(filer); ++i) {
      KRV_CPosZMDim dim;
      KRV_MF_CHECK(dim.dwgInFields(filer, v));
      if (readable(filer)) m_VecPosZMDim.push_back(dim);
    }
  }
  if (v >= kPolyMeshFrom) KRV_MF_CHECK(m_PolyMeshData.dwgInFields(filer, static_cast<int>(v)));
  m_MPOSMeshlines.clear();
  if (v >= kMeshlinesFrom) {
    KRV_MF_CHECK(filer->readInt32(&count));
    for (Adesk::Int32 i = 0; i < countOf(count) && readable(filer); ++i) {
      AcDbSoftPointerId id;
      KRV_MF_CHECK(filer->readSoftPointerId(&id));
      if (readable(filer)) m_MPOSMeshlines.push_back(id);
    }
    takeMeshlineLinks();
  }
  if (v >= kViewportDataFrom) KRV_MF_CHECK(m_MeshFieldData.dwgInFields(filer, v));
  if (v >= kChunkFrom) {
    ads_binary stored{0, nullptr};
    KRV_MF_CHECK(filer->readBChunk(&stored));
    krv::reinf::meshfieldchunk::take(stored.buf, stored.clen, m_OldDistBothSides, m_IsLocked);
    acdbFree(stored.buf);
    Adesk::Int32 marker = 0;
    KRV_MF_CHECK(filer->readInt32(&marker));
  }
  if (v < kStyleIdFrom) dwgInOldStyleName(filer, oldStyleName);
  // The extract's dimension offsets of such a record are of the old form;
  // meshCorrDim converts them once the drawing is there. The field waits in
  // the list of its own drawing, which drops the list when it goes; a field
  // outside any drawing cannot be opened for the correction and would leave
  // a pointer behind, so it is not queued.
  if (v < kOldExtractDimsBefore && m_MeshView == kBarExtractView && database())
    ms_MeshCorrDim.get(database()).push_back(this);
  // A field of the bar-extract view gives way to a barmark.
  if (m_MeshView == kBarExtractView && convertibleToSteelbar()) convertToSteelbar();
}

void KRV_CAcMeshField::takeMultArea()
{
  // The stored multiplier is never used: that of the multiplier area which
  // holds the insertion point now.
  const AcGePoint3d scaled = KRV_CDrawScaler::getScaleMatrix() * m_PtInsert;
  const double point[3] = {scaled.x, scaled.y, scaled.z};
  m_MultArea = static_cast<short>(PvmuChkEnt(point, this));
}

const KRV_CExtractAdds& KRV_CAcMeshField::extractToWrite() const
{
  // The reader of a field in the bar-extract view takes an extract record
  // after the stirrup flag; without one of its own the field writes an
  // empty one, so that the items after it stay in place.
  static const KRV_CExtractAdds empty;
  return m_pExtractAdds ? *m_pExtractAdds : empty;
}

bool KRV_CAcMeshField::extractFollows(long version) const
{
  return (m_IsAStirrup && version < kExtractByViewFrom) ||
         (m_MeshView == kBarExtractView && version >= kExtractByViewFrom);
}

KRV_CExtractAdds& KRV_CAcMeshField::newReadExtract()
{
  m_pReadExtractAdds.reset(new KRV_CExtractAdds());
  m_pExtractAdds = m_pReadExtractAdds.get();
  return *m_pExtractAdds;
}

void KRV_CAcMeshField::reportMissingBendingRoll() const
{
  KRV_CDblStr missing(m_pExtractAdds->getStDiam(), m_Mesh.getMaterial());
  KRV_CRcBase::addMissingDBR(missing);
}

void KRV_CAcMeshField::takeStageName(const CString& stage)
{
  KRV_CRcParam* const param = KRV_CRcParam::instanceNc(nullptr);
  KRV_CSoCList* const stages = param ? param->getSoCListNc() : nullptr;
  if (stages) m_SoCId = stages->doesNameExist(stage) ? stages->getId(stage) : stages->add(stage, 1);
}

CString KRV_CAcMeshField::stageName() const
{
  const KRV_CRcParam* const param = KRV_CRcParam::instance(nullptr);
  const KRV_CSoCList* const stages = param ? param->getSoCList() : nullptr;
  return stages ? stages->getName(m_SoCId) : CString();
}

void KRV_CAcMeshField::dwgInOldStyleName(AcDbDwgFiler* filer, const CString& name)
{
  AcDbDatabase* const db = database() ? database() : acdbHostApplicationServices()->workingDatabase();
  if (filer->filerType() != AcDb::kIdXlateFiler) setMeshStyle(get_MeshStyleObj(name, db, nullptr));
  if (m_MeshStyleId.isNull()) {
    m_MeshStyleName = name;
    setMeshStyle(get_MeshStyleObj(KRV_CRcStyle::GetDefaultRcName(), db, nullptr));
  }
}

Acad::ErrorStatus KRV_CAcMeshField::audit(AcDbAuditInfo* info)
{
  return krv::base::guardCritical(g_auditReported, [&]() {
    KRV_CMeshField2ARX* const ext = getProtExt();
    return ext ? ext->audit(this, info) : Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CAcMeshField::decomposeForSave(AcDb::AcDbDwgVersion version, AcDbObject*& replaceObj,
                                                    AcDbObjectId& replaceId, Adesk::Boolean& exchangeXData)
{
  return krv::base::guardCritical(g_decomposeReported, [&]() {
    KRV_CMeshField2ARX* const ext = getProtExt();
    return ext ? ext->decomposeForSave(this, version, replaceObj, replaceId, exchangeXData) : Acad::eOk;
  });
}
