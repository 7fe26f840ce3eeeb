// The links of a structural edge's records take the class they name in both
// formats: its two points a structural point, its carrier a curve.
#include "EdgeTestSupport.h"

#include "LinkFieldTable.h"

#include "db/dbline.h"

#include <vector>

namespace {

AcDbObjectId edgeLink(AcDbObject& object, AcDbObjectId (KRV_CStructEdge::*get)() const)
{
  auto* edge = KRV_CStructEdge::cast(&object);
  return edge != nullptr ? (edge->*get)() : AcDbObjectId();
}

}  // namespace

TEST_F(EdgeDbTest, EveryLinkOfAnEdgeTakesTheClassItNamesInBothFormats)
{
  const auto made = [this](AcDbDatabase&) {
    const AcDbObjectId p0 = addStructPoint(1), p1 = addStructPoint(1);
    const AcDbObjectId carrier = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    return addStraightEdge([&](KRV_CStructEdge& edge) {
      edge.SetIdPt0(p0);
      edge.SetIdPt1(p1);
      edge.setIdPolyline(carrier);
    });
  };
  const linkfields::Field fields[] = {
      {"an edge's first point", made, [](AcDbObject& o) { return edgeLink(o, &KRV_CStructEdge::GetIdPt0); }},
      {"an edge's second point", made, [](AcDbObject& o) { return edgeLink(o, &KRV_CStructEdge::GetIdPt1); }},
      {"an edge's carrier", made, [](AcDbObject& o) { return edgeLink(o, &KRV_CStructEdge::idPolyline); }},
  };
  linkfields::expectEveryField(fields, db, [] { return new AcDbDatabase(true, true); });
}
