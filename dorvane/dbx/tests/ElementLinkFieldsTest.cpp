// The links of the structural elements' binary records take the class they
// name: an area's external surface an entity, a point's reference axis an
// axis, a line's reference element (an axis or an area) an entity, and the
// variable of a reference to an external surface (an action of the drawing's
// associativity graph) a host variable; among the plugins an element's loads
// and the link elements a point lists an entity each, an area's edge curves
// a structural curve each, a constraint record's element an entity.
#include "CurveTestSupport.h"
#include "LinkFieldTable.h"
#include "beArea.h"
#include "beAreaEdges.h"
#include "beConstraintData.h"
#include "beElementLoads.h"
#include "bePluginLinkElement.h"
#include "beCurve.h"
#include "bePoint.h"
#include "geomAxis.h"
#include "KRV_AssocObjectReactor.h"
#include "krv_assoc_global_graph.h"
#include "krv_assoc_link_graph.h"
#include "refToExternalSurface.h"
#include "KRV_VUVTransactionManager.h"

#include "db/dbassoc.h"
#include "db/dbline.h"
#include "db/dbsimple.h"

#include <gtest/gtest.h>

namespace {

using krv::be::KRV_BEArea;
using krv::be::KRV_BECurve;
using krv::be::KRV_BEPoint;
using krv::AssocAction_RefToExternalSurface;
using krv::be::BEPlugin_ElementLinkSource;
using krv::be::BEPlugin_ElementLoads2;
using krv::be::BEPlugin_ElementToElementLink;
using krv::be::deprecated::BEPlugin_ConstraintData;

// The first id of the set a plugin P of the element holds, null for none.
template <class P>
AcDbObjectId firstConnected(AcDbObject& object)
{
  auto* element = dynamic_cast<krv::elem::ElementBase*>(&object);
  const P* plugin = element != nullptr ? element->getPlugin<P>() : nullptr;
  return plugin != nullptr && plugin->begin() != plugin->end() ? *plugin->begin() : AcDbObjectId();
}

// The variable of the first reference to an external surface the graph of
// the object (the drawing's graph reactor) holds, null for none.
AcDbObjectId surfaceVariableOf(AcDbObject& object)
{
  AcDbObjectId variable;
  auto* reactor = krv::KRV_AssocObjectReactor::cast(&object);
  if (reactor == nullptr) return variable;
  using Link = krv::AssocGraph::edge_data;
  reactor->refGraph().visit_edges([&](const AcDbObjectId&, const AcDbObjectId&, const Link& link) {
    for (const krv::AssocActionPtr& action : link.actions())
      if (const auto* reference = dynamic_cast<const AssocAction_RefToExternalSurface*>(action.get()))
        if (variable.isNull()) variable = reference->assocVarId();
  });
  return variable;
}

class ElementLinkFieldsTest : public BaseDbTest {
protected:
  static void SetUpTestSuite()
  {
    curvetest::startModule();
    krv::geom::KRV_GeomAxis::rxInit();
    acrxBuildClassHierarchy();
  }
  // An axis is erased only where a companion module lets it.
  // An axis and a structural line are erased only where a companion module
  // lets them.
  void SetUp() override
  {
    BaseDbTest::SetUp();
    krv::geom::KRV_GeomAxis::set_subErase([](krv::geom::KRV_GeomAxis&, bool) {});
    KRV_BECurve::setProtExt(&erasableLines);
  }
  void TearDown() override
  {
    KRV_BECurve::setProtExt(nullptr);
    krv::geom::KRV_GeomAxis::set_subErase({});
    BaseDbTest::TearDown();
  }
  CompanionLines erasableLines;

  // A structural line from (0,0,0) to (10,0,0).
  AcDbObjectId addLine()
  {
    auto* line = new KRV_BECurve;
    line->appendSegment(curvetest::lineSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), 0);
    return append(line);
  }
  // A link line from source to target, its references registered at both.
  AcDbObjectId addLink(AcDbObjectId source, AcDbObjectId target)
  {
    const AcDbObjectId link = addLine();
    withPlugin<BEPlugin_ElementToElementLink>(link, [&](BEPlugin_ElementToElementLink& plugin) {
      plugin.setSourceReference(source);
      plugin.setTargetReference(target);
    });
    return link;
  }

  // The element with a plugin P added, given to fn while the element is
  // open for write.
  template <class P, class Fn>
  void withPlugin(AcDbObjectId id, Fn fn)
  {
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
    auto& element = dynamic_cast<krv::elem::ElementBase&>(*entity);
    if (element.getPlugin<P>() == nullptr) element.addPlugin(new P);
    fn(*element.getPlugin<P>());
    entity->close();
  }

  AcDbObjectId append(AcDbEntity* entity)
  {
    entity->setDatabaseDefaults(db);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    space->close();
    entity->close();
    return id;
  }
  AcDbObjectId addAxis()
  {
    auto axis = krv::geom::KRV_GeomAxis::create();
    axis->setGeomPoints({{AcGePoint3d(0, 0, 0)}, {AcGePoint3d(20, 0, 0)}});
    axis->common().setData("A", 0.0, 20.0, 20.0, AcGeVector3d::kZAxis, 0);
    return append(axis.release());
  }
};

TEST_F(ElementLinkFieldsTest, EveryLinkOfAStructuralElementTakesTheClassItNames)
{
  const auto area = [this](AcDbDatabase&) {
    const AcDbObjectId surface = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    auto* made = new KRV_BEArea;
    made->setExternalGeometry(surface);
    return append(made);
  };
  const auto point = [this](AcDbDatabase&) {
    const AcDbObjectId axis = addAxis();
    auto* made = new KRV_BEPoint;
    made->setReferenceMode(KRV_BEPoint::REF_AXIS);
    made->setRefAxis(axis);
    return append(made);
  };
  const auto line = [this](AcDbDatabase&) {
    const AcDbObjectId axis = addAxis();
    auto* made = new KRV_BECurve;
    made->setReferenceMode(KRV_BECurve::REF_AXIS);
    made->setRefElement(axis);
    return append(made);
  };
  const auto reference = [this](AcDbDatabase& drawing) {
    const AcDbObjectId surface =
        append(new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0)));
    const AcDbObjectId dependent = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    std::shared_ptr<krv::AssocAction> action(AssocAction_RefToExternalSurface::create());
    static_cast<AssocAction_RefToExternalSurface&>(*action).setAssocVarId(
        krv::assoc::arx::makeReferenceViaAcDbVariable(surface, AcDbSubentId(AcDb::kFaceSubentType, 1)));
    KRV_VUVTransactionManager scope(&drawing);
    const auto graph = krv::openGlobalAssocGraphAndObjectId(&drawing, krv::kGlobalAssocGraph, AcDb::kForWrite, true);
    EXPECT_NE(graph.first, nullptr);
    if (graph.first != nullptr) krv::AssocGraphEditing::add_link_action(*graph.first, surface, dependent, action);
    return graph.second;
  };
  // An area carrying a line among its loads.
  const auto loadedArea = [this](AcDbDatabase&) {
    const AcDbObjectId load = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)));
    const AcDbObjectId id = append(new KRV_BEArea);
    withPlugin<BEPlugin_ElementLoads2>(id, [&](BEPlugin_ElementLoads2& loads) { loads.add(load); });
    return id;
  };
  // An area whose edge properties name a structural curve.
  const auto edgedArea = [this](AcDbDatabase&) {
    const AcDbObjectId curve = addLine();
    const AcDbObjectId id = append(new KRV_BEArea);
    withPlugin<krv::be::BEPlugin_AreaEdgeProperties>(id, [&](krv::be::BEPlugin_AreaEdgeProperties& edges) {
      edges.add(curve);
    });
    return id;
  };
  // A point that a link line refers to, listing the line at its link source.
  const auto linkedPoint = [this](AcDbDatabase&) {
    const AcDbObjectId source = append(new KRV_BEPoint(AcGePoint3d(0, 0, 0)));
    addLink(source, append(new KRV_BEPoint(AcGePoint3d(10, 0, 0))));
    return source;
  };
  // A point whose constraint record names a structural line.
  const auto constrainedPoint = [this](AcDbDatabase&) {
    const AcDbObjectId other = addLine();
    const AcDbObjectId id = append(new KRV_BEPoint(AcGePoint3d(0, 0, 0)));
    withPlugin<BEPlugin_ConstraintData>(id, [&](BEPlugin_ConstraintData& data) {
      krv::be::ConstraintInfo info;
      info.group = 1;
      info.elemType = krv::SE::CRET_SLN;
      info.elemId = other;
      data.add(info);
    });
    return id;
  };
  const auto constrainedElement = [](AcDbObject& o) {
    auto* element = dynamic_cast<krv::elem::ElementBase*>(&o);
    const BEPlugin_ConstraintData* data = element != nullptr ? element->getPlugin<BEPlugin_ConstraintData>() : nullptr;
    return data != nullptr && data->size() > 0 ? data->at(0).elemId : AcDbObjectId();
  };
  // The elements' DXF form files none of these links, nor the graph's.
  const auto none = [](AcDbDatabase&) { return AcDbObjectId(); };
  const linkfields::Field fields[] = {
      {"an area's external surface", area, [](AcDbObject& o) { return KRV_BEArea::cast(&o)->getExternalGeometry(); },
       none, true},
      {"a point's reference axis", point, [](AcDbObject& o) { return KRV_BEPoint::cast(&o)->getRefElement(); }, none,
       true},
      {"a line's reference element", line, [](AcDbObject& o) { return KRV_BECurve::cast(&o)->getRefElement(); }, none,
       true},
      {"a surface reference's variable", reference, surfaceVariableOf, none, true},
      {"an area's load", loadedArea, firstConnected<BEPlugin_ElementLoads2>, none, true},
      {"an area's edge curve", edgedArea, firstConnected<krv::be::BEPlugin_AreaEdgeProperties>, none, true},
      {"a point's link element", linkedPoint, firstConnected<BEPlugin_ElementLinkSource>, none, true},
      {"a constraint record's element", constrainedPoint, constrainedElement, none, true},
  };
  linkfields::expectEveryField(fields, db, [] { return new AcDbDatabase(true, true); });
}

}  // namespace

namespace {

// A link element's references are kept twice, in its connected set and in
// its members: a reference naming the named-object dictionary leaves both
// once the drawing is read, two links told in the reading's line, and the
// copies tell nothing.
TEST_F(ElementLinkFieldsTest, ALinkElementsReferenceNamingNoElementLeavesTheSetAndTheMember)
{
  const AcDbObjectId source = append(new KRV_BEPoint(AcGePoint3d(0, 0, 0)));
  const AcDbObjectId target = append(new KRV_BEPoint(AcGePoint3d(10, 0, 0)));
  const AcDbObjectId link = addLink(source, target);
  const auto references = [](AcDbObjectId id) {
    std::pair<AcDbObjectId, AcDbObjectId> both;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return both;
    if (const auto* plugin = dynamic_cast<krv::elem::ElementBase&>(*object).getPlugin<BEPlugin_ElementToElementLink>())
      both = {plugin->getSourceReference(), plugin->getTargetReference()};
    object->close();
    return both;
  };
  const linkfields::Field field{"a link element's source reference", {},
                                [](AcDbObject& o) {
                                  auto* element = dynamic_cast<krv::elem::ElementBase*>(&o);
                                  const auto* plugin =
                                      element ? element->getPlugin<BEPlugin_ElementToElementLink>() : nullptr;
                                  return plugin ? plugin->getSourceReference() : AcDbObjectId();
                                }};
  ASSERT_TRUE(linkfields::relink(field, link, db->namedObjectsDictionaryId()));
  linkfields::linksTold();
  auto read = linkfields::readBack(*db, drawingcopies::Format::kBinary);
  EXPECT_NE(plat::messageSink().commandLineText().find(L"Reading: 2 links name"), std::wstring::npos);
  EXPECT_EQ(linkfields::linksTold(), 1);
  const AcDbObjectId readLink = drawingcopies::idIn(*read, link);
  EXPECT_EQ(references(readLink), std::make_pair(AcDbObjectId(), drawingcopies::idIn(*read, target)));
  auto copy = linkfields::readBack(*read, drawingcopies::Format::kBinary);
  EXPECT_EQ(linkfields::linksTold(), 0);
  EXPECT_EQ(references(drawingcopies::idIn(*copy, link)), std::make_pair(AcDbObjectId(), drawingcopies::idIn(*copy, target)));
}

}  // namespace
