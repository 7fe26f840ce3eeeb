// The brick: its listing and checks, its DWG and DXF records, its edges and
// shell, corner grips and transform, and its six exploded faces.
#include "NodeTestSupport.h"

#include "KRV_CWzqBric.h"

#include "ap/messagesink.h"
#include "db/dbsimple.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "ge/gemat3d.h"
#include "gi/girecorder.h"

#include <string>
#include <vector>

namespace {

// Gives the tests a cube whose corners, numbers and drawing are easy to foretell. The brick's
// class is registered once for the whole suite.
class Brick : public NodeDbTest {
protected:
  static void SetUpTestSuite()
  {
    NodeDbTest::SetUpTestSuite();
    // The class has to be registered before the hierarchy is built; casts and class checks on
    // bricks rely on both steps.
    KRV_CWzqBric::rxInit();
    acrxBuildClassHierarchy();
  }

  // The unit cube: corners 0-3 at z 0, 4-7 above them at z 1, node numbers
  // 101 to 108.
  static void makeCube(KRV_CWzqBric& brick)
  {
    const AcGePoint3d base[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // Each base corner also yields the one above it: k = 2 sets corner 2 to (1, 1, 0) and corner 6
    // to (1, 1, 1), which get the numbers 103 and 107 below.
    for (int k = 0; k < 4; ++k) {
      brick.setCp(k, base[k]);
      brick.setCp(k + 4, base[k] + AcGeVector3d(0, 0, 1));
    }
    for (int k = 0; k < 8; ++k) brick.setCpn(k, 101 + k);
  }

  // cornerPoint leaves its argument alone when it refuses an index, so for an index outside 0 to 7
  // this returns the origin.
  static AcGePoint3d corner(const KRV_CWzqBric& brick, int k)
  {
    AcGePoint3d point;
    brick.cornerPoint(k, point);
    return point;
  }

  // Records what the brick draws in a single viewport. The regen type is what decides whether the
  // shell is drawn as well as the edges.
  static plat::gi::DisplayList draw(KRV_CWzqBric& brick, AcGiRegenType regen)
  {
    plat::gi::RecorderOptions options;
    options.regenType = regen;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(&brick);
    return recorder.displayList();
  }
};

}  // namespace

TEST_F(Brick, NewBrickListsEightPointsAtTheOrigin)
{
  KRV_CWzqBric brick;
  EXPECT_EQ(brick.version(), 1);
  EXPECT_EQ(brick.elnr(), 0);
  EXPECT_EQ(brick.matnr(), 0);
  // Emptied before and after, so that the text holds this listing alone and nothing is left for
  // other tests.
  plat::messageSink().clear();
  brick.list();
  const std::wstring text = plat::messageSink().commandLineText();
  plat::messageSink().clear();
  EXPECT_NE(text.find(std::wstring(19, L' ') + L"Number 0; Material-Number 0\n"), std::wstring::npos) << text;
  // The listing counts its points from 1, while corner indexes run from 0: Point 1 is corner 0.
  for (int k = 1; k <= 8; ++k)
    EXPECT_NE(text.find(L"Point " + std::to_wstring(k) + L"; Node Number 0\n" + std::wstring(16, L' ') +
                        L"at point, X=        0 Y=        0 Z=        0\n"),
              std::wstring::npos)
        << k << " in " << text;
  brick.check();
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // 0 is accepted, as the quiet check above shows; -1 is the first number below the allowed range.
  brick.setElnr(-1);
  brick.check();
  EXPECT_EQ(raised(L"(m_nr >= 0)"), 1);
}

TEST_F(Brick, CornerIndexesOutsideTheBrickAreRefused)
{
  KRV_CWzqBric brick;
  makeCube(brick);
  brick.setCp(8, AcGePoint3d(5, 5, 5));
  brick.setCpn(-1, 7);
  // A value no corner has, so that it shows whether the refused call wrote to its argument.
  AcGePoint3d point(9, 9, 9);
  brick.cornerPoint(8, point);
  EXPECT_EQ(point, AcGePoint3d(9, 9, 9));
  EXPECT_EQ(brick.cornerPointNumber(8), 0);
  AcDbIntArray indices;
  indices.append(8);
  // A refused index does not become an error status: the call answers eOk, and the report is the
  // only sign of it.
  EXPECT_EQ(brick.moveGripPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eOk);
  // One report for each of the five calls: setCp, setCpn, cornerPoint, cornerPointNumber and
  // moveGripPointsAt.
  EXPECT_EQ(raised(L"(index >= 0) && (index < NoOfCorners)"), 5);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(brick.cornerPointNumber(k), 101 + k);
  EXPECT_EQ(corner(brick, 7), AcGePoint3d(0, 1, 1));
}

TEST_F(Brick, DwgRecordReadsBackAndNewerVersionsAreRefused)
{
  KRV_CWzqBric brick;
  makeCube(brick);
  // Above 32767, so the record must give the element number more than 16 bits.
  brick.setElnr(40000);
  brick.setMatnr(3);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(brick.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  KRV_CWzqBric copy;
  ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(corner(copy, k), corner(brick, k)) << k;
    EXPECT_EQ(copy.cornerPointNumber(k), 101 + k);
  }
  EXPECT_EQ(copy.elnr(), 40000);
  EXPECT_EQ(copy.matnr(), 3);

  // The record's tail: the reserved byte's chunk and the end marker.
  filer.rewind();
  // A second brick takes only the entity part, which leaves the filer at the brick's own fields.
  // These are then read one by one, so the test sees the record's layout and not just what the
  // brick's reader makes of it.
  KRV_CWzqBric probe;
  ASSERT_EQ(probe.AcDbEntity::dwgInFields(&filer), Acad::eOk);
  Adesk::Int16 version = 0;
  ASSERT_EQ(filer.readInt16(&version), Acad::eOk);
  EXPECT_EQ(version, 1);
  AcGePoint3d p;
  for (int k = 0; k < 8; ++k) filer.readPoint3d(&p);
  Adesk::Int32 n = 0;
  // Ten numbers: the eight corner numbers, the element number and the material number.
  for (int k = 0; k < 10; ++k) filer.readInt32(&n);
  // Length 0 and no buffer: the filer allocates the buffer itself, and the caller has to release
  // it with acdbFree.
  ads_binary chunk{0, nullptr};
  ASSERT_EQ(filer.readBChunk(&chunk), Acad::eOk);
  EXPECT_EQ(chunk.clen, 1);
  acdbFree(chunk.buf);
  ASSERT_EQ(filer.readInt32(&n), Acad::eOk);
  EXPECT_EQ(n, 30071996);

  plat::MemoryDwgFiler newer;
  brick.AcDbEntity::dwgOutFields(&newer);
  newer.writeInt16(2);
  newer.rewind();
  KRV_CWzqBric refused;
  EXPECT_EQ(refused.dwgInFields(&newer), Acad::eMakeMeProxy);
}

// The numbers stand under 16-bit groups 70 to 79 as long as the groups hold
// them; one beyond its group stands whole under the group's 32-bit twin (90
// to 99), never wrapped, and every number comes back whole from both
// formats.
TEST_F(Brick, DxfRecordKeepsPointsAndEveryNumberWhole)
{
  // The values sit on and just past the 16-bit limits of -32768 and 32767. Corner 3 is the fourth
  // number, so 40000 moves it from group 73 to 93; the element is the ninth, so -32769 moves it
  // from 78 to 98.
  const struct {
    const char* what;
    int corner3, element, material;
    std::vector<int> codes;  // the groups of the ten numbers
  } cases[] = {
      {"all fit", -32768, 32767, 12, {70, 71, 72, 73, 74, 75, 76, 77, 78, 79}},
      {"corner beyond", 40000, 32767, 12, {70, 71, 72, 93, 74, 75, 76, 77, 78, 79}},
      {"element below", -32768, -32769, 12, {70, 71, 72, 73, 74, 75, 76, 77, 98, 79}},
      {"material beyond", 7, 5, 70000, {70, 71, 72, 73, 74, 75, 76, 77, 78, 99}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KRV_CWzqBric brick;
    makeCube(brick);
    brick.setCpn(3, c.corner3);
    brick.setElnr(c.element);
    brick.setMatnr(c.material);
    plat::MemoryDxfFiler filer;
    ASSERT_EQ(brick.dxfOutFields(&filer), Acad::eOk);
    std::vector<int> codes;
    // The end marker is filed under one of the 90 groups too and is left out by its value;
    // otherwise each list would have one code too many.
    for (const plat::DxfItem& item : filer.items())
      if ((item.code >= 70 && item.code <= 79) || (item.code >= 90 && item.code <= 99 && item.value.integer != 30071996))
        codes.push_back(item.code);
    EXPECT_EQ(codes, c.codes);
    filer.rewindFiler();
    KRV_CWzqBric copy;
    ASSERT_EQ(copy.dxfInFields(&filer), Acad::eOk);
    plat::MemoryDwgFiler dwg;
    ASSERT_EQ(brick.dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    KRV_CWzqBric fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
    for (const KRV_CWzqBric* read : {&copy, &fromDwg}) {
      for (int k = 0; k < 8; ++k) EXPECT_EQ(corner(*read, k), corner(brick, k)) << k;
      EXPECT_EQ(read->cornerPointNumber(0), 101);
      EXPECT_EQ(read->cornerPointNumber(3), c.corner3);
      EXPECT_EQ(read->elnr(), c.element);
      EXPECT_EQ(read->matnr(), c.material);
    }
  }

  KRV_CWzqBric brick;
  makeCube(brick);
  plat::MemoryDxfFiler filer;
  ASSERT_EQ(brick.dxfOutFields(&filer), Acad::eOk);
  KRV_CWzqBric copy;
  std::vector<plat::DxfItem> items = filer.items();
  // Renames the brick's own subclass marker and leaves all else as it was, so the refusal can only
  // come from the marker.
  for (plat::DxfItem& item : items)
    if (item.code == 100 && item.value.string == L"KRV_CWzqBric") item.value = plat::DxfValue::ofString(L"Other");
  plat::MemoryDxfFiler other;
  other.setItems(items);
  EXPECT_EQ(copy.dxfInFields(&other), Acad::eBadDxfSequence);
}

TEST_F(Brick, DrawsItsEdgesAndInHiddenViewsItsShellFirst)
{
  KRV_CWzqBric brick;
  makeCube(brick);
  const plat::gi::DisplayList wire = draw(brick, kAcGiStandardDisplay);
  ASSERT_EQ(wire.size(), 12u);
  for (std::size_t k = 0; k < wire.size(); ++k) {
    const auto* line = std::get_if<plat::gi::Polyline>(&wire[k].primitive);
    ASSERT_TRUE(line) << k;
    // The marker of an edge is its index in kEdges, so a marker leads back to the two corners of
    // that edge.
    EXPECT_EQ(wire[k].traits.marker, static_cast<Adesk::GsMarker>(k));
    EXPECT_EQ(line->points.at(0), corner(brick, KRV_CWzqBric::kEdges[k][0]));
    EXPECT_EQ(line->points.at(1), corner(brick, KRV_CWzqBric::kEdges[k][1]));
  }
  for (AcGiRegenType regen : {kAcGiHideOrShadeCommand, kAcGiShadedDisplay}) {
    const plat::gi::DisplayList hidden = draw(brick, regen);
    // The same twelve edges with the shell in front: entry 0 is the shell, and entry 12 is the
    // last edge.
    ASSERT_EQ(hidden.size(), 13u);
    const auto* shell = std::get_if<plat::gi::Shell>(&hidden[0].primitive);
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->vertices.size(), 8u);
    EXPECT_EQ(shell->loops.size(), 6u);
    EXPECT_TRUE(std::get_if<plat::gi::Polyline>(&hidden[12].primitive));
  }
}

TEST_F(Brick, GripsMoveTheirCornersAndNoNode)
{
  // The node lies exactly on corner 0, so it would show if moving that corner took along whatever
  // lies there.
  const AcDbObjectId node = addNode(AcGePoint3d(0, 0, 0));
  KRV_CWzqBric brick;
  makeCube(brick);
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  ASSERT_EQ(brick.getGripPoints(grips, modes, ids), Acad::eOk);
  ASSERT_EQ(grips.length(), 8);
  EXPECT_EQ(grips[6], AcGePoint3d(1, 1, 1));
  AcGePoint3dArray stretch;
  ASSERT_EQ(brick.getStretchPoints(stretch), Acad::eOk);
  EXPECT_EQ(stretch.length(), 8);

  AcDbIntArray indices;
  indices.append(0);
  indices.append(6);
  ASSERT_EQ(brick.moveGripPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eOk);
  // One report for each moved corner, 0 and 6: no node was found for their numbers. The corners
  // move all the same.
  EXPECT_EQ(raised(L"pKnot"), 2);
  for (int k = 0; k < 8; ++k) {
    // The grips were taken before the move, so they serve as the old positions: corner 6 goes from
    // (1, 1, 1) to (2, 1, 1), and the six others stay.
    AcGePoint3d expected = grips[k];
    if (k == 0 || k == 6) expected += AcGeVector3d(1, 0, 0);
    EXPECT_EQ(corner(brick, k), expected) << k;
  }
  Opened<KRV_CWzqNode> n(node, AcDb::kForRead);
  EXPECT_EQ(n->getKnotPoint(), AcGePoint3d(0, 0, 0));

  AcGeMatrix3d shift;
  shift.setToTranslation(AcGeVector3d(0, 0, 2));
  ASSERT_EQ(brick.transformBy(shift), Acad::eOk);
  EXPECT_EQ(corner(brick, 7), AcGePoint3d(0, 1, 3));
  // The transform moves all eight corners and reports each one: 2 from before and 8 now.
  EXPECT_EQ(raised(L"pKnot"), 10);
}

TEST_F(Brick, ExplodesIntoItsSixFaces)
{
  KRV_CWzqBric brick;
  makeCube(brick);
  AcDbVoidPtrArray set;
  ASSERT_EQ(brick.explode(set), Acad::eOk);
  ASSERT_EQ(set.length(), 6);
  // Corner order of the first and the last face. Face 0 is the bottom at z 0; face 5, with corners
  // 3, 0, 4 and 7, is the side at x 0. The order counts, since vertex is compared with vertex.
  const int first[4] = {0, 1, 2, 3};
  const int last[4] = {3, 0, 4, 7};
  for (int f : {0, 5}) {
    auto* face = AcDbFace::cast(static_cast<AcRxObject*>(set[f]));
    ASSERT_TRUE(face);
    for (Adesk::UInt16 v = 0; v < 4; ++v) {
      AcGePoint3d p;
      face->getVertexAt(v, p);
      EXPECT_EQ(p, corner(brick, f == 0 ? first[v] : last[v])) << f << " " << v;
    }
  }
  // explode hands over new entities that are in no drawing, so the caller has to delete them.
  for (int i = 0; i < set.length(); ++i) delete static_cast<AcDbEntity*>(set[i]);
}
