/*
 * Sends an AcDbPolyline through pline into a Recorder and checks how its segments come out: a
 * straight run as a Polyline with a width for each segment, a bulged one as an Arc with a width of
 * its own. Two helpers serve the tests, one building a shared shape and the other recording a
 * range of segments under a uniform scale. The last test carries the recorded list on to the SVG
 * text.
 */
#include "db/dbpline.h"
#include "gi/acgi.h"
#include "gi/girecorder.h"
#include "gi/svgwriter.h"
#include "TestDrawable.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plat::gi;

namespace {

constexpr double kPi = 3.141592653589793;

// A band 2 wide along the x axis to (10, 0), then a half circle to (10, 10)
// counter-clockwise through (15, 5), narrowing from 1 to nothing.
void makeBar(AcDbPolyline& pl)
{
  pl.addVertexAt(0, AcGePoint2d(0, 0), 0.0, 2.0, 2.0);
  // The widths at a vertex belong to the segment that leaves it. A bulge is the tangent of a
  // quarter of the sweep, so 1 is a half circle counter-clockwise, here about (10, 5) with radius
  // 5.
  pl.addVertexAt(1, AcGePoint2d(10, 0), 1.0, 1.0, 0.0);
  pl.addVertexAt(2, AcGePoint2d(10, 10), 0.0, 0.0, 0.0);
}

// A count of 0 takes the segments from the given one to the end.
DisplayList drawPline(const AcDbPolyline& pl, Adesk::UInt32 from, Adesk::UInt32 count, double scale)
{
  Recorder rec;
  TestDrawable d;
  d.world = [&](AcGiWorldDraw* wd) {
    AcGeMatrix3d m;
    m.setToScaling(scale);
    wd->geometry().pushModelTransform(m);
    wd->geometry().pline(pl, from, count);
    return true;
  };
  rec.draw(&d);
  return rec.displayList();
}

}  // namespace

TEST(GiPline, SegmentsKeepTheirWidthsThroughTheTransform)
{
  AcDbPolyline pl;
  makeBar(pl);
  const DisplayList list = drawPline(pl, 0, 0, 2.0);
  ASSERT_EQ(list.size(), 2u);
  const auto& run = std::get<Polyline>(list[0].primitive);
  ASSERT_EQ(run.points.size(), 2u);
  EXPECT_EQ(run.points[1], AcGePoint3d(20, 0, 0));
  // Two points make one segment and so one width pair; the scale of 2 turns its 2 into 4.
  ASSERT_EQ(run.widths.size(), 1u);
  EXPECT_DOUBLE_EQ(run.widths[0].start, 4.0);
  EXPECT_DOUBLE_EQ(run.widths[0].end, 4.0);
  const auto& arc = std::get<Arc>(list[1].primitive);
  EXPECT_TRUE(arc.center.isEqualTo(AcGePoint3d(20, 10, 0)));
  // The arc is checked by its start, middle and end points, which hold whatever axes it was given.
  EXPECT_TRUE(arc.pointAt(arc.start).isEqualTo(AcGePoint3d(20, 0, 0)));
  EXPECT_TRUE(arc.pointAt(arc.start + arc.sweep / 2).isEqualTo(AcGePoint3d(30, 10, 0)));
  EXPECT_TRUE(arc.pointAt(arc.start + arc.sweep).isEqualTo(AcGePoint3d(20, 20, 0)));
  EXPECT_DOUBLE_EQ(arc.width.start, 2.0);
  EXPECT_DOUBLE_EQ(arc.width.end, 0.0);
}

TEST(GiPline, ARangeOfSegmentsAndAClockwiseArc)
{
  AcDbPolyline pl;
  makeBar(pl);
  pl.setBulgeAt(1, -1.0);  // now clockwise through (5, 5)
  const DisplayList list = drawPline(pl, 1, 1, 1.0);
  ASSERT_EQ(list.size(), 1u);
  const auto& arc = std::get<Arc>(list[0].primitive);
  EXPECT_NEAR(arc.sweep, -kPi, 1e-12);
  EXPECT_TRUE(arc.pointAt(arc.start + arc.sweep / 2).isEqualTo(AcGePoint3d(5, 5, 0)));
  EXPECT_TRUE(drawPline(pl, 2, 0, 1.0).empty());  // no segment after the last vertex
}

TEST(GiPline, ThinPolylinesAreLinesAndWideOnesBandsInTheSvg)
{
  AcDbPolyline thin;
  thin.addVertexAt(0, AcGePoint2d(0, 0));
  thin.addVertexAt(1, AcGePoint2d(4, 0));
  thin.addVertexAt(2, AcGePoint2d(4, 3));
  const DisplayList thinList = drawPline(thin, 0, 0, 1.0);
  ASSERT_EQ(thinList.size(), 1u);
  // Without widths the list is left empty rather than filled with zeros, which marks a line
  // instead of a band.
  EXPECT_TRUE(std::get<Polyline>(thinList[0].primitive).widths.empty());

  AcDbPolyline bar;
  makeBar(bar);
  const std::string doc = svgDocument(drawPline(bar, 0, 0, 1.0));
  EXPECT_NE(doc.find("<polyline points=\"0,0 10,0\" stroke=\"#000000\" stroke-width=\"2\"/>"), std::string::npos)
      << doc;
  // The arc starts at (10, 0) with width 1, so its edges lie 0.5 to either side along the radius,
  // which points along y there. The inner edge at y 0.5 is written as -0.5.
  EXPECT_NE(doc.find("<polygon points=\"10,-0.5 "), std::string::npos) << doc;  // the narrowing arc, in pieces
}
