// A record that files its entity part twice (as the finite-element beams
// and loads do) holds two owner groups: the second names the owner the
// first gives or none, else the record is refused at its line and kept as
// read (its owner the first group's), so that no owner goes around the
// check of the first; the drawing is read on, and its copies keep the
// record as read alike.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbline.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "filer/dxffiler.h"
#include "rx/rxboiler.h"
#include "win/codepage.h"

class KrvIoTwice : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KrvIoTwice);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es == Acad::eOk)
      es = filer->writeString(AcDb::kDxfSubclass, L"KrvIoTwice");
    return es == Acad::eOk ? AcDbEntity::dxfOutFields(filer) : es;
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk)
      return es;
    if (!filer->atSubclassData(L"KrvIoTwice"))
      return filer->setError(Acad::eBadDxfSequence, L"\nError: expected subclass KrvIoTwice");
    return AcDbEntity::dxfInFields(filer);
  }
};

ACRX_DXF_DEFINE_MEMBERS(KrvIoTwice, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOTWICE, KrvIoTests)

TEST_F(IoTest, ASecondOwnerGroupNamingAnotherOwnerRefusesTheRecordKeptAsRead)
{
  KrvIoTwice::rxInit();
  const AcDbObjectId twice = addToModelSpace(new KrvIoTwice());
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::string model = hexHandle(db->modelSpaceId());
  // The second owner group stands after the subclass marker.
  const std::string second = "100\nKrvIoTwice\n100\nAcDbEntity\n";
  const std::size_t marker = text.find("100\nKrvIoTwice\n");
  ASSERT_NE(marker, std::string::npos);
  const std::size_t group = text.find("330\n" + model + "\n", marker);
  ASSERT_NE(group, std::string::npos);
  struct Case {
    const char* what;
    std::string owner;
    bool refused;
  };
  const Case cases[] = {
      {"the same owner", model, false},
      {"no owner", "0", false},
      {"itself", hexHandle(twice), true},
      {"the named-object dictionary", hexHandle(db->namedObjectsDictionaryId()), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string changed = text;
    changed.replace(group + 4, model.size(), c.owner);
    AcDbDatabase read(false);
    const Acad::ErrorStatus es = plat::readDxf(&read, changed, L"twice.dxf");
    ASSERT_EQ(es, Acad::eOk) << errorText();
    ASSERT_EQ(plat::lastIoError().kept.size(), c.refused ? 1u : 0u);
    if (c.refused) {
      const std::string kept = plat::toUtf8(plat::lastIoError().keptText(0));
      EXPECT_NE(kept.find(": line "), std::string::npos) << kept;
      EXPECT_NE(kept.find("was not read: an owner group names " + c.owner + ", another owner than its first (" +
                          model + "); kept as read"),
                std::string::npos)
          << kept;
      const auto expectKept = [&](AcDbDatabase* in) {
        const AcDbObjectId id = idOf(in, twice.handle().value());
        ASSERT_NE(id.objectClass(), nullptr);
        EXPECT_TRUE(id.objectClass()->isDerivedFrom(AcDbProxyEntity::desc()));
        EXPECT_EQ(plat::ownerOf(id), in->modelSpaceId());
      };
      expectKept(&read);
      expectCopiesReadAlike(&read, expectKept);
    }
    std::vector<std::uint8_t> binary;
    ASSERT_EQ(plat::writeBinaryDrawing(&read, binary), Acad::eOk);
    AcDbDatabase reopened(false);
    ASSERT_EQ(plat::readBinaryDrawing(&reopened, binary, L"twice.krvdwg"), Acad::eOk) << errorText();
    EXPECT_EQ(dumpDatabase(&reopened, DumpKind::Binary), dumpDatabase(&read, DumpKind::Binary));
  }
}

// The handle of an object the reading makes (here a layer an entity names
// that the file lacks), named by a record's only owner group, names no
// object of the file: the link gets an object of its own, which is no
// second owner. The drawing opens, the entity in the block that holds it,
// alike in both copies.
TEST_F(IoTest, AnOwnerGroupNamingAHandleTheReadingGivesAnObjectItMakesIsNoSecondOwner)
{
  auto* onMissing = new AcDbLine(AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(1.0, 0.0, 0.0));
  const AcDbObjectId first = addToModelSpace(onMissing);
  const AcDbObjectId second = addToModelSpace(new AcDbLine(AcGePoint3d(0.0, 1.0, 0.0), AcGePoint3d(1.0, 1.0, 0.0)));
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::string model = hexHandle(db->modelSpaceId());
  const auto groupsOf = [&text](AcDbObjectId id) { return "  5\n" + hexHandle(id) + "\n330\n"; };
  const std::size_t layerAt = text.find("  8\n0\n", text.find(groupsOf(first)));
  ASSERT_NE(layerAt, std::string::npos);
  text.replace(layerAt, 6, "  8\nMissing\n");
  // The handle the reading gives the layer it makes.
  std::string made;
  {
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, text, L"made.dxf"), Acad::eOk) << errorText();
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(read.getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    AcDbObjectId layer;
    EXPECT_EQ(layers->getAt(L"Missing", layer), Acad::eOk);
    layers->close();
    made = hexHandle(layer);
  }
  const std::size_t ownerAt = text.find(groupsOf(second) + model + "\n");
  ASSERT_NE(ownerAt, std::string::npos);
  text.replace(ownerAt + groupsOf(second).size(), model.size(), made);

  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"owned.dxf"), Acad::eOk) << errorText();
  EXPECT_TRUE(plat::lastIoError().kept.empty()) << plat::toUtf8(plat::lastIoError().keptText(0));
  const auto expectHeld = [&](AcDbDatabase* in) {
    const AcDbObjectId id = idOf(in, second.handle().value());
    ASSERT_NE(id.objectClass(), nullptr);
    EXPECT_TRUE(id.objectClass()->isDerivedFrom(AcDbLine::desc()));
    EXPECT_EQ(plat::ownerOf(id), in->modelSpaceId());
  };
  expectHeld(&read);
  expectCopiesReadAlike(&read, expectHeld);
}

// Where the first owner group names none, or an object that holds no
// entity, the entity goes to the block of its section: a second group
// naming that block names the owner the reading gives, and the first save
// is the drawing's own. A first naming another block is another owner.
TEST_F(IoTest, AFirstOwnerGroupNamingNoHolderLeavesTheEntityToTheBlockTheSecondNames)
{
  KrvIoTwice::rxInit();
  const AcDbObjectId twice = addToModelSpace(new KrvIoTwice());
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::string model = hexHandle(db->modelSpaceId());
  const std::string first = "  5\n" + hexHandle(twice) + "\n330\n" + model + "\n";
  const std::size_t at = text.find(first);
  ASSERT_NE(at, std::string::npos);
  struct Case {
    const char* what;
    std::string groups;  // in place of the handle and the first owner group
    bool refused;
  };
  const std::string handle = "  5\n" + hexHandle(twice) + "\n";
  const Case cases[] = {
      {"none", handle + "330\n0\n", false},
      {"no first group", handle, false},
      {"the named-object dictionary", handle + "330\n" + hexHandle(db->namedObjectsDictionaryId()) + "\n", false},
      {"the layer table", handle + "330\n" + hexHandle(db->layerTableId()) + "\n", false},
      {"paper space", handle + "330\n" + hexHandle(db->paperSpaceId()) + "\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string changed = text;
    changed.replace(at, first.size(), c.groups);
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, changed, L"first.dxf"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::lastIoError().kept.size(), c.refused ? 1u : 0u);
    if (c.refused)
      continue;
    const AcDbObjectId id = idOf(&read, twice.handle().value());
    ASSERT_NE(id.objectClass(), nullptr);
    EXPECT_TRUE(id.objectClass()->isDerivedFrom(KrvIoTwice::desc()));
    EXPECT_EQ(plat::ownerOf(id), read.modelSpaceId());
    std::string saved;
    ASSERT_EQ(plat::writeDxf(&read, saved), Acad::eOk);
    EXPECT_EQ(saved, text);
  }
}
