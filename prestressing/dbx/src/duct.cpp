// The duct plugin: its type, its axis and its tendons, and its record.
#include "krv_pt_duct.h"
#include "krv_pt_actions.h"
#include "pt_network.h"
#include "pt_record.h"
#include "pt_tree.h"
#include <boost/make_shared.hpp>

namespace krv {
namespace pt {

namespace {

// Keeps the duct's type in its property tree and finds its axis and tendons through the actions of
// the associativity network. Saving and loading run the base plugin's part first and then a record
// checked against these version and magic values.
const RecordChecks kDuctRecord = {Plugin_Duct_kVersion,
                                  Plugin_Duct_kMagic,
                                  "version <= Plugin_Duct_kVersion",
                                  "Plugin_Duct_kVersion",
                                  50,
                                  "magic == Plugin_Duct_kMagic",
                                  "Plugin_Duct_kMagic",
                                  58};

}  // namespace

// The pointer form of any_cast gives null for another content type instead of throwing, so a
// missing dependency and one that is not an object both end as a null id.
AcDbObjectId objectOf(const krv::assoc::DependencyPtr& dependency)
{
  if (!dependency)
    return AcDbObjectId();
  const AcDbObjectId* id = boost::any_cast<AcDbObjectId>(&dependency->m_dependentOn);
  return id ? *id : AcDbObjectId();
}

// Gives a null id when the network is invalid, no action carries the tag or the action reads
// nothing; with several reads only the first counts.
AcDbObjectId firstReadOfTaggedAction(krv::assoc::arx::AccessNetwork& network, const AcDbObjectId& id,
                                     const std::string& tag)
{
  if (!network.valid())
    return AcDbObjectId();
  const krv::assoc::ActionPtr action = network.find_tagged_action_to(id, tag);
  if (!action || action->read_dependencies().empty())
    return AcDbObjectId();
  return objectOf(action->read_dependencies().front());
}

Plugin_Duct::Plugin_Duct()
{
  // A new duct has the data node from the start, still empty.
  properties(AcDb::kForWrite).add_child("data", krv::elem::PropertyTree());
}

Plugin_Duct::~Plugin_Duct() = default;

const std::string& Plugin_Duct::pluginId() const
{
  return static_pluginId();
}

boost::shared_ptr<krv::elem::ElementBase::IPlugin> Plugin_Duct::createPlugin()
{
  return boost::make_shared<Plugin_Duct>();
}

const std::string& Plugin_Duct::static_pluginId()
{
  static const std::string id("pt.duct.1");
  return id;
}

PrestressingElementType Plugin_Duct::prestressingElementType() const
{
  assertReadEnabled();
  // The tree stores boost::any, so reading and writing both need the translator.
  return PrestressingElementType(properties().get<int>("pt_type", 0, xlate_any_to_T<int>()));
}

void Plugin_Duct::setPrestressingElementType(PrestressingElementType type)
{
  assertWriteEnabled();
  properties(AcDb::kForWrite).put("pt_type", static_cast<int>(type), xlate_any_to_T<int>());
}

AcDbObjectId Plugin_Duct::axisId(krv::assoc::arx::AccessNetwork& network) const
{
  assertReadEnabled();
  // A stored id wins even when it is null, and the network is then not asked. It must be held as
  // exactly AcDbSoftPointerId, as any_cast throws on another type.
  if (const auto stored = properties().get_child_optional("axis_id"))
    return boost::any_cast<AcDbSoftPointerId>(stored->data());
  if (!network.valid())
    return AcDbObjectId();
  return firstReadOfTaggedAction(network, owner()->acdb_id(), "pt/erase_duct");
}

std::set<AcDbObjectId> Plugin_Duct::findTendons(krv::assoc::arx::AccessNetwork& network) const
{
  assertReadEnabled();
  // A set, so a tendon written by several actions appears once.
  std::set<AcDbObjectId> tendons;
  if (!network.valid())
    return tendons;
  network.for_each_action_from(owner()->acdb_id(), [&tendons](krv::assoc::ActionPtr action) {
    if (!action || action->isA() != Action_TendonRelativeToDuct::desc())
      return true;
    // One written tendon per action is expected. Another number raises an assertion but does not
    // end the search: 0 adds nothing, and 2 adds the first.
    const std::size_t num_tendons = action->write_dependencies().size();
    if (num_tendons != 1)
      krv::smartassert::createSmartAssert("num_tendons == 1")
          .setFileContext(kAssertFile, 91)
          .printValue(num_tendons, "num_tendons");
    if (num_tendons >= 1)
      tendons.insert(objectOf(action->write_dependencies().front()));
    return true;
  });
  return tendons;
}

void Plugin_Duct::onPreWorldDraw(const AcDbEntity&, AcGiWorldDraw&) {}

void Plugin_Duct::onWorldDraw(krv::AcadWorldDraw&, krv::System&) {}

bool Plugin_Duct::onSave(krv::serialization::IOutArchive& ar) const
{
  // A failure in the base part skips the record; onLoad reads in this same order.
  return IPlugin::onSave(ar) && saveRecord(ar, kDuctRecord);
}

bool Plugin_Duct::onSave(krv::KeyValueStorage&) const
{
  // The key-value form is not supported and reports failure both ways.
  return false;
}

bool Plugin_Duct::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  return IPlugin::onLoad(ar, version) && loadRecord(ar, kDuctRecord);
}

bool Plugin_Duct::onLoad(const krv::KeyValueStorage&)
{
  return false;
}

}  // namespace pt
}  // namespace krv
