// The free point load: its point from the owner or the bound structural
// point, the neutral symbol of a free local load with its label, its record
// and element information.
#include "FreeLoadTestSupport.h"
#include "ReportSource.h"
#include "beCurve.h"
#include "bePoint.h"
#include "freePointLoad.h"

#include "db/dbline.h"

namespace {

using namespace freeloadtest;
using krv::elem::FreePointLoad;
using PointLoad = Open<FreePointLoad>;

// Builds free point loads on structural points and checks where they stand, what they draw, how
// their records load and what they print. A load is attached to its owner first and then given its
// type and one vertex at the owner's current position, so the owner must be placed before the
// helper runs. Drawing goes through the owner into the fixture's recorder, where primitives are
// picked by type and viewport. Failed preconditions are counted by the text of their assertion,
// and those counts add up within a test.
PointLoad* addLoad(krv::be::KRV_BEPoint& owner, int type, double value, const std::wstring& text)
{
  auto* load = new PointLoad;
  owner.addPlugin(load);
  load->setType(type);
  load->setVertices({vertex(owner.getPosition(), value, text)});
  return load;
}

template <class T>
std::vector<const T*> primitivesOf(const plat::gi::Recorder& rec, int viewport)
{
  std::vector<const T*> found;
  for (const plat::gi::DisplayEntry& e : rec.displayList())
    if (const auto* p = std::get_if<T>(&e.primitive))
      if (e.viewport == viewport) found.push_back(p);
  return found;
}

class FreePointLoadTest : public FreeLoadTest {};

TEST_F(FreePointLoadTest, TheLoadPointFollowsItsStructuralPoint)
{
  krv::be::KRV_BEPoint owner;
  owner.setPosition(AcGePoint3d(1, 2, 3));
  PointLoad* load = addLoad(owner, 10, 5, L"5");
  // Puts the vertex in the wrong place so that the update has something to correct.
  load->getVerticesForWrite()[0].pt = AcGePoint3d::kOrigin;
  ASSERT_TRUE(load->onUpdateVisualisationGeometry());
  EXPECT_EQ(load->getVertices()[0].pt, AcGePoint3d(1, 2, 3));
  owner.setPosition(AcGePoint3d(4, 5, 6));
  // With no element bound, the move alone copies the owner's position; no update call is needed.
  load->onMoved();
  EXPECT_EQ(load->getVertices()[0].pt, AcGePoint3d(4, 5, 6));
  EXPECT_TRUE(load->refreshGraphics());

  // Bound to another point: moved only by the update.
  auto* target = new krv::be::KRV_BEPoint;
  target->setPosition(AcGePoint3d(7, 8, 9));
  load->setElement(addToModelSpace(db, target));
  // The owner moves while the load is bound to the target. The move must leave the vertex at (4,
  // 5, 6), and only the update fetches (7, 8, 9) from the target.
  owner.setPosition(AcGePoint3d(0, 0, 1));
  load->onMoved();
  EXPECT_EQ(load->getVertices()[0].pt, AcGePoint3d(4, 5, 6));
  ASSERT_TRUE(load->onUpdateVisualisationGeometry());
  EXPECT_EQ(load->getVertices()[0].pt, AcGePoint3d(7, 8, 9));

  // A bound entity that is not a structural point makes the update fail and raises its own
  // assertion, with no fallback to the owner's position.
  load->setElement(addToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
  EXPECT_FALSE(load->onUpdateVisualisationGeometry());
  EXPECT_EQ(raised(L"elem"), 1);
  load->setVertices({});
  EXPECT_FALSE(load->onUpdateVisualisationGeometry());
  EXPECT_EQ(raised(L"!getVertices().empty()"), 1);

  // An unbound load needs a structural point as owner, so a curve is refused under a different
  // assertion.
  krv::be::KRV_BECurve line;
  auto* onLine = new PointLoad;
  line.addPlugin(onLine);
  onLine->setVertices({vertex({}, 1)});
  EXPECT_FALSE(onLine->onUpdateVisualisationGeometry());
  EXPECT_EQ(raised(L"ownerElem"), 1);
}

TEST_F(FreePointLoadTest, AFreeLocalLoadIsANeutralSymbolWithItsLabel)
{
  // The label is the property and the text joined by a colon, as in F1:5 kN, or the text alone
  // without the property. With neither, the symbol is still drawn but has no text.
  const struct {
    const wchar_t* property;
    const wchar_t* text;
    const wchar_t* label;
  } cases[] = {{nullptr, L"5 kN", L"5 kN"}, {L"F1", L"5 kN", L"F1:5 kN"}, {nullptr, L"", nullptr}};
  for (const auto& c : cases) {
    rec.clear();
    krv::be::KRV_BEPoint owner;
    owner.setPosition(AcGePoint3d(1, 1, 0));
    if (c.property) owner.setProperties().setValue<std::wstring>(30001, c.property);
    addLoad(owner, 11, 5, c.text);
    draw(owner);
    // Type 11 draws nothing in the world pass; the whole symbol of one arc and two polylines
    // belongs to the viewport.
    EXPECT_EQ(entriesOf(rec, -1), 0u);
    const auto arcs = primitivesOf<plat::gi::Arc>(rec, 0);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0]->center, AcGePoint3d(1, 1, 0));
    // Half the arrow head of the displayed value: min(0.2, 0.3 * 5) / 2.
    EXPECT_NEAR(arcs[0]->major.length(), 0.1, 1e-12);
    EXPECT_EQ(primitivesOf<plat::gi::Polyline>(rec, 0).size(), 2u);
    const std::vector<std::wstring> texts = textsOf(rec, 0);
    EXPECT_EQ(texts, c.label ? std::vector<std::wstring>{c.label} : std::vector<std::wstring>{});
  }
  // A global type is drawn as the base draws it: an arrow in the world.
  rec.clear();
  krv::be::KRV_BEPoint owner;
  addLoad(owner, 10, 5, L"5 kN");
  draw(owner);
  EXPECT_GT(entriesOf(rec, -1), 0u);
  EXPECT_TRUE(primitivesOf<plat::gi::Arc>(rec, 0).empty());
}

TEST_F(FreePointLoadTest, RecordsOfEveryVersion)
{
  PointLoad source;
  krv::serialization::BinaryOutArchive out;
  ASSERT_TRUE(source.onSave(out));
  // Version 0 loads as well as the current version 1. Version 2 fails on the version and the last
  // case on the marker, so each of the two assertions is raised exactly once over the loop.
  const struct {
    unsigned int version, magic;
    bool ok;
  } cases[] = {{1, FreePointLoad::kMagic, true}, {0, FreePointLoad::kMagic, true}, {2, FreePointLoad::kMagic, false},
               {1, 0x81a7a7c1u, false}};
  for (const auto& c : cases) {
    krv::serialization::BinaryOutArchive tail;
    tail & c.version & c.magic;
    // The cut of 8 bytes is the load's own version and marker, 4 bytes each. All that the base
    // wrote before them stays as saved.
    PatchedRecord record(out, 8, tail);
    PointLoad copy;
    EXPECT_EQ(copy.onLoad(record.in, 1), c.ok) << c.version;
  }
  EXPECT_EQ(raised(L"version <= kVersion"), 1);
  EXPECT_EQ(raised(L"magic == kMagic"), 1);
  EXPECT_EQ(lastSourceFile(L"magic == kMagic"), "dorvane/dbx/plugins/PointLoad");
}

TEST_F(FreePointLoadTest, ElementInformation)
{
  krv::be::KRV_BEPoint owner;
  PointLoad* load = addLoad(owner, 10, 5, L"5 kN");
  load->setLoadCases({2});
  EXPECT_EQ(infoOf(*load, false), L"Free Point Load\n  Type: ?\n  Load Case(s): 2\n  5 kN at Point3d(0, 0, 0)\n");
  load->setElement(addToModelSpace(db, new krv::be::KRV_BEPoint));
  // In the brief form a bound point that was given no name prints as INVALID, and an entity of
  // another class as unknown. Load case and value text follow in both.
  EXPECT_EQ(infoOf(*load, true), L"Load on Structural Point INVALID LC 2, 5 kN\n");
  load->setElement(addToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
  EXPECT_EQ(infoOf(*load, true), L"Load on unknown Structural Point LC 2, 5 kN\n");
}

}  // namespace
