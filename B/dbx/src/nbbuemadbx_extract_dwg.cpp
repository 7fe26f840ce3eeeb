// DWG records of the extract geometry, the extract dimensions and the
// extract. The readers follow the version of the enclosing record; the
// writers write the layout of the current version.
#include "KRV_CExtractAdds.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CMeshPlaced.h"

#include "nbbuemadbx_extract_versions.h"
#include "nbbuemadbx_filing.h"

#include "filer/dwgfiler.h"
#include "ge/gevec3d.h"


namespace {

using namespace krv::reinf::extract;

Adesk::Int16 readCount(AcDbDwgFiler* filer, int line)
{
  // Starts at -1 so that a count the filer leaves unset is recognisable: resizeDimValues throws on
  // it, and the loops over ids or pairs run zero times. The caller passes its own line for the
  // status check to report.
  Adesk::Int16 count = -1;
  krv::base::statusCheck(filer->readInt16(&count), krv::reinf::kSrcExtract, line);
  return count;
}

// Reads count offsets into the first entries, growing the list to count.
void readOffsets(AcDbDwgFiler* filer, std::vector<KRV_CDimValues>& values, Adesk::Int16 count)
{
  // The list gets exactly count entries before any is read, so a longer list is cut. Only the
  // offsets are then overwritten; entries that were already there keep their visible switch.
  resizeDimValues(values, count);
  for (KRV_CDimValues& value : values) KRV_EX_CHECK(filer->readVector3d(&value.m_DimOffset));
}

}  // namespace

// ---- geometry

Acad::ErrorStatus KRV_CExGeoAdds::dwgOutFields(AcDbDwgFiler* filer) const
{
  // The hook values are not written, because the reader expects none from kGeoNoHookVersion on.
  // Any change in this order needs a new version and a matching branch in dwgInFields.
  KRV_EX_CHECK(filer->writeDouble(m_StDiam));
  KRV_EX_CHECK(filer->writeInt32(m_Shape));
  KRV_EX_CHECK(m_Reserved.dwgOutFields(filer));
  KRV_EX_CHECK(filer->writeInt32(krv::reinf::kExtractEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CExGeoAdds::dwgInFields(AcDbDwgFiler* filer, const long& version)
{
  KRV_EX_CHECK(filer->readDouble(&m_StDiam));
  // The filer reads in sequence, so an item that is no longer used must still be consumed with its
  // old type. Version 32 takes a double here, 50 a vector, 111 the hook values and 1200 nothing; a
  // wrong branch would shift the shape and all that follows.
  if (version < kGeoVectorVersion) {
    double dropped = 0.0;
    KRV_EX_CHECK(filer->readDouble(&dropped));
  } else if (version < kGeoHookVersion) {
    AcGeVector3d dropped;
    KRV_EX_CHECK(filer->readVector3d(&dropped));
  } else if (version < kGeoNoHookVersion) {
    m_HookValues.dwgInFields(filer, version);
  }
  Adesk::Int32 shape = -1;
  KRV_EX_CHECK(filer->readInt32(&shape));
  m_Shape = shape;
  if (version >= kReservedVersion) {
    KRV_EX_CHECK(m_Reserved.dwgInFields(filer));
    Adesk::Int32 marker = 0;
    // The marker is read to move past it; its value is not compared.
    KRV_EX_CHECK(filer->readInt32(&marker));
  }
  return filer->filerStatus();
}

// ---- dimensions

Acad::ErrorStatus KRV_CExDimAdds::dwgOutFields(AcDbDwgFiler* filer) const
{
  // The capped count governs both loops below, so the number filed always matches the entries that
  // follow: 40000 values give a count of 32767, then 32767 offsets and 32767 switches.
  const Adesk::Int16 count = fileableCount(m_VecDimValues.size());
  KRV_EX_CHECK(filer->writeInt16(count));
  for (Adesk::Int16 i = 0; i < count; ++i) KRV_EX_CHECK(filer->writeVector3d(m_VecDimValues[i].m_DimOffset));
  // The switches form a second run after all the offsets, and the reader takes them the same way;
  // writing offset and switch in pairs would break it.
  for (Adesk::Int16 i = 0; i < count; ++i) KRV_EX_CHECK(filer->writeBoolean(m_VecDimValues[i].m_DimVisible));
  const Adesk::Int16 ids = fileableCount(static_cast<std::size_t>(m_DimIds.length()));
  KRV_EX_CHECK(filer->writeInt16(ids));
  for (Adesk::Int16 i = 0; i < ids; ++i) KRV_EX_CHECK(filer->writeHardPointerId(m_DimIds[i]));
  KRV_EX_CHECK(m_Reserved.dwgOutFields(filer));
  KRV_EX_CHECK(filer->writeInt32(krv::reinf::kExtractEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CExDimAdds::dwgInFields(AcDbDwgFiler* filer, const long& version)
{
  // For older versions the extract's reader has already filled the offsets before calling this, so
  // they must be left alone here.
  if (version >= kDimValuesVersion) {
    readOffsets(filer, m_VecDimValues, readCount(filer, __LINE__));
    if (version >= kDimVisibleVersion)
      for (KRV_CDimValues& value : m_VecDimValues) KRV_EX_CHECK(filer->readBoolean(&value.m_DimVisible));
  }
  if (version >= kDimIdsVersion) {
    const Adesk::Int16 count = readCount(filer, __LINE__);
    // Emptied first, so that reading into a used object replaces its ids instead of adding to
    // them. The list can end up shorter than count, because the loop still consumes one id per
    // pass when it leaves one out.
    m_DimIds.removeAll();
    for (Adesk::Int16 i = 0; i < count; ++i) {
      // An id that cannot be read, or a null one, is left out.
      AcDbHardPointerId id;
      if (filer->readHardPointerId(&id) == Acad::eOk && !id.isNull()) m_DimIds.append(id);
    }
  }
  if (version >= kReservedVersion) {
    KRV_EX_CHECK(m_Reserved.dwgInFields(filer));
    Adesk::Int32 marker = 0;
    KRV_EX_CHECK(filer->readInt32(&marker));
  }
  return filer->filerStatus();
}

// ---- extract

Acad::ErrorStatus KRV_CExtractAdds::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_EX_CHECK(filer->writeVector3d(m_TransVector));
  KRV_EX_CHECK(filer->writeBoolean(m_IsLong));
  KRV_EX_CHECK(filer->writeBoolean(m_ShowExtrFW));
  KRV_EX_CHECK(filer->writeBoolean(m_MirrorFlag));
  // Each base part closes with its own reserved chunk and end marker, and the extract adds a third
  // pair after them. The reader has to consume all three in this order.
  KRV_CExGeoAdds::dwgOutFields(filer);
  KRV_CExDimAdds::dwgOutFields(filer);
  KRV_EX_CHECK(m_Reserved.dwgOutFields(filer));
  KRV_EX_CHECK(filer->writeInt32(krv::reinf::kExtractEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CExtractAdds::dwgInFields(AcDbDwgFiler* filer, KRV_CAcMeshField* field,
                                                const long& version)
{
  AcGeVector3d trans(0.0, 0.0, 0.0);
  KRV_EX_CHECK(filer->readVector3d(&trans));
  m_TransVector = trans;
  // Version 34 has its offsets here and its ids in the dimension part. Earlier versions also have
  // a count of vector pairs, which are read and discarded: a count of 2 takes four vectors off the
  // filer.
  if (version < kDimValuesVersion) {
    readOffsets(filer, m_VecDimValues, readCount(filer, __LINE__));
    if (version < kDimIdsVersion) {
      const Adesk::Int16 pairs = readCount(filer, __LINE__);
      for (Adesk::Int16 i = 0; i < pairs; ++i) {
        AcGeVector3d dropped;
        KRV_EX_CHECK(filer->readVector3d(&dropped));
        KRV_EX_CHECK(filer->readVector3d(&dropped));
      }
    }
  }
  KRV_EX_CHECK(filer->readBoolean(&m_IsLong));
  // A record too old to hold a switch leaves the member at the value it had before the read.
  if (version >= kShowExtrFWVersion) KRV_EX_CHECK(filer->readBoolean(&m_ShowExtrFW));
  if (version >= kMirrorVersion) KRV_EX_CHECK(filer->readBoolean(&m_MirrorFlag));
  KRV_CExGeoAdds::dwgInFields(filer, version);
  // Depends on m_Shape, so the geometry must have been read just before. Only kB1 records of these
  // versions carry the extra switch and double.
  if (version < kGeoVectorVersion && m_Shape == KRV_CNBEnums::kB1) {
    Adesk::Boolean droppedSwitch = 0;
    KRV_EX_CHECK(filer->readBoolean(&droppedSwitch));
    double droppedValue = 0.0;
    KRV_EX_CHECK(filer->readDouble(&droppedValue));
  }
  if (version == kPlacedMeshVersion) {
    // These records carry a placed mesh of the field here. It is read as a
    // mesh of the field's first row and then dropped: the row keeps the
    // meshes of its own record.
    KRV_CMeshRow* const row =
        field && field->getNrOfRows() ? const_cast<KRV_CMeshRow*>(&(*field)[0]) : nullptr;
    KRV_CMeshPlaced dropped;
    long meshVersion = version;
    KRV_EX_CHECK(dropped.dwgInFields(filer, row, meshVersion));
  }
  // Records before version 34 have no dimension part at all; calling the reader for them would
  // find nothing of its own to read.
  if (version >= kDimIdsVersion) KRV_CExDimAdds::dwgInFields(filer, version);
  if (version >= kReservedVersion) {
    KRV_EX_CHECK(m_Reserved.dwgInFields(filer));
    Adesk::Int32 marker = 0;
    KRV_EX_CHECK(filer->readInt32(&marker));
  }
  return filer->filerStatus();
}
