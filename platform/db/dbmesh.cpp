/*
 * Implements a polygon mesh as a grid of vertex entities, described by two sizes, two surface
 * densities, a closed flag for each direction and a surface type. The mesh keeps its vertices in
 * one OwnedEntities list, and appending, erasing, transforming, drawing and DWG filing go through
 * that list. Drawing picks the vertices of one kind and lays them out row by row, so their order
 * in the list decides their place in the grid. In DWG the vertices follow the mesh's own fields,
 * while in DXF the mesh writes and reads its own groups and leaves the vertices to entities of
 * their own.
 */
#include "db/dbmesh.h"
#include "partread.h"

#include "dbextents.h"
#include "dxftable.h"
#include "entityhelp.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "gi/acgi.h"
#include "ownedents.h"
#include "stdenthelp.h"

#include <vector>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbPolygonMeshVertex)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbPolygonMesh)

namespace dxf = plat::db::dxf;
namespace ent = plat::db::ent;

namespace {

// The class version leading the DWG fields.
constexpr Adesk::Int16 kVersion = 1;

// DXF flags of a mesh vertex (group 70) and of the mesh (group 70).
constexpr Adesk::Int16 kMeshVertexFlag = 64;
// Added to the mesh vertex bit: a control vertex is written as 64 + 16 = 80, a fit vertex as 64 +
// 8 = 72 and a simple one as 64 alone.
constexpr Adesk::Int16 kControlVertexFlag = 16;
constexpr Adesk::Int16 kFitVertexFlag = 8;
constexpr Adesk::Int16 kMClosedFlag = 1;
// Has the same value as kControlVertexFlag, but this bit goes into the flags of the mesh and that
// one into the flags of a vertex, so the two must not be swapped.
constexpr Adesk::Int16 kPolygonMeshFlag = 16;
constexpr Adesk::Int16 kNClosedFlag = 32;

// Takes an int so that raw numbers from DWG and DXF can be tested before they are cast to the
// enum.
bool validMeshType(int type)
{
  return type == AcDb::kSimpleMesh || type == AcDb::kQuadSurfaceMesh || type == AcDb::kCubicSurfaceMesh ||
         type == AcDb::kBezierSurfaceMesh;
}

// Passed to the vertex list by the mesh's DWG reader, which needs a way to make empty vertices to
// read into.
AcDbEntity* makeVertex()
{
  return new AcDbPolygonMeshVertex();
}

}  // namespace

// ---------------------------------------------------- AcDbPolygonMeshVertex

AcDbPolygonMeshVertex::AcDbPolygonMeshVertex() = default;
AcDbPolygonMeshVertex::AcDbPolygonMeshVertex(const AcGePoint3d& position) : mPosition(position) {}
AcDbPolygonMeshVertex::~AcDbPolygonMeshVertex() = default;

AcDb::Vertex3dType AcDbPolygonMeshVertex::vertexType() const
{
  assertReadEnabled();
  return mType;
}

AcGePoint3d AcDbPolygonMeshVertex::position() const
{
  assertReadEnabled();
  return mPosition;
}

Acad::ErrorStatus AcDbPolygonMeshVertex::setPosition(const AcGePoint3d& position)
{
  // Tested ahead of assertWriteEnabled, so a refused point leaves the vertex neither changed nor
  // marked as modified.
  if (!ent::finite(position))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mPosition = position;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMeshVertex::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  // A vertex is a single point, so both corners of its box coincide.
  extents = AcDbExtents(mPosition, mPosition);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMeshVertex::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  mPosition = xform * mPosition;
  return Acad::eOk;
}

// Reads the base fields, the version, the point and the kind in the order dwgOutFields writes
// them; a change to that order has to be made in both.
Acad::ErrorStatus AcDbPolygonMeshVertex::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kVersion)) != Acad::eOk)
      return es;
    // Locals hold the values until the filer status and the kind have been tested, so a bad record
    // leaves the position and the kind as they were.
    AcGePoint3d position;
    Adesk::Int16 type = 0;
    filer->readPoint3d(&position);
    filer->readInt16(&type);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    // The kind arrives as a plain number and has to be in range before the cast. The test relies
    // on the kinds being numbered in sequence from simple to fit.
    if (type < AcDb::k3dSimpleVertex || type > AcDb::k3dFitVertex)
      return Acad::eDwgObjectImproperlyRead;
    mPosition = position;
    mType = static_cast<AcDb::Vertex3dType>(type);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbPolygonMeshVertex::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(kVersion);
  filer->writePoint3d(mPosition);
  filer->writeInt16(static_cast<Adesk::Int16>(mType));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolygonMeshVertex::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbVertex");
  filer->writeString(AcDb::kDxfSubclass, L"AcDbPolygonMeshVertex");
  filer->writePoint3d(AcDb::kDxfXCoord, mPosition);
  // At most one of the two spline bits is added, so the kind can be recovered from the flags
  // alone.
  Adesk::Int16 flags = kMeshVertexFlag;
  if (mType == AcDb::k3dControlVertex)
    flags |= kControlVertexFlag;
  else if (mType == AcDb::k3dFitVertex)
    flags |= kFitVertexFlag;
  filer->writeInt16(AcDb::kDxfInt16, flags);
  return filer->filerStatus();
}

// Goes through two subclass levels: the general vertex marker first, then the polygon mesh one,
// under which the point and the flags stand.
Acad::ErrorStatus AcDbPolygonMeshVertex::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = dxf::subclass(filer, L"AcDbVertex")) != Acad::eOk)
    return es;
  // Vertices of other polylines share the record name; they are not ours.
  if (!filer->atSubclassData(L"AcDbPolygonMeshVertex") && !dxf::markersOptional(filer))
    return filer->setError(Acad::eMakeMeProxy, L"\nError: the vertex is no polygon mesh vertex");
  AcGePoint3d position;
  int flags = kMeshVertexFlag;
  // No subclass name is passed, because the marker has already been dealt with above.
  if ((es = dxf::readSubclass(filer, nullptr, {{AcDb::kDxfXCoord, &position}, {AcDb::kDxfInt16, &flags}})) !=
      Acad::eOk)
    return es;
  mPosition = position;
  // The control bit is tested first and wins when both are set: 64 + 16 + 8 = 88 gives a control
  // vertex. With neither bit the vertex is simple.
  mType = (flags & kControlVertexFlag) != 0 ? AcDb::k3dControlVertex
          : (flags & kFitVertexFlag) != 0   ? AcDb::k3dFitVertex
                                            : AcDb::k3dSimpleVertex;
  return Acad::eOk;
}

// ---------------------------------------------------------- AcDbPolygonMesh

AcDbPolygonMesh::AcDbPolygonMesh() : mVertices(std::make_unique<plat::db::OwnedEntities>()) {}

// A constructor cannot return a status, so an unknown type becomes a simple mesh and a negative
// size becomes 0. The number of vertices is not compared with the sizes; subWorldDraw makes that
// comparison.
AcDbPolygonMesh::AcDbPolygonMesh(AcDb::PolyMeshType type, Adesk::Int16 mSize, Adesk::Int16 nSize,
                                 const AcGePoint3dArray& vertices, Adesk::Boolean mClosed, Adesk::Boolean nClosed)
    : mType(validMeshType(type) ? type : AcDb::kSimpleMesh),
      mM(mSize < 0 ? Adesk::Int16(0) : mSize),
      mN(nSize < 0 ? Adesk::Int16(0) : nSize),
      mMClosed(mClosed != Adesk::kFalse),
      mNClosed(nClosed != Adesk::kFalse),
      mVertices(std::make_unique<plat::db::OwnedEntities>())
{
  for (int i = 0; i < vertices.length(); ++i) {
    AcDbObjectId id;
    // The list reports an id for each vertex, which is dropped here. The array order is kept, as
    // it decides the rows and columns of the grid.
    mVertices->append(this, new AcDbPolygonMeshVertex(vertices[i]), id);
  }
}

AcDbPolygonMesh::~AcDbPolygonMesh() = default;

AcDb::PolyMeshType AcDbPolygonMesh::polyMeshType() const
{
  assertReadEnabled();
  return mType;
}

// Changes the type alone and makes or removes no vertices. After a change from simple to a smooth
// type, subWorldDraw looks for fit vertices, so nothing shows until enough of them have been
// appended.
Acad::ErrorStatus AcDbPolygonMesh::setPolyMeshType(AcDb::PolyMeshType type)
{
  if (!validMeshType(type))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mType = type;
  return Acad::eOk;
}

Adesk::Int16 AcDbPolygonMesh::mSize() const
{
  assertReadEnabled();
  return mM;
}

// The new size may disagree with the vertices held for the moment. A simple mesh is drawn again
// once mM times mN equals the number of its simple vertices.
Acad::ErrorStatus AcDbPolygonMesh::setMSize(Adesk::Int16 size)
{
  if (size < 0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mM = size;
  return Acad::eOk;
}

Adesk::Int16 AcDbPolygonMesh::nSize() const
{
  assertReadEnabled();
  return mN;
}

Acad::ErrorStatus AcDbPolygonMesh::setNSize(Adesk::Int16 size)
{
  if (size < 0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mN = size;
  return Acad::eOk;
}

Adesk::Boolean AcDbPolygonMesh::isMClosed() const
{
  assertReadEnabled();
  return mMClosed;
}

// Adds no vertices and leaves mM alone; the closing row exists only in the grid that subWorldDraw
// builds.
Acad::ErrorStatus AcDbPolygonMesh::makeMClosed()
{
  assertWriteEnabled();
  mMClosed = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMesh::makeMOpen()
{
  assertWriteEnabled();
  mMClosed = false;
  return Acad::eOk;
}

Adesk::Boolean AcDbPolygonMesh::isNClosed() const
{
  assertReadEnabled();
  return mNClosed;
}

Acad::ErrorStatus AcDbPolygonMesh::makeNClosed()
{
  assertWriteEnabled();
  mNClosed = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMesh::makeNOpen()
{
  assertWriteEnabled();
  mNClosed = false;
  return Acad::eOk;
}

Adesk::Int16 AcDbPolygonMesh::mSurfaceDensity() const
{
  assertReadEnabled();
  return mMDensity;
}

// For a smooth mesh the densities are the drawn grid's sizes, as mM and mN are for a simple one.
// Setting a density computes no fit vertices.
Acad::ErrorStatus AcDbPolygonMesh::setMSurfaceDensity(Adesk::Int16 density)
{
  if (density < 0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mMDensity = density;
  return Acad::eOk;
}

Adesk::Int16 AcDbPolygonMesh::nSurfaceDensity() const
{
  assertReadEnabled();
  return mNDensity;
}

Acad::ErrorStatus AcDbPolygonMesh::setNSurfaceDensity(Adesk::Int16 density)
{
  if (density < 0)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mNDensity = density;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolygonMesh::appendVertex(AcDbPolygonMeshVertex* vertex)
{
  // Serves callers that have no use for the new vertex's id.
  AcDbObjectId id;
  return appendVertex(id, vertex);
}

Acad::ErrorStatus AcDbPolygonMesh::appendVertex(AcDbObjectId& vertexId, AcDbPolygonMeshVertex* vertex)
{
  return mVertices->append(this, vertex, vertexId);
}

AcDbObjectIterator* AcDbPolygonMesh::vertexIterator() const
{
  assertReadEnabled();
  // The iterator is a new object that the caller has to delete.
  return mVertices->newIterator();
}

Acad::ErrorStatus AcDbPolygonMesh::setOwnerId(AcDbObjectId ownerId)
{
  Acad::ErrorStatus es = AcDbEntity::setOwnerId(ownerId);
  // The vertices follow only when the base has accepted the new owner; after a failure the list is
  // left alone.
  if (es == Acad::eOk)
    mVertices->adopt(this);
  return es;
}

Acad::ErrorStatus AcDbPolygonMesh::subErase(Adesk::Boolean erasing)
{
  Acad::ErrorStatus es = AcDbEntity::subErase(erasing);
  // The flag is false when an erase is taken back, so the vertices go and return together with the
  // mesh.
  if (es == Acad::eOk)
    mVertices->setErased(erasing != Adesk::kFalse);
  return es;
}

Acad::ErrorStatus AcDbPolygonMesh::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  // The box takes in vertices of each kind, also those the present type does not draw, so it can
  // be larger than the visible surface. A mesh without vertices gives an empty box and
  // eInvalidExtents.
  extents = AcDbExtents();
  bool any = false;
  mVertices->forEachForRead([&](const AcDbEntity* e) {
    if (const auto* v = AcDbPolygonMeshVertex::cast(e)) {
      extents.addPoint(v->position());
      any = true;
    }
  });
  return any ? Acad::eOk : Acad::eInvalidExtents;
}

Acad::ErrorStatus AcDbPolygonMesh::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  // The mesh holds no points of its own, so moving the vertices moves it; sizes, densities and
  // closed flags do not change.
  return mVertices->forEachForWrite([&](AcDbEntity* e) { return e->transformBy(xform); });
}

// The grid of shown vertices as a mesh; a closed direction repeats its
// first row or column at the end. A vertex count that does not fill the
// grid draws nothing.
Adesk::Boolean AcDbPolygonMesh::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr)
    return Adesk::kTrue;
  // A simple mesh shows its simple vertices on a grid of mM by mN. The other types show their fit
  // vertices on a grid of the two densities, and their control vertices stay hidden.
  const bool simple = mType == AcDb::kSimpleMesh;
  const AcDb::Vertex3dType shown = simple ? AcDb::k3dSimpleVertex : AcDb::k3dFitVertex;
  const Adesk::UInt32 m = static_cast<Adesk::UInt32>(simple ? mM : mMDensity);
  const Adesk::UInt32 n = static_cast<Adesk::UInt32>(simple ? mN : mNDensity);
  std::vector<AcGePoint3d> points;
  mVertices->forEachForRead([&](const AcDbEntity* e) {
    if (const auto* v = AcDbPolygonMeshVertex::cast(e))
      if (v->vertexType() == shown)
        points.push_back(v->position());
  });
  // Fewer than two rows or columns enclose no face. A grid of 3 by 4 needs exactly 12 points, and
  // this equality is what keeps the indexes below inside the vector.
  if (m < 2 || n < 2 || points.size() != std::size_t(m) * n)
    return Adesk::kTrue;
  const Adesk::UInt32 rows = m + (mMClosed ? 1 : 0);
  const Adesk::UInt32 columns = n + (mNClosed ? 1 : 0);
  std::vector<AcGePoint3d> grid;
  grid.reserve(std::size_t(rows) * columns);
  for (Adesk::UInt32 i = 0; i < rows; ++i)
    for (Adesk::UInt32 j = 0; j < columns; ++j)
      grid.push_back(points[std::size_t(i % m) * n + j % n]);
  worldDraw->geometry().mesh(rows, columns, grid.data());
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbPolygonMesh::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kVersion)) != Acad::eOk)
      return es;
    // The order of these reads is the order of the writes in dwgOutFields. The values stay in
    // locals until they and the vertices have been read.
    Adesk::Int16 type = 0, m = 0, n = 0, md = 0, nd = 0;
    bool mClosed = false, nClosed = false;
    filer->readInt16(&type);
    filer->readInt16(&m);
    filer->readInt16(&n);
    filer->readInt16(&md);
    filer->readInt16(&nd);
    filer->readBool(&mClosed);
    filer->readBool(&nClosed);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    // Negative sizes are refused here because subWorldDraw casts them to unsigned, where -1 would
    // become a huge count.
    if (!validMeshType(type) || m < 0 || n < 0 || md < 0 || nd < 0)
      return Acad::eDwgObjectImproperlyRead;
    // The vertices stand right after the header in the record. If reading them fails, the type,
    // sizes and flags of the mesh keep their old values.
    if ((es = mVertices->dwgIn(this, filer, &makeVertex)) != Acad::eOk)
      return es;
    mType = static_cast<AcDb::PolyMeshType>(type);
    mM = m;
    mN = n;
    mMDensity = md;
    mNDensity = nd;
    mMClosed = mClosed;
    mNClosed = nClosed;
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbPolygonMesh::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(kVersion);
  filer->writeInt16(static_cast<Adesk::Int16>(mType));
  filer->writeInt16(mM);
  filer->writeInt16(mN);
  filer->writeInt16(mMDensity);
  filer->writeInt16(mNDensity);
  filer->writeBool(mMClosed);
  filer->writeBool(mNClosed);
  // Stops before the vertices when the header could not be written.
  if ((es = filer->filerStatus()) != Acad::eOk)
    return es;
  return mVertices->dwgOut(filer);
}

// The POLYLINE groups of a polygon mesh; its VERTEX entities and the end
// of the sequence follow it in a drawing file as entities of their own.
Acad::ErrorStatus AcDbPolygonMesh::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbPolygonMesh");
  // A fixed point that carries nothing of this mesh; dxfInFields passes over it in its default
  // case.
  filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d::kOrigin);
  // A mesh closed in both directions is written as 16 + 1 + 32 = 49.
  Adesk::Int16 flags = kPolygonMeshFlag;
  if (mMClosed)
    flags |= kMClosedFlag;
  if (mNClosed)
    flags |= kNClosedFlag;
  filer->writeInt16(AcDb::kDxfInt16, flags);
  filer->writeInt16(static_cast<AcDb::DxfCode>(71), mM);
  filer->writeInt16(static_cast<AcDb::DxfCode>(72), mN);
  filer->writeInt16(static_cast<AcDb::DxfCode>(73), mMDensity);
  filer->writeInt16(static_cast<AcDb::DxfCode>(74), mNDensity);
  filer->writeInt16(static_cast<AcDb::DxfCode>(75), static_cast<Adesk::Int16>(mType));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolygonMesh::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = dxf::subclass(filer, L"AcDbPolygonMesh")) != Acad::eOk)
    return es;
  // These values stand for groups the file leaves out: an open mesh with sizes and densities of 0.
  Adesk::Int16 flags = kPolygonMeshFlag, m = 0, n = 0, md = 0, nd = 0, type = 0;
  resbuf rb;
  while (dxf::next(filer, rb)) {
    switch (rb.restype) {
    case AcDb::kDxfInt16: flags = rb.resval.rint; break;
    case 71: m = rb.resval.rint; break;
    case 72: n = rb.resval.rint; break;
    case 73: md = rb.resval.rint; break;
    case 74: nd = rb.resval.rint; break;
    case 75: type = rb.resval.rint; break;
    // The next subclass marker belongs to another reader, so it is put back. The goto has to leave
    // the loop as well: a break would end only the switch, and the loop would fetch the same
    // marker again.
    case AcDb::kDxfSubclass: filer->pushBackItem(); goto done;
    default: break;
    }
  }
done:
  // The loop does not tell why it ended, so the filer status is asked before the values are used.
  if ((es = filer->filerStatus()) != Acad::eOk)
    return es;
  // Applies the same limits as the DWG reader, before any member is set.
  if (!validMeshType(type) || m < 0 || n < 0 || md < 0 || nd < 0)
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: invalid polygon mesh sizes or type");
  mType = static_cast<AcDb::PolyMeshType>(type);
  mM = m;
  mN = n;
  mMDensity = md;
  mNDensity = nd;
  mMClosed = (flags & kMClosedFlag) != 0;
  mNClosed = (flags & kNClosedFlag) != 0;
  return Acad::eOk;
}
