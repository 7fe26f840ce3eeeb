/*
 * Checks polygon meshes and their vertices on two paths: as free objects that hold their vertices
 * themselves, and as database residents whose vertices have ids and owners. A small grid of points
 * feeds the tests, and a walk over the vertex iterator turns a mesh back into positions that can
 * be compared. The free tests send meshes through DWG and DXF copies and read the drawn
 * primitives. The database tests open, append to, transform, clone and erase a resident mesh, and
 * join a vertex to its mesh the way a drawing reader does.
 */
#include "DbTestClasses.h"
#include "EntityFiling.h"

#include "db/dbmesh.h"
#include "db/dbplat.h"
#include "dbextents.h"
#include "ge/gemat3d.h"

#include <memory>

using namespace entfiling;
using plat::gi::Mesh;

namespace {

// 2 x 3 points of the plane z = i + j.
AcGePoint3dArray gridPoints(int m = 2, int n = 3)
{
  // Points go in row by row, so point (i, j) lands at index i * n + j. With n = 3, index 4 is i =
  // 1, j = 1, giving (1, 1, 2), and index 5 is (2, 1, 3); the tests look up both.
  AcGePoint3dArray points;
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j)
      points.append(AcGePoint3d(j, i, i + j));
  return points;
}

// Walks the vertex iterator in mesh order. An entity of another class fails the running test but
// does not stop the walk. When ids is given, it receives the object id of each step, which is null
// for vertices held outside a database.
std::vector<AcGePoint3d> positions(const AcDbPolygonMesh& mesh, std::vector<AcDbObjectId>* ids = nullptr)
{
  std::vector<AcGePoint3d> result;
  std::unique_ptr<AcDbObjectIterator> it(mesh.vertexIterator());
  for (; !it->done(); it->step()) {
    const auto* vertex = AcDbPolygonMeshVertex::cast(it->entity());
    EXPECT_NE(vertex, nullptr);
    if (vertex != nullptr)
      result.push_back(vertex->position());
    if (ids != nullptr)
      ids->push_back(it->objectId());
  }
  return result;
}

}  // namespace

TEST(PolygonMeshTest, FreeMeshFilesItsVerticesAndSizes)
{
  // The two flags at the end are closed in M and closed in N; they differ so that a mix-up of the
  // two would show in the copies.
  AcDbPolygonMesh mesh(AcDb::kSimpleMesh, 2, 3, gridPoints(), false, true);
  mesh.setMSurfaceDensity(8);
  const auto expected = positions(mesh);
  ASSERT_EQ(expected.size(), 6u);
  EXPECT_EQ(expected[4], AcGePoint3d(1, 1, 2));

  const auto copy = dwgCopy(mesh);
  EXPECT_EQ(copy->mSize(), 2);
  EXPECT_EQ(copy->nSize(), 3);
  EXPECT_FALSE(copy->isMClosed());
  EXPECT_TRUE(copy->isNClosed());
  EXPECT_EQ(copy->mSurfaceDensity(), 8);
  EXPECT_EQ(positions(*copy), expected);

  const auto own = itemsFrom(dxfItems(mesh), L"AcDbPolygonMesh");
  EXPECT_EQ(codes(own), (std::vector<int>{100, 10, 70, 71, 72, 73, 74, 75}));
  // 16 marks a polygon mesh and 32 closure in N. Closure in M would add 1, which this mesh must
  // not have.
  EXPECT_EQ(own[2].value.integer, 16 + 32);
  EXPECT_EQ(own[3].value.integer, 2);
  // Index 5 is group 73, the M density set above; index 3 is group 71, the M size.
  EXPECT_EQ(own[5].value.integer, 8);
  const auto fromDxf = dxfCopy(mesh);
  EXPECT_EQ(fromDxf->nSize(), 3);
  EXPECT_TRUE(fromDxf->isNClosed());
  EXPECT_FALSE(fromDxf->isMClosed());

  // A mesh type the format does not have, and negative sizes, are refused.
  auto bad = dxfItems(mesh);
  // The last item is group 75, the mesh type, as the code list above shows, so this changes the
  // type and nothing else.
  bad.back().value.integer = 7;
  AcDbPolygonMesh target;
  EXPECT_EQ(dxfRead(bad, target), Acad::eInvalidDxfCode);
  EXPECT_EQ(target.setMSize(-1), Acad::eInvalidInput);
  EXPECT_EQ(target.setPolyMeshType(static_cast<AcDb::PolyMeshType>(3)), Acad::eInvalidInput);
}

TEST(PolygonMeshTest, VertexKindsThroughDxfAndDwg)
{
  AcDbPolygonMeshVertex vertex(AcGePoint3d(1, 2, 3));
  const auto items = dxfItems(vertex);
  const auto own = itemsFrom(items, L"AcDbVertex");
  // The two leading 100 groups are the markers of the common vertex class and of the mesh vertex
  // class; position and flags follow.
  EXPECT_EQ(codes(own), (std::vector<int>{100, 100, 10, 70}));
  EXPECT_EQ(own[3].value.integer, 64);

  auto control = items;
  // The flags are the last item. 64 keeps it a polygon mesh vertex and 16 makes it a control point
  // of the mesh's frame, so 80 must read as a control vertex.
  control.back().value.integer = 64 + 16;
  AcDbPolygonMeshVertex read;
  ASSERT_EQ(dxfRead(control, read), Acad::eOk);
  EXPECT_EQ(read.vertexType(), AcDb::k3dControlVertex);
  EXPECT_EQ(read.position(), AcGePoint3d(1, 2, 3));
  EXPECT_EQ(dwgCopy(read)->vertexType(), AcDb::k3dControlVertex);

  // An unknown kind in a DWG record is a damaged record.
  plat::MemoryDwgFiler filer;
  // The qualified call writes just the entity part of the record. The vertex's own fields are then
  // written by hand in the order the reader takes them: class version, position, kind. That way
  // the kind is the one bad value.
  vertex.AcDbEntity::dwgOutFields(&filer);
  filer.writeInt16(1);  // class version
  filer.writePoint3d(AcGePoint3d());
  filer.writeInt16(9);
  filer.rewind();
  EXPECT_EQ(read.dwgInFields(&filer), Acad::eDwgObjectImproperlyRead);
}

TEST(PolygonMeshTest, NewerRecordsAreRefused)
{
  expectNewerVersionRefused<AcDbPolygonMesh>();
  expectNewerVersionRefused<AcDbPolygonMeshVertex>();
  expectCutRecordsFail(AcDbPolygonMesh(AcDb::kSimpleMesh, 2, 3, gridPoints(), false, true));
}

TEST(PolygonMeshTest, DrawsTheGridClosingWhereAsked)
{
  AcDbPolygonMesh mesh(AcDb::kSimpleMesh, 2, 3, gridPoints(), false, false);
  auto list = drawn(&mesh);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(as<Mesh>(list[0]).rows, 2u);
  EXPECT_EQ(as<Mesh>(list[0]).columns, 3u);
  EXPECT_EQ(as<Mesh>(list[0]).vertices[5], AcGePoint3d(2, 1, 3));

  // Closing in N repeats the first point at the end of each row in the drawn mesh: three columns
  // become four, so index 3 ends row 0 and index 7 ends row 1. The mesh's own vertices stay at
  // six.
  mesh.makeNClosed();
  list = drawn(&mesh);
  ASSERT_EQ(list.size(), 1u);
  const Mesh& closed = as<Mesh>(list[0]);
  EXPECT_EQ(closed.columns, 4u);
  EXPECT_EQ(closed.vertices[3], AcGePoint3d(0, 0, 0));  // row 0 back to its start
  EXPECT_EQ(closed.vertices[7], AcGePoint3d(0, 1, 1));

  // Sizes that do not match the vertices: nothing to draw.
  mesh.setMSize(3);
  // Three rows of three columns would need nine vertices, while the mesh still holds six.
  EXPECT_TRUE(drawn(&mesh).empty());
  AcDbPolygonMesh empty;
  EXPECT_TRUE(drawn(&empty).empty());
  AcDbExtents ext;
  EXPECT_EQ(empty.getGeomExtents(ext), Acad::eInvalidExtents);
}

using PolygonMeshDbTest = DbTest;

TEST_F(PolygonMeshDbTest, VerticesBecomeObjectsOfTheDatabase)
{
  // The mesh is created free and goes to the database in the next call, so the test never deletes
  // it.
  auto* mesh = new AcDbPolygonMesh(AcDb::kSimpleMesh, 2, 3, gridPoints(), false, false);
  const AcDbObjectId meshId = addToModelSpace(mesh);

  AcDbPolygonMesh* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, meshId, AcDb::kForWrite), Acad::eOk);
  std::vector<AcDbObjectId> ids;
  const auto before = positions(*opened, &ids);
  ASSERT_EQ(ids.size(), 6u);
  AcDbPolygonMeshVertex* vertex = nullptr;
  ASSERT_EQ(acdbOpenObject(vertex, ids[4], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(vertex->ownerId(), meshId);
  EXPECT_EQ(vertex->vertexType(), AcDb::k3dSimpleVertex);
  // Closed again before the mesh is transformed and erased, as both reach into its vertices.
  vertex->close();

  // A vertex appended later joins the database at once.
  AcDbObjectId added;
  auto* later = new AcDbPolygonMeshVertex(AcGePoint3d(9, 9, 9));
  ASSERT_EQ(opened->appendVertex(added, later), Acad::eOk);
  later->close();
  EXPECT_FALSE(added.isNull());
  EXPECT_EQ(opened->appendVertex(nullptr), Acad::eNullEntityPointer);

  ASSERT_EQ(opened->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 10))), Acad::eOk);
  const auto after = positions(*opened);
  EXPECT_EQ(after[4], AcGePoint3d(1, 1, 12));
  AcDbExtents ext;
  ASSERT_EQ(opened->getGeomExtents(ext), Acad::eOk);
  // The appended vertex (9, 9, 9) moved up by 10 sets the maximum. It is the seventh vertex of a 2
  // by 3 mesh, so the extents follow the vertices held and not the sizes.
  EXPECT_EQ(ext.maxPoint(), AcGePoint3d(9, 9, 19));

  // The record of a resident mesh holds the vertex ids; a free copy holds
  // copies of the vertices.
  std::unique_ptr<AcDbPolygonMesh> copy(AcDbPolygonMesh::cast(opened->clone()));
  ASSERT_NE(copy, nullptr);
  std::vector<AcDbObjectId> copyIds;
  EXPECT_EQ(positions(*copy, &copyIds), after);
  EXPECT_TRUE(copyIds[0].isNull());

  // Erasing must reach the vertices the mesh came with as well as the one appended after it became
  // resident.
  ASSERT_EQ(opened->erase(), Acad::eOk);
  opened->close();
  EXPECT_TRUE(ids[0].isErased());
  EXPECT_TRUE(added.isErased());
}

TEST_F(PolygonMeshDbTest, VerticesReadAsRecordsOfTheirOwnJoinTheirMesh)
{
  // The sizes say 2 by 2 but the point array is empty, so the vertex joined below must end up as
  // the whole list.
  const AcDbObjectId meshId =
      addToModelSpace(new AcDbPolygonMesh(AcDb::kSimpleMesh, 2, 2, AcGePoint3dArray(), false, false));
  // As a drawing reader does: a vertex record read after its mesh.
  AcDbObject* object = nullptr;
  ASSERT_EQ(plat::createObjectForReading(db, AcDbPolygonMeshVertex::desc(), AcDbHandle(0x7001), object), Acad::eOk);
  static_cast<AcDbPolygonMeshVertex*>(object)->setPosition(AcGePoint3d(4, 5, 6));
  // Order matters: a vertex can join the mesh's list only once the mesh is its owner, so this
  // first attempt fails and the same call succeeds after the owner is set.
  EXPECT_EQ(plat::appendOwnedWhileReading(meshId, object->objectId()), Acad::eInvalidOwnerObject);
  ASSERT_EQ(plat::setOwnerWhileReading(object, meshId), Acad::eOk);
  ASSERT_EQ(plat::appendOwnedWhileReading(meshId, object->objectId()), Acad::eOk);
  // The id is taken while the object is still open for reading in; after that the test goes by the
  // id alone.
  const AcDbObjectId vertexId = object->objectId();
  plat::endReading(object);
  EXPECT_EQ(plat::appendOwnedWhileReading(db->modelSpaceId(), vertexId), Acad::eInvalidOwnerObject);

  AcDbPolygonMesh* mesh = nullptr;
  ASSERT_EQ(acdbOpenObject(mesh, meshId, AcDb::kForRead), Acad::eOk);
  std::vector<AcDbObjectId> ids;
  EXPECT_EQ(positions(*mesh, &ids), (std::vector<AcGePoint3d>{AcGePoint3d(4, 5, 6)}));
  EXPECT_EQ(ids, (std::vector<AcDbObjectId>{vertexId}));
  mesh->close();

  // A vertex of another kind of polyline is left to a proxy.
  std::vector<plat::DxfItem> items = dxfItems(AcDbPolygonMeshVertex(AcGePoint3d(1, 1, 1)));
  for (auto& item : items)
    if (item.code == 100 && item.value.string == L"AcDbPolygonMeshVertex")
      item.value.string = L"AcDb3dPolylineVertex";
  AcDbPolygonMeshVertex other;
  EXPECT_EQ(dxfRead(items, other), Acad::eMakeMeProxy);
}
