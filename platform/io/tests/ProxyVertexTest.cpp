// Vertices of a later version than this program knows, in a binary drawing:
// they stay proxies with their polylines, and what is saved in either format
// opens again.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbaudit.h"
#include "db/dbpoly2d.h"
#include "db/dbpoly3d.h"
#include "db/dbpolyface.h"
#include "db/dbproxy.h"
#include "win/codepage.h"

#include <algorithm>
#include <cstring>

namespace {

// The records of a version 1 binary drawing stand as they are: the version
// item (Int16 1) right before the first position item at p becomes 9.
void raiseVersionBefore(std::vector<std::uint8_t>& bytes, const AcGePoint3d& p)
{
  std::uint8_t pattern[4 + 24] = {3, 1, 0, 13};
  const double xyz[3] = {p.x, p.y, p.z};
  std::memcpy(pattern + 4, xyz, sizeof xyz);
  auto at = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
  ASSERT_NE(at, bytes.end());
  at[1] = 9;
}

}  // namespace

TEST_F(IoTest, VerticesOfALaterVersionStayProxiesThatSaveAndReopen)
{
  AcGePoint3dArray points;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)})
    points.append(p);
  addToModelSpace(new AcDb3dPolyline(AcDb::k3dSimplePoly, points));
  AcGePoint3dArray flat;
  for (const AcGePoint3d& p : {AcGePoint3d(7, 0, 0), AcGePoint3d(7, 8, 0), AcGePoint3d(9, 8, 0)})
    flat.append(p);
  addToModelSpace(new AcDb2dPolyline(AcDb::k2dSimplePoly, flat));
  auto* mesh = new AcDbPolyFaceMesh();
  for (const AcGePoint3d& p : {AcGePoint3d(20, 0, 0), AcGePoint3d(21, 0, 0), AcGePoint3d(21, 1, 0)})
    mesh->appendVertex(new AcDbPolyFaceMeshVertex(p));
  mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 3, 0));
  addToModelSpace(mesh);

  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes, 1), Acad::eOk);
  for (const AcGePoint3d& p : {AcGePoint3d(1, 2, 3), AcGePoint3d(7, 8, 0), AcGePoint3d(21, 0, 0)})
    raiseVersionBefore(bytes, p);
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"later.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());

  std::string text;
  ASSERT_EQ(plat::writeDxf(&read, text), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  AcDbDatabase fromDxf(false);
  ASSERT_EQ(plat::readDxf(&fromDxf, text, L"later.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  std::vector<std::uint8_t> again;
  ASSERT_EQ(plat::writeBinaryDrawing(&fromDxf, again), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  AcDbDatabase fromBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, again, L"again.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  for (AcDbDatabase* d : {&read, &fromDxf, &fromBinary}) {
    AcDbAuditInfo info(false);
    d->audit(&info);
    EXPECT_EQ(info.numErrors(), 0);
  }
}

