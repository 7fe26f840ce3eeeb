// Which drawing objects are finite-element elements or loads. The classes
// are looked up by their registered names, so that the test holds for every
// class the module registers, whichever of its families is built.
#include "KRV_FE.h"

#include "rx/rxclass.h"
#include "rx/rxdict.h"
#include "rx/rxobject.h"

#include <initializer_list>

namespace {

bool isOfAny(const AcRxObject* object, std::initializer_list<const wchar_t*> classNames)
{
  if (!object || !object->isA()) return false;
  AcRxDictionary* classes = acrxSysRegistry() ? acrxClassDictionary : nullptr;
  if (!classes) return false;
  for (const wchar_t* name : classNames) {
    AcRxClass* cls = AcRxClass::cast(classes->at(name));
    if (cls && object->isA()->isDerivedFrom(cls)) return true;
  }
  return false;
}

}  // namespace

bool KRV_FE::isFEElement(const AcRxObject* object)
{
  return isOfAny(object, {L"KRV_CWzqNode", L"KRV_CBeam", L"KRV_CWzqQuad", L"KRV_CQuilmarTruss",
                          L"KRV_CQuilmarCable", L"KRV_CQuilmarBoundary", L"KRV_CQuilmarSpring",
                          L"KRV_CQuilmarKinematicConstraint"});
}

bool KRV_FE::isFELoad(const AcRxObject* object)
{
  return isOfAny(object, {L"KRV_CQuilmarNodeLoad", L"KRV_CBeamLoad", L"KRV_CWzqQuadLoad", L"KRV_CQuilmarTrussLoad",
                          L"KRV_CQuilmarCableLoad", L"KRV_CQuilmarBoundaryLoad"});
}

bool KRV_FE::isFE(const AcRxObject* object)
{
  return isFEElement(object) || isFELoad(object);
}
