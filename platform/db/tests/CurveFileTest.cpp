/*
 * Writes one set of curves from a database to a DXF and a DWG file, reads each file into a fresh
 * database and compares what comes back. The fixture creates the database and a temporary
 * directory before a test and removes both afterwards. `add` appends to model space in call order
 * and `entities` lists the ids in iteration order, so a curve is matched to its source by
 * position: ids[0] is the line that was added first. A curve inserted between the `add` calls
 * shifts every later index and the expected count.
 */
#include "CurveTestUtil.h"

#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbpline.h"
#include "db/dbpoly2d.h"
#include "db/dbpoly3d.h"
#include "db/dbray.h"
#include "db/dbsymtb.h"

#include <boost/filesystem.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// The standard curves through real drawing files: DXF and the binary format.

namespace {

const double kPi = std::acos(-1.0);

class CurveFileTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // unique_path replaces each percent sign with a random hexadecimal digit, so runs at the same
    // time do not share files.
    dir = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("krv-curves-%%%%%%%%");
    boost::filesystem::create_directories(dir);
    db = new AcDbDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }

  void TearDown() override
  {
    // The host is detached first, because it would otherwise still point at the database after the
    // delete.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
    boost::filesystem::remove_all(dir);
  }

  // Takes a new entity that the database owns from then on. It is closed on return, so a caller
  // must reopen it through the id and must not delete it. The checks are EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  AcDbObjectId add(AcDbEntity* entity)
  {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, entity), Acad::eOk);
    ms->close();
    entity->close();
    return id;
  }

  // The model-space entities of a database, in order.
  static std::vector<AcDbObjectId> entities(AcDbDatabase* database)
  {
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, database->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
    // The iterator belongs to the caller and is released while its block is still open.
    delete it;
    ms->close();
    return ids;
  }

  std::wstring path(const char* name) const { return (dir / name).wstring(); }

  boost::filesystem::path dir;
  AcDbDatabase* db = nullptr;
};

// Returns null when the open fails, so callers assert on the result before using it. They also
// have to close the object.
template <class T>
T* openAs(AcDbObjectId id)
{
  T* object = nullptr;
  EXPECT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
  return object;
}

}  // namespace

TEST_F(CurveFileTest, CurvesSurviveDxfAndBinaryFiles)
{
  add(new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)));
  // With normal (0,0,-1) the object coordinate system has its x axis along world -x. DXF stores an
  // arc's centre in that system, so the world centre (1,1,0) is filed as (-1,1,0) and has to be
  // turned back on reading.
  add(new AcDbArc(AcGePoint3d(1, 1, 0), AcGeVector3d(0, 0, -1), 2.0, kPi / 6, kPi));
  add(new AcDbCircle(AcGePoint3d(0, 5, 0), AcGeVector3d(1, 0, 0), 3.0));
  auto* ray = new AcDbRay();
  ray->setBasePoint(AcGePoint3d(1, 0, 0));
  ray->setUnitDir(AcGeVector3d(0, 1, 0));
  add(ray);
  auto* pl = new AcDbPolyline();
  // Only the first segment has widths, and they differ from each other, so swapped start and end
  // widths are noticed.
  pl->addVertexAt(0, AcGePoint2d(0, 0), 0.0, 0.1, 0.2);
  pl->addVertexAt(1, AcGePoint2d(10, 0), 1.0);
  pl->addVertexAt(2, AcGePoint2d(10, 10));
  pl->setClosed(Adesk::kTrue);
  pl->setElevation(2.0);
  add(pl);
  AcGePoint3dArray points;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0), AcGePoint3d(3, 4, 12)})
    points.append(p);
  add(new AcDb3dPolyline(AcDb::k3dSimplePoly, points));
  // The points have heights 0, 0 and 12, but a 2D polyline has one elevation for all of its
  // vertices, here 1.0.
  add(new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 1.0));

  ASSERT_EQ(db->dxfOut(path("curves.dxf").c_str()), Acad::eOk);
  ASSERT_EQ(db->saveAs(path("curves.dwg").c_str()), Acad::eOk);
  for (int binary = 0; binary < 2; ++binary) {
    // The argument false leaves out the default contents; a database that is to be filled from a
    // file has to start empty.
    AcDbDatabase read(false);
    ASSERT_EQ(binary ? read.readDwgFile(path("curves.dwg").c_str()) : read.dxfIn(path("curves.dxf").c_str()),
              Acad::eOk);
    const std::vector<AcDbObjectId> ids = entities(&read);
    // The vertices of the 2D and 3D polylines belong to their polylines and must not be listed as
    // entities of model space.
    ASSERT_EQ(ids.size(), 7u);

    AcDbLine* line = openAs<AcDbLine>(ids[0]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->endPoint(), AcGePoint3d(4, 5, 6));
    line->close();

    AcDbArc* arc = openAs<AcDbArc>(ids[1]);
    ASSERT_NE(arc, nullptr);
    EXPECT_POINT_EQ(arc->center(), AcGePoint3d(1, 1, 0));
    EXPECT_NEAR(arc->startAngle(), kPi / 6, 1e-14);
    EXPECT_VECTOR_EQ(arc->normal(), AcGeVector3d(0, 0, -1));
    arc->close();

    AcDbCircle* circle = openAs<AcDbCircle>(ids[2]);
    ASSERT_NE(circle, nullptr);
    EXPECT_POINT_EQ(circle->center(), AcGePoint3d(0, 5, 0));
    EXPECT_EQ(circle->radius(), 3.0);
    circle->close();

    AcDbRay* readRay = openAs<AcDbRay>(ids[3]);
    ASSERT_NE(readRay, nullptr);
    EXPECT_EQ(readRay->unitDir(), AcGeVector3d(0, 1, 0));
    readRay->close();

    AcDbPolyline* readPl = openAs<AcDbPolyline>(ids[4]);
    ASSERT_NE(readPl, nullptr);
    ASSERT_EQ(readPl->numVerts(), 3u);
    double bulge = 0, sw = 0, ew = 0;
    readPl->getBulgeAt(1, bulge);
    readPl->getWidthsAt(0, sw, ew);
    EXPECT_EQ(bulge, 1.0);
    // 0.1 has no exact binary form, so this exact comparison also requires the DXF text to carry
    // enough digits to give back the same double.
    EXPECT_EQ(sw, 0.1);
    EXPECT_EQ(ew, 0.2);
    EXPECT_TRUE(readPl->isClosed());
    EXPECT_EQ(readPl->elevation(), 2.0);
    readPl->close();

    AcDb3dPolyline* p3 = openAs<AcDb3dPolyline>(ids[5]);
    ASSERT_NE(p3, nullptr);
    p3->close();
    AcDb2dPolyline* p2 = openAs<AcDb2dPolyline>(ids[6]);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p2->elevation(), 1.0);
    p2->close();
    {
      // Both formats give the polylines their vertices back.
      p3 = openAs<AcDb3dPolyline>(ids[5]);
      double length = 0;
      // Parameter 2.0 is the third vertex. The segments measure 3 and sqrt(0 + 16 + 144) =
      // sqrt(160).
      ASSERT_EQ(p3->getDistAtParam(2.0, length), Acad::eOk);
      EXPECT_NEAR(length, 3.0 + std::sqrt(160.0), 1e-12);
      p3->close();
      p2 = openAs<AcDb2dPolyline>(ids[6]);
      AcGePoint3d end;
      ASSERT_EQ(p2->getEndPoint(end), Acad::eOk);
      // The last point went in with z = 12 and comes back at the polyline's elevation of 1.
      EXPECT_POINT_EQ(end, AcGePoint3d(3, 4, 1));
      p2->close();
    }
  }
}
