#pragma once
#include "db/dbentity.h"
#include "db/dbobjiter.h"
#include "db/dbvertex.h"
#include "ge/gepnt3d.h"

#include <memory>

namespace plat::db {
class OwnedEntities;
// The list of entities an entity owns; null for an object that keeps none.
OwnedEntities* ownedListOf(AcDbObject* owner);
}

// A vertex of a polyface mesh: a position the faces name by its number.
class AcDbPolyFaceMeshVertex : public AcDbVertex {
public:
  ACRX_DECLARE_MEMBERS(AcDbPolyFaceMeshVertex);
  AcDbPolyFaceMeshVertex();
  explicit AcDbPolyFaceMeshVertex(const AcGePoint3d& position);
  ~AcDbPolyFaceMeshVertex() override;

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
};

// A face of a polyface mesh: up to four vertex numbers (1 for the mesh's
// first vertex, 0 for none). A negative number hides the edge that starts
// at that vertex.
class AcDbFaceRecord : public AcDbVertex {
public:
  ACRX_DECLARE_MEMBERS(AcDbFaceRecord);
  AcDbFaceRecord();
  AcDbFaceRecord(Adesk::Int16 vtx0, Adesk::Int16 vtx1, Adesk::Int16 vtx2, Adesk::Int16 vtx3);
  ~AcDbFaceRecord() override;

  // faceIndex 0..3, else eInvalidIndex.
  Acad::ErrorStatus getVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16& vtxIndex) const;
  Acad::ErrorStatus setVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16 vtxIndex);
  Acad::ErrorStatus isEdgeVisibleAt(Adesk::UInt16 faceIndex, Adesk::Boolean& visible) const;
  Acad::ErrorStatus makeEdgeVisibleAt(Adesk::UInt16 faceIndex);
  Acad::ErrorStatus makeEdgeInvisibleAt(Adesk::UInt16 faceIndex);

  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  Adesk::Int16 mVertices[4] = {0, 0, 0, 0};
};

// A mesh of faces over a list of vertices. The vertices come first in the
// list the mesh owns, the face records after them. Like the other
// polylines it holds them while it is outside a database and owns them as
// objects of its database once it is in one.
class AcDbPolyFaceMesh : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbPolyFaceMesh);
  AcDbPolyFaceMesh();
  ~AcDbPolyFaceMesh() override;

  Adesk::Int16 numVertices() const;
  Adesk::Int16 numFaces() const;

  Acad::ErrorStatus appendVertex(AcDbPolyFaceMeshVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& vertexId, AcDbPolyFaceMeshVertex* vertex);
  Acad::ErrorStatus appendFaceRecord(AcDbFaceRecord* face);
  Acad::ErrorStatus appendFaceRecord(AcDbObjectId& faceId, AcDbFaceRecord* face);
  // A new iterator the caller deletes: the vertices, then the faces.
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
  friend plat::db::OwnedEntities* plat::db::ownedListOf(AcDbObject*);
  // The number of vertices and of faces in the list.
  void count(Adesk::Int16& vertices, Adesk::Int16& faces) const;
  std::unique_ptr<plat::db::OwnedEntities> mEntities;
};
