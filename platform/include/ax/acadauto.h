#pragma once
// The host's automation interfaces of drawing objects: the object and entity
// interfaces clients call, the binding of an automation object to its
// database object, the handing over of the application object and the
// object's event interface.
#include "db/dbid.h"
#include "win/oleauto.h"

enum AcExtendOption { acExtendNone = 0, acExtendThisEntity = 1, acExtendOtherEntity = 2, acExtendBoth = 3 };
// A colour index (0 by block, 256 by layer) and a lineweight in 1/100 mm
// (negative: by layer, by block, default).
using ACAD_COLOR = int;
using ACAD_LWEIGHT = int;

struct IAcadObject : IDispatch {
  virtual HRESULT get_Handle(BSTR* handle) = 0;
  virtual HRESULT get_ObjectName(BSTR* objectName) = 0;
  virtual HRESULT GetXData(BSTR appName, VARIANT* xdataType, VARIANT* xdataValue) = 0;
  virtual HRESULT SetXData(VARIANT xdataType, VARIANT xdataValue) = 0;
  virtual HRESULT Delete() = 0;
  virtual HRESULT get_ObjectID(LONG_PTR* objectId) = 0;
  virtual HRESULT get_Application(IDispatch** application) = 0;
  virtual HRESULT get_Database(IDispatch** database) = 0;
  virtual HRESULT get_HasExtensionDictionary(VARIANT_BOOL* has) = 0;
  virtual HRESULT GetExtensionDictionary(IDispatch** extensionDictionary) = 0;
  virtual HRESULT get_OwnerID(LONG_PTR* ownerId) = 0;
  virtual HRESULT get_Document(IDispatch** document) = 0;
  virtual HRESULT Erase() = 0;
};

struct IAcadEntity : IAcadObject {
  virtual HRESULT get_TrueColor(IDispatch** trueColor) = 0;
  virtual HRESULT put_TrueColor(IDispatch* trueColor) = 0;
  virtual HRESULT get_Layer(BSTR* layer) = 0;
  virtual HRESULT put_Layer(BSTR layer) = 0;
  virtual HRESULT get_Linetype(BSTR* linetype) = 0;
  virtual HRESULT put_Linetype(BSTR linetype) = 0;
  virtual HRESULT get_LinetypeScale(double* scale) = 0;
  virtual HRESULT put_LinetypeScale(double scale) = 0;
  virtual HRESULT get_Visible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT put_Visible(VARIANT_BOOL visible) = 0;
  virtual HRESULT ArrayPolar(int numberOfObjects, double angleToFill, VARIANT centerPoint, VARIANT* objects) = 0;
  virtual HRESULT ArrayRectangular(int rows, int columns, int levels, double rowDistance, double columnDistance,
                                   double levelDistance, VARIANT* objects) = 0;
  virtual HRESULT Highlight(VARIANT_BOOL highlight) = 0;
  virtual HRESULT Copy(IDispatch** copy) = 0;
  virtual HRESULT Move(VARIANT fromPoint, VARIANT toPoint) = 0;
  virtual HRESULT Rotate(VARIANT basePoint, double rotationAngle) = 0;
  virtual HRESULT Rotate3D(VARIANT point1, VARIANT point2, double rotationAngle) = 0;
  virtual HRESULT Mirror(VARIANT point1, VARIANT point2, IDispatch** mirrored) = 0;
  virtual HRESULT Mirror3D(VARIANT point1, VARIANT point2, VARIANT point3, IDispatch** mirrored) = 0;
  virtual HRESULT ScaleEntity(VARIANT basePoint, double scaleFactor) = 0;
  virtual HRESULT TransformBy(VARIANT transformationMatrix) = 0;
  virtual HRESULT Update() = 0;
  virtual HRESULT GetBoundingBox(VARIANT* minPoint, VARIANT* maxPoint) = 0;
  virtual HRESULT IntersectWith(IDispatch* intersectObject, AcExtendOption option, VARIANT* intersectPoints) = 0;
  virtual HRESULT get_PlotStyleName(BSTR* plotStyle) = 0;
  virtual HRESULT put_PlotStyleName(BSTR plotStyle) = 0;
  virtual HRESULT get_Lineweight(ACAD_LWEIGHT* lineweight) = 0;
  virtual HRESULT put_Lineweight(ACAD_LWEIGHT lineweight) = 0;
  virtual HRESULT get_Transparency(BSTR* transparency) = 0;
  virtual HRESULT put_Transparency(BSTR transparency) = 0;
  virtual HRESULT get_Hyperlinks(IDispatch** hyperlinks) = 0;
  virtual HRESULT get_Material(BSTR* material) = 0;
  virtual HRESULT put_Material(BSTR material) = 0;
  virtual HRESULT get_EntityName(BSTR* entityName) = 0;
  virtual HRESULT get_EntityType(long* entityType) = 0;
  virtual HRESULT get_color(ACAD_COLOR* color) = 0;
  virtual HRESULT put_color(ACAD_COLOR color) = 0;
};

// How the host binds an automation object to its database object.
struct IAcadBaseObject : IUnknown {
  // A null objId asks the object to make a new database object below
  // ownerId (with keyName in a dictionary owner).
  virtual HRESULT SetObjectId(AcDbObjectId& objId, AcDbObjectId ownerId = AcDbObjectId::kNull,
                              wchar_t* keyName = nullptr) = 0;
  virtual HRESULT GetObjectId(AcDbObjectId* objId) = 0;
  virtual HRESULT Clone(AcDbObjectId ownerId, IUnknown** clone) = 0;
  virtual HRESULT GetClassID(CLSID& clsid) = 0;
  virtual HRESULT NullObjectId() = 0;
  // The database object changed: the object tells its event sinks.
  virtual HRESULT OnModified() = 0;
};

// The host hands its application object to every automation object.
struct IRetrieveApplication : IUnknown {
  virtual HRESULT SetApplicationObject(IDispatch* application) = 0;
  virtual HRESULT GetApplicationObject(IDispatch** application) = 0;
};

// The outgoing interface of a drawing object's automation object.
struct IAcadObjectEvents : IUnknown {
  virtual HRESULT Modified(IAcadObject* object) = 0;
};

inline constexpr IID IID_IAcadObject = {0x1042035D, 0xA80B, 0x4A29, {0x91, 0x2E, 0x1B, 0xEC, 0xC7, 0x13, 0x9D, 0x34}};
inline constexpr IID IID_IAcadEntity = {0x4F271260, 0x274B, 0x4021, {0x99, 0xC8, 0x96, 0x07, 0xDB, 0x9D, 0xD7, 0xF8}};
inline constexpr IID IID_IAcadBaseObject = {0xB7B93EDA, 0x300D, 0x4A5E,
                                            {0xA3, 0xDC, 0x95, 0x2C, 0x32, 0x92, 0x16, 0x71}};
inline constexpr IID IID_IRetrieveApplication = {0xF9770B6E, 0x4EEC, 0x4203,
                                                 {0xA8, 0x5E, 0xF9, 0xB0, 0xF6, 0x95, 0x45, 0xB6}};
inline constexpr IID IID_IAcadObjectEvents = {0xBA0EC650, 0xB3D8, 0x42E2,
                                              {0xA1, 0x67, 0xE4, 0xE5, 0x5E, 0x82, 0x4D, 0x85}};
// The host's database interface, asked of what AcAxGetDatabase answers.
inline constexpr IID IID_IAcadDatabase = {0x21153F0A, 0x6DC2, 0x47CF, {0x86, 0x34, 0x61, 0x60, 0xBE, 0x63, 0xBF, 0xAF}};

// Keeps the application object the host hands over: once, with a
// reference released with the object.
class IRetrieveApplicationImpl : public IRetrieveApplication {
public:
  IRetrieveApplicationImpl() = default;
  IRetrieveApplicationImpl(const IRetrieveApplicationImpl&) = delete;
  IRetrieveApplicationImpl& operator=(const IRetrieveApplicationImpl&) = delete;
  virtual ~IRetrieveApplicationImpl()
  {
    if (m_pApp) m_pApp->Release();
  }

  // E_FAIL when an application object is already kept.
  HRESULT SetApplicationObject(IDispatch* application) override
  {
    if (m_pApp) return E_FAIL;
    m_pApp = application;
    if (m_pApp) m_pApp->AddRef();
    return S_OK;
  }
  // A new reference; E_FAIL when none is kept.
  HRESULT GetApplicationObject(IDispatch** application) override
  {
    if (!application) return E_POINTER;
    *application = m_pApp;
    if (!m_pApp) return E_FAIL;
    m_pApp->AddRef();
    return S_OK;
  }

protected:
  IDispatch* m_pApp = nullptr;
};
