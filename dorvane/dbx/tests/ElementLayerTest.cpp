// The layer of a structural element: named from group, kind and project
// database, created through the layer callback only, and a layer of the
// user's own naming kept unless forced.
#include "BaseTestSupport.h"
#include "beArea.h"
#include "beCurve.h"
#include "beLayers.h"
#include "bePoint.h"
#include "freeAreaLoad.h"
#include "freeLineLoad.h"
#include "freePointLoad.h"
#include "freeVolumeLoad.h"
#include "structuralsystem.h"

#include "KRV_CCSysPar.h"
#include "doc.h"
#include "plugin_general.h"
#include "usesystem.h"
#include "ztbrec.h"
#include "ztbrec_old.h"

#include "db/dbsymtb.h"
#include "db/dbopen.h"
#include "AssertionRecorder.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace {

using krv::CreateOrUpdateLayer;
using krv::be::BEBase;

// The property under which add() stores an element's group number.
constexpr unsigned int kGroup = 30003;

// Gives each test a drawing with the project database "VAVAZ" and its records. Tests add elements
// with add(), may register the creating callback, and then compare the resulting layer with the
// calls recorded.
class ElementLayerTest : public BaseDbTest {
protected:
  // Registers the ObjectARX classes once for the whole suite. The class hierarchy can only be
  // built after the rxInit calls, so a new class belongs above the last line.
  static void SetUpTestSuite()
  {
    KRV_CObjZtbRecord::rxInit();
    krv::KRV_ZtbRecord::rxInit();
    KRV_CCSysPar::rxInit();
    krv::geom::KRV_SegmentedCurve::rxInit();
    krv::be::KRV_BEPoint::rxInit();
    krv::be::KRV_BESegmentedCurve::rxInit();
    krv::be::KRV_BECurve::rxInit();
    krv::be::KRV_BEArea::rxInit();
    acrxBuildClassHierarchy();
  }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    nameDict = docsample::makeDatabase(db, L"VAVAZ");
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a
    // half-filled drawing.
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
  }
  void TearDown() override
  {
    // The elements are still open for write from add() and have to be closed before the base
    // fixture takes down the drawing.
    for (AcDbEntity* entity : open) entity->close();
    // The callback is static and its lambda holds this fixture's this pointer. Replacing it with
    // an empty function keeps it from being called after the fixture is gone, and lets the next
    // test start without one.
    CreateOrUpdateLayer::Fn none;
    CreateOrUpdateLayer::setCallback(none);
    BaseDbTest::TearDown();
  }

  // In model space on that layer, linked to "VAVAZ", kept open for write.
  template <class T>
  T* add(const wchar_t* layer, boost::optional<unsigned int> group = boost::none)
  {
    auto* element = new T();
    element->setDatabaseDefaults(db);
    element->setNodDatabaseId(nameDict, L"VAVAZ");
    // Without a group the property is left unset, which is not the same as group 0: the layer name
    // gets "___" in one case and "000" in the other.
    if (group) element->setProperties().template setValue<unsigned int>(kGroup, *group);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    // From here the drawing owns the element, so the tests close it and never delete it.
    EXPECT_EQ(space->appendAcDbEntity(id, element), Acad::eOk);
    // Model space must be closed again, or the next add() could not open it for write.
    space->close();
    if (layer) {
      // Layer "0" exists in every drawing; another layer has to be created before setLayer can
      // accept its name.
      if (std::wstring(layer) != L"0" && !hasLayer(layer)) addLayer(layer, false);
      EXPECT_EQ(element->setLayer(layer), Acad::eOk);
    }
    open.push_back(element);
    return element;
  }
  bool hasLayer(const wchar_t* name) { return !krv::be::getLayerIdFromName(db, name).isNull(); }
  static std::wstring layerOf(const AcDbEntity& entity) { return krv::KRV_CSaveLayer(entity.layer()).c_str(); }

  // Creates the layers it is asked for and records the calls.
  void registerCreatingCallback()
  {
    // Returns the existing layer if there is one, so several elements can share a name without a
    // second layer being created. The call is recorded in either case.
    CreateOrUpdateLayer::Fn fn = [this](const std::wstring& name, const krv::ColourRGBA& colour,
                                        CreateOrUpdateLayer::UpdateMode mode) {
      calls.push_back({name, colour, mode});
      return hasLayer(name.c_str()) ? krv::be::getLayerIdFromName(db, name) : addLayer(name.c_str(), false);
    };
    CreateOrUpdateLayer::setCallback(fn);
  }

  struct Call {
    std::wstring name;
    krv::ColourRGBA colour;
    int mode;
  };
  std::vector<Call> calls;
  std::vector<AcDbEntity*> open;
  AcDbObjectId nameDict;
};

}  // namespace

TEST_F(ElementLayerTest, TheGroupPartHoldsGroupsBelowAThousand)
{
  registerCreatingCallback();
  struct Case {
    boost::optional<unsigned int> group;
    const wchar_t* layer;
  };
  // The name is X, three places for the group, the kind ISPT, an underscore and the project. Group
  // 12 is padded to "012" and 999 is the last that fits; 1000, the largest unsigned value and no
  // group all give "___".
  const Case cases[] = {
      {boost::none, L"X___ISPT_VAVAZ"}, {0u, L"X000ISPT_VAVAZ"},      {12u, L"X012ISPT_VAVAZ"},
      {999u, L"X999ISPT_VAVAZ"},        {1000u, L"X___ISPT_VAVAZ"},   {0xffffffffu, L"X___ISPT_VAVAZ"},
  };
  for (const Case& c : cases) {
    auto* point = add<krv::be::KRV_BEPoint>(nullptr, c.group);
    krv::be::setElementLayer(*point, CreateOrUpdateLayer::UM_DRAWING, false);
    EXPECT_EQ(layerOf(*point), c.layer) << c.group;
  }
  // Three of the six cases share one layer name, yet six calls arrive: the callback is asked even
  // when the layer already exists.
  ASSERT_EQ(calls.size(), 6u);
  const krv::UseSystem system(open.front());
  ASSERT_TRUE(system);
  const krv::ColourRGBA pointColour = system->visSettings().getColour(101);
  EXPECT_EQ(calls[0].name, L"X___ISPT_VAVAZ");
  EXPECT_EQ(calls[0].mode, 1);
  EXPECT_EQ(calls[0].colour.red, pointColour.red);
  EXPECT_EQ(calls[0].colour.green, pointColour.green);
  EXPECT_EQ(calls[0].colour.blue, pointColour.blue);
}

TEST_F(ElementLayerTest, AUsersLayerIsKeptUnlessForced)
{
  registerCreatingCallback();
  struct Case {
    const wchar_t* layer;
    bool force;
    const wchar_t* after;
  };
  // With group 12, layer "0" and names of the generated form are replaced, even if their kind,
  // group or project differs. A lower-case project, a digit after the project or a group part of
  // two characters is not that form, so the name counts as the user's and stays. Force replaces it
  // all the same.
  const Case cases[] = {
      {L"0", false, L"X012ISPT_VAVAZ"},
      {L"X___ISEG_VAVAZ", false, L"X012ISPT_VAVAZ"},
      {L"X007ICON_PROJ", false, L"X012ISPT_VAVAZ"},
      {L"Columns", false, L"Columns"},
      {L"X___ISPT_vavaz", false, L"X___ISPT_vavaz"},
      {L"X___ISPT_VAVAZ2", false, L"X___ISPT_VAVAZ2"},
      {L"X12ISPT_VAVAZ", false, L"X12ISPT_VAVAZ"},
      {L"Columns", true, L"X012ISPT_VAVAZ"},
  };
  for (const Case& c : cases) {
    auto* point = add<krv::be::KRV_BEPoint>(c.layer, 12u);
    krv::be::setElementLayer(*point, CreateOrUpdateLayer::UM_DRAWING, c.force);
    EXPECT_EQ(layerOf(*point), c.after) << c.layer << " " << c.force;
  }
}

TEST_F(ElementLayerTest, LinesAreNamedByTheirPlugins)
{
  registerCreatingCallback();
  auto* plain = add<krv::be::KRV_BECurve>(nullptr);
  krv::be::setElementLayer(*plain, CreateOrUpdateLayer::UM_DRAWING, false);
  // IXXX is the kind used when no plugin names one; the area below gets it too.
  EXPECT_EQ(layerOf(*plain), L"X___IXXX_VAVAZ");

  auto* general = add<krv::be::KRV_BECurve>(nullptr, 3u);
  general->addPlugin(boost::make_shared<krv::elem::Plugin_General>());
  krv::be::setElementLayer(*general, CreateOrUpdateLayer::UM_DRAWING, false);
  EXPECT_EQ(layerOf(*general), L"X003ISEG_VAVAZ");

  auto* area = add<krv::be::KRV_BEArea>(nullptr);
  krv::be::setElementLayer(*area, CreateOrUpdateLayer::UM_DRAWING, false);
  EXPECT_EQ(layerOf(*area), L"X___IXXX_VAVAZ");

  const krv::UseSystem system(open.front());
  ASSERT_EQ(calls.size(), 3u);
  // The plain line and the area share the layer name X___IXXX_VAVAZ but ask for different colours,
  // 102 and 103, so the colour does not follow from the name alone.
  EXPECT_EQ(calls[0].colour.red, system->visSettings().getColour(102).red);
  EXPECT_EQ(calls[2].colour.red, system->visSettings().getColour(103).red);
}

// No callback is registered here. The first call finds no layer of the generated name, creates
// none and leaves the point on "0"; once the layer exists, the same call moves the point to it.
TEST_F(ElementLayerTest, WithoutTheCallbackOnlyAnExistingLayerIsTaken)
{
  auto* point = add<krv::be::KRV_BEPoint>(nullptr);
  krv::be::setElementLayer(*point, CreateOrUpdateLayer::UM_DRAWING, false);
  EXPECT_EQ(layerOf(*point), L"0");
  EXPECT_FALSE(hasLayer(L"X___ISPT_VAVAZ"));

  addLayer(L"X___ISPT_VAVAZ", false);
  krv::be::setElementLayer(*point, CreateOrUpdateLayer::UM_DRAWING, false);
  EXPECT_EQ(layerOf(*point), L"X___ISPT_VAVAZ");
}

namespace {

// Counts assertions by the exact text of the asserted expression, so rewording a condition in the
// tested code changes the result.
std::size_t reports(const std::wstring& expression)
{
  std::size_t n = 0;
  for (const RecordedAssertion& raised : AssertionRecorder::raised())
    if (raised.expression == expression) ++n;
  return n;
}

// Attaches a new load to the element and then sets its load cases; the set may be empty. The
// element keeps the load alive when the caller drops the result.
template <class Load>
boost::shared_ptr<Load> loadOn(BEBase& element, std::set<unsigned int> cases)
{
  auto load = boost::make_shared<Load>();
  element.addPlugin(load);
  load->setLoadCases(cases);
  return load;
}

}  // namespace

// A single load case is written with six digits after the kind letter, so 12 becomes "E000012" and
// 999999 just fits. With several cases, or none, three underscores stand in for the number: "B___"
// and then the separator before VAVAZ.
TEST_F(ElementLayerTest, ALoadGoesOnTheLayerOfItsKindAndSingleLoadCase)
{
  registerCreatingCallback();
  auto* point = add<krv::be::KRV_BEPoint>(L"MINE");
  loadOn<krv::elem::FreePointLoad>(*point, {12});
  auto* line = add<krv::be::KRV_BECurve>(nullptr);
  loadOn<krv::elem::FreeLineLoad>(*line, {999999});
  auto* area = add<krv::be::KRV_BEArea>(nullptr);
  loadOn<krv::elem::FreeAreaLoad>(*area, {1, 2});
  auto* volume = add<krv::be::KRV_BEPoint>(nullptr);
  loadOn<krv::elem::FreeVolumeLoad>(*volume, {});
  for (AcDbEntity* entity : {static_cast<AcDbEntity*>(point), static_cast<AcDbEntity*>(line),
                             static_cast<AcDbEntity*>(area), static_cast<AcDbEntity*>(volume)})
    krv::be::setLoadLayer(*entity, CreateOrUpdateLayer::UM_DRAWING);
  EXPECT_EQ(layerOf(*point), L"X___E000012_VAVAZ") << "a load's layer replaces the user's";
  EXPECT_EQ(layerOf(*line), L"X___L999999_VAVAZ");
  EXPECT_EQ(layerOf(*area), L"X___B____VAVAZ");
  EXPECT_EQ(layerOf(*volume), L"X___V____VAVAZ");
  ASSERT_EQ(calls.size(), 4u);
  const krv::UseSystem system(open.front());
  ASSERT_TRUE(system);
  EXPECT_EQ(calls[0].colour.red, system->visSettings().getColour(151).red);
  EXPECT_EQ(calls[0].mode, 1);

  // The kind given overrides the plugin's.
  krv::be::setLoadLayer(*area, L'E', CreateOrUpdateLayer::UM_DRAWING);
  // Only the letter changes from B to E. The load still has the two cases 1 and 2, so the number
  // part stays "___".
  EXPECT_EQ(layerOf(*area), L"X___E____VAVAZ");
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

// Three refusals come first, each with an assertion of its own: neither load nor kind, a kind
// without a load, and a kind of 0. None of them reaches the callback or changes the layer.
TEST_F(ElementLayerTest, ALoadLayerNeedsALoadAndAKindAndFallsBackToRed)
{
  registerCreatingCallback();
  auto* bare = add<krv::be::KRV_BEPoint>(nullptr);
  krv::be::setLoadLayer(*bare, CreateOrUpdateLayer::UM_DRAWING);
  EXPECT_EQ(reports(L"0"), 1u);
  krv::be::setLoadLayer(*bare, L'E', CreateOrUpdateLayer::UM_DRAWING);
  EXPECT_EQ(reports(L"load"), 1u);
  krv::be::setLoadLayer(*bare, 0, CreateOrUpdateLayer::UM_DRAWING);
  EXPECT_EQ(reports(L"id != 0"), 1u);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(layerOf(*bare), L"0");

  // Outside a drawing there is no structural system: red at 0.9.
  krv::be::KRV_BEPoint loose;
  // This point never enters a drawing or the open list, so TearDown has nothing to close for it.
  loadOn<krv::elem::FreePointLoad>(loose, {3});
  krv::be::setLoadLayer(loose, CreateOrUpdateLayer::UM_DRAWING);
  ASSERT_EQ(calls.size(), 1u);
  // Load case 3 is still written out, but the project part after the last underscore is empty.
  EXPECT_EQ(calls[0].name, L"X___E000003_");
  EXPECT_EQ(calls[0].colour.red, 0.9);
  EXPECT_EQ(calls[0].colour.green, 0.0);
  EXPECT_EQ(calls[0].colour.blue, 0.0);
  EXPECT_EQ(calls[0].colour.alpha, 0.9);
}

namespace {

// Stands for a plugin built elsewhere: only its id matters here.
class PluginOfId : public krv::elem::ElementBase::IPlugin {
public:
  explicit PluginOfId(std::string id) : m_id(std::move(id)) {}
  const std::string& pluginId() const override { return m_id; }

private:
  std::string m_id;
};

// Prefers the registered plugin for the id. If the registry returns null, a plugin that has only
// the id takes its place, which is enough for choosing a layer.
boost::shared_ptr<krv::elem::ElementBase::IPlugin> pluginOf(const std::string& id)
{
  boost::shared_ptr<krv::elem::ElementBase::IPlugin> made = krv::elem::ElementPluginRegistry::create(id);
  return made ? made : boost::make_shared<PluginOfId>(id);
}

}  // namespace

TEST_F(ElementLayerTest, TheFirstPluginRowThatHoldsNamesTheKindAndColour)
{
  registerCreatingCallback();
  struct Case {
    bool area;
    std::vector<std::string> plugins;
    const wchar_t* layer;
    unsigned int colour;
  };
  // The order of the rows in the tested code decides, not the order in which plugins are added. In
  // the third case krv.se.general is added second and still wins with ISEG and 102; likewise the
  // opening wins over the attribute area with ISHO and 104.
  const Case cases[] = {
      {false, {"krv.se.element_to_element.1"}, L"X___ISPR_VAVAZ", 107},
      {false, {"krv.se.constraint_element.1"}, L"X___ICON_VAVAZ", 108},
      {false, {"krv.se.element_to_element.1", "krv.se.general"}, L"X___ISEG_VAVAZ", 102},
      {true, {"krv.se.area.data"}, L"X___ISAR_VAVAZ", 103},
      {true, {"krv.se.opening.data"}, L"X___ISHO_VAVAZ", 104},
      {true, {"krv.se.attribute_area.data", "krv.se.opening.data"}, L"X___ISHO_VAVAZ", 104},
      {true, {"krv.se.attribute_area.data"}, L"X___IATT_VAVAZ", 105},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.plugins.front() << " " << c.plugins.size());
    // Cleared for each case so that calls[0] belongs to the element just added. The open list
    // keeps growing, which is why the element is taken from its back.
    calls.clear();
    // The casts give both branches the common type BEBase*, which the conditional operator needs.
    BEBase* element = c.area ? static_cast<BEBase*>(add<krv::be::KRV_BEArea>(nullptr))
                             : static_cast<BEBase*>(add<krv::be::KRV_BECurve>(nullptr));
    for (const std::string& id : c.plugins) element->addPlugin(pluginOf(id));
    krv::be::setElementLayer(*element, CreateOrUpdateLayer::UM_DRAWING, false);
    EXPECT_EQ(layerOf(*open.back()), c.layer);
    const krv::UseSystem system(open.back());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].colour.red, system->visSettings().getColour(c.colour).red);
    EXPECT_EQ(calls[0].colour.green, system->visSettings().getColour(c.colour).green);
  }
}
