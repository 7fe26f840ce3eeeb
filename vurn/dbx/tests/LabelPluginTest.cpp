// The label plugins: the labels and their setters, the records with their
// damaged forms, the drawn texts with leader and arrow, and the target as
// the element's named point.
#include "VurnTestSupport.h"

#include "Plugin_Label.h"

#include "bePoint.h"
#include "endpoint_interface.h"
#include "serarchives.h"
#include "structuralsystem.h"
#include "system.h"

#include "gi/displaylist.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <variant>
#include <vector>

namespace {

using krv::Plugin_Label_Base;
using krv::Plugin_Label_RefToAxis;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;
using Label = Plugin_Label_Base::Label;

// The cast is static and unchecked, so T's createPlugin() must make a T. Plugin_Label_RefToAxis
// has a factory of its own, which is why the call is qualified with T and not with the base.
template <class T>
boost::shared_ptr<T> newPlugin()
{
  return boost::static_pointer_cast<T>(T::createPlugin());
}

// A plugin record in its frame: `fields` writes what the plugin writes.
bool loadRecord(krv::elem::ElementBase::IPlugin& plugin, const std::function<void(BinaryOutArchive&)>& fields)
{
  // The frame is a leading number, the plugin's own fields and the frame marker. A case that
  // breaks only its own fields therefore still sits in a sound frame, and a refusal comes from
  // those fields.
  BinaryOutArchive out;
  out & 1u;
  fields(out);
  out & krv::elem::ElementBase::IPlugin::kMagic;
  // The reader gets exactly the bytes written so far, so a count that claims more labels than were
  // written runs against the end of the record.
  BinaryInArchive in(out.data(), out.marker());
  return plugin.load(in, 6);
}

// The base record with the given labels (key, text, attachment).
void writeBase(BinaryOutArchive& out, const std::vector<std::tuple<int, std::wstring, int>>& labels,
               unsigned int count, unsigned int marker = 0xaffe5342u)
{
  // The count is a separate argument and not labels.size(), so that a record can claim more labels
  // than it holds. Every label gets the same offset, because the cases that use this helper look
  // only at key, text and attachment.
  out & 1u & count;
  for (const auto& l : labels)
    out & std::get<0>(l) & std::get<1>(l) & AcGeVector3d(1, 0, 0) & std::get<2>(l);
  // The flag is the auto-created one: written as false, it makes the loaded plugin report
  // userDefined() as true. The id and the marker close the base part.
  out & false & std::string("grid") & marker;
}

// The keys come back in the order in which labels() is walked, so comparing the result checks the
// order as well as the set.
std::vector<int> keysOf(const Plugin_Label_Base& plugin)
{
  std::vector<int> keys;
  for (const auto& entry : plugin.labels()) keys.push_back(entry.first);
  return keys;
}

// Drawing a plugin needs a krv::System, so the fixture writes one into the test database and keeps
// it for the tests.
class LabelPluginTest : public vurntest::AxisDbTest {
protected:
  void SetUp() override
  {
    AxisDbTest::SetUp();
    const AcDbObjectId nameDict = docsample::makeDatabase(db, L"VAVAZ");
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
    // The manager reads the systems from the database, so the parameters and records have to be
    // there before this call. The name looked up next is the one given to makeDatabase.
    krv::SystemManager::instance().initFromDatabase(db);
    system = krv::SystemManager::instance().getSystemByName(db, L"VAVAZ");
    ASSERT_TRUE(system);
  }

  // Draws through the point and not by calling the plugin, so a plugin has to be added to the
  // point before it shows up. One default viewport is recorded, and the list holds the primitives
  // in the order they were drawn.
  plat::gi::DisplayList draw(krv::be::KRV_BEPoint& point)
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    krv::AcadViewportDraw vd(recorder.viewportDraw(0));
    point.triggerOnViewportDraw(vd, *system);
    return recorder.displayList();
  }

  boost::shared_ptr<krv::System> system;
};

TEST_F(LabelPluginTest, LabelsAndTheirSetters)
{
  auto plugin = newPlugin<Plugin_Label_Base>();
  EXPECT_EQ(plugin->pluginId(), "krv.label_base.1");
  // A new plugin counts as auto-created and so not as user-defined; the two flags are opposites.
  // Asking for a key without a label gives an empty result.
  EXPECT_TRUE(plugin->autoCreated());
  EXPECT_FALSE(plugin->userDefined());
  EXPECT_FALSE(plugin->label(1));

  plugin->setLabel(1, L"A", AcGeVector3d(1, 0, 0));
  EXPECT_EQ(plugin->label(1)->attachment, AcDbMText::kTopLeft);
  Label kept;
  kept.text = L"B";
  kept.attachment = AcDbMText::kMiddleCenter;
  kept.value1 = 2.5;
  plugin->setLabel(2, kept);
  // Key 2 already exists, so this setter replaces the text and leaves the attachment and value1 as
  // they were. For a new key, such as 1 above, the attachment starts as kTopLeft.
  plugin->setLabel(2, L"C", AcGeVector3d(0, 1, 0));
  const Label changed = *plugin->label(2);
  EXPECT_EQ(changed.text, L"C");
  EXPECT_EQ(changed.attachment, AcDbMText::kMiddleCenter);
  EXPECT_EQ(changed.value1, boost::optional<double>(2.5));

  // The values travel with copies, not with the record.
  BinaryOutArchive out;
  // Text and attachment come back from the record, while value1 is 2.5 before saving and unset
  // after loading.
  ASSERT_TRUE(plugin->save(out));
  auto reloaded = newPlugin<Plugin_Label_Base>();
  BinaryInArchive in(out.data(), out.marker());
  ASSERT_TRUE(reloaded->load(in, 6));
  EXPECT_EQ(reloaded->label(2)->text, L"C");
  EXPECT_EQ(reloaded->label(2)->attachment, AcDbMText::kMiddleCenter);
  EXPECT_FALSE(reloaded->label(2)->value1);
}

TEST_F(LabelPluginTest, LabelsAreFiledInKeyOrder)
{
  auto plugin = newPlugin<Plugin_Label_RefToAxis>();
  // The keys are set out of order, and each label's text is its key in digits, so that below every
  // text can be checked against the key read just before it.
  for (int key : {5, -2, 0}) plugin->setLabel(key, std::to_wstring(key), AcGeVector3d(key, 0, 0));
  plugin->setAutoCreated(false);
  plugin->setId("axis");
  plugin->setTargetPoint(AcGePoint3d(1, 2, 3));
  BinaryOutArchive out;
  ASSERT_TRUE(plugin->save(out));
  BinaryInArchive in(out.data(), out.marker());
  // The records are nested: the frame number, the version of the derived plugin, the version of
  // the base part, and then the base part's label count.
  unsigned int frame = 0, version = 0, baseVersion = 0, count = 0;
  in & frame & version & baseVersion & count;
  EXPECT_EQ(count, 3u);
  std::vector<int> keys;
  for (unsigned int i = 0; i < count; ++i) {
    int key = 0, attachment = 0;
    std::wstring text;
    AcGeVector3d offset;
    in & key & text & offset & attachment;
    keys.push_back(key);
    EXPECT_EQ(text, std::to_wstring(key));
  }
  EXPECT_EQ(keys, (std::vector<int>{-2, 0, 5}));
  // Starts as true so that the false set above is seen to come from the record.
  bool autoCreated = true;
  std::string id;
  unsigned int baseMarker = 0, marker = 0, frameMarker = 0;
  // The target lies between the base marker and the derived plugin's own marker, so the base part
  // is complete before the derived fields begin.
  AcGePoint3d target;
  in & autoCreated & id & baseMarker & target & marker & frameMarker;
  EXPECT_FALSE(autoCreated);
  EXPECT_EQ(id, "axis");
  EXPECT_EQ(baseMarker, 0xaffe5342u);
  EXPECT_EQ(target, AcGePoint3d(1, 2, 3));
  EXPECT_EQ(marker, 0xaffe5343u);
  // The frame marker is the last item; anything filed after it would be left over here.
  EXPECT_EQ(in.remaining(), 0u);
}

TEST_F(LabelPluginTest, RecordsReadAndRefused)
{
  // A repeated key: the later label wins; an attachment below 1 is kept
  // after the assertion.
  auto plugin = newPlugin<Plugin_Label_Base>();
  // Three labels are filed but two keys remain, since key 3 occurs twice. Attachments 1 and 5 pass
  // the check, so only the 0 of the second label raises the assertion, once.
  ASSERT_TRUE(loadRecord(*plugin, [](BinaryOutArchive& out) {
    writeBase(out, {{3, L"first", 1}, {3, L"second", 0}, {-1, L"x", 5}}, 3);
  }));
  EXPECT_EQ(keysOf(*plugin), (std::vector<int>{-1, 3}));
  EXPECT_EQ(plugin->label(3)->text, L"second");
  EXPECT_EQ(static_cast<int>(plugin->label(3)->attachment), 0);
  EXPECT_EQ(raised(L"tmp >= AcDbMText::kTopLeft"), 1);
  EXPECT_EQ(plugin->getId(), "grid");
  EXPECT_TRUE(plugin->userDefined());

  struct Case {
    const char* what;
    std::function<void(BinaryOutArchive&)> fields;
    const wchar_t* assertion;
  };
  // Each case breaks one thing in the base part. A null assertion means that only the refusal is
  // checked. In the two count cases the record claims 2 labels and holds 1, or claims 0x7fffffff
  // and holds none.
  const Case refused[] = {
      {"newer base", [](BinaryOutArchive& out) { out & 2u; }, nullptr},
      {"base marker", [](BinaryOutArchive& out) { writeBase(out, {}, 0, 0xaffe5343u); }, L"magic == kMagic"},
      {"count beyond the record", [](BinaryOutArchive& out) { writeBase(out, {{1, L"a", 1}}, 2); },
       L"count fits the record"},
      {"huge count", [](BinaryOutArchive& out) { writeBase(out, {}, 0x7fffffffu); }, L"count fits the record"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    // The recorded assertions add up over the test. Without clearing them, the second count case
    // would find two of the same expression instead of one.
    AssertionRecorder::raised().clear();
    auto refusedPlugin = newPlugin<Plugin_Label_Base>();
    EXPECT_FALSE(loadRecord(*refusedPlugin, c.fields));
    if (c.assertion) {
      EXPECT_EQ(raised(c.assertion), 1);
    }
  }

  auto target = newPlugin<Plugin_Label_RefToAxis>();
  EXPECT_FALSE(loadRecord(*target, [](BinaryOutArchive& out) { out & 2u; }));
  // Here the derived plugin's marker is wrong, as it carries the base's number. The load returns
  // false, yet the target was read before the marker and stays in the plugin, so a refused load
  // does not restore the earlier values.
  EXPECT_FALSE(loadRecord(*target, [](BinaryOutArchive& out) {
    out & 1u;
    writeBase(out, {}, 0);
    out & AcGePoint3d(1, 1, 1) & 0xaffe5342u;
  }));
  EXPECT_EQ(target->getTargetPoint(), AcGePoint3d(1, 1, 1));
}

TEST_F(LabelPluginTest, TextsInKeyOrderWithLeaderToTheTarget)
{
  krv::be::KRV_BEPoint point(AcGePoint3d(10, 0, 0));
  auto plugin = newPlugin<Plugin_Label_RefToAxis>();
  point.addPlugin(plugin);
  // Key 2 is set before key -1, so drawing in the order of setting would put "second" first.
  plugin->setLabel(2, L"second", AcGeVector3d(0, 1, 0));
  plugin->setLabel(-1, L"first", AcGeVector3d(0, 2, 0));
  plugin->setTargetPoint(AcGePoint3d(10, 5, 0));

  std::vector<std::wstring> texts;
  std::vector<AcGePoint3d> at;
  int lines = 0, arrows = 0;
  for (const auto& entry : draw(point)) {
    if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) {
      texts.push_back(text->text);
      at.push_back(text->position);
    } else if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) {
      // Leader and arrow head are both polylines and are told apart by their number of points: two
      // for the leader, three for the head.
      if (line->points.size() == 2) {
        ++lines;
        EXPECT_EQ(line->points[0], AcGePoint3d(10, 0, 0));
        EXPECT_EQ(line->points[1], AcGePoint3d(10, 5, 0));
      } else {
        // The arrow head: its tip on the target, its base towards the point.
        ++arrows;
        ASSERT_EQ(line->points.size(), 3u);
        EXPECT_EQ(line->points[0], AcGePoint3d(10, 5, 0));
        // The leader runs up from y = 0 to the target at y = 5, and the base of the head lies 0.1
        // back along it, at 4.9.
        EXPECT_NEAR(line->points[1].y, 4.9, 1e-9);
      }
    }
  }
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"first", L"second"}));
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(arrows, 1);

  // No labels: the leader and arrow only.
  krv::be::KRV_BEPoint bare(AcGePoint3d(0, 0, 0));
  auto empty = newPlugin<Plugin_Label_RefToAxis>();
  bare.addPlugin(empty);
  empty->setTargetPoint(AcGePoint3d(0, 3, 0));
  bool anyText = false, anyLine = false;
  for (const auto& entry : draw(bare)) {
    anyText = anyText || std::holds_alternative<plat::gi::Text>(entry.primitive);
    anyLine = anyLine || std::holds_alternative<plat::gi::Polyline>(entry.primitive);
  }
  EXPECT_FALSE(anyText);
  EXPECT_TRUE(anyLine);

  // While this property is true the point draws nothing at all, neither texts nor leader. It is
  // set back to false afterwards.
  system->properties().setValue<bool>("cme_is_active", true);
  EXPECT_TRUE(draw(point).empty());
  system->properties().setValue<bool>("cme_is_active", false);
}

TEST_F(LabelPluginTest, TargetIsTheElementsNamedPointAndTravelsWithIt)
{
  krv::be::KRV_BEPoint point(AcGePoint3d(0, 0, 0));
  auto plugin = newPlugin<Plugin_Label_RefToAxis>();
  point.addPlugin(plugin);
  plugin->setLabel(0, L"P", AcGeVector3d(0, 0, 0));
  krv::geom::EndpointInterface endpoints;
  // The plugin offers its target under a name. Setting the point through the interface reaches the
  // plugin itself, and reading the name gives the new value, so the interface holds no separate
  // value of its own.
  plugin->onQueryEndpointInterface(endpoints);
  endpoints.setPoint("label.target_point", AcGePoint3d(4, 4, 0));
  EXPECT_EQ(plugin->getTargetPoint(), AcGePoint3d(4, 4, 0));
  EXPECT_EQ(endpoints.getPoint("label.target_point"), AcGePoint3d(4, 4, 0));

  krv::be::KRV_BEPoint into(AcGePoint3d(0, 0, 0));
  // The whole element is written and read into another point. That point was given no plugin, so
  // the one found below was made from the record, with its labels and target.
  ASSERT_EQ(vurntest::roundTrip(point, into), Acad::eOk);
  const auto* read = into.getPlugin<Plugin_Label_RefToAxis>();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->getTargetPoint(), AcGePoint3d(4, 4, 0));
  EXPECT_EQ(read->label(0)->text, L"P");
}

}  // namespace
