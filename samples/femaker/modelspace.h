#pragma once
// What every part of krv_make_fe puts its objects with: the layer naming the
// structural system's database and model space (the sample makers' shared
// ones), and element numbers as the companion module's numbering would
// give them.
#include "sampledrawing.h"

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
