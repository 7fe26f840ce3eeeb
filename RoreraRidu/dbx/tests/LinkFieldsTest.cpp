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

}  // namespace
