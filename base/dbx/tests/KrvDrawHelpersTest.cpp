/*
 * Checks a set of drawing helpers: polylines sent segment by segment to a world or viewport draw,
 * linetype names, the wipe-out colour, recognition of the host's viewport draw, the model to paper
 * space transform and small geometric functions. Drawn output is read from a recorder's display
 * list, other results from return values and reference arguments. Product name, colours and
 * interface language live outside the fixture and outlast a test. SetUp therefore saves the first
 * two, and TearDown restores them and sets the language to English.
 */
#include "BaseTestSupport.h"

#include "KRV_CGiWorldDraw.h"
#include "krvdrawhelpers.h"

#include "ap/colorsettings.h"
#include "ap/language.h"
#include "ap/settings.h"
#include "db/dbpline.h"
#include "db/dbviewport.h"
#include "ge/gelnsg3d.h"
#include "gi/girecorder.h"

#include <cmath>

namespace {

using plat::gi::Arc;
using plat::gi::Polyline;

const double kPi = 3.141592653589793;

// (0,0) -> (10,0) straight, (10,0) -> (10,10) a half circle to the right
// (bulge -1, clockwise), open.
void lineAndArc(AcDbPolyline& pline)
{
  pline.addVertexAt(0, AcGePoint2d(0, 0));
  // A bulge belongs to the vertex where its segment starts, so this one shapes the way to the
  // third vertex.
  pline.addVertexAt(1, AcGePoint2d(10, 0), -1.0);
  pline.addVertexAt(2, AcGePoint2d(10, 10));
}

void expectNear(const AcGePoint3d& p, const AcGePoint3d& q)
{
  EXPECT_NEAR(p.x, q.x, 1e-9);
  EXPECT_NEAR(p.y, q.y, 1e-9);
  EXPECT_NEAR(p.z, q.z, 1e-9);
}

}  // namespace

class KrvDrawHelpersTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    KRV_CGiWorldDraw::rxInit();
    KRV_CGiViewportDraw::rxInit();
    savedProduct = acdbHostApplicationServices()->product();
    savedColors = plat::currentColors();
  }
  void TearDown() override
  {
    // Put back even if a test stops early at an ASSERT, since TearDown still runs then; later
    // tests would otherwise see the changed product or colours.
    acdbHostApplicationServices()->setProduct(savedProduct.c_str());
    plat::setCurrentColors(savedColors);
    plat::setInterfaceLanguage(plat::kLanguageEnglish);
    BaseDbTest::TearDown();
  }

  plat::gi::RecorderOptions options(bool plot = false)
  {
    plat::gi::RecorderOptions o;
    o.database = db;
    o.plotGeneration = plot;
    return o;
  }

  std::wstring savedProduct;
  AcColorSettings savedColors{};
};

TEST_F(KrvDrawHelpersTest, PolylineSegmentsCarryConsecutiveMarkersInBothForms)
{
  AcDbPolyline pline;
  lineAndArc(pline);
  plat::gi::Recorder recorder(options(), {plat::gi::ViewportSpec()});
  // The world and the viewport form must draw the same, so both run through one set of checks. The
  // recorder is cleared first to keep the second pass from seeing the first one's entries.
  for (int form = 0; form < 2; ++form) {
    recorder.clear();
    const int result = form == 0 ? krv_wdPline(&recorder.worldDraw(), pline, 5)
                                 : krv_vpdPline(&recorder.viewportDraw(0), pline, 5);
    EXPECT_EQ(result, 1);
    const auto& list = recorder.displayList();
    ASSERT_EQ(list.size(), 2u);
    const auto& line = std::get<Polyline>(list[0].primitive);
    ASSERT_EQ(line.points.size(), 2u);
    expectNear(line.points[0], AcGePoint3d(0, 0, 0));
    expectNear(line.points[1], AcGePoint3d(10, 0, 0));
    // The marker travels in the traits, 5 for the first segment and 6 for the next; the polyline
    // primitive's own base marker stays unset.
    EXPECT_EQ(line.baseMarker, -1);
    EXPECT_EQ(list[0].traits.marker, 5);
    const auto& arc = std::get<Arc>(list[1].primitive);
    EXPECT_EQ(list[1].traits.marker, 6);
    // Drawn about the polyline's normal, from the end point (negative
    // bulge) through the arc's angular length.
    expectNear(arc.center, AcGePoint3d(10, 5, 0));
    EXPECT_NEAR(arc.sweep, kPi, 1e-12);
    EXPECT_NEAR(arc.normal().z, 1.0, 1e-12);
    // The arc is drawn against the polyline's direction: from (10,10) at 90 degrees,
    // counter-clockwise through (5,5) at 180, to (10,0) at 270. That keeps normal and sweep
    // positive despite the negative bulge.
    expectNear(arc.pointAt(arc.start), AcGePoint3d(10, 10, 0));
    expectNear(arc.pointAt(arc.start + arc.sweep / 2), AcGePoint3d(5, 5, 0));
  }
}

TEST_F(KrvDrawHelpersTest, PolylineWithoutMarkerAndClosedPolyline)
{
  AcDbPolyline pline;
  pline.addVertexAt(0, AcGePoint2d(0, 0));
  pline.addVertexAt(1, AcGePoint2d(4, 0), 1.0);
  pline.addVertexAt(2, AcGePoint2d(4, 4));
  pline.addVertexAt(3, AcGePoint2d(0, 4));
  pline.setClosed(true);
  plat::gi::Recorder recorder(options());
  // With -1 as first marker the function must leave the marker in the traits alone, so 77 has to
  // appear on the four segments.
  recorder.worldDraw().subEntityTraits().setSelectionMarker(77);
  krv_wdPline(&recorder.worldDraw(), pline, -1);
  const auto& list = recorder.displayList();
  ASSERT_EQ(list.size(), 4u);
  for (const auto& entry : list) EXPECT_EQ(entry.traits.marker, 77);
  const auto& arc = std::get<Arc>(list[1].primitive);
  expectNear(arc.pointAt(arc.start), AcGePoint3d(4, 0, 0));
  // The positive bulge turns counter-clockwise about (4,2) from (4,0), so the middle of the arc is
  // at (6,2).
  expectNear(arc.pointAt(arc.start + arc.sweep / 2), AcGePoint3d(6, 2, 0));
  // The straight run after the arc starts at the arc's end.
  const auto& afterArc = std::get<Polyline>(list[2].primitive);
  expectNear(afterArc.points[0], AcGePoint3d(4, 4, 0));
  expectNear(afterArc.points[1], AcGePoint3d(0, 4, 0));
  // The closing segment, from the last vertex back to the first.
  const auto& last = std::get<Polyline>(list[3].primitive);
  expectNear(last.points[0], AcGePoint3d(0, 4, 0));
  expectNear(last.points[1], AcGePoint3d(0, 0, 0));

  AcDbPolyline empty;
  recorder.clear();
  EXPECT_EQ(krv_wdPline(&recorder.worldDraw(), empty, 0), 1);
  EXPECT_TRUE(recorder.displayList().empty());
  // A null draw object also returns 1, so the return value does not tell it from success; the
  // difference is one raised assertion, counted by its expression and number.
  EXPECT_EQ(krv_wdPline(nullptr, pline, 0), 1);
  EXPECT_EQ(raisedCount(L"wd && &polyline", 1363), 1);
  EXPECT_EQ(krv_vpdPline(nullptr, pline, 0), 1);
  EXPECT_EQ(raisedCount(L"vpd && &polyline", 1424), 1);
}

TEST_F(KrvDrawHelpersTest, StraightSegmentsAreDrawnAtTheVerticesTheirSegmentsHave)
{
  // A tilted, raised, closed polyline far from the origin with a repeated
  // vertex: every line drawn has the very numbers of its segment.
  AcDbPolyline pline;
  // Vertices 1 and 2 coincide. The segment of length zero between them is still expected as an
  // entry, which is why five vertices give five lines.
  const double vertices[][2] = {{123456.789, -98765.4321}, {123460.1, -98760.7}, {123460.1, -98760.7},
                                {123470.3, -98750.9}, {123451.05, -98749.25}};
  for (unsigned int i = 0; i < 5; ++i) pline.addVertexAt(i, AcGePoint2d(vertices[i][0], vertices[i][1]));
  pline.setNormal(AcGeVector3d(0.3, -0.4, 0.866).normal());
  pline.setElevation(-17.125);
  pline.setClosed(true);
  plat::gi::Recorder recorder(options());
  krv_wdPline(&recorder.worldDraw(), pline, -1);
  const auto& list = recorder.displayList();
  ASSERT_EQ(list.size(), 5u);
  for (unsigned int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    AcGeLineSeg3d seg;
    ASSERT_EQ(pline.getLineSegAt(i, seg), Acad::eOk);
    const auto& line = std::get<Polyline>(list[i].primitive);
    ASSERT_EQ(line.points.size(), 2u);
    for (int c = 0; c < 3; ++c) {
      // Compared for exact equality, without a tolerance: at coordinates around 100000 a point
      // computed by another route could differ in its last digits, and this test would notice.
      EXPECT_EQ(line.points[0][c], seg.startPoint()[c]);
      EXPECT_EQ(line.points[1][c], seg.endPoint()[c]);
    }
  }
}

TEST_F(KrvDrawHelpersTest, ByLayerAndByBlockNames)
{
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
    int result;
  };
  // The result is 2 for by layer, 1 for by block and 0 for other names. The German forms and those
  // with an underscore are rewritten in lower case, whereas the plain English forms keep their
  // spelling.
  const Case cases[] = {
      {L"VONLAYER", L"bylayer", 2}, {L"vonLayer", L"bylayer", 2}, {L"_ByLayer", L"bylayer", 2},
      {L"VONBLOCK", L"byblock", 1}, {L"_BYBLOCK", L"byblock", 1}, {L"BYLAYER", L"BYLAYER", 2},
      {L"ByBlock", L"ByBlock", 1},  {L"Continuous", L"Continuous", 0},
  };
  for (const Case& c : cases) {
    // The function changes its argument in place, so each case starts with a fresh string.
    CString name(c.in);
    EXPECT_EQ(krv_check_By_Von(name, 0), c.result) << c.in;
    EXPECT_EQ(name, CString(c.out)) << c.in;
  }
}

TEST_F(KrvDrawHelpersTest, LocalizedLinetypes)
{
  // Recognisable starting values, so that an output the function leaves untouched can be told from
  // one it sets.
  CString global(L"g"), local(L"l"), own(L"o");
  krv_getLocalizedLinetype(L"strichlinie", global, local, own);
  EXPECT_EQ(global, CString(L"DASHED"));
  EXPECT_EQ(local, CString(L"DASHED"));
  // The own name is the upper-cased input with the prefix KRV_, and does not depend on the
  // interface language; the local name does, as the German calls show.
  EXPECT_EQ(own, CString(L"KRV_STRICHLINIE"));

  plat::setInterfaceLanguage(plat::kLanguageGerman);
  krv_getLocalizedLinetype(L"Mitte", global, local, own);
  EXPECT_EQ(global, CString(L"CENTER"));
  EXPECT_EQ(local, CString(L"MITTE"));
  EXPECT_EQ(own, CString(L"KRV_MITTE"));

  // The continuous line keeps the caller's own name.
  krv_getLocalizedLinetype(L"ausgezogen", global, local, own);
  EXPECT_EQ(global, CString(L"CONTINUOUS"));
  EXPECT_EQ(local, CString(L"AUSGEZOGEN"));
  // Still the value of the call before, because this call does not write own.
  EXPECT_EQ(own, CString(L"KRV_MITTE"));
  plat::setInterfaceLanguage(plat::kLanguageEnglish);

  // The outputs are reset since the next call, with the English name in the English interface, is
  // expected to write none of them.
  global = L"g";
  local = L"l";
  own = L"o";
  krv_getLocalizedLinetype(L"CONTINUOUS", global, local, own);
  EXPECT_EQ(global, CString(L"g"));
  EXPECT_EQ(local, CString(L"l"));
  EXPECT_EQ(own, CString(L"o"));

  krv_getLocalizedLinetype(L"VonLayer", global, local, own);
  EXPECT_EQ(global, CString(L"bylayer"));
  EXPECT_EQ(local, CString(L"bylayer"));
  EXPECT_EQ(own, CString(L"o"));

  krv_getLocalizedLinetype(L"", global, local, own);
  EXPECT_EQ(global, CString(L"CONTINUOUS"));
  EXPECT_EQ(local, CString(L"CONTINUOUS"));
  EXPECT_EQ(own, CString(L"o"));
}

TEST_F(KrvDrawHelpersTest, WipeOutColour)
{
  acdbHostApplicationServices()->setProduct(plat::editorProductName().c_str());
  // The colours differ in every component, so a mixed-up entry cannot go unnoticed. The first is
  // expected with tilemode on, the second with it off.
  plat::setCurrentColors({RGB(10, 20, 30), RGB(40, 50, 60), RGB(70, 80, 90)});
  const auto isRgb = [](const AcCmColor& c, int r, int g, int b) {
    return c.isByColor() && c.red() == r && c.green() == g && c.blue() == b;
  };

  // A draw object that only records, like a null one, gets white without looking at the current
  // colours.
  KRV_CGiWorldDraw recording(kAcGiStandardDisplay, 1, KRV_CGiCommonDraw::kAllMarkers);
  EXPECT_TRUE(isRgb(getColorForWipeOut(&recording, db), 255, 255, 255));
  EXPECT_TRUE(isRgb(getColorForWipeOut(nullptr, db), 255, 255, 255));

  plat::gi::Recorder screen(options());
  EXPECT_TRUE(isRgb(getColorForWipeOut(&screen.worldDraw(), db), 10, 20, 30));
  // Without a database the first colour is expected too, the same as for db while its tilemode is
  // on.
  EXPECT_TRUE(isRgb(getColorForWipeOut(&screen.worldDraw(), nullptr), 10, 20, 30));
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  EXPECT_TRUE(isRgb(getColorForWipeOut(&screen.worldDraw(), db), 40, 50, 60));

  // Plotting takes precedence: tilemode is still off here, yet the result is white and not the
  // second colour.
  plat::gi::Recorder plot(options(true));
  EXPECT_TRUE(isRgb(getColorForWipeOut(&plot.worldDraw(), db), 255, 255, 255));

  // Another product asks the view window; this host has none.
  acdbHostApplicationServices()->setProduct(L"CadHost");
  const AcCmColor none = getColorForWipeOut(&screen.worldDraw(), db);
  EXPECT_EQ(none.color(), AcCmColor().color());
}

TEST_F(KrvDrawHelpersTest, HostViewportDrawIsRecognised)
{
  plat::gi::Recorder recorder(options(), {plat::gi::ViewportSpec()});
  KRV_CGiViewportDraw recording;
  EXPECT_EQ(krv_IsAcGiViewportDrawImp(nullptr), 0);
  EXPECT_EQ(krv_IsAcGiViewportDrawImp(&recorder.worldDraw()), 0);
  EXPECT_EQ(krv_IsAcGiViewportDrawImp(&recording), 0);
  // The calls are repeated and mixed with the other class to show that an answer does not depend
  // on what was asked before.
  EXPECT_EQ(krv_IsAcGiViewportDrawImp(&recorder.viewportDraw(0)), 1);
  EXPECT_EQ(krv_IsAcGiViewportDrawImp(&recorder.viewportDraw(0)), 1);
  EXPECT_EQ(krv_IsAcGiViewportDrawImp(&recording), 0);
}

TEST_F(KrvDrawHelpersTest, ModelSpaceToPaperSpace)
{
  AcDbViewport vp;
  vp.setCenterPoint(AcGePoint3d(100, 100, 0));
  vp.setHeight(50);
  vp.setWidth(80);
  vp.setViewHeight(100);
  vp.setViewCenter(AcGePoint2d(4, 6));
  AcGeMatrix3d m;
  modelspace2paperspace(&vp, m);
  // The scale is paper height over view height, 50 / 100 = 0.5. The point less the view centre is
  // (6,14), halved (3,7), and added to the viewport's centre (103,107). The width of 80 does not
  // enter.
  expectNear(AcGePoint3d(10, 20, 0).transformBy(m), AcGePoint3d(103, 107, 0));

  // A view from below mirrors the model's x.
  vp.setViewCenter(AcGePoint2d(0, 0));
  vp.setViewDirection(AcGeVector3d(0, 0, -1));
  modelspace2paperspace(&vp, m);
  // With the view centre at the origin x becomes 100 - 10 x 0.5 = 95 and y becomes 100 + 20 x 0.5
  // = 110.
  expectNear(AcGePoint3d(10, 20, 0).transformBy(m), AcGePoint3d(95, 110, 0));

  // A view from the front: the model's x to the right, z up.
  vp.setViewDirection(AcGeVector3d(0, -1, 0));
  vp.setViewTarget(AcGePoint3d(2, 0, 0));
  modelspace2paperspace(&vp, m);
  // Measured from the target, x is 12 - 2 = 10 and gives 105; the height z = 20 becomes the
  // paper's y, 110.
  expectNear(AcGePoint3d(12, 0, 20).transformBy(m), AcGePoint3d(105, 110, 0));
}

TEST_F(KrvDrawHelpersTest, SmallGeometricFunctions)
{
  AcGePoint3d r;
  krv_pzzpRX(AcGePoint3d(1, 2, 3), AcGePoint3d(5, 10, -3), 0.25, r);
  // The point a quarter of the way along: 1 + 0.25 x 4 = 2, 2 + 0.25 x 8 = 4, 3 - 0.25 x 6 = 1.5.
  expectNear(r, AcGePoint3d(2, 4, 1.5));

  // The arguments are start, centre and end, and the arc runs counter-clockwise. The half circle
  // gives tan 45 degrees = 1, the quarter circle below tan 22.5 degrees.
  const double a[2] = {1, 0}, m[2] = {0, 0}, b[2] = {-1, 0};
  EXPECT_DOUBLE_EQ(krv_gl_get_bulge(a, m, b), 1.0);
  const double q0[2] = {1, 0}, q1[2] = {0, 1};
  EXPECT_NEAR(krv_gl_get_bulge(q0, m, q1), std::tan(kPi / 8), 1e-15);
  const double c2[2] = {0, 2};
  // Centre above the chord from (1,0) to (-1,0): counter-clockwise the long way round.
  EXPECT_NEAR(krv_gl_get_bulge(a, c2, b), std::sqrt(5.0) + 2.0, 1e-15);

  ASSERT_EQ(db->setUcs(AcGePoint3d::kOrigin, AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1)), Acad::eOk);
  double n[3];
  krv_get_nvec(n);
  // The normal is the cross product of the UCS axes: y cross z gives x.
  EXPECT_NEAR(n[0], 1.0, 1e-15);
  EXPECT_NEAR(n[1], 0.0, 1e-15);
  EXPECT_NEAR(n[2], 0.0, 1e-15);
}
