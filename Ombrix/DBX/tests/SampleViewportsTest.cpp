// The carpet sample read with the module: the positions of the carpet laid
// automatically in the reinforcement module's position list, and each
// paper-space viewport's plan as the viewport's display record chooses it,
// with the slab objects and the reinforcement-area objects hidden where
// their switches say so.
#include "CarpetTestSupport.h"

#include "KRV_CAssvBars.h"
#include "KRV_COMBRIX_PaperSpaceDefinition.h"
#include "KRV_COMBRIX_PositionManagement.h"
#include "KRV_CPM.h"
#include "KRV_CReinfAreaObject.h"
#include "KRV_CSlabObject.h"

#include "db/dbsymtb.h"
#include "dbextents.h"
#include "db/dbviewport.h"
#include "io/drawingfile.h"
#include "gi/girecorder.h"
#include "win/codepage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace {

std::wstring sampleFile() { return carpettest::sampleFile("carpets.dxf"); }

// What one drawable drew in one viewport.
struct Drawn {
  std::size_t primitives = 0;
  std::multiset<std::wstring> texts;
};

class SampleViewportsTest : public ModuleSuiteTest {
protected:
  void SetUp() override
  {
    db = new AcDbDatabase(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    ASSERT_EQ(db->dxfIn(sampleFile().c_str()), Acad::eOk) << plat::toUtf8(sampleFile());
    collect();
  }
  void TearDown() override
  {
    plat::fireDatabaseToBeDestroyed(db);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }

  // The carpets by full name, the slab objects, the reinforcement-area
  // objects and the paper-space viewports by number.
  void collect()
  {
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* raw = nullptr;
    ASSERT_EQ(space->newIterator(raw), Acad::eOk);
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step()) {
      AcDbEntity* entity = nullptr;
      if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
      if (auto* carpet = KRV_COMBRIX_Carpet::cast(entity))
        carpets[std::wstring(carpet->fullName().GetString())] = carpet->objectId();
      else if (auto* slab = KRV_CSlabObject::cast(entity))
        slabs.push_back(slab->objectId());
      else if (auto* area = KRV_CReinfAreaObject::cast(entity))
        areas.push_back(area->objectId());
      entity->close();
    }
    space->close();
    AcDbBlockTableRecord* paper = nullptr;
    ASSERT_EQ(acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(paper->newIterator(raw), Acad::eOk);
    it.reset(raw);
    for (; !it->done(); it->step()) {
      AcDbEntity* entity = nullptr;
      if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
      if (auto* viewport = AcDbViewport::cast(entity)) viewports[viewport->number()] = viewport->objectId();
      entity->close();
    }
    paper->close();
  }

  // What the entity draws in the viewport, looked at from above its view
  // centre.
  static Drawn drawIn(AcDbObjectId entityId, AcDbObjectId viewportId)
  {
    plat::gi::ViewportSpec spec;
    spec.objectId = viewportId;
    AcDbViewport* viewport = nullptr;
    if (acdbOpenObject(viewport, viewportId, AcDb::kForRead) == Acad::eOk) {
      spec.target = AcGePoint3d(viewport->viewCenter().x, viewport->viewCenter().y, 0.0);
      spec.camera = spec.target + AcGeVector3d::kZAxis;
      viewport->close();
    }
    plat::gi::RecorderOptions options;
    options.database = acdbHostApplicationServices()->workingDatabase();
    plat::gi::Recorder recorder(options, {spec});
    AcDbEntity* entity = nullptr;
    Drawn drawn;
    if (acdbOpenObject(entity, entityId, AcDb::kForRead) != Acad::eOk) return drawn;
    recorder.draw(entity);
    entity->close();
    for (const plat::gi::DisplayEntry& e : recorder.displayList()) {
      ++drawn.primitives;
      if (const auto* t = std::get_if<plat::gi::Text>(&e.primitive)) drawn.texts.insert(t->text);
    }
    return drawn;
  }

  AcDbDatabase* db = nullptr;
  std::map<std::wstring, AcDbObjectId> carpets;
  std::vector<AcDbObjectId> slabs, areas;
  std::map<int, AcDbObjectId> viewports;
};

TEST_F(SampleViewportsTest, TheAutomaticCarpetsPositionsAreListedUnderTheirLabels)
{
  // D18 is laid automatically: its two positions are listed under the
  // labels it stored. D16's positions carry no label and D16 is not laid
  // automatically, so nothing of it is listed.
  const KRV_CPM<KRV_CAssvBars>::Positions& listed = getASSVPM().positions();
  ASSERT_EQ(listed.size(), 2u);
  const struct {
    const wchar_t* label;
    int carpetPosition;
    std::size_t bars;
  } expected[] = {{L"41", 1, 2}, {L"42", 2, 1}};
  for (const auto& e : expected) {
    SCOPED_TRACE(plat::toUtf8(e.label));
    const auto it = listed.find(CString(e.label));
    ASSERT_NE(it, listed.end());
    ASSERT_EQ(it->second.size(), 1u);
    const auto* position = dynamic_cast<const KRV_COMBRIX_PositionManagement::PositionsForB*>(*it->second.begin());
    ASSERT_TRUE(position);
    EXPECT_EQ(position->getLabel(), CString(e.label));
    EXPECT_EQ(position->carpetPosition(), e.carpetPosition);
    EXPECT_EQ(position->numberOfBars(), e.bars);
    EXPECT_TRUE(position->isListed());
  }
  KRV_COMBRIX_Carpet* carpet = nullptr;
  ASSERT_EQ(acdbOpenObject(carpet, carpets.at(L"U D18.1 XSI"), AcDb::kForRead), Acad::eOk);
  std::vector<CString> labels;
  for (const auto& p : carpet->getPositionManagement()->positions()) labels.push_back(p.second.label());
  carpet->close();
  EXPECT_EQ(labels, (std::vector<CString>{L"41", L"42"}));
}

TEST_F(SampleViewportsTest, EachViewportDrawsThePlanItsRecordChooses)
{
  // Viewports 2, 3 and 4 choose the production, laying and check plan and
  // relay everything else; 5 shows only the lower layer along the first
  // direction, 6 only the upper layer along the second, both as overview.
  ASSERT_EQ(viewports.size(), 5u);
  using Texts = std::vector<const wchar_t*>;
  const struct {
    int viewport;
    const wchar_t* carpet;
    Texts shown, absent;
  } cases[] = {
      // The carpet with bars: the production plan with its texts and
      // labels, the laying plan as the name only, the check plan with the
      // basic required steel and the labels.
      {2, L"U D16.1 XSI", {L"U D16.1 XSI", L"Roll direction", L"1", L"6"}, {L"5.2"}},
      {3, L"U D16.1 XSI", {L"U D16.1 XSI"}, {L"Roll direction", L"1", L"5.2"}},
      {4, L"U D16.1 XSI", {L"U D16.1 XSI", L"1", L"6", L"5.2"}, {L"Roll direction"}},
      {5, L"U D16.1 XSI", {L"U D16.1 XSI"}, {L"Roll direction", L"1", L"5.2"}},
      {6, L"U D16.1 XSI", {}, {}},
      // Layer and direction choose the carpets.
      {5, L"U D12.1 XSI", {L"U D12.1 XSI"}, {}},
      {6, L"U D12.1 XSI", {}, {}},
      {5, L"O D12.2 ETA", {}, {}},
      {6, L"O D12.2 ETA", {L"O D12.2 ETA"}, {}},
      {6, L"U D17.1 XSI", {}, {}},
      {4, L"U D17.1 XSI", {L"U D17.1 XSI", L"5.2"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "viewport " << c.viewport << ", " << plat::toUtf8(c.carpet));
    const Drawn drawn = drawIn(carpets.at(c.carpet), viewports.at(c.viewport));
    if (c.shown.empty()) {
      EXPECT_EQ(drawn.primitives, 0u);
      continue;
    }
    for (const wchar_t* text : c.shown) EXPECT_GE(drawn.texts.count(text), 1u) << plat::toUtf8(text);
    for (const wchar_t* text : c.absent) EXPECT_EQ(drawn.texts.count(text), 0u) << plat::toUtf8(text);
  }
  // A carpet laid automatically shows its check plan everywhere: its labels
  // and the basic required steel of each layer and direction the record
  // shows, but no name.
  for (const auto& [number, viewport] : viewports) {
    SCOPED_TRACE(number);
    const Drawn drawn = drawIn(carpets.at(L"U D18.1 XSI"), viewport);
    EXPECT_EQ(drawn.texts.count(L"41"), 1u);
    EXPECT_EQ(drawn.texts.count(L"42"), 1u);
    EXPECT_EQ(drawn.texts.count(L"5.2"), number >= 5 ? 1u : 4u);
    EXPECT_EQ(drawn.texts.count(L"U D18.1 XSI"), 0u);
  }
}

TEST_F(SampleViewportsTest, SlabsAndReinforcementAreasAreHiddenWhereTheirSwitchesAndTheRecordSaySo)
{
  // By the lower left corner of their outlines. The slab without plugin beside D15
  // shows everywhere; the slab whose plugin stands for the lower layer
  // along the first direction hides where the record shows only the upper
  // layer along the second (viewport 6), the other one the other way round
  // (viewport 5). Of the reinforcement-area objects, the upper one with both
  // directions hides where only the lower layer shows, the lower one along
  // the first direction where only the second shows, and the lower one
  // along the second direction in both. The plan viewports relay every
  // layer and direction, which counts as shown.
  using Corner = std::pair<double, double>;
  const std::map<Corner, std::set<int>> hiddenIn = {{{0.0, 0.0}, {}},  {{4.5, 0.0}, {6}},  {{4.5, 3.5}, {5}},
                                                    {{5.5, 4.5}, {5}}, {{5.0, 0.5}, {6}},  {{6.5, 1.5}, {5, 6}}};
  ASSERT_EQ(slabs.size() + areas.size(), hiddenIn.size());
  std::vector<AcDbObjectId> objects = slabs;
  objects.insert(objects.end(), areas.begin(), areas.end());
  for (AcDbObjectId id : objects) {
    AcDbEntity* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
    AcDbExtents extents;
    EXPECT_EQ(object->getGeomExtents(extents), Acad::eOk);
    const std::string kind = plat::toUtf8(object->isA()->name());
    object->close();
    const auto it = hiddenIn.find({extents.minPoint().x, extents.minPoint().y});
    ASSERT_NE(it, hiddenIn.end()) << kind << " at " << extents.minPoint().x << ", " << extents.minPoint().y;
    for (const auto& [number, viewport] : viewports) {
      SCOPED_TRACE(::testing::Message() << kind << " at " << it->first.first << ", " << it->first.second
                                        << ", viewport " << number);
      const Drawn drawn = drawIn(id, viewport);
      if (it->second.count(number))
        EXPECT_EQ(drawn.primitives, 0u);
      else
        EXPECT_GT(drawn.primitives, 0u);
    }
  }
}

}  // namespace

// The sample with its paper space's layout link naming one of its
// viewports, or an entity of its own: read, the link names the layout
// again, and each viewport draws every carpet.
TEST_F(SampleViewportsTest, APaperSpaceLinkNamingItsViewportOrEntityNamesItsLayoutOnceRead)
{
  std::ifstream in(std::filesystem::path(sampleFile()), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string link = "  2\n*Paper_Space\n340\n1E\n";
  ASSERT_NE(text.find(link), std::string::npos);
  for (const char* named : {"4F", "52"}) {
    SCOPED_TRACE(named);
    std::string linked = text;
    linked.replace(linked.find(link), link.size(), "  2\n*Paper_Space\n340\n" + std::string(named) + "\n");
    AcDbDatabase read(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(&read);
    ASSERT_EQ(plat::readDxf(&read, linked, L"linked.dxf"), Acad::eOk);
    AcDbBlockTableRecord* paper = nullptr;
    ASSERT_EQ(acdbOpenObject(paper, read.paperSpaceId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(paper->getLayoutId().handle().value(), 0x1Eu);
    const std::vector<AcDbObjectId> entities = paper->entityIds();
    paper->close();
    for (const AcDbObjectId& viewport : entities)
      if (viewport.objectClass() == AcDbViewport::desc())
        KRV_COMBRIX_PaperSpaceDefinition::instance().getDefForId(viewport);
    plat::fireDatabaseToBeDestroyed(&read);
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
}
