// The graph-member plugin: the set of graphs an element is linked into and
// its record.
#include "Plugin_AssocGraphMember.h"

#include "KRV_AssocObjectReactor.h"
#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "krv_versionwarn.h"
#include "krvserialization.h"
#include "serarchives.h"

#include "db/dblinks.h"
#include "krv_versionrule.h"
#include <boost/make_shared.hpp>

namespace krv {

const unsigned int Plugin_AssocGraphMember::kVersion = 1;
const unsigned int Plugin_AssocGraphMember::kMagic = 0xaffe1132u;

Plugin_AssocGraphMember::Plugin_AssocGraphMember() = default;
Plugin_AssocGraphMember::~Plugin_AssocGraphMember() = default;

const std::string& Plugin_AssocGraphMember::static_pluginId()
{
  static const std::string id("krv.assoc_graph_member.1");
  return id;
}

const std::string& Plugin_AssocGraphMember::pluginId() const
{
  return static_pluginId();
}

boost::shared_ptr<elem::ElementBase::IPlugin> Plugin_AssocGraphMember::createPlugin()
{
  return boost::make_shared<Plugin_AssocGraphMember>();
}

void Plugin_AssocGraphMember::linkAssocGraph(const AcDbObjectId& graph)
{
  assertWriteEnabled();
  m_assocGraphs.insert(graph);
}

void Plugin_AssocGraphMember::onGetGrips(GripManager&) const
{
  assertReadEnabled();
}

// Erasing the owner opens a document scope on its drawing and closes it
// again; the graphs stay recorded for an un-erase.
void Plugin_AssocGraphMember::onErase(bool erasing)
{
  if (!erasing || !owner()) return;
  KRV_VUVTransactionManager tm(owner()->acdb_id().database(), false);
}

bool Plugin_AssocGraphMember::onSave(serialization::IOutArchive& ar) const
{
  ar & kVersion;
  if (!IPlugin::onSave(ar)) return false;
  ar & static_cast<unsigned int>(m_assocGraphs.size());
  for (const AcDbObjectId& graph : m_assocGraphs) ar & AcDbSoftPointerId(graph);
  ar & kMagic;
  return true;
}

bool Plugin_AssocGraphMember::onLoad(serialization::IInArchive& ar, unsigned int version)
{
  unsigned int recordVersion = 0;
  ar & recordVersion;
  krv_warnOnNewVersion(static_cast<int>(recordVersion), static_cast<int>(kVersion), L"KRV_VURN");
  if (krv::isNewerVersion(recordVersion, kVersion)) return false;
  if (!IPlugin::onLoad(ar, version)) return false;
  m_assocGraphs.clear();
  unsigned int count = 0;
  ar & count;
  // Each id travels beside the bytes; a count the record cannot hold, or
  // one that leaves no room for the marker, fails the record.
  if (const auto* binary = dynamic_cast<const serialization::BinaryInArchive*>(&ar)) {
    if (count > binary->softPointers_.size() || binary->remaining() < sizeof(unsigned int)) {
      smartassert::createSmartAssert("count <= softPointers")
          .setFileContext("base/src/vurn/dbx/src/plugins/assoc_graph_member", __LINE__)
          .printValue(count, "count")
          .debug("filer error");
      return false;
    }
  }
  for (unsigned int i = 0; i < count; ++i) {
    AcDbSoftPointerId graph;
    ar & graph;
    m_assocGraphs.insert(graph);
  }
  // Each graph is the object a drawing keeps its associativity graph in:
  // an id naming anything else leaves the set once the drawing is read.
  plat::takeLinks(ar.holder(), m_assocGraphs, KRV_AssocObjectReactor::desc());
  unsigned int magic = 0;
  ar & magic;
  if (magic != kMagic) {
    const unsigned int expected = kMagic;
    smartassert::createSmartAssert("magic == kMagic")
        .setFileContext("base/src/vurn/dbx/src/plugins/assoc_graph_member", __LINE__)
        .printValue(magic, "magic")
        .printValue(expected, "kMagic")
        .debug("filer error");
    return false;
  }
  return true;
}

}  // namespace krv
