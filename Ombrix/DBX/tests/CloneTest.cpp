// Copies of a carpet through clone(): what the copy takes over and what it
// starts afresh.
#include "CarpetTestSupport.h"

#include <memory>

namespace {

// Clones a carpet that sits in the drawing and compares the copy with its source twice: while the
// source exists, and after its drawing is deleted. The second round shows that the copy's layings
// and name don't lean on memory the source owned.
class CloneTest : public CarpetTest {};

TEST_F(CloneTest, CloneTakesTheLayingsInOrderAndStartsItsOwnTables)
{
  KRV_COMBRIX_Carpet* carpet = carpettest::makeCarpet();
  carpet->appendAdditionalReinforcement(new KRV_COMBRIX_AdditionalReinforcement());
  carpet->appendAdditionalReinforcement(new KRV_COMBRIX_AdditionalReinforcementTypeB());
  carpet->appendAdditionalReinforcement(new KRV_COMBRIX_AdditionalReinforcementInbetween());
  carpet->setDiameterTables({{10, true}}, {{12, true}});
  carpet->ignoreExistingReinf(false);
  // The bar names the source carpet as its owner, so the copy is expected to start with no manual
  // bars rather than take this one over.
  carpet->getManualReinforcement().addBar(
      new KRV_COMBRIX_Steelbar(carpet, AcGePoint2d(0, 0), AcGePoint2d(1, 0), false, false, 10, nullptr));
  carpet->addSteellist(AcDbObjectId());
  const AcDbObjectId id = addToModelSpace(carpet);

  std::unique_ptr<KRV_COMBRIX_Carpet> copy(static_cast<KRV_COMBRIX_Carpet*>(carpet->clone()));
  carpet->close();
  // The type numbers follow the order of appending: 0 for the plain laying, 1 for type B, 2 for
  // the one in between.
  std::vector<unsigned long> types;
  for (auto* laying : copy->additionalReinforcementAreas()) {
    types.push_back(laying->typeOfAddLaying());
    EXPECT_EQ(laying->getCarpet(), copy.get());
  }
  EXPECT_EQ(types, (std::vector<unsigned long>{0, 1, 2}));
  EXPECT_TRUE(copy->getManualReinforcement().containedBars().empty());
  EXPECT_TRUE(copy->diametersToBeUsedBasic().empty());
  EXPECT_TRUE(copy->steelLists().empty());
  EXPECT_TRUE(copy->ignoreExistingReinf());
  EXPECT_EQ(copy->originalId(), id);
  const CString name = carpet->fullName();
  EXPECT_EQ(copy->fullName(), name);
  // The names read alike but are separate objects, each bound to its own carpet.
  EXPECT_NE(copy->getDefinition().getCarpetName(), carpet->getDefinition().getCarpetName());
  EXPECT_EQ(copy->getDefinition().getCarpetName()->getCarpet(), copy.get());

  // The source goes with its drawing; the copy keeps its own layings and
  // name.
  plat::fireDatabaseToBeDestroyed(db);
  delete db;
  // A new database takes the place of the deleted one, so neither the fixture's pointer nor the
  // working database is left dangling.
  db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  types.clear();
  for (auto* laying : copy->additionalReinforcementAreas()) {
    types.push_back(laying->typeOfAddLaying());
    EXPECT_EQ(laying->getCarpet(), copy.get());
  }
  EXPECT_EQ(types, (std::vector<unsigned long>{0, 1, 2}));
  EXPECT_EQ(copy->fullName(), name);
}

}  // namespace
