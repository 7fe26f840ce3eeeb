// The links of an axis's record take the class they name: a secondary axis's
// primary axis an axis, a placement the entity placed; an element's
// associativity graphs the object a drawing keeps its graph in; and the
// placement a position on an axis names in a graph's link the entity placed.
#include "CompanionDouble.h"
#include "KRV_VURN_Axis.h"
#include "LinkFieldTable.h"
#include "PlacementSupport.h"
#include "VurnTestSupport.h"

#include "AssocAction_AxisData.h"
#include "KRV_AssocObjectReactor.h"
#include "KRV_VUVTransactionManager.h"
#include "Plugin_AssocGraphMember.h"
#include "bePoint.h"
#include "krv_assoc_global_graph.h"
#include "krv_assoc_link_graph.h"
#include "serarchives.h"

#include "db/dbline.h"

#include <boost/make_shared.hpp>

namespace {

using krv::KRV_VURN_Axis;
using krv::Plugin_AssocGraphMember;

// The first graph the element's graph-member plugin keeps (the first id its
// record files), null for none.
AcDbObjectId firstGraph(AcDbObject& object)
{
  auto* element = dynamic_cast<krv::elem::ElementBase*>(&object);
  const auto* plugin = element != nullptr ? element->getPlugin<Plugin_AssocGraphMember>() : nullptr;
  if (plugin == nullptr) return AcDbObjectId();
  krv::serialization::BinaryOutArchive out;
  EXPECT_TRUE(plugin->save(out));
  return out.softPointers().empty() ? AcDbObjectId() : AcDbObjectId(out.softPointers().front());
}

// The placement of the first position a graph's links hold, null for none.
AcDbObjectId firstPlacement(AcDbObject& object)
{
  AcDbObjectId placement;
  auto* reactor = krv::KRV_AssocObjectReactor::cast(&object);
  if (reactor == nullptr) return placement;
  using Link = krv::AssocGraph::edge_data;
  reactor->refGraph().visit_edges([&](const AcDbObjectId&, const AcDbObjectId&, const Link& link) {
    for (const krv::AssocActionPtr& action : link.actions())
      if (const auto* position = dynamic_cast<const krv::AssocAction_AxisData*>(action.get()))
        if (placement.isNull()) placement = position->getPlacement();
  });
  return placement;
}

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
  // A structural point linked to the drawing's associativity graph.
  const auto member = [this](AcDbDatabase& drawing) {
    AcDbObjectId graph;
    {
      KRV_VUVTransactionManager scope(&drawing);
      graph = krv::getGlobalAssocGraphObjectId(&drawing, krv::kGlobalAssocGraph, AcDb::kForWrite, true);
    }
    auto* point = new krv::be::KRV_BEPoint(AcGePoint3d(1, 2, 0));
    auto plugin = boost::make_shared<Plugin_AssocGraphMember>();
    point->addPlugin(plugin);
    plugin->linkAssocGraph(graph);
    return append(point);
  };
  // A position on an axis, placed by a line, in a link of the drawing's
  // associativity graph between two other lines.
  const auto positioned = [this](AcDbDatabase& drawing) {
    const auto line = [this](double y) { return append(new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(1, y, 0))); };
    const AcDbObjectId from = line(0), to = line(1), placement = line(2);
    std::shared_ptr<krv::AssocAction> action(krv::AssocAction_AxisData::create());
    static_cast<krv::AssocAction_AxisData&>(*action).setData(0.5, placement, AcGeMatrix3d::kIdentity);
    KRV_VUVTransactionManager scope(&drawing);
    const auto graph = krv::openGlobalAssocGraphAndObjectId(&drawing, krv::kGlobalAssocGraph, AcDb::kForWrite, true);
    EXPECT_NE(graph.first, nullptr);
    if (graph.first != nullptr) krv::AssocGraphEditing::add_link_action(*graph.first, from, to, action);
    return graph.second;
  };
  // The axis has no DXF form of its own: its links go with its binary record.
  const auto none = [](AcDbDatabase&) { return AcDbObjectId(); };
  const linkfields::Field fields[] = {
      {"a secondary axis's primary axis", secondary,
       [](AcDbObject& o) { return KRV_VURN_Axis::cast(&o)->getPrimaryAxisId(); }, none, true},
      {"an axis's placement", placed, [](AcDbObject& o) { return KRV_VURN_Axis::cast(&o)->getPlacementByUID("A"); },
       none, true},
      {"an element's associativity graph", member, firstGraph, none, true},
      {"a position's placement", positioned, firstPlacement, none, true},
  };
  linkfields::expectEveryField(fields, db, [] { return new AcDbDatabase(true, true); });
}

}  // namespace
