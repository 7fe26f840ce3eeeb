// Editing the structural area: the refusals without the companion
// application, grips of the text attachment and of the surface points,
// sub-entities by graphics marker, highlighting and transformation.
#include "AreaTestSupport.h"
#include "structuralsystem.h"

#include "beCurve.h"
#include "plugin_general.h"

#include "dbextents.h"
#include "db/dbidmap.h"
#include "db/dbmesh.h"
#include "db/dbplat.h"
#include "db/dbsubeid.h"
#include "gi/displaylist.h"
#include "gi/girecorder.h"

#include <memory>
#include <variant>

using namespace areatest;

namespace {

// A plugin that has an id and no other behaviour. It is enough for code that creates plugins by id
// and for tests that ask whether a curve carries one.
class PresenceStandIn : public krv::elem::ElementBase::IPlugin {
public:
  explicit PresenceStandIn(std::string id) : m_id(std::move(id)) {}
  const std::string& pluginId() const override { return m_id; }

private:
  std::string m_id;
};

// These need to be named objects with static storage: a string literal cannot be a template
// argument, but a reference to such a variable can.
const char* const kGeneralId = "krv.se.general";
const char* const kBeamId = "krv.se.line.beam";
const char* const kSupportLineId = "krv.se.line.support";

// The registration is handed the address of a function without parameters, so the id has to come
// in as a template argument. Each id gives a factory of its own.
template <const char* const& Id>
boost::shared_ptr<krv::elem::ElementBase::IPlugin> createStandIn()
{
  return boost::make_shared<PresenceStandIn>(Id);
}

// Turns every transform into a move by (0, 0, 7).
class MatrixChanger : public krv::elem::ElementBase::IPlugin {
public:
  // The id is returned by reference, so it lives in a static local that outlasts the call.
  const std::string& pluginId() const override
  {
    static const std::string id = "krv.test.area.matrix";
    return id;
  }
  // The matrix comes by reference, so the assignment replaces the one the host asked for. A pure
  // move leaves direction vectors alone, which lets a test tell it from a rotation.
  void onPreTransform(AcGeMatrix3d& xform) override { xform = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 7)); }
};

// Lifts the overrides to public so that a test can call them directly and see their own status
// codes and results.
class TestArea : public KRV_BEArea {
public:
  using KRV_BEArea::subDeepClone;
  using KRV_BEArea::subGetSubentClassId;
  using KRV_BEArea::subSubentPtr;
  using KRV_BEArea::subWblockClone;
};

// The host's side of a grip edit: asks for the grips, frees them at the end.
struct GripEdit {
  // Held by reference: the entity must stay open and alive until the destructor has run.
  AcDbEntity& entity;
  // The array holds plain pointers. This struct owns the grip objects and deletes them in its
  // destructor.
  AcDbGripDataPtrArray grips;

  explicit GripEdit(AcDbEntity& e) : entity(e)
  {
    // An EXPECT, because the ASSERT macros contain a return and cannot be used in a constructor.
    EXPECT_EQ(entity.getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
  }
  ~GripEdit()
  {
    // The entity is told first, while the grip data still exists; the objects are deleted only
    // afterwards.
    entity.gripStatus(AcDb::kGripsToBeDeleted);
    for (int i = 0; i < grips.length(); ++i)
      delete grips[i];
  }
  // Counts instead of answering yes or no, so a test can tell a missing grip (0) from two grips
  // stacked on one point (2).
  int at(const AcGePoint3d& p) const
  {
    int n = 0;
    for (int i = 0; i < grips.length(); ++i)
      n += grips[i]->gripPoint().isEqualTo(p) ? 1 : 0;
    return n;
  }
  // Grips are chosen by position, but the entity is given their application data, which is how it
  // recognises them.
  void move(const AcGePoint3d& p, const AcGeVector3d& offset)
  {
    AcDbVoidPtrArray data;
    for (int i = 0; i < grips.length(); ++i)
      if (grips[i]->gripPoint().isEqualTo(p))
        data.append(grips[i]->appData());
    // Exactly one grip must match, or stacked grips would move together. On failure only this
    // function returns; the calling test goes on.
    ASSERT_EQ(data.length(), 1);
    entity.moveGripPointsAt(data, offset, 0);
  }
};

// The registrations are shared by the whole suite, while database, companion double and open
// entities belong to a single test.
class AreaEditTest : public BaseDbTest {
protected:
  static void SetUpTestSuite()
  {
    curvetest::startModule();
    general = std::make_unique<StandInRegistration>(kGeneralId, &createStandIn<kGeneralId>);
    beam = std::make_unique<StandInRegistration>(kBeamId, &createStandIn<kBeamId>);
    supportLine = std::make_unique<StandInRegistration>(kSupportLineId, &createStandIn<kSupportLineId>);
  }
  static void TearDownTestSuite()
  {
    // Released here and not left to the destruction of statics after main.
    general.reset();
    beam.reset();
    supportLine.reset();
  }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    nameDict = docsample::makeDatabase(db, L"VAVAZ");
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
  }
  void TearDown() override
  {
    // The extension pointer is static, but the companion double is a member of the fixture.
    // Without this reset it would dangle after the test, and the test that expects no companion
    // would depend on the order of execution.
    KRV_BEArea::setProtExt(nullptr);
    // The entities belong to the database, so they are closed before the base class tears down,
    // never deleted.
    for (AcDbEntity* entity : open)
      entity->close();
    BaseDbTest::TearDown();
  }
  // Takes a new entity, hands its ownership to the database and leaves it open, so that the tests
  // can use the pointer directly. TearDown closes it.
  template <class T>
  T* add(T* entity)
  {
    entity->setDatabaseDefaults(db);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    space->close();
    open.push_back(entity);
    return entity;
  }
  TestArea* addSquare()
  {
    auto* area = new TestArea;
    area->setNodDatabaseId(nameDict, L"VAVAZ");
    square(*area, 10);
    return add(area);
  }
  // Builds the kind of path the area itself returns: its object id plus a marker typed by the
  // area's class.
  static AcDbFullSubentPath path(const KRV_BEArea& area, Adesk::GsMarker index)
  {
    return AcDbFullSubentPath(area.objectId(), AcDbSubentId(KRV_BEArea::desc(), index));
  }

  static std::unique_ptr<StandInRegistration> general, beam, supportLine;
  std::vector<AcDbEntity*> open;
  AcDbObjectId nameDict;
  CompanionDouble companion;
};

std::unique_ptr<StandInRegistration> AreaEditTest::general;
std::unique_ptr<StandInRegistration> AreaEditTest::beam;
std::unique_ptr<StandInRegistration> AreaEditTest::supportLine;

}  // namespace

TEST_F(AreaEditTest, WithoutTheCompanionAnAreaRefusesEditingAndStaysAsItIs)
{
  // No extension is set here, so each refusal below comes from the missing companion.
  TestArea* area = addSquare();
  AcDbGripDataPtrArray grips;
  EXPECT_EQ(area->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eNotImplementedYet);
  EXPECT_TRUE(grips.isEmpty());
  EXPECT_EQ(area->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))), Acad::eNotImplementedYet);
  // The refused move by (1, 0, 0) must not have shifted anything before the status was returned.
  EXPECT_TRUE(area->startPoint().isEqualTo(AcGePoint3d::kOrigin));
  EXPECT_EQ(area->erase(), Acad::eNotImplementedYet);
  EXPECT_FALSE(area->isErased());
  AcDbIdMapping map;
  AcDbObject* clone = nullptr;
  EXPECT_EQ(area->subDeepClone(nullptr, clone, map, true), Acad::eNotImplementedYet);
  EXPECT_EQ(area->subWblockClone(nullptr, clone, map, true), Acad::eNotImplementedYet);
  // Marker 3 names a real segment of the square, so the null result is due to the companion and
  // not to the marker.
  EXPECT_EQ(area->subSubentPtr(path(*area, 3)), nullptr);
  CLSID id{};
  EXPECT_EQ(area->subGetSubentClassId(path(*area, 3), &id), Acad::eNotApplicable);

  // Kinds that cannot be cloned give no clone and eOk.
  area->setSurfaceType(KRV_BEArea::ST_KIND_4);
  // A non-null pointer that is never dereferenced. Only then does the null check below prove that
  // the call wrote to it.
  clone = reinterpret_cast<AcDbObject*>(&map);
  // The companion is still missing, so eOk also shows that the kind is looked at before the
  // companion.
  EXPECT_EQ(area->subDeepClone(nullptr, clone, map, true), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
}

TEST_F(AreaEditTest, MarkersNameSegmentsAndEdgesTakenOutAsStructuralCurves)
{
  KRV_BEArea::setProtExt(&companion);
  TestArea* area = addSquare();
  int numPaths = 0;
  AcDbFullSubentPath* paths = nullptr;
  // Edges are asked for, yet the path that comes back carries the class type, with the marker as
  // its index.
  ASSERT_EQ(area->getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 7, AcGePoint3d::kOrigin, AcGeMatrix3d::kIdentity,
                                           numPaths, paths),
            Acad::eOk);
  ASSERT_EQ(numPaths, 1);
  EXPECT_EQ(paths[0].objectIds().length(), 1);
  EXPECT_EQ(paths[0].subentId().index(), 7);
  EXPECT_EQ(paths[0].subentId().type(), AcDb::kClassSubentType);
  // The array of paths belongs to the caller.
  delete[] paths;

  const std::unique_ptr<AcDbEntity> segment(area->subSubentPtr(path(*area, 3)));
  const auto* copy = krv::geom::KRV_GeomCurve::cast(segment.get());
  ASSERT_NE(copy, nullptr);
  // With four segments, markers 2 to 5 name the segments and 6 to 9 the edges. Marker 3 is
  // therefore segment 1, which starts at (10, 0, 0).
  EXPECT_TRUE(copy->startPoint().isEqualTo(AcGePoint3d(10, 0, 0)));
  EXPECT_EQ(copy->layerId(), area->layerId());

  const std::unique_ptr<AcDbEntity> edge(area->subSubentPtr(path(*area, 7)));
  const auto* curve = krv::be::KRV_BECurve::cast(edge.get());
  ASSERT_NE(curve, nullptr);
  // Marker 7 is edge 1 (7 - 6). It comes out as a curve with the single segment from (10, 0, 0) to
  // (10, 10, 0).
  ASSERT_EQ(curve->getSegmentCount(), 1u);
  EXPECT_TRUE(curve->endPoint().isEqualTo(AcGePoint3d(10, 10, 0)));
  for (const char* id : {kGeneralId, kBeamId, kSupportLineId})
    EXPECT_NE(curve->getFirstPlugin(id), nullptr) << id;

  // 1 lies just below the first segment and 10 just past the last edge (2 + 4 + 4); 1202 is far
  // outside.
  for (Adesk::GsMarker none : {1, 10, 1202})
    EXPECT_EQ(area->subSubentPtr(path(*area, none)), nullptr) << none;
  AcDbExtents extents;
  EXPECT_EQ(area->getSubentPathGeomExtents(path(*area, 1), extents), Acad::eInvalidInput);
  CLSID id{};
  EXPECT_EQ(area->subGetSubentClassId(path(*area, 4), &id), Acad::eOk);
  EXPECT_EQ(companion.subentAsked, 4);
}

TEST_F(AreaEditTest, MovingSegmentPathsMovesOnlySegmentsAndReChecks)
{
  KRV_BEArea::setProtExt(&companion);
  TestArea* area = addSquare();
  // The outline starts out valid, so the false result at the end can only come from the check made
  // after the move.
  ASSERT_TRUE(area->checkGeometry());
  AcDbGripDataPtrArray grips;
  // The grips are taken from segment 0 itself, because the area passes the data on to the segments
  // that the paths name.
  ASSERT_EQ(area->getSegmentAtForWrite(0)->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
  AcDbVoidPtrArray data;
  for (int i = 0; i < grips.length(); ++i)
    if (grips[i]->gripPoint().isEqualTo(AcGePoint3d::kOrigin))
      data.append(grips[i]->appData());
  ASSERT_EQ(data.length(), 1);
  AcDbFullSubentPathArray paths;
  paths.append(path(*area, 2));
  // Marker 9 is an edge. It turns the overall result into eInvalidInput, but does not undo the
  // move of segment 0 named by marker 2.
  paths.append(path(*area, 9));
  EXPECT_EQ(area->moveGripPointsAtSubentPaths(paths, data, AcGeVector3d(0, -1, 0), 0), Acad::eInvalidInput);
  area->getSegmentAtForWrite(0)->gripStatus(AcDb::kGripsToBeDeleted);
  for (int i = 0; i < grips.length(); ++i)
    delete grips[i];
  EXPECT_TRUE(area->getSegmentAt(0)->startPoint().isEqualTo(AcGePoint3d(0, -1, 0)));
  // Segment 3 used to end where segment 0 began. It does not follow, which leaves a gap of one
  // unit.
  EXPECT_TRUE(area->getSegmentAt(3)->endPoint().isEqualTo(AcGePoint3d::kOrigin));
  // The outline no longer closes: the check said so.
  EXPECT_FALSE(area->isGeometryValid());
}

TEST_F(AreaEditTest, TheTextAttachmentGripMovesTheOffset)
{
  KRV_BEArea::setProtExt(&companion);
  TestArea* area = addSquare();
  auto plugin = boost::make_shared<krv::elem::Plugin_General>();
  area->addPlugin(plugin);
  {
    GripEdit edit(*area);
    // The attachment starts in the centre of the 10 by 10 square.
    EXPECT_EQ(edit.at(AcGePoint3d(5, 5, 0)), 1);
    EXPECT_EQ(companion.gripsAppended, 1);
    edit.move(AcGePoint3d(5, 5, 0), AcGeVector3d(1, 0, 0));
  }
  // The offset is measured from that centre: (6, 5, 0) - (5, 5, 0) = (1, 0, 0).
  EXPECT_TRUE(plugin->getTextAttachmentOffset().isEqualTo(AcGeVector3d(1, 0, 0)));
  // Grip positions are read once, in the constructor, so seeing the moved one takes a new edit.
  GripEdit again(*area);
  EXPECT_EQ(again.at(AcGePoint3d(6, 5, 0)), 1);
}

TEST_F(AreaEditTest, ASurfaceGripMovesItsPointOnlyBeyondATenthOfThePointSize)
{
  KRV_BEArea::setProtExt(&companion);
  AcGePoint3dArray points;
  // Points go in row by row with x = j and y = i, so (1, 1, 0) gets index 1 * 3 + 1 = 4. It is the
  // only one off the border.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      points.append(AcGePoint3d(j, i, 0));
  auto* mesh = add(new AcDbPolygonMesh(AcDb::kSimpleMesh, 3, 3, points, Adesk::kFalse, Adesk::kFalse));
  auto* area = new TestArea;
  area->setNodDatabaseId(nameDict, L"VAVAZ");
  add(area);
  ASSERT_TRUE(area->setGeometry(*mesh));
  const AcGePoint3d middle(1, 1, 0);
  {
    GripEdit edit(*area);
    EXPECT_EQ(edit.at(middle), 1);
    // The point size is 0.01 in database units, a metre each.
    edit.move(middle, AcGeVector3d(0, 0, 0.0005));
  }
  // The limit is a tenth of 0.01, that is 0.001. The move of 0.0005 stays below it and is dropped.
  EXPECT_EQ(area->getSurfaceMeshPoints()[4], middle);
  {
    GripEdit edit(*area);
    edit.move(middle, AcGeVector3d(0, 0, 0.5));
  }
  EXPECT_EQ(area->getSurfaceMeshPoints()[4], AcGePoint3d(1, 1, 0.5));
  EXPECT_EQ(area->getSegmentCount(), 4u);
}

TEST_F(AreaEditTest, HighlightingMarksTheAreaAndUnhighlightingClearsIt)
{
  TestArea* area = addSquare();
  // A missing node counts as not highlighted, so clearing may remove the entry as well as set it
  // to false.
  const auto highlighted = [&] {
    const auto node = area->properties().get_child_optional("is_highlighted");
    return node && boost::any_cast<bool>(node->data());
  };
  EXPECT_EQ(area->highlight(), Acad::eOk);
  EXPECT_TRUE(highlighted());
  EXPECT_EQ(area->getProperties().getValueNotThrow<bool>(1011), boost::optional<bool>(true));
  EXPECT_FALSE(plat::takeRegenQueue(db).empty());

  // A path that names another object leaves the mark alone.
  area->unhighlight();
  // The marker would be valid for the area; only the object id differs.
  AcDbFullSubentPath other(db->modelSpaceId(), AcDb::kClassSubentType, 3);
  area->highlight(other);
  EXPECT_FALSE(highlighted());
  area->highlight(path(*area, 3));
  EXPECT_TRUE(highlighted());
  // Unlike highlight, unhighlight clears the mark even when the path names another object.
  area->unhighlight(other);
  EXPECT_FALSE(highlighted());
  EXPECT_EQ(area->getProperties().getValueNotThrow<bool>(1011), boost::none);
}

TEST_F(AreaEditTest, TheLocalSystemFollowsThePluginsMatrixAndTheOutlineTheHosts)
{
  KRV_BEArea::setProtExt(&companion);
  TestArea* area = addSquare();
  area->addPlugin(boost::make_shared<MatrixChanger>());
  area->setNormal(AcGeVector3d(0, 0, -1));
  // A quarter turn takes (10, 0, 0) to (0, 10, 0). Had it reached the local system too, the local
  // x axis would have become the global y axis.
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
  EXPECT_EQ(area->transformBy(turn), Acad::eOk);
  // The outline turned; the local system was moved, which leaves its axes.
  EXPECT_TRUE(area->getSegmentAt(0)->endPoint().isEqualTo(AcGePoint3d(0, 10, 0)));
  EXPECT_TRUE(area->localX().isEqualTo(AcGeVector3d::kXAxis));
  EXPECT_TRUE(area->normal().isEqualTo(AcGeVector3d(0, 0, -1)));
}

TEST_F(AreaEditTest, AMeshShortOfItsPointsIsUsedOnlyForTheRowsItFills)
{
  KRV_BEArea::setProtExt(&companion);
  // Four rows of three announced, eleven points given.
  auto* mesh = new AcDbPolygonMesh;
  ASSERT_EQ(mesh->setMSize(4), Acad::eOk);
  ASSERT_EQ(mesh->setNSize(3), Acad::eOk);
  // Vertex k lies at (k % 3, k / 3), so the last one, k = 10, is (1, 3). Rows 0 to 2 are full and
  // row 3 has two of its three points.
  for (int k = 0; k < 11; ++k)
    ASSERT_EQ(mesh->appendVertex(new AcDbPolygonMeshVertex(AcGePoint3d(k % 3, k / 3, 0))), Acad::eOk);
  add(mesh);
  auto* area = new TestArea;
  area->setNodDatabaseId(nameDict, L"VAVAZ");
  // The area needs an outline beforehand, so that the test can see it survive setGeometry.
  square(*area, 20);
  add(area);
  ASSERT_TRUE(area->setGeometry(*mesh));
  EXPECT_EQ(curvetest::assertionsNamed(L"m_curvedSurface.points.length() == mSize*nSize"), 1u);
  EXPECT_EQ(area->getSurfaceMeshPoints().length(), 11);
  // The outline is not rebuilt from a border that does not exist.
  ASSERT_EQ(area->getSegmentCount(), 4u);
  // A border rebuilt from a mesh consists of splines, so a line shows that the old outline is
  // still there.
  EXPECT_EQ(area->getSegmentTypeAt(0), krv::geom::CT_LINE);

  plat::gi::Recorder rec;
  area->worldDraw(&rec.worldDraw());
  std::size_t meshes = 0;
  for (const auto& entry : rec.displayList())
    if (const auto* drawn = std::get_if<plat::gi::Mesh>(&entry.primitive)) {
      ++meshes;
      // 11 / 3 gives 3 full rows; the two points left over are not drawn.
      EXPECT_EQ(drawn->rows, 3u);
      EXPECT_EQ(drawn->columns, 3u);
    }
  EXPECT_EQ(meshes, 1u);

  GripEdit edit(*area);
  // (1, 2) is vertex 7 in the last full row and has a grip. (1, 3) is vertex 10 in the unfinished
  // row and has none, although the point is stored.
  EXPECT_EQ(edit.at(AcGePoint3d(1, 2, 0)), 1);
  EXPECT_EQ(edit.at(AcGePoint3d(1, 3, 0)), 0);
}
