// Entity automation, the entity's properties: layer, linetype and its
// scale, visibility, lineweight, material and colour index.
#include "ax/axdb.h"

#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "rx/acutmem.h"

#include <string>

namespace {

// The entity of an id, opened for the life of the holder.
class OpenedEntity {
public:
  // A failed open is not thrown but kept in m_status; callers test the holder and then ask
  // error().
  OpenedEntity(const AcDbObjectId& id, AcDb::OpenMode mode)
  {
    m_status = acdbOpenObject(m_entity, id, mode, false);
  }
  ~OpenedEntity()
  {
    // Closing here covers each way out of the readers and writers below, early returns included.
    if (m_entity) m_entity->close();
  }
  // A copy would close the same entity a second time.
  OpenedEntity(const OpenedEntity&) = delete;
  OpenedEntity& operator=(const OpenedEntity&) = delete;
  AcDbEntity* operator->() const { return m_entity; }
  explicit operator bool() const { return m_entity != nullptr; }
  HRESULT error() const
  {
    // An open that reports eOk but gives no entity is named eNullObjectPointer, so the error does
    // not carry the code of a success.
    return plat::ax::statusError(m_status == Acad::eOk ? Acad::eNullObjectPointer : m_status);
  }

private:
  AcDbEntity* m_entity = nullptr;
  Acad::ErrorStatus m_status = Acad::eOk;
};

HRESULT result(Acad::ErrorStatus es) { return es == Acad::eOk ? S_OK : plat::ax::statusError(es); }

// A name the entity hands out as a buffer of its own.
HRESULT answerName(ACHAR* name, BSTR* out)
{
  *out = SysAllocString(name ? name : L"");
  // SysAllocString has made its own copy, so the buffer can go now, and not before.
  acutDelBuffer(name);
  return S_OK;
}

// Reads a value of the entity; a null out pointer is E_POINTER.
template <class T, class Read>
HRESULT readEntity(AcDbObjectId& id, T* out, Read read)
{
  // Tested before the open, so a bad call does not touch the entity.
  if (!out) return E_POINTER;
  OpenedEntity entity(id, AcDb::kForRead);
  if (!entity) return entity.error();
  // The reader runs while the entity is open and writes straight to the caller's variable; the
  // holder closes the entity once the result is formed.
  return read(*out, entity);
}

// The counterpart of readEntity for setters: the callback returns a database status, which is
// turned into an HRESULT before the entity is closed.
template <class Write>
HRESULT writeEntity(AcDbObjectId& id, Write write)
{
  OpenedEntity entity(id, AcDb::kForWrite);
  if (!entity) return entity.error();
  return result(write(entity));
}


}  // namespace

HRESULT AcAxGetTrueColor(AcDbObjectId& /*objId*/, IDispatch** pVal)
{
  if (pVal) *pVal = nullptr;
  return E_NOTIMPL;
}

HRESULT AcAxPutTrueColor(AcDbObjectId& /*objId*/, IDispatch* /*newVal*/) { return E_NOTIMPL; }

HRESULT AcAxGetLayer(AcDbObjectId& objId, BSTR* pVal)
{
  // The entity's name buffer goes straight to answerName, which copies it and frees it.
  return readEntity(objId, pVal, [](BSTR& out, OpenedEntity& e) { return answerName(e->layer(), &out); });
}

HRESULT AcAxPutLayer(AcDbObjectId& objId, BSTR newVal)
{
  // By convention a null BSTR means a text of no length; here it is refused before the entity is
  // opened for write.
  if (!newVal) return E_INVALIDARG;
  return writeEntity(objId, [newVal](OpenedEntity& e) { return e->setLayer(newVal); });
}

HRESULT AcAxGetLinetype(AcDbObjectId& objId, BSTR* pVal)
{
  return readEntity(objId, pVal, [](BSTR& out, OpenedEntity& e) { return answerName(e->linetype(), &out); });
}

HRESULT AcAxPutLinetype(AcDbObjectId& objId, BSTR newVal)
{
  if (!newVal) return E_INVALIDARG;
  return writeEntity(objId, [newVal](OpenedEntity& e) { return e->setLinetype(newVal); });
}

HRESULT AcAxGetLinetypeScale(AcDbObjectId& objId, double* pVal)
{
  return readEntity(objId, pVal, [](double& out, OpenedEntity& e) {
    out = e->linetypeScale();
    return S_OK;
  });
}

HRESULT AcAxPutLinetypeScale(AcDbObjectId& objId, double newVal)
{
  // The negated comparison also refuses NaN, which "newVal <= 0.0" would let through.
  if (!(newVal > 0.0)) return E_INVALIDARG;
  return writeEntity(objId, [newVal](OpenedEntity& e) { return e->setLinetypeScale(newVal); });
}

HRESULT AcAxGetVisible(AcDbObjectId& objId, VARIANT_BOOL* pVal)
{
  return readEntity(objId, pVal, [](VARIANT_BOOL& out, OpenedEntity& e) {
    // VARIANT_TRUE is -1, so the answer is spelled out and not left to a bool, which would convert
    // to 1.
    out = e->visibility() == AcDb::kVisible ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

HRESULT AcAxPutVisible(AcDbObjectId& objId, VARIANT_BOOL newVal)
{
  return writeEntity(objId, [newVal](OpenedEntity& e) {
    // A value other than zero counts as visible, so callers that pass 1 in place of VARIANT_TRUE
    // are understood.
    return e->setVisibility(newVal ? AcDb::kVisible : AcDb::kInvisible);
  });
}

HRESULT AcAxGetPlotStyleName(AcDbObjectId& /*objId*/, BSTR* pVal)
{
  if (pVal) *pVal = nullptr;
  return E_NOTIMPL;
}

HRESULT AcAxPutPlotStyleName(AcDbObjectId& /*objId*/, BSTR /*newVal*/) { return E_NOTIMPL; }

HRESULT AcAxGetLineWeight(AcDbObjectId& objId, ACAD_LWEIGHT* pVal)
{
  return readEntity(objId, pVal, [](ACAD_LWEIGHT& out, OpenedEntity& e) {
    out = static_cast<ACAD_LWEIGHT>(e->lineWeight());
    return S_OK;
  });
}

HRESULT AcAxPutLineWeight(AcDbObjectId& objId, ACAD_LWEIGHT newVal)
{
  // The number is checked before the cast, since an enum cast would accept a weight that does not
  // exist.
  if (!plat::isLineWeight(newVal)) return E_INVALIDARG;
  return writeEntity(objId, [newVal](OpenedEntity& e) { return e->setLineWeight(static_cast<AcDb::LineWeight>(newVal)); });
}

HRESULT AcAxGetTransparency(AcDbObjectId& /*objId*/, BSTR* pVal)
{
  if (pVal) *pVal = nullptr;
  return E_NOTIMPL;
}

HRESULT AcAxPutTransparency(AcDbObjectId& /*objId*/, BSTR /*newVal*/) { return E_NOTIMPL; }

HRESULT AcAxGetHyperlinks(AcDbObjectId& /*objId*/, IDispatch* /*self*/, IDispatch** pVal)
{
  if (pVal) *pVal = nullptr;
  return E_NOTIMPL;
}

HRESULT AcAxGetMaterial(AcDbObjectId& objId, BSTR* pVal)
{
  return readEntity(objId, pVal, [](BSTR& out, OpenedEntity& e) { return answerName(e->material(), &out); });
}

HRESULT AcAxPutMaterial(AcDbObjectId& objId, BSTR newVal)
{
  if (!newVal) return E_INVALIDARG;
  return writeEntity(objId, [newVal](OpenedEntity& e) { return e->setMaterial(newVal); });
}

HRESULT AcAxGetColor(AcDbObjectId& objId, ACAD_COLOR* pVal)
{
  return readEntity(objId, pVal, [](ACAD_COLOR& out, OpenedEntity& e) {
    // The index is the entity's own setting, handed on as a number without being resolved to a
    // colour.
    out = static_cast<ACAD_COLOR>(e->colorIndex());
    return S_OK;
  });
}

HRESULT AcAxPutColor(AcDbObjectId& objId, ACAD_COLOR newVal)
{
  // Checked before the value is narrowed to 16 bits, where 65537 would turn into 1 and pass for a
  // colour index.
  if (newVal < 0 || newVal > 256) return E_INVALIDARG;
  return writeEntity(objId, [newVal](OpenedEntity& e) { return e->setColorIndex(static_cast<Adesk::UInt16>(newVal)); });
}
