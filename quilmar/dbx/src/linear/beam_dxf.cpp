// The beam element's DXF record. DXF carries the stations, the generation
// settings and the show-sections flag; bedding, structural edge, hinge
// codes, cross sections and axis mode keep their values.
#include "KRV_CBeam.h"

#include "fe/record_head.h"
#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "krvdxfitems.h"

#include "filer/dxffiler.h"

namespace {

constexpr const char* kSrc = "krv_cbeam";
// The reader finds the beam's data by the marker the writer files, so both use this one constant.
constexpr const wchar_t* kSubclass = L"KRV_CBEAM";

void fileCheck(Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrc, line);
}

// Separate from the flags of the DWG record, and shared by all beams.
bool s_dxfInReported = false;
bool s_dxfOutReported = false;

}  // namespace

Acad::ErrorStatus KRV_CBeam::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(s_dxfOutReported, [&] {
    assertReadEnabled();
    fileCheck(AcDbEntity::dxfOutFields(filer), __LINE__);
    fileCheck(filer->writeItem(AcDb::kDxfSubclass, kSubclass), __LINE__);
    fileCheck(filer->writeInt32(AcDb::kDxfInt32, kVersion), __LINE__);
    fileCheck(linearDxfOut(filer), __LINE__);
    // The flag goes ahead of the generation settings, the order in which readDxf asks for them.
    fileCheck(filer->writeInt32(AcDb::kDxfInt32, m_showSections), __LINE__);
    fileCheck(filer->writeBool(AcDb::kDxfBool, m_autoGenerateSections), __LINE__);
    fileCheck(filer->writeUInt16(AcDb::kDxfInt16, m_autoSectionCount), __LINE__);
    // The number of stations must be filed just before them, as the reader takes it to know how
    // many follow.
    fileCheck(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_sections.size())), __LINE__);
    for (const KRV_CBeamSection& section : m_sections) fileCheck(section.dxfOutFields(filer), __LINE__);
    fileCheck(m_reservedChunk.dxfOutFields(filer), __LINE__);
    fileCheck(filer->writeInt32(AcDb::kDxfInt32, kMagic), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CBeam::dxfInFields(AcDbDxfFiler* filer)
{
  // The work is in readDxf, so its early returns still pass through the guard.
  return krv::base::guardCritical(s_dxfInReported, [&] { return readDxf(filer); });
}

Acad::ErrorStatus KRV_CBeam::readDxf(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  const Acad::ErrorStatus entity = AcDbEntity::dxfInFields(filer);
  // Passed on before the check, because a proxy is a regular answer here and not a failed read.
  if (entity == Acad::eMakeMeProxy) return entity;
  fileCheck(entity, __LINE__);
  if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
  krv::base::DxfItemReader read(filer, kSrc);
  Adesk::Int32 version = 0;
  const Acad::ErrorStatus head = krv::fe::readDxfVersion(read, static_cast<Adesk::Int32>(kVersion), version);
  if (head != Acad::eOk) return head;
  // Version 1 has no common part in this form; readDxfVersion1 takes those values itself.
  if (version >= 2) {
    const Acad::ErrorStatus es = linearDxfIn(filer);
    fileCheck(es, __LINE__);
    if (es == Acad::eMakeMeProxy) return es;
  }
  // readDxfSections only appends, so a beam that already has stations would otherwise keep them
  // beside the new ones. A version 2 record files none and leaves the list empty.
  clearSections();
  if (version < 2) {
    readDxfVersion1(filer);
  } else {
    // A version 3 record starts with the generation settings, so asking it for this flag would
    // take the wrong item.
    if (version >= 4) read.int32(m_showSections, AcDb::kDxfInt32, __LINE__);
    if (version >= 3) {
      read.boolean(m_autoGenerateSections, AcDb::kDxfBool, __LINE__);
      read.uint16(m_autoSectionCount, AcDb::kDxfInt16, __LINE__);
      // The unsigned count is widened to 64 bits, so a value above 2147483647 stays positive and
      // is not refused as negative.
      readDxfSections(filer, read.uint32(AcDb::kDxfInt32, __LINE__));
    }
  }
  krv::fe::readDxfChunk(read, m_reservedChunk, __LINE__);
  read.skip(AcDb::kDxfInt32, __LINE__);  // the end marker, not compared
  return filer->filerStatus();
}

// No writer is left to name the codes of the version-1 layout: its items
// are taken in order, each of its field's kind.
void KRV_CBeam::readDxfVersion1(AcDbDxfFiler* filer)
{
  // Items are told apart by position alone, so no read may be left out or moved, even where its
  // value is used only later.
  krv::base::DxfItemReader read(filer, kSrc);
  krv::base::DxfItemReader::Older older = read.older();
  const Adesk::UInt32 number = older.uint32(__LINE__);
  older.int16(m_groupNumber, __LINE__);
  // One filed value serves bedding and axis, so it is held back until completeVersion1 at the end.
  const Adesk::Int16 beddingAndAxis = older.int16(__LINE__);
  const AcDbObjectId startNode = older.id(__LINE__);
  const AcDbObjectId endNode = older.id(__LINE__);
  takeFiledNodes(startNode, endNode, filer->filerType());
  takeFiledNumber(number, true);
  older.int16(m_numberStructEdge, __LINE__);
  // The stations stand between the edge number and the load count, so they must be read here to
  // reach the loads. This count is signed and can be negative.
  readDxfSections(filer, older.int32(__LINE__));
  const Adesk::Int32 loads = older.int32(__LINE__);
  // Emptied first, since the loads below are added one at a time.
  getElementLoadsRef().clear();
  older.entries(loads, krv::base::EntryKind::Id, __LINE__, [&](Adesk::Int64) {
    const AcDbObjectId load = older.id(__LINE__);
    // A null id, or one from a read that failed, is not added as a load.
    if (!read.failed() && !load.isNull()) addElementLoad(load);
  });
  // Called once the list is complete, not for single loads.
  takeElementLoads();
  completeVersion1(beddingAndAxis);
}

// One by one until the record ends, so that a count the record does not
// hold sizes nothing.
void KRV_CBeam::readDxfSections(AcDbDxfFiler* filer, Adesk::Int64 count)
{
  // A count of -1 sets the filer's error and adds no station; readDxf hands that status on at its
  // end.
  if (count < 0) {
    filer->setError(Acad::eDxfReadFailed, L"a station count of %lld", static_cast<long long>(count));
    return;
  }
  // A section begins with its index.
  krv::base::DxfItemReader(filer, kSrc).entries(count, krv::base::kInt16OrTwin, __LINE__, [&](Adesk::Int64) {
    KRV_CBeamSection section;
    section.dxfInFields(filer);
    // Only a station read in full is kept, as in the DWG reader.
    if (filer->filerStatus() == Acad::eOk) m_sections.push_back(section);
  });
}
