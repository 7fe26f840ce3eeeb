// The spring-symbol record: its initial state, the normalisation of a
// current record and the drawing of records of older layouts.
#include "krvg_feder.h"
#include "RecordingSink.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

TEST(FederRecord, InitialStateDrawsAZeroSpringInColourTwo)
{
  alignas(tagFeder) unsigned char block[sizeof(tagFeder)];
  std::memset(block, 0x5A, sizeof block);
  tagFeder* r = new (block) tagFeder;
  EXPECT_EQ(r->version, 8);
  EXPECT_EQ(r->reserved4, -1);
  EXPECT_EQ(r->colour, 2);
  // Everything else is zero.
  r->version = 0;
  r->reserved4 = 0;
  r->colour = 0;
  for (unsigned char b : block) ASSERT_EQ(b, 0);

  tagFeder spring;
  RecordingSink sink;
  EXPECT_EQ(krvg_drawFeder(&spring, &sink), 0);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"lineType 1", "lineColor 2", "Polyline 27"}));
  for (const KRV_Point3d& p : sink.polylines[0]) EXPECT_TRUE(near(p, 0, 0, 0));
}

TEST(FederRecord, ACurrentRecordIsNormalisedInPlaceAnOlderOneIsNot)
{
  tagFeder r;
  r.position = KRV_Point3d{1e-05f, 2e-05f, -1e-05f};
  r.direction = KRV_Point3d{1, 1e-06f, 0};
  r.localAxes[0] = KRV_Point3d{1e-06f, 1, 0};  // without option 0x4 not touched
  r.length = 3;
  RecordingSink sink;
  krvg_drawFeder(&r, &sink);
  EXPECT_EQ(r.position.x, 0.0f);
  EXPECT_EQ(r.position.y, 2e-05f);
  EXPECT_EQ(r.position.z, 0.0f);
  EXPECT_EQ(r.direction.y, 0.0f);
  EXPECT_EQ(r.localAxes[0].x, 1e-06f);
  r.options = tagFeder::O_LOCAL_AXES;
  krvg_drawFeder(&r, &sink);
  EXPECT_EQ(r.localAxes[0].x, 0.0f);

  tagFeder old;
  old.version = 7;
  old.position = KRV_Point3d{1e-05f, 0, 0};
  krvg_drawFeder(&old, &sink);
  EXPECT_EQ(old.position.x, 1e-05f);
}

// A version-5 line-end record: the codes come from the packed field and the
// symbol points come back; the box only in extent mode.
TEST(FederRecord, PackedEndCodesOfAnOlderLayout)
{
  for (bool extentMode : {false, true}) {
    tagFeder r;
    r.version = 5;
    r.type = tagFeder::T_LINE_ENDS;
    if (extentMode) r.options = tagFeder::O_EXTENT;
    r.position = KRV_Point3d{0, 0, 0};
    r.endPoint = KRV_Point3d{10, 0, 0};
    r.length = 2;
    r.axes[0] = KRV_Point3d{0, 0, 1};
    r.axes[1] = KRV_Point3d{0, 1, 0};
    r.axes[2] = KRV_Point3d{1, 0, 0};
    r.packedEndCodes = 16 + 32 * 128;
    r.startCode = 99;  // not in a version-5 layout
    r.extentMin = r.extentMax = KRV_Point3d{-7, -7, -7};
    RecordingSink sink;
    EXPECT_EQ(krvg_drawFeder(&r, &sink), 0);
    EXPECT_TRUE(near(r.startSymbolPoint, 0, 0, 2));
    EXPECT_TRUE(near(r.endSymbolPoint, 10, 0, 2));
    if (extentMode) {
      EXPECT_EQ(sink.primitives(), 0u);
      EXPECT_TRUE(near(r.extentMin, -2, -2, -2));
      EXPECT_TRUE(near(r.extentMax, 10, 2, 2));
    } else {
      // Two discs: code 16 spans axes 0 and 2, code 32 axes 0 and 1.
      ASSERT_EQ(sink.shells.size(), 2u);
      EXPECT_TRUE(near(sink.shells[0][1], 0, 0, 2));
      EXPECT_TRUE(near(sink.shells[0][3], 2, 0, 0));
      EXPECT_TRUE(near(sink.shells[1][3], 10, 2, 0));
      EXPECT_EQ(sink.faceLists[0], (std::vector<int>{8, 0, 1, 2, 3, 4, 5, 6, 7}));
      EXPECT_TRUE(near(r.extentMin, -7, -7, -7));
    }
  }
}

// Each older layout is read only as far as it reaches: fields of later
// versions keep their defaults, whatever the caller's memory holds there.
TEST(FederRecord, OlderLayoutsReadOnlyTheirPrefix)
{
  struct Case {
    int version;
    int type;
    std::size_t shells;     // line-end symbols drawn
    std::size_t polylines;  // coil and the offset form's two lines
    int colour;
  };
  const Case cases[] = {
      {1, tagFeder::T_LINE_ENDS, 0, 0, 2},     // no packed codes in a version-1 layout
      {5, tagFeder::T_LINE_ENDS, 2, 0, 2},     // packed codes
      {6, tagFeder::T_LINE_ENDS, 1, 0, 2},     // its own code fields
      {6, tagFeder::T_SPRING_2PT, 0, 3, 2},    // offset without its length: a collapsed coil
      {7, tagFeder::T_SPRING_2PT, 0, 3, 2},    // offset form with its length
      {8, tagFeder::T_LINE_ENDS, 1, 0, 9},     // the caller's colour
  };
  for (const Case& c : cases) {
    tagFeder r;
    r.version = c.version;
    r.type = c.type;
    r.flags = tagFeder::F_OFFSET;
    r.endPoint = KRV_Point3d{10, 0, 0};
    r.length = 1;
    r.axes[0] = KRV_Point3d{0, 0, 1};
    r.packedEndCodes = 16 + 16 * 128;
    r.startCode = 16;
    r.offsetDirection = KRV_Point3d{0, 1, 0};
    r.offsetLength = 4;
    r.colour = 9;
    r.startSymbolPoint = KRV_Point3d{5, 5, 5};
    RecordingSink sink;
    EXPECT_EQ(krvg_drawFeder(&r, &sink), 0) << c.version;
    EXPECT_EQ(sink.shells.size(), c.shells) << c.version;
    EXPECT_EQ(sink.polylines.size(), c.polylines) << c.version;
    if (c.type == tagFeder::T_LINE_ENDS) {
      EXPECT_EQ(sink.count("lineColor " + std::to_string(c.colour)), static_cast<int>(c.shells)) << c.version;
      // The symbol points are no part of a version-1 layout.
      EXPECT_EQ(near(r.startSymbolPoint, 5, 5, 5), c.version == 1) << c.version;
    } else {
      // The coil runs beside the line from (5, -h, 0) to (5, h, 0).
      const float h = c.version >= 7 ? 2.0f : 0.0f;
      ASSERT_EQ(sink.polylines.size(), 3u);
      EXPECT_TRUE(near(sink.polylines[2].front(), 5, -h, 0)) << c.version;
      EXPECT_TRUE(near(sink.polylines[2].back(), 5, h, 0)) << c.version;
      EXPECT_EQ(sink.polylines[2].size(), c.version >= 7 ? 8u * 8 + 3 : 11u) << c.version;  // 8 windings or 1
    }
  }
  // The colour is no part of an older layout: colour 2, whatever the caller meant.
  tagFeder spring;
  spring.version = 1;
  spring.colour = 9;
  RecordingSink sink;
  krvg_drawFeder(&spring, &sink);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"lineType 1", "lineColor 2", "Polyline 27"}));
}

// A caller of an older layout may hand over a block of just that layout's
// size: nothing beyond it is read or written (the sanitiser watches the
// block's end).
TEST(FederRecord, AnOlderBlockIsNotOverrun)
{
  struct Case {
    int version;
    std::size_t bytes;
  };
  for (const Case& c : {Case{1, 120}, Case{2, 252}, Case{5, 296}, Case{7, 320}}) {
    for (int type : {tagFeder::T_SPRING_2PT, tagFeder::T_LINE_ENDS}) {
      tagFeder r;
      r.version = c.version;
      r.type = type;
      r.options = tagFeder::O_EXTENT;
      r.endPoint = KRV_Point3d{6, 0, 0};
      r.length = 3;
      std::vector<unsigned char> block(c.bytes);
      std::memcpy(block.data(), &r, c.bytes);
      tagFeder* caller = reinterpret_cast<tagFeder*>(block.data());
      EXPECT_EQ(krvg_drawFeder(caller, nullptr), 0);
      KRV_Point3d extentMax;
      std::memcpy(&extentMax, block.data() + offsetof(tagFeder, extentMax), sizeof extentMax);
      EXPECT_FLOAT_EQ(extentMax.x, type == tagFeder::T_SPRING_2PT ? 6.125f : 0.0f) << c.version;
    }
  }
}
