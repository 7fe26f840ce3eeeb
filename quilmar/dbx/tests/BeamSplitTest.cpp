// Editing a continuous beam: splitting at nodes, the fixed subdivision
// parameters, the reference geometry, copying, transforming, layers, node
// replacement and erasing.
#include "BeamEditTestSupport.h"

#include "DrawingFileTestSupport.h"
#include "ElementBaseTestSupport.h"

#include "ge/gemat3d.h"

#include <functional>
#include <string>

namespace {

class BeamEdit : public BeamEditDbTest {
protected:
  // Asks the node, not the beam, whether they are connected: the node lists its member beams. A
  // node that cannot be opened also gives false.
  bool registered(const AcDbObjectId& node, const AcDbObjectId& beam)
  {
    Opened<KRV_CWzqNode> n(node, AcDb::kForRead);
    return n && n->getConMembersCopy().count(beam) > 0;
  }
};

// cutBeam(10, 2) gives vertices at 0, 5 and 10. A split at an existing vertex, beyond the line's
// end or without a node leaves these three. Entries may mix both modes: the relative 0.1 is 1 on
// this line.
TEST_F(BeamEdit, SplitAtPositionsWithoutVertex)
{
  struct Case {
    const char* name;
    std::vector<std::pair<P, bool>> entries;  // parameter, with a node
    std::vector<double> x;                    // vertices afterwards
  };
  const std::vector<Case> cases = {
      {"middle vertex", {{P(P::M_RELATIVE, 0.5), true}}, {0, 5, 10}},
      {"start", {{P(P::M_ABSOLUTE, 0), true}}, {0, 5, 10}},
      {"end", {{P(P::M_ABSOLUTE, 10), true}}, {0, 5, 10}},
      {"beyond relative", {{P(P::M_RELATIVE, 1.5), true}}, {0, 5, 10}},
      {"beyond absolute", {{P(P::M_ABSOLUTE, 11), true}}, {0, 5, 10}},
      {"no node", {{P(P::M_ABSOLUTE, 2), false}}, {0, 5, 10}},
      {"two in one segment", {{P(P::M_ABSOLUTE, 3), true}, {P(P::M_RELATIVE, 0.1), true}}, {0, 1, 3, 5, 10}},
      {"one in each", {{P(P::M_ABSOLUTE, 7), true}, {P(P::M_ABSOLUTE, 2), true}}, {0, 2, 5, 7, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId id = cutBeam(10, 2);
    Beam::SplitRequest request;
    std::vector<AcDbObjectId> nodes;
    for (const auto& e : c.entries) {
      // The node is placed at the raw parameter value, so for the relative 0.1 it stands at x =
      // 0.1 while the vertex is expected at 1: the parameter, not the node, decides where the beam
      // is cut.
      const AcDbObjectId node = e.second ? addNode(AcGePoint3d(e.first.s, 0, 0)) : AcDbObjectId();
      nodes.push_back(node);
      request.insert({e.first, node});
    }
    {
      Opened<Beam> beam(id, AcDb::kForWrite);
      beam->splitAt(request);
      EXPECT_EQ(vertexX(*beam), c.x);
      expectChained(*beam);
      // Vertices made by a split carry the node's id and the auto-split flag; those of the equal
      // division have neither.
      for (const V& v : beam->vertices())
        EXPECT_EQ(v.flags, v.id.isNull() ? 0u : static_cast<Adesk::UInt32>(V::VF_AUTO_SPLIT)) << v.point.x;
    }
    // More than the original three vertices means that the request took effect, and just then must
    // each node list the beam.
    const bool splits = c.x.size() > 3;
    for (const AcDbObjectId& node : nodes) {
      if (!node.isNull()) {
        EXPECT_EQ(registered(node, id), splits);
      }
    }
  }
}

// After a change of the element type and before the next rebuild, the
// pieces of a split are of the new type and the segment left whole keeps
// its class; the saved drawing files them all as segments of the new type,
// which it reads back.
TEST_F(BeamEdit, TypeChangedThenSplitSavesAndReadsBack)
{
  const AcDbObjectId id = cutBeam(10, 2);
  const AcDbObjectId node = addNode(AcGePoint3d(2, 0, 0));
  {
    Opened<Beam> beam(id, AcDb::kForWrite);
    beam->setElementType(Beam::ET_TRUSS);
    beam->splitAt({{P(P::M_ABSOLUTE, 2), node}});
    ASSERT_EQ(beam->segments().size(), 3u);
    std::vector<AcRxClass*> classes;
    for (const auto& s : beam->segments()) classes.push_back(s->isA());
    // The cut at 2 falls in the segment from 0 to 5, so its two pieces come first as trusses, and
    // the segment from 5 to 10 is still a KRV_CBeam.
    EXPECT_EQ(classes, (std::vector<AcRxClass*>{KRV_CQuilmarTruss::desc(), KRV_CQuilmarTruss::desc(), KRV_CBeam::desc()}));
  }
  TempFolder dir;
  const std::wstring dwg = dir.file("beam.dwg");
  ASSERT_EQ(db->saveAs(dwg.c_str()), Acad::eOk);
  // The database is made without default content, as readDwgFile fills it from the file.
  AcDbDatabase read(false);
  ASSERT_EQ(read.readDwgFile(dwg.c_str()), Acad::eOk);
  int beams = 0;
  for (const AcDbObjectId& entity : modelSpaceEntities(read)) {
    Opened<AcDbEntity> e(entity, AcDb::kForRead);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->isAProxy());
    const Beam* beam = Beam::cast(&*e);
    if (!beam) continue;
    ++beams;
    EXPECT_EQ(vertexX(*beam), (std::vector<double>{0, 2, 5, 10}));
    EXPECT_EQ(beam->getElementType(), Beam::ET_TRUSS);
    ASSERT_EQ(beam->segments().size(), 3u);
    for (const auto& s : beam->segments()) EXPECT_EQ(s->isA(), KRV_CQuilmarTruss::desc());
  }
  EXPECT_EQ(beams, 1);
}

TEST_F(BeamEdit, SplitChangesNothingWhileUndoRuns)
{
  const AcDbObjectId id = cutBeam(10, 2);
  const AcDbObjectId node = addNode(AcGePoint3d(2, 0, 0));
  Opened<Beam> beam(id, AcDb::kForWrite);
  {
    // The guard's scope ends before the vertices are checked, so the split alone runs under undo;
    // it raises one assertion and cuts nothing.
    UndoRunning undo;
    beam->splitAt({{P(P::M_ABSOLUTE, 2), node}});
  }
  EXPECT_EQ(vertexX(*beam), (std::vector<double>{0, 5, 10}));
  EXPECT_EQ(raised(L"!KRV_VUVTransactionManager::getUndoRedoActive()"), 1);
}

TEST_F(BeamEdit, FixedSubdivisionParametersInRangeAndMatchedWithinTolerance)
{
  const AcDbObjectId id = cutBeam(10, 2);
  Opened<Beam> beam(id, AcDb::kForWrite);
  beam->insertFixedSubdivisionParameter(P(P::M_RELATIVE, 1.0), false);
  beam->insertFixedSubdivisionParameter(P(P::M_ABSOLUTE, 10.0), false);
  // Relative parameters run from 0 to 1 inclusive: the 1.0 above passes, this 1.5 raises the
  // assertion.
  beam->insertFixedSubdivisionParameter(P(P::M_RELATIVE, 1.5), false);
  EXPECT_EQ(raised(L"poc.s >= 0. && poc.s <= 1."), 1);
  beam->insertFixedSubdivisionParameter(P(P::M_ABSOLUTE, 0.25), false);
  beam->insertFixedSubdivisionParameter(P(P::M_RELATIVE, 0.25), false);
  beam->insertFixedSubdivisionParameter(P(P::M_RELATIVE, 0.3), false);
  ASSERT_EQ(beam->getFixedSubdivisionParameters().size(), 4u);
  EXPECT_EQ(beam->getFixedSubdivisionParameters().begin()->mode, P::M_ABSOLUTE);

  // 0.302 is 0.002 away from the stored 0.3 and finds nothing, while 0.3001, just 0.0001 away,
  // removes it.
  EXPECT_FALSE(beam->removeFixedSubdivisionParameter(P(P::M_RELATIVE, 0.302), false));
  EXPECT_TRUE(beam->removeFixedSubdivisionParameter(P(P::M_RELATIVE, 0.3001), false));
  // A relative 0.0255 is 0.255 along the line of 10: the absolute 0.25.
  EXPECT_TRUE(beam->removeFixedSubdivisionParameter(P(P::M_RELATIVE, 0.0255), false));
  ASSERT_EQ(beam->getFixedSubdivisionParameters().size(), 2u);

  // Once the system is not editable, removal returns false and the set keeps its size.
  setEditable(*beam, false);
  EXPECT_FALSE(beam->removeFixedSubdivisionParameter(P(P::M_ABSOLUTE, 10.0), false));
  EXPECT_EQ(beam->getFixedSubdivisionParameters().size(), 2u);
}

TEST_F(BeamEdit, FixedSubdivisionPointRebuildsTheSegments)
{
  const AcDbObjectId id = cutBeam(10, 2);
  Opened<Beam> beam(id, AcDb::kForWrite);
  EXPECT_TRUE(beam->insertFixedSubdivisionParameter(AcGePoint3d(3, 0, 0), false));
  EXPECT_EQ(vertexX(*beam), (std::vector<double>{0, 3, 5, 10}));
  EXPECT_EQ(beam->vertices()[1].flags, static_cast<Adesk::UInt32>(V::VF_MANUAL_SUBDIVISION));
  // The point need not be exact: 3.05 is 0.05 from the stored 3 and still removes it, after which
  // 5 alone is left between the ends.
  EXPECT_TRUE(beam->removeFixedSubdivisionParameter(AcGePoint3d(3.05, 0, 0), false));
  EXPECT_EQ(vertexX(*beam), (std::vector<double>{0, 5, 10}));
  // One unit beside the line is too far off; the point is refused, not projected onto the line.
  EXPECT_FALSE(beam->insertFixedSubdivisionParameter(AcGePoint3d(3, 1, 0), false));
}

// Every fixed subdivision operation but setting and clearing the set is
// reported once without reference geometry, and changes nothing.
TEST_F(BeamEdit, FixedSubdivisionsWithoutReferenceGeometryAreReported)
{
  const AcDbObjectId id = cutBeam(10, 2);
  Opened<Beam> beam(id, AcDb::kForWrite);
  // This parameter and its vertex at 3 are what the four cases below must leave in place.
  beam->insertFixedSubdivisionParameter(P(P::M_ABSOLUTE, 3.0), true);
  beam->clearReferenceGeometry();
  // The parameter insert is called for its effect alone, so its lambda answers false by itself to
  // fit the shared check; the assertion count and the unchanged beam are what test that case.
  const struct {
    const char* name;
    std::function<bool()> run;
  } cases[] = {
      {"insert a parameter", [&] { beam->insertFixedSubdivisionParameter(P(P::M_RELATIVE, 0.5), true); return false; }},
      {"insert a point", [&] { return beam->insertFixedSubdivisionParameter(AcGePoint3d(5, 0, 0), false); }},
      {"remove a parameter", [&] { return beam->removeFixedSubdivisionParameter(P(P::M_ABSOLUTE, 3.0), true); }},
      {"remove a point", [&] { return beam->removeFixedSubdivisionParameter(AcGePoint3d(3, 0, 0), false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Assertions add up across calls, so the list is emptied to count one per case.
    AssertionRecorder::raised().clear();
    EXPECT_FALSE(c.run());
    EXPECT_EQ(raised(L"m_refGeometry != 0"), 1);
    EXPECT_EQ(beam->getFixedSubdivisionParameters().size(), 1u);
    EXPECT_EQ(vertexX(*beam), (std::vector<double>{0, 3, 5, 10}));
  }
}

TEST_F(BeamEdit, ReferenceGeometryKeptUnlessEveryCurveAttaches)
{
  const AcDbObjectId id = cutBeam(10, 2);
  Opened<Beam> beam(id, AcDb::kForWrite);
  const AcGePoint3d a(0, 0, 0), b(4, 0, 0), c(8, 0, 0), d(12, 0, 0);
  // The three lines would join as a-b, b-c, c-d, but the order given is a-b, c-d, b-c: c-d has no
  // end at b, where the chain then stops, so the whole set is refused.
  Curves curves = lines({a, b});
  curves.push_back(lines({c, d}).front());
  curves.push_back(lines({b, c}).front());
  EXPECT_FALSE(beam->setReferenceGeometry(curves));
  EXPECT_FALSE(beam->setReferenceGeometry(Curves()));
  EXPECT_EQ(raised(L"!curves.empty()"), 1);
  // Both refusals leave the old line of 10 in place, so a new geometry may replace it only once it
  // is complete.
  ASSERT_TRUE(beam->hasReferenceGeometry());
  EXPECT_DOUBLE_EQ(beam->getReferenceGeometry()->length(), 10.0);

  // In turn every curve attaches at the free end, the first inverted.
  curves = lines({b, a});
  curves.push_back(lines({b, c}).front());
  EXPECT_TRUE(beam->setReferenceGeometry(curves));
  // 4 + 4 = 8 is the new length, though the vertices stay at 0, 5 and 10: setting the geometry
  // does not cut the beam anew.
  EXPECT_DOUBLE_EQ(beam->getReferenceGeometry()->length(), 8.0);
  EXPECT_EQ(vertexX(*beam), (std::vector<double>{0, 5, 10}));

  beam->clearReferenceGeometry();
  EXPECT_FALSE(beam->hasReferenceGeometry());
}

TEST_F(BeamEdit, CopyPropertiesFromAnotherBeam)
{
  // Three equal parts of 9 cut at 3 and 6, and the fixed 4.0 adds one: 0, 3, 4, 6, 9 make 4
  // segments and 5 vertices.
  const AcDbObjectId source = cutBeam(9, 3, {4.0});
  const AcDbObjectId node = addNode(AcGePoint3d(1, 1, 0));
  // The copy never joins a database, so the test owns it and deletes it at the end.
  auto* copy = new Beam();
  {
    Opened<Beam> other(source, AcDb::kForRead);
    EXPECT_EQ(copy->copyPropertiesFrom(*other, 0), Acad::eOk);
    EXPECT_EQ(copy->segments().size(), 4u);
    EXPECT_EQ(vertexX(*copy), vertexX(*other));
    EXPECT_EQ(copy->getFixedSubdivisionParameters().size(), 1u);
    EXPECT_EQ(copy->getSegmentatorType(), Beam::ST_EQUAL_DISTRIBUTION);
    // Segmentator and reference curve must be objects of the copy's own; if shared, a change made
    // through one beam would reach the other.
    EXPECT_NE(copy->getSegmentator(), other->getSegmentator());
    ASSERT_TRUE(copy->hasReferenceGeometry());
    EXPECT_NE(copy->getReferenceGeometry(), other->getReferenceGeometry());
    EXPECT_DOUBLE_EQ(copy->getReferenceGeometry()->length(), 9.0);
    // Copied twice, the chain is the other's once.
    EXPECT_EQ(copy->copyPropertiesFrom(*other, 0), Acad::eOk);
    EXPECT_EQ(copy->segments().size(), 4u);
    EXPECT_EQ(copy->vertices().size(), 5u);
  }
  {
    Opened<KRV_CWzqNode> other(node, AcDb::kForRead);
    EXPECT_EQ(copy->copyPropertiesFrom(*other, 0), Acad::eInvalidInput);
  }
  delete copy;
}

TEST_F(BeamEdit, TransformMovesEverythingOnlyInAnEditableSystem)
{
  const AcDbObjectId id = cutBeam(10, 2);
  // The list of moved elements is shared by the class, so entries from elsewhere are dropped
  // first.
  KRV_CQuilmarBase::clearMovedElements();
  Opened<Beam> beam(id, AcDb::kForWrite);
  const AcGeMatrix3d shift = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 0));
  setEditable(*beam, false);
  // The status is eOk although nothing moves; the old vertices and the empty list show it.
  EXPECT_EQ(beam->transformBy(shift), Acad::eOk);
  EXPECT_EQ(vertexX(*beam), (std::vector<double>{0, 5, 10}));
  EXPECT_TRUE(KRV_CQuilmarBase::getMovedElementsCopy().empty());

  setEditable(*beam, true);
  EXPECT_EQ(beam->transformBy(shift), Acad::eOk);
  EXPECT_EQ(vertexX(*beam), (std::vector<double>{1, 6, 11}));
  for (const V& v : beam->vertices()) EXPECT_DOUBLE_EQ(v.point.y, 2.0);
  expectChained(*beam);
  EXPECT_TRUE(beam->getReferenceGeometry()->startPoint().isEqualTo(AcGePoint3d(1, 2, 0)));
  EXPECT_EQ(KRV_CQuilmarBase::getMovedElementsCopy(), std::list<AcDbObjectId>{id});
}

TEST_F(BeamEdit, LayerReachesEverySegment)
{
  addLayer(L"SECOND", false);
  const AcDbObjectId id = cutBeam(10, 3);
  Opened<Beam> beam(id, AcDb::kForWrite);
  EXPECT_EQ(beam->setLayer(L"SECOND"), Acad::eOk);
  EXPECT_EQ(std::wstring(krv::KRV_CSaveLayer(beam->layer()).c_str()), L"SECOND");
  for (const auto& seg : beam->segments()) EXPECT_EQ(seg->layerId(), beam->layerId());
  // A layer name that fails must not leave the beam and its segments on different layers.
  EXPECT_EQ(beam->setLayer(L"MISSING"), Acad::eKeyNotFound);
  for (const auto& seg : beam->segments()) EXPECT_EQ(seg->layerId(), beam->layerId());
}

TEST_F(BeamEdit, ReplacedNodeSwitchesEveryVertexUsingIt)
{
  const AcDbObjectId id = cutBeam(10, 1);
  const AcDbObjectId oldNode = addNode(AcGePoint3d(2, 0, 0));
  const AcDbObjectId newNode = addNode(AcGePoint3d(4, 1, 0));
  {
    Opened<Beam> beam(id, AcDb::kForWrite);
    // Both cuts use the node at x = 2, also the one at 6, so two vertices name the same node.
    beam->splitAt({{P(P::M_ABSOLUTE, 2), oldNode}, {P(P::M_ABSOLUTE, 6), oldNode}});
    ASSERT_EQ(beam->vertices().size(), 4u);
    // Replacing also moves the vertices: from 2 and 6 both go to the new node's (4, 1, 0).
    beam->replaceReferencesToNode(oldNode, newNode);
    for (std::size_t i : {1, 2}) {
      EXPECT_EQ(beam->vertices()[i].id, newNode);
      EXPECT_TRUE(beam->vertices()[i].point.isEqualTo(AcGePoint3d(4, 1, 0)));
    }
  }
  // The lists kept by both nodes have to follow the change, or the old node would go on naming a
  // beam that has left it.
  EXPECT_FALSE(registered(oldNode, id));
  EXPECT_TRUE(registered(newNode, id));
}

TEST_F(BeamEdit, EraseLeavesNodesOnlyOutsideUndoAndRedo)
{
  for (bool redo : {true, false}) {
    SCOPED_TRACE(redo);
    const AcDbObjectId id = cutBeam(10, 1);
    const AcDbObjectId node = addNode(AcGePoint3d(5, 0, 0));
    {
      Opened<Beam> beam(id, AcDb::kForWrite);
      beam->splitAt({{P(P::M_ABSOLUTE, 5), node}});
      RecordingExtensions extensions;
      if (redo) {
        UndoRunning running;
        EXPECT_TRUE(beam->onErase());
      } else {
        EXPECT_TRUE(beam->onErase());
      }
      EXPECT_EQ(extensions.calls, (std::vector<std::wstring>{L"loads erase", L"base erase"}));
    }
    // With undo running the node still lists the beam; a plain erase takes it off the list.
    EXPECT_EQ(registered(node, id), redo);
  }
}

TEST_F(BeamEdit, RawSegmentedCurve)
{
  // This beam has neither segments nor a reference line, so there is nothing to build a curve from
  // and the result is null.
  auto* empty = new Beam();
  empty->setDatabaseDefaults(db);
  empty->setLayer(kLayer);
  const AcDbObjectId emptyId = append(empty);
  {
    Opened<Beam> beam(emptyId, AcDb::kForRead);
    setEditable(*beam, true);
    EXPECT_FALSE(beam->createRawSegmentedCurve());
  }
  const AcDbObjectId id = cutBeam(10, 4);
  Opened<Beam> beam(id, AcDb::kForRead);
  const auto raw = beam->createRawSegmentedCurve();
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->getSegmentCount(), 4u);
  EXPECT_DOUBLE_EQ(raw->length(), 10.0);
  setEditable(*beam, false);
  EXPECT_FALSE(beam->createRawSegmentedCurve());
}

}  // namespace
