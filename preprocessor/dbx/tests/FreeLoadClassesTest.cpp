// The free single, line and area loads as runtime classes: their
// registration data and class ids, the casts that follow the registered
// parents, and the free-load cloning of each.
#include "FreeLoadClassFixture.h"

#include "db/dbidmap.h"
#include "rx/rxclass.h"
#include "win/codepage.h"

#include <boost/filesystem.hpp>

#include <cstring>
#include <memory>
#include <new>

namespace {

// A bytewise comparison is exact here, because the fields of a CLSID, of 4, 2, 2 and 8 bytes,
// leave no padding between them.
bool sameGuid(const CLSID& a, const CLSID& b) { return std::memcmp(&a, &b, sizeof(CLSID)) == 0; }

}  // namespace

// The parent column holds the registered parent, not the C++ base: the single and line loads
// derive from KRV_CFreeLoad yet are registered under AcDbEntity. A changed parent, DXF name or
// class id in the registration fails here.
TEST_F(FreeLoadClassTest, EachClassHasItsRegistrationDataClassIdAndDefaults)
{
  const struct {
    AcRxClass* cls;
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* dxfName;
    CLSID id;
    long refType;
    const wchar_t* prefix;
    LoadNature nature;
  } cases[] = {
      {KRV_CFreeSingleLoad::desc(), L"KRV_CFreeSingleLoad", L"AcDbEntity", L"KRV_CFREESINGLELOAD",
       {0x2607989E, 0x77F3, 0x11D4, {0xB6, 0x31, 0x00, 0xD0, 0xB7, 0x92, 0x44, 0x68}}, 108, L"E", kPointLoad},
      {KRV_CFreeLineLoad::desc(), L"KRV_CFreeLineLoad", L"AcDbEntity", L"KRV_CFREELINELOAD",
       {0xC67C3ED1, 0x237C, 0x11D5, {0x8F, 0x6E, 0x00, 0xD0, 0xB7, 0x92, 0x39, 0xED}}, 118, L"L", kLineLoad},
      {KRV_CFreeAreaLoad::desc(), L"KRV_CFreeAreaLoad", L"KRV_CFreeLoad", L"KRV_CFREEAREALOAD",
       {0xC67C3ED3, 0x237C, 0x11D5, {0x8F, 0x6E, 0x00, 0xD0, 0xB7, 0x92, 0x39, 0xED}}, 128, L"B", kAreaLoad},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.name));
    ASSERT_TRUE(c.cls);
    EXPECT_EQ(plat::rxFindClass(c.name), c.cls);
    ASSERT_TRUE(c.cls->myParent());
    EXPECT_EQ(std::wstring(c.cls->myParent()->name()), c.parent);
    EXPECT_EQ(std::wstring(c.cls->dxfName()), c.dxfName);
    EXPECT_EQ(std::wstring(c.cls->appName()), L"KRV_OE_LOADER_201");
    EXPECT_EQ(c.cls->proxyFlags(), 0);
    int version = 0, release = 0;
    c.cls->getClassVersion(version, release);
    EXPECT_EQ(version, 21);
    EXPECT_EQ(release, 126);

    // The object made by the runtime class is never appended to a database, so the test owns it
    // and the unique_ptr deletes it.
    std::unique_ptr<AcRxObject> made(c.cls->create());
    // The language's cast is needed: KRV_CFreeLoad::cast follows the registered parents and would
    // give null for the single and the line load.
    auto* load = dynamic_cast<KRV_CFreeLoad*>(made.get());
    ASSERT_TRUE(load);
    EXPECT_EQ(load->isA(), c.cls);
    EXPECT_EQ(load->getRefType(), c.refType);
    EXPECT_EQ(load->getLayerNamePrefix(), c.prefix);
    EXPECT_EQ(load->getLoadNature(), c.nature);
    EXPECT_EQ(load->getIsFreeLoad(), 1);
    CLSID id{};
    EXPECT_EQ(load->subGetClassID(&id), Acad::eOk);
    EXPECT_TRUE(sameGuid(id, c.id));
  }
  // Registering again finds the class's own descriptor.
  AcRxClass* before = KRV_CFreeAreaLoad::desc();
  KRV_CFreeAreaLoad::rxInit();
  EXPECT_EQ(plat::rxFindClass(L"KRV_CFreeAreaLoad"), before);
}

// A class's own cast works for each load, but the cast to the common base succeeds for the area
// load alone, the one registered under it. Code that must accept any of the three has to use
// dynamic_cast.
TEST_F(FreeLoadClassTest, CastsFollowTheRegisteredParents)
{
  KRV_CFreeSingleLoad single;
  KRV_CFreeLineLoad line;
  KRV_CFreeAreaLoad area;
  EXPECT_EQ(KRV_CFreeLoad::cast(&area), &area);
  EXPECT_EQ(KRV_CFreeLoad::cast(&single), nullptr);
  EXPECT_EQ(KRV_CFreeLoad::cast(&line), nullptr);
  EXPECT_EQ(KRV_CFreeAreaLoad::cast(&single), nullptr);
  EXPECT_EQ(KRV_CFreeSingleLoad::cast(&single), &single);
  EXPECT_EQ(KRV_CFreeLineLoad::cast(&line), &line);
}

TEST_F(FreeLoadClassTest, CloningGivesEveryLoadsCloneItsBasePropertiesAndOwner)
{
  const AcDbObjectId owner = addPoint();
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    KRV_CFreeLoad* load = nullptr;
    if (kind == 0) load = new KRV_CFreeSingleLoad;
    if (kind == 1) load = new KRV_CFreeLineLoad;
    if (kind == 2) load = new KRV_CFreeAreaLoad;
    // The values set from here on differ from those of a new load, so a clone that was merely
    // constructed would not pass.
    load->setDatabaseDefaults(db);
    load->setLoadCase(17);
    load->setLoadName(L"Schnee");
    load->setIsFreeLoad(0);
    load->setOwnerElId(owner);
    AcDbObject* space = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    // Appending hands the load over to the database. It stays open, which deepClone below relies
    // on, and is closed at the end of the round.
    ASSERT_EQ(AcDbBlockTableRecord::cast(space)->appendAcDbEntity(id, load), Acad::eOk);

    AcDbIdMapping idMap;
    idMap.setDestDb(db);
    AcDbObject* clone = nullptr;
    EXPECT_EQ(load->deepClone(space, clone, idMap, 1, nullptr), Acad::eOk);
    auto* cloned = dynamic_cast<KRV_CFreeLoad*>(clone);
    ASSERT_TRUE(cloned);
    EXPECT_EQ(cloned->isA(), load->isA());
    EXPECT_EQ(cloned->getLoadcase(), 17);
    EXPECT_EQ(cloned->getLoadName(), L"Schnee");
    EXPECT_EQ(cloned->getOwnerId(), owner);
    // A clone without an object id belongs to no database and has to be deleted; one with an id is
    // owned by the drawing and may only be closed.
    if (clone->objectId().isNull())
      delete clone;
    else
      clone->close();
    space->close();
    load->close();
  }
}

namespace {

// The hatch distance that a line or area load made where other data was
// files: the item before the reserved byte of its DXF record.
template <class Load>
double hatchDistanceOfANewLoad(AcDbDatabase* db)
{
  alignas(Load) unsigned char storage[sizeof(Load)];
  // The fill makes a member that the constructor forgets show up as a non-zero value instead of a
  // chance zero.
  std::memset(storage, 0xAB, sizeof(storage));
  auto* load = new (storage) Load;
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  EXPECT_EQ(load->dxfOutFields(&dxf), Acad::eOk);
  // Placement new took no heap memory, so the destructor is called by hand and nothing is deleted.
  load->~Load();
  const std::vector<plat::DxfItem>& items = dxf.items();
  EXPECT_GE(items.size(), 3u);
  // An ASSERT cannot be used in a function that returns a value. The -1 makes the caller's
  // comparison with 0.0 fail as well.
  if (items.size() < 3) return -1;
  // Two items follow the hatch distance, so of 20 items it would be the one at index 17.
  const plat::DxfItem& hatch = items[items.size() - 3];
  EXPECT_EQ(hatch.code, 40);
  return hatch.value.coords[0];
}

}  // namespace

// The comparison has to be exact: eight bytes of 0xAB read as a double give about -2.5e-98, which
// a comparison with a tolerance would take for zero.
TEST_F(FreeLoadClassTest, ANewLineOrAreaLoadFilesTheHatchDistanceZero)
{
  EXPECT_EQ(hatchDistanceOfANewLoad<KRV_CFreeLineLoad>(db), 0.0);
  EXPECT_EQ(hatchDistanceOfANewLoad<KRV_CFreeAreaLoad>(db), 0.0);
}

TEST_F(FreeLoadClassTest, DrawingsKeepEveryLoadInBothFormats)
{
  auto* single = new KRV_CFreeSingleLoad;
  single->setLoadPnt({AcGePoint3d(1, 2, 3), 4.5});
  auto* line = new KRV_CFreeLineLoad;
  line->setLoadPntVec(pointsWith({1, 2, 3}));
  auto* area = new KRV_CFreeAreaLoad;
  // The fourth value is given as 0 but expected back as 2. The plane through the first three
  // corners is 1 + x + y, which is 2 at (0, 1).
  area->setLoadPntVec(
      {{AcGePoint3d(0, 0, 0), 1}, {AcGePoint3d(1, 0, 0), 2}, {AcGePoint3d(1, 1, 0), 3}, {AcGePoint3d(0, 1, 0), 0}});
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  // The casts give the braced list one element type, which the range loop needs to deduce it.
  for (KRV_CFreeLoad* load : {static_cast<KRV_CFreeLoad*>(single), static_cast<KRV_CFreeLoad*>(line),
                              static_cast<KRV_CFreeLoad*>(area)}) {
    load->setDatabaseDefaults(db);
    load->setLoadName(L"Last");
    AcDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, load), Acad::eOk);
    load->close();
  }
  space->close();

  const boost::filesystem::path dir =
      boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("krv-freeloads-%%%%%%%%");
  boost::filesystem::create_directories(dir);
  const std::wstring dwg = (dir / "loads.dwg").wstring(), dxf = (dir / "loads.dxf").wstring();
  ASSERT_EQ(db->saveAs(dwg.c_str()), Acad::eOk);
  ASSERT_EQ(db->dxfOut(dxf.c_str()), Acad::eOk);
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary);
    // The database is made without a default drawing, as reading a file into it requires.
    AcDbDatabase read(false);
    ASSERT_EQ(binary ? read.readDwgFile(dwg.c_str()) : read.dxfIn(dxf.c_str()), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(space, read.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    std::vector<std::vector<double>> values;
    std::vector<AcRxClass*> classes;
    for (; !it->done(); it->step()) {
      AcDbEntity* found = nullptr;
      ASSERT_EQ(it->getEntity(found, AcDb::kForRead), Acad::eOk);
      // The runtime cast would pass over the single and line loads here, leaving one load found
      // instead of three.
      if (auto* load = dynamic_cast<KRV_CFreeLoad*>(found)) {
        classes.push_back(load->isA());
        values.push_back(valuesOf(*load));
        EXPECT_EQ(load->getLoadName(), L"Last");
      }
      found->close();
    }
    // The iterator belongs to the caller, and the block table record has to be closed before the
    // database goes out of scope.
    delete it;
    space->close();
    // Both lists follow the order of appending, so a format that reordered the loads would fail
    // too.
    EXPECT_EQ(classes, (std::vector<AcRxClass*>{KRV_CFreeSingleLoad::desc(), KRV_CFreeLineLoad::desc(),
                                                KRV_CFreeAreaLoad::desc()}));
    EXPECT_EQ(values, (std::vector<std::vector<double>>{{4.5}, {1, 2, 3}, {1, 2, 3, 2}}));
  }
  boost::filesystem::remove_all(dir);
}
