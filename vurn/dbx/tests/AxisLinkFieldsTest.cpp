// The links of an axis's record take the class they name: a secondary axis's
// primary axis an axis, a placement the entity placed.
#include "CompanionDouble.h"
#include "KRV_VURN_Axis.h"
#include "LinkFieldTable.h"
#include "PlacementSupport.h"
#include "VurnTestSupport.h"

#include "db/dbline.h"

namespace {

using krv::KRV_VURN_Axis;

class AxisLinkFieldsTest : public vurntest::AxisDbTest {
protected:
  vurntest::AxisExtension companion;  // lets an axis be erased
};

TEST_F(AxisLinkFieldsTest, EveryLinkOfAnAxisTakesTheClassItNames)
{
  const auto secondary = [this](AcDbDatabase&) {
    const AcDbObjectId primary = append(new KRV_VURN_Axis);
    auto* made = new KRV_VURN_Axis;
    made->setType(KRV_VURN_Axis::T_SECONDARY);
    made->setSecondaryAxisName('B');
    made->setPrimaryAxisId(primary);
    return append(made);
  };
  const auto placed = [this](AcDbDatabase&) {
    const AcDbObjectId element = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    auto* made = new KRV_VURN_Axis;
    EXPECT_EQ(vurntest::readPlacements(*made, "X1", {{"A", element}}), Acad::eOk);
    return append(made);
  };
  // The axis has no DXF form of its own: its links go with its binary record.
  const auto none = [](AcDbDatabase&) { return AcDbObjectId(); };
  const linkfields::Field fields[] = {
      {"a secondary axis's primary axis", secondary,
       [](AcDbObject& o) { return KRV_VURN_Axis::cast(&o)->getPrimaryAxisId(); }, none, true},
      {"an axis's placement", placed, [](AcDbObject& o) { return KRV_VURN_Axis::cast(&o)->getPlacementByUID("A"); },
       none, true},
  };
  linkfields::expectEveryField(fields, db, [] { return new AcDbDatabase(true, true); });
}

}  // namespace
