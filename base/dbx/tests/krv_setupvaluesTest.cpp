/*
 * Checks the values held by the setup object, which sits under SETUP in the drawing's TEKORAL
 * dictionary. The access functions create dictionary and object on first use, and the drawing
 * scale is answered from a cache that its setter keeps current. The later tests take away the
 * usable object: undo is running, another class sits under the name, or a proxy stands for a newer
 * record. The last one follows such a record through writing, reading and saving again.
 */
#include "BaseTestSupport.h"

#include "KRV_CObjSetup.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_dbhelpers.h"
#include "krv_regkeys.h"
#include "krv_setupaccess.h"

#include "ap/messagesink.h"
#include "db/dbdict.h"
#include "db/dbproxy.h"
#include "io/drawingfile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

const CString kSetupKey = L"SOFTWARE\\Korvalis\\2014\\CAD\\20.1_x64\\TEKORAL\\Setup";

class SetupValuesTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    // The class has to be registered before a setup object can be created or cast.
    KRV_CObjSetup::rxInit();
    // With no stored default, a new setup object starts at scale 50, the value the tests below
    // expect.
    krv_delKey(HKEY_CURRENT_USER, kSetupKey, L"ModelMstb");
    plat::messageSink().clear();
  }
  AcDbObjectId entry(const wchar_t* dictionary, AcDbObjectId parent)
  {
    return krv_getDictId(dictionary, parent);
  }
  // Looks the dictionary up without creating it, so the first test can see that it is not there
  // yet. A missing name leaves the id null.
  AcDbObjectId tekoral()
  {
    AcDbDictionary* nod = nullptr;
    db->getNamedObjectsDictionary(nod, AcDb::kForRead);
    AcDbObjectId id;
    nod->getAt(L"TEKORAL", id);
    nod->close();
    return id;
  }
};

}  // namespace

TEST_F(SetupValuesTest, FirstAccessCreatesTheDictionaryAndTheSetupObject)
{
  EXPECT_TRUE(tekoral().isNull());
  EXPECT_EQ(krv_getDwgScaleFromSetup(db), 50.0);  // the registry default of a new setup object
  const AcDbObjectId dict = tekoral();
  ASSERT_FALSE(dict.isNull());
  const AcDbObjectId setup = entry(L"SETUP", dict);
  ASSERT_FALSE(setup.isNull());
  EXPECT_EQ(krv_setupDictId(db), setup);  // created once

  // The second call answers the cache without opening the object.
  {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, setup, AcDb::kForWrite), Acad::eOk);
    // Changes the object directly, past the access functions: it now holds 75 while the cached
    // scale stays 50.
    KRV_CObjSetup::cast(obj)->setMasstab(75.0);
    obj->close();
  }
  EXPECT_EQ(krv_getDwgScaleFromSetup(db), 50.0);
  EXPECT_EQ(krv_setDwgScaleToSetup(100.0, db), Acad::eOk);
  // The setter has to refresh the cache as well as the object, otherwise this would still be 50.
  EXPECT_EQ(krv_getDwgScaleFromSetup(db), 100.0);
}

TEST_F(SetupValuesTest, ValuesGoInAndComeOut)
{
  EXPECT_EQ(krv_setSetupAngToSetup(0.5, nullptr), Acad::eOk);
  EXPECT_EQ(krv_getSetupAngFromSetup(nullptr), 0.5);
  EXPECT_EQ(krv_setSetupZDirToSetup(AcGeVector3d(0, 1, 0), db), Acad::eOk);
  EXPECT_TRUE(krv_getSetupZDirFromSetup(db).isEqualTo(AcGeVector3d(0, 1, 0)));
  // The three switches share their signatures, so one loop serves them. Setting true and then
  // false shows that each getter follows the setter and does not return a fixed value.
  const struct {
    Acad::ErrorStatus (*set)(const bool&, AcDbDatabase*);
    bool (*get)(AcDbDatabase*);
  } switches[] = {{&krv_setByLayerOnlyToSetup, &krv_getByLayerOnlyFromSetup},
                  {&krv_setDispCoorZvalToSetup, &krv_getDispCoorZvalFromSetup},
                  {&krv_setSmallMmToSetup, &krv_getSmallMmFromSetup}};
  for (const auto& s : switches) {
    EXPECT_EQ(s.set(true, db), Acad::eOk);
    EXPECT_TRUE(s.get(db));
    EXPECT_EQ(s.set(false, db), Acad::eOk);
    EXPECT_FALSE(s.get(db));
  }
  EXPECT_EQ(krv_setLastPosition(L"POS12", db), Acad::eOk);
  EXPECT_EQ(krv_getLastPosition(db), CString(L"POS12"));
  // The preset text shows whether the function wrote to the string at all.
  CString file = L"unchanged";
  krv_getLayDefFile(file, db);
  EXPECT_NE(file, CString(L"unchanged"));
}

TEST_F(SetupValuesTest, DuringUndoNothingIsCreatedOrChanged)
{
  // The flag is static and would carry over into later tests, so it is reset before the end of
  // this one.
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  EXPECT_TRUE(krv_setupDictId(db).isNull());
  // This setter reports success although it stores nothing, while the scale setter below reports
  // eNotApplicable. Callers cannot tell from eOk that the angle was kept.
  EXPECT_EQ(krv_setSetupAngToSetup(1.0, db), Acad::eOk);
  CString file = L"unchanged";
  krv_getLayDefFile(file, db);
  EXPECT_EQ(file, CString(L"unchanged"));
  EXPECT_EQ(krv_setDwgScaleToSetup(3.0, db), Acad::eNotApplicable);
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
  // Read only after the flag is cleared, so that the answer comes from normal access and proves
  // the 1.0 was dropped.
  EXPECT_NE(krv_getSetupAngFromSetup(db), 1.0);
}

TEST_F(SetupValuesTest, AnotherObjectUnderSetupGivesTheFallbacks)
{
  // Makes the TEKORAL dictionary alone, which leaves the name SETUP free for the foreign object.
  const AcDbObjectId dict = krv_getDictId(L"TEKORAL", db);
  {
    AcDbObject* obj = nullptr;
    acdbOpenAcDbObject(obj, dict, AcDb::kForWrite);
    auto* other = new AcDbDictionary();
    AcDbObjectId id;
    AcDbDictionary::cast(obj)->setAt(L"SETUP", other, id);
    other->close();
    obj->close();
  }
  // The fallback for a wrong class is 1.0, not the registry default of 50 that a new setup object
  // would get.
  EXPECT_EQ(krv_getDwgScaleFromSetup(db), 1.0);
  EXPECT_EQ(krv_getSetupAngFromSetup(db), 0.0);
  EXPECT_EQ(krv_getLastPosition(db), CString(L"POS0"));
  EXPECT_EQ(krv_setDwgScaleToSetup(2.0, db), Acad::eNotApplicable);
}

TEST_F(SetupValuesTest, NewerVersionsRecordStaysAndDefaultsAreUsedInMemory)
{
  const AcDbObjectId dict = krv_getDictId(L"TEKORAL", db);
  AcDbObjectId proxyId;
  {
    AcDbObject* obj = nullptr;
    acdbOpenAcDbObject(obj, dict, AcDb::kForWrite);
    auto* proxy = new AcDbProxyObject();
    // The proxy takes the place of a setup record whose class could not be loaded.
    AcDbDictionary::cast(obj)->setAt(L"SETUP", proxy, proxyId);
    proxy->close();
    obj->close();
  }
  EXPECT_EQ(krv_getDwgScaleFromSetup(db), 50.0);
  EXPECT_EQ(krv_setDwgScaleToSetup(20.0, db), Acad::eOk);
  // The 20 is kept by the object in memory; the dictionary entry still leads to the proxy.
  EXPECT_EQ(krv_getDwgScaleFromSetup(db), 20.0);
  EXPECT_EQ(krv_getDictId(L"SETUP", dict), proxyId);  // the record is kept for the save
  int boxes = 0;
  for (const auto& m : plat::messageSink().messages())
    if (m.kind == plat::MessageKind::MessageBox) {
      ++boxes;
      EXPECT_NE(m.text.find(L"newer version"), std::wstring::npos);
    }
  EXPECT_EQ(boxes, 1);  // once per drawing
}

TEST_F(SetupValuesTest, NewerRecordReadFromAFileIsSavedAsItWasRead)
{
  // A drawing whose setup record claims version 101.
  krv_setDwgScaleToSetup(25.0, db);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  const std::uint8_t record100[] = {3, 100, 0, 3, 6, 0};
  auto at = std::search(bytes.begin(), bytes.end(), std::begin(record100), std::end(record100));
  ASSERT_NE(at, bytes.end());
  // Only the second byte of the match changes, from 100 to 101. The assertion before it matters,
  // because writing through the end iterator would be undefined.
  at[1] = 101;

  AcDbDatabase* read = new AcDbDatabase(false, true);
  ASSERT_EQ(plat::readBinaryDrawing(read, bytes, L"newer.bin"), Acad::eOk);
  // The calls below pass null, so the drawing just read has to be the working one.
  acdbHostApplicationServices()->setWorkingDatabase(read);
  EXPECT_EQ(krv_getDwgScaleFromSetup(nullptr), 50.0);  // defaults in memory, not the record's 25
  EXPECT_EQ(krv_setDwgScaleToSetup(30.0, nullptr), Acad::eOk);
  std::vector<std::uint8_t> saved;
  ASSERT_EQ(plat::writeBinaryDrawing(read, saved), Acad::eOk);
  const std::uint8_t record101[] = {3, 101, 0, 3, 6, 0};
  // Setting the scale to 30 must not replace the record: the bytes with 101 are still found in the
  // saved drawing.
  EXPECT_NE(std::search(saved.begin(), saved.end(), std::begin(record101), std::end(record101)), saved.end());
  // Switched back before the other drawing is destroyed, so the working database does not point to
  // a deleted object.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(read);
}
