// The object lists of holes and edge modifiers: stored answers of the
// bridge with their sequence number, emptied by the classes' own edits.
#include "KRV_CEdgeModifier.h"
#include "KRV_CHoleObject.h"
#include "RoreraRiduTestSupport.h"

namespace {

// Adds nothing of its own; it sets the tests that need a drawing and the classes apart from the
// plain test of the cache below.
class ObjectCacheTest : public RoreraRiduTest {};

// Each stored list raises the sequence number by one, so `cache` stands at 2 after A and B, while
// a copy starts again without lists and at 0.
TEST(ObjectCache, ACopyIsEmptyWithNumberZero)
{
  KRV_CRoreraRiduObjectCache cache;
  cache.setListOfObject(L"A", {});
  cache.setListOfObject(L"B", {});
  KRV_CRoreraRiduObjectCache copy(cache);
  EXPECT_FALSE(copy.hasList(L"A"));
  EXPECT_EQ(copy.sequenceNumber(), 0u);
  KRV_CRoreraRiduObjectCache assigned;
  assigned.setListOfObject(L"C", {});
  // Assignment takes nothing over and also drops what the target had: neither C nor A is left, and
  // its number goes from 1 back to 0.
  assigned = cache;
  EXPECT_FALSE(assigned.hasList(L"C"));
  EXPECT_FALSE(assigned.hasList(L"A"));
  EXPECT_EQ(assigned.sequenceNumber(), 0u);
  cache.clear();
  EXPECT_FALSE(cache.hasList(L"A"));
  // Clearing empties the lists but keeps the number, so a number a caller remembers does not come
  // round again.
  EXPECT_EQ(cache.sequenceNumber(), 2u);
}

TEST_F(ObjectCacheTest, WithABridgeTheFirstQueryStoresTheList)
{
  rrtest::Bridge bridge;
  const AcDbObjectId some = db->modelSpaceId();
  bridge.lists[L"OMBRIX"] = {some};
  std::vector<AcDbObjectId> ids;
  unsigned long number = 0;
  // The number goes in as what the caller last saw and comes out as the current one. With 0
  // against 1 the answer is changed; the second call brings 1 and gets false, yet still the ids.
  EXPECT_TRUE(KRV_CHoleObject::getChangeStatus(L"OMBRIX", ids, number));
  EXPECT_EQ(number, 1u);
  EXPECT_EQ(ids, std::vector<AcDbObjectId>{some});
  EXPECT_FALSE(KRV_CHoleObject::getChangeStatus(L"OMBRIX", ids, number));
  EXPECT_EQ(ids, std::vector<AcDbObjectId>{some});
  // The second query was answered from the stored list, without asking the bridge again.
  EXPECT_EQ(bridge.collected, 1);

  // Names differing in case are different lists; storing one moves the
  // number for every caller.
  EXPECT_TRUE(KRV_CHoleObject::getHoles(L"ombrix").empty());
  // The bridge knows no such name, but its empty answer is stored too and moves the number to 2.
  EXPECT_EQ(bridge.collected, 2);
  // The list of OMBRIX is the same as before; the caller's 1 against 2 is enough for a change.
  EXPECT_TRUE(KRV_CHoleObject::getChangeStatus(L"OMBRIX", ids, number));
  EXPECT_EQ(number, 2u);

  // The other class keeps its own lists.
  EXPECT_EQ(KRV_CEdgeModifier::getEdgeModifiers(L"OMBRIX"), std::vector<AcDbObjectId>{some});
  EXPECT_EQ(bridge.collected, 3);
}

TEST_F(ObjectCacheTest, WithoutABridgeListsAreEmptyAndNothingIsStored)
{
  // Starts with an id in it to show that the query empties the caller's vector.
  std::vector<AcDbObjectId> ids{db->modelSpaceId()};
  unsigned long number = 0;
  EXPECT_FALSE(KRV_CEdgeModifier::getChangeStatus(L"OMBRIX", ids, number));
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(number, 0u);
  EXPECT_FALSE(KRV_CEdgeModifier::m_objCache.get(db).hasList(L"OMBRIX"));
}

TEST_F(ObjectCacheTest, EditsOfTheClassEmptyTheWorkingDrawingsLists)
{
  // Needed for the lists to be stored at all; without a bridge every `hasList` check for true
  // below would fail.
  rrtest::Bridge bridge;
  auto outline = rrtest::polyline({{0, 0}, {1, 0}, {1, 1}});
  KRV_CHoleObject::getHoles(L"L");
  KRV_CEdgeModifier::getEdgeModifiers(L"L");
  auto* hole = new KRV_CHoleObject(*outline, 0.0);  // construction
  EXPECT_FALSE(KRV_CHoleObject::m_objCache.get(db).hasList(L"L"));
  EXPECT_TRUE(KRV_CEdgeModifier::m_objCache.get(db).hasList(L"L"));

  // Filled again because the construction emptied it; otherwise the check after the owner change
  // would prove nothing.
  KRV_CHoleObject::getHoles(L"L");
  const AcDbObjectId holeId = addToModelSpace(hole);  // owner change
  EXPECT_FALSE(KRV_CHoleObject::m_objCache.get(db).hasList(L"L"));
  hole->close();

  auto* modifier = new KRV_CEdgeModifier(*outline);
  const AcDbObjectId modifierId = addToModelSpace(modifier);
  modifier->close();
  // Both lists are filled after the last edit, so the two openings for read are all that happens
  // before the checks.
  KRV_CHoleObject::getHoles(L"L");
  KRV_CEdgeModifier::getEdgeModifiers(L"L");
  AcDbObject* opened = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(opened, holeId, AcDb::kForRead), Acad::eOk);
  opened->close();
  ASSERT_EQ(acdbOpenAcDbObject(opened, modifierId, AcDb::kForRead), Acad::eOk);
  opened->close();
  EXPECT_TRUE(KRV_CHoleObject::m_objCache.get(db).hasList(L"L"));
  EXPECT_TRUE(KRV_CEdgeModifier::m_objCache.get(db).hasList(L"L"));

  // Opening for write empties the working drawing's lists, also for an
  // object of another drawing, whose own lists stay.
  auto* other = new AcDbDatabase(true, true);
  KRV_CEdgeModifier::m_objCache.get(other).setListOfObject(L"L", {});
  acdbHostApplicationServices()->setWorkingDatabase(other);
  auto* foreign = new KRV_CEdgeModifier(*outline);
  AcDbObject* space = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(space, other->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId foreignId;
  ASSERT_EQ(AcDbBlockTableRecord::cast(space)->appendAcDbEntity(foreignId, foreign), Acad::eOk);
  foreign->close();
  space->close();
  // Building and appending `foreign` are edits made while `other` is the working drawing, so its
  // list is stored again before the opening that is tested.
  KRV_CEdgeModifier::m_objCache.get(other).setListOfObject(L"L", {});
  // From here the working drawing and the drawing of `foreign` differ. The list of `db` still
  // dates from before the switch.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  ASSERT_EQ(acdbOpenAcDbObject(opened, foreignId, AcDb::kForWrite), Acad::eOk);
  opened->close();
  EXPECT_FALSE(KRV_CEdgeModifier::m_objCache.get(db).hasList(L"L"));
  EXPECT_TRUE(KRV_CEdgeModifier::m_objCache.get(other).hasList(L"L"));
  ASSERT_EQ(acdbOpenAcDbObject(opened, holeId, AcDb::kForWrite), Acad::eOk);
  opened->close();
  EXPECT_FALSE(KRV_CHoleObject::m_objCache.get(db).hasList(L"L"));
  // The end of the drawing is announced while the pointer is still valid. `other` is no longer the
  // working drawing by then.
  plat::fireDatabaseToBeDestroyed(other);
  delete other;
}

}  // namespace
