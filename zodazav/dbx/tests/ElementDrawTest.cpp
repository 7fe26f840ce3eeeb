// The element's draw triggers: world draw gives every plugin the host's
// traits, also after a plugin that throws; viewport draw passes a plugin's
// traits on to the next; the pre-draw calls reach plugins of entities only.
#include "BaseTestSupport.h"
#include "ElementTestSupport.h"

#include "doc.h"
#include "krv_draw.h"

#include "ap/messagesink.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using krv::elem::ElementBase;

// What a plugin saw of the traits when its draw hook began.
struct Seen {
  // The plugin id and the hook joined by a colon, such as "a:world" or "b:prevp", so one list
  // shows both who was called and in which order.
  std::string what;
  Adesk::UInt16 colour;
  AcGiFillType fill;
  AcDb::LineWeight weight;
};

// Notes the traits it finds, then changes all three and draws, so whatever leaks from one plugin
// to the next shows in the next one's note. The list is held by reference and shared by the
// plugins of a test; it must outlive them.
class DrawPlugin : public ElementBase::IPlugin {
public:
  DrawPlugin(std::string id, Adesk::UInt16 colour, std::vector<Seen>& seen, bool throws = false)
      : m_id(std::move(id)), m_colour(colour), m_seen(seen), m_throws(throws)
  {
  }
  const std::string& pluginId() const override { return m_id; }

protected:
  // The pre-draw hooks read no traits. The zero colour and empty values are fillers, and only the
  // text of such a note means anything.
  void onPreWorldDraw(const AcDbEntity&, AcGiWorldDraw&) override { m_seen.push_back({m_id + ":pre", 0, {}, {}}); }
  void onPreViewportDraw(const AcDbEntity&, AcGiViewportDraw&) override
  {
    m_seen.push_back({m_id + ":prevp", 0, {}, {}});
  }
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System&) override { change(draw, "world"); }
  void onViewportDraw(krv::AcadViewportDraw& draw, krv::System&) override { change(draw, "viewport"); }

private:
  void change(krv::AcadCommonDraw& draw, const char* pass)
  {
    AcGiSubEntityTraits& traits = draw.subEntityTraits();
    // The note must come before the setters below, or the plugin would record its own values
    // instead of those it was handed.
    m_seen.push_back({m_id + ":" + pass, traits.color(), traits.fillType(), traits.lineWeight()});
    traits.setColor(m_colour);
    traits.setFillType(kAcGiFillAlways);
    traits.setLineWeight(AcDb::kLnWt050);
    // Drawn after the traits are set, so the recorded line carries this plugin's colour.
    draw.line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    // Throwing comes last, when the traits are already changed and the line is drawn. A trigger
    // that skipped the restoring on an exception would thus leave colour 2 behind for plugin b.
    if (m_throws)
      throw krv::Exception("draw failed");
  }

  std::string m_id;
  Adesk::UInt16 m_colour;
  std::vector<Seen>& m_seen;
  bool m_throws;
};

// An element whose host object is no entity.
class RecordElement : public AcDbObject, public ElementBase {
public:
  // AcDbObject is the first base and so is already constructed when its reference is handed to
  // ElementBase.
  RecordElement() : ElementBase(static_cast<AcDbObject&>(*this)) {}
  void acdb_assertWriteEnabled() override {}
  void acdb_assertReadEnabled() const override {}
  AcRxClass* acdb_isA() const override { return isA(); }
  int acdb_isNewObject() const override { return 1; }
  AcDbObjectId acdb_id() const override { return objectId(); }
};

class ElementDrawTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    plat::messageSink().clear();
    // The colours 1, 2 and 4 differ from each other and from the host's 3, so a colour seen later
    // names its source. Only b throws, and it stands in the middle to show what happens to the
    // plugin after it.
    element.addPlugin(new DrawPlugin("a", 1, seen));
    element.addPlugin(new DrawPlugin("b", 2, seen, true));
    element.addPlugin(new DrawPlugin("c", 4, seen));
  }
  // The host's traits before a pass.
  static void hostTraits(AcGiSubEntityTraits& traits)
  {
    traits.setColor(3);
    traits.setFillType(kAcGiFillNever);
    traits.setLineWeight(AcDb::kLnWt013);
  }
  static void expectHostTraits(const AcGiSubEntityTraits& traits)
  {
    EXPECT_EQ(traits.color(), 3);
    EXPECT_EQ(traits.fillType(), kAcGiFillNever);
    EXPECT_EQ(traits.lineWeight(), AcDb::kLnWt013);
  }
  std::vector<std::string> calls() const
  {
    std::vector<std::string> out;
    for (const Seen& s : seen)
      out.push_back(s.what);
    return out;
  }

  // Declared before the element, so it is destroyed after it, and the plugins' reference stays
  // valid while the element is torn down.
  std::vector<Seen> seen;
  TestElement element;
  krv::System system;
};

TEST_F(ElementDrawTest, WorldDrawStartsEveryPluginFromTheHostTraits)
{
  // Without a throwing plugin every plugin sees the host's traits.
  element.detachPlugin(element.getFirstPlugin("b"));
  plat::gi::Recorder rec;
  AcGiWorldDraw& wd = rec.worldDraw();
  hostTraits(wd.subEntityTraits());
  {
    krv::AcadWorldDraw draw(wd);
    element.triggerOnWorldDraw(draw, system);
    // Checked while the draw wrapper still lives: the trigger itself has to put the traits back,
    // not the wrapper's destructor.
    expectHostTraits(wd.subEntityTraits());
  }
  ASSERT_EQ(calls(), (std::vector<std::string>{"a:world", "c:world"}));
  for (const Seen& s : seen) {
    EXPECT_EQ(s.colour, 3) << s.what;
    EXPECT_EQ(s.fill, kAcGiFillNever) << s.what;
    EXPECT_EQ(s.weight, AcDb::kLnWt013) << s.what;
  }
  // Each line was drawn with its own plugin's colour.
  const plat::gi::DisplayList& list = rec.displayList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].traits.color.colorIndex(), 1);
  EXPECT_EQ(list[1].traits.color.colorIndex(), 4);
}

TEST_F(ElementDrawTest, AThrowingPluginEndsTheWorldDrawWithTheTraitsRestored)
{
  plat::gi::Recorder rec;
  AcGiWorldDraw& wd = rec.worldDraw();
  hostTraits(wd.subEntityTraits());
  {
    krv::AcadWorldDraw draw(wd);
    element.triggerOnWorldDraw(draw, system);
    expectHostTraits(wd.subEntityTraits());
  }
  // c is absent, since the exception from b ends the pass instead of skipping to the next plugin.
  EXPECT_EQ(calls(), (std::vector<std::string>{"a:world", "b:world"}));
  // b finds the host's 3 and not the 1 that a set, so the traits are put back between plugins and
  // not just at the end.
  EXPECT_EQ(seen[1].colour, 3);
  const std::wstring printed = plat::messageSink().commandLineText();
  // rfind with position 0 can match only at the very start, so this is a test for a prefix.
  EXPECT_EQ(printed.rfind(L"Caught Exception: draw failed ", 0), 0u);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), L'\n'), 1);
}

TEST_F(ElementDrawTest, ViewportDrawPassesTheTraitsOn)
{
  element.detachPlugin(element.getFirstPlugin("b"));
  plat::gi::Recorder rec(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  AcGiViewportDraw& vd = rec.viewportDraw(0);
  hostTraits(vd.subEntityTraits());
  krv::AcadViewportDraw draw(vd);
  element.triggerOnViewportDraw(draw, system);
  ASSERT_EQ(calls(), (std::vector<std::string>{"a:viewport", "c:viewport"}));
  EXPECT_EQ(seen[0].colour, 3);
  // Here c starts with what a left: colour 1, and below it a's fill and weight. In the world draw
  // it would find 3.
  EXPECT_EQ(seen[1].colour, 1);
  EXPECT_EQ(seen[1].fill, kAcGiFillAlways);
  EXPECT_EQ(seen[1].weight, AcDb::kLnWt050);
  // Nothing is put back after the pass either; the last plugin's colour 4 stays in the host's
  // traits.
  EXPECT_EQ(vd.subEntityTraits().color(), 4);
}

TEST_F(ElementDrawTest, PreDrawCallsReachThePluginsOfEntitiesOnly)
{
  plat::gi::Recorder rec(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  element.triggerOnPreWorldDraw(rec.worldDraw());
  element.triggerOnPreViewportDraw(rec.viewportDraw(0));
  // b takes part in both rounds because its throw sits in the shared draw step, which the pre-draw
  // hooks do not enter.
  EXPECT_EQ(calls(), (std::vector<std::string>{"a:pre", "b:pre", "c:pre", "a:prevp", "b:prevp", "c:prevp"}));

  // Emptied so that the last check speaks for the record's plugin alone; r would add a note if
  // either call reached it.
  seen.clear();
  RecordElement record;
  record.addPlugin(new DrawPlugin("r", 1, seen));
  record.triggerOnPreWorldDraw(rec.worldDraw());
  record.triggerOnPreViewportDraw(rec.viewportDraw(0));
  EXPECT_TRUE(seen.empty());
}

}  // namespace
