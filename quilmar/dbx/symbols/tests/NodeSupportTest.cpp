// The node-support symbol: the record's initial state and older layouts,
// and the symbols drawn for the fixities of the four kinds.
#include "krvg_nodesupport.h"
#include "RecordingSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

tagNodeSupport record(std::uint32_t fixity, std::int32_t kind = 1, std::int32_t gravity = -3)
{
  tagNodeSupport r;
  krvg_initNodeSupport(&r);
  r.kind = kind;
  r.fixity = fixity;
  r.gravityDirection = gravity;
  r.size = 1.0f;
  return r;
}

}  // namespace

TEST(NodeSupport, InitialStateAndOlderLayouts)
{
  tagNodeSupport r;
  std::memset(static_cast<void*>(&r), 0x5A, sizeof r);
  EXPECT_EQ(krvg_initNodeSupport(&r), &r);
  EXPECT_EQ(r.version, 4);
  EXPECT_EQ(r.kind, 0);
  EXPECT_EQ(r.fixity, 0u);
  EXPECT_TRUE(near(r.globalAxes[1], 0, 1, 0));
  EXPECT_TRUE(near(r.localAxes[2], 0, 0, 1));
  EXPECT_EQ(r.reserved2, -1);
  EXPECT_EQ(r.reserved3, 0);
  EXPECT_EQ(r.colour, 2);
  EXPECT_EQ(r.keepPartialFixity, 1);
  EXPECT_EQ(r.keepRotationFixity, 1);

  // A version-3 record: colour 2 and both keep switches whatever follows it.
  tagNodeSupport old = record(0x3F);
  old.version = 3;
  old.colour = 7;
  old.flags = tagNodeSupport::F_REMAP;
  old.keepRotationFixity = 0;
  RecordingSink sink;
  EXPECT_EQ(krvg_drawNodeSupport(&old, &sink), 0);
  EXPECT_EQ(sink.count("lineColor 2"), 1);
  EXPECT_EQ(sink.count("lineColor 7"), 0);
  EXPECT_EQ(sink.count("Polyline 5"), 6);  // the box: six faces, so rotations kept
}

// A block of an older layout's size is read and written no further than it
// reaches.
TEST(NodeSupport, AnOlderBlockIsNotOverrun)
{
  for (std::size_t bytes : {244u, 248u, 252u}) {
    tagNodeSupport r = record(0x7);
    r.version = bytes == 244 ? 1 : bytes == 248 ? 2 : 3;
    r.options = tagNodeSupport::O_EXTENT;
    std::vector<unsigned char> block(bytes);
    std::memcpy(block.data(), &r, bytes);
    EXPECT_EQ(krvg_drawNodeSupport(reinterpret_cast<tagNodeSupport*>(block.data()), nullptr), 0);
    KRV_Point3d extentMin;
    std::memcpy(&extentMin, block.data() + offsetof(tagNodeSupport, extentMin), sizeof extentMin);
    EXPECT_TRUE(near(extentMin, -0.5f, -0.5f, -1)) << bytes;
  }
}

TEST(NodeSupport, NothingFixedDrawsNothing)
{
  tagNodeSupport r = record(0);
  r.options = tagNodeSupport::O_EXTENT;
  r.position = KRV_Point3d{1, 2, 3};
  r.extentMin = r.extentMax = KRV_Point3d{9, 9, 9};
  RecordingSink sink;
  EXPECT_EQ(krvg_drawNodeSupport(&r, &sink), 0);
  EXPECT_TRUE(sink.calls.empty());
  EXPECT_TRUE(near(r.extentMin, 1, 2, 3));
  EXPECT_TRUE(near(r.extentMax, 1, 2, 3));
}

TEST(NodeSupport, FixedTranslationsDrawAPyramidBelowTheNode)
{
  tagNodeSupport r = record(0x7);
  r.flags = tagNodeSupport::F_FILLED;
  RecordingSink sink;
  EXPECT_EQ(krvg_drawNodeSupport(&r, &sink), 0);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"lineType 1", "fillStyle 1", "fillColor 2", "Shell 5 21"}));
  const std::vector<KRV_Point3d>& p = sink.shells.at(0);
  EXPECT_TRUE(near(p[4], 0, 0, 0));  // apex at the node
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(p[i].z, -1.0f);
    EXPECT_FLOAT_EQ(std::fabs(p[i].x), 0.5f);
    EXPECT_FLOAT_EQ(std::fabs(p[i].y), 0.5f);
  }

  // Extent mode: only the line type reaches the sink; the box holds the
  // node and the base corners.
  tagNodeSupport e = record(0x7);
  e.options = tagNodeSupport::O_EXTENT;
  RecordingSink quiet;
  krvg_drawNodeSupport(&e, &quiet);
  EXPECT_EQ(quiet.calls, std::vector<std::string>{"lineType 1"});
  EXPECT_TRUE(near(e.extentMin, -0.5f, -0.5f, -1));
  EXPECT_TRUE(near(e.extentMax, 0.5f, 0.5f, 0));
}

TEST(NodeSupport, AFreeTranslationGetsSlideLines)
{
  // X and Z fixed: main axis -Z, second -X, third Y, which is free.
  tagNodeSupport r = record(0x5);
  RecordingSink sink;
  krvg_drawNodeSupport(&r, &sink);
  EXPECT_EQ(sink.count("lineWidth 3"), 1);
  EXPECT_EQ(sink.count("lineWidth 1"), 1);
  ASSERT_EQ(sink.polylines.size(), 5u + 2u);  // pyramid outline, two slide lines
  for (std::size_t i = 5; i < 7; ++i) {
    const auto& line = sink.polylines[i];
    EXPECT_FLOAT_EQ(line[0].x, line[1].x);  // parallel to Y
    EXPECT_FLOAT_EQ(line[0].z, -1.2f);      // 0.2 s beyond the base
    EXPECT_FLOAT_EQ(std::fabs(line[0].x), 0.6f);
  }
}

TEST(NodeSupport, FixitiesOfTheSolidKind)
{
  struct Case {
    std::uint32_t fixity;
    std::uint32_t flags;
    std::string expected;  // the distinguishing call
    int times;
  };
  const Case cases[] = {
      {0x3F, 0, "Polyline 5", 6},                            // box
      {0x40, 0, "Polyline 2", 4},                            // star
      {0x20, tagNodeSupport::F_IN_PLANE_SYSTEM, "Polyline 5", 8},  // completed to three rotations: cylinder
      {0x20, 0, "Polyline 5", 0},                            // rotation Z alone: a bracket
      {0x8, 0, "Polyline 4", 1},                             // bracket
      {0x18, 0, "Polyline 9", 2},                            // cylinder ends
  };
  for (const Case& c : cases) {
    tagNodeSupport r = record(c.fixity);
    r.flags = c.flags;
    RecordingSink sink;
    EXPECT_EQ(krvg_drawNodeSupport(&r, &sink), 0) << c.fixity;
    EXPECT_EQ(sink.count(c.expected), c.times) << c.fixity;
  }

  // Rotations dropped by the remap: translations only, a pyramid.
  tagNodeSupport r = record(0x3F);
  r.flags = tagNodeSupport::F_REMAP;
  r.keepRotationFixity = 0;
  RecordingSink sink;
  krvg_drawNodeSupport(&r, &sink);
  EXPECT_EQ(sink.count("Polyline 4"), 4);
  EXPECT_EQ(sink.count("Polyline 5"), 1);
}

// In-plane and plate systems complete a partly given fixity: the drawing is
// that of the completed fixity without the flag.
TEST(NodeSupport, PlanarSystemsCompleteTheFixity)
{
  struct Case {
    std::uint32_t flags;
    std::uint32_t fixity;
    std::uint32_t completed;
  };
  const Case cases[] = {
      {tagNodeSupport::F_IN_PLANE_SYSTEM, 0x20, 0x38},
      {tagNodeSupport::F_IN_PLANE_SYSTEM, 0x3, 0x7},
      {tagNodeSupport::F_IN_PLANE_SYSTEM, 0x1000 | 0x180, 0x1E00 | 0x180},
      {tagNodeSupport::F_PLATE_SYSTEM, 0x4, 0x7},
      {tagNodeSupport::F_PLATE_SYSTEM, 0x18, 0x38},
      {tagNodeSupport::F_PLATE_SYSTEM | tagNodeSupport::F_IN_PLANE_SYSTEM, 0x4, 0x4},  // in-plane wins
  };
  for (const Case& c : cases) {
    tagNodeSupport given = record(c.fixity, 4);
    given.flags = c.flags;
    tagNodeSupport plain = record(c.completed, 4);
    RecordingSink a, b;
    krvg_drawNodeSupport(&given, &a);
    krvg_drawNodeSupport(&plain, &b);
    EXPECT_EQ(a.texts, b.texts) << c.fixity;
    EXPECT_EQ(given.fixity, c.fixity);  // the record keeps what the caller gave
  }
}

TEST(NodeSupport, GravityOutsideTheAxesIsStoredAsNone)
{
  tagNodeSupport r = record(0x7, 1, 7);
  RecordingSink sink;
  krvg_drawNodeSupport(&r, &sink);
  EXPECT_EQ(r.gravityDirection, 0);
  // No gravity axis: the main axis is +Z, the base above the node.
  EXPECT_FLOAT_EQ(sink.polylines.at(0)[0].z, 1.0f);
}

TEST(NodeSupport, SmallCoordinatesSnapToZero)
{
  tagNodeSupport r = record(0x7);
  r.position = KRV_Point3d{1e-05f, 2e-05f, 0};
  RecordingSink sink;
  krvg_drawNodeSupport(&r, &sink);
  EXPECT_EQ(r.position.x, 0.0f);
  EXPECT_EQ(r.position.y, 2e-05f);
}

TEST(NodeSupport, PlanarArrowAndTextKinds)
{
  // Kind 2, all fixed, no gravity axis: the hatched base of a clamped support.
  tagNodeSupport clamped = record(0x3F, 2, 0);
  RecordingSink planar;
  EXPECT_EQ(krvg_drawNodeSupport(&clamped, &planar), 0);
  EXPECT_EQ(planar.count("Polyline 2"), 6);
  // With a vertical gravity axis: the crossed square.
  tagNodeSupport plan = record(0x3F, 2, -3);
  RecordingSink square;
  krvg_drawNodeSupport(&plan, &square);
  EXPECT_EQ(square.count("Polyline 6"), 1);

  // Kind 3: one arrow per fixed translation, a double head for a rotation.
  tagNodeSupport arrows = record(0x9, 3);
  RecordingSink arrowSink;
  EXPECT_EQ(krvg_drawNodeSupport(&arrows, &arrowSink), 0);
  EXPECT_EQ(arrowSink.count("Polyline 2"), 2);
  EXPECT_EQ(arrowSink.count("Polyline 9"), 3);

  struct TextCase {
    std::uint32_t fixity;
    const char* text;
  };
  for (const TextCase& c : {TextCase{0x3F, "PP,MM"}, TextCase{0x1F80, "F "}, TextCase{0x40, "?"},
                            TextCase{0x1 | 0x80 << 0 | 0x400, "PXX,PX,MX"}}) {
    tagNodeSupport t = record(c.fixity, 4);
    RecordingSink sink;
    EXPECT_EQ(krvg_drawNodeSupport(&t, &sink), 0);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0], c.text);
  }

  tagNodeSupport unknown = record(0x7, 5);
  RecordingSink none;
  EXPECT_EQ(krvg_drawNodeSupport(&unknown, &none), -1);
}
