// A record whose class name does not fit it stays a proxy of its own kind,
// named by that class, and only it: an entity or a polyline's vertex named
// by an object class, a class the program lacks under a DXF name a loaded
// class holds. Both readers keep it so, and what either saves reopens the
// same.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbcircle.h"
#include "db/dbdict.h"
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

// The live objects of a drawing that `listed` keeps, each as its class
// ("proxy of" the original one for a proxy), with its kind where asked, in
// handle order.
std::vector<std::string> classesOf(AcDbDatabase* db, bool (*listed)(const AcDbObject*), bool withKind)
{
  std::vector<std::string> classes;
  for (const AcDbObjectId& id : plat::objectIds(db)) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (listed(object)) {
      const std::string kind = !withKind ? "" : object->isKindOf(AcDbEntity::desc()) ? " entity" : " object";
      if (const auto* proxy = AcDbProxyEntity::cast(object))
        classes.push_back("proxy of " + plat::toUtf8(proxy->originalClassName()) + kind);
      else if (const auto* proxy = AcDbProxyObject::cast(object))
        classes.push_back("proxy of " + plat::toUtf8(proxy->originalClassName()) + kind);
      else
        classes.push_back(plat::toUtf8(object->isA()->name()) + kind);
    }
    object->close();
  }
  return classes;
}

// The live entities of a drawing.
std::vector<std::string> entityClasses(AcDbDatabase* db)
{
  return classesOf(db, [](const AcDbObject* object) { return object->isKindOf(AcDbEntity::desc()); }, false);
}

// The live proxies and objects of the test classes of a drawing, each with
// its kind.
std::vector<std::string> sampleClasses(AcDbDatabase* db)
{
  return classesOf(
      db,
      [](const AcDbObject* object) {
        return object->isAProxy() || object->isKindOf(KrvIoSample::desc()) || object->isKindOf(KrvIoMark::desc());
      },
      true);
}

// Saved in each format and read back, db holds the same records (as listed
// by `records`), and so does the copy of each copy in the other format.
void expectBothFormatsKeep(AcDbDatabase* db, const std::vector<std::string>& expected,
                           std::vector<std::string> (*records)(AcDbDatabase*) = entityClasses)
{
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk) << errorText();
  AcDbDatabase fromBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, bytes, L"copy.krvdwg"), Acad::eOk) << errorText();
  EXPECT_EQ(records(&fromBinary), expected);
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk) << errorText();
  AcDbDatabase fromDxf(false);
  ASSERT_EQ(plat::readDxf(&fromDxf, text, L"copy.dxf"), Acad::eOk) << errorText();
  EXPECT_EQ(records(&fromDxf), expected);
  std::string again;
  ASSERT_EQ(plat::writeDxf(&fromBinary, again), Acad::eOk) << errorText();
  AcDbDatabase viaBoth(false);
  ASSERT_EQ(plat::readDxf(&viaBoth, again, L"again.dxf"), Acad::eOk) << errorText();
  EXPECT_EQ(records(&viaBoth), expected);
  std::vector<std::uint8_t> binaryAgain;
  ASSERT_EQ(plat::writeBinaryDrawing(&fromDxf, binaryAgain), Acad::eOk) << errorText();
  AcDbDatabase viaBothBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&viaBothBinary, binaryAgain, L"again.krvdwg"), Acad::eOk) << errorText();
  EXPECT_EQ(records(&viaBothBinary), expected);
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

// A DXF file whose CLASSES section declares an object class (281 = 0),
// with objects of it, and an entity record, or a polyline's first VERTEX,
// named by it: a class this program lacks, and one it has (whose object is
// of a newer version, so kept as a proxy too). The record is a proxy entity
// listed where it was read, and stays one through every save: the binary
// file gives the proxies of each kind an entry of their own.
TEST_F(IoTest, AnEntityOrFirstVertexNamedByAnObjectClassBesideItsObjectsStaysAProxyEntityThroughEverySave)
{
  struct Case {
    const char* what;
    const char* dxfName;
    const char* className;
    bool vertex;
  };
  const Case cases[] = {
      {"an entity of a class this program lacks", "KRV_THING", "KrvThing", false},
      {"a first vertex of a class this program lacks", "KRV_THING", "KrvThing", true},
      {"an entity of a loaded object class", "KRV_IOSAMPLE", "KrvIoSample", false},
      {"a first vertex of a loaded object class", "KRV_IOSAMPLE", "KrvIoSample", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase drawing;
    acdbHostApplicationServices()->setWorkingDatabase(&drawing);
    // An object of the class ahead of the entity: a newer sample's record
    // is kept as a proxy object.
    auto* sample = new KrvIoSample();
    sample->version = KrvIoSample::kVersion + 1;
    AcDbDictionary* named = nullptr;
    ASSERT_EQ(acdbOpenObject(named, drawing.namedObjectsDictionaryId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId sampleId;
    ASSERT_EQ(named->setAt(L"KRV_SAMPLE", sample, sampleId), Acad::eOk);
    sample->close();
    named->close();
    std::string text;
    ASSERT_EQ(plat::writeDxf(&drawing, text), Acad::eOk) << errorText();
    acdbHostApplicationServices()->setWorkingDatabase(db);
    const std::string classes = "CLASSES\n";
    const std::size_t classesAt = text.find(classes);
    ASSERT_NE(classesAt, std::string::npos);
    const std::string sampleRecord = "  0\nKRV_IOSAMPLE\n";
    ASSERT_NE(text.find(sampleRecord), std::string::npos);
    const std::string ms = hexHandle(drawing.modelSpaceId());
    std::string records;
    const std::string thing = std::string("  0\n") + c.dxfName + "\n  5\n";
    if (!c.vertex) {
      records = thing + "7B0\n330\n" + ms + "\n100\nAcDbEntity\n  8\n0\n100\n" + c.className + "\n 90\n5\n";
    } else {
      records = "  0\nPOLYLINE\n  5\n7B0\n330\n" + ms +
                "\n100\nAcDbEntity\n  8\n0\n100\nAcDb2dPolyline\n 66\n1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n" + thing +
                "7B1\n330\n7B0\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n 10\n1.0\n 20\n2.0\n 30\n0.0\n"
                "  0\nVERTEX\n  5\n7B2\n330\n7B0\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n"
                " 10\n3.0\n 20\n2.0\n 30\n0.0\n  0\nSEQEND\n  5\n7B3\n330\n7B0\n100\nAcDbEntity\n  8\n0\n";
    }
    const std::size_t entities = text.find("ENTITIES\n");
    ASSERT_NE(entities, std::string::npos);
    text.insert(text.find("  0\nENDSEC\n", entities), records);
    if (std::string(c.className) == "KrvThing") {
      // Its objects in the OBJECTS section, and its class.
      const std::size_t objects = text.find("OBJECTS\n");
      text.insert(text.find("  0\nENDSEC\n", objects), thing + "7A0\n330\n0\n100\nKrvThing\n 90\n5\n");
      text.insert(classesAt + classes.size(), "  0\nCLASS\n  1\nKRV_THING\n  2\nKrvThing\n  3\nKrvApp\n 90\n0\n 91\n2\n"
                                              "280\n0\n281\n0\n");
    }
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, text, L"named.dxf"), Acad::eOk) << errorText();
    const AcDbObjectId entity = idOf(&read, c.vertex ? 0x7B1 : 0x7B0);
    ASSERT_EQ(entity.objectClass(), AcDbProxyEntity::desc());
    EXPECT_EQ(plat::ownerOf(entity), c.vertex ? idOf(&read, 0x7B0) : read.modelSpaceId());
    const std::vector<std::string> expected = entityClasses(&read);
    ASSERT_EQ(std::count(expected.begin(), expected.end(), "proxy of " + std::string(c.className)), 1);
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

// A DXF file whose CLASSES section names a loaded class in other letter
// case: its records, whole or holding only their host part, are proxies of
// the class as named. Beside objects of the loaded class (a module makes
// them while the drawing is read) every save keeps them so, in both
// formats and through every trip: the DXF copy lists the loaded class under
// the DXF name they share, and names theirs in their records.
TEST_F(IoTest, AClassNamedInOtherLetterCaseBesideTheLoadedOneKeepsItsProxiesThroughEverySave)
{
  struct Case {
    const char* what;
    const char* dxfName;
    const char* className;
    const char* named;
    bool hostPartOnly;
  };
  const Case cases[] = {
      {"an object class in capitals, its record its host part", "KRV_IOSAMPLE", "KrvIoSample", "KRVIOSAMPLE", true},
      {"an object class with one letter in other case", "KRV_IOSAMPLE", "KrvIoSample", "KrvIoSAmple", false},
      {"an entity class in small letters, its record its host part", "KRV_IOMARK", "KrvIoMark", "krviomark", true},
      {"an entity class in capitals", "KRV_IOMARK", "KrvIoMark", "KRVIOMARK", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool entity = std::string(c.className) == "KrvIoMark";
    // An object of the loaded class in model space or the named-object
    // dictionary.
    const auto add = [entity](AcDbDatabase& to, const ACHAR* key) {
      AcDbObject* made = entity ? static_cast<AcDbObject*>(new KrvIoMark()) : new KrvIoSample();
      AcDbObjectId id;
      AcDbObject* holder = nullptr;
      ASSERT_EQ(acdbOpenObject(holder, entity ? to.modelSpaceId() : to.namedObjectsDictionaryId(), AcDb::kForWrite),
                Acad::eOk);
      if (entity)
        ASSERT_EQ(AcDbBlockTableRecord::cast(holder)->appendAcDbEntity(id, AcDbEntity::cast(made)), Acad::eOk);
      else
        ASSERT_EQ(AcDbDictionary::cast(holder)->setAt(key, made, id), Acad::eOk);
      holder->close();
      made->close();
    };
    AcDbDatabase drawing;
    acdbHostApplicationServices()->setWorkingDatabase(&drawing);
    add(drawing, L"KRV_SAMPLE");
    std::string text;
    ASSERT_EQ(plat::writeDxf(&drawing, text), Acad::eOk) << errorText();
    acdbHostApplicationServices()->setWorkingDatabase(db);
    // The class in other case.
    const std::string entry = std::string("  1\n") + c.dxfName + "\n  2\n" + c.className + "\n";
    const std::size_t entryAt = text.find(entry);
    ASSERT_NE(entryAt, std::string::npos);
    text.replace(entryAt, entry.size(), std::string("  1\n") + c.dxfName + "\n  2\n" + c.named + "\n");
    const std::size_t recordAt = text.find(std::string("  0\n") + c.dxfName + "\n");
    ASSERT_NE(recordAt, std::string::npos);
    const std::size_t own = text.find(std::string("100\n") + c.className + "\n", recordAt);
    ASSERT_NE(own, std::string::npos);
    if (c.hostPartOnly)
      text.erase(own, text.find("  0\n", own) - own);
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, text, L"named.dxf"), Acad::eOk) << errorText();
    const std::string kind = entity ? " entity" : " object";
    ASSERT_EQ(sampleClasses(&read), std::vector<std::string>{"proxy of " + std::string(c.named) + kind});
    // An object of the loaded class made after the read.
    add(read, L"KRV_LOADED");
    const std::vector<std::string> expected = sampleClasses(&read);
    ASSERT_EQ(expected.size(), 2u);
    expectBothFormatsKeep(&read, expected, sampleClasses);
    std::string copy;
    ASSERT_EQ(plat::writeDxf(&read, copy), Acad::eOk) << errorText();
    EXPECT_NE(copy.find(std::string("  0\nCLASS\n") + entry), std::string::npos);
    // Each DXF copy of a DXF copy reads the same again.
    for (int trip = 0; trip < 2; ++trip) {
      AcDbDatabase again(false);
      ASSERT_EQ(plat::readDxf(&again, copy, L"trip.dxf"), Acad::eOk) << errorText();
      EXPECT_EQ(sampleClasses(&again), expected) << "trip " << trip;
      ASSERT_EQ(plat::writeDxf(&again, copy), Acad::eOk) << errorText();
    }
  }
}
