// The links of the slab, hole and edge-modifier records take the class they
// name in both formats: a border's linetype a linetype, a plugin an object of
// the class its owner's plugins derive from.
#include "KRV_CEdgeModifier.h"
#include "KRV_CHoleObject.h"
#include "KRV_CSlabObject.h"
#include "LinkFieldTable.h"
#include "RoreraRiduTestSupport.h"

#include <memory>

namespace {

class LinkFieldsTest : public RoreraRiduTest {
protected:
  // The bridge names a linetype of the working drawing for each border.
  void useBorderLinetypes()
  {
    bridge.linetypes[L"AUSGEZOGEN"] = addLinetype(L"SOLIDBORDER");
    bridge.linetypes[L"STRICHLINIE"] = addLinetype(L"DASHEDBORDER");
  }
  rrtest::Bridge bridge;
};

TEST_F(LinkFieldsTest, EveryLinkOfASlabAHoleAndAnEdgeModifierTakesTheClassItNames)
{
  const auto slab = [this](AcDbDatabase&) {
    useBorderLinetypes();
    auto* made = new KRV_CSlabObject(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}}), 0.0, 0.2);
    const AcDbObjectId id = addToModelSpace(made);
    made->addPlugin(L"carpet", std::make_unique<KRV_CSlabObjectPlugin>());
    made->close();
    return id;
  };
  const auto hole = [this](AcDbDatabase&) {
    useBorderLinetypes();
    auto* made = new KRV_CHoleObject(*rrtest::polyline({{0, 0}, {4, 0}, {4, 4}}), 0.1);
    const AcDbObjectId id = addToModelSpace(made);
    made->close();
    return id;
  };
  const auto modifier = [this](AcDbDatabase&) {
    auto* made = new KRV_CEdgeModifier(*rrtest::polyline({{0, 0}, {10, 0}}, false));
    const AcDbObjectId id = addToModelSpace(made);
    made->addPlugin(L"edge", std::make_unique<KRV_CEdgeModifierPlugin>());
    made->close();
    return id;
  };
  const linkfields::Field fields[] = {
      {"a slab's border linetype", slab,
       [](AcDbObject& o) { return KRV_CSlabObject::cast(&o)->realBorderLinetypeId(); }},
      {"a slab's plugin", slab, [](AcDbObject& o) { return KRV_CSlabObject::cast(&o)->getPlugin(L"carpet"); }},
      {"a hole's border linetype", hole,
       [](AcDbObject& o) { return KRV_CHoleObject::cast(&o)->realBorderLinetypeId(); }},
      {"an edge modifier's plugin", modifier,
       [](AcDbObject& o) { return KRV_CEdgeModifier::cast(&o)->getPlugin(L"edge"); }},
  };
  linkfields::expectEveryField(fields, db, [] { return new AcDbDatabase(true, true); });
}


// The outline a slab keeps as its own is in no drawing: read from a binary
// file, a layer or linetype of its part that names another object or an
// erased record is layer "0" or ByLayer, as a DXF name the tables lack
// leaves it, so that the drawing's DXF and binary copies read alike.
TEST_F(LinkFieldsTest, TheOutlinesLayerAndLinetypeTakeARecordOfTheirTable)
{
  using drawingcopies::Format;
  struct Case {
    const char* what;
    bool layer;   // else the linetype
    bool erased;  // else the named-object dictionary
  };
  const Case cases[] = {
      {"the outline's linetype naming the named-object dictionary", false, false},
      {"the outline's layer naming the named-object dictionary", true, false},
      {"the outline's linetype naming an erased linetype", false, true},
  };
  const auto partOf = [](bool layer, AcDbDatabase& in, AcDbObjectId slab) {
    AcDbObjectId id;
    KRV_CSlabObject* opened = nullptr;
    EXPECT_EQ(acdbOpenObject(opened, drawingcopies::idIn(in, slab), AcDb::kForRead), Acad::eOk);
    if (!opened) return id;
    id = layer ? opened->polyline().layerId() : opened->polyline().linetypeId();
    opened->close();
    return id;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId own =
        c.layer ? krvtest::addTableRecord<AcDbLayerTableRecord>(db, &AcDbDatabase::getLayerTable, L"OUTLINE")
                : addLinetype(c.erased ? L"GONE" : L"OUTLINE");
    auto* made = new KRV_CSlabObject(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}}), 0.0, 0.2);
    const AcDbObjectId slab = addToModelSpace(made);
    // The outline's part alone names the record.
    if (c.layer) {
      ASSERT_EQ(made->setLayer(own, true), Acad::eOk);
      ASSERT_EQ(made->setLayer(db->layerZero(), false), Acad::eOk);
    } else {
      ASSERT_EQ(made->setLinetype(own, true), Acad::eOk);
      ASSERT_EQ(made->setLinetype(db->byLayerLinetype(), false), Acad::eOk);
    }
    made->close();
    ASSERT_EQ(partOf(c.layer, *db, slab), own);
    if (c.erased) {
      ASSERT_TRUE(linkfields::erase(own));
    } else {
      const linkfields::Field part{c.what, {}, [&](AcDbObject& o) {
                                     const AcDbPolyline& outline = KRV_CSlabObject::cast(&o)->polyline();
                                     return c.layer ? outline.layerId() : outline.linetypeId();
                                   }};
      ASSERT_TRUE(linkfields::relink(part, slab, db->namedObjectsDictionaryId()));
    }
    const auto fallback = [&](AcDbDatabase& in) { return c.layer ? in.layerZero() : in.byLayerLinetype(); };
    auto read = linkfields::readBack(*db, Format::kBinary);
    EXPECT_EQ(partOf(c.layer, *read, slab), fallback(*read));
    for (const Format again : drawingcopies::kFormats) {
      auto copy = linkfields::readBack(*read, again);
      EXPECT_EQ(partOf(c.layer, *copy, slab), fallback(*copy)) << "reopened from " << drawingcopies::formatName(again);
    }
  }
}

}  // namespace
