// The mesh-type record in DWG and DXF, and its entry into the drawing's
// steel-list catalogue after it was read from a drawing file.
#include "KRV_CMesh.h"

#include "KRV_CStliTab.h"
#include "nbmeshdbx_filing.h"

#include "KRV_CMDIDataManager.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/filerpeek.h"

#include <set>

namespace {

// Records of these versions changed the layout.
constexpr int kKindAfter = 27;          // the kind (a list-mesh flag) follows the whole-sheet flag
// Together with kKindAfter this gives three DWG layouts: up to version 27 no kind at all, from 28
// to 599 a Boolean, from 600 an Int16.
constexpr int kKindAsInt16 = 600;       // the kind is written as it is
constexpr int kReservedChunkFrom = 100;  // the reserved chunk; in DXF also the end marker

// The mesh types each drawing entered into its catalogue.
std::set<CString>& typesAdded()
{
  static KRV_CDocData<std::set<CString>> added{std::set<CString>()};
  return added.get();
}

// The caller's line is passed in so that a failed read is reported at the field concerned and not
// at this helper.
CString readText(AcDbDwgFiler* filer, int line)
{
  CString text;
  krv::base::statusCheck(plat::readText(filer, text), krv::reinf::kSrcMesh, line);
  return text;
}

}  // namespace

// A DWG record carries no field names or codes, so the order and width of these writes are the
// format, and dwgInFields must read the same sequence. As the kind goes out as an Int16, the
// version given to the reader for such a record has to be at least 600. A changed layout needs a
// further version limit in the reader, since existing drawings keep the old one.
Acad::ErrorStatus KRV_CMesh::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_MESH_CHECK(filer->writeString(m_Type.GetString()));
  KRV_MESH_CHECK(filer->writeDouble(m_MaxLength));
  KRV_MESH_CHECK(filer->writeDouble(m_MaxWidth));
  KRV_MESH_CHECK(filer->writeDouble(m_Weight));
  KRV_MESH_CHECK(filer->writeDouble(m_As[0]));
  KRV_MESH_CHECK(filer->writeDouble(m_As[1]));
  KRV_MESH_CHECK(filer->writeDouble(m_LapLength[0]));
  KRV_MESH_CHECK(filer->writeDouble(m_LapLength[1]));
  KRV_MESH_CHECK(filer->writeBoolean(m_OnlyAsFullMesh));
  KRV_MESH_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(m_KindOfMesh)));
  KRV_MESH_CHECK(filer->writeInt16(m_Reserved));
  KRV_MESH_CHECK(filer->writeDouble(m_Diameter[0]));
  KRV_MESH_CHECK(filer->writeDouble(m_Diameter[1]));
  KRV_MESH_CHECK(filer->writeBoolean(m_DoubleBars));
  KRV_MESH_CHECK(filer->writeDouble(m_Distance[0]));
  KRV_MESH_CHECK(filer->writeDouble(m_Distance[1]));
  KRV_MESH_CHECK(filer->writeInt16(m_EdgeBar[0]));
  KRV_MESH_CHECK(filer->writeInt16(m_EdgeBar[1]));
  KRV_MESH_CHECK(filer->writeDouble(m_EdgeBarDia));
  KRV_MESH_CHECK(filer->writeDouble(m_Overhang[0]));
  KRV_MESH_CHECK(filer->writeDouble(m_Overhang[1]));
  KRV_MESH_CHECK(filer->writeString(m_Material.GetString()));
  KRV_MESH_CHECK(m_ReservedChunk.dwgOutFields(filer));
  KRV_MESH_CHECK(filer->writeInt32(krv::reinf::kMeshEndMarker));
  return filer->filerStatus();
}

// Overwrites the record in the order of dwgOutFields; the version tells which of the later fields
// are present. Reading a field the record lacks, or leaving one out, would shift everything behind
// it.
Acad::ErrorStatus KRV_CMesh::dwgInFields(AcDbDwgFiler* filer, int version)
{
  m_Type = readText(filer, __LINE__);
  KRV_MESH_CHECK(filer->readDouble(&m_MaxLength));
  KRV_MESH_CHECK(filer->readDouble(&m_MaxWidth));
  KRV_MESH_CHECK(filer->readDouble(&m_Weight));
  KRV_MESH_CHECK(filer->readDouble(&m_As[0]));
  KRV_MESH_CHECK(filer->readDouble(&m_As[1]));
  KRV_MESH_CHECK(filer->readDouble(&m_LapLength[0]));
  KRV_MESH_CHECK(filer->readDouble(&m_LapLength[1]));
  KRV_MESH_CHECK(filer->readBoolean(&m_OnlyAsFullMesh));
  // The higher limit is tested first because 600 is also greater than 27. Version 600 reads the
  // number, version 300 reads a flag, and version 27 reads nothing and leaves m_KindOfMesh as it
  // was.
  if (version >= kKindAsInt16) {
    Adesk::Int16 kind = 0;
    KRV_MESH_CHECK(filer->readInt16(&kind));
    m_KindOfMesh = static_cast<KRV_MeshInfo::KindOfMesh>(kind);
  } else if (version > kKindAfter) {
    Adesk::Boolean listMesh = Adesk::kFalse;
    KRV_MESH_CHECK(filer->readBoolean(&listMesh));
    // The flag has two states, so records of these versions cannot yield kDrawingMesh.
    m_KindOfMesh = listMesh ? KRV_MeshInfo::kListMesh : KRV_MeshInfo::kStandardMesh;
  }
  KRV_MESH_CHECK(filer->readInt16(&m_Reserved));
  KRV_MESH_CHECK(filer->readDouble(&m_Diameter[0]));
  KRV_MESH_CHECK(filer->readDouble(&m_Diameter[1]));
  KRV_MESH_CHECK(filer->readBoolean(&m_DoubleBars));
  KRV_MESH_CHECK(filer->readDouble(&m_Distance[0]));
  KRV_MESH_CHECK(filer->readDouble(&m_Distance[1]));
  KRV_MESH_CHECK(filer->readInt16(&m_EdgeBar[0]));
  KRV_MESH_CHECK(filer->readInt16(&m_EdgeBar[1]));
  KRV_MESH_CHECK(filer->readDouble(&m_EdgeBarDia));
  KRV_MESH_CHECK(filer->readDouble(&m_Overhang[0]));
  KRV_MESH_CHECK(filer->readDouble(&m_Overhang[1]));
  m_Material = readText(filer, __LINE__);
  // At version 99 the marker follows the material directly; reading a chunk there would consume
  // the marker's bytes.
  if (version >= kReservedChunkFrom) KRV_MESH_CHECK(m_ReservedChunk.dwgInFields(filer));
  Adesk::Int32 marker = 0;
  // The marker is read at every version to leave the filer behind the record; its value is not
  // compared.
  KRV_MESH_CHECK(filer->readInt32(&marker));
  afterReading(filer->filerType());
  return filer->filerStatus();
}

// The same sequence as in DWG, here with group codes. A code gives the kind of value and not the
// field: many items share kDxfReal, so position alone tells m_MaxLength from m_MaxWidth, and
// dxfInFields must ask in the same order.
Acad::ErrorStatus KRV_CMesh::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_MESH_CHECK(filer->writeString(AcDb::kDxfText, m_Type.GetString()));
  KRV_MESH_CHECK(filer->writeDouble(AcDb::kDxfReal, m_MaxLength));
  KRV_MESH_CHECK(filer->writeDouble(AcDb::kDxfReal, m_MaxWidth));
  KRV_MESH_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Weight));
  KRV_MESH_CHECK(filer->writeDouble(AcDb::kDxfReal, m_As[0]));
  KRV_MESH_CHECK(filer->writeDouble(AcDb::kDxfReal, m_As[1]));
  KRV_MESH_CHECK(filer->writeDouble(AcDb::kDxfReal, m_LapLength[0]));
  KRV_MESH_CHECK(filer->writeDouble(AcDb::kDxfReal, m_LapLength[1]));
  KRV_MESH_CHECK(filer->writeBoolean(AcDb::kDxfInt32, m_OnlyAsFullMesh));
  KRV_MESH_CHECK(filer->writeInt32(AcDb::kDxfInt32, m_KindOfMesh));
  KRV_MESH_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_Reserved));
  KRV_MESH_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Diameter[0]));
  KRV_MESH_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Diameter[1]));
  KRV_MESH_CHECK(filer->writeBoolean(AcDb::kDxfInt32, m_DoubleBars));
  KRV_MESH_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Distance[0]));
  KRV_MESH_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Distance[1]));
  KRV_MESH_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_EdgeBar[0]));
  KRV_MESH_CHECK(filer->writeInt16(AcDb::kDxfInt16, m_EdgeBar[1]));
  KRV_MESH_CHECK(filer->writeDouble(AcDb::kDxfReal, m_EdgeBarDia));
  KRV_MESH_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Overhang[0]));
  KRV_MESH_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Overhang[1]));
  KRV_MESH_CHECK(filer->writeString(AcDb::kDxfText, m_Material.GetString()));
  KRV_MESH_CHECK(m_ReservedChunk.dxfOutFields(filer));
  KRV_MESH_CHECK(filer->writeInt32(AcDb::kDxfInt32, krv::reinf::kMeshEndMarker));
  return filer->filerStatus();
}

// Reads each item with its expected group code and the line to report. The limit of 600 plays no
// part here, since the kind is taken as an int32 group from version 28 on. Below version 100 the
// end marker is absent along with the chunk, so the record ends with the material.
Acad::ErrorStatus KRV_CMesh::dxfInFields(AcDbDxfFiler* filer, int version)
{
  krv::reinf::DxfGroups groups(filer, krv::reinf::kSrcMesh);
  m_Type = groups.text(AcDb::kDxfText, __LINE__);
  m_MaxLength = groups.real(AcDb::kDxfReal, __LINE__);
  m_MaxWidth = groups.real(AcDb::kDxfReal, __LINE__);
  m_Weight = groups.real(AcDb::kDxfReal, __LINE__);
  m_As[0] = groups.real(AcDb::kDxfReal, __LINE__);
  m_As[1] = groups.real(AcDb::kDxfReal, __LINE__);
  m_LapLength[0] = groups.real(AcDb::kDxfReal, __LINE__);
  m_LapLength[1] = groups.real(AcDb::kDxfReal, __LINE__);
  m_OnlyAsFullMesh = static_cast<Adesk::Boolean>(groups.int32(AcDb::kDxfInt32, __LINE__));
  if (version > kKindAfter) m_KindOfMesh = static_cast<KRV_MeshInfo::KindOfMesh>(groups.int32(AcDb::kDxfInt32, __LINE__));
  m_Reserved = static_cast<Adesk::Int16>(groups.int16(AcDb::kDxfInt16, __LINE__));
  m_Diameter[0] = groups.real(AcDb::kDxfReal, __LINE__);
  m_Diameter[1] = groups.real(AcDb::kDxfReal, __LINE__);
  m_DoubleBars = static_cast<Adesk::Boolean>(groups.int32(AcDb::kDxfInt32, __LINE__));
  m_Distance[0] = groups.real(AcDb::kDxfReal, __LINE__);
  m_Distance[1] = groups.real(AcDb::kDxfReal, __LINE__);
  m_EdgeBar[0] = static_cast<Adesk::Int16>(groups.int16(AcDb::kDxfInt16, __LINE__));
  m_EdgeBar[1] = static_cast<Adesk::Int16>(groups.int16(AcDb::kDxfInt16, __LINE__));
  m_EdgeBarDia = groups.real(AcDb::kDxfReal, __LINE__);
  m_Overhang[0] = groups.real(AcDb::kDxfReal, __LINE__);
  m_Overhang[1] = groups.real(AcDb::kDxfReal, __LINE__);
  m_Material = groups.text(AcDb::kDxfText, __LINE__);
  if (version >= kReservedChunkFrom) {
    groups.chunk(m_ReservedChunk, __LINE__);
    groups.int32(AcDb::kDxfInt32, __LINE__);  // the end marker, not compared
  }
  afterReading(filer->filerType());
  return filer->filerStatus();
}

// Both readers call this after the last field, because the entry is built from the values just
// read. The catalogue must already hold meshes; an empty one stays empty.
void KRV_CMesh::afterReading(AcDb::FilerType filerType) const
{
  // Copies, undo and clones do not bring new types into a drawing.
  if (filerType == AcDb::kFileFiler && KRV_CStliTab::instance()->meshCount() > 0) addToStliTab();
}

// Enters a type once for each drawing. The name alone is compared, so of two records with the same
// type but different sizes the first one read supplies the entry.
void KRV_CMesh::addToStliTab() const
{
  std::set<CString>& added = typesAdded();
  if (added.count(m_Type)) return;
  // The record keeps these as Int16 while the constructor takes an int array, so they are copied;
  // the double arrays are passed as they are.
  const int edgeBar[2] = {m_EdgeBar[0], m_EdgeBar[1]};
  const KRV_MeshInfo info(m_Type, m_MaxLength, m_MaxWidth, m_Weight, m_As[0], m_As[1], m_LapLength[0],
                          m_LapLength[1], m_OnlyAsFullMesh != 0, m_Diameter[0], m_Diameter[1], m_DoubleBars != 0,
                          m_Distance, edgeBar, m_EdgeBarDia, nullptr, m_Overhang, m_KindOfMesh);
  krvAddUniqueName(KRV_CStliTab::instance(), info);
  // Marked after the entry is made: should that throw, the type stays unmarked and the next record
  // of it tries again.
  added.insert(m_Type);
}
