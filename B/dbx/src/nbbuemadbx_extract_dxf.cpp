// DXF records of the extract geometry, the extract dimensions and the
// extract: the items of the DWG records in the same order, read back one by
// one, each under its writer's code.
#include "KRV_CExtractAdds.h"

#include "nbbuemadbx_extract_versions.h"
#include "nbbuemadbx_filing.h"

#include "filer/dxffiler.h"

namespace {

using namespace krv::reinf::extract;
using krv::reinf::DxfItems;

Adesk::Int16 readCount(DxfItems& items, int line)
{
  // Read into 32 bits, as DxfItems delivers it, then narrowed to the 16 bits that were filed. The
  // -1 stands for a count that was not delivered, which resizeDimValues rejects.
  Adesk::Int32 count = -1;
  items.int16(count, AcDb::kDxfInt16, line);
  return static_cast<Adesk::Int16>(count);
}

void readOffsets(DxfItems& items, std::vector<KRV_CDimValues>& values, Adesk::Int16 count)
{
  resizeDimValues(values, count);
  for (KRV_CDimValues& value : values) items.vector(value.m_DimOffset, AcDb::kDxfNormalX, __LINE__);
}

}  // namespace

// ---- geometry

Acad::ErrorStatus KRV_CExGeoAdds::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_EX_CHECK(filer->writeDouble(AcDb::kDxfReal, m_StDiam));
  // The shape goes out under a 16-bit group code although it is written with writeInt32; the
  // reader therefore asks for kInt16OrTwin instead of one plain code.
  KRV_EX_CHECK(filer->writeInt32(AcDb::kDxfInt16, m_Shape));
  KRV_EX_CHECK(m_Reserved.dxfOutFields(filer));
  KRV_EX_CHECK(filer->writeInt32(AcDb::kDxfInt32, krv::reinf::kExtractEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CExGeoAdds::dxfInFields(AcDbDxfFiler* filer, const long& version)
{
  DxfItems items(filer, krv::reinf::kSrcExtract);
  items.real(m_StDiam, AcDb::kDxfReal, __LINE__);
  // One call passes over the old item whether it was a double or a vector, so the two oldest DWG
  // branches become one here. Version 111 to 1199 hands over to the hook values, and from 1200 on
  // the shape follows the diameter directly.
  if (version < kGeoHookVersion)
    items.older(__LINE__);
  else if (version < kGeoNoHookVersion)
    m_HookValues.dxfInFields(filer, version);
  Adesk::Int32 shape = -1;
  items.int32(shape, krv::base::kInt16OrTwin, __LINE__);
  m_Shape = shape;
  if (version >= kReservedVersion) {
    items.chunk(m_Reserved, __LINE__);
    items.skip(AcDb::kDxfInt32, __LINE__);
  }
  return filer->filerStatus();
}

// ---- dimensions

Acad::ErrorStatus KRV_CExDimAdds::dxfOutFields(AcDbDxfFiler* filer) const
{
  const Adesk::Int16 count = fileableCount(m_VecDimValues.size());
  // Both counts and the visible switches share one group code, so only their order tells them
  // apart. Two values and three ids give 2, two vectors, two switches, 3, then three ids.
  KRV_EX_CHECK(filer->writeInt16(AcDb::kDxfInt16, count));
  for (Adesk::Int16 i = 0; i < count; ++i)
    KRV_EX_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, m_VecDimValues[i].m_DimOffset));
  for (Adesk::Int16 i = 0; i < count; ++i)
    KRV_EX_CHECK(filer->writeBoolean(AcDb::kDxfInt16, m_VecDimValues[i].m_DimVisible));
  const Adesk::Int16 ids = fileableCount(static_cast<std::size_t>(m_DimIds.length()));
  KRV_EX_CHECK(filer->writeInt16(AcDb::kDxfInt16, ids));
  for (Adesk::Int16 i = 0; i < ids; ++i) KRV_EX_CHECK(filer->writeObjectId(AcDb::kDxfHardPointerId, m_DimIds[i]));
  KRV_EX_CHECK(m_Reserved.dxfOutFields(filer));
  KRV_EX_CHECK(filer->writeInt32(AcDb::kDxfInt32, krv::reinf::kExtractEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CExDimAdds::dxfInFields(AcDbDxfFiler* filer, const long& version)
{
  DxfItems items(filer, krv::reinf::kSrcExtract);
  // Offsets of earlier versions were already read by the extract's reader, which calls this
  // afterwards.
  if (version >= kDimValuesVersion) {
    readOffsets(items, m_VecDimValues, readCount(items, __LINE__));
    if (version >= kDimVisibleVersion)
      for (KRV_CDimValues& value : m_VecDimValues) items.int16(value.m_DimVisible, AcDb::kDxfInt16, __LINE__);
  }
  if (version >= kDimIdsVersion) {
    const Adesk::Int16 count = readCount(items, __LINE__);
    m_DimIds.removeAll();
    // When entries reports false, the reader stops at once and leaves the reserved chunk and
    // marker unread. Unlike the DWG reader, the callback appends the id without testing it for
    // null.
    if (!items.entries(count, AcDb::kDxfHardPointerId, __LINE__, [&](Adesk::Int64) {
          AcDbObjectId id;
          items.id(id, AcDb::kDxfHardPointerId, __LINE__);
          m_DimIds.append(id);
        }))
      return filer->filerStatus();
  }
  if (version >= kReservedVersion) {
    items.chunk(m_Reserved, __LINE__);
    items.skip(AcDb::kDxfInt32, __LINE__);
  }
  return filer->filerStatus();
}

// ---- extract

Acad::ErrorStatus KRV_CExtractAdds::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_EX_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, m_TransVector));
  // These three switches use the 32-bit code, while the visible switches of the dimensions use the
  // 16-bit one; writer and reader must change together.
  KRV_EX_CHECK(filer->writeBoolean(AcDb::kDxfInt32, m_IsLong));
  KRV_EX_CHECK(filer->writeBoolean(AcDb::kDxfInt32, m_ShowExtrFW));
  KRV_EX_CHECK(filer->writeBoolean(AcDb::kDxfInt32, m_MirrorFlag));
  KRV_CExGeoAdds::dxfOutFields(filer);
  KRV_CExDimAdds::dxfOutFields(filer);
  KRV_EX_CHECK(m_Reserved.dxfOutFields(filer));
  KRV_EX_CHECK(filer->writeInt32(AcDb::kDxfInt32, krv::reinf::kExtractEndMarker));
  return filer->filerStatus();
}

// The mesh field goes unused, because no version branch here reads a placed mesh as the DWG reader
// does for version 25.
Acad::ErrorStatus KRV_CExtractAdds::dxfInFields(AcDbDxfFiler* filer, KRV_CAcMeshField* /*field*/,
                                                const long& version)
{
  DxfItems items(filer, krv::reinf::kSrcExtract);
  AcGeVector3d trans(0.0, 0.0, 0.0);
  items.vector(trans, AcDb::kDxfNormalX, __LINE__);
  m_TransVector = trans;
  // Follows the DWG reader's version steps. Each dropped pair is two items, so a count of 3 passes
  // over six.
  if (version < kDimValuesVersion) {
    readOffsets(items, m_VecDimValues, readCount(items, __LINE__));
    if (version < kDimIdsVersion) {
      const Adesk::Int16 pairs = readCount(items, __LINE__);
      for (Adesk::Int16 i = 0; i < pairs; ++i) {
        items.older(__LINE__);
        items.older(__LINE__);
      }
    }
  }
  // The switches whole, as their binary record holds them.
  items.int32(m_IsLong, AcDb::kDxfInt32, __LINE__);
  if (version >= kShowExtrFWVersion) items.int32(m_ShowExtrFW, AcDb::kDxfInt32, __LINE__);
  if (version >= kMirrorVersion) items.int32(m_MirrorFlag, AcDb::kDxfInt32, __LINE__);
  // Has to run before the next test, which looks at the m_Shape it reads. For kB1 before version
  // 33, the two items passed over are the old switch and its value.
  KRV_CExGeoAdds::dxfInFields(filer, version);
  if (version < kGeoVectorVersion && m_Shape == KRV_CNBEnums::kB1) {
    items.older(__LINE__);
    items.older(__LINE__);
  }
  if (version >= kDimIdsVersion) KRV_CExDimAdds::dxfInFields(filer, version);
  if (version >= kReservedVersion) {
    // This is the extract's own chunk and marker; the geometry and dimension readers have already
    // taken theirs.
    items.chunk(m_Reserved, __LINE__);
    items.skip(AcDb::kDxfInt32, __LINE__);
  }
  return filer->filerStatus();
}
