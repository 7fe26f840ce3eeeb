#pragma once
// The host's entity automation functions: what an automation object of a
// drawing entity calls to serve its interface members on the bound object
// id. Each opens the object for the call and closes it again; a status of
// the database comes back as plat::ax::statusError. What has no
// counterpart in this host's database (true colours, plot styles,
// transparency, hyperlinks, arrays, the database,
// extension-dictionary and colour objects) answers E_NOTIMPL.
#include "acadstrc.h"
#include "ax/acadauto.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "win/oleauto.h"

class AcDbDatabase;

namespace plat {
namespace ax {

// The automation error of a database status: a failure of its own
// interface facility, one code per status.
HRESULT statusError(Acad::ErrorStatus es);

// The document object of a database as the host's document link keeps it;
// setting null forgets it. The platform keeps no document objects itself:
// the host program, or a test, sets them.
void setDocumentOf(AcDbDatabase* db, IDispatch* document);
// A new reference, or null when the database has none.
IDispatch* documentOf(AcDbDatabase* db);

// The automation object of a database object: made for the object's class
// id (by its registered class factory, else by the in-process server that
// the class key names) and bound to the id. S_OK with a new reference.
HRESULT objectFor(const AcDbObjectId& id, IDispatch** object);

}  // namespace ax
}  // namespace plat

// A point given to automation as a variant holding three doubles (two
// give z 0); a variant that holds no point throws _com_error(E_INVALIDARG).
class AcAxPoint3d : public AcGePoint3d {
public:
  AcAxPoint3d() = default;
  AcAxPoint3d(double x, double y, double z) : AcGePoint3d(x, y, z) {}
  AcAxPoint3d(const AcGePoint3d& pt) : AcGePoint3d(pt) {}
  explicit AcAxPoint3d(const VARIANT& var) { setValue(var); }

  AcAxPoint3d& setValue(const VARIANT& var);
  // Clears var and fills it with an array of the three doubles.
  VARIANT* setVariant(VARIANT* var) const;
};

// The automation lock of the document of an object. Documents take no locks
// in this host; the lock is refused only for an object without a database.
class AcAxDocLock {
public:
  enum DocLockType { kNormal = 0, kCurDocSwitch = 1 };
  explicit AcAxDocLock(const AcDbObjectId& objectId, DocLockType type = kNormal);
  explicit AcAxDocLock(AcDbDatabase* db, DocLockType type = kNormal);
  ~AcAxDocLock() = default;
  AcAxDocLock(const AcAxDocLock&) = delete;
  AcAxDocLock& operator=(const AcAxDocLock&) = delete;

  Acad::ErrorStatus lockStatus() const { return m_status; }

private:
  Acad::ErrorStatus m_status;
};

// The 32-bit number of an object id for older clients: stable for the
// process, 0 for the null id.
LONG AcAxGetObjectId32(const AcDbObjectId& objId);
LONG AcAxGetObjectId32(LONG_PTR objId);

// The object.
HRESULT AcAxGetHandle(AcDbObjectId& objId, BSTR* pVal);
HRESULT AcAxGetObjectName(AcDbObjectId& objId, BSTR* pVal);
// Extended data as two arrays of one row per item: the group codes (VT_I2)
// and the values (VT_VARIANT: texts, reals, integers, points of three
// doubles, chunks of bytes). An empty name asks for every application's
// data; none gives two empty variants. Setting takes the same arrays (codes
// also as VT_I4), led by the 1001 item of the application.
HRESULT AcAxGetXData(AcDbObjectId& objId, BSTR bstrName, VARIANT* type, VARIANT* value);
HRESULT AcAxSetXData(AcDbObjectId& objId, VARIANT type, VARIANT data);
HRESULT AcAxErase(AcDbObjectId& objId);
HRESULT AcAxGetDatabase(AcDbDatabase* db, IDispatch* self, IDispatch** pDatabase);
HRESULT AcAxHasExtensionDictionary(AcDbObjectId& objId, VARIANT_BOOL* pVal);
HRESULT AcAxGetExtensionDictionary(AcDbObjectId& objId, IDispatch* self, IDispatch** pVal);
HRESULT AcAxGetOwnerId(AcDbObjectId& objId, LONG_PTR* pVal);

// The entity's properties.
HRESULT AcAxGetTrueColor(AcDbObjectId& objId, IDispatch** pVal);
HRESULT AcAxPutTrueColor(AcDbObjectId& objId, IDispatch* newVal);
HRESULT AcAxGetLayer(AcDbObjectId& objId, BSTR* pVal);
HRESULT AcAxPutLayer(AcDbObjectId& objId, BSTR newVal);
HRESULT AcAxGetLinetype(AcDbObjectId& objId, BSTR* pVal);
HRESULT AcAxPutLinetype(AcDbObjectId& objId, BSTR newVal);
HRESULT AcAxGetLinetypeScale(AcDbObjectId& objId, double* pVal);
HRESULT AcAxPutLinetypeScale(AcDbObjectId& objId, double newVal);
HRESULT AcAxGetVisible(AcDbObjectId& objId, VARIANT_BOOL* pVal);
HRESULT AcAxPutVisible(AcDbObjectId& objId, VARIANT_BOOL newVal);
HRESULT AcAxGetPlotStyleName(AcDbObjectId& objId, BSTR* pVal);
HRESULT AcAxPutPlotStyleName(AcDbObjectId& objId, BSTR newVal);
HRESULT AcAxGetLineWeight(AcDbObjectId& objId, ACAD_LWEIGHT* pVal);
HRESULT AcAxPutLineWeight(AcDbObjectId& objId, ACAD_LWEIGHT newVal);
HRESULT AcAxGetTransparency(AcDbObjectId& objId, BSTR* pVal);
HRESULT AcAxPutTransparency(AcDbObjectId& objId, BSTR newVal);
HRESULT AcAxGetHyperlinks(AcDbObjectId& objId, IDispatch* self, IDispatch** pVal);
HRESULT AcAxGetMaterial(AcDbObjectId& objId, BSTR* pVal);
HRESULT AcAxPutMaterial(AcDbObjectId& objId, BSTR newVal);
HRESULT AcAxGetColor(AcDbObjectId& objId, ACAD_COLOR* pVal);
HRESULT AcAxPutColor(AcDbObjectId& objId, ACAD_COLOR newVal);

// The entity's edits. Copies go into the entity's owner; the ones handed
// back are their automation objects (plat::ax::objectFor).
HRESULT AcAxArrayPolar(AcDbObjectId& objId, IDispatch* self, int numObjs, double angle, VARIANT center,
                       VARIANT* pArrayObjs);
HRESULT AcAxArrayRectangular(AcDbObjectId& objId, IDispatch* self, int numRows, int numCols, int numLevels,
                             double rowDist, double colDist, double levelDist, VARIANT* pArrayObjs);
HRESULT AcAxHighlight(AcDbObjectId& objId, VARIANT_BOOL bFlag);
HRESULT AcAxCopy(AcDbObjectId& objId, IDispatch* self, IDispatch** pCopyObj);
HRESULT AcAxMove(AcDbObjectId& objId, VARIANT fromPoint, VARIANT toPoint);
HRESULT AcAxRotate(AcDbObjectId& objId, VARIANT basePoint, double angle);
HRESULT AcAxRotate3D(AcDbObjectId& objId, VARIANT point1, VARIANT point2, double angle);
HRESULT AcAxMirror(AcDbObjectId& objId, IDispatch* self, VARIANT point1, VARIANT point2, IDispatch** pMirrorObj);
HRESULT AcAxMirror3D(AcDbObjectId& objId, IDispatch* self, VARIANT point1, VARIANT point2, VARIANT point3,
                     IDispatch** pMirrorObj);
HRESULT AcAxScaleEntity(AcDbObjectId& objId, VARIANT basePoint, double scaleFactor);
// A 4 × 4 array of doubles, row by row; the last row must be 0 0 0 1.
HRESULT AcAxTransformBy(AcDbObjectId& objId, VARIANT transMatrix);
HRESULT AcAxUpdate(AcDbObjectId& objId);
HRESULT AcAxGetBoundingBox(AcDbObjectId& objId, VARIANT* minPoint, VARIANT* maxPoint);
// The points where the entity meets the entity of the other automation
// object (bound through its IAcadBaseObject), three doubles each.
HRESULT AcAxIntersectWith(AcDbObjectId& objId, IDispatch* pEntity, AcExtendOption option, VARIANT* pIntPoints);
