// Dimension placements of bar ends: moving and resetting offsets, and
// the filing of the start/end pair through the DWG and DXF archives.
#include "KRV_CDimSpec.h"

#include "../../../base/dbx/tests/AssertionRecorder.h"

#include "acadserialization.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

using namespace krv::serialization;

namespace {

// The two ends differ in every value, so a mix-up of start and end, or of offset and angle, shows
// after reading. The end's show flag stays at its default of true.
KRV_CDimSpecStartEnd sample()
{
  KRV_CDimSpecStartEnd specs;
  specs.showStart(false);
  specs.dimSpecStart().move(AcGeVector2d(1.5, -2.0));
  specs.dimSpecStart().rotationAngle(0.75);
  specs.dimSpecEnd().move(AcGeVector2d(-0.25, 3.0));
  specs.dimSpecEnd().rotationAngle(-1.0);
  return specs;
}

// The offset is compared within the tolerance of isEqualTo, the angle to within a few units in the
// last place. The checks do not stop the test, so one run reports each value that is off.
void expectSpec(const KRV_CDimSpec& spec, bool show, const AcGeVector2d& offset, double angle)
{
  EXPECT_EQ(spec.show(), show);
  EXPECT_TRUE(spec.offset().isEqualTo(offset)) << spec.offset().x << ", " << spec.offset().y;
  EXPECT_DOUBLE_EQ(spec.rotationAngle(), angle);
}

// Read into placements whose angles are set, so that a version without
// angles shows that it leaves them alone.
KRV_CDimSpecStartEnd withAngles(double start, double end)
{
  KRV_CDimSpecStartEnd specs;
  specs.dimSpecStart().rotationAngle(start);
  specs.dimSpecEnd().rotationAngle(end);
  return specs;
}

}  // namespace

TEST(DimSpecTest, DefaultsMovesAndReset)
{
  KRV_CDimSpecStartEnd specs;
  expectSpec(specs.dimSpecStart(), true, AcGeVector2d(0, 0), 0.0);
  expectSpec(specs.dimSpecEnd(), true, AcGeVector2d(0, 0), 0.0);

  // A reference into the pair: edits through spec must reach specs itself, which the check of
  // showEnd below relies on.
  KRV_CDimSpec& spec = specs.dimSpecEnd();
  spec.rotationAngle(0.3);
  spec.show(false);
  spec.move(AcGeVector2d(1, 2));
  expectSpec(spec, false, AcGeVector2d(1, 2), 0.3);
  // The opposite move leads back to (0, 0), so move adds to the offset instead of replacing it.
  // Show flag and angle stay as they were.
  spec.move(AcGeVector2d(-1, -2));
  expectSpec(spec, false, AcGeVector2d(0, 0), 0.3);
  // The two moves add up to (4.5, 5), so resetOffset has something to clear.
  spec.move(AcGeVector2d(4, 5));
  spec.move(AcGeVector2d(0.5, 0));
  spec.resetOffset();
  expectSpec(spec, false, AcGeVector2d(0, 0), 0.3);
  // The start is a separate placement.
  expectSpec(specs.dimSpecStart(), true, AcGeVector2d(0, 0), 0.0);
  EXPECT_FALSE(specs.showEnd());
  EXPECT_TRUE(specs.showStart());

  const KRV_CDimSpecStartEnd copy(specs);
  expectSpec(copy.dimSpecEnd(), false, AcGeVector2d(0, 0), 0.3);
}

TEST(DimSpecTest, DwgRoundTripAndTheVersionWithoutAngles)
{
  AssertionRecorder asserts;
  const KRV_CDimSpecStartEnd written = sample();
  plat::MemoryDwgFiler filer;
  {
    AcadDWGIOutArchive out(filer);
    written.writeData(out);
  }
  filer.rewind();
  // 9 is unlike both written angles, so 0.75 and -1.0 can only come from the record.
  KRV_CDimSpecStartEnd read = withAngles(9, 9);
  {
    AcadDWGIInArchive in(filer);
    read.readData(in, 1200);
  }
  expectSpec(read.dimSpecStart(), false, AcGeVector2d(1.5, -2.0), 0.75);
  expectSpec(read.dimSpecEnd(), true, AcGeVector2d(-0.25, 3.0), -1.0);

  // A record of version 1150 holds show and offset per end, no angle.
  plat::MemoryDwgFiler old;
  // Written by hand through the filer, so the order of the old record is fixed here and does not
  // follow writeData: show and offset of the start, then of the end.
  old.writeBool(false);
  old.writeVector2d(AcGeVector2d(1, 2));
  old.writeBool(true);
  old.writeVector2d(AcGeVector2d(3, 4));
  old.rewind();
  // Two different angles, so a swap would show as well as a reset to zero.
  KRV_CDimSpecStartEnd fromOld = withAngles(0.5, 0.25);
  {
    AcadDWGIInArchive in(old);
    fromOld.readData(in, 1150);
  }
  expectSpec(fromOld.dimSpecStart(), false, AcGeVector2d(1, 2), 0.5);
  expectSpec(fromOld.dimSpecEnd(), true, AcGeVector2d(3, 4), 0.25);
  // The status is still good after the last read, so the four values were enough for version 1150.
  EXPECT_EQ(old.filerStatus(), Acad::eOk);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST(DimSpecTest, DxfRoundTripWithItsGroups)
{
  AssertionRecorder asserts;
  plat::MemoryDxfFiler filer;
  {
    AcadDXFIOutArchive out(filer);
    KRV_CDimSpecStartEnd().writeData(out);
  }
  // A default pair: per end true, (0, 0), 0.0.
  const auto& items = filer.items();
  // Stops the test on another count, since the loop reaches up to items[5].
  ASSERT_EQ(items.size(), 6u);
  // k is 0 for the start and 3 for the end. Both use the same group codes, so on reading their
  // order alone tells them apart.
  for (std::size_t k = 0; k < 6; k += 3) {
    EXPECT_EQ(items[k].code, 290);
    EXPECT_EQ(items[k + 1].code, 11);
    EXPECT_EQ(items[k + 2].code, 40);
  }

  plat::MemoryDxfFiler second;
  {
    AcadDXFIOutArchive out(second);
    sample().writeData(out);
  }
  second.rewindFiler();
  KRV_CDimSpecStartEnd read;
  {
    AcadDXFIInArchive in(second);
    read.readData(in, 1200);
  }
  expectSpec(read.dimSpecStart(), false, AcGeVector2d(1.5, -2.0), 0.75);
  expectSpec(read.dimSpecEnd(), true, AcGeVector2d(-0.25, 3.0), -1.0);

  // The default record read over set angles gives the defaults back.
  filer.rewindFiler();
  // 2 and 3 must give way to 0.0: default angles are filed too and not left out, otherwise the old
  // values would survive the reading.
  KRV_CDimSpecStartEnd defaults = withAngles(2, 3);
  {
    AcadDXFIInArchive in(filer);
    defaults.readData(in, 1200);
  }
  expectSpec(defaults.dimSpecStart(), true, AcGeVector2d(0, 0), 0.0);
  expectSpec(defaults.dimSpecEnd(), true, AcGeVector2d(0, 0), 0.0);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}
