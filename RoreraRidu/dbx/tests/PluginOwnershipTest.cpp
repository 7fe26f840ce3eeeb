// Plugins owned by slabs and edge modifiers: added to the owner's drawing,
// replaced by name, copied when an existing owner receives its first owner,
// and carried over to pieces of split or projected edge modifiers.
#include "KRV_CEdgeModifier.h"
#include "KRV_CSlabObject.h"
#include "RoreraRiduTestSupport.h"

#include "ge/geplane.h"
#include "io/drawingfile.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Plugins of the tests that copy themselves.
class CopyingSlabPlugin : public KRV_CSlabObjectPlugin {
public:
  // Makes a new plugin of the same class; it has no state to carry over. The plain base plugin
  // serves as the one that cannot be copied.
  std::unique_ptr<KRV_CSlabObjectPlugin> createClone() override { return std::make_unique<CopyingSlabPlugin>(); }
};

class CopyingEdgePlugin : public KRV_CEdgeModifierPlugin {
public:
  std::unique_ptr<KRV_CEdgeModifierPlugin> createClone() override { return std::make_unique<CopyingEdgePlugin>(); }
};

class PluginOwnershipTest : public RoreraRiduTest {
protected:
  // Returns the null id if the object does not open, and then leaves `database` as it was. The
  // checks are EXPECT because ASSERT needs a function that returns nothing.
  AcDbObjectId ownerOf(AcDbObjectId id, AcDbDatabase** database = nullptr)
  {
    AcDbObject* object = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
    if (!object) return AcDbObjectId::kNull;
    const AcDbObjectId owner = object->ownerId();
    if (database) *database = object->database();
    object->close();
    return owner;
  }

  // An owner that is in the drawing without an owner yet, open for write.
  template <class Owner>
  Owner* existingWithoutOwner(Owner* owner, AcDbObjectId& id)
  {
    // Puts the object in the drawing but gives it no owner. Closing and reopening it makes it an
    // existing object instead of a new one, which is the state the owner change is tested in.
    EXPECT_EQ(db->addAcDbObject(id, owner), Acad::eOk);
    owner->close();
    AcDbObject* opened = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(opened, id, AcDb::kForWrite), Acad::eOk);
    // Null if the opening failed. Otherwise the caller goes on with this pointer and has to close
    // it.
    return static_cast<Owner*>(opened);
  }
};

TEST_F(PluginOwnershipTest, PluginsJoinTheOwnersDrawingAndAreReplacedByName)
{
  auto* slab = new KRV_CSlabObject(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}}), 0.0, 0.2);
  // The slab stays open after this, so plugins can be added until it is closed below.
  const AcDbObjectId slabId = addToModelSpace(slab);
  // Another drawing is the working one: the plugin still goes to the slab's.
  auto* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  slab->addPlugin(L"carpet", std::make_unique<KRV_CSlabObjectPlugin>());
  const AcDbObjectId first = slab->getPlugin(L"carpet");
  AcDbDatabase* where = nullptr;
  EXPECT_EQ(ownerOf(first, &where), slabId);
  EXPECT_EQ(where, db);
  slab->addPlugin(L"carpet", std::make_unique<KRV_CSlabObjectPlugin>());
  // Adding under a name in use points the name at the new plugin and does not erase the old one.
  EXPECT_NE(slab->getPlugin(L"carpet"), first);
  EXPECT_EQ(ownerOf(first), slabId);  // still in the drawing, no longer named
  // A name that was never added gives the null id, not an error.
  EXPECT_TRUE(slab->getPlugin(L"none").isNull());
  slab->close();

  auto* modifier = new KRV_CEdgeModifier(*rrtest::polyline({{0, 0}, {10, 0}}, false));
  const AcDbObjectId modifierId = addToModelSpace(modifier);
  modifier->addPlugin(L"edge", std::make_unique<KRV_CEdgeModifierPlugin>());
  EXPECT_EQ(ownerOf(modifier->getPlugin(L"edge"), &where), modifierId);
  EXPECT_EQ(where, db);
  modifier->close();
  // The working drawing is put back before `other` is deleted, so that it never names a deleted
  // drawing.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  plat::fireDatabaseToBeDestroyed(other);
  delete other;
}

TEST_F(PluginOwnershipTest, AFirstOwnerGivesCopiesOfThePluginsThatCanBeCopied)
{
  AcDbObjectId slabId;
  auto* slab = new KRV_CSlabObject(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}}), 0.0, 0.2);
  // Three cases under three names: a plugin that copies itself, one that does not, and no plugin
  // at all. Only the first may be left after the owner change.
  slab->addPlugin(L"copies", std::make_unique<CopyingSlabPlugin>());
  slab->addPlugin(L"plain", std::make_unique<KRV_CSlabObjectPlugin>());
  slab->addPlugin(L"other", nullptr);
  slab = existingWithoutOwner(slab, slabId);
  const AcDbObjectId before = slab->getPlugin(L"copies");
  auto* other = new AcDbDatabase(true, true);
  // The working drawing is not the slab's, so a copy placed by the working drawing would show up
  // in the wrong one.
  acdbHostApplicationServices()->setWorkingDatabase(other);
  // The step under test: the owner goes from none to the model space, and the three entries become
  // one.
  ASSERT_EQ(slab->setOwnerId(db->modelSpaceId()), Acad::eOk);
  ASSERT_EQ(slab->plugins().size(), 1u);
  const AcDbObjectId copy = slab->getPlugin(L"copies");
  // The name stays and the id changes, since the entry now names the copy.
  EXPECT_NE(copy, before);
  AcDbDatabase* where = nullptr;
  EXPECT_EQ(ownerOf(copy, &where), slabId);
  EXPECT_EQ(where, db);
  // A second owner change leaves the plugins alone.
  ASSERT_EQ(slab->setOwnerId(db->modelSpaceId()), Acad::eOk);
  EXPECT_EQ(slab->getPlugin(L"copies"), copy);
  slab->close();

  // The same for an edge modifier, with `other` still the working drawing; here only the copying
  // and the plain plugin are tried.
  AcDbObjectId modifierId;
  auto* modifier = new KRV_CEdgeModifier(*rrtest::polyline({{0, 0}, {10, 0}}, false));
  modifier->addPlugin(L"copies", std::make_unique<CopyingEdgePlugin>());
  modifier->addPlugin(L"plain", std::make_unique<KRV_CEdgeModifierPlugin>());
  modifier = existingWithoutOwner(modifier, modifierId);
  ASSERT_EQ(modifier->setOwnerId(db->modelSpaceId()), Acad::eOk);
  ASSERT_EQ(modifier->plugins().size(), 1u);
  EXPECT_EQ(ownerOf(modifier->getPlugin(L"copies"), &where), modifierId);
  EXPECT_EQ(where, db);
  modifier->close();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  plat::fireDatabaseToBeDestroyed(other);
  delete other;
}

// Unlike a first owner, splitting and projecting make no copies: the results name the same plugin
// object as the source.
TEST_F(PluginOwnershipTest, PiecesOfAnEdgeModifierKeepItsPluginIds)
{
  KRV_CEdgeModifier modifier(*rrtest::polyline({{0, 0}, {10, 0}, {20, 0}}, false));
  modifier.addPlugin(L"edge", std::make_unique<KRV_CEdgeModifierPlugin>());
  const AcDbObjectId plugin = modifier.getPlugin(L"edge");

  AcGeDoubleArray params;
  // Parameter 1.0 is the vertex at (10, 0), which gives the pieces from 0 to 10 and from 10 to 20.
  params.append(1.0);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(modifier.getSplitCurves(params, pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 2);
  for (int i = 0; i < pieces.length(); ++i) {
    auto* piece = static_cast<AcDbObject*>(pieces[i]);
    KRV_CEdgeModifier* edge = KRV_CEdgeModifier::cast(piece);
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->getPlugin(L"edge"), plugin);
    // A piece answers that it is closed although the source was built from an open polyline.
    EXPECT_TRUE(edge->isClosed());
    delete piece;
  }

  AcDbCurve* projected = nullptr;
  ASSERT_EQ(modifier.getOrthoProjectedCurve(AcGePlane::kXYPlane, projected), Acad::eOk);
  // The projected curve belongs to the caller; taking it over before the next ASSERT frees it even
  // if that one leaves the test.
  std::unique_ptr<AcDbCurve> owned(projected);
  ASSERT_TRUE(KRV_CEdgeModifier::cast(projected));
  EXPECT_EQ(KRV_CEdgeModifier::cast(projected)->getPlugin(L"edge"), plugin);
}

}  // namespace

// An erased edge modifier whose plugin still lives: the reading erases the
// plugin with it, and the modifier's link to it stays. The drawing then
// saves as it reads, a second time as the first.
TEST_F(PluginOwnershipTest, AnErasedOwnersLinkToThePluginThatWentWithItStays)
{
  auto* modifier = new KRV_CEdgeModifier(*rrtest::polyline({{0, 0}, {10, 0}}, false));
  const AcDbObjectId modifierId = addToModelSpace(modifier);
  modifier->addPlugin(L"edge", std::make_unique<KRV_CEdgeModifierPlugin>());
  const AcDbObjectId pluginId = modifier->getPlugin(L"edge");
  ASSERT_EQ(modifier->erase(), Acad::eOk);
  modifier->close();
  AcDbObject* plugin = nullptr;
  // Opens erased objects too, since the plugin may have been erased together with its owner.
  ASSERT_EQ(acdbOpenAcDbObject(plugin, pluginId, AcDb::kForWrite, true), Acad::eOk);
  // Brings the plugin back if it went, so that the drawing holds an erased modifier with a living
  // plugin when it is first saved.
  if (plugin->isErased()) ASSERT_EQ(plugin->erase(false), Acad::eOk);
  plugin->close();

  // The save of the drawing read from `bytes`, with the handle the read
  // modifier's plugin link names and whether that object is erased.
  struct Link {
    // A handle and not an id, because each reading makes a new drawing with ids of its own while
    // handles are kept in the file.
    AcDbHandle handle;
    bool erased = false;
  };
  // One round of reading and saving: fills `link` from the modifier read and returns the new
  // bytes. If the modifier is not found, `link` keeps its defaults and the handle checks at the
  // end fail.
  const auto trip = [&](const std::vector<std::uint8_t>& bytes, Link& link) {
    // Built without the default contents, since the reading fills it.
    auto* read = new AcDbDatabase(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(read);
    EXPECT_EQ(plat::readBinaryDrawing(read, bytes, L"m.krvdwg"), Acad::eOk);
    AcDbObjectId id;
    KRV_CEdgeModifier* opened = nullptr;
    // Finds the modifier by its handle from the first drawing, then opens it although it is
    // erased.
    if (read->getAcDbObjectId(id, false, modifierId.handle()) == Acad::eOk &&
        acdbOpenObject(opened, id, AcDb::kForRead, true) == Acad::eOk) {
      const AcDbObjectId plugin = opened->getPlugin(L"edge");
      // Handle and erased state are copied out here because the id is of no use once `read` is
      // deleted.
      link = Link{plugin.handle(), plugin.isErased()};
      opened->close();
    }
    std::vector<std::uint8_t> saved;
    EXPECT_EQ(plat::writeBinaryDrawing(read, saved), Acad::eOk);
    // Puts the test's drawing back as the working one before `read` goes.
    acdbHostApplicationServices()->setWorkingDatabase(db);
    plat::fireDatabaseToBeDestroyed(read);
    delete read;
    return saved;
  };
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  Link first, second;
  const std::vector<std::uint8_t> once = trip(bytes, first);
  // Reads what the first round wrote, so the plugin is already erased in these bytes.
  const std::vector<std::uint8_t> twice = trip(once, second);
  EXPECT_EQ(first.handle, pluginId.handle());
  EXPECT_TRUE(first.erased);
  EXPECT_EQ(second.handle, pluginId.handle());
  EXPECT_TRUE(second.erased);
  // The two rounds are compared with each other and not with `bytes`, which was saved while the
  // plugin still lived.
  EXPECT_EQ(twice, once);
}
