// The opening mark of a structural area: its small record and its colour.
#include "beAreaMarks.h"

#include "areaplugins/areaColouring.h"
#include "areaplugins/pluginRecordChecks.h"

#include "krvserialization.h"

#include <boost/make_shared.hpp>

namespace krv {
namespace be {

namespace {

const krv::elem::PluginCreatorRegistration registration("krv.se.opening.data",
                                                        &BEPlugin_StructuralOpeningData::createPlugin);

constexpr unsigned int kOpeningColourSwitch = 119;
constexpr unsigned int kOpeningDisplayColour = 104;

}  // namespace

BEPlugin_StructuralOpeningData::~BEPlugin_StructuralOpeningData() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_StructuralOpeningData::createPlugin()
{
  return boost::make_shared<BEPlugin_StructuralOpeningData>();
}

const std::string& BEPlugin_StructuralOpeningData::static_pluginId()
{
  static const std::string id("krv.se.opening.data");
  return id;
}

const std::string& BEPlugin_StructuralOpeningData::pluginId() const
{
  return static_pluginId();
}

void BEPlugin_StructuralOpeningData::onPreWorldDraw(const AcDbEntity& entity, AcGiWorldDraw& draw)
{
  colourAreaBeforeDraw(entity, draw, kOpeningColourSwitch, kOpeningDisplayColour);
}

bool BEPlugin_StructuralOpeningData::onSave(krv::serialization::IOutArchive& ar) const
{
  ar & kVersion & kMagic;
  return true;
}

bool BEPlugin_StructuralOpeningData::onLoad(krv::serialization::IInArchive& ar, unsigned int)
{
  unsigned int version = 0;
  ar & version;
  checkPluginVersion(version, kVersion, __FILE__, __LINE__);
  unsigned int magic = 0;
  ar & magic;
  return checkPluginMagic(magic, kMagic, __FILE__, __LINE__);
}

}  // namespace be
}  // namespace krv
