// The test module with KRV_TestElement.
#include "testelement.h"

#include "DBX_Application.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "gi/gigeometry.h"
#include "gi/gidraw.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"

// Implements a line entity between two points, with its DWG and DXF records, its drawing and its
// erasing, and registers the class when the host loads the module. The DWG writer and reader must
// keep the same order: base data, version, start, end, element state. acrxEntryPoint passes host
// messages to theApp, whose registerClasses makes the entity known.
ACRX_DXF_DEFINE_MEMBERS(KRV_TestElement, AcDbEntity, 21, 126, 0, KRV_TEST_ELEMENT, KRV_TESTS)

Acad::ErrorStatus KRV_TestElement::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  // The version goes ahead of the points so that the reader can judge the record before reading
  // them. After the first error the remaining writes are skipped and that error is returned.
  if (es == Acad::eOk) es = filer->writeInt32(1);
  if (es == Acad::eOk) es = filer->writePoint3d(m_start);
  if (es == Acad::eOk) es = filer->writePoint3d(m_end);
  return es == Acad::eOk ? ElementBase::dwgOutFields(*filer) : es;
}

Acad::ErrorStatus KRV_TestElement::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  Adesk::Int32 version = 0;
  if (es == Acad::eOk) es = filer->readInt32(&version);
  // A record of version 2 or higher is refused before its fields are read, and the host keeps the
  // object as a proxy.
  if (es == Acad::eOk && version > 1) return Acad::eMakeMeProxy;
  if (es == Acad::eOk) es = filer->readPoint3d(&m_start);
  if (es == Acad::eOk) es = filer->readPoint3d(&m_end);
  return es == Acad::eOk ? ElementBase::dwgInFields(*filer) : es;
}

Acad::ErrorStatus KRV_TestElement::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  // This marker has to come before the points, because dxfInFields looks for it with the same
  // text.
  filer->writeItem(AcDb::kDxfSubclass, L"KRV_TestElement");
  filer->writeItem(static_cast<AcDb::DxfCode>(10), m_start);
  return filer->writeItem(static_cast<AcDb::DxfCode>(11), m_end);
}

Acad::ErrorStatus KRV_TestElement::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk || !filer->atSubclassData(L"KRV_TestElement")) return es;
  // The two end points, and no further: what follows is the next record's.
  resbuf rb;
  for (int k = 0; k < 2 && filer->readItem(&rb) == Acad::eOk; ++k) {
    if (rb.restype == 10) m_start.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    else if (rb.restype == 11) m_end.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  }
  return filer->filerStatus();
}

Adesk::Boolean KRV_TestElement::subWorldDraw(AcGiWorldDraw* draw)
{
  const AcGePoint3d pts[2] = {m_start, m_end};
  draw->geometry().worldLine(pts);
  // kTrue tells the host that the drawing is complete for every viewport, so no viewport drawing
  // follows.
  return Adesk::kTrue;
}

Acad::ErrorStatus KRV_TestElement::subErase(Adesk::Boolean erasing)
{
  const Acad::ErrorStatus es = AcDbEntity::subErase(erasing);
  // The element state hears of the change once the base class has accepted it; erasing is false
  // when an erase is undone.
  if (es == Acad::eOk) triggerOnErase(erasing != 0);
  return es;
}

namespace {

class TestElementApp : public krv::DBX_Application {
public:
  TestElementApp() : DBX_Application(L"krv_elemtest_x64.dbx") {}
  int registerClasses(void*) override
  {
    // The class must be initialised before the hierarchy is rebuilt, which links it into the
    // runtime class tree.
    KRV_TestElement::rxInit();
    acrxBuildClassHierarchy();
    return 0;
  }
};

TestElementApp theApp;

}  // namespace

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  // Exceptions must not cross the C entry point into the host, so they become an error code.
  try {
    return theApp.dispatch(msg, appId);
  } catch (...) {
    return AcRx::kRetError;
  }
}
