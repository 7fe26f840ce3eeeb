#pragma once
// Shared by the sources of the view-object base: the source name its checks
// report and the kinds of view it tells apart by their registered class.
#include "rx/rxobject.h"

namespace krv {
namespace reinf {

constexpr const char* kSrcViewObject = "B/dbx/src/viewobjtdbx";

// Whether the object's runtime class is the class registered under that
// name or one below it; false while no class has the name.
bool isKindOfNamed(const AcRxObject* object, const wchar_t* className);

inline bool isBendingShapeView(const AcRxObject* object) { return isKindOfNamed(object, L"KRV_CRcBMView"); }
inline bool isSingleBarView(const AcRxObject* object) { return isKindOfNamed(object, L"KRV_CRcSBView"); }
inline bool isSetOfBarsView(const AcRxObject* object) { return isKindOfNamed(object, L"KRV_CRcSoBView"); }
inline bool isLayingLineView(const AcRxObject* object) { return isKindOfNamed(object, L"KRV_CRcSLView"); }

}  // namespace reinf
}  // namespace krv
