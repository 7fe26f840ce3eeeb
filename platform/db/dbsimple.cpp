/*
 * Stores, edits, draws and files three small entities: a point, a face of four corners with edges
 * that can be hidden, and a filled solid of four corners. Setters test their input before asking
 * for write access, so a refused call changes nothing. Drawing, extents and grips are computed
 * from the stored positions, normal and thickness. DWG fields are positional, so each reader must
 * follow its writer's order, while the DXF readers take groups in any order up to the next
 * subclass marker. Readers gather values in locals and assign the members once the filer reports
 * no error.
 */
#include "db/dbsimple.h"
#include "partread.h"

#include "dbextents.h"
#include "dxfhelp.h"
#include "entityhelp.h"
#include "stdenthelp.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "ge/geplane.h"
#include "gi/acgi.h"

#include <cmath>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbPoint)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbFace)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbSolid)

namespace dxf = plat::db::dxf;
namespace ent = plat::db::ent;

namespace {

// The class version leading the DWG fields.
constexpr Adesk::Int16 kVersion = 1;

// Corners and edges share this range. The index is unsigned, so a negative number from a caller
// wraps to a large one and is refused as well: -1 arrives as 65535.
bool validIndex(Adesk::UInt16 index)
{
  return index < 4;
}

// The plane of up to four corners: planar when they lie in one plane,
// linear when they lie on one line (or in one point).
Acad::ErrorStatus planeOf(const AcGePoint3d* pts, int count, AcGePlane& plane, AcDb::Planarity& planarity)
{
  // Stays zero until two corners are found that are not in line with pts[0]. With (0,0,0),
  // (1,0,0), (2,0,0), (0,1,0) the pair 1, 2 gives a zero cross product and the pair 1, 3 gives
  // (0,0,1), which ends both loops. Trying every pair keeps repeated corners from hiding a plane
  // that the others define.
  AcGeVector3d normal;
  for (int i = 1; i < count && normal.isZeroLength(); ++i)
    for (int j = i + 1; j < count && normal.isZeroLength(); ++j)
      normal = (pts[i] - pts[0]).crossProduct(pts[j] - pts[0]);
  // The caller's plane is left as it was and the status is still eOk, so planarity has to be
  // looked at before plane is used.
  if (normal.isZeroLength()) {
    planarity = AcDb::kLinear;
    return Acad::eOk;
  }
  plane = AcGePlane(pts[0], normal.normal());
  planarity = AcDb::kPlanar;
  // The plane goes through pts[0] and the pair that gave the normal, so of four corners just one
  // can lie off it. The plane is handed back even when the result is kNonPlanar.
  for (int i = 0; i < count; ++i)
    if (!plane.isOn(pts[i]))
      planarity = AcDb::kNonPlanar;
  return Acad::eOk;
}

// Moves the grips of corner entities: index i moves corner i.
Acad::ErrorStatus moveCorners(AcGePoint3d* pts, const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  // All indices are checked before a corner moves, so one bad index leaves the entity in place.
  // The second loop adds the offset once per entry, so an index listed twice moves its corner by
  // twice the offset.
  for (int k = 0; k < indices.length(); ++k)
    if (indices[k] < 0 || indices[k] > 3)
      return Acad::eInvalidIndex;
  for (int k = 0; k < indices.length(); ++k)
    pts[indices[k]] += offset;
  return Acad::eOk;
}

}  // namespace

// ---------------------------------------------------------------- AcDbPoint

AcDbPoint::AcDbPoint() = default;
AcDbPoint::AcDbPoint(const AcGePoint3d& position) : mPosition(position) {}
AcDbPoint::~AcDbPoint() = default;

AcGePoint3d AcDbPoint::position() const
{
  assertReadEnabled();
  return mPosition;
}

Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& position)
{
  if (!ent::finite(position))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mPosition = position;
  return Acad::eOk;
}

double AcDbPoint::thickness() const
{
  assertReadEnabled();
  return mThickness;
}

// A negative thickness is accepted and extrudes against the normal: with normal (0,0,1) and
// thickness -2, a point at the origin reaches down to (0,0,-2).
Acad::ErrorStatus AcDbPoint::setThickness(double thickness)
{
  if (!std::isfinite(thickness))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mThickness = thickness;
  return Acad::eOk;
}

AcGeVector3d AcDbPoint::normal() const
{
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDbPoint::setNormal(const AcGeVector3d& normal)
{
  if (!ent::validNormal(normal))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  // Kept at unit length because drawing and extents multiply it by mThickness: with (0,0,5) stored
  // as given, a thickness of 2 would reach 10 units.
  mNormal = normal.normal();
  return Acad::eOk;
}

double AcDbPoint::ecsRotation() const
{
  assertReadEnabled();
  return mEcsRotation;
}

Acad::ErrorStatus AcDbPoint::setEcsRotation(double rotation)
{
  if (!std::isfinite(rotation))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mEcsRotation = rotation;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  assertReadEnabled();
  // One position fixes no plane, so the stored normal supplies it and the answer is always
  // kPlanar.
  plane = AcGePlane(mPosition, mNormal);
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  // Without a thickness the box has no size. Otherwise the far end of the extrusion is added, and
  // addPoint grows the box in either direction, so the sign of the thickness does not matter.
  extents = AcDbExtents(mPosition, mPosition);
  if (mThickness != 0.0)
    extents.addPoint(mPosition + mNormal * mThickness);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  // The thickness comes first because scaleAlong needs the normal as it was before the transform,
  // and mNormal is replaced further down.
  mThickness *= ent::scaleAlong(xform, mNormal);
  mPosition = xform * mPosition;
  mNormal = ent::transformNormal(xform, mNormal);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                               const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                               AcDbIntArray&) const
{
  assertReadEnabled();
  // Other snap modes append nothing and still return eOk.
  if (osnapMode == AcDb::kOsModeNode)
    snapPoints.append(mPosition);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
  assertReadEnabled();
  gripPoints.append(mPosition);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  // Index 0 is the single grip that subGetGripPoints appends. The offset is applied once however
  // often 0 is listed, and an empty list moves nothing.
  for (int k = 0; k < indices.length(); ++k)
    if (indices[k] != 0)
      return Acad::eInvalidIndex;
  assertWriteEnabled();
  if (indices.length() > 0)
    mPosition += offset;
  return Acad::eOk;
}

// A dot; with a thickness also the line along the normal.
Adesk::Boolean AcDbPoint::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr)
    return Adesk::kTrue;
  if (mThickness != 0.0) {
    const AcGePoint3d line[2] = {mPosition, mPosition + mNormal * mThickness};
    worldDraw->geometry().polyline(2, line);
  }
  worldDraw->geometry().polypoint(1, &mPosition);
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbPoint::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kVersion)) != Acad::eOk)
      return es;
    AcGePoint3d position;
    double thickness = 0.0;
    AcGeVector3d normal;
    double rotation = 0.0;
    filer->readPoint3d(&position);
    filer->readDouble(&thickness);
    filer->readVector3d(&normal);
    filer->readDouble(&rotation);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    mPosition = position;
    mThickness = thickness;
    // An unusable filed normal does not fail the read: it goes through normalOrZ instead of
    // setNormal, and the result is eOk either way.
    mNormal = ent::normalOrZ(normal);
    mEcsRotation = rotation;
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbPoint::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // The version leads so that the reader can judge it before it reads any geometry.
  filer->writeInt16(kVersion);
  filer->writePoint3d(mPosition);
  filer->writeDouble(mThickness);
  filer->writeVector3d(mNormal);
  filer->writeDouble(mEcsRotation);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPoint::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbPoint");
  filer->writePoint3d(AcDb::kDxfXCoord, mPosition);
  // Thickness, normal and rotation are left out at 0, the z axis and 0. The locals in dxfInFields
  // start from the same values, so a left-out group reads back as what was stored; a default has
  // to be changed on both sides.
  if (mThickness != 0.0)
    filer->writeDouble(AcDb::kDxfThickness, mThickness);
  if (!ent::isZAxis(mNormal))
    filer->writeVector3d(AcDb::kDxfNormalX, mNormal);
  if (mEcsRotation != 0.0)
    filer->writeDouble(AcDb::kDxfAngle, mEcsRotation);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbPoint::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = dxf::subclass(filer, L"AcDbPoint")) != Acad::eOk)
    return es;
  AcGePoint3d position;
  double thickness = 0.0;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  double rotation = 0.0;
  resbuf rb;
  while (dxf::next(filer, rb)) {
    switch (rb.restype) {
    // Inside the switch, continue goes on to the next group of the while loop, whereas break
    // leaves just the switch and reaches the break below it, which ends the loop.
    case AcDb::kDxfXCoord: position = ent::point(rb); continue;
    case AcDb::kDxfThickness: thickness = rb.resval.rreal; continue;
    case AcDb::kDxfNormalX: normal = ent::vector(rb); continue;
    case AcDb::kDxfAngle: rotation = rb.resval.rreal; continue;
    // The marker opens the next part of the data, so it is put back for whoever reads that part.
    case AcDb::kDxfSubclass: filer->pushBackItem(); break;
    default: continue;  // groups the point does not keep
    }
    break;
  }
  if ((es = filer->filerStatus()) != Acad::eOk)
    return es;
  mPosition = position;
  mThickness = thickness;
  mNormal = ent::normalOrZ(normal);
  mEcsRotation = rotation;
  return Acad::eOk;
}

// ----------------------------------------------------------------- AcDbFace

AcDbFace::AcDbFace() = default;

AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3,
                   Adesk::Boolean e0vis, Adesk::Boolean e1vis, Adesk::Boolean e2vis, Adesk::Boolean e3vis)
    : mPoints{pt0, pt1, pt2, pt3}
{
  // mInvisible has one bit per edge, bit i for the edge from corner i to the next, with edge 3
  // going back to corner 0. A set bit means hidden: with e0vis and e2vis false and the others true
  // it becomes 1 | 4 = 5.
  const Adesk::Boolean visible[4] = {e0vis, e1vis, e2vis, e3vis};
  for (int i = 0; i < 4; ++i)
    if (!visible[i])
      mInvisible = static_cast<Adesk::UInt16>(mInvisible | (1u << i));
}

// A triangle is kept as four corners with the third repeated. Edge 2 then has no length, and e3vis
// governs the side from pt2 back to pt0.
AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, Adesk::Boolean e0vis,
                   Adesk::Boolean e1vis, Adesk::Boolean e2vis, Adesk::Boolean e3vis)
    : AcDbFace(pt0, pt1, pt2, pt2, e0vis, e1vis, e2vis, e3vis)
{
}

AcDbFace::~AcDbFace() = default;

Acad::ErrorStatus AcDbFace::getVertexAt(Adesk::UInt16 index, AcGePoint3d& point) const
{
  assertReadEnabled();
  if (!validIndex(index))
    return Acad::eInvalidIndex;
  point = mPoints[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point)
{
  if (!validIndex(index))
    return Acad::eInvalidIndex;
  if (!ent::finite(point))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mPoints[index] = point;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::isEdgeVisibleAt(Adesk::UInt16 index, Adesk::Boolean& visible) const
{
  assertReadEnabled();
  if (!validIndex(index))
    return Acad::eInvalidIndex;
  // The stored bit says hidden, so the answer is its inverse: with mInvisible at 5, edges 1 and 3
  // are visible.
  visible = (mInvisible & (1u << index)) == 0 ? Adesk::kTrue : Adesk::kFalse;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeVisibleAt(Adesk::UInt16 index)
{
  if (!validIndex(index))
    return Acad::eInvalidIndex;
  assertWriteEnabled();
  // Clears the bit of this edge and keeps the others: index 0 turns 5 (binary 0101) into 4 (0100).
  mInvisible = static_cast<Adesk::UInt16>(mInvisible & ~(1u << index));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeInvisibleAt(Adesk::UInt16 index)
{
  if (!validIndex(index))
    return Acad::eInvalidIndex;
  assertWriteEnabled();
  mInvisible = static_cast<Adesk::UInt16>(mInvisible | (1u << index));
  return Acad::eOk;
}

Adesk::Boolean AcDbFace::isPlanar() const
{
  AcGePlane plane;
  // True for kPlanar alone: corners on one line give kLinear and therefore false. The status of
  // getPlane can be dropped because planeOf returns eOk on each path.
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  getPlane(plane, planarity);
  return planarity == AcDb::kPlanar ? Adesk::kTrue : Adesk::kFalse;
}

Acad::ErrorStatus AcDbFace::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  assertReadEnabled();
  return planeOf(mPoints, 4, plane, planarity);
}

Acad::ErrorStatus AcDbFace::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  // Starts from a fresh box, so whatever the caller passed in does not widen the result.
  extents = AcDbExtents();
  for (const AcGePoint3d& p : mPoints)
    extents.addPoint(p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  // The corners are the whole geometry of a face; there is no stored normal or thickness to keep
  // in step, as there is in the solid.
  for (AcGePoint3d& p : mPoints)
    p = xform * p;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
  assertReadEnabled();
  // Appended in corner order, which is what lets moveCorners take a grip index as a corner index.
  // A face built from three points shows two grips in one place, and moving just one of them turns
  // it into a quadrilateral.
  for (const AcGePoint3d& p : mPoints)
    gripPoints.append(p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  return moveCorners(mPoints, indices, offset);
}

// The face as a polygon when every edge shows, else its visible edges.
Adesk::Boolean AcDbFace::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr)
    return Adesk::kTrue;
  const Adesk::UInt32 count = mPoints[3].isEqualTo(mPoints[2]) ? 3 : 4;
  if (mInvisible == 0) {
    worldDraw->geometry().polygon(count, mPoints);
    return Adesk::kTrue;
  }
  for (Adesk::UInt32 i = 0; i < 4; ++i) {
    // In a triangle edge 2 joins two equal corners and is skipped. Edge 3, from corner 3 to corner
    // 0, closes the outline because corner 3 stands where corner 2 does.
    if ((mInvisible & (1u << i)) != 0 || (count == 3 && i == 2))
      continue;
    const AcGePoint3d edge[2] = {mPoints[i], mPoints[(i + 1) % 4]};
    // A true result from a drawing call is taken as a request to stop, so the remaining edges are
    // not drawn.
    if (worldDraw->geometry().polyline(2, edge))
      break;
  }
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbFace::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kVersion)) != Acad::eOk)
      return es;
    AcGePoint3d pts[4];
    Adesk::UInt16 flags = 0;
    for (AcGePoint3d& p : pts)
      filer->readPoint3d(&p);
    filer->readUInt16(&flags);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    for (int i = 0; i < 4; ++i)
      mPoints[i] = pts[i];
    // Keeps the four edge bits and nothing else. subWorldDraw compares mInvisible with 0 to choose
    // the polygon, so a stray higher bit would make a fully visible face look partly hidden: 0x10
    // & 0xF gives 0.
    mInvisible = static_cast<Adesk::UInt16>(flags & 0xF);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbFace::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(kVersion);
  for (const AcGePoint3d& p : mPoints)
    filer->writePoint3d(p);
  filer->writeUInt16(mInvisible);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbFace::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbFace");
  // Corner i goes under group 10 + i, so the four corners use the groups 10 to 13.
  for (int i = 0; i < 4; ++i)
    filer->writePoint3d(static_cast<AcDb::DxfCode>(AcDb::kDxfXCoord + i), mPoints[i]);
  if (mInvisible != 0)
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(mInvisible));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbFace::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = dxf::subclass(filer, L"AcDbFace")) != Acad::eOk)
    return es;
  AcGePoint3d pts[4];
  // Notes whether the group of the fourth corner came at all; the value in pts[3] could not show
  // that, since a corner may really lie at the origin.
  bool fourth = false;
  Adesk::UInt16 flags = 0;
  resbuf rb;
  while (dxf::next(filer, rb)) {
    if (rb.restype >= AcDb::kDxfXCoord && rb.restype <= AcDb::kDxfXCoord + 3) {
      pts[rb.restype - AcDb::kDxfXCoord] = ent::point(rb);
      fourth = fourth || rb.restype == AcDb::kDxfXCoord + 3;
      continue;
    }
    if (rb.restype == AcDb::kDxfInt16) {
      flags = static_cast<Adesk::UInt16>(rb.resval.rint & 0xF);
      continue;
    }
    if (rb.restype == AcDb::kDxfSubclass) {
      filer->pushBackItem();
      break;
    }
  }
  if ((es = filer->filerStatus()) != Acad::eOk)
    return es;
  // Turns three filed corners into the triangle form. This waits for the end of the loop because
  // the third corner may come after other groups.
  if (!fourth)
    pts[3] = pts[2];
  for (int i = 0; i < 4; ++i)
    mPoints[i] = pts[i];
  mInvisible = flags;
  return Acad::eOk;
}

// ---------------------------------------------------------------- AcDbSolid

AcDbSolid::AcDbSolid() = default;

AcDbSolid::AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3)
    : mPoints{pt0, pt1, pt2, pt3}
{
}

// Uses the same triangle form as the face, with the third corner repeated; subWorldDraw recognizes
// it by comparing corners 3 and 2.
AcDbSolid::AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2)
    : AcDbSolid(pt0, pt1, pt2, pt2)
{
}

AcDbSolid::~AcDbSolid() = default;

Acad::ErrorStatus AcDbSolid::getPointAt(Adesk::UInt16 index, AcGePoint3d& point) const
{
  assertReadEnabled();
  if (!validIndex(index))
    return Acad::eInvalidIndex;
  point = mPoints[index];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::setPointAt(Adesk::UInt16 index, const AcGePoint3d& point)
{
  if (!validIndex(index))
    return Acad::eInvalidIndex;
  if (!ent::finite(point))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mPoints[index] = point;
  return Acad::eOk;
}

double AcDbSolid::thickness() const
{
  assertReadEnabled();
  return mThickness;
}

Acad::ErrorStatus AcDbSolid::setThickness(double thickness)
{
  if (!std::isfinite(thickness))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mThickness = thickness;
  return Acad::eOk;
}

AcGeVector3d AcDbSolid::normal() const
{
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDbSolid::setNormal(const AcGeVector3d& normal)
{
  if (!ent::validNormal(normal))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mNormal = normal.normal();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  assertReadEnabled();
  // Made from the first corner and the stored normal. The other corners are not consulted, unlike
  // in AcDbFace::getPlane, which derives the plane from all four.
  plane = AcGePlane(mPoints[0], mNormal);
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  extents = AcDbExtents();
  for (const AcGePoint3d& p : mPoints) {
    extents.addPoint(p);
    // Both ends of each extruded corner count: corners at z = 0 with normal (0,0,1) and thickness
    // 3 give a box from z = 0 to z = 3.
    if (mThickness != 0.0)
      extents.addPoint(p + mNormal * mThickness);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  // mNormal must still be the old one here, as in AcDbPoint::subTransformBy.
  mThickness *= ent::scaleAlong(xform, mNormal);
  for (AcGePoint3d& p : mPoints)
    p = xform * p;
  mNormal = ent::transformNormal(xform, mNormal);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
  assertReadEnabled();
  for (const AcGePoint3d& p : mPoints)
    gripPoints.append(p);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  return moveCorners(mPoints, indices, offset);
}

// The filled outline 0, 1, 3, 2; with a thickness also the top outline and
// the edges between.
Adesk::Boolean AcDbSolid::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr)
    return Adesk::kTrue;
  const bool triangle = mPoints[3].isEqualTo(mPoints[2]);
  // The corners are stored in zigzag order, so the last two are swapped to walk round the edge.
  // Corners (0,0), (1,0), (0,1), (1,1) give the outline (0,0), (1,0), (1,1), (0,1); drawn in
  // stored order the sides would cross like a bow tie.
  AcGePoint3d outline[4] = {mPoints[0], mPoints[1], mPoints[3], mPoints[2]};
  const Adesk::UInt32 count = triangle ? 3 : 4;
  // A triangle draws the first three entries. The two corners are equal just within a tolerance,
  // so the exact corner 2 is put in.
  if (triangle)
    outline[2] = mPoints[2];
  // Traits apply to the geometry drawn after them, so the fill is set before the first polygon.
  worldDraw->subEntityTraits().setFillType(kAcGiFillAlways);
  if (worldDraw->geometry().polygon(count, outline))
    return Adesk::kTrue;
  if (mThickness != 0.0) {
    const AcGeVector3d up = mNormal * mThickness;
    AcGePoint3d top[4];
    // top[i] stands over outline[i], which lets the loop below join matching entries. Both arrays
    // follow count, so a triangle gets three uprights.
    for (Adesk::UInt32 i = 0; i < count; ++i)
      top[i] = outline[i] + up;
    if (worldDraw->geometry().polygon(count, top))
      return Adesk::kTrue;
    for (Adesk::UInt32 i = 0; i < count; ++i) {
      const AcGePoint3d edge[2] = {outline[i], top[i]};
      if (worldDraw->geometry().polyline(2, edge))
        break;
    }
  }
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbSolid::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kVersion)) != Acad::eOk)
      return es;
    AcGePoint3d pts[4];
    double thickness = 0.0;
    AcGeVector3d normal;
    for (AcGePoint3d& p : pts)
      filer->readPoint3d(&p);
    filer->readDouble(&thickness);
    filer->readVector3d(&normal);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    for (int i = 0; i < 4; ++i)
      mPoints[i] = pts[i];
    mThickness = thickness;
    mNormal = ent::normalOrZ(normal);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbSolid::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(kVersion);
  // The corners are written as stored, without the change of coordinate system that the DXF pair
  // makes.
  for (const AcGePoint3d& p : mPoints)
    filer->writePoint3d(p);
  filer->writeDouble(mThickness);
  filer->writeVector3d(mNormal);
  return filer->filerStatus();
}

// DXF holds the corners in the solid's own coordinate system (the
// arbitrary-axis system of its normal).
Acad::ErrorStatus AcDbSolid::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbTrace");
  // With the z axis as normal the two systems coincide and the corners are written unchanged.
  const AcGeMatrix3d toOcs = AcGeMatrix3d::worldToPlane(mNormal);
  for (int i = 0; i < 4; ++i)
    filer->writePoint3d(static_cast<AcDb::DxfCode>(AcDb::kDxfXCoord + i), toOcs * mPoints[i]);
  if (mThickness != 0.0)
    filer->writeDouble(AcDb::kDxfThickness, mThickness);
  if (!ent::isZAxis(mNormal))
    filer->writeVector3d(AcDb::kDxfNormalX, mNormal);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSolid::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = dxf::subclass(filer, L"AcDbTrace")) != Acad::eOk)
    return es;
  AcGePoint3d pts[4];
  bool fourth = false;
  double thickness = 0.0;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  resbuf rb;
  while (dxf::next(filer, rb)) {
    if (rb.restype >= AcDb::kDxfXCoord && rb.restype <= AcDb::kDxfXCoord + 3) {
      pts[rb.restype - AcDb::kDxfXCoord] = ent::point(rb);
      fourth = fourth || rb.restype == AcDb::kDxfXCoord + 3;
      continue;
    }
    if (rb.restype == AcDb::kDxfThickness) {
      thickness = rb.resval.rreal;
      continue;
    }
    if (rb.restype == AcDb::kDxfNormalX) {
      normal = ent::vector(rb);
      continue;
    }
    if (rb.restype == AcDb::kDxfSubclass) {
      filer->pushBackItem();
      break;
    }
  }
  if ((es = filer->filerStatus()) != Acad::eOk)
    return es;
  if (!fourth)
    pts[3] = pts[2];
  // The corners can be converted only now: dxfOutFields writes the normal after them, so it is not
  // known while they are read. The matrix is built from the very normal that is stored, because
  // converting with the raw one could leave corners and normal out of step.
  mNormal = ent::normalOrZ(normal);
  const AcGeMatrix3d toWcs = AcGeMatrix3d::planeToWorld(mNormal);
  for (int i = 0; i < 4; ++i)
    mPoints[i] = toWcs * pts[i];
  mThickness = thickness;
  return Acad::eOk;
}
