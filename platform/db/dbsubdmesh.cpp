/*
 * Keeps a mesh as vertices plus one flat face list, where each face is its vertex count followed
 * by that many vertex indices, and files it to DWG and DXF. Setting a mesh and reading one both
 * gather the data in local vectors, check it with validFaces and only then move it into the
 * members, so refused input leaves the old vertices, faces and level in place. The helpers that
 * count faces or derive edges rely on that check and walk the list without bounds tests. Edges are
 * not stored but worked out from the faces at each call.
 */
#include "db/dbsubdmesh.h"
#include "partread.h"

#include "dbextents.h"
#include "dxfhelp.h"
#include "entityhelp.h"
#include "stdenthelp.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "gi/acgi.h"

#include <algorithm>
#include <set>
#include <utility>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbSubDMesh)

namespace dxf = plat::db::dxf;
namespace ent = plat::db::ent;

namespace {

// The record version the mesh writes (DWG and DXF group 71); newer records
// are refused.
constexpr Adesk::Int16 kVersion = 2;

// Whether the face list fits n vertices: every face 3 or more indices in
// range, the list used up exactly.
bool validFaces(const std::vector<Adesk::Int32>& faces, std::size_t n)
{
  // At the top of each pass i stands on a face's count. {3, 0, 1, 2} with n = 3 passes: three
  // items are left after the count, all below 3, and i ends at 4. An empty list passes for any n.
  std::size_t i = 0;
  while (i < faces.size()) {
    const Adesk::Int32 count = faces[i++];
    // The sign is tested first, so the cast sees no negative count. The count is held against the
    // items left: {4, 0, 1, 2} fails because only three follow.
    if (count < 3 || static_cast<std::size_t>(count) > faces.size() - i)
      return false;
    for (Adesk::Int32 k = 0; k < count; ++k, ++i)
      if (faces[i] < 0 || static_cast<std::size_t>(faces[i]) >= n)
        return false;
  }
  return true;
}

// Gives each undirected edge once, smaller index first, in the order the faces first reach it. {3,
// 0, 1, 2, 3, 0, 2, 3} gives 0-1, 1-2, 0-2, 2-3 and 0-3; the second face's 0-2 is dropped. The
// list must have passed validFaces.
std::vector<std::pair<Adesk::Int32, Adesk::Int32>> edgesOf(const std::vector<Adesk::Int32>& faces)
{
  std::vector<std::pair<Adesk::Int32, Adesk::Int32>> edges;
  std::set<std::pair<Adesk::Int32, Adesk::Int32>> seen;
  std::size_t i = 0;
  while (i < faces.size()) {
    const auto count = static_cast<std::size_t>(faces[i++]);
    for (std::size_t k = 0; k < count; ++k) {
      const Adesk::Int32 a = faces[i + k];
      // The modulo closes the face: in a triangle the corner k = 2 pairs with (2 + 1) % 3 = 0.
      const Adesk::Int32 b = faces[i + (k + 1) % count];
      const auto edge = std::make_pair(std::min(a, b), std::max(a, b));
      // The set only tells whether an edge is new; the vector keeps the order of first sight,
      // which the set would sort away.
      if (seen.insert(edge).second)
        edges.push_back(edge);
    }
    i += count;
  }
  return edges;
}

// Hops from count to count: {3, 0, 1, 2, 4, 0, 1, 2, 3} takes i from 0 to 4 to 9, two faces. It
// needs a checked list: a count of -1 would step by 0 and never end.
std::size_t faceCount(const std::vector<Adesk::Int32>& faces)
{
  std::size_t n = 0;
  for (std::size_t i = 0; i < faces.size(); i += static_cast<std::size_t>(faces[i]) + 1)
    ++n;
  return n;
}

}  // namespace

AcDbSubDMesh::AcDbSubDMesh() = default;
AcDbSubDMesh::~AcDbSubDMesh() = default;

Acad::ErrorStatus AcDbSubDMesh::setSubDMesh(const AcGePoint3dArray& vertexArray,
                                            const AcArray<Adesk::Int32>& faceArray, int subDLevel)
{
  std::vector<AcGePoint3d> vertices(vertexArray.asArrayPtr(), vertexArray.asArrayPtr() + vertexArray.length());
  std::vector<Adesk::Int32> faces(faceArray.asArrayPtr(), faceArray.asArrayPtr() + faceArray.length());
  // Two empty arrays pass, which empties the mesh.
  if (subDLevel < 0 || !validFaces(faces, vertices.size()) ||
      !std::all_of(vertices.begin(), vertices.end(), [](const AcGePoint3d& p) { return ent::finite(p); }))
    return Acad::eInvalidInput;
  // Stands after the checks, so refused input returns without touching the object, and before the
  // first member changes.
  assertWriteEnabled();
  mVertices = std::move(vertices);
  mFaces = std::move(faces);
  mLevel = subDLevel;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSubDMesh::setSubDLevel(int level)
{
  // The same lower bound that setSubDMesh and both readers keep; there is no upper one.
  if (level < 0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mLevel = level;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSubDMesh::subDLevel(Adesk::Int32& result) const
{
  assertReadEnabled();
  result = mLevel;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSubDMesh::getVertices(AcGePoint3dArray& vertexArray) const
{
  assertReadEnabled();
  // The result replaces what the caller's array held instead of being added to it.
  vertexArray.setLogicalLength(0);
  for (const AcGePoint3d& p : mVertices)
    vertexArray.append(p);
  return Acad::eOk;
}

// Hands out the list in the layout setSubDMesh takes, so it can be passed back in unchanged.
Acad::ErrorStatus AcDbSubDMesh::getFaceArray(AcArray<Adesk::Int32>& faceArray) const
{
  assertReadEnabled();
  faceArray.setLogicalLength(0);
  for (Adesk::Int32 v : mFaces)
    faceArray.append(v);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSubDMesh::numOfVertices(Adesk::Int32& result) const
{
  assertReadEnabled();
  result = static_cast<Adesk::Int32>(mVertices.size());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSubDMesh::numOfFaces(Adesk::Int32& result) const
{
  assertReadEnabled();
  // Not mFaces.size(), which counts list items: a lone triangle has four items but is one face.
  result = static_cast<Adesk::Int32>(faceCount(mFaces));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSubDMesh::numOfEdges(Adesk::Int32& result) const
{
  assertReadEnabled();
  // Builds the whole edge list just to count it; the result is half the length of what
  // getEdgeArray returns.
  result = static_cast<Adesk::Int32>(edgesOf(mFaces).size());
  return Acad::eOk;
}

// Two indices per edge, so edge i stands at 2i and 2i + 1.
Acad::ErrorStatus AcDbSubDMesh::getEdgeArray(AcArray<Adesk::Int32>& edgeArray) const
{
  assertReadEnabled();
  edgeArray.setLogicalLength(0);
  for (const auto& edge : edgesOf(mFaces)) {
    edgeArray.append(edge.first);
    edgeArray.append(edge.second);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSubDMesh::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  // Without a vertex there is no box to give, and the caller's extents stay as they were.
  if (mVertices.empty())
    return Acad::eInvalidExtents;
  // A fresh box keeps the one passed in from widening the result. Vertices that no face uses count
  // too.
  extents = AcDbExtents();
  for (const AcGePoint3d& p : mVertices)
    extents.addPoint(p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSubDMesh::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  // Only the points move; the faces name them by index and stay valid.
  for (AcGePoint3d& p : mVertices)
    p = xform * p;
  return Acad::eOk;
}

Adesk::Boolean AcDbSubDMesh::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr || mVertices.empty() || mFaces.empty())
    return Adesk::kTrue;
  // The shell call takes the face list in the very layout kept here, with the number of list
  // items, not of faces. The level plays no part: the mesh is drawn as stored, without refinement.
  worldDraw->geometry().shell(static_cast<Adesk::UInt32>(mVertices.size()), mVertices.data(),
                              static_cast<Adesk::UInt32>(mFaces.size()), mFaces.data());
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbSubDMesh::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // These values carry no tags, so dwgInFields must read them in exactly this order and with these
  // types; change both together.
  filer->writeInt16(kVersion);
  filer->writeInt32(mLevel);
  filer->writeInt32(static_cast<Adesk::Int32>(mVertices.size()));
  for (const AcGePoint3d& p : mVertices)
    filer->writePoint3d(p);
  filer->writeInt32(static_cast<Adesk::Int32>(mFaces.size()));
  for (Adesk::Int32 v : mFaces)
    filer->writeInt32(v);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSubDMesh::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    // Locals take the values until all are checked, so a read that fails halfway leaves the mesh
    // members alone.
    Adesk::Int32 level = 0;
    Adesk::Int32 count = 0;
    if ((es = plat::db::stdent::readVersion(filer, kVersion)) != Acad::eOk)
      return es;
    filer->readInt32(&level);
    if ((es = filer->readInt32(&count)) != Acad::eOk)
      return es;
    // A negative count would run the loop below zero times and pass for an empty mesh.
    if (count < 0 || level < 0)
      return Acad::eDwgObjectImproperlyRead;
    std::vector<AcGePoint3d> vertices;
    for (Adesk::Int32 i = 0; i < count; ++i) {
      AcGePoint3d p;
      if ((es = filer->readPoint3d(&p)) != Acad::eOk)
        return es;
      // The vector grows as points arrive, with no space set aside from the count: a far too large
      // count ends at the first failed read.
      vertices.push_back(p);
    }
    if ((es = filer->readInt32(&count)) != Acad::eOk)
      return es;
    if (count < 0)
      return Acad::eDwgObjectImproperlyRead;
    std::vector<Adesk::Int32> faces;
    for (Adesk::Int32 i = 0; i < count; ++i) {
      Adesk::Int32 v = 0;
      if ((es = filer->readInt32(&v)) != Acad::eOk)
        return es;
      faces.push_back(v);
    }
    // The indices can be judged only now, with both lists complete.
    if (!validFaces(faces, vertices.size()))
      return Acad::eDwgObjectImproperlyRead;
    mVertices = std::move(vertices);
    mFaces = std::move(faces);
    mLevel = level;
    return Acad::eOk;
  });
}

// The groups of the MESH entity. Edges are written as the faces give them;
// creases are not kept, so every edge has the crease 0.
Acad::ErrorStatus AcDbSubDMesh::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbSubDMesh");
  filer->writeInt16(static_cast<AcDb::DxfCode>(71), kVersion);
  filer->writeInt16(static_cast<AcDb::DxfCode>(72), 0);
  filer->writeInt32(static_cast<AcDb::DxfCode>(91), mLevel);
  filer->writeInt32(static_cast<AcDb::DxfCode>(92), static_cast<Adesk::Int32>(mVertices.size()));
  for (const AcGePoint3d& p : mVertices)
    filer->writePoint3d(AcDb::kDxfXCoord, p);
  filer->writeInt32(static_cast<AcDb::DxfCode>(93), static_cast<Adesk::Int32>(mFaces.size()));
  for (Adesk::Int32 v : mFaces)
    filer->writeInt32(AcDb::kDxfInt32, v);
  // Computed once, so the edge count and the crease count below agree.
  const auto edges = edgesOf(mFaces);
  filer->writeInt32(static_cast<AcDb::DxfCode>(94), static_cast<Adesk::Int32>(edges.size()));
  for (const auto& edge : edges) {
    filer->writeInt32(AcDb::kDxfInt32, edge.first);
    filer->writeInt32(AcDb::kDxfInt32, edge.second);
  }
  // One crease value per edge, all zero: no edge is creased.
  filer->writeInt32(static_cast<AcDb::DxfCode>(95), static_cast<Adesk::Int32>(edges.size()));
  for (std::size_t i = 0; i < edges.size(); ++i)
    filer->writeDouble(static_cast<AcDb::DxfCode>(140), 0.0);
  filer->writeInt32(AcDb::kDxfInt32, 0);
  return filer->filerStatus();
}

namespace {

// Reads `count` items of `code` in a row; false when another group comes.
template <class T, class Get>
bool readRun(AcDbDxfFiler* filer, int code, Adesk::Int32 count, std::vector<T>& out, Get get)
{
  resbuf rb;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    // The group that breaks the run is not pushed back: both callers turn false into a filer error
    // and stop. Items read before it stay in out.
    if (!dxf::next(filer, rb) || rb.restype != code)
      return false;
    out.push_back(get(rb));
  }
  return true;
}

}  // namespace

Acad::ErrorStatus AcDbSubDMesh::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = dxf::subclass(filer, L"AcDbSubDMesh")) != Acad::eOk)
    return es;
  Adesk::Int32 level = 0;
  std::vector<AcGePoint3d> vertices;
  std::vector<Adesk::Int32> faces;
  const auto toInt = [](const resbuf& rb) { return static_cast<Adesk::Int32>(rb.resval.rlong); };
  resbuf rb;
  while (dxf::next(filer, rb)) {
    switch (rb.restype) {
    // Record versions up to kVersion pass, as does a record without this group.
    case 71:
      if (rb.resval.rint > kVersion)
        return filer->setError(Acad::eMakeMeProxy, L"\nError: mesh record version %d is newer than %d",
                               static_cast<int>(rb.resval.rint), static_cast<int>(kVersion));
      continue;
    case 91: level = toInt(rb); continue;
    case 92:
      // The sign is tested first because readRun would take a negative count as nothing to read
      // and succeed. It reads into a resbuf of its own, so rb still holds the count for the
      // message.
      if (toInt(rb) < 0 || !readRun(filer, AcDb::kDxfXCoord, toInt(rb), vertices, ent::point))
        return filer->setError(Acad::eInvalidDxfCode, L"\nError: expected %d vertices", static_cast<int>(toInt(rb)));
      continue;
    case 93:
      if (toInt(rb) < 0 || !readRun(filer, AcDb::kDxfInt32, toInt(rb), faces, toInt))
        return filer->setError(Acad::eInvalidDxfCode, L"\nError: expected %d face list items",
                               static_cast<int>(toInt(rb)));
      continue;
    // The next section's marker goes back for its own reader. This break leaves only the switch
    // and reaches the one that ends the loop; the other cases must continue.
    case AcDb::kDxfSubclass: filer->pushBackItem(); break;
    default: continue;  // edges, creases and overrides follow from the faces or are not kept
    }
    break;
  }
  if ((es = filer->filerStatus()) != Acad::eOk)
    return es;
  // Checked after the loop, so the face list may also come before the vertices.
  if (level < 0 || !validFaces(faces, vertices.size()))
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: faces do not fit the mesh vertices");
  mVertices = std::move(vertices);
  mFaces = std::move(faces);
  mLevel = level;
  return Acad::eOk;
}
