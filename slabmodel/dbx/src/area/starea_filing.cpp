// The structural area's DWG and DXF records.
#include "KRV_CStructArea.h"

#include "area/starea_checks.h"
#include "filing/tasvine_filing.h"
#include "frame/tasvine_resources.h"

#include "db/dblinks.h"
#include "db/dbmesh.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"

using krv::tasvine::areaCheck;

namespace {

// The writer files this marker as group 100 and the reader refuses a record where it does not
// follow the text's data, so both must use the same string.
constexpr const wchar_t* kSubclass = L"KRV_STRUCT_AREA";

AcDb::DxfCode group(int code)
{
  return static_cast<AcDb::DxfCode>(code);
}

}  // namespace

// Once either record is read. Its edges name structural edges, its external
// surface a polygon mesh.
void KRV_CStructArea::afterRead()
{
  // The name is derived again from the label text just read, so this must come after the base
  // class has read its fields.
  SetName(GetName1());
  // m_version held the version of the record while a DWG was read. From here on the fields stand
  // in the current form, which is also the one the writers file.
  m_version = KRV_CStructElem::kRecordVersion;
  takeEdgeLinks();
  plat::takeLink(this, m_extSurface, AcDbPolygonMesh::desc());
  takeElementLoads();
}

// ---- DWG

Acad::ErrorStatus KRV_CStructArea::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eMakeMeProxy, [&] {
    assertReadEnabled();
    // A failed write is reported by areaCheck but does not stop the record; the filer's own status
    // at the end tells the caller whether filing succeeded.
    areaCheck(AcDbMText::dwgOutFields(filer), __LINE__);
    // The version goes first because the reader chooses the later fields by it. DWG fields carry
    // no tags, so readDwgRecord must take every value in exactly this order and type; a new field
    // needs a new version and a matching test there.
    for (const Adesk::Int32 value : {KRV_CStructElem::kRecordVersion, m_count, m_number, m_ibc, m_nog, m_nom, m_nor, m_itp})
      areaCheck(filer->writeInt32(value), __LINE__);
    for (const double value : {m_thickness, m_tx, m_ty, m_txy, m_td, m_cb, m_cq})
      areaCheck(filer->writeDouble(value), __LINE__);
    areaCheck(filer->writeInt32(m_deadLc), __LINE__);
    areaCheck(filer->writeDouble(m_deadLoad), __LINE__);
    areaCheck(filer->writeDouble(m_deadTemp), __LINE__);
    areaCheck(filer->writeInt32(m_liveLc), __LINE__);
    areaCheck(filer->writeDouble(m_liveLoad), __LINE__);
    areaCheck(filer->writeDouble(m_liveTemp), __LINE__);
    areaCheck(dwgOutBound(filer), __LINE__);
    areaCheck(filer->writeSoftPointerId(m_extSurface), __LINE__);
    areaCheck(m_chunkFiler.dwgOutFields(filer), __LINE__);
    areaCheck(dwgOutEdgeProps(filer), __LINE__);
    areaCheck(filer->writeBoolean(m_coon), __LINE__);
    areaCheck(filer->writeInt32(m_coonInteger), __LINE__);
    areaCheck(_writeElementLoads(filer), __LINE__);
    areaCheck(filer->writeInt32(kEndValue), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CStructArea::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::tasvine::readKeepingVersion(reported, m_version, KRV_CStructElem::kRecordVersion,
                                          [&] { return readDwgRecord(filer); });
}

Acad::ErrorStatus KRV_CStructArea::readDwgRecord(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  // A label text its reader refuses (a normal or direction that is not a
  // unit vector) refuses the area, as the DXF reader does: read on, the area
  // would keep no text, place or height of its own.
  const Acad::ErrorStatus text = areaCheck(AcDbMText::dwgInFields(filer), __LINE__);
  if (text != Acad::eOk) return text;
  areaCheck(filer->readInt32(&m_version), __LINE__);
  const Adesk::Int32 v = m_version;
  // The layout of all that follows depends on the version, so it is tested before anything else is
  // read. With eMakeMeProxy the host keeps the object's data as a proxy instead of building an
  // area from it.
  if (!krv::tasvine::acceptVersion(v, KRV_CStructElem::kRecordVersion)) return Acad::eMakeMeProxy;
  for (Adesk::Int32* value : {&m_count, &m_number, &m_ibc, &m_nog, &m_nom, &m_nor, &m_itp})
    areaCheck(filer->readInt32(value), __LINE__);
  for (double* value : {&m_thickness, &m_tx, &m_ty, &m_txy, &m_td, &m_cb, &m_cq})
    areaCheck(filer->readDouble(value), __LINE__);
  areaCheck(filer->readInt32(&m_deadLc), __LINE__);
  areaCheck(filer->readDouble(&m_deadLoad), __LINE__);
  areaCheck(filer->readDouble(&m_deadTemp), __LINE__);
  areaCheck(filer->readInt32(&m_liveLc), __LINE__);
  areaCheck(filer->readDouble(&m_liveLoad), __LINE__);
  areaCheck(filer->readDouble(&m_liveTemp), __LINE__);
  // Only a proxy answer ends the reading here; other errors are reported and reading goes on.
  if (areaCheck(dwgInBound(filer), __LINE__) == Acad::eMakeMeProxy) return Acad::eMakeMeProxy;
  // The version tests follow the filed order, not the order of the numbers. A version 2 record has
  // its chunk directly after the boundary, a version 3 record has the surface id in between, and
  // one of version 4 or later adds the edge properties and the end value.
  if (v >= 3) {
    AcDbSoftPointerId surface;
    // The id is read into a local first, so a failed read leaves the present surface link as it
    // was.
    if (areaCheck(filer->readSoftPointerId(&surface), __LINE__) == Acad::eOk) m_extSurface = surface;
  }
  if (v >= 2) areaCheck(m_chunkFiler.dwgInFields(filer), __LINE__);
  // The area number is passed along, so it must have been read with the integers above.
  if (v >= 4 && dwgInEdgeProps(filer, m_number) == Acad::eMakeMeProxy) return Acad::eMakeMeProxy;
  // Older records lack these two values; the members then keep what they held before the read.
  if (v >= 104) {
    areaCheck(filer->readBoolean(&m_coon), __LINE__);
    areaCheck(filer->readInt32(&m_coonInteger), __LINE__);
  }
  if (v >= 127) areaCheck(_readElementLoads(filer), __LINE__);
  if (v >= 4) {
    Adesk::Int32 end = 0;
    areaCheck(filer->readInt32(&end), __LINE__);
  }
  // Runs only after all fields are in, since it works on the text, the links and the loads
  // together; the early returns above skip it.
  afterRead();
  return filer->filerStatus();
}

// ---- DXF

Acad::ErrorStatus KRV_CStructArea::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eMakeMeProxy, [&] {
    assertReadEnabled();
    areaCheck(AcDbMText::dxfOutFields(filer), __LINE__);
    areaCheck(filer->writeString(group(100), kSubclass), __LINE__);
    areaCheck(filer->writeInt16(group(70), static_cast<Adesk::Int16>(KRV_CStructElem::kRecordVersion)), __LINE__);
    // The numbers are 32-bit: one beyond its 16-bit group stands whole under
    // the group's 32-bit twin (91 to 93).
    areaCheck(filer->writeInt32(group(71), m_number), __LINE__);
    areaCheck(filer->writeInt32(group(72), m_ibc), __LINE__);
    // These four share one group number, so only their order tells them apart. It must match the
    // numbers array in readDxfRecord; the same holds for the five groups 40 and the two groups 41.
    for (const Adesk::Int32 value : {m_nog, m_nom, m_nor, m_itp})
      areaCheck(filer->writeInt32(group(73), value), __LINE__);
    for (const double value : {m_thickness, m_tx, m_ty, m_txy, m_td})
      areaCheck(filer->writeDouble(group(40), value), __LINE__);
    areaCheck(filer->writeDouble(group(41), m_cb), __LINE__);
    areaCheck(filer->writeDouble(group(41), m_cq), __LINE__);
    areaCheck(dxfOutBound(filer), __LINE__);
    areaCheck(m_chunkFiler.dxfOutFields(filer), __LINE__);
    areaCheck(filer->writeObjectId(group(330), m_extSurface), __LINE__);
    // Loads are filed under groups 74 and 331. The reader builds its list from the 331 ids alone
    // and passes over group 74.
    areaCheck(_writeElementLoads(filer, 74, 331), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CStructArea::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::tasvine::readKeepingVersion(reported, m_version, KRV_CStructElem::kRecordVersion,
                                          [&] { return readDxfRecord(filer); });
}

Acad::ErrorStatus KRV_CStructArea::readDxfRecord(AcDbDxfFiler* filer)
{
  using krv::tasvine::dxfTake;
  assertWriteEnabled();
  const Acad::ErrorStatus base = areaCheck(AcDbMText::dxfInFields(filer), __LINE__);
  // The base status is not returned at once: first the filer must stand at this class's own
  // marker, otherwise the sequence counts as broken.
  if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
  // The edge list is emptied first, so edges of an area that is read into do not stay beside those
  // of the record.
  m_edgeIdArr.setLogicalLength(0);
  double* const thicknesses[] = {&m_thickness, &m_tx, &m_ty, &m_txy, &m_td};
  double* const beddings[] = {&m_cb, &m_cq};
  Adesk::Int32* const numbers[] = {&m_nog, &m_nom, &m_nor, &m_itp};
  // Each counter is the index of the next field to fill for its repeated group: the third group 40
  // finds seen40 at 2 and goes to m_ty.
  std::size_t seen40 = 0, seen41 = 0, seen73 = 0;
  resbuf rb{};
  // Extended data ends the loop, as it does not belong to this record. After a failed base read no
  // group is taken at all.
  while (base == Acad::eOk && !filer->atEndOfObject() && !filer->atExtendedData() &&
         filer->readItem(&rb) == Acad::eOk) {
    Adesk::Int32 integer = 0;
    AcDbObjectId id;
    switch (rb.restype) {
    // Groups 40 and 41 after the five and the two the record holds are
    // ignored, as the record's form has it; a group of them written twice
    // among the first ones still takes the place of the one after it.
    case 40:
      // The counter moves on only when the value was taken, so a group that dxfTake refuses uses
      // up no field and shows up as missing in the count after the loop.
      if (seen40 < std::size(thicknesses) && dxfTake(rb, *thicknesses[seen40])) ++seen40;
      break;
    case 41:
      if (seen41 < std::size(beddings) && dxfTake(rb, *beddings[seen41])) ++seen41;
      break;
    case 70:
      if (!dxfTake(rb, integer)) break;
      // The version is only tested, not stored; afterRead sets m_version.
      if (!krv::tasvine::acceptVersion(integer, KRV_CStructElem::kRecordVersion)) return Acad::eMakeMeProxy;
      break;
    case 71:
    case 91: dxfTake(rb, m_number); break;
    case 72:
    case 92: dxfTake(rb, m_ibc); break;
    case 73:
    case 93:
      // Groups 73 and 93 share one counter, so a large number keeps its place: with m_nom at 70000
      // the groups run 73, 93, 73, 73 and still fill the four fields in order. A fifth one is
      // refused, because it could not be told which of them is surplus.
      if (seen73 == std::size(numbers))
        return filer->setError(Acad::eDxfReadFailed, L"structural area: a group 73 after its four numbers");
      if (dxfTake(rb, *numbers[seen73])) ++seen73;
      break;
    case 310: m_chunkFiler.dxfInFields(&rb); break;
    case 330: dxfTake(rb, m_extSurface); break;
    case 331:
      // A null id names no load and is dropped.
      if (dxfTake(rb, id) && !id.isNull()) getElementLoadsRef().insert(id);
      break;
    case 340: dxfInBoundEdge(rb); break;
    default: break;
    }
  }
  // The writer files every one of the repeated groups: one left out would
  // leave its field with the value of the area read into.
  if (base == Acad::eOk && filer->filerStatus() == Acad::eOk &&
      (seen40 < std::size(thicknesses) || seen41 < std::size(beddings) || seen73 < std::size(numbers)))
    return filer->setError(Acad::eDxfReadFailed,
                           L"structural area: %d of its 5 groups 40, %d of its 2 groups 41, %d of its 4 groups 73",
                           static_cast<int>(seen40), static_cast<int>(seen41), static_cast<int>(seen73));
  afterRead();
  return filer->filerStatus();
}
