// The mesh field's DXF record: the polyline groups, then the field's own
// groups by the record version, versions 700 to 1200. The reader takes the
// groups in the order they were written, without comparing their codes.
#include "KRV_CAcMeshField.h"

#include "KRV_CDrawingMesh.h"
#include "KRV_CMeshStyle.h"
#include "krvb_filing.h"
#include "krvb_rcutils.h"
#include "nbmeshfldbx_chunk.h"

#include "KRV_CDrawScaler.h"
#include "krv_basecheck.h"
#include "krv_versionwarn.h"

#include "db/dblinks.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

namespace {

constexpr const char* kSrcMeshFieldDxf = "meshflvrdbx";
// dxfOutRecord writes this number into the record whatever version the field was read from, so an
// older field goes out in the newest layout. A change in the groups written needs a higher number
// here and a matching version test in dxfInRecord; without it, groups of stored records land in
// the wrong members.
constexpr long kCurrentVersion = 1200;
// A record below this number is not read at all: dxfInFields answers eMakeMeProxy for it.
constexpr long kOldestVersion = 700;
constexpr Adesk::Int32 kEndMarker = 12345663;
constexpr const wchar_t* kSubclass = L"KRV_CAcMeshField";

// Records of these versions changed the layout.
constexpr long kViewportDataFrom = 800;  // per-viewport label distances
// Before this version the record holds no list of mesh line ids, and the reader leaves
// m_MPOSMeshlines empty.
constexpr long kMeshlinesFrom = 806;
constexpr long kStyleIdFrom = 900;       // style id; outline data after the end marker
constexpr long kRadiusFrom = 1000;
constexpr long kTotalLengthFrom = 1104;

// Serves unsetRestored twice: whole as an absolute bound, and a hundredth of it as a bound
// relative to the value.
constexpr double kLengthTolerance = 0.0011920928955078125;

// Reading and writing have a flag each, so the state kept for a failed read does not mix with that
// of a failed write.
bool g_readReported = false;
bool g_writeReported = false;

// The text form of DXF cannot carry the unset marker exactly: a value
// close to it is taken as the marker.
double unsetRestored(double value)
{
  // The marker is about -3.402823466e38. A text value of -3.40282e38 differs from it by about
  // 3.5e32, far over the absolute bound, but the relative bound is about 4.1e33, so the marker
  // comes back exactly. An ordinary value such as 0 or 250 differs by about 3.4e38 and is returned
  // unchanged.
  const double unset = -FLT_MAX;
  const double diff = std::fabs(value - unset);
  if (diff <= kLengthTolerance || diff <= 0.01 * kLengthTolerance * std::fabs(value)) return unset;
  return value;
}

}  // namespace

// Hands the status to the check with the line of the use. The expression is expanded once, so
// calls that move the filer on can stand inside it.
#define KRV_MF_CHECK(expr) ::krv::base::statusCheck((expr), kSrcMeshFieldDxf, __LINE__)

Acad::ErrorStatus KRV_CAcMeshField::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    // When this test answers true, the field writes no groups of its own and still reports
    // success.
    if (avoidR12DXFOUT(this, filer)) return Acad::eOk;
    assertReadEnabled();
    // A bag filer gets the insertion point ahead of the polyline groups, and dxfOutRecord writes
    // it again in its usual place. dxfInFields skips this first copy under the same filer test, so
    // both tests have to change together.
    if (filer->filerType() == AcDb::kBagFiler) KRV_MF_CHECK(filer->writePoint3d(AcDb::kDxfXCoord, m_PtInsert));
    KRV_MF_CHECK(AcDbPolyline::dxfOutFields(filer));
    dxfOutRecord(filer);
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_writeReported);
    return Acad::eAmbiguousOutput;
  }
}

// The order of these calls is the file format. dxfInRecord takes the groups by position, so a
// group added, dropped or moved here shifts all that follows it unless the reader changes in step.
// Each list goes out as its count followed by its entries, and an empty list as a count of 0.
void KRV_CAcMeshField::dxfOutRecord(AcDbDxfFiler* filer) const
{
  KRV_MF_CHECK(filer->writeString(AcDb::kDxfSubclass, kSubclass));
  KRV_MF_CHECK(filer->writeInt32(AcDb::kDxfInt32, kCurrentVersion));
  KRV_MF_CHECK(filer->writePoint3d(AcDb::kDxfXCoord, m_PtInsert));
  KRV_MF_CHECK(filer->writeDouble(AcDb::kDxfAngle, m_Angle));
  KRV_MF_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Width));
  KRV_MF_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Length));
  KRV_MF_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Radius));
  KRV_MF_CHECK(m_Mesh.dxfOutFields(filer));
  KRV_MF_CHECK(filer->writeDouble(AcDb::kDxfReal, m_MinLapLength[0]));
  KRV_MF_CHECK(filer->writeDouble(AcDb::kDxfReal, m_MinLapLength[1]));
  KRV_MF_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_Layout[0]));
  KRV_MF_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_Layout[1]));
  KRV_MF_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_Displace2nd));
  KRV_MF_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_MeshView));
  KRV_MF_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_SideView));
  KRV_MF_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_Rectangular));
  KRV_MF_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_MultArea));
  KRV_MF_CHECK(filer->writeDouble(AcDb::kDxfReal, m_nmCorrection));
  KRV_MF_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_MFDT));
  KRV_MF_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_NrMPOS));
  KRV_MF_CHECK(filer->writeDouble(AcDb::kDxfReal, m_BSdbr));
  KRV_MF_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_Arrows4MPOS.size())));
  for (const KRV_CMPOSArrow& arrow : m_Arrows4MPOS) {
    KRV_MF_CHECK(filer->writeDouble(AcDb::kDxfReal, arrow.distance));
    KRV_MF_CHECK(filer->writeDouble(AcDb::kDxfReal, arrow.angle));
  }
  KRV_MF_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_CutMarks.size())));
  // Two levels of counts: the number of lists, then for each list its own count and its marks. Two
  // lists holding no mark and one mark go out as 2, 0, 1, flag, point.
  for (const std::vector<BV3CutMark>& marks : m_CutMarks) {
    KRV_MF_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(marks.size())));
    for (const BV3CutMark& mark : marks) {
      KRV_MF_CHECK(filer->writeBoolean(AcDb::kDxfInt16, mark.m_DrawCut));
      KRV_MF_CHECK(filer->writePoint3d(AcDb::kDxfXCoord, mark.m_PtCut));
    }
  }
  KRV_MF_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_LapLengthVecs.size())));
  for (const AcGeVector3d& vec : m_LapLengthVecs) KRV_MF_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, vec));
  KRV_MF_CHECK(filer->writeObjectId(AcDb::kDxfHardPointerId, m_MeshStyleId));
  KRV_MF_CHECK(filer->writeDouble(AcDb::kDxfReal, m_DistBothSides));
  KRV_MF_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_ActualDistLabel));
  KRV_MF_CHECK(filer->writeDouble(AcDb::kDxfReal, m_SizeMBMPOS[0]));
  KRV_MF_CHECK(filer->writeDouble(AcDb::kDxfReal, m_SizeMBMPOS[1]));
  KRV_MF_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_MeshRowArray.size())));
  for (const KRV_CMeshRow& row : m_MeshRowArray) KRV_MF_CHECK(row.dxfOutFields(filer));
  KRV_MF_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_IsAStirrup));
  // The same test, given the stored version, decides in dxfInRecord whether an extract is read, so
  // its answer for the current version has to agree with what is written here.
  if (extractFollows(kCurrentVersion)) KRV_MF_CHECK(extractToWrite().dxfOutFields(filer));
  KRV_MF_CHECK(filer->writeString(AcDb::kDxfText, stageName().GetString()));
  KRV_MF_CHECK(filer->writeBool(AcDb::kDxfBool, m_UseTotalLength));
  // The flag tells the reader whether the drawing mesh's groups follow; without it a field that
  // has no drawing mesh could not be told from one that has.
  KRV_MF_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_pDrawingMesh ? 1 : 0));
  if (m_pDrawingMesh) KRV_MF_CHECK(m_pDrawingMesh->dxfOutFields(filer));
  KRV_MF_CHECK(filer->writeBool(AcDb::kDxfBool, m_DrawFrame != 0));
  KRV_MF_CHECK(filer->writeBool(AcDb::kDxfBool, m_DrawZMDim != 0));
  KRV_MF_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_VecPosZMDim.size())));
  for (const KRV_CPosZMDim& dim : m_VecPosZMDim) KRV_MF_CHECK(dim.dxfOutFields(filer));
  KRV_MF_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_MPOSMeshlines.size())));
  for (const AcDbObjectId& id : m_MPOSMeshlines) KRV_MF_CHECK(filer->writeObjectId(AcDb::kDxfSoftPointerId, id));
  // Unlike the DWG record, every kept viewport entry goes out, whatever
  // the drawing.
  KRV_MF_CHECK(m_MeshFieldData.dxfOutFields(filer));
  // The old distance and the lock state share one chunk of fixed size. The length is passed as a
  // short, so kSize has to stay within 32767. The buffer lives only in this function, and the
  // filer gets it before the function ends.
  unsigned char bytes[krv::reinf::meshfieldchunk::kSize];
  krv::reinf::meshfieldchunk::encode(m_OldDistBothSides, m_IsLocked, bytes);
  KRV_MF_CHECK(filer->writeBinaryChunk(
      AcDb::kDxfBinaryChunk,
      ads_binary{static_cast<short>(krv::reinf::meshfieldchunk::kSize), reinterpret_cast<char*>(bytes)}));
  KRV_MF_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
  // The outline data comes last, after the end marker. Records before version 900 have it in front
  // of the mesh line ids instead, which is why dxfInRecord has two places that read it.
  KRV_MF_CHECK(m_PolyMeshData.dxfOutFields(filer));
}

Acad::ErrorStatus KRV_CAcMeshField::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    assertWriteEnabled();
    krv::reinf::DxfGroups groups(filer, kSrcMeshFieldDxf);
    if (filer->filerType() == AcDb::kBagFiler) groups.next(AcDb::kDxfXCoord, __LINE__);  // the leading insertion point
    KRV_MF_CHECK(AcDbPolyline::dxfInFields(filer));
    // Has to follow the polyline's own read, which could otherwise put another linetype back over
    // this one.
    KRV_MF_CHECK(setLinetype(L"CONTINUOUS", Adesk::kTrue));
    // By now the polyline part has already been read into this object; only the field's own groups
    // are refused.
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    long version = 0;
    const Acad::ErrorStatus versionRead =
        groups.version(version, static_cast<long>(kCurrentVersion), AcDb::kDxfInt32, __LINE__);
    if (versionRead != Acad::eOk) return versionRead;
    if (version < kOldestVersion) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(kCurrentVersion),
                         krv::reinf::moduleNameForWarnings());
    // dxfInRecord returns nothing, also when it stops early, so the result of the whole read is
    // the filer's status on the next line.
    dxfInRecord(filer, version);
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_readReported);
    return Acad::eAmbiguousInput;
  }
}

void KRV_CAcMeshField::dxfInCutMarks(AcDbDxfFiler* filer)
{
  krv::reinf::DxfGroups groups(filer, kSrcMeshFieldDxf);
  const long count = groups.int32(AcDb::kDxfInt32, __LINE__);
  m_CutMarks.clear();
  groups.entries(count, AcDb::kDxfInt32, __LINE__, [&](Adesk::Int64) {
    // The list is added before its marks are read, so an empty one keeps its place: counts 2, 0, 1
    // give two lists of sizes 0 and 1, and the index of a list stays as written.
    m_CutMarks.emplace_back();
    const long marks = groups.int32(AcDb::kDxfInt32, __LINE__);
    groups.entries(marks, krv::base::kInt16OrTwin, __LINE__, [&](Adesk::Int64) {
      BV3CutMark mark;
      mark.m_DrawCut = groups.int32(krv::base::kInt16OrTwin, __LINE__);
      mark.m_PtCut = groups.point(AcDb::kDxfXCoord, __LINE__);
      // A mark is kept only if both its flag and its point could be read, so a record that breaks
      // off does not leave a half-filled mark.
      if (!groups.failed()) m_CutMarks.back().push_back(mark);
    });
  });
}

// Reads what dxfOutRecord writes, with version tests where older layouts differ. A version 750
// record, for example, has no radius, holds a style name and two label distances in place of the
// style id, has its outline data before the chunk, and has neither mesh line ids nor viewport
// data. When a list fails the method returns at once, and the members after it keep the values
// they had.
void KRV_CAcMeshField::dxfInRecord(AcDbDxfFiler* filer, long version)
{
  const long v = version;
  krv::reinf::DxfGroups groups(filer, kSrcMeshFieldDxf);
  m_PtInsert = groups.point(AcDb::kDxfXCoord, __LINE__);
  m_Angle = groups.real(AcDb::kDxfAngle, __LINE__);
  m_Width = groups.real(AcDb::kDxfReal, __LINE__);
  m_Length = groups.real(AcDb::kDxfReal, __LINE__);
  // For older records the radius keeps the value it had before the read.
  if (v >= kRadiusFrom) m_Radius = groups.real(AcDb::kDxfReal, __LINE__);
  KRV_MF_CHECK(m_Mesh.dxfInFields(filer, static_cast<int>(v)));
  m_MinLapLength[0] = groups.real(AcDb::kDxfReal, __LINE__);
  m_MinLapLength[1] = groups.real(AcDb::kDxfReal, __LINE__);
  m_Layout[0] = static_cast<int>(groups.int32(AcDb::kDxfInt32, __LINE__));
  m_Layout[1] = static_cast<int>(groups.int32(AcDb::kDxfInt32, __LINE__));
  m_Displace2nd = static_cast<int>(groups.int32(AcDb::kDxfInt32, __LINE__));
  m_MeshView = static_cast<int>(groups.int32(AcDb::kDxfInt32, __LINE__));
  // The side view as the binary record holds it, in 16 bits.
  m_SideView = groups.int16(AcDb::kDxfInt32, __LINE__);
  m_Rectangular = static_cast<int>(groups.int32(AcDb::kDxfInt32, __LINE__));
  groups.next(AcDb::kDxfInt16, __LINE__);  // the stored multiplier, replaced below
  takeMultArea();
  m_nmCorrection = groups.real(AcDb::kDxfReal, __LINE__);
  m_MFDT = static_cast<short>(groups.int16(AcDb::kDxfInt16, __LINE__));
  m_NrMPOS = static_cast<short>(groups.int16(AcDb::kDxfInt16, __LINE__));
  m_BSdbr = unsetRestored(groups.real(AcDb::kDxfReal, __LINE__));

  // Counts are taken whole: a list of more than 32767 entries reads back
  // as it was written.
  long count = groups.int32(AcDb::kDxfInt32, __LINE__);
  // Lists are emptied before their entries are appended, so reading into a field that already
  // holds data does not double them.
  m_Arrows4MPOS.clear();
  if (!groups.entries(count, AcDb::kDxfReal, __LINE__, [&](Adesk::Int64) {
        KRV_CMPOSArrow arrow;
        arrow.distance = groups.real(AcDb::kDxfReal, __LINE__);
        arrow.angle = groups.real(AcDb::kDxfReal, __LINE__);
        if (!groups.failed()) m_Arrows4MPOS.push_back(arrow);
      }))
    return;
  dxfInCutMarks(filer);
  if (groups.failed()) return;
  count = groups.int32(AcDb::kDxfInt32, __LINE__);
  m_LapLengthVecs.clear();
  if (!groups.entries(count, AcDb::kDxfNormalX, __LINE__, [&](Adesk::Int64) {
        m_LapLengthVecs.push_back(groups.point(AcDb::kDxfNormalX, __LINE__).asVector());
      }))
    return;
  if (v >= kStyleIdFrom) {
    m_MeshStyleId = groups.id(AcDb::kDxfHardPointerId, __LINE__);
    plat::takeLink(this, m_MeshStyleId, KRV_CMeshStyle::desc());
  } else {
    // Resolved when the field is drawn.
    m_MeshStyleName = krv::reinf::groupText(groups.older(__LINE__));
  }
  if (v < kViewportDataFrom) {
    // Older records have one pair of label distances for the whole field. They are kept in the
    // entry of the null viewport id, since no viewport is named with them.
    KRV_CMeshFieldData& data = m_MeshFieldData.get(AcDbObjectId::kNull);
    data.m_DistLabelMem[0] = krv::reinf::groupReal(groups.older(__LINE__));
    data.m_DistLabelMem[1] = krv::reinf::groupReal(groups.older(__LINE__));
  }
  m_DistBothSides = groups.real(AcDb::kDxfReal, __LINE__);
  m_ActualDistLabel = static_cast<short>(groups.int16(AcDb::kDxfInt16, __LINE__));
  // The binary record holds the size as a point.
  AcGePoint2d size(0.0, 0.0);
  groups.finitePair(size, AcDb::kDxfReal, L"\nError: the mesh field's label size is not finite", __LINE__);
  m_SizeMBMPOS[0] = size.x;
  m_SizeMBMPOS[1] = size.y;

  // Rows already held are read again in place; rows beyond the stored
  // count go.
  count = groups.int32(AcDb::kDxfInt32, __LINE__);
  if (count > 0) reserveRows(count);
  std::size_t rows = 0;
  // A row begins with its displacement.
  const bool rowsRead = groups.entries(count, AcDb::kDxfNormalX, __LINE__, [&](Adesk::Int64) {
    // With 5 rows held and 3 stored, three are read in place and the erase below removes two. With
    // 2 held and 4 stored, two are read in place and two are appended.
    if (rows == m_MeshRowArray.size()) m_MeshRowArray.emplace_back(this);
    // A fresh copy for each row, so nothing done to it while a row is read reaches the next row or
    // the version tests below.
    long rowVersion = v;
    KRV_MF_CHECK(m_MeshRowArray[rows++].dxfInFields(filer, this, rowVersion));
  });
  // Runs before the result is tested, so after a failed read too no rows stay that this read did
  // not reach. A stored count of 0 removes them all.
  m_MeshRowArray.erase(m_MeshRowArray.begin() + static_cast<std::ptrdiff_t>(rows), m_MeshRowArray.end());
  if (!rowsRead) return;

  m_IsAStirrup = static_cast<int>(groups.int32(AcDb::kDxfInt32, __LINE__));
  if (extractFollows(v)) {
    long extractVersion = v;
    KRV_MF_CHECK(newReadExtract().dxfInFields(filer, this, extractVersion));
    if (filer->filerType() == AcDb::kFileFiler) reportMissingBendingRoll();
  }
  takeStageName(groups.text(AcDb::kDxfText, __LINE__));
  if (v >= kTotalLengthFrom) m_UseTotalLength = groups.int16(AcDb::kDxfBool, __LINE__) != 0;
  // Only a stored 1 means that the drawing mesh follows. An existing one is read again in place;
  // otherwise the field creates and owns a new one.
  if (groups.int16(AcDb::kDxfInt16, __LINE__) == 1) {
    if (!m_pDrawingMesh) m_pDrawingMesh = new KRV_CDrawingMesh(this);
    KRV_MF_CHECK(m_pDrawingMesh->dxfInFields(filer, v));
  } else {
    delete m_pDrawingMesh;
    // Has to be cleared with the delete, because the writer and the next read test this pointer to
    // learn whether a drawing mesh exists.
    m_pDrawingMesh = nullptr;
  }
  m_DrawFrame = groups.int16(AcDb::kDxfBool, __LINE__) != 0 ? Adesk::kTrue : Adesk::kFalse;
  m_DrawZMDim = groups.int16(AcDb::kDxfBool, __LINE__) != 0 ? Adesk::kTrue : Adesk::kFalse;
  // The one list count held in 16 bits; the writer narrows it the same way.
  const int dims = groups.int16(AcDb::kDxfInt16, __LINE__);
  m_VecPosZMDim.clear();
  // A dimension position begins with its line distance.
  if (!groups.entries(dims, AcDb::kDxfReal, __LINE__, [&](Adesk::Int64) {
        KRV_CPosZMDim dim;
        KRV_MF_CHECK(dim.dxfInFields(filer, v));
        if (!groups.failed()) m_VecPosZMDim.push_back(dim);
      }))
    return;
  // Versions 700 to 899 have the outline data here and later ones after the end marker, so exactly
  // one of the two reads runs for a record.
  if (v < kStyleIdFrom) KRV_MF_CHECK(m_PolyMeshData.dxfInFields(filer, static_cast<int>(v)));
  // Emptied outside the version test, so a record without the list does not leave ids from an
  // earlier state of the field.
  m_MPOSMeshlines.clear();
  if (v >= kMeshlinesFrom) {
    count = groups.int32(AcDb::kDxfInt32, __LINE__);
    if (!groups.entries(count, AcDb::kDxfSoftPointerId, __LINE__,
                        [&](Adesk::Int64) { m_MPOSMeshlines.push_back(groups.id(AcDb::kDxfSoftPointerId, __LINE__)); }))
      return;
    // Comes after the loop because it works on the complete list.
    takeMeshlineLinks();
  }
  if (v >= kViewportDataFrom) KRV_MF_CHECK(m_MeshFieldData.dxfInFields(filer, v));
  const resbuf& chunk = groups.next(AcDb::kDxfBinaryChunk, __LINE__);
  // The value of a resbuf is a union, so the binary member may be read only when the group's type
  // says it is binary. For another type the old distance and the lock state stay as they were.
  if (plat::resbufValueKind(chunk.restype) == plat::ResbufValueKind::Binary)
    krv::reinf::meshfieldchunk::take(chunk.resval.rbinary.buf, chunk.resval.rbinary.clen, m_OldDistBothSides,
                                     m_IsLocked);
  // Has to be taken even though its value is not used; otherwise the outline data of newer records
  // would start one group too early.
  groups.next(AcDb::kDxfInt32, __LINE__);  // the end marker, not compared
  if (v >= kStyleIdFrom) KRV_MF_CHECK(m_PolyMeshData.dxfInFields(filer, static_cast<int>(v)));
}
