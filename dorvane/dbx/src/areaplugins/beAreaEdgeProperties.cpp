// The structural curves connected to an area's edges: their record and
// their update when the area changes.
#include "beAreaEdges.h"
#include "beCurve.h"

#include "areaplugins/pluginRecordChecks.h"

#include "KRV_VUVTransactionManager.h"
#include "krvserialization.h"

#include "db/dbhostapp.h"

#include <boost/make_shared.hpp>

namespace krv {
namespace be {

namespace {

const krv::elem::PluginCreatorRegistration registration("krv.se.area.edgeprops.1",
                                                        &BEPlugin_AreaEdgeProperties::createPlugin);

// The change kinds after which the connected curves follow the area.
constexpr unsigned int kGeometryChanges = 0x1 | 0x2;

}  // namespace

BEPlugin_AreaEdgeProperties::BEPlugin_AreaEdgeProperties() : Plugin_ConnectedElements(kOwning) {}
BEPlugin_AreaEdgeProperties::~BEPlugin_AreaEdgeProperties() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_AreaEdgeProperties::createPlugin()
{
  return boost::make_shared<BEPlugin_AreaEdgeProperties>();
}

const std::string& BEPlugin_AreaEdgeProperties::static_pluginId()
{
  static const std::string id("krv.se.area.edgeprops.1");
  return id;
}

const std::string& BEPlugin_AreaEdgeProperties::pluginId() const
{
  return static_pluginId();
}

bool BEPlugin_AreaEdgeProperties::onSave(krv::serialization::IOutArchive& ar) const
{
  ar & kVersion;
  if (!Plugin_ConnectedElements::onSave(ar))
    return false;
  ar & kMagic;
  return true;
}

bool BEPlugin_AreaEdgeProperties::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  unsigned int recordVersion = 0;
  ar & recordVersion;
  checkPluginVersion(recordVersion, kVersion, __FILE__, __LINE__);
  if (!Plugin_ConnectedElements::onLoad(ar, version))
    return false;
  unsigned int magic = 0;
  ar & magic;
  return checkPluginMagic(magic, kMagic, __FILE__, __LINE__);
}

void BEPlugin_AreaEdgeProperties::onOwnerChanged(krv::elem::ElementBase&, unsigned int flags)
{
  if ((flags & kGeometryChanges) == 0)
    return;
  assertWriteEnabled();
  KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase());
  // Every connected entity is opened for write, erased ones too; the
  // structural lines among them are cut from the contour again.
  for (const AcDbObjectId& id : *this) {
    AcDbObject* object = nullptr;
    tm.getObject(object, id, AcDb::kForWrite, true, false);
    if (KRV_BECurve* line = KRV_BECurve::cast(object))
      line->updateGeometry();
  }
}

const AcRxClass* BEPlugin_AreaEdgeProperties::connectedClass() const
{
  return KRV_BECurve::desc();
}

}  // namespace be
}  // namespace krv
