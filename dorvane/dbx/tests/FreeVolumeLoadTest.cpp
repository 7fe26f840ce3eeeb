// The free volume load: the cone along its increment direction, the
// increment kept without redrawing, its records, its point and element
// information.
#include "FreeLoadTestSupport.h"
#include "ReportSource.h"
#include "bePoint.h"
#include "freeVolumeLoad.h"

#include "keyvalue_storage.h"

#include <cmath>

namespace {

using namespace freeloadtest;
using krv::elem::FreeVolumeLoad;
using krv::elem::FreeVolumeLoadData;
using VolumeLoad = Open<FreeVolumeLoad>;

// Builds free volume loads on a structural point and checks the cone they draw, their stored
// increment, their records and their printed information. The direction is passed as a plain int
// and cast, which lets a test go beyond the named directions. A cone is recognised from the
// recorded primitives by its geometry alone, not by their order. Record tests replace the load's
// own tail in a saved record and load the result into a new object.
VolumeLoad* addLoad(krv::be::KRV_BEPoint& owner, int direction)
{
  auto* load = new VolumeLoad;
  owner.addPlugin(load);
  load->setDistribution(krv::elem::LD_VOLUME);
  load->setLoadIncrementDirection(static_cast<FreeVolumeLoadData::IncrementDirection>(direction));
  load->setVertices({vertex(owner.getPosition(), 3, L"3 kN/m3")});
  return load;
}

class FreeVolumeLoadTest : public FreeLoadTest {};

TEST_F(FreeVolumeLoadTest, TheConeRunsTenUnitsAlongTheIncrementDirection)
{
  // Directions 1 to 4 run along the x and y axes, 5 upwards, 0 and 6 downwards. The value 7 raises
  // an assertion but still draws a cone, upwards.
  const struct {
    int direction;
    AcGeVector3d axis;
  } cases[] = {{0, {0, 0, -1}}, {1, {1, 0, 0}}, {2, {-1, 0, 0}}, {3, {0, 1, 0}},
               {4, {0, -1, 0}}, {5, {0, 0, 1}}, {6, {0, 0, -1}}, {7, {0, 0, 1}}};
  for (const auto& c : cases) {
    // Both recorders are emptied for each direction, since the counts below are meant for one
    // cone.
    AssertionRecorder::raised().clear();
    rec.clear();
    krv::be::KRV_BEPoint owner;
    owner.setPosition(AcGePoint3d(1, 2, 3));
    addLoad(owner, c.direction);
    draw(owner);
    EXPECT_EQ(raised(L"false"), c.direction == 7 ? 1 : 0);
    if (c.direction == 7) {
      EXPECT_EQ(lastSourceFile(L"false"), "dorvane/dbx/plugins/VolumeLoad");
    }
    EXPECT_EQ(entriesOf(rec, 0), 0u);
    // Here a is the tip at the owner and b the centre of the base circle. For direction 1 the tip
    // (1, 2, 3) gives b = (11, 2, 3).
    const AcGePoint3d a(1, 2, 3), b = a + 10 * c.axis;
    size_t shafts = 0, spokes = 0, circles = 0;
    for (const plat::gi::DisplayEntry& e : rec.displayList()) {
      if (const auto* arc = std::get_if<plat::gi::Arc>(&e.primitive)) {
        circles += arc->center.isEqualTo(b) && std::fabs(arc->major.length() - 10) < 1e-9 &&
                   arc->normal().isParallelTo(c.axis);
      } else if (const auto* line = std::get_if<plat::gi::Polyline>(&e.primitive)) {
        // Only two-point lines that start at the tip can be part of the cone.
        if (line->points.size() != 2 || !line->points[0].isEqualTo(a)) continue;
        const AcGeVector3d spoke = line->points[1] - b;
        // A line ending in b is the shaft. A line ending on the rim is 10 away from b and at right
        // angles to the axis, so no line counts as both.
        shafts += spoke.isZeroLength();
        spokes += std::fabs(spoke.length() - 10) < 1e-9 && std::fabs(spoke.dotProduct(c.axis)) < 1e-9;
      }
    }
    EXPECT_EQ(circles, 1u) << c.direction;
    EXPECT_EQ(shafts, 1u) << c.direction;
    EXPECT_EQ(spokes, 6u) << c.direction;
  }
  // Without a value nothing is drawn.
  rec.clear();
  krv::be::KRV_BEPoint owner;
  addLoad(owner, 0)->setVertices({});
  draw(owner);
  EXPECT_EQ(rec.displayList().size(), 0u);
  EXPECT_EQ(raised(L"loadValue"), 1);
}

TEST_F(FreeVolumeLoadTest, TheIncrementIsKeptWithoutRedrawingAndThePointFollowsTheOwner)
{
  krv::be::KRV_BEPoint owner;
  VolumeLoad* load = addLoad(owner, 3);
  ASSERT_TRUE(load->onUpdateVisualisationGeometry());
  // A second load that has not been drawn or moved shows that setting the increment value and
  // direction does not ask for new graphics by itself.
  krv::be::KRV_BEPoint fresh;
  auto* other = new VolumeLoad;
  fresh.addPlugin(other);
  other->setLoadIncrementValue(2.5);
  other->setLoadIncrementDirection(FreeVolumeLoadData::ID_NEG_Y);
  EXPECT_FALSE(other->refreshGraphics());
  EXPECT_EQ(other->getLoadIncrementValue(), 2.5);

  owner.setPosition(AcGePoint3d(4, 5, 6));
  load->onMoved();
  EXPECT_EQ(load->getVertices()[0].pt, AcGePoint3d(4, 5, 6));
  // Without load cases the brief form keeps LC and the comma with nothing between them.
  EXPECT_EQ(infoOf(*load, true), L"Free Volume Load LC , 3 kN/m3\n");
  load->setLoadCases({1});
  EXPECT_EQ(infoOf(*load, false),
            L"Free Volume Load\n  Type: ?\n  Load Case(s): 1\n  3 kN/m3 at Point3d(4, 5, 6)\n");
}

TEST_F(FreeVolumeLoadTest, RecordsOfEveryVersion)
{
  VolumeLoad source;
  source.setDistribution(krv::elem::LD_VOLUME);
  source.setLoadIncrementValue(2.5);
  source.setLoadIncrementDirection(FreeVolumeLoadData::ID_NEG_Y);
  krv::serialization::BinaryOutArchive out;
  ASSERT_TRUE(source.onSave(out));
  // The own part is the last 20 bytes: version, value, direction, marker.
  const struct {
    unsigned int version, magic;
    bool ok;
  } cases[] = {{1, FreeVolumeLoad::kMagic, true}, {0, FreeVolumeLoad::kMagic, true},
               {2, FreeVolumeLoad::kMagic, false}, {1, 0x81a7a7c1u, false}};
  for (const auto& c : cases) {
    krv::serialization::BinaryOutArchive tail;
    // The tail is 4 + 8 + 4 + 4 = 20 bytes, matching the cut below. The 4 is the stored number of
    // ID_NEG_Y.
    tail & c.version & 2.5 & 4 & c.magic;
    PatchedRecord record(out, 20, tail);
    VolumeLoad copy;
    EXPECT_EQ(copy.onLoad(record.in, 1), c.ok) << c.version;
    if (!c.ok) continue;
    // Nothing may be left over, or the reader and the writer disagree about the record's length.
    EXPECT_EQ(record.in.remaining(), 0u);
    EXPECT_EQ(copy.getLoadIncrementValue(), 2.5);
    EXPECT_EQ(copy.getLoadIncrementDirection(), FreeVolumeLoadData::ID_NEG_Y);
  }
  EXPECT_EQ(raised(L"version <= kVersion"), 1);
  EXPECT_EQ(raised(L"magic == kMagic"), 1);

  krv::KeyValueStorage kv;
  EXPECT_TRUE(source.onSave(kv));
  // The defaults 0.0 and -1 differ from the expected values, so a missing key fails the test.
  EXPECT_EQ(kv.getValue<double>("load/volume/free/increment", 0.0), 2.5);
  EXPECT_EQ(kv.getValue<int>("load/volume/free/increment_direction", -1), 4);
}

}  // namespace
