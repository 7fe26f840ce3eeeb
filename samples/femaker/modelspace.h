#pragma once
// What every part of krv_make_fe puts its objects with: the shared makers'
// model space and system layer, and element numbers as the companion
// module's numbering would give them.
#include "sampledrawing.h"

#include "adesk.h"

namespace femaker {

using docsample::addToModelSpace;
using docsample::kSystemLayer;

// An element with the number the companion module's numbering would give
// it; the element takes a number only through such a module.
template <class Element>
class Numbered : public Element {
public:
  explicit Numbered(Adesk::UInt32 number) { this->takeFiledNumber(number, false); }
};

}  // namespace femaker
