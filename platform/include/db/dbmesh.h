#pragma once
#include "db/dbentity.h"
#include "db/dbobjiter.h"
#include "ge/gepnt3d.h"

#include <memory>

namespace plat::db {
class OwnedEntities;
// The list of entities an entity owns; null for an object that keeps none.
OwnedEntities* ownedListOf(AcDbObject* owner);
}

namespace AcDb {
enum PolyMeshType {
  kSimpleMesh = 0,
  kQuadSurfaceMesh = 5,
  kCubicSurfaceMesh = 6,
  kBezierSurfaceMesh = 8,
};
#ifndef KRV_ACDB_VERTEX3DTYPE
#define KRV_ACDB_VERTEX3DTYPE
enum Vertex3dType {
  k3dSimpleVertex = 0,
  k3dControlVertex = 1,
  k3dFitVertex = 2,
};
#endif
}  // namespace AcDb

// A vertex of a polygon mesh: a position and its kind (a vertex given by
// the user, a control vertex of a fitted surface, a vertex of the fit). New
// vertices are simple; the other kinds come from drawings.
class AcDbPolygonMeshVertex : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbPolygonMeshVertex);
  AcDbPolygonMeshVertex();
  explicit AcDbPolygonMeshVertex(const AcGePoint3d& position);
  ~AcDbPolygonMeshVertex() override;

  AcDb::Vertex3dType vertexType() const;
  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);

  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  AcGePoint3d mPosition;
  AcDb::Vertex3dType mType = AcDb::k3dSimpleVertex;
};

// A mesh of mSize x nSize vertices, row by row, optionally closed in
// either direction. The vertices are entities the mesh owns: held by the
// mesh while it is outside a database, objects of its database (reached
// through vertexIterator) once it is in one. A fitted mesh (surface types
// other than the simple one) shows mSurfaceDensity x nSurfaceDensity fit
// vertices.
class AcDbPolygonMesh : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbPolygonMesh);
  AcDbPolygonMesh();
  // A simple-vertex mesh of the given points (mSize x nSize of them, row by row).
  AcDbPolygonMesh(AcDb::PolyMeshType type, Adesk::Int16 mSize, Adesk::Int16 nSize, const AcGePoint3dArray& vertices,
                  Adesk::Boolean mClosed = Adesk::kTrue, Adesk::Boolean nClosed = Adesk::kTrue);
  ~AcDbPolygonMesh() override;

  AcDb::PolyMeshType polyMeshType() const;
  Acad::ErrorStatus setPolyMeshType(AcDb::PolyMeshType type);  // eInvalidInput for other values
  Adesk::Int16 mSize() const;
  Acad::ErrorStatus setMSize(Adesk::Int16 size);  // negative sizes answer eInvalidInput
  Adesk::Int16 nSize() const;
  Acad::ErrorStatus setNSize(Adesk::Int16 size);
  Adesk::Boolean isMClosed() const;
  Acad::ErrorStatus makeMClosed();
  Acad::ErrorStatus makeMOpen();
  Adesk::Boolean isNClosed() const;
  Acad::ErrorStatus makeNClosed();
  Acad::ErrorStatus makeNOpen();
  Adesk::Int16 mSurfaceDensity() const;
  Acad::ErrorStatus setMSurfaceDensity(Adesk::Int16 density);
  Adesk::Int16 nSurfaceDensity() const;
  Acad::ErrorStatus setNSurfaceDensity(Adesk::Int16 density);

  Acad::ErrorStatus appendVertex(AcDbPolygonMeshVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& vertexId, AcDbPolygonMeshVertex* vertex);
  // A new iterator the caller deletes.
  AcDbObjectIterator* vertexIterator() const;

  Acad::ErrorStatus setOwnerId(AcDbObjectId ownerId) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  friend Acad::ErrorStatus plat::appendOwnedWhileReading(AcDbObjectId, AcDbObjectId);
  AcDb::PolyMeshType mType = AcDb::kSimpleMesh;
  Adesk::Int16 mM = 0;
  Adesk::Int16 mN = 0;
  Adesk::Int16 mMDensity = 6;
  Adesk::Int16 mNDensity = 6;
  bool mMClosed = false;
  bool mNClosed = false;
  friend plat::db::OwnedEntities* plat::db::ownedListOf(AcDbObject*);
  std::unique_ptr<plat::db::OwnedEntities> mVertices;
};
