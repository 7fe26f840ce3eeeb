// The quad on the sample drawings' structural system: its outline or plate
// volume as the display switches and the shade mode say, its edge grips and
// their moves, and both explode modes.
#include "QuadTestSupport.h"

#include "KRV_CCSysPar.h"
#include "KRV_FE.h"
#include "structuralsystem.h"
#include "system.h"
#include "usesystem.h"
#include "ztbrec.h"
#include "ztbrec_old.h"

#include "db/dbgrip.h"
#include "db/dbline.h"
#include "gi/girecorder.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

// Each test gets a new sample drawing whose quads lie on the layer of its structural system. A
// test creates quads with quad(), sets the system's display switches with show() and reads back
// what was drawn with draw(). Shade mode and explode mode do not belong to the drawing, so they
// outlast a test unless TearDown resets them.
class QuadDrawing : public QuadDbTest {
protected:
  static void SetUpTestSuite()
  {
    // The base set-up comes first. The record classes are then registered once for the suite,
    // before SetUp fills a drawing with records.
    QuadDbTest::SetUpTestSuite();
    KRV_CObjZtbRecord::rxInit();
    krv::KRV_ZtbRecord::rxInit();
    KRV_CCSysPar::rxInit();
  }

  void SetUp() override
  {
    // The base creates db, which the steps below fill. A failed ASSERT here ends SetUp, and
    // googletest then skips the test body.
    QuadDbTest::SetUp();
    const AcDbObjectId nameDict = docsample::makeDatabase(db, L"VAVAZ");
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
    addLayer(kLayer, false);
  }

  void TearDown() override
  {
    // The function only toggles, so the mode is checked first: an unconditional call would leave
    // shading on after a test that ran unshaded.
    if (krv::getShadeMode() != krv::SHADE_MODE_NORMAL) krv::toggleShadeMode();
    KRV_CWzqQuad::setExplodeMode(KRV_CWzqQuad::EXPLODE_VOLUME_EDGES);
    QuadDbTest::TearDown();
  }

  // The unit square with the record's data, on the system's layer.
  AcDbObjectId quad(const QuadRecord& record = QuadRecord())
  {
    auto* q = new KRV_CWzqQuad;
    EXPECT_EQ(record.load(*q), Acad::eOk);
    // The corners are set apart from the record and need not match its nodes. The explode test
    // relies on that difference.
    setVertices(*q, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(0, 1, 0));
    // setDatabaseDefaults also sets the layer to the drawing's current one, so setLayer has to
    // follow it.
    q->setDatabaseDefaults(db);
    q->setLayer(kLayer);
    return append(q);
  }

  // Sets the switches of the system the entity belongs to, so one call serves every quad of that
  // system. Switches that are not listed keep their value, which makes successive calls in a test
  // add up. A failed ASSERT leaves this helper but not the calling test.
  void show(const AcDbObjectId& id, std::initializer_list<unsigned> switches = {0, 26}, Adesk::UInt8 value = 1)
  {
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    krv::UseSystem system(&*entity);
    ASSERT_TRUE(system);
    for (unsigned s : switches) system->visSettings().setSwitch(s, value);
  }

  // Opens the quad for read, so a caller must first close a quad it holds open for write.
  plat::gi::DisplayList draw(const AcDbObjectId& id)
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    recorder.draw(&*entity);
    return recorder.displayList();
  }

  // The pointers point into the list, which has to outlive them. Passing a temporary list works
  // only when the result is used up in the same expression, as with size().
  template <class T>
  static std::vector<const T*> all(const plat::gi::DisplayList& list)
  {
    std::vector<const T*> found;
    for (const auto& entry : list)
      if (const T* p = std::get_if<T>(&entry.primitive)) found.push_back(p);
    return found;
  }

  // SetUp creates this layer and quad() assigns it by name. quad() does not check the status of
  // setLayer, so the two must agree.
  static constexpr const wchar_t* kLayer = L"X___0001_VAVAZ";
};

// Owns the grip data that getGripPoints allocates and deletes it at the end of the scope. It must
// outlive each move that uses its appData pointers. Pass it by reference, as a copy would delete
// the same pointers again.
struct Grips {
  AcDbGripDataPtrArray array;
  ~Grips()
  {
    for (int i = 0; i < array.length(); ++i) delete array[i];
  }
};

// The fixed arguments are a view unit size of 1, a grip size of 3, a view along z and no flags.
Acad::ErrorStatus gripsOf(KRV_CWzqQuad& quad, Grips& grips)
{
  return quad.getGripPoints(grips.array, 1.0, 3, AcGeVector3d::kZAxis, 0);
}

// The order of data matters, because the quad goes by the first selected grip.
Acad::ErrorStatus moveBy(KRV_CWzqQuad& quad, std::initializer_list<void*> data, const AcGeVector3d& offset)
{
  AcDbVoidPtrArray appData;
  for (void* d : data) appData.append(d);
  return quad.moveGripPointsAt(appData, offset, 0);
}

// The entities belong to no drawing, so the caller must delete them. The status comes back through
// the parameter, which lets a test check it even when the list is empty.
std::vector<AcDbEntity*> exploded(const KRV_CWzqQuad& quad, Acad::ErrorStatus& status)
{
  AcDbVoidPtrArray set;
  status = quad.explode(set);
  std::vector<AcDbEntity*> entities;
  for (int i = 0; i < set.length(); ++i) entities.push_back(static_cast<AcDbEntity*>(set[i]));
  return entities;
}

}  // namespace

TEST_F(QuadDrawing, OutlineOnlyWhenElementsAndQuadsAreSwitchedOn)
{
  const AcDbObjectId id = quad();
  show(id, {0, 26}, 0);
  EXPECT_TRUE(draw(id).empty());
  // Switch 0 is still 0 from the call before, so quads alone are on.
  show(id, {26});
  EXPECT_TRUE(draw(id).empty());
  show(id, {0, 26}, 2);  // elements must be switched on as 1
  EXPECT_TRUE(draw(id).empty());
  // Switch 0 becomes 1 while switch 26 keeps the 2 set above. The outline now appears, so the
  // exact value 1 matters for switch 0 and not for switch 26.
  show(id, {0});
  const plat::gi::DisplayList list = draw(id);
  const auto lines = all<plat::gi::Polyline>(list);
  ASSERT_EQ(lines.size(), 4u);
  // Edge k runs from vertex k to the next one, so edge 1 goes from (1,0,0) to (1,1,0).
  EXPECT_EQ(lines[1]->points.at(0), AcGePoint3d(1, 0, 0));
  EXPECT_EQ(lines[1]->points.at(1), AcGePoint3d(1, 1, 0));

  // An edge whose line equals that of an edge already drawn is left out.
  {
    // The inner scope closes the quad before draw() opens it for read.
    Opened<KRV_CWzqQuad> q(id, AcDb::kForWrite);
    setVertices(*q, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  }
  // Edges 2 and 3 repeat edges 0 and 1 and are dropped. Edge 1 covers the same segment as edge 0
  // but runs backwards, and it is still drawn, so direction counts in the comparison.
  EXPECT_EQ(all<plat::gi::Polyline>(draw(id)).size(), 2u);
}

TEST_F(QuadDrawing, ShadedQuadDrawsItsPlateVolumeUnlessOrthotropic)
{
  QuadRecord record;
  record.normal = AcGeVector3d(0, 0, 1);
  const AcDbObjectId id = quad(record);
  // The same record with flag 3 set gives the orthotropic quad. The first quad was loaded before
  // the change and is not affected.
  record.flags[3] = true;
  const AcDbObjectId orthotropic = quad(record);
  show(id);
  // The function returns the new mode. SHADED is the answer only if the mode was normal before,
  // which TearDown ensures.
  ASSERT_EQ(krv::toggleShadeMode(), krv::SHADE_MODE_SHADED);

  const plat::gi::DisplayList list = draw(id);
  EXPECT_TRUE(all<plat::gi::Polyline>(list).empty());
  const auto shells = all<plat::gi::Shell>(list);
  ASSERT_EQ(shells.size(), 2u);
  ASSERT_EQ(shells[0]->vertices.size(), 8u);
  // Vertices 0 to 3 are the bottom and 4 to 7 the top. The quad lies at z = 0 and the volume is
  // centred on it, so the faces are at -0.1 and 0.1.
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(shells[0]->vertices[k].z, -0.1, 1e-12) << k;
    EXPECT_NEAR(shells[0]->vertices[k + 4].z, 0.1, 1e-12) << k;
  }
  // A box has six faces. The first shell holds five of them, and the top comes as the second shell
  // with its own four vertices.
  EXPECT_EQ(shells[0]->loops.size(), 5u);
  ASSERT_EQ(shells[1]->vertices.size(), 4u);
  EXPECT_EQ(shells[1]->vertices[0], AcGePoint3d(1, 0, 0.1));  // the top runs T1, T0, T3, T2

  EXPECT_EQ(all<plat::gi::Polyline>(draw(orthotropic)).size(), 4u);
  EXPECT_TRUE(all<plat::gi::Shell>(draw(orthotropic)).empty());
}

// The local coordinate system: its axes in the world draw and their
// letters in the viewport draw, with switch 1 and either switch 68 or
// switch 5 and the quad's own flag, each switch on as 1.
TEST_F(QuadDrawing, LocalCoordinateSystemFollowsItsSwitchesAndTheQuadsFlag)
{
  struct Case {
    Adesk::UInt8 all;       // switch 1
    Adesk::UInt8 every;     // switch 68
    Adesk::UInt8 selected;  // switch 5
    bool flag;
    bool shown;
  };
  // For example, {1, 0, 1} shows the axes of the flagged quad and hides those of the plain one.
  // {0, 1, 1} hides them despite the flag, because switch 1 is off. The cases with a 2 show that
  // another nonzero value does not count as on.
  const Case cases[] = {
      {1, 1, 0, false, true}, {1, 0, 1, true, true},   {1, 0, 1, false, false}, {0, 1, 1, true, false},
      {2, 1, 0, false, false}, {1, 2, 0, false, false}, {1, 0, 2, true, false},  {1, 0, 0, true, false},
  };
  QuadRecord record;
  record.normal = AcGeVector3d(0, 0, 1);
  record.localXAxis = AcGeVector3d(2, 0, 0);
  const AcDbObjectId plain = quad(record);
  record.showCoordinateSystem = true;
  const AcDbObjectId flagged = quad(record);
  // Switches 0 and 26 stay on for all cases, so the four outline lines are the fixed base the axes
  // are counted against.
  show(plain);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.all) << "/" << int(c.every) << "/" << int(c.selected) << " flag "
                                    << c.flag);
    const AcDbObjectId id = c.flag ? flagged : plain;
    {
      Opened<AcDbEntity> entity(id, AcDb::kForRead);
      krv::UseSystem system(&*entity);
      ASSERT_TRUE(system);
      // All three switches are written for each case, so no case depends on the one before.
      system->visSettings().setSwitch(1, c.all);
      system->visSettings().setSwitch(68, c.every);
      system->visSettings().setSwitch(5, c.selected);
    }
    const plat::gi::DisplayList list = draw(id);
    const auto letters = all<plat::gi::Text>(list);
    const auto lines = all<plat::gi::Polyline>(list);
    if (c.shown) {
      ASSERT_EQ(letters.size(), 3u);
      EXPECT_EQ(letters[0]->text, L"X");
      // The axes add lines to the four of the outline.
      EXPECT_GT(lines.size(), 4u);
    } else {
      EXPECT_TRUE(letters.empty());
      EXPECT_EQ(lines.size(), 4u);
    }
  }
}

TEST_F(QuadDrawing, NoGripsAndNoExplodeWithoutTheExtension)
{
  Opened<KRV_CWzqQuad> q(quad(), AcDb::kForWrite);
  Grips grips;
  EXPECT_EQ(gripsOf(*q, grips), Acad::eNotImplementedYet);
  EXPECT_EQ(grips.array.length(), 0);
  AcGePoint3dArray points;
  AcDbIntArray modes, ids;
  EXPECT_EQ(q->getGripPoints(points, modes, ids), Acad::eNotImplementedYet);
  EXPECT_EQ(moveBy(*q, {nullptr}, AcGeVector3d(1, 0, 0)), Acad::eNotImplementedYet);
  // Starting from eOk shows that the refusal is set by explode itself.
  Acad::ErrorStatus status = Acad::eOk;
  EXPECT_TRUE(exploded(*q, status).empty());
  EXPECT_EQ(status, Acad::eInvalidInput);
}

// Twelve grips, start, middle and end of each edge: an end grip of edge 1 moves vertex 2 only,
// a middle grip both vertices of its edge; only the first selected grip
// counts, and grip data of no grip query is refused.
TEST_F(QuadDrawing, EdgeGripsMoveTheVerticesOfTheirEdge)
{
  // The extension's mere presence makes the grips available. The moves themselves do not call it,
  // as the empty call list further down shows.
  RecordingQuadExtension extension;
  const AcDbObjectId id = quad();
  Opened<KRV_CWzqQuad> q(id, AcDb::kForWrite);
  Grips grips;
  ASSERT_EQ(gripsOf(*q, grips), Acad::eOk);
  ASSERT_EQ(grips.array.length(), 12);
  std::set<void*> keys;
  for (int i = 0; i < 12; ++i) keys.insert(grips.array[i]->appData());
  EXPECT_EQ(keys.size(), 12u);
  // Grip 3 * e + p belongs to edge e, with p = 0 for start, 1 for middle and 2 for end. Grip 4 is
  // therefore the middle of edge 1.
  EXPECT_EQ(grips.array[4]->gripPoint(), AcGePoint3d(1, 0.5, 0));  // middle of edge 1
  EXPECT_EQ(grips.array[5]->gripPoint(), AcGePoint3d(1, 1, 0));    // its end

  // Grip 5 is vertex 2 and grip 9, the start of edge 3, is vertex 3. Vertex 2 moves from (1,1,0)
  // to (2,2,0), while vertex 3 stays because its grip came second.
  ASSERT_EQ(moveBy(*q, {grips.array[5]->appData(), grips.array[9]->appData()}, AcGeVector3d(1, 1, 0)), Acad::eOk);
  EXPECT_EQ(vertexOf(*q, 1), AcGePoint3d(1, 0, 0));
  EXPECT_EQ(vertexOf(*q, 2), AcGePoint3d(2, 2, 0));
  EXPECT_EQ(vertexOf(*q, 3), AcGePoint3d(0, 1, 0));
  EXPECT_EQ(vertexOf(*q, 0), AcGePoint3d(0, 0, 0));
  const std::list<AcDbObjectId> moved = KRV_CQuilmarBase::getMovedElementsCopy();
  // The move enters the quad in the shared list of moved elements exactly once.
  EXPECT_EQ(std::count(moved.begin(), moved.end(), id), 1);

  // Edge 3 closes the outline, so its middle grip moves vertices 3 and 0. The grip data from
  // before the first move still applies.
  ASSERT_EQ(moveBy(*q, {grips.array[10]->appData()}, AcGeVector3d(0, 0, 1)), Acad::eOk);  // middle of edge 3
  EXPECT_EQ(vertexOf(*q, 3), AcGePoint3d(0, 1, 1));
  EXPECT_EQ(vertexOf(*q, 0), AcGePoint3d(0, 0, 1));
  EXPECT_TRUE(extension.calls.empty());

  // kIdentity is the zero vector: the move succeeds and changes nothing.
  EXPECT_EQ(moveBy(*q, {grips.array[0]->appData()}, AcGeVector3d::kIdentity), Acad::eOk);
  AcDbLine other(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  Grips foreign;
  ASSERT_EQ(other.getGripPoints(foreign.array, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eOk);
  // The status is the same as without an extension. The single assertion checked next tells this
  // refusal apart, and vertex 0 keeps its place.
  EXPECT_EQ(moveBy(*q, {foreign.array[0]->appData()}, AcGeVector3d(1, 0, 0)), Acad::eNotImplementedYet);
  EXPECT_EQ(raised(L"0"), 1);
  EXPECT_EQ(vertexOf(*q, 0), AcGePoint3d(0, 0, 1));
}

TEST_F(QuadDrawing, ExplodesIntoTheNodeFaceOrTheVolumeEdges)
{
  RecordingQuadExtension extension;
  QuadRecord record;
  // The nodes span 3 by 3 at z = 5 while the vertices stay the unit square at z = 0. The
  // coordinates of the result thus tell which of the two an explode mode used.
  const AcGePoint3d at[4] = {{0, 0, 5}, {3, 0, 5}, {3, 3, 5}, {0, 3, 5}};
  for (int k = 0; k < 4; ++k) {
    record.nodes[k] = addNode(at[k]);
    record.thickness[k] = 0.3;
  }
  // Value 2 reads back as EXC_ALONG_NORMAL. The volume then runs from the quad's plane along the
  // normal, from z = 0 to 0.3, and not from -0.15 to 0.15.
  record.excentricity = 2;
  record.normal = AcGeVector3d(0, 0, 1);
  Opened<KRV_CWzqQuad> q(quad(record), AcDb::kForRead);

  Acad::ErrorStatus status = Acad::eInvalidInput;
  // Uses the volume edge mode, which TearDown restores after each test. The 12 lines are the edges
  // of the box.
  std::vector<AcDbEntity*> edges = exploded(*q, status);
  EXPECT_EQ(status, Acad::eOk);
  ASSERT_EQ(edges.size(), 12u);
  // cast gives null for an entity that is not a line, so the ASSERT below must come before the
  // points are read.
  const auto line = [&](int i) { return AcDbLine::cast(edges[i]); };
  ASSERT_TRUE(line(0) && line(5));
  EXPECT_EQ(line(0)->startPoint(), AcGePoint3d(0, 0, 0));  // B0-B1
  EXPECT_EQ(line(0)->endPoint(), AcGePoint3d(1, 0, 0));
  EXPECT_TRUE(line(5)->startPoint().isEqualTo(AcGePoint3d(0, 0, 0.3)));  // T0-T1
  EXPECT_TRUE(line(5)->endPoint().isEqualTo(AcGePoint3d(1, 0, 0.3)));
  for (AcDbEntity* e : edges) delete e;

  // The mode is static and applies to every quad, so the open quad needs no change of its own.
  KRV_CWzqQuad::setExplodeMode(KRV_CWzqQuad::EXPLODE_NODE_FACE);
  std::vector<AcDbEntity*> faces = exploded(*q, status);
  EXPECT_EQ(status, Acad::eOk);
  ASSERT_EQ(faces.size(), 1u);
  auto* face = AcDbFace::cast(faces[0]);
  ASSERT_TRUE(face);
  for (Adesk::UInt16 k = 0; k < 4; ++k) {
    AcGePoint3d p;
    face->getVertexAt(k, p);
    // The face takes the node positions and ignores vertices, thickness and eccentricity.
    EXPECT_EQ(p, at[k]) << k;
    Adesk::Boolean visible = Adesk::kFalse;
    face->isEdgeVisibleAt(k, visible);
    EXPECT_TRUE(visible);
  }
  delete faces[0];
}
