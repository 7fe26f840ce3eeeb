// The plugins that give an area a role: the attribute area with its
// switches, records and embedded values, the opening mark with its record,
// the colours both give their area, and the make-planar mark.
#include "AreaPluginTestSupport.h"
#include "beAreaMarks.h"
#include "beAttributeAreaData.h"
#include "bePoint.h"

#include "usesystem.h"

#include "gi/acgi.h"
#include "gi/girecorder.h"

#include <boost/make_shared.hpp>

namespace {

using namespace areatest;
using krv::be::BEPlugin_AttributeAreaData;
using krv::be::BEPlugin_MakePlanar;
using krv::be::BEPlugin_StructuralOpeningData;
using Attributes = BEPlugin_AttributeAreaData;

constexpr int kKeyedBits[] = {0, 1, 2, 3, 4, 6, 7, 10, 12, 30};

class AreaRolePluginsTest : public AreaPluginTest {};

}  // namespace

TEST_F(AreaRolePluginsTest, AttributeSwitchesTakeTheLowestFiveBitsOfAnIdOutOfRange)
{
  Attributes plugin;
  EXPECT_EQ(plugin.pluginId(), "krv.se.attribute_area.data");
  EXPECT_FALSE(plugin.isAttributeEnabled(Attributes::ATTR_THICKNESS));
  plugin.enableAttribute(33, true);
  EXPECT_EQ(reports(L"0 <= attributeId && attributeId <= 31"), 1u);
  EXPECT_EQ(plugin.getBitpattern(), 0x2);
  plugin.enableAttribute(31, true);
  EXPECT_EQ(plugin.getBitpattern(), static_cast<int>(0x80000002u));
  EXPECT_TRUE(plugin.isAttributeEnabled(-1));
  EXPECT_EQ(reports(L"0 <= attributeId && attributeId <= 31"), 2u);
  plugin.enableAttribute(1, false);
  EXPECT_FALSE(plugin.isAttributeEnabled(1));
}

TEST_F(AreaRolePluginsTest, TheAttributeRecordEmbedsAFramedAreaDataRecord)
{
  Attributes fresh;
  BinaryOutArchive out;
  ASSERT_TRUE(fresh.save(out));
  BinaryOutArchive expected;
  expected & 1u & 1u & 0 & false & false & 0;
  ASSERT_TRUE(fresh.pAreaData()->save(expected));
  expected & Attributes::kMagic & krv::elem::ElementBase::IPlugin::kMagic;
  EXPECT_TRUE(sameBytes(out, expected));

  Attributes written;
  written.setBitpattern(0x40001005);
  written.setGroupId(-4);
  written.pAreaData()->setThickness(0.3);
  BinaryOutArchive again;
  ASSERT_TRUE(written.save(again));
  Attributes read;
  BinaryInArchive in(again.data(), again.marker());
  ASSERT_TRUE(read.load(in, 1));
  EXPECT_EQ(read.getBitpattern(), 0x40001005);
  EXPECT_EQ(read.getGroupId(), -4);
  EXPECT_EQ(read.pAreaData()->getThickness(), 0.3);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(AreaRolePluginsTest, TheKeyValueFormCopiesTheKeyedSwitchesAndDerivesTheThicknessSwitch)
{
  krv::be::KRV_BEArea sourceArea, targetArea;
  auto source = boost::make_shared<Attributes>();
  auto target = boost::make_shared<Attributes>();
  sourceArea.addPlugin(source);
  targetArea.addPlugin(target);
  ASSERT_EQ(source->pAreaData()->owner(), &sourceArea);
  for (int bit : kKeyedBits) source->enableAttribute(bit, true);
  source->setGroupId(17);
  source->pAreaData()->setThickness(0.55);
  // Bits without a key stay as the target has them.
  target->setBitpattern(static_cast<int>((1u << 8) | (1u << 20)));

  krv::KeyValueStorage kv;
  ASSERT_TRUE(source->save(kv));
  EXPECT_EQ(kv.getValue<int>("iplugin/version", 0), 1);
  ASSERT_TRUE(target->load(kv));
  for (int bit : kKeyedBits) EXPECT_TRUE(target->isAttributeEnabled(bit)) << bit;
  EXPECT_TRUE(target->isAttributeEnabled(8));
  EXPECT_TRUE(target->isAttributeEnabled(20));
  // Neither constant thickness nor orthotropic: no thickness switch.
  EXPECT_FALSE(target->isAttributeEnabled(Attributes::ATTR_THICKNESS));
  EXPECT_EQ(target->getGroupId(), 17);
  EXPECT_EQ(target->pAreaData()->getThickness(), 0.55);

  const struct {
    const char* key;
  } switches[] = {{"attribute_area/constant_thickness/enabled"}, {"sar/geometry/ortho/enabled"}};
  for (const auto& s : switches) {
    SCOPED_TRACE(s.key);
    krv::KeyValueStorage one;
    one.put(s.key, true);
    ASSERT_TRUE(target->load(one));
    EXPECT_TRUE(target->isAttributeEnabled(Attributes::ATTR_THICKNESS));
    EXPECT_FALSE(target->isAttributeEnabled(Attributes::ATTR_GROUP));
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(AreaRolePluginsTest, TheOpeningRecordIsItsVersionAndMarker)
{
  BEPlugin_StructuralOpeningData opening;
  EXPECT_EQ(opening.pluginId(), "krv.se.opening.data");
  BinaryOutArchive out;
  ASSERT_TRUE(opening.save(out));
  BinaryOutArchive expected;
  expected & 1u & 1u & BEPlugin_StructuralOpeningData::kMagic & krv::elem::ElementBase::IPlugin::kMagic;
  EXPECT_TRUE(sameBytes(out, expected));

  const struct {
    unsigned int version;
    unsigned int magic;
    bool loads;
    std::size_t versionReports;
    std::size_t magicReports;
  } cases[] = {{1, BEPlugin_StructuralOpeningData::kMagic, true, 0, 0},
               {2, BEPlugin_StructuralOpeningData::kMagic, true, 1, 0},
               {1, 0, false, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    AssertionRecorder::raised().clear();
    plat::messageSink().clear();
    BinaryOutArchive record;
    record & 1u & c.version & c.magic & krv::elem::ElementBase::IPlugin::kMagic;
    BinaryInArchive in(record.data(), record.marker());
    EXPECT_EQ(opening.load(in, 1), c.loads);
    EXPECT_EQ(reports(L"version <= kVersion"), c.versionReports);
    EXPECT_EQ(reports(L"magic == kMagic"), c.magicReports);
    EXPECT_EQ(notices(), c.versionReports);
  }
}

TEST_F(AreaRolePluginsTest, OpeningsAndAttributeAreasTakeTheirDisplayColourWhileTheirSwitchIsOn)
{
  addStructuralSystem();
  const struct {
    boost::shared_ptr<krv::elem::ElementBase::IPlugin> plugin;
    unsigned int colourSwitch;
    unsigned int colour;
  } cases[] = {{BEPlugin_StructuralOpeningData::createPlugin(), 119, 104},
               {Attributes::createPlugin(), 124, 105}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colourSwitch);
    krv::be::KRV_BEArea* area = addArea();
    area->setColorIndex(5);
    area->addPlugin(c.plugin);
    krv::UseSystem system(area);
    ASSERT_TRUE(system);
    system->visSettings().setColour(c.colour, krv::ColourRGBA(0.0, 1.0, 0.25));
    system->visSettings().setSwitch(c.colourSwitch, 1);
    plat::gi::Recorder on;
    area->triggerOnPreWorldDraw(on.worldDraw());
    EXPECT_EQ(on.worldDraw().subEntityTraits().trueColor(), AcCmEntityColor(0, 255, 63));
    system->visSettings().setSwitch(c.colourSwitch, 0);
    plat::gi::Recorder off;
    area->triggerOnPreWorldDraw(off.worldDraw());
    EXPECT_EQ(off.worldDraw().subEntityTraits().trueColor(), area->entityColor());
  }

  // An area outside any structural system keeps the colour it has.
  krv::be::KRV_BEArea alone;
  alone.addPlugin(BEPlugin_StructuralOpeningData::createPlugin());
  plat::gi::Recorder none;
  none.worldDraw().subEntityTraits().setTrueColor(AcCmEntityColor(1, 2, 3));
  alone.triggerOnPreWorldDraw(none.worldDraw());
  EXPECT_EQ(none.worldDraw().subEntityTraits().trueColor(), AcCmEntityColor(1, 2, 3));
  EXPECT_EQ(reports(L"sys"), 1u);
}

TEST_F(AreaRolePluginsTest, MakePlanarLeavesGripOffsetsAndChecksItsOwner)
{
  krv::be::KRV_BEArea area;
  area.addPlugin(BEPlugin_MakePlanar::createPlugin());
  AcGeVector3d offset(1, 2, 3);
  area.triggerOnPreMoveGrips(offset);
  EXPECT_EQ(offset, AcGeVector3d(1, 2, 3));
  EXPECT_EQ(reports(L"area"), 0u);

  krv::be::KRV_BEPoint point;
  point.addPlugin(BEPlugin_MakePlanar::createPlugin());
  point.triggerOnPreMoveGrips(offset);
  EXPECT_EQ(offset, AcGeVector3d(1, 2, 3));
  EXPECT_EQ(reports(L"area"), 1u);

  // The record is the bare plugin frame.
  BinaryOutArchive out;
  ASSERT_TRUE(BEPlugin_MakePlanar().save(out));
  BinaryOutArchive expected;
  expected & 1u & krv::elem::ElementBase::IPlugin::kMagic;
  EXPECT_TRUE(sameBytes(out, expected));
}
