// The display settings table: fresh values, sizes and their scaling,
// switch ranges, index checks, colour packing and assignment.
#include "visualization_settings.h"

#include "AssertionRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using krv::ColourRGBA;
using krv::settings::Settings;

TEST(VisualizationSettings, FreshTableAndDefaultsRoutine)
{
  Settings fresh;
  // The first, a middle and the last index of the tables, which hold 300 entries each.
  for (unsigned int i : {0u, 150u, 299u}) {
    const ColourRGBA c = fresh.getColour(i);
    // A new colour is opaque white: four components of 1.0 add up to 4.0.
    EXPECT_EQ(c.red + c.green + c.blue + c.alpha, 4.0);
    EXPECT_EQ(fresh.getSize(i), 1.0);
    EXPECT_EQ(fresh.getRawSize(i).flags, 0u);
    EXPECT_EQ(fresh.getRawSize(i).value, 1.0);
    EXPECT_TRUE(fresh.isOff(i));
  }
  EXPECT_EQ(fresh.getVersion(), 15u);

  unsigned int calledWith = 0;
  bool wasFresh = false;
  // The routine runs inside the constructor, on the table being built, so its results can be
  // checked straight afterwards.
  Settings withDefaults([&](Settings& s, Adesk::UInt32 version, bool isFresh) {
    calledWith = version;
    wasFresh = isFresh;
    s.setSwitch(3, 1);
  });
  EXPECT_EQ(calledWith, 15u);
  EXPECT_TRUE(wasFresh);
  EXPECT_TRUE(withDefaults.isOn(3));
}

TEST(VisualizationSettings, ScalingStartsFromRawSizesAndKeepsFixedOnes)
{
  Settings s;
  s.setSize(5, 2.0);
  s.scaleBy(10);
  EXPECT_EQ(s.getSize(5), 20.0);
  // Each scaling starts from the raw size 2.0, not from the last result: 2.0 * 3 gives 6.0, where
  // scaling the 20.0 again would give 60.0.
  s.scaleBy(3);
  EXPECT_EQ(s.getSize(5), 6.0);
  // Flag 2 marks a size as fixed. Setting it leaves the scaled 6.0 in place; the next scaling then
  // returns the raw 2.0, whatever the factor.
  s.setSizeFlags(5, 2);
  EXPECT_EQ(s.getSize(5), 6.0);  // not until the next scaling
  s.scaleBy(10);
  EXPECT_EQ(s.getSize(5), 2.0);
  s.setSize(7, krv::settings::size{2, 4.0});
  EXPECT_EQ(s.getSize(7), 4.0);
  s.scaleBy(5);
  EXPECT_EQ(s.getSize(7), 4.0);
}

TEST(VisualizationSettings, Switches)
{
  AssertionRecorder recorder;
  Settings s;
  // A switch can hold values other than 0 and 1; with 2 it counts as neither on nor off, so isOff
  // is not the opposite of isOn.
  s.setSwitch(1, 2);
  EXPECT_FALSE(s.isOn(1));
  EXPECT_FALSE(s.isOff(1));
  s.setSwitchRange(10, 12, 1);
  // Both ends of the range are included; 9 and 13 are tried to show that the neighbours stay off.
  for (unsigned int i = 9; i <= 13; ++i)
    EXPECT_EQ(s.isOn(i), i >= 10 && i <= 12) << i;
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  // A reversed range raises one assertion, sets nothing and doesn't throw.
  s.setSwitchRange(22, 20, 1);
  for (unsigned int i = 20; i <= 22; ++i)
    EXPECT_TRUE(s.isOff(i));
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"from <= to");
  // A range running past the end sets what lies below it, then throws.
  EXPECT_THROW(s.setSwitchRange(298, 300, 1), std::out_of_range);
  EXPECT_TRUE(s.isOn(298));
  EXPECT_TRUE(s.isOn(299));
}

TEST(VisualizationSettings, BadIndexAssertsThenThrows)
{
  AssertionRecorder recorder;
  Settings s;
  const struct {
    std::function<void()> call;
    const wchar_t* expression;
  } cases[] = {
      {[&] { s.getColour(300); }, L"idx < CI_LAST"},
      {[&] { s.setColour(300, krv::Colours::Red); }, L"idx < CI_LAST"},
      {[&] { s.getSize(300); }, L"idx < SI_LAST"},
      {[&] { s.setSize(301, 1.0); }, L"idx < SI_LAST"},
      {[&] { s.getSwitch(300); }, L"idx < SW_LAST"},
      {[&] { s.setSwitch(1000, 1); }, L"idx < SW_LAST"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that the single assertion counted below belongs to this call.
    AssertionRecorder::raised().clear();
    try {
      c.call();
      ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "array<>: index out of range");
    }
    ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
    EXPECT_EQ(AssertionRecorder::raised()[0].expression, c.expression);
  }
}

TEST(VisualizationSettings, ColourPackingAndConversion)
{
  // Red is in the highest byte and alpha in the lowest. Fractions are cut off, not rounded: 0.5 *
  // 255 = 127.5 gives 0x7F.
  EXPECT_EQ(Settings::from(ColourRGBA(1.0, 0.5, 0.0, 1.0)), 0xFF7F00FFu);
  EXPECT_EQ(Settings::from(krv::Colours::Purple), 0xA020F0FFu);
  EXPECT_EQ(Settings::from(krv::Colours::White), 0xFFFFFFFFu);
  // Here components are clamped first: 1.5 gives 255 and -0.2 gives 0, while 0.5 is again cut to
  // 127.
  const AcCmColor c = ColourRGBA(1.5, -0.2, 0.5, 0.0).toAcCmColor();
  EXPECT_EQ(c.red(), 255);
  EXPECT_EQ(c.green(), 0);
  EXPECT_EQ(c.blue(), 127);
}

TEST(VisualizationSettings, AssignmentKeepsVersion)
{
  AssertionRecorder recorder;
  Settings a, b;
  // The version is made to differ from the 15 of a. The assignment then raises an assertion but
  // still copies colours, sizes and switches, and a keeps its own version.
  b.m_version = 12;
  b.setColour(4, krv::Colours::Red);
  b.setSize(4, 3.0);
  b.setSwitch(4, 1);
  a = b;
  EXPECT_EQ(a.getVersion(), 15u);
  // A new entry is white with green at 1.0, so 0.0 shows that the red was copied.
  EXPECT_EQ(a.getColour(4).green, 0.0);
  EXPECT_EQ(a.getSize(4), 3.0);
  EXPECT_TRUE(a.isOn(4));
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"this->m_version == rhs.m_version");
}
