// The properties' display settings: layers found by name or as the common
// layer, linetypes by their German, English or the continuous name, the
// text style, and the colours.
#include "CarpetTestSupport.h"

#include "../../../base/dbx/tests/TableRecordSupport.h"

#include "db/dbsymtb.h"

namespace {

class PropertiesDisplayTest : public CarpetTest {
protected:
  AcDbObjectId addLayer(const wchar_t* name)
  {
    return krvtest::addTableRecord<AcDbLayerTableRecord>(db, &AcDbDatabase::getLayerTable, name);
  }
  AcDbObjectId addLinetype(const wchar_t* name)
  {
    return krvtest::addTableRecord<AcDbLinetypeTableRecord>(db, &AcDbDatabase::getLinetypeTable, name);
  }
  static void erase(AcDbObjectId id)
  {
    AcDbObject* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(record->erase(), Acad::eOk);
    record->close();
  }
  static AcDbObjectId continuous(AcDbDatabase* database)
  {
    AcDbLinetypeTable* table = nullptr;
    AcDbObjectId id;
    if (database->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk) return id;
    table->getAt(L"CONTINUOUS", id, false);
    table->close();
    return id;
  }
};

TEST_F(PropertiesDisplayTest, LayersAreFoundByNameOrAsTheCommonLayerAndOnlyTheNamedOneIsKept)
{
  carpettest::Bridge bridge;
  bridge.profile[L"LAYERS/Boundary"] = L"Rand";
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();

  // Neither layer: the null id, which stands in the set of all layers.
  EXPECT_FALSE(p.boundaryLayer().isValid());
  EXPECT_EQ(p.allLayers(), (std::set<AcDbObjectId>{AcDbObjectId()}));

  // The common layer stands in until the named one exists, which is then kept.
  const AcDbObjectId common = addLayer(L"KRV_OMBRIX");
  EXPECT_EQ(p.boundaryLayer(), common);
  const AcDbObjectId named = addLayer(L"Rand");
  EXPECT_EQ(p.boundaryLayer(), named);
  // The five other names are equal and collapse into one entry.
  EXPECT_EQ(p.allLayers(), (std::set<AcDbObjectId>{common, named}));
  for (AcDbObjectId id : {p.boundaryHoleLayer(), p.boundaryAreaLayer(), p.definitionTextLayer(),
                          p.interconnectsLayer(), p.labelLayer()})
    EXPECT_EQ(id, common);

  // An erased kept layer is looked up by name again.
  erase(named);
  EXPECT_EQ(p.boundaryLayer(), common);
  EXPECT_TRUE(carpettest::asserts().empty());
}

TEST_F(PropertiesDisplayTest, LinetypesFallBackToTheEnglishNameAndThenToContinuous)
{
  const KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  const AcDbObjectId dashDot = addLinetype(L"DASHDOT");
  addLinetype(L"AUSGEZOGEN");
  const AcDbObjectId dashed = addLinetype(L"DASHED");
  // No "STRICHPUNKT": its English name; from then on no German name is
  // tried, so "AUSGEZOGEN" gives way to "CONTINUOUS".
  EXPECT_EQ(p.boundaryLinetype(), dashDot);
  EXPECT_EQ(p.interconnectsLinetype(), continuous(db));
  EXPECT_EQ(p.steelbarLinetype(), continuous(db));
  for (AcDbObjectId id : {p.boundaryHoleLinetype(), p.boundaryInnerLinetype(), p.definitionLinetype(),
                          p.defectiveSteelbarLinetype()})
    EXPECT_EQ(id, dashed);
  erase(dashed);
  EXPECT_EQ(p.definitionLinetype(), continuous(db));
  EXPECT_TRUE(carpettest::asserts().empty());

  // A drawing without "CONTINUOUS": the null id.
  AcDbDatabase bare(false, true);
  acdbHostApplicationServices()->setWorkingDatabase(&bare);
  ASSERT_FALSE(continuous(&bare).isValid());
  EXPECT_FALSE(p.boundaryLinetype().isValid());
  EXPECT_FALSE(p.definitionTextStyle().isValid());
  EXPECT_FALSE(p.steelListTextStyle().isValid());
  acdbHostApplicationServices()->setWorkingDatabase(db);
  plat::fireDatabaseToBeDestroyed(&bare);
  EXPECT_TRUE(p.labelTextStyle().isValid());
  EXPECT_EQ(p.boundaryTextStyle(), p.labelTextStyle());
}

TEST_F(PropertiesDisplayTest, BarColoursAreKeptPerDiameterUntilReset)
{
  struct Colours : carpettest::Bridge {
    int colorIndexForDiameter(double diameter) override
    {
      asked.push_back(diameter);
      return static_cast<int>(diameter) + 100;
    }
    std::vector<double> asked;
  };
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  EXPECT_EQ(p.barColorForDiameter(12.0).colorIndex(), 0);  // no bridge: ByBlock, nothing kept
  EXPECT_TRUE(p.colorPerDiameter().empty());
  Colours bridge;
  EXPECT_EQ(p.barColorForDiameter(12.0).colorIndex(), 112);
  EXPECT_EQ(p.barColorForDiameter(12.0).colorIndex(), 112);
  EXPECT_EQ(bridge.asked, std::vector<double>{12.0});
  // The kept key is exact: a diameter a hair away is asked anew.
  p.barColorForDiameter(12.0 + 1e-12);
  EXPECT_EQ(bridge.asked.size(), 2u);
  p.resetBarColors();
  EXPECT_TRUE(p.colorPerDiameter().empty());
  p.barColorForDiameter(12.0);
  EXPECT_EQ(bridge.asked.size(), 3u);
}

TEST_F(PropertiesDisplayTest, AColourIsTheLowSixteenBitsOfItsSetting)
{
  carpettest::Bridge bridge;
  bridge.profile[L"COLORS/Label"] = L"256";
  bridge.profile[L"COLORS/Hole"] = L"65541";
  const KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  EXPECT_EQ(p.labelColor().colorIndex(), 256);  // ByLayer
  EXPECT_EQ(p.boundaryHoleColor().colorIndex(), 5);
  EXPECT_EQ(p.boundaryColor().colorIndex(), 8);
}

}  // namespace
