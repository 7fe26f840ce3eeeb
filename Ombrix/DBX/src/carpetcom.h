#pragma once
// The carpet's automation object: the host's entity interface with the
// carpet's own property, the binding to the carpet's object id with the
// object's event connection points, and the reinforcement queries of the
// finite-element result display.
#include "ombrix_com.h"
#include "ombrix_export.h"

#include "ax/acadauto.h"
#include "db/dbid.h"
#include "win/atlcom.h"

class KRV_COMBRIX_FEA_ZTB_Export;

namespace krv {
namespace ombrix {
// The members late binding knows: the carpet property, and the three
// reinforcement methods.
const plat::atl::DispatchMember* carpetDispatchMembers();
const plat::atl::DispatchMember* reinforcementDispatchMembers();
}  // namespace ombrix
}  // namespace krv

// Tells every connected IAcadObjectEvents sink that the object changed.
template <class T>
class KRV_CProxy_AcadObjectEvents : public IConnectionPointImpl<T, &IID_IAcadObjectEvents> {
public:
  HRESULT Fire_Modified(IAcadObject* object)
  {
    for (IUnknown* sink : this->m_vec.snapshot()) {
      static_cast<IAcadObjectEvents*>(sink)->Modified(object);
      sink->Release();
    }
    return S_OK;
  }
};

// The module's binding of an automation object to its database object.
// T makes new database objects in CreateNewObject (asked when the host
// binds the null id) and is an IAcadObject.
template <class T, const CLSID* pclsid>
class IKRV_AcadBaseObjectImpl : public IAcadBaseObject,
                                public KRV_CProxy_AcadObjectEvents<T>,
                                public CProxy_PropertyNotifySink<T> {
public:
  HRESULT SetObjectId(AcDbObjectId& objId, AcDbObjectId ownerId = AcDbObjectId::kNull,
                      wchar_t* keyName = nullptr) override
  {
    if (objId.isNull()) return static_cast<T*>(this)->CreateNewObject(objId, ownerId, keyName);
    m_objId = objId;
    return S_OK;
  }
  HRESULT GetObjectId(AcDbObjectId* objId) override
  {
    if (!objId) return E_POINTER;
    *objId = m_objId;
    return S_OK;
  }
  HRESULT Clone(AcDbObjectId /*ownerId*/, IUnknown** clone) override
  {
    if (clone) *clone = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetClassID(CLSID& clsid) override
  {
    clsid = *pclsid;
    return S_OK;
  }
  HRESULT NullObjectId() override
  {
    m_objId.setNull();
    return S_OK;
  }
  HRESULT OnModified() override
  {
    this->Fire_Modified(static_cast<IAcadObject*>(static_cast<T*>(this)));
    this->Fire_OnChanged(DISPID_UNKNOWN);
    return S_OK;
  }

protected:
  AcDbObjectId m_objId;
};

class OMBRIX_EXPORT KRV_CCarpetCOM
    : public CComObjectRootEx<CComSingleThreadModel>,
      public CComCoClass<KRV_CCarpetCOM, &krv::ombrix::CLSID_KRV_OMBRIX_Carpet>,
      public ISupportErrorInfoImpl<&krv::ombrix::IID_IKRV_OMBRIX_Carpet>,
      public IDispatchImpl<KRV_CCarpetCOM, IKRV_OMBRIX_Carpet, &krv::ombrix::carpetDispatchMembers>,
      public IKRV_AcadBaseObjectImpl<KRV_CCarpetCOM, &krv::ombrix::CLSID_KRV_OMBRIX_Carpet>,
      public IRetrieveApplicationImpl,
      public IDispatchImpl<KRV_CCarpetCOM, IKRV_Vistrel_Reinforcement2, &krv::ombrix::reinforcementDispatchMembers> {
public:
  KRV_CCarpetCOM() = default;
  ~KRV_CCarpetCOM() override;

  static const plat::atl::ComMapEntry* _GetEntries();

  // The binding asks for a new database object: carpets are not made
  // through automation.
  HRESULT CreateNewObject(AcDbObjectId& objId, AcDbObjectId& ownerId, wchar_t* keyName);

  // The 32-bit forms of the bound id and of its owner's id; 0 for none.
  LONG objectId32() const;
  LONG ownerId32();

  // IAcadObject
  HRESULT get_Handle(BSTR* handle) override;
  HRESULT get_ObjectName(BSTR* objectName) override;
  HRESULT GetXData(BSTR appName, VARIANT* xdataType, VARIANT* xdataValue) override;
  HRESULT SetXData(VARIANT xdataType, VARIANT xdataValue) override;
  HRESULT Delete() override;
  HRESULT get_ObjectID(LONG_PTR* objectId) override;
  HRESULT get_Application(IDispatch** application) override;
  HRESULT get_Database(IDispatch** database) override;
  HRESULT get_HasExtensionDictionary(VARIANT_BOOL* has) override;
  HRESULT GetExtensionDictionary(IDispatch** extensionDictionary) override;
  HRESULT get_OwnerID(LONG_PTR* ownerId) override;
  HRESULT get_Document(IDispatch** document) override;
  HRESULT Erase() override;

  // IAcadEntity
  HRESULT get_TrueColor(IDispatch** trueColor) override;
  HRESULT put_TrueColor(IDispatch* trueColor) override;
  HRESULT get_Layer(BSTR* layer) override;
  HRESULT put_Layer(BSTR layer) override;
  HRESULT get_Linetype(BSTR* linetype) override;
  HRESULT put_Linetype(BSTR linetype) override;
  HRESULT get_LinetypeScale(double* scale) override;
  HRESULT put_LinetypeScale(double scale) override;
  HRESULT get_Visible(VARIANT_BOOL* visible) override;
  HRESULT put_Visible(VARIANT_BOOL visible) override;
  HRESULT ArrayPolar(int numberOfObjects, double angleToFill, VARIANT centerPoint, VARIANT* objects) override;
  HRESULT ArrayRectangular(int rows, int columns, int levels, double rowDistance, double columnDistance,
                           double levelDistance, VARIANT* objects) override;
  HRESULT Highlight(VARIANT_BOOL highlight) override;
  HRESULT Copy(IDispatch** copy) override;
  HRESULT Move(VARIANT fromPoint, VARIANT toPoint) override;
  HRESULT Rotate(VARIANT basePoint, double rotationAngle) override;
  HRESULT Rotate3D(VARIANT point1, VARIANT point2, double rotationAngle) override;
  HRESULT Mirror(VARIANT point1, VARIANT point2, IDispatch** mirrored) override;
  HRESULT Mirror3D(VARIANT point1, VARIANT point2, VARIANT point3, IDispatch** mirrored) override;
  HRESULT ScaleEntity(VARIANT basePoint, double scaleFactor) override;
  HRESULT TransformBy(VARIANT transformationMatrix) override;
  HRESULT Update() override;
  HRESULT GetBoundingBox(VARIANT* minPoint, VARIANT* maxPoint) override;
  HRESULT IntersectWith(IDispatch* intersectObject, AcExtendOption option, VARIANT* intersectPoints) override;
  HRESULT get_PlotStyleName(BSTR* plotStyle) override;
  HRESULT put_PlotStyleName(BSTR plotStyle) override;
  HRESULT get_Lineweight(ACAD_LWEIGHT* lineweight) override;
  HRESULT put_Lineweight(ACAD_LWEIGHT lineweight) override;
  HRESULT get_Transparency(BSTR* transparency) override;
  HRESULT put_Transparency(BSTR transparency) override;
  HRESULT get_Hyperlinks(IDispatch** hyperlinks) override;
  HRESULT get_Material(BSTR* material) override;
  HRESULT put_Material(BSTR material) override;
  HRESULT get_EntityName(BSTR* entityName) override;
  HRESULT get_EntityType(long* entityType) override;
  HRESULT get_color(ACAD_COLOR* color) override;
  HRESULT put_color(ACAD_COLOR color) override;

  // IKRV_OMBRIX_Carpet
  HRESULT get_AutomaticLaying(VARIANT_BOOL* automaticLaying) override;

  // IKRV_Vistrel_Reinforcement, IKRV_Vistrel_Reinforcement2
  HRESULT PrepareReinforcement(VARIANT_BOOL upperLayer) override;
  HRESULT GetReinforcementAtPoint(VARIANT point, double tolerance, long options, VARIANT* as, VARIANT* directions,
                                  VARIANT* maxDiameters) override;
  HRESULT PrepareReinforcementEx(VARIANT_BOOL upperLayer, VARIANT_BOOL onlyIfIgnoringExisting) override;

  // Whether a prepared receiver is held.
  bool holdsReinforcement() const { return m_reinforcement != nullptr; }

private:
  IDispatch* self() { return static_cast<IKRV_OMBRIX_Carpet*>(this); }
  void dropReinforcement();

  KRV_COMBRIX_FEA_ZTB_Export* m_reinforcement = nullptr;
};
