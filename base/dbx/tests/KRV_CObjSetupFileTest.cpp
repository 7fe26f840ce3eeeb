// The setup object in drawing files written and read by the platform.
#include "KRV_CObjSetup.h"

#include "BaseTestSupport.h"

#include "db/dbdict.h"
#include "io/drawingfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

class SetupObjectFileTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    // The class has to be registered before a drawing is read, otherwise the reader cannot create
    // a KRV_CObjSetup and keeps a proxy instead.
    KRV_CObjSetup::rxInit();
  }

  // "TEKORAL" / "SETUP" of the drawing's named-object dictionary.
  static void addSetup(AcDbDatabase* database, KRV_CObjSetup* setup)
  {
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(database->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    auto* tekoral = new AcDbDictionary();
    AcDbObjectId id;
    ASSERT_EQ(nod->setAt(L"TEKORAL", tekoral, id), Acad::eOk);
    ASSERT_EQ(tekoral->setAt(L"SETUP", setup, id), Acad::eOk);
    // The dictionaries own their entries after setAt, so the caller's pointer is closed here and
    // must not be deleted.
    setup->close();
    tekoral->close();
    nod->close();
  }

  // Returns the entry open for reading, or null when it is not found; the caller closes it. EXPECT
  // is used because ASSERT cannot return from a function with a result.
  static AcDbObject* openSetup(AcDbDatabase* database)
  {
    AcDbDictionary* nod = nullptr;
    EXPECT_EQ(database->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
    AcDbObject* tekoral = nullptr;
    EXPECT_EQ(nod->getAt(L"TEKORAL", tekoral, AcDb::kForRead), Acad::eOk);
    nod->close();
    AcDbObject* setup = nullptr;
    if (tekoral) {
      EXPECT_EQ(AcDbDictionary::cast(tekoral)->getAt(L"SETUP", setup, AcDb::kForRead), Acad::eOk);
      tekoral->close();
    }
    return setup;
  }

  // Where the setup record starts: its version 100 and last class index 6.
  static std::vector<std::uint8_t>::iterator findRecord(std::vector<std::uint8_t>& bytes, std::uint8_t version)
  {
    // A byte 3 stands before each 16-bit value, stored low byte first, so 0x2A, 0 is 42. That is
    // the colour of class 0, so the search finds only a setup saved with setColor(0, 42).
    const std::uint8_t pattern[] = {3, version, 0, 3, 6, 0, 3, 0x2A, 0};
    return std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
  }
};

}  // namespace

TEST_F(SetupObjectFileTest, BinaryAndDxfDrawingsKeepTheSetup)
{
  auto* setup = new KRV_CObjSetup();
  setup->setColor(0, 42);
  setup->setLastPosition(L"POS7");
  addSetup(db, setup);

  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);

  // Format 0 reads the binary drawing, format 1 the DXF text, each into an empty database of its
  // own.
  for (int format = 0; format < 2; ++format) {
    AcDbDatabase* read = new AcDbDatabase(false, true);
    ASSERT_EQ(format == 0 ? plat::readBinaryDrawing(read, bytes, L"setup.bin") : plat::readDxf(read, dxf, L"setup.dxf"),
              Acad::eOk)
        << plat::lastIoError().text().c_str();
    AcDbObject* obj = openSetup(read);
    KRV_CObjSetup* s = KRV_CObjSetup::cast(obj);
    ASSERT_NE(s, nullptr) << format;
    Adesk::Int16 color = 0;
    s->getColor(0, color);
    EXPECT_EQ(color, 42);
    CString last;
    s->getLastPosition(last);
    EXPECT_EQ(last, CString(L"POS7"));
    // The object belongs to the database, so it is closed before the database is destroyed.
    obj->close();
    destroyDatabase(read);
  }
}

TEST_F(SetupObjectFileTest, NewerRecordStaysAProxyAndIsWrittenBackUnchanged)
{
  auto* setup = new KRV_CObjSetup();
  setup->setColor(0, 42);
  addSetup(db, setup);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  auto at = findRecord(bytes, 100);
  ASSERT_NE(at, bytes.end());
  // at[0] is the byte 3, so at[1] is the low byte of the version: 100 becomes 101.
  at[1] = 101;  // as a newer version of the module would write it

  AcDbDatabase* read = new AcDbDatabase(false, true);
  ASSERT_EQ(plat::readBinaryDrawing(read, bytes, L"newer.bin"), Acad::eOk) << plat::lastIoError().text().c_str();
  AcDbObject* obj = openSetup(read);
  ASSERT_NE(obj, nullptr);
  EXPECT_TRUE(obj->isAProxy());
  EXPECT_EQ(KRV_CObjSetup::cast(obj), nullptr);
  obj->close();

  std::vector<std::uint8_t> again;
  ASSERT_EQ(plat::writeBinaryDrawing(read, again), Acad::eOk);
  // Finding 101 followed by the same index and colour shows that the head of the record came
  // through the proxy as it was read.
  EXPECT_NE(findRecord(again, 101), again.end());
  destroyDatabase(read);
}
