// The continuous beam's labels, listing, element information, curve
// queries, closest points and intersections.
#include "BeamEditTestSupport.h"
#include "LineExtensionDouble.h"

#include "dbelement.h"
#include "krv_draw.h"

#include "ap/messagesink.h"
#include "dbextents.h"
#include "gi/girecorder.h"

#include <sstream>
#include <string>

namespace {

// A beam whose number a record gave it.
struct NumberedBeam : KRV_CQuilmarContinuousBeam {
  // The number goes in through takeFiledNumber, so the labels and listings below can be checked
  // against a known value such as 12 in "12-1".
  explicit NumberedBeam(Adesk::UInt32 number) { takeFiledNumber(number, false); }
};

// Beams are drawn into a recorder and the recorded text primitives are read back, so the tests
// compare strings and positions rather than a rendered picture.
class BeamDraw : public BeamEditDbTest {
protected:
  // Builds the same kind of beam as cutBeam, but with a chosen number. The layer is set before
  // setEditable, because the structural system is looked up from the beam and setEditable asserts
  // that one is found.
  AcDbObjectId addNumbered(Adesk::UInt32 number, double length, std::size_t n)
  {
    auto* beam = new NumberedBeam(number);
    beam->setDatabaseDefaults(db);
    beam->setLayer(kLayer);
    const AcDbObjectId id = append(beam);
    Opened<Beam> open(id, AcDb::kForWrite);
    setEditable(*open, true);
    EXPECT_TRUE(open->setReferenceGeometry(lines({AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0)})));
    open->setSegmentator(Beam::EqualDistributionSegmentator::create(n));
    return id;
  }

  // Draws the entity once for the given regen type and returns its texts in drawing order.
  // Primitives of another kind make get_if return null and are passed over, so an empty result
  // means that no text was drawn, not that nothing was drawn.
  std::vector<std::wstring> texts(const AcDbObjectId& id, AcGiRegenType regen)
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    options.regenType = regen;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    recorder.draw(&*entity);
    std::vector<std::wstring> found;
    for (const auto& entry : recorder.displayList())
      if (const auto* t = std::get_if<plat::gi::Text>(&entry.primitive)) found.push_back(t->text);
    return found;
  }

  static bool has(const std::vector<std::wstring>& all, const std::wstring& text)
  {
    return std::find(all.begin(), all.end(), text) != all.end();
  }
};

// Length 9 in 3 equal parts on beam 12 gives the labels 12-1 to 12-3. The wire frame is tested by
// membership, so further texts may appear there. The shaded list is tested by equality, so an
// added segment count or a changed order fails.
TEST_F(BeamDraw, SegmentLabelsInWireFrameAndShaded)
{
  const AcDbObjectId id = addNumbered(12, 9, 3);
  const auto wire = texts(id, kAcGiStandardDisplay);
  for (const wchar_t* t : {L"12-1", L"CS 1 CE 1", L"3 segments", L"12-2", L"12-3"}) EXPECT_TRUE(has(wire, t)) << t;
  const auto shaded = texts(id, kAcGiShadedDisplay);
  EXPECT_EQ(shaded, (std::vector<std::wstring>{L"12-1", L"12-2", L"12-3"}));
  EXPECT_EQ(texts(id, kAcGiHideOrShadeCommand), shaded);
}

TEST_F(BeamDraw, NothingWithoutStructuralSystem)
{
  const AcDbObjectId id = addNumbered(12, 9, 3);
  {
    // The structural system follows from the layer, so moving the beam to a layer without one
    // takes its drawing away. The block ends the write access before texts opens the same beam for
    // read.
    Opened<Beam> beam(id, AcDb::kForWrite);
    addLayer(L"PLAIN", false);
    beam->setLayer(L"PLAIN");
  }
  EXPECT_TRUE(texts(id, kAcGiStandardDisplay).empty());
}

TEST_F(BeamDraw, ListingAndElementInformation)
{
  // Two equal parts of length 10 give vertices at 0, 5 and 10. The relative position 0.75 adds 7.5
  // and the split adds 3, so the beam ends with five vertices (0, 3, 5, 7.5, 10) and four
  // segments.
  const AcDbObjectId id = addNumbered(4, 10, 2);
  const AcDbObjectId node = addNode(AcGePoint3d(3, 0, 0));
  Opened<Beam> beam(id, AcDb::kForWrite);
  beam->insertFixedSubdivisionParameter(P(P::M_RELATIVE, 0.75), true);
  beam->splitAt({{P(P::M_ABSOLUTE, 3), node}});
  // Emptying the sink first leaves the text of this one list call to be searched.
  plat::messageSink().clear();
  beam->list();
  const std::wstring listed = plat::messageSink().commandLineText();
  for (const wchar_t* line : {L"  Node 0: Point3d(0, 0, 0) id=", L"  Node 2: Point3d(5, 0, 0) id=",
                              L" flags=4\n", L" flags=2\n", L"  Seg 1: Point3d(3, 0, 0) -> Point3d(5, 0, 0)\n",
                              L"  FixSubdiv 0 @ 0.75 (rel)\n"})
    EXPECT_NE(listed.find(line), std::wstring::npos) << line;

  std::wostringstream brief;
  // The brief form is given a null drawing facade and writes one line, without nodes or segments.
  krv::ElementInfoContext briefContext(brief, nullptr, true);
  beam->appendElementInfo(briefContext);
  EXPECT_EQ(brief.str(), L"FE Continuous Beam 4\n");

  plat::gi::Recorder recorder;
  krv::AcadWorldDraw facade(recorder.worldDraw());
  std::wostringstream full;
  krv::ElementInfoContext context(full, &facade);
  beam->appendElementInfo(context);
  // The one node added above sits at vertex 1 and has number 0. The four vertices without a node
  // print a question mark.
  EXPECT_EQ(full.str(), L"FE Continuous Beam 4\n  Nodes: ?, 0, ?, ?, ?\n  Segments: 4\n");
  std::vector<AcGePoint3d> labels;
  // The full form also draws through the facade, and exactly one text must result. Its position is
  // collected but not compared.
  for (const auto& entry : recorder.displayList())
    if (const auto* t = std::get_if<plat::gi::Text>(&entry.primitive)) labels.push_back(t->position);
  ASSERT_EQ(labels.size(), 1u);

  std::wostringstream noFacade;
  krv::ElementInfoContext plain(noFacade);
  beam->appendElementInfo(plain);
  // Without a facade the full form raises a message that quotes the failed condition, and the call
  // still returns.
  EXPECT_EQ(raised(L"context.m_draw"), 1);
}

TEST_F(BeamDraw, ListedVertexFlagsInHexadecimal)
{
  // The flags are placed in the record itself, so they are known values and not the result of
  // cutting. 12 has to print as c, while 5 looks the same in both bases.
  Record r;
  r.vertices = {V(AcGePoint3d(0, 0, 0)), V(AcGePoint3d(1.5, 0, 0))};
  r.vertices[0].flags = 5;
  r.vertices[1].flags = 12;
  const AcDbObjectId id = addBeam(r);
  plat::messageSink().clear();
  {
    Opened<Beam> beam(id, AcDb::kForRead);
    beam->list();
  }
  const std::wstring listed = plat::messageSink().commandLineText();
  EXPECT_NE(listed.find(L"  Node 0: Point3d(0, 0, 0) id="), std::wstring::npos);
  // The search text spans the line break, so it also proves that node 1 follows node 0 directly.
  EXPECT_NE(listed.find(L" flags=5\n  Node 1: Point3d(1.5, 0, 0) id="), std::wstring::npos);
  EXPECT_NE(listed.find(L" flags=c\n"), std::wstring::npos);
}

TEST_F(BeamDraw, ParameterIsTheDistanceAlongTheSegments)
{
  // The fixed cut at 2 gives segments of length 2 and 3. Parameter 2 falls on their common vertex,
  // and 3.5 lies 1.5 into the second one.
  const AcDbObjectId id = cutBeam(5, 1, {2.0});
  Opened<Beam> beam(id, AcDb::kForRead);
  double param = 0;
  AcGePoint3d p;
  EXPECT_EQ(beam->getEndParam(param), Acad::eOk);
  EXPECT_DOUBLE_EQ(param, 5.0);
  EXPECT_EQ(beam->getPointAtParam(2, p), Acad::eOk);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(2, 0, 0)));
  EXPECT_EQ(beam->getPointAtParam(3.5, p), Acad::eOk);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(3.5, 0, 0)));
  // The end is strict: 0.0000001 beyond the length of 5 is refused rather than clamped to the end
  // point.
  EXPECT_EQ(beam->getPointAtParam(5.0000001, p), Acad::eInvalidInput);
  EXPECT_EQ(beam->getPointAtDist(5.0000001, p), Acad::eInvalidInput);
  EXPECT_EQ(beam->getDistAtPoint(AcGePoint3d(2, 0, 0), param), Acad::eOk);
  EXPECT_DOUBLE_EQ(param, 2.0);
  EXPECT_EQ(beam->getParamAtPoint(AcGePoint3d(4, 0, 0), param), Acad::eOk);
  EXPECT_DOUBLE_EQ(param, 4.0);
  // The point lies 1 beside the beam. It is refused and not projected onto the nearest segment.
  EXPECT_EQ(beam->getDistAtPoint(AcGePoint3d(4, 1, 0), param), Acad::eInvalidInput);
  // The two conversions between parameter and distance check their range themselves, and each
  // raises one message with its condition besides returning the error.
  EXPECT_EQ(beam->getDistAtParam(6, param), Acad::eInvalidInput);
  EXPECT_EQ(raised(L"param >= 0. && param <= Lseg"), 1);
  EXPECT_EQ(beam->getParamAtDist(-1, param), Acad::eInvalidInput);
  EXPECT_EQ(raised(L"dist >= 0. && dist <= Lseg"), 1);
  EXPECT_EQ(beam->getEndPoint(p), Acad::eOk);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(5, 0, 0)));
  EXPECT_FALSE(beam->isClosed());

  AcDbExtents extents;
  EXPECT_EQ(beam->getGeomExtents(extents), Acad::eOk);
  EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(5, 0, 0)));
}

TEST_F(BeamDraw, BeamWithoutSegmentsHasNoAnswers)
{
  Beam beam;
  AcGePoint3d p;
  double d = 0;
  AcDbExtents extents;
  EXPECT_EQ(beam.getStartPoint(p), Acad::eInvalidInput);
  EXPECT_EQ(beam.getEndPoint(p), Acad::eInvalidInput);
  EXPECT_EQ(beam.getPointAtParam(0, p), Acad::eInvalidInput);
  EXPECT_EQ(beam.getDistAtPoint(p, d), Acad::eInvalidInput);
  EXPECT_EQ(beam.getClosestPointTo(p, p), Acad::eInvalidInput);
  EXPECT_EQ(beam.getGeomExtents(extents), Acad::eInvalidInput);
  // Parameter 0 still satisfies the range 0 to total length when that length is 0, so this call
  // succeeds where the point queries fail.
  EXPECT_EQ(beam.getDistAtParam(0, d), Acad::eOk);
  // startPoint returns a point and no status, so an empty beam answers with the origin.
  EXPECT_TRUE(beam.startPoint().isEqualTo(AcGePoint3d::kOrigin));
}

TEST_F(BeamDraw, ClosestPointOfTheNearestSegmentEarlierOnATie)
{
  // The segments answer their closest points through the beam extension.
  LineExtensionDouble<KRV_CBeamARX> extension;
  // The double is declared before the object that installs it. Destruction runs in reverse, so the
  // double is still alive when the installation ends.
  ScopedLineExtension<KRV_CBeam, KRV_CBeamARX> scoped(extension);
  // Segments at distances 3, 2 and 2 from the origin.
  const AcDbObjectId id = cutBeam({AcGePoint3d(-4, 3, 0), AcGePoint3d(2, 3, 0), AcGePoint3d(2, -2, 0),
                                   AcGePoint3d(-4, -2, 0)},
                                  1, {6.0, 11.0});
  Opened<Beam> beam(id, AcDb::kForRead);
  // The sides are 6, 5 and 6 long, so the fixed cuts at 6 and 11 fall on the two inner corners and
  // each side becomes one segment.
  ASSERT_EQ(beam->segments().size(), 3u);
  AcGePoint3d closest;
  EXPECT_EQ(beam->getClosestPointTo(AcGePoint3d::kOrigin, closest), Acad::eOk);
  // The second segment is nearest at (2, 0, 0) and the third at (0, -2, 0), both at distance 2.
  // The earlier one has to win.
  EXPECT_TRUE(closest.isEqualTo(AcGePoint3d(2, 0, 0)));
  // The point is raised by 5 along the given normal, which adds the same height to the three
  // distances and leaves the tie as it was.
  EXPECT_EQ(beam->getClosestPointTo(AcGePoint3d(0, 0, 5), AcGeVector3d::kZAxis, closest), Acad::eOk);
  EXPECT_TRUE(closest.isEqualTo(AcGePoint3d(2, 0, 0)));
}

TEST_F(BeamDraw, IntersectionAtAVertexOnce)
{
  const AcDbObjectId id = cutBeam(10, 2);
  Opened<Beam> beam(id, AcDb::kForRead);
  // The crossing line passes through x = 5, where the first segment ends and the second begins.
  // Both segments meet it there, yet one point is expected.
  AcDbLine crossing(AcGePoint3d(5, -1, 0), AcGePoint3d(5, 1, 0));
  AcGePoint3dArray points;
  EXPECT_EQ(beam->intersectWith(&crossing, AcDb::kOnBothOperands, points), Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(5, 0, 0)));
  // The array goes in again with its point still inside, and the same intersection must not be
  // added to it a second time.
  EXPECT_EQ(beam->intersectWith(&crossing, AcDb::kOnBothOperands, points), Acad::eOk);
  EXPECT_EQ(points.length(), 1);
}

}  // namespace
