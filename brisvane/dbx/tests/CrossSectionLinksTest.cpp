// The links of the cross-section records take the class they name (their
// DXF records are the host entity's alone, so binary only): a calculation
// object's and a point reference's main frame, the drawing objects that
// carry a point reference's point and its two reference points, a line and
// a peripheral reinforcement's section polygon.
#include "BrisvaneTestSupport.h"

#include "KRV_Yqxcalculate.h"
#include "KRV_YqxcsecPointRef99.h"
#include "KRV_YqxlineReinforcement.h"
#include "KRV_YqxmainFrame.h"
#include "KRV_YqxsectionPeriphericReinforcement.h"
#include "KRV_YqxsectionPolygon.h"

#include "LinkFieldTable.h"

#include "db/dbline.h"

namespace {

// Builds one object for each link to be tested and hands a table of them to
// linkfields::expectEveryField. Each row pairs a function that appends an object with its link set
// and one that reads the link's id back from an object. The objects linked to are appended first,
// since a link needs their ids.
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

// Gives null for an object of another class; the readers in the table turn that into a null id
// instead of using the pointer.
template <class T>
T* as(AcDbObject& o)
{
  return dynamic_cast<T*>(&o);
}

}  // namespace

TEST_F(CrossSectionLinksTest, EveryLinkOfTheRecordsTakesTheClassItNames)
{
  // The database passed in is not used: the object and its frame both go through the fixture's
  // append.
  const auto calculation = [this](AcDbDatabase&) {
    return append(new KRV_Yqxcalculate(AcGePoint3d(4, 3, 0), AcGePoint3d(6, 5, 0), frame(), 0.0));
  };
  const auto pointRef = [this](AcDbDatabase&) {
    auto* ref = new KRV_YqxcsecPointRef99();
    ref->setIdMainFrame(AcDbSoftPointerId(frame()));
    return append(ref);
  };
  // Each point named on a line of its own.
  const auto pointed = [this](AcDbDatabase&) {
    auto* ref = new KRV_YqxcsecPointRef99();
    const auto on = [this](double y) {
      // The three lines lie at heights 0, 1 and 2 and are separate objects, so each link has its
      // own id and a mix-up of the three can be noticed.
      return KRV_YqxcsecPointNumber(0, 1, L"0001", append(new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(1, y, 0))));
    };
    ref->setPointNumber(on(0));
    ref->setReferenceRightPointNumber(on(1));
    ref->setReferenceHeightPointNumber(on(2));
    return append(ref);
  };
  // Makes a reader from a getter, so that the three point links share one function. The getter is
  // captured by value, because the parameter is gone by the time the reader is called.
  const auto pointOf = [](const KRV_YqxcsecPointNumber& (KRV_YqxcsecPointRef99::*get)() const) {
    return [get](AcDbObject& o) {
      auto* ref = as<KRV_YqxcsecPointRef99>(o);
      return ref ? AcDbObjectId((ref->*get)().getObjectId()) : AcDbObjectId();
    };
  };
  const auto line = [this](AcDbDatabase&) {
    auto* reinforcement = new KRV_YqxlineReinforcement(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), 1);
    // polygon() runs before the reinforcement itself is appended, so the link already names an
    // object in the database.
    reinforcement->setIdSectionPolygon(polygon());
    return append(reinforcement);
  };
  const auto peripheral = [this](AcDbDatabase&) {
    auto* reinforcement = new KRV_YqxsectionPeriphericReinforcement();
    reinforcement->setIdSectionPolygon(polygon());
    return append(reinforcement);
  };
  // Takes the fourth place in every row and gives a null id.
  const auto none = [](AcDbDatabase&) { return AcDbObjectId(); };
  // The three point links use the same maker, pointed, and differ only in the getter that reads
  // them.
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
      {"a point reference's point object", pointed, pointOf(&KRV_YqxcsecPointRef99::getPointNumberObjectConst), none, true},
      {"a point reference's right reference object", pointed,
       pointOf(&KRV_YqxcsecPointRef99::getRefRightPtNrObjConst), none, true},
      {"a point reference's height reference object", pointed,
       pointOf(&KRV_YqxcsecPointRef99::getRefHeightPtNrObjConst), none, true},
      {"a line reinforcement's section polygon", line,
       [](AcDbObject& o) {
         return as<KRV_YqxlineReinforcement>(o) ? as<KRV_YqxlineReinforcement>(o)->getIdSectionPolygon() : AcDbObjectId();
       },
       none, true},
      {"a peripheral reinforcement's section polygon", peripheral,
       [](AcDbObject& o) {
         // The cast is done once and kept here, where the shorter readers above repeat it for the
         // test and the use.
         auto* r = as<KRV_YqxsectionPeriphericReinforcement>(o);
         return r ? r->getIdSectionPolygon() : AcDbObjectId();
       },
       none, true},
  };
  // A function and not a finished database, so that every call gives a new one, with the default
  // drawing contents and without a document.
  linkfields::expectEveryField(fields, db, [] { return new AcDbDatabase(true, true); });
}
