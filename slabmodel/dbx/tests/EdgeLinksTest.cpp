// The links of the slab model's records take the class they name in both
// formats: an edge's two points and inner nodes a structural point, its
// carrier a curve, its constraint an element; the edges of an area or a
// hole a structural edge, an area's external surface a polygon mesh; the
// loads attached to an edge, an area or a point an entity each.
#include "EdgeTestSupport.h"

#include "LinkFieldTable.h"

#include "db/dbline.h"
#include "db/dbmesh.h"

#include <functional>
#include <vector>

namespace {

AcDbObjectId edgeLink(AcDbObject& object, AcDbObjectId (KRV_CStructEdge::*get)() const)
{
  auto* edge = KRV_CStructEdge::cast(&object);
  return edge != nullptr ? (edge->*get)() : AcDbObjectId();
}

// The first edge a boundary lists, null for none.
AcDbObjectId firstEdge(AcDbObject& object)
{
  AcArray<AcDbObjectId> edges;
  if (auto* area = KRV_CStructArea::cast(&object))
    area->getEdgeIdArray(edges);
  else if (auto* hole = KRV_CStructHole::cast(&object))
    hole->getEdgeIdArray(edges);
  return edges.isEmpty() ? AcDbObjectId() : edges[0];
}

AcDbObjectId firstInnerNode(AcDbObject& object)
{
  auto* edge = KRV_CStructEdge::cast(&object);
  if (edge == nullptr) return AcDbObjectId();
  const AcArray<AcDbObjectId> nodes = edge->getIdInnerNodes();
  return nodes.isEmpty() ? AcDbObjectId() : nodes[0];
}

// The first load attached to a slab-model element, null for none.
AcDbObjectId firstLoad(AcDbObject& object)
{
  const auto* element = dynamic_cast<const KRV_CWzqElementWithLoads*>(&object);
  return element && !element->getElementLoadsRef().empty() ? *element->getElementLoadsRef().begin()
                                                           : AcDbObjectId();
}

}  // namespace

TEST_F(EdgeDbTest, EveryLinkOfASlabModelRecordTakesTheClassItNamesInBothFormats)
{
  const auto made = [this](AcDbDatabase&) {
    const AcDbObjectId p0 = addStructPoint(1), p1 = addStructPoint(1), inner = addStructPoint(1);
    const AcDbObjectId carrier = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    return addStraightEdge([&](KRV_CStructEdge& edge) {
      edge.SetIdPt0(p0);
      edge.SetIdPt1(p1);
      edge.setIdPolyline(carrier);
      edge.setConstraint(p0, 3);
      edge.setIdInnerNode(inner);
    });
  };
  const auto area = [this](AcDbDatabase&) {
    AcArray<AcDbObjectId> edges;
    edges.append(addStraightEdge());
    AcGePoint3dArray corners;
    for (const double x : {0.0, 1.0})
      for (const double y : {0.0, 1.0}) corners.append(AcGePoint3d(x, y, 0));
    const AcDbObjectId surface = append(new AcDbPolygonMesh(AcDb::kSimpleMesh, 2, 2, corners, false, false));
    auto* made = new KRV_CStructArea();
    made->setDatabaseDefaults(db);
    made->setEdgeIdArray(edges);
    made->setExtSurfaceId(surface);
    return append(made);
  };
  const auto hole = [this](AcDbDatabase&) {
    AcArray<AcDbObjectId> edges;
    edges.append(addStraightEdge());
    auto* made = new KRV_CStructHole(edges);
    made->setDatabaseDefaults(db);
    return append(made);
  };
  // The element made, with a line attached as its load.
  const auto loaded = [this](std::function<AcDbObjectId(AcDbDatabase&)> element) {
    return [this, element](AcDbDatabase& drawing) {
      const AcDbObjectId id = element(drawing);
      const AcDbObjectId load = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 5, 0)));
      AcDbObject* object = nullptr;
      EXPECT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
      EXPECT_EQ(dynamic_cast<KRV_CWzqElementWithLoads&>(*object).addElementLoad(load), Acad::eOk);
      object->close();
      return id;
    };
  };
  const linkfields::Field fields[] = {
      {"an edge's first point", made, [](AcDbObject& o) { return edgeLink(o, &KRV_CStructEdge::GetIdPt0); }},
      {"an edge's second point", made, [](AcDbObject& o) { return edgeLink(o, &KRV_CStructEdge::GetIdPt1); }},
      {"an edge's carrier", made, [](AcDbObject& o) { return edgeLink(o, &KRV_CStructEdge::idPolyline); }},
      {"an edge's constraint", made,
       [](AcDbObject& o) {
         const KRV_CStructEdge* edge = KRV_CStructEdge::cast(&o);
         return edge != nullptr ? edge->getConstrId() : AcDbObjectId();
       }},
      // The DXF record files no inner nodes.
      {"an edge's inner node", made, firstInnerNode, [](AcDbDatabase&) { return AcDbObjectId(); }, true},
      {"an area's edge", area, firstEdge},
      {"an area's external surface", area, [](AcDbObject& o) { return KRV_CStructArea::cast(&o)->idExtSurface(); }},
      {"a hole's edge", hole, firstEdge},
      {"an edge's attached load", loaded(made), firstLoad},
      {"an area's attached load", loaded(area), firstLoad},
      {"a point's attached load", loaded([this](AcDbDatabase&) { return addStructPoint(1); }), firstLoad},
  };
  linkfields::expectEveryField(fields, db, [] { return new AcDbDatabase(true, true); });
}

// An area's or a hole's edge whose link the reading mends to none is left out
// by that reading, as both readers leave out a null edge, and an area's
// record of that edge's properties with it: the others stay matched to their
// edges, and a second trip reads what the first did, telling nothing. The
// edge names the named-object dictionary or, in binary, an erased edge.
TEST_F(EdgeDbTest, AnEdgeMendedToNoneIsLeftOutWithItsPropertiesByThatReading)
{
  using drawingcopies::Format;
  struct Read {
    std::vector<AcDbObjectId> edges;
    std::vector<Adesk::Int32> codes;
    Adesk::Int32 state = -1;
  };
  const auto readOf = [](AcDbDatabase& in, AcDbObjectId holder) {
    Read read;
    AcDbObject* object = nullptr;
    EXPECT_EQ(acdbOpenObject(object, drawingcopies::idIn(in, holder), AcDb::kForRead), Acad::eOk);
    if (object == nullptr) return read;
    AcArray<AcDbObjectId> edges;
    if (auto* area = KRV_CStructArea::cast(object)) {
      area->getEdgeIdArray(edges);
      for (int i = 0; i < area->edgeProps().length(); ++i) read.codes.push_back(area->edgeProps()[i].code);
      read.state = area->edgePropState();
    } else if (auto* hole = KRV_CStructHole::cast(object)) {
      hole->getEdgeIdArray(edges);
    }
    for (int i = 0; i < edges.length(); ++i) read.edges.push_back(edges[i]);
    object->close();
    return read;
  };
  for (const bool isArea : {true, false})
    for (const bool erased : {false, true})
      for (const Format format : drawingcopies::kFormats) {
        if (erased && format == Format::kDxf) continue;
        SCOPED_TRACE(std::string(isArea ? "an area, " : "a hole, ") +
                     (erased ? "an erased edge, " : "the named-object dictionary, ") +
                     drawingcopies::formatName(format));
        AcArray<AcDbObjectId> edges;
        for (int i = 0; i < 3; ++i) edges.append(addStraightEdge());
        AcDbObjectId holder;
        if (isArea) {
          auto* area = new KRV_CStructArea();
          area->setDatabaseDefaults(db);
          area->setEdgeIdArray(edges);
          AcArray<tagDWG_GAR_BOUN> props;
          for (int i = 0; i < 3; ++i) {
            tagDWG_GAR_BOUN record;
            record.code = i + 1;
            props.append(record);
          }
          area->setEdgeProps(props);
          holder = append(area);
        } else {
          auto* hole = new KRV_CStructHole(edges);
          hole->setDatabaseDefaults(db);
          holder = append(hole);
        }
        if (erased) {
          ASSERT_TRUE(linkfields::erase(edges[0]));
        } else {
          const linkfields::Field field{"an edge", {}, firstEdge};
          ASSERT_TRUE(linkfields::relink(field, holder, db->namedObjectsDictionaryId()));
        }
        linkfields::linksTold();
        auto read = linkfields::readBack(*db, format);
        EXPECT_EQ(linkfields::linksTold(), 1);
        const Read first = readOf(*read, holder);
        EXPECT_EQ(first.edges,
                  (std::vector<AcDbObjectId>{drawingcopies::idIn(*read, edges[1]), drawingcopies::idIn(*read, edges[2])}));
        // DXF files no edge properties.
        const bool withProps = isArea && format == Format::kBinary;
        EXPECT_EQ(first.codes, withProps ? (std::vector<Adesk::Int32>{2, 3}) : std::vector<Adesk::Int32>{});
        EXPECT_EQ(first.state, withProps ? 0 : -1);
        auto again = linkfields::readBack(*read, format);
        const Read second = readOf(*again, holder);
        EXPECT_EQ(second.edges, (std::vector<AcDbObjectId>{drawingcopies::idIn(*again, edges[1]),
                                                           drawingcopies::idIn(*again, edges[2])}));
        EXPECT_EQ(second.codes, first.codes);
        EXPECT_EQ(second.state, first.state);
        EXPECT_EQ(shownToUser(), 0);
        EXPECT_EQ(linkfields::linksTold(), 0);
      }
}
