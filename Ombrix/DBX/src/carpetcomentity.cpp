// The carpet automation object's host members: each works on the bound
// carpet through the host's entity automation functions.
#include "carpetcom.h"

#include "ax/axdb.h"

namespace {

// The database of a bound id; null for the null id or an id without one.
AcDbDatabase* databaseOf(const AcDbObjectId& id) { return id.isNull() ? nullptr : id.database(); }

}  // namespace

// Like most members here, this hands the bound id to a host function and returns its HRESULT
// unchanged. The entity is not opened here, and out pointers go through unchecked, so their
// handling rests with the host function.
HRESULT KRV_CCarpetCOM::get_Handle(BSTR* handle) { return AcAxGetHandle(m_objId, handle); }
HRESULT KRV_CCarpetCOM::get_ObjectName(BSTR* objectName) { return AcAxGetObjectName(m_objId, objectName); }
HRESULT KRV_CCarpetCOM::GetXData(BSTR appName, VARIANT* xdataType, VARIANT* xdataValue)
{
  return AcAxGetXData(m_objId, appName, xdataType, xdataValue);
}
// Takes both VARIANTs by value and passes them on as they came. Pairing types with values is left
// to the host function.
HRESULT KRV_CCarpetCOM::SetXData(VARIANT xdataType, VARIANT xdataValue)
{
  return AcAxSetXData(m_objId, xdataType, xdataValue);
}
// Does the same as Erase below; both names end in AcAxErase on the bound id.
HRESULT KRV_CCarpetCOM::Delete() { return AcAxErase(m_objId); }

// Reads only the id itself, not the entity behind it, so it returns S_OK whatever state that
// entity is in.
HRESULT KRV_CCarpetCOM::get_ObjectID(LONG_PTR* objectId)
{
  if (!objectId) return E_POINTER;
  *objectId = static_cast<LONG_PTR>(m_objId.asOldId());
  return S_OK;
}

// Everything but S_OK becomes E_FAIL, including other success codes such as S_FALSE. The caller
// therefore does not see the reason the host gave.
HRESULT KRV_CCarpetCOM::get_Application(IDispatch** application)
{
  if (!application) return E_POINTER;
  return GetApplicationObject(application) == S_OK ? S_OK : E_FAIL;
}

// The host function returns a plain IDispatch, which is then asked for IAcadDatabase. The output
// is set to null first, so a caller that gets an early failure finds null there and not an old
// pointer.
HRESULT KRV_CCarpetCOM::get_Database(IDispatch** database)
{
  if (!database) return E_POINTER;
  *database = nullptr;
  AcDbDatabase* db = databaseOf(m_objId);
  // An object not bound to a carpet in a database ends here, with the drawing status turned into
  // an HRESULT.
  if (!db) return plat::ax::statusError(Acad::eNoDocument);
  IDispatch* object = nullptr;
  const HRESULT hr = AcAxGetDatabase(db, self(), &object);
  if (FAILED(hr)) return hr;
  const HRESULT asked = object->QueryInterface(IID_IAcadDatabase, reinterpret_cast<void**>(database));
  // QueryInterface took its own reference for the caller if it succeeded, so the temporary one is
  // given back in both cases. Without this the database object would be held for good.
  object->Release();
  return asked;
}

HRESULT KRV_CCarpetCOM::get_HasExtensionDictionary(VARIANT_BOOL* has) { return AcAxHasExtensionDictionary(m_objId, has); }
// self() goes along with the id here, as it does in the calls below that create arrays, copies and
// mirrored carpets.
HRESULT KRV_CCarpetCOM::GetExtensionDictionary(IDispatch** extensionDictionary)
{
  return AcAxGetExtensionDictionary(m_objId, self(), extensionDictionary);
}
HRESULT KRV_CCarpetCOM::get_OwnerID(LONG_PTR* ownerId) { return AcAxGetOwnerId(m_objId, ownerId); }

// Tells two failures apart: eNoDocument when the id leads to no database, and eNoActiveDocument
// when there is a database but no document was found for it. The second can happen for a drawing
// that is loaded without being open in the editor.
HRESULT KRV_CCarpetCOM::get_Document(IDispatch** document)
{
  if (!document) return E_POINTER;
  *document = nullptr;
  AcDbDatabase* db = databaseOf(m_objId);
  if (!db) return plat::ax::statusError(Acad::eNoDocument);
  *document = plat::ax::documentOf(db);
  return *document ? S_OK : plat::ax::statusError(Acad::eNoActiveDocument);
}

HRESULT KRV_CCarpetCOM::Erase() { return AcAxErase(m_objId); }

// From here to the visibility pair, reading and writing go by the id alone. No value is kept in
// this object, so a getter asks the host afresh on each call.
HRESULT KRV_CCarpetCOM::get_TrueColor(IDispatch** trueColor) { return AcAxGetTrueColor(m_objId, trueColor); }
HRESULT KRV_CCarpetCOM::put_TrueColor(IDispatch* trueColor) { return AcAxPutTrueColor(m_objId, trueColor); }
HRESULT KRV_CCarpetCOM::get_Layer(BSTR* layer) { return AcAxGetLayer(m_objId, layer); }
HRESULT KRV_CCarpetCOM::put_Layer(BSTR layer) { return AcAxPutLayer(m_objId, layer); }
HRESULT KRV_CCarpetCOM::get_Linetype(BSTR* linetype) { return AcAxGetLinetype(m_objId, linetype); }
HRESULT KRV_CCarpetCOM::put_Linetype(BSTR linetype) { return AcAxPutLinetype(m_objId, linetype); }
HRESULT KRV_CCarpetCOM::get_LinetypeScale(double* scale) { return AcAxGetLinetypeScale(m_objId, scale); }
HRESULT KRV_CCarpetCOM::put_LinetypeScale(double scale) { return AcAxPutLinetypeScale(m_objId, scale); }
HRESULT KRV_CCarpetCOM::get_Visible(VARIANT_BOOL* visible) { return AcAxGetVisible(m_objId, visible); }
HRESULT KRV_CCarpetCOM::put_Visible(VARIANT_BOOL visible) { return AcAxPutVisible(m_objId, visible); }

// The arguments keep their order behind the id and self(). The new entities come back through
// objects, and the carpet bound here stays the same one.
HRESULT KRV_CCarpetCOM::ArrayPolar(int numberOfObjects, double angleToFill, VARIANT centerPoint, VARIANT* objects)
{
  return AcAxArrayPolar(m_objId, self(), numberOfObjects, angleToFill, centerPoint, objects);
}
HRESULT KRV_CCarpetCOM::ArrayRectangular(int rows, int columns, int levels, double rowDistance, double columnDistance,
                                         double levelDistance, VARIANT* objects)
{
  return AcAxArrayRectangular(m_objId, self(), rows, columns, levels, rowDistance, columnDistance, levelDistance,
                              objects);
}
HRESULT KRV_CCarpetCOM::Highlight(VARIANT_BOOL highlight) { return AcAxHighlight(m_objId, highlight); }
HRESULT KRV_CCarpetCOM::Copy(IDispatch** copy) { return AcAxCopy(m_objId, self(), copy); }
// Move, like the rotations, ScaleEntity and TransformBy, changes the bound carpet in place. It
// therefore needs no self() and has no object to return.
HRESULT KRV_CCarpetCOM::Move(VARIANT fromPoint, VARIANT toPoint) { return AcAxMove(m_objId, fromPoint, toPoint); }
HRESULT KRV_CCarpetCOM::Rotate(VARIANT basePoint, double rotationAngle)
{
  return AcAxRotate(m_objId, basePoint, rotationAngle);
}
HRESULT KRV_CCarpetCOM::Rotate3D(VARIANT point1, VARIANT point2, double rotationAngle)
{
  return AcAxRotate3D(m_objId, point1, point2, rotationAngle);
}
HRESULT KRV_CCarpetCOM::Mirror(VARIANT point1, VARIANT point2, IDispatch** mirrored)
{
  return AcAxMirror(m_objId, self(), point1, point2, mirrored);
}
// Differs from Mirror in its third point, because a plane in space needs three points where a
// mirror line needs two.
HRESULT KRV_CCarpetCOM::Mirror3D(VARIANT point1, VARIANT point2, VARIANT point3, IDispatch** mirrored)
{
  return AcAxMirror3D(m_objId, self(), point1, point2, point3, mirrored);
}
HRESULT KRV_CCarpetCOM::ScaleEntity(VARIANT basePoint, double scaleFactor)
{
  return AcAxScaleEntity(m_objId, basePoint, scaleFactor);
}
HRESULT KRV_CCarpetCOM::TransformBy(VARIANT transformationMatrix)
{
  return AcAxTransformBy(m_objId, transformationMatrix);
}
HRESULT KRV_CCarpetCOM::Update() { return AcAxUpdate(m_objId); }
HRESULT KRV_CCarpetCOM::GetBoundingBox(VARIANT* minPoint, VARIANT* maxPoint)
{
  return AcAxGetBoundingBox(m_objId, minPoint, maxPoint);
}
// The other entity arrives as an automation object, not as an id, and is passed on as it is. Only
// points come back, so self() is not needed.
HRESULT KRV_CCarpetCOM::IntersectWith(IDispatch* intersectObject, AcExtendOption option, VARIANT* intersectPoints)
{
  return AcAxIntersectWith(m_objId, intersectObject, option, intersectPoints);
}
HRESULT KRV_CCarpetCOM::get_PlotStyleName(BSTR* plotStyle) { return AcAxGetPlotStyleName(m_objId, plotStyle); }
HRESULT KRV_CCarpetCOM::put_PlotStyleName(BSTR plotStyle) { return AcAxPutPlotStyleName(m_objId, plotStyle); }
HRESULT KRV_CCarpetCOM::get_Lineweight(ACAD_LWEIGHT* lineweight) { return AcAxGetLineWeight(m_objId, lineweight); }
HRESULT KRV_CCarpetCOM::put_Lineweight(ACAD_LWEIGHT lineweight) { return AcAxPutLineWeight(m_objId, lineweight); }
HRESULT KRV_CCarpetCOM::get_Transparency(BSTR* transparency) { return AcAxGetTransparency(m_objId, transparency); }
HRESULT KRV_CCarpetCOM::put_Transparency(BSTR transparency) { return AcAxPutTransparency(m_objId, transparency); }
// Passes self() because the result is an object handed out on behalf of this carpet, unlike the
// text and number properties around it.
HRESULT KRV_CCarpetCOM::get_Hyperlinks(IDispatch** hyperlinks) { return AcAxGetHyperlinks(m_objId, self(), hyperlinks); }
HRESULT KRV_CCarpetCOM::get_Material(BSTR* material) { return AcAxGetMaterial(m_objId, material); }
HRESULT KRV_CCarpetCOM::put_Material(BSTR material) { return AcAxPutMaterial(m_objId, material); }
// The same host call as get_ObjectName, so both properties give the same text.
HRESULT KRV_CCarpetCOM::get_EntityName(BSTR* entityName) { return AcAxGetObjectName(m_objId, entityName); }
// Reports that there is no such value and leaves the output unwritten. A caller must look at the
// HRESULT before it reads the variable.
HRESULT KRV_CCarpetCOM::get_EntityType(long* /*entityType*/) { return E_NOTIMPL; }
HRESULT KRV_CCarpetCOM::get_color(ACAD_COLOR* color) { return AcAxGetColor(m_objId, color); }
HRESULT KRV_CCarpetCOM::put_color(ACAD_COLOR color) { return AcAxPutColor(m_objId, color); }
