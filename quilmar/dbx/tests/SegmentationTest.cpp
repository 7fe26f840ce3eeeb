// Cutting a continuous beam's reference line into segments: the equal
// distribution with fixed subdivision positions, and the rebuild of a beam.
#include "BeamTestSupport.h"

#include "ElementBaseTestSupport.h"
#include "usesystem.h"

#include "ap/messagesink.h"

#include <map>
#include <string>

namespace {

using P = krv::ParameterOnCurve;
using V = KRV_CQuilmarVertex;

// Checks in two stages how a beam's line becomes a chain of vertices and segments. The
// Segmentation tests call a segmentator directly through cut, which leaves the result in the
// fixture's members for vertexX and expectChained to examine. The Rebuild tests store a beam in
// the drawing, give it a segmentator and read the beam back, which brings in what the beam adds:
// fixed vertices carried over by index, the element type, and refusals that must leave the old
// chain standing.
class Segmentation : public BeamDbTest {
protected:
  // Runs the equal distribution on a line of the given length.
  bool cut(double length, std::size_t n, const Beam::FixedSubdivisions& fixed, Beam::ElementType type = Beam::ET_BEAM)
  {
    // The beam is there to supply the structural system. The line that is cut comes from
    // curve(length) and not from this beam.
    const AcDbObjectId id = addBeam(length);
    Opened<Beam> beam(id, AcDb::kForRead);
    krv::UseSystem system(&*beam);
    // An ASSERT can't be used in a function returning bool, so the failure is recorded here and
    // the next line leaves before the system is dereferenced.
    EXPECT_TRUE(system);
    if (!system) return false;
    Beam::EqualDistributionSegmentator segmentator(n);
    // create replaces what the two containers held, so one test can call cut repeatedly. On
    // failure the segments are left empty, not at their former state.
    const bool ok = segmentator.create(*curve(length), fixed, *system, type, segments, vertices);
    // Read back from the segmentator because it can differ from n: a count of 0 becomes 1.
    numSegments = segmentator.numSegments();
    return ok;
  }

  std::vector<double> vertexX() const
  {
    // The line runs along the x axis, so x alone gives the position.
    std::vector<double> x;
    for (const auto& v : vertices) x.push_back(v.point.x);
    return x;
  }

  // Every segment runs from its vertex to the next one.
  void expectChained() const
  {
    // Has to be an ASSERT: the loop reads vertices[i + 1] and would run past the end if the counts
    // did not match.
    ASSERT_EQ(vertices.size(), segments.size() + 1);
    for (std::size_t i = 0; i < segments.size(); ++i) {
      EXPECT_TRUE(segments[i]->startPoint().isEqualTo(vertices[i].point)) << i;
      EXPECT_TRUE(segments[i]->endPoint().isEqualTo(vertices[i + 1].point)) << i;
    }
  }

  Beam::Segments segments;
  Beam::Vertices vertices;
  std::size_t numSegments = 0;
};

TEST_F(Segmentation, EqualPartsWithFixedPositions)
{
  // x, flags and index run in parallel, one entry for each expected vertex. index is the place in
  // the list of fixed positions, but it is also 0 for a vertex with no fixed position, so it means
  // something only together with a flag.
  struct Case {
    const char* name;
    double length;
    Beam::FixedSubdivisions fixed;
    std::vector<double> x;
    std::vector<Adesk::UInt32> flags;
    std::vector<std::size_t> index;
  };
  // Four parts of 10 give steps of 2.5. A fixed 3 falls between 2.5 and 5 and adds a vertex,
  // making five segments. Half of 8 is 4, which is already a division point, so that vertex is
  // just flagged. In the fourth case 9 is the second fixed position and gets index 1.
  const std::vector<Case> cases = {
      {"no fixed position", 10, {}, {0, 2.5, 5, 7.5, 10}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {"absolute 3", 10, {P(P::M_ABSOLUTE, 3)}, {0, 2.5, 3, 5, 7.5, 10}, {0, 0, 2, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {"relative half of 8", 8, {P(P::M_RELATIVE, 0.5)}, {0, 2, 4, 6, 8}, {0, 0, 2, 0, 0}, {0, 0, 0, 0, 0}},
      // The flag words as drawings store them: bit 4 (16) marks the
      // automatic split; bit 2 (4) means nothing to a parameter.
      {"automatic split at 5, fixed at 9", 10, {P(P::M_ABSOLUTE, 5, 0x10), P(P::M_ABSOLUTE, 9, 0x4)},
       {0, 2.5, 5, 7.5, 9, 10}, {0, 0, 4, 0, 2, 0}, {0, 0, 0, 0, 1, 0}},
      // The last piece 9.95 .. 10 is too short: it joins the last segment,
      // whose end vertex takes the fixed position's flag.
      {"short final piece", 10, {P(P::M_ABSOLUTE, 9.95)}, {0, 2.5, 5, 7.5, 10}, {0, 0, 0, 0, 2}, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(cut(c.length, 4, c.fixed));
    EXPECT_EQ(vertexX(), c.x);
    std::vector<Adesk::UInt32> flags;
    std::vector<std::size_t> index;
    for (const auto& v : vertices) {
      flags.push_back(v.flags);
      index.push_back(v.fixedSubdivisionIndex);
      EXPECT_TRUE(v.id.isNull());
    }
    EXPECT_EQ(flags, c.flags);
    EXPECT_EQ(index, c.index);
    expectChained();
    for (const auto& s : segments) EXPECT_EQ(s->isA(), KRV_CBeam::desc());
  }
}

TEST_F(Segmentation, ShortPieceIsReportedAndJoinsTheNextSegment)
{
  plat::messageSink().clear();
  // 2.55 lies 0.05 past the division at 2.5, too short for a piece of its own. No vertex is added;
  // the one at 2.5 takes the manual flag and the next segment still runs from 2.5 to 5.
  ASSERT_TRUE(cut(10, 4, {P(P::M_ABSOLUTE, 2.55)}));
  EXPECT_NE(plat::messageSink().commandLineText().find(L"LL=10"), std::wstring::npos);
  EXPECT_EQ(vertexX(), (std::vector<double>{0, 2.5, 5, 7.5, 10}));
  ASSERT_EQ(segments.size(), 4u);
  EXPECT_EQ(segments[1]->startPoint().x, 2.5);
  EXPECT_EQ(segments[1]->endPoint().x, 5);
  EXPECT_EQ(vertices[1].flags, V::VF_MANUAL_SUBDIVISION);
}

TEST_F(Segmentation, ElementTypeAndSegmentCountEdges)
{
  // A count of 0 raises an assertion and is then treated as 1, so the whole line becomes one cable
  // segment.
  ASSERT_TRUE(cut(10, 0, {}, Beam::ET_CABLE));
  EXPECT_EQ(raised(L"m_numSegments >= 1"), 1);
  EXPECT_EQ(numSegments, 1u);
  EXPECT_EQ(vertexX(), (std::vector<double>{0, 10}));
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0]->isA(), KRV_CQuilmarCable::desc());

  // A type selecting no class cuts nothing.
  EXPECT_FALSE(cut(10, 2, {}, static_cast<Beam::ElementType>(7)));
  // The cable segment of the cut before is gone, so a failed cut leaves no stale result.
  EXPECT_TRUE(segments.empty());
  EXPECT_EQ(raised(L"beam != 0"), 1);
}

// Works on beams stored in the drawing. Setting a segmentator is enough to cut the beam; no
// separate update call is needed. The beam is closed when the helper returns, so the checks that
// follow can open it again.
class Rebuild : public BeamDbTest {
protected:
  void setSegmentator(const AcDbObjectId& id, std::size_t n)
  {
    Opened<Beam> beam(id, AcDb::kForWrite);
    beam->setSegmentator(Beam::EqualDistributionSegmentator::create(n));
  }
};

TEST_F(Rebuild, SegmentatorCutsTheBeamOnItsLayer)
{
  const AcDbObjectId id = addBeam(10);
  // addBeam may have listed the beam as moved already. Clearing first ties the single entry
  // expected below to the rebuild.
  KRV_CQuilmarBase::clearMovedElements();
  setSegmentator(id, 4);
  EXPECT_EQ(segmentX(id), (std::vector<std::pair<double, double>>{{0, 2.5}, {2.5, 5}, {5, 7.5}, {7.5, 10}}));
  const Read r = readBack(id);
  EXPECT_EQ(r.vertexX, (std::vector<double>{0, 2.5, 5, 7.5, 10}));
  EXPECT_EQ(r.segmentatorType, Beam::ST_EQUAL_DISTRIBUTION);
  EXPECT_EQ(r.numSegments, 4u);
  EXPECT_EQ(KRV_CQuilmarBase::getMovedElementsCopy(), std::list<AcDbObjectId>{id});
  Opened<Beam> beam(id, AcDb::kForRead);
  for (const auto& s : beam->segments()) {
    // layer() returns a buffer the caller has to release with acutDelBuffer; the deleter does so
    // on every way out of the loop body.
    std::unique_ptr<wchar_t, void (*)(wchar_t*)> layer(s->layer(), [](wchar_t* p) { acutDelBuffer(p); });
    EXPECT_EQ(std::wstring(layer.get()), kLayer);
  }
}

TEST_F(Rebuild, FixedVerticesKeepTheirPlace)
{
  // Vertex 2 of the stored chain is fixed at 4.5; vertex 0 at (0, 1, 0).
  Record rec;
  // An even cut into four would put vertex 2 at 5. Being fixed at 4.5 it stays there, and its
  // neighbours meet it: 2.5 to 4.5 and 4.5 to 7.5. Vertex 0 is moved in y only, which the x lists
  // can't show, so its point is compared separately at the end.
  rec.refLength = 10;
  rec.segmentatorType = Beam::ST_EQUAL_DISTRIBUTION;
  rec.numSegments = 4;
  rec.segments = 4;
  for (double x : {0.0, 2.5, 4.5, 7.5, 10.0}) rec.vertices.emplace_back(AcGePoint3d(x, 0, 0));
  rec.vertices[2].flags = V::VF_FIXED;
  rec.vertices[0].flags = V::VF_FIXED;
  rec.vertices[0].point = AcGePoint3d(0, 1, 0);
  const AcDbObjectId id = addBeam(rec);
  setSegmentator(id, 4);

  const Read r = readBack(id);
  EXPECT_EQ(r.vertexX, (std::vector<double>{0, 2.5, 4.5, 7.5, 10}));
  EXPECT_EQ(r.vertexFlags, (std::vector<Adesk::UInt32>{V::VF_FIXED, 0, V::VF_FIXED, 0, 0}));
  EXPECT_EQ(segmentX(id), (std::vector<std::pair<double, double>>{{0, 2.5}, {2.5, 4.5}, {4.5, 7.5}, {7.5, 10}}));
  Opened<Beam> beam(id, AcDb::kForRead);
  // The open beam's first segment starts at the fixed point; its last still
  // ends at the end of the line.
  EXPECT_TRUE((*beam->segments().begin())->startPoint().isEqualTo(AcGePoint3d(0, 1, 0)));
  EXPECT_TRUE((*(beam->segments().end() - 1))->endPoint().isEqualTo(AcGePoint3d(10, 0, 0)));
}

// A fixed vertex beyond the new chain is reported with its position and
// the new vertex count, and the others are restored.
TEST_F(Rebuild, FixedVertexBeyondTheNewChainIsReported)
{
  Record rec;
  rec.refLength = 10;
  rec.segmentatorType = Beam::ST_EQUAL_DISTRIBUTION;
  rec.numSegments = 4;
  rec.segments = 4;
  for (double x : {0.0, 2.5, 5.0, 7.5, 10.0}) rec.vertices.emplace_back(AcGePoint3d(x, 0, 0));
  rec.vertices[1].flags = V::VF_FIXED;
  rec.vertices[1].point = AcGePoint3d(3, 0, 0);
  rec.vertices[4].flags = V::VF_FIXED;
  const AcDbObjectId id = addBeam(rec);
  // Two parts give three vertices at 0, 5 and 10. Old vertex 1 is restored by index and replaces 5
  // with 3; old vertex 4 has no counterpart among the indices 0 to 2.
  setSegmentator(id, 2);
  EXPECT_EQ(readBack(id).vertexX, (std::vector<double>{0, 3, 10}));
  ASSERT_EQ(raised(L"j < m_nodes.size()"), 1);
  for (const RecordedAssertion& a : AssertionRecorder::raised())
    if (a.expression == L"j < m_nodes.size()") {
      EXPECT_EQ(a.values, (std::map<std::wstring, std::wstring>{{L"j", L"4"}, {L"m_nodes.size()", L"3"}}));
    }
}

TEST_F(Rebuild, RefusedOrFailedRebuildKeepsTheChain)
{
  const AcDbObjectId id = addBeam(10);
  setSegmentator(id, 2);
  {
    Opened<Beam> beam(id, AcDb::kForWrite);
    // Changing the type does not rebuild. The open beam and its filed form differ from here until
    // the next update, and the checks below look at both.
    beam->setElementType(Beam::ET_CABLE);
    EXPECT_EQ(beam->getElementType(), Beam::ET_CABLE);
  }
  // The segments keep their class until the next rebuild, but the record
  // files the new type with segments of it: a save and a read keep it.
  const Read pending = readBack(id);
  EXPECT_EQ(pending.elementType, Beam::ET_CABLE);
  EXPECT_EQ(pending.segmentClass, (std::vector<AcRxClass*>{KRV_CQuilmarCable::desc(), KRV_CQuilmarCable::desc()}));
  {
    Opened<Beam> beam(id, AcDb::kForRead);
    for (const auto& segment : beam->segments()) EXPECT_EQ(segment->isA(), KRV_CBeam::desc());
    plat::MemoryDwgFiler filer;
    ASSERT_EQ(beam->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    // Reading into a separate beam shows the filed form: cable segments with the old positions and
    // layer, while the beam that was written still holds segments of the former class.
    Beam reopened;
    ASSERT_EQ(reopened.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(reopened.getElementType(), Beam::ET_CABLE);
    std::vector<std::pair<double, double>> x;
    for (const auto& segment : reopened.segments()) {
      EXPECT_EQ(segment->isA(), KRV_CQuilmarCable::desc());
      EXPECT_EQ(segment->layerId(), beam->layerId());
      x.emplace_back(segment->startPoint().x, segment->endPoint().x);
    }
    EXPECT_EQ(x, (std::vector<std::pair<double, double>>{{0, 5}, {5, 10}}));
  }

  {
    Opened<Beam> beam(id, AcDb::kForWrite);
    // Declared after beam, so it ends before the beam closes. Each of the two calls under it
    // raises the assertion once, hence the 2 below, and the chain keeps its two segments.
    UndoRunning undo;
    beam->updateGeometryFromSegmentator();
    beam->setElementType(Beam::ET_TRUSS);
  }
  EXPECT_EQ(raised(L"!KRV_VUVTransactionManager::getUndoRedoActive()"), 2);
  EXPECT_EQ(segmentX(id).size(), 2u);

  {
    Opened<Beam> beam(id, AcDb::kForWrite);
    // Type 9 selects no class, so the update can't build segments and the chain 0, 5, 10 has to
    // survive.
    beam->setElementType(static_cast<Beam::ElementType>(9));
    beam->updateGeometryFromSegmentator();
  }
  const Read r = readBack(id);
  EXPECT_EQ(r.vertexX, (std::vector<double>{0, 5, 10}));
  EXPECT_EQ(segmentX(id), (std::vector<std::pair<double, double>>{{0, 5}, {5, 10}}));

  {
    Opened<Beam> beam(id, AcDb::kForWrite);
    // A valid type and an update after the failed one show that the beam can still be rebuilt.
    beam->setElementType(Beam::ET_CABLE);
    beam->updateGeometryFromSegmentator();
  }
  EXPECT_EQ(readBack(id).segmentClass, (std::vector<AcRxClass*>{KRV_CQuilmarCable::desc(), KRV_CQuilmarCable::desc()}));
}

TEST_F(Rebuild, ReadOnlySystemTakesNoSegmentator)
{
  Record rec;
  rec.refLength = 10;
  const AcDbObjectId id = addBeam(rec, false);
  // The segmentator is not taken: the type stays ST_NONE and nothing is cut, even though the beam
  // could be opened for write.
  setSegmentator(id, 2);
  Opened<Beam> beam(id, AcDb::kForRead);
  EXPECT_EQ(beam->getSegmentatorType(), Beam::ST_NONE);
  EXPECT_EQ(beam->segments().size(), 0u);
}

TEST_F(Rebuild, SetSegmentsAloneChangesNothing)
{
  const AcDbObjectId id = addBeam(10);
  setSegmentator(id, 2);
  {
    Opened<Beam> beam(id, AcDb::kForWrite);
    // The cast relies on setSegmentator having put an equal distribution there. The new count
    // reaches only the segmentator; the beam keeps its two segments until
    // updateGeometryFromSegmentator cuts seven.
    static_cast<Beam::EqualDistributionSegmentator*>(beam->getSegmentator())->setSegments(7);
  }
  EXPECT_EQ(segmentX(id).size(), 2u);
  {
    Opened<Beam> beam(id, AcDb::kForWrite);
    beam->updateGeometryFromSegmentator();
  }
  EXPECT_EQ(segmentX(id).size(), 7u);
}

}  // namespace
