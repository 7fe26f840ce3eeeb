#include "db/cmcolor.h"

#include <gtest/gtest.h>

// The packed form: the method in the top byte, then the value (RGB for a
// true colour, the index for a palette colour).
TEST(CmColorTest, PackedMethodAndValue)
{
  struct Row {
    AcCmEntityColor color;
    Adesk::UInt32 packed;
    AcCmEntityColor::Color method;
    Adesk::Int16 index;
  };
  AcCmEntityColor byIndex, byBlock, byLayer, none;
  byIndex.setColorIndex(7);
  byBlock.setColorIndex(0);
  byLayer.setColorIndex(256);
  none.setColorIndex(300);
  const Row rows[] = {
      {AcCmEntityColor(), 0xC0000000u, AcCmEntityColor::kByLayer, 256},
      {AcCmEntityColor(10, 20, 30), 0xC20A141Eu, AcCmEntityColor::kByColor, AcCmEntityColor::lookUpACI(10, 20, 30)},
      {AcCmEntityColor(255, 0, 0), 0xC2FF0000u, AcCmEntityColor::kByColor, 1},
      {byIndex, 0xC3000007u, AcCmEntityColor::kByACI, 7},
      {byBlock, 0xC1000000u, AcCmEntityColor::kByBlock, 0},
      {byLayer, 0xC0000000u, AcCmEntityColor::kByLayer, 256},
      {none, 0xC8000000u, AcCmEntityColor::kNone, AcCmEntityColor::kACInone},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.packed);
    EXPECT_EQ(r.color.color(), r.packed);
    EXPECT_EQ(r.color.colorMethod(), r.method);
    EXPECT_EQ(r.color.colorIndex(), r.index);
    AcCmEntityColor back;
    back.setColor(r.packed);
    EXPECT_EQ(back, r.color);
  }
}

TEST(CmColorTest, TrueColoursAndThePalette)
{
  AcCmColor c;
  EXPECT_TRUE(c.isByLayer());
  c.setRGB(10, 20, 30);
  EXPECT_TRUE(c.isByColor());
  EXPECT_EQ(c.red(), 10);
  EXPECT_EQ(c.green(), 20);
  EXPECT_EQ(c.blue(), 30);
  EXPECT_EQ(c.entityColor().color(), 0xC20A141Eu);
  // A palette colour answers its palette entry: 1 red, 5 blue, 7 white.
  struct Entry {
    Adesk::Int16 index;
    int r, g, b;
  };
  for (const Entry& e : {Entry{1, 255, 0, 0}, Entry{5, 0, 0, 255}, Entry{7, 255, 255, 255}, Entry{8, 128, 128, 128}}) {
    c.setColorIndex(e.index);
    EXPECT_EQ(c.colorMethod(), AcCmEntityColor::kByACI);
    EXPECT_EQ(c.red(), e.r);
    EXPECT_EQ(c.green(), e.g);
    EXPECT_EQ(c.blue(), e.b);
    EXPECT_EQ(AcCmEntityColor::lookUpACI(static_cast<Adesk::UInt8>(e.r), static_cast<Adesk::UInt8>(e.g),
                                         static_cast<Adesk::UInt8>(e.b)),
              e.index);
  }
  c.setColorIndex(0);
  EXPECT_TRUE(c.isByBlock());
  EXPECT_EQ(c.red(), 0);
}
