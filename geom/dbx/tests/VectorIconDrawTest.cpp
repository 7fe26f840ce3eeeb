// Vector icons: the grip background, filled quads with and without outline,
// circles and lines in icon coordinates, and a host abort.
#include "vector_icon_draw.h"

#include "gi/displaylist.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

using krv::VectorIconDraw;

TEST(VectorIconDraw, BackgroundByDrawType)
{
  const struct {
    AcDbGripOperations::DrawType type;
    int border;
  } cases[] = {{AcDbGripOperations::kHoverGrip, 3},
               {AcDbGripOperations::kHotGrip, 1},
               {AcDbGripOperations::kWarmGrip, 50},
               {AcDbGripOperations::kDragImageGrip, 50}};
  for (const auto& c : cases) {
    // A new recorder for each case keeps the count of five free of items from the case before.
    plat::gi::Recorder rec;
    AcGiWorldDraw& wd = rec.worldDraw();
    {
      VectorIconDraw icon(wd.geometry(), wd.subEntityTraits(), AcGeMatrix3d());
      icon.iconBackground(c.type);
    }
    const plat::gi::DisplayList& list = rec.displayList();
    // One filled shape comes first, in colour 8 for each grip type, then four unfilled border
    // pieces whose colour depends on the type.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].traits.color.colorIndex(), 8);
    EXPECT_EQ(list[0].traits.fill, kAcGiFillAlways);
    for (int i = 1; i < 5; ++i) {
      EXPECT_EQ(list[i].traits.color.colorIndex(), c.border);
      EXPECT_EQ(list[i].traits.fill, kAcGiFillNever);
    }
  }
}

TEST(VectorIconDraw, ShapesInIconCoordinates)
{
  plat::gi::Recorder rec;
  AcGiWorldDraw& wd = rec.worldDraw();
  {
    // The matrix maps icon to drawing coordinates: with a scale of 10 the centre (0.5, 0.5) lands
    // on (5, 5) and the radius 0.25 becomes 2.5.
    VectorIconDraw icon(wd.geometry(), wd.subEntityTraits(), AcGeMatrix3d::scaling(10.0));
    icon.circle({0.5, 0.5}, 0.25);
    // Replaces the scaling for the shapes that follow; the circle already drawn keeps its place.
    icon.setXform(AcGeMatrix3d());
    // The vector gives only the direction and the last argument the length: (3, 4) has length 5,
    // so the line ends at (0.6, 0.8).
    icon.line2d({0, 0}, AcGeVector2d(3, 4), 1.0);
    icon.colourRGB(255, 128, 0);
    EXPECT_EQ(wd.subEntityTraits().trueColor().green(), 128);
    // Components outside 0 to 1 are clamped, so the outline is recorded with red 255 and green 0.
    const krv::ColourRGBA outline(1.5, -0.2, 0.0);
    icon.quad2d({0, 0}, {1, 0}, {1, 1}, {0, 1}, &outline);
    // The outline colour holds only while the outline is drawn; afterwards the colour set by
    // colourRGB is in force again.
    EXPECT_EQ(wd.subEntityTraits().trueColor().green(), 128);
    EXPECT_EQ(wd.subEntityTraits().fillType(), kAcGiFillNever);
  }
  const plat::gi::DisplayList& list = rec.displayList();
  // The circle and the line give one item each; the outlined quad gives two, its filling and then
  // its outline.
  ASSERT_EQ(list.size(), 4u);
  const auto& arc = std::get<plat::gi::Arc>(list[0].primitive);
  EXPECT_LT(arc.center.distanceTo(AcGePoint3d(5, 5, 0)), 1e-9);
  EXPECT_NEAR(arc.major.length(), 2.5, 1e-9);
  const auto& line = std::get<plat::gi::Polyline>(list[1].primitive);
  EXPECT_LT(line.points[1].distanceTo(AcGePoint3d(0.6, 0.8, 0)), 1e-9);
  EXPECT_EQ(list[2].traits.fill, kAcGiFillAlways);
  EXPECT_EQ(list[3].traits.fill, kAcGiFillNever);
  EXPECT_EQ(list[3].traits.color.red(), 255);
  EXPECT_EQ(list[3].traits.color.green(), 0);
}

TEST(VectorIconDraw, HostAbortThrowsAndTraitsComeBack)
{
  plat::gi::Recorder rec;
  AcGiWorldDraw& wd = rec.worldDraw();
  // Colour 2 differs from the 8 and 50 that a warm grip's background uses, so finding it
  // afterwards shows that it was put back.
  wd.subEntityTraits().setColor(2);
  wd.subEntityTraits().setFillType(kAcGiFillNever);
  // The abort has to be requested before drawing starts, so that iconBackground meets it and
  // throws.
  rec.requestAbort();
  bool thrown = false;
  try {
    // The icon lives inside the try block, so unwinding destroys it before the handler runs, and
    // the traits are checked after its end.
    VectorIconDraw icon(wd.geometry(), wd.subEntityTraits(), AcGeMatrix3d());
    icon.iconBackground(AcDbGripOperations::kWarmGrip);
  } catch (const VectorIconDraw::ApplicationWantsControlException&) {
    thrown = true;
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(wd.subEntityTraits().color(), 2);
  EXPECT_EQ(wd.subEntityTraits().fillType(), kAcGiFillNever);
}
