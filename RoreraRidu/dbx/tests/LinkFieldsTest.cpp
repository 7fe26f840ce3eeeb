// The border linetype of a slab's and of a hole's record takes a linetype in
// both formats.
#include "KRV_CHoleObject.h"
#include "KRV_CSlabObject.h"
#include "LinkFieldTable.h"
#include "RoreraRiduTestSupport.h"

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

TEST_F(LinkFieldsTest, TheBorderLinetypeOfASlabAndOfAHoleTakesALinetype)
{
  const auto slab = [this](AcDbDatabase&) {
    useBorderLinetypes();
    auto* made = new KRV_CSlabObject(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}}), 0.0, 0.2);
    const AcDbObjectId id = addToModelSpace(made);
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
  const linkfields::Field fields[] = {
      {"a slab's border linetype", slab,
       [](AcDbObject& o) { return KRV_CSlabObject::cast(&o)->realBorderLinetypeId(); }},
      {"a hole's border linetype", hole,
       [](AcDbObject& o) { return KRV_CHoleObject::cast(&o)->realBorderLinetypeId(); }},
  };
  linkfields::expectEveryField(fields, db, [] { return new AcDbDatabase(true, true); });
}

}  // namespace
