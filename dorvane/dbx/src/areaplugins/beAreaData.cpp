// The structural area's analysis data: defaults, accessors, its archive
// record and its colour before drawing.
#include "beAreaData.h"

#include "areaplugins/areaColouring.h"
#include "areaplugins/pluginRecordChecks.h"

#include "SmartAssert.h"
#include "krvserialization.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace krv {
namespace be {

namespace {

// Runs when the module's globals are initialised and registers createPlugin under the id. The text
// must stay equal to the one in static_pluginId().
const krv::elem::PluginCreatorRegistration registration("krv.se.area.data", &BEPlugin_StructuralAreaData::createPlugin);

constexpr unsigned int kColourSwitch = 118;
constexpr unsigned int kDisplayColour = 103;

// The flags are a bit set: a value of 5 means plate and rotational but not frame. The byte goes
// into the archive as it is, so changing a bit here would change the meaning of saved areas.
constexpr unsigned char kPlateBit = 0x1;
constexpr unsigned char kFrameBit = 0x2;
constexpr unsigned char kRotationalBit = 0x4;

// The caller passes its own file and line so that the report names the accessor. The number is a
// pointer because only setMaterial() has one; getMaterial() passes null and the value is left out.
void reportMaterialId(unsigned int id, const char* file, int line, const unsigned int* no)
{
  auto report = ::krv::smartassert::createSmartAssert("id < MATID_LAST");
  report.setFileContext(file, line)
      .printValue(id, std::string("id"))
      .printValue(static_cast<unsigned int>(BEPlugin_StructuralAreaData::MATID_LAST), std::string("MATID_LAST"));
  if (no)
    report.printValue(*no, std::string("no"));
  report.debug("out of bounds");
}

}  // namespace

BEPlugin_StructuralAreaData::BEPlugin_StructuralAreaData() = default;
BEPlugin_StructuralAreaData::~BEPlugin_StructuralAreaData() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_StructuralAreaData::createPlugin()
{
  return boost::make_shared<BEPlugin_StructuralAreaData>();
}

const std::string& BEPlugin_StructuralAreaData::static_pluginId()
{
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::string id("krv.se.area.data");
  return id;
}

const std::string& BEPlugin_StructuralAreaData::pluginId() const
{
  return static_pluginId();
}

double BEPlugin_StructuralAreaData::getThickness() const
{
  assertReadEnabled();
  return m_thickness;
}

void BEPlugin_StructuralAreaData::setThickness(double thickness)
{
  assertWriteEnabled();
  m_thickness = thickness;
}

BEPlugin_StructuralAreaData::Excentricity BEPlugin_StructuralAreaData::getExcentricity() const
{
  assertReadEnabled();
  return m_excentricity;
}

void BEPlugin_StructuralAreaData::setExcentricity(Excentricity alignment)
{
  assertWriteEnabled();
  m_excentricity = alignment;
}

unsigned char BEPlugin_StructuralAreaData::getStiffnessFlags() const
{
  assertReadEnabled();
  return m_stiffnessFlags;
}

void BEPlugin_StructuralAreaData::setStiffnessFlags(unsigned char flags)
{
  assertWriteEnabled();
  m_stiffnessFlags = flags;
}

bool BEPlugin_StructuralAreaData::isPlateElement() const
{
  return (getStiffnessFlags() & kPlateBit) != 0;
}

bool BEPlugin_StructuralAreaData::isFrameElement() const
{
  return (getStiffnessFlags() & kFrameBit) != 0;
}

bool BEPlugin_StructuralAreaData::isRotationalElement() const
{
  return (getStiffnessFlags() & kRotationalBit) != 0;
}

void BEPlugin_StructuralAreaData::setStiffnessBit(unsigned char bit, bool on)
{
  // The operators work on int, hence the casts back to a byte. Clearing 0x2 in 0x7 leaves 0x5; the
  // other bits stay as they are.
  if (on)
    m_stiffnessFlags = static_cast<unsigned char>(m_stiffnessFlags | bit);
  else
    m_stiffnessFlags = static_cast<unsigned char>(m_stiffnessFlags & ~bit);
}

void BEPlugin_StructuralAreaData::setPlateElement(bool on)
{
  setStiffnessBit(kPlateBit, on);
}

void BEPlugin_StructuralAreaData::setFrameElement(bool on)
{
  setStiffnessBit(kFrameBit, on);
}

void BEPlugin_StructuralAreaData::setRotationalElement(bool on)
{
  setStiffnessBit(kRotationalBit, on);
}

const BEPlugin_StructuralAreaData::OrthotropicElement& BEPlugin_StructuralAreaData::getOrthotropicElement() const
{
  assertReadEnabled();
  return m_orthotropic;
}

void BEPlugin_StructuralAreaData::setOrthotropicElement(const OrthotropicElement& element)
{
  assertWriteEnabled();
  m_orthotropic = element;
}

unsigned int BEPlugin_StructuralAreaData::getMaterial(MaterialId id) const
{
  assertReadEnabled();
  // Ids from MATID_LAST up are reported and give 0 instead of being used as an index;
  // setMaterial() likewise reports them and stores nothing.
  if (id >= MATID_LAST) {
    reportMaterialId(id, __FILE__, __LINE__, nullptr);
    return 0;
  }
  return m_materials[id];
}

void BEPlugin_StructuralAreaData::setMaterial(MaterialId id, unsigned int no)
{
  assertWriteEnabled();
  if (id >= MATID_LAST) {
    reportMaterialId(id, __FILE__, __LINE__, &no);
    return;
  }
  m_materials[id] = no;
}

unsigned int BEPlugin_StructuralAreaData::getBoundaryConditions() const
{
  assertReadEnabled();
  return m_boundaryConditions;
}

void BEPlugin_StructuralAreaData::setBoundaryConditions(unsigned int conditions)
{
  assertWriteEnabled();
  m_boundaryConditions = conditions;
}

const krv::BeddingValue& BEPlugin_StructuralAreaData::getVerticalBedding() const
{
  assertReadEnabled();
  // Index 0 is the vertical and index 1 the tangential bedding. The archive stores them in this
  // order, so swapping them would swap the values of saved areas.
  return m_beddings[0];
}

const krv::BeddingValue& BEPlugin_StructuralAreaData::getTangentialBedding() const
{
  assertReadEnabled();
  return m_beddings[1];
}

void BEPlugin_StructuralAreaData::storeBedding(std::size_t index, const krv::BeddingValue& val)
{
  assertWriteEnabled();
  // Written so that a value that is not a number is reported too.
  if (!(val.value >= 0.0))
    ::krv::smartassert::createSmartAssert("val.value >= 0.0")
        .setFileContext(__FILE__, __LINE__)
        .printValue(val.value, std::string("val.value"));
  m_beddings[index].mode = val.mode;
  // A negative value is stored without its sign: -3.5 is reported and kept as 3.5. A value that is
  // not a number stays so.
  m_beddings[index].value = std::fabs(val.value);
}

void BEPlugin_StructuralAreaData::setVerticalBedding(const krv::BeddingValue& val)
{
  storeBedding(0, val);
}

void BEPlugin_StructuralAreaData::setTangentialBedding(const krv::BeddingValue& val)
{
  storeBedding(1, val);
}

bool BEPlugin_StructuralAreaData::isRegularMeshEnabled() const
{
  assertReadEnabled();
  return m_regularMesh;
}

void BEPlugin_StructuralAreaData::setRegularMeshEnabled(bool on)
{
  assertWriteEnabled();
  m_regularMesh = on;
}

void BEPlugin_StructuralAreaData::onPreWorldDraw(const AcDbEntity& entity, AcGiWorldDraw& draw)
{
  colourAreaBeforeDraw(entity, draw, kColourSwitch, kDisplayColour);
}

// onLoad() must read these fields in the same order and with the same types. A new field needs a
// higher kVersion and a version test there.
bool BEPlugin_StructuralAreaData::onSave(krv::serialization::IOutArchive& ar) const
{
  ar & kVersion & m_thickness & static_cast<unsigned char>(m_excentricity) & m_stiffnessFlags;
  ar & m_orthotropic.enabled & m_orthotropic.tx & m_orthotropic.txy & m_orthotropic.ty & m_orthotropic.td;
  ar & static_cast<unsigned int>(m_orthotropic.tx_cross_section)
     & static_cast<unsigned int>(m_orthotropic.ty_cross_section);
  ar & m_materials[MATID_AREA] & m_materials[MATID_REINFORCEMENT] & m_boundaryConditions & m_regularMesh;
  // The count is stored in front so that the reader knows how many pairs of mode and value follow.
  ar & static_cast<unsigned int>(m_beddings.size());
  for (const krv::BeddingValue& bedding : m_beddings)
    ar & static_cast<unsigned int>(bedding.mode) & std::fabs(bedding.value);
  ar & kMagic;
  return true;
}

// The unnamed argument is not used; the version comes from the record itself. Records before
// version 5 carry an extra number behind the thickness, and beddings appear from version 6 on.
bool BEPlugin_StructuralAreaData::onLoad(krv::serialization::IInArchive& ar, unsigned int)
{
  unsigned int version = 0;
  ar & version;
  checkPluginVersion(version, kVersion, __FILE__, __LINE__);
  ar & m_thickness;
  if (version < 5) {
    // The number has no member to go to; it is read only so that the alignment after it is found
    // in its place.
    unsigned int dropped = 0;
    ar & dropped;
  }
  unsigned char alignment = 0;
  // The alignment is stored as a byte, so it is read into one and cast to the enumeration
  // afterwards.
  ar & alignment & m_stiffnessFlags;
  m_excentricity = static_cast<Excentricity>(alignment);
  ar & m_orthotropic.enabled & m_orthotropic.tx & m_orthotropic.txy & m_orthotropic.ty & m_orthotropic.td;
  unsigned int crossSectionX = 0, crossSectionY = 0;
  ar & crossSectionX & crossSectionY;
  m_orthotropic.tx_cross_section = static_cast<int>(crossSectionX);
  m_orthotropic.ty_cross_section = static_cast<int>(crossSectionY);
  ar & m_materials[MATID_AREA] & m_materials[MATID_REINFORCEMENT] & m_boundaryConditions & m_regularMesh;
  // For an older record the beddings keep the values they had before loading.
  if (version >= 6) {
    unsigned int count = 0;
    ar & count;
    for (unsigned int i = 0; i < count; ++i) {
      // Only two beddings exist: a third one leaves with the range error.
      krv::BeddingValue& bedding = m_beddings.at(i);
      unsigned int mode = 0;
      double value = 0.0;
      ar & mode & value;
      bedding.mode = static_cast<int>(mode);
      // The sign is dropped here too, as in storeBedding() and onSave(), so loading brings in no
      // negative bedding value.
      bedding.value = std::fabs(value);
    }
  }
  unsigned int magic = 0;
  ar & magic;
  // The number closes the record, and the result of this check is what the caller of onLoad()
  // gets.
  return checkPluginMagic(magic, kMagic, __FILE__, __LINE__);
}

}  // namespace be
}  // namespace krv
