// A record whose class name does not fit it stays a proxy of its own kind,
// named by that class, and only it: an entity or a polyline's vertex named
// by an object class, a class the program lacks under a DXF name a loaded
// class holds. Both readers keep it so, and what either saves reopens the
// same.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbcircle.h"
#include "db/dbplat.h"
#include "db/dbpoly2d.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "win/codepage.h"

#include <algorithm>

namespace {

// A class name in a binary file (UTF-16LE) replaced by one as long.
void renameClass(std::vector<std::uint8_t>& bytes, const std::string& from, const std::string& to)
{
  ASSERT_EQ(from.size(), to.size());
  std::vector<std::uint8_t> was, now;
  for (std::size_t i = 0; i < from.size(); ++i) {
    was.insert(was.end(), {static_cast<std::uint8_t>(from[i]), 0});
    now.insert(now.end(), {static_cast<std::uint8_t>(to[i]), 0});
  }
  const auto at = std::search(bytes.begin(), bytes.end(), was.begin(), was.end());
  ASSERT_NE(at, bytes.end()) << from;
  std::copy(now.begin(), now.end(), at);
}

// The live entities of a drawing, each as its class ("proxy of" the original
// one for a proxy), in handle order.
std::vector<std::string> entityClasses(AcDbDatabase* db)
{
  std::vector<std::string> classes;
  for (const AcDbObjectId& id : plat::objectIds(db)) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (const auto* proxy = AcDbProxyEntity::cast(entity))
      classes.push_back("proxy of " + plat::toUtf8(proxy->originalClassName()));
    else
      classes.push_back(plat::toUtf8(entity->isA()->name()));
    entity->close();
  }
  return classes;
}

// Saved in each format and read back, db holds the same entities, and so
// does the copy of each copy in the other format.
void expectBothFormatsKeep(AcDbDatabase* db, const std::vector<std::string>& expected)
{
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk) << errorText();
  AcDbDatabase fromBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, bytes, L"copy.krvdwg"), Acad::eOk) << errorText();
  EXPECT_EQ(entityClasses(&fromBinary), expected);
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk) << errorText();
  AcDbDatabase fromDxf(false);
  ASSERT_EQ(plat::readDxf(&fromDxf, text, L"copy.dxf"), Acad::eOk) << errorText();
  EXPECT_EQ(entityClasses(&fromDxf), expected);
  std::string again;
  ASSERT_EQ(plat::writeDxf(&fromBinary, again), Acad::eOk) << errorText();
  AcDbDatabase viaBoth(false);
  ASSERT_EQ(plat::readDxf(&viaBoth, again, L"again.dxf"), Acad::eOk) << errorText();
  EXPECT_EQ(entityClasses(&viaBoth), expected);
  std::vector<std::uint8_t> binaryAgain;
  ASSERT_EQ(plat::writeBinaryDrawing(&fromDxf, binaryAgain), Acad::eOk) << errorText();
  AcDbDatabase viaBothBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&viaBothBinary, binaryAgain, L"again.krvdwg"), Acad::eOk) << errorText();
  EXPECT_EQ(entityClasses(&viaBothBinary), expected);
}

}  // namespace

// The binary file's class table names an object class (of a name as long)
// for an entity's class: its records, and the binary records the DXF
// copy holds of them, are proxy entities of that class.
TEST_F(IoTest, AnEntityOrVertexNamedByAnObjectClassStaysAProxyEntityInBothFormats)
{
  struct Case {
    const char* entityClass;
    const char* objectClass;
  };
  for (const Case& c : {Case{"AcDb2dVertex", "AcDbMaterial"}, Case{"AcDbCircle", "AcDbLayout"}}) {
    AcDbDatabase drawing;
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : {AcGePoint3d(7, 0, 0), AcGePoint3d(7, 8, 0), AcGePoint3d(9, 8, 0)})
      points.append(p);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, drawing.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    for (AcDbEntity* entity : {static_cast<AcDbEntity*>(new AcDb2dPolyline(AcDb::k2dSimplePoly, points)),
                               static_cast<AcDbEntity*>(new AcDbCircle(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, 3))}) {
      ASSERT_EQ(space->appendAcDbEntity(entity), Acad::eOk);
      entity->close();
    }
    space->close();
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeBinaryDrawing(&drawing, bytes, 1), Acad::eOk);
    renameClass(bytes, c.entityClass, c.objectClass);
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"named.krvdwg"), Acad::eOk) << errorText();
    std::vector<std::string> expected = entityClasses(&drawing);
    std::replace(expected.begin(), expected.end(), std::string(c.entityClass), "proxy of " + std::string(c.objectClass));
    EXPECT_EQ(entityClasses(&read), expected) << c.entityClass;
    expectBothFormatsKeep(&read, expected);
  }
}

// A class this program lacks under the DXF name of a loaded class, in the
// binary class table beside that class, and in a DXF record's binary
// record: its records stay proxies, the loaded class's records stay its
// objects.
TEST_F(IoTest, AnUnknownClassUnderTheDxfNameOfALoadedOneTurnsOnlyItsRecordsProxy)
{
  buildSampleDrawing();
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes, 1), Acad::eOk);
  renameClass(bytes, "KrvIoMark", "KrvIoMarX");
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"unknown.krvdwg"), Acad::eOk) << errorText();
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, read.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  for (int i = 0; i < 3; ++i) {
    auto* mark = new KrvIoMark();
    mark->label = L"known";
    ASSERT_EQ(space->appendAcDbEntity(mark), Acad::eOk);
    mark->close();
  }
  space->close();
  const std::vector<std::string> expected = entityClasses(&read);
  ASSERT_EQ(std::count(expected.begin(), expected.end(), "KrvIoMark"), 3);
  ASSERT_EQ(std::count(expected.begin(), expected.end(), "proxy of KrvIoMarX"), 2);
  // The binary file now lists both classes under KRV_IOMARK; its DXF copy
  // lists the loaded one and names the other in its records.
  std::vector<std::uint8_t> both;
  ASSERT_EQ(plat::writeBinaryDrawing(&read, both), Acad::eOk) << errorText();
  AcDbDatabase fromBoth(false);
  ASSERT_EQ(plat::readBinaryDrawing(&fromBoth, both, L"both.krvdwg"), Acad::eOk) << errorText();
  expectBothFormatsKeep(&fromBoth, expected);
  std::string text;
  ASSERT_EQ(plat::writeDxf(&fromBoth, text), Acad::eOk) << errorText();
  EXPECT_NE(text.find("  0\nCLASS\n  1\nKRV_IOMARK\n  2\nKrvIoMark\n"), std::string::npos);
  AcDbDatabase fromDxf(false);
  ASSERT_EQ(plat::readDxf(&fromDxf, text, L"both.dxf"), Acad::eOk) << errorText();
  expectBothFormatsKeep(&fromDxf, expected);
}
