/*
 * Covers the message stream, which collects text piece by piece in the shared krvBeep object and
 * sends it when an end marker or an error level is streamed. A marker prints the text as it is,
 * whereas a level adds a caption, picks the command line or a message box, and for severe levels
 * throws after showing the message. The remaining tests read the collected text directly to check
 * the formatting of numbers, geometry, result buffers and entity dumps. Since stream, sink and
 * language are global, the fixture resets them around each test.
 */
#include "krvostream.h"

#include "AssertionRecorder.h"

#include "ap/language.h"
#include "db/dbcircle.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbspline.h"
#include "ge/gearrays.h"
#include "ap/messagesink.h"
#include "filer/resbuf.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "win/afxexcept.h"

#include <gtest/gtest.h>

#include "db/dbline.h"
#include "db/dbregion.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

class OStreamTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Text left over from another test would otherwise turn up at the start of this one's output.
    krvBeep.del();
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    krvBeep.del();
    // One test switches to German, and later tests expect the English captions.
    plat::setInterfaceLanguage(plat::kLanguageEnglish);
  }
  static std::wstring commandLine() { return plat::messageSink().commandLineText(); }
  static const plat::Message& lastMessage() { return plat::messageSink().messages().back(); }
};

}  // namespace

TEST_F(OStreamTest, EndlAndOutPrintVerbatimAndEmptyTheStream)
{
  krvBeep << endl;
  EXPECT_EQ(commandLine(), L"\n");
  plat::messageSink().clear();
  // An out marker on an empty stream sends no message at all, unlike endl, which still contributes
  // its newline.
  krvBeep << kKrvOut;
  EXPECT_TRUE(plat::messageSink().messages().empty());

  // The %d has to come out unchanged, which shows that collected text is never used as a format
  // string. The double gets the default six decimals.
  krvBeep << L"100%d " << 7 << L' ' << 2.5 << endl;
  EXPECT_EQ(commandLine(), L"100%d 7 2.500000\n");
  EXPECT_EQ(krvBeep.len(), 0u);
  // An empty stream answers with a null pointer and not with an empty string, so getStr() may only
  // be read while text is pending.
  EXPECT_EQ(krvBeep.getStr(), nullptr);

  plat::messageSink().clear();
  // 2 to the power of 40 does not fit into 32 bits, so a truncated integer would show up here. The
  // narrow literal is widened on the way in.
  krvBeep << "narrow " << (1ULL << 40) << kKrvOut;
  EXPECT_EQ(commandLine(), L"narrow 1099511627776");
}

TEST_F(OStreamTest, OneShotFormatAppliesToTheNextPieceOnly)
{
  // The format serves the first 0.5 only. The separator and the second 0.5 are back to the
  // defaults.
  krvSetFormat(krvBeep, L"%.12f") << 0.5 << L" " << 0.5;
  EXPECT_STREQ(krvBeep.getStr(), L"0.500000000000 0.500000");
  krvBeep.del();
  // A label right after the format consumes it; the number gets "%f".
  krvSetFormat(krvBeep, L"%.12f") << L"label" << 0.5;
  // Only the last eight characters, the length of 0.500000, are compared, because what a label
  // prints through a number format is left open.
  const std::wstring text = krvBeep.getStr();
  EXPECT_EQ(text.substr(text.size() - 8), L"0.500000");
  EXPECT_EQ(text.find(L"0.500000000000"), std::wstring::npos);
  EXPECT_EQ(krvBeep.format(), nullptr);
  krvBeep.del();
  krvSetFormat(krvBeep, L"[%6s]") << L"ab";
  EXPECT_STREQ(krvBeep.getStr(), L"[    ab]");
}

TEST_F(OStreamTest, StringsAreCutAfterFiveHundredCharacters)
{
  // A single piece is limited to 500 characters, so 100 of the 600 are dropped.
  const std::wstring longText(600, L'x');
  krvBeep << longText.c_str();
  EXPECT_EQ(krvBeep.len(), 500u);
}

TEST_F(OStreamTest, GeometryValues)
{
  krvBeep << AcGePoint3d(1, 2, 3) << L"|" << AcGeVector2d(0.5, -1);
  EXPECT_STREQ(krvBeep.getStr(), L"X: 1.000000 Y: 2.000000 Z: 3.000000|X: 0.500000 Y: -1.000000");
}

TEST_F(OStreamTest, LevelledMessagesWithTheirCaptions)
{
  struct Case {
    int level;
    const wchar_t* text;
    plat::MessageKind kind;
    const wchar_t* shown;
  };
  // Levels 11 to 13 carry the captions of 1 to 3 but go to a message box. On the command line the
  // newline stands before the caption, while in a box it separates caption and text. A text that
  // already begins with a newline, as for level 11, gets no second one.
  const Case cases[] = {
      {1, L"Done", plat::MessageKind::CommandLine, L"\n++ HINT: Done"},
      {2, L"Careful", plat::MessageKind::CommandLine, L"\n+++ WARNING: Careful"},
      {3, L"Bad", plat::MessageKind::CommandLine, L"\n++++ ERROR: Bad"},
      {11, L"\nnext line", plat::MessageKind::MessageBox, L"++ HINT: \nnext line"},
      {12, L"Box", plat::MessageKind::MessageBox, L"+++ WARNING: \nBox"},
      {13, L"Fail", plat::MessageKind::MessageBox, L"++++ ERROR: \nFail"},
  };
  for (const Case& c : cases) {
    plat::messageSink().clear();
    // The level comes last because it is what sends the collected text and empties the stream.
    krvBeep << c.text << static_cast<ErrorLevel>(c.level);
    ASSERT_EQ(plat::messageSink().messages().size(), 1u) << c.level;
    EXPECT_EQ(lastMessage().kind, c.kind);
    EXPECT_EQ(lastMessage().text, c.shown);
    EXPECT_EQ(krvBeep.len(), 0u);
  }

  plat::setInterfaceLanguage(plat::kLanguageGerman);
  plat::messageSink().clear();
  // The caption is chosen when the level is streamed, so the new language takes effect at once.
  krvBeep << L"Fertig" << kKrvHint;
  EXPECT_EQ(commandLine(), L"\n++ HINWEIS: Fertig");
}

TEST_F(OStreamTest, SevereLevelsEndTheComputationAfterTheMessage)
{
  for (ErrorLevel level : {kKrvSevereError, kKrvProgramErrorBox}) {
    plat::messageSink().clear();
    // The exception is a plain wide string pointer. The message must already be in the sink when
    // it is thrown, which the next check confirms.
    EXPECT_THROW(krvBeep << L"boom" << level, const wchar_t*);
    ASSERT_EQ(plat::messageSink().messages().size(), 1u);
  }
  // The sink is cleared in each round, so this is the message of the box level that ran last.
  EXPECT_EQ(lastMessage().text, L"++++++ PROGRAMERROR: \nboom");
  // Nothing collected: nothing shown and nothing ended.
  plat::messageSink().clear();
  krvBeep << kKrvSevereError << kKrvProgramError;
  EXPECT_TRUE(plat::messageSink().messages().empty());
}

TEST_F(OStreamTest, InvalidCaptionsShowNothing)
{
  for (int level : {10, 6}) {
    plat::messageSink().clear();
    bool thrown = false;
    // Caught by hand because the exception arrives as a pointer and has to be released with
    // Delete(), which EXPECT_THROW would not do.
    try {
      krvBeep << L"x" << static_cast<ErrorLevel>(level);
    } catch (CInvalidArgException* e) {
      thrown = true;
      e->Delete();
    }
    EXPECT_TRUE(thrown) << level;
    // The exception has to come before any output, so that no message without a valid caption is
    // shown.
    EXPECT_TRUE(plat::messageSink().messages().empty());
  }
}

TEST_F(OStreamTest, LevelledTextIsCutAfterSixHundredSixtyCharacters)
{
  const std::wstring text(700, L'a');
  // Fed in pieces of 100 because a single piece would already be cut at 500. The total of 700 then
  // meets the separate limit of 660 for levelled messages, which does not count the caption.
  for (int i = 0; i < 7; ++i) krvBeep << text.substr(0, 100).c_str();
  krvBeep << kKrvHint;
  EXPECT_EQ(commandLine(), L"\n++ HINT: " + std::wstring(660, L'a'));
}

TEST_F(OStreamTest, ResultBufferChains)
{
  const double pt[3] = {1, 2, 3};
  // The arguments are variadic, so integers and doubles must be written with the type their code
  // calls for, and the final 0 ends the list.
  resbuf* dxf = acutBuildList(10, pt, 70, 5, 1040, 2.5, 0);
  krvBeep << dxf;
  // Points are listed without a dot, scalars are shown as dotted pairs, and reals get two
  // decimals.
  EXPECT_STREQ(krvBeep.getStr(), L"(10 1.00 2.00 3.00)(70 . 5)(1040 . 2.50)");
  // Streaming a chain does not free it, so the caller still has to release it.
  acutRelRb(dxf);
  krvBeep.del();
  resbuf* values = acutBuildList(RTLB, RTSTR, L"s", RTLONG, 4, RT3DPOINT, pt, RTT, RTLE, 0);
  krvBeep << values;
  // Without DXF codes the chain prints like a LISP list, with quoted strings and a space after
  // each item, including the last.
  EXPECT_STREQ(krvBeep.getStr(), L"( \"s\" 4 (1.00 2.00 3.00) T ) ");
  acutRelRb(values);
}

TEST(OStreamCheck, FinitenessTable)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(krvDBGChk(nan));
  EXPECT_FALSE(krvDBGChk(inf));
  EXPECT_FALSE(krvDBGChk(-inf));
  // The largest finite double must still pass, so the check may not treat huge values as infinite.
  EXPECT_TRUE(krvDBGChk(1.7976931348623157e308));
  EXPECT_TRUE(krvDBGChk(-1.7976931348623157e308));
  // The float overload has its own limit, tested by infinity here and by the largest finite float
  // below.
  EXPECT_FALSE(krvDBGChk(std::numeric_limits<float>::infinity()));
  EXPECT_TRUE(krvDBGChk(3.4028235e38f));
  // One bad coordinate is enough to fail the whole point.
  EXPECT_FALSE(krvDBGChk(AcGePoint3d(0, 0, nan)));
  AcGeMatrix3d m;
  EXPECT_TRUE(krvDBGChk(m));
  // A new matrix is the identity and therefore finite. Spoiling just the last entry shows that the
  // check reaches the end of the matrix.
  m.entry[3][3] = inf;
  EXPECT_FALSE(krvDBGChk(m));
}

TEST_F(OStreamTest, EntityDumps)
{
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 0));
  krvBeep << line;
  EXPECT_STREQ(krvBeep.getStr(),
               L"Line pt1 0.000000 0.000000 0.000000 \n     pt2 1.000000 2.000000 0.000000 \nnormal() 0.000000 "
               L"0.000000 1.000000 ");
  krvBeep.del();

  AcDbPolyline pl;
  // The bulge belongs to the segment that starts at this vertex, so the dump reports segment 0 as
  // an arc. An open polyline with two vertices has this one segment, and its end is printed as the
  // last vertex.
  pl.addVertexAt(0, AcGePoint2d(0, 0), 0.5);
  pl.addVertexAt(1, AcGePoint2d(2, 0));
  krvBeep << pl;
  EXPECT_STREQ(krvBeep.getStr(),
               L"Polyline:\nisClosed NEIN isOnlyLines NEIN hasPlinegen NEIN elevation 0.000000 thickness 0.000000\n"
               L"normal    0.000000 0.000000 1.000000 \n"
               L"Segment 0: Bogen Bulge : 0.500000\nVertex      0.000000 0.000000 0.000000\n"
               L"Last Vertex 2.000000 0.000000 0.000000");
  krvBeep.del();

  AcDbPolyline empty;  // an open polyline without vertices has no segments and no last vertex
  krvBeep << empty;
  EXPECT_EQ(std::wstring(krvBeep.getStr()).find(L"Segment"), std::wstring::npos);
  krvBeep.del();

  AcDbCircle circle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 2.0);
  krvBeep << circle;
  const std::wstring text = krvBeep.getStr();
  // rfind() with position 0 can only match at the very start, so this is a test for the prefix.
  EXPECT_EQ(text.rfind(L"AcDbCircle \nCenterPoint : X: 1.000000 Y: 1.000000 Z: 0.000000\nRadius : 2.000000\n", 0), 0u);
  // The area is pi * 2 * 2 = 12.566371.
  EXPECT_NE(text.find(L"Area : 12.566371\n"), std::wstring::npos);
}

TEST_F(OStreamTest, SplineDump)
{
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(1, 1, 0));
  points.append(AcGePoint3d(2, 0, 0));
  points.append(AcGePoint3d(3, 1, 0));
  AcGeDoubleArray knots, weights;
  // Four control points of degree 3 need 4 + 3 + 1 = 8 knots. Repeating both end values four times
  // makes the curve start and end at its outer control points.
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
  AcDbSpline spline(3, false, false, false, points, knots, weights);
  krvBeep << spline;
  const std::wstring text = krvBeep.getStr();
  // Only fixed parts of the dump are compared. The values of the control point tolerance and the
  // weights are left open.
  EXPECT_EQ(text.rfind(L"Spline degree 3 \nfit tolerance : 0.000000000000 \nhasFitData : no \nisNull     : no \n"
                       L"isRational : no \ncontrol point tolerance : ",
                       0),
            0u);
  EXPECT_NE(text.find(L"4 control points: \n   ( 0) pt 0.000000 0.000000 0.000000 \n                     weight "),
            std::wstring::npos);
  EXPECT_NE(text.find(L"0 fit points: \n \n8 knots: \n  ( 0 ) 0.000000 \n"), std::wstring::npos);
  EXPECT_NE(text.find(L"Extents available: yes \nExtents 0.000000 "), std::wstring::npos);
}

TEST_F(OStreamTest, RegionDump)
{
  AcDbVoidPtrArray curves, regions;
  const AcGePoint3d corners[] = {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}};
  // The modulo joins the last corner to the first, closing the loop that a region needs. The
  // rectangle is 4 by 2, hence the perimeter of 12 and the area of 8 below.
  for (int i = 0; i < 4; ++i) curves.append(new AcDbLine(corners[i], corners[(i + 1) % 4]));
  ASSERT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
  ASSERT_EQ(regions.length(), 1);
  krvBeep << *static_cast<AcDbRegion*>(regions[0]);
  const std::wstring text = krvBeep.getStr();
  EXPECT_EQ(text.rfind(L"AcDbRegion \nPerimeter : 12.000000\nArea : 8.000000\nvecNormal : ", 0), 0u);
  EXPECT_NE(text.find(L"isNull : FALSE\n"), std::wstring::npos);
  EXPECT_NE(text.find(L"regionPlane : AcGePlanarEnt \n"), std::wstring::npos);
  EXPECT_NE(text.find(L"momInertia[0] : "), std::wstring::npos);
  EXPECT_NE(text.find(L"extentsHigh : "), std::wstring::npos);
  // Both the source curves and the created regions remain with the caller. The cast is needed
  // because deleting through a void pointer would not run a destructor.
  for (void* p : curves) delete static_cast<AcDbEntity*>(p);
  for (void* p : regions) delete static_cast<AcDbEntity*>(p);
}
