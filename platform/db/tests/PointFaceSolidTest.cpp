#include "EntityFiling.h"

#include "db/dbsimple.h"
#include "dbextents.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"

using namespace entfiling;
using plat::gi::DisplayList;
using plat::gi::Points;
using plat::gi::Polyline;

TEST(PointTest, FilesPositionThicknessNormalAndRotation)
{
  AcDbPoint point(AcGePoint3d(1.5, -2, 3));
  ASSERT_EQ(point.setThickness(2.5), Acad::eOk);
  ASSERT_EQ(point.setNormal(AcGeVector3d(0, 0, -4)), Acad::eOk);
  ASSERT_EQ(point.setEcsRotation(0.25), Acad::eOk);

  for (const auto& copy : {dwgCopy(point), dxfCopy(point)}) {
    EXPECT_EQ(copy->position(), AcGePoint3d(1.5, -2, 3));
    EXPECT_EQ(copy->thickness(), 2.5);
    EXPECT_EQ(copy->normal(), AcGeVector3d(0, 0, -1));
    EXPECT_EQ(copy->ecsRotation(), 0.25);
  }
  const auto own = itemsFrom(dxfItems(point), L"AcDbPoint");
  EXPECT_EQ(codes(own), (std::vector<int>{100, 10, 39, 210, 50}));
  // Defaults are left out.
  AcDbPoint plain(AcGePoint3d(4, 5, 6));
  EXPECT_EQ(codes(itemsFrom(dxfItems(plain), L"AcDbPoint")), (std::vector<int>{100, 10}));
}

TEST(PointTest, RefusesDegenerateInputAndReadsAMissingMarkerAsAnError)
{
  AcDbPoint point;
  EXPECT_EQ(point.setNormal(AcGeVector3d::kIdentity), Acad::eInvalidInput);
  EXPECT_EQ(point.setPosition(AcGePoint3d(NAN, 0, 0)), Acad::eInvalidInput);
  EXPECT_EQ(point.normal(), AcGeVector3d::kZAxis);

  auto items = dxfItems(AcDbPoint(AcGePoint3d(1, 1, 1)));
  for (auto it = items.begin(); it != items.end(); ++it)
    if (it->code == 100 && it->value.string == L"AcDbPoint") {
      items.erase(it);
      break;
    }
  AcDbPoint target;
  EXPECT_EQ(dxfRead(items, target), Acad::eBadDxfSequence);

  // A record cut short fails the read and leaves the point unchanged.
  plat::MemoryDwgFiler shorter;
  AcDbPoint source(AcGePoint3d(7, 7, 7));
  static_cast<const AcDbEntity&>(source).AcDbEntity::dwgOutFields(&shorter);
  shorter.writeInt16(1);  // class version
  shorter.writePoint3d(AcGePoint3d(9, 9, 9));
  shorter.rewind();
  AcDbPoint cut(AcGePoint3d(1, 2, 3));
  EXPECT_EQ(cut.dwgInFields(&shorter), Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(cut.position(), AcGePoint3d(1, 2, 3));
}

TEST(PointTest, DrawsADotAndItsThicknessAndTransforms)
{
  AcDbPoint point(AcGePoint3d(1, 2, 3));
  point.setThickness(2);
  const DisplayList list = drawn(&point);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(as<Polyline>(list[0]).points, (std::vector<AcGePoint3d>{AcGePoint3d(1, 2, 3), AcGePoint3d(1, 2, 5)}));
  EXPECT_EQ(as<Points>(list[1]).points, (std::vector<AcGePoint3d>{AcGePoint3d(1, 2, 3)}));

  // Scaled by 3 about the origin and turned a quarter about x.
  AcGeMatrix3d xform = AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kXAxis) * AcGeMatrix3d::scaling(3.0);
  ASSERT_EQ(point.transformBy(xform), Acad::eOk);
  expectPoint(point.position(), AcGePoint3d(3, -9, 6));
  expectVector(point.normal(), AcGeVector3d(0, -1, 0));
  EXPECT_NEAR(point.thickness(), 6.0, 1e-12);
  AcDbExtents ext;
  ASSERT_EQ(point.getGeomExtents(ext), Acad::eOk);
  expectPoint(ext.minPoint(), AcGePoint3d(3, -15, 6));
  expectPoint(ext.maxPoint(), AcGePoint3d(3, -9, 6));
}

TEST(FaceTest, FilesCornersAndInvisibleEdges)
{
  AcDbFace face(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 3, 1), AcGePoint3d(0, 3, 0), true,
                false, true, false);
  for (const auto& copy : {dwgCopy(face), dxfCopy(face)}) {
    AcGePoint3d p;
    ASSERT_EQ(copy->getVertexAt(2, p), Acad::eOk);
    EXPECT_EQ(p, AcGePoint3d(4, 3, 1));
    ASSERT_EQ(copy->getVertexAt(3, p), Acad::eOk);
    EXPECT_EQ(p, AcGePoint3d(0, 3, 0));
    Adesk::Boolean visible = true;
    copy->isEdgeVisibleAt(1, visible);
    EXPECT_FALSE(visible);
    copy->isEdgeVisibleAt(2, visible);
    EXPECT_TRUE(visible);
  }
  const auto own = itemsFrom(dxfItems(face), L"AcDbFace");
  EXPECT_EQ(codes(own), (std::vector<int>{100, 10, 11, 12, 13, 70}));
  EXPECT_EQ(own[5].value.integer, 10);  // edges 1 and 3

  // A triangle from DXF without a fourth corner repeats the third.
  std::vector<plat::DxfItem> items = dxfItems(AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0),
                                                       AcGePoint3d(0, 1, 0)));
  items.erase(items.begin() + static_cast<long>(items.size()) - 1);  // the 13 group
  AcDbFace triangle;
  ASSERT_EQ(dxfRead(items, triangle), Acad::eOk);
  AcGePoint3d p3;
  triangle.getVertexAt(3, p3);
  EXPECT_EQ(p3, AcGePoint3d(0, 1, 0));
}

TEST(FaceTest, IndexChecksPlaneAndDrawing)
{
  AcDbFace face(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 3, 0), AcGePoint3d(0, 3, 0));
  AcGePoint3d p;
  EXPECT_EQ(face.getVertexAt(4, p), Acad::eInvalidIndex);
  EXPECT_EQ(face.setVertexAt(7, p), Acad::eInvalidIndex);
  EXPECT_EQ(face.makeEdgeInvisibleAt(4), Acad::eInvalidIndex);
  EXPECT_TRUE(face.isPlanar());

  DisplayList list = drawn(&face);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(as<Polyline>(list[0]).closed);
  EXPECT_EQ(as<Polyline>(list[0]).points.size(), 4u);

  // Edge 0 hidden: the three other edges, one line each.
  face.makeEdgeInvisibleAt(0);
  list = drawn(&face);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(as<Polyline>(list[0]).points, (std::vector<AcGePoint3d>{AcGePoint3d(4, 0, 0), AcGePoint3d(4, 3, 0)}));
  EXPECT_EQ(as<Polyline>(list[2]).points, (std::vector<AcGePoint3d>{AcGePoint3d(0, 3, 0), AcGePoint3d(0, 0, 0)}));

  face.setVertexAt(3, AcGePoint3d(0, 3, 2));
  EXPECT_FALSE(face.isPlanar());
  AcDbFace collinear(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0));
  AcGePlane plane;
  AcDb::Planarity planarity = AcDb::kPlanar;
  ASSERT_EQ(collinear.getPlane(plane, planarity), Acad::eOk);
  EXPECT_EQ(planarity, AcDb::kLinear);

  ASSERT_EQ(face.transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0))), Acad::eOk);
  AcDbExtents ext;
  face.getGeomExtents(ext);
  EXPECT_EQ(ext.minPoint(), AcGePoint3d(10, 0, 0));
  EXPECT_EQ(ext.maxPoint(), AcGePoint3d(14, 3, 2));
}

TEST(SolidTest, FilesCornersInItsOwnPlaneForDxf)
{
  // A solid in the plane z = -5 seen from below (normal -z).
  AcDbSolid solid(AcGePoint3d(0, 0, -5), AcGePoint3d(2, 0, -5), AcGePoint3d(0, 1, -5), AcGePoint3d(2, 1, -5));
  ASSERT_EQ(solid.setNormal(AcGeVector3d(0, 0, -1)), Acad::eOk);
  ASSERT_EQ(solid.setThickness(0.5), Acad::eOk);

  const auto own = itemsFrom(dxfItems(solid), L"AcDbTrace");
  EXPECT_EQ(codes(own), (std::vector<int>{100, 10, 11, 12, 13, 39, 210}));
  // The arbitrary axis of -z is -x: (2, 0, -5) lies at (-2, 0, 5) in the plane system.
  EXPECT_EQ(own[2].value.coords[0], -2.0);
  EXPECT_EQ(own[2].value.coords[2], 5.0);

  for (const auto& copy : {dwgCopy(solid), dxfCopy(solid)}) {
    for (Adesk::UInt16 i = 0; i < 4; ++i) {
      AcGePoint3d a, b;
      solid.getPointAt(i, a);
      copy->getPointAt(i, b);
      expectPoint(b, a);
    }
    EXPECT_EQ(copy->thickness(), 0.5);
    EXPECT_EQ(copy->normal(), AcGeVector3d(0, 0, -1));
  }
  AcGePoint3d p;
  EXPECT_EQ(solid.getPointAt(4, p), Acad::eInvalidIndex);
  EXPECT_EQ(solid.setNormal(AcGeVector3d(0, 0, 0)), Acad::eInvalidInput);
}

TEST(SolidTest, DrawsFilledCrossedOutlineAndExtrusion)
{
  AcDbSolid solid(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(2, 1, 0));
  DisplayList list = drawn(&solid);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].traits.fill, kAcGiFillAlways);
  EXPECT_EQ(as<Polyline>(list[0]).points, (std::vector<AcGePoint3d>{AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0),
                                                                    AcGePoint3d(2, 1, 0), AcGePoint3d(0, 1, 0)}));

  solid.setThickness(3);
  list = drawn(&solid);
  ASSERT_EQ(list.size(), 6u);  // bottom, top, four edges
  EXPECT_EQ(as<Polyline>(list[1]).points[2], AcGePoint3d(2, 1, 3));

  AcDbSolid triangle(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(0, 1, 0));
  list = drawn(&triangle);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(as<Polyline>(list[0]).points.size(), 3u);

  // Mirrored in z: the normal turns, the thickness stays positive.
  AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGePlane::kXYPlane);
  ASSERT_EQ(solid.transformBy(mirror), Acad::eOk);
  EXPECT_EQ(solid.normal(), AcGeVector3d(0, 0, -1));
  AcDbExtents ext;
  solid.getGeomExtents(ext);
  expectPoint(ext.minPoint(), AcGePoint3d(0, 0, -3));
  expectPoint(ext.maxPoint(), AcGePoint3d(2, 1, 0));
}

TEST(PointFaceSolidTest, CutRecordsFail)
{
  AcDbPoint point(AcGePoint3d(1, 2, 3));
  point.setThickness(1);
  expectCutRecordsFail(point);
  expectCutRecordsFail(AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0)));
  expectCutRecordsFail(AcDbSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0)));
}

TEST(PointFaceSolidTest, NewerRecordsAreRefused)
{
  expectNewerVersionRefused<AcDbPoint>();
  expectNewerVersionRefused<AcDbFace>();
  expectNewerVersionRefused<AcDbSolid>();
}

// A module class on top of a face, as the element modules derive them: its
// own value after the face's fields, behind its own marker.
class KrvTestFace : public AcDbFace {
public:
  ACRX_DECLARE_MEMBERS(KrvTestFace);
  int value = 0;

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    Acad::ErrorStatus es = AcDbFace::dwgOutFields(filer);
    if (es == Acad::eOk)
      filer->writeInt32(value);
    return es;
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbFace::dwgInFields(filer);
    if (es == Acad::eOk)
      es = filer->readInt32(&value);
    return es;
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    Acad::ErrorStatus es = AcDbFace::dxfOutFields(filer);
    filer->writeString(AcDb::kDxfSubclass, L"KrvTestFace");
    filer->writeInt32(AcDb::kDxfInt32, value);
    return es;
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbFace::dxfInFields(filer);
    if (es != Acad::eOk)
      return es;
    if (!filer->atSubclassData(L"KrvTestFace"))
      return Acad::eBadDxfSequence;
    resbuf rb;
    if ((es = filer->readResBuf(&rb)) != Acad::eOk || rb.restype != AcDb::kDxfInt32)
      return Acad::eInvalidDxfCode;
    value = rb.resval.rlong;
    return Acad::eOk;
  }
};

ACRX_DXF_DEFINE_MEMBERS(KrvTestFace, AcDbFace, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_TESTFACE, KrvTest)

TEST(PointFaceSolidTest, ModuleClassesFileTheirFieldsAfterTheFace)
{
  KrvTestFace::rxInit();
  KrvTestFace face;
  face.setVertexAt(2, AcGePoint3d(5, 5, 5));
  face.value = 42;
  EXPECT_TRUE(face.isKindOf(AcDbFace::desc()));
  for (const auto& copy : {dwgCopy(face), dxfCopy(face)}) {
    EXPECT_EQ(copy->value, 42);
    AcGePoint3d p;
    copy->getVertexAt(2, p);
    EXPECT_EQ(p, AcGePoint3d(5, 5, 5));
  }
}
