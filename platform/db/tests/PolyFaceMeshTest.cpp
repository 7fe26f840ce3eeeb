#include "DbTestClasses.h"
#include "EntityFiling.h"

#include "db/dbpolyface.h"

#include <memory>

using namespace entfiling;
using plat::gi::Polyline;

namespace {

// The mesh's list: "v" for each vertex, "f" for each face, in order.
std::string kinds(const AcDbPolyFaceMesh& mesh)
{
  std::string result;
  std::unique_ptr<AcDbObjectIterator> it(mesh.vertexIterator());
  for (; !it->done(); it->step())
    result += AcDbPolyFaceMeshVertex::cast(it->entity()) != nullptr ? "v"
              : AcDbFaceRecord::cast(it->entity()) != nullptr       ? "f"
                                                                    : "?";
  return result;
}

// A square on z = 0 with an apex: one quadrilateral face whose last edge is
// hidden, one triangle.
void buildPyramidPart(AcDbPolyFaceMesh& mesh)
{
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0)})
    ASSERT_EQ(mesh.appendVertex(new AcDbPolyFaceMeshVertex(p)), Acad::eOk);
  ASSERT_EQ(mesh.appendFaceRecord(new AcDbFaceRecord(1, 2, 3, -4)), Acad::eOk);
  ASSERT_EQ(mesh.appendFaceRecord(new AcDbFaceRecord(1, 2, 5, 0)), Acad::eOk);
  // Vertices added after faces still go before them.
  ASSERT_EQ(mesh.appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(0, 1, 0))), Acad::eOk);
  ASSERT_EQ(mesh.appendVertex(new AcDbPolyFaceMeshVertex(AcGePoint3d(0.5, 0.5, 1))), Acad::eOk);
}

}  // namespace

TEST(PolyFaceMeshTest, VerticesThenFacesThroughBothFilers)
{
  AcDbPolyFaceMesh mesh;
  buildPyramidPart(mesh);
  EXPECT_EQ(kinds(mesh), "vvvvvff");
  EXPECT_EQ(mesh.numVertices(), 5);
  EXPECT_EQ(mesh.numFaces(), 2);

  // A copy of a mesh outside a database makes each filed entity of its kind.
  const auto copy = dwgCopy(mesh);
  EXPECT_EQ(kinds(*copy), "vvvvvff");
  std::unique_ptr<AcDbObjectIterator> it(copy->vertexIterator());
  for (int k = 0; k < 5; ++k)
    it->step();
  Adesk::Int16 v = 0;
  ASSERT_EQ(AcDbFaceRecord::cast(it->entity())->getVertexAt(3, v), Acad::eOk);
  EXPECT_EQ(v, -4);

  const auto own = itemsFrom(dxfItems(mesh), L"AcDbPolyFaceMesh");
  EXPECT_EQ(codes(own), (std::vector<int>{100, 10, 70, 71, 72}));
  EXPECT_EQ(own[2].value.integer, 64);
  EXPECT_EQ(own[3].value.integer, 5);
  EXPECT_EQ(own[4].value.integer, 2);

  // Face records: vertex numbers of 0 left out, a hidden edge negative.
  const AcDbFaceRecord triangle(1, 2, -5, 0);
  const auto face = itemsFrom(dxfItems(triangle), L"AcDbFaceRecord");
  EXPECT_EQ(codes(face), (std::vector<int>{100, 10, 70, 71, 72, 73}));
  EXPECT_EQ(face[2].value.integer, 128);
  const auto read = dxfCopy(triangle);
  Adesk::Boolean visible = true;
  ASSERT_EQ(read->isEdgeVisibleAt(2, visible), Acad::eOk);
  EXPECT_FALSE(visible);
  EXPECT_EQ(read->getVertexAt(4, v), Acad::eInvalidIndex);
  EXPECT_EQ(dwgCopy(triangle)->getVertexAt(2, v), Acad::eOk);
  EXPECT_EQ(v, -5);

  const AcDbPolyFaceMeshVertex vertex(AcGePoint3d(1, 2, 3));
  const auto vertexItems = itemsFrom(dxfItems(vertex), L"AcDbVertex");
  EXPECT_EQ(codes(vertexItems), (std::vector<int>{100, 100, 10, 70}));
  EXPECT_EQ(vertexItems[3].value.integer, 192);
  EXPECT_EQ(dxfCopy(vertex)->position(), AcGePoint3d(1, 2, 3));
}

TEST(PolyFaceMeshTest, DrawsTheVisibleEdgesOfFacesThatNameItsVertices)
{
  AcDbPolyFaceMesh mesh;
  buildPyramidPart(mesh);
  // A face naming a vertex the mesh lacks draws nothing.
  ASSERT_EQ(mesh.appendFaceRecord(new AcDbFaceRecord(1, 2, 9, 0)), Acad::eOk);
  const auto list = drawn(&mesh);
  ASSERT_EQ(list.size(), 6u);  // 3 of the square (its last edge hidden), 3 of the triangle
  EXPECT_EQ(as<Polyline>(list[2]).points, (std::vector<AcGePoint3d>{AcGePoint3d(1, 1, 0), AcGePoint3d(0, 1, 0)}));
  EXPECT_EQ(as<Polyline>(list[5]).points,
            (std::vector<AcGePoint3d>{AcGePoint3d(0.5, 0.5, 1), AcGePoint3d(0, 0, 0)}));
}

TEST(PolyFaceMeshTest, NewerAndCutRecordsAreRefused)
{
  expectNewerVersionRefused<AcDbPolyFaceMesh>();
  expectNewerVersionRefused<AcDbPolyFaceMeshVertex>();
  expectNewerVersionRefused<AcDbFaceRecord>();
  AcDbPolyFaceMesh mesh;
  buildPyramidPart(mesh);
  expectCutRecordsFail(mesh);
  expectCutRecordsFail(AcDbFaceRecord(1, 2, 3, 4));
}

using PolyFaceMeshDbTest = DbTest;

TEST_F(PolyFaceMeshDbTest, ResidentMeshOwnsItsVerticesAndFaces)
{
  auto* mesh = new AcDbPolyFaceMesh();
  buildPyramidPart(*mesh);
  const AcDbObjectId meshId = addToModelSpace(mesh);
  AcDbPolyFaceMesh* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, meshId, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId added;
  auto* later = new AcDbPolyFaceMeshVertex(AcGePoint3d(2, 2, 2));
  ASSERT_EQ(opened->appendVertex(added, later), Acad::eOk);
  later->close();
  EXPECT_EQ(kinds(*opened), "vvvvvvff");
  ASSERT_EQ(opened->erase(), Acad::eOk);
  opened->close();
  EXPECT_TRUE(added.isErased());
}
