/*
 * Checks a subdivision mesh on one small pyramid, whose counts and face list are known by hand.
 * The pyramid is set on a mesh, then compared after passing through DWG and DXF copies. Damaged
 * records and unfitting setter input are refused with a set status and must leave the mesh as it
 * was. The last test draws the mesh outside a database and measures its extents.
 */
#include "EntityFiling.h"

#include "db/dbsubdmesh.h"
#include "dbextents.h"
#include "ge/gemat3d.h"

using namespace entfiling;
using plat::gi::Shell;

namespace {

// A pyramid over the unit square with its apex at (0.5, 0.5, 2).
void makePyramid(AcDbSubDMesh& mesh, int level = 1)
{
  // Vertices 0 to 3 are the corners of the base and vertex 4 is the apex.
  AcGePoint3dArray vertices;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0),
                               AcGePoint3d(0, 1, 0), AcGePoint3d(0.5, 0.5, 2)})
    vertices.append(p);
  AcArray<Adesk::Int32> faces;
  // Each face is its corner count followed by that many vertex indices: the base 4, 0, 1, 2, 3,
  // then four triangles that end at the apex. That makes 5 + 4 * 4 = 21 items.
  for (Adesk::Int32 v : {4, 0, 1, 2, 3, 3, 0, 1, 4, 3, 1, 2, 4, 3, 2, 3, 4, 3, 3, 0, 4})
    faces.append(v);
  ASSERT_EQ(mesh.setSubDMesh(vertices, faces, level), Acad::eOk);
}

void expectPyramid(const AcDbSubDMesh& mesh, int level = 1)
{
  Adesk::Int32 n = 0;
  mesh.numOfVertices(n);
  EXPECT_EQ(n, 5);
  mesh.numOfFaces(n);
  EXPECT_EQ(n, 5);
  // Four edges round the base and four up to the apex; an edge shared by two faces counts once.
  mesh.numOfEdges(n);
  EXPECT_EQ(n, 8);
  mesh.subDLevel(n);
  EXPECT_EQ(n, level);
  AcGePoint3dArray vertices;
  mesh.getVertices(vertices);
  ASSERT_EQ(vertices.length(), 5);
  EXPECT_EQ(vertices[4], AcGePoint3d(0.5, 0.5, 2));
  AcArray<Adesk::Int32> faces;
  mesh.getFaceArray(faces);
  ASSERT_EQ(faces.length(), 21);
  // The last triangle starts at 5 + 3 * 4 = 17 with its count 3 and ends at 20 with the apex,
  // vertex 4.
  EXPECT_EQ(faces[17], 3);
  EXPECT_EQ(faces[20], 4);
}

}  // namespace

TEST(SubDMeshTest, VerticesFacesAndLevelRoundTrip)
{
  AcDbSubDMesh mesh;
  makePyramid(mesh, 2);
  expectPyramid(mesh, 2);
  expectPyramid(*dwgCopy(mesh), 2);
  expectPyramid(*dxfCopy(mesh), 2);

  const auto own = itemsFrom(dxfItems(mesh), L"AcDbSubDMesh");
  // Marker, version and blend, level, 5 vertices, 21 face items, 8 edges of 2, 8 creases, overrides.
  ASSERT_EQ(own.size(), 1u + 2 + 1 + 6 + 22 + 17 + 9 + 1);
  EXPECT_EQ(own[1].code, 71);
  EXPECT_EQ(own[1].value.integer, 2);
  EXPECT_EQ(own[3].code, 91);
  EXPECT_EQ(own[3].value.integer, 2);
  EXPECT_EQ(own[4].code, 92);
  EXPECT_EQ(own[4].value.integer, 5);
  EXPECT_EQ(own[10].code, 93);
  EXPECT_EQ(own[10].value.integer, 21);
  EXPECT_EQ(own[32].code, 94);
  EXPECT_EQ(own[32].value.integer, 8);
  // Edge ends start at 33, after the edge count, so 34 is the second end of the first edge.
  EXPECT_EQ(own[34].value.integer, 1);  // first edge 0-1
  EXPECT_EQ(own[49].code, 95);
  EXPECT_EQ(own[49].value.integer, 8);
  EXPECT_EQ(own[50].code, 140);
}

TEST(SubDMeshTest, RefusesNewerRecordsAndBadCounts)
{
  AcDbSubDMesh mesh;
  makePyramid(mesh);
  auto items = dxfItems(mesh);
  // Index of the class marker within all the groups, so that own + n here is the group own[n] of
  // the test above.
  const std::size_t own = items.size() - itemsFrom(items, L"AcDbSubDMesh").size();

  auto newer = items;
  newer[own + 1].value.integer = 3;
  AcDbSubDMesh target;
  EXPECT_EQ(dxfRead(newer, target), Acad::eMakeMeProxy);

  auto fewer = items;
  fewer[own + 4].value.integer = 6;  // six vertices announced, five follow
  EXPECT_EQ(dxfRead(fewer, target), Acad::eInvalidDxfCode);
  auto badIndex = items;
  // own + 11 holds the base's corner count and own + 12 its first index; valid indices run from 0
  // to 4.
  badIndex[own + 12].value.integer = 5;  // no vertex 5
  EXPECT_EQ(dxfRead(badIndex, target), Acad::eInvalidDxfCode);
  // Starts at -1 so that the 0 expected below has to come from the mesh.
  Adesk::Int32 n = -1;
  target.numOfVertices(n);
  EXPECT_EQ(n, 0);  // nothing taken from failed reads

  // DWG: a newer version is refused for a proxy, a damaged face list fails.
  expectNewerVersionRefused<AcDbSubDMesh>();
  expectCutRecordsFail(mesh);
  plat::MemoryDwgFiler bad;
  mesh.AcDbEntity::dwgOutFields(&bad);
  bad.writeInt16(2);
  bad.writeInt32(0);
  bad.writeInt32(1);
  bad.writePoint3d(AcGePoint3d());
  bad.writeInt32(4);
  // One triangle that names vertex 0 three times: four items as announced, and each index within
  // the single vertex.
  for (Adesk::Int32 v : {3, 0, 0, 0})
    bad.writeInt32(v);
  bad.rewind();
  EXPECT_EQ(target.dwgInFields(&bad), Acad::eOk);  // degenerate but consistent
  plat::MemoryDwgFiler worse;
  mesh.AcDbEntity::dwgOutFields(&worse);
  worse.writeInt16(2);
  worse.writeInt32(0);
  // A negative count stands where the record above had its vertex count of 1.
  worse.writeInt32(-4);
  worse.rewind();
  EXPECT_EQ(target.dwgInFields(&worse), Acad::eDwgObjectImproperlyRead);

  // Setters: faces that do not fit, a negative level.
  AcGePoint3dArray two;
  two.append(AcGePoint3d());
  two.append(AcGePoint3d(1, 0, 0));
  AcArray<Adesk::Int32> faces;
  // The face asks for vertex 2, but only 0 and 1 exist.
  for (Adesk::Int32 v : {3, 0, 1, 2})
    faces.append(v);
  EXPECT_EQ(mesh.setSubDMesh(two, faces, 0), Acad::eInvalidInput);
  faces.setLogicalLength(0);
  // Both indices exist here, but a face needs at least three corners.
  for (Adesk::Int32 v : {2, 0, 1})
    faces.append(v);
  EXPECT_EQ(mesh.setSubDMesh(two, faces, 0), Acad::eInvalidInput);
  EXPECT_EQ(mesh.setSubDLevel(-1), Acad::eInvalidInput);
  // The refused setters must have left the vertices, faces and level unchanged.
  expectPyramid(mesh);
}

TEST(SubDMeshTest, DrawsItsCageAsAShellAndTransforms)
{
  AcDbSubDMesh mesh;
  makePyramid(mesh);
  auto list = drawn(&mesh);
  ASSERT_EQ(list.size(), 1u);
  const Shell& shell = as<Shell>(list[0]);
  EXPECT_EQ(shell.vertices.size(), 5u);
  ASSERT_EQ(shell.loops.size(), 5u);
  EXPECT_EQ(shell.loops[0].indices, (std::vector<Adesk::UInt32>{0, 1, 2, 3}));
  // The loops keep the order of the face list but carry the indices without the corner counts.
  EXPECT_EQ(shell.loops[4].indices, (std::vector<Adesk::UInt32>{3, 0, 4}));

  ASSERT_EQ(mesh.transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
  AcDbExtents ext;
  ASSERT_EQ(mesh.getGeomExtents(ext), Acad::eOk);
  EXPECT_EQ(ext.minPoint(), AcGePoint3d(0, 0, 0));
  // Doubling about the origin takes the corner (1, 1, 0) to (2, 2, 0) and the apex to (1, 1, 4).
  EXPECT_EQ(ext.maxPoint(), AcGePoint3d(2, 2, 4));

  AcDbSubDMesh empty;
  EXPECT_TRUE(drawn(&empty).empty());
  // Without vertices there is no box to give, so an error is answered.
  EXPECT_EQ(empty.getGeomExtents(ext), Acad::eInvalidExtents);
}
