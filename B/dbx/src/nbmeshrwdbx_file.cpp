// The mesh row's record in DWG and DXF, read by the version of the mesh
// field's record that encloses it.
#include "KRV_CMeshRow.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CStyleSub.h"
#include "krvb_filing.h"

#include "krv_basecheck.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"


namespace {

constexpr const char* kSrcMeshRow = "nbmeshrwdbx";

// Records of these versions changed the layout.
constexpr long kChunkFrom = 100;         // the reserved byte; in DXF also the end marker
constexpr long kTextBlockFrom = 300;     // one text-block record for all viewports
constexpr long kViewportMapsFrom = 800;  // per-viewport maps instead of the old label record
constexpr long kPlacedOffset2dFrom = 700;  // placed meshes begin with a 2D offset, before with a real

// A placed mesh read from DWG that is shorter or narrower than this (an
// unset size among them) is dropped, unless it is a stirrup mesh.
bool tooSmall(const KRV_CMeshPlaced& mesh)
{
  using krv::reinf::GL_EPS_F;
  return !mesh.isAStirrup() && (mesh.getRealLength() < GL_EPS_F || mesh.getRealWidth() < GL_EPS_F);
}

// Writers leave out empty slots, so the count matches the records.
Adesk::Int32 countOf(const std::vector<KRV_CMeshPlaced*>& meshes)
{
  Adesk::Int32 n = 0;
  for (const KRV_CMeshPlaced* mesh : meshes) n += mesh ? 1 : 0;
  return n;
}

}  // namespace

#define KRV_MR_CHECK(expr) ::krv::base::statusCheck((expr), kSrcMeshRow, __LINE__)

Acad::ErrorStatus KRV_CMeshRow::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_MR_CHECK(filer->writeVector3d(m_Displacement));
  KRV_MR_CHECK(filer->writeInt32(countOf(m_MeshPlacedArray)));
  for (const KRV_CMeshPlaced* mesh : m_MeshPlacedArray)
    if (mesh) KRV_MR_CHECK(mesh->dwgOutFields(filer));
  // For a field of another drawing than the working one the maps keep
  // only their first entry.
  const AcDbObject* const owner = m_pAcMeshField;
  KRV_MR_CHECK(m_RwData.dwgOutFields(filer, owner));
  KRV_MR_CHECK(m_TextBlockVecs.dwgOutFields(filer, owner));
  KRV_MR_CHECK(m_Reserved.dwgOutFields(filer));
  KRV_MR_CHECK(filer->writeInt32(kEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMeshRow::dwgInFields(AcDbDwgFiler* filer, KRV_CAcMeshField* field, long& version)
{
  m_pAcMeshField = field;
  const long v = version;
  KRV_MR_CHECK(filer->readVector3d(&m_Displacement));
  if (v < kViewportMapsFrom) KRV_MR_CHECK(m_RwData.get(AcDbObjectId::kNull).dwgInFields(filer, v));
  Adesk::Int32 count = 0;
  KRV_MR_CHECK(filer->readInt32(&count));
  deletePlacedArray();
  // The records are read one by one, so that a count that cannot be right
  // ends with the filer rather than with the memory.
  for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    m_MeshPlacedArray.push_back(new KRV_CMeshPlaced());
    KRV_CMeshPlaced* const mesh = m_MeshPlacedArray.back();
    KRV_MR_CHECK(mesh->dwgInFields(filer, this, version));
    if (tooSmall(*mesh)) {
      delete mesh;
      m_MeshPlacedArray.pop_back();
    }
  }
  if (v >= kViewportMapsFrom) {
    KRV_MR_CHECK(m_RwData.dwgInFields(filer, v));
    KRV_MR_CHECK(m_TextBlockVecs.dwgInFields(filer, v));
  } else if (v >= kTextBlockFrom) {
    KRV_MR_CHECK(m_TextBlockVecs.get(AcDbObjectId::kNull).dwgInFields(filer, v));
  }
  if (v >= kChunkFrom) {
    KRV_MR_CHECK(m_Reserved.dwgInFields(filer));
    m_ReservedByte = 0;
  }
  Adesk::Int32 marker = 0;
  KRV_MR_CHECK(filer->readInt32(&marker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMeshRow::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_MR_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, m_Displacement));
  KRV_MR_CHECK(filer->writeInt32(AcDb::kDxfInt32, countOf(m_MeshPlacedArray)));
  for (const KRV_CMeshPlaced* mesh : m_MeshPlacedArray)
    if (mesh) KRV_MR_CHECK(mesh->dxfOutFields(filer));
  KRV_MR_CHECK(m_RwData.dxfOutFields(filer));
  KRV_MR_CHECK(m_TextBlockVecs.dxfOutFields(filer));
  KRV_MR_CHECK(m_Reserved.dxfOutFields(filer));
  KRV_MR_CHECK(filer->writeInt32(AcDb::kDxfInt32, kEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMeshRow::dxfInFields(AcDbDxfFiler* filer, KRV_CAcMeshField* field, long& version)
{
  m_pAcMeshField = field;
  const long v = version;
  krv::reinf::DxfGroups groups(filer, kSrcMeshRow);
  AcGePoint3d offset;
  if (krv::base::dxfItemPoint(groups.next(AcDb::kDxfNormalX, __LINE__), offset)) m_Displacement = offset.asVector();
  if (v < kViewportMapsFrom) KRV_MR_CHECK(m_RwData.get(AcDbObjectId::kNull).dxfInFields(filer, v));
  const long count = groups.int32(AcDb::kDxfInt32, __LINE__);
  deletePlacedArray();
  // A placed mesh begins with its offset; older writers filed a real there.
  const auto placed = [&](Adesk::Int64) {
    m_MeshPlacedArray.push_back(new KRV_CMeshPlaced());
    KRV_MR_CHECK(m_MeshPlacedArray.back()->dxfInFields(filer, this, version));
  };
  const bool read = v >= kPlacedOffset2dFrom
                        ? groups.entries(count, AcDb::kDxfNormalX, __LINE__, placed)
                        : groups.olderEntries(count, krv::base::EntryKind::Real, __LINE__, placed);
  if (!read) return filer->filerStatus();
  if (v >= kViewportMapsFrom) {
    KRV_MR_CHECK(m_RwData.dxfInFields(filer, v));
    KRV_MR_CHECK(m_TextBlockVecs.dxfInFields(filer, v));
  } else if (v >= kTextBlockFrom) {
    KRV_MR_CHECK(m_TextBlockVecs.get(AcDbObjectId::kNull).dxfInFields(filer, v));
  }
  if (v >= kChunkFrom) {
    groups.chunk(m_Reserved, __LINE__);
    m_ReservedByte = 0;
    groups.next(AcDb::kDxfInt32, __LINE__);  // the end marker, not compared
  }
  return filer->filerStatus();
}
