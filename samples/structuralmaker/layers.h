#pragma once
// Layers the structural sample makes for the module's elements: the module
// puts its elements on layers it names, creating none itself.
#include "db/dbid.h"

#include <initializer_list>

class AcDbDatabase;
class AcDbEntity;

namespace krv::be {
class BEBase;
}

namespace structuralsample {

// Adds a layer of each name; false when one of them cannot be added.
bool addLayers(AcDbDatabase* db, std::initializer_list<const wchar_t*> names);

// Appends the element (the entity `entity` is) linked to "VAVAZ", then moves
// it from the system layer to its own; its id in `appended`.
bool addElement(AcDbDatabase* db, krv::be::BEBase& element, AcDbEntity* entity, AcDbObjectId* appended = nullptr);

}  // namespace structuralsample
