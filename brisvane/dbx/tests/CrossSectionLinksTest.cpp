// The links of the cross-section records take the class they name (their
// DXF records are the host entity's alone, so binary only): a calculation
// object's and a point reference's main frame, a line and a peripheral
// reinforcement's section polygon.
#include "BrisvaneTestSupport.h"

#include "KRV_Yqxcalculate.h"
#include "KRV_YqxcsecPointRef99.h"
#include "KRV_YqxlineReinforcement.h"
#include "KRV_YqxmainFrame.h"
#include "KRV_YqxsectionPeriphericReinforcement.h"
#include "KRV_YqxsectionPolygon.h"

#include "LinkFieldTable.h"

namespace {

class CrossSectionLinksTest : public yqxtest::CrossSectionDbTest {
public:
  AcDbObjectId frame() { return append(new KRV_YqxmainFrame()); }
  AcDbObjectId polygon()
  {
    AcArray<AcGePoint2d> points;
    for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(4, 3)}) points.append(p);
    return append(new KRV_YqxsectionPolygon(points, 1));
  }
};

template <class T>
T* as(AcDbObject& o)
{
  return dynamic_cast<T*>(&o);
}

}  // namespace

TEST_F(CrossSectionLinksTest, EveryLinkOfTheRecordsTakesTheClassItNames)
{
  const auto calculation = [this](AcDbDatabase&) {
    return append(new KRV_Yqxcalculate(AcGePoint3d(4, 3, 0), AcGePoint3d(6, 5, 0), frame(), 0.0));
  };
  const auto pointRef = [this](AcDbDatabase&) {
    auto* ref = new KRV_YqxcsecPointRef99();
    ref->setIdMainFrame(AcDbSoftPointerId(frame()));
    return append(ref);
  };
  const auto line = [this](AcDbDatabase&) {
    auto* reinforcement = new KRV_YqxlineReinforcement(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), 1);
    reinforcement->setIdSectionPolygon(polygon());
    return append(reinforcement);
  };
  const auto peripheral = [this](AcDbDatabase&) {
    auto* reinforcement = new KRV_YqxsectionPeriphericReinforcement();
    reinforcement->setIdSectionPolygon(polygon());
    return append(reinforcement);
  };
  const auto none = [](AcDbDatabase&) { return AcDbObjectId(); };
  const linkfields::Field fields[] = {
      {"a calculation object's main frame", calculation,
       [](AcDbObject& o) { return as<KRV_Yqxcalculate>(o) ? as<KRV_Yqxcalculate>(o)->getIdMainFrame() : AcDbObjectId(); },
       none, true},
      {"a point reference's main frame", pointRef,
       [](AcDbObject& o) {
         return as<KRV_YqxcsecPointRef99>(o) ? AcDbObjectId(as<KRV_YqxcsecPointRef99>(o)->getIdMainFrame())
                                             : AcDbObjectId();
       },
       none, true},
      {"a line reinforcement's section polygon", line,
       [](AcDbObject& o) {
         return as<KRV_YqxlineReinforcement>(o) ? as<KRV_YqxlineReinforcement>(o)->getIdSectionPolygon() : AcDbObjectId();
       },
       none, true},
      {"a peripheral reinforcement's section polygon", peripheral,
       [](AcDbObject& o) {
         auto* r = as<KRV_YqxsectionPeriphericReinforcement>(o);
         return r ? r->getIdSectionPolygon() : AcDbObjectId();
       },
       none, true},
  };
  linkfields::expectEveryField(fields, db, [] { return new AcDbDatabase(true, true); });
}
