// The graph-member plugin: the graphs kept once each, its record, older,
// newer and damaged records, and the point that carries it.
#include "VurnTestSupport.h"

#include "Plugin_AssocGraphMember.h"

#include "bePoint.h"
#include "serarchives.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

using krv::Plugin_AssocGraphMember;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;

// Checks the graph-member plugin by the records it writes and reads rather than by looking into
// its members. One helper saves a plugin and takes its record apart into a Record; the other
// builds a record by hand, with a chosen version, count and marker, and loads it. The tests link
// or load graphs and then compare what a fresh save contains. Both helpers must carry the soft
// pointers over beside the bytes, since the archive keeps them apart.
struct Record {
  unsigned int version = 0;
  std::vector<AcDbObjectId> graphs;
  unsigned int marker = 0;
};

// The plugin's record inside its frame, read back.
Record savedRecord(const Plugin_AssocGraphMember& plugin)
{
  BinaryOutArchive out;
  EXPECT_TRUE(plugin.save(out));
  BinaryInArchive in(out.data(), out.marker());
  in.softPointers_ = out.softPointers();
  Record r;
  unsigned int frame = 0, count = 0, frameMarker = 0;
  in & frame & r.version & count;
  for (unsigned int i = 0; i < count; ++i) {
    AcDbSoftPointerId id;
    in & id;
    r.graphs.push_back(id);
  }
  in & r.marker & frameMarker;
  EXPECT_EQ(frameMarker, Plugin_AssocGraphMember::IPlugin::kMagic);
  // Nothing may be left over, or the plugin has written fields this helper does not know.
  EXPECT_EQ(in.remaining(), 0u);
  return r;
}

// Loads a record of the given version listing `count` and the given ids.
bool loadRecord(Plugin_AssocGraphMember& plugin, unsigned int version, unsigned int count,
                const std::vector<AcDbObjectId>& ids, unsigned int marker = 0xaffe1132u)
{
  BinaryOutArchive out;
  out & 1u & version & count;
  for (const AcDbObjectId& id : ids) out & AcDbSoftPointerId(id);
  // The plugin's own marker comes before the frame's, as the plugin's record lies inside the
  // frame.
  out & marker & Plugin_AssocGraphMember::IPlugin::kMagic;
  BinaryInArchive in(out.data(), out.marker());
  in.softPointers_ = out.softPointers();
  return plugin.load(in, 6);
}

// Makes the erase notification callable from a test, which can then send it without erasing the
// point.
struct ErasablePlugin : Plugin_AssocGraphMember {
  using Plugin_AssocGraphMember::onErase;
};

class AssocGraphMemberTest : public vurntest::AxisDbTest {};

TEST_F(AssocGraphMemberTest, GraphsAreKeptOnceAndFiledInOrder)
{
  const AcDbObjectId a = addPoint(), b = addPoint();
  Plugin_AssocGraphMember plugin;
  EXPECT_EQ(plugin.pluginId(), "krv.assoc_graph_member.1");
  Record empty = savedRecord(plugin);
  EXPECT_EQ(empty.version, 1u);
  EXPECT_TRUE(empty.graphs.empty());
  EXPECT_EQ(empty.marker, 0xaffe1132u);

  plugin.linkAssocGraph(b);
  plugin.linkAssocGraph(a);
  plugin.linkAssocGraph(b);
  // The expected order is by id, not by linking: b was linked first and twice, yet appears once
  // and in its sorted place.
  const std::vector<AcDbObjectId> ordered = a < b ? std::vector<AcDbObjectId>{a, b} : std::vector<AcDbObjectId>{b, a};
  EXPECT_EQ(savedRecord(plugin).graphs, ordered);

  Plugin_AssocGraphMember into;
  ASSERT_TRUE(loadRecord(into, 1, 2, ordered));
  EXPECT_EQ(savedRecord(into).graphs, ordered);
}

TEST_F(AssocGraphMemberTest, OlderNewerAndDamagedRecords)
{
  const AcDbObjectId a = addPoint(), b = addPoint();
  Plugin_AssocGraphMember older;
  // Version 0 has the same layout as version 1, so the id is read as usual.
  EXPECT_TRUE(loadRecord(older, 0, 1, {a}));
  EXPECT_EQ(savedRecord(older).graphs, std::vector<AcDbObjectId>{a});

  // A newer record is refused before its count is read.
  Plugin_AssocGraphMember newer;
  EXPECT_FALSE(loadRecord(newer, 2, 0xffffffffu, {}));
  // The huge count would have raised this report had it been read, so zero reports show that the
  // version was tested first.
  EXPECT_EQ(raised(L"count <= softPointers"), 0);

  // A wrong marker fails the record; the ids read so far stay.
  Plugin_AssocGraphMember marked;
  // Linked beforehand to show that loading replaces the present graphs: b is gone afterwards
  // although the load fails.
  marked.linkAssocGraph(b);
  EXPECT_FALSE(loadRecord(marked, 1, 1, {a}, 0xaffe1133u));
  EXPECT_EQ(raised(L"magic == kMagic"), 1);
  EXPECT_EQ(savedRecord(marked).graphs, std::vector<AcDbObjectId>{a});

  // A count beyond the ids the record carries fails it at once.
  Plugin_AssocGraphMember counted;
  EXPECT_FALSE(loadRecord(counted, 1, 3, {a, b}));
  EXPECT_EQ(raised(L"count <= softPointers"), 1);
  // The two ids that were there are not kept either, so the count is tested before the first id is
  // read.
  EXPECT_TRUE(savedRecord(counted).graphs.empty());
}

TEST_F(AssocGraphMemberTest, TravelsWithItsPointAndOutlivesErasing)
{
  const AcDbObjectId graph = addPoint();
  auto* point = new krv::be::KRV_BEPoint(AcGePoint3d(1, 2, 0));
  auto plugin = boost::make_shared<ErasablePlugin>();
  point->addPlugin(plugin);
  plugin->linkAssocGraph(graph);
  append(point);
  plugin->onErase(true);
  // Neither the erase nor its undoing may drop the link.
  plugin->onErase(false);
  EXPECT_EQ(savedRecord(*plugin).graphs, std::vector<AcDbObjectId>{graph});

  krv::be::KRV_BEPoint from(AcGePoint3d(0, 0, 0));
  auto filed = boost::make_shared<Plugin_AssocGraphMember>();
  from.addPlugin(filed);
  filed->linkAssocGraph(graph);
  krv::be::KRV_BEPoint into(AcGePoint3d(0, 0, 0));
  ASSERT_EQ(vurntest::roundTrip(from, into), Acad::eOk);
  const auto* read = into.getPlugin<Plugin_AssocGraphMember>();
  ASSERT_TRUE(read);
  EXPECT_EQ(savedRecord(*read).graphs, std::vector<AcDbObjectId>{graph});
}

}  // namespace
