#pragma once
// Mesh fields of the sample: a field is made with the mesh type, then
// given its place, size and mesh record through its own record, the way
// the companion application's editing fills a field that is not yet in a
// drawing.
#include "db/dbdatabase.h"
#include "ge/gepnt3d.h"

#include <string>

namespace sample {

// The values of a mesh that the catalogue gives the companion application.
struct MeshValues {
  std::wstring type;
  double maxLength = 0, maxWidth = 0, weight = 0;  // metres, kg per square metre
  double area[2] = {0, 0};                         // cm² per metre, longitudinal and transverse
  double lap[2] = {0, 0};
  int kind = 0;                                    // 0 standard mesh, 1 list mesh
  double diameter[2] = {0, 0};                     // millimetres
  double distance[2] = {0, 0};                     // metres
  double overhang[2] = {0, 0};
  std::wstring material;
};

MeshValues standardMesh();
MeshValues listMesh();

// A mesh field of that mesh in model space, its corner at `insert`, of that
// length (along y) and width (along x), on that stage of construction, laid with meshes of
// that position label.
AcDbObjectId addMeshField(AcDbDatabase* db, AcDbObjectId styleId, const MeshValues& mesh, const std::wstring& label,
                          const AcGePoint3d& insert, double length, double width, int stage);

}  // namespace sample
