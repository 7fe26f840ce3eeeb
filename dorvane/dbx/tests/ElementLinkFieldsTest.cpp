// The links of the structural elements' binary records take the class they
// name: an area's external surface an entity, a point's reference axis an
// axis, a line's reference element (an axis or an area) an entity, and the
// variable of a reference to an external surface (an action of the drawing's
// associativity graph) a host variable.
#include "CurveTestSupport.h"
#include "LinkFieldTable.h"
#include "beArea.h"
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
  void SetUp() override
  {
    BaseDbTest::SetUp();
    krv::geom::KRV_GeomAxis::set_subErase([](krv::geom::KRV_GeomAxis&, bool) {});
  }
  void TearDown() override
  {
    krv::geom::KRV_GeomAxis::set_subErase({});
    BaseDbTest::TearDown();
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
  };
  linkfields::expectEveryField(fields, db, [] { return new AcDbDatabase(true, true); });
}

}  // namespace
