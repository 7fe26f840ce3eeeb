// Entity automation, the entity's edits: transforms, copies, highlighting,
// update and bounding box; and the automation point and document lock.
#include "ax/axdb.h"

#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "dbextents.h"
#include "ge/geline3d.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"
#include "win/comdef.h"

#include <utility>

namespace {

HRESULT result(Acad::ErrorStatus es) { return es == Acad::eOk ? S_OK : plat::ax::statusError(es); }

// Runs an edit that may throw on a point that is none.
template <class Edit>
HRESULT guarded(Edit edit)
{
  // The point constructors throw _com_error on a variant that holds no point. Here that becomes
  // the returned HRESULT, so it does not travel on to an automation caller.
  try {
    return edit();
  } catch (const _com_error& e) {
    return e.Error();
  }
}

// Changes the entity in place. It is closed before the outcome is looked at, so a refused
// transform does not leave it open for write.
HRESULT transform(AcDbObjectId& id, const AcGeMatrix3d& m)
{
  AcDbEntity* entity = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(entity, id, AcDb::kForWrite, false);
  if (es != Acad::eOk) return plat::ax::statusError(es);
  const Acad::ErrorStatus moved = entity->transformBy(m);
  entity->close();
  return result(moved);
}

// A transformed copy of the entity put into its owner, and its automation
// object; without that object the copy is taken back.
HRESULT transformedCopy(AcDbObjectId& id, const AcGeMatrix3d& m, IDispatch** out)
{
  // Checked before anything is opened, so a missing out pointer leaves no copy in the drawing.
  if (!out) return E_POINTER;
  *out = nullptr;
  AcDbEntity* entity = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(entity, id, AcDb::kForRead, false);
  if (es != Acad::eOk) return plat::ax::statusError(es);
  AcDbEntity* copy = nullptr;
  es = entity->getTransformedCopy(m, copy);
  // Taken while the entity is still open; the pointer is not used after close.
  const AcDbObjectId ownerId = entity->ownerId();
  entity->close();
  if (es != Acad::eOk || !copy) {
    // Until it is appended to a block the copy belongs to this function, so each failure up to
    // then deletes it. Success without a copy is reported as eNotApplicable, so that the caller
    // does not get a success code with no object.
    delete copy;
    return plat::ax::statusError(es == Acad::eOk ? Acad::eNotApplicable : es);
  }
  AcDbBlockTableRecord* owner = nullptr;
  es = acdbOpenObject(owner, ownerId, AcDb::kForWrite, false);
  if (es != Acad::eOk) {
    delete copy;
    return plat::ax::statusError(es);
  }
  AcDbObjectId copyId;
  es = owner->appendAcDbEntity(copyId, copy);
  owner->close();
  if (es != Acad::eOk) {
    delete copy;
    return plat::ax::statusError(es);
  }
  // Once appended, the copy belongs to the database: it is closed, no longer deleted.
  copy->close();
  const HRESULT hr = plat::ax::objectFor(copyId, out);
  // AcAxErase opens the copy for write, which is why it has to be closed by now. The caller gets
  // the error of objectFor, not that of the erase.
  if (FAILED(hr)) AcAxErase(copyId);
  return hr;
}

void putPoint(const AcGePoint3d& pt, VARIANT* var) { AcAxPoint3d(pt).setVariant(var); }

}  // namespace

AcAxPoint3d& AcAxPoint3d::setValue(const VARIANT& var)
{
  // The array may come directly, by reference, or inside one variant passed by reference, as
  // scripting callers hand over their variables.
  const VARIANT* v = &var;
  if (v->vt == (VT_VARIANT | VT_BYREF) && v->pvarVal) v = v->pvarVal;
  SAFEARRAY* array = nullptr;
  if (v->vt == (VT_ARRAY | VT_R8))
    array = v->parray;
  else if (v->vt == (VT_ARRAY | VT_R8 | VT_BYREF) && v->pparray)
    array = *v->pparray;
  // These bounds describe an empty array, so the count would be 0 and be refused if they were left
  // as they are.
  LONG lower = 0;
  LONG upper = -1;
  if (!array || SafeArrayGetDim(array) != 1 || FAILED(SafeArrayGetLBound(array, 1, &lower)) ||
      FAILED(SafeArrayGetUBound(array, 1, &upper)))
    throw _com_error(E_INVALIDARG);
  const LONG count = upper - lower + 1;
  // A point with two numbers is taken as lying at z = 0, through the zeros c starts with.
  if (count != 2 && count != 3) throw _com_error(E_INVALIDARG);
  double c[3] = {0.0, 0.0, 0.0};
  for (LONG i = 0; i < count; ++i) {
    // Arrays need not start at 0: with bounds 1 to 3, the indices read are 1, 2 and 3, and they
    // fill c[0] to c[2].
    LONG index = lower + i;
    if (FAILED(SafeArrayGetElement(array, &index, &c[i]))) throw _com_error(E_INVALIDARG);
  }
  set(c[0], c[1], c[2]);
  return *this;
}

VARIANT* AcAxPoint3d::setVariant(VARIANT* var) const
{
  if (!var) return var;
  // Releases what the variant held, so the caller must pass an initialised one; stack garbage
  // would be freed as if it were a value.
  VariantClear(var);
  SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 0, 3);
  const double c[3] = {x, y, z};
  for (LONG i = 0; i < 3; ++i) {
    double value = c[i];
    SafeArrayPutElement(array, &i, &value);
  }
  var->vt = VT_ARRAY | VT_R8;
  var->parray = array;
  return var;
}

AcAxDocLock::AcAxDocLock(const AcDbObjectId& objectId, DocLockType type) : AcAxDocLock(objectId.database(), type) {}

// The status depends on the database alone; the lock type has no influence on it.
AcAxDocLock::AcAxDocLock(AcDbDatabase* db, DocLockType /*type*/)
    : m_status(db ? Acad::eOk : Acad::eNoDatabase)
{
}

HRESULT AcAxArrayPolar(AcDbObjectId& /*objId*/, IDispatch* /*self*/, int /*numObjs*/, double /*angle*/,
                       VARIANT /*center*/, VARIANT* /*pArrayObjs*/)
{
  return E_NOTIMPL;
}

HRESULT AcAxArrayRectangular(AcDbObjectId& /*objId*/, IDispatch* /*self*/, int, int, int, double, double, double,
                             VARIANT* /*pArrayObjs*/)
{
  return E_NOTIMPL;
}

HRESULT AcAxHighlight(AcDbObjectId& objId, VARIANT_BOOL bFlag)
{
  AcDbEntity* entity = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(entity, objId, AcDb::kForRead, false);
  if (es != Acad::eOk) return plat::ax::statusError(es);
  const Acad::ErrorStatus done = bFlag ? entity->highlight() : entity->unhighlight();
  entity->close();
  return result(done);
}

HRESULT AcAxCopy(AcDbObjectId& objId, IDispatch* /*self*/, IDispatch** pCopyObj)
{
  // With the identity the copy lies exactly on the original, in the same owner.
  return transformedCopy(objId, AcGeMatrix3d::kIdentity, pCopyObj);
}

HRESULT AcAxMove(AcDbObjectId& objId, VARIANT fromPoint, VARIANT toPoint)
{
  return guarded([&] {
    const AcAxPoint3d from(fromPoint);
    const AcAxPoint3d to(toPoint);
    // Only the difference of the points counts: from (1, 2, 0) to (4, 6, 0) moves the entity by
    // (3, 4, 0), wherever it lies.
    return transform(objId, AcGeMatrix3d::translation(to - from));
  });
}

HRESULT AcAxRotate(AcDbObjectId& objId, VARIANT basePoint, double angle)
{
  return guarded([&] {
    const AcAxPoint3d base(basePoint);
    // Turns about the line through the base point parallel to the Z axis; rotation takes the angle
    // in radians.
    return transform(objId, AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, base));
  });
}

HRESULT AcAxRotate3D(AcDbObjectId& objId, VARIANT point1, VARIANT point2, double angle)
{
  return guarded([&] {
    const AcAxPoint3d p1(point1);
    const AcAxPoint3d p2(point2);
    const AcGeVector3d axis = p2 - p1;
    // Two equal points give no direction to turn about.
    if (axis.isZeroLength()) return E_INVALIDARG;
    return transform(objId, AcGeMatrix3d::rotation(angle, axis, p1));
  });
}

HRESULT AcAxMirror(AcDbObjectId& objId, IDispatch* /*self*/, VARIANT point1, VARIANT point2, IDispatch** pMirrorObj)
{
  return guarded([&] {
    const AcAxPoint3d p1(point1);
    const AcAxPoint3d p2(point2);
    // Equal points define no mirror line. The original stays as it is; the mirrored entity is a
    // new one.
    if (p1.isEqualTo(p2)) return E_INVALIDARG;
    // Mirrored in the plane through the line, upright to the XY plane.
    const AcGePlane plane(p1, p2 - p1, AcGeVector3d::kZAxis);
    AcGeMatrix3d m;
    m.setToMirroring(plane);
    return transformedCopy(objId, m, pMirrorObj);
  });
}

HRESULT AcAxMirror3D(AcDbObjectId& objId, IDispatch* /*self*/, VARIANT point1, VARIANT point2, VARIANT point3,
                     IDispatch** pMirrorObj)
{
  return guarded([&] {
    const AcAxPoint3d p1(point1);
    const AcAxPoint3d p2(point2);
    const AcAxPoint3d p3(point3);
    // The cross product is at right angles to both edges from p1, so it is the normal of the plane
    // through the three points. It has no length when they lie on one line: (0,0,0), (1,0,0),
    // (0,1,0) give (0,0,1), while (0,0,0), (1,0,0), (2,0,0) give zero and are refused.
    const AcGeVector3d normal = (p2 - p1).crossProduct(p3 - p1);
    if (normal.isZeroLength()) return E_INVALIDARG;
    AcGeMatrix3d m;
    m.setToMirroring(AcGePlane(p1, normal));
    return transformedCopy(objId, m, pMirrorObj);
  });
}

HRESULT AcAxScaleEntity(AcDbObjectId& objId, VARIANT basePoint, double scaleFactor)
{
  return guarded([&] {
    const AcAxPoint3d base(basePoint);
    // Written as a negated comparison so that NaN is refused along with zero and negative factors.
    if (!(scaleFactor > 0.0)) return E_INVALIDARG;
    return transform(objId, AcGeMatrix3d::scaling(scaleFactor, base));
  });
}

HRESULT AcAxTransformBy(AcDbObjectId& objId, VARIANT transMatrix)
{
  const VARIANT* v = &transMatrix;
  if (v->vt == (VT_VARIANT | VT_BYREF) && v->pvarVal) v = v->pvarVal;
  if (v->vt != (VT_ARRAY | VT_R8) || !v->parray || SafeArrayGetDim(v->parray) != 2) return E_INVALIDARG;
  SAFEARRAY* array = v->parray;
  LONG lower[2] = {0, 0};
  LONG upper[2] = {-1, -1};
  for (UINT d = 0; d < 2; ++d) {
    SafeArrayGetLBound(array, d + 1, &lower[d]);
    SafeArrayGetUBound(array, d + 1, &upper[d]);
    // Each dimension needs four elements whatever its lower bound, so 0 to 3 and 1 to 4 both pass.
    if (upper[d] - lower[d] + 1 != 4) return E_INVALIDARG;
  }
  AcGeMatrix3d m;
  for (LONG row = 0; row < 4; ++row)
    for (LONG col = 0; col < 4; ++col) {
      // The first index is the row and the second the column, each moved by its own lower bound. A
      // translation is therefore expected in the last column.
      LONG index[2] = {lower[0] + row, lower[1] + col};
      double value = 0.0;
      if (FAILED(SafeArrayGetElement(array, index, &value))) return E_INVALIDARG;
      m(row, col) = value;
    }
  // The last row has to be 0, 0, 0, 1 exactly. Anything else would be a projection, or a matrix
  // handed over transposed with its translation in the last row.
  if (m(3, 0) != 0.0 || m(3, 1) != 0.0 || m(3, 2) != 0.0 || m(3, 3) != 1.0) return E_INVALIDARG;
  return transform(objId, m);
}

HRESULT AcAxUpdate(AcDbObjectId& objId)
{
  AcDbEntity* entity = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(entity, objId, AcDb::kForRead, false);
  if (es != Acad::eOk) return plat::ax::statusError(es);
  const Acad::ErrorStatus drawn = entity->draw();
  entity->close();
  return result(drawn);
}

HRESULT AcAxGetBoundingBox(AcDbObjectId& objId, VARIANT* minPoint, VARIANT* maxPoint)
{
  // Both pointers are checked first, and the variants are written only after the extents are
  // known, so a failure leaves them as they were.
  if (!minPoint || !maxPoint) return E_POINTER;
  AcDbEntity* entity = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(entity, objId, AcDb::kForRead, false);
  if (es != Acad::eOk) return plat::ax::statusError(es);
  AcDbExtents extents;
  es = entity->getGeomExtents(extents);
  entity->close();
  if (es != Acad::eOk) return plat::ax::statusError(es);
  putPoint(extents.minPoint(), minPoint);
  putPoint(extents.maxPoint(), maxPoint);
  return S_OK;
}

HRESULT AcAxIntersectWith(AcDbObjectId& objId, IDispatch* pEntity, AcExtendOption option, VARIANT* pIntPoints)
{
  if (!pIntPoints) return E_POINTER;
  // The range check makes the cast to AcDb::Intersect below meaningful.
  if (!pEntity || option < acExtendNone || option > acExtendBoth) return E_INVALIDARG;
  // The other entity is the database object its automation object is bound to.
  IAcadBaseObject* binding = nullptr;
  if (FAILED(pEntity->QueryInterface(IID_IAcadBaseObject, reinterpret_cast<void**>(&binding)))) return E_INVALIDARG;
  AcDbObjectId otherId;
  const HRESULT bound = binding->GetObjectId(&otherId);
  // Released before the result is looked at, so the reference goes back on both paths.
  binding->Release();
  if (FAILED(bound)) return bound;
  AcDbEntity* entity = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(entity, objId, AcDb::kForRead, false);
  if (es != Acad::eOk) return plat::ax::statusError(es);
  AcGePoint3dArray points;
  // An entity met with itself is opened once and passed twice, which spares a second open of the
  // same object.
  if (otherId == objId) {
    es = entity->intersectWith(entity, static_cast<AcDb::Intersect>(option), points);
  } else {
    AcDbEntity* other = nullptr;
    es = acdbOpenObject(other, otherId, AcDb::kForRead, false);
    if (es == Acad::eOk) {
      es = entity->intersectWith(other, static_cast<AcDb::Intersect>(option), points);
      other->close();
    }
  }
  // Reached also when the other entity did not open; es then still carries that error.
  entity->close();
  if (es != Acad::eOk) return plat::ax::statusError(es);
  // The points one after the other, three doubles each.
  VariantClear(pIntPoints);
  SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(3 * points.length()));
  for (int i = 0; i < points.length(); ++i)
    for (int c = 0; c < 3; ++c) {
      // Coordinate c of point i lands at 3 * i + c, so the y of the second point is element 4.
      // With no intersections the array has no elements and the call still succeeds.
      LONG index = 3 * i + c;
      double value = points[i][c];
      SafeArrayPutElement(array, &index, &value);
    }
  pIntPoints->vt = VT_ARRAY | VT_R8;
  pIntPoints->parray = array;
  return S_OK;
}
