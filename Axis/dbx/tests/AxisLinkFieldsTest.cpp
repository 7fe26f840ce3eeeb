// The text style of an axis's record and of a grid's record takes a text
// style in both formats; another object, an erased style or one the file
// lacks gives the "Standard" style.
#include "AxisTestSupport.h"
#include "LinkFieldTable.h"
#include "TableRecordSupport.h"

namespace {

class AxisLinkFieldsTest : public AxisTest {
protected:
  AcDbObjectId labelStyle()
  {
    return krvtest::addTableRecord<AcDbTextStyleTableRecord>(db, &AcDbDatabase::getTextStyleTable, L"Label");
  }
};

TEST_F(AxisLinkFieldsTest, TheTextStyleOfAnAxisAndOfAGridTakesATextStyle)
{
  const auto axis = [this](AcDbDatabase&) {
    auto* made = new KRV_CAxis(AcGePoint3d(1, 2, 0), AcGePoint3d(5, 2, 0));
    made->setPosNumber(L"A");
    made->setTextStyleId(labelStyle());
    return add(made);
  };
  const auto grid = [this](AcDbDatabase&) {
    auto* made = new KRV_CAxisRaster(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    auto* member = new KRV_CAxis(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0));
    member->setAxisRaster(made);
    member->setPosNumber(L"B");
    made->vecAxisNc(0).push_back(member);
    made->setTextStyleId(labelStyle());
    return add(made);
  };
  const auto standard = [](AcDbDatabase& read) { return linkfields::recordOf(read.textStyleTableId(), L"Standard"); };
  const auto styleOf = [](AcDbObject& o) {
    // A grid is an axis in C++, registered apart from it.
    const auto* read = dynamic_cast<const KRV_CAxis*>(&o);
    return read != nullptr ? read->textStyleId() : AcDbObjectId();
  };
  const linkfields::Field fields[] = {
      {"an axis's text style", axis, styleOf, standard},
      {"a grid's text style", grid, styleOf, standard},
  };
  linkfields::expectEveryField(fields, db, [] { return new AcDbDatabase(true, true); });
}

}  // namespace
