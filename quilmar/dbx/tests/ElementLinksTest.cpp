// The links of the finite-element records take the class they name, in both
// formats: a line element's, a quad's and a kinematic constraint's nodes, a
// continuous beam's vertex nodes, every load's owner element, an element's
// project database, an element's attached loads and a node's connected
// members (entities). Any other object, an erased one or one the file lacks
// leaves the link null, or the set without it.
#include "BeamTestSupport.h"
#include "LinkFieldTable.h"
#include "QuadTestSupport.h"

#include "KRV_CBeamLoad.h"
#include "KRV_CQuilmarBoundary.h"
#include "KRV_CQuilmarBoundaryLoad.h"
#include "KRV_CQuilmarCableLoad.h"
#include "KRV_CQuilmarKinematicConstraint.h"
#include "KRV_CQuilmarLoad.h"
#include "KRV_CQuilmarNodeLoad.h"
#include "KRV_CQuilmarTrussLoad.h"
#include "KRV_CWzqQuad.h"
#include "KRV_CWzqQuadLoad.h"

#include "db/dbdict.h"

#include <functional>

namespace {

class ElementLinks : public BeamDbTest {
protected:
  static void SetUpTestSuite()
  {
    BeamDbTest::SetUpTestSuite();
    KRV_CWzqQuad::rxInit();
    KRV_CQuilmarBoundary::rxInit();
    KRV_CQuilmarKinematicConstraint::rxInit();
    KRV_CQuilmarLoad::rxInit();
    KRV_CQuilmarNodeLoad::rxInit();
    KRV_CBeamLoad::rxInit();
    KRV_CQuilmarTrussLoad::rxInit();
    KRV_CQuilmarCableLoad::rxInit();
    KRV_CQuilmarBoundaryLoad::rxInit();
    KRV_CWzqQuadLoad::rxInit();
    acrxBuildClassHierarchy();
  }

  // On the system's layer, in model space (the layer made in the drawing).
  AcDbObjectId add(AcDbEntity* entity)
  {
    addSystemLayer();
    entity->setDatabaseDefaults(db);
    entity->setLayer(kLayer);
    return append(entity);
  }

  void addSystemLayer()
  {
    if (linkfields::recordOf(db->layerTableId(), kLayer).isNull()) addLayer(kLayer, false);
  }

  template <class Linear>
  AcDbObjectId addLinear()
  {
    const AcDbObjectId start = addNode(AcGePoint3d(0, 0, 0));
    const AcDbObjectId end = addNode(AcGePoint3d(4, 0, 0));
    const AcDbObjectId id = add(new Linear());
    Opened<KRV_CQuilmarLinear> open(id, AcDb::kForWrite);
    EXPECT_EQ(open->setStartNode(start, true), Acad::eOk);
    EXPECT_EQ(open->setEndNode(end, true), Acad::eOk);
    return id;
  }

  AcDbObjectId addQuad()
  {
    QuadRecord record;
    const AcGePoint3d corners[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    for (int k = 0; k < 4; ++k) record.nodes[k] = addNode(corners[k]);
    auto* quad = new KRV_CWzqQuad();
    EXPECT_EQ(record.load(*quad), Acad::eOk);
    return add(quad);
  }

  AcDbObjectId addConstraint()
  {
    const AcDbObjectId node = addNode(AcGePoint3d(0, 0, 0));
    const AcDbObjectId reference = addNode(AcGePoint3d(0, 0, 3));
    const AcDbObjectId id = add(new KRV_CQuilmarKinematicConstraint());
    Opened<KRV_CQuilmarKinematicConstraint> open(id, AcDb::kForWrite);
    open->setNode(node);
    open->setReferenceNode2(reference);
    return id;
  }

  AcDbObjectId addBoundary()
  {
    const AcDbObjectId id = add(new KRV_CQuilmarBoundary());
    Opened<KRV_CQuilmarBoundary> open(id, AcDb::kForWrite);
    open->appendNode(addNode(AcGePoint3d(0, 0, 0)));
    open->appendNode(addNode(AcGePoint3d(5, 0, 0)));
    return id;
  }

  // A beam of one vertex on a node.
  AcDbObjectId addContinuousBeam()
  {
    addSystemLayer();
    Record record;
    record.vertices.emplace_back(AcDbHardPointerId(addNode(AcGePoint3d(0, 0, 0))), AcGePoint3d(0, 0, 0));
    return addBeam(record);
  }

  // A node linked to a project database of its own, a dictionary of the
  // drawing.
  AcDbObjectId addLinkedNode()
  {
    const AcDbObjectId database = linkfields::addNamedDictionary(*db, L"LINKED_DATABASE");
    const AcDbObjectId id = addNode(AcGePoint3d(2, 2, 0));
    Opened<KRV_CWzqNode> open(id, AcDb::kForWrite);
    open->setNodDatabaseId(database, L"VAVAZ");
    return id;
  }

  // A continuous beam linked to a project database of its own.
  AcDbObjectId addLinkedContinuousBeam()
  {
    const AcDbObjectId database = linkfields::addNamedDictionary(*db, L"LINKED_DATABASE");
    const AcDbObjectId id = addContinuousBeam();
    Opened<Beam> open(id, AcDb::kForWrite);
    open->setNodDatabaseId(database, L"VAVAZ");
    return id;
  }

  AcDbObjectId addLoad(KRV_CQuilmarLoad* load, const AcDbObjectId& owner)
  {
    const AcDbObjectId id = add(load);
    Opened<KRV_CQuilmarLoad> open(id, AcDb::kForWrite);
    EXPECT_EQ(open->setOwnerElement(owner), Acad::eOk);
    return id;
  }

  // The first id of a set `get` gives of the holder, null where it is not a
  // T or the set is empty.
  template <class T, class Set>
  static std::function<AcDbObjectId(AcDbObject&)> firstOf(Set (T::*get)() const)
  {
    return [get](AcDbObject& o) {
      const T* holder = T::cast(&o);
      if (holder == nullptr) return AcDbObjectId();
      const Set ids = (holder->*get)();
      return ids.empty() ? AcDbObjectId() : *ids.begin();
    };
  }

  // The id `get` gives of the holder, null where it is not a T.
  template <class T>
  static std::function<AcDbObjectId(AcDbObject&)> of(AcDbObjectId (T::*get)() const)
  {
    return [get](AcDbObject& o) {
      const T* holder = T::cast(&o);
      return holder ? (holder->*get)() : AcDbObjectId();
    };
  }
};

TEST_F(ElementLinks, EveryLinkOfAnElementOrLoadTakesTheClassItNamesInBothFormats)
{
  using linkfields::Field;
  const auto beam = [this](AcDbDatabase&) { return addLinear<KRV_CBeam>(); };
  const auto quad = [this](AcDbDatabase&) { return addQuad(); };
  const auto constraint = [this](AcDbDatabase&) { return addConstraint(); };
  const auto quadCorner = [](int k) {
    return [k](AcDbObject& o) {
      const KRV_CWzqQuad* q = KRV_CWzqQuad::cast(&o);
      return q ? q->getNodeIdAt(k) : AcDbObjectId();
    };
  };
  const auto load = [this](std::function<KRV_CQuilmarLoad*()> make, std::function<AcDbObjectId()> owner) {
    return [this, make, owner](AcDbDatabase&) { return addLoad(make(), owner()); };
  };
  const auto owner = of<KRV_CQuilmarLoad>(&KRV_CQuilmarLoad::getOwnerElementId);
  // The element a load is put on, holding it among its attached loads.
  const auto loaded = [this](std::function<KRV_CQuilmarLoad*()> make, std::function<AcDbObjectId()> element) {
    return [this, make, element](AcDbDatabase&) {
      const AcDbObjectId id = element();
      addLoad(make(), id);
      return id;
    };
  };
  const auto attached = [](AcDbObject& o) {
    const auto* element = dynamic_cast<const KRV_CWzqElementWithLoads*>(&o);
    return element && !element->getElementLoadsRef().empty() ? *element->getElementLoadsRef().begin()
                                                             : AcDbObjectId();
  };
  const Field fields[] = {
      {"a beam's start node", beam, of<KRV_CQuilmarLinear>(&KRV_CQuilmarLinear::getStartNodeId)},
      {"a beam's end node", beam, of<KRV_CQuilmarLinear>(&KRV_CQuilmarLinear::getEndNodeId)},
      {"a truss's start node", [this](AcDbDatabase&) { return addLinear<KRV_CQuilmarTruss>(); },
       of<KRV_CQuilmarLinear>(&KRV_CQuilmarLinear::getStartNodeId)},
      {"a quad's first corner", quad, quadCorner(0)},
      {"a quad's last corner", quad, quadCorner(3)},
      {"a constraint's node", constraint,
       of<KRV_CQuilmarKinematicConstraint>(&KRV_CQuilmarKinematicConstraint::getNode)},
      {"a constraint's reference node", constraint,
       of<KRV_CQuilmarKinematicConstraint>(&KRV_CQuilmarKinematicConstraint::getReferenceNode2)},
      {"a continuous beam's vertex node", [this](AcDbDatabase&) { return addContinuousBeam(); },
       [](AcDbObject& o) {
         const Beam* b = Beam::cast(&o);
         return b && !b->vertices().empty() ? AcDbObjectId(b->vertices().front().id) : AcDbObjectId();
       },
       [](AcDbDatabase&) { return AcDbObjectId(); }, true},
      // Filed in the binary record only; the named-object dictionary is a
      // dictionary too.
      {"a node's project database", [this](AcDbDatabase&) { return addLinkedNode(); },
       [](AcDbObject& o) {
         const KRV_CWzqNode* node = KRV_CWzqNode::cast(&o);
         return node ? node->getNodDatabaseId() : AcDbObjectId();
       },
       [](AcDbDatabase&) { return AcDbObjectId(); }, true, true},
      {"a continuous beam's project database", [this](AcDbDatabase&) { return addLinkedContinuousBeam(); },
       [](AcDbObject& o) {
         const Beam* beam = Beam::cast(&o);
         return beam ? beam->getNodDatabaseId() : AcDbObjectId();
       },
       [](AcDbDatabase&) { return AcDbObjectId(); }, true, true},
      {"a node load's node", load([] { return new KRV_CQuilmarNodeLoad(); }, [this] { return addNode({1, 1, 0}); }),
       owner},
      {"a beam load's beam", load([] { return new KRV_CBeamLoad(); }, [this] { return addLinear<KRV_CBeam>(); }),
       owner},
      {"a truss load's truss",
       load([] { return new KRV_CQuilmarTrussLoad(); }, [this] { return addLinear<KRV_CQuilmarTruss>(); }), owner},
      {"a cable load's cable",
       load([] { return new KRV_CQuilmarCableLoad(); }, [this] { return addLinear<KRV_CQuilmarCable>(); }), owner},
      {"a boundary load's boundary",
       load([] { return new KRV_CQuilmarBoundaryLoad(); }, [this] { return addBoundary(); }), owner},
      {"a quad load's quad", load([] { return new KRV_CWzqQuadLoad(); }, [this] { return addQuad(); }), owner},
      {"a beam's attached load", loaded([] { return new KRV_CBeamLoad(); }, [this] { return addLinear<KRV_CBeam>(); }),
       attached},
      {"a quad's attached load", loaded([] { return new KRV_CWzqQuadLoad(); }, [this] { return addQuad(); }),
       attached},
      {"a boundary's attached load",
       loaded([] { return new KRV_CQuilmarBoundaryLoad(); }, [this] { return addBoundary(); }), attached},
      // A node's record files its loads and members in the binary record
      // only.
      {"a node's attached load",
       loaded([] { return new KRV_CQuilmarNodeLoad(); }, [this] { return addNode({1, 1, 0}); }), attached,
       [](AcDbDatabase&) { return AcDbObjectId(); }, true},
      {"a node's connected member",
       [this](AcDbDatabase&) {
         const AcDbObjectId beam = addLinear<KRV_CBeam>();
         return Opened<KRV_CQuilmarLinear>(beam, AcDb::kForRead)->getStartNodeId();
       },
       firstOf<KRV_CWzqNode>(&KRV_CWzqNode::getConMembersCopy), [](AcDbDatabase&) { return AcDbObjectId(); }, true},
  };
  linkfields::expectEveryField(fields, db, newSystemDrawing);
}

}  // namespace
