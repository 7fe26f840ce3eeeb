// The standard entities of this area and the associativity objects through
// whole drawing files, binary and DXF.
#include "DbTestClasses.h"

#include "db/dbassoc.h"
#include "db/dbassocpersubent.h"
#include "db/dbattr.h"
#include "db/dbblkref.h"
#include "db/dbmesh.h"
#include "db/dbsimple.h"
#include "db/dbsubdmesh.h"
#include "db/dbviewport.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <memory>

namespace {

// Builds one drawing of block, entities, viewport and associativity objects, writes it to memory
// as binary or DXF, reads it into a second database and checks what came back. Each test calls
// build() first, because it fills the id members that check() relies on. Those ids belong to the
// source database, so check() carries them over to the read one by handle. The binary test demands
// the attribute and vertex lists too, while the DXF test checks their owners and looks for the
// owned records in the text.
class EntityDrawingFileTest : public DbTest {
protected:
  void build()
  {
    auto* block = new AcDbBlockTableRecord();
    block->setName(L"MARK");
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(acdbOpenObject(table, db->blockTableId(), AcDb::kForWrite), Acad::eOk);
    // The add fills blockId, which the block reference below needs. The record stays open
    // afterwards so that the point can still be appended to it.
    ASSERT_EQ(table->add(blockId, block), Acad::eOk);
    table->close();
    auto* point = new AcDbPoint(AcGePoint3d(1, 1, 0));
    block->appendAcDbEntity(point);
    point->close();
    block->close();

    auto* ref = new AcDbBlockReference(AcGePoint3d(10, 0, 0), blockId);
    ref->setRotation(0.5);
    // The attribute joins its reference before the reference enters the database, so it needs no
    // add of its own here.
    ref->appendAttribute(new AcDbAttribute(AcGePoint3d(10, 1, 0), L"A-12", L"POS"));
    refId = addToModelSpace(ref);

    AcGePoint3dArray points;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 1)})
      points.append(p);
    // A 2 by 2 mesh open in both directions, so the four points are exactly its vertices.
    meshId = addToModelSpace(new AcDbPolygonMesh(AcDb::kSimpleMesh, 2, 2, points, false, false));

    auto* subd = new AcDbSubDMesh();
    AcArray<Adesk::Int32> faces;
    // Each face is a vertex count followed by that many indices into points: 3, 0, 1, 2 is one
    // triangle and 3, 1, 3, 2 the other.
    for (Adesk::Int32 v : {3, 0, 1, 2, 3, 1, 3, 2})
      faces.append(v);
    subd->setSubDMesh(points, faces, 1);
    subdId = addToModelSpace(subd);

    solidId = addToModelSpace(new AcDbSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0)));

    auto* vp = new AcDbViewport();
    vp->setCenterPoint(AcGePoint3d(100, 80, 0));
    vp->setWidth(120);
    vp->setHeight(90);
    // The scale is never set directly. It follows from height over view height, 90 / 4500 = 0.02,
    // which check() expects.
    vp->setViewHeight(4500);
    AcDbBlockTableRecord* paper = nullptr;
    ASSERT_EQ(acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(paper->appendAcDbEntity(viewportId, vp), Acad::eOk);
    paper->close();
    vp->close();

    networkId = AcDbAssocNetwork::getInstanceFromDatabase(db, true);
    AcDbAssocNetwork* network = nullptr;
    ASSERT_EQ(acdbOpenObject(network, networkId, AcDb::kForWrite), Acad::eOk);
    auto* variable = new AcDbAssocVariable();
    variable->setName(AcString(L"KRV_RefToExternalSurface"), false);
    ASSERT_EQ(db->addAcDbObject(variableId, variable), Acad::eOk);
    // The true makes the network the variable's database owner as well as listing it as an action.
    network->addAction(variableId, true);
    auto* dependency = new AcDbAssocGeomDependency();
    AcDbObjectId dependencyId;
    db->addAcDbObject(dependencyId, dependency);
    variable->addDependency(dependencyId, true);
    // Needs solidId from above. The empty id array means the solid is reached directly, not
    // through block references.
    dependency->attachToObject(AcDbCompoundObjectId(solidId, AcDbObjectIdArray(), db));
    dependency->setSubentity(AcDbSubentId(AcDb::kFaceSubentType, 1));
    dependency->close();
    variable->close();
    network->close();
  }

  // What must hold in the read drawing, found by the handles of the built one.
  void check(AcDbDatabase* read, bool ownedListsKept)
  {
    // Finds the counterpart of a source id. The false keeps a missing handle from being created,
    // so a lost object fails here. EXPECT is used because ASSERT cannot return from a lambda that
    // yields a value.
    auto idIn = [&](AcDbObjectId original) {
      AcDbObjectId id;
      EXPECT_EQ(read->getAcDbObjectId(id, false, original.handle()), Acad::eOk);
      return id;
    };
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, idIn(refId), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ref->blockTableRecord(), idIn(blockId));
    EXPECT_NEAR(ref->rotation(), 0.5, 1e-12);
    if (ownedListsKept) {
      // The caller owns the iterator, hence the unique_ptr.
      std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
      ASSERT_FALSE(it->done());
      const auto* attribute = AcDbAttribute::cast(it->entity());
      ASSERT_NE(attribute, nullptr);
      EXPECT_STREQ(attribute->tagConst(), L"POS");
    }
    ref->close();

    AcDbPolygonMesh* mesh = nullptr;
    ASSERT_EQ(acdbOpenObject(mesh, idIn(meshId), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(mesh->mSize(), 2);
    if (ownedListsKept) {
      int count = 0;
      std::unique_ptr<AcDbObjectIterator> it(mesh->vertexIterator());
      for (; !it->done(); it->step())
        ++count;
      EXPECT_EQ(count, 4);
    }
    mesh->close();

    AcDbSubDMesh* subd = nullptr;
    ASSERT_EQ(acdbOpenObject(subd, idIn(subdId), AcDb::kForRead), Acad::eOk);
    Adesk::Int32 faces = 0;
    subd->numOfFaces(faces);
    // Counts the two faces given to setSubDMesh, not the finer ones of subdivision level 1.
    EXPECT_EQ(faces, 2);
    subd->close();

    AcDbViewport* vp = nullptr;
    ASSERT_EQ(acdbOpenObject(vp, idIn(viewportId), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(vp->customScale(), 0.02);
    vp->close();

    // Passing false asks only for an existing network, so one lost in the file is not quietly
    // replaced by a new one.
    const AcDbObjectId network = AcDbAssocNetwork::getInstanceFromDatabase(read, false);
    EXPECT_EQ(network, idIn(networkId));
    AcDbAssocVariable* variable = nullptr;
    ASSERT_EQ(acdbOpenObject(variable, idIn(variableId), AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray dependencies;
    // Both flags are true, so read and write dependencies are gathered, and the single one
    // attached in build() must appear.
    variable->getDependencies(true, true, dependencies);
    variable->close();
    ASSERT_EQ(dependencies.length(), 1);
    AcDbAssocGeomDependency* dependency = nullptr;
    ASSERT_EQ(acdbOpenObject(dependency, dependencies[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(dependency->dependentOnObject(), idIn(solidId));
    AcArray<AcDbSubentId> subents;
    EXPECT_EQ(dependency->getTransientSubentIds(subents), Acad::eOk);
    ASSERT_EQ(subents.length(), 1);
    EXPECT_EQ(subents[0], AcDbSubentId(AcDb::kFaceSubentType, 1));
    dependency->close();
  }

  AcDbObjectId blockId, refId, meshId, subdId, solidId, viewportId, networkId, variableId;
};

}  // namespace

TEST_F(EntityDrawingFileTest, BinaryDrawingKeepsEverything)
{
  build();
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  // Starts without the default drawing contents, so what check() finds came from the bytes.
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"entities"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  check(&read, true);
}

TEST_F(EntityDrawingFileTest, DxfDrawingKeepsTheEntitiesAndTheNetwork)
{
  build();
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  // check() skips the owned lists for DXF, so these searches show that vertices and attributes
  // were written at all.
  EXPECT_NE(text.find("AcDbPolygonMeshVertex"), std::string::npos);
  EXPECT_NE(text.find("AcDbAttribute"), std::string::npos);
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"entities"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  // The vertices and attributes come as records of their own; their owners'
  // lists are filled when the reader hands them over (see
  // plat::appendOwnedWhileReading).
  check(&read, false);
}
