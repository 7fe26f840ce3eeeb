// The beam element's DWG record in every version.
#include "KRV_CBeam.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"

#include "filer/dwgfiler.h"
#include "krv_versionrule.h"

namespace {

constexpr const char* kSrc = "krv_cbeam";

void fileCheck(Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrc, line);
}

bool s_dwgInReported = false;
bool s_dwgOutReported = false;

// Stations one by one, so that a count the record does not hold sizes
// nothing: reading stops at the first station the filer cannot deliver.
template <class Count>
void readSections(AcDbDwgFiler* filer, Count count, KRV_CBeam::Sections& sections)
{
  // Count is signed for version 1 records and unsigned for later ones; a negative signed count
  // reads no station at all.
  for (Count i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    KRV_CBeamSection section;
    section.dwgInFields(filer);
    // The status is asked again after the read, so a station that was only partly delivered is not
    // added.
    if (filer->filerStatus() == Acad::eOk) sections.push_back(section);
  }
}

}  // namespace

// The order of these writes is the file format, and readDwg must take the values in the same
// order. A change of layout needs a higher kVersion and a matching branch in readDwg, or existing
// drawings would be read out of step.
Acad::ErrorStatus KRV_CBeam::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(s_dwgOutReported, Acad::eNotApplicable, [&] {
    assertReadEnabled();
    fileCheck(AcDbEntity::dwgOutFields(filer), __LINE__);
    // The version goes out before the line element's part, because the reader needs it to decide
    // whether such a part follows at all.
    fileCheck(filer->writeUInt16(kVersion), __LINE__);
    fileCheck(linearDwgOut(filer), __LINE__);
    fileCheck(filer->writeInt16(m_beddingProfileIndex), __LINE__);
    fileCheck(filer->writeInt16(m_numberStructEdge), __LINE__);
    fileCheck(filer->writeInt32(m_startHinge), __LINE__);
    fileCheck(filer->writeInt32(m_endHinge), __LINE__);
    fileCheck(filer->writeUInt32(m_startCrossSection), __LINE__);
    fileCheck(filer->writeUInt32(m_endCrossSection), __LINE__);
    // The mode takes one byte in the record, so its values have to stay within 0 to 255.
    fileCheck(filer->writeUInt8(static_cast<Adesk::UInt8>(m_axisMode & 0xff)), __LINE__);
    fileCheck(filer->writeInt32(m_showSections), __LINE__);
    fileCheck(filer->writeBool(m_autoGenerateSections), __LINE__);
    fileCheck(filer->writeUInt16(m_autoSectionCount), __LINE__);
    // The number of stations precedes them, since readSections has no other mark for their end.
    fileCheck(filer->writeUInt32(static_cast<Adesk::UInt32>(m_sections.size())), __LINE__);
    for (const KRV_CBeamSection& section : m_sections) fileCheck(section.dwgOutFields(filer), __LINE__);
    fileCheck(m_reservedChunk.dwgOutFields(filer), __LINE__);
    fileCheck(filer->writeInt32(kMagic), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CBeam::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(s_dwgInReported, Acad::eNotApplicable, [&] { return readDwg(filer); });
}

// Reads by the version found in the record. Version 1 has a layout of its own without a line
// element part, version 2 brings that part, version 3 adds automatic sections and the stations,
// version 4 adds m_showSections. Fields a record does not hold keep their present value, so a
// version 3 record leaves m_showSections alone.
Acad::ErrorStatus KRV_CBeam::readDwg(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  fileCheck(AcDbEntity::dwgInFields(filer), __LINE__);
  Adesk::UInt16 version = 0;
  fileCheck(filer->readUInt16(&version), __LINE__);
  // Leaving here, before any beam field is touched, lets the host keep the newer record as a proxy
  // instead of having it read with the wrong layout.
  if (krv::isNewerVersion(version, kVersion)) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kVersion, L"KRVQUILMAR.ARX");
  if (version >= 2) {
    const Acad::ErrorStatus es = linearDwgIn(filer);
    fileCheck(es, __LINE__);
    // The line element's part carries its own verdict. It has to be passed on as it is, because
    // the host acts on this very code.
    if (es == Acad::eMakeMeProxy) return es;
  }
  // The record replaces the stations, once a newer line-element part can
  // no longer refuse it.
  clearSections();
  if (version == 1) {
    readDwgVersion1(filer);
  } else if (version >= 2) {
    fileCheck(filer->readInt16(&m_beddingProfileIndex), __LINE__);
    fileCheck(filer->readInt16(&m_numberStructEdge), __LINE__);
    fileCheck(filer->readInt32(&m_startHinge), __LINE__);
    fileCheck(filer->readInt32(&m_endHinge), __LINE__);
    fileCheck(filer->readUInt32(&m_startCrossSection), __LINE__);
    fileCheck(filer->readUInt32(&m_endCrossSection), __LINE__);
    // Starts from the present mode, so that the cast below gives the same mode back when the read
    // delivers nothing.
    Adesk::UInt8 axisMode = static_cast<Adesk::UInt8>(m_axisMode & 0xff);
    fileCheck(filer->readUInt8(&axisMode), __LINE__);
    m_axisMode = static_cast<AxisMode>(axisMode);
    // This value lies between the axis mode and the automatic section settings, although it came
    // in a later version than they did. Hence version 4 is tested ahead of version 3.
    if (version >= 4) fileCheck(filer->readInt32(&m_showSections), __LINE__);
    if (version >= 3) {
      fileCheck(filer->readBool(&m_autoGenerateSections), __LINE__);
      fileCheck(filer->readUInt16(&m_autoSectionCount), __LINE__);
      Adesk::UInt32 count = 0;
      fileCheck(filer->readUInt32(&count), __LINE__);
      readSections(filer, count, m_sections);
    }
  }
  fileCheck(m_reservedChunk.dwgInFields(filer), __LINE__);
  Adesk::Int32 magic = 0;
  fileCheck(filer->readInt32(&magic), __LINE__);
  return filer->filerStatus();
}

// Version 1 stores number, group, nodes, stations and loads directly in the beam's record. They
// are read in that order with the bedding code after the group, and what the later versions store
// separately is derived at the end.
Acad::ErrorStatus KRV_CBeam::readDwgVersion1(AcDbDwgFiler* filer)
{
  Adesk::Int32 number = 0;
  fileCheck(filer->readInt32(&number), __LINE__);
  fileCheck(filer->readInt16(&m_groupNumber), __LINE__);
  Adesk::Int16 beddingAndAxis = 0;
  fileCheck(filer->readInt16(&beddingAndAxis), __LINE__);
  AcDbHardPointerId startNode;
  AcDbHardPointerId endNode;
  fileCheck(filer->readHardPointerId(&startNode), __LINE__);
  fileCheck(filer->readHardPointerId(&endNode), __LINE__);
  // Both node ids are read into locals first and handed over together, so the element does not
  // take one end without the other.
  takeFiledNodes(startNode, endNode, filer->filerType());
  takeFiledNumber(static_cast<Adesk::UInt32>(number), false);
  fileCheck(filer->readInt16(&m_numberStructEdge), __LINE__);
  Adesk::Int16 count = 0;
  fileCheck(filer->readInt16(&count), __LINE__);
  readSections(filer, count, m_sections);
  Adesk::Int16 loads = 0;
  fileCheck(filer->readInt16(&loads), __LINE__);
  // The loads of the record replace those the element held; without clearing, a second read into
  // the same object would append to them.
  getElementLoadsRef().clear();
  // Stops at the first id the filer cannot deliver. Null ids are passed over, so the element may
  // end up with fewer loads than the count says.
  for (Adesk::Int16 i = 0; i < loads && filer->filerStatus() == Acad::eOk; ++i) {
    AcDbHardPointerId load;
    fileCheck(filer->readHardPointerId(&load), __LINE__);
    if (filer->filerStatus() == Acad::eOk && !load.isNull()) addElementLoad(load);
  }
  takeElementLoads();
  // Has to come after the stations are read, because the end hinges and cross sections are taken
  // from them.
  completeVersion1(beddingAndAxis);
  return filer->filerStatus();
}

// Fills the fields version 1 has no place for from its stations and from the one code that
// combines bedding and axis.
void KRV_CBeam::completeVersion1(Adesk::Int16 beddingAndAxis)
{
  // Automatic generation is switched off, which marks the stations just read as given ones.
  m_autoGenerateSections = false;
  m_autoSectionCount = 0;
  // The first station supplies the start values. With no station the hinges and cross sections
  // keep what they held.
  if (!m_sections.empty()) {
    m_startHinge = m_sections.front().itp2();
    m_startCrossSection = static_cast<Adesk::UInt32>(m_sections.front().profileIndex());
  }
  // A single station describes the start only; the end values are taken from the last one when
  // there are at least two.
  if (m_sections.size() >= 2) {
    m_endHinge = m_sections.back().itp2();
    m_endCrossSection = static_cast<Adesk::UInt32>(m_sections.back().profileIndex());
  }
  // A positive code is the bedding profile of a pile, a negative one marks
  // an eccentric axis without bedding.
  m_axisMode = beddingAndAxis < 0 ? kExcentric : beddingAndAxis == 0 ? kCentred : kPile;
  m_beddingProfileIndex = beddingAndAxis > 0 ? beddingAndAxis : 0;
}
