// The beam element's values, its stations and its DWG record.
#include "KRV_CBeam.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "system.h"
#include "usesystem.h"
#include "visualization_settings.h"

#include "filer/dwgfiler.h"

#include <cmath>

// Ties the class to its parent and to the DXF name KRV_CBEAM. The rxInit called at module start
// registers it; the proxy flags 0 allow no edits on a proxy of it.
ACRX_DXF_DEFINE_MEMBERS(KRV_CBeam, KRV_CQuilmarLinear, 31, 81, 0, KRV_CBEAM, KRV_OE_LOADER_201)

namespace {

constexpr const char* kSrc = "krv_cbeam";
// Stations report under a source name of their own, so a failed check tells them from the beam's
// fields.
constexpr const char* kSectionSrc = "krv_cbeamsection";

// The line comes from the caller, because __LINE__ used in here would give the same line for every
// check.
void fileCheck(Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrc, line);
}

// At file level, so all beams share them: one for reading, one for writing.
bool s_dwgInReported = false;
bool s_dwgOutReported = false;

}  // namespace

Acad::ErrorStatus KRV_CBeamSection::dwgOutFields(AcDbDwgFiler* filer) const
{
  krv::base::statusCheck(filer->writeInt32(m_index), kSectionSrc, __LINE__);
  // Two values share one integer, the work law in the upper part: law 2 with m_itp2 3 is filed as
  // 2 * 65536 + 3 = 131075. The pair comes back unchanged for a law of 0 to 32767 and an m_itp2 of
  // 0 to 65535.
  krv::base::statusCheck(filer->writeInt32(m_springWorkLaw * 65536 + m_itp2), kSectionSrc, __LINE__);
  krv::base::statusCheck(filer->writeInt32(m_ityp), kSectionSrc, __LINE__);
  krv::base::statusCheck(filer->writeInt32(m_profileIndex), kSectionSrc, __LINE__);
  krv::base::statusCheck(filer->writeDouble(m_ratio), kSectionSrc, __LINE__);
  return Acad::eOk;
}

// Answers eOk whatever the filer met, so a caller has to ask the filer's status before it keeps
// the station, as the beam's reader does.
Acad::ErrorStatus KRV_CBeamSection::dwgInFields(AcDbDwgFiler* filer)
{
  Adesk::Int32 packed = 0;
  krv::base::statusCheck(filer->readInt32(&m_index), kSectionSrc, __LINE__);
  krv::base::statusCheck(filer->readInt32(&packed), kSectionSrc, __LINE__);
  krv::base::statusCheck(filer->readInt32(&m_ityp), kSectionSrc, __LINE__);
  krv::base::statusCheck(filer->readInt32(&m_profileIndex), kSectionSrc, __LINE__);
  krv::base::statusCheck(filer->readDouble(&m_ratio), kSectionSrc, __LINE__);
  // Undoes the packing: 131075 / 65536.0 is just over 2 and is cut to 2, and 131075 - 131072
  // leaves 3. Cutting goes towards zero, so a filed -1 gives law 0 and m_itp2 -1.
  m_springWorkLaw = static_cast<Adesk::Int32>(std::trunc(packed / 65536.0));
  m_itp2 = packed - m_springWorkLaw * 65536;
  return Acad::eOk;
}

KRV_CBeam::KRV_CBeam() = default;

KRV_CBeam::~KRV_CBeam() = default;

// Like the getters below, it needs the beam open for read and asserts this before it touches the
// member.
Adesk::Int16 KRV_CBeam::getBeddingProfileIndex() const
{
  assertReadEnabled();
  return m_beddingProfileIndex;
}

Adesk::Int16 KRV_CBeam::numberStructEdge() const
{
  assertReadEnabled();
  return m_numberStructEdge;
}

Adesk::Int32 KRV_CBeam::getStartHinge() const
{
  assertReadEnabled();
  return m_startHinge;
}

Adesk::Int32 KRV_CBeam::getEndHinge() const
{
  assertReadEnabled();
  return m_endHinge;
}

Adesk::UInt32 KRV_CBeam::getStartCrossSection() const
{
  assertReadEnabled();
  return m_startCrossSection;
}

Adesk::UInt32 KRV_CBeam::getEndCrossSection() const
{
  assertReadEnabled();
  return m_endCrossSection;
}

KRV_CBeam::AxisMode KRV_CBeam::getAxisMode() const
{
  assertReadEnabled();
  return m_axisMode;
}

bool KRV_CBeam::getAutoGenerateSections() const
{
  assertReadEnabled();
  return m_autoGenerateSections;
}

bool KRV_CBeam::showSections() const
{
  assertReadEnabled();
  // The flag is kept as a 32-bit integer, the form in which it is filed; a value other than 0
  // means shown.
  return m_showSections != 0;
}

// Hands out the beam's own list, not a copy. A later read of the beam empties and refills that
// list, so iterators into it must not be kept.
const KRV_CBeam::Sections& KRV_CBeam::getUserDefinedSections() const
{
  assertReadEnabled();
  return m_sections;
}

// The sequence of writes is the format: dwgInFields takes the fields back by position, so a change
// here needs a new version and a matching branch there.
Acad::ErrorStatus KRV_CBeam::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(s_dwgOutReported, Acad::eNotApplicable, [&] {
    assertReadEnabled();
    // The host's part is called directly, because the beam's version stands between it and the
    // part common to line elements.
    fileCheck(AcDbEntity::dwgOutFields(filer), __LINE__);
    fileCheck(filer->writeUInt16(kVersion), __LINE__);
    fileCheck(linearDwgOut(filer), __LINE__);
    fileCheck(filer->writeInt16(m_beddingProfileIndex), __LINE__);
    fileCheck(filer->writeInt16(m_numberStructEdge), __LINE__);
    fileCheck(filer->writeInt32(m_startHinge), __LINE__);
    fileCheck(filer->writeInt32(m_endHinge), __LINE__);
    fileCheck(filer->writeUInt32(m_startCrossSection), __LINE__);
    fileCheck(filer->writeUInt32(m_endCrossSection), __LINE__);
    // The axis mode has one byte in the record, so only values from 0 to 255 survive.
    fileCheck(filer->writeUInt8(static_cast<Adesk::UInt8>(m_axisMode & 0xff)), __LINE__);
    fileCheck(filer->writeInt32(m_showSections), __LINE__);
    fileCheck(filer->writeBool(m_autoGenerateSections), __LINE__);
    fileCheck(filer->writeUInt16(m_autoSectionCount), __LINE__);
    // The count goes before the stations, since the reader has no other sign of where they end.
    fileCheck(filer->writeUInt32(static_cast<Adesk::UInt32>(m_sections.size())), __LINE__);
    for (const KRV_CBeamSection& section : m_sections) fileCheck(section.dwgOutFields(filer), __LINE__);
    fileCheck(m_reservedChunk.dwgOutFields(filer), __LINE__);
    fileCheck(filer->writeInt32(kMagic), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CBeam::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(s_dwgInReported, Acad::eNotApplicable, [&] {
    assertWriteEnabled();
    fileCheck(AcDbEntity::dwgInFields(filer), __LINE__);
    Adesk::UInt16 version = 0;
    fileCheck(filer->readUInt16(&version), __LINE__);
    // Tested before the beam's own fields are read, as their layout in a newer record is unknown.
    if (version > kVersion) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(version, kVersion, L"KRVQUILMAR.ARX");
    // The oldest records hold another layout that no beam writes any more.
    if (version == 1) return Acad::eMakeMeProxy;
    if (version >= 2) {
      Acad::ErrorStatus es = linearDwgIn(filer);
      fileCheck(es, __LINE__);
      // If the common part asks for a proxy, the whole beam becomes one, and none of the fields
      // below are read.
      if (es == Acad::eMakeMeProxy) return es;
      fileCheck(filer->readInt16(&m_beddingProfileIndex), __LINE__);
      fileCheck(filer->readInt16(&m_numberStructEdge), __LINE__);
      fileCheck(filer->readInt32(&m_startHinge), __LINE__);
      fileCheck(filer->readInt32(&m_endHinge), __LINE__);
      fileCheck(filer->readUInt32(&m_startCrossSection), __LINE__);
      fileCheck(filer->readUInt32(&m_endCrossSection), __LINE__);
      // Read into a byte of the filed size and then converted, as the enum may have another size.
      Adesk::UInt8 axisMode = 0;
      fileCheck(filer->readUInt8(&axisMode), __LINE__);
      m_axisMode = static_cast<AxisMode>(axisMode);
      // The flag came with version 4 but is filed ahead of the version 3 fields, so the tests run
      // in this order. A version 2 record ends its own fields at the axis mode, version 3 adds the
      // stations and version 4 the flag as well; what a record lacks keeps its present value.
      if (version >= 4) fileCheck(filer->readInt32(&m_showSections), __LINE__);
      if (version >= 3) {
        fileCheck(filer->readBool(&m_autoGenerateSections), __LINE__);
        fileCheck(filer->readUInt16(&m_autoSectionCount), __LINE__);
        Adesk::UInt32 count = 0;
        fileCheck(filer->readUInt32(&count), __LINE__);
        // Taken one by one: the count sizes nothing before its stations are read.
        m_sections.clear();
        // A count larger than the record holds ends the loop at the first read that fails: with a
        // count of 1000 and data for 3, three stations are kept.
        for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
          KRV_CBeamSection section;
          section.dwgInFields(filer);
          // A station that was cut off is dropped, not stored half filled.
          if (filer->filerStatus() == Acad::eOk) m_sections.push_back(section);
        }
      }
    }
    fileCheck(m_reservedChunk.dwgInFields(filer), __LINE__);
    // The end marker is read to move past it; its value is not compared.
    Adesk::Int32 magic = 0;
    fileCheck(filer->readInt32(&magic), __LINE__);
    return filer->filerStatus();
  });
}

KRV_CBeamARX* KRV_CBeam::ms_pProtocolExtension = nullptr;

KRV_CQuilmarLinearARX* KRV_CBeam::getProtocolExtension() const
{
  return ms_pProtocolExtension;
}

KRV_CBeamARX* KRV_CBeam::getProtExt()
{
  return ms_pProtocolExtension;
}

void KRV_CBeam::setProtExt(KRV_CBeamARX* extension)
{
  ms_pProtocolExtension = extension;
}

bool KRV_CBeam::getVis_text_on() const
{
  krv::UseSystem system(this);
  if (system) return system->visSettings().isOn(43);
  krv::base::raiseAssert("system", kSrc, __LINE__);
  return true;
}

krv::ColourRGBA KRV_CBeam::getVis_text_color() const
{
  krv::UseSystem system(this);
  if (system) return system->visSettings().getColour(52);
  krv::base::raiseAssert("system", kSrc, __LINE__);
  return krv::Colours::Yellow;
}
