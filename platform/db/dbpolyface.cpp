/*
 * Models a polyface mesh that owns its vertices and faces as separate entities in one list,
 * vertices first and faces after. A face holds four signed vertex numbers, counted from 1, which
 * the mesh resolves by the order of its vertices when it draws. In DWG the mesh files both counts
 * ahead of the owned entities, and on reading the counts decide which type is made at each place.
 * In DXF the mesh writes its own groups, and vertices and faces write theirs. Counts are taken
 * from the list whenever they are needed, so there is no stored total to keep in step.
 */
#include "db/dbpolyface.h"
#include "partread.h"

#include "dbextents.h"
#include "dxftable.h"
#include "entityhelp.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "gi/acgi.h"
#include "objectstate.h"
#include "ownedents.h"
#include "stdenthelp.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbPolyFaceMeshVertex)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbFaceRecord)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbPolyFaceMesh)

namespace dxf = plat::db::dxf;
namespace ent = plat::db::ent;

namespace {

// The class version leading the DWG fields.
constexpr Adesk::Int16 kVersion = 1;

// DXF flags (group 70): of the mesh, of its vertices and of its faces.
constexpr int kPolyFaceFlag = 64;
// Together 192. A face carries 128 alone, so the 64 bit tells a real vertex from a face.
constexpr int kVertexFlags = 128 | 64;
constexpr int kFaceFlags = 128;

// DXF codes of the mesh's counts and of a face's vertex numbers.
constexpr int kVertexCountCode = 71;
constexpr int kFaceCountCode = 72;
// The same 71 is a count in the mesh's record and the first corner in a face's; the subclass being
// read decides which.
constexpr int kFaceVertexCode = 71;  // 71 to 74

}  // namespace

// --------------------------------------------------- AcDbPolyFaceMeshVertex

AcDbPolyFaceMeshVertex::AcDbPolyFaceMeshVertex() = default;
AcDbPolyFaceMeshVertex::AcDbPolyFaceMeshVertex(const AcGePoint3d& position) : mPosition(position) {}
AcDbPolyFaceMeshVertex::~AcDbPolyFaceMeshVertex() = default;

AcGePoint3d AcDbPolyFaceMeshVertex::position() const
{
  assertReadEnabled();
  return mPosition;
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::setPosition(const AcGePoint3d& position)
{
  // Tested before assertWriteEnabled, so an infinite or NaN coordinate is turned away with the
  // stored point and the object's write state untouched.
  if (!ent::finite(position))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mPosition = position;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  // The box of a single point has no size: both corners are the point itself.
  extents = AcDbExtents(mPosition, mPosition);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  mPosition = xform * mPosition;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbVertex::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kVersion)) != Acad::eOk)
      return es;
    // Read into a local and copied only once the filer's status is good, so a read that fails
    // midway leaves the old position whole.
    AcGePoint3d position;
    filer->readPoint3d(&position);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    mPosition = position;
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbVertex::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // dwgInFields takes the version before the point; a change of order or width here needs the same
  // change there.
  filer->writeInt16(kVersion);
  filer->writePoint3d(mPosition);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbVertex::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // Both markers are written because dxfInFields asks for them in this order, one after the other.
  filer->writeString(AcDb::kDxfSubclass, L"AcDbVertex");
  filer->writeString(AcDb::kDxfSubclass, L"AcDbPolyFaceMeshVertex");
  filer->writePoint3d(AcDb::kDxfXCoord, mPosition);
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(kVertexFlags));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyFaceMeshVertex::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbVertex::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  // An error here ends the reading, whereas AcDbFaceRecord takes this marker only if it is
  // present.
  if ((es = dxf::subclass(filer, L"AcDbVertex")) != Acad::eOk)
    return es;
  AcGePoint3d position;
  int flags = kVertexFlags;
  if ((es = dxf::readSubclass(filer, L"AcDbPolyFaceMeshVertex",
                              {{AcDb::kDxfXCoord, &position, dxf::kRequired}, {AcDb::kDxfInt16, &flags}})) != Acad::eOk)
    return es;
  // The rule of setPosition, applied before the member changes; the error also goes on the filer
  // with its message.
  if (!ent::finite(position))
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: the vertex position is not finite");
  mPosition = position;
  return Acad::eOk;
}

// ----------------------------------------------------------- AcDbFaceRecord

AcDbFaceRecord::AcDbFaceRecord() = default;

// 0 marks an unused corner, so a triangle of the first three vertices is 1, 2, 3, 0. A minus sign
// hides the edge from that corner to the next: 1, -2, 3, 0 hides the edge from vertex 2 to vertex
// 3. The numbers are not checked, since a face alone cannot know how many vertices its mesh has.
AcDbFaceRecord::AcDbFaceRecord(Adesk::Int16 vtx0, Adesk::Int16 vtx1, Adesk::Int16 vtx2, Adesk::Int16 vtx3)
    : mVertices{vtx0, vtx1, vtx2, vtx3}
{
}

AcDbFaceRecord::~AcDbFaceRecord() = default;

// faceIndex is the corner within this face, 0 to 3, not the number of a face in the mesh. The
// number comes back with its sign, so a caller looking up a vertex must take its absolute value.
// On a bad index vtxIndex is left as it was.
Acad::ErrorStatus AcDbFaceRecord::getVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16& vtxIndex) const
{
  if (faceIndex > 3)
    return Acad::eInvalidIndex;
  assertReadEnabled();
  vtxIndex = mVertices[faceIndex];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::setVertexAt(Adesk::UInt16 faceIndex, Adesk::Int16 vtxIndex)
{
  if (faceIndex > 3)
    return Acad::eInvalidIndex;
  assertWriteEnabled();
  // Number and visibility are set at once: storing -5 names vertex 5 and hides its edge, and
  // storing 5 later shows that edge again.
  mVertices[faceIndex] = vtxIndex;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::isEdgeVisibleAt(Adesk::UInt16 faceIndex, Adesk::Boolean& visible) const
{
  if (faceIndex > 3)
    return Acad::eInvalidIndex;
  assertReadEnabled();
  // An unused corner, 0, also reports visible, because only a negative number means hidden.
  visible = mVertices[faceIndex] >= 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::makeEdgeVisibleAt(Adesk::UInt16 faceIndex)
{
  if (faceIndex > 3)
    return Acad::eInvalidIndex;
  assertWriteEnabled();
  // -7 becomes 7, while 7 and the 0 of an unused corner stay as they are, so a second call changes
  // nothing.
  if (mVertices[faceIndex] < 0)
    mVertices[faceIndex] = static_cast<Adesk::Int16>(-mVertices[faceIndex]);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::makeEdgeInvisibleAt(Adesk::UInt16 faceIndex)
{
  if (faceIndex > 3)
    return Acad::eInvalidIndex;
  assertWriteEnabled();
  // 0 has no negative, so an unused corner cannot be hidden; a corner already negative is left
  // alone.
  if (mVertices[faceIndex] > 0)
    mVertices[faceIndex] = static_cast<Adesk::Int16>(-mVertices[faceIndex]);
  return Acad::eOk;
}

// A face has no place of its own: it moves with the vertices it names.
Acad::ErrorStatus AcDbFaceRecord::subTransformBy(const AcGeMatrix3d&)
{
  assertWriteEnabled();
  // Success matters here: the mesh's subTransformBy calls transformBy on its faces as well as its
  // vertices.
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFaceRecord::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbVertex::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kVersion)) != Acad::eOk)
      return es;
    // All four numbers are read before any is kept, so a failed read leaves the face with its old
    // corners.
    Adesk::Int16 vertices[4] = {0, 0, 0, 0};
    for (Adesk::Int16& v : vertices)
      filer->readInt16(&v);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    std::copy(std::begin(vertices), std::end(vertices), mVertices);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbFaceRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbVertex::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(kVersion);
  // Zeros are filed too, since dwgInFields reads exactly four numbers; only DXF leaves them out.
  for (Adesk::Int16 v : mVertices)
    filer->writeInt16(v);
  return filer->filerStatus();
}

// The record names no AcDbVertex subclass; its position is always the
// origin. Vertex numbers of 0 are left out.
Acad::ErrorStatus AcDbFaceRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbVertex::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbFaceRecord");
  filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d::kOrigin);
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(kFaceFlags));
  // The code follows the corner's place, not a running count. Corners 1, 2, 0, 4 are written as
  // groups 71, 72 and 74, and on reading the absent 73 comes back as 0.
  for (int k = 0; k < 4; ++k)
    if (mVertices[k] != 0)
      filer->writeInt16(static_cast<AcDb::DxfCode>(kFaceVertexCode + k), mVertices[k]);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbFaceRecord::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbVertex::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  // Some writers put the AcDbVertex marker before the face's own.
  filer->atSubclassData(L"AcDbVertex");
  // The position and flags are taken up with their groups and then dropped; a face stores only its
  // corners.
  AcGePoint3d position;
  int flags = kFaceFlags;
  // Kept as int so that a number beyond 16 bits is seen and refused below. Cut down to Int16,
  // 40000 would turn into -25536, a hidden edge at a different vertex.
  int vertices[4] = {0, 0, 0, 0};
  if ((es = dxf::readSubclass(filer, L"AcDbFaceRecord",
                              {{AcDb::kDxfXCoord, &position},
                               {AcDb::kDxfInt16, &flags},
                               {kFaceVertexCode, &vertices[0]},
                               {kFaceVertexCode + 1, &vertices[1]},
                               {kFaceVertexCode + 2, &vertices[2]},
                               {kFaceVertexCode + 3, &vertices[3]}})) != Acad::eOk)
    return es;
  for (int v : vertices)
    if (v < std::numeric_limits<Adesk::Int16>::min() || v > std::numeric_limits<Adesk::Int16>::max())
      return filer->setError(Acad::eInvalidDxfCode, L"\nError: a face's vertex number is out of range");
  for (int k = 0; k < 4; ++k)
    mVertices[k] = static_cast<Adesk::Int16>(vertices[k]);
  return Acad::eOk;
}

// --------------------------------------------------------- AcDbPolyFaceMesh

AcDbPolyFaceMesh::AcDbPolyFaceMesh() : mEntities(std::make_unique<plat::db::OwnedEntities>()) {}
AcDbPolyFaceMesh::~AcDbPolyFaceMesh() = default;

// One pass over the owned entities, sorting them by type; an entity of neither type is not
// counted. Each total is capped at 32767, so 40000 vertices are reported as 32767 and not as a
// negative number.
void AcDbPolyFaceMesh::count(Adesk::Int16& vertices, Adesk::Int16& faces) const
{
  int v = 0, f = 0;
  mEntities->forEachForRead([&](const AcDbEntity* e) {
    if (AcDbPolyFaceMeshVertex::cast(e) != nullptr)
      ++v;
    else if (AcDbFaceRecord::cast(e) != nullptr)
      ++f;
  });
  constexpr int most = std::numeric_limits<Adesk::Int16>::max();
  vertices = static_cast<Adesk::Int16>(std::min(v, most));
  faces = static_cast<Adesk::Int16>(std::min(f, most));
}

Adesk::Int16 AcDbPolyFaceMesh::numVertices() const
{
  assertReadEnabled();
  Adesk::Int16 vertices = 0, faces = 0;
  count(vertices, faces);
  return vertices;
}

Adesk::Int16 AcDbPolyFaceMesh::numFaces() const
{
  assertReadEnabled();
  Adesk::Int16 vertices = 0, faces = 0;
  count(vertices, faces);
  return faces;
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbPolyFaceMeshVertex* vertex)
{
  AcDbObjectId id;
  return appendVertex(id, vertex);
}

// A vertex goes after the vertices, before the first face.
Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbObjectId& vertexId, AcDbPolyFaceMeshVertex* vertex)
{
  // kEnd stands for no face found. With three vertices and then a face in the list, firstFace is 3
  // and the new vertex becomes number 4. Numbers already held by faces stay right, because no
  // earlier vertex moves.
  std::size_t firstFace = plat::db::OwnedEntities::kEnd;
  if (mEntities->resident()) {
    const std::vector<AcDbObjectId>& ids = mEntities->ids();
    for (std::size_t i = 0; i < ids.size() && firstFace == plat::db::OwnedEntities::kEnd; ++i)
      if (AcDbFaceRecord::cast(plat::db::peek(ids[i])) != nullptr)
        firstFace = i;
  } else {
    // The entities arrive here without their places, so i counts them. The pass goes on after the
    // first face, and the test against kEnd keeps the earliest place found.
    std::size_t i = 0;
    mEntities->forEachForRead([&](const AcDbEntity* e) {
      if (firstFace == plat::db::OwnedEntities::kEnd && AcDbFaceRecord::cast(e) != nullptr)
        firstFace = i;
      ++i;
    });
  }
  return mEntities->append(this, vertex, vertexId, firstFace);
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbFaceRecord* face)
{
  AcDbObjectId id;
  return appendFaceRecord(id, face);
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbObjectId& faceId, AcDbFaceRecord* face)
{
  // No place is searched for, since a face at the end shifts no vertex number. Its corners are not
  // checked against the mesh, so a face may be appended before the vertices it names.
  return mEntities->append(this, face, faceId);
}

AcDbObjectIterator* AcDbPolyFaceMesh::vertexIterator() const
{
  assertReadEnabled();
  // The list holds faces as well as vertices, so a caller that wants vertices alone must test the
  // type of each entity.
  return mEntities->newIterator();
}

Acad::ErrorStatus AcDbPolyFaceMesh::setOwnerId(AcDbObjectId ownerId)
{
  // The base goes first, so the entities are adopted only when the mesh itself has taken its new
  // owner.
  Acad::ErrorStatus es = AcDbEntity::setOwnerId(ownerId);
  if (es == Acad::eOk)
    mEntities->adopt(this);
  return es;
}

Acad::ErrorStatus AcDbPolyFaceMesh::subErase(Adesk::Boolean erasing)
{
  Acad::ErrorStatus es = AcDbEntity::subErase(erasing);
  // Erasing and unerasing both reach the owned entities, but only after the base has agreed, so
  // mesh and entities keep the same state.
  if (es == Acad::eOk)
    mEntities->setErased(erasing != Adesk::kFalse);
  return es;
}

Acad::ErrorStatus AcDbPolyFaceMesh::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  // Emptied first, so that whatever the caller passed in does not widen the box. A vertex that no
  // face names still counts, and a mesh without vertices gives eInvalidExtents.
  extents = AcDbExtents();
  bool any = false;
  mEntities->forEachForRead([&](const AcDbEntity* e) {
    if (const auto* v = AcDbPolyFaceMeshVertex::cast(e)) {
      extents.addPoint(v->position());
      any = true;
    }
  });
  return any ? Acad::eOk : Acad::eInvalidExtents;
}

Acad::ErrorStatus AcDbPolyFaceMesh::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  return mEntities->forEachForWrite([&](AcDbEntity* e) { return e->transformBy(xform); });
}

// The visible edges of each face. A face naming a vertex the mesh does not
// have is left out.
Adesk::Boolean AcDbPolyFaceMesh::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr)
    return Adesk::kTrue;
  // Positions are gathered in list order, which makes vertex number n points[n - 1]. Faces are
  // drawn only after the pass, when all the points are known.
  std::vector<AcGePoint3d> points;
  std::vector<const AcDbFaceRecord*> faces;
  mEntities->forEachForRead([&](const AcDbEntity* e) {
    if (const auto* v = AcDbPolyFaceMeshVertex::cast(e))
      points.push_back(v->position());
    else if (const auto* f = AcDbFaceRecord::cast(e))
      faces.push_back(f);
  });
  for (const AcDbFaceRecord* face : faces) {
    std::vector<int> corners;
    for (Adesk::UInt16 k = 0; k < 4; ++k) {
      Adesk::Int16 v = 0;
      face->getVertexAt(k, v);
      // Unused corners go before edges are formed, so 1, 2, 3, 0 closes from 3 back to 1.
      if (v != 0)
        corners.push_back(v);
    }
    // Compared without the sign: with four points, -4 is accepted and 5 drops the whole face. One
    // corner alone makes no edge. The corners are int, so std::abs is defined even for -32768.
    const bool valid = corners.size() >= 2 && std::all_of(corners.begin(), corners.end(), [&](int v) {
                         return static_cast<std::size_t>(std::abs(v)) <= points.size();
                       });
    if (!valid)
      continue;
    for (std::size_t k = 0; k < corners.size(); ++k) {
      // Two corners make a single edge; without the second test it would be drawn again from 2
      // back to 1.
      if (corners[k] < 0 || (corners.size() == 2 && k == 1))
        continue;
      // The sign that counts is that of the corner an edge starts from; at the far end it is
      // stripped. For 1, -2, 3 the edges 1 to 2 and 3 to 1 are drawn and 2 to 3 is not. The
      // remainder joins the last corner to the first.
      const AcGePoint3d edge[2] = {points[std::size_t(std::abs(corners[k])) - 1],
                                   points[std::size_t(std::abs(corners[(k + 1) % corners.size()])) - 1]};
      worldDraw->geometry().polyline(2, edge);
    }
  }
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbPolyFaceMesh::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kVersion)) != Acad::eOk)
      return es;
    Adesk::Int16 vertices = 0, faces = 0;
    filer->readInt16(&vertices);
    filer->readInt16(&faces);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    // A negative count would upset the ranges by which make chooses a type, so the record is
    // refused before an entity is created.
    if (vertices < 0 || faces < 0)
      return Acad::eDwgObjectImproperlyRead;
    // Entities filed inline: the vertices first, then the faces, as counted.
    auto make = [vertices, faces](Adesk::Int32 i) -> AcDbEntity* {
      // With 4 vertices and 2 faces, places 0 to 3 make vertices, 4 and 5 make faces, and from 6
      // on the result is null. The sum is worked out in int, so two counts of 32767 do not
      // overflow.
      if (i < vertices)
        return new AcDbPolyFaceMeshVertex();
      if (i < vertices + faces)
        return new AcDbFaceRecord();
      return nullptr;
    };
    return mEntities->dwgIn(this, filer, make);
  });
}

Acad::ErrorStatus AcDbPolyFaceMesh::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  Adesk::Int16 vertices = 0, faces = 0;
  count(vertices, faces);
  filer->writeInt16(kVersion);
  filer->writeInt16(vertices);
  filer->writeInt16(faces);
  // Checked before the entities follow, since dwgInFields needs both counts to tell their types.
  if ((es = filer->filerStatus()) != Acad::eOk)
    return es;
  return mEntities->dwgOut(filer);
}

// The POLYLINE groups of a polyface mesh; its VERTEX entities (vertices,
// then faces) and the end of the sequence follow it as entities of their own.
Acad::ErrorStatus AcDbPolyFaceMesh::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  Adesk::Int16 vertices = 0, faces = 0;
  count(vertices, faces);
  filer->writeString(AcDb::kDxfSubclass, L"AcDbPolyFaceMesh");
  // The mesh has no point of its own, so the origin fills the group, and dxfInFields drops what it
  // finds there.
  filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d::kOrigin);
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(kPolyFaceFlag));
  filer->writeInt16(static_cast<AcDb::DxfCode>(kVertexCountCode), vertices);
  filer->writeInt16(static_cast<AcDb::DxfCode>(kFaceCountCode), faces);
  return filer->filerStatus();
}

// The counts of the record are those of the VERTEX entities that follow;
// the mesh counts what it holds.
Acad::ErrorStatus AcDbPolyFaceMesh::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  AcGePoint3d origin;
  int flags = kPolyFaceFlag, vertices = 0, faces = 0;
  return dxf::readSubclass(filer, L"AcDbPolyFaceMesh",
                           {{AcDb::kDxfXCoord, &origin},
                            {AcDb::kDxfInt16, &flags},
                            {kVertexCountCode, &vertices},
                            {kFaceCountCode, &faces}});
}
