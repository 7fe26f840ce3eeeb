// The text, hatch, spline, ellipse and region entities through drawing
// files: written into the binary format and ASCII DXF and read back.
#include "StdEntTestUtil.h"

#include "DbTestClasses.h"
#include "db/dbellipse.h"
#include "db/dbhatch.h"
#include "db/dbmtext.h"
#include "db/dbregion.h"
#include "db/dbspline.h"
#include "db/dbtext.h"
#include "rx/acutmem.h"

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

using namespace stdent_test;

namespace {

// Each test writes into its own directory under the system's temporary one. The process id in the
// name keeps test programs running at the same time apart. Tests of one process share the name, so
// TearDown has to remove the directory before the next test fills it again.
class DbStdEntityFileTest : public DbTest {
protected:
  void SetUp() override
  {
    DbTest::SetUp();
    mDir = std::filesystem::temp_directory_path() / ("krv-stdent-" + std::to_string(::getpid()));
    std::filesystem::create_directories(mDir);
  }
  void TearDown() override
  {
    std::filesystem::remove_all(mDir);
    DbTest::TearDown();
  }
  std::wstring path(const char* name) const { return (mDir / name).wstring(); }

  // The entities of model space by class name.
  static std::map<std::wstring, AcDbObjectId> modelSpace(AcDbDatabase* database)
  {
    // Keyed by class name, so a second entity of a class would replace the first. The map's size
    // is therefore the number of different classes, and fill() adds one entity of each.
    std::map<std::wstring, AcDbObjectId> result;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, database->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbEntity* ent = nullptr;
      // Only the id is kept. The entity is closed before the iterator steps on, and check() opens
      // it again by id.
      if (it->getEntity(ent) == Acad::eOk) {
        result[ent->isA()->name()] = ent->objectId();
        ent->close();
      }
    }
    delete it;
    ms->close();
    return result;
  }

  void fill()
  {
    // The position (1, 2) is only a start value: once the text is centred, adjustAlignment() works
    // it out from the alignment point (5, 2).
    auto* text = new AcDbText(AcGePoint3d(1, 2, 0), L"Pos. 1 %%c12", db->textstyle(), 0.35, 0.5);
    text->setHorizontalMode(AcDb::kTextCenter);
    text->setAlignmentPoint(AcGePoint3d(5, 2, 0));
    text->adjustAlignment();
    addToModelSpace(text);
    auto* mtext = new AcDbMText();
    // Two paragraphs, split by \\P: a group with a height change and a stacked fraction, then
    // plain text whose %%P shows as one character.
    mtext->setContents(L"{\\H0.7x;\\S1^2;}\\PZeile %%P");
    mtext->setLocation(AcGePoint3d(3, 4, 0));
    mtext->setAttachment(AcDbMText::kMiddleCenter);
    mtext->setBackgroundFill(true);
    mtext->setBackgroundScaleFactor(1.02);
    addToModelSpace(mtext);
    auto* hatch = new AcDbHatch();
    hatch->setPattern(AcDbHatch::kPreDefined, L"ANSI31");
    AcGePoint2dArray pts;
    for (const auto& p : {AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(4, 3), AcGePoint2d(0, 3)})
      pts.append(p);
    AcGeDoubleArray bulges;
    // The second bulge belongs to the edge from (4, 0) to (4, 3). On this counter-clockwise loop a
    // positive bulge bows outwards, by 0.5 * 3 / 2 = 0.75.
    for (double b : {0.0, 0.5, 0.0, 0.0})
      bulges.append(b);
    hatch->appendLoop(AcDbHatch::kExternal, pts, bulges);
    hatch->evaluateHatch();
    addToModelSpace(hatch);
    AcGePoint3dArray fit;
    for (const auto& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(2, 1, 0), AcGePoint3d(4, 0, 0)})
      fit.append(p);
    addToModelSpace(new AcDbSpline(fit, AcGeVector3d(1, 1, 0), AcGeVector3d(1, -1, 0)));
    // The major axis is 2 long and the ratio 0.25 makes the minor one 0.5. The angles 0 to 3 leave
    // an open arc.
    addToModelSpace(new AcDbEllipse(AcGePoint3d(9, 9, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 2, 0), 0.25, 0.0, 3.0));
    AcDbEllipse disc(AcGePoint3d(20, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0), 1.0);
    AcDbVoidPtrArray curves, regions;
    AcDbSpline* round = nullptr;
    // getSpline() hands over a new curve, and the region takes only its shape, so the curve is
    // deleted here. The region itself passes to the drawing.
    disc.getSpline(round);
    curves.append(round);
    ASSERT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
    delete round;
    ASSERT_EQ(regions.length(), 1);
    addToModelSpace(static_cast<AcDbRegion*>(regions[0]));
  }

  // The read drawing holds what fill() made.
  void check(AcDbDatabase* read)
  {
    auto ents = modelSpace(read);
    // The count comes first because ents[] would add a null id for a class that was not read.
    ASSERT_EQ(ents.size(), 6u);
    AcDbText* text = nullptr;
    ASSERT_EQ(acdbOpenObject(text, ents[L"AcDbText"], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(std::wstring(text->textStringConst()), L"Pos. 1 %%c12");
    EXPECT_EQ(text->horizontalMode(), AcDb::kTextCenter);
    expectPoint(text->alignmentPoint(), AcGePoint3d(5, 2, 0), 1e-12);
    // The id belongs to the database read, so it cannot be compared with the style of db. That it
    // was resolved at all is what can be checked.
    EXPECT_FALSE(text->textStyle().isNull());
    text->close();
    AcDbMText* mtext = nullptr;
    ASSERT_EQ(acdbOpenObject(mtext, ents[L"AcDbMText"], AcDb::kForRead), Acad::eOk);
    ACHAR* contents = mtext->contents();
    EXPECT_EQ(std::wstring(contents), L"{\\H0.7x;\\S1^2;}\\PZeile %%P");
    acutDelBuffer(contents);
    EXPECT_TRUE(mtext->backgroundFillOn());
    EXPECT_NEAR(mtext->actualWidth(), 0.6 * 7, 1e-12);  // "Zeile %%P" shows 7
    mtext->close();
    AcDbHatch* hatch = nullptr;
    ASSERT_EQ(acdbOpenObject(hatch, ents[L"AcDbHatch"], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(hatch->numLoops(), 1);
    double area = 0;
    hatch->getArea(area);
    AcGePoint2dArray pts;
    Adesk::Int32 type;
    AcGeDoubleArray bulges;
    hatch->getLoopAt(0, type, pts, bulges);
    EXPECT_DOUBLE_EQ(bulges[1], 0.5);
    // The straight rectangle covers 4 * 3 = 12 and the bulged edge adds about 2.49. An area of 12
    // or less would mean the arc was lost or turned inwards.
    EXPECT_GT(area, 12.0);
    hatch->close();
    AcDbSpline* spline = nullptr;
    ASSERT_EQ(acdbOpenObject(spline, ents[L"AcDbSpline"], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(spline->hasFitData());
    AcGePoint3d p;
    spline->getEndPoint(p);
    expectPoint(p, AcGePoint3d(4, 0, 0), 1e-12);
    spline->close();
    AcDbEllipse* ellipse = nullptr;
    ASSERT_EQ(acdbOpenObject(ellipse, ents[L"AcDbEllipse"], AcDb::kForRead), Acad::eOk);
    EXPECT_DOUBLE_EQ(ellipse->radiusRatio(), 0.25);
    ellipse->close();
    AcDbRegion* region = nullptr;
    ASSERT_EQ(acdbOpenObject(region, ents[L"AcDbRegion"], AcDb::kForRead), Acad::eOk);
    region->getArea(area);
    EXPECT_NEAR(area, M_PI, 1e-6);  // the disc's spline followed in fine straight steps
    region->close();
  }

  std::filesystem::path mDir;
};

}  // namespace

TEST_F(DbStdEntityFileTest, BinaryAndDxfDrawingsKeepTheEntities)
{
  fill();
  ASSERT_EQ(db->saveAs(path("std.dwg").c_str()), Acad::eOk);
  ASSERT_EQ(db->dxfOut(path("std.dxf").c_str()), Acad::eOk);
  // Passing false leaves out the default contents, since a drawing has to be read into an empty
  // database. Each format gets a database of its own, so neither check can find what the other one
  // read.
  AcDbDatabase binary(false);
  ASSERT_EQ(binary.readDwgFile(path("std.dwg").c_str()), Acad::eOk);
  check(&binary);
  AcDbDatabase text(false);
  ASSERT_EQ(text.dxfIn(path("std.dxf").c_str()), Acad::eOk);
  check(&text);
}
