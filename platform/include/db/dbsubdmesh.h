#pragma once
#include "acarray.h"
#include "db/dbentity.h"
#include "ge/gepnt3d.h"

#include <vector>

// A subdivision mesh: vertices, faces over them and the level of
// smoothing. The face list holds per face its vertex count (3 or more)
// followed by that many vertex indices. The mesh draws and extends as its
// control cage, the faces as given.
class AcDbSubDMesh : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbSubDMesh);
  AcDbSubDMesh();
  ~AcDbSubDMesh() override;

  // eInvalidInput (mesh unchanged) for a face list that does not fit the
  // vertices, non-finite vertices or a negative level.
  Acad::ErrorStatus setSubDMesh(const AcGePoint3dArray& vertexArray, const AcArray<Adesk::Int32>& faceArray,
                                int subDLevel);
  Acad::ErrorStatus setSubDLevel(int level);
  Acad::ErrorStatus subDLevel(Adesk::Int32& result) const;
  Acad::ErrorStatus getVertices(AcGePoint3dArray& vertexArray) const;
  Acad::ErrorStatus getFaceArray(AcArray<Adesk::Int32>& faceArray) const;
  Acad::ErrorStatus numOfVertices(Adesk::Int32& result) const;
  Acad::ErrorStatus numOfFaces(Adesk::Int32& result) const;
  // Each edge once, as pairs of vertex indices (smaller first) in the order
  // the faces first meet them.
  Acad::ErrorStatus numOfEdges(Adesk::Int32& result) const;
  Acad::ErrorStatus getEdgeArray(AcArray<Adesk::Int32>& edgeArray) const;

  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::vector<AcGePoint3d> mVertices;
  std::vector<Adesk::Int32> mFaces;
  Adesk::Int32 mLevel = 0;
};
