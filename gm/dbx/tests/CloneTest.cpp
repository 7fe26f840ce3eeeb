// Copies of level marks through the module's event reactor: a copy of part
// of a chain joins the source chain, a copy of a whole chain gets a chain
// copy of its own, a block of marks gets a chain copy; annotation scales go
// along by name.
#include "LevelMarkTestSupport.h"

#include "db/dbidmap.h"
#include "db/dbobjcontext.h"

#include <algorithm>
#include <memory>

// Each test starts from one chain with three marks whose reference points lie at y = 0, 1 and 2.
// It clones through the database and then reads the result from two sides: the chain id held by
// each copy and the list held by the chain. The two have to agree, because a mark may name a chain
// that does not list it.
class CloneTest : public LevelMarkTest {
protected:
  void SetUp() override
  {
    LevelMarkTest::SetUp();
    ASSERT_TRUE(plat::sendAppMessage(AcRx::kLoadDwgMsg));
    // The tests here depend on this reactor. A fatal failure in SetUp makes gtest skip the test
    // body, while TearDown still runs.
    ASSERT_NE(krv::gm::eventReactor(), nullptr);
    chainId = chain();
    for (int i = 0; i < 3; ++i) marks.push_back(mark(chainId, AcGePoint3d(0, i, 0)));
  }
  void TearDown() override
  {
    // Reverse order of SetUp: the module gets its unload message before the base fixture takes
    // down what it set up.
    plat::sendAppMessage(AcRx::kUnloadDwgMsg);
    LevelMarkTest::TearDown();
  }

  // The copies of the marks by deep clone of that kind into owner.
  std::vector<AcDbObjectId> copy(const std::vector<AcDbObjectId>& sources, AcDb::DeepCloneType kind,
                                 AcDbObjectId owner)
  {
    AcDbIdMapping idMap;
    idMap.setDeepCloneContext(kind);
    AcArray<AcDbObjectId> ids;
    for (const AcDbObjectId& id : sources) ids.append(id);
    // EXPECT rather than ASSERT, since gtest's fatal assertions return without a value and so
    // cannot stand in a function that returns one.
    EXPECT_EQ(db->deepCloneObjects(ids, owner, idMap), Acad::eOk);
    std::vector<AcDbObjectId> copies;
    for (const AcDbObjectId& id : sources) {
      // The pair goes in with the source id as key and a null value, and compute fills in the id
      // of the copy. The copies keep the order of the sources, which the tests compare with the
      // order of the chain's list.
      AcDbIdPair pair(id, AcDbObjectId::kNull, false);
      EXPECT_TRUE(idMap.compute(pair));
      copies.push_back(pair.value());
    }
    return copies;
  }

  AcDbObjectId chainOf(AcDbObjectId markId)
  {
    Open<KRV_CHoehenKote> m(markId);
    return m->getKotenKettenId();
  }

  AcDbObjectId chainId;
  std::vector<AcDbObjectId> marks;
};

TEST_F(CloneTest, CopyingPartOfAChainJoinsTheSourceChain)
{
  const std::vector<AcDbObjectId> copies = copy({marks[0], marks[1]}, AcDb::kDcCopy, db->modelSpaceId());
  for (const AcDbObjectId& c : copies) EXPECT_EQ(chainOf(c), chainId);
  const std::vector<AcDbObjectId> listed = markIds(chainId);
  // Two of the three marks were copied, so the chain now lists 3 + 2 = 5.
  EXPECT_EQ(listed.size(), 5u);
  for (const AcDbObjectId& c : copies) EXPECT_NE(std::find(listed.begin(), listed.end(), c), listed.end());
  Open<KRV_CHoehenKote> m(copies[0]);
  EXPECT_TRUE(m->renormalizeRequested());
}

TEST_F(CloneTest, CopyingAWholeChainMakesOneChainCopyOfTheCopies)
{
  const std::vector<AcDbObjectId> copies = copy(marks, AcDb::kDcCopy, db->modelSpaceId());
  // Comparing every copy with the chain of the first one shows that they share a single new chain;
  // its list must then hold exactly the copies, in source order.
  const AcDbObjectId copied = chainOf(copies[0]);
  EXPECT_NE(copied, chainId);
  for (const AcDbObjectId& c : copies) EXPECT_EQ(chainOf(c), copied);
  EXPECT_EQ(markIds(copied), copies);
  EXPECT_EQ(markIds(chainId), marks);
}

TEST_F(CloneTest, ABlockOfTwoMarksGetsAChainCopyListingThem)
{
  const AcDbObjectId blockId = block(L"PART", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))});
  // Also a partial selection, but under kDcBlock it must not join the source chain as it does
  // under kDcCopy.
  const std::vector<AcDbObjectId> copies = copy({marks[0], marks[2]}, AcDb::kDcBlock, blockId);
  const AcDbObjectId copied = chainOf(copies[0]);
  EXPECT_NE(copied, chainId);
  EXPECT_EQ(chainOf(copies[1]), copied);
  EXPECT_EQ(markIds(copied), copies);
  EXPECT_EQ(markIds(chainId), marks);
  Open<KRV_CHoehenKotenKette> c(copied);
  EXPECT_EQ(c->ownerId(), blockId);
}

TEST_F(CloneTest, CopiesCarryTheirScalesByNameAndOperationsWithoutMarksChangeNothing)
{
  AcDbObjectContextCollection* scales =
      db->objectContextManager()->contextCollection(AcString(ACDB_ANNOTATIONSCALES_COLLECTION));
  std::unique_ptr<AcDbObjectContext> fifty(scales->getContext(AcString(L"1:50")));
  {
    Open<KRV_CHoehenKote> m(marks[0], AcDb::kForWrite);
    m->annotative(true);
    m->setAnnoScales({fifty->uniqueIdentifier()});
  }
  const std::vector<AcDbObjectId> copies = copy(marks, AcDb::kDcCopy, db->modelSpaceId());
  {
    Open<KRV_CHoehenKote> m(copies[0]);
    EXPECT_EQ(m->getAnnoScales(), std::set<std::int64_t>({fifty->uniqueIdentifier()}));
    EXPECT_TRUE(m->recordedScaleNames().empty());
  }
  const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  // Still 3 here, because the copy of the whole chain went to a chain of its own.
  const std::size_t before = markIds(chainId).size();
  copy({line}, AcDb::kDcCopy, db->modelSpaceId());
  EXPECT_EQ(markIds(chainId).size(), before);
}

TEST_F(CloneTest, AWriteBlockCopiesTheChainAndAttachesTheScalesOfTheDestination)
{
  AcDbObjectContextCollection* scales =
      db->objectContextManager()->contextCollection(AcString(ACDB_ANNOTATIONSCALES_COLLECTION));
  std::unique_ptr<AcDbObjectContext> fifty(scales->getContext(AcString(L"1:50")));
  {
    Open<KRV_CHoehenKote> m(marks[1], AcDb::kForWrite);
    m->annotative(true);
    m->setAnnoScales({fifty->uniqueIdentifier()});
  }
  AcDbDatabase destination(true, true);
  AcDbIdMapping idMap;
  AcArray<AcDbObjectId> ids;
  ids.append(marks[1]);
  ASSERT_EQ(db->wblockCloneObjects(ids, destination.modelSpaceId(), idMap, AcDb::kDrcIgnore), Acad::eOk);
  AcDbIdPair pair(marks[1], AcDbObjectId::kNull, false);
  ASSERT_TRUE(idMap.compute(pair));
  {
    Open<KRV_CHoehenKote> copy(pair.value());
    ASSERT_EQ(copy->database(), &destination);
    // Even a single mark out of three needs a chain copy here, since a mark cannot join a chain of
    // another database.
    const AcDbObjectId copiedChain = copy->getKotenKettenId();
    ASSERT_FALSE(copiedChain.isNull());
    EXPECT_EQ(copiedChain.database(), &destination);
    AcDbObjectContextCollection* destScales =
        destination.objectContextManager()->contextCollection(AcString(ACDB_ANNOTATIONSCALES_COLLECTION));
    std::unique_ptr<AcDbObjectContext> destFifty(destScales->getContext(AcString(L"1:50")));
    // The identifier is fetched from the destination's own collection; the name 1:50 is what links
    // it to the scale set on the source mark.
    EXPECT_EQ(copy->getAnnoScales(), std::set<std::int64_t>({destFifty->uniqueIdentifier()}));
    EXPECT_TRUE(copy->recordedScaleNames().empty());
    EXPECT_TRUE(copy->renormalizeRequested());
  }
  EXPECT_EQ(markIds(chainId), marks);
  // The destination is a local object, so its end is announced by hand while it still exists.
  plat::fireDatabaseToBeDestroyed(&destination);
}
