#pragma once
// What every part of krv_make_fe puts its objects with: the layer naming the
// structural system's database and model space (the sample makers' shared
// ones) and the function appending to it, and element numbers as the
// companion module's numbering would give them.
#include "sampledrawing.h"

#include <functional>

class AcDbEntity;

namespace femaker {

using docsample::addToModelSpace;
using docsample::kSystemLayer;

// Puts an entity into model space on the structural system's layer; its id.
using Append = std::function<bool(AcDbEntity* entity, AcDbObjectId* id)>;

// An element with the number the companion module's numbering would give
// it; the element takes a number only through such a module.
template <class Element>
class Numbered : public Element {
public:
  explicit Numbered(Adesk::UInt32 number) { this->takeFiledNumber(number, false); }
};

}  // namespace femaker
