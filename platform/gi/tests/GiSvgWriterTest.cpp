/*
 * Builds small display lists, by hand or through a Recorder, writes them as SVG and compares the
 * text, mostly by looking for fragments of it. Drawing coordinates have y up and SVG has y down,
 * so expected y values are the negated drawing ones and a view box starts at minus the largest y.
 * The later tests check the stream behind the document: what it leaves out as too large or not
 * finite, and that its output equals that of the whole list. Number writing is compared with
 * printf, and the number cache with the plain writer it wraps.
 */
#include "db/dbdatabase.h"
#include "db/dbsymtb.h"
#include "gi/acgi.h"
#include "gi/girecorder.h"
#include "gi/svgwriter.h"
#include "TestDrawable.h"
#include "../svgimage.h"
#include "../svgnumber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <vector>

using namespace plat::gi;

namespace {

constexpr double kPi = 3.141592653589793;
// The stroke of an entry with default traits: 0.25 mm is the default line weight, and the
// non-scaling effect keeps it from growing or shrinking with the view box. Bands with a width of
// their own carry no such effect.
const std::string kThin = " stroke-width=\"0.25mm\" vector-effect=\"non-scaling-stroke\"";
const std::string kBlack = " stroke=\"#000000\"" + kThin;

// A viewport of -1 marks an entry that belongs to no single viewport and is drawn whichever one is
// chosen; 0 and up tie it to that viewport.
DisplayEntry entry(Primitive p, Traits t = Traits(), int viewport = -1)
{
  return DisplayEntry{std::move(p), t, viewport, AcDbObjectId::kNull};
}

// Widths hold one pair per segment, the width at its start and at its end, in drawing units. Left
// empty, the polyline has no width and is stroked with its line weight.
Polyline poly(std::vector<AcGePoint3d> pts, bool closed = false, std::vector<SegmentWidth> widths = {})
{
  Polyline p;
  p.points = std::move(pts);
  p.closed = closed;
  p.widths = std::move(widths);
  return p;
}

Traits indexColour(Adesk::Int16 index)
{
  Traits t;
  t.color.setColorIndex(index);
  return t;
}

std::string svg(const DisplayList& list, SvgOptions options = SvgOptions()) { return svgDocument(list, options); }

// A macro and not a function, so that a failure is reported at the line of the test. The document
// is evaluated a second time only on failure, when it is printed, so passing a call to svg() costs
// one writing in a passing test.
#define EXPECT_HAS(doc, fragment) EXPECT_NE((doc).find(fragment), std::string::npos) << (doc)

}  // namespace

// The one test that fixes the whole text, header and group included; others rely on fragments. The
// z of 7 is dropped, and the line from (0, 0) to (10, 5) gives a box whose top left is (0, -5) and
// whose size is 10 by 5.
TEST(GiSvgWriter, WholeDocumentOfOneLineWithTheExtentsAsViewBoxAndYUp)
{
  const std::string doc = svg({entry(poly({{0, 0, 0}, {10, 5, 7}}))});
  EXPECT_EQ(doc,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 -5 10 5\">\n"
            "<g fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\" font-family=\"monospace\">\n"
            "<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"-5\"" +
                kBlack +
                "/>\n"
                "</g>\n</svg>\n");
}

TEST(GiSvgWriter, ViewBoxOfNothingOrOfAPointIsOneUnitAroundIt)
{
  // An extent without size cannot be a view box, so it grows to one unit around its middle: the
  // point (3, 4) gives x from 2.5 to 3.5 and y from -4.5 to -3.5.
  EXPECT_HAS(svg({}), "viewBox=\"-0.5 -0.5 1 1\"");
  EXPECT_HAS(svg({entry(Points{{{3, 4, 0}}})}), "viewBox=\"2.5 -4.5 1 1\"");
  SvgOptions margin;
  margin.margin = 1.0;
  // The margin goes on all four sides: 10 by 5 with a margin of 1 becomes 12 by 7, starting at
  // (-1, -5 - 1).
  EXPECT_HAS(svg({entry(poly({{0, 0, 0}, {10, 5, 0}}))}, margin), "viewBox=\"-1 -6 12 7\"");
}

TEST(GiSvgWriter, ColoursByIndexTrueColourLayerAndBlock)
{
  Traits trueColour;
  trueColour.color.setRGB(10, 20, 200);
  Traits byBlock;
  byBlock.color.setColorIndex(0);
  Traits onLayer;  // by layer
  onLayer.layer.setFromOldId(77);
  onLayer.lineWeight = AcDb::kLnWtByLayer;
  // Every line has its own length, 1 to 6, so that the x2 value in a fragment identifies the entry
  // whose colour is checked.
  const DisplayList list = {entry(poly({{0, 0, 0}, {1, 0, 0}}), indexColour(1)),
                            entry(poly({{0, 0, 0}, {2, 0, 0}}), indexColour(5)),
                            entry(poly({{0, 0, 0}, {3, 0, 0}}), indexColour(7)),
                            entry(poly({{0, 0, 0}, {4, 0, 0}}), trueColour),
                            entry(poly({{0, 0, 0}, {5, 0, 0}}), byBlock),
                            entry(poly({{0, 0, 0}, {6, 0, 0}}), onLayer)};
  const std::string doc = svg(list);
  EXPECT_HAS(doc, "x2=\"1\" y2=\"0\" stroke=\"#ff0000\"");
  EXPECT_HAS(doc, "x2=\"2\" y2=\"0\" stroke=\"#0000ff\"");
  EXPECT_HAS(doc, "x2=\"3\" y2=\"0\" stroke=\"#000000\"");  // white is the foreground on paper
  // The true colour 10, 20, 200 in hexadecimal: 0a, 14, c8.
  EXPECT_HAS(doc, "x2=\"4\" y2=\"0\" stroke=\"#0a14c8\"");
  EXPECT_HAS(doc, "x2=\"5\" y2=\"0\" stroke=\"#000000\"");
  // Without a layerStyle function the layer's colour is not known, and an entry coloured by layer
  // falls back to the foreground.
  EXPECT_HAS(doc, "x2=\"6\" y2=\"0\" stroke=\"#000000\"");

  SvgOptions layered;
  // Layer 77 gets green and 0.35 mm. The last entry takes both, because its colour and its line
  // weight are both by layer.
  layered.layerStyle = [](AcDbObjectId layer) {
    SvgLayerStyle s;
    if (layer.asOldId() == 77) {
      s.color.setColorIndex(3);
      s.lineWeight = AcDb::kLnWt035;
    }
    return s;
  };
  // Changes just the red part of the foreground; the other two stay 0, so the entry of index 7
  // turns from #000000 to #ff0000.
  layered.foreground[0] = 255;
  const std::string withLayers = svg(list, layered);
  EXPECT_HAS(withLayers,
             "x2=\"6\" y2=\"0\" stroke=\"#00ff00\" stroke-width=\"0.35mm\" vector-effect=\"non-scaling-stroke\"");
  EXPECT_HAS(withLayers, "x2=\"3\" y2=\"0\" stroke=\"#ff0000\"");  // the foreground given
}

TEST(GiSvgWriter, EachEntryOfADocumentHasTheStyleOfItsOwnTraits)
{
  // Entries one after another that differ in one trait each: each is
  // written with its own attributes, not those of an entry before it.
  Traits plain;
  Traits halfSeen = plain;
  // An alpha of 51 out of 255 is the opacity of 0.2 expected below.
  halfSeen.transparency.setAlpha(51);
  // Differs from plain in the layer alone, so its colour can change only through layerStyle, which
  // gives red for layer 77 and the foreground index 7 for others.
  Traits onRed = plain;  // a layer of its own, the other on none
  onRed.layer.setFromOldId(77);
  Traits heavy = onRed;
  heavy.lineWeight = AcDb::kLnWt050;
  Traits filled = plain;
  filled.fill = kAcGiFillAlways;
  Traits green = filled;
  green.color.setColorIndex(3);
  const std::string thin = " stroke-width=\"0.25mm\" vector-effect=\"non-scaling-stroke\"";
  // The order matters: neighbours differ in opacity, layer, weight, width or fill, and plain comes
  // back after several of them. An attribute carried over from the entry before, such as the fill
  // of the green polygon into the plain one after it, would show as a wrong string.
  struct Case {
    Primitive primitive;
    Traits traits;
    std::string attributes;
  } cases[] = {
      {poly({{0, 0, 0}, {1, 0, 0}}), plain, " stroke=\"#000000\"" + thin},
      {poly({{0, 0, 0}, {2, 0, 0}}), halfSeen, " stroke=\"#000000\"" + thin + " opacity=\"0.2\""},
      {poly({{0, 0, 0}, {3, 0, 0}}), onRed, " stroke=\"#ff0000\"" + thin},
      {poly({{0, 0, 0}, {4, 0, 0}}), plain, " stroke=\"#000000\"" + thin},
      {poly({{0, 0, 0}, {5, 0, 0}}), heavy, " stroke=\"#ff0000\" stroke-width=\"0.5mm\" vector-effect=\"non-scaling-stroke\""},
      {poly({{0, 0, 0}, {6, 0, 0}}, false, {{2, 2}}), plain, " stroke=\"#000000\" stroke-width=\"2\""},
      {poly({{0, 0, 0}, {7, 0, 0}}, false, {{3, 3}}), plain, " stroke=\"#000000\" stroke-width=\"3\""},
      {poly({{0, 0, 0}, {8, 0, 0}, {8, 1, 0}}, true), filled, " stroke=\"#000000\"" + thin + " fill=\"#000000\""},
      {poly({{0, 0, 0}, {9, 0, 0}, {9, 1, 0}}, true), green, " stroke=\"#00ff00\"" + thin + " fill=\"#00ff00\""},
      {poly({{0, 0, 0}, {10, 0, 0}, {10, 1, 0}}, true), plain, " stroke=\"#000000\"" + thin},
      {poly({{0, 0, 0}, {11, 0, 0}}), halfSeen, " stroke=\"#000000\"" + thin + " opacity=\"0.2\""},
      {poly({{0, 0, 0}, {12, 0, 0}}), plain, " stroke=\"#000000\"" + thin},
  };
  SvgOptions options;
  options.layerStyle = [](AcDbObjectId layer) {
    SvgLayerStyle s;
    s.color.setColorIndex(layer.asOldId() == 77 ? 1 : 7);
    return s;
  };
  DisplayList list;
  for (const Case& c : cases)
    list.push_back(entry(c.primitive, c.traits));
  const std::string doc = svg(list, options);
  // Each entry's element, in order: its attributes after its coordinates.
  std::size_t at = doc.find("<g fill");
  for (const Case& c : cases) {
    // The first search starts just behind the bracket of the enclosing group and so lands on the
    // first entry's element. The walk relies on each entry here being written as exactly one
    // self-closed element.
    at = doc.find('<', at + 1);
    const std::size_t end = doc.find("/>\n", at);
    ASSERT_NE(end, std::string::npos);
    const std::string element = doc.substr(at, end - at);
    // The coordinates come before the style, so everything from the stroke on is the style. The
    // leading space and the equals sign keep the search from matching stroke-width.
    const std::size_t style = element.find(" stroke=");
    ASSERT_NE(style, std::string::npos) << element;
    EXPECT_EQ(element.substr(style), c.attributes) << element;
  }
}

TEST(GiSvgWriter, LineWeightsInMillimetres)
{
  // Weights are hundredths of a millimetre, so 211 is written as 2.11mm. The default, by-block
  // and, with no layer style given, by-layer values all end at the default weight, and a weight of
  // 0 becomes a line one pixel wide.
  struct Case {
    AcDb::LineWeight weight;
    const char* width;
  } cases[] = {{AcDb::kLnWt050, "0.5mm"}, {AcDb::kLnWt211, "2.11mm"}, {AcDb::kLnWtByLwDefault, "0.25mm"},
               {AcDb::kLnWtByBlock, "0.25mm"}, {AcDb::kLnWtByLayer, "0.25mm"}, {AcDb::kLnWt000, "1px"}};
  for (const Case& c : cases) {
    Traits t;
    t.lineWeight = c.weight;
    EXPECT_HAS(svg({entry(poly({{0, 0, 0}, {1, 1, 0}}), t)}), std::string("stroke-width=\"") + c.width + "\"");
  }
  SvgOptions heavier;
  heavier.defaultLineWeight = 70;
  EXPECT_HAS(svg({entry(poly({{0, 0, 0}, {1, 1, 0}}))}, heavier), "stroke-width=\"0.7mm\"");
}

// Closing the points turns a polyline into a polygon element. An entry that is not filled carries
// no fill attribute, since the enclosing group already sets the fill to none.
TEST(GiSvgWriter, PolylinesPolygonsAndFilledPolygons)
{
  Traits filled = indexColour(1);
  filled.fill = kAcGiFillAlways;
  const std::string doc = svg({entry(poly({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}})),
                               entry(poly({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, true)),
                               entry(poly({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true), filled)});
  EXPECT_HAS(doc, "<polyline points=\"0,0 4,0 4,-3\"" + kBlack + "/>");
  EXPECT_HAS(doc, "<polygon points=\"0,0 4,0 4,-3\"" + kBlack + "/>");
  EXPECT_HAS(doc, "<polygon points=\"0,0 1,0 1,-1\" stroke=\"#ff0000\"" + kThin + " fill=\"#ff0000\"/>");
}

TEST(GiSvgWriter, PolylineWidthsAreBandsInDrawingUnits)
{
  // A width that stays the same over all segments can be a plain stroke in drawing units. Half of
  // 2 is added around the vertices: x and y reach from -1 to 11, which makes the box 12 by 12 with
  // its top at -11.
  const std::string constant = svg({entry(poly({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false, {{2, 2}, {2, 2}}))});
  EXPECT_HAS(constant, "viewBox=\"-1 -11 12 12\"");  // half the width around the vertices
  EXPECT_HAS(constant, "<polyline points=\"0,0 10,0 10,-10\" stroke=\"#000000\" stroke-width=\"2\"/>");

  // A tapering segment is a filled outline; a segment without width a line.
  const std::string tapered = svg({entry(poly({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false, {{2, 0}, {0, 0}}))});
  // The width goes from 2 to 0 over the segment, so the corners lie 1 to either side of (0, 0) and
  // meet at (10, 0). An SVG stroke cannot change its width, so the band becomes a polygon filled
  // with the entry's colour, and the polyline is written segment by segment.
  EXPECT_HAS(tapered, "<polygon points=\"0,-1 10,0 10,0 0,1\" fill=\"#000000\"/>");
  EXPECT_HAS(tapered, "<line x1=\"10\" y1=\"0\" x2=\"10\" y2=\"-10\"" + kBlack + "/>");
}

TEST(GiSvgWriter, CirclesArcsAndTheirDirection)
{
  Recorder rec;
  TestDrawable d;
  d.world = [](AcGiWorldDraw* wd) {
    wd->subEntityTraits().setColor(1);
    wd->geometry().circle(AcGePoint3d(5, 5, 0), 2.0, AcGeVector3d::kZAxis);
    // Index 256 is by layer, which ends the red of the circle; without a layer style the arcs
    // after it are black.
    wd->subEntityTraits().setColor(256);
    // A quarter counter-clockwise from (1, 0) to (0, 1), and one clockwise
    // (seen from above) from (1, 0) to (0, -1).
    wd->geometry().circularArc(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, kPi / 2);
    wd->geometry().circularArc(AcGePoint3d::kOrigin, 1.0, -AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, kPi / 2);
    // Three quarters: the large arc.
    wd->geometry().circularArc(AcGePoint3d(10, 0, 0), 1.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                               1.5 * kPi, kAcGiArcChord);
    return true;
  };
  rec.draw(&d);
  const std::string doc = svg(rec.displayList());
  EXPECT_HAS(doc, "<circle cx=\"5\" cy=\"-5\" r=\"2\" stroke=\"#ff0000\"" + kThin + "/>");
  // The last two digits before the end point are SVG's large-arc and sweep flags. Turning y over
  // reverses the sense of rotation, so the counter-clockwise arc has sweep 0 and the one about the
  // negative normal has sweep 1.
  EXPECT_HAS(doc, "<path d=\"M1,0 A1,1 0 0,0 0,-1\"" + kBlack + "/>");
  EXPECT_HAS(doc, "<path d=\"M1,0 A1,1 0 0,1 0,1\"" + kBlack + "/>");
  // Three quarters from (11, 0) end at (10, -1), written as 10,1. The sweep is over half a turn,
  // so the large-arc flag is 1, and the chord type closes the path with Z.
  EXPECT_HAS(doc, "<path d=\"M11,0 A1,1 0 1,0 10,1 Z\"" + kBlack + "/>");
  // Extents: the arcs' extreme points, not their ends alone.
  EXPECT_HAS(doc, "viewBox=\"0 -7 11 8\"");
}

TEST(GiSvgWriter, SectorsFilledCirclesEllipsesAndTiltedArcs)
{
  Traits filled;
  filled.fill = kAcGiFillAlways;
  // An arc starts at its centre plus major and turns towards minor. With these axes and a quarter
  // turn it runs from (2, 0) to (0, 2), and the sector type adds the two sides to the centre.
  Arc sector;
  sector.major = AcGeVector3d(2, 0, 0);
  sector.minor = AcGeVector3d(0, 2, 0);
  sector.sweep = kPi / 2;
  sector.type = kAcGiArcSector;
  // The remaining arcs are copies with a few members changed, so the order of these copies
  // matters: a change made to an earlier one before it is copied reaches the later ones too.
  Arc disc = sector;
  disc.sweep = 2 * kPi;
  disc.type = kAcGiArcSimple;
  Arc ellipse = disc;
  ellipse.major = AcGeVector3d(0, 3, 0);
  ellipse.minor = AcGeVector3d(-1, 0, 0);
  Arc ellipticArc = ellipse;
  ellipticArc.sweep = kPi / 2;
  Arc turnedCircle = sector;  // a circle's arc needs no turn, wherever it starts
  turnedCircle.type = kAcGiArcSimple;
  turnedCircle.center = AcGePoint3d(10, 0, 0);
  turnedCircle.major = AcGeVector3d(0, 2, 0);
  turnedCircle.minor = AcGeVector3d(-2, 0, 0);
  // The minor axis points along z, so from above the half circle collapses onto the x axis between
  // 2 and -2. An SVG ellipse cannot show that, and it is written as a polyline through points of
  // the arc.
  Arc tilted = sector;  // in a vertical plane: seen from above a line
  tilted.type = kAcGiArcSimple;
  tilted.minor = AcGeVector3d(0, 0, 2);
  tilted.sweep = kPi;
  const std::string doc =
      svg({entry(sector, filled), entry(disc, filled), entry(ellipse), entry(tilted), entry(ellipticArc),
           entry(turnedCircle)});
  EXPECT_HAS(doc, "<path d=\"M0,0 L2,0 A2,2 0 0,0 0,-2 Z\"" + kBlack + " fill=\"#000000\"/>");
  EXPECT_HAS(doc, "<circle cx=\"0\" cy=\"0\" r=\"2\"" + kBlack + " fill=\"#000000\"/>");
  // The major axis points up the drawing, a quarter turn counter-clockwise, which is -90 in SVG's
  // y-down system. The radii are the lengths of the axes, 3 and 1.
  EXPECT_HAS(doc, "<ellipse cx=\"0\" cy=\"0\" rx=\"3\" ry=\"1\" transform=\"rotate(-90 0 0)\"" + kBlack + "/>");
  EXPECT_HAS(doc, "<path d=\"M0,-3 A3,1 -90 0,0 -1,0\"" + kBlack + "/>");
  // The major axis points up here as well, but with equal radii a rotation changes nothing, so it
  // is written as 0. The arc goes from (10, 2) to (8, 0).
  EXPECT_HAS(doc, "<path d=\"M10,-2 A2,2 0 0,0 8,0\"" + kBlack + "/>");
  EXPECT_HAS(doc, "<polyline points=\"2,0 ");
  EXPECT_HAS(doc, " -2,0\"" + kBlack + "/>");
}

TEST(GiSvgWriter, HatchesAreFilledPathsWithTheirHoles)
{
  Shell s;
  s.vertices = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}};
  // The flag of a loop says that it is a hole of the outline before it, and the numbers index the
  // vertices. The first two loops share one path; the third uses the same vertices as the hole but
  // is unflagged, so it starts a path of its own.
  s.loops = {{false, {0, 1, 2, 3}}, {true, {4, 5, 6}}, {false, {4, 5, 6}}};
  Traits solid = indexColour(3);
  solid.fill = kAcGiFillAlways;
  const std::string doc = svg({entry(s, solid)});
  // With the even-odd rule the inner loop is left empty whichever way round it runs. Here both
  // loops run counter-clockwise, and a nonzero rule would fill the hole.
  EXPECT_HAS(doc, "<path d=\"M0,0 L4,0 L4,-4 L0,-4 Z M1,-1 L2,-1 L2,-2 Z\" fill-rule=\"evenodd\" stroke=\"#00ff00\"" +
                      kThin + " fill=\"#00ff00\"/>");
  EXPECT_HAS(doc, "<path d=\"M1,-1 L2,-1 L2,-2 Z\" fill-rule=\"evenodd\"");
  // Not filled: outlines.
  EXPECT_HAS(svg({entry(s)}), "<path d=\"M0,0 L4,0 L4,-4 L0,-4 Z M1,-1 L2,-1 L2,-2 Z\"" + kBlack + "/>");
}

TEST(GiSvgWriter, TextsAreSizedByTheMetricAndTurnWithTheirDirection)
{
  Recorder rec;
  TestDrawable d;
  d.world = [](AcGiWorldDraw* wd) {
    // A character is taken as 0.6 of the text height wide, times the width factor: two characters
    // of height 2.5 give 2 * 2.5 * 0.6 = 3, the textLength expected below.
    wd->geometry().text(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.5, 1.0, 0.0, L"AB");
    // Markup characters must be escaped, or the document would no longer be well-formed XML. The
    // %%d code counts as the one character it shows, so the length is 6 * 0.6 * 0.5 = 1.8.
    wd->geometry().text(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, 1.0, 0.5, 0.0,
                        L"a<&>\"%%d");
    // Control characters but tabs left out; a lone surrogate the
    // replacement character.
    wd->geometry().text(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 1.0, 0.0,
                        L"x\x01\ty\xD800\x20AC");
    return true;
  };
  rec.draw(&d);
  const std::string doc = svg(rec.displayList());
  EXPECT_HAS(doc,
             "<text transform=\"matrix(1 0 0 1 1 -2)\" font-size=\"2.5\" textLength=\"3\" "
             "lengthAdjust=\"spacingAndGlyphs\" fill=\"#000000\">AB</text>");
  // Six characters shown, 0.3 wide each; the degree sign in UTF-8.
  EXPECT_HAS(doc,
             "<text transform=\"matrix(0 -1 1 0 0 0)\" font-size=\"1\" textLength=\"1.8\" "
             "lengthAdjust=\"spacingAndGlyphs\" fill=\"#000000\">a&lt;&amp;&gt;&quot;\xC2\xB0</text>");
  // The control character 1 is gone and the tab kept, the lone surrogate is U+FFFD in UTF-8 (EF BF
  // BD), and the euro sign takes three bytes (E2 82 AC).
  EXPECT_HAS(doc, "\">x\ty\xEF\xBF\xBD\xE2\x82\xAC</text>");
  // The turned text reaches from y 0 up to 1.8 and from x -1 to 0.
  EXPECT_HAS(doc, "viewBox=\"-1 -4.5 5 4.5\"");
}

TEST(GiSvgWriter, ObliqueTextLeansItsUpAxis)
{
  Text t;
  t.position = AcGePoint3d(0, 0, 0);
  t.xAxis = AcGeVector3d::kXAxis;
  t.yAxis = AcGeVector3d::kYAxis;
  t.text = L"X";
  t.style.setTextSize(2.0);
  t.style.setObliquingAngle(kPi / 4);
  const std::string doc = svg({entry(t)});
  // At 45 degrees the up axis leans by as much as it rises. SVG's local y points down, so a step
  // up is negative y and the third matrix entry must be -1 to move it to the right.
  EXPECT_HAS(doc, "matrix(1 0 -1 1 0 0)");
  // One character of size 2 is 1.2 wide, and the top edge is shifted by 2, hence 3.2.
  EXPECT_HAS(doc, "viewBox=\"0 -2 3.2 2\"");  // the top corner leans 2 to the right
}

TEST(GiSvgWriter, ViewportEntriesOfTheChosenViewportOnly)
{
  // Lengths 1, 2 and 3 tell the entries apart: the first belongs to every viewport, the others to
  // viewports 0 and 1. The default options choose viewport 0.
  const DisplayList list = {entry(poly({{0, 0, 0}, {1, 0, 0}})), entry(poly({{0, 0, 0}, {2, 0, 0}}), Traits(), 0),
                            entry(poly({{0, 0, 0}, {3, 0, 0}}), Traits(), 1)};
  const std::string first = svg(list);
  EXPECT_HAS(first, "x2=\"1\"");
  EXPECT_HAS(first, "x2=\"2\"");
  EXPECT_EQ(first.find("x2=\"3\""), std::string::npos);
  SvgOptions second;
  second.viewport = 1;
  const std::string doc = svg(list, second);
  EXPECT_HAS(doc, "x2=\"3\"");
  EXPECT_EQ(doc.find("x2=\"2\""), std::string::npos);
  // The width of 3 comes from the entry of viewport 1, and the flat extent is given one unit of
  // height around y 0.
  EXPECT_HAS(doc, "viewBox=\"0 -0.5 3 1\"");
}

TEST(GiSvgWriter, ClipsGroupTheirContentAndInfiniteLinesStopAtTheViewBox)
{
  InfiniteLine ray;
  ray.base = AcGePoint3d(5, 5, 0);
  ray.direction = AcGeVector3d(1, 0, 0);
  ray.bothWays = false;
  // Both infinite lines pass through (5, 5); the ray runs to the right only and the other line
  // runs diagonally both ways.
  InfiniteLine xline = ray;
  xline.direction = AcGeVector3d(1, 1, 0);
  xline.bothWays = true;
  const DisplayList clipped = {entry(ClipBegin{{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}}),
                               entry(poly({{0, 0, 0}, {10, 10, 0}})), entry(ClipEnd{})};
  // What a clip cuts off takes no part in the view box.
  EXPECT_HAS(svg(clipped), "viewBox=\"0 -2 2 2\"");
  DisplayList list = clipped;
  // The point at (10, 10) lies outside the clip and widens the box to 10 by 10. The infinite lines
  // add nothing of their own; they are cut at that box, whose size is known only after the last
  // entry.
  for (const Primitive& p : {Primitive(Points{{{10, 10, 0}}}), Primitive(ray), Primitive(xline)})
    list.push_back(entry(p));
  const std::string doc = svg(list);
  EXPECT_HAS(doc, "viewBox=\"0 -10 10 10\"");
  EXPECT_HAS(doc,
             "<clipPath id=\"clip1\"><polygon points=\"0,0 2,0 2,-2\"/></clipPath>\n"
             "<g clip-path=\"url(#clip1)\">\n<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"-10\"" +
                 kBlack + "/>\n</g>\n");
  // The ray starts at its base and stops at the right edge, x = 10, while the two-way diagonal in
  // the next check reaches from corner to corner.
  EXPECT_HAS(doc, "<line x1=\"5\" y1=\"-5\" x2=\"10\" y2=\"-5\"");
  EXPECT_HAS(doc, "<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"-10\"" + kBlack + "/>\n</g>\n</svg>\n");
}

TEST(GiSvgWriter, EntriesWithValuesThatAreNotFiniteOrOutOfReachAreLeftOutAndNoNanOrInfIsWritten)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Arc arc;
  arc.center = AcGePoint3d(1, 1, 0);
  arc.major = AcGeVector3d(nan, 0, 0);
  arc.minor = AcGeVector3d(0, 1, 0);
  arc.sweep = kPi;
  Arc wideArc;
  wideArc.center = AcGePoint3d(1, 1, 0);
  wideArc.major = AcGeVector3d(1, 0, 0);
  wideArc.minor = AcGeVector3d(0, 1, 0);
  wideArc.sweep = kPi;
  wideArc.width = {inf, 1.0};
  Text text;
  text.position = AcGePoint3d(0, 0, 0);
  text.xAxis = AcGeVector3d(inf, 0, 0);
  text.yAxis = AcGeVector3d::kYAxis;
  text.text = L"X";
  text.style.setTextSize(1.0);
  InfiniteLine xline;
  xline.base = AcGePoint3d(0, nan, 0);
  xline.direction = AcGeVector3d::kXAxis;
  Mesh mesh;
  mesh.rows = mesh.columns = 2;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, inf, 0}, {1, 1, 0}};
  // Finite, but beyond what a picture holds: its size or its numbers
  // would not be finite or whole.
  const double far = 1e308;
  Arc farArc = wideArc;
  farArc.major = AcGeVector3d(far, 0, 0);
  farArc.minor = AcGeVector3d(0, far, 0);
  farArc.start = 1e-300;
  farArc.sweep = 1e-300;
  // A band of a polyline's arc tapering from a far width of either sign.
  Arc farWidthArc = wideArc;
  farWidthArc.width = {-far, 2.0};
  Text farText = text;
  farText.xAxis = AcGeVector3d(far, 0, 0);
  InfiniteLine farRay;
  farRay.base = AcGePoint3d(far, 0, 0);
  farRay.direction = AcGeVector3d(-1, 1e-300, 0);
  farRay.bothWays = false;
  // Each kind of primitive appears with a bad value in a different place: a vertex, a width, an
  // axis, a base. The line between the two far corners has finite ends, but its extent of 2e308
  // overflows.
  const Primitive cases[] = {poly({{0, 0, 0}, {inf, 1, 0}}),
                             poly({{0, 0, 0}, {1, nan, 0}, {2, 0, 0}}, true),
                             poly({{0, 0, 0}, {1, 1, 0}}, false, {{nan, 0.0}}),
                             arc,
                             wideArc,
                             text,
                             Points{{{-inf, 0, 0}}},
                             xline,
                             mesh,
                             poly({{-far, -far, 0}, {far, far, 0}}),
                             poly({{0, 0, 0}, {1e21, 0, 0}}),
                             poly({{0, 0, 0}, {1, 1, 0}}, false, {{1e21, 1e21}}),
                             farArc,
                             farWidthArc,
                             farText,
                             farRay};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // The good line comes first and the bad entry second. The document must then end right after
    // the line and have the line's own box, which shows that the bad entry left neither an element
    // nor a trace in the extent.
    const std::string doc = svg({entry(poly({{0, 0, 0}, {4, 2, 0}})), entry(cases[i])});
    EXPECT_EQ(doc.find("nan"), std::string::npos) << doc;
    EXPECT_EQ(doc.find("inf"), std::string::npos) << doc;
    EXPECT_HAS(doc, "viewBox=\"0 -2 4 2\"");
    EXPECT_HAS(doc, "<line x1=\"0\" y1=\"0\" x2=\"4\" y2=\"-2\"" + kBlack + "/>\n</g>\n</svg>\n");
  }
  // A clip of such an outline clips nothing, and its end closes its group.
  const std::string clipped = svg({entry(ClipBegin{{{0, 0, 0}, {nan, 0, 0}, {2, 2, 0}}}),
                                   entry(poly({{0, 0, 0}, {4, 2, 0}})), entry(ClipEnd{})});
  EXPECT_EQ(clipped.find("nan"), std::string::npos) << clipped;
  EXPECT_HAS(clipped, "<g>\n<line x1=\"0\" y1=\"0\" x2=\"4\" y2=\"-2\"" + kBlack + "/>\n</g>\n");
}

namespace {

// The first number of a document beyond 10^15, or empty.
std::string numberBeyondReach(const std::string& doc)
{
  // Matches whatever looks like a number in the text, also in the version, the namespace and the
  // colours, which stay small in these documents. It is static because building a regex is costly
  // and the function runs once or more per case.
  static const std::regex number("-?[0-9]+(\\.[0-9]+)?(e[-+]?[0-9]+)?");
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), number); it != std::sregex_iterator(); ++it)
    if (!(std::fabs(std::stod(it->str())) <= 1e15))
      return it->str();
  return std::string();
}

}  // namespace

// Finite places and sizes a picture cannot hold: each such entry is left
// out, counted, and takes no part in the view box, so that no number the
// document writes lies beyond the reach.
TEST(GiSvgWriter, EntriesBeyondThePicturesReachAreLeftOutCountedAndTakeNoPartInTheViewBox)
{
  // The arc starts at -4e14 + 8e14 = 4e14 in x and y, well within 10^15, and sweeps almost
  // nothing. Its radius is 8e14 times the square root of 2, about 1.13e15, and a path has to write
  // that radius.
  Arc wide;  // a sliver of an arc whose ends lie within reach, its radius not
  wide.center = AcGePoint3d(-4e14, -4e14, 0);
  wide.major = AcGeVector3d(8e14, 8e14, 0);
  wide.minor = AcGeVector3d(-8e14, 8e14, 0);
  wide.sweep = 1e-9;
  // Size 1e-14 on an axis of 1e16 makes letters 100 units high, so the extent alone would pass; it
  // is the length of the axes that goes beyond the reach.
  Text stretched;  // a small text on axes far too long
  stretched.position = AcGePoint3d(1, 1, 0);
  stretched.xAxis = AcGeVector3d(1e16, 0, 0);
  stretched.yAxis = AcGeVector3d(0, 1e16, 0);
  stretched.text = L"X";
  stretched.style.setTextSize(1e-14);
  Image image;
  image.width = image.height = 1;
  image.pixels = {0xFF0000FFu};
  image.position = AcGePoint3d(0, 0, 0);
  image.u = AcGeVector3d(1e17, 0, 0);
  image.v = AcGeVector3d(0, 1, 0);
  InfiniteLine far;
  far.base = AcGePoint3d(0, 1e17, 0);
  far.direction = AcGeVector3d::kXAxis;
  // Several cases keep each coordinate below 10^15 and fail by a size: from -9e14 to 9e14 is
  // 1.8e15 long, and a radius of 8e14 makes a circle 1.6e15 wide. In the last case one far point
  // drops the whole entry, near point included.
  const struct {
    const char* what;
    Primitive primitive;
  } cases[] = {
      {"a line to 1e17", poly({{0, 0, 0}, {1e17, 0, 0}})},
      {"a line whose ends are within reach, its length not", poly({{-9e14, 0, 0}, {9e14, 0, 0}})},
      {"a band wider than the reach", poly({{0, 0, 0}, {1, 0, 0}}, false, {{1.5e15, 1.5e15}})},
      {"a circle of a radius of 8e14", [] {
         Arc circle;
         circle.major = AcGeVector3d(8e14, 0, 0);
         circle.minor = AcGeVector3d(0, 8e14, 0);
         circle.sweep = 2 * kPi;
         return Primitive(circle);
       }()},
      {"an arc of a radius beyond the reach", wide},
      {"a text on axes beyond the reach", stretched},
      {"an image of a side of 1e17", image},
      {"an infinite line through 1e17", far},
      {"points at 1e17", Points{{{1, 1, 0}, {1, 1e17, 0}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The stream is used directly because svg() returns the text alone and not the count of
    // entries left out. The memory spool keeps the held-back text out of a file.
    SvgStream stream(SvgOptions(), SvgStream::Spool::kMemory);
    stream.add(entry(poly({{0, 0, 0}, {4, 2, 0}})));
    stream.add(entry(c.primitive));
    // Read before finish: an entry is judged when it is added, so the count is already there.
    EXPECT_EQ(stream.leftOut().primitives, 1u);
    std::string doc;
    ASSERT_TRUE(stream.finish([&doc](const char* data, std::size_t size) {
      doc.append(data, size);
      return true;
    }));
    EXPECT_EQ(numberBeyondReach(doc), "") << doc;
    EXPECT_HAS(doc, "viewBox=\"0 -2 4 2\"");
    EXPECT_HAS(doc, "<line x1=\"0\" y1=\"0\" x2=\"4\" y2=\"-2\"" + kBlack + "/>\n</g>\n</svg>\n");
  }

  // A clip of such an outline clips nothing: what it holds is drawn and
  // counts whole.
  SvgStream clipped(SvgOptions(), SvgStream::Spool::kMemory);
  // The opening of the clip is the one entry counted as left out. The line inside it is still
  // written and sets the box by its full size, since no clip limits it.
  clipped.add({entry(ClipBegin{{{0, 0, 0}, {1e17, 0, 0}, {0, 1e17, 0}}}), entry(poly({{0, 0, 0}, {4, 2, 0}})),
               entry(ClipEnd{})});
  EXPECT_EQ(clipped.leftOut().primitives, 1u);
  std::string doc;
  clipped.finish([&doc](const char* data, std::size_t size) {
    doc.append(data, size);
    return true;
  });
  EXPECT_EQ(numberBeyondReach(doc), "") << doc;
  EXPECT_HAS(doc, "viewBox=\"0 -2 4 2\"");
  EXPECT_HAS(doc, "<g>\n<line x1=\"0\" y1=\"0\" x2=\"4\" y2=\"-2\"");

  // A margin reaches no farther than the places may lie.
  SvgOptions margin;
  // The box would reach 10^17 to each side. Its edges are held to half the reach instead, so that
  // -5e14 to 5e14 gives a width of 10^15, the largest number allowed.
  margin.margin = 1e17;
  const std::string wideMargin = svg({entry(poly({{0, 0, 0}, {4, 2, 0}}))}, margin);
  EXPECT_EQ(numberBeyondReach(wideMargin), "") << wideMargin;
  EXPECT_HAS(wideMargin, "viewBox=\"-500000000000000 -500000000000000 1000000000000000 1000000000000000\"");
}

TEST(GiSvgWriter, LayerStyleFromTheLayerRecord)
{
  AcDbDatabase db;
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  // Handed over to the table by add, so it is closed here and not deleted.
  auto* layer = new AcDbLayerTableRecord;
  layer->setName(L"Walls");
  AcCmColor blue;
  blue.setColorIndex(5);
  layer->setColor(blue);
  layer->setLineWeight(AcDb::kLnWt050);
  AcDbObjectId id;
  ASSERT_EQ(table->add(id, layer), Acad::eOk);
  // Record and table are both closed before the style is read back through the id, as they were
  // open for writing.
  layer->close();
  table->close();

  const SvgLayerStyle style = layerStyleFromDatabase(id);
  EXPECT_EQ(style.color.colorIndex(), 5);
  EXPECT_EQ(style.lineWeight, AcDb::kLnWt050);
  // A null id names no layer and yields the foreground colour, so entries without a layer still
  // have a colour to be drawn in.
  EXPECT_TRUE(layerStyleFromDatabase(AcDbObjectId::kNull).color.isForeground());
}

TEST(GiSvgWriter, ImagesArePngPicturesPlacedByTheirCornerAndAxes)
{
  Image img;
  // The position is the lower left corner, and u and v are the full sides of the picture, not the
  // size of a pixel: 2 by 1 pixels are stretched over 4 by 2 units.
  img.position = AcGePoint3d(1, 2, 0);
  img.u = AcGeVector3d(4, 0, 0);
  img.v = AcGeVector3d(0, 2, 0);
  img.width = 2;
  img.height = 1;
  // A pixel is 0xAARRGGBB: the second has alpha 0x40 and full green.
  img.pixels = {0xFFFF0000u, 0x4000FF00u};  // red, then a faint green
  const std::string doc = svg({entry(img)});
  EXPECT_HAS(doc, "viewBox=\"1 -4 4 2\"");
  // The element is one unit square and the matrix scales it to the sides. SVG places a picture by
  // its top left corner, here (1, 2 + 2), which is 1 -4 after the turn of y. Without
  // preserveAspectRatio none the picture would be fitted into the square and not fill it.
  EXPECT_HAS(doc,
             "<image width=\"1\" height=\"1\" preserveAspectRatio=\"none\" transform=\"matrix(4 0 0 2 1 -4)\" "
             "href=\"data:image/png;base64,iVBORw0KGgo");

  const std::vector<std::uint8_t> png = plat::gi::detail::pngOf(2, 1, img.pixels);
  // Signature, IHDR of 2 x 1 RGBA, then the stored pixels after the filter
  // byte; the file ends in the IEND chunk with its well-known checksum.
  const std::vector<std::uint8_t> head = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                          0,    0,   0,   2,   0,  0,  0,  1,  8, 6, 0, 0,  0};
  ASSERT_GT(png.size(), head.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), png.begin()));
  // PNG wants the bytes as red, green, blue, alpha, after a leading filter byte of 0: FF 00 00 FF,
  // then 00 FF 00 40. They can be searched for as they stand because the data is stored and not
  // compressed.
  const std::vector<std::uint8_t> row = {0, 0xFF, 0, 0, 0xFF, 0, 0xFF, 0, 0x40};
  EXPECT_NE(std::search(png.begin(), png.end(), row.begin(), row.end()), png.end());
  // A length of 0, the chunk's name and its checksum. The chunk has no data, so these twelve bytes
  // are the same in any PNG file.
  const std::vector<std::uint8_t> tail = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), png.end() - tail.size()));

  // Without transparency every pixel is opaque; with one bit, faint ones vanish.
  img.transparency = AcGiGeometry::kTransparencyOff;
  const std::string opaque = svg({entry(img)});
  img.transparency = AcGiGeometry::kTransparency1Bit;
  const std::string masked = svg({entry(img)});
  // The two modes treat alpha 0x40 differently from each other and from the plain writing, so all
  // three documents must differ, although only the pixel data can change between them.
  EXPECT_NE(opaque, doc);
  EXPECT_NE(masked, doc);
  EXPECT_NE(masked, opaque);

  // Three bytes make four characters with no padding; two and one leave an incomplete group,
  // filled up with one or two equals signs. Empty input gives an empty text and no padding.
  EXPECT_EQ(plat::gi::detail::base64({'M', 'a', 'n'}), "TWFu");
  EXPECT_EQ(plat::gi::detail::base64({'M', 'a'}), "TWE=");
  EXPECT_EQ(plat::gi::detail::base64({'M'}), "TQ==");
  EXPECT_EQ(plat::gi::detail::base64({}), "");
}

namespace {

// Numbers as the writer wrote them with printf, kept to check the quicker
// writing against.
std::string printedNumber(double v, int decimals)
{
  char buf[64];
  // Decimals outside 0 to 17 are taken as the nearest bound, so -1 writes like 0 and 30 like 17.
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 17), v);
  std::string s(buf);
  // Zeros are dropped only behind a decimal point; without this check 100 at 0 decimals would
  // become 1. A point left at the end goes too, so 7.000 becomes 7.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0')
      s.pop_back();
    if (s.back() == '.')
      s.pop_back();
  }
  // Comes after the zeros are dropped, because -0.000 only becomes -0 by then. It covers negative
  // zero as well as small negatives such as -1e-7 at 3 decimals.
  if (s == "-0")
    s = "0";
  return s;
}

}  // namespace

TEST(GiSvgWriter, NumbersAsPrintfWritesThemAtEveryNumberOfDecimals)
{
  // The places from the origin out to the farthest a picture holds (half
  // of kReach, so that the line's view box is within it too).
  const double values[] = {0.5,  1.5,    2.5, -0.4,  -1e-7,  1e-7,           2.675,     0.1 + 0.2, 123.456789012345,
                           5e14, -5e14, 499999999999999.94, 7.0, -7.25, 5e-324, 999999.9999995, 0.0000005};
  for (int decimals : {-1, 0, 3, 6, 17, 30}) {
    SvgOptions options;
    options.decimals = decimals;
    for (double v : values) {
      // The line runs from (v, 0) to (0, v), so one document shows v as an x value and its
      // negative as a y value.
      const std::string doc = svg({entry(poly({{v, 0, 0}, {0, v, 0}}))}, options);
      EXPECT_HAS(doc, "<line x1=\"" + printedNumber(v, decimals) + "\" y1=\"0\" x2=\"0\" y2=\"" +
                          printedNumber(-v, decimals) + "\"");
    }
  }
}

TEST(GiSvgWriter, QuickNumbersAreThePrintedOnesOnHardValuesAndASweep)
{
  // Each number both ways: through writeNumber and through the writer of
  // its number of decimals.
  auto written = [](double v, int decimals) {
    char buf[detail::kNumberRoom], other[detail::kNumberRoom];
    // The writers return a length, which the string is built from; no terminating zero is relied
    // on.
    const std::string number(buf, detail::writeNumber(buf, v, decimals));
    const std::string same(other, detail::numberWriter(decimals)(other, v));
    return number == same ? number : number + " but " + same;
  };
  auto fromBits = [](std::uint64_t bits) {
    double v;
    // Copies the bits unchanged. A conversion of the integer would give its value as a double and
    // not the double with that pattern.
    std::memcpy(&v, &bits, sizeof v);
    return v;
  };
  // Zeros of both signs, ties of the binary value at the last digit (1/128
  // = 0.0078125, 3/128, 2^52 - 0.5), carries into the whole part, the
  // smallest and largest numbers, the edge of 64 bits at 6 decimals,
  // integers, negatives that round to zero.
  const double hard[] = {0.0,
                         -0.0,
                         1.0 / 128,
                         3.0 / 128,
                         -5.0 / 128,
                         4503599627370495.5,
                         0.5,
                         -2.5,
                         9.9999995,
                         0.99999999999999989,
                         -999999.9999995,
                         5e-324,
                         -5e-324,
                         2.2250738585072014e-308,
                         1.7976931348623157e308,
                         -1.7976931348623157e308,
                         18446744073709.551,
                         18446744073709.553,
                         -18446744073709.6,
                         9007199254740993.0,
                         123456789.0,
                         -42.0,
                         1e20,
                         -4.9999999e-7,
                         -5.0000001e-7,
                         0.1 + 0.2,
                         fromBits(0x3FEFFFFFFFFFFFFFull),
                         fromBits(0x000FFFFFFFFFFFFFull)};
  // From one below the allowed decimals to one above, so both bounds are met as well.
  for (int decimals = -1; decimals <= 18; ++decimals)
    for (double v : hard)
      EXPECT_EQ(written(v, decimals), printedNumber(v, decimals)) << v << " at " << decimals;

  // Random bit patterns and random numbers of drawing size, at every number
  // of decimals.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> drawing(-1e7, 1e7);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 60000; ++i) {
    const int decimals = i % 18;
    const double bits = fromBits(random());
    const double sized = drawing(random) * std::pow(10.0, exponent(random));
    // Binary fractions of few bits: ties at the last digit.
    const double grid = std::round(drawing(random)) / double(std::uint64_t(1) << (1 + i % 24));
    for (double v : {bits, sized, grid}) {
      // Random patterns also hit infinities and NaNs, for which this comparison with printf is not
      // meant.
      if (std::isfinite(v)) {
        // ASSERT and not EXPECT, so that one fault in the writer stops the test at its first
        // number and does not print thousands of failures.
        ASSERT_EQ(written(v, decimals), printedNumber(v, decimals)) << v << " at " << decimals;
      }
    }
  }

  // Numbers as drawings hold them: whole parts of one to twenty digits,
  // decimal fractions of every length (trailing zeros to drop, leading
  // zeros to keep), and a hair above and below each, where the last digit
  // rounds or carries into the whole part.
  std::uniform_int_distribution<int> places(0, 9), wholeDigits(0, 19);
  for (int i = 0; i < 200000; ++i) {
    const int decimals = i % 10;
    // The upper 53 bits, as many as a double holds exactly, scaled to lie in 0 up to but not
    // including 1. The power of ten then spreads the whole parts evenly over their lengths; a
    // plain range would give almost only long ones.
    const double whole = std::floor(std::ldexp(double(random() >> 11), -53) * std::pow(10.0, wholeDigits(random)));
    const int kept = places(random);
    // With kept at 3 this gives thousandths such as 0.120, whose last zero must go. With kept at 0
    // the remainder of 1 is 0, and the number is whole.
    const double fraction = double(random() % std::uint64_t(std::pow(10.0, kept))) / std::pow(10.0, kept);
    const double v = (i % 3 == 0 ? -1.0 : 1.0) * (whole + fraction);
    // The neighbours on both sides catch a rounding decided on a value that was itself already
    // rounded. 0.5e-6 is half of the last digit at 6 decimals and moves the number next to a tie.
    for (double w : {v, std::nextafter(v, INFINITY), std::nextafter(v, -INFINITY), v + 0.5e-6, v - 0.5e-6}) {
      ASSERT_EQ(written(w, decimals), printedNumber(w, decimals)) << w << " at " << decimals;
    }
  }
}

TEST(GiSvgWriter, KeptNumbersWriteWhatTheirWriterWrites)
{
  auto fromBits = [](std::uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  };
  // Zeros first (a slot never filled holds the bits of +0), numbers of the
  // same text but other bits, NaNs of other payloads, numbers too long to
  // keep, then enough numbers to fill every slot over again, each coming
  // back at once and later (after others took its slot).
  std::vector<double> values = {0.0,  -0.0, 0.0,     -0.0,  0.1, std::nextafter(0.1, 1.0), 0.1,
                                1e30, 1e30, -1e30,   1e300, 1e300, fromBits(0x7FF8000000000001ull),
                                fromBits(0x7FF8000000000002ull), fromBits(0xFFF8000000000000ull)};
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> drawing(-1e4, 1e4);
  std::vector<double> seen;
  for (int i = 0; i < 5000; ++i) {
    const double v = i % 3 == 0 ? fromBits(random()) : drawing(random);
    seen.push_back(v);
    // The first copy may fill a slot, the second should find it there, and the random earlier
    // number may have lost its slot since. The text must be right in each of these situations.
    values.push_back(v);
    values.push_back(v);
    values.push_back(seen[(random() % seen.size())]);
  }
  for (int decimals : {0, 3, 6, 8, 17}) {
    const detail::NumberWriter writer = detail::numberWriter(decimals);
    // A fresh cache for each number of decimals, because the texts it keeps belong to one writer:
    // 0.1 is 0 at 0 decimals and 0.1 at 3.
    detail::KeptNumbers kept(writer);
    for (double v : values) {
      char plain[detail::kNumberRoom], again[detail::kNumberRoom];
      // The measure is the wrapped writer and not printf, so NaNs and infinities can stay among
      // the values.
      const std::string expected(plain, writer(plain, v));
      ASSERT_EQ(std::string(again, kept.write(again, v)), expected) << v << " at " << decimals;
    }
  }
}

TEST(GiSvgWriter, StreamOfEntriesThroughATemporaryFileWritesTheDocumentOfTheWholeList)
{
  InfiniteLine ray;
  ray.base = AcGePoint3d(5, 5, 0);
  ray.direction = AcGeVector3d(1, 1, 0);
  ray.bothWays = false;
  // Bodies longer than a spool's buffer, with infinite lines among them and
  // inside a clip left open, the view box widened after the last one.
  DisplayList list = {entry(ClipBegin{{{0, 0, 0}, {50, 0, 0}, {50, 50, 0}}})};
  for (int i = 0; i < 2000; ++i) {
    list.push_back(entry(poly({{double(i % 40), 0, 0}, {1, double(i % 30), 0}})));
    // Adds the ray after the entries 3, 703 and 1403, so that unfinished lines lie far apart in
    // the body and inside the first clip.
    if (i % 700 == 3)
      list.push_back(entry(ray));
  }
  list.push_back(entry(ClipEnd{}));
  list.push_back(entry(ray));
  list.push_back(entry(ClipBegin{{{0, 0, 0}, {-9, 0, 0}, {-9, -70, 0}}}));
  list.push_back(entry(ray));
  // These lines run to negative x and y, below and left of everything drawn before the last ray.
  // That ray and those before it must end at the box as it is after this loop, so their ends
  // cannot be written when they are added.
  for (int i = 0; i < 1500; ++i)
    list.push_back(entry(poly({{-double(i % 90), 0, 0}, {0, -double(i % 80), 0}})));

  SvgStream stream;
  for (const DisplayEntry& e : list)
    stream.add(e);
  std::string streamed;
  int pieces = 0;
  // Finish hands the document over in pieces, in order; each piece must be copied or used within
  // the call here, and returning true asks for the next.
  ASSERT_TRUE(stream.finish([&](const char* data, std::size_t size) {
    streamed.append(data, size);
    ++pieces;
    return true;
  }));
  const std::string whole = svg(list);
  // Makes sure that the body is really long, more than 196608 bytes. A shorter one might never
  // leave the buffer, and the comparison would then prove little.
  ASSERT_GT(whole.size(), std::size_t(3) << 16);
  EXPECT_EQ(streamed, whole);
  EXPECT_GT(pieces, 4);

  // A writer that fails is not asked again.
  SvgStream refused;
  refused.add(list);
  int calls = 0;
  // The function accepts the first piece and refuses the second. Exactly two calls show that
  // finish stops at the refusal, and its false result passes the failure on.
  EXPECT_FALSE(refused.finish([&](const char*, std::size_t) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
}
