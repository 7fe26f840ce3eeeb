// The quad's data, its geometric queries, its DWG and DXF records and what it
// forwards to the quad extension.
#include "ElementBaseTestSupport.h"
#include "QuadTestSupport.h"

#include "db/dbidmap.h"
#include "filer/memorydxffiler.h"
#include "ge/gemat3d.h"

#include <cmath>
#include <deque>

namespace {

class Quad : public QuadDbTest {};

// Compares each coordinate to 1e-9, for results that go through roots or trigonometry.
void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected)
{
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

void expectNear(const AcGeVector3d& actual, const AcGeVector3d& expected)
{
  // Turns both vectors into points from the origin, so the two overloads share one tolerance.
  expectNear(AcGePoint3d::kOrigin + actual, AcGePoint3d::kOrigin + expected);
}

}  // namespace

TEST_F(Quad, NewQuadHasItsDefaults)
{
  KRV_CWzqQuad quad;
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(quad.getThicknessAt(k), 0.2) << k;
    EXPECT_TRUE(quad.getNodeIdAt(k).isNull()) << k;
  }
  // Position 4 is the middle of the quad. It is valid here and gives 0 when unset, without an
  // assertion, as the last check of this test confirms.
  EXPECT_DOUBLE_EQ(quad.getThicknessAt(4), 0.0);
  EXPECT_TRUE(quad.getEqualThickness());
  EXPECT_EQ(quad.getMaterialIndex(), 1);
  EXPECT_EQ(quad.getReinforcementMaterialIndex(), 2);
  EXPECT_TRUE(quad.isPlateElement());
  EXPECT_TRUE(quad.isFrameElement());
  EXPECT_TRUE(quad.isRotationalElement());
  EXPECT_FALSE(quad.isOrthotropicElement());
  EXPECT_EQ(quad.getExcentricity(), KRV_CWzqQuad::EXC_CENTRED);
  EXPECT_TRUE(quad.getNormal().isZeroLength());
  EXPECT_TRUE(quad.getLocalXAxis().isZeroLength());
  EXPECT_DOUBLE_EQ(quad.getBedding(), 0.0);
  EXPECT_DOUBLE_EQ(quad.getTangentialBedding(), 0.0);
  EXPECT_EQ(quad.getCrossOrthoAt(4), 0);
  // The mode is shared by all quads, so this holds only while tests that change it put it back.
  EXPECT_EQ(KRV_CWzqQuad::getExplodeMode(), KRV_CWzqQuad::EXPLODE_VOLUME_EDGES);
  EXPECT_DOUBLE_EQ(KRV_CWzqQuad::quadTolerance().equalPoint(), 0.001);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(Quad, PositionsOutsideTheCornersAreReported)
{
  KRV_CWzqQuad quad;
  QuadRecord record;
  record.middleThickness = 0.35;
  record.crossOrtho[4] = 7;
  // Position 4 has a thickness and a cross ortho value but no node, so the same index is accepted
  // by two getters and reported by the third.
  ASSERT_EQ(record.load(quad), Acad::eOk);
  EXPECT_DOUBLE_EQ(quad.getThicknessAt(4), 0.35);
  EXPECT_EQ(quad.getCrossOrthoAt(4), 7);

  EXPECT_TRUE(quad.getNodeIdAt(4).isNull());
  EXPECT_TRUE(quad.getNodeIdAt(-1).isNull());
  // One assertion each for positions 4 and -1. Both calls still return a null id.
  EXPECT_EQ(raised(L"(position >= 0 && position <= 3)"), 2);
  EXPECT_DOUBLE_EQ(quad.getThicknessAt(5), 0.0);
  EXPECT_EQ(quad.getCrossOrthoAt(5), 0);
  // Thickness and cross ortho at position 5 each raise one assertion and return zero.
  EXPECT_EQ(raised(L"(1==0) && \"invalid index!\""), 2);
  // The first assertion, from getNodeIdAt, also records the value of the offending index under its
  // name.
  EXPECT_EQ(AssertionRecorder::raised().front().values.count(L"position"), 1u);
}

TEST_F(Quad, TriangleByNodeIdsIsConvexAndReportedAsInvalidGeometry)
{
  const AcDbObjectId a = addNode(AcGePoint3d(0, 0, 0));
  const AcDbObjectId b = addNode(AcGePoint3d(1, 0, 0));
  const AcDbObjectId c = addNode(AcGePoint3d(0, 1, 0));
  const AcDbObjectId d = addNode(AcGePoint3d(1, 1, 0));
  KRV_CWzqQuad quad;
  QuadRecord record;
  // Equal ids at corners 0 and 1 make the quad a triangle.
  record.nodes[0] = record.nodes[1] = a;
  record.nodes[2] = b;
  record.nodes[3] = c;
  ASSERT_EQ(record.load(quad), Acad::eOk);
  setVertices(quad, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0));
  EXPECT_TRUE(quad.isTriangle());
  EXPECT_FALSE(quad.isQuad());
  EXPECT_TRUE(quad.isConvex());
  // The geometry counts as valid although the equal nodes are reported: the assertion informs and
  // does not change the result.
  EXPECT_TRUE(quad.isGeometryValid());
  EXPECT_EQ(raised(L"m_nodes[0].nodeId != m_nodes[1].nodeId"), 1);
  // A total of one shows that isTriangle, isQuad and isConvex raise nothing for a triangle.
  EXPECT_EQ(AssertionRecorder::raised().size(), 1u);

  // With four different ids the element is a quad again. setVertices is not called a second time,
  // because the ids decide.
  record.nodes[1] = b;
  record.nodes[2] = d;
  ASSERT_EQ(record.load(quad), Acad::eOk);
  EXPECT_TRUE(quad.isQuad());
}

TEST_F(Quad, ConvexityFollowsTheTurnsAtTheCorners)
{
  struct Case {
    AcGePoint3d v[4];
    bool convex;
  };
  // In the second case the turn at corner 1 is positive (cross product 1) and at corner 2 negative
  // (-2), so the outline is concave. In the third, corner 1 lies on the line from corner 0 to
  // corner 2 and its zero turn must not count as a change of sign.
  const Case cases[] = {
      {{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, true},
      {{{0, 0, 0}, {2, 0, 0}, {0.5, 0.5, 0}, {0, 2, 0}}, false},
      {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}}, true},  // a straight corner is skipped
  };
  // The ids must differ, since a triangle by node ids counts as convex whatever its vertices. The
  // node positions need not match the vertices set below.
  const AcDbObjectId nodes[4] = {addNode({0, 0, 0}), addNode({1, 0, 0}), addNode({1, 1, 0}), addNode({0, 1, 0})};
  for (const Case& c : cases) {
    KRV_CWzqQuad quad;
    QuadRecord record;
    for (int k = 0; k < 4; ++k) record.nodes[k] = nodes[k];
    ASSERT_EQ(record.load(quad), Acad::eOk);
    setVertices(quad, c.v[0], c.v[1], c.v[2], c.v[3]);
    EXPECT_EQ(quad.isConvex(), c.convex) << c.v[2].x;
    EXPECT_EQ(quad.isConcave(), !c.convex);
  }
}

TEST_F(Quad, MiddlePointIsTheCentroidOrTheCrossingOfTheDiagonals)
{
  struct Case {
    AcGePoint3d v[4];
    AcGePoint3d middle;
  };
  // In the first case corners 2 and 3 coincide, so the centroid of three points results: (0 + 2 +
  // 0) / 3 = 2/3. In the warped case one diagonal passes (1,1) at z = 0.5 and the other at z = 0.
  // They do not meet, and the origin is returned.
  const Case cases[] = {
      {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 2, 0}}, {2.0 / 3, 2.0 / 3, 0}},
      {{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {1, 1, 0}},
      {{{0, 0, 0}, {2, 0, 0}, {2, 2, 1}, {0, 2, 0}}, {0, 0, 0}},  // warped: the diagonals miss
  };
  for (const Case& c : cases) {
    KRV_CWzqQuad quad;
    // No nodes are set, so coinciding vertices and not node ids decide here between centroid and
    // diagonals.
    setVertices(quad, c.v[0], c.v[1], c.v[2], c.v[3]);
    expectNear(quad.getMiddlePoint(), c.middle);
  }
}

TEST_F(Quad, CornersEdgesAndThicknessAlongAnEdge)
{
  KRV_CWzqQuad quad;
  QuadRecord record;
  record.thickness[0] = 0.2;
  record.thickness[1] = 0.4;
  record.thickness[2] = 0.4;
  record.thickness[3] = 0.2;
  ASSERT_EQ(record.load(quad), Acad::eOk);
  // Corners 2 and 3 coincide but have thicknesses 0.4 and 0.2, so a result on the last edge shows
  // which of the two was used.
  setVertices(quad, AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(0, 2, 0), AcGePoint3d(0, 2, 0));

  double thickness = 0.0;
  ASSERT_TRUE(quad.getThicknessAtPointOnEdge(AcGePoint3d(1, 0, 0), thickness));
  // The point is halfway along edge 0, so the result is halfway between 0.2 and 0.4.
  EXPECT_NEAR(thickness, 0.3, 1e-12);
  ASSERT_TRUE(quad.getThicknessAtPointOnEdge(AcGePoint3d(0, 1, 0), thickness));
  // Corners 3 and 0 both have 0.2. Taking corner 2 instead would give 0.3.
  EXPECT_NEAR(thickness, 0.2, 1e-12);  // edge 3, from corner 3 to corner 0
  EXPECT_FALSE(quad.getThicknessAtPointOnEdge(AcGePoint3d(0.5, 0.5, 0), thickness));

  // The container starts with two entries, yet the returned count is that of the three distinct
  // corners.
  std::deque<AcGePoint3d> corners(2);
  EXPECT_EQ(quad.getCornerPoints(corners), 3);
  std::deque<KRV_CWzqQuad::Edge> edges;
  // The edge between the coinciding corners 2 and 3 has no length and is left out. The last entry
  // is the closing edge back to corner 0.
  EXPECT_EQ(quad.getEdges(edges), 3);
  EXPECT_EQ(edges.back().first, AcGePoint3d(0, 2, 0));
  EXPECT_EQ(edges.back().second, AcGePoint3d(0, 0, 0));

  int index = -1;
  // (1,1,0) is the middle of edge 1, which runs from (2,0,0) to (0,2,0).
  EXPECT_TRUE(quad.isOnEdge(AcGePoint3d(1, 1, 0), index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(quad.isOnEdge(AcGePoint3d(3, 3, 0)));
  EXPECT_TRUE(quad.isCornerPoint(AcGePoint3d(2, 0, 0)));
  EXPECT_FALSE(quad.isCornerPoint(AcGePoint3d(1, 0, 0)));
}

TEST_F(Quad, LocalAxesLieInTheElementPlane)
{
  KRV_CWzqQuad quad;
  QuadRecord record;
  // The normal has length 2 on purpose, to show which results are normalised and which keep its
  // length.
  record.normal = AcGeVector3d(0, 0, 2);
  ASSERT_EQ(record.load(quad), Acad::eOk);

  EXPECT_EQ(quad.setLocalXAxis(AcGeVector3d(3, 0, 5)), Acad::eOk);
  // The part along the normal is removed, so (3,0,5) becomes (3,0,0), and the result is scaled to
  // length 1.
  expectNear(quad.getLocalXAxis(), AcGeVector3d(1, 0, 0));
  expectNear(quad.getLocalYAxis(), AcGeVector3d(0, 2, 0));  // the normal as stored
  // The y axis is not stored as given. (0,4,1) is projected to (0,4,0), and its cross product with
  // the normal gives the x direction, again at length 1.
  EXPECT_EQ(quad.setLocalYAxis(AcGeVector3d(0, 4, 1)), Acad::eOk);
  expectNear(quad.getLocalXAxis(), AcGeVector3d(1, 0, 0));
  // acos(0) is a quarter turn, which takes x to y about the normal.
  quad.rotateAroundZ(std::acos(0.0));
  expectNear(quad.getLocalXAxis(), AcGeVector3d(0, 1, 0));
  {
    UndoRunning undo;
    // During undo the setter reports eOk but leaves the axis alone, so the status does not tell
    // whether anything changed.
    EXPECT_EQ(quad.setLocalXAxis(AcGeVector3d(1, 0, 0)), Acad::eOk);
    quad.setEqualThickness(false);
  }
  expectNear(quad.getLocalXAxis(), AcGeVector3d(0, 1, 0));
  EXPECT_TRUE(quad.getEqualThickness());
  // Has to come before the next quad, which raises an assertion.
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // A new quad has a zero normal and therefore no plane to project the axis into, which is
  // reported.
  KRV_CWzqQuad flat;
  flat.setLocalXAxis(AcGeVector3d(1, 0, 0));
  EXPECT_EQ(raised(L"normal.isZeroLength() == Adesk::kFalse"), 1);
}

TEST_F(Quad, DwgRecordKeepsEveryFieldInItsOrder)
{
  const AcDbObjectId load = addNode(AcGePoint3d(5, 5, 5));  // any object stands for a load
  QuadRecord record;
  // The fields get different values wherever possible, so that two fields swapped in the record
  // show up as wrong results.
  for (int k = 0; k < 4; ++k) {
    record.nodes[k] = addNode(AcGePoint3d(k, 0, 0));
    record.thickness[k] = 0.1 * (k + 1);
    record.crossOrtho[k] = k + 10;
  }
  record.equalThickness = false;
  record.middleThickness = 0.25;
  record.excentricity = 2;
  // 40000 is above 32767, so reading it back through a signed 16-bit field would change it.
  record.number = 40000;
  record.group = 12;
  record.material = 4;
  record.reinforcementMaterial = 5;
  record.flags[1] = false;
  record.flags[3] = true;
  record.bedding = 1.5;
  record.tangentialBedding = 2.5;
  record.reserved = 3.5;
  record.normal = AcGeVector3d(0, 0, 1);
  record.localXAxis = AcGeVector3d(1, 0, 0);
  record.loads = {load};
  record.showCoordinateSystem = true;

  KRV_CWzqQuad quad;
  ASSERT_EQ(record.load(quad), Acad::eOk);
  plat::MemoryDwgFiler written;
  ASSERT_EQ(quad.dwgOutFields(&written), Acad::eOk);
  plat::MemoryDwgFiler expected;
  record.write(expected, quad);
  // Only the sizes of the two streams are compared. The contents are checked by reading the
  // written record into a second quad.
  EXPECT_EQ(written.stream().size(), expected.stream().size());

  written.rewind();
  KRV_CWzqQuad copy;
  ASSERT_EQ(copy.dwgInFields(&written), Acad::eOk);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(copy.getNodeIdAt(k), record.nodes[k]);
    EXPECT_DOUBLE_EQ(copy.getThicknessAt(k), record.thickness[k]);
  }
  EXPECT_FALSE(copy.getEqualThickness());
  // The stored number 2 comes back as a named enumerator, which ties the record's value to the
  // enumeration.
  EXPECT_EQ(copy.getExcentricity(), KRV_CWzqQuad::EXC_ALONG_NORMAL);
  EXPECT_EQ(copy.getNumber(), 40000u);
  EXPECT_EQ(copy.getGroupNumber(), 12);
  EXPECT_EQ(copy.getReinforcementMaterialIndex(), 5);
  // Flag 1 of the record is the frame element and flag 3 the orthotropic one.
  EXPECT_FALSE(copy.isFrameElement());
  EXPECT_TRUE(copy.isOrthotropicElement());
  EXPECT_DOUBLE_EQ(copy.getReservedValue(), 3.5);
  EXPECT_EQ(copy.getElementLoads(), KRV_CWzqElementWithLoads::LoadIds({load}));
  EXPECT_TRUE(copy.showCoordinateSystem());
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(Quad, OlderDwgRecordsAndNewerOnes)
{
  const AcDbObjectId load = addNode(AcGePoint3d(5, 5, 5));
  QuadRecord record;
  record.thickness[0] = record.thickness[1] = record.thickness[2] = record.thickness[3] = 0.3;
  record.equalThickness = false;  // not in version 1
  record.group = 9;
  record.showCoordinateSystem = true;
  record.loads = {load};
  KRV_CWzqQuad quad;
  ASSERT_EQ(record.load(quad, 1), Acad::eOk);
  // Version 1 does not hold the flag, so it is derived from the four thicknesses. All are 0.3,
  // which gives true although the record object says false.
  EXPECT_TRUE(quad.getEqualThickness());
  EXPECT_EQ(quad.getGroupNumber(), 0);
  EXPECT_FALSE(quad.showCoordinateSystem());
  EXPECT_EQ(quad.getElementLoads(), KRV_CWzqElementWithLoads::LoadIds({load}));

  record.thickness[2] = 0.3 + 1e-9;
  // A difference of 1e-9 is enough to make the thicknesses unequal. The comparison is much finer
  // than the quad's point tolerance of 0.001.
  ASSERT_EQ(record.load(quad, 1), Acad::eOk);
  EXPECT_FALSE(quad.getEqualThickness());

  ASSERT_EQ(record.load(quad, 2), Acad::eOk);
  // Version 2 adds the group number. The coordinate system flag is still not in it and reads as
  // false.
  EXPECT_EQ(quad.getGroupNumber(), 9);
  EXPECT_FALSE(quad.showCoordinateSystem());

  // A version above the known ones is left to be kept as a proxy.
  EXPECT_EQ(record.load(quad, 4), Acad::eMakeMeProxy);

  // Version 1 holds as many load ids as its count says.
  const AcDbObjectId more[2] = {addNode(AcGePoint3d(6, 6, 6)), addNode(AcGePoint3d(7, 7, 7))};
  record.loads = {load, more[0], more[1]};
  ASSERT_EQ(record.load(quad, 1), Acad::eOk);
  EXPECT_EQ(quad.getElementLoads(), KRV_CWzqElementWithLoads::LoadIds({load, more[0], more[1]}));
}

TEST_F(Quad, DxfRecordKeepsLargeNumbersAndEveryLoad)
{
  const AcDbObjectId loads[2] = {addNode(AcGePoint3d(5, 5, 5)), addNode(AcGePoint3d(6, 6, 6))};
  QuadRecord record;
  record.nodes[2] = addNode(AcGePoint3d(1, 1, 0));
  record.thickness[1] = 0.45;
  // 70000 does not fit into 16 bits, and -40000 below is under the signed 16-bit limit of -32768,
  // so both need 32-bit groups.
  record.number = 70000;
  record.group = -3;
  record.crossOrtho[3] = -40000;
  // The normal has length 1 (0.36 + 0.64) and is perpendicular to the x axis, so both should come
  // back as they were.
  record.normal = AcGeVector3d(0, 0.6, 0.8);
  record.localXAxis = AcGeVector3d(1, 0, 0);
  record.loads = {loads[0], loads[1]};
  record.showCoordinateSystem = true;
  KRV_CWzqQuad quad;
  ASSERT_EQ(record.load(quad), Acad::eOk);

  plat::MemoryDxfFiler filer;
  ASSERT_EQ(quad.dxfOutFields(&filer), Acad::eOk);
  filer.rewindFiler();
  KRV_CWzqQuad copy;
  ASSERT_EQ(copy.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(copy.getNumber(), 70000u);
  EXPECT_EQ(copy.getGroupNumber(), -3);
  EXPECT_EQ(copy.getNodeIdAt(2), record.nodes[2]);
  EXPECT_DOUBLE_EQ(copy.getThicknessAt(1), 0.45);
  EXPECT_EQ(copy.getCrossOrthoAt(3), -40000);
  expectNear(copy.getNormal(), AcGeVector3d(0, 0.6, 0.8));
  expectNear(copy.getLocalXAxis(), AcGeVector3d(1, 0, 0));
  EXPECT_EQ(copy.getElementLoads(), KRV_CWzqElementWithLoads::LoadIds({loads[0], loads[1]}));
  EXPECT_TRUE(copy.showCoordinateSystem());
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

// A record of another version is refused; a group of another code is
// reported and refuses the record.
TEST_F(Quad, DxfReaderRefusesOtherVersionsAndReportsWrongGroups)
{
  KRV_CWzqQuad quad;
  plat::MemoryDxfFiler filer;
  ASSERT_EQ(quad.dxfOutFields(&filer), Acad::eOk);
  std::vector<plat::DxfItem> items = filer.items();
  std::size_t version = 0;
  while (items[version].code != 100 || items[version].value.string != L"KRV_CWzqQuad") ++version;
  // The group right after the class marker is the version, and its code 90 is checked before it is
  // replaced.
  ++version;
  ASSERT_EQ(items[version].code, 90);

  plat::MemoryDxfFiler older;
  std::vector<plat::DxfItem> olderItems = items;
  olderItems[version] = plat::makeDxfItem(90, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, 2));
  older.setItems(olderItems);
  KRV_CWzqQuad refused;
  // Version 2 is refused here although the DWG reader accepts it. DXF and DWG have different rules
  // for older records.
  EXPECT_EQ(refused.dxfInFields(&older), Acad::eMakeMeProxy);

  // The first corner thickness (after four node ids) as a string of group 1.
  std::vector<plat::DxfItem> damagedItems = items;
  damagedItems[version + 5] = plat::makeDxfItem(1, plat::DxfValue::ofString(L"0.9"));
  plat::MemoryDxfFiler damaged;
  damaged.setItems(damagedItems);
  KRV_CWzqQuad read;
  // The string is not converted to a number: the group's type is checked, reported once and ends
  // the read.
  EXPECT_EQ(read.dxfInFields(&damaged), Acad::eDxfReadFailed);
  EXPECT_EQ(raised(L"rb.restype == AcDb::kDxfReal"), 1);
}

TEST_F(Quad, ForwardsToItsExtensionOrAnswersFixedResults)
{
  const AcDbObjectId node = addNode(AcGePoint3d(0, 0, 0));
  auto* stored = new KRV_CWzqQuad;
  const AcDbObjectId id = append(stored);
  // The quad stays open for write throughout, so both rounds of calls act on the same object.
  Opened<KRV_CWzqQuad> quad(id, AcDb::kForWrite);
  ASSERT_TRUE(quad);
  AcDbObject* clone = nullptr;
  AcDbIdMapping idMap;
  AcDbIntArray indices;
  indices.append(0);
  CLSID classId{};
  AcGeMatrix3d shift;
  shift.setToTranslation(AcGeVector3d(1, 0, 0));
  {
    // Without an extension the transform reports success and moves nothing, which the vertex check
    // confirms. A status of eOk therefore does not mean the quad was moved.
    EXPECT_EQ(quad->transformBy(shift), Acad::eOk);
    EXPECT_EQ(vertexOf(*quad, 0), AcGePoint3d::kOrigin);
    EXPECT_EQ(quad->moveGripPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eOk);
    EXPECT_EQ(vertexOf(*quad, 0), AcGePoint3d::kOrigin);
    EXPECT_EQ(quad->audit(nullptr), Acad::eOk);
    EXPECT_EQ(quad->subDeepClone(nullptr, clone, idMap, true), Acad::eOk);
    // The clone pointer stays null despite eOk, so a caller must check the pointer as well.
    EXPECT_EQ(clone, nullptr);
    EXPECT_EQ(quad->subWblockClone(nullptr, clone, idMap, true), Acad::eNotApplicable);
    EXPECT_EQ(quad->subGetClassID(&classId), Acad::eOk);
    EXPECT_EQ(quad->onMoved(), Acad::eNoExtensionDictionary);
    EXPECT_EQ(quad->fixOnMovedNode(node, AcGePoint3d(1, 1, 1)), Acad::eOk);
    quad->onReplaceReferencesToNode(node, AcDbObjectId());
    quad->infoEdit();
  }
  // From here on the calls go to the recording extension. It answers eInvalidIndex, which differs
  // from the fixed results above and so shows where an answer came from.
  RecordingQuadExtension extension;
  EXPECT_EQ(quad->transformBy(shift), Acad::eInvalidIndex);
  EXPECT_EQ(quad->moveGripPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eInvalidIndex);
  EXPECT_EQ(quad->audit(nullptr), Acad::eInvalidIndex);
  EXPECT_EQ(quad->subDeepClone(nullptr, clone, idMap, true), Acad::eInvalidIndex);
  // This status is the same with and without an extension, so only the recorded call proves that
  // it was forwarded.
  EXPECT_EQ(quad->subWblockClone(nullptr, clone, idMap, true), Acad::eNotApplicable);
  EXPECT_EQ(quad->subErase(true), Acad::eInvalidIndex);
  EXPECT_EQ(quad->subGetClassID(&classId), Acad::eInvalidIndex);
  EXPECT_EQ(quad->onMoved(), Acad::eInvalidIndex);
  EXPECT_EQ(quad->fixOnMovedNode(node, AcGePoint3d(1, 1, 1)), Acad::eInvalidIndex);
  quad->onReplaceReferencesToNode(node, AcDbObjectId());
  quad->infoEdit();
  const std::vector<std::wstring> calls = {L"transformBy", L"moveGripPointsAt", L"audit",          L"deepClone",
                                           L"wblockClone", L"erase",            L"getClassID",     L"onMoved",
                                           L"fixOnMovedNode", L"onReplaceReferencesToNode", L"infoEdit"};
  // The list is compared in order, so each call above must reach the extension exactly once. The
  // last two return nothing and can be checked in no other way here.
  EXPECT_EQ(extension.calls, calls);

  KRV_CWzqQuad fresh;  // not in a drawing: a transform changes nothing
  EXPECT_EQ(fresh.transformBy(shift), Acad::eOk);
  // The unchanged count shows that the extension was not asked.
  EXPECT_EQ(extension.calls.size(), calls.size());
}
