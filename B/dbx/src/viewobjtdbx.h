#pragma once
// Shared by the sources of the view-object base: the source name its checks
// report and the kinds of view it tells apart by their registered class.
#include "tekoralb_export.h"

#include "rx/rxobject.h"

#include <utility>

namespace krv {
namespace reinf {

constexpr const char* kSrcViewObject = "B/dbx/src/viewobjtdbx";

// Whether the object's runtime class is the class registered under that
// name or one below it; false while no class has the name.
TEKORALB_EXPORT bool isKindOfNamed(const AcRxObject* object, const wchar_t* className);

inline bool isBendingShapeView(const AcRxObject* object) { return isKindOfNamed(object, L"KRV_CRcBMView"); }
inline bool isSingleBarView(const AcRxObject* object) { return isKindOfNamed(object, L"KRV_CRcSBView"); }
inline bool isSetOfBarsView(const AcRxObject* object) { return isKindOfNamed(object, L"KRV_CRcSoBView"); }
inline bool isLayingLineView(const AcRxObject* object) { return isKindOfNamed(object, L"KRV_CRcSLView"); }

// The host's factory makes the views a filer fills inside this: the first
// view constructed inside gives itself only its two vertices at the origin
// and asks nothing of the working drawing, as every field the constructor
// would compute from it is in the record. A view made any other way is made
// as always.
class TEKORALB_EXPORT ViewForFiling {
public:
  ViewForFiling();
  ~ViewForFiling();
  ViewForFiling(const ViewForFiling&) = delete;
  ViewForFiling& operator=(const ViewForFiling&) = delete;

  // Whether the view being constructed is the one made for filing.
  static bool take();
};

template <class View, class... Args>
AcRxObject* makeForFiling(Args&&... args)
{
  ViewForFiling scope;
  return new View(std::forward<Args>(args)...);
}

}  // namespace reinf
}  // namespace krv
